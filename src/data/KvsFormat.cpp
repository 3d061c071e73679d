/*
 * Reads and writes food data files: a header, two sort indexes, names, ids and flags, then records
 * whose layout depends on the version. ReadHeader comes first, since its version and counts steer
 * ReadFoods. Version-6 records and the version-7 pools are only walked and their positions noted;
 * the accessors decode them from fileBytes on demand, so fileBytes must hold the very bytes the
 * reader walked. Materialise turns all of that into plain containers, which are what WriteFoods
 * writes, so a file that was read needs it before being written.
 */
#include "data/KvsFormat.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// The least bytes of one food in sections 3 to 7: two index entries, an
// empty name, the id and the flags.
constexpr int64_t kFoodListBytesShort = 2 + 2 + 2 + 4 + 22;
// Long counts store both index entries in 4 bytes, giving 36 against 32. The 22 is one flag as
// ReadFlag takes it: 4 + 2 + 16.
constexpr int64_t kFoodListBytesLong = 4 + 4 + 2 + 4 + 22;
// The least bytes of one food record: its fixed fields and empty texts or
// empty tagged values.
constexpr int64_t kRecordV5Bytes = 628 + 2 + 2 + 2;
// The common fields take 26 with an empty text, seven empty tagged values 14, CalcMethod 2 and an
// empty maptoid 2.
constexpr int64_t kRecordV6Bytes = 44;
// The two slices take 12, the two empty texts 4, IsLiquid and CalcMethod 4 and the three singles
// 12.
constexpr int64_t kRecordV7Bytes = 32;
constexpr int kFlagTailBytes = 16;

// Never returns, so the code after a failed check may rely on the checked condition.
[[noreturn]] void Damaged(const QString& what)
{
    throw BinaryFormatError(what.toStdString());
}

// ---- Records ------------------------------------------------------------------

FoodFlagRecord ReadFlag(BinaryReader& in)
{
    static const char kZeros[kFlagTailBytes] = {};
    FoodFlagRecord flag;
    flag.Reserved1 = in.ReadULong();
    flag.Hidden = in.ReadInteger();
    const char* tail = in.ReadRaw(kFlagTailBytes);
    // An all-zero tail leaves Reserved2 empty, which spares most foods' flags an allocation;
    // WriteFlag turns empty back into 16 zero bytes, so the file's bytes survive a round trip.
    if (std::memcmp(tail, kZeros, kFlagTailBytes) != 0)
        flag.Reserved2 = QByteArray(tail, kFlagTailBytes);
    return flag;
}

void WriteFlag(BinaryWriter& out, const FoodFlagRecord& flag)
{
    out.WriteULong(flag.Reserved1);
    out.WriteInteger(flag.Hidden);
    // A tail of any other length is replaced by zeros, because a flag of another width would shift
    // everything behind it.
    out.WriteBytes(flag.Reserved2.size() == kFlagTailBytes ? flag.Reserved2 : QByteArray(kFlagTailBytes, '\0'));
}

// The fields that open the records of versions 4 to 6.
template <typename Record>
void ReadCommon(BinaryReader& in, Record& rec)
{
    // The order of these statements is the file layout. WriteCommon and the first steps of SkipV6
    // must follow a change here.
    rec.Reserved1 = in.ReadULong();
    rec.DefMeas = in.ReadText();
    rec.Reserved2 = in.ReadULong();
    rec.IsLiquid = in.ReadInteger();
    rec.Reserved3 = in.ReadUInt16();
    rec.VolumeML = in.ReadSingle();
    rec.VolumeG = in.ReadSingle();
    rec.servewt = in.ReadSingle();
}

template <typename Record>
void WriteCommon(BinaryWriter& out, const Record& rec)
{
    out.WriteULong(rec.Reserved1);
    out.WriteText(rec.DefMeas);
    out.WriteULong(rec.Reserved2);
    out.WriteInteger(rec.IsLiquid);
    out.WriteUInt16(rec.Reserved3);
    out.WriteSingle(rec.VolumeML);
    out.WriteSingle(rec.VolumeG);
    out.WriteSingle(rec.servewt);
}

FoodRecordV5 ReadV5(BinaryReader& in)
{
    FoodRecordV5 rec;
    ReadCommon(in, rec);
    in.ReadSingles(rec.Nutrients.data(), KvsFormat::kNutrientsV5);
    rec.MeasNames = in.ReadTagged();
    rec.MeasFactors = in.ReadTagged();
    return rec;
}

void WriteV5(BinaryWriter& out, const FoodRecordV5& rec)
{
    WriteCommon(out, rec);
    for (float value : rec.Nutrients)
        out.WriteSingle(value);
    out.WriteTagged(rec.MeasNames);
    out.WriteTagged(rec.MeasFactors);
}

FoodRecordV6 ReadV6(BinaryReader& in)
{
    FoodRecordV6 rec;
    ReadCommon(in, rec);
    rec.Nutrients = in.ReadTagged();
    rec.MeasNames = in.ReadTagged();
    rec.MeasFactors = in.ReadTagged();
    rec.IListStr = in.ReadTagged();
    rec.DeclarationName = in.ReadTagged();
    rec.IsAdditive = in.ReadTagged();
    rec.Extra = in.ReadTagged();
    rec.CalcMethod = in.ReadInteger();
    rec.maptoid = in.ReadText();
    return rec;
}

// Passes over a version-6 record, checking it as ReadV6 would read it.
void SkipV6(BinaryReader& in)
{
    // Must take exactly the bytes ReadV6 takes, or the next start noted in ReadFoods falls inside
    // a record. The 4 is Reserved1, and the text after it DefMeas.
    in.ReadRaw(4);
    in.SkipText();
    // Reserved2, IsLiquid, Reserved3 and the three singles.
    in.ReadRaw(4 + 2 + 2 + 12);
    // The seven tagged values from Nutrients to Extra.
    for (int k = 0; k < 7; ++k)
        in.SkipTagged();
    in.ReadRaw(2);
    in.SkipText();
}

void WriteV6(BinaryWriter& out, const FoodRecordV6& rec)
{
    WriteCommon(out, rec);
    out.WriteTagged(rec.Nutrients);
    out.WriteTagged(rec.MeasNames);
    out.WriteTagged(rec.MeasFactors);
    out.WriteTagged(rec.IListStr);
    out.WriteTagged(rec.DeclarationName);
    out.WriteTagged(rec.IsAdditive);
    out.WriteTagged(rec.Extra);
    out.WriteInteger(rec.CalcMethod);
    out.WriteText(rec.maptoid);
}

// Holds no nutrients or measures itself, only a start and a count into the shared pools; ReadPools
// checks these slices once the pools have been walked.
FoodRecordV7 ReadV7(BinaryReader& in)
{
    FoodRecordV7 rec;
    rec.ValueStart = in.ReadLong();
    rec.ValueCount = in.ReadInteger();
    rec.MeasStart = in.ReadLong();
    rec.MeasCount = in.ReadInteger();
    rec.DefMeas = in.ReadText();
    rec.IsLiquid = in.ReadInteger();
    rec.VolumeML = in.ReadSingle();
    rec.VolumeG = in.ReadSingle();
    rec.servewt = in.ReadSingle();
    rec.CalcMethod = in.ReadInteger();
    rec.maptoid = in.ReadText();
    return rec;
}

void WriteV7(BinaryWriter& out, const FoodRecordV7& rec)
{
    out.WriteLong(rec.ValueStart);
    out.WriteInteger(rec.ValueCount);
    out.WriteLong(rec.MeasStart);
    out.WriteInteger(rec.MeasCount);
    out.WriteText(rec.DefMeas);
    out.WriteInteger(rec.IsLiquid);
    out.WriteSingle(rec.VolumeML);
    out.WriteSingle(rec.VolumeG);
    out.WriteSingle(rec.servewt);
    out.WriteInteger(rec.CalcMethod);
    out.WriteText(rec.maptoid);
}

// ---- Sections -----------------------------------------------------------------

template <typename Element, typename Read>
void ReadArray(int64_t count, Element& into, Read read)
{
    into.clear();
    // Callers pass the count through RequireElements first, so a damaged count is caught before it
    // can reserve a huge block.
    into.reserve(static_cast<qsizetype>(count));
    for (int64_t i = 0; i < count; ++i)
        into.push_back(read());
}

void ReadIndex(BinaryReader& in, QVector<int32_t>& index, int32_t elements, bool longCount)
{
    index.resize(elements);
    if (longCount) {
        in.ReadLongs(index.data(), elements);
        return;
    }
    // Short entries are widened so that the rest of the code knows one index type. A negative
    // entry stays negative and is caught by CheckIndex.
    std::vector<int16_t> entries(static_cast<size_t>(elements));
    in.ReadIntegers(entries.data(), elements);
    std::copy(entries.begin(), entries.end(), index.begin());
}

void WriteIndex(BinaryWriter& out, const QVector<int32_t>& index, bool longCount)
{
    // Narrowing loses nothing for a short count: the count itself is a 16-bit number, so entries
    // below it fit as well.
    for (int32_t entry : index) {
        if (longCount)
            out.WriteLong(entry);
        else
            out.WriteInteger(static_cast<int16_t>(entry));
    }
}

// Each index lists every food once: an entry outside the foods, or a food
// listed twice (and so another never), is damage.
void CheckIndex(const QVector<int32_t>& index, int32_t count, const char* name)
{
    // With count entries, all in range and none repeated, the index is a permutation, and the sort
    // checks can use its entries as subscripts untested. The range test stands first because it
    // guards the access to listed. For 3 foods, the entries 0, 2, 2 fail at the third. The extra
    // entry behind the foods is not looked at.
    std::vector<bool> listed(static_cast<size_t>(count), false);
    for (int32_t j = 0; j < count; ++j) {
        const int32_t food = index[j];
        if (food < 0 || food >= count)
            Damaged(QStringLiteral("entry %1 of the %2 index points to food %3 of %4")
                        .arg(j)
                        .arg(QLatin1String(name))
                        .arg(food)
                        .arg(count));
        if (listed[static_cast<size_t>(food)])
            Damaged(QStringLiteral("the %1 index lists food %2 twice").arg(QLatin1String(name)).arg(food));
        listed[static_cast<size_t>(food)] = true;
    }
}

void CheckSlice(int32_t start, int16_t count, int32_t poolCount, int32_t food, const char* pool)
{
    // A start of -1 marks an empty slice and needs a count of 0. The limit is written as a
    // subtraction because start + count could overflow. In a pool of 10, a count of 4 may start at
    // 6 (entries 6 to 9) but not at 7.
    if (count < 0 || (start == -1 && count > 0) || (start != -1 && (start < 0 || start > poolCount - count)))
        Damaged(QStringLiteral("food %1 points outside the %2 pool").arg(food).arg(QLatin1String(pool)));
}

void ReadPools(BinaryReader& in, KvsContents& file)
{
    const int32_t values = file.header.ValuePoolCount;
    const int32_t measures = file.header.MeasurePoolCount;
    if (values < 0 || measures < 0)
        Damaged(QStringLiteral("a pool count is below zero"));
    // The count is widened before 1 is added, so the largest 32-bit count cannot overflow. The
    // pool holds one element more than the header says, each a 4-byte value and, in a second run,
    // a 2-byte id.
    in.RequireElements(int64_t(values) + 1, 4 + 2, "the value pool");
    file.poolValues.clear();
    file.poolIds.clear();
    file.poolValuesAt = in.Position();
    in.ReadRaw(qsizetype(values + 1) * 4);
    file.poolIdsAt = in.Position();
    in.ReadRaw(qsizetype(values + 1) * 2);
    in.RequireElements(int64_t(measures) + 1, 2 + 4, "the measure pool");
    file.poolMeasNames.clear();
    file.measNamesRead.clear();
    file.measNameStarts.resize(static_cast<size_t>(measures) + 1);
    // Names vary in length, so each start has to be noted; walking them here is also what lets
    // PoolMeasName seek straight to one later.
    for (qsizetype& start : file.measNameStarts) {
        start = in.Position();
        in.SkipText();
    }
    file.poolMeasFactors.clear();
    file.poolFactorsAt = in.Position();
    in.ReadRaw(qsizetype(measures + 1) * 4);
    // Checking each food's slices once here means that reading the pools through a food needs no
    // range test later.
    for (int32_t i = 0; i < file.Count(); ++i) {
        const FoodRecordV7& rec = file.recsV7[static_cast<size_t>(i)];
        CheckSlice(rec.ValueStart, rec.ValueCount, values, i, "value");
        CheckSlice(rec.MeasStart, rec.MeasCount, measures, i, "measure");
    }
}

bool NamesSorted(const KvsContents& file, int32_t n)
{
    // Only neighbours are compared, and equal names pass in whichever order the file lists them,
    // so a sorted file keeps its own order.
    for (int32_t j = 1; j < n; ++j) {
        if (KvsFormat::CompareNames(file.foodNames[file.nameIndex[j - 1]], file.foodNames[file.nameIndex[j]]) > 0)
            return false;
    }
    return true;
}

bool IdsSorted(const KvsContents& file, int32_t n)
{
    for (int32_t j = 1; j < n; ++j) {
        if (file.foodIDs[file.idIndex[j - 1]] > file.foodIDs[file.idIndex[j]])
            return false;
    }
    return true;
}

void SortNameIndex(const KvsContents& file, int32_t n)
{
    // Starting from 0 to n - 1 and sorting stably leaves equal names in food order: "b", "A", "a"
    // give 1, 2, 0. The extra entry behind the first n stays untouched.
    std::iota(file.nameIndex.begin(), file.nameIndex.begin() + n, 0);
    std::stable_sort(file.nameIndex.begin(), file.nameIndex.begin() + n, [&file](int32_t a, int32_t b) {
        return KvsFormat::CompareNames(file.foodNames[a], file.foodNames[b]) < 0;
    });
}

void SortIdIndex(KvsContents& file, int32_t n)
{
    std::iota(file.idIndex.begin(), file.idIndex.begin() + n, 0);
    std::stable_sort(file.idIndex.begin(), file.idIndex.begin() + n,
                     [&file](int32_t a, int32_t b) { return file.foodIDs[a] < file.foodIDs[b]; });
}

}  // namespace

bool KvsContents::IsLongCount() const
{
    // A version-7 file with FoodCount 0 and LongFoodCount 40000 has 4-byte index entries; with
    // FoodCount 500 it has 2-byte ones, whatever LongFoodCount holds. With both at 0 the entries
    // are short too.
    return Version() == 7 && header.FoodCount == 0 && header.LongFoodCount >= 1;
}

int32_t KvsContents::Count() const
{
    // A negative LongFoodCount comes through as it is, and ReadFoods rejects it.
    return Version() == 7 && header.FoodCount == 0 ? header.LongFoodCount : header.FoodCount;
}

void KvsContents::EnsureNameOrder() const
{
    // Sorting is put off until a search by name needs it. Like the other caching accessors it
    // changes members from a const call without a lock, so calls on one object must not overlap.
    if (nameOrderChecked)
        return;
    if (!NamesSorted(*this, Count()))
        SortNameIndex(*this, Count());
    nameOrderChecked = true;
}

const FoodRecordV6& KvsContents::RecordV6(int32_t position) const
{
    // No starts means the records are in recsV6, either built in memory or put there by
    // Materialise.
    if (v6Starts.empty())
        return recsV6[static_cast<size_t>(position)];
    // Decoded records stay where they are in the map while it grows.
    if (position == v6LastPosition)
        return *v6LastRecord;
    auto decoded = v6Decoded.find(position);
    if (decoded == v6Decoded.end()) {
        // The record was checked when the file was read; it decodes alike.
        FoodRecordV6 rec;
        try {
            BinaryReader in(fileBytes);
            in.Seek(v6Starts[static_cast<size_t>(position)]);
            rec = ReadV6(in);
        } catch (const BinaryFormatError&) {
            // Not reached: the same checks passed when the file was read.
        }
        decoded = v6Decoded.emplace(position, std::move(rec)).first;
    }
    // Remembering the last record spares the map lookup when several fields of one food are read
    // in a row. The reference handed out holds until Materialise empties the map.
    v6LastPosition = position;
    v6LastRecord = &decoded->second;
    return decoded->second;
}

namespace {
template <typename T>
T PoolEntry(const QByteArray& bytes, qsizetype at, int32_t k)
{
    // Entry k lies k element sizes behind the start, so the single at k = 3 begins 12 bytes in.
    // The conversion copes with unaligned bytes and with either byte order of the machine.
    return qFromLittleEndian<T>(bytes.constData() + at + qsizetype(k) * qsizetype(sizeof(T)));
}
float PoolSingle(const QByteArray& bytes, qsizetype at, int32_t k)
{
    const uint32_t bits = PoolEntry<uint32_t>(bytes, at, k);
    float value;
    // Copying the bits turns the integer into the float it encodes without breaking the aliasing
    // rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
}  // namespace

float KvsContents::PoolValue(int32_t k) const
{
    // A position below zero means the pool is in its container. The subscript is not tested; it
    // runs from 0 to ValuePoolCount, the extra element included.
    return poolValuesAt < 0 ? poolValues[k] : PoolSingle(fileBytes, poolValuesAt, k);
}

int16_t KvsContents::PoolId(int32_t k) const
{
    return poolIdsAt < 0 ? poolIds[k] : PoolEntry<int16_t>(fileBytes, poolIdsAt, k);
}

QString KvsContents::PoolMeasName(int32_t k) const
{
    if (measNameStarts.empty())
        return poolMeasNames[k];
    if (measNamesRead.empty())
        measNamesRead.resize(measNameStarts.size());
    QString& name = measNamesRead[static_cast<size_t>(k)];
    // Null marks a name not read yet. The cache was sized in one go, so filling one name never
    // moves another.
    if (name.isNull()) {
        BinaryReader in(fileBytes);
        in.Seek(measNameStarts[static_cast<size_t>(k)]);
        name = in.ReadText();
    }
    return name;
}

float KvsContents::PoolMeasFactor(int32_t k) const
{
    return poolFactorsAt < 0 ? poolMeasFactors[k] : PoolSingle(fileBytes, poolFactorsAt, k);
}

void KvsContents::Materialise()
{
    if (!v6Starts.empty()) {
        std::vector<FoodRecordV6> records;
        records.reserve(v6Starts.size());
        // Records decoded earlier are moved out of the map; the others are decoded now. The starts
        // must stay until the loop ends, because RecordV6 goes by them.
        for (size_t i = 0; i < v6Starts.size(); ++i) {
            const auto decoded = v6Decoded.find(static_cast<int32_t>(i));
            records.push_back(decoded != v6Decoded.end() ? std::move(decoded->second)
                                                         : RecordV6(static_cast<int32_t>(i)));
        }
        recsV6 = std::move(records);
        v6Starts.clear();
        v6Decoded.clear();
        // The remembered pointer led into the map just cleared, so its position must not match
        // again.
        v6LastPosition = -1;
    }
    if (poolValuesAt >= 0) {
        const int32_t count = header.ValuePoolCount + 1;
        poolValues.resize(count);
        poolIds.resize(count);
        for (int32_t k = 0; k < count; ++k) {
            // Both calls read from fileBytes only while the positions are set, which is why these
            // are reset after the loop and not before.
            poolValues[k] = PoolValue(k);
            poolIds[k] = PoolId(k);
        }
        poolValuesAt = poolIdsAt = -1;
    }
    if (!measNameStarts.empty()) {
        const int32_t count = static_cast<int32_t>(measNameStarts.size());
        QStringList names;
        names.reserve(count);
        poolMeasFactors.resize(count);
        for (int32_t k = 0; k < count; ++k) {
            names.append(PoolMeasName(k));
            poolMeasFactors[k] = PoolMeasFactor(k);
        }
        poolMeasNames = std::move(names);
        measNameStarts.clear();
        measNamesRead.clear();
        poolFactorsAt = -1;
    }
    // Comes last, since every step above still decodes from these bytes.
    fileBytes.clear();
}

namespace KvsFormat {

namespace {
char16_t FoldUnit(char16_t unit)
{
    // ASCII letters take a short cut: 'A' is 65 and becomes 97, 'a'. Other units go through Qt's
    // case folding one at a time.
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z' ? char16_t(unit + 32) : unit;
    return QChar(unit).toCaseFolded().unicode();
}
}  // namespace

int CompareNames(const QString& a, const QString& b)
{
    // Unit by unit, each folded to its case-insensitive form; equal units,
    // the common case in a sorted list, are never folded.
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    const qsizetype shorter = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < shorter; ++i) {
        if (x[i] == y[i])
            continue;
        const char16_t fx = FoldUnit(x[i].unicode());
        const char16_t fy = FoldUnit(y[i].unicode());
        if (fx != fy)
            return fx < fy ? -1 : 1;
    }
    // Reached when the shared length matches, so the shorter name comes first: "Apple" against
    // "apple pie" gives -1.
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

void SortIndexes(KvsContents& file)
{
    const int32_t n = file.Count();
    // The sorts write into the indexes in place, so both must already have at least n entries.
    SortNameIndex(file, n);
    // Spares EnsureNameOrder a check of what was just sorted.
    file.nameOrderChecked = true;
    SortIdIndex(file, n);
}

void ReadHeader(BinaryReader& in, KvsContents& file)
{
    file.signature.Signature = in.ReadText12();
    file.signature.Version = in.ReadInteger();
    HeaderRecord& h = file.header;
    h.FoodCount = in.ReadInteger();
    h.Reserved1 = in.ReadInteger();
    h.ID = in.ReadLong();
    h.Reserved2 = in.ReadLong();
    h.Copyright = in.ReadText();
    h.VersionMajor = in.ReadInteger();
    h.Revision = in.ReadInteger();
    h.CountryCode = in.ReadInteger();
    h.Reserved3 = in.ReadUInt16();
    h.ReleaseDate = in.ReadDouble();
    h.Description = in.ReadText();
    // Kept as undecoded bytes, so writing gives back what was read.
    for (QByteArray& text : h.Reserved4)
        text = in.ReadTextBytes();
    h.InfoWebSiteURL = in.ReadText();
    h.RequestInfoURL = in.ReadText();
    h.RequestInfoEmailAddress = in.ReadText();
    h.RequestServiceFlags = in.ReadLong();
    h.Name = in.ReadText();
    h.NutrientList = in.ReadText();
    for (QByteArray& text : h.Reserved5)
        text = in.ReadTextBytes();
    h.ValuePoolCount = in.ReadLong();
    h.MeasurePoolCount = in.ReadLong();
    h.Reserved6 = in.ReadBytes(12);
    // Count and IsLongCount depend on this last field, so they are right only once the whole
    // header is read.
    h.LongFoodCount = in.ReadLong();
}

void WriteHeader(BinaryWriter& out, const KvsContents& file)
{
    out.WriteText12(file.signature.Signature);
    out.WriteInteger(file.signature.Version);
    const HeaderRecord& h = file.header;
    out.WriteInteger(h.FoodCount);
    out.WriteInteger(h.Reserved1);
    out.WriteLong(h.ID);
    out.WriteLong(h.Reserved2);
    out.WriteText(h.Copyright);
    out.WriteInteger(h.VersionMajor);
    out.WriteInteger(h.Revision);
    out.WriteInteger(h.CountryCode);
    out.WriteUInt16(h.Reserved3);
    out.WriteDouble(h.ReleaseDate);
    out.WriteText(h.Description);
    for (const QByteArray& text : h.Reserved4)
        out.WriteTextBytes(text);
    out.WriteText(h.InfoWebSiteURL);
    out.WriteText(h.RequestInfoURL);
    out.WriteText(h.RequestInfoEmailAddress);
    out.WriteLong(h.RequestServiceFlags);
    out.WriteText(h.Name);
    out.WriteText(h.NutrientList);
    for (const QByteArray& text : h.Reserved5)
        out.WriteTextBytes(text);
    out.WriteLong(h.ValuePoolCount);
    out.WriteLong(h.MeasurePoolCount);
    // Pads or cuts to exactly 12 bytes, the width ReadHeader takes.
    out.WriteBytes(h.Reserved6.leftJustified(12, '\0', true));
    out.WriteLong(h.LongFoodCount);
}

void ReadFoods(BinaryReader& in, KvsContents& file)
{
    const int32_t n = file.Count();
    if (n < 0)
        Damaged(QStringLiteral("the food count %1 is below zero").arg(n));
    const bool longCount = file.IsLongCount();
    // Each list in the file has one element more than there are foods.
    const int64_t elements = int64_t(n) + 1;
    in.RequireElements(elements, longCount ? kFoodListBytesLong : kFoodListBytesShort, "the food list");
    ReadIndex(in, file.idIndex, n + 1, longCount);
    ReadIndex(in, file.nameIndex, n + 1, longCount);
    ReadArray(elements, file.foodNames, [&] { return in.ReadText(); });
    file.foodIDs.resize(n + 1);
    in.ReadLongs(file.foodIDs.data(), n + 1);
    ReadArray(elements, file.foodFlags, [&] { return ReadFlag(in); });
    CheckIndex(file.idIndex, n, "id");
    CheckIndex(file.nameIndex, n, "name");

    // Record lists the version does not use keep one blank record; the branches below fill the one
    // it does.
    file.recsV5.assign(1, FoodRecordV5());
    file.recsV6.assign(1, FoodRecordV6());
    file.recsV7.assign(1, FoodRecordV7());
    if (file.Version() < 6) {
        in.RequireElements(int64_t(file.header.FoodCount) + 1, kRecordV5Bytes, "the food records");
        ReadArray(int64_t(file.header.FoodCount) + 1, file.recsV5, [&] { return ReadV5(in); });
    } else if (file.Version() == 7) {
        // Version 7 still carries a single version-6 record ahead of its own; WriteFoods puts a
        // blank one there.
        file.recsV6[0] = ReadV6(in);
        in.RequireElements(elements, kRecordV7Bytes, "the food records");
        ReadArray(elements, file.recsV7, [&] { return ReadV7(in); });
        ReadPools(in, file);
    } else {
        const int64_t records = int64_t(file.header.FoodCount) + 1;
        in.RequireElements(records, kRecordV6Bytes, "the food records");
        // Sized only after the length check. recsV6 keeps its blank record, as the starts now
        // stand for the records.
        file.v6Starts.resize(static_cast<size_t>(records));
        for (qsizetype& start : file.v6Starts) {
            start = in.Position();
            SkipV6(in);
        }
    }

    // The name order is checked on the first search by name, the id order
    // (a cheaper check) here.
    file.nameOrderChecked = false;
    if (!IdsSorted(file, n))
        SortIdIndex(file, n);
}

void WriteFoods(BinaryWriter& out, const KvsContents& file)
{
    const bool longCount = file.IsLongCount();
    // The containers' own lengths decide what is written, not the header's counts, so each list
    // must have one element more than its count or ReadFoods will misread the file.
    WriteIndex(out, file.idIndex, longCount);
    WriteIndex(out, file.nameIndex, longCount);
    for (const QString& name : file.foodNames)
        out.WriteText(name);
    for (int32_t id : file.foodIDs)
        out.WriteLong(id);
    for (const FoodFlagRecord& flag : file.foodFlags)
        WriteFlag(out, flag);
    if (file.Version() == 7) {
        WriteV6(out, FoodRecordV6());
        for (const FoodRecordV7& rec : file.recsV7)
            WriteV7(out, rec);
        // The pools go out in the order ReadPools walks them: values, ids, names, factors.
        for (float value : file.poolValues)
            out.WriteSingle(value);
        for (int16_t id : file.poolIds)
            out.WriteInteger(id);
        for (const QString& name : file.poolMeasNames)
            out.WriteText(name);
        for (float factor : file.poolMeasFactors)
            out.WriteSingle(factor);
    } else if (file.Version() > 5) {
        for (const FoodRecordV6& rec : file.recsV6)
            WriteV6(out, rec);
    } else {
        for (const FoodRecordV5& rec : file.recsV5)
            WriteV5(out, rec);
    }
}

}  // namespace KvsFormat
