/*
 * Turns a product's composition and food group id into points, a final score and a rating.
 * Evaluate drives the work: BaselinePoints picks a category and adds up four table look-ups,
 * VPoints supplies the group's fixed number, and ScoreOfPoints subtracts the modifying points
 * before RatingOfScore grades the result. Facts supplies what a group contributes, loading the
 * FoodGroups rows on first use and then answering from a cache. Two markers travel through the
 * sums: kUnknown for a missing value and kNoScore for a score that cannot be formed.
 */
#include "imaging/FSANZNutrientProfile.h"

#include "core/CNumber.h"
#include "core/TextDictionary.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "imaging/ProfileCodes.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"

using namespace ProfileCodes;
using CalcFunctions::kUnknown;

namespace {

const QString kEnergyThresholds = QStringLiteral("335;670;1005;1340;1675;2010;2345;2680;3015;3350");
const QString kEnergyThresholds3 = kEnergyThresholds + QStringLiteral(";3685");
const QString kSaturatedFatThresholds = QStringLiteral("1;2;3;4;5;6;7;8;9;10");
const QString kSaturatedFatThresholds3 =
    kSaturatedFatThresholds + QStringLiteral(";11;12;13;14;15;16;17;18;19;20;21;22;23;24;25;26;27;28;29;30");
const QString kSugarsThresholds = QStringLiteral("5;9;13.5;18;22.5;27;31;36;40;45");
const QString kSodiumThresholds = QStringLiteral("90;180;270;360;450;540;630;720;810;900");
const QString kSodiumThresholds3 =
    kSodiumThresholds + QStringLiteral(";990;1080;1170;1260;1350;1440;1530;1620;1710;1800;1890;1980;2070;2160;2250;"
                                       "2340;2430;2520;2610;2700");
const QString kProteinThresholds = QStringLiteral("1.6;3.2;4.8;6.4;8");
const QString kFibreThresholds = QStringLiteral("0.9;1.9;2.8;3.7;4.7");

// Above this calcium (mg per 100 g) a cheese group scores in category 3.
constexpr float kCheeseCalcium = 320.0f;

// A value of the composition as stored: the score reads the panel's values,
// whatever nutrients a food database's catalogue happens to enable.
float Value(const Composition& comp, int32_t id) { return comp.Nutrients()[static_cast<size_t>(id)]; }

QString Key(int32_t foodgroupid) { return QString::number(foodgroupid); }

PointsTable Loaded(const QString& thresholds)
{
    PointsTable table;
    table.Init2(thresholds);
    return table;
}

// Built once: every product of a run scores its protein and fibre by them.
const PointsTable& ProteinTable()
{
    static const PointsTable table = Loaded(kProteinThresholds);
    return table;
}

const PointsTable& FibreTable()
{
    static const PointsTable table = Loaded(kFibreThresholds);
    return table;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// TextDictionary, and a unique_ptr needs the complete type to delete it.
FSANZNutrientProfile::FSANZNutrientProfile() = default;
FSANZNutrientProfile::~FSANZNutrientProfile() = default;

// Stores the database without reading it. Facts already loaded are not dropped, so a change of
// database needs a new object.
void FSANZNutrientProfile::Init(std::shared_ptr<MyDatabase> db) { m_db = std::move(db); }

QString FSANZNutrientProfile::BaselineThresholds(int nutrientIndex, int32_t category)
{
    if (category < 1 || category > 3)
        return QString();
    const bool third = category == 3;
    switch (nutrientIndex) {
    case 0: return third ? kEnergyThresholds3 : kEnergyThresholds;
    case 1: return third ? kSaturatedFatThresholds3 : kSaturatedFatThresholds;
    case 2: return kSugarsThresholds;
    case 3: return third ? kSodiumThresholds3 : kSodiumThresholds;
    default: return QString();
    }
}

float FSANZNutrientProfile::ProteinPoints(float value) { return ProteinTable().GetPoints(value); }

float FSANZNutrientProfile::FibrePoints(float value) { return FibreTable().GetPoints(value); }

// A prefix test, so deeper codes such as "050102" count too. An empty code does not match, and
// Facts relies on that for groups without a loaded code.
bool FSANZNutrientProfile::IsCheeseCode(const QString& code)
{
    return code.startsWith(QLatin1String("0501"), Qt::CaseInsensitive);
}

QString FSANZNutrientProfile::GroupKey(const QVariant& id, const QString& code)
{
    const QString key = id.isNull() ? QString() : id.toString();
    double number = 0;
    if (!key.isEmpty() && CNumber::Parse(key, number))
        return key;
    m_leftOut << QStringLiteral("food group %1 %2: the ID is not a number").arg(key.isEmpty() ? QStringLiteral("(none)") : key, code);
    return QString();
}

// The field name goes straight into the SQL, so pass a fixed column name, as both loaders do. The
// callback runs while the recordset is still open.
void FSANZNutrientProfile::ForEachGroupWith(const QString& field,
                                            const std::function<void(const QString&, const QString&, int32_t)>& take)
{
    const auto rs = m_db->OpenRecordset(QStringLiteral("SELECT * ") + QStringLiteral(" FROM FoodGroups") +
                                            QStringLiteral(" WHERE NOT ") + field + QStringLiteral(" IS NULL"),
                                        DAOConst::dbOpenDynaset, false);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString code = rs->FValue(QStringLiteral("FoodGroupCode")).toString();
        const QString key = GroupKey(rs->FValue(QStringLiteral("ID")), code);
        // The fallback of -1 lies outside the range of both loaders, so such a value ends in the
        // left-out list instead of passing as a real one.
        if (!key.isEmpty())
            take(key, code, rs->FValueLng(field, -1));
    }
    rs->CloseRS();
}

// A set pointer marks the rows as read. Codes are stored together with valid categories, so Facts
// finds a code, and with it a cheese group, only where the category was accepted too.
void FSANZNutrientProfile::LoadCategories()
{
    if (m_categories)
        return;
    m_categories = std::make_unique<TextDictionary>(TextDictionary::Compare::Text);
    m_codes = std::make_unique<TextDictionary>(TextDictionary::Compare::Text);
    ForEachGroupWith(QStringLiteral("NutrientProfileCategory"), [this](const QString& key, const QString& code,
                                                                       int32_t category) {
        if (category < 1 || category > 3) {
            m_leftOut << QStringLiteral("food group %1 %2: the profiling category %3 is not 1, 2 or 3").arg(key, code).arg(category);
            return;
        }
        // The first row of an ID wins, for the category and the code alike.
        if (m_categories->Exists(key))
            return;
        m_categories->Add(key, category);
        m_codes->Add(key, code);
    });
}

void FSANZNutrientProfile::LoadVPoints()
{
    if (m_vpoints)
        return;
    m_vpoints = std::make_unique<TextDictionary>(TextDictionary::Compare::Text);
    ForEachGroupWith(QStringLiteral("VPoints"), [this](const QString& key, const QString& code, int32_t points) {
        if (points < 0 || points > 99) {
            m_leftOut << QStringLiteral("food group %1 %2: the V points %3 are not 0 to 99").arg(key, code).arg(points);
            return;
        }
        if (!m_vpoints->Exists(key))
            m_vpoints->Add(key, points);
    });
}

// Ids without a row are cached as well, with category 0 and unknown V points. The result refers
// into the hash: use it before the next call, because inserting another id may move the entries.
const FSANZNutrientProfile::GroupFacts& FSANZNutrientProfile::Facts(int32_t foodgroupid)
{
    const auto known = m_facts.constFind(foodgroupid);
    if (known != m_facts.cend())
        return *known;
    // The dictionaries are null until these two calls have run, so they come before the look-ups.
    LoadCategories();
    LoadVPoints();
    const QString key = Key(foodgroupid);
    GroupFacts facts;
    facts.cheese = IsCheeseCode(m_codes->Item(key).toString());
    const QVariant category = m_categories->Item(key);
    facts.category = category.isValid() ? category.toInt() : 0;
    const QVariant points = m_vpoints->Item(key);
    facts.vpoints = points.isValid() ? points.toFloat() : kUnknown;
    return *m_facts.insert(foodgroupid, facts);
}

// Cheese ignores its stored category: calcium of 400 gives 3, while 320 exactly or an unknown
// amount gives 2.
int32_t FSANZNutrientProfile::ProfileCategory(int32_t foodgroupid, float calcium)
{
    const GroupFacts& facts = Facts(foodgroupid);
    if (facts.cheese)
        return !CalcFunctions::IsUnknown(calcium) && CalcFunctions::IsGreater(calcium, kCheeseCalcium) ? 3 : 2;
    return facts.category;
}

void FSANZNutrientProfile::BuildBaselineTables()
{
    if (m_baselineTablesBuilt)
        return;
    for (int nutrient = 0; nutrient < 4; ++nutrient)
        for (int32_t category = 1; category <= 3; ++category)
            m_baselineTables[static_cast<size_t>(nutrient)][static_cast<size_t>(category - 1)].Init2(
                BaselineThresholds(nutrient, category));
    m_baselineTablesBuilt = true;
}

float FSANZNutrientProfile::BaselinePoints(int32_t foodgroupid, const Composition& comp)
{
    const int32_t category = ProfileCategory(foodgroupid, Value(comp, kCalcium));
    // Without this return, category 0 would turn into a huge unsigned index below.
    if (category == 0)
        return kUnknown;
    BuildBaselineTables();
    const auto& tables = m_baselineTables;
    const size_t c = static_cast<size_t>(category - 1);
    float sum = 0.0f;
    // The row numbers follow the nutrient indexes of BaselineThresholds; changing one side alone
    // would score a nutrient by another's steps.
    sum = CalcFunctions::AddValues(sum, tables[0][c].GetPoints(Value(comp, kEnergy)));
    sum = CalcFunctions::AddValues(sum, tables[1][c].GetPoints(Value(comp, kSaturatedFat)));
    sum = CalcFunctions::AddValues(sum, tables[2][c].GetPoints(Value(comp, kSugars)));
    sum = CalcFunctions::AddValues(sum, tables[3][c].GetPoints(Value(comp, kSodium)));
    return sum;
}

float FSANZNutrientProfile::VPoints(int32_t foodgroupid) { return Facts(foodgroupid).vpoints; }

// Once the total is kNoScore it stays so through the remaining subtractions. A first operand of
// -32 is taken as a real number, since a running total can reach it (0 points less 32 V points);
// ScoreOfPoints stops an unknown baseline beforehand.
float FSANZNutrientProfile::SubtractPoints(float a, float b)
{
    if (a == kNoScore || b == kNoScore || b == kUnknown)
        return kNoScore;
    return a - b;
}

float FSANZNutrientProfile::ScoreOfPoints(float baseline, float vpoints, float proteinPoints, float fibrePoints)
{
    if (CalcFunctions::IsUnknown(fibrePoints))
        fibrePoints = 0.0f;
    if (CalcFunctions::IsUnknown(baseline))
        return kNoScore;
    // With 14 baseline, 2 V, 5 protein and 1 fibre points, protein is dropped and the score is 14
    // - 2 - 0 - 1 = 11; with 5 V points it counts and the score is 14 - 5 - 5 - 1 = 3. Dropping it
    // also means that unknown protein does not cost such a product its score.
    if (!CalcFunctions::IsLess(baseline, 13.0f) && CalcFunctions::IsLess(vpoints, 5.0f))
        proteinPoints = 0.0f;
    return SubtractPoints(SubtractPoints(SubtractPoints(baseline, vpoints), proteinPoints), fibrePoints);
}

FSANZNutrientProfile::Profile FSANZNutrientProfile::Evaluate(int32_t foodgroupid, const Composition& comp)
{
    Profile profile;
    profile.baselinePoints = BaselinePoints(foodgroupid, comp);
    profile.vpoints = VPoints(foodgroupid);
    profile.score = ScoreOfPoints(profile.baselinePoints, profile.vpoints, ProteinPoints(Value(comp, kProtein)),
                                  FibrePoints(Value(comp, kFibre)));
    profile.rating = profile.score == kNoScore
        ? kNoColour
        : RatingOfScore(ProfileCategory(foodgroupid, Value(comp, kCalcium)), profile.score);
    return profile;
}

float FSANZNutrientProfile::Score(int32_t foodgroupid, const Composition& comp)
{
    return Evaluate(foodgroupid, comp).score;
}

int32_t FSANZNutrientProfile::RatingOfScore(int32_t category, float score)
{
    // Tested first, because -999 lies below each medium cut-off and would come out green.
    if (score == kNoScore)
        return kNoColour;
    float high = 0;
    float medium = 0;
    switch (category) {
    case 1: high = 6; medium = 1; break;
    case 2: high = 15; medium = 4; break;
    case 3: high = 43; medium = 28; break;
    default: return kNoColour;
    }
    // The cut-offs belong to the higher level: in category 1 a score of 6 is red, 1 to 5 amber and
    // 0 green.
    if (CalcFunctions::IsGreaterOrEqual(score, high))
        return kRed;
    if (CalcFunctions::IsGreaterOrEqual(score, medium))
        return kAmber;
    return kGreen;
}

int32_t FSANZNutrientProfile::Score2(int32_t foodgroupid, const Composition& comp)
{
    return Evaluate(foodgroupid, comp).rating;
}

QString FSANZNutrientProfile::Score2Quellmark(int32_t foodgroupid, const Composition& comp)
{
    const float score = Score(foodgroupid, comp);
    // A product that cannot be scored has no level: -999 read as a number
    // would make it "low", the best level there is.
    if (score == kNoScore)
        return QString();
    const QString high = QStringLiteral("-18");
    const QString medium = QStringLiteral("-17");
    const QString low = QStringLiteral("-16");
    // Category 1 takes 16 itself as high, while the other high cut-offs must be passed: 19 is
    // medium in category 2 and 43 is medium in category 3, where RatingOfScore already gives red.
    switch (ProfileCategory(foodgroupid, Value(comp, kCalcium))) {
    case 1: return score >= 16 ? high : score > 4 ? medium : low;
    case 2: return score > 19 ? high : score > 1 ? medium : low;
    case 3: return score > 43 ? high : score > 28 ? medium : low;
    default: return QString();
    }
}
