// KVGraph: the modes, the plotting of each mode and the value axis.

#include "reports/KVGraph.h"

#include "core/DebugMod.h"
#include "core/Rounding.h"
#include "core/WER.h"
#include "grid/window/Summaries2Sources.h"
#include "nutrition/CalcFunctions.h"
#include "panes/Summaries2.h"
#include "reports/KVGraphChart.h"

#include <QLabel>

#include <algorithm>
#include <limits>

namespace {

struct GraphModeRow
{
    const char* key;
    const char* caption;
};

// In the order the keys are matched.
constexpr GraphModeRow kGraphModes[] = {
    {"RDI", "Recommended Dietary Intakes"},
    {"PFCA", "Percent Energy Derived From Protein, Fat, Carbohydrate, Alcohol"},
    {"PMS", "Percent Poly, Mono, Saturated Fats"},
    {"Goals", "Goals"},
    {"MinGoal", "Minimum Goals"},
    {"MaxGoal", "Maximum Goals"},
    {"EAR", "Estimated Average Requirement"},
    {"AI", "Adequate Intake"},
    {"SDTMin", "Suggested Dietary Target - Minimum"},
    {"SDTMax", "Suggested Dietary Target - Maximum"},
    {"EER", "Estimated Energy Requirements"},
    {"UL", "Upper Level of Intake"},
};

// The modes that plot each nutrient as a percentage of one reference. A
// minimum kind is met at 100 % and above, a maximum kind kept below 100 %.
struct ReferenceModeRow
{
    // The same key as in kGraphModes. The two tables are searched separately, so a new reference
    // mode needs a row in both.
    const char* key;
    GraphReference reference;
    bool isMaximum;
    // Puts an energy point first, before the catalogue's entries. Its percentage is of the energy
    // requirement in use, not of the mode's reference.
    bool hasEnergyPoint;
};

constexpr ReferenceModeRow kReferenceModes[] = {
    {"RDI", GraphReference::RDI, false, true},       {"EAR", GraphReference::EAR, false, true},
    {"AI", GraphReference::AI, false, false},        {"UL", GraphReference::UL, true, false},
    {"SDTMin", GraphReference::SDTMin, false, false}, {"SDTMax", GraphReference::SDTMax, true, false},
    {"MinGoal", GraphReference::MinGoal, false, false}, {"MaxGoal", GraphReference::MaxGoal, true, false},
};

// The three shares of fat, in the order plotted.
struct FatShareRow
{
    int32_t nutrientId;
    const char* label;
    int16_t colour;
};

constexpr FatShareRow kFatShares[] = {
    {1017, "Polyunsaturated", 14},
    {1016, "Monounsaturated", 7},
    {1018, "Saturated", 12},
};

// The colours of the plotted points (indices of the palette).
constexpr int16_t kWordCodedColour = 15;
constexpr int16_t kUnknownColour = 8;
// For a maximum kind this and kMetColour change places, so it then marks a value at or over the
// maximum.
constexpr int16_t kShortColour = 2;
constexpr int16_t kMetColour = 3;
constexpr int16_t kEnergyBelowZeroColour = 13;
constexpr int16_t kEnergyColour = 14;
constexpr int16_t kGoalMissedColour = 12;
constexpr int16_t kGoalMetColour = 7;
constexpr int16_t kFirstEnergyRatioColour = 8;  // plus the point's number
constexpr float kFullReference = 100.0f;

// A name longer than this is shown by its short name, when it has one.
constexpr int kLongestShownName = 10;

const QString kUnknownText = QStringLiteral("?");

bool SameKey(const QString& key, const char* mode) { return key.compare(QLatin1String(mode), Qt::CaseInsensitive) == 0; }

QString PercentLabel(float percentage) { return CalcFunctions::FormatValueDP(percentage, kUnknownText, 0, -1); }

// A long name gives way to the short one, unless that is the catalogue's
// shorthand of the entry.
QString PointName(const nutrient& entry)
{
    // The length test is strict: a name of 10 characters is shown in full, one of 11 gives way,
    // and a long name without a short one stays as it is.
    if (entry.name.length() > kLongestShownName && !entry.ShortName.isEmpty())
        return entry.DisplayName(entry.ShortName);
    return entry.name;
}

// A point's name and, for where its label is cut or short, the entry's full
// name with its unit.
void LabelPoint(KVGraphChart& graph, const QString& label, const nutrient& entry)
{
    // Both calls act on the chart's current point, so SetThisPoint must come before this function.
    graph.SetLabelText(label);
    graph.SetToolTipText(entry.FullName.isEmpty() ? entry.name : entry.FullName);
}

// The requirement in use as the energy point names it: the estimated
// energy requirement at the person's weight, or at the weight of a BMI of
// 22, as the person pane names them.
QString RequirementShorthand(bool atEnteredWeight)
{
    return atEnteredWeight ? QStringLiteral("EER") : QStringLiteral("EER at BMI 22");
}

// The energy point's tip: the entry's name, and the requirement's
// shorthand in words.
QString EnergyToolTip(const QString& name, bool atEnteredWeight)
{
    // The second line uses two sets of names: the shorthand shown to the user, and the codes EER
    // and DEER by which Summaries2 is asked for the words.
    return name + QLatin1Char('\n') + RequirementShorthand(atEnteredWeight) + QStringLiteral(": ") +
           Summaries2::EnergyRequirementInWords(atEnteredWeight ? QStringLiteral("EER") : QStringLiteral("DEER"));
}

// The energy point's value against the requirement in use.
QString EnergyDataLabel(float percentage, bool atEnteredWeight)
{
    const QString requirement = RequirementShorthand(atEnteredWeight);
    if (CalcFunctions::IsUnknown(percentage))
        return QStringLiteral("% of ") + requirement + QStringLiteral(" unknown");
    return PercentLabel(percentage) + QStringLiteral("% of ") + requirement;
}

// The null test comes first, so that an empty entry is passed over before its flags are read.
bool IsPlottable(const NutrientRef& entry) { return entry && entry->IsEnabledForView && entry->IsEnabledForDB; }

// The source of a graph plotted without a document window: no catalogue,
// and every value unknown.
KVGraphDocSource& NoDocument()
{
    static KVGraphDocSource none(nullptr);
    return none;
}

// A point added past the ones plotted, to keep a graph's minimum number of
// points, shows nothing.
void ClearPoint(KVGraphChart& graph, int32_t point)
{
    // This point stays the current one, so a caller that goes on writing must select its own point
    // again.
    graph.SetThisPoint(point);
    graph.SetLabelText(QString());
    graph.SetDataLabelText(QString());
    graph.SetToolTipText(QString());
    graph.SetGraphData(0.0);
    graph.SetColorData(0);
    graph.SetPatternData(0);
}

// Makes room for point n.
void EnsurePoint(KVGraphChart& graph, int32_t point)
{
    // Only grows the chart. Points left from a longer earlier plot stay until the plotting method
    // sets the final number.
    if (graph.NumPoints() < point)
        graph.SetNumPoints(point);
}

}  // namespace

// ---- The mode --------------------------------------------------------------------------------

void KVGraph::SetGraphMode(const QString& key)
{
    DebugMod::Proc trace(21101001);
    const auto row = std::find_if(std::begin(kGraphModes), std::end(kGraphModes),
                                  [&](const GraphModeRow& mode) { return SameKey(key, mode.key); });
    // An unknown key is reported and leaves the caption, the mode and the style as they were.
    if (row == std::end(kGraphModes)) {
        WER::FatalError(QStringLiteral("KVG872873-") + key + QLatin1Char('*'), true);
        return;
    }
    mUi.GraphLabel->setText(QString::fromLatin1(row->caption));
    // Set before LoadStyle, which builds the settings section from it and picks the defaults by
    // it.
    mGraphMode = key;
    LoadStyle();
}

QString KVGraph::ModeInWords(const QString& key)
{
    const auto row = std::find_if(std::begin(kGraphModes), std::end(kGraphModes),
                                  [&](const GraphModeRow& mode) { return SameKey(key, mode.key); });
    return row == std::end(kGraphModes) ? QString() : QString::fromLatin1(row->caption);
}

bool KVGraph::IsMode(const char* key) const { return SameKey(mGraphMode, key); }

// ---- Plot ------------------------------------------------------------------------------------

void KVGraph::Plot(KalorvaneCC1* window) { Plot(std::make_shared<KVGraphDocSource>(window)); }

// Picks the plotting method by the mode. Each one fills the hidden chart and sets plotted, which
// decides between the graph and the label shown in its place. Plotted is emitted either way, so a
// listener must not take it to mean that a graph is visible.
void KVGraph::Plot(std::shared_ptr<KVGraphSource> source)
{
    DebugMod::Proc trace(21101002);
    // Kept so that the menu commands can plot the same source again after a change of kind or
    // axis. A null source is kept too and plots as an empty document.
    mLastPlotWindow = source;
    // Must be cleared here: the share plots only ever set it, so one unknown value would otherwise
    // hide the fat shares at every later plot.
    mAnyUnknownValue = false;
    KVGraphChart& graph = *mUi.GraphCtrl;
    // Hidden while it is built, shown once at the end.
    graph.hide();
    // Brings the axis back to the chosen maximum. For a 3D bar graph ApplyAxisScale only raises
    // it, so the height an earlier plot needed would otherwise remain.
    graph.SetYAxisMax(mYAxisMaxPercent / 100.0);
    KVGraphSource& document = source ? *source : NoDocument();

    bool plotted = false;
    if (IsMode("Goals"))
        PlotGoals(graph, document, plotted);
    else if (IsMode("PMS"))
        PlotFatShares(graph, document, plotted);
    else if (IsMode("PFCA"))
        PlotEnergyRatios(graph, document, plotted);
    else if (IsMode("EER"))
        WER::FatalError(QStringLiteral("KVG8738377"), true);
    else
        PlotReferencePercentages(graph, document, mGraphMode, plotted);

    if (plotted)
        graph.Redraw();
    graph.setVisible(plotted);
    mUi.NoGraphLabel->setVisible(!plotted);
    mIsShowGraph = plotted;
    Q_EMIT Plotted();
}

// Fills the points from 1 up: energy first where the mode has it, then the catalogue in its order.
// index is the next free point throughout, so index - 1 is the number plotted.
void KVGraph::PlotReferencePercentages(KVGraphChart& graph, KVGraphSource& source, const QString& key, bool& plotted)
{
    DebugMod::Proc trace(21101003);
    plotted = false;
    const ReferenceModeRow* mode = nullptr;
    for (const ReferenceModeRow& row : kReferenceModes) {
        if (SameKey(key, row.key))
            mode = &row;
    }
    // A key without a row plots nothing and leaves the chart's points untouched.
    if (!mode)
        return;
    const std::vector<NutrientRef> catalogue = source.Catalogue();
    if (catalogue.empty()) {
        graph.SetNumPoints(2);
        ClearPoint(graph, 1);
        ClearPoint(graph, 2);
        return;
    }

    int32_t index = 1;
    const NutrientRef energy = mode->hasEnergyPoint ? source.DefaultEnergy() : nullptr;
    if (energy) {
        EnsurePoint(graph, index);
        const bool isEERM = source.IsEERM();
        const float reference = isEERM ? source.EERM() : source.DEER();
        // With a value of 6000 and a requirement of 8000 this is 75, plotted as 0.75. The
        // CalcFunctions helpers replace plain arithmetic because the operands are coded values,
        // which may stand for unknown.
        const float percentage = CalcFunctions::MultiplyValues(
            CalcFunctions::DivideValues(source.NutrientValue(energy->ID), reference), 100.0f);
        graph.SetData(index, PercentToPlotValue(percentage));
        // SetData names its point, but the labels and the colour go to the current point, so both
        // calls are needed.
        graph.SetThisPoint(index);
        WER::Assert(graph.NumPoints() >= index, QStringLiteral("KVG878"));
        // Writes the entry's name as the tip, which is then read back and extended with the
        // requirement, so this call has to come first.
        LabelPoint(graph, QStringLiteral("Energy"), *energy);
        // The bar's words name the requirement by its shorthand; its tip
        // says what the shorthand stands for.
        graph.SetToolTipText(EnergyToolTip(graph.ToolTipText(), isEERM));
        graph.SetDataLabelText(EnergyDataLabel(percentage, isEERM));
        ColourPointByPercent(graph, kEnergyBelowZeroColour, kEnergyColour, kEnergyColour, kFullReference);
        ++index;
    }

    for (const NutrientRef& entry : catalogue) {
        if (!IsPlottable(entry))
            continue;
        const float percentage = source.ReferencePercent(mode->reference, entry->ID);
        const bool present = source.HasReference(mode->reference, entry->ID);
        WER::Assert(IsPlottable(entry), QStringLiteral("KVG72367263"));
        // A nutrient without the reference takes no number, so the bars stay next to each other
        // without gaps.
        if (!present)
            continue;
        EnsurePoint(graph, index);
        graph.SetData(index, PercentToPlotValue(percentage));
        graph.SetThisPoint(index);
        WER::Assert(graph.NumPoints() >= index, QStringLiteral("KVG878"));
        LabelPoint(graph, PointName(*entry), *entry);
        graph.SetDataLabelText(PercentLabel(percentage) + QLatin1Char('%'));
        // Below 100 % a maximum kind is met and a minimum kind is short. For UL, 80 % gets
        // kMetColour and exactly 100 % gets kShortColour; for RDI it is the other way round. An
        // unknown percentage that plots in this band gets its own colour, so that it is not taken
        // for either.
        const int16_t below = CalcFunctions::IsUnknown(percentage) ? kUnknownColour
                                                                   : (mode->isMaximum ? kMetColour : kShortColour);
        ColourPointByPercent(graph, kWordCodedColour, below, mode->isMaximum ? kShortColour : kMetColour,
                             kFullReference);
        ++index;
    }

    // The points left from an earlier plot go before the axis is fitted, so
    // that only this plot's values size it.
    if (index > 1)
        graph.SetNumPoints(index - 1);
    ApplyAxisScale(graph);
    plotted = index > 1;
}

void KVGraph::PlotGoals(KVGraphChart& graph, KVGraphSource& source, bool& plotted)
{
    DebugMod::Proc trace(21101004);
    const std::vector<NutrientRef> catalogue = source.Catalogue();
    int32_t index = 1;
    // Run once for the minimum goals and once for the maximum goals, with index carried on between
    // them. A nutrient with both goals therefore gets two points, told apart by (Min) and (Max).
    const auto plotGoals = [&](bool maximum) {
        for (const NutrientRef& entry : catalogue) {
            if (!IsPlottable(entry))
                continue;
            const float goal = maximum ? source.MaxGoal(entry->ID) : source.MinGoal(entry->ID);
            // Below 0 means the goal is not set, which is also what a source without a window
            // returns.
            if (goal < 0.0f)
                continue;
            const float percentage = CalcFunctions::MultiplyValues(
                CalcFunctions::DivideValues(source.NutrientValue(entry->ID), goal), 100.0f);
            EnsurePoint(graph, index);
            graph.SetThisPoint(index);
            LabelPoint(graph,
                       entry->DisplayName(entry->ShortName) + (maximum ? QStringLiteral("(Max)") : QStringLiteral("(Min)")),
                       *entry);
            graph.SetDataLabelText(CalcFunctions::IsUnknown(percentage) ? QStringLiteral(" ")
                                                                        : PercentLabel(percentage) + QLatin1Char('%'));
            graph.SetGraphData(PercentToPlotValue(percentage));
            // The last two colours trade places: 120 % of a minimum goal gets kGoalMetColour, 120
            // % of a maximum goal kGoalMissedColour.
            if (maximum)
                ColourPointByPercent(graph, kWordCodedColour, kGoalMetColour, kGoalMissedColour, kFullReference);
            else
                ColourPointByPercent(graph, kWordCodedColour, kGoalMissedColour, kGoalMetColour, kFullReference);
            ++index;
        }
    };
    plotGoals(false);
    plotGoals(true);
    // At least two points; one added to make up the two shows nothing.
    graph.SetNumPoints(std::max(index - 1, 2));
    // With one goal index is 2 and point 2 is cleared; with none, points 1 and 2 are; with two or
    // more the loop does not run.
    for (int32_t point = index; point <= 2; ++point)
        ClearPoint(graph, point);
    ApplyAxisScale(graph);
    plotted = index > 1;
}

// Plots a fixed set of points in table order without reading the catalogue. It relies on Plot
// having cleared mAnyUnknownValue.
void KVGraph::PlotFatShares(KVGraphChart& graph, KVGraphSource& source, bool& plotted)
{
    DebugMod::Proc trace(21101005);
    graph.SetNumPoints(static_cast<int32_t>(std::size(kFatShares)));
    int32_t point = 1;
    for (const FatShareRow& share : kFatShares) {
        graph.SetThisPoint(point++);
        const float value = source.NutrientValue(share.nutrientId);
        QString label = QString::fromLatin1(share.label);
        if (IsPieGraph())
            label += QLatin1Char('-') + CalcFunctions::FormatValue(value, kUnknownText, QStringLiteral("0"), -1)
                + QLatin1Char('%');
        graph.SetLabelText(label);
        graph.SetDataLabelText(CalcFunctions::IsUnknown(value) ? QStringLiteral(" ")
                                                               : PercentLabel(value) + QLatin1Char('%'));
        graph.SetGraphData(PercentToPlotValue(value));
        mAnyUnknownValue = mAnyUnknownValue || CalcFunctions::IsUnknown(value);
        graph.SetColorData(share.colour);
    }
    // One unknown share hides the graph: the others would not add up.
    plotted = !mAnyUnknownValue;
}

// Plots the catalogue's energy ratios as they stand, without a reference. An unknown value is
// noted in mAnyUnknownValue but does not hide the graph, unlike in PlotFatShares.
void KVGraph::PlotEnergyRatios(KVGraphChart& graph, KVGraphSource& source, bool& plotted)
{
    DebugMod::Proc trace(21101006);
    // Drops the points of an earlier plot; EnsurePoint adds new ones as entries are found.
    graph.SetNumPoints(1);
    int32_t count = 0;
    for (const NutrientRef& entry : source.Catalogue()) {
        if (!IsPlottable(entry) || !entry->IsEnergyRatio)
            continue;
        ++count;
        EnsurePoint(graph, count);
        graph.SetThisPoint(count);
        // The colour goes by position, not by nutrient: point 1 has the sum 9, point 2 the sum 10,
        // and the remainder keeps it inside the palette. Disabling an entry therefore shifts the
        // colours of those after it.
        graph.SetColorData(static_cast<int16_t>((count + kFirstEnergyRatioColour) % KVGraphChart::kPaletteSize));
        const float value = source.NutrientValue(entry->ID);
        QString label = entry->DisplayName(entry->ShortName);
        if (IsPieGraph())
            label += QStringLiteral(" - ") + CalcFunctions::FormatValue(value, kUnknownText, QStringLiteral("0"), -1)
                + QLatin1Char('%');
        LabelPoint(graph, label, *entry);
        graph.SetDataLabelText(PercentLabel(value) + QLatin1Char('%'));
        graph.SetGraphData(PercentToPlotValue(value));
        mAnyUnknownValue = mAnyUnknownValue || CalcFunctions::IsUnknown(value);
    }
    graph.SetNumPoints(std::max(count, 1));
    plotted = count > 0;
}

// ---- The value axis and the point colours ------------------------------------------------------

void KVGraph::ApplyAxisScale(KVGraphChart& graph) const
{
    double limit = mYAxisMaxPercent / 100.0;
    // Only a 3D bar graph stretches its axis to the highest bar. For the other kinds the axis ends
    // at the chosen maximum, whatever the values.
    if (graph.GraphType() == KVGraphChart::kBar3D) {
        for (int32_t point = 1; point <= graph.NumPoints(); ++point)
            limit = std::max(limit, graph.Data(point));
        // Above 10 the axis goes to a following ten: 23.4 rounds to 23, is cut to 20 and becomes
        // 30. Up to 10 it grows by about one: 3.4 becomes 4.4 and rounds to 4. An axis that
        // already holds the highest bar is left alone.
        if (graph.YAxisMax() < limit) {
            graph.SetYAxisMax(limit > 10.0
                                  ? static_cast<double>(static_cast<int64_t>(Rounding::RoundHalfEven(limit)) / 10 * 10 + 10)
                                  : Rounding::RoundHalfEven(limit + 1.0));
        }
    } else {
        graph.SetYAxisMax(limit);
    }
    graph.SetYAxisTicks(YAxisTickCount(static_cast<int32_t>(Rounding::RoundHalfEven(graph.YAxisMax()))));
}

// Reduces the axis end to its leading figure and uses that as the number of ticks. An end of 5
// goes to 50 and back to 5; 30 goes to 300, 30 and 3. An end of 1 stays at 10, while 20 comes down
// to 2, which is too coarse and gives 5.
int32_t KVGraph::YAxisTickCount(int32_t n)
{
    // Multiplied in 64 bits, so the product cannot overflow. When it leaves the 32-bit range, the
    // reduction starts from n itself.
    int64_t x = static_cast<int64_t>(n) * 10;
    if (x > std::numeric_limits<int32_t>::max() || x < std::numeric_limits<int32_t>::min())
        x = n;
    // Each step rounds to a whole number: 15 goes to 150, 15 and then from 1.5 to 2. Zero skips
    // the loop and is returned as 0.
    while (x > 10)
        x = static_cast<int64_t>(Rounding::RoundHalfEven(x / 10.0));
    switch (x) {
    case 1:
    case 2:
        return 5;
    default:
        return static_cast<int32_t>(x);
    }
}

// Plotted values are fractions, 75 % being 0.75, the same scale as the axis maximum, which is also
// a percentage divided by 100.
float KVGraph::PercentToPlotValue(float percentage) { return CalcFunctions::ComparableValue(percentage) / 100.0f; }

void KVGraph::ColourPointByPercent(KVGraphChart& graph, int16_t below0, int16_t belowThreshold, int16_t atOrAbove,
                                   float thresholdPercent)
{
    // Reads back the current point's value, so the data must be stored before the colour is
    // chosen. With a threshold of 100, a value of 0.99 gets belowThreshold and 1.0 gets atOrAbove.
    const double v = graph.GraphData();
    if (v < 0.0)
        graph.SetColorData(below0);
    else if (v < static_cast<double>(thresholdPercent) / 100.0)
        graph.SetColorData(belowThreshold);
    else
        graph.SetColorData(atOrAbove);
}

// ---- Kept for reports to come ------------------------------------------------------------------

float KVGraph::NutrientValuePer100g(AnalysesSource* source, int32_t id)
{
    if (!source)
        return CalcFunctions::kUnknown;
    // An exception of any kind counts as an unknown value and goes no further.
    try {
        return static_cast<float>(source->NutrientValue(id, QStringLiteral("Per100g")));
    } catch (...) {
        return CalcFunctions::kUnknown;
    }
}

// The bounds are 0 and 100, so the data must be plain percentages here, not the fractions that
// PercentToPlotValue gives. The last point visited stays the current one.
void KVGraph::ColourPointsByRange(KVGraphChart& graph, int16_t c1, int16_t c2, int16_t c3, int32_t firstPoint)
{
    for (int32_t point = firstPoint; point <= graph.NumPoints(); ++point) {
        graph.SetThisPoint(point);
        const double v = graph.GraphData();
        graph.SetColorData(v < 0.0 ? c1 : (v < 100.0 ? c2 : c3));
    }
}

void KVGraph::PatternPointsByRange(KVGraphChart& graph, int16_t p1, int16_t p2, int16_t p3, int32_t firstPoint)
{
    for (int32_t point = firstPoint; point <= graph.NumPoints(); ++point) {
        graph.SetThisPoint(point);
        const double v = graph.GraphData();
        graph.SetPatternData(v < 0.0 ? p1 : (v < 100.0 ? p2 : p3));
    }
}

void KVGraph::PatternPointByPercent(KVGraphChart& graph, int16_t p1, int16_t p2, int16_t p3, float threshold)
{
    const double v = graph.GraphData();
    graph.SetPatternData(v < 0.0 ? p1 : (v >= threshold ? p3 : p2));
    graph.SetPatternData(0);
}

// Rounds up in steps that grow with the value: 37 gives 40 and 40 stays 40, while 1200 and 1234
// both give 1300. From 10000 the rounding comes before the added thousand, so 12345 gives 13000
// and 12600 gives 14000. From 100000 the value is only rounded to a whole number.
int32_t KVGraph::NiceAxisMaximum(float v)
{
    if (v < 0.0f)
        return 100;
    if (v < 10.0f)
        return 10;
    if (v < 1000.0f)
        return static_cast<int32_t>(std::ceil(v / 10.0f)) * 10;
    if (v < 10000.0f)
        return (static_cast<int32_t>(v) / 100 + 1) * 100;
    if (v < 100000.0f)
        return static_cast<int32_t>(Rounding::RoundHalfEven(v / 1000.0)) * 1000 + 1000;
    return static_cast<int32_t>(Rounding::RoundHalfEven(v));
}

// value is also an output: 30 against a reference of 40 returns 75 and leaves 75 in value. On
// every other path value keeps what it held.
QVariant KVGraph::PercentOfReference(QVariant& value, const QVariant& reference)
{
    if (value.isNull() || reference.isNull())
        return QVariant(static_cast<double>(CalcFunctions::kUnknown));
    bool valueIsNumber = false;
    bool referenceIsNumber = false;
    const double v = value.toDouble(&valueIsNumber);
    const double r = reference.toDouble(&referenceIsNumber);
    // Something that is not a number gives 0, whereas a null, a zero reference or a negative
    // operand gives unknown.
    if (!valueIsNumber || !referenceIsNumber)
        return QVariant(0.0);
    if (r == 0.0 || v < 0.0 || r < 0.0)
        return QVariant(static_cast<double>(CalcFunctions::kUnknown));
    const double percent = v / r * 100.0;
    value = percent;
    return QVariant(percent);
}

void KVGraph::SetTextMember(KVGraphChart& graph, const QString& text, bool first)
{
    if (first)
        graph.SetTopTitle(text);
    else
        graph.SetBottomTitle(text);
}
