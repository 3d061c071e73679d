#pragma once
// The analysis pane: the analysed nutrients of a document (or of the food
// chosen in the query pane) against the person's reference values and the
// document's goals, one view at a time, on the basis chosen on its tabs.
//
// A view is an ordered list of rows in the grid `Analyses`: heading rows
// (empty row code) and nutrient rows that carry a row code and a catalogue
// id in hidden columns. The view builders write the rows; the fill later
// writes each row's value by its code. The views, numbered as the items of
// the views menu:
//   0 General, 1 Profile, 2 All Components, 3 EER,EAR,AI,UL, 4 SDT, 5 RDI,
//   6 Goals, 7 Label, 8 Ingredient List (Food List for food-items style 1),
//   9 Daily Intakes (%) (never offered by the menu).
//
// Grid columns: 0 row code, 1 nutrient id as text ("-1" without one), 2 to 6
// work columns of the fill, 7 units, all hidden; 8 caption; 9 value.
//
// The view chosen is remembered per user and per database, apart for
// documents of food-items style 1 and the rest: section "AnalysisPane", key
// "AnalysisA" or "AnalysisB". The pane keeps nothing in the document.
//
// Names: one per member; where the pane's two halves spoke of a member by
// another name, that name follows in brackets:
//   View (CurrentView), FillGrid (FillAnalysisGrid), IsFullRefreshPending
//   (PendingFullRebuild), SetView / ShowView (BuildView), IsLabelView
//   (AppendsIngredientList), IsEnergyEnabledForDB (HasEnergyNutrient),
//   ArrangeControls (LayoutControls), RequestRefresh (ScheduleRefresh),
//   PrepareViewMenus (PrepareViewsMenu), ResetViewLayout (SetUpColumns),
//   ByNutrientId (IngredientSortNutrient), Database (Db, PaneDatabase),
//   FoodItems (AnalysesSource), ReferenceValues (Rdis), IsStyleOneDocument
//   (IsFoodsStyle).
//
// Definitions by topic: Summaries2.cpp (set-up, properties, view setting,
// profile commands, refresh and layout), Summaries2Views.cpp (the view model
// and the builders), Summaries2Navigation.cpp (grid events, view stepping,
// the views menu, bases, ingredient rows, nutrient information),
// Summaries2Fill.cpp (the values), Summaries2Events.cpp (keys, the context
// menu, the information pane, copying, ambient changes and the layout),
// Summaries2Menus.cpp (the category jump, the nutrient menu and the
// commands nothing invokes), Summaries2Draw.cpp (the value cells'
// drawing).

#include "grid/window/Summaries2Sources.h"
#include "nutrition/nutrient.h"
#include "platform/UserControl.h"

#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <QVector>

#include <array>
#include <cstdint>
#include <memory>

class DBClass;
class GridModel;
class GridView;
class KVTabStrip;
class Nutrients;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

class Summaries2 : public UserControl
{
    Q_OBJECT
public:
    // The views of the menu; 7 is followed by the ingredient list.
    static constexpr int32_t kViewCount = 10;
    static constexpr int32_t kSDTView = 4;
    static constexpr int32_t kRDIView = 5;
    static constexpr int32_t kLabelView = 7;

    static constexpr int32_t kIngredientListView = 8;
    // The grid's own header row above the views' rows, and the columns of a
    // row's caption and value.
    static constexpr int32_t kTop = 1;
    static constexpr int32_t kCaptionCol = 8;
    static constexpr int32_t kValueCol = 9;
    // The pane's buttons, in twips.
    static constexpr double kButtonSize = 330;

    explicit Summaries2(QWidget* parent = nullptr);
    ~Summaries2() override;

    // ---- Set-up (Summaries2.cpp) -------------------------------------------
    // Binds the pane: any of the four may be none. With a database the view
    // the user last chose for this kind of document is read into View (the
    // current view when none is stored); nothing is built or refreshed.
    void Init(std::shared_ptr<DBClass> db, AnalysesSource* foodItems, ReferenceValuesSource* rdis,
              GoalsSource* goals);
    std::shared_ptr<DBClass> Database() const { return mDB; }
    AnalysesSource* FoodItems() const { return mFoodItems; }
    ReferenceValuesSource* ReferenceValues() const { return mRdis; }
    GoalsSource* Goals() const { return mGoals; }
    // The caption of the document's tab where its goals are set; empty when
    // the document shows no such tab. The goals views point the user there.
    void SetGoalsTab(const QString& caption) { mGoalsTab = caption; }
    QString GoalsTab() const { return mGoalsTab; }
    // With a database, View becomes the stored view, else the default view.
    void SetDefaultView();
    // 0 "General" when the database has an energy nutrient, else 2.
    int32_t DefaultView();
    // Entry 1 or 111 is in the catalogue and enabled for the database.
    bool IsEnergyEnabledForDB();
    // The catalogue of the database; null without one.
    std::shared_ptr<Nutrients> GetNutrients() const;
    // The bound source answers style 1.
    bool IsStyleOneDocument() const;

    // ---- Properties ------------------------------------------------------------
    int32_t View() const { return mView; }
    // Sets the view, builds its rows and refreshes the values.
    void SetView(int32_t view);
    // The nutrient id of the current row as text; "-2" on an ingredient row;
    // "" without a current row or for an id below -1.
    QString NutrientId() const;
    // The ingredient's name when the current row is an ingredient row, else "".
    QString iname() const;
    // The pane keeps nothing in the document: calling this is a fault of the
    // program (assertion "SU8899").
    void Update();
    void UserControl_InitProperties();
    void UserControl_ReadProperties(const QVariantMap& bag);
    void UserControl_WriteProperties(QVariantMap& bag) const;

    // ---- Refresh -----------------------------------------------------------------
    // Asks for a refill 20 ms later (a request within that time restarts the
    // wait); full also rebuilds the views menu and the view's rows.
    void Refresh2(bool full);
    void RequestRefresh(bool full);
    bool IsRefreshPending() const;
    bool IsFullRefreshPending() const { return mIsFullRefreshPending; }
    // Writes the values of the current view's rows (Summaries2Fill.cpp).
    void FillGrid();

    // ---- The view model (Summaries2Views.cpp) ---------------------------------
    // The grid's rows as the views number them, from 0: the grid widget keeps
    // its own header row above them, hidden.
    int32_t Rows() const;
    void SetRows(int32_t rows);
    QString CellText(int32_t row, int32_t col) const;
    void SetCellText(int32_t row, int32_t col, const QString& text);
    // The row code (column 0).
    QString RowCode(int32_t row) const;
    // -1 when there is no current row.
    int32_t CurrentRow() const;
    void SetCurrentRow(int32_t row);
    int32_t RowSel() const;
    void Select(int32_t row, int32_t rowSel);
    QVariant RowData(int32_t row) const;
    void SetRowData(int32_t row, const QVariant& data);
    int16_t RowOutlineLevel(int32_t row) const;
    void SetRowOutlineLevel(int32_t row, int16_t level);
    bool IsCollapsed(int32_t row) const;
    bool RowHidden(int32_t row) const;
    GridModel& Grid();
    const GridModel& Grid() const;
    GridView* AnalysesGrid() const { return mAnalyses; }

    void AddHeadingRow(int32_t row, const QString& caption);
    void AddNutrientRow(int32_t row, const QString& code, const NutrientRef& nut, const QString& caption,
                        const QString& units);
    void ResetViewLayout();
    // Moves View by step to a view the menu offers and rebuilds the rows.
    void ShowView(int32_t step, bool wrap);
    bool IsLabelView() const { return mIsLabelView; }
    int32_t ViewRowCount() const { return mViewRowCount; }
    void BuildGeneralView();
    void BuildProfileView();
    void BuildAllComponentsView();
    void BuildCategoryView();
    void BuildEARAIULView(bool second);
    void BuildSDTView(bool second);
    void BuildRDIView(bool second);
    void BuildGoalsView();
    void BuildLabelView();
    void BuildIngredientListView();
    void BuildDailyIntakeView();
    // Builders and routines that no view and no event uses.
    void BuildNRVView();
    void AddIngredientsHeading(int32_t row);
    // The folder query it composes, which it does not run.
    QString BuildFolderListView();
    void BuildEmptyView();
    void BuildGoalsView2();
    void SetSectionHidden(int32_t headingRow, bool hidden);
    void ExpandCurrentSection();
    int16_t GetViewTopRow(int32_t view) const;
    void SetViewTopRow(int32_t view, int32_t row);
    void SetGridRedraw(bool on);
    bool IsGridRedrawOn() const;
    // The pane's message over the grid.
    QString NoNRVsMessageText() const;
    // A note shown over the figures, for a document that gives no intake
    // (a diet history's answers are not weighed); "" for none.
    void SetNoIntakeNote(const QString& text);
    bool IsNoNRVsMessageShown() const;
    QString ViewButtonCaption() const;

    // ---- Navigation (Summaries2Navigation.cpp) ----------------------------------
    void NextViewButton_Click();
    void PreviousViewButton_Click();
    void PrepareViewMenus();
    void ShowViewsMenu();
    QMenu* ProfilesMenu() const { return mProfilesMenu; }
    QAction* Profiles(int32_t index) const { return mProfiles.at(index); }
    const QVector<QAction*>& Categories() const { return mCategories; }
    void Profiles_Click(int32_t index);
    // The basis text of the selected tab.
    QString CurrentBasis() const;
    float SourceNutrientValue(AnalysesSource* source, int32_t nutid) const;
    bool HasBasisTab(const QString& key) const;
    void SelectBasisTab(const QString& key);
    KVTabStrip* BasisTabs() const { return mTabs; }
    // A basis tab's tooltip: what its short caption ("1MJ") stands for, and
    // whether the selected rows alone are analysed.
    static QString BasisInWords(const QString& key, bool selection);
    // The words of an energy requirement's abbreviation as the pane shows
    // it ("EERM", "DEER"); "" for any other text.
    static QString EnergyRequirementInWords(const QString& shown);
    void AddIngredientListRows(int32_t& index, const ::IList* list, int32_t level, float share, bool outline);
    int32_t ByNutrientId() const { return mByNutrientId; }
    void SetByNutrientId(int32_t id) { mByNutrientId = id; }
    void Analyses_RowColChange();
    QString MsgText() const;
    // The information text of a row into Info.
    void SetNutrientInfo(int32_t row);
    QString InfoText() const;
    void SetInfoWidth(int32_t twips);
    void TestCycleTabs();

    // ---- Grid fill (Summaries2Fill.cpp) ----
    // A fill that gave way to waiting input left rows (or the tabs, or the
    // full rebuild) undone; it asked for a refresh, and the next fill
    // completes it.
    bool IsFillIncomplete() const { return mIsFillIncomplete; }
    // Raised while the fill selects a tab itself.
    int16_t TabSelectDepth() const { return mTabSelectDepth; }
    // The grid shows the ingredient list as its whole view.
    bool IsIngredientListView() const { return mIsIngredientListView; }

    // ---- Cell drawing (Summaries2Draw.cpp) ----
    // What the value cell of a row shows, worked out without painting:
    // fractions of the cell's width, colours as RGB values.
    struct CellPicture {
        bool bands = false;
        float bandLower = 0.0f;
        float bandUpper = 1.0f;
        float bandDark = 0.0f;
        bool ticks = false;
        int32_t tickCount = 0;
        int32_t tickCurrent = -1;
        // The value bar (fraction coded as the values are: unknown gives no
        // bar); barColour 0 with hasBar false means none.
        bool hasBar = false;
        float barFraction = 0.0f;
        int32_t barColour = 0;
        bool axis = false;
        QString leftText;
        QString rightText;
        // A white box behind the right text.
        bool textBox = false;
        bool alert = false;
        int32_t textColour = 0;
    };
    CellPicture DescribeCell(int32_t row) const;
    // Places the value between two references on a stretch of the bar cell.
    static float ScaleFraction(float lowRef, float highRef, float lowFrac, float highFrac, float value);
    // The colour of a value bar: grey when unsure, else light red when a
    // warning, else light blue.
    static int32_t BarColour(bool warning, bool unsure);
    // Draws the value bar of a cell: 4 pixels high along its bottom.
    void DrawBar(QPainter* dc, int32_t row, int32_t col, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 bool done, float value, bool warning, bool unsure);
    // The owner draw of the grid: a separator under every cell, and in the
    // value column the picture of the row. Rows as the grid numbers them.
    void DrawCell(QPainter* dc, int32_t row, int32_t col, int32_t left, int32_t top, int32_t right, int32_t bottom,
                  bool& done);

    // ---- Profile commands --------------------------------------------------------
    void ViewAddToSummaryCmd_Click();
    void ViewRemoveFromSummary_Click();

    // ---- Routines nothing calls -----------------------------------------------------
    // The handler of a units button the pane does not have: a refresh.
    void AnalysesUnitButton_Click();
    // A refresh of the values alone, as Refresh2(false).
    void RefreshValues();
    // The control of the pane's window with that name (case ignored); null
    // when there is none.
    QObject* FindFormControl(const QString& name) const;
    // The document host of that name on the pane's window; its absence is a
    // fault of the program (assertion "PU875-").
    QObject* FindDocumentHost(const QString& name) const;

    // ---- Events, menus and layout (Summaries2Events.cpp, Summaries2Menus.cpp) ----
    // The grid's keys: Delete in the profile view takes the selected
    // nutrient rows out of the profile, Insert in any other view adds them;
    // with a shift key held neither does anything.
    void Analyses_KeyDown(int16_t keyCode, int16_t shift);
    // The right button opens the context menu at the pointer.
    void Analyses_MouseDown(int16_t button, int16_t shift);
    // The pointer on a row's caption asks for its information pane 300 ms later.
    void Analyses_MouseMove();
    void ExtendedInfoTimer_Timer();
    void ExtendedInfoShowTimer_Timer();
    void RefreshTimer_Timer();
    QTimer* RefreshTimer() const { return mRefreshTimer; }
    QTimer* ExtendedInfoTimer() const { return mExtendedInfoTimer; }
    QTimer* ExtendedInfoShowTimer() const { return mExtendedInfoShowTimer; }
    // The row whose information pane is shown or pending; -1 for none.
    int32_t InfoRow() const { return mInfoRow; }
    bool IsInfoPaneShown() const;
    // The information pane's place and size in the pane, in twips.
    QRectF InfoPaneGeometry() const;
    // The context menu, made ready for the selection.
    void SetListMenu();
    QMenu* ListMenu() const { return mListMenu; }
    QAction* QuickFactsCmd() const { return mQuickFactsCmd; }
    QAction* ViewAddToSummaryCmd() const { return mViewAddToSummaryCmd; }
    QAction* ViewRemoveFromSummary() const { return mViewRemoveFromSummary; }
    QAction* SelectSummaryCmd() const { return mSelectSummaryCmd; }
    QAction* CopyToClipboardCommand() const { return mCopyToClipboardCommand; }
    // The caption and value columns of every row, a tab between them and a
    // line break between rows.
    void CopyToClipboardCommand_Click();
    QString ClipboardText() const;
    // The profile edited in its dialog, then the view rebuilt.
    void SelectSummaryCmd_Click();
    // The buttons laid out in the tab strip's client area, the grid below
    // them, its caption column as wide as the widest nutrient caption with
    // the cell's margins where the value leaves room, a longer name wrapped
    // in a taller row.
    void ArrangeControls();
    // The pane's width, in twips, that shows a caption as wide as
    // "Carbohydrate" and a value as wide as "88888.888 mg" whole beside it,
    // with the grid's scroll bar: the width it opens with.
    int32_t FittingWidth() const;
    QPushButton* NutrientBtn() const { return mNutrientBtn; }
    QPushButton* NIPNutrientsBtn() const { return mNIPNutrientsBtn; }
    QPushButton* AnalysesViewButton() const { return mAnalysesViewButton; }
    QToolButton* PreviousViewButton() const { return mPreviousViewButton; }
    QToolButton* NextViewButton() const { return mNextViewButton; }
    QToolButton* DropDownBtn() const { return mDropDownBtn; }

    // The views menu's category items: the "All Components" view, scrolled
    // to the (last) heading of that name.
    void DropDownBtn_Click();
    void Categories_Click(int32_t index);
    // The nutrient menu of the ingredient-list view: the weight, the dry
    // weight, the profile's nutrients, then "&Other Nutrient...".
    void NutrientBtn_Click();
    void PrepareNutrientMenu();
    QMenu* NutrientsMenu() const { return mNutrientsMenu; }
    const QVector<QAction*>& ProfileNutrientMenuCmd() const { return mProfileNutrientMenuCmd; }
    QAction* OtherNutrientMenuCmd() const { return mOtherNutrientMenuCmd; }
    void ProfileNutrientMenuCmd_Click(int32_t index);
    void OtherNutrientMenuCmd_Click();
    // Orders and totals the ingredient list by that nutrient.
    void SetByNutrient(int32_t id);
    // The hidden button and the hidden context-menu item.
    void NIPNutrientsBtn_Click();
    void QuickFactsCmd_Click();
    // Commands no control or menu of the pane invokes.
    void DefineProfileCmd_Click();
    void DeleteProfileCmd_Click();
    void DeleteRows_Click();
    void Profiles2_Click(int32_t index);
    void RenameprofileCmd_Click();
    void TabStrip_Click();
    void SetProfileName(const QString& name);

Q_SIGNALS:
    // The current row of the grid changed to a nutrient or an ingredient.
    void Change();

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    // Sets View and builds its rows; the values follow with the next fill.
    void ApplyView(int32_t index);
    // The stored view of this kind of document, or fallback when none is
    // stored or the stored text is no view number.
    int32_t StoredView(int32_t fallback);
    QString ViewSettingKey() const;
    void StoreView();
    bool IsViewOffered(int32_t view) const;
    void ShowNoNRVsMessage(const QString& text, bool shown);
    void ShowNoIntakeNote();
    void ShowNoReferencesMessage(const QString& kinds, bool shown);
    // The caption column as wide as the widest caption where the widest
    // value leaves room.
    void SizeCaptionColumnToRoom();
    void FitCaptionColumn();
    // Each row as tall as the lines its name wraps onto in the caption column.
    void FitRowsToCaptions();
    void SizeCaptionColumnToCodedRows();
    int32_t TextWidthTwips(const QString& text) const;
    // The grid cell's margins either side of its text, together.
    double CellMarginsTwips() const;
    double ValueRoomTwips() const;
    void ChangeProfile(bool add);

    // ---- Grid fill (private) ----
    void FillBasisTabs();
    QVariant StoredValue(int32_t row, const QString& code, int32_t id, const std::shared_ptr<Nutrients>& nuts);
    float GoalPosition(float value, int32_t id) const;
    bool InputWaiting(bool full);
    bool mIsFillIncomplete = false;
    int16_t mTabSelectDepth = 0;

    // ---- Cell drawing (private) ----
    void ConnectCellDrawing();
    void PaintCell(QPainter* dc, const CellPicture& picture, int32_t left, int32_t top, int32_t right, int32_t bottom);

    std::shared_ptr<DBClass> mDB;
    AnalysesSource* mFoodItems = nullptr;
    ReferenceValuesSource* mRdis = nullptr;
    GoalsSource* mGoals = nullptr;
    QString mGoalsTab = QStringLiteral("Goals");

    KVTabStrip* mTabs;
    GridView* mAnalyses;
    QPushButton* mAnalysesViewButton;
    QToolButton* mPreviousViewButton;
    QToolButton* mNextViewButton;
    QToolButton* mDropDownBtn;
    QPlainTextEdit* mNoNRVsMessage;
    QString mNoIntakeNote;
    bool mNoIntakeNoteShown = false;
    QLabel* mMsg;
    QFrame* mInfoPane;
    QLabel* mInfo;
    QTimer* mRefreshTimer;
    QTimer* mExtendedInfoTimer;
    QTimer* mExtendedInfoShowTimer;
    QMenu* mProfilesMenu;
    QVector<QAction*> mProfiles;
    QAction* mSep;
    QVector<QAction*> mCategories;

    // ---- Events, menus and layout ----
    void SetUpEventsAndMenus();
    // The row and the column under the pointer; -1 outside the rows.
    int32_t PointerRow() const;
    int32_t PointerCol() const;
    void PopUnder(QMenu* menu, QWidget* button);
    QPushButton* mNutrientBtn = nullptr;
    QPushButton* mNIPNutrientsBtn = nullptr;
    QMenu* mListMenu = nullptr;
    QAction* mQuickFactsCmd = nullptr;
    QAction* mSep01 = nullptr;
    QAction* mViewAddToSummaryCmd = nullptr;
    QAction* mViewRemoveFromSummary = nullptr;
    QAction* mSelectSummaryCmd = nullptr;
    QAction* mCopyToClipboardCommand = nullptr;
    QMenu* mNutrientsMenu = nullptr;
    QVector<QAction*> mProfileNutrientMenuCmd;
    QAction* mNSep = nullptr;
    QAction* mOtherNutrientMenuCmd = nullptr;
    QRectF mInfoPaneTwips;

    int32_t mView = 0;
    bool mIsFullRefreshPending = false;
    bool mIsLabelView = false;
    bool mIsIngredientListView = false;
    int32_t mViewRowCount = 0;
    int32_t mByNutrientId = 0;
    int32_t mInfoRow = 0;
    std::array<int16_t, 21> mViewTopRows;
};
