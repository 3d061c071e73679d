#include "data/KvsFormat.h"

#include <algorithm>
#include <numeric>

namespace {

// The least bytes of one food in sections 3 to 7: two index entries, an
// empty name, the id and the flags.
constexpr int64_t kFoodListBytesShort = 2 + 2 + 2 + 4 + 22;
constexpr int64_t kFoodListBytesLong = 4 + 4 + 2 + 4 + 22;
// The least bytes of one food record: its fixed fields and empty texts or
// empty tagged values.
constexpr int64_t kRecordV5Bytes = 628 + 2 + 2 + 2;
constexpr int64_t kRecordV6Bytes = 44;
constexpr int64_t kRecordV7Bytes = 32;
constexpr int kFlagTailBytes = 16;

[[noreturn]] void Damaged(const QString& what)
{
    throw BinaryFormatError(what.toStdString());
}

// ---- Records ------------------------------------------------------------------

FoodFlagRecord ReadFlag(BinaryReader& in)
{
    FoodFlagRecord flag;
    flag.Reserved1 = in.ReadULong();
    flag.Hidden = in.ReadInteger();
    flag.Reserved2 = in.ReadBytes(kFlagTailBytes);
    if (flag.Reserved2.count('\0') == kFlagTailBytes)
        flag.Reserved2.clear();
    return flag;
}

void WriteFlag(BinaryWriter& out, const FoodFlagRecord& flag)
{
    out.WriteULong(flag.Reserved1);
    out.WriteInteger(flag.Hidden);
    out.WriteBytes(flag.Reserved2.size() == kFlagTailBytes ? flag.Reserved2 : QByteArray(kFlagTailBytes, '\0'));
}

// The fields that open the records of versions 4 to 6.
template <typename Record>
void ReadCommon(BinaryReader& in, Record& rec)
{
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
    for (float& value : rec.Nutrients)
        value = in.ReadSingle();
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
    into.reserve(static_cast<qsizetype>(count));
    for (int64_t i = 0; i < count; ++i)
        into.push_back(read());
}

void ReadIndex(BinaryReader& in, QVector<int32_t>& index, int32_t elements, bool longCount)
{
    index.resize(elements);
    for (int32_t& entry : index)
        entry = longCount ? in.ReadLong() : in.ReadInteger();
}

void WriteIndex(BinaryWriter& out, const QVector<int32_t>& index, bool longCount)
{
    for (int32_t entry : index) {
        if (longCount)
            out.WriteLong(entry);
        else
            out.WriteInteger(static_cast<int16_t>(entry));
    }
}

void CheckIndex(const QVector<int32_t>& index, int32_t count, const char* name)
{
    for (int32_t j = 0; j < count; ++j) {
        if (index[j] < 0 || index[j] >= count)
            Damaged(QStringLiteral("entry %1 of the %2 index points to food %3 of %4")
                        .arg(j)
                        .arg(QLatin1String(name))
                        .arg(index[j])
                        .arg(count));
    }
}

void CheckSlice(int32_t start, int16_t count, int32_t poolCount, int32_t food, const char* pool)
{
    if (count < 0 || (start == -1 && count > 0) || (start != -1 && (start < 0 || start > poolCount - count)))
        Damaged(QStringLiteral("food %1 points outside the %2 pool").arg(food).arg(QLatin1String(pool)));
}

void ReadPools(BinaryReader& in, KvsContents& file)
{
    const int32_t values = file.header.ValuePoolCount;
    const int32_t measures = file.header.MeasurePoolCount;
    if (values < 0 || measures < 0)
        Damaged(QStringLiteral("a pool count is below zero"));
    in.RequireElements(int64_t(values) + 1, 4 + 2, "the value pool");
    ReadArray(int64_t(values) + 1, file.poolValues, [&] { return in.ReadSingle(); });
    ReadArray(int64_t(values) + 1, file.poolIds, [&] { return in.ReadInteger(); });
    in.RequireElements(int64_t(measures) + 1, 2 + 4, "the measure pool");
    ReadArray(int64_t(measures) + 1, file.poolMeasNames, [&] { return in.ReadText(); });
    ReadArray(int64_t(measures) + 1, file.poolMeasFactors, [&] { return in.ReadSingle(); });
    for (int32_t i = 0; i < file.Count(); ++i) {
        const FoodRecordV7& rec = file.recsV7[static_cast<size_t>(i)];
        CheckSlice(rec.ValueStart, rec.ValueCount, values, i, "value");
        CheckSlice(rec.MeasStart, rec.MeasCount, measures, i, "measure");
    }
}

bool NamesSorted(const KvsContents& file, int32_t n)
{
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

void SortNameIndex(KvsContents& file, int32_t n)
{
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
    return Version() == 7 && header.FoodCount == 0 && header.LongFoodCount >= 1;
}

int32_t KvsContents::Count() const
{
    return Version() == 7 && header.FoodCount == 0 ? header.LongFoodCount : header.FoodCount;
}

namespace KvsFormat {

int CompareNames(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

void SortIndexes(KvsContents& file)
{
    const int32_t n = file.Count();
    SortNameIndex(file, n);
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
    out.WriteBytes(h.Reserved6.leftJustified(12, '\0', true));
    out.WriteLong(h.LongFoodCount);
}

void ReadFoods(BinaryReader& in, KvsContents& file)
{
    const int32_t n = file.Count();
    if (n < 0)
        Damaged(QStringLiteral("the food count %1 is below zero").arg(n));
    const bool longCount = file.IsLongCount();
    const int64_t elements = int64_t(n) + 1;
    in.RequireElements(elements, longCount ? kFoodListBytesLong : kFoodListBytesShort, "the food list");
    ReadIndex(in, file.idIndex, n + 1, longCount);
    ReadIndex(in, file.nameIndex, n + 1, longCount);
    ReadArray(elements, file.foodNames, [&] { return in.ReadText(); });
    ReadArray(elements, file.foodIDs, [&] { return in.ReadLong(); });
    ReadArray(elements, file.foodFlags, [&] { return ReadFlag(in); });
    CheckIndex(file.idIndex, n, "id");
    CheckIndex(file.nameIndex, n, "name");

    file.recsV5.assign(1, FoodRecordV5());
    file.recsV6.assign(1, FoodRecordV6());
    file.recsV7.assign(1, FoodRecordV7());
    if (file.Version() < 6) {
        in.RequireElements(int64_t(file.header.FoodCount) + 1, kRecordV5Bytes, "the food records");
        ReadArray(int64_t(file.header.FoodCount) + 1, file.recsV5, [&] { return ReadV5(in); });
    } else if (file.Version() == 7) {
        file.recsV6[0] = ReadV6(in);
        in.RequireElements(elements, kRecordV7Bytes, "the food records");
        ReadArray(elements, file.recsV7, [&] { return ReadV7(in); });
        ReadPools(in, file);
    } else {
        in.RequireElements(int64_t(file.header.FoodCount) + 1, kRecordV6Bytes, "the food records");
        ReadArray(int64_t(file.header.FoodCount) + 1, file.recsV6, [&] { return ReadV6(in); });
    }

    // A file sorted in another order of names (or ids) than ours would make
    // the binary searches miss foods it holds: such an index is rebuilt once.
    if (!NamesSorted(file, n))
        SortNameIndex(file, n);
    if (!IdsSorted(file, n))
        SortIdIndex(file, n);
}

void WriteFoods(BinaryWriter& out, const KvsContents& file)
{
    const bool longCount = file.IsLongCount();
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
