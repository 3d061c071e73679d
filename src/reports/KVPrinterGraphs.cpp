// Graphs in a document report: the document's analysis against each kind
// of reference value the person has, its goals and its ratios, each under
// its heading and followed by the table of the same kind; and the tests of
// which reference values the person has.

#include "reports/KVPrinter.h"

#include "core/DebugMod.h"
#include "core/Win32API.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "panes/GoalsGrid.h"
#include "panes/RDIS.h"
#include "platform/ReportCanvas.h"
#include "platform/Twips.h"
#include "reports/KVGraph.h"
#include "reports/PrintGraphsForm.h"

#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <memory>

namespace {

// The widest graph of a report, twips.
constexpr int32_t kReportGraphMaxWidth = 8000;

// One graph of the report. The mode selects what the graph plots and later finds the table of the
// same kind; the section is the switch that IsSectionOn is asked for, shared by minimum and
// maximum kinds.
struct ReportGraphKind {
    const char* mode;
    // A first guess for sizing the graph before it is plotted; the plotted number replaces it.
    int16_t points;
    const char* caption;
    const char* section;
    // The test that must hold for the kind to be printed; null means there is no such test, as for
    // goals and ratios.
    bool (KVPrinter::*available)() const;
    // Row and column codes handed on to RenderNutrientTable; rows of 0 mark a kind without a
    // table.
    int32_t rows;
    int32_t columns;
};

// In printing order; the ratios have no table.
const ReportGraphKind kReportGraphKinds[] = {
    {"EAR", 10, "Estimated Average Requirement (EAR)", "EAR", &KVPrinter::HasEARValues, 1024, 8193},
    {"RDI", 10, "Recommended Dietary Intakes (RDI)", "RDI", &KVPrinter::HasRDIValues, 1, 33},
    {"AI", 10, "Adequate Intake (AI)", "AI", &KVPrinter::HasAIValues, 2048, 2049},
    {"UL", 10, "Upper Level of Intake (UL)", "UL", &KVPrinter::HasULValues, 4096, 4097},
    {"SDTMin", 10, "Suggested Dietary Targets (Minimums)", "SDTs", &KVPrinter::HasSDTMinValues, 16384, 16385},
    {"SDTMax", 10, "Suggested Dietary Targets (Maximums)", "SDTs", &KVPrinter::HasSDTMaxValues, 32768, 32769},
    {"MinGoal", 10, "Goals (Minimums)", "Goals", nullptr, 2, 65},
    {"MaxGoal", 10, "Goals (Maximums)", "Goals", nullptr, 4, 129},
    {"PFCA", 4, "Ratio Energy from Protein, Fat, Carbohydrate and Alcohol", "Ratios", nullptr, 0, 0},
    {"PMS", 4, "Ratio Poly, Mono and Saturated Fats", "Ratios", nullptr, 0, 0},
};

// Any other text, including an empty one, counts as off.
bool IsReportSettingTrue(const QString& value) { return value.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0; }

const QString kNoGoalsText = QStringLiteral("No goals are set for this document.");

bool IsMaxGoalMode(const QString& mode) { return mode.compare(QLatin1String("MaxGoal"), Qt::CaseInsensitive) == 0; }

bool IsGoalsMode(const QString& mode)
{
    return IsMaxGoalMode(mode) || mode.compare(QLatin1String("MinGoal"), Qt::CaseInsensitive) == 0;
}

// Whether the document sets a goal of the mode's kind (minimum or maximum)
// for any nutrient of its catalogue.
bool SetsAnyGoal(KalorvaneCC1& document, const QString& mode)
{
    // Without a goals grid or a catalogue no goal can be found, so the answer is false.
    GoalsGrid* goals = document.ui().Goals;
    const std::shared_ptr<Nutrients> catalogue = document.GetNutrients();
    if (!goals || !catalogue)
        return false;
    const bool maximum = IsMaxGoalMode(mode);
    for (int16_t i = 0; i < catalogue->Count(); ++i)
        if (const NutrientRef& entry = catalogue->items(i))
            if ((maximum ? goals->MaxGoal(entry->ID) : goals->MinGoal(entry->ID)) >= 0.0f)
                return true;
    return false;
}

}  // namespace

// Asks the given RDIS test about each id from 0 up to the catalogue's count and stops at the first
// that passes. Without a document or catalogue the person counts as having no such values.
bool KVPrinter::HasReferenceValues(bool (::RDIS::*predicate)(int32_t)) const
{
    const std::shared_ptr<Nutrients> catalogue = mDoc ? mDoc->GetNutrients() : nullptr;
    if (!catalogue)
        return false;
    for (int32_t id = 0; id < catalogue->Count(); ++id) {
        if ((mDoc->RDIS()->*predicate)(id))
            return true;
    }
    return false;
}

// These six wrappers share one signature without arguments, so that kReportGraphKinds can hold
// them as pointers.
bool KVPrinter::HasRDIValues() const { return HasReferenceValues(&::RDIS::IsRDI); }
bool KVPrinter::HasEARValues() const { return HasReferenceValues(&::RDIS::IsEAR); }
bool KVPrinter::HasAIValues() const { return HasReferenceValues(&::RDIS::IsAI); }
bool KVPrinter::HasULValues() const { return HasReferenceValues(&::RDIS::IsUL); }
bool KVPrinter::HasSDTMinValues() const { return HasReferenceValues(&::RDIS::IsSDTMin); }
bool KVPrinter::HasSDTMaxValues() const { return HasReferenceValues(&::RDIS::IsSDTMax); }

// On unless the setting says otherwise. PrintReferenceGraph asks this for every kind, so it
// switches the graphs of goals and ratios too.
bool KVPrinter::IsNRVGraphsOn() const
{
    return IsReportSettingTrue(
        GetReportSetting(QString(), QStringLiteral("NRVGraphs"), QStringLiteral("True"), Win32API::VarType::Boolean));
}

// Works apart from the graph setting: a report can have tables without graphs, or graphs without
// tables.
bool KVPrinter::IsNRVTablesOn() const
{
    return IsReportSettingTrue(
        GetReportSetting(QString(), QStringLiteral("NRVTables"), QStringLiteral("True"), Win32API::VarType::Boolean));
}

// Height in twips for a graph style. Bars that lie flat need height for each point: ten points
// give 11 * 450 = 4950 in 2D and 10 * 300 * 1.2 = 3600 in 3D. A style that matches nothing keeps
// the current height.
double KVPrinter::ReferenceGraphHeight(const GraphStyle& style, int32_t points, double current)
{
    // Tested first, so a pie gets this height whatever its other flags say.
    if (style.pie)
        return 2880;
    if (style.is2D) {
        if (style.vertical)
            return 4320;
        if (style.horizontal)
            return (points + 1) * 450.0;
    } else if (style.is3D) {
        if (style.vertical)
            return 4320;
        if (style.horizontal)
            return points * 300 * 1.2;
    }
    return current;
}

// Shrinks a graph to the room there is: 4950 in a room of 4000 gives 4000. With no room at all the
// height is left alone, as a height of zero or less could not be drawn.
double KVPrinter::FittedGraphHeight(double height, double room) { return room > 0 ? std::min(height, room) : height; }

// The usual portrait page is narrower than a long line of bars might want, yet 9026 usable twips
// are still cut to 8000, while 7000 stay 7000.
int32_t KVPrinter::ReportGraphWidth(const ReportCanvas& vp)
{
    const int32_t usable = static_cast<int32_t>(std::lround(vp.PageWidth() - vp.MarginLeft() - vp.MarginRight()));
    return std::min(usable, kReportGraphMaxWidth);
}

// Prints each kind that has values and whose section is on, one below the other. The position is
// read back from the canvas after each, since a graph with its table may end on a later page.
void KVPrinter::PrintGraphsSection(ReportCanvas& vp)
{
    DebugMod::Proc trace(20114004);
    const int32_t width = ReportGraphWidth(vp);
    const int32_t left = static_cast<int32_t>(vp.MarginLeft());
    vp.Paragraph();
    int32_t top = static_cast<int32_t>(vp.CurrentY());
    for (const ReportGraphKind& kind : kReportGraphKinds) {
        // The pointer is tested before it is called, because the goals and ratios have none.
        if (kind.available && !(this->*kind.available)())
            continue;
        if (!IsSectionOn(QLatin1String(kind.section)))
            continue;
        PrintReferenceGraph(vp, QLatin1String(kind.mode), kind.points, QLatin1String(kind.caption), left, left + width,
                            top);
        top = static_cast<int32_t>(vp.CurrentY());
    }
}

// Sizes and plots the graph first, turns the page if needed, and only then prints heading, graph
// and table. With graphs off, the heading and the table remain. The form owns the graph, so it has
// to live until the drawing is done.
void KVPrinter::PrintReferenceGraph(ReportCanvas& vp, const QString& mode, int16_t points, const QString& heading,
                                    int32_t left, int32_t right, int32_t top)
{
    DebugMod::Proc trace(20150001);
    const auto form = std::make_unique<PrintGraphsForm>();
    KVGraph* graph = nullptr;
    const bool graphsOn = IsNRVGraphsOn();
    const auto styleOf = [](const KVGraph& g) {
        return GraphStyle{g.IsPieGraph(), g.Is2DGraph(), g.Is3DGraph(), g.IsVerticalBarGraph(), g.IsHorizontalBarGraph()};
    };
    if (graphsOn) {
        graph = form->Graph();
        graph->SetRegName(QStringLiteral("PRINT"));
        graph->SetShowCaption(false);
        graph->SetGraphMode(mode);
        // The number of points isn't known before plotting, so the graph is sized from the
        // estimate here and again after Plot from NumPoints.
        graph->SetHeight(ReferenceGraphHeight(styleOf(*graph), points, graph->Height()));
        graph->SetWidth(right - left);
        form->resize(Twips::SizeToPixels(graph->Width() + 500), form->height());
        graph->Plot(mDoc);
        // Must come before the room is measured: twelve flat 2D bars need 13 * 450 = 5850, not the
        // 4950 estimated for ten.
        graph->SetHeight(ReferenceGraphHeight(styleOf(*graph), graph->NumPoints(), graph->Height()));
        vp.SetCurrentY(top);
        const double room = vp.PageHeight() - vp.CurrentY() - vp.MarginBottom();
        // Asks for the graph and two lines of text, so the heading isn't parted from its graph: a
        // height of 4320 with lines of 240 needs 4800.
        if (room < graph->Height() + 2.0 * TextHeightOf(vp, QStringLiteral("A")))
            vp.NewPage();
        vp.SetCurrentX(left);
    }
    PrintHeading(vp, heading, 0, false);
    if (graphsOn) {
        if (graph->IsShowGraph()) {
            // A graph taller than the room below its heading on a fresh page
            // is scaled down to that room, so no bar is lost off the page.
            const double drawTop = vp.CurrentY();
            const double height = FittedGraphHeight(graph->Height(), vp.PageHeight() - vp.MarginBottom() - drawTop);
            vp.SetDrawRect(left, drawTop, right, drawTop + height);
            const KVGraphPicture picture = graph->GraphPicture();
            QPicture recorded;
            {
                // The painter lives in a block of its own because a QPicture is complete only when
                // its painter has ended, and it is drawn right after.
                QPainter painter(&recorded);
                picture.Draw(painter, QRectF(QPointF(0, 0), picture.Size()));
            }
            vp.DrawPicture(recorded);
            // The cursor is moved by the height drawn, which may be less than the graph's own, so
            // the text below follows without a gap.
            vp.SetCurrentY(drawTop + height);
        } else if (IsGoalsMode(mode) && !SetsAnyGoal(*mDoc, mode)) {
            // A goals graph of a document that sets no goal has nothing wrong
            // to report: it says what is missing.
            vp.Paragraph(kNoGoalsText);
        } else {
            vp.Paragraph(QStringLiteral("Unable to show graph - invalid values"));
        }
        vp.Paragraph();
        vp.Paragraph();
        form->hide();
    }
    // Stands outside the graph branch, so the table is printed even when graphs are off or the
    // graph had nothing to show.
    if (!IsNRVTablesOn())
        return;
    for (const ReportGraphKind& kind : kReportGraphKinds) {
        // Finds the entry of this mode again for its codes; the ratios have rows of 0 and match
        // nothing.
        if (kind.rows != 0 && mode.compare(QLatin1String(kind.mode), Qt::CaseInsensitive) == 0) {
            // RenderNutrientTable needs a variable for the width; its value isn't used here.
            double width = 0;
            RenderNutrientTable(vp, kind.rows, kind.columns, false, width);
        }
    }
}

void KVPrinter::PrintHeadingAllowBreak(ReportCanvas& vp, const QString& heading, double following) const
{
    PrintHeading(vp, heading, following, false);
}

// The counterpart of ReferenceGraphHeight for graphs on a shared form, with larger sizes: ten flat
// bars give 11 * 500 = 5500 in 2D and 13 * 500 = 6500 in 3D.
double KVPrinter::HostFormGraphHeight(const GraphStyle& style, int32_t points, double current)
{
    if (style.pie)
        return 4320;
    if (style.is2D) {
        if (style.vertical)
            return 5760;
        if (style.horizontal)
            return (points + 1) * 500.0;
    } else if (style.is3D) {
        if (style.vertical)
            return 5760;
        if (style.horizontal)
            return (points + 3) * 500.0;
    }
    return current;
}

// Plots one mode on a form the caller owns and reuses, then draws it at the cursor. The graph is
// set to the new mode each time, so calls can follow one another.
void KVPrinter::PrintGraphOnHostForm(ReportCanvas& vp, PrintGraphsForm& form, const QString& mode, int16_t, const QString&)
{
    DebugMod::Proc trace(20150003);
    KVGraph& graph = *form.Graph();
    graph.SetGraphMode(mode);
    // Plotted before the height is worked out, because that depends on NumPoints.
    graph.Plot(mDoc);
    const GraphStyle style{graph.IsPieGraph(), graph.Is2DGraph(), graph.Is3DGraph(), graph.IsVerticalBarGraph(),
                           graph.IsHorizontalBarGraph()};
    const double formHeight = Twips::FromPixels(form.height());
    const double height = HostFormGraphHeight(style, graph.NumPoints(), formHeight);
    // Flat 3D bars set the height on the graph itself, in twips; for the other styles the form is
    // resized instead, which takes pixels.
    if (style.is3D && style.horizontal)
        graph.SetHeight(height);
    else
        form.resize(form.width(), Twips::SizeToPixels(height));
    const double room = vp.PageHeight() - vp.CurrentY() - vp.MarginBottom();
    if (room < height + 2.0 * TextHeightOf(vp, QStringLiteral("A")))
        vp.NewPage();
    const double top = vp.CurrentY();
    // Measured after a possible page turn, so a graph is scaled down only when it is taller than
    // the room then left.
    const double drawn = FittedGraphHeight(height, vp.PageHeight() - vp.MarginBottom() - top);
    const double left = vp.MarginLeft();
    vp.SetDrawRect(left, top, left + ReportGraphWidth(vp), top + drawn);
    const KVGraphPicture picture = graph.GraphPicture();
    QPicture recorded;
    {
        QPainter painter(&recorded);
        picture.Draw(painter, QRectF(QPointF(0, 0), picture.Size()));
    }
    vp.DrawPicture(recorded);
    vp.SetCurrentY(top + drawn);
    vp.Paragraph();
    vp.Paragraph();
}

// Prints the RDI graph if the person has such values, then the two ratio graphs in any case, all
// on one form. The form is a local that outlasts the three calls.
void KVPrinter::PrintGraphsBlock(ReportCanvas& vp)
{
    DebugMod::Proc trace(20150002);
    // 7200 twips are 5 inches; with less room than that the block starts on a new page.
    if (vp.PageHeight() - vp.CurrentY() - vp.MarginBottom() < 7200)
        vp.NewPage();
    PrintGraphsForm form;
    // Set once, as the same graph object serves all the calls below.
    form.Graph()->SetRegName(QStringLiteral("PRINT"));
    if (HasRDIValues()) {
        QString heading = QStringLiteral("Recommended Dietary Intakes");
        if (mDoc->Style() == 2)
            heading += QStringLiteral(" (Per Serve)");
        PrintGraphOnHostForm(vp, form, QStringLiteral("RDI"), 10, heading);
    }
    PrintGraphOnHostForm(vp, form, QStringLiteral("PFCA"), 4, QStringLiteral("Ratio Protein, Fat, Carbohydrate, Alcohol"));
    PrintGraphOnHostForm(vp, form, QStringLiteral("PMS"), 3, QStringLiteral("Ratio Poly, Mono, Saturated Fats"));
}
