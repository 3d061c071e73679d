/*
 * Keeps a vector of points and turns it into Qt Charts items on demand: the data, title and axis
 * setters just store values, and nothing on screen follows until Redraw. Redraw puts a fresh chart
 * in the view, fills it with Populate, forces the layout and then sets the value labels, which
 * need the finished plot area. Picture takes the same path on a temporary chart and scene, so it
 * shows the data as it stands now and leaves the visible chart alone. Mouse and tooltip handling
 * goes the other way, from a pixel through the drawn chart's coordinates back to a point number.
 */
#include "reports/KVGraphChart.h"

#include "core/DebugMod.h"
#include "core/KvError.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHelpEvent>
#include <QHorizontalStackedBarSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>
#include <map>

namespace {

const QString kChartModule = QStringLiteral("KVGraphChart");

// The texts the chart gets beside its series carry this mark, so that the
// next drawing finds and replaces them.
constexpr int kChartTextKey = 0;
// Both marks must stay non-empty and different: RemoveMarkedTexts knows the added texts by a
// non-empty mark, and MarkedTexts tells the two kinds apart by it.
const QString kValueLabelMark = QStringLiteral("value label");
const QString kBottomTitleMark = QStringLiteral("bottom title");

// The size a picture is laid out at when the component has no size yet.
constexpr QSizeF kDefaultPictureSize(640.0, 400.0);
constexpr int kChartMargin = 6;
constexpr int kValueLabelGap = 3;
constexpr double kBarWidth = 0.6;
constexpr double kPieSize = 0.7;

// The hatches of bar patterns 1, 2, ...; pattern 0 is a solid bar.
constexpr Qt::BrushStyle kChartPatterns[] = {Qt::BDiagPattern, Qt::FDiagPattern, Qt::DiagCrossPattern,
                                             Qt::HorPattern,   Qt::VerPattern,    Qt::CrossPattern};

// Wraps the index instead of rejecting it: 17 gives entry 1, and -1, turned into a huge unsigned
// number, gives entry 15 because the palette has 16 entries.
QColor PaletteColour(int16_t index)
{
    const size_t i = static_cast<size_t>(index) % KVGraphChart::kPalette.size();
    return QColor::fromRgb(static_cast<QRgb>(KVGraphChart::kPalette[i]));
}

QBrush PointBrush(const KVGraphPoint& point)
{
    // Zero and negative patterns are solid. Others count from 1 into the six hatches and start
    // over after the last: pattern 1 gives entry 0, pattern 7 gives (7 - 1) % 6 = 0 again.
    if (point.pattern <= 0)
        return QBrush(PaletteColour(point.colour));
    const size_t hatch = static_cast<size_t>(point.pattern - 1) % std::size(kChartPatterns);
    return QBrush(PaletteColour(point.colour), kChartPatterns[hatch]);
}

// The categories of a bar axis must differ from each other: a label met
// again gets zero-width spaces after it, which nobody sees.
QStringList DistinctCategories(const std::vector<KVGraphPoint>& points)
{
    // The list keeps one entry per point in point order, so category n belongs to mPoints[n].
    // Three points labelled "Fat" get "Fat" with no, one and two added spaces; several empty
    // labels are told apart in the same way.
    QStringList categories;
    for (const KVGraphPoint& point : points) {
        QString label = point.label;
        while (categories.contains(label))
            label += QChar(0x200B);
        categories.append(label);
    }
    return categories;
}

void RemoveMarkedTexts(QChart& chart)
{
    // childItems returns a list of its own, so deleting an item, which takes it out of its parent,
    // does not disturb the loop.
    const QList<QGraphicsItem*> children = chart.childItems();
    for (QGraphicsItem* item : children) {
        // An item without data under this key returns an empty string, so the chart's own children
        // are left in place.
        if (!item->data(kChartTextKey).toString().isEmpty())
            delete item;
    }
}

QGraphicsSimpleTextItem* NewChartText(QChart& chart, const QString& text, const QString& mark, const QFont& font)
{
    // The chart as parent owns the text and deletes it with itself; positions given to the text
    // are in the chart's coordinates.
    auto* item = new QGraphicsSimpleTextItem(text, &chart);
    item->setData(kChartTextKey, mark);
    item->setFont(font);
    item->setZValue(10);
    return item;
}

// Items of equal z value are listed in the order they were added, so the value labels come back in
// point order; PlaceValueLabels relies on that. The cast below holds because NewChartText, which
// sets the marks, creates nothing but simple text items.
QList<QGraphicsSimpleTextItem*> MarkedTexts(const QChart& chart, const QString& mark)
{
    QList<QGraphicsSimpleTextItem*> texts;
    for (QGraphicsItem* item : chart.childItems()) {
        if (item->data(kChartTextKey).toString() == mark)
            texts.append(static_cast<QGraphicsSimpleTextItem*>(item));
    }
    return texts;
}

}  // namespace

QRectF KVGraphChart::PlotArea() const { return mChart ? mChart->plotArea() : QRectF(); }

KVGraphChart::KVGraphChart(QWidget* parent) : QWidget(parent), mView(new QChartView(this)), mChart(nullptr)
{
    DebugMod::Proc trace(21101101);
    setObjectName(QStringLiteral("GraphCtrl"));
    mView->setRenderHint(QPainter::Antialiasing);
    mView->setFrameShape(QFrame::NoFrame);
    // Mouse and tooltip events of a scroll area arrive at its viewport, so the filter has to sit
    // there and not on the view itself.
    mView->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
    // From here on mChart is set; resizeEvent and Redraw use it without a null check.
    ReplaceChart();
}

void KVGraphChart::ReplaceChart()
{
    // Each drawing starts on a chart of its own: a chart whose axes are
    // taken away and added again keeps drawing the old ones.
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    // The chart, and so its view, is as large as the graph's place however
    // small: its own least size would carry the view past the control.
    chart->setMinimumSize(1, 1);
    QChart* old = mChart;
    mView->setChart(chart);
    mChart = chart;
    // The plot area can move after a drawing, for example on a later layout pass, and the labels
    // must follow. The lambda holds the chart it was connected for, so a late signal from a
    // replaced chart does not touch the new one.
    connect(chart, &QChart::plotAreaChanged, this, [this, chart] { PlaceValueLabels(*chart); });
    // setChart hands ownership of the previous chart back to the caller, so it has to be deleted
    // here. deleteLater puts that off until control returns to the event loop.
    if (old)
        old->deleteLater();
}

KVGraphChart::~KVGraphChart() = default;

void KVGraphChart::SetBorderStyle(int16_t style)
{
    mBorderStyle = style;
    mView->setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::Box);
}

// ---- The data set ----------------------------------------------------------------------------

void KVGraphChart::SetNumPoints(int32_t count)
{
    // The check has to come before the cast, where -1 would become a huge size. ThisPoint is not
    // adjusted on shrinking: after going from 5 points to 3 with ThisPoint at 5, the next use of
    // the current point raises the error.
    if (count < 0)
        Err::Raise(ErrNo::InvalidCall, kChartModule, QStringLiteral("Invalid number of points: %1").arg(count));
    mPoints.resize(static_cast<size_t>(count));
}

KVGraphPoint& KVGraphChart::At(int32_t point)
{
    // The one range check behind all access by point number: with 5 points, 1 to 5 pass, while 0
    // and 6 raise. In an empty data set every number raises.
    if (point < 1 || point > NumPoints())
        Err::Raise(ErrNo::InvalidCall, kChartModule,
                   QStringLiteral("Point %1 is outside the graph's %2 points").arg(point).arg(NumPoints()));
    return mPoints[static_cast<size_t>(point - 1)];
}

// Borrows the check in At; the cast does no harm because At changes nothing and the result is
// handed out as const.
const KVGraphPoint& KVGraphChart::Point(int32_t point) const { return const_cast<KVGraphChart*>(this)->At(point); }

// The current point is checked when it is used, not when it is set, so ThisPoint may be set before
// the data set has grown to hold it.
KVGraphPoint& KVGraphChart::Current() { return At(mThisPoint); }

const KVGraphPoint& KVGraphChart::Current() const { return Point(mThisPoint); }

double KVGraphChart::GraphData() const { return Current().value; }

void KVGraphChart::SetGraphData(double value) { Current().value = value; }

QString KVGraphChart::LabelText() const { return Current().label; }

void KVGraphChart::SetLabelText(const QString& text) { Current().label = text; }

QString KVGraphChart::DataLabelText() const { return Current().valueLabel; }

void KVGraphChart::SetDataLabelText(const QString& text) { Current().valueLabel = text; }

QString KVGraphChart::ToolTipText() const { return Current().toolTip; }

void KVGraphChart::SetToolTipText(const QString& text) { Current().toolTip = text; }

int16_t KVGraphChart::ColorData() const { return Current().colour; }

void KVGraphChart::SetColorData(int16_t colour) { Current().colour = colour; }

int16_t KVGraphChart::PatternData() const { return Current().pattern; }

void KVGraphChart::SetPatternData(int16_t pattern) { Current().pattern = pattern; }

double KVGraphChart::Data(int32_t point) const { return Point(point).value; }

void KVGraphChart::SetData(int32_t point, double value) { At(point).value = value; }

void KVGraphChart::SetDataLabelText(int32_t point, const QString& text) { At(point).valueLabel = text; }

// ---- Drawing ---------------------------------------------------------------------------------

QString KVGraphChart::PercentText(double fraction)
{
    // Halves round away from zero, so 0.125 reads "13%". A small negative such as -0.004 rounds to
    // negative zero, which the next line replaces by plain 0 to keep a minus sign out of the text.
    const double percent = std::round(fraction * 100.0);
    return QString::number(percent == 0.0 ? 0.0 : percent, 'f', 0) + QLatin1Char('%');
}

QStringList KVGraphChart::ValueAxisLabels() const
{
    // Worked out from the settings, not read from the chart, so the step count must be bounded as
    // in Populate. With a maximum of 3.0 and 10 ticks this gives 11 labels: "0%", "30%" and so on
    // to "300%". A tick count of 0 or less acts as 1.
    const int32_t steps = std::max(mYAxisTicks, 1);
    QStringList labels;
    for (int32_t step = 0; step <= steps; ++step)
        labels.append(PercentText(mYAxisMax * step / steps));
    return labels;
}

void KVGraphChart::Populate(QChart& chart) const
{
    // The series go first, since they are attached to the axes. removeAllSeries deletes the
    // series, but removeAxis hands the axis back to the caller, hence the delete in the loop.
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
    RemoveMarkedTexts(chart);
    chart.setTitle(mTopTitle);
    chart.setTitleFont(font());
    // The bottom title is a loose text the chart's layout knows nothing of, so the margin makes
    // its room. With a font height of 15 the extra room is 21 and the whole bottom margin 27;
    // PlaceValueLabels puts the text there.
    const int bottomRoom = mBottomTitle.isEmpty() ? 0 : QFontMetrics(font()).height() + kChartMargin;
    chart.setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin + bottomRoom));
    if (!mBottomTitle.isEmpty())
        NewChartText(chart, mBottomTitle, kBottomTitleMark, font());

    if (IsPie()) {
        auto* pie = new QPieSeries;
        pie->setPieSize(kPieSize);
        for (const KVGraphPoint& point : mPoints) {
            // A pie cannot show a negative share, so such a value counts as 0; the stored point
            // keeps its value.
            QPieSlice* slice = pie->append(point.label, std::max(point.value, 0.0));
            slice->setBrush(PointBrush(point));
            slice->setPen(QPen(Qt::white));
            slice->setLabelFont(font());
            slice->setLabelVisible(!point.label.isEmpty());
        }
        chart.addSeries(pie);
        // A pie has no axes and gets no value labels, so everything below is for bars.
        return;
    }

    const bool horizontal = mGraphStyle == kHorizontalBars;
    // Each bar takes the colour of its point: the points of one colour and
    // pattern form one set, holding 0 at every other point, and the sets
    // are stacked, so each category shows its one bar.
    QAbstractBarSeries* bars = horizontal ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries)
                                          : static_cast<QAbstractBarSeries*>(new QStackedBarSeries);
    bars->setBarWidth(kBarWidth);
    // Owns nothing: the sets pass to the series when they are appended below. The sorted key gives
    // the same order of sets for the same data.
    std::map<std::pair<int16_t, int16_t>, QBarSet*> sets;
    const int count = NumPoints();
    for (int n = 0; n < count; ++n) {
        const KVGraphPoint& point = mPoints[static_cast<size_t>(n)];
        // A reference into the map: a new key starts as a null pointer, and the assignment below
        // stores the new set in the map itself.
        QBarSet*& set = sets[{point.colour, point.pattern}];
        if (!set) {
            set = new QBarSet(QString());
            set->setBrush(PointBrush(point));
            set->setPen(Qt::NoPen);
            for (int i = 0; i < count; ++i)
                set->append(0.0);
        }
        // Values are plotted in percent to match the axis range. Points of 1.0, 0.4 and 0.8 in
        // colours 3, 2 and 3 give colour 2 the set 0, 40, 0 and colour 3 the set 100, 0, 80, so at
        // each position just one set adds length.
        set->replace(n, point.value * 100.0);
    }
    for (const auto& entry : sets)
        bars->append(entry.second);
    chart.addSeries(bars);

    auto* categories = new QBarCategoryAxis;
    categories->append(DistinctCategories(mPoints));
    categories->setLabelsFont(font());
    // A nutrient's name stays readable in a low graph, where its line of
    // text is a little higher than its bar's share of the height.
    categories->setTruncateLabels(false);
    auto* values = new QValueAxis;
    const int32_t steps = std::max(mYAxisTicks, 1);
    values->setRange(0.0, mYAxisMax * 100.0);
    // Qt counts the ticks at both ends, so 10 steps need 11 ticks; over a range of 0 to 300 they
    // stand 30 apart.
    values->setTickCount(steps + 1);
    values->setLabelFormat(QStringLiteral("%.0f%%"));
    values->setLabelsFont(font());
    const bool horizontalLines = (mGridStyle & kHorizontalGridLines) != 0;
    const bool verticalLines = (mGridStyle & kVerticalGridLines) != 0;
    // An axis draws its grid lines at right angles to itself. The value axis lies at the bottom
    // for horizontal bars, so its lines are the vertical ones; for vertical bars it stands at the
    // left and the two bits change places.
    values->setGridLineVisible(horizontal ? verticalLines : horizontalLines);
    categories->setGridLineVisible(horizontal ? horizontalLines : verticalLines);
    if (horizontal) {
        // The first point at the top, as the list is read.
        categories->setReverse(true);
        chart.addAxis(values, Qt::AlignBottom);
        chart.addAxis(categories, Qt::AlignLeft);
    } else {
        chart.addAxis(categories, Qt::AlignBottom);
        chart.addAxis(values, Qt::AlignLeft);
    }
    // Series and axes must both be in the chart before they can be attached, so this stays after
    // addSeries and addAxis.
    bars->attachAxis(categories);
    bars->attachAxis(values);
    // Points with an empty value label get a text too: PlaceValueLabels matches label n to point n
    // and gives up when the counts differ.
    for (const KVGraphPoint& point : mPoints)
        NewChartText(chart, point.valueLabel, kValueLabelMark, font());
}

// Needs a laid-out chart, since all positions come from its plot area. It can run again at any
// later time, as it moves the existing texts and creates none.
void KVGraphChart::PlaceValueLabels(QChart& chart) const
{
    const QRectF area = chart.plotArea();
    // Comes before the early return so that a pie's bottom title is placed as well.
    for (QGraphicsSimpleTextItem* title : MarkedTexts(chart, kBottomTitleMark)) {
        const QRectF box = title->boundingRect();
        const QRectF whole = chart.rect();
        title->setPos(whole.left() + (whole.width() - box.width()) / 2, whole.bottom() - kChartMargin - box.height());
    }
    const QList<QAbstractSeries*> series = chart.series();
    const QList<QGraphicsSimpleTextItem*> labels = MarkedTexts(chart, kValueLabelMark);
    // A new chart has no series yet, and series.first() needs one. The counts differ when
    // SetNumPoints was called after the last drawing; the labels then stay put until the next
    // Redraw.
    if (series.isEmpty() || labels.size() != NumPoints() || IsPie())
        return;
    const bool horizontal = mGraphStyle == kHorizontalBars;
    for (int n = 0; n < labels.size(); ++n) {
        QGraphicsSimpleTextItem* label = labels[n];
        // Same percent scale as the bars. A negative value puts its label at the zero line.
        const double value = std::max(mPoints[static_cast<size_t>(n)].value * 100.0, 0.0);
        // On the category axis, bar n is centred on the whole number n, so this is the middle of
        // the bar's end.
        const QPointF end = horizontal ? chart.mapToPosition(QPointF(value, n), series.first())
                                       : chart.mapToPosition(QPointF(n, value), series.first());
        const QRectF box = label->boundingRect();
        QPointF at = horizontal ? QPointF(end.x() + kValueLabelGap, end.y() - box.height() / 2)
                                : QPointF(end.x() - box.width() / 2, end.y() - kValueLabelGap - box.height());
        // A bar past the axis maximum is cut at the plot's edge; its label
        // stays inside.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - box.width())));
        // The inner max keeps the upper bound from falling below the lower, which std::clamp does
        // not allow. With a plot from 10 to 20 and a text 15 high, the upper bound would be 5; it
        // becomes 10, and the text starts at the top edge.
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - box.height())));
        label->setPos(at);
    }
}

void KVGraphChart::Redraw()
{
    DebugMod::Proc trace(21101102);
    ReplaceChart();
    Populate(*mChart);
    // Records what was drawn, so a later change of type or style does not show here until the next
    // Redraw.
    mDrawnAs = IsPie() ? QStringLiteral("Pie")
                       : (mGraphStyle == kHorizontalBars ? QStringLiteral("Horizontal bars")
                                                         : QStringLiteral("Vertical bars"));
    // Layouts are otherwise worked out later, from the event loop; without this the labels would
    // be placed by a plot area that does not yet allow for the new axes and titles.
    mChart->layout()->activate();
    PlaceValueLabels(*mChart);
}

KVGraphPicture KVGraphChart::Picture() const
{
    return Picture(width() > 0 && height() > 0 ? QSizeF(size()) : kDefaultPictureSize);
}

KVGraphPicture KVGraphChart::Picture(const QSizeF& size) const
{
    DebugMod::Proc trace(21101103);
    // The scene takes ownership of the chart added to it, so both go away on return; by then the
    // drawing has been recorded in the picture.
    QGraphicsScene scene;
    auto* chart = new QChart;
    scene.addItem(chart);
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    Populate(*chart);
    // No signal is connected for this chart, so the layout has to be forced and the labels placed
    // by hand before rendering.
    chart->layout()->activate();
    PlaceValueLabels(*chart);
    QPicture picture;
    {
        // The inner block ends the painter before the picture is used, since the recording is
        // complete only then.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        // Source and target are the same rectangle, so the scene is recorded at a scale of 1.
        scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    }
    return KVGraphPicture(picture, size);
}

// ---- Events ----------------------------------------------------------------------------------

void KVGraphChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The value labels and the bottom title are not part of the chart's layout, so a change of
    // size has to move them explicitly.
    PlaceValueLabels(*mChart);
}

int32_t KVGraphChart::PointAt(const QPoint& position) const
{
    if (!mChart || IsPie() || mPoints.empty())
        return 0;
    // Goes from the control to the view, then to the scene and then to the chart, whose
    // coordinates plotArea and mapToValue use.
    const QPointF at = mChart->mapFromScene(mView->mapToScene(mView->mapFrom(this, position)));
    const QRectF area = mChart->plotArea();
    const bool horizontal = mGraphStyle == kHorizontalBars;
    // Each point has a band of the plot across the category axis; its label
    // stands beside the band, outside the plot.
    const double from = horizontal ? area.top() : area.left();
    const double length = horizontal ? area.height() : area.width();
    const double along = horizontal ? at.y() : at.x();
    // The side past the plot's far end is left out, while the side with the category labels
    // counts: left of the plot for horizontal bars, below it for vertical ones. Within a band the
    // empty space past the bar's end counts too.
    const bool beyond = horizontal ? at.x() > area.right() : at.y() < area.top();
    if (length <= 0 || along < from || along >= from + length || beyond || mChart->series().isEmpty())
        return 0;
    // The category the chart itself draws there (point n is category n - 1):
    // horizontal bars run from the bottom up, whatever their labels' order.
    const QPointF value = mChart->mapToValue(at, mChart->series().first());
    // Category n covers n - 0.5 to n + 0.5, so adding a half and rounding down finds it: 1.7 gives
    // category 2, which is point 3, and -0.3 gives category 0, which is point 1.
    const int32_t category = static_cast<int32_t>(std::floor((horizontal ? value.y() : value.x()) + 0.5));
    // The data set may have shrunk since the chart was drawn, so a category it no longer holds
    // gives 0.
    return category >= 0 && category < NumPoints() ? category + 1 : 0;
}

bool KVGraphChart::eventFilter(QObject* watched, QEvent* event)
{
    // The press is reported but not consumed: it goes on to the base filter below, and the view
    // still gets it.
    if (watched == mView->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        Q_EMIT MouseDown(press->button(), press->globalPosition().toPoint());
    }
    if (watched == mView->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The event's position is relative to the viewport, while PointAt expects the control's
        // pixels.
        const int32_t point = PointAt(mView->viewport()->mapTo(this, help->pos()));
        // Read from the data set, not from the chart, so a changed tip shows without a Redraw. No
        // point and an empty tip are treated alike: both hide a tip still on show.
        const QString tip = point > 0 ? mPoints[static_cast<size_t>(point - 1)].toolTip : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, mView->viewport());
        // Consumes the event, so the view's own tooltip handling does not run after this one.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
