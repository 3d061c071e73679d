// The food list's creation, stored properties, layout and the wiring of its
// child controls and timers.

#include "foodlists/FoodList2.h"

#include "core/AppColours.h"
#include "core/ClockTimer.h"
#include "core/GlobalX.h"
#include "core/UxThemeMod.h"
#include "core/WER.h"
#include "foodlists/FoodListRows.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/HandlerGuard.h"
#include "platform/Twips.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

// Builds the food list out of a grid, a prompt label and a bottom strip, and keeps them placed as
// the widget changes size. The constructor makes the children, shapes the grid, connects the
// events and ends by loading an empty set of stored properties, so a new list and a loaded one get
// their defaults from the same code. Grid, button and menu events pass through Handle, which runs
// each body under a guard with a routine name. A resize runs LayoutControls, which places the
// prompt and the bottom strip before the grid takes the space between them; mMode and mShowBorder
// decide its margins.
const QString FoodList2::kModule = QStringLiteral("FoodList2");
const QString FoodList2::kMoreRowText = QStringLiteral("More... (click to retrieve all items)");

namespace {

// Sizes are in twips, 1440 to the inch. Widget sizes go through SizePx before use, while grid
// column widths are handed over in twips as they are.
constexpr int32_t kBottomFrameHeight = 384;
constexpr int32_t kOptionsWidth = 1050;
constexpr int32_t kOptionsHeight = 285;
constexpr int32_t kNameWidth = 2880;
constexpr int32_t kSourceWidth = 1440;
constexpr int32_t kValueWidth = 750;

int ToPx(double twips) { return Twips::ToPixels(twips); }
int SizePx(double twips) { return Twips::SizeToPixels(twips); }
double ToTwips(int pixels) { return Twips::FromPixels(pixels); }
double Max0(double value) { return std::max(0.0, value); }

}  // namespace

// mInfo is declared before mBottomFrame, so it is initialised before its parent exists; it starts
// null and is made in the body. Virtual calls made from here, SetMode among them, reach the
// versions of this class and not those of a class derived from it.
FoodList2::FoodList2(QWidget* parent)
    : FoodSelectionList(parent),
      mFoods(new GridView(this)),
      mInfo(nullptr),
      mPrompt(new QLabel(this)),
      mBottomFrame(new QFrame(this)),
      mOptionsCmd(nullptr),
      mOptionsMenu(new QMenu(this)),
      mFilterTimer(new ClockTimer(this)),
      mNutrientTimer(new QTimer(this)),
      mRowChangeTimer(new QTimer(this)),
      mScrollTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("FoodList2"));
    mFoods->setObjectName(QStringLiteral("Foods"));
    mPrompt->setObjectName(QStringLiteral("Prompt"));
    mBottomFrame->setObjectName(QStringLiteral("BottomFrame"));
    mInfo = new QLineEdit(mBottomFrame);
    mInfo->setObjectName(QStringLiteral("Info"));
    mInfo->setReadOnly(true);
    mInfo->setFrame(false);
    mInfo->setText(QStringLiteral("Press Down arrow to select"));
    mOptionsCmd = new QPushButton(QStringLiteral("Options >"), mBottomFrame);
    mOptionsCmd->setObjectName(QStringLiteral("OptionsCmd"));
    mOptionsCmd->resize(SizePx(kOptionsWidth), SizePx(kOptionsHeight));
    // The strip needs its final height before the next lines centre the info field and the button
    // in it. LayoutControls later changes their x and the field's width, but keeps the y and the
    // heights set here.
    mBottomFrame->resize(mBottomFrame->width(), SizePx(kBottomFrameHeight));
    mInfo->setGeometry(0, (mBottomFrame->height() - mInfo->sizeHint().height()) / 2, 10,
                       mInfo->sizeHint().height());
    mOptionsCmd->move(0, (mBottomFrame->height() - mOptionsCmd->height()) / 2);
    // With word wrap on, heightForWidth in LayoutControls gives the height of the wrapped text;
    // without it a long prompt would stay on one line and be cut off.
    mPrompt->setWordWrap(true);
    mPrompt->hide();

    mShowKeyWordsToggle = mOptionsMenu->addAction(QStringLiteral("Show Keywords"));
    mAutoSelectFirstToggle = mOptionsMenu->addAction(QStringLiteral("Auto Select First Item"));
    mSingleClickSelectToggle = mOptionsMenu->addAction(QStringLiteral("Single Click Select"));
    for (QAction* toggle : {mShowKeyWordsToggle, mAutoSelectFirstToggle, mSingleClickSelectToggle})
        toggle->setCheckable(true);
    mShowKeyWordsToggle->setObjectName(QStringLiteral("ShowKeyWordsToggle"));
    mAutoSelectFirstToggle->setObjectName(QStringLiteral("AutoSelectFirstToggle"));
    mSingleClickSelectToggle->setObjectName(QStringLiteral("SingleClickSelectToggle"));

    // Icon ids run from 1 to 4 and array slots from 0 to 3; IconPicture makes the same shift when
    // it reads.
    for (int32_t i = 0; i < 4; ++i)
        mIcons[i] = QVariant::fromValue(FoodListRows::FoodRowImage(i + 1));

    // Starting a running single-shot timer begins its wait anew, so a burst of starts ends in one
    // timeout. mFilterTimer is a ClockTimer, not a QTimer, and is set up apart.
    for (QTimer* timer : {mNutrientTimer, mRowChangeTimer, mScrollTimer})
        timer->setSingleShot(true);
    mFilterTimer->setObjectName(QStringLiteral("FilterTimer"));
    mNutrientTimer->setObjectName(QStringLiteral("NutrientTimer"));
    mRowChangeTimer->setObjectName(QStringLiteral("RowChangeTimer"));
    mScrollTimer->setObjectName(QStringLiteral("ScrollTimer"));
    mFilterTimer->SetInterval(10);
    mNutrientTimer->setInterval(200);
    mRowChangeTimer->setInterval(200);
    mScrollTimer->setInterval(50);

    GridModel& grid = FoodsGrid();
    grid.SetCols(kColCount);
    // The one row is the header, so a list without foods has a row count of 1 and data rows start
    // at 1.
    grid.SetRows(1);
    grid.SetTextMatrix(0, kColName, QStringLiteral("Food"));
    grid.SetTextMatrix(0, kColSource, QStringLiteral("Source"));
    grid.SetTextMatrix(0, kColKey, QStringLiteral("kJ/100g"));
    grid.SetColWidth(kColName, kNameWidth);
    grid.SetColWidth(kColSource, 0);
    grid.SetColWidth(kColKey, 0);
    grid.SetColWidth(kColPer100g, kValueWidth);
    // The last two columns hold nothing and never show.
    grid.SetColWidth(7, 0);
    grid.SetColWidth(8, 0);
    for (int32_t col = kColName; col <= kColSource; ++col)
        grid.SetColAlignment(col, GridModel::kLeftCentre);
    for (int32_t col = kColKey; col <= 7; ++col)
        grid.SetColAlignment(col, GridModel::kRightCentre);
    grid.SetTextMatrix(0, kColKey, QStringLiteral("Per100g"));
    grid.SetTextMatrix(0, kColPer100g, QStringLiteral("100g"));
    grid.SetTextMatrix(0, kColPerMJ, QStringLiteral("1MJ"));
    grid.SetTextMatrix(0, kColPer100gDW, QStringLiteral("100gDW"));
    grid.SetTextMatrix(0, 7, QString());
    grid.SetEditable(0);
    grid.SetAllowUserResizing(1);
    grid.SetGridLines(0);
    grid.SetHighLight(1);
    grid.SetExtendLastCol(false);
    mFoods->SetOwnEditors(false);
    mFoods->SetFontName(QStringLiteral("Segoe UI"));
    mFoods->SetFontSize(9);
    mFoods->hide();

    // A callback held by the grid model, not a signal: assigning another one replaces it. It is
    // set after the columns and rows are shaped, so that work cannot call Foods_RowColChange on a
    // half-built list.
    grid.RowColChange = [this] { Handle("Foods_RowColChange", [this] { Foods_RowColChange(); }); };
    connect(mFoods, &GridView::AfterUserResize, this,
            [this] { Handle("Foods_AfterUserResize", [this] { Foods_AfterUserResize(); }); });
    connect(mFoods, &GridView::GotFocus, this, [this] { Handle("Foods_GotFocus", [this] { Foods_GotFocus(); }); });
    // The inner lambda holds args by reference, so the body has to run before this slot returns;
    // it must not be queued for later.
    connect(mFoods, &GridView::MouseDown, this,
            [this](MouseArgs& args) { Handle("Foods_MouseDown", [&] { Foods_MouseDown(args); }); });
    connect(mFoods, &GridView::MouseMove, this,
            [this](MouseArgs& args) { Handle("Foods_MouseMove", [&] { Foods_MouseMove(args); }); });
    connect(mFoods, &GridView::MouseUp, this, [this] {
        Handle("Foods_MouseUp", [this] {
            // A negative x means that no drag can start. It is set before the signal goes out, so
            // a host reacting to MouseUp finds the press already over.
            mDragFrom = QPointF(-1, -1);
            Q_EMIT MouseUp();
        });
    });
    connect(mFoods, &GridView::AfterScroll, this, [this] { Handle("Foods_Scroll", [this] { Foods_Scroll(); }); });
    connect(mFoods, &GridView::Click, this, [this] { Handle("Foods_Click", [this] { Foods_Click(); }); });
    connect(mFoods, &GridView::DblClick, this, [this] { Handle("Foods_DblClick", [this] { Foods_DblClick(); }); });
    connect(mOptionsCmd, &QPushButton::clicked, this,
            [this] { Handle("OptionsCmd_Click", [this] { OptionsCmd_Click(); }); });
    // The new state comes from inverting the stored setting, not from the action's check mark,
    // which Qt has already flipped when triggered arrives.
    connect(mShowKeyWordsToggle, &QAction::triggered, this, [this] {
        Handle("ShowKeyWordsToggle_Click", [this] {
            SetIsShowKeyWords(!IsShowKeyWords());
            Q_EMIT MouseUp();
        });
    });
    connect(mAutoSelectFirstToggle, &QAction::triggered, this, [this] {
        Handle("AutoSelectFirstToggle_Click", [this] {
            SetIsAutoSelectFirst(!IsAutoSelectFirst());
            Q_EMIT MouseUp();
        });
    });
    connect(mSingleClickSelectToggle, &QAction::triggered, this, [this] {
        Handle("SingleClickSelectToggle_Click", [this] {
            SetIsSingleClickSelect(!IsSingleClickSelect());
            Q_EMIT MouseUp();
        });
    });
    connect(mFilterTimer, &ClockTimer::Timeout, this, [this] { Handle("FilterTimer_Timer", [this] { SearchTick(); }); });
    connect(mNutrientTimer, &QTimer::timeout, this, [this] { NutrientTimer_Timer(); });
    connect(mRowChangeTimer, &QTimer::timeout, this, [this] { Handle("RowChangeTimer_Timer", [this] { Q_EMIT Change(); }); });
    connect(mScrollTimer, &QTimer::timeout, this, [this] { Handle("ScrollTimer_Timer", [this] { Q_EMIT AfterScroll(); }); });

    // Hosts make the list at run time, so it comes up as loaded with no
    // stored properties.
    UserControl_ReadProperties({});
}

// Widgets, menu and timers are children of this list or of its bottom strip, and Qt deletes them
// with their parent.
FoodList2::~FoodList2() = default;

// The factory gives the new list to the parent passed in, which then owns it; with a null parent
// the caller has to delete it.
void FoodList2::Register()
{
    FoodSelectionList::Register([](QWidget* parent) -> FoodSelectionList* { return new FoodList2(parent); });
}

// ModuleName is virtual, so a derived list runs its handlers under its own module name. The
// routine text is only a label and need not match a method: "FilterTimer_Timer" runs SearchTick.
void FoodList2::Handle(const char* routine, const std::function<void()>& body)
{
    HandlerGuard::Run(ModuleName(), QString::fromLatin1(routine), body);
}

// A const method can still change the grid through this reference, since only the pointer mFoods
// is const there.
GridModel& FoodList2::FoodsGrid() const { return mFoods->Grid(); }

QVariant FoodList2::IconPicture(int32_t iconId) const
{
    // Id 1 reads slot 0 and id 4 slot 3; an id such as 0 or 5 gives an empty QVariant.
    return iconId >= 1 && iconId <= 4 ? mIcons[iconId - 1] : QVariant();
}

// ---- Stored properties ----

void FoodList2::UserControl_InitProperties()
{
    // Index 0 is a filler; real data-source ids start at index 1, so this list names no source.
    mDataSourceIDs = QVector<int32_t>{0};
    mDataSourceName.clear();
    mQuantity.clear();
    mDesignFoodID.clear();
    mFilter.clear();
    mNutrient = -1;
    // Only the field is set; unlike SetMode, this does not lay out the columns.
    mMode = 0;
    SetExcludeDocID(-1);
    mSort = -99;
}

void FoodList2::UserControl_ReadProperties(const QVariantMap& bag)
{
    mShowBorder = true;
    // Without this Qt would not fill the background with the Window colour set below.
    setAutoFillBackground(true);
    QPalette look = palette();
    look.setColor(QPalette::Window, GlobalX::ToQColor(MainModule::PaneBackColour));
    setPalette(look);
    QPalette prompt = mPrompt->palette();
    prompt.setColor(QPalette::WindowText, GlobalX::ToQColor(MainModule::PromptColour));
    mPrompt->setPalette(prompt);
    QFont promptFont = mPrompt->font();
    promptFont.setBold(false);
    mPrompt->setFont(promptFont);
    mBottomFrame->setAutoFillBackground(true);
    mBottomFrame->setPalette(look);
    QPalette info = mInfo->palette();
    // A line edit paints its field with Base, not Window, so this role has to carry the pane
    // colour for the field to blend into the strip.
    info.setColor(QPalette::Base, GlobalX::ToQColor(MainModule::PaneBackColour));
    mInfo->setPalette(info);

    mShowAll = false;
    SetIsShowOptionsButton(false);
    mDataSourceIDs = QVector<int32_t>{0};
    mShadow = false;
    SetExcludeDocID(-1);

    // A key absent from the bag reads as an empty text, or as 0 for the mode, which is how the
    // constructor's empty bag works.
    mDataSourceName = bag.value(QStringLiteral("DataSource")).toString();
    mDesignFoodID = bag.value(QStringLiteral("FoodID")).toString();
    // Stored directly and not through SetFilter, which would also schedule a search.
    mFilter = bag.value(QStringLiteral("Filter")).toString();
    SetMode(bag.value(QStringLiteral("Mode"), 0).toInt());
    // Drawing has to be on before the first resize, because LayoutControls asserts it.
    SetRedraw(true);
}

void FoodList2::UserControl_WriteProperties(QVariantMap& bag) const
{
    bag.insert(QStringLiteral("DataSource"), mDataSourceName);
    bag.insert(QStringLiteral("Nutrient"), mNutrient);
    bag.insert(QStringLiteral("Quantity"), mQuantity);
    bag.insert(QStringLiteral("FoodID"), mDesignFoodID);
    bag.insert(QStringLiteral("Filter"), mFilter);
    bag.insert(QStringLiteral("Mode"), mMode);
}

// ---- Layout ----

void FoodList2::resizeEvent(QResizeEvent* event)
{
    FoodSelectionList::resizeEvent(event);
    Handle("UserControl_Resize", [this] { LayoutControls(); });
}

void FoodList2::changeEvent(QEvent* event)
{
    FoodSelectionList::changeEvent(event);
    // Qt also sends FontChange when the list inherits a new font from its parent.
    if (event->type() == QEvent::FontChange)
        Handle("UserControl_AmbientChanged", [this] { UserControl_AmbientChanged(QStringLiteral("Font")); });
}

void FoodList2::paintEvent(QPaintEvent* event)
{
    FoodSelectionList::paintEvent(event);
    if (!mShowBorder)
        return;
    QPainter painter(this);
    painter.setPen(GlobalX::ToQColor(UxThemeMod::BorderColour()));
    // A one-pixel pen draws the right and bottom lines at x plus width and y plus height. For a
    // 200 by 100 widget the rectangle becomes 199 by 99, which puts them on the last visible
    // column and row.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Calculates in twips and reads placed widgets back from their pixels, so later steps follow the
// rounded positions. In mode 0 with a border, a width of 3000 gives w = 2900, a grid left edge of
// 74 and a grid width of 2852, leaving 74 on the right too.
void FoodList2::LayoutControls()
{
    const double m = mMode == 0 ? 50 : 0;
    const double b = mMode == 0 && mShowBorder ? 24 : 0;
    const double w0 = ToTwips(width());
    const double h0 = ToTwips(height());
    const double left = m;
    const double w = Max0(w0 - 2 * m);
    const double top = m;

    const bool promptShown = IsShowKeyWords() && IsInterviewMode();
    if (promptShown) {
        const int pw = SizePx(w);
        mPrompt->setGeometry(ToPx(left), ToPx(top), pw, mPrompt->heightForWidth(pw));
    }
    mPrompt->setVisible(promptShown);

    const double frameHeight = ToTwips(mBottomFrame->height());
    // Leaves 2 * m below the strip: with a height of 4000, m = 50 and a strip of 390, the top is
    // 3510 and the bottom 3900. In a list too low for that the top stops at 0, and raise keeps the
    // strip above whatever it overlaps.
    mBottomFrame->setGeometry(ToPx(left), ToPx(Max0(h0 - 2 * m - frameHeight)), SizePx(w), mBottomFrame->height());
    mBottomFrame->raise();
    const bool options = IsShowOptionsButton();
    mOptionsCmd->setVisible(options);
    const double panelWidth = ToTwips(mBottomFrame->width());
    const double buttonWidth = ToTwips(mOptionsCmd->width());
    // With a panel of 2900, a button of 1050 and b = 24, the field gets 1802 and ends at 1826, 24
    // short of the button at 1850. Without the button it gets 2852.
    const double infoWidth = options ? Max0(panelWidth - (2 * b + buttonWidth)) : Max0(panelWidth - 2 * b);
    mInfo->setGeometry(ToPx(b), mInfo->y(), SizePx(infoWidth), mInfo->height());
    mOptionsCmd->move(ToPx(Max0(panelWidth - buttonWidth)), mOptionsCmd->y());

    // Code that has switched drawing off must switch it on again before it asks for a layout.
    WER::Assert(GetRedraw(), QStringLiteral("FL988183"));
    double gridTop = m;
    // The prompt's y already includes the margin m, so the gap between prompt and grid is m + 50.
    if (promptShown)
        gridTop += ToTwips(mPrompt->y()) + ToTwips(mPrompt->height()) + 50;
    // Reads the strip's new y, so the strip must be placed first.
    const double gridHeight = Max0(ToTwips(mBottomFrame->y()) - gridTop - 2 * b);
    mFoods->setGeometry(ToPx(left + b), ToPx(gridTop), SizePx(Max0(w - 2 * b)), SizePx(gridHeight));
    // The constructor hides the grid so that it never shows unplaced. isHidden tests that explicit
    // hiding; isVisible would also be false while the parent is not yet on screen.
    if (mFoods->isHidden())
        mFoods->show();
    if (mMode == 0) {
        const QScrollBar* bar = mFoods->verticalScrollBar();
        // The name column fills what frame and scroll bar leave: a grid 300 pixels wide with a
        // frame of 1 and a visible bar of 17 gives 281. The grid must already have its new width
        // here.
        const int client = mFoods->width() - 2 * mFoods->frameWidth() - (bar->isVisible() ? bar->width() : 0);
        FoodsGrid().SetColWidth(kColName, static_cast<int32_t>(ToTwips(std::max(0, client))));
    }
    update();
}
