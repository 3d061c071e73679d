#pragma once
// The records of a data-source file (KVS) and the one order of food names
// that the file's name index is sorted in and searched by.
//
// A file is its signature, its header, two sort indexes, the food names, ids
// and flags, then food records whose layout depends on the version (4 and 5:
// a fixed value vector; 6: tagged values; 7: compact records pointing into a
// value pool and a measure pool). Every per-food array and pool holds one
// spare element after its last entry. Reserved fields are kept as read, so a
// file read and written again keeps them byte for byte.

#include "data/BinaryCodec.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace KvsFormat {

inline const QString kSignature = QStringLiteral("Tarvo_DS_B");
// Foods above this count need a version-7 file and its Long count.
constexpr int32_t kMaxIntegerCount = 32766;
constexpr int kNutrientsV5 = 151;

// The case-insensitive order of food names: the writer sorts the name index
// with it and the reader searches with it. It does not depend on the user's
// locale, so a file sorted on one machine is searched correctly on another.
int CompareNames(const QString& a, const QString& b);

}  // namespace KvsFormat

struct SignatureRecord {
    QString Signature;   // as stored, blanks included
    int16_t Version = 0;
};

struct HeaderRecord {
    int16_t FoodCount = 0;
    int16_t Reserved1 = 0;
    int32_t ID = 0;
    int32_t Reserved2 = 0;  // opaque: written back as read
    QString Copyright;
    int16_t VersionMajor = 0;
    int16_t Revision = 0;
    int16_t CountryCode = 0;
    uint16_t Reserved3 = 0;
    double ReleaseDate = 0.0;  // OLE date
    QString Description;
    std::array<QByteArray, 8> Reserved4;
    QString InfoWebSiteURL;
    QString RequestInfoURL;
    QString RequestInfoEmailAddress;
    int32_t RequestServiceFlags = 0;
    QString Name;
    QString NutrientList;
    std::array<QByteArray, 4> Reserved5;
    int32_t ValuePoolCount = 0;
    int32_t MeasurePoolCount = 0;
    QByteArray Reserved6 = QByteArray(12, '\0');
    int32_t LongFoodCount = 0;
};

struct FoodFlagRecord {
    uint32_t Reserved1 = 0;
    int16_t Hidden = 0;  // -1 when the food is not offered for selection
    QByteArray Reserved2;  // 16 bytes; empty stands for zeros
    bool IsHidden() const { return Hidden != 0; }
};

struct FoodRecordV5 {
    uint32_t Reserved1 = 0;
    QString DefMeas;
    uint32_t Reserved2 = 0;
    int16_t IsLiquid = 0;
    uint16_t Reserved3 = 0;
    float VolumeML = 0;
    float VolumeG = 0;
    float servewt = 0;
    std::array<float, KvsFormat::kNutrientsV5> Nutrients{};
    TaggedValue MeasNames;    // texts, element 0 unused
    TaggedValue MeasFactors;  // Singles, same numbering
};

struct FoodRecordV6 {
    uint32_t Reserved1 = 0;
    QString DefMeas;
    uint32_t Reserved2 = 0;
    int16_t IsLiquid = 0;
    uint16_t Reserved3 = 0;
    float VolumeML = 0;
    float VolumeG = 0;
    float servewt = 0;
    TaggedValue Nutrients;
    TaggedValue MeasNames;
    TaggedValue MeasFactors;
    TaggedValue IListStr;
    TaggedValue DeclarationName;
    TaggedValue IsAdditive;
    // Texts 0 to 10: source id, two user ids, the question bit set, the
    // recipe information, the food group.
    TaggedValue Extra;
    int16_t CalcMethod = 0;
    QString maptoid;
};

struct FoodRecordV7 {
    int32_t ValueStart = 0;  // -1 when the food has no pooled value
    int16_t ValueCount = 0;
    int32_t MeasStart = 0;   // -1 when the food has no pooled measure
    int16_t MeasCount = 0;
    QString DefMeas;
    int16_t IsLiquid = 0;
    float VolumeML = 0;
    float VolumeG = 0;
    float servewt = 0;
    int16_t CalcMethod = 0;
    QString maptoid;
};

// Everything a file holds. The indexes are kept as Longs in memory; the file
// stores them as Integers unless it is in long-count mode.
struct KvsContents {
    SignatureRecord signature;
    HeaderRecord header;
    QVector<int32_t> idIndex;
    // Put in our order of names on the first search by name (EnsureNameOrder).
    mutable QVector<int32_t> nameIndex;
    mutable bool nameOrderChecked = true;
    QStringList foodNames;
    QVector<int32_t> foodIDs;
    std::vector<FoodFlagRecord> foodFlags;
    std::vector<FoodRecordV5> recsV5;
    // Read through RecordV6 and the Pool members: a loaded file decodes
    // these from its bytes as they are asked for.
    std::vector<FoodRecordV6> recsV6;
    std::vector<FoodRecordV7> recsV7;
    QVector<int16_t> poolIds;
    QVector<float> poolValues;
    QStringList poolMeasNames;
    QVector<float> poolMeasFactors;

    // A loaded file keeps its bytes, checked whole when it was read, and
    // decodes its version-6 records and its pools from them as they are
    // asked for: loading costs little more than reading the file.
    QByteArray fileBytes;
    std::vector<qsizetype> v6Starts;        // record i; empty once decoded
    mutable std::unordered_map<int32_t, FoodRecordV6> v6Decoded;
    // The record RecordV6 gave last: one calculation asks for it many times.
    mutable int32_t v6LastPosition = -1;
    mutable const FoodRecordV6* v6LastRecord = nullptr;
    std::vector<qsizetype> measNameStarts;  // pooled name k; empty once decoded
    // Pooled names decoded so far, by k: every calculation in a household
    // measure compares the food's names.
    mutable std::vector<QString> measNamesRead;
    qsizetype poolValuesAt = -1;            // -1 once decoded
    qsizetype poolIdsAt = -1;
    qsizetype poolFactorsAt = -1;

    // A file sorted in another order of names than ours would make the
    // binary search miss foods it holds: such an index is rebuilt once.
    void EnsureNameOrder() const;
    const FoodRecordV6& RecordV6(int32_t position) const;
    float PoolValue(int32_t k) const;
    int16_t PoolId(int32_t k) const;
    QString PoolMeasName(int32_t k) const;
    float PoolMeasFactor(int32_t k) const;
    // Decodes everything still held as bytes, so the arrays can be changed
    // and written.
    void Materialise();

    int16_t Version() const { return signature.Version; }
    bool IsLongCount() const;
    // Count of foods by the header's rules.
    int32_t Count() const;
};

namespace KvsFormat {

// Sections 1 and 2.
void ReadHeader(BinaryReader& in, KvsContents& file);
void WriteHeader(BinaryWriter& out, const KvsContents& file);
// Sections 3 onwards, sized by the header that ReadHeader has read. Counts the
// file cannot hold and index entries or pool slices out of range raise a
// BinaryFormatError.
void ReadFoods(BinaryReader& in, KvsContents& file);
void WriteFoods(BinaryWriter& out, const KvsContents& file);
// Sorts the first Count entries of both indexes: names rising in CompareNames
// order, ids rising; foods of equal names keep their positions' order.
void SortIndexes(KvsContents& file);

}  // namespace KvsFormat
