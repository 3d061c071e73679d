#pragma once
// The report designer of a document's template: where the user chooses how
// the report prints. This version offers the printer, the number of copies
// and collation; the choice of sections and table options comes with the
// full designer. Its choices are stored per template of the document (the
// copies and collation) and per user (the printer), and are read afresh by
// every report run; it prints nothing itself.

#include "platform/UserControl.h"

#include <memory>

class CopiesBox;
class DocumentClass;
class KalorvaneCC1;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class ReportCanvas;

class ReportDesigner : public UserControl
{
    Q_OBJECT
public:
    explicit ReportDesigner(QWidget* parent = nullptr);
    ~ReportDesigner() override;

    // The settings variant, as the report control's.
    const QString& RegKey() const { return mRegKey; }
    void SetRegKey(const QString& key) { mRegKey = key; }
    // Fills the printer list (the stored printer selected) and loads the
    // stored choices of the window's document; every showing starts at one
    // copy.
    void SetDoc(KalorvaneCC1* window);
    // Stores the printer and the choices; copies left empty or "0" are
    // stored as "1". The argument has no effect.
    void SaveSettings(bool unused);
    // A printer shows in the list.
    bool IsPrinterSelected() const;

    QComboBox* PrinterName() const { return mPrinterName; }
    QPushButton* PrinterPropertiesCmd() const { return mPrinterPropertiesCmd; }
    CopiesBox* Copies() const { return mCopies; }
    QCheckBox* Collate() const { return mCollate; }

    void PrinterPropertiesCmd_Click();
    // Selects the entry of that name; a name not in the list is ignored.
    void SetPrinterNameText(const QString& name);

Q_SIGNALS:
    // The printer choice changed.
    void Changed();

private:
    QString GetPrintSetting(const QString& group, const QString& key, const QString& Default, int type) const;
    void SavePrintSetting(const QString& group, const QString& key, const QString& value) const;
    QString PrinterSection() const;

    QString mRegKey;
    DocumentClass* mDoc = nullptr;
    QLabel* mPrinterCaption;
    QComboBox* mPrinterName;
    QPushButton* mPrinterPropertiesCmd;
    QLabel* mCopiesCaption;
    CopiesBox* mCopies;
    QCheckBox* mCollate;
    // Serves only the printer's properties dialog.
    std::unique_ptr<ReportCanvas> mVSPrinter;
};
