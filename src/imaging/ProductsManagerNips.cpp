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
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "imaging/ProductsManagerBatch.h"
#include "imaging/ProfileCodes.h"
#include "nutrition/CalcFunctions.h"

#include <cfloat>
#include <cmath>
#include <limits>

using namespace ProfileCodes;

namespace {

// The words keyers write for "none" or "a trace", with their abbreviations.
// Only a whole entry means none: a lone letter ("a", "l", "d") is a slip of
// the keyer's, not a value, and stays unknown.
const QStringList kNoDetectWords = {
    QStringLiteral("**nd"), QStringLiteral("nd"), QStringLiteral("trace"), QStringLiteral("tr"),
    QStringLiteral("dash"), QStringLiteral("nil"), QStringLiteral("nil detected"), QStringLiteral("nil detectable"),
    QStringLiteral("na"), QStringLiteral("n/a"), QStringLiteral("neg"), QStringLiteral("neg.g"),
    QStringLiteral("negligible"), QStringLiteral("not detectable"), QStringLiteral("none detectable"),
    QStringLiteral("not detected"), QStringLiteral("none"), QStringLiteral("zero"), QStringLiteral("zilch"),
};
const QString kLessThan = QStringLiteral("less than ");
const QString kKilojouleUnits = QStringLiteral(";kj;");
const QString kKilocalorieUnits = QStringLiteral(";kcal;kcals;");

bool Occurs(const QString& part, const QString& text) { return text.contains(part, Qt::CaseInsensitive); }
// The keyed text, its blanks run together, is one of the words.
bool IsNoDetectWord(const QString& text)
{
    return kNoDetectWords.contains(text.simplified(), Qt::CaseInsensitive);
}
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
    if (!s.isEmpty() && IsNoDetectWord(s)) {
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
    const std::shared_ptr<MyRecordset> counted =
        db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM ProductNIPs"), DAOConst::dbOpenSnapshot, false);
    const int32_t rows = counted->FieldValue(0).toInt();
    counted->CloseRS();
    Progress progress(rows, QStringLiteral("Fixing NIP nutrient values"), true);
    // The rows are read in the table's order a batch at a time, so a large
    // project is never held in memory whole, and each is written back by
    // the engine's row number with one prepared statement.
    const QString batch = QStringLiteral("SELECT TOP %1 rowid, NutrientValue, KalorvaneNutrientID FROM ProductNIPs "
                                         "WHERE rowid > ? ORDER BY rowid")
                              .arg(kBatchSize);
    const QString update = QStringLiteral("UPDATE ProductNIPs SET [Value]=?, Note=NULL, Unit=NULL, Flag=? WHERE rowid=?");
    Transaction transaction(db, kBatchSize);
    QVariantList values;
    QVariant last = std::numeric_limits<qint64>::min();
    for (bool more = true; more;) {
        const std::shared_ptr<MyRecordset> rs =
            db.OpenRecordset(batch, DAOConst::dbOpenSnapshot, false, {last});
        more = !rs->IsEOF();
        for (; !rs->IsEOF(); rs->MoveNext()) {
            last = rs->FieldValue(0);
            const QString text = GlobalX::NullToEmpty(rs->FieldValue(1));
            const QVariant id = rs->FieldValue(2);
            bool lessThan = false;
            const float value = NipValue(id.isNull() ? -1 : id.toInt(), text, lessThan);
            values.clear();
            values << StoredAmount(value) << (lessThan ? 1 : 0) << last;
            db.Execute(update, values);
            transaction.RowDone();
            progress.Step();
        }
        rs->CloseRS();
    }
    transaction.Commit();
}
