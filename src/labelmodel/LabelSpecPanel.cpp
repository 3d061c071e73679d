// The nutrition information panel: its rows, their display names, and each
// cell as finished label text under the less-than, rounding, calorie, % RDI
// and % daily intake rules. Callers ask row by row; nothing is kept.

#include "labelmodel/LabelSpec.h"

#include "core/DebugMod.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/NutList.h"
#include "nutrition/Nutrients.h"

using CalcFunctions::DivideValues;
using CalcFunctions::IsUnknown;
using CalcFunctions::MultiplyValues;

namespace {

// Turns each panel row into text: a row number becomes a nutrient id, the id finds the catalogue
// entry, and entry and amount together give the name or cell. The three amount columns meet in
// FormatNutrientValue and differ only in how they scale the analysis and whether %RDI may be
// added. Most rule switches come from members such as mIsShowLessThan, which must be set before a
// cell is asked for; the vitamin switch is read from the settings row instead. Daily intake
// percentages bypass that formatter, so no less-than rule touches them.
constexpr int32_t kNoLabelParent = -1;
// The panel is made for foods and recipes.
constexpr int32_t kFoodOrRecipe = 1;
// These three are compared with CategoryID, not with a nutrient id.
constexpr int32_t kAminoAcids = 6;
constexpr int32_t kVitamins = 8;
constexpr int32_t kFattyAcids = 10;
constexpr int32_t kEnergyKJ = 111;
constexpr int32_t kEnergyKJ2 = 112;
// Below this a value may be rounded to zero instead of shown as less than.
constexpr float kVerySmall = 0.001f;
// The listed ancestors a row may have above its listed parent; the display
// name indents no further.
constexpr int kMaxFurtherAncestors = 4;
const QString kChildMark = QStringLiteral("  - ");
const QString kIndentStep = QStringLiteral("   ");

QString NumberText(float value, int16_t decimals, int16_t sigDigits)
{
    return CalcFunctions::FormatValueDP(value, QStringLiteral("?"), decimals, sigDigits);
}

}  // namespace

// ---- Rows ------------------------------------------------------------------------------------------

int32_t LabelSpec::NutrientCount() const
{
    // No document or database means no rows, so a loop over the panel simply ends; RowId asserts
    // on a missing database instead.
    if (!mDoc || !mDoc->db2())
        return 0;
    return mDoc->NutLabelDefs2()->Count();
}

// Uses mDoc without testing it, so callers go through BoundDoc or RowId first. The tag becomes the
// assertion text.
std::shared_ptr<Nutrients> LabelSpec::PanelCatalogue(const char* tag) const
{
    const std::shared_ptr<DBClass> db = mDoc->db2();
    WER::Assert(db != nullptr, QString::fromLatin1(tag));
    return db->Nutrients();
}

// Its checks also cover the row methods that go on to use mDoc directly.
int32_t LabelSpec::RowId(int32_t row) const
{
    DocumentClass& doc = BoundDoc("KVP32432233");
    WER::Assert(doc.doctype() == kFoodOrRecipe, QStringLiteral("PLI436732467823"));
    WER::Assert(doc.db2() != nullptr, QStringLiteral("KVP32432"));
    return doc.NutLabelDefs2()->nutid(row).toInt();
}

int32_t LabelSpec::NutrientId(int32_t row) const { return RowId(row); }
QString LabelSpec::NutrientName(int32_t row) const { return NutrientName2(RowId(row)); }
QString LabelSpec::NutrientPerServeValue(int32_t row) const { return NutrientPerServeValue2(RowId(row)); }
QString LabelSpec::NutrientPer100gValue(int32_t row) const { return NutrientPer100gValue2(RowId(row)); }
QString LabelSpec::NutrientPer100mlValue(int32_t row) const { return NutrientPer100mlValue2(RowId(row)); }

// ---- Names -------------------------------------------------------------------------------------------

QString LabelSpec::NutrientName2(int32_t id) const
{
    DebugMod::Proc trace(22108001);
    DocumentClass& doc = BoundDoc("KVP32432233");
    const std::shared_ptr<Nutrients> catalogue = PanelCatalogue("KVP32432233232");
    WER::Assert(doc.doctype() == kFoodOrRecipe, QStringLiteral("PLI436732467823"));
    const std::shared_ptr<NutList> rows = doc.NutLabelDefs2();
    WER::Assert(rows != nullptr, QStringLiteral("LS8347834"));
    const nutrient& n = *catalogue->Item(QString::number(id));
    // A parent counts only if it is a panel row itself; otherwise the nutrient stands unindented
    // under its own name.
    const bool hasListedParent = n.LabelParentNutID != kNoLabelParent && rows->Exists(n.LabelParentNutID);
    QString name;
    if (hasListedParent && !n.AltNameWhenParentIsVisible.isEmpty())
        name = n.AltNameWhenParentIsVisible;
    else if (!n.LabelName.isEmpty())
        name = n.LabelName;
    else
        name = n.name;
    // A short label name is an abbreviation (EPA, DHA): capitalising it
    // word by word would spoil it.
    int32_t style = mNutrientCase;
    // Only the two capitalising styles are replaced; any other chosen style still applies to a
    // short name.
    if (n.LabelName.size() <= 3 && (style == CaseFirstWordCaps || style == CaseAllWordsCaps))
        style = CaseUpper;
    // The prefix is added first, so ApplyCaseStyle receives the blanks and dash along with the
    // name.
    QString text = (hasListedParent ? IndentPrefix(n, *catalogue) : QString()) + name;
    ApplyCaseStyle(text, style);
    return text;
}

// "  - " under a listed parent, three blanks more for each listed ancestor
// above it. A catalogue whose label parents loop or nest deeper than the
// panel allows indents no further, and the log names the nutrient.
QString LabelSpec::IndentPrefix(const nutrient& n, const Nutrients& catalogue) const
{
    const std::shared_ptr<NutList> rows = mDoc->NutLabelDefs2();
    QString prefix = kChildMark;
    // An id absent from the catalogue counts as having no parent, which ends the walk.
    const auto parentOf = [&catalogue](int32_t id) {
        return catalogue.exists2(id) ? catalogue.Item2(id)->LabelParentNutID : kNoLabelParent;
    };
    // Starts at the grandparent, because the dash already stands for the parent.
    int32_t ancestor = parentOf(n.LabelParentNutID);
    int steps = 0;
    // The first unlisted ancestor ends the walk, even if one further up is listed.
    while (ancestor != kNoLabelParent && rows->Exists(ancestor)) {
        // Reached on a fifth listed ancestor. Two nutrients naming each other as parent also end
        // here, with a prefix of 4 x 3 + 4 = 16 characters.
        if (steps == kMaxFurtherAncestors) {
            DebugMod::WriteLog(QStringLiteral("Warning: The label parents of nutrient %1 \"%2\" loop or nest deeper "
                                              "than the nutrition information panel allows; its name is indented "
                                              "no further.")
                                   .arg(n.ID)
                                   .arg(n.name),
                               false, true);
            break;
        }
        prefix.prepend(kIndentStep);
        ancestor = parentOf(ancestor);
        ++steps;
    }
    return prefix;
}

// Applies the same parent test as NutrientName2, but answers in text and takes the catalogue
// through the document's database control.
QString LabelSpec::NutrientHasParent(int32_t row) const
{
    const int32_t id = RowId(row);
    DocumentDatabaseControl* control = mDoc->DB();
    const std::shared_ptr<DBClass> db = control ? control->DBClass() : nullptr;
    WER::Assert(db != nullptr, QStringLiteral("KVP32432233232"));
    const nutrient& n = *db->Nutrients()->Item(QString::number(id));
    const bool listed = n.LabelParentNutID != kNoLabelParent && mDoc->NutLabelDefs2()->Exists(n.LabelParentNutID);
    return listed ? QStringLiteral("True") : QStringLiteral("False");
}

// ---- Values ------------------------------------------------------------------------------------------

// The analysis value scaled to one serve.
float LabelSpec::PerServeValue(int32_t id) const
{
    DocumentClass& doc = *mDoc;
    const CompositionRef analysis = doc.Analysis();
    // The factor is serve weight over analysis weight: a serve of 30 from an analysis of 120
    // scales each nutrient by 0.25.
    return analysis->ScaledNutrient(id, DivideValues(doc.servewt(), analysis->Weight()));
}

// The only one of the three amount columns that asks for %RDI.
QString LabelSpec::NutrientPerServeValue2(int32_t id) const
{
    DebugMod::Proc trace(22108002);
    DocumentClass& doc = BoundDoc("KVP32432233");
    const std::shared_ptr<Nutrients> catalogue = PanelCatalogue("KVP32432");
    WER::Assert(doc.doctype() == kFoodOrRecipe, QStringLiteral("PLI436732467823"));
    return FormatNutrientValue(PerServeValue(id), *catalogue->Item(QString::number(id)), true);
}

QString LabelSpec::NutrientPer100gValue2(int32_t id) const
{
    DebugMod::Proc trace(22108003);
    DocumentClass& doc = BoundDoc("KVP32432233");
    const std::shared_ptr<Nutrients> catalogue = PanelCatalogue("KVP32432");
    return FormatNutrientValue(doc.Analysis()->NutrientPer100G(id), *catalogue->Item(QString::number(id)), false);
}

QString LabelSpec::NutrientPer100mlValue2(int32_t id) const
{
    DebugMod::Proc trace(22108004);
    DocumentClass& doc = BoundDoc("KVP32432233");
    const std::shared_ptr<Nutrients> catalogue = PanelCatalogue("KVP32432");
    const CompositionRef analysis = doc.Analysis();
    // Density stands for the weight of one ml: with density 1.2 and an analysis weight of 240 the
    // factor is 0.005, and the next step brings the result to 100 ml.
    const float perMl = analysis->ScaledNutrient(id, DivideValues(doc.Density(), analysis->Weight()));
    // Trace is a code, not an amount, so it skips the multiplication and reaches the formatter
    // unchanged.
    const float value = perMl == CalcFunctions::Code::Trace ? perMl : MultiplyValues(perMl, 100.0f);
    return FormatNutrientValue(value, *catalogue->Item(QString::number(id)), false);
}

QString LabelSpec::FormatNutrientValue(float value, const nutrient& n, bool showRdi) const
{
    DebugMod::Proc trace(22108005);
    float v = value;
    // With the setting on, ComparableValue replaces the vitamin's value before the unknown test;
    // kUnknown itself is exempt and still shows "?". The setting comes last in the condition, so
    // the row is read only for vitamins.
    if (n.CategoryID == kVitamins && v != CalcFunctions::kUnknown && IgnoreMissingValuesForVitamins())
        v = CalcFunctions::ComparableValue(v);
    if (IsUnknown(v))
        return QStringLiteral("?");

    int16_t decimals;
    QString unit;
    if (n.CategoryID == kAminoAcids || n.CategoryID == kFattyAcids) {
        // An amount of 0.25 becomes 250 and is shown as whole milligrams.
        v = MultiplyValues(v, 1000.0f);
        unit = QStringLiteral("mg");
        decimals = 0;
    } else {
        // Exactly 100 still gets one decimal; only larger values drop it.
        decimals = v > 100.0f ? 0 : 1;
        // The nutrient's own setting can only lower the count: 0 removes the decimal, 2 changes
        // nothing, and -1 means none is set.
        if (n.ANZFALabelDecimalPlaces != -1 && n.ANZFALabelDecimalPlaces < decimals)
            decimals = static_cast<int16_t>(n.ANZFALabelDecimalPlaces);
        unit = n.units;
    }

    // Zero is never "less than". With rounding on, 0.0004 also skips this block and is formatted
    // as a plain number; with it off, the threshold is tested.
    if (mIsShowLessThan && v != 0.0f && !(v < kVerySmall && mIsRoundVerySmallValuesToZero)) {
        // The first minimum needs both a known value and the switch; otherwise the second applies.
        // With minimums 5 and 1, a value of 3 is below the threshold only when the switch is on.
        const float threshold = !IsUnknown(n.ANZFALabelMinValue) && mIsUseFSANZLessThanValues ? n.ANZFALabelMinValue
                                                                                              : n.ANZFALabelMinValue2;
        // An unknown threshold sets no minimum: the value is shown as it is.
        if (!IsUnknown(threshold) && CalcFunctions::IsLess(v, threshold))
            return QStringLiteral("less than ") + NumberText(threshold, -1, -1) + n.units;
    }

    const int16_t sigDigits = mIsUseRoundingRules ? 3 : -1;
    QString text = NumberText(v, decimals, sigDigits) + unit;
    // Calories take precedence: an energy row showing them gets no %RDI. Their decimals follow the
    // kJ value, not the converted one.
    if (IsLabelEnergy(n) && mIsShowCalories) {
        text += QStringLiteral(" (") +
                NumberText(CalcFunctions::KJToKcal(v), v > 100.0f ? int16_t(0) : decimals, sigDigits) +
                QStringLiteral("Cal)");
    } else if (showRdi && !IsUnknown(n.AnzfaRDI)) {
        // An amount of 12 against an RDI of 40 adds " (30%RDI)".
        text += QStringLiteral(" (") + NumberText(MultiplyValues(DivideValues(v, n.AnzfaRDI), 100.0f), 0, -1) +
                QStringLiteral("%RDI)");
    }
    return text;
}

// The label's energy in kJ: 111 or 112, or the entry standing in for them
// (EnergyNoDF on a database built from USDA data).
bool LabelSpec::IsLabelEnergy(const nutrient& n) const
{
    if (n.ID == kEnergyKJ || n.ID == kEnergyKJ2)
        return true;
    const NutrientRef& energy = PanelCatalogue("KVP32432")->LabelEnergy();
    return energy && energy->ID == n.ID;
}

// ---- Daily intake ------------------------------------------------------------------------------------

float LabelSpec::NutrientDailyIntakePercent3(int32_t row) const
{
    DebugMod::Proc trace(22108006);
    // Must come first: RowId makes the document checks that PanelCatalogue and PerServeValue
    // depend on.
    const int32_t id = RowId(row);
    const nutrient& n = *PanelCatalogue("KVP32432")->Item(QString::number(id));
    // A serve holding 435 against a daily intake of 8700 gives 5.
    return MultiplyValues(DivideValues(PerServeValue(id), n.AnzfaDI), 100.0f);
}

QString LabelSpec::NutrientDailyIntakePercent(int32_t row) const
{
    const float percent = NutrientDailyIntakePercent3(row);
    // An unknown percentage leaves the cell empty, where the amount columns would show "?".
    return IsUnknown(percent) ? QString() : NumberText(percent, 0, -1) + QStringLiteral("%");
}

QString LabelSpec::DailyIntakeMessage()
{
    // The 8700 kJ is wording only; the percentages are worked out from each nutrient's AnzfaDI, so
    // changing one does not change the other.
    return QStringLiteral("Percentage Daily Intakes are based on an average adult diet of 8700 kJ. Your daily "
                          "intakes may be higher or lower depending on your energy needs.");
}
