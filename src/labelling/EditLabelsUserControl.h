#pragma once
// The label editor of the label window: for the document open in one
// document window, the texts its label shows (alternative name,
// description, serving size, preparation and storage instructions,
// message), the columns and nutrients of its nutrition information panel,
// its label groups, characterising ingredients and components, and its
// country of origin, date marking, shelf life and net weight.
//
// The pane keeps no label of its own: its controls hold the values. It
// loads them whenever the window opens a document, and writes all of them
// back 300 ms after the user's last change, so that typing costs one store
// and not one per keystroke (each store refreshes the window's analysis
// panes a dozen times). A change still waiting for that store is written at
// once before the window opens another document and before the label window
// closes: the last edit never goes to the next document, nor is it lost. The
// two lists that follow the ingredients are refilled 200 ms after the
// window's analysis changed. A red line warns while the panel lacks the
// per-serving column, the serving size or the servings per package.
//
// One header; members are defined by topic:
//   EditLabelsUserControl.cpp        the controls, binding, loading, storing
//   EditLabelsUserControlFields.cpp  the fields' events, the typed-text
//                                    rules and the commands
//   EditLabelsUserControlLayout.cpp  the tabs, the layout and the colours

#include "platform/UserControl.h"

#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>

class CharacterisingIngredients;
class ClockTimer;
class CountryOfOriginComboBox;
class HLine;
class KalorvaneCC1;
class LabelGroupsCtl;
class LabelNutrientsLB;
class NutList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TabStrip2;

class EditLabelsUserControl : public UserControl
{
    Q_OBJECT
public:
    static const QString kModule;
    // Where the ingredient statement's names come from and where each is
    // changed, as the Ingredients panel says it.
    static const QString kStatementNamesNote;
    // The store waits this long after the last change, the refresh of the
    // ingredient lists this long after the last analysis change.
    static constexpr int kStoreDelay = 300;
    static constexpr int kRefreshDelay = 200;
    // Storage instructions are at most this long.
    static constexpr int kStorageInstructionsLength = 50;
    // The date-marking rows' values.
    enum DateMarking : int32_t { kNoDateMarking = 0, kUseBy = 1, kBestBefore = 2 };
    // The inputs of the Advanced panel stand at least this far from its left
    // edge, in twips; further where a caption beside them needs the room.
    static constexpr double kAdvancedInputLeft = 1710;
    // The Advanced panel's rows: each under the one before, the country's
    // as high as its boxes and this much more.
    static constexpr double kAdvancedRowStep = 450;
    static constexpr double kCountryRowGap = 135;

    struct Ui {
        TabStrip2* Tabs = nullptr;
        std::array<QWidget*, 4> TabFrames{};
        QWidget* BPane = nullptr;
        QPushButton* AdvancedCmd = nullptr;
        // "General"
        QLabel* LabelNameLabel = nullptr;
        QLineEdit* LabelNameBox = nullptr;
        QLabel* Label1 = nullptr;
        QPlainTextEdit* LabelDescriptionBox = nullptr;
        QLabel* Label10 = nullptr;
        QLineEdit* ServingSizeDescriptionBox = nullptr;
        QCheckBox* ShowDICheckbox = nullptr;
        QCheckBox* ShowPer100mlCheckbox = nullptr;
        QWidget* LabelPropFrame = nullptr;
        QLabel* PreparationInstructionsLabel = nullptr;
        QPlainTextEdit* PreparationInstructionsTB = nullptr;
        QLabel* StorageInstructionsLabel = nullptr;
        QComboBox* StorageInstructionsLB = nullptr;
        QLabel* LabelFootnotesLabel = nullptr;
        QPlainTextEdit* LabelFootnotesBox = nullptr;
        // "NIP"
        QLabel* Label2 = nullptr;
        LabelNutrientsLB* LabelNutrientsList = nullptr;
        QWidget* NutrientsBottomPane = nullptr;
        QPushButton* ResetCmd = nullptr;
        QCheckBox* ShowAllNutrientsCB = nullptr;
        // "Ingredients"
        QLabel* LabelGroupsLabel = nullptr;
        LabelGroupsCtl* LabelGroupsLB = nullptr;
        QLabel* LabelCharacterisingIngredients = nullptr;
        CharacterisingIngredients* CharacterisingIngredientsLB = nullptr;
        QLabel* CharacterisingComponentsLabel = nullptr;
        QListWidget* CharacterisingComponentsLB = nullptr;
        // Where the statement's names come from and where they are changed.
        QLabel* StatementNamesNote = nullptr;
        // "Advanced"
        QLabel* Label9 = nullptr;
        CountryOfOriginComboBox* CountryOfOrigin = nullptr;
        QLabel* Label15 = nullptr;
        QLineEdit* ShelfLifeDays = nullptr;
        QLabel* Label13 = nullptr;
        QComboBox* DateMarkingTypeCB = nullptr;
        QLabel* Label20 = nullptr;
        QLineEdit* SecondaryShelfLifeDays = nullptr;
        QLabel* Label7 = nullptr;
        QLabel* Label3 = nullptr;
        QLineEdit* NettWeightBox = nullptr;
        HLine* SeparatorLine = nullptr;
        QCheckBox* ShowPerServeCheckBox = nullptr;
        QCheckBox* ShowServeSizeCB = nullptr;
        QCheckBox* ShowServesPerPackCB = nullptr;
        QLabel* ComplianceMsg = nullptr;
    };

    explicit EditLabelsUserControl(QWidget* parent = nullptr);

    // The width in twips at which the editor shows every tab of its strip
    // and every caption, check box and button of its panels whole, in its
    // font: the window opens its pane at least this wide.
    double FittingWidth() const;

    // Binds the pane to the document window for good and loads it, on the
    // NIP tab when isNIPTab, else on the first.
    void Init(bool isNIPTab, KalorvaneCC1* window);
    // Loads every field from the window and its document.
    void Init0();
    // The tabs and fields the running product offers.
    void InitLayout();
    // Shows the panel of the selected tab alone.
    void SetTabs();
    void mDoc_AfterOpenDocument();
    void mDoc_AnalysisChanged();
    // A change still waiting for its store is stored now.
    void StorePendingChange();

    const Ui& ui() const { return mUi; }
    KalorvaneCC1* Window() const;
    ClockTimer* Timer() const { return mTimer; }
    ClockTimer* RefreshTimer() const { return mRefreshTimer; }

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;
    // The key rule of the storage instructions.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- EditLabelsUserControl.cpp ----
    void CreateControls();
    void CreateGeneralPanel(QWidget* panel);
    void CreateNIPPanel(QWidget* panel);
    void CreateIngredientsPanel(QWidget* panel);
    void CreateAdvancedPanel(QWidget* panel);
    void LoadFields();
    void LoadCharacterisingComponents();
    void LoadStorageInstructions();
    void LoadNumbers();
    void LoadCountriesInUse();
    void RefreshIngredientLists();
    void MarkChanged();
    void UpdateDocument();
    // Every field the store writes, as the pane shows it. The store compares
    // it with mStoredFields, the fields as they last matched the document:
    // fields the user left as they were write nothing, so the document is
    // not marked changed by a store that changes nothing.
    QStringList ShownFields() const;
    void StoreNumbers();
    void Timer_Timer();
    void RefreshTimer_Timer();
    std::shared_ptr<NutList> GetCheckedComponents() const;
    void SetDateMarkingType(int32_t type);
    int32_t GetDateMarkingType() const;

    // ---- EditLabelsUserControlFields.cpp ----
    void ConnectFields();
    void StorageInstructionsLB_Change();
    // Refuses a letter typed into full storage instructions.
    bool StorageInstructionsLB_KeyPress(int key, const QString& text);
    void CharacterisingComponentsLB_Click();
    void ShowAllNutrientsCB_Click();
    void ResetCmd_Click();
    void AdvancedCmd_Click();

    // ---- EditLabelsUserControlLayout.cpp ----
    void ArrangeControls();
    void ArrangeNIPPanel(double panelHeight);
    void ArrangeIngredientsPanel(double panelHeight);
    void ArrangeAdvancedPanel();
    void ApplyPanelColours();
    // The Advanced fields whose Documents columns the database has; the
    // others are hidden, so nothing is typed that cannot be stored.
    void ShowStorableFields();
    void StackAdvancedRows();
    void RefreshComplianceMsg();

    Ui mUi;
    QPointer<KalorvaneCC1> mDoc;
    bool mLoading = false;
    bool mNutrientsChanged = false;
    QStringList mStoredFields;
    ClockTimer* mTimer;
    ClockTimer* mRefreshTimer;
};
