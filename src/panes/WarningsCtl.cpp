/*
 * Turns the calculation's messages into list rows and two tallies, and sums them up in a clickable
 * strip. SetWarnings rebuilds the rows and counts, then the sentence. A click on the strip passes
 * through eventFilter to ToggleExpanded, which flips mExpanded; both the sentence's ending and the
 * layout depend on that flag. Layout reads the strip's height back from the widget, so the
 * constructor must size the strip before the first call.
 */
#include "panes/WarningsCtl.h"

#include "core/GlobalX.h"
#include "core/ScopedCount.h"
#include "core/UxThemeMod.h"
#include "core/Win32API.h"
#include "nutrition/Composition.h"
#include "platform/ControlPlacement.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace Place = ControlPlacement;

namespace {

constexpr double kStripHeight = 300;
constexpr int32_t kListTextColour = 100 + 50 * 256;  // RGB(100, 50, 0)
constexpr int32_t kSummaryColour = 255;              // RGB(255, 0, 0)
const QString kErrorPrefix = QStringLiteral("Error:");

double AtLeastZero(double value)
{
    return std::max(0.0, value);
}

// "1 error", "3 warnings"; nothing for none.
QString CountPhrase(int32_t count, const QString& noun)
{
    // An empty phrase for zero lets WriteSummary join both phrases without testing each count.
    if (count == 0)
        return {};
    return QString::number(count) + QLatin1Char(' ') + noun + (count > 1 ? QStringLiteral("s") : QString());
}

// The nutrient id an item's key carries ("K" and the id); -1 for none.
int32_t NutrientIdOfKey(QString key)
{
    // Every K is removed, wherever it stands: "K12" gives 12, while "K" alone or an empty key
    // fails the conversion and gives -1.
    bool ok = false;
    const int32_t id = key.remove(QLatin1Char('K')).trimmed().toInt(&ok);
    return ok ? id : -1;
}

void SetTextColour(QWidget* widget, int32_t colour)
{
    // List views draw their text with the Text role and labels with WindowText, so both are set to
    // serve either kind of widget.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, GlobalX::ToQColor(colour));
    palette.setColor(QPalette::WindowText, GlobalX::ToQColor(colour));
    widget->setPalette(palette);
}

}  // namespace

WarningsCtl::WarningsCtl(QWidget* parent) : CaptionPane(QStringLiteral("WarningsCtl"), QStringLiteral("Warnings"), parent)
{
    mLBFrame = new QFrame(this);
    mLBFrame->setObjectName(QStringLiteral("LBFrame"));
    mLBFrame->setFrameShape(QFrame::Box);
    mList = new QListWidget(mLBFrame);
    mList->setObjectName(QStringLiteral("List"));
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mSummaryPane = new QWidget(this);
    mSummaryPane->setObjectName(QStringLiteral("SummaryPane"));
    mSummaryPane->setAutoFillBackground(true);
    mSummaryMsg = new QLabel(QStringLiteral("Click to show..."), mSummaryPane);
    mSummaryMsg->setObjectName(QStringLiteral("SummaryMsg"));
    mSummaryMsg->setCursor(Qt::PointingHandCursor);
    mSummaryPane->setCursor(Qt::PointingHandCursor);
    // The label covers the strip and receives its own mouse events, so both need the filter. The
    // list is watched for its loss of focus.
    mSummaryMsg->installEventFilter(this);
    mSummaryPane->installEventFilter(this);
    mList->installEventFilter(this);
    connect(mList, &QListWidget::itemClicked, this, [this] { Q_EMIT Click(); });

    SetTextColour(mList, kListTextColour);
    QPalette strip = mSummaryPane->palette();
    // The strip takes the list's background colour, which shows because autoFillBackground is on.
    strip.setColor(QPalette::Window, mList->palette().color(QPalette::Base));
    mSummaryPane->setPalette(strip);
    SetTextColour(mSummaryMsg, UxThemeMod::UITextColour(1));
    // Only the height matters here; Layout sets the position and width but keeps this height.
    Place::Move(mSummaryPane, 0, 0, 0, kStripHeight);
    mLBFrame->hide();
    Layout();
}

void WarningsCtl::SetWarnings(const CompositionWarningLines* warnings)
{
    mList->clear();
    mLines.clear();
    mErrors = 0;
    mWarnings = 0;
    if (warnings) {
        // Errors first, then the rest, each pass in the items' order.
        for (const bool errors : {true, false}) {
            for (qsizetype i = 0; i < warnings->Items().size(); ++i) {
                const int32_t nutrientId = NutrientIdOfKey(warnings->Keys().value(i));
                // The prefix is tested on each trimmed part, not on the whole item. "Error: no
                // weight|Check yield" adds one error in the first pass and one warning in the
                // second, both with the item's nutrient id.
                for (const QString& part : warnings->Items().at(i).split(QLatin1Char('|'))) {
                    const QString message = part.trimmed();
                    if (message.isEmpty() || message.startsWith(kErrorPrefix) != errors)
                        continue;
                    // Giving the list as parent appends the row and hands over its ownership, so
                    // clear() deletes it on the next call.
                    auto* line = new QListWidgetItem(message, mList);
                    line->setData(Qt::UserRole, nutrientId);
                    mLines.append(message);
                    ++(errors ? mErrors : mWarnings);
                }
            }
        }
    }
    WriteSummary();
}

int32_t WarningsCtl::CurrentNutID() const
{
    const QList<QListWidgetItem*> selected = mList->selectedItems();
    // A selected line whose key held no number also yields -1, so -1 alone does not prove that
    // nothing is selected.
    if (selected.isEmpty())
        return -1;
    return selected.first()->data(Qt::UserRole).toInt();
}

QString WarningsCtl::SummaryText() const
{
    return mSummaryMsg->text();
}

void WarningsCtl::WriteSummary()
{
    QString sentence;
    if (mLines.isEmpty()) {
        sentence = QStringLiteral("There are no errors or warnings.");
    } else {
        // The verb agrees with the phrase that comes first: 1 error and 3 warnings gives "There is
        // 1 error and 3 warnings", 2 errors and 1 warning gives "There are".
        const bool single = mErrors == 1 || (mErrors == 0 && mWarnings == 1);
        const QString joiner = mErrors != 0 && mWarnings != 0 ? QStringLiteral(" and ") : QString();
        sentence = QStringLiteral("There ") + (single ? QStringLiteral("is ") : QStringLiteral("are ")) +
                   CountPhrase(mErrors, QStringLiteral("error")) + joiner +
                   CountPhrase(mWarnings, QStringLiteral("warning")) + QStringLiteral(". ") +
                   (mExpanded ? QStringLiteral("Click here to hide...") : QStringLiteral("Click here to show..."));
    }
    mSummaryMsg->setText(sentence);
    SetTextColour(mSummaryMsg, kSummaryColour);
}

void WarningsCtl::ToggleExpanded()
{
    Handle("SummaryMsg_Click", [this] {
        // The flag changes first because the two calls below read it. Resized comes last, so its
        // listeners find the new height in place.
        mExpanded = !mExpanded;
        WriteSummary();
        Layout();
        Q_EMIT Resized();
    });
}

void WarningsCtl::UserControl_Resize()
{
    Layout();
}

void WarningsCtl::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName != QLatin1String("Font"))
        return;
    FollowAmbientFont();
    SetBackColor(AmbientBackColor());
}

void WarningsCtl::Layout()
{
    // SetHeight can lead back here through UserControl_Resize. The nested call returns at once,
    // and the outer one places the children using the new size.
    if (mLayoutDepth > 0)
        return;
    const double px = std::round(Win32API::TwipsPerPixel());
    const double py = px;
    const double stripHeight = Place::Height(mSummaryPane);
    {
        const ScopedCount layingOut(mLayoutDepth);
        SetHeight(mExpanded ? kExpandedHeight : stripHeight);
    }

    const double left = 2 * px;
    // Two pixels stay free on either side. At 15 twips per pixel, left is 30 and the width is
    // ScaleWidth less 60; a very narrow pane gives 0, not a negative width.
    const double width = AtLeastZero(ScaleWidth() - 4 * px);
    if (mExpanded) {
        // With a scale height of 1000 and a strip of 300, the strip starts at 700. At 15 twips per
        // pixel the frame then runs from 30 for 670, ending where the strip begins.
        const double stripTop = AtLeastZero(ScaleHeight() - stripHeight);
        Place::Move(mSummaryPane, left + 20, stripTop, AtLeastZero(width - 20), stripHeight);
        Place::Move(mLBFrame, left, 2 * py, width, AtLeastZero(stripTop - 2 * py));
        mLBFrame->show();
    } else {
        mLBFrame->hide();
        Place::Move(mSummaryPane, left + 20, 0, AtLeastZero(width - 20), stripHeight);
    }
    // The list is one pixel larger than its frame on every side, so the frame clips its outer
    // edge. The frame must already be placed, as its size is read here.
    Place::Move(mList, -px, -py, Place::Width(mLBFrame) + 2 * px, Place::Height(mLBFrame) + 2 * py);
    Place::Move(mSummaryMsg, 0, 0, Place::Width(mSummaryPane), stripHeight);
}

bool WarningsCtl::eventFilter(QObject* watched, QEvent* event)
{
    // The toggle waits for the release of the left button, and returning true keeps that event
    // from the widget itself.
    if ((watched == mSummaryMsg || watched == mSummaryPane) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        ToggleExpanded();
        return true;
    }
    // Leaving the list drops its selection, so CurrentNutID answers -1 from then on. The event
    // still goes on to the list.
    if (watched == mList && event->type() == QEvent::FocusOut) {
        mList->clearSelection();
        mList->setCurrentItem(nullptr);
    }
    return CaptionPane::eventFilter(watched, event);
}

void WarningsCtl::paintEvent(QPaintEvent* event)
{
    // The strip and the list draw the pane; no caption behind them.
    UserControl::paintEvent(event);
}
