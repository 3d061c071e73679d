#include "data/BinaryCodec.h"

#include "core/GlobalX.h"
#include "core/KvError.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

const QString kSource = QStringLiteral("BinaryCodec");

// Arrays of tagged values nest; no file of ours nests deeper than two, so a
// deeper one is damage and must not exhaust the stack.
constexpr int kMaxNesting = 8;

// The least bytes one element of an array takes on disk, so a count can be
// checked against the bytes left before anything is allocated.
int64_t ElementBytes(uint16_t elementType)
{
    switch (elementType) {
    case VarType::Integer:
    case VarType::Boolean:
    case VarType::Text:
    case VarType::Variant:
        return 2;
    case VarType::Long:
    case VarType::Single:
        return 4;
    case VarType::Double:
    case VarType::Date:
        return 8;
    default:
        return 0;
    }
}

// The bytes of one element of an array type of numbers; 0 for any other
// type.
int64_t NumberElementBytes(uint16_t type)
{
    if ((type & VarType::Array) == 0)
        return 0;
    const uint16_t element = static_cast<uint16_t>(type & ~VarType::Array);
    return element == VarType::Text || element == VarType::Variant ? 0 : ElementBytes(element);
}

template <typename T>
const T* DataOf(const TaggedValue& value)
{
    return std::get_if<T>(&value.data);
}

}  // namespace

// ---- TaggedValue ------------------------------------------------------------

int32_t TaggedValue::Count() const
{
    return std::visit(
        [](const auto& held) -> int32_t {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, QStringList>)
                return static_cast<int32_t>(held.size());
            else if constexpr (std::is_same_v<T, Ints> || std::is_same_v<T, Longs> || std::is_same_v<T, Singles> ||
                               std::is_same_v<T, Doubles> || std::is_same_v<T, Items>)
                return static_cast<int32_t>(held.size());
            else
                return 0;
        },
        data);
}

QString TaggedValue::Text() const
{
    if (type != VarType::Text)
        return QString();
    const QString* text = DataOf<QString>(*this);
    return text ? *text : QString();
}

QString TaggedValue::TextAt(int32_t i, bool& ok) const
{
    ok = false;
    const int64_t at = static_cast<int64_t>(i) - lowerBound;
    if (at < 0 || at >= Count())
        return QString();
    if (const QStringList* texts = Texts()) {
        ok = true;
        return texts->at(static_cast<qsizetype>(at));
    }
    if (const Items* items = ItemArray()) {
        const TaggedValue& item = (*items)[static_cast<size_t>(at)];
        if (item.type == VarType::Text) {
            ok = true;
            return item.Text();
        }
    }
    return QString();
}

double TaggedValue::NumberAt(int32_t i, bool& ok) const
{
    ok = false;
    const int64_t at = static_cast<int64_t>(i) - lowerBound;
    if (at < 0 || at >= Count())
        return 0.0;
    const size_t k = static_cast<size_t>(at);
    ok = true;
    if (const Singles* singles = SingleArray())
        return (*singles)[k];
    if (const Ints* ints = IntArray())
        return (*ints)[k];
    if (const Longs* longs = DataOf<Longs>(*this))
        return (*longs)[k];
    if (const Doubles* doubles = DataOf<Doubles>(*this))
        return (*doubles)[k];
    if (const Items* items = ItemArray()) {
        const TaggedValue& item = (*items)[k];
        if (const float* v = DataOf<float>(item))
            return *v;
        if (const double* v = DataOf<double>(item))
            return *v;
        if (const int32_t* v = DataOf<int32_t>(item))
            return *v;
        if (const int16_t* v = DataOf<int16_t>(item))
            return *v;
    }
    ok = false;
    return 0.0;
}

bool TaggedValue::IsTrue() const
{
    const int16_t* flag = DataOf<int16_t>(*this);
    return type == VarType::Boolean && flag && *flag != 0;
}

TaggedValue TaggedValue::FromText(const QString& text)
{
    TaggedValue value;
    value.type = VarType::Text;
    value.data = text;
    return value;
}

TaggedValue TaggedValue::FromBoolean(bool flag)
{
    TaggedValue value;
    value.type = VarType::Boolean;
    value.data = static_cast<int16_t>(flag ? -1 : 0);
    return value;
}

TaggedValue TaggedValue::FromTexts(const QStringList& texts, int32_t lowerBound)
{
    TaggedValue value;
    value.type = VarType::Array | VarType::Text;
    value.lowerBound = lowerBound;
    value.data = texts;
    return value;
}

TaggedValue TaggedValue::FromSingles(const Singles& values, int32_t lowerBound)
{
    TaggedValue value;
    value.type = VarType::Array | VarType::Single;
    value.lowerBound = lowerBound;
    value.data = values;
    return value;
}

TaggedValue TaggedValue::FromInts(const Ints& values, int32_t lowerBound)
{
    TaggedValue value;
    value.type = VarType::Array | VarType::Integer;
    value.lowerBound = lowerBound;
    value.data = values;
    return value;
}

TaggedValue TaggedValue::FromItems(const Items& items, int32_t lowerBound)
{
    TaggedValue value;
    value.type = VarType::Array | VarType::Variant;
    value.lowerBound = lowerBound;
    value.data = items;
    return value;
}

// ---- Dates ------------------------------------------------------------------

namespace BinaryCodec {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsecsPerDay = 86400000.0;
}  // namespace

QDateTime OleDateToDateTime(double days)
{
    if (!std::isfinite(days) || std::fabs(days) > 3e6)
        return QDateTime();
    // The day is the whole part, the time of day the fraction's size, also
    // below zero: -1.25 is 29 December 1899, 06:00.
    const double whole = std::trunc(days);
    const qint64 msecs = std::llround(std::fabs(days - whole) * kMsecsPerDay);
    return QDateTime(kEpoch.addDays(static_cast<qint64>(whole)), QTime(0, 0)).addMSecs(msecs);
}

double DateTimeToOleDate(const QDateTime& value)
{
    if (!value.isValid())
        return 0.0;
    const qint64 whole = kEpoch.daysTo(value.date());
    const double fraction = value.time().msecsSinceStartOfDay() / kMsecsPerDay;
    return whole >= 0 ? static_cast<double>(whole) + fraction : static_cast<double>(whole) - fraction;
}

}  // namespace BinaryCodec

// ---- BinaryReader -------------------------------------------------------------

BinaryReader::BinaryReader(const QByteArray& bytes) : m_bytes(bytes) {}

void BinaryReader::Fail(const QString& what) const
{
    throw BinaryFormatError(what.toStdString());
}

void BinaryReader::PastTheEnd(const char* what) const
{
    Fail(QStringLiteral("%1 at byte %2 runs past the end").arg(QLatin1String(what)).arg(m_pos));
}

void BinaryReader::Seek(qsizetype position)
{
    if (position < 0 || position > m_bytes.size())
        Fail(QStringLiteral("a position %1 outside the bytes").arg(position));
    m_pos = position;
}

void BinaryReader::ElementsMissing(int64_t count, const char* what) const
{
    Fail(QStringLiteral("%1 of %2 elements at byte %3 cannot fit in the file")
             .arg(QLatin1String(what))
             .arg(count)
             .arg(m_pos));
}

float BinaryReader::ReadSingle()
{
    const uint32_t bits = qFromLittleEndian<uint32_t>(Take(4, "a number"));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double BinaryReader::ReadDouble()
{
    const uint64_t bits = qFromLittleEndian<uint64_t>(Take(8, "a number"));
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void BinaryReader::ReadIntegers(int16_t* dest, qsizetype count)
{
    RequireElements(count, 2, "numbers");
    if (count == 0)
        return;  // an empty array may have no storage to write to
    qFromLittleEndian<int16_t>(Take(count * 2, "numbers"), count, dest);
}

void BinaryReader::ReadLongs(int32_t* dest, qsizetype count)
{
    RequireElements(count, 4, "numbers");
    if (count == 0)
        return;
    qFromLittleEndian<int32_t>(Take(count * 4, "numbers"), count, dest);
}

void BinaryReader::ReadSingles(float* dest, qsizetype count)
{
    RequireElements(count, 4, "numbers");
    static_assert(sizeof(float) == sizeof(uint32_t));
    if (count == 0)
        return;
    qFromLittleEndian<uint32_t>(Take(count * 4, "numbers"), count, dest);
}

// Most stored texts are plain ASCII, which the code page maps to itself.
bool BinaryReader::IsPlainAscii(const char* bytes, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i)
        if (static_cast<unsigned char>(bytes[i]) - 1u >= 0x7Fu)
            return false;
    return true;
}

QString BinaryReader::DecodeText(const char* bytes, qsizetype count)
{
    if (count == 0)
        return QString();
    if (IsPlainAscii(bytes, count))
        return QString::fromLatin1(bytes, count);
    QString text;
    GlobalX::BytesToStringN(QByteArray(bytes, count), static_cast<int32_t>(count), text);
    return text;
}

QString BinaryReader::ReadText()
{
    const uint16_t count = ReadUInt16();
    return DecodeText(Take(count, "a text"), count);
}

QByteArray BinaryReader::ReadTextBytes()
{
    const uint16_t count = ReadUInt16();
    return QByteArray(Take(count, "a text"), count);
}

QString BinaryReader::ReadText12()
{
    return DecodeText(Take(12, "a fixed text"), 12);
}

QByteArray BinaryReader::ReadBytes(qsizetype count)
{
    return QByteArray(Take(count, "a reserved field"), count);
}

TaggedValue BinaryReader::ReadTagged()
{
    TaggedValue value;
    ReadTaggedAt(&value, 0);
    return value;
}

namespace {

// The position after the Text at pos; -1 when it does not fit.
inline qsizetype TextEnd(const char* bytes, qsizetype size, qsizetype pos)
{
    if (size - pos < 2)
        return -1;
    const qsizetype length = qFromLittleEndian<uint16_t>(bytes + pos);
    return size - pos - 2 >= length ? pos + 2 + length : -1;
}

// The position after the tagged value at pos, depth levels deep, when it is
// one of the kinds records hold (empty, a text, a one-dimensional array of
// texts, numbers or such values) and fits; -1 for anything else. Works on
// local values only: this runs for every value of every record of a file.
qsizetype PlainValueEnd(const char* bytes, qsizetype size, qsizetype pos, int depth)
{
    if (size - pos < 2)
        return -1;
    const uint16_t type = qFromLittleEndian<uint16_t>(bytes + pos);
    pos += 2;
    if (type == VarType::Empty)
        return pos;
    if (type == VarType::Text)
        return TextEnd(bytes, size, pos);
    const int64_t elementBytes = NumberElementBytes(type);
    const bool texts = type == (VarType::Array | VarType::Text);
    const bool nests = type == (VarType::Array | VarType::Variant) && depth < kMaxNesting;
    if (!(texts || nests || elementBytes > 0) || size - pos < 10 || qFromLittleEndian<int16_t>(bytes + pos) != 1)
        return -1;
    const int64_t count = qFromLittleEndian<int32_t>(bytes + pos + 2);
    pos += 10;
    if (count < 0 || count * (elementBytes > 0 ? elementBytes : 2) > size - pos)
        return -1;
    if (elementBytes > 0)
        return pos + count * elementBytes;
    if (texts) {
        // The tight loop of every record's text arrays.
        for (int64_t i = 0; i < count; ++i) {
            if (size - pos < 2)
                return -1;
            pos += 2 + qFromLittleEndian<uint16_t>(bytes + pos);
            if (pos > size)
                return -1;
        }
        return pos;
    }
    for (int64_t i = 0; i < count && pos >= 0; ++i)
        pos = PlainValueEnd(bytes, size, pos, depth + 1);
    return pos;
}

}  // namespace

void BinaryReader::SkipTaggedFrom(int depth)
{
    // What is not passed over here is read again, from the same position,
    // by SkipTaggedAt, which reports what does not fit.
    const qsizetype end = PlainValueEnd(m_bytes.constData(), m_bytes.size(), m_pos, depth);
    if (end >= 0) {
        m_pos = end;
        return;
    }
    SkipTaggedAt(depth);
}

void BinaryReader::SkipTaggedAt(int depth)
{
    const qsizetype start = m_pos;
    const uint16_t type = ReadUInt16();
    switch (type) {
    case VarType::Empty:
    case VarType::Null:
        return;
    case VarType::Integer:
    case VarType::Boolean:
        Take(2, "a number");
        return;
    case VarType::Long:
    case VarType::Single:
        Take(4, "a number");
        return;
    case VarType::Double:
    case VarType::Date:
        Take(8, "a number");
        return;
    case VarType::Text:
        SkipText();
        return;
    default:
        break;
    }
    const uint16_t elementType = static_cast<uint16_t>(type & ~VarType::Array);
    const int64_t elementBytes = ElementBytes(elementType);
    const bool nests = elementType == VarType::Variant;
    if ((type & VarType::Array) != 0 && elementBytes > 0 && !(nests && depth >= kMaxNesting) && Left() >= 10 &&
        qFromLittleEndian<int16_t>(m_bytes.constData() + m_pos) == 1) {
        Take(2, "an array");
        const int32_t count = ReadLong();
        Take(4, "an array");
        RequireElements(count, elementBytes, "an array");
        if (elementType == VarType::Text) {
            for (int32_t i = 0; i < count; ++i)
                SkipText();
        } else if (nests) {
            for (int32_t i = 0; i < count; ++i)
                SkipTaggedAt(depth + 1);
        } else {
            Take(count * elementBytes, "an array");
        }
        return;
    }
    m_pos = start;
    ReadTaggedAt(nullptr, depth);
}

void BinaryReader::ReadTaggedAt(TaggedValue* into, int depth)
{
    const qsizetype at = m_pos;
    const uint16_t type = ReadUInt16();
    if (into)
        into->type = type;
    if ((type & VarType::Array) != 0) {
        ReadArray(into, type, depth);
        return;
    }
    switch (type) {
    case VarType::Empty:
    case VarType::Null:
        break;
    case VarType::Integer:
    case VarType::Boolean: {
        const int16_t value = ReadInteger();
        if (into)
            into->data = value;
        break;
    }
    case VarType::Long: {
        const int32_t value = ReadLong();
        if (into)
            into->data = value;
        break;
    }
    case VarType::Single: {
        const float value = ReadSingle();
        if (into)
            into->data = value;
        break;
    }
    case VarType::Double:
    case VarType::Date: {
        const double value = ReadDouble();
        if (into)
            into->data = value;
        break;
    }
    case VarType::Text:
        if (into)
            into->data = ReadText();
        else
            SkipText();
        break;
    default:
        Fail(QStringLiteral("a value of unknown type %1 at byte %2").arg(type).arg(at));
    }
}

namespace {
template <typename Vector, typename Read>
Vector ReadElements(int32_t count, Read read)
{
    Vector items(static_cast<size_t>(count));
    read(items.data(), count);
    return items;
}
}  // namespace

void BinaryReader::ReadArray(TaggedValue* into, uint16_t type, int depth)
{
    const qsizetype at = m_pos - 2;
    const uint16_t elementType = static_cast<uint16_t>(type & ~VarType::Array);
    const int64_t elementBytes = ElementBytes(elementType);
    if (elementBytes == 0)
        Fail(QStringLiteral("an array of unknown type %1 at byte %2").arg(type).arg(at));
    if (elementType == VarType::Variant && depth >= kMaxNesting)
        Fail(QStringLiteral("arrays nested too deeply at byte %1").arg(at));
    const int16_t dimensions = ReadInteger();
    if (dimensions != 0 && dimensions != 1)
        Fail(QStringLiteral("an array of %1 dimensions at byte %2").arg(dimensions).arg(at));
    int32_t count = 0;
    int32_t lowerBound = 0;
    if (dimensions == 1) {
        count = ReadLong();
        lowerBound = ReadLong();
    }
    RequireElements(count, elementBytes, "an array");
    if (into) {
        into->undimensioned = dimensions == 0;
        into->lowerBound = lowerBound;
    }
    if (!into) {
        if (elementType == VarType::Text) {
            for (int32_t i = 0; i < count; ++i)
                SkipText();
        } else if (elementType == VarType::Variant) {
            for (int32_t i = 0; i < count; ++i)
                SkipTaggedAt(depth + 1);
        } else {
            Take(count * elementBytes, "an array");
        }
        return;
    }
    switch (elementType) {
    case VarType::Integer:
    case VarType::Boolean:
        into->data = ReadElements<TaggedValue::Ints>(count, [this](int16_t* d, int32_t n) { ReadIntegers(d, n); });
        break;
    case VarType::Long:
        into->data = ReadElements<TaggedValue::Longs>(count, [this](int32_t* d, int32_t n) { ReadLongs(d, n); });
        break;
    case VarType::Single:
        into->data = ReadElements<TaggedValue::Singles>(count, [this](float* d, int32_t n) { ReadSingles(d, n); });
        break;
    case VarType::Double:
    case VarType::Date:
        into->data = ReadElements<TaggedValue::Doubles>(count, [this](double* d, int32_t n) {
            for (int32_t i = 0; i < n; ++i)
                d[i] = ReadDouble();
        });
        break;
    case VarType::Text: {
        QStringList items;
        items.reserve(count);
        for (int32_t i = 0; i < count; ++i)
            items.append(ReadText());
        into->data = std::move(items);
        break;
    }
    default: {
        TaggedValue::Items items(static_cast<size_t>(count));
        for (TaggedValue& item : items)
            ReadTaggedAt(&item, depth + 1);
        into->data = std::move(items);
        break;
    }
    }
}

// ---- BinaryWriter -------------------------------------------------------------

namespace {
template <typename T>
void Append(QByteArray& bytes, T value)
{
    char raw[sizeof(T)];
    qToLittleEndian<T>(value, raw);
    bytes.append(raw, sizeof(T));
}
}  // namespace

void BinaryWriter::WriteInteger(int16_t value)
{
    Append(m_bytes, value);
}

void BinaryWriter::WriteUInt16(uint16_t value)
{
    Append(m_bytes, value);
}

void BinaryWriter::WriteLong(int32_t value)
{
    Append(m_bytes, value);
}

void BinaryWriter::WriteULong(uint32_t value)
{
    Append(m_bytes, value);
}

void BinaryWriter::WriteSingle(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Append(m_bytes, bits);
}

void BinaryWriter::WriteDouble(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Append(m_bytes, bits);
}

QByteArray BinaryWriter::EncodeText(const QString& text)
{
    if (text.isEmpty())
        return QByteArray();
    QByteArray bytes;
    GlobalX::StringToBytes(text, bytes);
    // The helper gives one byte per character and pads with zeros.
    bytes.truncate(text.size());
    return bytes;
}

void BinaryWriter::WriteText(const QString& text)
{
    WriteTextBytes(EncodeText(text));
}

void BinaryWriter::WriteTextBytes(const QByteArray& bytes)
{
    if (bytes.size() > 0xFFFF)
        Err::Raise(ErrNo::Overflow, kSource,
                   QStringLiteral("A text of %1 bytes is too long to be stored (65535 at most).").arg(bytes.size()));
    WriteUInt16(static_cast<uint16_t>(bytes.size()));
    m_bytes.append(bytes);
}

void BinaryWriter::WriteText12(const QString& text)
{
    QByteArray bytes = EncodeText(text.left(12));
    bytes.append(QByteArray(12 - bytes.size(), ' '));
    m_bytes.append(bytes);
}

void BinaryWriter::WriteBytes(const QByteArray& bytes)
{
    m_bytes.append(bytes);
}

void BinaryWriter::WriteTagged(const TaggedValue& value)
{
    WriteUInt16(value.type);
    if (value.IsArray()) {
        WriteArray(value);
        return;
    }
    switch (value.type) {
    case VarType::Integer:
    case VarType::Boolean:
        WriteInteger(std::get<int16_t>(value.data));
        break;
    case VarType::Long:
        WriteLong(std::get<int32_t>(value.data));
        break;
    case VarType::Single:
        WriteSingle(std::get<float>(value.data));
        break;
    case VarType::Double:
    case VarType::Date:
        WriteDouble(std::get<double>(value.data));
        break;
    case VarType::Text:
        WriteText(value.Text());
        break;
    default:
        break;
    }
}

void BinaryWriter::WriteArray(const TaggedValue& value)
{
    if (value.undimensioned) {
        WriteInteger(0);
        return;
    }
    WriteInteger(1);
    WriteLong(value.Count());
    WriteLong(value.lowerBound);
    std::visit(
        [this](const auto& held) {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, TaggedValue::Ints>) {
                for (int16_t item : held)
                    WriteInteger(item);
            } else if constexpr (std::is_same_v<T, TaggedValue::Longs>) {
                for (int32_t item : held)
                    WriteLong(item);
            } else if constexpr (std::is_same_v<T, TaggedValue::Singles>) {
                for (float item : held)
                    WriteSingle(item);
            } else if constexpr (std::is_same_v<T, TaggedValue::Doubles>) {
                for (double item : held)
                    WriteDouble(item);
            } else if constexpr (std::is_same_v<T, QStringList>) {
                for (const QString& item : held)
                    WriteText(item);
            } else if constexpr (std::is_same_v<T, TaggedValue::Items>) {
                for (const TaggedValue& item : held)
                    WriteTagged(item);
            }
        },
        value.data);
}
