// Lookups of single foods across the data sources, by food key.

#include "data/DataSources.h"

#include "core/DebugMod.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "data/RecipeInfoClass.h"
#include "data/kvsdrv.h"
#include "nutrition/CalcFunctions.h"

#include <charconv>
#include <limits>

namespace {

using CalcFunctions::kUnknown;

// The source and food parts of a key, cut at its first ":"; "-1" for both
// when there is none.
void SplitFoodKey(QStringView key, QStringView& sourcePart, QStringView& foodPart)
{
    // "12:345" gives "12" and "345", and "12:3:4" gives "12" and "3:4". The parts are views into
    // the key, so the key's text must outlive them.
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        // "-1" is itself a valid number, so a key without a colon passes KeyNumber and asks for
        // source -1.
        sourcePart = foodPart = u"-1";
        return;
    }
    sourcePart = key.left(colon);
    foodPart = key.mid(colon + 1);
}

// A part of a key as a whole number (blanks, a sign and leading zeros
// allowed); false when it is none, so the key names nothing that is there.
bool KeyNumber(QStringView part, int32_t& number)
{
    bool ok = false;
    double digits = 0.0;
    const QStringView trimmed = part.trimmed();
    // ParseDigits is tried first; when it accepts the text, the comma expression sets ok, which
    // would otherwise stay false. Other texts go to toLongLong, which sets ok itself.
    const qlonglong value = VariantConvert::ParseDigits(trimmed, digits) ? (ok = true, qlonglong(digits))
                                                                          : trimmed.toLongLong(&ok);
    // Checked before narrowing: 3000000000 fits the wide type, but cast to 32 bits it would name
    // id -1294967296. On false, number is left as it was.
    if (!ok || value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return false;
    number = static_cast<int32_t>(value);
    return true;
}

// Whether the text is the number's plain decimal form.
bool IsDecimalOf(QStringView text, int32_t number)
{
    // The longest text, "-2147483648", takes 11 characters. to_chars writes no terminating zero,
    // so the length comes from the end pointer. For number 7, "7" matches and "07" does not.
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return text == QLatin1String(digits, end - digits);
}

// Element 1 on of the list holds the id, as a number or its text.
bool IsListed(int32_t id, const QVariantList* list)
{
    if (list == nullptr)
        return false;
    // Element 0 is skipped. Comparing as double is exact for 32-bit ids, and an entry such as 12.5
    // matches none.
    for (qsizetype i = 1; i < list->size(); ++i) {
        bool ok = false;
        const double value = list->at(i).toDouble(&ok);
        if (ok && value == id)
            return true;
    }
    return false;
}

// Counts one call in progress for as long as it lives.
struct DepthGuard {
    // Refers to the collection's own counter. The destructor lowers it on every way out, an
    // exception included; a copy would lower it a second time for one increment, hence no copying.
    int16_t& depth;
    explicit DepthGuard(int16_t& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

constexpr int32_t kDataSourceFoodStatus = 3329;
constexpr int32_t kDataSourceFoodIconId = 4;

}  // namespace

// Goes by the text as written, so the lookups built on it do not find source 7 under "07", while
// FoodExists2 and CalcAmount, which convert the part to a number, do.
std::shared_ptr<kvsdrv> DataSources::DriverByText(QStringView sourcePart)
{
    return Item2(sourcePart.toString());
}

bool DataSources::FoodExists2(const QString& foodKey)
{
    QStringView sourcePart, foodPart;
    SplitFoodKey(foodKey, sourcePart, foodPart);
    int32_t sourceId = 0, foodId = 0;
    // The order counts: KeyNumber fills sourceId, which Exists then reads.
    if (!KeyNumber(sourcePart, sourceId) || !Exists(sourceId))
        return false;
    const std::shared_ptr<kvsdrv> driver = Item(sourceId);
    WER::Assert(driver != nullptr, QStringLiteral("DS8734873"));
    return KeyNumber(foodPart, foodId) && driver->Exists(foodId);
}

void DataSources::CalcAmount(const CompositionRef& c, const QString& foodName, const QString& foodKey,
                             const QString& amount, const QString& unit, const QString& measureG,
                             const QString& freq, QString& newFoodName, QString& newFoodKey, QString& newMeasureG,
                             int16_t& mapStatus, int16_t& errorCode, QString& sourceName)
{
    DebugMod::Proc trace(7100001);
    WER::Assert(c != nullptr, QStringLiteral("DS874873"));
    // A chain of mapped foods this deep is a loop.
    if (m_depth >= kMaxNesting) {
        // Calls that find a depth of 0 to 5 go on; the seventh in a chain finds 6 and ends here,
        // before the guard, so the counter is not touched. NutVal2 raises the same counter.
        mapStatus = 3;
        c->SetNutrients2Unknown(kUnknown);
        errorCode = kNestedTooDeep;
        return;
    }
    DepthGuard guard(m_depth);

    QStringView sourcePart, foodPart;
    SplitFoodKey(foodKey, sourcePart, foodPart);
    int32_t sourceId = 0, foodId = 0;
    // A food part that is no number can only be found by the row's name.
    const bool noFood = foodName.isEmpty() && !KeyNumber(foodPart, foodId);
    // With an empty name, "7:abc" gets no driver and ends as an unknown source; with a name given,
    // source 7 is still asked. A missing source and a source part that is no number end the same
    // way.
    const std::shared_ptr<kvsdrv> driver =
        noFood || !KeyNumber(sourcePart, sourceId) ? nullptr : Item(sourceId);
    if (!driver) {
        // The row still names the source it asked for.
        sourceName = sourcePart.toString();
        mapStatus = 3;
        errorCode = kUnknownSource;
        c->SetNutrients2Unknown(kUnknown);
        return;
    }
    // The collection passes itself along so that the driver can come back to it for a mapped food;
    // such calls are what m_depth counts.
    driver->CalcAmount(this, c, foodName, foodPart, amount, unit, measureG, freq, newFoodName, newFoodKey,
                       newMeasureG, mapStatus, errorCode, true);
    // Makes the key whole again. For source 7 and food 12, a driver answer of "55" becomes "7:55".
    // With no answer, a source written "07" is still put in plain form as "7:12". With no answer
    // and a plain source part, newFoodKey stays empty and the source name is handed back instead.
    if (!newFoodKey.isEmpty() || !IsDecimalOf(sourcePart, sourceId)) {
        const QStringView food = !newFoodKey.isEmpty() && newFoodKey != foodPart ? QStringView(newFoodKey) : foodPart;
        // Built in a separate string because food may be a view into newFoodKey, whose text must
        // stay unchanged until it has been copied.
        QString key = QString::number(sourceId);
        key += QLatin1Char(':');
        key += food;
        newFoodKey = std::move(key);
    } else {
        sourceName = driver->name();
    }
}

void DataSources::GetMeasInfo(const QString& foodKey, QStringList& measNames, QVector<float>& measWeights,
                              bool& isserve, bool& isvolume, bool& isLiquidFood, QString& defMeas, float& volumeML,
                              float& volumeG, float& ediblePortion)
{
    QStringView sourcePart, foodPart;
    SplitFoodKey(foodKey, sourcePart, foodPart);
    if (const std::shared_ptr<kvsdrv> driver = DriverByText(sourcePart)) {
        driver->GetMeasInfo(foodPart.toString(), measNames, measWeights, isserve, isvolume, isLiquidFood, defMeas, volumeML,
                            volumeG, ediblePortion);
        return;
    }
    // Without a driver the list holds one empty name rather than being empty.
    measNames = QStringList(QString());
    isserve = isvolume = isLiquidFood = false;
    volumeML = volumeG = ediblePortion = kUnknown;
    defMeas.clear();
}

// When the source is not loaded, the outputs keep what the caller put in them, so they need
// starting values.
void DataSources::GetAdvancedInfo(const QString& foodKey, QString& sourceid, QString& userid1, QString& userid2,
                                  QString& mapto, QString& foodgroup)
{
    QStringView sourcePart, foodPart;
    SplitFoodKey(foodKey, sourcePart, foodPart);
    if (const std::shared_ptr<kvsdrv> driver = DriverByText(sourcePart))
        driver->GetAdvancedInfo(foodPart.toString(), sourceid, userid1, userid2, mapto, foodgroup);
}

int32_t DataSources::GetQuestions(const QString& foodKey)
{
    QStringView sourcePart, foodPart;
    SplitFoodKey(foodKey, sourcePart, foodPart);
    const std::shared_ptr<kvsdrv> driver = DriverByText(sourcePart);
    return driver ? driver->GetQuestions(foodPart.toString()) : 0;
}

// Null when the source is not loaded, so the result needs a check before use.
std::shared_ptr<RecipeInfoClass> DataSources::GetRecipeInfo(const QString& foodKey)
{
    QStringView sourcePart, foodPart;
    SplitFoodKey(foodKey, sourcePart, foodPart);
    const std::shared_ptr<kvsdrv> driver = DriverByText(sourcePart);
    return driver ? driver->GetRecipeInfo(foodPart.toString()) : nullptr;
}

// As with GetAdvancedInfo, a source that is not loaded leaves the outputs untouched.
void DataSources::GetIListInfo(const QString& foodKey, QString& declarationName, bool& isAdditive,
                               QString& additiveCode, QString& ingredientStatementOverride)
{
    QStringView sourcePart, foodPart;
    SplitFoodKey(foodKey, sourcePart, foodPart);
    if (const std::shared_ptr<kvsdrv> driver = DriverByText(sourcePart))
        driver->GetIListInfo(foodPart.toString(), declarationName, isAdditive, additiveCode, ingredientStatementOverride);
}

void DataSources::NutVal(const QString& foodKey, int32_t nutId, float& n100, float& nmj, float& n100dw,
                         QVariant& nUnits, float& nwtPerUnit, float& nkjPerUnit, QString& qty)
{
    QStringView sourcePart, foodPart;
    SplitFoodKey(foodKey, sourcePart, foodPart);
    const std::shared_ptr<kvsdrv> driver = DriverByText(sourcePart);
    int32_t foodId = 0;
    // The driver is asked by number here, so a food part that is no number ends in the unknown
    // values, just as a missing source does.
    if (driver && KeyNumber(foodPart, foodId)) {
        driver->NutVal3(this, foodId, nutId, n100, nmj, n100dw, nUnits, nwtPerUnit, nkjPerUnit, qty);
        return;
    }
    n100 = nmj = n100dw = nwtPerUnit = nkjPerUnit = kUnknown;
    qty.clear();
}

float DataSources::NutVal2(const QString& foodKey, int32_t nutId)
{
    // Mapped foods read through here too: a chain as deep as CalcAmount
    // refuses is a loop, and its value unknown.
    if (m_depth >= kMaxNesting)
        return kUnknown;
    // Taken after the check and shared with CalcAmount, so mixed chains add up: four calculations
    // and two value reads in progress make the next call of either kind give up.
    DepthGuard guard(m_depth);
    QStringView sourcePart, foodPart;
    SplitFoodKey(foodKey, sourcePart, foodPart);
    const std::shared_ptr<kvsdrv> driver = DriverByText(sourcePart);
    int32_t foodId = 0;
    return driver && KeyNumber(foodPart, foodId) ? driver->NutVal2(this, foodId, nutId) : kUnknown;
}

QString DataSources::foodid(const QString& foodName, const QString& sourceId)
{
    int32_t id = 0;
    // The number only proves the text valid. The search below uses the text itself, so "07" passes
    // here and still finds no source 7.
    if (sourceId.isEmpty() || !KeyNumber(sourceId, id))
        return QString();
    const std::shared_ptr<kvsdrv> driver = Item2(sourceId);
    return driver ? driver->foodid(foodName) : QString();
}

QString DataSources::foodid2(const QString& foodName, int32_t sourceId)
{
    const std::shared_ptr<kvsdrv> driver = Item(sourceId);
    if (!driver)
        return QString();
    const QString id = driver->foodid(foodName);
    // An empty id gives an empty key, so no caller receives half a key such as "7:".
    return id.isEmpty() ? QString() : QString::number(sourceId) + QLatin1Char(':') + id;
}

QString DataSources::FoodName(int32_t sourceId, int32_t foodId)
{
    const std::shared_ptr<kvsdrv> driver = Item(sourceId);
    if (driver)
        return driver->FoodName(foodId);
    // A missing source yields a visible text rather than an empty one: source 7 and food 12 end in
    // "<7:12>".
    return QStringLiteral("unknown:datasource is missing <%1:%2>").arg(sourceId).arg(foodId);
}

QString DataSources::foodname1(const QString& foodKey)
{
    QStringView sourcePart, foodPart;
    SplitFoodKey(foodKey, sourcePart, foodPart);
    int32_t sourceId = 0, foodId = 0;
    // The conversions inside the assertion also fill the two ids, so they must run even if the
    // check itself is ever changed. A key without a colon passes as -1 and -1.
    WER::Assert(KeyNumber(sourcePart, sourceId) && KeyNumber(foodPart, foodId), QStringLiteral("DS8387"));
    return FoodName(sourceId, foodId);
}

void DataSources::PreLoad(int32_t sourceId)
{
    if (const std::shared_ptr<kvsdrv> driver = Item(sourceId))
        driver->PreLoad();
}

// Walks what is loaded and starts no scan, so an empty answer can also mean that the collection
// has not been loaded yet.
QString DataSources::dsname(int32_t sourceId) const
{
    for (const auto& driver : m_order)
        if (driver->ID() == sourceId)
            return driver->name();
    return QString();
}

void DataSources::GetFoodNames(QStringList& names, QStringList& ids, QStringList& folderNames,
                               QStringList& sourceNames, QVector<int32_t>& docStatus, QVector<int32_t>& iconIds,
                               const QVariantList* sourceIds)
{
    DebugMod::Proc trace(7131001);
    // Does not load either: before the first scan, or after Reset, the lists come back unchanged.
    if (!m_hasStore)
        return;
    const bool everySource = Folders().IsRecallMode();
    for (const auto& driver : m_order) {
        if (!everySource && !IsListed(driver->ID(), sourceIds))
            continue;
        // Marks where this source's foods start. With 10 names present and 3 added, the other
        // lists grow to 13 and positions 10 to 12 are filled, so one index means the same food in
        // all of them.
        const qsizetype before = names.size();
        driver->GetNames(names, ids, folderNames);
        const QString name = driver->name();
        sourceNames.resize(names.size());
        docStatus.resize(names.size());
        iconIds.resize(names.size());
        for (qsizetype i = before; i < names.size(); ++i) {
            sourceNames[i] = name;
            docStatus[i] = kDataSourceFoodStatus;
            iconIds[i] = kDataSourceFoodIconId;
        }
    }
}
