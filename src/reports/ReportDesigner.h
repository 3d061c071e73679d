#pragma once
// The report designer of a document's template: where the user chooses what
// the report of every document made from that template contains and how it
// prints. It offers the report's sections as a check list (the list follows
// the document window's layout and visible tabs), the options of the
// analysis tables, the printer, the number of copies and collation.
//
// Its choices are stored per template (the sections and options, under the
// per-database user settings the report reads) and per user (the printer),
// and only when its host calls SaveSettings: a cancelled host changes
// nothing, and every showing starts from what was stored. It prints nothing
// itself.

#include "platform/UserControl.h"

#include <memory>

class CopiesBox;
class DocumentClass;
class KalorvaneCC1;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class ReportCanvas;

class ReportDesigner : public UserControl
{
    Q_OBJECT
public:
    // The options of the "Nutrients" setting, as the Nuts buttons index them.
    static constexpr int kProfileNutrients = 0;
    static constexpr int kAllNutrients = 1;

    explicit ReportDesigner(QWidget* parent = nullptr);
    ~ReportDesigner() override;

    // The settings variant, as the report control's.
    const QString& RegKey() const { return mRegKey; }
    void SetRegKey(const QString& key) { mRegKey = key; }
    // Fills the printer list (the stored printer selected) and the section
    // list for the window's layout and tabs, and loads the stored choices
    // of its document's template; every showing starts at one copy. Stores
    // nothing.
    void SetDoc(KalorvaneCC1* window);
    // Stores the printer and every choice; copies left empty or "0" are
    // stored as "1". The argument has no effect.
    void SaveSettings(bool unused);
    // A printer shows in the list.
    bool IsPrinterSelected() const;

    QComboBox* PrinterName() const { return mPrinterName; }
    QPushButton* PrinterPropertiesCmd() const { return mPrinterPropertiesCmd; }
    QListWidget* Sections() const { return mSections; }
    QCheckBox* AllSections() const { return mAllSections; }
    QCheckBox* IsCompactLayoutForFoods() const { return mIsCompactLayoutForFoods; }
    QGroupBox* NRVFrame() const { return mNRVFrame; }
    QCheckBox* NRVGraphsCB() const { return mNRVGraphsCB; }
    QCheckBox* NRVTablesCB() const { return mNRVTablesCB; }
    QGroupBox* Nutrients() const { return mNutrients; }
    QRadioButton* Nuts(int index) const;
    QCheckBox* IncludeRDIsGoalsCB() const { return mIncludeRDIsGoalsCB; }
    QCheckBox* ForceLandscape() const { return mForceLandscape; }
    QGroupBox* CopiesFrame() const { return mCopiesFrame; }
    CopiesBox* Copies() const { return mCopies; }
    QCheckBox* Collate() const { return mCollate; }
    QPushButton* GraphDesignCmd() const { return mGraphDesignCmd; }
    QPushButton* SetupCmd() const { return mSetupCmd; }
    QPushButton* Command1() const { return mCommand1; }

    // The texts of the section list, in order.
    QStringList SectionTexts() const;
    // The file the printer's properties named for the PDF printer; empty
    // until they are confirmed.
    QString PrintFile() const;

    void PrinterPropertiesCmd_Click();
    // Opens the graph window on the printed graphs' style set ("PRINT"),
    // modally, for the main window's document.
    void GraphDesignCmd_Click();
    // Selects the entry of that name; a name not in the list is ignored.
    void SetPrinterNameText(const QString& name);

Q_SIGNALS:
    // The printer choice changed.
    void Changed();
    // The printer's properties were confirmed with their Print button: the
    // host prints as its own OK does.
    void PrintChosen();

protected:
    void UserControl_AmbientChanged(const QString& propertyName) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillPrinters();
    void FillSections(KalorvaneCC1* window);
    void AddSection(const QString& text);
    void LoadSections();
    // The rules of a change the user made to one item.
    void Sections_ItemCheck(QListWidgetItem* item);
    void ApplySectionCheckRules(int index);
    bool IsSubSection(int index) const;
    void AllSections_Click();
    void SetAllSectionsCheck(bool on);
    // Graphs, tables or both are always on.
    void NRVCB_Click();
    void Nuts_Click(int index);
    void Sections_GotFocus();
    void Sections_LostFocus();
    static void SetCheckBox(QCheckBox* box, bool on);
    void SetItemChecked(int index, bool on);
    bool IsItemChecked(int index) const;

    // Store 1: the template's report settings.
    QString GetPrintSetting(const QString& group, const QString& key, const QString& Default, int type) const;
    bool GetPrintFlag(const QString& group, const QString& key, bool Default) const;
    void SavePrintSetting(const QString& group, const QString& key, const QString& value) const;
    void SavePrintFlag(const QString& key, bool on) const;
    // Store 2: the user's printer.
    QString GetPrinterSetting(const QString& group, const QString& key, const QString& Default, int type) const;
    void SavePrinterSetting(const QString& group, const QString& key, const QString& value) const;

    QString mRegKey;
    KalorvaneCC1* mWindow = nullptr;
    DocumentClass* mDoc = nullptr;
    // Set while the designer itself changes AllSections.
    bool mBusy = false;
    // Set while the designer itself changes section items: the rules apply
    // only to the user's own change.
    bool mSettingItems = false;

    QLabel* mLabel1;
    QComboBox* mPrinterName;
    QPushButton* mPrinterPropertiesCmd;
    QLabel* mLabel3;
    QListWidget* mSections;
    QCheckBox* mAllSections;
    QCheckBox* mIsCompactLayoutForFoods;
    QGroupBox* mNRVFrame;
    QWidget* mPicture2;
    QPushButton* mGraphDesignCmd;
    QCheckBox* mNRVGraphsCB;
    QCheckBox* mNRVTablesCB;
    QGroupBox* mNutrients;
    QWidget* mPicture1;
    QButtonGroup* mNutsGroup;
    QRadioButton* mNuts[2];
    QCheckBox* mIncludeRDIsGoalsCB;
    QCheckBox* mForceLandscape;
    QGroupBox* mCopiesFrame;
    QLabel* mLabel2;
    CopiesBox* mCopies;
    QCheckBox* mCollate;
    QPushButton* mSetupCmd;
    QPushButton* mCommand1;
    // Serves only the printer's properties dialog.
    std::unique_ptr<ReportCanvas> mVSPrinter;
};
