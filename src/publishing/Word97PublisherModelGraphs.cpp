// Graphs in the published document: an inline picture of horizontal bars
// per graph, one bar per nutrient of the graph's kind (a percentage of a
// reference value or goal of the person, or a share of energy or of fat),
// with the graph's data sheet kept in the picture's description. Every
// update pass reads the kind back from the sheet, refills it and draws the
// picture again.

#include "publishing/Word97PublisherModel.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "db/AccessFormat.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Nutrients.h"
#include "panes/AnalysesClass.h"
#include "panes/RDIS.h"
#include "panes/maxgoals.h"
#include "panes/mingoals.h"
#include "reports/KVGraphChart.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cmath>

const QString Word97PublisherModel::kGraphFailed = QStringLiteral("Unable to insert graph: ");

namespace {

// A name this long or longer is labelled by the nutrient's short name.
constexpr qsizetype kLongName = 11;
// The fat ratios of "PMS" and the energy shares of "PFCA": protein, fat,
// carbohydrate, fibre and alcohol, each a percentage of the energy as the
// table beside the graph lists it (alcohol's kJ, 1009, is no share).
constexpr int32_t kFatRatios[] = {1016, 1017, 1018};
constexpr int32_t kEnergyShares[] = {1011, 1012, 1013, 1126, 1014};
// The picture is drawn at twice the screen's resolution, for print.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
constexpr int kDrawingScale = 2;
constexpr int16_t kBarColour = 1;
constexpr double kGraphFontPoints = 8.0;

template <size_t N>
bool IsAmong(int32_t id, const int32_t (&ids)[N])
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

QString GraphLabel(const nutrient& n)
{
    return n.name.size() >= kLongName && !n.ShortName.isEmpty() ? n.ShortName : n.name;
}

// The sheet's value text back as a fraction of 100 %; false when it holds none.
bool SheetFraction(const QString& text, double& fraction)
{
    QString number = text.trimmed();
    if (number.endsWith(QLatin1Char('%')))
        number.chop(1);
    bool ok = false;
    const double percent = number.toDouble(&ok);
    if (!ok || !std::isfinite(percent))
        return false;
    fraction = std::max(percent, 0.0) / 100.0;
    return true;
}

}  // namespace

void Word97PublisherModel::GetGraphValue(const QString& kind, KalorvaneCC1& window, const nutrient& n, float& value, bool& include)
{
    // The kinds of the person's reference values.
    struct ReferenceKind {
        const char* kind;
        float (::RDIS::*percent)(int32_t, const QString&);
        bool (::RDIS::*has)(int32_t);
    };
    static const ReferenceKind kReferenceKinds[] = {
        {"EARS", &::RDIS::EARPercent, &::RDIS::IsEAR},          {"RDIS", &::RDIS::RDIPercent, &::RDIS::IsRDI},
        {"AIS", &::RDIS::AIPercent, &::RDIS::IsAI},             {"ULS", &::RDIS::ULPercent, &::RDIS::IsUL},
        {"SDT-MIN", &::RDIS::SDTMinPercent, &::RDIS::IsSDTMin}, {"SDT-MAX", &::RDIS::SDTMaxPercent, &::RDIS::IsSDTMax},
    };
    value = CalcFunctions::kUnknown;
    const int32_t id = n.ID;
    const QString upper = kind.toUpper();
    for (const ReferenceKind& reference : kReferenceKinds) {
        if (upper == QLatin1String(reference.kind)) {
            ::RDIS& rdis = *window.RDIS();
            value = (rdis.*reference.percent)(id, QString());
            include = (rdis.*reference.has)(id);
            return;
        }
    }
    if (upper == QLatin1String("GOALS-MIN")) {
        value = window.mingoals()->MinGoalPercent(id, QString());
        include = window.mingoals()->IsMinGoal(id);
    } else if (upper == QLatin1String("GOALS-MAX")) {
        value = window.maxgoals()->MaxGoalPercent(id, QString());
        include = window.maxgoals()->IsMaxGoal(id);
    } else if (upper == QLatin1String("PMS") || upper == QLatin1String("PFCA")) {
        include = upper == QLatin1String("PMS") ? IsAmong(id, kFatRatios) : IsAmong(id, kEnergyShares);
        if (include)
            value = window.GetAnalyses()->NutrientValue(id, QString());
    }
}

void Word97PublisherModel::FillGraphDataSheet(Word97GraphSheet& sheet)
{
    DebugMod::Proc trace(24206001);
    sheet.Clear();
    const std::shared_ptr<::Nutrients> catalogue = KVDoc->GetNutrients();
    if (!catalogue || catalogue->Count() == 0)
        return;
    // The last entry first: the graph lists the catalogue from the top.
    for (int16_t i = catalogue->Count() - 1; i >= 0; --i) {
        const nutrient& n = *catalogue->items(i);
        if (!n.IsEnabledForView || !n.IsEnabledForDB)
            continue;
        float value = CalcFunctions::kUnknown;
        bool include = false;
        GetGraphValue(sheet.kind, *KVDoc, n, value, include);
        if (!include)
            continue;
        const QString text = CalcFunctions::IsUnknown(value)
                                 ? QString()
                                 : AccessFormat::Format(value, QStringLiteral("0"), QLocale::c()) + QLatin1Char('%');
        sheet.Add(GraphLabel(n), text);
    }
}

QByteArray Word97PublisherModel::GraphPicture(const Word97GraphSheet& sheet)
{
    DebugMod::Proc trace(24206002);
    KVGraphChart chart;
    QFont font = chart.font();
    font.setPointSizeF(kGraphFontPoints);
    chart.setFont(font);
    chart.SetGraphType(KVGraphChart::kBar2D);
    chart.SetGraphStyle(KVGraphChart::kHorizontalBars);
    chart.SetTopTitle(sheet.kind);
    const int32_t count = static_cast<int32_t>(sheet.categories.size());
    chart.SetNumPoints(count);
    double largest = 1.0;
    // The sheet lists the catalogue from its end, and the first bar stands
    // at the bottom: the catalogue reads from the top.
    for (int32_t point = 1; point <= count; ++point) {
        const qsizetype column = point - 1;
        chart.SetThisPoint(point);
        chart.SetLabelText(sheet.categories[column]);
        chart.SetColorData(kBarColour);
        double fraction = 0.0;
        if (SheetFraction(sheet.values.value(column), fraction)) {
            chart.SetGraphData(fraction);
            chart.SetDataLabelText(sheet.values.value(column));
            largest = std::max(largest, fraction);
        }
    }
    // The value axis runs to the next whole hundred percent past the longest bar.
    const double axis = std::min(std::ceil(largest), 100.0);
    chart.SetYAxisMax(axis);
    chart.SetYAxisTicks(static_cast<int32_t>(axis <= 5.0 ? axis * 2.0 : axis));
    const QSizeF size(kGraphWidth * kPixelsPerPoint, kGraphHeight * kPixelsPerPoint);
    const QImage image = chart.Picture(size).ToImage(size.toSize() * kDrawingScale);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void Word97PublisherModel::InsertGraph(const QString& kind)
{
    DebugMod::Proc trace(24206003);
    if (!HasActiveWordDoc())
        return;
    BeginWordUpdate();
    const int32_t bound = GetWordDocId();
    if (bound != KVDoc->docid() && bound != -1 && GetDocVariableBoolean(QStringLiteral("ISUPDATED"), false)) {
        OpenBoundDocument();
        if (!KVDoc || KVDoc->docid() != bound) {
            EndWordUpdate();
            GlobalX::ShowInfo(kNotUpdated, QString());
            return;
        }
    }
    Word97GraphSheet sheet;
    sheet.kind = kind;
    FillGraphDataSheet(sheet);
    const QByteArray png = GraphPicture(sheet);
    try {
        const DocxRange selection = GetWordSelection();
        const int at = selection.Start();
        WorkingDoc()->AddPicture(selection, png, kGraphWidth, kGraphHeight, sheet.ToText());
        WorkingDoc()->Range(at + 1, at + 1).Select();
    } catch (const KvError& error) {
        GlobalX::ShowErrorWithDetail(kGraphFailed + GlobalX::kCrLf + GlobalX::kCrLf + error.Description(), QString(), QString());
    }
    EndWordUpdate();
}

void Word97PublisherModel::UpdateGraphs(const DocxDocumentPtr& document)
{
    DebugMod::Proc trace(24206004);
    const QList<DocxPicture> pictures = document->Pictures();
    if (pictures.isEmpty())
        return;
    ProgressMod::SetProgressText(QStringLiteral("Updating Graphs.."));
    ProgressMod::ResetProgress(static_cast<int16_t>(std::min<qsizetype>(pictures.size(), 32767)), QString());
    for (int i = 1; i <= pictures.size(); ++i) {
        // Pictures of other kinds, and graphs whose description was edited
        // past reading, are left as they are.
        if (const std::optional<Word97GraphSheet> sheet = Word97GraphSheet::FromText(pictures[i - 1].altText))
            RefreshGraph(document, i, *sheet);
        ProgressMod::StepProgress(-1, QString());
    }
}

void Word97PublisherModel::RefreshGraph(const DocxDocumentPtr& document, int index, Word97GraphSheet sheet)
{
    DebugMod::Proc trace(24206005);
    FillGraphDataSheet(sheet);
    document->SetPicture(index, GraphPicture(sheet), sheet.ToText());
}
