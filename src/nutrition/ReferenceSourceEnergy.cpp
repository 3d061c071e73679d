// The energy side of a reference source: basal metabolic rate, energy
// expenditure, activity factors and activity lists. All energies are kJ per
// day; an equation gives MJ per day (A per kg of body weight, plus B) and C
// is kJ per day.

#include "nutrition/ReferenceSource.h"

#include "core/DebugMod.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/CalcFunctions.h"

#include <cmath>

namespace {

using CalcFunctions::kUnknown;
// The program's kilocalorie: 4.186 kJ, as every energy figure it shows.
constexpr double kKJPerKCal = 4.186;

bool IsGender(const QString& text, const char* gender)
{
    return text.compare(QLatin1String(gender), Qt::CaseInsensitive) == 0;
}

bool InRange(const QVariant& v, double low, double high)
{
    if (v.isNull() || !VariantConvert::IsNumeric(v))
        return false;
    const double d = VariantConvert::ToDouble(v);
    return d >= low && d <= high;
}

// Converting a double beyond the range of float is undefined, so anything infinite, NaN or larger
// than 3.4e38 in size becomes the unknown value before the cast.
float FiniteOrUnknown(double v)
{
    return std::isfinite(v) && std::fabs(v) <= 3.4e38 ? static_cast<float>(v) : kUnknown;
}

}  // namespace

QVariant ReferenceSource::KJFromKCals(const QVariant& value) const
{
    DebugMod::Proc trace(3122001);
    if (value.isNull() || !VariantConvert::IsNumeric(value))
        return QVariant();
    // 100 kcal becomes 418.6 kJ, kept as a double.
    return QVariant(VariantConvert::ToDouble(value) * kKJPerKCal);
}

float ReferenceSource::KCalsFromKJ(const QVariant& value) const
{
    DebugMod::Proc trace(3122002);
    // Input that is no number gives 0 here, while a quotient too large for a float gives unknown.
    // 8372 kJ becomes 2000 kcal.
    if (value.isNull() || !VariantConvert::IsNumeric(value))
        return 0.0f;
    return FiniteOrUnknown(VariantConvert::ToDouble(value) / kKJPerKCal);
}

bool ReferenceSource::IsValidPerson(const QVariant& age, const QVariant& gender, const QVariant& weight)
{
    if (!InRange(age, kLowestAge, kHighestAge) || gender.isNull())
        return false;
    const QString g = gender.toString();
    if (!IsGender(g, "Male") && !IsGender(g, "Female"))
        return false;
    // A weight of 0 is accepted and so is 999. The unknown value -32 falls below the range, as it
    // does for the age above.
    return InRange(weight, 0.0, 999.0);
}

const ReferenceSource::EnergyRequirementRow* ReferenceSource::FindEnergyRequirement(const QString& gender,
                                                                                     float age) const
{
    DebugMod::Proc trace(3122003);
    WER::Assert(m_loaded, QStringLiteral("RS92898328"));
    // Rows are in FromAge order, so of overlapping bands the lower wins.
    for (const EnergyRequirementRow& row : m_energyRows) {
        // The upper age is exclusive: a band from 18 to 30 covers 18 but not 30, which belongs to
        // the next band. The pointer leads into m_energyRows and is valid only until the next
        // load.
        if (row.Gender.compare(gender, Qt::CaseInsensitive) == 0 && row.FromAge <= age && age < row.ToAge)
            return &row;
    }
    return nullptr;
}

float ReferenceSource::EnergyAddition(int16_t trimester, bool lactating) const
{
    float addition = 0.0f;
    // Trimesters count from 1 and the array from 0. Any other number, such as 0 for not pregnant,
    // adds nothing and cannot index outside the three entries.
    if (trimester >= 1 && trimester <= 3)
        addition += m_trimester[trimester - 1];
    if (lactating)
        addition += m_lactating;
    return addition;
}

float ReferenceSource::BMR(const QVariant& age, const QVariant& gender, const QVariant& weight) const
{
    DebugMod::Proc trace(3122004);
    if (!m_loaded || !IsValidPerson(age, gender, weight))
        return kUnknown;
    const EnergyRequirementRow* row = FindEnergyRequirement(gender.toString(), VariantConvert::ToSingle(age));
    // A row without IsBMR gives total expenditure directly, so no basal rate can be taken from it,
    // although ee can still use the row.
    if (!row || !row->IsBMR)
        return kUnknown;
    // The equation gives MJ, hence the 1000: with A 0.0625, B 3 and a weight of 64 it is (4 + 3) x
    // 1000 = 7000 kJ.
    return FiniteOrUnknown((double(row->A) * VariantConvert::ToDouble(weight) + double(row->B)) * 1000.0);
}

float ReferenceSource::ee(float age, const QString& gender, float weight, int16_t trimester, bool lactating,
                          const QString& EENAme) const
{
    DebugMod::Proc trace(3122005);
    using CalcFunctions::AddValues;
    using CalcFunctions::DivideValues;
    using CalcFunctions::IsUnknown;
    using CalcFunctions::MultiplyValues;
    if (!m_loaded || !IsValidPerson(age, gender, weight))
        return kUnknown;
    const EnergyRequirementRow* row = FindEnergyRequirement(gender, age);
    if (!row)
        return kUnknown;
    // Such an equation already stands for the whole day's expenditure, so the activity factor, C
    // and the pregnancy and lactation additions are left out, and an unknown factor name does not
    // matter.
    if (!row->IsBMR)
        return FiniteOrUnknown((double(row->A) * weight + double(row->B)) * 1000.0);

    // C applies to both genders; the pregnancy and lactation additions are for females only,
    // whatever the caller passes for a male.
    float addition = row->C;
    if (IsGender(gender, "Female"))
        addition = AddValues(row->C, EnergyAddition(trimester, lactating));
    const float factor = EEFactor(EENAme, gender);
    if (IsUnknown(factor) || IsUnknown(row->A) || IsUnknown(row->B) || IsUnknown(addition))
        return kUnknown;
    // The addition is in kJ, so it joins after the scaling and is not multiplied by the factor.
    // With A 0.0625, B 3, weight 64, factor 1.5 and addition 500 the result is 7 x 1.5 x 1000 +
    // 500 = 11000 kJ.
    return FiniteOrUnknown((row->A * weight + row->B) * factor * 1000.0f + addition);
}

float ReferenceSource::EEFactor(const QString& factorName, const QString& gender) const
{
    DebugMod::Proc trace(3122006);
    if (!m_loaded || factorName.isEmpty() || gender.isEmpty())
        return kUnknown;
    for (const ActivityFactorRow& row : m_activityRows) {
        // Names are tried before numbers, so a row named "1.7" would win over the typed factor
        // 1.7. Any gender text other than "Female" gets the male factor.
        if (row.Name.compare(factorName, Qt::CaseInsensitive) == 0)
            return IsGender(gender, "Female") ? row.FemaleFactor : row.MaleFactor;
    }
    // A typed factor such as 1.7 works without a row of that name.
    if (VariantConvert::IsNumeric(factorName))
        return CalcFunctions::ParseCodedValue(factorName);
    return kUnknown;
}

void ReferenceSource::EEFactorsList(QStringList& nlist) const
{
    DebugMod::Proc trace(3122007);
    // Replaces whatever the caller's list held. The empty first entry is there even when nothing
    // is loaded, and it puts the name of m_activityRows[i] at index i + 1.
    nlist = QStringList{QString()};
    if (!m_loaded)
        return;
    for (const ActivityFactorRow& row : m_activityRows)
        nlist.append(row.Name);
}

QString ReferenceSource::EnergyMsg(const QVariant& age, const QVariant& gender, const QVariant& weight) const
{
    DebugMod::Proc trace(3122008);
    Q_UNUSED(weight);
    if (!m_loaded)
        return QStringLiteral("?");
    if (!InRange(age, kLowestAge, kHighestAge))
        return QStringLiteral("Invalid age.");
    // A Null gender becomes an empty text here, and the isNull test in the next condition rejects
    // it.
    const QString g = gender.toString();
    if (gender.isNull() || (!IsGender(g, "Male") && !IsGender(g, "Female")))
        return QStringLiteral("Invalid Gender.");
    return QString();
}

void ReferenceSource::EnergyValues(float age, const QString& gender, float weight, int16_t trimester, bool lactating,
                                   const QString& EEFactorName, float& bmrval, float& eeval, float& eefactorval,
                                   QString& emsg) const
{
    DebugMod::Proc trace(3122009);
    // The four results are worked out separately, so one can be unknown while another is not; a
    // row without IsBMR gives an expenditure but no basal rate. Each output is set on every normal
    // return.
    bmrval = BMR(age, gender, weight);
    eeval = ee(age, gender, weight, trimester, lactating, EEFactorName);
    eefactorval = EEFactor(EEFactorName, gender);
    emsg = EnergyMsg(age, gender, weight);
}

std::optional<QList<QVariantList>> ReferenceSource::ActivitiesFor(const QString& ap, const QString& gender) const
{
    DebugMod::Proc trace(3122010);
    // Opens the file anew on each call, because loading keeps only whether activity lists exist.
    const auto db = DAODBEngine::OpenDatabase(m_path, true, true, false, true, true);
    // The level's name and the gender are bound, never pasted into the SQL.
    const QString sql = QStringLiteral("SELECT a.Name, al.TimeSpent, a.Description") +
                        QStringLiteral(" FROM Activities a, ActivityLevels al, PhysicalActivityFactors eaf") +
                        QStringLiteral(" WHERE eaf.Name=?") + QStringLiteral(" AND eaf.ID=al.EnergyActivityFactorId") +
                        QStringLiteral(" AND al.ActivityID=a.ActivityID") + QStringLiteral(" AND al.Gender=?") +
                        QStringLiteral(" ORDER BY a.ActivityID;");
    std::optional<QList<QVariantList>> result;
    try {
        // The values fill the question marks by position, so ap must come before gender as in the
        // WHERE clause.
        const auto rs = db->OpenRecordset(sql, DAOConst::dbOpenDynaset, false, {ap, gender});
        if (!rs->IsEOF()) {
            // A DAO dynaset counts only the rows visited so far, so going to the last row makes
            // RecordCount complete. Going back to the first lets GetRows start there; without the
            // two moves the list could come out short.
            rs->MoveLAst();
            rs->MoveFirst();
            result = rs->GetRows(rs->RecordCount());
        }
        rs->CloseRS();
    } catch (...) {
        // The database is closed before the exception goes on, as on the normal path.
        db->CloseDB();
        throw;
    }
    db->CloseDB();
    return result;
}
