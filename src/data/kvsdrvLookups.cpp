// Finding foods by name and id, their measures and per-food values.

#include "data/kvsdrv.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/WER.h"
#include "nutrition/CalcFunctions.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace {

using CalcFunctions::kUnknown;
// Only a measure text longer than this may match the one stored name that
// begins with it: shorter texts are too likely to begin several names.
constexpr qsizetype kPrefixPassLength = 45;

// The middle of lo..hi with halves rounded to the even number.
int32_t Middle(int32_t lo, int32_t hi)
{
    // Summed in 64 bits so that two large positions cannot overflow. For 0..3 the sum 3 halves to
    // 1, which is odd, giving 2; for 0..5 it halves to 2 and stays. An odd sum means lo < hi, so
    // the step up stays within the range.
    const int64_t sum = int64_t(lo) + hi;
    int64_t mid = sum / 2;
    if (sum % 2 != 0 && mid % 2 != 0)
        ++mid;
    return static_cast<int32_t>(mid);
}

// A text read as a number in the file's C-locale form; ok False otherwise.
double ParseNumber(const QString& text, bool& ok)
{
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // Rejects infinities and NaN, which the conversion may accept. The value is returned even when
    // ok is false, so callers must test ok before relying on it.
    ok = ok && std::isfinite(value);
    return value;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The three passes over one food's measures: name(i) for i in first..last.
template <typename NameAt>
int16_t MatchMeasure(int32_t first, int32_t last, const QString& measureName, NameAt nameAt)
{
    // A whole-name match anywhere wins over the looser passes, and the first of several equal
    // names is taken. Stored names are trimmed but the text asked for is not, so the caller must
    // pass it without outer blanks.
    for (int32_t i = first; i <= last; ++i) {
        if (SameName(nameAt(i).trimmed(), measureName))
            return static_cast<int16_t>(i);
    }
    // Then "_" and the text; the comparison folds letter by letter, so
    // this is the comparison with the joined text.
    for (int32_t i = first; i <= last; ++i) {
        // The name is kept in a local because the trimmed view points into it.
        const QString name = nameAt(i);
        const QStringView trimmed = QStringView(name).trimmed();
        // The size test comes first and rules out an empty view before front() is called.
        if (trimmed.size() == measureName.size() + 1 && trimmed.front() == QLatin1Char('_') &&
            trimmed.mid(1).compare(measureName, Qt::CaseInsensitive) == 0)
            return static_cast<int16_t>(i);
    }
    if (measureName.size() <= kPrefixPassLength)
        return -1;
    int16_t match = -1;
    for (int32_t i = first; i <= last; ++i) {
        if (nameAt(i).startsWith(measureName, Qt::CaseInsensitive)) {
            // A second name with the same beginning makes the text ambiguous, and no measure is
            // returned rather than the first one.
            if (match >= 0)
                return -1;
            match = static_cast<int16_t>(i);
        }
    }
    return match;
}

// The last measure number of a food of version 4 or 5: the upper bound of
// its names. Arrays are stored from 0 (or 1, without the unused element);
// any other lower bound is not this program's and gives no measures.
int32_t UpperMeasureV5(const TaggedValue& names)
{
    // With lower bound 0, four elements give 3; with lower bound 1, three elements also give 3. An
    // empty array from 0 gives -1, so loops that start at 1 do not run.
    return names.lowerBound == 0 || names.lowerBound == 1 ? names.lowerBound + names.Count() - 1 : 0;
}

QString TextOf(const TaggedValue& array, int32_t i)
{
    bool ok = false;
    return array.TextAt(i, ok);
}

// The measures of a food of versions 4 to 6 into the caller's arrays; False
// (and nothing copied) when one of them has no name.
bool CopyMeasures(const TaggedValue& names, const TaggedValue& factors, int32_t upper, QStringList& measNames,
                  QVector<float>& measWeights)
{
    // The names are checked in a pass of their own, before the outputs change, which is what lets
    // a failure leave the caller's arrays as they were.
    for (int32_t i = 1; i <= upper; ++i) {
        if (TextOf(names, i).isEmpty())
            return false;
    }
    // Element 0 is an unused blank, so that measure i sits at index i: two measures give arrays of
    // three elements.
    measNames = QStringList(QString());
    measNames.resize(upper + 1);
    measWeights = QVector<float>(upper + 1, 0.0f);
    for (int32_t i = 1; i <= upper; ++i) {
        bool ok = false;
        const double weight = factors.NumberAt(i, ok);
        measNames[i] = TextOf(names, i);
        // A weight that cannot be read becomes unknown; the measure itself stays in the list.
        measWeights[i] = ok ? static_cast<float>(weight) : kUnknown;
    }
    return true;
}

}  // namespace

// ---- Searches -------------------------------------------------------------------

void kvsdrv::FindByName(const QString& s, int32_t& position, bool& found) const
{
    // The halving search relies on nameIndex being sorted in the order CompareNames defines, so
    // the order is made sure of first. The file must already be loaded, since nothing here loads
    // it.
    m.EnsureNameOrder();
    const QVector<int32_t>& index = m.nameIndex;
    int32_t lo = 0;
    int32_t hi = Count() - 1;
    int32_t mid = 0;
    found = false;
    while (lo <= hi && !found) {
        mid = Middle(lo, hi);
        const int order = KvsFormat::CompareNames(s, m.foodNames[index[mid]]);
        if (order < 0)
            hi = mid - 1;
        else if (order > 0)
            lo = mid + 1;
        else
            found = true;
    }
    // When nothing was found this is the last food probed and not a match, so callers must test
    // found. With no foods mid is still 0, and the read relies on the index having its spare
    // element.
    position = index[mid];
    if (found)
        WER::Assert(SameName(m.foodNames[position], s), QStringLiteral("KVS87623278"));
}

// Searches idIndex, which must be in ascending id order. With ids 10, 20, 30, 40 and a search for
// 20, the middle of 0..3 is 2 (30), then 0 (10), then 1, which matches.
void kvsdrv::FindByID(int32_t id, int32_t& position, bool& found) const
{
    const QVector<int32_t>& index = m.idIndex;
    int32_t lo = 0;
    int32_t hi = Count() - 1;
    int32_t mid = 0;
    found = false;
    while (lo <= hi && !found) {
        mid = Middle(lo, hi);
        const int32_t stored = m.foodIDs[index[mid]];
        if (id < stored)
            hi = mid - 1;
        else if (id > stored)
            lo = mid + 1;
        else
            found = true;
    }
    position = index[mid];
    if (found)
        WER::Assert(m.foodIDs[position] == id, QStringLiteral("KVS876587678"));
}

int32_t kvsdrv::ParseFoodId(const QString& text)
{
    // Only the part before the first dash is read: "12-3" gives 12, while "-5" leaves an empty
    // text and gives -1. Halves round to even, so "2.5" gives 2.
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    bool ok = false;
    const double value = ParseNumber(dash < 0 ? text : text.left(dash), ok);
    const double rounded = Rounding::RoundHalfEven(value);
    if (!ok || rounded < -2147483648.0 || rounded > 2147483647.0)
        return -1;
    return static_cast<int32_t>(rounded);
}

// Turns an id text into a position for the methods that take one. It loads the file first, and -1
// means that no food has the id.
int32_t kvsdrv::PositionOfId(const QString& foodId)
{
    EnsureLoaded();
    int32_t position = 0;
    bool found = false;
    FindByID(ParseFoodId(foodId), position, found);
    return found ? position : -1;
}

void kvsdrv::GetNames(QStringList& foodNames, QStringList& foodIDs, QStringList& folderNames)
{
    DebugMod::Proc trace(7102201);
    EnsureLoaded();
    const int32_t n = Count();
    // New entries are appended after what foodNames holds, and the other two lists are sized to
    // match it, so the three must be parallel on entry.
    const int64_t u = foodNames.size() - 1;
    WER::Assert(u + n < 1073741824, QStringLiteral("KVS87832873"));
    m.EnsureNameOrder();
    const qsizetype size = static_cast<qsizetype>(u + n + 1);
    foodNames.resize(size);
    foodIDs.resize(size);
    folderNames.resize(size);
    WER::Assert(m.nameIndex.size() - 1 >= n - 1, QString::fromLatin1(IsLongCount() ? "KVS9983821" : "KVS998382"));
    const QString prefix = QString::number(ID()) + QLatin1Char(':');
    // Room is made for each food and cut back afterwards. With 2 entries on entry and 3 foods, one
    // of them hidden, the size is 5, k runs from 2 to 4, and the lists end with 4 entries.
    qsizetype k = static_cast<qsizetype>(u + 1);
    for (int32_t j = 0; j < n; ++j) {
        const int32_t p = m.nameIndex[j];
        if (m.foodFlags[static_cast<size_t>(p)].IsHidden())
            continue;
        WER::Assert(p >= 0, QStringLiteral("KVS998382"));
        WER::Assert(p < m.foodIDs.size(), QStringLiteral("KVS998383"));
        foodIDs[k] = prefix + QString::number(m.foodIDs[p]);
        foodNames[k] = m.foodNames[p];
        folderNames[k] = QString();
        ++k;
    }
    if (k != size) {
        foodNames.resize(k);
        foodIDs.resize(k);
        folderNames.resize(k);
    }
}

void kvsdrv::AppendKeysAndNames(QStringList& list)
{
    DebugMod::Proc trace(7102202);
    EnsureLoaded();
    m.EnsureNameOrder();
    const QString prefix = QString::number(ID()) + QLatin1Char(':');
    // Key and name alternate in one list, in name order. Unlike GetNames, this does not skip
    // hidden foods.
    for (int32_t j = 0; j < Count(); ++j) {
        const int32_t p = m.nameIndex[j];
        list.append(prefix + QString::number(m.foodIDs[p]));
        list.append(m.foodNames[p]);
    }
}

QStringList kvsdrv::NutrientListing(int32_t nutrientId)
{
    DebugMod::Proc trace(7102210);
    EnsureLoaded();
    QStringList lines;
    // Just the fixed slots of versions before 6 are listed; another version or an id outside the
    // slots gives an empty list. The file is loaded beforehand because the test depends on its
    // version.
    if (!IsFileBeforeVersion6() || nutrientId < 0 || nutrientId >= KvsFormat::kNutrientsV5)
        return lines;
    m.EnsureNameOrder();
    for (int32_t j = 0; j < Count(); ++j) {
        const int32_t p = m.nameIndex[j];
        const float value = m.recsV5[static_cast<size_t>(p)].Nutrients[static_cast<size_t>(nutrientId)];
        lines.append(m.foodNames[p] + QLatin1Char('\t') + QString::number(value));
    }
    return lines;
}

QString kvsdrv::foodid(const QString& foodName)
{
    DebugMod::Proc trace(7102203);
    EnsureLoaded();
    int32_t position = 0;
    bool found = false;
    FindByName(foodName, position, found);
    return found ? QString::number(m.foodIDs[position]) : QString();
}

QString kvsdrv::FoodName(int32_t foodId)
{
    DebugMod::Proc trace(7102204);
    EnsureLoaded();
    int32_t position = 0;
    bool found = false;
    FindByID(foodId, position, found);
    return found ? m.foodNames[position] : QString();
}

bool kvsdrv::Exists(int32_t foodId)
{
    // Goes by the name, so a food stored with an empty name counts as absent.
    return !FoodName(foodId).isEmpty();
}

bool kvsdrv::FoodExists(const QString& foodName)
{
    DebugMod::Proc trace(7102205);
    EnsureLoaded();
    int32_t position = 0;
    bool found = false;
    FindByName(foodName, position, found);
    return found;
}

void kvsdrv::Refresh()
{
    DebugMod::Proc trace(7102206);
    Init(mPath, false);
}

void kvsdrv::Refresh2(bool& changed)
{
    DebugMod::Proc trace(7102207);
    changed = false;
    // A file that has gone missing leaves the driver as it is, with changed false. Only a date
    // later than the remembered one triggers a reload; an equal or older one does not.
    if (!GlobalX::FileExists(mPath))
        return;
    if (QFileInfo(GlobalX::FileSystemPath(mPath)).lastModified() > mFileDate) {
        // A loaded driver loads the new file at once; foods that cannot be
        // read are reported as on any first use.
        const bool wasLoaded = mLoaded;
        Init(mPath, false);
        if (wasLoaded)
            EnsureLoaded();
        changed = true;
    }
}

// ---- Measures -------------------------------------------------------------------

int16_t kvsdrv::MeasureIndexOf(int32_t position, const QString& measureName) const
{
    // The number returned follows the version's own counting, from 1 up to version 6 and from 0 in
    // version 7. It fits MeasureFactorAt and MeasureNameValueAt for the same food; -1 means no
    // match.
    DebugMod::Proc trace(7102208);
    if (IsFileBeforeVersion6()) {
        const TaggedValue& names = m.recsV5[static_cast<size_t>(position)].MeasNames;
        const int32_t upper = UpperMeasureV5(names);
        // These versions match the whole stored name apart from case, with no trimming and no "_"
        // or prefix pass.
        for (int32_t i = 1; i <= upper; ++i) {
            if (SameName(TextOf(names, i), measureName))
                return static_cast<int16_t>(i);
        }
        return -1;
    }
    if (IsFileVersion7()) {
        const FoodRecordV7& rec = m.recsV7[static_cast<size_t>(position)];
        if (rec.MeasStart == -1)
            return -1;
        // The measures of a food are one run in the shared pool: a start of 40 and a count of 3
        // cover pool entries 40 to 42, numbered 0 to 2 here.
        return MatchMeasure(0, rec.MeasCount - 1, measureName,
                            [&](int32_t i) { return m.PoolMeasName(rec.MeasStart + i); });
    }
    const TaggedValue& names = m.RecordV6(position).MeasNames;
    return MatchMeasure(1, names.Count() - 1, measureName, [&](int32_t i) { return TextOf(names, i); });
}

float kvsdrv::MeasureFactorAt(int32_t position, int32_t n) const
{
    const TaggedValue* factors = nullptr;
    if (IsFileBeforeVersion6()) {
        factors = &m.recsV5[static_cast<size_t>(position)].MeasFactors;
    } else if (IsFileVersion7()) {
        const FoodRecordV7& rec = m.recsV7[static_cast<size_t>(position)];
        // A food without measures has start -1, so adding n to it would point at another food's
        // pool entry. Callers must have a matched measure first.
        WER::Assert(rec.MeasStart != -1, QStringLiteral("KVS8787"));
        WER::Assert(n >= 0 && n < rec.MeasCount, QStringLiteral("KVS87878"));
        return m.PoolMeasFactor(rec.MeasStart + n);
    } else {
        factors = &m.RecordV6(position).MeasFactors;
    }
    bool ok = false;
    const double weight = factors->NumberAt(n, ok);
    return ok ? static_cast<float>(weight) : kUnknown;
}

void kvsdrv::GetMeasInfo(const QString& foodId, QStringList& measNames, QVector<float>& measWeights, bool& isserve,
                         bool& isvolume, bool& isLiquidFood, QString& defMeas, float& volumeML, float& volumeG,
                         float& ediblePortion)
{
    DebugMod::Proc trace(7102209);
    EnsureLoaded();
    // An unknown food returns with one blank name, the flags false and the default measure empty.
    // The weights, volumes and edible portion keep the caller's values, so the caller should set
    // them beforehand.
    measNames = QStringList(QString());
    isserve = false;
    isvolume = false;
    isLiquidFood = false;
    defMeas.clear();
    const int32_t position = PositionOfId(foodId);
    if (position < 0)
        return;
    // Filled apart from the outputs, so a food refused for a nameless measure looks to the caller
    // exactly like an unknown one.
    QStringList names;
    QVector<float> weights;
    if (IsFileVersion7()) {
        GetMeasures7(position, names, weights);
    } else {
        const TaggedValue& nameArray = IsFileBeforeVersion6() ? m.recsV5[size_t(position)].MeasNames
                                                              : m.RecordV6(position).MeasNames;
        const TaggedValue& factorArray = IsFileBeforeVersion6() ? m.recsV5[size_t(position)].MeasFactors
                                                                : m.RecordV6(position).MeasFactors;
        const int32_t upper =
            IsFileBeforeVersion6() ? std::max(UpperMeasureV5(nameArray), 0) : std::max(nameArray.Count() - 1, 0);
        // A measure without a name cannot be offered: the food is treated as
        // one the file does not hold.
        if (!CopyMeasures(nameArray, factorArray, upper, names, weights))
            return;
    }
    measNames = names;
    measWeights = weights;
    defMeas = DefMeasAt(position);
    isLiquidFood = IsLiquidAt(position);
    isserve = !CalcFunctions::IsUnknown(ServeWeightAt(position));
    volumeML = VolumeMLAt(position);
    volumeG = VolumeWeightAt(position);
    // A volume is usable only as a pair, millilitres with their weight; one alone does not set the
    // flag.
    isvolume = !CalcFunctions::IsUnknown(volumeML) && !CalcFunctions::IsUnknown(volumeG);
    ediblePortion = kUnknown;
}

// ---- Per-food values ------------------------------------------------------------------

namespace {
// Picks the record of the file's version and applies one accessor to it. The three branches are
// compiled together and must return the same type, so the field needs the same name and type in
// the three record types.
template <typename Field>
auto RecordField(const KvsContents& m, int32_t position, Field field)
{
    const size_t at = static_cast<size_t>(position);
    if (m.Version() < 6)
        return field(m.recsV5[at]);
    if (m.Version() == 7)
        return field(m.recsV7[at]);
    return field(m.RecordV6(position));
}
}  // namespace

float kvsdrv::ServeWeightAt(int32_t position) const
{
    return RecordField(m, position, [](const auto& rec) { return rec.servewt; });
}

float kvsdrv::VolumeWeightAt(int32_t position) const
{
    return RecordField(m, position, [](const auto& rec) { return rec.VolumeG; });
}

float kvsdrv::VolumeMLAt(int32_t position) const
{
    return RecordField(m, position, [](const auto& rec) { return rec.VolumeML; });
}

bool kvsdrv::IsLiquidAt(int32_t position) const
{
    return RecordField(m, position, [](const auto& rec) { return rec.IsLiquid != 0; });
}

const QString& kvsdrv::DefMeasAt(int32_t position) const
{
    // The accessor returns a pointer because a deduced return type would copy the text, and the
    // reference handed out here would then refer to a temporary.
    return *RecordField(m, position, [](const auto& rec) { return &rec.DefMeas; });
}

float kvsdrv::DefMeasValueAt(int32_t position) const
{
    return ToValue(DefMeasAt(position));
}

float kvsdrv::MeasureNameValueAt(int32_t position, int32_t n) const
{
    if (IsFileVersion7()) {
        QStringList names;
        QVector<float> weights;
        GetMeasures7(position, names, weights);
        // Version 7 numbers measures from 0 while the filled list has a blank at 0, hence n + 1. A
        // number past the end gives an empty text and so an unknown value.
        return ToValue(names.value(n + 1));
    }
    const TaggedValue& names = IsFileBeforeVersion6() ? m.recsV5[size_t(position)].MeasNames
                                                      : m.RecordV6(position).MeasNames;
    return ToValue(TextOf(names, n));
}

int32_t kvsdrv::FlagsUpperBound() const
{
    return static_cast<int32_t>(m.foodFlags.size()) - 1;
}

float kvsdrv::ToValue(const QVariant& value)
{
    bool ok = false;
    const double number = value.typeId() == QMetaType::QString ? ParseNumber(value.toString(), ok)
                                                               : value.toDouble(&ok);
    // Written as a negated comparison so that NaN is refused along with negative numbers.
    if (!ok || !(number >= 0.0))
        return kUnknown;
    return static_cast<float>(number);
}

// Cuts at the first character that is no digit or point: "1.5 cup" gives 1.5 and "cup". A text
// without a leading number, such as "cup" or "-5 g", gives an unknown number and stays whole apart
// from trimming. "1.2.3 x" also gives unknown, with "x" as the rest.
void kvsdrv::SplitLeadingNumber(const QString& text, float& number, QString& rest)
{
    static const QString kNumberChars = QStringLiteral("1234567890.");
    qsizetype end = 0;
    while (end < text.size() && kNumberChars.contains(text.at(end)))
        ++end;
    number = ToValue(text.left(end));
    rest = text.mid(end).trimmed();
}
