// The food-items grid as a control: its controls, creation from the stored
// properties, the probe tables, the layout of the grid over the
// serves-and-yield band, the container's font and colour, focus and the keys
// every control inside it passes through first; the row accessors, the
// columns as the screen shows them and the grid's settings.

#include "grid/window/FooditemsArray.h"

#include "controls/DBCC.h"
#include "controls/DocumentControl.h"
#include "controls/DrawFunctions.h"
#include "controls/OLEDragDropObject.h"
#include "controls/TextWidthCtl.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/AppEvents.h"
#include "core/GlobalConstants.h"
#include "core/GlobalX.h"
#include "core/Publics.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "core/UxThemeMod.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "grid/editing/FoodItemsGridKeys.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/editing/MeasuresListBox.h"
#include "grid/recall/InterviewPrompt.h"
#include "grid/rows/GridUndoRedo.h"
#include "grid/window/FoodItemsColumnFit.h"
#include "grid/window/FoodItemsColumnLayout.h"
#include "grid/window/FoodItemsGridLook.h"
#include "grid/window/FoodItemsMenus.h"
#include "grid/window/FoodItemsNutrientColumn.h"
#include "grid/window/FoodItemsPane.h"
#include "nutrition/NutList.h"
#include "nutrition/RetentionFactorProfiles.h"
#include "platform/Captions.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QDropEvent>
#include <QFontMetrics>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The program's one grid look.
constexpr int16_t kProgramGridStyle = 0;

// Geometry is relative to the widget's parent, so the places of the line and the band are the
// pane's coordinates, not the object's.
void PlaceTwips(QWidget* widget, const QRectF& twips) { widget->setGeometry(Twips::ToPixels(twips)); }

// The widgets themselves hold the current places: ArrangeControls reads the band and the
// information line back through here instead of keeping a second copy.
QRectF TwipsOf(const QWidget* widget)
{
    return {Twips::FromPixels(widget->x()), Twips::FromPixels(widget->y()), Twips::FromPixels(widget->width()),
            Twips::FromPixels(widget->height())};
}

// The columns a food record shows and other documents hide.
constexpr int32_t kRecordCols[] = {FoodItemsModel::kDayCol, FoodItemsModel::kMealCol, FoodItemsModel::kTimeCol,
                                   FoodItemsModel::kFreqCol};

}  // namespace

// ==== The control ================================================================================
// The food-items grid as an object: its controls, creation from the stored
// properties, the probe tables, the layout of the grid over the
// serves-and-yield band, the container's font and colour, focus and the
// keys every control inside it passes through first.

const QString FooditemsArray::kModule = QStringLiteral("FooditemsArray");

// CreateControls must come first, because the connecting methods use the widgets it makes. Menus
// are built before their commands are connected.
FooditemsArray::FooditemsArray(QWidget* parent)
    : UserControl(kModule, parent), mTextWidthCtl(std::make_unique<TextWidthCtl>())
{
    CreateControls();
    BuildMenus();
    ConnectHeaderMenu();
    ConnectGridEvents();
    ConnectEditorEvents();
    ConnectServesAndYield();
    ConnectMenuCommands();
    ConnectListEvents();
}

FooditemsArray::~FooditemsArray() = default;

// The model belongs to the view and is handed out writable even from a const method, so a const
// caller can still change the grid through it.
GridModel& FooditemsArray::Grid() const { return mGrid->Grid(); }

// Builds the child widgets and the objects that work on the grid. The order matters: the rows'
// model needs the grid, the interview rows need the model, and the event filter at the end reaches
// only the widgets that exist by then. Widgets and timers are given a parent, so Qt deletes them
// with it.
void FooditemsArray::CreateControls()
{
    mGrid = new GridView(this);
    mGrid->setObjectName(QStringLiteral("FoodItemsGrid"));
    mItems = std::make_unique<FoodItemsModel>(mGrid->Grid());
    // The mode is passed as a function, not a value, because no document host is bound yet and the
    // answer can change later.
    mInterview = std::make_unique<InterviewRows>(*mItems, [this] { return InInterviewMode(); });
    mGrid->setAcceptDrops(true);
    mGrid->viewport()->setAcceptDrops(true);
    mEditCtrl = new QLineEdit(this);
    mEditCtrl->setObjectName(QStringLiteral("FIGridEditCtrl"));
    mEditCtrl->hide();
    // Create may give no list, so each use of mFoodList here and in the property methods tests it
    // first; the prompt below is treated alike.
    mFoodList = FoodSelectionList::Create(this);
    if (mFoodList) {
        mFoodList->setObjectName(QStringLiteral("FIEditLB"));
        mFoodList->hide();
    }
    mMeasuresList = new MeasuresListBox(this);
    mMeasuresList->setObjectName(QStringLiteral("FIMeasuresLB"));
    mMeasuresList->hide();
    mCalendar = new QCalendarWidget(this);
    mCalendar->setObjectName(QStringLiteral("Calendar"));
    mCalendar->hide();
    CreatePane();
    mPrompt = InterviewPrompt::Create(this);
    if (mPrompt) {
        mPrompt->setObjectName(QStringLiteral("Prompt"));
        mPrompt->hide();
    }
    mRecalcTimer = new QTimer(this);
    mNutrientTimer = new QTimer(this);
    mUpdatePromptTimer = new QTimer(this);
    mRecalcTimer->setObjectName(QStringLiteral("RecalcTimer"));
    mNutrientTimer->setObjectName(QStringLiteral("NutrientTimer"));
    mUpdatePromptTimer->setObjectName(QStringLiteral("UpdatePromptTimer"));
    // The timers repeat until something stops them, and none is started here. Setnutrient starts
    // the nutrient timer when the choice changes.
    for (QTimer* timer : {mRecalcTimer, mNutrientTimer, mUpdatePromptTimer})
        timer->setSingleShot(false);
    connect(mRecalcTimer, &QTimer::timeout, this, [this] { Handle("RecalcTimer_Timer", [this] { RecalcTimer_Timer(); }); });
    connect(mNutrientTimer, &QTimer::timeout, this,
            [this] { Handle("NutrientTimer_Timer", [this] { NutrientTimer_Timer(); }); });
    connect(mUpdatePromptTimer, &QTimer::timeout, this,
            [this] { Handle("UpdatePromptTimer_Timer", [this] { UpdatePromptTimer_Timer(); }); });

    // Every key inside the object passes through the key preview first.
    mGrid->installEventFilter(this);
    // The search goes through all levels, so the information line and the band's boxes inside the
    // pane are covered too. A widget added after this loop needs its own call, or its keys miss
    // the preview. The grid is found here again, which does no harm: Qt keeps one registration of
    // the same filter.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Makes the pane with the information line and the serves and yield band as its children, at their
// starting places. ArrangeControls later reads those places to work out the pane's height, so both
// must be placed before the first layout.
void FooditemsArray::CreatePane()
{
    mPane = new QWidget(this);
    mPane->setObjectName(QStringLiteral("Pane"));
    // Without this a plain child widget does not paint its own background, and the colour given by
    // FoodItemsPane::Paint would not show.
    mPane->setAutoFillBackground(true);
    mInfo = new QLineEdit(mPane);
    mInfo->setObjectName(QStringLiteral("Info"));
    mInfo->setReadOnly(true);
    mInfo->setFrame(false);
    PlaceTwips(mInfo, FoodItemsPane::InfoStart());

    mBand = new ServesYieldBand(mPane);
    PlacePaneRow();
}

// The serves and yield band, its captions whole in the pane's font.
void FooditemsArray::PlacePaneRow()
{
    // PlaceControls runs first and its result becomes the band's width, so this has to be called
    // again when the font changes, as UserControl_AmbientChanged does.
    PlaceTwips(mBand, FoodItemsPane::BandPlace(mBand->PlaceControls(FoodItemsPane::kBandHeight)));
}

// Ties the grid's events to this object's handlers. The model offers plain function members, which
// hold one handler each, so assigning another replaces this one; the view offers Qt signals. Each
// handler runs inside Handle under its own name.
void FooditemsArray::ConnectGridEvents()
{
    GridModel& grid = Grid();
    // cancel is a reference to the grid's own flag, carried through both lambdas, so what the
    // handler writes there reaches the code that raised the event.
    grid.BeforeRowColChange = [this](int32_t oldRow, int32_t oldCol, int32_t newRow, int32_t newCol, bool& cancel) {
        Handle("FoodItemsGrid_BeforeRowColChange",
               [&] { FoodItemsGrid_BeforeRowColChange(oldRow, oldCol, newRow, newCol, cancel); });
    };
    grid.RowColChange = [this] { Handle("FoodItemsGrid_RowColChange", [this] { FoodItemsGrid_RowColChange(); }); };
    grid.BeforeSelChange = [this](int32_t oldRow, int32_t oldCol, int32_t newRow, int32_t newCol, bool& cancel) {
        Handle("FoodItemsGrid_BeforeSelChange",
               [&] { FoodItemsGrid_BeforeSelChange(oldRow, oldCol, newRow, newCol, cancel); });
    };
    grid.SelChange = [this] { Handle("FoodItemsGrid_SelChange", [this] { FoodItemsGrid_SelChange(); }); };
    grid.BeforeCollapse = [this](int32_t row, int16_t state, bool& cancel) {
        Handle("FoodItemsGrid_BeforeCollapse", [&] { FoodItemsGrid_BeforeCollapse(row, state, cancel); });
    };

    // done comes by reference, like the mouse, key and cancel arguments below. That needs direct
    // connections, which Qt uses while sender and receiver live in one thread.
    connect(mGrid, &GridView::DrawCell, this,
            [this](QPainter* dc, int32_t row, int32_t col, int32_t left, int32_t top, int32_t right, int32_t bottom,
                   bool& done) {
                Handle("FoodItemsGrid_DrawCell",
                       [&] { FoodItemsGrid_DrawCell(dc, row, col, left, top, right, bottom, done); });
            });
    connect(mGrid, &GridView::DblClick, this, [this] { Handle("FoodItemsGrid_DblClick", [this] { FoodItemsGrid_DblClick(); }); });
    connect(mGrid, &GridView::Click, this, [this] { Handle("FoodItemsGrid_Click", [this] { FoodItemsGrid_Click(); }); });
    connect(mGrid, &GridView::GotFocus, this, [this] { Handle("FoodItemsGrid_GotFocus", [this] { FoodItemsGrid_GotFocus(); }); });
    connect(mGrid, &GridView::Scroll, this, [this] { Handle("FoodItemsGrid_Scroll", [this] { FoodItemsGrid_Scroll(); }); });
    connect(mGrid, &GridView::MouseUp, this,
            [this](MouseArgs& mouse) { Handle("FoodItemsGrid_MouseUp", [&] { FoodItemsGrid_MouseUp(mouse); }); });
    connect(mGrid, &GridView::MouseMove, this,
            [this](MouseArgs& mouse) { Handle("FoodItemsGrid_MouseMove", [&] { FoodItemsGrid_MouseMove(mouse); }); });
    // A function rather than a signal, since the view needs the tip's text as a result.
    mGrid->SetCellToolTip([this](int32_t row, int32_t col) { return CellToolTip(row, col); });
    connect(mGrid, &GridView::BeforeMouseDown, this, [this](MouseArgs& mouse, bool& cancel) {
        Handle("FoodItemsGrid_BeforeMouseDown", [&] { FoodItemsGrid_BeforeMouseDown(mouse, cancel); });
    });
    connect(mGrid, &GridView::KeyDown, this,
            [this](KeyArgs& key) { Handle("FoodItemsGrid_KeyDown", [&] { FoodItemsGrid_KeyDown(key); }); });
    connect(mGrid, &GridView::KeyPress, this,
            [this](int16_t& ascii) { Handle("FoodItemsGrid_KeyPress", [&] { FoodItemsGrid_KeyPress(ascii); }); });
    connect(mGrid, &GridView::KeyUp, this,
            [this](KeyArgs& key) { Handle("FoodItemsGrid_KeyUp", [&] { FoodItemsGrid_KeyUp(key); }); });
    connect(mGrid, &GridView::BeforeUserResize, this, [this](int32_t row, int32_t col, bool& cancel) {
        Handle("FoodItemsGrid_BeforeUserResize", [&] { FoodItemsGrid_BeforeUserResize(row, col, cancel); });
    });
    connect(mGrid, &GridView::AfterUserResize, this, [this](int32_t row, int32_t col) {
        Handle("FoodItemsGrid_AfterUserResize", [&] { FoodItemsGrid_AfterUserResize(row, col); });
    });
}

// ---- Creation -----------------------------------------------------------------------

void FooditemsArray::UserControl_InitProperties()
{
    Handle("UserControl_InitProperties", [this] {
        // Marks the object as being designed, which lets SetStyle show the food record's columns.
        // UserControl_ReadProperties turns it off again for an object made from stored properties.
        mIsDesignTime = true;
        // A new instance has the columns of the control as it is designed.
        if (Grid().Cols() == 0)
            InitGridColumns();
        Grid().SetColWidth(0, 250);
        if (mFoodList)
            mFoodList->SetMode(0);
        // The cast gives null when the name finds no document control; the methods here that use
        // the host test for that.
        BindDocumentHost(qobject_cast<DocumentControl*>(Publics::FindDocumentControlByName(window(), mDataSource)));
        // Set directly, not through Setnutrient, so the column is refreshed at once and no timer
        // is started.
        mSelectedNutrient = 0;
        RefreshNutrientColumn();
    });
}

void FooditemsArray::UserControl_ReadProperties(const QVariantMap& bag)
{
    // Prepares the object from its stored properties. Columns are made before the undo store, the
    // grid's look and editing are set, so these work on a grid that already has its rows and
    // columns. Only the name of the data source is taken over here; SetDataSource is what binds
    // the host by name.
    Handle("UserControl_ReadProperties", [&] {
        mIsDesignTime = false;
        if (mFoodList) {
            mFoodList->SetRegKey(QStringLiteral("EditFoods"));
            mFoodList->SetIsShowOptionsButton(true);
        }
        // Connects once only: reading the properties a second time would otherwise run each
        // handler twice for one event.
        if (!mappevents) {
            mappevents = &AppEvents::Instance();
            connect(mappevents, &AppEvents::InterviewInProgressAsked, this, [this](bool& inProgress) {
                Handle("mAppevents_IsInterviewInProgress", [&] { mAppevents_IsInterviewInProgress(inProgress); });
            });
            connect(mappevents, &AppEvents::MainWindowUnloaded, this,
                    [this] { Handle("mAppEvents_MainWindowUnloaded", [this] { mAppEvents_MainWindowUnloaded(); }); });
        }
        mIsBackgroundRecalc = true;
        // An item missing from the menu comes back as null and is passed over.
        if (QAction* item = MenuItem(QStringLiteral("RetentionFactorsCmd")))
            item->setVisible(MainModule::IsKalorvane());
        // A bag without the entry gives an empty name, which matches UserControl_WriteProperties
        // leaving an empty name out.
        mDataSource = bag.value(QStringLiteral("DataSource"), QString()).toString();
        SetCalendarDate(QDate::currentDate());
        InitGridColumns();
        // -1 goes the usual way, so if another nutrient was chosen the column follows on the
        // timer's tick, not within this call.
        Setnutrient(-1);
        if (!mUndoRedo)
            mUndoRedo = std::make_unique<GridUndoRedo>(*mItems);
        // An undo store kept from an earlier read still holds steps for the former rows; clearing
        // it keeps them from being applied to the fresh grid.
        mUndoRedo->Clear();
        FoodItemsMenuBuilder::TagGridLineItems(mMenuItems);
        ApplyGridLook();
        SetGridEditable(true);
        // Columns may be resized by the user.
        Grid().SetAllowUserResizing(1);
    });
}

void FooditemsArray::UserControl_WriteProperties(QVariantMap& bag) const
{
    // An empty name is stored as no entry at all, and an entry already in the bag is removed so
    // that the old name does not come back on the next read.
    if (mDataSource.isEmpty())
        bag.remove(QStringLiteral("DataSource"));
    else
        bag.insert(QStringLiteral("DataSource"), mDataSource);
}

void FooditemsArray::InitGridColumns()
{
    // The number of rows is set first, since the compositions are matched to the rows further
    // down; doing that earlier would match them to the former count.
    mItems->SetRowCount(kInitialRows);
    FoodItemsColumnLayout::Apply(Grid());
    ShadeNutrientColumn(-1);
    mItems->MatchCompositionsToRows();
    // Outline merging is left out during an interview. The mode is read only at this moment, so a
    // later change of mode does not reach the setting through this method.
    Grid().SetMergeCells(InInterviewMode() ? GridModel::MergeNever : GridModel::MergeOutline);
}

void FooditemsArray::ApplyGridLook()
{
    vsFlexArrayFunctions::ApplyGridStyle(Grid(), kProgramGridStyle, true);
}

// ---- Properties ---------------------------------------------------------------------------

bool FooditemsArray::Enabled() const { return mGrid->isEnabled(); }

// The property is noted as changed even when the new value equals the old one; the same holds for
// the data source and the style.
void FooditemsArray::SetEnabled(bool enabled)
{
    mGrid->setEnabled(enabled);
    PropertyChanged(QStringLiteral("Enabled"));
}

// Takes the new name, binds the host it leads to and refreshes. The name is kept even when no
// document control answers to it, in which case the host is bound to null. There is no early
// return for an unchanged name, so setting the same one binds and refreshes again.
void FooditemsArray::SetDataSource(const QString& name)
{
    mDataSource = name;
    PropertyChanged(QStringLiteral("DataSource"));
    BindDocumentHost(qobject_cast<DocumentControl*>(Publics::FindDocumentControlByName(window(), name)));
    Refresh2(true, false);
}

void FooditemsArray::PropertyChanged(const QString& name)
{
    // Each name is listed once, in the order of its first change: Style, DataSource, Style gives
    // Style, DataSource.
    if (!mChangedProperties.contains(name))
        mChangedProperties.append(name);
}

QStringList FooditemsArray::TakeChangedProperties()
{
    // Swapping with an empty list hands over the names and clears the record in one step, so a
    // change is reported to one taker only.
    QStringList changed;
    changed.swap(mChangedProperties);
    return changed;
}

// Records the choice and leaves the work to the nutrient timer, so the call returns at once. The
// new number is in place before the timer starts, because the tick comes later and can only see
// the member.
void FooditemsArray::Setnutrient(int32_t id)
{
    // -2 is taken as -1 before the comparison, so going from one to the other counts as no change.
    if (id == -2)
        id = -1;
    if (id == mSelectedNutrient)
        return;
    mSelectedNutrient = id;
    // Starting afresh drops a wait in progress: choosing 5 and then 8 within 10 ms leads to one
    // first tick, with 8 as the chosen nutrient.
    mNutrientTimer->stop();
    mNutrientTimer->setInterval(10);
    mNutrientTimer->start();
}

// With no host bound the answer is false, so the grid can be set up before it belongs to a
// document.
bool FooditemsArray::InInterviewMode() const { return mDocHost && mDocHost->IsInterviewMode(); }

void FooditemsArray::DisableUI() { UserControl::DisableUI(); }

// Gives null for a name the menu lacks, so callers must test the result.
QAction* FooditemsArray::MenuItem(const QString& name) const { return mMenuItems.value(name, nullptr); }

// ---- Layout ------------------------------------------------------------------------------------

void FooditemsArray::UserControl_Resize() { ArrangeControls(); }

// Lays out the pane and the grid, then, with a document and its database at hand, the band, the
// information line and the columns. It runs on each resize and on a change of style, and it
// finishes by fitting the columns, which also emits GridChanged.
void FooditemsArray::ArrangeControls()
{
    // The layout is worked out once, from the places as they are now; moving the widgets further
    // down does not change it.
    const FoodItemsPane layout(ScaleWidth(), ScaleHeight(), TwipsOf(mBand), TwipsOf(mInfo), mStyle);
    PlaceTwips(mPane, layout.Pane());
    FoodItemsPane::Paint(mPane, mInfo, GlobalX::ToQColor(DrawFunctions::Grey(245)));
    PlaceTwips(mGrid, layout.Grid());
    // Asks for the grid's own hidden state. isVisible would also be false while only a parent is
    // hidden.
    if (mGrid->isHidden())
        mGrid->show();
    // Without these the pane and the grid still get their places and colour, but the band's
    // controls, the line's width and the columns stay as they are.
    if (!mDocHost || !mDocHost->Doc() || !mDocHost->DB())
        return;

    mBand->ShowControls(mStyle == 0);
    // Only the left edge and the width are new; top and height are those read from the line above.
    PlaceTwips(mInfo, layout.InfoLine());
    WER::Assert(Grid().Cols() >= 16, QStringLiteral("fia98982983"));
    // Comes before the fitting, which counts on the nutrient column being there.
    FoodItemsColumnLayout::EnsureNutrientColumn(Grid());
    // Naming a column, not -1, gets past the shortcut in FitColumns, so a resize does fit the
    // columns.
    FitColumns(FoodItemsModel::kDayCol);
    StartPromptTimer();
}

// ---- Container's font and colour ------------------------------------------------------------------

void FooditemsArray::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(QStringLiteral("BackColor"), Qt::CaseInsensitive) == 0) {
        FoodItemsPane::Paint(mPane, mInfo, GlobalX::ToQColor(AmbientBackColor()));
        return;
    }
    if (propertyName.compare(QStringLiteral("Font"), Qt::CaseInsensitive) != 0)
        return;
    // The font is taken over before the pane's row is placed, because the band's width depends on
    // its captions in that font.
    FollowAmbientFont();
    PlacePaneRow();
    const QString name = UxThemeMod::UIFontName(5);
    // When the font is not installed the grid keeps the one it has, though the pane's row has
    // already followed the container.
    if (!UxThemeMod::FontExists(name))
        return;
    const double size = UxThemeMod::UIFontSize(5);
    mGrid->SetFontName(name);
    mGrid->SetFontSize(size);
    // The view's font and the cells' font are set separately, so both calls are needed to keep
    // them alike.
    FoodItemsGridLook(Grid()).SetCellsFont(name, size);
}

// ---- Focus and keys ------------------------------------------------------------------------------------

bool FooditemsArray::eventFilter(QObject* watched, QEvent* event)
{
    // Drag events are handled for the grid's viewport alone; events of other widgets go straight
    // to the key preview below.
    if (mGrid && watched == mGrid->viewport()) {
        const QEvent::Type type = event->type();
        // Drag-enter and drag-move events derive from QDropEvent, so one cast fits all three. The
        // point is noted before the event is relayed, since the drop handler is given mDragPoint
        // and not the position it is called with.
        if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)
            mDragPoint = static_cast<QDropEvent*>(event)->position().toPoint();
        if (OLEDragDropObject::RelayDragEvent(
                event,
                [this](const QMimeData* data, Qt::MouseButtons, Qt::DropActions offered) {
                    return FoodItemsGrid_OLEDragOver(data, offered);
                },
                [this](const QMimeData* data, const QPoint&) { FoodItemsGrid_OLEDragDrop(data, mDragPoint); }))
            return true;
    }
    // The type is tested before the cast, and isAncestorOf limits the preview to widgets inside
    // this object. The object itself is not its own ancestor, so its own key events pass by.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() && isAncestorOf(static_cast<QWidget*>(watched))) {
        KeyArgs key = InputArgs::FromKeyEvent(*static_cast<QKeyEvent*>(event));
        // A code of 0 means there is nothing to preview. It is also the handler's sign that the
        // key is used up, so the code is tested again after the call; returning true then keeps
        // the key from the widget that had the focus.
        if (key.KeyCode != 0) {
            Handle("UserControl_KeyDown", [&] { UserControl_KeyDown(key); });
            if (key.KeyCode == 0)
                return true;
        }
    }
    return UserControl::eventFilter(watched, event);
}

void FooditemsArray::UserControl_KeyDown(KeyArgs& key)
{
    using Command = FoodItemsShortcutKeys::Command;
    // The second argument is true while the cell editor is open or a box in the band has the
    // focus, so that typing can be told from a command for the grid.
    const Command command = FoodItemsShortcutKeys::For(key, mEditCtrl->isVisible() || mBand->HasFocusedBox());
    switch (command) {
    case Command::None: return;
    case Command::SetAsFoods:
        // A command that cannot run returns here with the key code untouched, so the key goes on
        // to the focused widget. The two commands below do the same.
        if (!CanSetSelectionAsFoods())
            return;
        SetSelectionAsFoods();
        break;
    case Command::SetAsIngredients:
        if (!CanSetSelectionAsIngredients())
            return;
        SetSelectionAsIngredients();
        break;
    case Command::SetAsAdditions:
        if (!CanSetSelectionAsAdditions())
            return;
        SetSelectionAsAdditions();
        break;
    case Command::Undo: EditUndo(); break;
    case Command::Redo: EditRedo(); break;
    case Command::InsertRow: EditInsert(); break;
    case Command::Cut: EditCut(); break;
    case Command::Copy: EditCopy(); break;
    case Command::Paste: EditPaste(); break;
    // 0 and 1 are the prompt's first and second buttons.
    case Command::FirstPromptButton: DoInterviewAction(0); break;
    case Command::SecondPromptButton: DoInterviewAction(1); break;
    case Command::NextWarning: GotoNextWarning(); break;
    }
    // Reached only after a command was run or tried; the 0 set here is what makes eventFilter stop
    // the key.
    if (FoodItemsShortcutKeys::Takes(command))
        key.KeyCode = 0;
}

// ---- Cells -----------------------------------------------------------------------------------------------

QString FooditemsArray::Cell(int32_t row, int32_t col) const { return Grid().TextMatrix(row, col); }

// Row data goes to the rows' store, which the grid's cells show; the
// model keeps the marks of columns 0 and 1 in the grid itself.
void FooditemsArray::SetItemText(int32_t row, int32_t col, const QString& text)
{
    // Row 0 passes as well, because SetColHeader writes the headings through this method.
    CheckRowRange(row, "FIA98398951", "FIA98398952");
    mItems->SetText(row, col, text);
}

// Reports a row outside 0 to Rows() - 1, with a tag that tells which end was passed. In a grid of
// 50 rows, -1 is reported under lowTag and 50 under highTag, while 0 and 49 pass.
void FooditemsArray::CheckRowRange(int32_t row, const char* lowTag, const char* highTag) const
{
    // The tag's text is made only for a report: every cell read passes here.
    if (row < 0)
        WER::Assert(false, QString::fromLatin1(lowTag));
    if (row >= Grid().Rows())
        WER::Assert(false, QString::fromLatin1(highTag));
}

// ==== Row accessors ==============================================================================
// The row accessors: the grid-wide readers and a row's retention profile,
// as the grid's users name them; the rows' model reads and marks the rows
// themselves.

// ---- Grid-wide readers -----------------------------------------------------------

int32_t FooditemsArray::ColWidth(int32_t col) const { return Grid().ColWidth(col); }

void FooditemsArray::SetColWidth(int32_t col, int32_t width) { Grid().SetColWidth(col, width); }

bool FooditemsArray::ColHidden(int32_t col) const { return Grid().ColHidden(col); }

QString FooditemsArray::ColHeader(int32_t col) const { return Cell(0, col); }

void FooditemsArray::SetColHeader(int32_t col, const QString& text)
{
    // The heading is the cell in row 0. The document is marked as changed here, also when
    // ApplyColumnNames sets the headings from a stored value.
    SetItemText(0, col, text);
    SetDirty(true);
}

bool FooditemsArray::IsColumnShown(int32_t col) const
{
    // A column can be out of sight in two ways, by its flag or by a width of 0, and both count as
    // not shown.
    return ColWidth(col) >= 1 && !ColHidden(col);
}

// ---- Cells of a row ----------------------------------------------------------------

RetentionFactorProfileRef FooditemsArray::RetentionFactor(int32_t row) const
{
    double value = 0;
    // RetentionNumber puts the row's number into value and tells whether there was one; value is
    // not used when it answers false.
    if (!mItems->RetentionNumber(row, value) || !mDocHost || !mDocHost->Doc())
        return nullptr;
    DocumentDatabaseControl* control = mDocHost->DB();
    // The shared pointer is held for the length of the lookup, so the database object cannot go
    // away between the tests and the last call.
    const std::shared_ptr<DBClass> db = control ? control->DBClass() : nullptr;
    if (!db)
        return nullptr;
    const std::shared_ptr<RetentionFactorProfiles> profiles = db->RetentionFactorProfiles();
    // The row holds its number as a double, while the profiles are looked up by a whole number.
    const int32_t id = Rounding::CLng(value);
    if (!profiles || !profiles->Exists(id))
        return nullptr;
    return profiles->Item(id);
}

// ==== Layout helpers =============================================================================
// Layout helpers: the nutrient column's place, editing on or off, the
// calendar, finding a food's rows, the widths the user gave the columns
// and the information line.

int32_t FooditemsArray::LastColLeft() const
{
    // The right edge of the Note column is measured inside the grid; adding the grid's own left
    // edge turns it into a place in the object.
    return mGrid->Left() + FoodItemsColumnLayout::NoteColumnRight(Grid());
}

bool FooditemsArray::LastColHidden() const { return Grid().ColHidden(FoodItemsModel::kNutrientCol); }

int32_t FooditemsArray::LastColWidth() const { return Grid().ColWidth(FoodItemsModel::kNutrientCol); }

void FooditemsArray::FindFood(const QString& key)
{
    QString name;
    // With no database open the name stays empty and no row is marked. The rows are then found by
    // the food's name, not by the key.
    if (DBCC* db = HostDatabase(); db && db->DBClass())
        name = db->DBClass()->FoodNameFromId(key, false);
    if (!name.isEmpty())
        FoodItemsGridLook(Grid()).MarkFoodRows(*mItems, name, mItems->UsedRowCount());
}

void FooditemsArray::SetGridEditable(bool on)
{
    vsFlexArrayFunctions::SetEditable(Grid(), on);
}

bool FooditemsArray::IsGridEditable() const
{
    return vsFlexArrayFunctions::IsEditable(Grid());
}

void FooditemsArray::SetCalendarDate(const QDate& date)
{
    // A date outside the calendar's range leaves it as it is.
    if (date.isValid() && date >= mCalendar->minimumDate() && date <= mCalendar->maximumDate())
        mCalendar->setSelectedDate(date);
}

void FooditemsArray::SaveColumnWidths() { FoodItemsColumnWidths::Save(Grid()); }

void FooditemsArray::RestoreColumnWidths() { FoodItemsColumnWidths::Restore(Grid(), mGrid->Width()); }

void FooditemsArray::FocusGrid()
{
    mGrid->setFocus();
}

void FooditemsArray::SetInfoText(const QString& text, bool warning)
{
    FoodItemsPane::ShowInfo(*mInfo, text, warning);
}

// ==== Columns on screen ==========================================================================
// The columns' widths and names values as a document stores them, a column
// shown or hidden, and the columns fitted to their texts. The fitting is
// FoodItemsColumnFitter's; the window keeps the width given to the nutrient
// column.

QVariant FooditemsArray::GetColumnWidthsValue() const
{
    // Collects the widths for storing in the document. GivenColWidth is asked instead of the grid,
    // because fitting may have changed what the grid shows. Hidden columns are listed too, with
    // their flag, so a column's place in the list is its number.
    std::vector<FoodItemsColumnLayout::Column> columns;
    for (int32_t col = 0; col <= FoodItemsModel::kNoteCol; ++col)
        columns.push_back({GivenColWidth(col), Grid().ColHidden(col)});
    return FoodItemsColumnLayout::WidthsValue(columns);
}

void FooditemsArray::ApplyColumnWidths(const QVariant& value)
{
    // Applies the stored widths in steps whose order counts: the document's value, the user's
    // saved widths, the least widths for the captions, then the fit. Widening has to follow both
    // sources of widths, or a narrow one restored after it would stand. The nutrient column's
    // width comes from the user's setting, not from the document.
    FoodItemsColumnLayout::ApplyStoredWidths(Grid(), value, InInterviewMode(),
                                             FoodItemsNutrientColumn::Width(HostDatabase()));
    RestoreColumnWidths();
    WidenColumnsToCaptions();
    FitColumns(-1);
}

// A width kept by another screen, an older version or a slip of the mouse
// never opens a shown column narrower than its caption, nor the Food and
// Quantity columns narrower than a few words.
void FooditemsArray::WidenColumnsToCaptions()
{
    GridModel& grid = Grid();
    const QFontMetrics metrics(mGrid->font());
    // Room for the style's margin and one pixel more on either side: a margin of 2 gives 2 * (2 +
    // 1) = 6 pixels.
    const int margins = 2 * (mGrid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, mGrid) + 1);
    // Starts at 1 to leave out the marker column and stops at the last column before the ones with
    // texts and figures to be fitted.
    for (int32_t col = 1; col <= FoodItemsModel::kFreqCol; ++col) {
        if (grid.ColHidden(col) || GlobalConstants::IsFixedInfoColumn(col))
            continue;
        // Rounded up so that no part of a caption is cut off. A caption of 40 pixels with 6 of
        // margins, at 15 twips a pixel, gives 690.
        const int32_t caption =
            static_cast<int32_t>(std::ceil(Twips::FromPixels(metrics.horizontalAdvance(grid.TextMatrix(0, col)) + margins)));
        const int32_t floor = FoodItemsColumnLayout::OpeningWidthFloor(col, caption);
        // Widths are only raised here, so a wider column keeps what the user gave it.
        if (grid.ColWidth(col) < floor)
            grid.SetColWidth(col, floor);
    }
}

void FooditemsArray::ApplyColumnNames(const QVariant& value)
{
    for (const auto& [col, name] : FoodItemsColumnLayout::StoredNames(value))
        SetColHeader(col, name);
}

void FooditemsArray::ShowColumn(int32_t col, bool show, int32_t width)
{
    // The flag and the width are independent: -1 leaves the width alone, so a column shown again
    // has its former one, while 0 is set as a real width.
    Grid().SetColHidden(col, !show);
    if (width != -1)
        Grid().SetColWidth(col, width);
}

// ---- Fitting the columns to their texts ---------------------------------------------------------

void FooditemsArray::FitColumns(int32_t col)
{
    // The width the user just gave the nutrient column stays, for this window and the next.
    if (col == FoodItemsModel::kNutrientCol)
        FoodItemsNutrientColumn::KeepWidth(HostDatabase(), NutrientColumnWidth());
    // A recalculation that changed nothing the grid shows would measure every
    // text again for the same widths: with thousands of rows that is most of
    // the pass.
    const FittedState now{Grid().Revision(), mGrid->ClientWidth()};
    // Only the general call with -1 can be skipped. A call that names a column fits even when
    // neither the grid's revision nor its visible width has changed.
    if (col == -1 && mLastFit == now)
        return;
    // mFittedTextWidths is passed along so that GivenColWidth can later work out a column's given
    // width with the help of this fit.
    FoodItemsColumnFitter(Grid(), *mGrid).FitWithNote(col, mFittedTextWidths);
    if (!Grid().ExtendLastCol())
        Grid().SetExtendLastCol(true);
    // Read again after the fitting, since setting widths can itself move the revision on. If it
    // went from 12 to 15, keeping the 12 would make the next call measure everything again.
    mLastFit = FittedState{Grid().Revision(), mGrid->ClientWidth()};
    Q_EMIT GridChanged();
}

int32_t FooditemsArray::GivenColWidth(int32_t col) const
{
    // Works from the columns as they stand now and the text widths of the last fit, so
    // mFittedTextWidths must belong to the same grid.
    return FoodItemsColumnFit::GivenWidth(FoodItemsColumnFitter(Grid(), *mGrid).Columns(), mFittedTextWidths, col);
}

int32_t FooditemsArray::FixedColumnsWidth() const
{
    return FoodItemsColumnFit(FoodItemsColumnFitter(Grid(), *mGrid).Columns(), 0).ShownWidthUpTo(FoodItemsModel::kFreqCol);
}

int32_t FooditemsArray::NutrientColumnWidth() const
{
    const GridModel& grid = Grid();
    WER::Assert(grid.Cols() > FoodItemsModel::kNutrientCol, QStringLiteral("FIA8778-%1").arg(grid.Cols()));
    // A hidden column counts as 0, whatever width the grid still holds for it.
    return grid.ColHidden(FoodItemsModel::kNutrientCol) ? 0 : grid.ColWidth(FoodItemsModel::kNutrientCol);
}

// ==== Settings ===================================================================================
// The grid's settings: the style, the container's flags, the label
// nutrients, the selection and the deletion of one row. The main window's
// closing closes the retention-factor window.

// ---- Style and the container's flags ------------------------------------------------------------------

void FooditemsArray::SetStyle(int32_t style)
{
    // Stored before ArrangeControls runs, because the pane's height and the band's controls depend
    // on it. Any style other than 1 hides the food record's columns.
    mStyle = style;
    if (style == 1) {
        // Style 1 shows the record's columns only while designing. At other times they are left as
        // they are, so columns the user has hidden stay hidden.
        if (mIsDesignTime)
            for (int32_t col : kRecordCols)
                ShowColumn(col, true, -1);
    } else {
        for (int32_t col : kRecordCols)
            ShowColumn(col, false, -1);
    }
    ArrangeControls();
    PropertyChanged(QStringLiteral("Style"));
}

bool FooditemsArray::IsLiquid() const { return mDocHost && mDocHost->IsLiquid(); }

bool FooditemsArray::IsModifyDesign() const
{
    WER::Assert(!mIsModifyDesign, QStringLiteral("FIA982313"));
    return mIsModifyDesign;
}

void FooditemsArray::SetIsModifyDesign(bool value) { mIsModifyDesign = value; }

std::shared_ptr<NutList> FooditemsArray::NutLabelDefs() const
{
    if (!mDocHost || !mDocHost->Doc())
        return nullptr;
    return mDocHost->Doc()->NutLabelDefs();
}

void FooditemsArray::SetNutLabelDefs(const NutList& list)
{
    WER::Assert(mDocHost != nullptr && mDocHost->Doc() != nullptr, QStringLiteral("FIA1209381"));
    // The assertion above reports the missing document; this test then leaves without touching
    // anything.
    if (!mDocHost || !mDocHost->Doc())
        return;
    // The document gets a copy of its own, so later changes to the caller's list do not reach it.
    mDocHost->Doc()->SetNutLabelDefs(std::make_shared<NutList>(list));
    SetDirty(true);
    UndoRedo().ForgetUnchanged();
}

// ---- Selection ----------------------------------------------------------------------------------------------

void FooditemsArray::CancelSelection() { FoodItemsGridLook(Grid()).CancelSelection(); }

// ---- Rows -----------------------------------------------------------------------------------------------------

void FooditemsArray::DeleteGridRow(int32_t row)
{
    // Read before the row goes: after the removal the same number means the row that followed it.
    const bool startedMeal = !mItems->Meal(row).isEmpty();
    mItems->RemoveRow(row);
    // Only an interview needs its meal headings put right, and only when the removed row carried
    // one. The call is given the number of the removed row, where the following row now stands.
    if (InInterviewMode() && startedMeal) {
        InterviewActions::MealHeadingRemoved(*mItems, *mInterview, row);
        mGrid->Refresh();
    }
    Refresh2(true, false);
    SetDirty(true);
    // Comes last, so listeners find the rows refreshed and the document already marked as changed.
    Q_EMIT GridChanged();
}

QString FooditemsArray::RowFoodIdText(int32_t row) const
{
    // The header row and numbers past the end give an empty text, so callers need not check the
    // row first.
    if (row <= 0 || row >= mItems->RowCount())
        return QString();
    return Cell(row, FoodItemsModel::kFoodIdCol);
}

QString FooditemsArray::RowSourceName(int32_t row) const
{
    // A missing host raises an error even for a row without a food, while a missing document or
    // database does so only once the row is known to have a food ID.
    if (!mDocHost)
        VariantConvert::RaiseRuntimeError(ErrNo::ObjectNotSet);
    const QString key = RowFoodIdText(row);
    if (key.isEmpty())
        return QString();
    DocumentDatabaseControl* control = mDocHost->Doc() ? mDocHost->DB() : nullptr;
    const std::shared_ptr<DBClass> db = control ? control->DBClass() : nullptr;
    if (!db)
        VariantConvert::RaiseRuntimeError(ErrNo::ObjectNotSet);
    // An ID with a colon names its data source in front of it: "12:345" asks for the name of
    // source 12. A plain "345" is looked up as a food, and the name of the folder that holds it is
    // returned.
    const auto colon = key.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        return db->DataSourceName(VariantConvert::ToLong(key.left(colon)));
    return db->FolderName(db->DocFolderId(VariantConvert::ToLong(key)));
}

// ---- The application's events -----------------------------------------------------------------------

void FooditemsArray::mAppEvents_MainWindowUnloaded() { CloseRetentionFactorsDialog(); }
