// The analysis pane's keys, context menu, information pane, copying, ambient
// changes and layout.

#include "panes/Summaries2.h"

#include "controls/KVTabStrip.h"
#include "core/ClipboardModule.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "docmodel/FoodRowText.h"
#include "nutrition/EditSummaryDlg.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/InputArgs.h"
#include "platform/KeyCodes.h"
#include "platform/Twips.h"

#include <QAction>
#include <QCursor>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

// The pointer must have been on a caption for this long before the information pane opens; after
// that the pane checks at the slower interval below whether the pointer has left.
constexpr int kInfoDelayMs = 300;
constexpr int kInfoPollMs = 500;
// Twips: the information pane's offset from the grid's left and its widest
// text.
constexpr double kInfoLeft = 300;
constexpr double kInfoMaxWidth = 2880;
// What a caption and a value of the General view may be at their widest: the
// pane opens wide enough for both side by side.
const QString kWidestCaption = QStringLiteral("Carbohydrate");
const QString kWidestValue = QStringLiteral("88888.888 mg");
// Pixels of the white box behind a value.
constexpr int kValueBoxMargin = 5;
// The desktop's 3D light colour.
constexpr int32_t kLight3D = static_cast<int32_t>(0x80000016u);

// The comparison is written so that a NaN also gives 0.
double NonNegative(double x) { return x >= 0 ? x : 0; }

// Only the size is held at 0 or more; a position may be negative and is passed on as it is.
void PlaceControl(QWidget* widget, double left, double top, double width, double height)
{
    widget->setGeometry(Twips::ToPixels(QRectF(left, top, NonNegative(width), NonNegative(height))));
}

}  // namespace

// Call this once, after the grid, the view buttons, the timers and the profiles menu exist, since
// it connects to all of them. It creates the actions that SetListMenu later switches on and off,
// and a second call would double the connections.
void Summaries2::SetUpEventsAndMenus()
{
    mNutrientBtn = new QPushButton(QStringLiteral("By Weight"), this);
    mNutrientBtn->setObjectName(QStringLiteral("NutrientBtn"));
    mNutrientBtn->hide();
    mNIPNutrientsBtn = new QPushButton(QStringLiteral("Nutrients..."), this);
    mNIPNutrientsBtn->setObjectName(QStringLiteral("NIPNutrientsBtn"));
    mNIPNutrientsBtn->hide();
    mPreviousViewButton->setToolTip(QStringLiteral("Previous analysis"));
    mNextViewButton->setToolTip(QStringLiteral("Next analysis"));

    mListMenu = new QMenu(this);
    mListMenu->setObjectName(QStringLiteral("ListMenu"));
    // Creates an action, names it and connects its handler in one step. The pane is the receiver,
    // so the connection ends when the pane is destroyed.
    const auto item = [this](QMenu* menu, const char* name, const QString& caption, auto handler) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    mQuickFactsCmd = item(mListMenu, "QuickFactsCmd", QStringLiteral("Quick Facts"), [this] { QuickFactsCmd_Click(); });
    mSep01 = mListMenu->addSeparator();
    mViewAddToSummaryCmd = item(mListMenu, "ViewAddToSummaryCmd", QStringLiteral("&Add to Profile"),
                                [this] { ViewAddToSummaryCmd_Click(); });
    mViewRemoveFromSummary = item(mListMenu, "ViewRemoveFromSummary", QStringLiteral("&Remove from Profile"),
                                  [this] { ViewRemoveFromSummary_Click(); });
    mSelectSummaryCmd =
        item(mListMenu, "SelectSummaryCmd", QStringLiteral("&Edit Profile"), [this] { SelectSummaryCmd_Click(); });
    mListMenu->addSeparator();
    mCopyToClipboardCommand = item(mListMenu, "CopyToClipboardCommand", QStringLiteral("&Copy To Clipboard"),
                                   [this] { CopyToClipboardCommand_Click(); });
    mQuickFactsCmd->setVisible(false);
    mSep01->setVisible(false);

    mNutrientsMenu = new QMenu(this);
    mNutrientsMenu->setObjectName(QStringLiteral("NutrientsMenu"));
    mNSep = mNutrientsMenu->addSeparator();
    mOtherNutrientMenuCmd = item(mNutrientsMenu, "OtherNutrientMenuCmd", QStringLiteral("&Other Nutrient..."),
                                 [this] { OtherNutrientMenuCmd_Click(); });
    // Items 0 to 2: the weight, a spare and the dry weight.
    for (int32_t i = 0; i < 3; ++i) {
        auto* nutrientItem = new QAction(mNutrientsMenu);
        nutrientItem->setCheckable(true);
        nutrientItem->setVisible(i == 0);
        connect(nutrientItem, &QAction::triggered, this, [this, i] { ProfileNutrientMenuCmd_Click(i); });
        mNutrientsMenu->insertAction(mNSep, nutrientItem);
        mProfileNutrientMenuCmd.append(nutrientItem);
    }

    // Both timers repeat until they are stopped, so their handlers have to stop them. The first
    // one stops itself on its first tick; the second goes on ticking for as long as the pointer
    // stays on a caption.
    mExtendedInfoTimer->setSingleShot(false);
    mExtendedInfoShowTimer->setSingleShot(false);
    connect(mExtendedInfoTimer, &QTimer::timeout, this, [this] { ExtendedInfoTimer_Timer(); });
    connect(mExtendedInfoShowTimer, &QTimer::timeout, this, [this] { ExtendedInfoShowTimer_Timer(); });
    connect(mAnalyses, &GridView::KeyDown, this, [this](KeyArgs& args) { Analyses_KeyDown(args.KeyCode, args.Shift); });
    connect(mAnalyses, &GridView::MouseDown, this, [this](MouseArgs& args) { Analyses_MouseDown(args.Button, args.Shift); });
    connect(mAnalyses, &GridView::MouseMove, this, [this](MouseArgs&) { Analyses_MouseMove(); });
    connect(mNutrientBtn, &QPushButton::clicked, this, [this] { NutrientBtn_Click(); });
    connect(mNIPNutrientsBtn, &QPushButton::clicked, this, [this] { NIPNutrientsBtn_Click(); });
    connect(mProfilesMenu, &QMenu::triggered, this, [this](QAction* chosen) {
        // The menu reports the action chosen, and its place in mCategories is the category's
        // index. An action that is not in that list gives -1 and is ignored.
        const int32_t index = static_cast<int32_t>(mCategories.indexOf(chosen));
        if (index >= 0)
            Categories_Click(index);
    });
}

// ---- Keys and the context menu ------------------------------------------------------------

void Summaries2::Analyses_KeyDown(int16_t keyCode, int16_t shift)
{
    Handle("Analyses_KeyDown", [=, this] {
        // With any modifier held the keys are left alone, so only plain Delete and Insert act on
        // the profile.
        if (shift != 0)
            return;
        // The two keys divide by view: Delete removes in view 1 alone and Insert adds in the other
        // views, as the menu items are enabled in SetListMenu.
        if (keyCode == KeyCodes::Delete && mView == 1)
            ViewRemoveFromSummary_Click();
        else if (keyCode == KeyCodes::Insert && mView != 1)
            ViewAddToSummaryCmd_Click();
    });
}

void Summaries2::Analyses_MouseDown(int16_t button, int16_t shift)
{
    (void)shift;
    Handle("Analyses_MouseDown", [=, this] {
        if (button != MouseButtons::Right)
            return;
        // The items must be brought up to date first: popup returns at once and shows the menu as
        // it then stands.
        SetListMenu();
        mListMenu->popup(QCursor::pos());
    });
}

void Summaries2::SetListMenu()
{
    Handle("SetListMenu", [this] {
        const int32_t r1 = CurrentRow();
        const int32_t r2 = RowSel();
        bool allNutrients = false;
        // With no selection the flag stays false, so an empty selection does not pass for one made
        // up entirely of nutrients.
        if (r1 >= 0 && r2 >= 0) {
            allNutrients = true;
            // The selection may have been dragged upwards, so its ends are put in order: from 5 to
            // 3 it checks rows 3, 4 and 5. One row with another code is enough to rule out adding.
            for (int32_t row = std::min(r1, r2); row <= std::max(r1, r2); ++row) {
                if (RowCode(row).compare(QStringLiteral("N"), Qt::CaseInsensitive) != 0)
                    allNutrients = false;
            }
        }
        // Both ends must also lie within the present rows, since the selection is held by the grid
        // and the number of rows changes with the view.
        const bool valid = r1 >= 0 && r2 >= 0 && r1 < Rows() && r2 < Rows();
        mViewAddToSummaryCmd->setEnabled(allNutrients && mView != 1 && valid);
        mViewRemoveFromSummary->setEnabled(mView == 1 && valid);
        mQuickFactsCmd->setVisible(false);
        mSep01->setVisible(false);
        mSelectSummaryCmd->setEnabled(true);
        mCopyToClipboardCommand->setEnabled(true);
    });
}

// ---- Copying and the profile --------------------------------------------------------------

QString Summaries2::ClipboardText() const
{
    // Takes the whole view, whatever is selected: a line per row, with a tab between caption and
    // value and no line break after the last.
    QStringList lines;
    for (int32_t row = 0; row < Rows(); ++row) {
        lines << FoodRowText::CellText(CellText(row, kCaptionCol)) + QLatin1Char('\t') +
                     FoodRowText::CellText(CellText(row, kValueCol));
    }
    return lines.join(QLatin1Char('\n'));
}

void Summaries2::CopyToClipboardCommand_Click()
{
    Handle("CopyToClipboardCommand_Click", [this] {
        // The text is gathered before the clipboard is emptied, so an error while reading the rows
        // leaves the old contents in place. Nothing is copied if the clearing failed.
        const QString text = ClipboardText();
        ClipboardModule::ClearClipboard();
        if (!ClipboardModule::ClipboardError())
            ClipboardModule::CopyText(text, ClipboardModule::Format::Text);
    });
}

void Summaries2::SelectSummaryCmd_Click()
{
    Handle("SelectSummaryCmd_Click", [this] {
        {
            // The inner block destroys the dialog before the refresh. The refresh runs however the
            // dialog was closed, as its result is not looked at.
            EditSummaryDlg dialog;
            dialog.Edit(GetNutrients());
        }
        Refresh2(true);
    });
}

// ---- The information pane ------------------------------------------------------------------

int32_t Summaries2::PointerRow() const
{
    const int32_t row = mAnalyses->MouseRow();
    // The header rows and a pointer outside the rows both give -1; otherwise the result counts
    // from the view's first row, as mInfoRow does.
    return row < kTop ? -1 : row - kTop;
}

int32_t Summaries2::PointerCol() const { return mAnalyses->MouseCol(); }

// Asks whether the pane itself was hidden, so the answer does not depend on its parent window
// being on screen.
bool Summaries2::IsInfoPaneShown() const { return !mInfoPane->isHidden(); }

// The place last worked out, in twips before rounding to pixels. It is kept when the pane is
// hidden.
QRectF Summaries2::InfoPaneGeometry() const { return mInfoPaneTwips; }

void Summaries2::Analyses_MouseMove()
{
    Handle("Analyses_MouseMove", [this] {
        const int32_t row = PointerRow();
        // Movement within the row already noted is ignored. Otherwise each small movement would
        // restart the delay, and the pane would open only for a pointer held quite still.
        if (row == mInfoRow || row < 0 || row > Rows() - 1 || PointerCol() != kCaptionCol)
            return;
        // A new caption closes the pane of the previous one and starts the delay afresh. Both
        // timers are stopped first, so a tick meant for the old row does not act on the new one.
        mInfoRow = row;
        mInfoPane->hide();
        mExtendedInfoShowTimer->stop();
        mExtendedInfoTimer->stop();
        mExtendedInfoTimer->setInterval(kInfoDelayMs);
        mExtendedInfoTimer->start();
    });
}

// A refresh waiting on its timer is left to run: the values must follow the
// document even while the pointer rests on a caption.
void Summaries2::ExtendedInfoTimer_Timer()
{
    Handle("ExtendedInfoTimer_Timer", [this] {
        // Stopped before anything else, so that the early return below does not leave the timer
        // ticking.
        mExtendedInfoTimer->stop();
        // A refill since the pointer came to rest may have taken the row away;
        // before the first fill there is no basis to give the amount on.
        if (PointerCol() != kCaptionCol || PointerRow() == -1 || mInfoRow < 0 || mInfoRow >= Rows() ||
            mTabs->SelectedTab() < 0)
            return;
        const double perPixel = Twips::PerPixel();
        // Only the cell's top and height are used; the pane's left edge is taken from the grid.
        const QRect cell = mAnalyses->CellRect(mInfoRow + kTop, kValueCol);
        const double gridLeft = mAnalyses->Left();
        const double gridTop = mAnalyses->Top();
        const double cellTop = Twips::FromPixels(cell.top());
        const double left = NonNegative(gridLeft + kInfoLeft);
        // Ten pixels below the row, so the pane does not cover the caption it explains.
        double top = gridTop + cellTop + Twips::FromPixels(cell.height()) + 10 * perPixel;
        const double mx = 4 * perPixel;
        const double my = 4 * perPixel;
        // The text gets what is left of the grid's width, up to the maximum. With the grid at 0
        // and 4000 twips wide, 3700 remain and the width is 2880; a grid of 2000 leaves 1700.
        const double infoWidth = std::min(NonNegative(mAnalyses->Width() - left), kInfoMaxWidth);
        mInfo->resize(Twips::SizeToPixels(infoWidth), mInfo->height());
        SetNutrientInfo(mInfoRow);
        QString text = mInfo->text();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QFontMetrics metrics(mInfoPane->font());
        // Measured without word wrapping, so the height comes from the line breaks in the text
        // alone. The very tall rectangle merely keeps the height from being limited.
        const double infoHeight =
            text.isEmpty() ? 0
                           : Twips::FromPixels(metrics.boundingRect(QRect(0, 0, Twips::SizeToPixels(infoWidth), 1 << 20),
                                                                    Qt::AlignLeft | Qt::AlignTop, text)
                                                   .height());
        const double paneWidth = infoWidth + 2 * mx;
        const double paneHeight = infoHeight + 2 * my;
        // If the pane would run past the bottom it goes above the row instead, but not above the
        // top edge. With a height of 3000, a top of 2800 and a pane of 400, 3200 does not fit, so
        // it moves up.
        if (Height() < top + paneHeight)
            top = NonNegative(gridTop + cellTop - paneHeight - my);
        mInfoPaneTwips = QRectF(left, top, paneWidth, paneHeight);
        PlaceControl(mInfoPane, left, top, paneWidth, paneHeight);
        PlaceControl(mInfo, mx, my, infoWidth, infoHeight);
        // A row with nothing to tell keeps the pane hidden. The polling starts all the same,
        // because it is what clears mInfoRow once the pointer leaves.
        mInfoPane->setVisible(!mInfo->text().isEmpty());
        mInfoPane->raise();
        mExtendedInfoShowTimer->setInterval(kInfoPollMs);
        mExtendedInfoShowTimer->start();
    });
}

void Summaries2::ExtendedInfoShowTimer_Timer()
{
    Handle("ExtendedInfoShowTimer_Timer", [this] {
        // Any caption will do here, not just the one being explained: moving to another row is
        // dealt with by Analyses_MouseMove.
        if (PointerCol() == kCaptionCol && PointerRow() != -1)
            return;
        mExtendedInfoShowTimer->stop();
        mInfoPane->hide();
        mExtendedInfoTimer->stop();
        // Forgetting the row lets the same caption open the pane again when the pointer comes back
        // to it.
        mInfoRow = -1;
    });
}

// ---- Ambient changes and layout -------------------------------------------------------------

void Summaries2::UserControl_AmbientChanged(const QString& propertyName)
{
    (void)propertyName;
    // The property's name is not used: any change sets all three backgrounds and the font again.
    GridModel& grid = Grid();
    grid.SetBackColor(kLight3D);
    grid.SetBackColorBkg(kLight3D);
    grid.SetBackColorAlternate(kLight3D);
    FollowAmbientFont();
}

void Summaries2::UserControl_Resize()
{
    Handle("UserControl_Resize", [this] { ArrangeControls(); });
}

double Summaries2::CellMarginsTwips() const
{
    // The margin applies on both sides: a style metric of 2 gives 3 pixels a side and 6 in all.
    const int margin = mAnalyses->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, mAnalyses) + 1;
    return Twips::FromPixels(2 * margin);
}

// The value column keeps room for the widest value with its unit beside the
// grid's scroll bar, in the pane's font: a long caption gives way to it, so
// a unit ("kJ", "mg") or the red "?" is never cut.
double Summaries2::ValueRoomTwips() const
{
    // The box margin is the same 5 pixels that PaintCell adds behind a value, so the two must
    // agree.
    const double value = TextWidthTwips(kWidestValue) + Twips::FromPixels(kValueBoxMargin) + CellMarginsTwips();
    // The scroll bar's width is counted whether or not one is showing, so the columns do not shift
    // when the number of rows brings it in.
    const double scrollBar =
        Twips::FromPixels(mAnalyses->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, mAnalyses));
    return value + scrollBar;
}

int32_t Summaries2::FittingWidth() const
{
    // The extra "_" is the same spare room that SizeCaptionColumnToRoom adds to a caption; without
    // it the widest caption would not fit at this width. The sum is rounded up for the same
    // reason.
    const double caption = TextWidthTwips(kWidestCaption + QStringLiteral("_")) + CellMarginsTwips();
    return static_cast<int32_t>(std::ceil(caption + ValueRoomTwips()));
}

// Lays the controls out from top to bottom in twips, with top moving down past each row of buttons
// that is shown. The column widths come last because they depend on the grid's final width.
void Summaries2::ArrangeControls()
{
    const double perPixel = Twips::PerPixel();
    const double bw = kButtonSize;
    const double bh = kButtonSize;
    // The tab strip is as tall as its row of tabs and has no body: the
    // area under the tabs, down to the pane's bottom, is its client area.
    mTabs->Move(0, 0, Width(), Height());
    const double left = mTabs->Clientleft();
    double top = mTabs->ClientTop();
    const double width = mTabs->ClientWidth();
    const double height = std::max<double>(mTabs->ClientHeight(), NonNegative(Height() - top));

    // The view's name, with two blanks to spare, must fit beside three buttons. If it does not,
    // the previous and next buttons give up their place and only the drop-down button remains.
    const bool narrow = TextWidthTwips(mAnalysesViewButton->text() + QStringLiteral("  ")) > width - 3 * bw;
    mPreviousViewButton->setVisible(!narrow);
    mNextViewButton->setVisible(!narrow);
    if (narrow) {
        // If less than one button's width would be left for the name, it takes the whole width and
        // the drop-down button falls outside the pane. With buttons of 300, a width of 500 leaves
        // 200, so the name gets all 500.
        const double buttonWidth = width - bw < bw ? width : width - bw;
        PlaceControl(mAnalysesViewButton, left, top, buttonWidth, bh);
        PlaceControl(mDropDownBtn, left + buttonWidth, top, bw, bh);
    } else {
        // From left to right: previous, the view's name, drop-down, next. The three buttons take 3
        // * bw and the name gets the rest, so the four meet without gaps.
        PlaceControl(mPreviousViewButton, left, top, bw, bh);
        PlaceControl(mDropDownBtn, left + width - 2 * bw, top, bw, bh);
        mDropDownBtn->raise();
        PlaceControl(mNextViewButton, left + width - bw, top, bw, bh);
        PlaceControl(mAnalysesViewButton, left + bw, top, width - 3 * bw, bh);
    }
    // One pixel separates the buttons from what follows.
    top += bh + perPixel;

    PlaceControl(mNutrientBtn, left, top, width, bh);
    mNutrientBtn->setVisible(mView == kIngredientListView);
    if (mView == kIngredientListView)
        top += bh + perPixel;
    mMsg->hide();

    const double gridHeight = NonNegative(height - bh);
    WER::Assert(width >= 0, QStringLiteral("SUM873823"));
    WER::Assert(gridHeight >= 0, QStringLiteral("SUM873824"));
    // The grid is moved up by 10 twips and made taller by as much, so its bottom edge stays where
    // it was.
    PlaceControl(mAnalyses, left, top - 10, width, gridHeight + 10);
    // The message lies over the grid, 50 twips in from each side, so it has to be raised above it
    // when it is showing.
    PlaceControl(mNoNRVsMessage, left + 50, top - 10 + 50, width - 100, gridHeight + 10 - 100);
    if (!mNoNRVsMessage->isHidden())
        mNoNRVsMessage->raise();

    // This reads the grid's width, so it must follow the placing of the grid.
    SizeCaptionColumnToRoom();
}

void Summaries2::SizeCaptionColumnToRoom()
{
    WER::Assert(Grid().Cols() > 8, QStringLiteral("SUMM872871"));
    // The cell keeps its margins beside the text, so a caption is shown whole.
    const double room = TextWidthTwips(QStringLiteral("_")) + CellMarginsTwips();
    double caption = 0;
    for (int32_t row = 0; row < Rows(); ++row) {
        // Rows without a code do not widen the column; their text may be cut.
        if (!RowCode(row).isEmpty())
            caption = std::max(caption, TextWidthTwips(CellText(row, kCaptionCol)) + room);
    }
    const double gridWidth = mAnalyses->Width();
    // The value column has first claim on the width. With a grid of 3000, a value room of 1800 and
    // a widest caption of 1500, the caption column is cut to 1200; in a grid narrower than the
    // value room it shrinks to 0.
    if (gridWidth - caption < ValueRoomTwips())
        caption = NonNegative(gridWidth - ValueRoomTwips());
    WER::Assert(caption >= 0, QStringLiteral("SU82387283"));
    Grid().SetColWidth(kCaptionCol, static_cast<int32_t>(caption));
    // Must follow the new column width, since the wrapping is worked out from it.
    FitRowsToCaptions();
}

// The pane keeps its width for the document's grid beside it, so a name
// wider than the caption column ("Total dietary fibre - Prosky,1984") wraps
// onto further lines of its row, which grows to hold them: the user reads
// the whole name without hovering.
void Summaries2::FitRowsToCaptions()
{
    GridModel& grid = Grid();
    const QFont& font = mAnalyses->font();
    const QFontMetrics metrics(font);
    // At least one pixel, so that a column shrunk to nothing still gives the wrapping a positive
    // width.
    const int room = std::max(1, grid.ColPixelWidth(kCaptionCol) - Twips::SizeToPixels(CellMarginsTwips()));
    // What a default row has to spare around one line of text. Wrapped rows get the same amount,
    // so their text is not set tighter than that of single lines.
    const int padding = std::max(0, Twips::SizeToPixels(GridModel::kDefaultRowHeight) - metrics.height());
    for (int32_t row = 0; row < Rows(); ++row) {
        const int lines = RowCode(row).isEmpty() ? 1 : GridView::WrappedLineCount(CellText(row, kCaptionCol), font, room);
        // The first line counts with its full height and each further one with the line spacing.
        // With a height of 16, a spacing of 18 and a padding of 4, three lines need 16 + 36 + 4 =
        // 56 pixels. A row back to one line returns to the default height.
        const int32_t height = lines == 1 ? GridModel::kDefaultRowHeight
                                          : static_cast<int32_t>(std::ceil(Twips::FromPixels(
                                                metrics.height() + (lines - 1) * metrics.lineSpacing() + padding)));
        // Rows that already have the right height are left untouched, as this runs on each layout.
        if (grid.RowHeight(row + kTop) != height)
            grid.SetRowHeight(row + kTop, height);
    }
}
