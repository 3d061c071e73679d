// The first food search list's creation, stored properties, per-user
// options and their menu, binding to a database control, and layout.

#include "foodlists/FoodList.h"

#include "controls/DBCC.h"
#include "controls/vsFlexArrayFunctions.h"
#include "core/GlobalX.h"
#include "core/Publics.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "foodlists/FoodListRows.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

// Builds the list's widgets and timers, connects their events to handlers, and places the parts
// whenever the control changes size. The constructor sets up the grid while it is hidden, then
// wires the events, then gives the fields their starting values; the first layout shows the grid.
// Options are not cached: they are read from the settings under RegKey at each use, so a layout
// sees what a toggle has just stored. A search is merely planned here: RestartSearch starts the
// filter timer when a bound control has an open database, and the timeout runs the search. Sizes
// are reckoned in twips and turned into pixels where a widget is placed.
const QString FoodList::kModule = QStringLiteral("FoodList");
const QString FoodList::kNoItemsText = QStringLiteral("No items found.");

namespace {

// The section used while the host has set no key of its own; lists that leave RegKey empty
// therefore share one set of options.
const QString kFoodListSection = QStringLiteral("FoodList");
const QString kShowKeyWordsKey = QStringLiteral("ShowKeyWords");
const QString kAutoSelectFirstKey = QStringLiteral("AutoSelectFirst");
const QString kSingleClickSelectKey = QStringLiteral("SingleClickSelect");

// Sizes of the parts, in twips.
constexpr double kTopFrameHeight = 396;
// Serves as the gap below the label as well as above it, which leaves the label 396 - 2 * 96 = 204
// twips of the top frame.
constexpr double kLabelTop = 96;
constexpr double kFrameHeight = 384;
constexpr double kInfoTop = 96;
constexpr double kInfoHeight = 240;
constexpr double kOptionsCmdTop = 45;
constexpr double kOptionsCmdWidth = 1095;
constexpr double kOptionsCmdHeight = 285;
constexpr double kNotifyWidth = 1185;
constexpr double kNotifyHeight = 285;
constexpr double kBorderMargin = 48;

int Px(double twips) { return Twips::ToPixels(twips); }
// For widths and heights, which the layout's subtractions can drive below zero: a control 60 twips
// wide with a 48 twip margin on both sides gives -36, which becomes 0 here. Positions go through
// Px, which does not clamp.
int PxSize(double twips) { return Twips::SizeToPixels(std::max(0.0, twips)); }
double Tw(int pixels) { return std::round(Twips::FromPixels(pixels)); }

}  // namespace

// The label, the status line and the options button start as null because they are children of the
// two frames and are made in the body.
FoodList::FoodList(QWidget* parent)
    : UserControl(kModule, parent),
      mFoods(new GridView(this)),
      mTopFrame(new QFrame(this)),
      mLabel(nullptr),
      mNotifyMsg(new QLineEdit(this)),
      mFrame(new QFrame(this)),
      mInfo(nullptr),
      mOptionsCmd(nullptr),
      mOptionsMenu(new QMenu(this)),
      mFilterTimer(new QTimer(this)),
      mNutrientTimer(new QTimer(this)),
      mRowChangeTimer(new QTimer(this)),
      mScrollTimer(new QTimer(this))
{
    Handle("UserControl_Initialize", [this] {
        setObjectName(kModule);
        mFoods->setObjectName(QStringLiteral("Foods"));
        mTopFrame->setObjectName(QStringLiteral("TopFrame"));
        mTopFrame->resize(mTopFrame->width(), PxSize(kTopFrameHeight));
        mLabel = new QLabel(QStringLiteral("Label1"), mTopFrame);
        mLabel->setObjectName(QStringLiteral("Label"));
        QFont bold = mLabel->font();
        bold.setBold(true);
        mLabel->setFont(bold);
        mLabel->move(0, Px(kLabelTop));
        mNotifyMsg->setObjectName(QStringLiteral("NotifyMsg"));
        mNotifyMsg->setText(kNoItemsText);
        mNotifyMsg->setReadOnly(true);
        mNotifyMsg->resize(PxSize(kNotifyWidth), PxSize(kNotifyHeight));
        mNotifyMsg->hide();
        mFrame->setObjectName(QStringLiteral("Frame"));
        mFrame->resize(mFrame->width(), PxSize(kFrameHeight));
        mInfo = new QLineEdit(mFrame);
        mInfo->setObjectName(QStringLiteral("Info"));
        mInfo->setReadOnly(true);
        mInfo->setFrame(false);
        mInfo->setText(QStringLiteral("Press Down arrow to select"));
        mInfo->setGeometry(0, Px(kInfoTop), 10, PxSize(kInfoHeight));
        mOptionsCmd = new QPushButton(QStringLiteral("Options >"), mFrame);
        mOptionsCmd->setObjectName(QStringLiteral("OptionsCmd"));
        mOptionsCmd->setGeometry(0, Px(kOptionsCmdTop), PxSize(kOptionsCmdWidth), PxSize(kOptionsCmdHeight));
        mOptionsMenu->setObjectName(QStringLiteral("OptionsMenu"));
        mShowKeyWordsToggle = mOptionsMenu->addAction(QStringLiteral("Show Keywords"));
        mAutoSelectFirstToggle = mOptionsMenu->addAction(QStringLiteral("Auto Select First Item"));
        mSingleClickSelectToggle = mOptionsMenu->addAction(QStringLiteral("Single Click Select"));
        mShowKeyWordsToggle->setObjectName(QStringLiteral("ShowKeyWordsToggle"));
        mAutoSelectFirstToggle->setObjectName(QStringLiteral("AutoSelectFirstToggle"));
        mSingleClickSelectToggle->setObjectName(QStringLiteral("SingleClickSelectToggle"));
        for (QAction* toggle : {mShowKeyWordsToggle, mAutoSelectFirstToggle, mSingleClickSelectToggle})
            toggle->setCheckable(true);
        // Entry 0 is an empty picture, so that a picture's number is also its index in the vector:
        // picture 1 stands at mImages[1].
        mImages.push_back(QVariant());
        for (int32_t number = 1; number <= FoodListRows::kRowImageCount; ++number)
            mImages.push_back(QVariant::fromValue(FoodListRows::FoodRowImage(number)));

        // These are starting intervals; RestartSearch replaces the filter timer's 10 ms with its
        // own delay each time it starts the timer.
        const struct {
            QTimer* timer;
            const char* name;
            int interval;
        } timers[] = {{mFilterTimer, "FilterTimer", 10},
                      {mNutrientTimer, "NutrientTimer", 200},
                      {mRowChangeTimer, "RowChangeTimer", 200},
                      {mScrollTimer, "ScrollTimer", 50}};
        for (const auto& t : timers) {
            t.timer->setObjectName(QString::fromLatin1(t.name));
            t.timer->setInterval(t.interval);
        }

        GridModel& grid = Grid();
        grid.SetCols(kColCount);
        // Row 0 is the header, so one row means an empty list.
        grid.SetRows(1);
        WriteCaptions();
        grid.SetColWidth(kColName, kNameColWidth);
        grid.SetColWidth(kColSource, 0);
        grid.SetColWidth(kColKey, 0);
        grid.SetColWidth(kColPer100g, kValueColWidth);
        for (int32_t col = kColName; col <= kColSource; ++col)
            grid.SetColAlignment(col, GridModel::kLeftCentre);
        for (int32_t col = kColKey; col <= 7; ++col)
            grid.SetColAlignment(col, GridModel::kRightCentre);
        grid.SetExtendLastCol(true);
        // The look a list has as placed: the standard grid style with the
        // fixed first column hidden, the names alone and no header row; the
        // last column takes only the spare width.
        ApplyListStyle();
        grid.SetColWidth(0, 0);
        grid.SetColWidth(8, 0);
        grid.SetRowHeight(0, 0);
        grid.SetEditable(0);
        grid.SetAllowUserResizing(1);
        mFoods->SetOwnEditors(false);
        mFoods->hide();
    });

    // The grid's callbacks are set after the block above, so filling in captions, widths and
    // alignments does not reach the selection handlers during creation.
    GridModel& grid = Grid();
    grid.RowColChange = [this] { Handle("Foods_RowColChange", [this] { Foods_RowColChange(); }); };
    grid.SelChange = [this] { Handle("Foods_AfterSelChange", [this] { Foods_AfterSelChange(); }); };
    connect(mFoods, &GridView::Click, this, [this] { Handle("Foods_Click", [this] { Foods_Click(); }); });
    connect(mFoods, &GridView::DblClick, this, [this] { Handle("Foods_DblClick", [this] { Foods_DblClick(); }); });
    connect(mFoods, &GridView::GotFocus, this,
            [this] { Handle("Foods_GotFocus", [this] { mNewSearchPending = false; }); });
    connect(mFoods, &GridView::MouseDown, this,
            [this](MouseArgs& args) { Handle("Foods_MouseDown", [&] { Foods_MouseDown(args.Button); }); });
    connect(mFoods, &GridView::MouseMove, this,
            [this](MouseArgs& args) { Handle("Foods_MouseMove", [&] { Foods_MouseMove(args.Button); }); });
    connect(mFoods, &GridView::MouseUp, this, [this] {
        Handle("Foods_MouseUp", [this] {
            // Cleared before the signal, so a host that reacts to MouseUp finds the button already
            // released.
            mRightButtonDown = false;
            Q_EMIT MouseUp();
        });
    });
    connect(mFoods, &GridView::AfterUserResize, this,
            [this] { Handle("Foods_AfterUserResize", [this] { Q_EMIT ColResize(); }); });
    connect(mFoods, &GridView::AfterScroll, this,
            [this] { Handle("Foods_AfterScroll", [this] { Foods_AfterScroll(); }); });
    connect(mOptionsCmd, &QPushButton::clicked, this,
            [this] { Handle("OptionsCmd_Click", [this] { OptionsCmd_Click(); }); });
    // Qt raises triggered when the user picks the entry but not on setChecked, so OptionsCmd_Click
    // can refresh the check marks without flipping the stored options.
    connect(mShowKeyWordsToggle, &QAction::triggered, this, [this] {
        Handle("ShowKeyWordsToggle_Click",
               [this] { ToggleOption(&FoodList::IsShowKeyWords, &FoodList::SetIsShowKeyWords); });
    });
    connect(mAutoSelectFirstToggle, &QAction::triggered, this, [this] {
        Handle("AutoSelectFirstToggle_Click",
               [this] { ToggleOption(&FoodList::IsAutoSelectFirst, &FoodList::SetIsAutoSelectFirst); });
    });
    connect(mSingleClickSelectToggle, &QAction::triggered, this, [this] {
        Handle("SingleClickSelectToggle_Click",
               [this] { ToggleOption(&FoodList::IsSingleClickSelect, &FoodList::SetIsSingleClickSelect); });
    });
    // Each start gives one timeout; a handler that wants another must start its timer again.
    for (QTimer* timer : {mFilterTimer, mNutrientTimer, mRowChangeTimer, mScrollTimer})
        timer->setSingleShot(true);
    connect(mFilterTimer, &QTimer::timeout, this,
            [this] { Handle("FilterTimer_Timer", [this] { FilterTimer_Timer(); }); });
    connect(mNutrientTimer, &QTimer::timeout, this,
            [this] { Handle("NutrientTimer_Timer", [this] { NutrientTimer_Timer(); }); });
    connect(mRowChangeTimer, &QTimer::timeout, this,
            [this] { Handle("RowChangeTimer_Timer", [this] { Q_EMIT Change(); }); });
    connect(mScrollTimer, &QTimer::timeout, this, [this] { Handle("ScrollTimer_Timer", [this] { Q_EMIT AfterScroll(); }); });

    UserControl_InitProperties();
}

// Nothing is deleted by hand: the widgets, the menu and the timers have this control or one of its
// frames as parent, and Qt deletes them with it.
FoodList::~FoodList() = default;

GridModel& FoodList::Grid() const { return mFoods->Grid(); }

// ---- Stored properties ----

void FoodList::UserControl_InitProperties()
{
    Handle("UserControl_InitProperties", [this] {
        // The single 0 is a placeholder, since chosen sources are kept from index 1;
        // HasDataSources compares the size with 1, so this list means that none is chosen.
        mDataSourceIDs = QVector<int32_t>{0};
        mDataSourceName.clear();
        mQuantity.clear();
        mStoredFoodID.clear();
        mFilter.clear();
        mNutrient = -1;
        mMode = 0;
        mExcludeDocID = -1;
        mSortOrder = -99;
    });
}

void FoodList::UserControl_ReadProperties(const QVariantMap& bag)
{
    Handle("UserControl_ReadProperties", [this, &bag] {
        mShowAll = false;
        mShowOptionsButton = false;
        mDataSourceIDs = QVector<int32_t>{0};
        mShadow = false;
        mExcludeDocID = -1;
        mNutrient = 0;
        mSortOrder = 0;
        // A key that the bag lacks reads as an empty text here, and a missing "Mode" as 0, the
        // layout with names alone.
        mDataSourceName = bag.value(QStringLiteral("DataSource")).toString();
        mStoredFoodID = bag.value(QStringLiteral("FoodID")).toString();
        mFilter = bag.value(QStringLiteral("Filter")).toString();
        SetMode(bag.value(QStringLiteral("Mode"), 0).toInt());
        ApplyListStyle();
        // UserControl_Resize asserts that redraw is on, so the list must not leave this method
        // with it off.
        SetListRedraw(true);
    });
}

void FoodList::UserControl_WriteProperties(QVariantMap& bag) const
{
    bag.insert(QStringLiteral("DataSource"), mDataSourceName);
    bag.insert(QStringLiteral("Nutrient"), mNutrient);
    bag.insert(QStringLiteral("Quantity"), mQuantity);
    bag.insert(QStringLiteral("FoodID"), mStoredFoodID);
    bag.insert(QStringLiteral("Filter"), mFilter);
    bag.insert(QStringLiteral("Mode"), mMode);
}

void FoodList::ApplyListStyle()
{
    vsFlexArrayFunctions::ApplyGridStyle(Grid(), 0, false);
    // Follows the shared style so that this value stands whatever the style sets for grid lines.
    Grid().SetGridLines(0);
}

// ---- Binding ----

void FoodList::SetDataSource(const QString& name)
{
    // Just the name is kept. The old control is dropped so that BindDatabaseControl looks the new
    // one up; until a control is bound again, RestartSearch starts no timer.
    mDataSourceName = name;
    mDBCC = nullptr;
    update();
}

// Binds without a lookup; BindDatabaseControl then leaves this control in place whatever name is
// stored. The pointer is a bare one, so the control has to outlive the binding or be replaced by
// null first.
void FoodList::SetDatabaseControl(DBCC* dbcc) { mDBCC = dbcc; }

void FoodList::BindDatabaseControl()
{
    if (mDBCC || mDataSourceName.isEmpty())
        return;
    // Either step may find nothing: without a host window the lookup is skipped, and an object
    // that is no DBCC casts to null. The list then stays unbound and a later call tries again.
    if (QWidget* host = GlobalX::GetParentForm(this))
        mDBCC = qobject_cast<DBCC*>(Publics::FindDBCCByName(host, mDataSourceName));
}

void FoodList::RestartSearch(int32_t delay, bool dropSourceNames)
{
    // Both timers stop first, so a planned search is replaced and not added to, and values are not
    // filled for rows about to change. Two calls 100 ms apart with a delay of 150 give one search,
    // 250 ms after the first call. With no open database the call just cancels what was planned.
    mNutrientTimer->stop();
    mFilterTimer->stop();
    if (dropSourceNames)
        mSourceNames = Publics::FoodNameArrays();
    if (mDBCC && mDBCC->DBClass()) {
        mFilterTimer->setInterval(delay);
        mFilterTimer->start();
    }
}

void FoodList::Update(QObject* document, int32_t direction)
{
    (void)document;
    (void)direction;
    update();
}

// ---- Options ----

QString FoodList::RegKey() const { return mRegKey.isEmpty() ? kFoodListSection : mRegKey; }

bool FoodList::IsShowKeyWords() const { return Win32API::GetBoolSetting(RegKey(), kShowKeyWordsKey, false); }

void FoodList::SetIsShowKeyWords(bool show)
{
    // Must be stored before the layout, which reads the option back through IsShowKeyWords to
    // decide whether the top frame shows and where the grid begins.
    Win32API::SaveBoolSetting(RegKey(), kShowKeyWordsKey, show);
    UserControl_Resize();
    SetFilter(mFilter);
}

bool FoodList::IsAutoSelectFirst() const { return Win32API::GetBoolSetting(RegKey(), kAutoSelectFirstKey, false); }

void FoodList::SetIsAutoSelectFirst(bool on) { Win32API::SaveBoolSetting(RegKey(), kAutoSelectFirstKey, on); }

bool FoodList::IsSingleClickSelect() const
{
    return Win32API::GetBoolSetting(RegKey(), kSingleClickSelectKey, false);
}

void FoodList::SetIsSingleClickSelect(bool on) { Win32API::SaveBoolSetting(RegKey(), kSingleClickSelectKey, on); }

void FoodList::ToggleOption(bool (FoodList::*read)() const, void (FoodList::*write)(bool))
{
    (this->*write)(!(this->*read)());
    // Follows the write, so a host that reads the option in its handler gets the new value.
    Q_EMIT MouseUp();
}

void FoodList::OptionsCmd_Click()
{
    // The marks are set from the settings each time the menu opens, because the options can also
    // change through their setters, which do not touch the menu.
    mShowKeyWordsToggle->setChecked(IsShowKeyWords());
    mAutoSelectFirstToggle->setChecked(IsAutoSelectFirst());
    mSingleClickSelectToggle->setChecked(IsSingleClickSelect());
    // The button's position is relative to the frame, so the frame's own is added to get list
    // coordinates. With the frame at (0, 300) and a button 73 pixels wide at (200, 3), the menu
    // opens at (273, 303), the button's top right corner.
    const QPoint at(mFrame->x() + mOptionsCmd->x() + mOptionsCmd->width(), mFrame->y() + mOptionsCmd->y());
    mOptionsMenu->exec(mapToGlobal(at));
    // exec returns when the menu closes, so the signal is raised here even when the user picked
    // nothing; after a pick it follows the one from ToggleOption.
    Q_EMIT MouseUp();
}

void FoodList::SetisShadow(bool on)
{
    mShadow = on;
    UserControl_Resize();
}

void FoodList::SetIsShowBorder(bool on)
{
    mShowBorder = on;
    // The border changes the margin around the parts, so they are placed anew before the repaint
    // draws or leaves out the frame line.
    UserControl_Resize();
    update();
}

void FoodList::paintEvent(QPaintEvent* event)
{
    UserControl::paintEvent(event);
    if (!mShowBorder)
        return;
    QPainter painter(this);
    painter.setPen(Qt::black);
    // A one pixel pen draws the right and bottom edges one pixel past the rectangle's size. At a
    // width of 100 the shortened rectangle puts the right edge at x = 99, the last visible column;
    // unshortened it would fall at 100 and be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

int32_t FoodList::NameColWidth() const { return Grid().ColWidth(kColName); }

void FoodList::UserControl_AmbientChanged(const QString& propertyName)
{
    // The name is compared without regard to letter case; a change of any other ambient property
    // is ignored here.
    if (propertyName.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0)
        FollowAmbientFont();
}

// ---- Redraw ----

void FoodList::SetListRedraw(bool on)
{
    // Touches the grid when the state really changes, so repeated calls with the same value do
    // nothing.
    if (Grid().Redraw() != on)
        Grid().SetRedraw(on);
}

bool FoodList::IsListRedraw() const { return Grid().Redraw(); }

// ---- Layout ----

void FoodList::UserControl_Resize()
{
    // The order matters: the two frames are placed first, and the grid then takes the room between
    // them by reading their geometry back.
    Handle("Resize", [this] {
        const double m = mShowBorder ? kBorderMargin : 0;
        const double left = 0;
        const double top = 0;
        const double w = std::max(0.0, Tw(width()));
        const double h = std::max(0.0, Tw(height()));
        const bool keywords = IsShowKeyWords();

        mTopFrame->setGeometry(Px(left), Px(top), PxSize(w), mTopFrame->height());
        const double topFrameHeight = Tw(mTopFrame->height());
        mLabel->setGeometry(Px(m), Px(kLabelTop), PxSize(Tw(mTopFrame->width()) - 2 * m),
                            PxSize(topFrameHeight - 2 * kLabelTop));
        mTopFrame->setVisible(keywords);

        const double frameHeight = Tw(mFrame->height());
        // The frame sits at the bottom edge. A control lower than the frame, say 300 twips against
        // 384, would give -84, so the frame is held at 0 and covers what it can; raising it keeps
        // it above the grid.
        mFrame->setGeometry(Px(left), Px(std::max(0.0, h - frameHeight)), PxSize(w), mFrame->height());
        mFrame->raise();
        mOptionsCmd->setVisible(mShowOptionsButton);
        const double frameWidth = Tw(mFrame->width());
        const double buttonWidth = Tw(mOptionsCmd->width());
        // With a frame 6000 twips wide, a margin of 48 and the button of 1095 shown, the status
        // line gets 6000 - 96 - 1095 = 4809 twips; with the button hidden it gets 5904.
        const double infoWidth = frameWidth - 2 * m - (mShowOptionsButton ? buttonWidth : 0);
        mInfo->setGeometry(Px(m), mInfo->y(), PxSize(infoWidth), mInfo->height());
        mOptionsCmd->move(Px(std::max(0.0, frameWidth - buttonWidth)), mOptionsCmd->y());

        // A layout must not run while a fill has redraw switched off.
        WER::Assert(IsListRedraw(), QStringLiteral("FL988183"));
        // Apart from pixel rounding, a height of 3000 with border and keywords puts the bottom
        // frame at 3000 - 384 = 2616 and the grid at 48 + 396 = 444, with a height of 2616 - 444 -
        // 96 = 2076. With neither, the grid starts at 0 and is 2616 high. The hidden top frame
        // keeps its height, which is why the keywords option is tested here.
        const double gridTop = m + (keywords ? Tw(mTopFrame->y()) + topFrameHeight : 0);
        const double gridHeight = Tw(mFrame->y()) - gridTop - 2 * m;
        mFoods->setGeometry(Px(left + m), Px(gridTop), PxSize(w - 2 * m), PxSize(gridHeight));
        // Comes after the grid has its new size, since a resize can bring other rows into view.
        if (mMode == 1)
            FillValues(false);
        // The constructor hid the grid so that it does not appear before it has a place. isHidden
        // tells of that explicit hiding, whereas isVisible would also be false while the host
        // window itself is not shown.
        if (mFoods->isHidden())
            mFoods->show();
        // In mode 1 the notice moves down by the height of the header row, so the captions stay
        // readable above it.
        mNotifyMsg->move(Px(m), Px(m + (mMode == 1 ? Grid().RowHeight(0) : 0)));
        // The simple list's name column fills the grid: nothing to scroll sideways.
        mFoods->setHorizontalScrollBarPolicy(mMode == 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        if (mMode == 0) {
            const QScrollBar* bar = mFoods->verticalScrollBar();
            // The room for names is the grid less its frame on both sides and less the vertical
            // bar when that shows: 300 pixels with a frame of 1 and a bar of 17 leave 281. A grid
            // too narrow for these gives 0 and not a negative column width.
            const int client = mFoods->width() - 2 * mFoods->frameWidth() - (bar->isVisible() ? bar->width() : 0);
            Grid().SetColWidth(kColName, static_cast<int32_t>(Tw(std::max(0, client))));
        }
    });
}
