// Quantity to grams for the foods of a data-source file.

#include "data/kvsdrv.h"

#include "core/DebugMod.h"
#include "core/Switches.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/DataSources.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"

#include <cmath>
#include <limits>

namespace {

using CalcFunctions::kUnknown;
constexpr int16_t kQtyGrams = -1;
constexpr int16_t kQtyPercent = -3;
constexpr int16_t kDaysPerMonth = 28;
constexpr int32_t kSodium = 18;
constexpr int32_t kBrandsSourceId = 8;
constexpr int32_t kIngredientSimple = 4;
constexpr int32_t kIngredientCompound = 7;

// The food id of a row as a whole number; false for any text that is not a
// number within range (the food is then looked up by name).
bool FoodIdNumber(QStringView text, int32_t& id)
{
    double number = 0.0;
    if (!VariantConvert::ParseDigits(text.trimmed(), number)) {
        bool ok = false;
        number = text.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return false;
    }
    // With the default rounding mode "12.5" gives 12 and "13.5" gives 14.
    const double rounded = std::nearbyint(number);  // halves to even
    // The range is tested before the cast, since converting a double that does not fit is
    // undefined. "3000000000" is refused here.
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max())
        return false;
    id = static_cast<int32_t>(rounded);
    return true;
}

bool IsAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// "name (quantity unit)": a "(" somewhere and ")" at the end.
bool IsBracketedMeasure(const QString& unit)
{
    // As the ")" is the last character, any "(" that is found stands before it.
    return unit.endsWith(QLatin1Char(')')) && unit.indexOf(QLatin1Char('(')) >= 0;
}

}  // namespace

// Finds the food, turns the quantity into grams or a percentage, loads the food's values into c,
// scales them, then adds the labelling data. Failures are reported through errorCode: 1 food not
// found, 2 no food given, 3 no amount, 4 no unit, 8 unreadable quantity, 9 unusable unit, 11 no
// density for millilitres. All but 11 end the calculation.
void kvsdrv::CalcAmount(DataSources* sources, const std::shared_ptr<Composition>& c, const QString& foodName,
                        QStringView foodId, const QString& amount, const QString& measure,
                        const QString& /*measureG*/, const QString& freq, QString& newFoodName, QString& newIid,
                        QString& newMeasureG, int16_t& mapStatus, int16_t& errorCode, bool /*isRecalc*/)
{
    DebugMod::Proc trace(7110001);
    WER::Assert(c != nullptr, QStringLiteral("KVS874387"));
    EnsureLoaded();
    newIid.clear();
    c->SetFoodgroup(QString());
    // 3 means the id matched and the name agrees, 2 that the id matched under another name, 1 that
    // only the name matched. Exits before a match leave it at 3.
    mapStatus = 3;
    errorCode = 0;
    auto allUnknown = [&](int16_t code) {
        c->SetNutrients2Unknown(kUnknown);
        errorCode = code;
    };
    // A row without food or amount yields zeros, while a row that cannot be worked out yields
    // unknowns. These two exits leave newFoodName and newMeasureG as the caller passed them.
    if (foodName.isEmpty() && foodId.isEmpty()) {
        c->SetNutrients2Zero();
        errorCode = 2;
        return;
    }
    if (amount.isEmpty()) {
        c->SetNutrients2Zero();
        errorCode = 3;
        return;
    }

    float qty = kUnknown;
    QString unit;
    // With a separate measure the amount is just a number; otherwise it holds both, as in the
    // "100g" that LoadValues passes on.
    if (!measure.isEmpty()) {
        qty = CalcFunctions::StrToAmount(amount);
        unit = measure.trimmed();
    } else {
        CalcFunctions::ParseQuantity(amount, qty, unit);
    }

    int32_t position = 0;
    bool found = false;
    int32_t id = 0;
    if (FoodIdNumber(foodId, id))
        FindByID(id, position, found);
    // A food found by id but without usable values counts as not found, which gives the name
    // search below its turn.
    if (found && !CalculableAt(position))
        found = false;
    if (found) {
        newFoodName = m.foodNames[position];
        // The comparison is case-sensitive, so a change of capitals alone already gives 2.
        mapStatus = newFoodName == foodName ? 3 : 2;
    } else {
        if (!foodName.isEmpty())
            FindByName(foodName, position, found);
        if (found && !CalculableAt(position))
            found = false;
        if (!found) {
            newIid.clear();
            newFoodName.clear();
            allUnknown(1);
            return;
        }
        mapStatus = 1;
        // The new id is filled in only when the name decided; after a match by id it stays empty.
        newIid = QString::number(m.foodIDs[position]);
        newFoodName = m.foodNames[position];
    }

    // Quantity and unit are judged after the lookup, so newFoodName is already set when codes 8, 4
    // or 9 are returned.
    if (CalcFunctions::IsUnknown(qty)) {
        allUnknown(8);
        return;
    }
    if (unit.isEmpty()) {
        allUnknown(4);
        return;
    }

    // Units compare in capitals; an ASCII unit, nearly every one, is
    // compared without the copy.
    const bool ascii = IsAscii(unit);
    if (!ascii)
        unit = unit.toUpper();
    const auto isUnit = [&](const char* name) {
        // A non-ASCII unit is in capitals by now and matches exactly. An ASCII unit keeps its
        // original case, also when handed to MeasureIndexOf below.
        return unit.compare(QLatin1String(name), ascii ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    };
    const bool percent = isUnit("%");
    if (isUnit("ML")) {
        // Weight over volume gives grams per millilitre: 206 g in 200 ml is 1.03, so 250 ml become
        // 257.5 g. An unknown density sets code 11 but does not return; loading and labelling
        // still take place.
        const float density = CalcFunctions::DivideValues(VolumeWeightAt(position), VolumeMLAt(position));
        if (CalcFunctions::IsUnknown(density))
            errorCode = 11;
        qty = CalcFunctions::MultiplyValues(qty, density);
    } else if (isUnit("G") || percent) {
    } else if (isUnit("SERVE")) {
        qty = CalcFunctions::MultiplyValues(qty, ServeWeightAt(position));
    } else {
        // The food's own measures come before the general "SERVING", so a measure of that name
        // wins. "SERVE" was handled earlier and never reaches them.
        const int16_t n = MeasureIndexOf(position, unit);
        if (n >= 0) {
            qty = CalcFunctions::MultiplyValues(qty, MeasureFactorAt(position, n));
        } else if (isUnit("SERVING")) {
            qty = CalcFunctions::MultiplyValues(qty, ServeWeightAt(position));
        } else {
            if (!IsBracketedMeasure(unit)) {
                allUnknown(9);
                return;
            }
            const float density = CalcFunctions::DivideValues(VolumeWeightAt(position), VolumeMLAt(position));
            qty = CalcFunctions::MultiplyValues(qty, CalcFunctions::MeasureWeight(unit, density));
            if (CalcFunctions::IsUnknown(qty)) {
                allUnknown(9);
                return;
            }
        }
    }
    const int16_t qtyType = percent ? kQtyPercent : kQtyGrams;

    bool scaled = true;
    // LoadValues clears scaled when the food is set to all unknown or all zero, as the quantity
    // then plays no part.
    LoadValues(sources, position, *c, scaled);
    if (scaled)
        c->ScaleToQuantity(qty, qtyType, freq.trimmed(), kDaysPerMonth);
    // This must follow LoadValues: a mapped food is calculated into the same composition, and this
    // row's serve weight, density and labelling have to replace whatever that left there.
    SetLabelling(position, *c, newFoodName);

    newMeasureG.clear();
    // Done after scaling, so the unknown is combined with the final sodium figure.
    if (ID() == kBrandsSourceId && IsFlagNaBrands())
        c->SetNutrient(kSodium, CalcFunctions::AddValues(c->nutrient(kSodium), kUnknown));
}

bool kvsdrv::CalculableAt(int32_t position)
{
    // A food stored without a name (a damaged file) cannot be labelled.
    if (!IsFileBeforeVersion6() && m.foodNames[position].isEmpty())
        return false;
    return ValuesUsable(position);
}

// Fills c with the unscaled values from whichever record layout the file uses. The position must
// have passed CalculableAt.
void kvsdrv::LoadValues(DataSources* sources, int32_t position, Composition& c, bool& scaled)
{
    scaled = true;
    if (IsFileBeforeVersion6()) {
        const auto& stored = m.recsV5[size_t(position)].Nutrients;
        std::vector<float> values(Composition::kUpperBound + 1, kUnknown);
        // Version 5 records supply the first 70 values; the remaining entries stay unknown.
        std::copy(stored.begin(), stored.begin() + 70, values.begin());
        c.SetNutrients(values);
        return;
    }
    if (IsFileVersion7()) {
        c.Copy2(LoadComposition7(position).Nutrients());
        return;
    }
    // CalcAmount has found the food's values usable.
    // A record decoded on demand is kept by the contents; its values are
    // unpacked in place there.
    FoodRecordV6& rec = const_cast<FoodRecordV6&>(m.RecordV6(position));
    // Method 0 uses the food's own values, 1 those of the mapped food, 2 zeros and 3 unknowns. Any
    // other number trips the assertion below.
    switch (rec.CalcMethod) {
    case 3:
        c.SetNutrients2Unknown(kUnknown);
        scaled = false;
        return;
    case 2:
        c.SetNutrients2Zero();
        scaled = false;
        return;
    case 1: {
        // The mapped food's 100 g through the collection; its identity and
        // codes are its own, not this row's.
        QString name, key, measureG;
        int16_t status = 0, code = 0;
        QString sourceName;
        // This pointer owns nothing: it shares an empty owner and merely points at c, so c is not
        // deleted when it goes. It is valid only during the call.
        std::shared_ptr<Composition> shared(std::shared_ptr<Composition>(), &c);
        if (sources != nullptr)
            sources->CalcAmount(shared, QString(), rec.maptoid, QStringLiteral("100g"), QString(), QString(),
                                QString(), name, key, measureG, status, code, sourceName);
        else
            c.SetNutrients2Unknown(kUnknown);
        return;
    }
    default:
        break;
    }
    if (rec.CalcMethod != 0)
        WER::Assert(false, QStringLiteral("KVS551323-%1").arg(rec.CalcMethod));
    // Unpacking replaces the packed form in the record, so later requests for this food skip the
    // step.
    if (IsPacked(rec.Nutrients))
        UnpackValues(rec.Nutrients);
    const TaggedValue::Singles& stored = *rec.Nutrients.SingleArray();
    // A vector of any other length is in an older arrangement and is converted with the help of
    // the file's id.
    if (stored.size() == size_t(Composition::kUpperBound + 1))
        c.SetNutrients(stored);
    else
        c.SetNutrients(CorrectedOldVector(stored, ID()));
}

// Names are worked out on first request and cached by position.
const QString& kvsdrv::DeclarationNameAt(int32_t position)
{
    if (mDeclarationNames.empty())
        mDeclarationNames.resize(size_t(std::max(Count(), 0)));
    QString& name = mDeclarationNames[size_t(position)];
    // A null string marks an entry not yet worked out. A null result is therefore stored as an
    // empty, non-null string, or it would be computed again each time.
    if (name.isNull()) {
        const QString declaration = IsFileBeforeVersion6() ? QString() : m.RecordV6(position).DeclarationName.Text();
        name = declaration.isEmpty() ? IList::basename(m.foodNames[position]) : declaration;
        if (name.isNull())
            name = QLatin1String("");
    }
    return name;
}

void kvsdrv::SetLabelling(int32_t position, Composition& c, const QString& newFoodName)
{
    // Version 7 foods get no labelling data here; only the name is checked.
    if (IsFileVersion7()) {
        WER::Assert(!newFoodName.isEmpty(), QStringLiteral("KVS8743873"));
        return;
    }
    const auto& ilist = c.IList();
    const float density = CalcFunctions::DivideValues(VolumeWeightAt(position), VolumeMLAt(position));
    // Records before version 6 supply no ingredient statement or food group; CalcAmount has
    // already cleared the group.
    if (IsFileBeforeVersion6()) {
        if (ilist) {
            ilist->SetDeclarationName(DeclarationNameAt(position));
            ilist->SetIngredientType(kIngredientSimple);
        }
        c.SetServewt(ServeWeightAt(position));
        c.SetDensity(density);
        return;
    }
    WER::Assert(!newFoodName.isEmpty(), QStringLiteral("KVS8743873"));
    const FoodRecordV6& rec = m.RecordV6(position);
    if (ilist) {
        ilist->SetIngredientType(kIngredientSimple);
        ilist->SetDeclarationName(DeclarationNameAt(position));
        const QString statement = rec.IListStr.Text();
        ilist->SetCompoundIngredientListGE5(statement);
        // The type starts as simple and becomes compound only if the food has an ingredient
        // statement.
        if (!statement.isEmpty())
            ilist->SetIngredientType(kIngredientCompound);
    }
    c.SetServewt(ServeWeightAt(position));
    c.SetDensity(density);
    const QStringList* extra = rec.Extra.Texts();
    // Add0 writes the food group at index 5; a list with fewer than six entries gives an empty
    // group.
    c.SetFoodgroup(extra != nullptr && extra->size() >= 6 ? extra->at(5) : QString());
}
