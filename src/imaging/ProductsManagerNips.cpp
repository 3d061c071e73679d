// The NIP value clean-up: every ProductNIPs row's keyed text becomes the
// number the scores use, in the catalogue's unit, with the flag of a value
// declared as "less than" a number. The text itself stays as keyed, so a
// second run gives the same values.

#include "imaging/ProductsManager.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/VariantConvert.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "imaging/ProductsManagerBatch.h"
#include "imaging/ProfileCodes.h"
#include "nutrition/CalcFunctions.h"

#include <cfloat>
#include <cmath>

using namespace ProfileCodes;

namespace {

// The words keyers write for "none" or "a trace". Searched as one text, so
// any part of it ("tr", "d") reads as none too.
const QString kNoDetectWords = QStringLiteral(
    ";**nd;nd;trace;dash;nil;nil detected;nil detectable;na;n/a;nd;neg;neg.g;negligible;not detectable;"
    "none detectable;not detected;none;none,nil,zero,zilch;");
const QString kLessThan = QStringLiteral("less than ");
const QString kKilojouleUnits = QStringLiteral(";kj;");
const QString kKilocalorieUnits = QStringLiteral(";kcal;kcals;");

bool Occurs(const QString& part, const QString& text) { return text.contains(part, Qt::CaseInsensitive); }
// A number beyond a single's range cannot be stored: unknown.
float Single(double number)
{
    return std::fabs(number) <= FLT_MAX ? static_cast<float>(number) : CalcFunctions::kUnknown;
}

bool Is(const QString& unit, const char* name) { return unit.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

}  // namespace

void ProductsManager::ParseNipValue(const QString& text, float& value, QString& unit, bool& lessThan)
{
    using ProductsManagerBatch::ReadsAsNumber;
    QString s = VariantConvert::Trim(text);
    lessThan = false;
    value = CalcFunctions::kUnknown;
    unit.clear();
    double number = 0;
    if (ReadsAsNumber(s, number)) {
        value = Single(number);
        return;
    }
    if (!s.isEmpty() && Occurs(s, kNoDetectWords)) {
        value = 0.0f;
        return;
    }
    if (text.contains(QLatin1Char('?')) || text.contains(QLatin1Char('@')))
        return;
    if (s.startsWith(kLessThan, Qt::CaseInsensitive)) {
        s = s.mid(kLessThan.size());
        lessThan = true;
    }
    // The "<" counts only as the text's first character as keyed.
    if (text.startsWith(QLatin1Char('<'))) {
        s = s.mid(1);
        lessThan = true;
    }
    if (Occurs(QStringLiteral("max"), text))
        s = VariantConvert::Trim(GlobalX::ReplaceText(s, QStringLiteral("max"), QString()));
    QString amount;
    CalcFunctions::SplitQuantity(s, amount, unit);
    if (ReadsAsNumber(amount, number))
        value = Single(number);
}

float ProductsManager::NipValue(int32_t nutrientId, const QString& text, bool& lessThan)
{
    float value = CalcFunctions::kUnknown;
    QString unit;
    ParseNipValue(text, value, unit, lessThan);
    switch (nutrientId) {
    case kProtein:
    case kFat:
    case kSaturatedFat:
    case kCarbohydrate:
        if (!unit.isEmpty() && !Is(unit, "g"))
            value = Is(unit, "mg") ? CalcFunctions::MultiplyValues(value, 0.001f) : CalcFunctions::kUnknown;
        break;
    case kSodium:
        if (Is(unit, "g"))
            value = CalcFunctions::MultiplyValues(value, 1000.0f);
        else if (!unit.isEmpty() && !Is(unit, "mg"))
            value = CalcFunctions::kUnknown;
        break;
    case kEnergy:
        if (unit.isEmpty() || Occurs(unit, kKilojouleUnits))
            break;
        value = Occurs(unit, kKilocalorieUnits) ? CalcFunctions::KcalToKJ(value) : CalcFunctions::kUnknown;
        break;
    default:
        break;
    }
    return value;
}

void ProductsManager::FixNipNutrientValues()
{
    using namespace ProductsManagerBatch;
    MyDatabase& db = Db();
    // Nutrient ids are whole numbers; a project whose ids are text is refused before any row changes.
    RequireField(db, QStringLiteral("ProductNIPs"), QStringLiteral("KalorvaneNutrientID"), DaoType::Long);
    const std::shared_ptr<MyRecordset> rs =
        db.OpenRecordset(QStringLiteral("SELECT * FROM ProductNIPs "), DAOConst::dbOpenDynaset, false);
    Progress progress(RowCount(*rs), QStringLiteral("Fixing NIP nutrient values"), true);
    const int textField = rs->FieldIndex(QStringLiteral("NutrientValue"));
    const int idField = rs->FieldIndex(QStringLiteral("KalorvaneNutrientID"));
    const int valueField = rs->FieldIndex(QStringLiteral("Value"));
    const int noteField = rs->FieldIndex(QStringLiteral("Note"));
    const int unitField = rs->FieldIndex(QStringLiteral("Unit"));
    const int flagField = rs->FieldIndex(QStringLiteral("Flag"));
    for (int field : {textField, idField, valueField, noteField, unitField, flagField})
        if (field < 0)
            Err::Raise(DaoErr::ItemNotFound, kManagerSource,
                       QStringLiteral("The table ProductNIPs of the project database lacks one of the fields "
                                      "NutrientValue, KalorvaneNutrientID, Value, Note, Unit and Flag."));
    Transaction transaction(db, kBatchSize);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString text = GlobalX::NullToEmpty(rs->FieldValue(textField));
        const QVariant id = rs->FieldValue(idField);
        bool lessThan = false;
        const float value = NipValue(id.isNull() ? -1 : id.toInt(), text, lessThan);
        rs->Edit();
        const MyFields fields = rs->Fields();
        GlobalDBFunctions::SetAmountField(fields.Item(valueField), value);
        GlobalDBFunctions::SetStrField(fields.Item(noteField), QString());
        GlobalDBFunctions::SetStrField(fields.Item(unitField), QString());
        GlobalDBFunctions::SetLngField2(fields.Item(flagField), lessThan ? 1 : 0);
        rs->Update();
        transaction.RowDone();
        progress.Step();
    }
    transaction.Commit();
    rs->CloseRS();
}
