#pragma once
// The binary record codec of the program's own file formats (data-source
// files, and the older document and auto-save files): little-endian fields
// stored one after another with no padding, 8-bit texts in the Windows-1252
// code page, OLE Automation dates and self-describing tagged values.
//
// The reader works on bytes already in memory and checks every read against
// the bytes left, so a damaged or hostile file ends in a BinaryFormatError,
// never in a read past the end or an allocation the file cannot back.

#include <QByteArray>
#include <QDateTime>
#include <QtEndian>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <variant>
#include <vector>

// Type codes of tagged values (the OLE Automation VARTYPE numbering).
namespace VarType {
constexpr uint16_t Empty = 0;
constexpr uint16_t Null = 1;
constexpr uint16_t Integer = 2;
constexpr uint16_t Long = 3;
constexpr uint16_t Single = 4;
constexpr uint16_t Double = 5;
constexpr uint16_t Date = 7;
constexpr uint16_t Text = 8;
constexpr uint16_t Boolean = 11;
constexpr uint16_t Variant = 12;
constexpr uint16_t Array = 0x2000;
}  // namespace VarType

// What the reader throws when the bytes do not hold what is asked of them.
class BinaryFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One tagged value: a scalar or a one-dimensional array. Integer and Boolean
// elements are kept as 16-bit numbers, Date elements as their day numbers, so
// a value read and written again gives back the same bytes.
struct TaggedValue {
    using Ints = std::vector<int16_t>;
    using Longs = std::vector<int32_t>;
    using Singles = std::vector<float>;
    using Doubles = std::vector<double>;
    using Items = std::vector<TaggedValue>;
    using Data = std::variant<std::monostate, int16_t, int32_t, float, double, QString, Ints, Longs, Singles, Doubles,
                              QStringList, Items>;

    uint16_t type = VarType::Empty;
    // Arrays only: the index of the first element, and whether the array was
    // stored with no dimension at all (an array never sized).
    int32_t lowerBound = 0;
    bool undimensioned = false;
    Data data;

    bool IsArray() const { return (type & VarType::Array) != 0; }
    uint16_t ElementType() const { return static_cast<uint16_t>(type & ~VarType::Array); }
    bool IsEmpty() const { return type == VarType::Empty; }
    // Element count of an array; 0 for a scalar.
    int32_t Count() const;
    // The text of a text scalar; "" for any other value.
    QString Text() const;
    // Element i (counted from the lower bound) of a text array or of an array
    // of tagged texts; ok False when there is no such text.
    QString TextAt(int32_t i, bool& ok) const;
    // Element i (counted from the lower bound) of a numeric array, or of an
    // array of tagged numbers; ok False when there is no such number.
    double NumberAt(int32_t i, bool& ok) const;
    // A Boolean scalar's truth; False for any other value.
    bool IsTrue() const;
    const QStringList* Texts() const { return std::get_if<QStringList>(&data); }
    const Singles* SingleArray() const { return std::get_if<Singles>(&data); }
    const Ints* IntArray() const { return std::get_if<Ints>(&data); }
    const Items* ItemArray() const { return std::get_if<Items>(&data); }

    static TaggedValue FromText(const QString& text);
    static TaggedValue FromBoolean(bool value);
    static TaggedValue FromTexts(const QStringList& texts, int32_t lowerBound = 0);
    static TaggedValue FromSingles(const Singles& values, int32_t lowerBound = 0);
    static TaggedValue FromInts(const Ints& values, int32_t lowerBound = 0);
    static TaggedValue FromItems(const Items& items, int32_t lowerBound = 0);
};

namespace BinaryCodec {
// OLE Automation dates: days since 30 December 1899; the fraction is the time
// of day, also for days before that date.
QDateTime OleDateToDateTime(double days);
double DateTimeToOleDate(const QDateTime& value);
}  // namespace BinaryCodec

class BinaryReader {
public:
    // The reader keeps a reference to the bytes, which must outlive it.
    explicit BinaryReader(const QByteArray& bytes);

    qsizetype Position() const { return m_pos; }
    qsizetype Left() const { return m_bytes.size() - m_pos; }
    // Moves to a position within the bytes.
    void Seek(qsizetype position);

    int16_t ReadInteger() { return qFromLittleEndian<int16_t>(Take(2, "a number")); }
    uint16_t ReadUInt16() { return qFromLittleEndian<uint16_t>(Take(2, "a number")); }
    int32_t ReadLong() { return qFromLittleEndian<int32_t>(Take(4, "a number")); }
    uint32_t ReadULong() { return qFromLittleEndian<uint32_t>(Take(4, "a number")); }
    float ReadSingle();
    double ReadDouble();
    // count consecutive numbers of one type into dest.
    void ReadIntegers(int16_t* dest, qsizetype count);
    void ReadLongs(int32_t* dest, qsizetype count);
    void ReadSingles(float* dest, qsizetype count);
    // A Text: a 16-bit byte count, then the bytes.
    QString ReadText();
    // A Text's bytes as stored, for fields kept without being understood.
    QByteArray ReadTextBytes();
    // Twelve bytes of blank-padded text, returned as stored.
    QString ReadText12();
    QByteArray ReadBytes(qsizetype count);
    // The next count bytes, valid while the bytes live.
    const char* ReadRaw(qsizetype count) { return Take(count, "a reserved field"); }
    TaggedValue ReadTagged();
    // Passes over a Text or a tagged value, checking it as the reads do.
    void SkipText()
    {
        const uint16_t count = ReadUInt16();
        Take(count, "a text");
    }
    void SkipTagged() { SkipTaggedFrom(0); }

    // Fails unless count elements of at least elementBytes each can follow;
    // callers check before sizing an array from a count the file gives.
    void RequireElements(int64_t count, int64_t elementBytes, const char* what) const
    {
        if (count < 0 || (elementBytes > 0 && count > Left() / elementBytes))
            ElementsMissing(count, what);
    }

    // Decodes 8-bit code-page bytes.
    static QString DecodeText(const char* bytes, qsizetype count);
    // Every byte from 1 to 127: the text reads the same in the code page and in Latin-1.
    static bool IsPlainAscii(const char* bytes, qsizetype count);

private:
    // Every read goes through here: kept inline, the check costs a compare.
    Q_ALWAYS_INLINE const char* Take(qsizetype count, const char* what)
    {
        if (count < 0 || count > Left())
            PastTheEnd(what);
        const char* at = m_bytes.constData() + m_pos;
        m_pos += count;
        return at;
    }
    [[noreturn]] void PastTheEnd(const char* what) const;
    [[noreturn]] void ElementsMissing(int64_t count, const char* what) const;
    // Empty values, texts, and arrays of texts, numbers or tagged values,
    // most of what records hold, are passed over here; everything else by
    // SkipTaggedAt.
    void SkipTaggedFrom(int depth);
    // Passes over scalars and one-dimensional arrays, the values files hold,
    // without building them; anything else goes through the full reader.
    void SkipTaggedAt(int depth);
    // Reads (or, with into null, passes over) a tagged value.
    void ReadTaggedAt(TaggedValue* into, int depth);
    void ReadArray(TaggedValue* into, uint16_t type, int depth);
    [[noreturn]] void Fail(const QString& what) const;

    const QByteArray& m_bytes;
    qsizetype m_pos = 0;
};

class BinaryWriter {
public:
    const QByteArray& Bytes() const { return m_bytes; }
    void Reserve(qsizetype size) { m_bytes.reserve(size); }

    void WriteInteger(int16_t value);
    void WriteUInt16(uint16_t value);
    void WriteLong(int32_t value);
    void WriteULong(uint32_t value);
    void WriteSingle(float value);
    void WriteDouble(double value);
    // Raises the overflow error for a text beyond 65535 bytes: the count
    // could not hold it.
    void WriteText(const QString& text);
    void WriteTextBytes(const QByteArray& bytes);
    // Padded with blanks, or cut, to twelve bytes.
    void WriteText12(const QString& text);
    void WriteBytes(const QByteArray& bytes);
    void WriteTagged(const TaggedValue& value);

    static QByteArray EncodeText(const QString& text);

private:
    void WriteArray(const TaggedValue& value);

    QByteArray m_bytes;
};
