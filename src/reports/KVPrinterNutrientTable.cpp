// The nutrient tables of a report: the columns a document gets, the rows of
// the nutrients that qualify, values as the analysis or a label shows them,
// the alerts, the column fitting and the notes under a table. Every value is
// read from the document window's own analysis, so the report prints the
// numbers the user sees.

#include "reports/KVPrinter.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/NutList.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "panes/AnalysesClass.h"
#include "panes/RDIS.h"
#include "panes/fi.h"
#include "panes/maxgoals.h"
#include "panes/mingoals.h"
#include "platform/ReportCanvas.h"

namespace {

// The layout numbers are compared with the document window's Style(). They decide which columns,
// which row tests and which notes a table can have.
constexpr int32_t kPerServeLayout = 1;
constexpr int32_t kPerDayLayout = 2;
// An identifier, not a quantity: IsLabelEnergy compares it with a nutrient's ID.
constexpr int32_t kEnergyKJ = 112;

// The room a fitted column keeps beside its widest text, twips.
constexpr double kColumnPadding = 180;

QString AllDigits(float v) { return CalcFunctions::FormatValue(v, QString(), QString(), -1); }

// The sign is added to whatever text FormatValue returns, so a placeholder carries it too.
QString PercentCell(float v)
{
    QString text = CalcFunctions::FormatValue(v, QStringLiteral("?"), QStringLiteral("0"), -1);
    return text + QLatin1Char('%');
}

bool IsKnownReference(float v) { return !CalcFunctions::IsUnknown(v); }

// The text of a row's cell, as the fitting measures it.
QString TrimmedRight(const QString& t)
{
    // Trailing spaces are dropped so that they cannot widen a column; BuildNutrientRowEx, for one,
    // ends a label without an alert in two spaces. Leading text such as " - " stays, because it
    // takes up room on the page.
    int end = static_cast<int>(t.size());
    while (end > 0 && t.at(end - 1).isSpace())
        --end;
    return t.left(end);
}

}  // namespace

// Builds one column's entry for a table format string: a width of 1200 gives "<~1200" when left
// aligned and ">~1200" otherwise. The caller adds the "|" between entries.
QString KVPrinter::ColumnFormat(int32_t width, bool leftAlign)
{
    return (leftAlign ? QStringLiteral("<~") : QStringLiteral(">~")) + QString::number(width);
}

// Builds the format, the heading line and the set of columns really given, all in step. A per-day
// document asked for the value and RDI columns, with RDI values present, gets the format
// "<~1800|>1000|>1200|>1000" and the header "|Avg/Day|RDI|RDI(%)". The first heading is empty
// because that column holds the nutrient names.
KVPrinter::NutrientTableLayout KVPrinter::NutrientTableHeader(int32_t rows, int32_t columns, bool labelStyle) const
{
    NutrientTableLayout t;
    t.format = QStringLiteral("<~1800");
    const int32_t style = mDoc->Style();
    // The flag is recorded together with the column's format and heading. The rows are later built
    // from these recorded flags, so a column refused here gets no cells that would push the others
    // sideways.
    const auto add = [&t](const QString& format, const QString& header, int32_t column) {
        t.format += format;
        t.header += header;
        t.columns |= column;
    };
    if (style == kPerDayLayout && HasColumnFlag(columns, ColValue)) {
        add(QStringLiteral("|>1000"), QStringLiteral("|Avg/Day"), ColValue);
    } else {
        // A label gets this column whatever the number of serves, while an analysis table needs
        // that number to be known. The daily intake column is nested inside because it is worked
        // out from the per-serve value.
        if (HasColumnFlag(columns, ColPerServe) &&
            (labelStyle || !CalcFunctions::IsUnknown(mDoc->GetFi()->NumServes2()))) {
            add(QLatin1Char('|') + ColumnFormat(1200, labelStyle),
                labelStyle ? QStringLiteral("|Average Quantity per Serving") : QStringLiteral("|Quantity per Serving"),
                ColPerServe);
            if (HasColumnFlag(columns, ColDailyIntake))
                add(QLatin1Char('|') + ColumnFormat(1500, labelStyle), QStringLiteral("|% Daily Intake (per Serving)"),
                    ColDailyIntake);
        }
        // A per-day document reaches this branch when its value column was not asked for, which is
        // how its allergen table gets the "Presence" heading.
        if (HasColumnFlag(columns, ColPer100g)) {
            const QString header = labelStyle                           ? QStringLiteral("|Average Quantity per 100g")
                                   : HasRowFlag(rows, RowAllergens) ? QStringLiteral("|Presence")
                                                                      : QStringLiteral("|Quantity per 100g");
            add(QLatin1Char('|') + ColumnFormat(1200, labelStyle), header, ColPer100g);
        }
        if (HasColumnFlag(columns, ColPer100mlOrAI))
            add(QLatin1Char('|') + ColumnFormat(1300, labelStyle), QStringLiteral("|Average Quantity per 100mL"),
                ColPer100mlOrAI);
    }
    // The references, goals and alerts below compare a day's intake, so other layouts stop here.
    if (style != kPerDayLayout)
        return t;
    // Two columns per reference, the amount and then the percentage, so every heading text passed
    // with this format must hold two headings as well.
    const QString pair = QStringLiteral("|>1200|>1000");
    const int16_t minGoals = mDoc->mingoals()->Count();
    const int16_t maxGoals = mDoc->maxgoals()->Count();
    if (HasColumnFlag(columns, ColEAR))
        add(pair, QStringLiteral("|EAR|EAR(%)"), ColEAR);
    if (HasColumnFlag(columns, ColRDI) && HasRDIValues())
        add(pair, QStringLiteral("|RDI|RDI(%)"), ColRDI);
    if (HasColumnFlag(columns, ColPer100mlOrAI))
        add(pair, QStringLiteral("|AI|AI(%)"), ColPer100mlOrAI);
    if (HasColumnFlag(columns, ColUL))
        add(pair, QStringLiteral("|UL|UL(%)"), ColUL);
    if (HasColumnFlag(columns, ColSDTMin))
        add(pair, QStringLiteral("|SDT-Min|(%)"), ColSDTMin);
    if (HasColumnFlag(columns, ColSDTMax))
        add(pair, QStringLiteral("|SDT-Max|(%)"), ColSDTMax);
    // Without a single goal in the document the column is dropped and its flag stays unset, so no
    // empty pair is printed.
    if (HasColumnFlag(columns, ColMinGoal) && minGoals > 0)
        add(pair, QStringLiteral("|Min.Goal|Min.Goal(%)"), ColMinGoal);
    if (HasColumnFlag(columns, ColMaxGoal) && maxGoals > 0)
        add(pair, QStringLiteral("|Max.Goal|Max.Goal(%)"), ColMaxGoal);
    // The combined column needs just one kind of goal, since its cell can show a minimum, a
    // maximum or a range.
    if (HasColumnFlag(columns, ColGoal) && (minGoals >= 1 || maxGoals >= 1))
        add(QStringLiteral("|<800|>800"), QStringLiteral("|Goal|Goal(%)"), ColGoal);
    if (HasColumnFlag(columns, ColAlerts))
        add(QStringLiteral("|<1500"), QStringLiteral("|Alerts"), ColAlerts);
    return t;
}

// Decides whether a nutrient gets a row. The row flags widen the choice: one matching flag is
// enough, but a nutrient that is disabled for the view or the database, or that is a
// characterising component, stays out whatever the flags say. HasNutrientRows and
// RenderNutrientTable both rely on this test, so they agree on whether a table is empty.
bool KVPrinter::IsNutrientInTable(const nutrient& n, int32_t rows, const QVector<int32_t>& labelNutrients) const
{
    if (!n.IsEnabledForView || !n.IsEnabledForDB || n.IsCharacterisingComponent)
        return false;
    if (mDoc->Style() != kPerDayLayout) {
        // The flag for all rows leaves allergens out; they come in through their own flag, or
        // through the summary or label choice. The label choice takes the document's list plus the
        // mandatory nutrients, so an empty list still gives the mandatory ones.
        return (HasRowFlag(rows, RowSummary) && n.ShowInSummaryView) || (HasRowFlag(rows, RowAll) && !n.isallergen) ||
               (HasRowFlag(rows, RowLabel) && (labelNutrients.contains(n.ID) || n.IsMandatoryNutrient)) ||
               (HasRowFlag(rows, RowAllergens) && n.isallergen);
    }
    // In a per-day document the allergen flag alone decides for an allergen, so neither the
    // summary flag nor the flag for all rows brings one in.
    if (n.isallergen)
        return HasRowFlag(rows, RowAllergens);
    ::RDIS& r = *mDoc->RDIS();
    // A reference flag selects the nutrients that have a known value for that reference. With just
    // the RDI flag set, a nutrient without an RDI gets no row.
    return (HasRowFlag(rows, RowRDI) && IsKnownReference(r.rdi(n.ID))) ||
           (HasRowFlag(rows, RowMinGoal) && IsKnownReference(mDoc->mingoals()->MinGoal(n.ID))) ||
           (HasRowFlag(rows, RowMaxGoal) && IsKnownReference(mDoc->maxgoals()->MaxGoal(n.ID))) ||
           (HasRowFlag(rows, RowSummary) && n.ShowInSummaryView) || HasRowFlag(rows, RowAll) ||
           (HasRowFlag(rows, RowEnergyRatio) && n.IsEnergyRatio) ||
           (HasRowFlag(rows, RowEAR) && IsKnownReference(r.EAR(n.ID))) ||
           (HasRowFlag(rows, RowAI) && IsKnownReference(r.AI(n.ID))) ||
           (HasRowFlag(rows, RowUL) && IsKnownReference(r.ul(n.ID))) ||
           (HasRowFlag(rows, RowSDTMin) && IsKnownReference(r.SDTMin(n.ID))) ||
           (HasRowFlag(rows, RowSDTMax) && IsKnownReference(r.SDTMax(n.ID)));
}

// Both builders take lastParent by reference and update it, so the rows must be built in catalogue
// order with the same variable passed each time.
QString KVPrinter::BuildNutrientRow(const nutrient& n, int32_t columns, bool labelStyle, int32_t& lastParent) const
{
    return labelStyle ? BuildLabelRow(n, columns, lastParent) : BuildAnalysisRow(n, columns, lastParent);
}

KVPrinter::NutrientReferences KVPrinter::ReferencesOf(int32_t nutid) const
{
    ::RDIS& r = *mDoc->RDIS();
    // The values are matched to the fields by position. A field added to or moved in
    // NutrientReferences needs the same change here, or references would be swapped without a
    // compile error.
    return {r.EAR(nutid),    r.AI(nutid),     r.rdi(nutid),
            r.ul(nutid),     r.SDTMin(nutid), r.SDTMax(nutid),
            mDoc->mingoals()->MinGoal(nutid), mDoc->maxgoals()->MaxGoal(nutid)};
}

// Lists the references the value misses, in the order of the tests below. A value at 80 percent of
// the RDI and 120 percent of the maximum goal gives "<RDI, >Goal". Exactly 100 percent raises
// nothing, as both comparisons are strict.
QString KVPrinter::AnalysisAlerts(const nutrient& n, float value, const NutrientReferences& refs)
{
    // An unknown value can be neither below nor above a reference, so its alert cell stays empty.
    if (CalcFunctions::IsUnknown(value))
        return QString();
    QString alerts;
    // "p itself": a lower-bound percentage counts as below 100; the others
    // compare the magnitude of the percentage.
    const auto test = [&](float reference, bool below, bool magnitude, bool skipEnergy, const char* text) {
        // Energy is left out of the nutrient references but still tested against the user's goals,
        // for which skipEnergy is false.
        if ((skipEnergy && n.isenergy) || !IsKnownReference(reference))
            return;
        const float p = CalcFunctions::PercentOf(value, reference);
        const float compared = magnitude ? CalcFunctions::ComparableValue(p) : p;
        if (below ? compared < 100.0f : compared > 100.0f)
            alerts += QLatin1String(text);
    };
    test(refs.ear, true, false, true, "<EAR, ");
    test(refs.ai, true, false, true, "<AI, ");
    test(refs.rdi, true, true, true, "<RDI, ");
    test(refs.ul, false, true, true, ">UL, ");
    test(refs.sdtMin, true, true, true, "<SDT, ");
    test(refs.sdtMax, false, true, true, ">SDT, ");
    test(refs.minGoal, true, true, false, "<Goal, ");
    test(refs.maxGoal, false, true, false, ">Goal, ");
    // Each alert ends in a comma and a space, so the last pair is cut off. Every alert text is
    // longer than two characters, so the size test is true as soon as there is one alert.
    if (alerts.size() > 2)
        alerts.chop(2);
    return alerts;
}

QString KVPrinter::DailyIntakeCell(float perServe, const nutrient& n, bool withIntake)
{
    // The share of the daily intake in percent: 870 per serve against an intake of 8700 gives 0.1,
    // times 100 is "10%". With withIntake set, 8700 and its unit follow in brackets. An unknown
    // share leaves the cell empty rather than showing "?".
    const float di = CalcFunctions::MultiplyValues(CalcFunctions::DivideValues(perServe, n.AnzfaDI), 100.0f);
    if (CalcFunctions::IsUnknown(di))
        return QString();
    QString cell = CalcFunctions::FormatValueDP(di, QString(), 0, -1) + QLatin1Char('%');
    if (withIntake)
        cell += QStringLiteral("  (") + AllDigits(n.AnzfaDI) + n.FormattedUnit + QLatin1Char(')');
    return cell;
}

// Builds one row as text, with "|" before each cell after the name and ";" at the end, the
// separators RenderNutrientTable gives the canvas. Cells must come in the order in which
// NutrientTableHeader adds the columns, as nothing else ties a cell to its heading.
QString KVPrinter::BuildAnalysisRow(const nutrient& n, int32_t columns, int32_t& lastParent) const
{
    DebugMod::Proc trace(20130001);
    WER::Assert(mDoc != nullptr, QStringLiteral("KVP32432"));
    WER::Assert(mDoc->GetNutrients() != nullptr, QStringLiteral("KVP324"));
    QString row;
    // A nutrient without a parent, or whose parent is not the latest heading row, becomes a
    // heading itself. Children leave lastParent alone: after parent 10, two nutrients in a row
    // with parent 10 are both indented. If the parent was filtered out of the table, its child is
    // printed as a heading under its full name.
    if (n.LabelParentNutID == -1 || n.LabelParentNutID != lastParent) {
        row = n.name;
        lastParent = n.ID;
    } else {
        row = QStringLiteral(" - ") + n.name;
    }
    if (!n.units.isEmpty())
        row += QStringLiteral(" (") + n.units + QLatin1Char(')');
    AnalysesClass& a = *mDoc->GetAnalyses();
    // The per-serve layout has no references, goals or alerts, so its row is finished inside this
    // block.
    if (mDoc->Style() == kPerServeLayout) {
        const float perServe = a.NutrientValue(n.ID, QStringLiteral("PerServe"));
        if (HasColumnFlag(columns, ColPerServe))
            row += QLatin1Char('|') + FormatLabelValue(perServe, n, false, true);
        if (HasColumnFlag(columns, ColDailyIntake))
            row += QLatin1Char('|') + DailyIntakeCell(perServe, n, true);
        if (HasColumnFlag(columns, ColPer100g))
            row += QLatin1Char('|') + FormatLabelValue(a.NutrientValue(n.ID, QStringLiteral("Per100g")), n, false, false);
        if (HasColumnFlag(columns, ColPer100mlOrAI))
            row += QLatin1Char('|') + FormatLabelValue(a.NutrientValue(n.ID, QStringLiteral("Per100ml")), n, false, false);
        return row + QLatin1Char(';');
    }
    const float value = a.NutrientValue(n.ID, QString());
    // No unit is added here because the name cell already shows it in brackets.
    if (HasColumnFlag(columns, ColValue))
        row += QLatin1Char('|') + CalcFunctions::FormatValueDP(value, QStringLiteral("?"), n.DecimalPlaces, -1);
    // The "Presence" column of a per-day document's allergens: each
    // allergen's status on the document's own basis.
    if (HasColumnFlag(columns, ColPer100g))
        row += QLatin1Char('|') + FormatLabelValue(value, n, false, false);
    const NutrientReferences refs = ReferencesOf(n.ID);
    // The order is that of the heading pairs in NutrientTableHeader. Changing one without the
    // other would print values under the wrong headings.
    const std::pair<int32_t, float> references[] = {
        {ColEAR, refs.ear},       {ColRDI, refs.rdi},       {ColPer100mlOrAI, refs.ai},  {ColUL, refs.ul},
        {ColSDTMin, refs.sdtMin}, {ColSDTMax, refs.sdtMax}, {ColMinGoal, refs.minGoal}, {ColMaxGoal, refs.maxGoal},
    };
    for (const auto& [column, reference] : references) {
        // The header reserves two columns for each of these flags, so two cells are needed here to
        // keep the following ones in place.
        if (HasColumnFlag(columns, column))
            AppendReferenceCells(row, n, value, reference);
    }
    if (HasColumnFlag(columns, ColAlerts))
        row += QLatin1Char('|') + AnalysisAlerts(n, value, refs);
    return row + QLatin1Char(';');
}

QString KVPrinter::BuildLabelRow(const nutrient& n, int32_t columns, int32_t& lastParent) const
{
    return BuildNutrientRowEx(n, columns, true, lastParent);
}

// Builds a row with label names and label rounding when labelNames is set, and with plain names
// and values otherwise. The cells are collected apart from the label because the alert, known only
// at the end, decides what is appended to the name.
QString KVPrinter::BuildNutrientRowEx(const nutrient& n, int32_t columns, bool labelNames, int32_t& lastParent) const
{
    DebugMod::Proc trace(20130002);
    WER::Assert(mDoc != nullptr, QStringLiteral("KVP32432"));
    WER::Assert(mDoc->GetNutrients() != nullptr, QStringLiteral("KVP324"));
    const int32_t style = mDoc->Style();
    AnalysesClass& a = *mDoc->GetAnalyses();
    QString label;
    if (n.LabelParentNutID == -1 || n.LabelParentNutID != lastParent) {
        // An empty label name falls back to the nutrient's own name. An indented child first tries
        // the shorter form meant for use under its parent, then the label name, then the plain
        // name.
        label = labelNames && !n.LabelName.isEmpty() ? n.LabelName : n.name;
        lastParent = n.ID;
    } else {
        QString name = n.name;
        if (labelNames)
            name = !n.AltNameWhenParentIsVisible.isEmpty() ? n.AltNameWhenParentIsVisible
                   : !n.LabelName.isEmpty()                ? n.LabelName
                                                           : n.name;
        label = QStringLiteral(" - ") + name;
    }
    // The label is changed in place, so the returned copy is not needed.
    if (labelNames)
        ApplyCaseStyle(label, 1);

    QString cells;
    // Stays unknown in the per-serve layout, which has several bases and no single value to
    // compare with a goal. The alert block below then has nothing to test.
    float value = CalcFunctions::kUnknown;
    if (style == kPerServeLayout) {
        const float perServe = a.NutrientValue(n.ID, QStringLiteral("PerServe"));
        if (HasColumnFlag(columns, ColPerServe))
            cells += QLatin1Char('|') + FormatLabelValue(perServe, n, labelNames, true);
        if (HasColumnFlag(columns, ColDailyIntake))
            cells += QLatin1Char('|') + DailyIntakeCell(perServe, n, !labelNames);
        if (HasColumnFlag(columns, ColPer100g))
            cells += QLatin1Char('|') +
                     FormatLabelValue(a.NutrientValue(n.ID, QStringLiteral("Per100g")), n, labelNames, false);
        if (HasColumnFlag(columns, ColPer100mlOrAI))
            cells += QLatin1Char('|') +
                     FormatLabelValue(a.NutrientValue(n.ID, QStringLiteral("Per100ml")), n, labelNames, false);
    } else {
        value = a.NutrientValue(n.ID, QString());
        if (HasColumnFlag(columns, ColValue))
            cells += QLatin1Char('|') + FormatLabelValue(value, n, labelNames, false);
    }
    // References and goals exist for per-day documents only.
    const bool perDay = style == kPerDayLayout;
    const float rdi = perDay ? mDoc->RDIS()->rdi(n.ID) : CalcFunctions::kUnknown;
    const bool goalColumns = HasColumnFlag(columns, ColMinGoal | ColGoal | ColMaxGoal);
    // Goals are looked up just for a per-day document with goal columns. Left unknown, they give
    // empty cells and raise no alert.
    const float minGoal = perDay && goalColumns ? mDoc->mingoals()->MinGoal(n.ID) : CalcFunctions::kUnknown;
    const float maxGoal = perDay && goalColumns ? mDoc->maxgoals()->MaxGoal(n.ID) : CalcFunctions::kUnknown;
    // The lambda copies value, so it has to be created after the value has been read above.
    const auto percentOf = [value](float reference) { return PercentCell(CalcFunctions::PercentOf(value, reference)); };
    if (HasColumnFlag(columns, ColRDI)) {
        // An unknown RDI still writes two empty cells, because the column pair exists for the
        // whole table.
        if (!IsKnownReference(rdi))
            cells += QStringLiteral("||");
        else if (n.isenergy)
            cells += QLatin1Char('|') + AllDigits(rdi) + n.FormattedUnit + QStringLiteral("#|(") + percentOf(rdi) +
                     QStringLiteral(")#");
        else
            cells += QLatin1Char('|') + AllDigits(rdi) + n.FormattedUnit + QLatin1Char('|') + percentOf(rdi);
    }
    for (const auto& [column, goal] : {std::pair{ColMinGoal, minGoal}, std::pair{ColMaxGoal, maxGoal}}) {
        if (!HasColumnFlag(columns, column))
            continue;
        cells += IsKnownReference(goal) ? QLatin1Char('|') + AllDigits(goal) + n.FormattedUnit + QLatin1Char('|') +
                                              percentOf(goal)
                                        : QStringLiteral("||");
    }
    if (HasColumnFlag(columns, ColGoal)) {
        const bool hasMin = IsKnownReference(minGoal);
        const bool hasMax = IsKnownReference(maxGoal);
        // With both goals the cell shows the range, so 50 and 70 print as "50..70" and the unit. A
        // range has no single percentage, hence "NA"; a single goal prints with ">" or "<" and its
        // percentage.
        if (hasMin && hasMax)
            cells += QLatin1Char('|') + AllDigits(minGoal) + QStringLiteral("..") + AllDigits(maxGoal) +
                     n.FormattedUnit + QStringLiteral("|NA");
        else if (hasMin)
            cells += QStringLiteral("|>") + AllDigits(minGoal) + n.FormattedUnit + QLatin1Char('|') + percentOf(minGoal);
        else if (hasMax)
            cells += QStringLiteral("|<") + AllDigits(maxGoal) + n.FormattedUnit + QLatin1Char('|') + percentOf(maxGoal);
        else
            cells += QStringLiteral("||");
    }
    // Holds one message, and a later test overwrites an earlier one. A value below both the RDI
    // and the minimum goal reads "Less than Min. Goal", and an exceeded maximum wins over both.
    QString alert;
    if (perDay && !CalcFunctions::IsUnknown(value)) {
        const auto magnitude = [value](float reference) {
            return CalcFunctions::ComparableValue(CalcFunctions::PercentOf(value, reference));
        };
        if (HasColumnFlag(columns, ColRDI) && IsKnownReference(rdi) && magnitude(rdi) < 100.0f && !n.isenergy)
            alert = QStringLiteral("Less than RDI");
        if (HasColumnFlag(columns, ColMinGoal | ColGoal) && IsKnownReference(minGoal) && magnitude(minGoal) < 100.0f)
            alert = QStringLiteral("Less than Min. Goal");
        // No column test is needed here: maxGoal is unknown unless goal columns were asked for.
        if (IsKnownReference(maxGoal) && magnitude(maxGoal) > 100.0f)
            alert = QStringLiteral("Exceeds Max. Goal");
    }
    if (HasColumnFlag(columns, ColAlerts))
        cells += QLatin1Char('|') + alert;
    // The star marks the name even when the alerts column is not shown.
    label += alert.isEmpty() ? QStringLiteral("  ") : QStringLiteral("*");
    return label + cells + QLatin1Char(';');
}

// The label's energy: 112, or the entry standing in for it on the open
// database's labels.
bool KVPrinter::IsLabelEnergy(const nutrient& n) const
{
    if (n.ID == kEnergyKJ)
        return true;
    // Each step of the chain may be null, for instance without an open database. The answer is
    // then false and energy is recognised by its fixed ID alone.
    DBCC* dbcc = mDoc ? mDoc->GetDBCC() : nullptr;
    const std::shared_ptr<DBClass> db = dbcc ? dbcc->DBClass() : nullptr;
    const std::shared_ptr<::Nutrients> catalogue = db ? db->Nutrients() : nullptr;
    return catalogue && catalogue->LabelEnergy() && catalogue->LabelEnergy()->ID == n.ID;
}

// Turns a value into cell text with its unit. The label path picks the decimals first, then
// handles unknown and very small values, and last adds the calories or the RDI share.
QString KVPrinter::FormatLabelValue(float value, const nutrient& n, bool labelRounding, bool showRdiPercent) const
{
    // Without label rounding the value keeps two decimals and gets neither calories nor an RDI
    // share, so showRdiPercent has no effect on this path.
    if (!labelRounding)
        return CalcFunctions::FormatValueDP(value, QStringLiteral("?"), 2, -1) + n.FormattedUnit;
    // A value above 100 gets no decimals, and 100 or less gets one. The nutrient's own setting can
    // lower this but not raise it: for 45, a setting of 0 gives none and a setting of 2 still
    // gives one. A setting of -1 means no limit.
    int16_t decimals = CalcFunctions::ComparableValue(value) > 100.0f ? 0 : 1;
    if (n.ANZFALabelDecimalPlaces != -1 && n.ANZFALabelDecimalPlaces < decimals)
        decimals = static_cast<int16_t>(n.ANZFALabelDecimalPlaces);
    // Must come before the comparisons below, which would otherwise treat the unknown marker as an
    // ordinary number.
    if (CalcFunctions::IsUnknown(value))
        return CalcFunctions::FormatValueDP(value, QStringLiteral("?"), decimals, 3) + n.units;
    // With a label minimum of 5, a value of 3 prints as "less than 5" and the unit. Values up to
    // 0.001 pass through and are formatted as numbers, so zero is not called "less than 5".
    if (!CalcFunctions::IsUnknown(n.ANZFALabelMinValue) && value > 0.001f && value < n.ANZFALabelMinValue)
        return QStringLiteral("less than ") + AllDigits(n.ANZFALabelMinValue) + n.units;
    if (mIsShowLessThan && value > 0.001f && value < 0.01f)
        return QStringLiteral("less than 0.01") + n.units;
    QString text = CalcFunctions::FormatValueDP(value, QStringLiteral("?"), decimals, 3) + n.units;
    // Energy shown with calories takes this branch and so gets no RDI share. The decimals follow
    // the kilojoule value: 150 kJ is above 100, so its calories have none although they number
    // fewer than 100.
    if (IsLabelEnergy(n) && mIsShowCalories) {
        const float kcal = CalcFunctions::KJToKcal(value);
        text += QStringLiteral(" (") + CalcFunctions::FormatValueDP(kcal, QStringLiteral("?"), value > 100.0f ? 0 : 1, 3) +
                QStringLiteral("Cal)");
    } else if (!CalcFunctions::IsUnknown(n.AnzfaRDI) && showRdiPercent) {
        text += QStringLiteral(" (") +
                CalcFunctions::FormatValueDP(CalcFunctions::PercentOf(value, n.AnzfaRDI), QStringLiteral("?"), 0, -1) +
                QStringLiteral("%RDI)");
    }
    return text;
}

// Returns an empty list when the document has no model or no label definition. IsNutrientInTable
// then goes by the mandatory flag alone for label rows.
QVector<int32_t> KVPrinter::LabelNutrientIds() const
{
    if (const DocumentClass* doc = mDoc->DocC())
        if (const std::shared_ptr<NutList> list = doc->NutLabelDefs())
            return QVector<int32_t>(list->Ids().begin(), list->Ids().end());
    return {};
}

// Tells whether RenderNutrientTable would find a row for these flags, without building any text.
// It stops at the first match.
bool KVPrinter::HasNutrientRows(int32_t rows) const
{
    const std::shared_ptr<Nutrients> catalogue = mDoc->GetNutrients();
    if (!catalogue)
        return false;
    const QVector<int32_t> labelNutrients = LabelNutrientIds();
    for (int16_t i = 0; i < catalogue->Count(); ++i)
        if (IsNutrientInTable(*catalogue->items(i), rows, labelNutrients))
            return true;
    return false;
}

// Prints one table and its notes. The table's width is added to tableWidth, not assigned, so the
// caller has to give it a starting value. Nothing is drawn when there is no catalogue or no
// nutrient qualifies.
void KVPrinter::RenderNutrientTable(ReportCanvas& vp, int32_t rows, int32_t columns, bool labelStyle,
                                    double& tableWidth)
{
    DebugMod::Proc trace(20131001);
    const NutrientTableLayout layout = NutrientTableHeader(rows, columns, labelStyle);
    vp.SetMeasureText(QStringLiteral("A"));
    const double lineHeight = vp.MeasuredHeight();
    vp.SetSpaceAfter(0);
    vp.SetSpaceBefore(lineHeight / 5);
    vp.SetTableBorderStyle(ReportCanvas::BorderGrid);
    vp.SetTableSeparators(QStringLiteral("|;"));

    const QVector<int32_t> labelNutrients = LabelNutrientIds();
    const std::shared_ptr<Nutrients> catalogue = mDoc->GetNutrients();
    if (!catalogue)
        return;
    QString body;
    QStringList bodyRows;
    int32_t lastParent = -1;
    for (int16_t i = 0; i < catalogue->Count(); ++i) {
        const nutrient& n = *catalogue->items(i);
        if (!IsNutrientInTable(n, rows, labelNutrients))
            continue;
        // The rows get layout.columns and not the requested columns, so they match the headings
        // that were really made.
        const QString row = BuildNutrientRow(n, layout.columns, labelStyle, lastParent);
        body += row;
        // The copy kept for measuring loses its closing ";", which is a row separator and not part
        // of the last cell.
        bodyRows << row.left(row.size() - 1);
    }
    if (bodyRows.isEmpty())
        return;

    const bool portrait = vp.PageOrientation() == ReportCanvas::Portrait;
    if (portrait)
        vp.SetAlignment(ReportCanvas::AlignJustify);
    vp.StartTable();
    vp.AddTable(layout.format, layout.header, body, QColor(240, 140, 240));
    // Each column as wide as its widest text and the padding, never
    // narrower than its format gives it.
    const QStringList headers = layout.header.split(QLatin1Char('|'));
    const int columnCount = vp.TableCell(ReportCanvas::CellColCount).toInt();
    vp.SetTableCell(ReportCanvas::CellFitColumn, -1, -1, false);
    // Table columns count from 1 and the split texts from 0, hence col - 1. A missing cell reads
    // as empty text and adds no more than the padding.
    for (int col = 1; col <= columnCount; ++col) {
        const double current = vp.TableCell(ReportCanvas::CellColWidth, 0, col).toDouble();
        double need = TextWidthOf(vp, TrimmedRight(headers.value(col - 1))) + kColumnPadding;
        for (const QString& row : bodyRows) {
            const double cell = TextWidthOf(vp, TrimmedRight(row.split(QLatin1Char('|')).value(col - 1))) + kColumnPadding;
            need = std::max(need, cell);
        }
        vp.SetTableCell(ReportCanvas::CellFitColumn, -1, col, true);
        // With a widest text of 1100 the need is 1280, so a column of 1200 grows to 1280. With a
        // widest text of 700 the need is 880 and the column stays at 1200.
        const double width = need >= current ? need : current;
        vp.SetTableCell(ReportCanvas::CellColWidth, 0, col, width);
        tableWidth += width;
    }
    vp.EndTable();
    vp.SetSpaceBefore(0);
    vp.SetSpaceAfter(0);

    const int32_t style = mDoc->Style();
    // The note explains the percentages, so it is tied to the column having been made and not to
    // its having been requested.
    if (style == kPerServeLayout && HasColumnFlag(layout.columns, ColDailyIntake) && labelStyle) {
        vp.SetTableBorderStyle(ReportCanvas::BorderBox);
        const double size = vp.Font().size;
        vp.SetFontSize(size * 8 / 10);
        // The note is a table of one cell. The summed width goes into its format as a whole
        // number, which makes the box as wide as the table above when tableWidth started at zero.
        vp.AddTable(QString::number(static_cast<int32_t>(tableWidth)), QString(),
                    QStringLiteral("Percentage Daily Intakes are based on an average adult diet of 8700 kJ. Your daily "
                                   "intakes may be higher or lower depending on your energy needs."),
                    QColor(), QColor(255, 255, 255));
        vp.SetFontSize(size);
    }
    // Names the person the reference values belong to. The upper limit column is not among the
    // flags tested here, and empty details print no line.
    if (style == kPerDayLayout &&
        HasColumnFlag(layout.columns, ColRDI | ColPer100mlOrAI | ColEAR | ColSDTMin | ColSDTMax) && HasRDIValues()) {
        const QString details = mDoc->RDIS()->PersonDetails();
        if (!details.isEmpty()) {
            const double size = vp.Font().size;
            vp.SetFontSize(size * 3 / 4);
            vp.Paragraph(QStringLiteral("NRVs based on: ") + details);
            vp.SetFontSize(size);
        }
    }
    vp.SetMeasureText(QString());
    vp.Paragraph(QStringLiteral(" "));
    if (portrait)
        vp.SetAlignment(ReportCanvas::AlignCentre);
}

// Names the same thirteen columns for every document. BuildFixedAnalysisFormat must list as many,
// because it hides a column by width and does not leave it out.
QString KVPrinter::BuildFixedAnalysisHeader() const
{
    return QStringLiteral("|Nutrient") +
           (mDoc->Style() == kPerDayLayout ? QStringLiteral("|Avg/Day|?") : QStringLiteral("|Per Serve|Per 100g")) +
           QStringLiteral("|RDI|%RDI|Min.Goal|%Min|Max.Goal|%Max|Goal|%Goal|Alerts;");
}

// Gives each column of the fixed header a width, with 0 for one that does not apply. Reference,
// goal and alert columns open up for a per-day document that asks for them and, alerts apart, has
// the values to fill them.
QString KVPrinter::BuildFixedAnalysisFormat(int32_t columns) const
{
    const bool perDay = mDoc->Style() == kPerDayLayout;
    QString format = QStringLiteral("<~0|<~1600");
    if (perDay)
        format += QStringLiteral("|>~1000|>~0");
    else if (CalcFunctions::IsUnknown(mDoc->GetFi()->NumServes2()))
        format += QStringLiteral("|>~0|>~1000");
    else
        format += QStringLiteral("|>~900|>~900");
    const int16_t minGoals = mDoc->mingoals()->Count();
    const int16_t maxGoals = mDoc->maxgoals()->Count();
    format += perDay && HasColumnFlag(columns, ColRDI) && HasRDIValues() ? QStringLiteral("|>~900|>~800")
                                                                          : QStringLiteral("|>~0|>~0");
    format += perDay && HasColumnFlag(columns, ColMinGoal) && minGoals > 0 ? QStringLiteral("|>~1200|>800")
                                                                           : QStringLiteral("|>~0|>~0");
    format += perDay && HasColumnFlag(columns, ColMaxGoal) && maxGoals > 0 ? QStringLiteral("|>~1200|>800")
                                                                           : QStringLiteral("|>~0|>~0");
    format += perDay && HasColumnFlag(columns, ColGoal) && (minGoals >= 1 || maxGoals >= 1)
                  ? QStringLiteral("|>~1100|>800")
                  : QStringLiteral("|>~0|>~0");
    format += perDay && HasColumnFlag(columns, ColAlerts) ? QStringLiteral("|<~1500") : QStringLiteral("|<~0");
    return format + QLatin1Char(';');
}
