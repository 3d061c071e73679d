// KVGraph: the kind of graph, the menu's commands and marks, and the style
// each mode keeps in the user's settings.

#include "reports/KVGraph.h"

#include "core/DebugMod.h"
#include "core/Win32API.h"
#include "reports/KVGraphChart.h"

#include <QAction>

namespace {

const QString kStyleSectionRoot = QStringLiteral("Graphs\\");
const QString kGraphTypeValue = QStringLiteral("GraphType");
const QString kGraphStyleValue = QStringLiteral("GraphStyle");
const QString kGridStyleValue = QStringLiteral("GridStyle");
const QString kYAxisMaxValue = QStringLiteral("YAxisMax");

// A graph type that is neither 2D nor 3D: "&2D" makes it a 2D pie.
constexpr int16_t kUnsetGraphType = 0;

}  // namespace

// ---- What kind of graph is drawn -------------------------------------------------------------

bool KVGraph::Is2DGraph() const
{
    // The unset type is neither of these, so the menu then ticks neither 2D nor 3D.
    const int16_t type = mUi.GraphCtrl->GraphType();
    return type == KVGraphChart::kPie2D || type == KVGraphChart::kBar2D;
}

bool KVGraph::Is3DGraph() const
{
    const int16_t type = mUi.GraphCtrl->GraphType();
    return type == KVGraphChart::kPie3D || type == KVGraphChart::kBar3D;
}

bool KVGraph::IsVerticalBarGraph() const
{
    // The type is tested along with the style, because the chart holds a style value for a pie as
    // well.
    const int16_t type = mUi.GraphCtrl->GraphType();
    return (type == KVGraphChart::kBar2D || type == KVGraphChart::kBar3D)
        && mUi.GraphCtrl->GraphStyle() == KVGraphChart::kVerticalBars;
}

bool KVGraph::IsHorizontalBarGraph() const
{
    const int16_t type = mUi.GraphCtrl->GraphType();
    return (type == KVGraphChart::kBar2D || type == KVGraphChart::kBar3D)
        && mUi.GraphCtrl->GraphStyle() == KVGraphChart::kHorizontalBars;
}

bool KVGraph::IsPieGraph() const
{
    const int16_t type = mUi.GraphCtrl->GraphType();
    return type == KVGraphChart::kPie2D || type == KVGraphChart::kPie3D;
}

// Shares of a whole make a pie; percentages of references do not.
bool KVGraph::CanShowPie() const { return IsMode("PMS") || IsMode("PFCA"); }

// A 3D bar graph fits its axis to its values; shares always end at 100 %.
bool KVGraph::CanZoom() const
{
    return mUi.GraphCtrl->GraphType() != KVGraphChart::kBar3D && !IsMode("PMS") && !IsMode("PFCA");
}

// ---- The menu --------------------------------------------------------------------------------

void KVGraph::GraphMenu_Click()
{
    // The marks are read from the chart each time, so the kind commands need not touch the menu.
    DebugMod::Proc trace(21102101);
    mUi.Graph2DCmd->setChecked(Is2DGraph());
    mUi.Graph3DCmd->setChecked(Is3DGraph());
    mUi.GraphBarVCmd->setChecked(IsVerticalBarGraph());
    mUi.GraphBarHCmd->setChecked(IsHorizontalBarGraph());
    mUi.GraphPieCmd->setChecked(IsPieGraph());
    // SetPieGraph does not test the mode itself, so the test is made here.
    mUi.GraphPieCmd->setEnabled(CanShowPie());
    const struct {
        QAction* item;
        int16_t percent;
    } zooms[] = {{mUi.Graph100Cmd, 100}, {mUi.Graph200Cmd, 200}, {mUi.Graph500Cmd, 500}};
    for (const auto& zoom : zooms) {
        // Compares the chosen maximum, not the chart's axis, which a 3D bar graph may have raised:
        // with 200 chosen and the axis grown to 4.0, the 200 item stays ticked. A stored value of
        // 150 ticks none.
        zoom.item->setChecked(mYAxisMaxPercent == zoom.percent);
        zoom.item->setEnabled(CanZoom());
    }
}

void KVGraph::Graph2DCmd_Click() { SetGraph2D(); }

void KVGraph::Graph3DCmd_Click() { SetGraph3D(); }

void KVGraph::GraphBarVCmd_Click() { SetVerticalBarGraph(); }

void KVGraph::GraphBarHCmd_Click() { SetHorizontalBarGraph(); }

void KVGraph::GraphPieCmd_Click() { SetPieGraph(); }

void KVGraph::Graph100Cmd_Click() { SetYAxisMaxAndPlot(100); }

void KVGraph::Graph200Cmd_Click() { SetYAxisMaxAndPlot(200); }

void KVGraph::Graph500Cmd_Click() { SetYAxisMaxAndPlot(500); }

// ---- The kind commands -----------------------------------------------------------------------

void KVGraph::ApplyKindCommand(std::initializer_list<std::pair<int16_t, int16_t>> typeChanges,
                               const std::function<void()>& then)
{
    KVGraphChart& graph = *mUi.GraphCtrl;
    const int16_t type = graph.GraphType();
    // At most one pair applies, so a change cannot chain into another. A type in no pair stays:
    // the vertical bar command on a 3D bar graph changes only the style and the grid.
    for (const auto& [from, to] : typeChanges) {
        if (type == from) {
            graph.SetGraphType(to);
            break;
        }
    }
    // Runs after the type change, because ApplyAxisScale, which the 2D and 3D commands pass,
    // treats a 3D bar graph differently. The plot follows, since pie labels carry the values and
    // bar labels do not.
    then();
    Plot(mLastPlotWindow);
    SaveStyle();
}

// Keeps pie or bars and drops the depth. Bars get the chosen axis maximum back, even if the 3D
// axis had grown past it.
void KVGraph::SetGraph2D()
{
    DebugMod::Proc trace(21102102);
    ApplyKindCommand({{KVGraphChart::kPie3D, KVGraphChart::kPie2D},
                      {KVGraphChart::kBar3D, KVGraphChart::kBar2D},
                      {kUnsetGraphType, KVGraphChart::kPie2D}},
                     [this] { ApplyAxisScale(*mUi.GraphCtrl); });
}

// The unset type has no pair here and stays as it is.
void KVGraph::SetGraph3D()
{
    DebugMod::Proc trace(21102103);
    ApplyKindCommand({{KVGraphChart::kPie2D, KVGraphChart::kPie3D}, {KVGraphChart::kBar2D, KVGraphChart::kBar3D}},
                     [this] { ApplyAxisScale(*mUi.GraphCtrl); });
}

// Turns a pie into bars of the same depth, so a 3D pie becomes 3D bars. The grid changes with the
// style, because its lines have to cross the bars to measure them.
void KVGraph::SetVerticalBarGraph()
{
    DebugMod::Proc trace(21102104);
    ApplyKindCommand({{KVGraphChart::kPie2D, KVGraphChart::kBar2D}, {KVGraphChart::kPie3D, KVGraphChart::kBar3D}},
                     [this] {
                         mUi.GraphCtrl->SetGraphStyle(KVGraphChart::kVerticalBars);
                         mUi.GraphCtrl->SetGridStyle(KVGraphChart::kHorizontalGridLines);
                     });
}

void KVGraph::SetHorizontalBarGraph()
{
    DebugMod::Proc trace(21102105);
    ApplyKindCommand({{KVGraphChart::kPie2D, KVGraphChart::kBar2D}, {KVGraphChart::kPie3D, KVGraphChart::kBar3D}},
                     [this] {
                         mUi.GraphCtrl->SetGraphStyle(KVGraphChart::kHorizontalBars);
                         mUi.GraphCtrl->SetGridStyle(KVGraphChart::kVerticalGridLines);
                     });
}

// Leaves the grid style alone; either bar command sets style and grid together on the way back.
void KVGraph::SetPieGraph()
{
    DebugMod::Proc trace(21102106);
    ApplyKindCommand({{KVGraphChart::kBar2D, KVGraphChart::kPie2D}, {KVGraphChart::kBar3D, KVGraphChart::kPie3D}},
                     [this] { mUi.GraphCtrl->SetGraphStyle(KVGraphChart::kPieStyle); });
}

// ---- The axis maximum ------------------------------------------------------------------------

void KVGraph::SetYAxisMaxPercent(int16_t percent)
{
    // Set before SaveStyle, which writes this field and not the chart's axis.
    mYAxisMaxPercent = percent;
    SaveStyle();
    // ApplyAxisScale only raises the axis of a 3D bar graph, so it is first set outright.
    // Otherwise a change from 500 to 100 would leave such a graph at 5.0 or more.
    mUi.GraphCtrl->SetYAxisMax(percent / 100.0);
    ApplyAxisScale(*mUi.GraphCtrl);
}

void KVGraph::SetYAxisMaxAndPlot(int16_t percent)
{
    DebugMod::Proc trace(21102107);
    SetYAxisMaxPercent(percent);
    Plot(mLastPlotWindow);
}

// ---- Stored styles ---------------------------------------------------------------------------

QString KVGraph::StyleSection() const
{
    // With mRegName empty, the mode RDI is kept under Graphs\RDI. Otherwise the name stands
    // between the two, so graphs with different names keep separate styles.
    if (mRegName.isEmpty())
        return kStyleSectionRoot + mGraphMode;
    return kStyleSectionRoot + mRegName + QLatin1Char('\\') + mGraphMode;
}

void KVGraph::SaveStyleValue(const QString& name, const QString& value)
{
    Win32API::SaveSetting(StyleSection(), name, value);
}

int16_t KVGraph::LoadStyleValue(const QString& name, int16_t defaultValue) const
{
    return static_cast<int16_t>(
        Win32API::GetSetting(StyleSection(), name, QVariant(defaultValue), Win32API::VarType::Integer).toInt());
}

// Writes all four values under the current mode, so changing one setting also stores the others as
// they stand. In the share modes that includes their fixed maximum.
void KVGraph::SaveStyle()
{
    DebugMod::Proc trace(21102108);
    const KVGraphChart& graph = *mUi.GraphCtrl;
    SaveStyleValue(kGraphTypeValue, QString::number(graph.GraphType()));
    SaveStyleValue(kGraphStyleValue, QString::number(graph.GraphStyle()));
    SaveStyleValue(kGridStyleValue, QString::number(graph.GridStyle()));
    SaveStyleValue(kYAxisMaxValue, QString::number(mYAxisMaxPercent));
}

void KVGraph::LoadStyle()
{
    // Sets up the chart but does not plot, so a change of mode shows only after a call of Plot.
    DebugMod::Proc trace(21102109);
    KVGraphChart& graph = *mUi.GraphCtrl;
    // Only the fat shares start as a pie. The energy ratios can be shown as one but start as
    // horizontal 2D bars, like the other modes.
    const bool fatShares = IsMode("PMS");
    graph.SetGraphType(LoadStyleValue(kGraphTypeValue, fatShares ? KVGraphChart::kPie2D : KVGraphChart::kBar2D));
    graph.SetGraphStyle(
        LoadStyleValue(kGraphStyleValue, fatShares ? KVGraphChart::kVerticalBars : KVGraphChart::kHorizontalBars));
    graph.SetGridStyle(LoadStyleValue(kGridStyleValue, KVGraphChart::kVerticalGridLines));
    mYAxisMaxPercent = LoadStyleValue(kYAxisMaxValue, kDefaultAxisPercent);
    // Shares end at 100 % whatever was stored; the stored value stays until
    // the next save.
    if (IsMode("PFCA") || fatShares)
        mYAxisMaxPercent = kSharesAxisPercent;
    graph.SetYAxisMax(mYAxisMaxPercent / 100.0);
    // A starting value. Modes that call ApplyAxisScale while plotting replace it; the two share
    // modes do not, so their plots keep this number.
    graph.SetYAxisTicks(10);
}
