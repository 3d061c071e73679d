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

#include "grid/window/DocumentWindowHost.h"
#include "platform/UserControl.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class AnalysesClass;
class AppEvents;
class Composition;
class DBCC;
class DBClass;
class DiaryTransferFile;
class DietHistoryPane;
class DocInfo;
class DocumentClass;
class DocStatus;
class DocumentControl;
class FooditemsArray;
class GoalsGrid;
class JSONReader;
class KVTabStrip;
class KvTextBox;
class KvTitle;
class MeasuresDefinitionGrid;
class NutList;
class NutrientTabButton;
class Nutrients;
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
class ZavoTransferFile;
class fi;
class kvObjectsComboBox;
class maxgoals;
class mingoals;
struct MouseArgs;

using CompositionRef = std::shared_ptr<Composition>;

class KalorvaneCC1 : public UserControl, public DocumentWindowHost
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
        // "Diet History": the diet-history interview over the food items, in
        // the interview mode ("-pomra") when the interview folder made one.
        DietHistoryPane* DietHistory = nullptr;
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

    // The key of the pane whose tab is selected.
    int32_t View() const { return mView; }
    // Selects the tab whose key is the view number as text, or tab 0 when
    // no tab has that key (nothing without tabs); View itself follows when
    // the tab strip reports the selection. A call made while one is running
    // is ignored.
    void SetView(int32_t view);
    // The name of the database control on the host form.
    QString DataSource() const { return mDataSource; }
    // Stores the name and binds the document host, the folder box, the
    // person pane and the analysis pane to the database control of that
    // name (none when the form has no such control), then refreshes.
    void SetDataSource(const QString& name);
    // Does nothing.
    void Clear() {}
    // The analysis pane's width in twips: the one the user dragged it to,
    // else the width its columns need.
    double AnalysisWidth() const;
    // The document host's flags: its own, or any bound pane's.
    bool Dirty2() const;
    bool Dirty() const;
    // Sets the document host's own flag only; the panes keep theirs. While
    // the host form is being designed, error 382.
    void SetDirty(bool value);
    // Refreshes the panes from the document and the folder box from the
    // database; does nothing while the document has no database control.
    // IsDatabaseRefresh True (Null counts as False) refreshes the analysis
    // pane first; IsRecalcAll recalculates every row of the grid. The
    // document host's own modified flag ends as it was.
    void Refresh2(const QVariant& IsDatabaseRefresh, bool& IsRecalcAll) override;
    // Connects the window to the application, its panes to each other and,
    // when DataSource names a database control, to the database. The host
    // calls it once after creating the window.
    void Init();

    // The design-time properties "View", "DataSource", "ShowTabstrip" and
    // "Style"; reading only stores them (Init binds the data source).
    void UserControl_InitProperties() {}
    void UserControl_ReadProperties(const QVariantMap& bag);
    void UserControl_WriteProperties(QVariantMap& bag) const;
    // The food-items grid among the window's panes.
    FooditemsArray* FoodItemsGrid() const { return mUi.FoodItemsGrid; }
    // True while the window loads a document.
    bool IsLoading() const { return mIsLoading; }

    // ---- Pane layout and analysis splitter (KalorvaneCC1Layout.cpp) ----

    // ---- Tabs and panes (KalorvaneCC1Tabs.cpp) ----
    //
    // Nine panes share one area and one shows at a time: 0 General, 1 the
    // food-items grid, 2 Method, 3 Overrides, 4 Measures, 5 Goals,
    // 6 Description, 7 Notes, 8 Advanced. A pane's number is the key of its
    // tab, its index in the tab lists and the View while it shows. The tab
    // strip holds a tab for each visible pane that the Style applies to; on
    // a saved template its pop-up menu renames, hides and shows panes.

    static constexpr int32_t kPaneCount = 9;
    static constexpr int32_t kGeneralPane = 0;
    static constexpr int32_t kFoodItemsPane = 1;
    static constexpr int32_t kOverridesPane = 3;
    static constexpr int32_t kGoalsPane = 5;
    static constexpr int32_t kDescriptionPane = 6;
    // The captions of the interview button, before an interview and while one is under way.
    static inline const QString kStartInterviewCaption = QStringLiteral("Start Interview");
    static inline const QString kResumeInterviewCaption = QStringLiteral("Resume Interview");
    // The document's tab captions and visibility, each a list of nine
    // (a VariantArray from 0 to 8), as the load step reads them from the
    // document; the next Style let checks and applies them.
    void SetTabLists(const QVariant& tabNames, const QVariant& isTabVisible);
    QVariant TabNames() const { return mTabNames; }
    QVariant TabVisibility() const { return mIsTabVisible; }

    // ---- Display styles and accessor properties (KalorvaneCC1Style.cpp) ----

    // A named value of the document; Null when the document holds none.
    // Writing marks the window modified, even with the value it had.
    QVariant Properties(const QString& name) const;
    void SetProperties(const QString& name, const QVariant& value);
    // Whether the analysis pane shows beside the panes; remembered per
    // document icon and pane.
    bool ShowSummary() const { return mShowSummary; }
    void SetShowSummary(bool value);
    bool ShowTabstrip() const { return mShowTabstrip; }
    void SetShowTabstrip(bool value);
    bool ShowTitleBar() const { return mShowTitleBar; }
    void SetShowTitleBar(bool value);
    // The kind of document shown, which decides the panes: 1 a food or
    // recipe, 2 a food record or diet, 3 no tabs. Any other value (a
    // document written elsewhere) is shown as 2 and logged.
    int32_t Style() const { return mStyle; }
    void SetStyle(int32_t value);
    // The read-only views the reports, graphs and publishers read, each
    // made on first use and kept as long as the window.
    ::RDIS* RDIS();
    ::mingoals* mingoals();
    ::maxgoals* maxgoals();
    // A nutrient's goals from the goals pane; -32 when it has none.
    float MinGoal(int32_t nutrientId);
    float MaxGoal(int32_t nutrientId);
    // The views of the food items and of the analysed values, made when
    // first asked for.
    ::fi* GetFi();
    ::AnalysesClass* GetAnalyses();
    // The composition of the document's calculated totals.
    CompositionRef GetTotalsComposition() const;
    // The pane texts with line feeds removed (carriage returns stay).
    QString GetMethodText() const;
    QString GetDescriptionText() const;
    QString GetNotesText() const;
    // The first user id as typed.
    QString GetUserIDText() const;
    // A pane's caption in the tab lists.
    QString GetTabName(int32_t pane) const;
    // A pane's visibility in the tab lists; False for a pane the list lacks
    // or a value that is no truth value.
    bool IsTabVisible(int32_t pane) const;
    // The nutrient catalogue of the database control DataSource names;
    // null when the host form has no such control or it has no database.
    std::shared_ptr<::Nutrients> GetNutrients() const;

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
    DBCC* GetDBCC() const override;

    // Binding, accessors and publishing (KalorvaneCC1Binding.cpp).
    // The document's identity, forwarded to the document host; each needs
    // an open document.
    bool IsFile() const;
    bool isnew() const;
    void Setisnew(bool value);
    bool IsReadOnly() const;
    int32_t docid() const;
    QString FilePath() const;
    // The name as typed in the name box, trimmed; writing it leaves the
    // window's modified state as it was.
    QString DocName() const;
    void SetDocName(const QString& name);
    void SetDB(DBCC* dbcc);
    // Rebinds the window and its panes to the database control.
    void Update(DBCC* dbcc);
    // Shows the shared Word publisher tool window for this document; when
    // it cannot take the document it is ended again and the host hears
    // Word97PublisherChange with code 1.
    void PublishWithMSWord(bool isAutomatic = false);
    // The window's control named "Doc" as a document host; null when that
    // control is something else.
    DocumentControl* GetDocumentControl() const override;
    DBCC* GetDatabaseControl() const { return GetDBCC(); }
    // The document value "Icon".
    int32_t Icon() const;
    void SetIcon(int32_t icon);
    // While set, the pane setup shows every pane whatever the document says.
    bool IsShowAllPanes() const { return mIsShowAllPanes; }
    void SetIsShowAllPanes(bool value);
    // The database control on the host form of that name; null when none.
    DBCC* FindDBCCByName(const QString& name) const;
    // A name a document may have: no "|" and no double quote.
    static bool IsValidDocName(const QString& text);

    // Changing the template (KalorvaneCC1Template.cpp).
    // Pops up the other templates of the document's type; a modified or
    // new document is refused.
    void ChangeTemplateCmd_Click();
    // Bases the document on the template of menu item index, has the host
    // save it and open it again.
    void TemplateCmd_Click(int index);
    // The template menu's items; an item the last list did not fill is hidden.
    const std::vector<QAction*>& TemplateCmd() const { return mTemplateCmd; }

    // Save and new-document hooks (KalorvaneCC1Hooks.cpp).
    // The grid's hook before a save: cancelled comes back True to stop it.
    void CreateMissingDocuments(QObject*& owner, bool& cancelled);
    void ShowDietHistoryWizard();
    // Whether the document shows the diet-history interview; writing marks
    // the window modified and brings the food-items tab forward.
    bool IsShowPomra() const;
    void SetIsShowPomra(bool value);
    // The diet-history pane shows: the interview mode, a document that
    // shows the interview, and the food-items tab in front.
    bool IsDietHistoryShown() const;

    // Test drivers, parent form and accessors (KalorvaneCC1TestDrivers.cpp).
    // The stress test's drivers: each tab in turn, the visible controls
    // asked to modify themselves; tab 1 selected at the end.
    void TestModify();
    // As TestModify, stopping before the next tab once the stress test stops.
    void TestModifyQuick();
    void TestCyleTabs();
    // The form that holds the window, asked of its holder; null when the
    // holder cannot answer.
    Q_INVOKABLE QWidget* GetParentForm() const;
    // The open document; null without one.
    DocumentClass* DocC() const;

    // Opening and new documents (KalorvaneCC1Open.cpp).
    // Loads the stored document docid, or with isnew a new, unsaved document
    // made from it, with a free name and a sensible folder. An id that no
    // longer names a document is refused with a message and leaves the
    // window as it was.
    void OpenDoc(int32_t docid, bool isnew = false);
    // A new document from the template, by default the database's start-up
    // template; a document waiting for recovery opens instead.
    void NewDoc(int32_t templateId = -1);

    // Save and Save As (KalorvaneCC1Save.cpp). saved is True only after the
    // document was written; every refusal says why and changes nothing.
    // The main window's Save: checks the name, folder and template use and
    // asks for a name and folder first for a new document the user has not
    // named. quiet shows nothing and gives up wherever it would ask.
    void Save2(QWidget* owner, bool& saved, bool quiet = false, bool recordHistory = false);
    // Saves the document as the window holds it into db, another database
    // holding it too (a copy of the open one, when the open one may not be
    // written), after Save2's checks; the window stays bound to its own
    // database.
    void SaveInto(QWidget* owner, const std::shared_ptr<DBClass>& db, bool& saved);
    // The main window's Save As: a copy under the name and folder chosen in
    // the dialog, which the window then shows; the original stays as stored.
    void SaveAs2(QWidget* owner, bool& saved);
    // Saves under the typed name and folder without dialogs.
    bool Save();
    // Saves through the document host's own save-as.
    bool SaveAs(const QString& name, int32_t folder);
    // The per-user key, in section "Folders", of the folder last used for
    // new documents of a template: the database path with its separators
    // written "#", then the template id.
    static QString FoldersSettingKey(const QString& databasePath, int32_t templateId);

    // Autosave (KalorvaneCC1AutoSave.cpp).
    // Writes the recovery copy and the recovery marker when the document
    // has unsaved changes; the window stays modified.
    void AutoSave();
    // Hands the window's state to the document host, which writes the
    // recovery copy.
    void AutoSave2();

    // ---- Label and panel properties, user identification, interview state
    //      (KalorvaneCC1Labels.cpp, KalorvaneCC1UserIds.cpp,
    //      KalorvaneCC1Interview.cpp) ----

    // The label texts of the open document ("" when it never stored one).
    // Every write but the ingredient statement's refreshes the analysis
    // panes, so the label and its listeners see it at once. With no
    // document open they raise the missing-object error.
    QString LabelName() const;
    void SetLabelName(const QString& value);
    QString StorageInstructions() const;
    void SetStorageInstructions(const QString& value);
    QString PreparationInstructions() const;
    void SetPreparationInstructions(const QString& value);
    QString LabelFootnotes() const;
    void SetLabelFootnotes(const QString& value);
    QString LabelDescription() const;
    void SetLabelDescription(const QString& value);
    QString IngredientStatementOverride() const;
    void SetIngredientStatementOverride(const QString& value);
    QString ServingSizeDescription() const;
    void SetServingSizeDescription(const QString& value);
    // The nutrition panel's switches: False with no document, their own
    // default when the document never stored them. A write marks the
    // document pane modified and refreshes the analysis panes.
    bool IsShowServesPerPackInNIP() const;
    void SetIsShowServesPerPackInNIP(bool value);
    bool IsShowPerServeInNIP() const;
    void SetIsShowPerServeInNIP(bool value);
    bool IsShowServeSizeInNIP() const;
    void SetIsShowServeSizeInNIP(bool value);
    bool IsShowDIInNIP() const;
    void SetIsShowDIInNIP(bool value);
    bool IsShowPer100gInNIP() const;
    void SetIsShowPer100gInNIP(bool value);
    bool IsShowPer100mlInNIP() const;
    void SetIsShowPer100mlInNIP(bool value);
    bool IsAutoUseDocNameForCI() const;
    void SetIsAutoUseDocNameForCI(bool value);
    bool IsLiquid() const;
    // The label's nutrients and characterising components, kept in the
    // document as the list objects themselves; a write marks the document
    // pane modified and refreshes nothing.
    std::shared_ptr<NutList> NutLabelDefs() const;
    void SetNutLabelDefs(const std::shared_ptr<NutList>& list);
    std::shared_ptr<NutList> CharacterisingComponentsDefs() const;
    void SetCharacterisingComponentsDefs(const std::shared_ptr<NutList>& list);
    // The background calculation cannot be forced: reads False, writes nothing.
    bool IsForceBackgroundCalc() const { return false; }
    void SetIsForceBackgroundCalc(bool) {}
    // Leaves the food-items grid's cursor cell as its only selected cell.
    void CancelSelection();
    // Whether the main window offers the label window: for a food or recipe
    // (Style 1) whose Ingredients/Foods tab shows.
    bool IsShowLabelWindow() const;
    // Passes a code and a value of the Word publisher on to the window's host.
    void RaiseWord97PublisherChange(int16_t code, const QVariant& value);

    // Shows, captions and places the user-id fields from the document's
    // titles, and places the food group field after them; the layout and
    // the open run it.
    void ArrangeUserIDFields();
    // The header boxes' maximum lengths from the "Documents" columns; the
    // open runs it after the fields are arranged.
    void SetFieldLengths();

    // Whether the open document is taken as an interview; False without a
    // document.
    virtual bool IsInterviewMode() const;
    // In 24-hour-recall mode, makes the opened document an interview when it is a recall.
    void StartRecallInterview();
    bool IsRecallTemplateDocument() const;
    // The interview commands of the main window, run by the food-items grid.
    void RestartInterview();
    void SortFoodsIntoTimeOrder();
    // After a saved interview: the next one, a new document of the same
    // template, open at its first prompt.
    void StartNextInterview();
    // In a study database, checks the rows of a recall document for the reviewer.
    void UpdateInterviewWarnings();
    // Selects the first grid row holding the food of that key.
    void FindFood(const QString& foodKey);
    // Whether the window's Edit menu is on the host's menu bar. A write
    // always takes it off and hands the value to the grid, so it reads
    // False afterwards.
    bool ShowMenuBar() const;
    void SetShowMenuBar(bool value);

    // ---- Transfer file imports (KalorvaneCC1Imports.cpp) ----

    // Imports a ZAVO transfer file (KVV, KVX) into a new food record from
    // the database's "Food Record" template, none of the template's rows
    // kept: the record's name into the name box and the first user-id box,
    // the person details, the lifestyle description of version 1.1, and the
    // record's rows, analysed at once. The whole file is checked first: a
    // refused file shows its error, naming the file, and changes nothing.
    // Nothing is saved; the window is marked modified.
    void ImportZAVOTransferData(QString& path);
    // The import of the file's lines (split at its separator) by version.
    void ImportZAVOVersion10(QStringList& lines);
    void ImportZAVOVersion11(QStringList& lines);
    // Turns a diary transfer file (KVPLG) into a new, unsaved food record in
    // the window, opened from the database's "Food Record" template with none
    // of its rows, and analysed at once. A refused file shows why, naming the
    // file, and changes nothing.
    void ImportPLGTransferData(QString& path);
    void ImportPLGVersion1(QString& text);
    // Writes the day, meal and food rows of a meal list into the grid.
    void ImportMealsV1(JSONReader& meals);

Q_SIGNALS:
    // The window's events, in their declaration order.
    void Changed();
    void AnalysisChanged();
    void SelectedNutrientChanged(int32_t& nutrientId);
    void RequestOpenDocument(QString& document, bool& flag);
    void Word97PublisherChange(int16_t& code, QVariant& value);
    void StatusMessageChange(QString& message);
    void RequestSaveChanges(bool& isCancel, bool& isPrompt);
    void BeforeRecalc(bool& cancel);
    void ShowAnalysisChange();
    void BeforeOpenDocument();
    void AfterOpenDocument();
    // A saved interview gave way to the next, a new document the window
    // opened of its own accord.
    void NextInterviewStarted();
    // A design-time property of the window changed, for the host's designer.
    void PropertyChanged(const QString& name);

private:
    void CreateControls();
    void CreateGeneralPane();
    void CreateMenus();
    // ---- Structure, properties and initialisation (KalorvaneCC1.cpp) ----
    // The analysis pane bound to the control's database (none without one),
    // the grid, the reference values and the goals pane.
    void InitSummaries(DBCC* dbcc);
    // Puts the window back to the state of its design; nothing calls it.
    void ResetDesignState();
    // False while the host form is being designed (its dynamic property
    // "UserMode" False); True otherwise.
    bool AmbientUserMode() const;

    Ui mUi;

    // ---- Structure fields ----
    bool mIsLoading = false;

    // ---- The diet-history pane (KalorvaneCC1DietHistory.cpp) ----
    void CreateDietHistoryPane();
    // Shows or hides the pane; starts it the first time it shows.
    void ShowDietHistory();
    // After a load: the pane reads the document and writes its answers with it.
    void LoadDietHistory();
    // The analysis pane's note that a diet history holds no intake, while
    // none of its rows names a food.
    void ShowNoIntakeNote();
    // Where the pane and the grid sit in the food-items pane area.
    void PlaceDietHistory(double left, double top, double width, double height);
    bool mDietHistoryStarted = false;
    QString mDataSource;
    // The transfer file being imported, which its messages name.
    QString mTransferFileName;
    // -1 once the user typed in the name box since the document was opened
    // or saved.
    int16_t mIsNameChanged = 0;
    AppEvents* mAppEvents = nullptr;
    // The read-only views of the food items and analysis, created on first
    // use (those of the goals and reference values with the style fields).
    std::shared_ptr<::fi> mFi;
    std::shared_ptr<::AnalysesClass> mAnalysesClass;
    // Calls of SetView under way.
    int32_t mViewEntries = 0;

    // ---- Layout fields ----
    // Lays out every control from the window's size and settings; it does
    // nothing before Init, nor before the window's document is bound to an
    // open database.
    void Resize();
    void UserControl_Resize() override;
    // The design's sizes and places, and the splitter's handlers.
    void InitLayout();
    void PlaceDesignControls();
    struct PaneArea;
    void PlaceSplitter();
    PaneArea PlaceBorder(bool interview);
    void PlaceTitleAndTabs(PaneArea& area, bool interview);
    void PlaceAnalysisPane();
    void PlaceWarnings(PaneArea& area, bool interview);
    void PlaceGeneralPane(const PaneArea& area, bool interview);
    void PlaceDescription(double rowTop, double rowWidth);
    void ArrangeInterviewFrame();
    void PlacePanes(const PaneArea& area, bool shown);
    void MoveSlider_MouseDown(MouseArgs& args);
    void MoveSlider_MouseMove(MouseArgs& args);
    void MoveSlider_MouseUp(MouseArgs& args);
    // Where the left button went down on the splitter, in the bar's twips.
    int32_t mMoveSliderStartX = 0;

    // ---- Tabs fields ----
    void ConnectTabs();
    // Shows pane View with its analysis pane as the user last wanted it.
    void ShowCurrentPane();
    void ShowAnalysisPaneAsStored();
    // Checks the tab lists and rebuilds the tab strip and the show-pane menu
    // from them; neither View nor the pane shown change.
    void ApplyTabSettings();
    bool IsPaneApplicable(int32_t pane) const;
    // Whether the strip holds the pane's tab.
    bool IsTabShown(int32_t pane) const;
    QWidget* PaneContainer(int32_t pane) const;
    QString DefaultTabName(int32_t pane) const;
    // The pane of the selected tab; -1 when the strip holds no tab.
    int32_t SelectedPane() const;
    void SetTabVisible(int32_t pane, bool visible);
    void KVTabStrip_Click(int32_t index);
    // Selects the tab that many places along the strip, round from the last to the first.
    void StepTab(int32_t by);
    void kvTabStrip_MouseDown(int16_t button);
    void RenamePaneCmd_Click();
    void RenameTabBox_KeyUp(int key, Qt::KeyboardModifiers modifiers);
    void RenameTabBox_LostFocus();
    void HidePaneCmd_Click();
    void ShowPaneCmd_Click(int32_t index);
    void ShowAllPanesCmd_Click();
    // Raises Changed and marks the window modified.
    void TabsChanged();
    // The settings section of the pane last shown ("CurrentTab") for
    // documents of the open document's template.
    QString CurrentTabSection() const;
    // A document value as part of a settings key: Null reads as "".
    QString ValueKeyPart(const QString& name) const;

    // The pane shown.
    int32_t mView = 0;
    // Nine captions and nine visibilities, as the document stores them.
    QVariant mTabNames;
    QVariant mIsTabVisible;
    // Every pane gets a tab, visible or not.
    bool mIsShowAllPanes = false;
    // Relays the rename box's keys and its loss of focus to the window.
    QPointer<QObject> mRenameWatcher;

    // ---- Style fields ----
    // The key of the setting whether the analysis pane shows beside the
    // pane shown, for the document's icon.
    QString ShowPaneKey() const;

    int32_t mStyle = 1;
    bool mShowSummary = false;
    bool mShowTabstrip = true;
    bool mShowTitleBar = false;
    std::shared_ptr<::RDIS> mRDIS;
    std::shared_ptr<::mingoals> mMinGoals;
    std::shared_ptr<::maxgoals> mMaxGoals;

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
    void Doc_RequestAnalysis(DocumentClass* document, CompositionRef& analysis);
    void Doc_RequestFindQty(int32_t& nutrientId, float& value, int32_t& row, bool& success, bool& handled);
    void FoodItemsGrid_AnalysisChanged();
    void FoodItemsGrid_AnalysisChangedA();
    void FoodItemsGrid_BeforeRecalc(bool& cancel);
    void GoalsGrid_Change();
    void IListPane_Resized();
    void Label_RequestOpenDocument(int32_t& docId);
    void NutrientBtn_NutrientChanged();
    void PersonInfo_Change();
    void PersonInfo_DataChange();
    void Summaries_Change();
    void FolderBox_Change();
    void FolderBox_Click();
    void NameBox_Change();
    void StartInterviewCmd_Click();

protected:
    // "Font" in any letter case: the window and every control it holds
    // take the container's font; other properties are ignored.
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:

    // ---- Operations fields ----
    std::vector<QAction*> mTemplateCmd;

    // Opening (KalorvaneCC1Open.cpp).
    void OpenDocument(int32_t docid, bool isnew);
    // The pane an opened document shows first.
    int32_t PaneToRestore(bool isnew) const;
    void FillNewDocumentHeader(int32_t docid);
    void ProposeNewDocumentFolder(int32_t templateId);
    QString FreeNewDocumentName(int32_t docid);
    void FillStoredDocumentHeader();
    void ArrangeForInterview();
    // The "Based on:" row and its change button: never in an interview,
    // never in the second product.
    static bool IsBasedOnRowShown(bool interview);
    // The caption bar: the name, then " (New)" or the folder.
    void UpdateCaption();
    // Moves the window's own settings between the window and the document.
    void LoadWindowSettings();
    void StoreWindowSettings();
    // The folder box's object type for a document in that folder: all
    // folders for the templates and deleted-items folders, the "_" folders
    // too for a "_" folder, else the ordinary folders.
    int32_t FolderBoxType(int32_t folderId) const;
    // The window's database control; asserted to exist.
    DBCC& Database() const;

    // Saving (KalorvaneCC1Save.cpp).
    // Rows that name no food are saved only when the user says so.
    bool FoodlessRowsAccepted(bool quiet);
    // The window's values stored into the document and every check of a
    // save passed (asking what it must unless quiet), the name set.
    bool ReadyToSave(QWidget* owner, bool quiet);
    bool AskSaveAsForNewDocument(QWidget* owner, bool quiet);
    bool NameAndFolderGiven(bool quiet);
    bool TemplateChangeAccepted(bool quiet);
    bool NameFreeInFolder(bool quiet);
    void AfterSave2();
    void RememberSaveFolders();
    // The folder's type, the folder and the box enabled outside the
    // templates; a document of the database's own folder shows that folder,
    // so that its next save finds its folder.
    void ShowFolderInBox(int32_t folderId);
    // The folder the Save As dialog proposes: the folder box's, or for a
    // document of the database's own folder its "Documents" folder, made
    // for the dialog where there is none.
    int32_t SaveAsFolder();
    // After the dialog: a folder made for it that is not saved into (the
    // dialog cancelled, or another folder chosen) is removed again while
    // it holds nothing.
    void ForgetSaveAsFolder(bool cancelled, int32_t chosen);
    int32_t mSaveAsFolderMade = -1;  // the folder SaveAsFolder made, -1 for none

    // Autosave (KalorvaneCC1AutoSave.cpp).
    void ConnectAutoSave();
    void AutoSaveTimer_Timer();
    void mAppevents_RequestRecoveryDBPath(QString& path);
    void mAppevents_RequestAutoSave();

    // ---- Labels, user ids and interview fields ----
    // The summary, the overrides' defaults and the goals (unless labelOnly),
    // and the warnings brought up to date; then the document's and the
    // window's AnalysisChanged.
    void RefreshAnalysisPanes(bool fullSummary, bool labelOnly);
    // The interview information in red (flag) or blue, and the interview
    // button captioned for the application-wide interview state.
    void RefreshInterviewCommand(bool flag);
    // The user-id boxes' and titles' events.
    void ConnectUserIdFields();
    void UserIDBox_Change(int index);
    void UserIDBox_GotFocus(int index);
    void UserIDLabel_MouseDown(int index, Qt::MouseButtons button, Qt::KeyboardModifiers shift);
    DocumentClass& RequireDocument() const;
    std::shared_ptr<DBClass> DocumentDatabase() const;
    void SetLabelText(void (DocumentClass::*setter)(const QString&), const QString& value, bool refresh);
    void SetLabelSwitch(void (DocumentControl::*setter)(bool), bool value);

    // ---- Import fields ----
    void WriteZavoTransfer(const ZavoTransferFile& file);
    void WriteDiaryRows(const DiaryTransferFile& diary);
    // The database's "Food Record" template; -1 when it has none.
    int32_t FoodRecordTemplateId();
    // A new document from the template with none of its rows, for an
    // import's own rows; false when it could not be made.
    bool OpenEmptyFoodRecord(int32_t templateId);
    // The analysis of the imported rows, shown at once.
    void RecalcImported();
    // A transfer file's messages with the file's name after them.
    QString NamingTransferFile(const QString& message) const;
    void ShowTransferError(const QString& message);
    void ShowDiaryError(const QString& detail);
};
