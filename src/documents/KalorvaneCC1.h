#pragma once
// The window of one open document: the document's panes under a tab strip,
// the analysis pane at the right behind a splitter, a title bar above and a
// warnings strip below. It holds the document host ("Doc"), to which every
// document pane is bound, and binds itself to the database through the
// database control of its host form, found by name (DataSource).
//
// The main window hosts it and talks to it through the operations below and
// its signals, which it raises synchronously with by-reference arguments.
//
// Its members are defined by topic: structure and initialisation here in
// KalorvaneCC1.cpp, the rest in KalorvaneCC1<Topic>.cpp, each file beside
// the section of this header that declares its members.
//
// Some members answer to two names in older callers; one name is kept:
//   Resize             for LayoutPanes
//   LoadWindowSettings for LoadFields
//   StoreWindowSettings for StoreFields
//   IsTabShown         for IsPaneOnTabStrip
//   SetFieldLengths    for SetFieldMaxLengths
//   RefreshInterviewCommand for UpdateInterviewFrame

#include "platform/UserControl.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>

class AnalysesClass;
class DBCC;
class DocInfo;
class DocStatus;
class DocumentControl;
class FooditemsArray;
class GoalsGrid;
class KVTabStrip;
class KvTextBox;
class KvTitle;
class MeasuresDefinitionGrid;
class NutrientTabButton;
class Overrides;
class PersonInfo;
class QFrame;
class QLabel;
class QLineEdit;
class QComboBox;
class QMenu;
class QAction;
class QPushButton;
class QTimer;
class RDIS;
class ResizerBar;
class Summaries2;
class WarningsCtl;
class fi;
class kvObjectsComboBox;
class maxgoals;
class mingoals;

class KalorvaneCC1 : public UserControl
{
    Q_OBJECT
    Q_PROPERTY(bool IsLoading READ IsLoading)
public:
    // The controls and panes the window contains, named as on its design;
    // a control listed after a pane lies inside it where the comment says so.
    struct Ui
    {
        DocumentControl* Doc = nullptr;
        FooditemsArray* FoodItemsGrid = nullptr;
        Summaries2* Summaries = nullptr;
        ResizerBar* MoveSlider = nullptr;
        QPushButton* AnalysisBarCloseBtn = nullptr;
        KVTabStrip* TabStrip = nullptr;  // "KVTabStrip"
        KvTitle* Label = nullptr;
        QFrame* rect = nullptr;
        WarningsCtl* Warnings = nullptr;
        NutrientTabButton* NutrientBtn = nullptr;
        MeasuresDefinitionGrid* MeasuresCC = nullptr;
        Overrides* OverridesGrid = nullptr;
        KvTextBox* MethodBox = nullptr;
        KvTextBox* NotesBox = nullptr;
        QWidget* General = nullptr;
        QWidget* Settings = nullptr;
        GoalsGrid* Goals = nullptr;  // "GoalsGrid", inside Settings
        QWidget* DescriptionPane = nullptr;
        QWidget* Advanced = nullptr;
        QLineEdit* RenameTabBox = nullptr;
        QTimer* AutoSaveTimer = nullptr;
        // Inside General:
        QLabel* NLabel = nullptr;
        QLineEdit* NameBox = nullptr;
        QLabel* FLabel = nullptr;
        kvObjectsComboBox* FolderBox = nullptr;
        QLabel* BLabel = nullptr;
        QLineEdit* BasedOnBox = nullptr;
        QPushButton* ChangeTemplateCmd = nullptr;
        std::array<QLabel*, 4> UserIDLabel{};
        std::array<QLineEdit*, 4> UserIDBox{};
        QLineEdit* UID = nullptr;
        QLabel* FoodGroupLabel = nullptr;
        QLineEdit* FoodGroupBox = nullptr;
        QPushButton* SetFoodGroupCmd = nullptr;
        QLabel* CostLabel1 = nullptr;
        QLineEdit* CostBox = nullptr;
        QLabel* CostLabel2 = nullptr;
        QLineEdit* Text2 = nullptr;
        QComboBox* CostUnitDD = nullptr;
        QLabel* CostLabel3 = nullptr;
        QLineEdit* CostWasteBox = nullptr;
        QWidget* IListPane = nullptr;  // the label ingredients pane
        PersonInfo* Person = nullptr;  // "PersonInfo"
        QWidget* InterviewFrame = nullptr;
        QPushButton* StartInterviewCmd = nullptr;  // inside InterviewFrame
        QLabel* Info = nullptr;                    // inside InterviewFrame
        QLabel* DLabel = nullptr;
        KvTextBox* DescriptionBox = nullptr;
        DocInfo* Information = nullptr;  // "DocInfo"
        DocStatus* Status = nullptr;     // "DocStatus"
        // Pop-up menus.
        QMenu* EditMenu = nullptr;
        QAction* UndoCmd = nullptr;
        QAction* RedoCmd = nullptr;
        QAction* CutCmd = nullptr;
        QAction* CopyCmd = nullptr;
        QAction* PasteCmd = nullptr;
        QAction* DeleteCmd = nullptr;
        QAction* InsertCmd = nullptr;
        QMenu* TabStripPopupMenu = nullptr;
        QAction* RenamePaneCmd = nullptr;
        QAction* HidePaneCmd = nullptr;
        QMenu* ShowPaneMenu = nullptr;
        QAction* ShowAllpanesCmd = nullptr;
        std::array<QAction*, 9> ShowPaneCmd{};
        QMenu* TemplatesMenu = nullptr;
        QMenu* NutrientsMenu = nullptr;
    };

    explicit KalorvaneCC1(QWidget* parent = nullptr);
    ~KalorvaneCC1() override;

    // The contained controls, for the window's own topics and for tests.
    const Ui& ui() const { return mUi; }

    // ---- Structure, properties and initialisation (KalorvaneCC1.cpp) ----

    // The window's document host.
    DocumentControl* GetDocumentControl() const { return mUi.Doc; }
    // The food-items grid among the window's panes.
    FooditemsArray* FoodItemsGrid() const { return mUi.FoodItemsGrid; }
    // True while the window loads a document.
    bool IsLoading() const { return mIsLoading; }

    // ---- Pane layout and analysis splitter (KalorvaneCC1Layout.cpp) ----

    // ---- Tabs and panes (KalorvaneCC1Tabs.cpp) ----

    // ---- Display styles and accessor properties (KalorvaneCC1Style.cpp) ----

    // ---- Edit commands (KalorvaneCC1Edit.cpp) ----
    // Undo, redo, cut, copy, paste, delete, insert and delete row, each with
    // a query, and the captions of undo and redo. They act on the food-items
    // grid while the focus is in it; with the focus anywhere else the
    // commands do nothing, the queries answer False and the captions are
    // "Can't Undo" and "Can't Redo".
    void EditCopy();
    void EditPaste();
    void EditDelete();
    void EditDeleteRow();
    void EditInsert();
    void EditCut();
    void EditUndo();
    void EditRedo();
    QString RedoCaption() const;
    QString UndoCaption() const;
    bool CanCopy() const;
    bool CanPaste() const;
    bool CanInsert() const;
    bool CanDelete() const;
    bool CanUndo() const;
    bool CanRedo() const;
    bool CanCut() const;
    bool CanInsertRow() const;
    bool CanDeleteRow() const;

    // ---- Control and pane event relays (KalorvaneCC1Events.cpp) ----
    // The application asks which window shows the saved document docId:
    // this one sets window to itself when its saved document has that id,
    // and otherwise leaves window as it is.
    void mAppEvents_RequestDoc(int32_t docId, QObject*& window);
    // Raises RequestOpenDocument with the arguments unchanged, for the panes
    // that ask the window's host to open a document.
    void RaiseRequestOpenDocument(QString& document, bool& flag);

    // ---- Opening, new documents, save and autosave, binding, template change,
    //      hooks and test drivers (KalorvaneCC1Open.cpp, KalorvaneCC1Save.cpp,
    //      KalorvaneCC1Binding.cpp, KalorvaneCC1Template.cpp) ----

    // The database control of the open document; null without a document
    // or when it is bound to no database control.
    DBCC* GetDBCC() const;

    // ---- Label and panel properties, user identification, interview state
    //      (KalorvaneCC1Labels.cpp, KalorvaneCC1UserIds.cpp,
    //      KalorvaneCC1Interview.cpp) ----

    // ---- Transfer file imports (KalorvaneCC1Imports.cpp) ----

Q_SIGNALS:
    // The window's events, in their declaration order.
    void Changed();
    void AnalysisChanged();
    void SelectedNutrientChanged(int32_t& nutrientId);
    void RequestOpenDocument(QString& document, bool& flag);
    void Word97PublisherChange(int16_t& code, QVariant& value);
    void StatusMessageChange(QString& message);
    void RequestSaveChanges(bool& isCancel, bool& isPrompt);
    void RequestSaveAndClose();
    void BeforeRecalc(bool& cancel);
    void ShowAnalysisChange();
    void BeforeOpenDocument();
    void AfterOpenDocument();

private:
    void CreateControls();
    void CreateGeneralPane();
    void CreateMenus();

    Ui mUi;

    // ---- Structure fields ----
    bool mIsLoading = false;

    // ---- Layout fields ----

    // ---- Tabs fields ----

    // ---- Style fields ----

    // ---- Edit fields ----
    // The food-items grid when the focus is in it; null otherwise.
    FooditemsArray* ActiveGrid() const;
    void ConnectEditMenu();
    void UpdateEditMenu();
    void EditMenu_Click();
    void UndoCmd_Click();
    void RedoCmd_Click();
    void CutCmd_Click();
    void CopyCmd_Click();
    void PasteCmd_Click();
    void DeleteCmd_Click();
    void InsertCmd_Click();

    // ---- Event fields ----
    // Connects the panes' and controls' events to the handlers below and to
    // the edit menu; the constructor runs it once.
    void ConnectEvents();
    void Doc_RequestFindQty(int32_t& nutrientId, float& value, int32_t& row, bool& success, bool& handled);
    void Label_RequestOpenDocument(int32_t& docId);

protected:
    // "Font" in any letter case: the window and every control it holds
    // take the container's font; other properties are ignored.
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:

    // ---- Operations fields ----

    // ---- Labels, user ids and interview fields ----

    // ---- Import fields ----
};
