/*
 * Reads a reference-values database into row vectors and answers nutrient questions from them,
 * with KeyedValues as the ordered dictionary the answers travel in. Init and Refresh both go
 * through Reload, which empties the nutrient rows, has the file read and then indexes the first
 * row of each nutrient. LoadTables turns m_loaded on in its last statement, and the value lookups
 * test that flag first. GetNRVs takes its ids from NRVNutrients, the person's energy expenditure
 * from ee and each value from NRVValue. Daily intakes take a shorter path, from DINutrients to
 * FindDIValue, and depend on the nutrient alone.
 */
#include "nutrition/ReferenceSource.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/RecordReads.h"

#include <algorithm>

namespace {

using namespace RecordReads;

const QString kFormatMessage = QStringLiteral("Invalid reference file format:");
const QString kNoDailyIntakesMessage =
    QStringLiteral("Uable to open dietary intakes table: the Reference sources file appears incompatible with this "
                   "version of Kalorvane.");
using CalcFunctions::kUnknown;
// Stands for a Null coefficient; a row holding one is a damaged file.
constexpr float kNullCoefficient = -999.0f;
constexpr int32_t kTotalFolate = 43;

// A text column that must hold a value: Null fails the conversion.
QString RequiredText(MyRecordset& rs, const QString& name)
{
    // Only Null is refused; a column holding "" passes. The test has to come before toString,
    // which would turn a Null into an empty string unnoticed.
    const QVariant v = Value(rs, name);
    if (v.isNull())
        VariantConvert::RaiseRuntimeError(ErrNo::InvalidUseOfNull);
    return v.toString();
}

// Null is read as -999 and then asserted against, so a stored -999 is treated like a Null. Other
// negative numbers pass here; in a nutrient row they make NRVValue answer unknown later.
float Coefficient(MyRecordset& rs, const QString& name)
{
    const float v = TypedSng(rs, name, kNullCoefficient);
    WER::Assert(v != kNullCoefficient, QStringLiteral("RS673872"));
    return v;
}

// Rows are numbered with 16-bit positions.
void CheckRowCount(size_t count, const QString& table)
{
    // 32767 rows pass and 32768 raise the overflow error. The callers test after reading, so the
    // vector already holds the rows when this throws.
    if (count > 32767)
        throw KvError(ErrNo::Overflow, QStringLiteral("ReferenceSource"),
                      QStringLiteral("The reference table %1 holds more than 32767 rows.").arg(table));
}

}  // namespace

// ---- KeyedValues ----------------------------------------------------------

void KeyedValues::Add(const QString& key, const QVariant& item)
{
    // Checked before anything changes, so a refused duplicate leaves all three containers as they
    // were.
    if (m_positions.contains(key))
        throw KvError(457, QStringLiteral("KeyedValues"), QStringLiteral("The key \"%1\" is already present.").arg(key));
    // Count() is the size of m_keys, so the position must be taken before the key is appended: the
    // first key gets 0, the second 1. Appending first would store positions one past their items.
    m_positions.insert(key, Count());
    m_keys.append(key);
    m_items.append(item);
}

QVariant KeyedValues::Item(const QString& key) const
{
    // The hash gives the position, which then indexes m_items; this works only while keys, items
    // and positions are changed together.
    const auto it = m_positions.constFind(key);
    if (it == m_positions.constEnd())
        throw KvError(ErrNo::InvalidCall, QStringLiteral("KeyedValues"), QStringLiteral("No key \"%1\".").arg(key));
    return m_items[it.value()];
}

// All three go together: a position left behind would make Exists report a key whose item is gone.
void KeyedValues::RemoveAll()
{
    m_keys.clear();
    m_items.clear();
    m_positions.clear();
}

// ---- Loading ----------------------------------------------------------------

QString ReferenceSource::name() const
{
    DebugMod::Proc trace(3121001);
    return GlobalX::GetFileTitle(m_path);
}

void ReferenceSource::Init(const QString& path)
{
    DebugMod::Proc trace(3121002);
    m_path = path;
    // Turned off before the new file is touched, so the flag cannot vouch for rows of a previous
    // path.
    m_loaded = false;
    WER::Assert(GlobalX::FileExists(path), QStringLiteral("RS551"));
    Reload();
}

void ReferenceSource::Refresh()
{
    DebugMod::Proc trace(3121003);
    // The index is rebuilt with the rows, so it stays valid.
    Reload();
}

void ReferenceSource::Reload()
{
    DebugMod::Proc trace(3121004);
    // Emptied here because a file that fails the format check returns from LoadFromFile normally,
    // without reaching the clearing in LoadTables. The loop below then finds no rows and the index
    // stays empty.
    m_nrvRows.clear();
    m_nutrientIndex.clear();
    LoadFromFile(m_path);
    for (size_t i = 0; i < m_nrvRows.size(); ++i) {
        // The rows arrive sorted by nutrient, so a change of id marks the start of a run. Ids 5,
        // 5, 9 give the index 5 at 0 and 9 at 2. Without that sort, a later run of the same id
        // would overwrite the earlier start and FindNRVRow would skip rows.
        if (i == 0 || m_nrvRows[i].Nutrient != m_nrvRows[i - 1].Nutrient)
            m_nutrientIndex.insert(m_nrvRows[i].Nutrient, static_cast<int32_t>(i));
    }
}

void ReferenceSource::LoadFromFile(const QString& path)
{
    DebugMod::Proc trace(3121005);
    const auto db = DAODBEngine::OpenDatabase(path, true, true, false, true, true);
    m_loaded = false;
    try {
        // The presence of this one table is the whole format check. Without it an error is shown
        // and the function returns without an exception, leaving m_loaded off.
        if (TableExists(*db, QStringLiteral("PhysicalActivityFactors")))
            LoadTables(*db);
        else
            GlobalX::ShowErrorWithDetail(kFormatMessage + path, QString(), QString());
    } catch (...) {
        // Closes the database on the failing path too, then passes the exception on to whoever
        // called Init or Refresh.
        db->CloseDB();
        throw;
    }
    db->CloseDB();
}

void ReferenceSource::LoadTables(MyDatabase& db)
{
    DebugMod::Proc trace(3121006);
    // The loops below append, so without this a reload would put the new rows after the old ones.
    m_activityRows.clear();
    m_energyRows.clear();
    m_nrvRows.clear();
    m_diRows.clear();

    auto open = [&db](const QString& sql) { return db.OpenRecordset(sql, DAOConst::dbOpenSnapshot); };

    // The Id order is the order in which EEFactorsList gives the names, and it decides which row
    // EEFactor finds first if two names differ only in case.
    auto rs = open(QStringLiteral("SELECT *") + QStringLiteral(" FROM ") + QStringLiteral("PhysicalActivityFactors") +
                   QStringLiteral(" ORDER BY Id"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        ActivityFactorRow row;
        row.Name = RequiredText(*rs, QStringLiteral("Name"));
        row.MaleFactor = VariantConvert::ToSingle(Value(*rs, QStringLiteral("MaleFactor")));
        row.FemaleFactor = VariantConvert::ToSingle(Value(*rs, QStringLiteral("FemaleFactor")));
        m_activityRows.push_back(row);
    }
    rs->CloseRS();
    CheckRowCount(m_activityRows.size(), QStringLiteral("PhysicalActivityFactors"));

    DebugMod::MarkLine(1);
    rs = open(QStringLiteral("SELECT *") + QStringLiteral(" FROM EnergyRequirements") + QStringLiteral(" ORDER BY FromAge"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        EnergyRequirementRow row;
        row.Gender = RequiredText(*rs, QStringLiteral("Gender"));
        row.FromAge = VariantConvert::ToSingle(Value(*rs, QStringLiteral("FromAge")));
        row.ToAge = VariantConvert::ToSingle(Value(*rs, QStringLiteral("ToAge")));
        row.A = Coefficient(*rs, QStringLiteral("A"));
        row.B = Coefficient(*rs, QStringLiteral("B"));
        // Unlike A and B, a Null C is accepted and counts as no addition.
        row.C = TypedSng(*rs, QStringLiteral("C"), 0.0f);
        row.IsBMR = VariantConvert::ToBoolean(Value(*rs, QStringLiteral("IsBMR")));
        m_energyRows.push_back(row);
    }
    rs->CloseRS();
    CheckRowCount(m_energyRows.size(), QStringLiteral("EnergyRequirements"));

    DebugMod::MarkLine(2);
    rs = open(QStringLiteral("EnergyAdditions"));
    // Only the first row is used, from the columns Trimester1 to Trimester3 and Lactating. The end
    // test comes first because an empty table has no current row to read; all four additions are
    // then unknown.
    const bool hasAdditions = !rs->IsEOF();
    for (int t = 0; t < 3; ++t)
        m_trimester[t] = hasAdditions ? GlobalX::NumericOrSingle(Value(*rs, QStringLiteral("Trimester%1").arg(t + 1)), kUnknown)
                                      : kUnknown;
    m_lactating = hasAdditions ? GlobalX::NumericOrSingle(Value(*rs, QStringLiteral("Lactating")), kUnknown) : kUnknown;
    rs->CloseRS();

    DebugMod::MarkLine(3);
    // Sorting by Nutrient first is what Reload's index rests on. FromAge last means that, within
    // one category, FindNRVRow meets the lower age band first.
    rs = open(QStringLiteral("SELECT *") + QStringLiteral(" FROM NutrientReferenceValues") +
              QStringLiteral(" ORDER BY Nutrient,Category,FromAge"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        NutrientReferenceRow row;
        row.Category = RequiredText(*rs, QStringLiteral("Category"));
        row.NRVType = VariantConvert::ToLong(Value(*rs, QStringLiteral("NRVType")));
        row.Nutrient = VariantConvert::ToLong(Value(*rs, QStringLiteral("Nutrient")));
        row.FromAge = VariantConvert::ToSingle(Value(*rs, QStringLiteral("FromAge")));
        row.ToAge = VariantConvert::ToSingle(Value(*rs, QStringLiteral("ToAge")));
        row.a = Coefficient(*rs, QStringLiteral("a"));
        row.b = Coefficient(*rs, QStringLiteral("b"));
        row.c = Coefficient(*rs, QStringLiteral("c"));
        m_nrvRows.push_back(row);
    }
    rs->CloseRS();
    CheckRowCount(m_nrvRows.size(), QStringLiteral("NutrientReferenceValues"));

    DebugMod::MarkLine(4);
    // A file without the table is still used for everything else. The
    // engine would meet the missing table inside its retry policy, so ask
    // the file first.
    std::shared_ptr<MyRecordset> di;
    if (TableExists(db, QStringLiteral("DIValues")))
        di = open(QStringLiteral("SELECT *") + QStringLiteral(" FROM DIValues;"));
    else
        GlobalX::ShowErrorWithDetail(kNoDailyIntakesMessage, QString(), QString());
    // With no DIValues table the vector stays empty and loading goes on, so FindDIValue answers
    // unknown for each nutrient while the rest of the file works.
    if (di) {
        for (; !di->IsEOF(); di->MoveNext()) {
            DailyIntakeRow row;
            row.Nutrient = VariantConvert::ToLong(Value(*di, QStringLiteral("Nutrient")));
            row.value = VariantConvert::ToSingle(Value(*di, QStringLiteral("value")));
            m_diRows.push_back(row);
        }
        di->CloseRS();
        CheckRowCount(m_diRows.size(), QStringLiteral("DIValues"));
    }
    // Reset on each load, then set only when ActivityLevels exists and has at least one row. The
    // lists themselves are not kept; ActivitiesFor queries the file for them.
    m_hasActivityLists = false;
    if (TableExists(db, QStringLiteral("ActivityLevels"))) {
        rs = open(QStringLiteral("SELECT COUNT(*) AS Levels FROM ActivityLevels"));
        m_hasActivityLists = !rs->IsEOF() && VariantConvert::ToLong(Value(*rs, QStringLiteral("Levels"))) > 0;
        rs->CloseRS();
    }
    // Must stay the last statement: if a read above throws, the flag is still off and the lookups
    // that test it do not work on half-filled tables.
    m_loaded = true;
}

bool ReferenceSource::HasValuesOfType(int32_t type) const
{
    return std::any_of(m_nrvRows.begin(), m_nrvRows.end(),
                       [type](const NutrientReferenceRow& row) { return row.NRVType == type; });
}

bool ReferenceSource::HasValuesOfType(int32_t type, const std::function<bool(int32_t nutrient)>& counts) const
{
    return std::any_of(m_nrvRows.begin(), m_nrvRows.end(), [&](const NutrientReferenceRow& row) {
        // An empty function accepts every nutrient. The type is compared first, so counts is
        // called only for rows of that type, possibly several times for one nutrient, and no more
        // once it has accepted one.
        return row.NRVType == type && (!counts || counts(row.Nutrient));
    });
}

// ---- Reference values ----------------------------------------------------------

bool ReferenceSource::IsValidAgeGender(float age, const QString& gender)
{
    // Both limits are valid ages, so 0 and 200 pass.
    if (CalcFunctions::IsUnknown(age) || age < kLowestAge || age > kHighestAge)
        return false;
    return gender.compare(QLatin1String("Female"), Qt::CaseInsensitive) == 0 ||
           gender.compare(QLatin1String("Male"), Qt::CaseInsensitive) == 0;
}

int32_t ReferenceSource::FindNRVRow(int32_t type, int32_t nutrientId, const QString& category, float age) const
{
    // An id missing from the index starts at 0, which costs a scan of the whole table but still
    // finds nothing, because the loop compares the nutrient as well.
    const int32_t start = m_nutrientIndex.value(nutrientId, 0);
    for (size_t i = static_cast<size_t>(start); i < m_nrvRows.size(); ++i) {
        const NutrientReferenceRow& row = m_nrvRows[i];
        // The lower age belongs to the band and the upper does not: with bands 9 to 14 and 14 to
        // 19, age 14 matches only the second. The result is shifted by one so that 0 can mean no
        // match.
        if (row.Nutrient == nutrientId && row.NRVType == type &&
            row.Category.compare(category, Qt::CaseInsensitive) == 0 && row.FromAge <= age && row.ToAge > age)
            return static_cast<int32_t>(i) + 1;
    }
    return 0;
}

float ReferenceSource::NRVValue(int32_t type, int32_t nutrientId, float age, const QString& gender, float weight,
                                int16_t trimester, bool lactating, float energyExpenditure) const
{
    DebugMod::Proc trace(3121007);
    using CalcFunctions::AddValues;
    using CalcFunctions::DivideValues;
    using CalcFunctions::IsUnknown;
    using CalcFunctions::MultiplyValues;
    if (!m_loaded || !IsValidAgeGender(age, gender))
        return kUnknown;
    // Builds the category text the rows are matched by, such as "FemaleTrimester2" or
    // "FemaleLactating"; both suffixes can apply, trimester first. There is no fallback to plain
    // "Female" when the file lacks the longer category. For a male both arguments are ignored.
    QString category = gender;
    if (gender.compare(QLatin1String("Female"), Qt::CaseInsensitive) == 0) {
        if (trimester > 0)
            category += QStringLiteral("Trimester") + QString::number(trimester);
        if (lactating)
            category += QStringLiteral("Lactating");
    }
    const int32_t position = FindNRVRow(type, nutrientId, category, age);
    if (position == 0)
        return kUnknown;
    const NutrientReferenceRow& row = m_nrvRows[static_cast<size_t>(position - 1)];
    // One negative coefficient makes the whole value unknown, whichever term it belongs to.
    if (row.a < 0.0f || row.b < 0.0f || row.c < 0.0f)
        return kUnknown;
    // a per kg of body weight, b a constant, c per MJ of daily expenditure.
    if (row.a == 0.0f && row.c == 0.0f)
        return row.b;
    // Weight is not needed here, so an unknown weight does no harm. Expenditure comes in kJ and c
    // is per MJ, hence the 1000: with c 0.5, b 2 and 8000 kJ the value is 8000 x 0.0005 + 2 = 6.
    if (row.a == 0.0f) {
        if (IsUnknown(energyExpenditure))
            return kUnknown;
        return AddValues(MultiplyValues(energyExpenditure, DivideValues(row.c, 1000.0f)), row.b);
    }
    if (IsUnknown(weight))
        return kUnknown;
    // With a 0.5, b 10 and a weight of 60 this gives 40, which is the answer unless c adds an
    // energy term.
    const float byWeight = AddValues(MultiplyValues(weight, row.a), row.b);
    if (row.c == 0.0f)
        return byWeight;
    return AddValues(byWeight, DivideValues(MultiplyValues(energyExpenditure, row.c), 1000.0f));
}

void ReferenceSource::NRVNutrients(int32_t type, std::shared_ptr<NutList>& list) const
{
    DebugMod::Proc trace(3121008);
    // The caller's pointer gets a new list, so another holder of the old one sees no change. When
    // nothing is loaded the list is empty, not null.
    list = std::make_shared<NutList>();
    if (!m_loaded)
        return;
    for (const NutrientReferenceRow& row : m_nrvRows) {
        if (row.NRVType == type && !list->Exists(row.Nutrient))
            list->Add(row.Nutrient);
    }
}

void ReferenceSource::GetNRVs(int32_t type, std::shared_ptr<KeyedValues>& dict, float age, const QString& gender,
                              float weight, int16_t trimester, bool lactating, const QString& EEFactorName) const
{
    DebugMod::Proc trace(3121009);
    if (!dict)
        dict = std::make_shared<KeyedValues>();
    else
        dict->RemoveAll();
    if (!m_loaded)
        return;
    std::shared_ptr<NutList> ids;
    NRVNutrients(type, ids);
    // Expenditure depends on the person and not on the nutrient, so it is worked out once. An
    // unknown result does not stop the loop, since rows without a c term do not need it.
    const float E = ee(age, gender, weight, trimester, lactating, EEFactorName);
    for (const int32_t id : ids->Ids()) {
        const float v = NRVValue(type, id, age, gender, weight, trimester, lactating, E);
        // Zero and unknown values are left out, so a missing key covers both. The ids are
        // distinct, which keeps Add from refusing a key.
        if (v != 0.0f && !CalcFunctions::IsUnknown(v) && (id != kTotalFolate || m_useTotalFolate))
            dict->Add(QString::number(id), v);
    }
}

QString ReferenceSource::RDIMsg(const QVariant& age, const QVariant& gender, const QVariant& weight) const
{
    DebugMod::Proc trace(3121010);
    Q_UNUSED(weight);
    if (!m_loaded)
        return QStringLiteral("?");
    if (age.isNull() || !VariantConvert::IsNumeric(age) || VariantConvert::ToDouble(age) < kLowestAge || VariantConvert::ToDouble(age) > kHighestAge)
        return QStringLiteral("Invalid Age.");
    const QString g = gender.toString();
    if (gender.isNull() || (g.compare(QLatin1String("Male"), Qt::CaseInsensitive) != 0 &&
                            g.compare(QLatin1String("Female"), Qt::CaseInsensitive) != 0))
        return QStringLiteral("Invalid Gender.");
    return QStringLiteral("Invalid.");
}

// ---- Daily intakes ----------------------------------------------------------------

float ReferenceSource::FindDIValue(int32_t nutrientId) const
{
    // The first row wins if a nutrient has several.
    for (const DailyIntakeRow& row : m_diRows) {
        if (row.Nutrient == nutrientId)
            return row.value;
    }
    return kUnknown;
}

QVariant ReferenceSource::DIValue(int32_t nutrientId) const
{
    DebugMod::Proc trace(3121011);
    if (!m_loaded)
        return QVariant(-32);
    return QVariant(FindDIValue(nutrientId));
}

void ReferenceSource::GetDIs(std::shared_ptr<KeyedValues>& dict, const QVariant& age, const QVariant& gender,
                             const QVariant& weight, const QVariant& trimester, const QVariant& lactating,
                             const QVariant& EEFactorName) const
{
    DebugMod::Proc trace(3121012);
    // The person is accepted for symmetry with GetNRVs: daily intakes do not
    // depend on one.
    Q_UNUSED(age);
    Q_UNUSED(gender);
    Q_UNUSED(weight);
    Q_UNUSED(trimester);
    Q_UNUSED(lactating);
    Q_UNUSED(EEFactorName);
    if (!dict)
        dict = std::make_shared<KeyedValues>();
    else
        dict->RemoveAll();
    if (!m_loaded)
        return;
    QStringList ids;
    // DINutrients gives each id once, so Add cannot meet a duplicate. Unlike GetNRVs, this keeps
    // zero and unknown values.
    DINutrients(ids);
    for (const QString& id : ids)
        dict->Add(id, DIValue(id.toInt()));
}

void ReferenceSource::DINutrients(QStringList& collection) const
{
    DebugMod::Proc trace(3121013);
    // Emptied even when nothing is loaded, so the caller does not keep ids from an earlier call.
    collection.clear();
    if (!m_loaded)
        return;
    for (const DailyIntakeRow& row : m_diRows) {
        const QString key = QString::number(row.Nutrient);
        if (!collection.contains(key))
            collection.append(key);
    }
}

std::shared_ptr<KeyedValues> ReferenceSource::DINutrients2() const
{
    DebugMod::Proc trace(3121014);
    auto dict = std::make_shared<KeyedValues>();
    if (!m_loaded)
        return dict;
    // Item and key are the same id text. Exists is a hash lookup, where DINutrients searches its
    // list for each row.
    for (const DailyIntakeRow& row : m_diRows) {
        const QString key = QString::number(row.Nutrient);
        if (!dict->Exists(key))
            dict->Add(key, key);
    }
    return dict;
}
