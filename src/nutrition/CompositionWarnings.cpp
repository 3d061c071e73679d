// What is doubtful about an analysed composition, as lines for the user:
// problems the calculation recorded, and on a labelling database allergens
// of unknown status, mandatory nutrients without a value, declared values
// below the calculated ones, and an energy the macronutrients cannot explain.

#include "nutrition/Composition.h"

#include "core/DebugMod.h"
#include "nutrition/NutrientIds.h"
#include "nutrition/Nutrients.h"

namespace {

using namespace CalcFunctions;

using NutrientIds::kProtein;
using NutrientIds::kTotalFat;
using NutrientIds::kAlcohol;
using NutrientIds::kCarbohydrateSE;
using NutrientIds::kEnergySE;

// Not a nutrient id: lines filed under it share the key "K-1", so every message that belongs to no
// single nutrient ends up in one entry.
constexpr int32_t kNoNutrient = -1;
constexpr int32_t kFibre = 26;
constexpr int32_t kPolydextrose = 135;
constexpr int32_t kOrganicAcids = 150;
// Both ends belong to the range: CheckEnergy walks it with <=, so 122 to 129 are eight ids.
constexpr int32_t kFirstSugarAlcohol = 122;
constexpr int32_t kLastSugarAlcohol = 129;
constexpr int32_t kEnergySECalculated = 1047;

// The gap (kJ per 100 g) an analysis may leave unexplained; fibre closes a
// gap at 8 kJ per gram.
constexpr float kEnergyGapAllowed = 5.0f;
constexpr float kFibreKJPerGram = 8.0f;
// A calculated value may exceed the declared one by this factor.
constexpr float kDeclaredTolerance = 1.05f;

const QString& Separator()
{
    static const QString separator = QStringLiteral(", ");
    return separator;
}

// The separator goes in only between names, so a list that is still empty afterwards tells the
// caller that nothing was collected.
void AppendName(QString& list, const QString& name)
{
    if (!list.isEmpty())
        list += Separator();
    list += name;
}

// Entries are looked up by the id written as decimal text. The id must have an entry in nuts, as
// the result is dereferenced at once.
QString NameOf(const Nutrients& nuts, int32_t id)
{
    return nuts.Item(QString::number(id))->name;
}

}  // namespace

// Gives an empty string for a key that has no line. AddLine stores no empty text, so an empty
// result from its entries means "nothing to report".
QString CompositionWarningLines::Item(const QString& key) const
{
    const qsizetype at = m_keys.indexOf(key);
    return at < 0 ? QString() : m_texts.at(at);
}

// Keeps one entry per id. A second text for the same id is joined to the first with '|': "a" and
// then "b" for id 26 leave the single entry "K26" with "a|b".
void CompositionWarningLines::AddLine(int32_t id, const QString& text)
{
    if (text.isEmpty())
        return;
    const QString key = QStringLiteral("K") + QString::number(id);
    const qsizetype at = m_keys.indexOf(key);
    if (at >= 0) {
        m_texts[at] += QLatin1Char('|') + text;
        return;
    }
    // Keys and texts are parallel lists matched by index, so both must grow together and in the
    // same order.
    m_keys.append(key);
    m_texts.append(text);
}

// The list is made on the first error, so a composition without problems carries none. A text
// already recorded is dropped, so a problem met repeatedly is reported once.
void Composition::AddError(const QString& text)
{
    if (!m_errors)
        m_errors.emplace();
    if (!m_errors->contains(text))
        m_errors->append(text);
}

// Works as AddError does but on a list of its own, which lets GetWarnings put all errors ahead of
// the warnings.
void Composition::AddWarning(const QString& text)
{
    if (!m_warnings)
        m_warnings.emplace();
    if (!m_warnings->contains(text))
        m_warnings->append(text);
}

CompositionWarningLines Composition::GetWarnings(const ::Nutrients* Nuts, bool IsLabellingDB) const
{
    DebugMod::Proc trace(4122001);
    CompositionWarningLines lines;
    // Without the nutrient list this is the only line returned; the recorded errors and warnings
    // are left out too.
    if (!Nuts) {
        lines.AddLine(kNoNutrient, QStringLiteral("Error: No nutrients object (CP984)."));
        return lines;
    }
    if (m_errors) {
        for (const QString& text : *m_errors)
            lines.AddLine(kNoNutrient, QStringLiteral("Error: ") + text);
    }
    if (m_warnings) {
        for (const QString& text : *m_warnings)
            lines.AddLine(kNoNutrient, QStringLiteral("Warning: ") + text);
    }
    // The checks below apply to labels only; other databases get just what the calculation
    // recorded.
    if (!IsLabellingDB)
        return lines;

    QString allergens;
    for (int16_t i = 0; i < Nuts->Count(); ++i) {
        const ::nutrient& n = *Nuts->items(i);
        // Trace, Maybe and every other word is a known status.
        if (n.isallergen && n.IsEnabledForDB && n.IsEnabledForView && nutrient(n.ID) == kUnknown)
            AppendName(allergens, n.LabelName);
    }
    if (!allergens.isEmpty())
        lines.AddLine(kNoNutrient, QStringLiteral("Warning: Unknown status for allergens: ") + allergens);

    QString mandatory;
    for (int16_t i = 0; i < Nuts->Count(); ++i) {
        const ::nutrient& n = *Nuts->items(i);
        // A nutrient that is switched off, hidden or cannot be enabled is neither reported as
        // missing nor compared with its calculated partner.
        if (!(n.IsEnabledForDB && n.IsEnabledForView && n.CanBeEnabled))
            continue;
        if (n.IsMandatoryNutrient && IsUnknown(NutrientPer100G(n.ID)))
            AppendName(mandatory, n.name);
        // CalcNutID names the nutrient holding the calculated counterpart; zero or less means
        // there is nothing to compare.
        if (n.CalcNutID > 0)
            CheckDeclaredValue(*Nuts, n.ID, n.CalcNutID, lines);
    }
    if (!mandatory.isEmpty())
        lines.AddLine(kNoNutrient, QStringLiteral("Warning: Unknown values for mandatory nutrients: ") + mandatory);

    CheckEnergy(*Nuts, lines);
    return lines;
}

// An EnergySE above what its components give (by more than the allowed gap)
// points at components the analysis lacks.
void Composition::CheckEnergy(const ::Nutrients& Nuts, CompositionWarningLines& lines) const
{
    // Both energies are taken per 100 g, whatever the composition weighs, because the allowed gap
    // is stated per 100 g.
    const float energy = NutrientPer100G(kEnergySE);
    const float calculated = NutrientPer100G(kEnergySECalculated);
    const float gap = SubtractValues(ComparableValue(energy), ComparableValue(calculated));
    // With 400 kJ against 397 calculated the gap of 3 is within the allowed 5 and nothing is said;
    // against 380 the gap of 20 goes on to the checks below.
    if (IsUnknown(energy) || !(ComparableValue(energy) > ComparableValue(calculated)) ||
        !IsLess(kEnergyGapAllowed, ComparableValue(gap)))
        return;
    // If one of the main energy sources is itself unknown, it could account for the gap, so no
    // guess is made about the minor ones.
    for (int32_t id : {kProtein, kTotalFat, kCarbohydrateSE}) {
        if (IsUnknown(NutrientPer100G(id)))
            return;
    }

    QString missing;
    if (IsUnknown(NutrientPer100G(kAlcohol)))
        AppendName(missing, NameOf(Nuts, kAlcohol));
    // One unknown member is enough to name the whole group, and the break keeps it from being
    // named again for the others.
    for (int32_t id = kFirstSugarAlcohol; id <= kLastSugarAlcohol; ++id) {
        if (IsUnknown(NutrientPer100G(id))) {
            AppendName(missing, QStringLiteral("Sugar alcohols"));
            break;
        }
    }
    if (IsUnknown(NutrientPer100G(kOrganicAcids)))
        AppendName(missing, NameOf(Nuts, kOrganicAcids));
    if (IsUnknown(NutrientPer100G(kPolydextrose)))
        AppendName(missing, NameOf(Nuts, kPolydextrose));

    const QString energyText = FormatValueDP(energy, QStringLiteral("?"), 0, -1);
    // A known fibre value cannot be what the analysis lacks, so this message gives no fibre
    // estimate.
    if (!IsUnknown(NutrientPer100G(kFibre))) {
        lines.AddLine(kEnergySE, QStringLiteral("Warning: ") + QStringLiteral("Energy value (") + energyText +
                                     QStringLiteral("kJ)  implies significant amounts of one or more of the following: ") +
                                     missing + QStringLiteral("."));
        return;
    }
    // The estimate supposes that fibre alone fills the gap: 20 kJ / 8 kJ per gram gives 2.5 g.
    const float fibre = DivideValues(gap, kFibreKJPerGram);
    if (IsUnknown(fibre))
        return;
    lines.AddLine(kEnergySE, QStringLiteral("Warning: ") + QStringLiteral("Energy value (") + energyText +
                                 QStringLiteral("kJ)  implies significant fiber (~") +
                                 FormatValueDP(fibre, QStringLiteral("?"), 1, -1) +
                                 QStringLiteral("g) and/or one or more of the following: ") + missing +
                                 QStringLiteral("."));
}

// A calculated value more than 5 % above the declared one is an error on the
// label, unless both read the same at two decimals.
void Composition::CheckDeclaredValue(const ::Nutrients& Nuts, int32_t declaredId, int32_t calcId,
                                     CompositionWarningLines& lines) const
{
    // Both values are read for the composition's own weight, not per 100 g; their ratio is the
    // same either way.
    const float declared = nutrient(declaredId);
    const float calculated = nutrient(calcId);
    // For a declared 10 the limit is 10.5: a calculated 10.4 passes, 11 goes on to the text
    // comparison.
    if (!IsLess(MultiplyValues(declared, kDeclaredTolerance), calculated))
        return;
    // Tiny amounts can differ by far more than 5 % and still print alike: 0.001 and 0.002 are the
    // same at two decimals, and a message showing two equal numbers would make no sense.
    const QString calculatedText = FormatValueDP(calculated, QString(), 2, -1);
    const QString declaredText = FormatValueDP(declared, QString(), 2, -1);
    if (calculatedText.compare(declaredText, Qt::CaseInsensitive) == 0)
        return;
    const ::nutrient& entry = *Nuts.Item(QString::number(declaredId));
    // Filed under the declared nutrient's id, not the calculated one's, so Item finds it by the
    // nutrient that stands on the label.
    lines.AddLine(declaredId, QStringLiteral("Error: ") + QStringLiteral("Calculated value for ") + entry.name +
                                  QStringLiteral(" (") + FormatAmountWithUnit(calculated, entry.units) +
                                  QStringLiteral(") ") + QStringLiteral(" > declared value (") +
                                  FormatAmountWithUnit(declared, entry.units) + QStringLiteral(") "));
}

// Grams above a kilogram are written in kilograms.
QString Composition::FormatAmountWithUnit(float v, const QString& unit)
{
    if (v == kUnknown)
        return QStringLiteral("Unknown");
    // The unit matches in either case. 1500 g is written as 1.5 in kg, while exactly 1000 stays in
    // grams.
    if (unit.compare(QLatin1String("g"), Qt::CaseInsensitive) == 0) {
        if (IsGreater(v, 1000.0f))
            return FormatValueDP(DivideValues(v, 1000.0f), QString(), 2, -1) + QStringLiteral(" kg");
        return FormatValueDP(v, QString(), 2, -1) + unit;
    }
    // Other units are set off by a space and never converted, however large the amount.
    return FormatValueDP(v, QString(), 2, -1) + QLatin1Char(' ') + unit;
}
