#pragma once
// The graph component inside KVGraph: one data set of points counted from 1,
// each with a value, a category label, a value label and a colour (an index
// into the palette below), drawn with Qt Charts as vertical bars, horizontal
// bars or a pie over a value axis from 0 to YAxisMax, labelled as
// percentages ("0%": a value of 1 reads 100%).
//
// The plotting fills the data set through the current point (ThisPoint), as
// the graph control's members are named, and Redraw draws it; the drawing
// never feeds back into the data, so what was plotted can always be read
// back from here.
//
// Graph types 2 and 4 (3D pie, 3D bars) keep their meaning for the stored
// style, the menu and the axis rule, but are drawn as their 2D forms: Qt
// Charts draws no depth.

#include "reports/KVGraphPicture.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class QChart;
class QChartView;

// One point of the data set.
struct KVGraphPoint
{
    double value = 0.0;
    QString label;       // the category label, under a bar or beside a slice
    QString valueLabel;  // shown at the end of the bar
    QString toolTip;     // the whole name, shown where the pointer rests on the bar or its label
    int16_t colour = 0;  // an index into KVGraphChart::kPalette
    int16_t pattern = 0; // 0 solid; other numbers hatch the bar
};

class KVGraphChart : public QWidget
{
    Q_OBJECT
public:
    // The sixteen colours a point's colour index chooses from. The plotting
    // gives them their meaning: 2 falls short of a minimum or passes a
    // maximum, 3 meets a minimum or keeps within a maximum, 8 is unknown,
    // 15 a value given as a word, 7 and 12 a goal met and missed, 13 and 14
    // the energy point, 9 to 12 the shares of energy.
    static constexpr int kPaletteSize = 16;
    static constexpr std::array<uint32_t, kPaletteSize> kPalette = {
        0x000000,  //  0 black
        0x1F4E9A,  //  1 dark blue
        0xD1342F,  //  2 red
        0x2E9E4F,  //  3 green
        0x7A3E9D,  //  4 purple
        0x00838F,  //  5 teal
        0x8D6E63,  //  6 brown
        0x43A047,  //  7 leaf green
        0x9E9E9E,  //  8 grey
        0x3F7FD1,  //  9 blue
        0xF2A33A,  // 10 amber
        0x7CB342,  // 11 light green
        0xE4572E,  // 12 orange red
        0xB39DDB,  // 13 lavender
        0xFBC02D,  // 14 gold
        0xBDBDBD,  // 15 light grey
    };

    // Graph types.
    static constexpr int16_t kPie2D = 1;
    static constexpr int16_t kPie3D = 2;
    static constexpr int16_t kBar2D = 3;
    static constexpr int16_t kBar3D = 4;
    // Graph styles of the bar types; the pie command sets kPieStyle.
    static constexpr int16_t kVerticalBars = 0;
    static constexpr int16_t kHorizontalBars = 1;
    static constexpr int16_t kPieStyle = 4;
    // Grid styles: lines across the plot where the bit is set.
    static constexpr int16_t kHorizontalGridLines = 1;
    static constexpr int16_t kVerticalGridLines = 2;

    explicit KVGraphChart(QWidget* parent = nullptr);
    ~KVGraphChart() override;

    // ---- The kind of graph ----
    // Types 1 and 2 are drawn as a pie, any other as bars.
    int16_t GraphType() const { return mGraphType; }
    void SetGraphType(int16_t type) { mGraphType = type; }
    // Bars run horizontally in style 1, vertically in any other.
    int16_t GraphStyle() const { return mGraphStyle; }
    void SetGraphStyle(int16_t style) { mGraphStyle = style; }
    int16_t GridStyle() const { return mGridStyle; }
    void SetGridStyle(int16_t style) { mGridStyle = style; }
    // No frame (0) or a thin one (1) around the graph.
    int16_t BorderStyle() const { return mBorderStyle; }
    void SetBorderStyle(int16_t style);

    // Where the chart draws its bars or pie, in the control's pixels; empty
    // before the first plot.
    QRectF PlotArea() const;

    // ---- The value axis ----
    // The maximum, as a fraction (1 is 100%).
    double YAxisMax() const { return mYAxisMax; }
    void SetYAxisMax(double maximum) { mYAxisMax = maximum; }
    // The number of steps between 0 and the maximum.
    int32_t YAxisTicks() const { return mYAxisTicks; }
    void SetYAxisTicks(int32_t ticks) { mYAxisTicks = ticks; }

    // ---- The data set ----
    // Growing adds empty points; shrinking drops the points past the count.
    int32_t NumPoints() const { return static_cast<int32_t>(mPoints.size()); }
    void SetNumPoints(int32_t count);
    // The current point, counted from 1, which the members below read and
    // write; one outside 1 to NumPoints raises the invalid-call error.
    int32_t ThisPoint() const { return mThisPoint; }
    void SetThisPoint(int32_t point) { mThisPoint = point; }
    double GraphData() const;
    void SetGraphData(double value);
    QString LabelText() const;
    void SetLabelText(const QString& text);
    QString DataLabelText() const;
    void SetDataLabelText(const QString& text);
    QString ToolTipText() const;
    void SetToolTipText(const QString& text);
    int16_t ColorData() const;
    void SetColorData(int16_t colour);
    int16_t PatternData() const;
    void SetPatternData(int16_t pattern);
    // A point by its number, whatever the current point is.
    double Data(int32_t point) const;
    void SetData(int32_t point, double value);
    void SetDataLabelText(int32_t point, const QString& text);
    const KVGraphPoint& Point(int32_t point) const;

    // Titles above and below the plot; empty ones take no room.
    QString TopTitle() const { return mTopTitle; }
    void SetTopTitle(const QString& text) { mTopTitle = text; }
    QString BottomTitle() const { return mBottomTitle; }
    void SetBottomTitle(const QString& text) { mBottomTitle = text; }

    // Draws the data set as it now stands.
    void Redraw();
    // The drawing at the component's size (a default size while it has
    // none), or at the given size in pixels.
    KVGraphPicture Picture() const;
    KVGraphPicture Picture(const QSizeF& size) const;

    // What the last Redraw drew: "Vertical bars", "Horizontal bars" or
    // "Pie" ("" before the first), and the value axis's labels, from 0 up.
    QString DrawnAs() const { return mDrawnAs; }
    QStringList ValueAxisLabels() const;

    // The point whose bar or category label lies at the position in the
    // control's pixels, counted from 1; 0 over none, or over a pie.
    int32_t PointAt(const QPoint& position) const;

    // A fraction as the value axis writes it: 1.25 reads "125%".
    static QString PercentText(double fraction);

Q_SIGNALS:
    // A mouse button went down on the graph.
    void MouseDown(Qt::MouseButton button, const QPoint& globalPosition);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KVGraphPoint& Current();
    const KVGraphPoint& Current() const;
    KVGraphPoint& At(int32_t point);
    bool IsPie() const { return mGraphType == kPie2D || mGraphType == kPie3D; }
    // Puts a new, empty chart in the view in place of the last one.
    void ReplaceChart();
    // Puts the series, axes and texts of the data set into the chart.
    void Populate(QChart& chart) const;
    // Sets the value labels beside the bars, once the chart is laid out.
    void PlaceValueLabels(QChart& chart) const;

    int16_t mGraphType = kBar2D;
    int16_t mGraphStyle = kHorizontalBars;
    int16_t mGridStyle = kVerticalGridLines;
    int16_t mBorderStyle = 0;
    double mYAxisMax = 3.0;
    int32_t mYAxisTicks = 10;
    std::vector<KVGraphPoint> mPoints = std::vector<KVGraphPoint>(5);
    int32_t mThisPoint = 1;
    QString mTopTitle;
    QString mBottomTitle;
    QString mDrawnAs;
    QChartView* mView;
    QChart* mChart;
};
