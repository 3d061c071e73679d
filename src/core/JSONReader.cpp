#include "core/JSONReader.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ScopedCount.h"
#include "core/cStringBuilder.h"

namespace {

using GlobalX::kCrLf;

constexpr int kDuplicateKey = 457;
constexpr int kObjectRequired = 424;
constexpr int kObjectNotSet = 91;
constexpr int kMaxScale = 28;
constexpr int kMaxDigits = 29;
// Objects and arrays nest at most this deep, as in common JSON readers: the
// reader recurses once per level, so the text must not decide the depth.
constexpr int kMaxDepth = 512;
constexpr int kOutOfStackSpace = 28;
// Error lines quote at most this much of the text, so a long or repetitive
// text cannot make the error text grow faster than the text itself.
constexpr int kQuotedChars = 20;
const QString kMaxCoefficient = QStringLiteral("79228162514264337593543950335");

[[noreturn]] void Fail(int number, const QString& description) { Err::Raise(number, Err::kProgramSource, description); }

bool CoefficientTooLarge(const QString& digits)
{
    if (digits.size() != kMaxDigits)
        return digits.size() > kMaxDigits;
    return digits > kMaxCoefficient;
}

QString StripLeadingZeros(const QString& digits)
{
    int i = 0;
    while (i < digits.size() - 1 && digits.at(i) == QLatin1Char('0'))
        ++i;
    return digits.mid(i);
}

// Drops the last count digits, rounding halves to the even neighbour.
QString DropDigits(const QString& digits, long long count)
{
    if (count <= 0)
        return digits;
    // Dropping more digits than there are leaves less than half a unit.
    if (count > digits.size())
        return QStringLiteral("0");
    QString kept = digits.left(digits.size() - count);
    const QString dropped = digits.right(count);
    const QChar first = dropped.at(0);
    bool restNonZero = false;
    for (int i = 1; i < dropped.size(); ++i)
        restNonZero = restNonZero || dropped.at(i) != QLatin1Char('0');
    const bool lastOdd = !kept.isEmpty() && (kept.back().digitValue() % 2) == 1;
    const bool up = first > QLatin1Char('5') || (first == QLatin1Char('5') && (restNonZero || lastOdd));
    if (kept.isEmpty())
        return up ? QStringLiteral("1") : QStringLiteral("0");
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept.at(i) == QLatin1Char('9')) {
            kept[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0)
            kept.prepend(QLatin1Char('1'));
        else
            kept[i] = QChar(kept.at(i).unicode() + 1);
    }
    return kept;
}

// ---- The reading of one text ---------------------------------------------------------

class Parser {
public:
    Parser(const QString& text, QString& errors) : m_text(text), m_n(static_cast<int>(text.size())), m_errors(errors) {}

    JsonNodePtr ReadRoot(bool topArrayNested)
    {
        SkipBlanks();
        const QChar c = At(m_p);
        if (c == QLatin1Char('{'))
            return ReadObject();
        if (c == QLatin1Char('['))
            return ReadArray(!topArrayNested);
        m_errors += QStringLiteral("Invalid JSON");
        return nullptr;
    }

private:
    // Positions count from 1; past the end reads as no character.
    QChar At(int p) const { return p >= 1 && p <= m_n ? m_text.at(p - 1) : QChar(); }
    bool AtEnd() const { return m_p > m_n; }
    QString Rest() const { return m_text.mid(m_p - 1, kQuotedChars); }

    void AddLine(const QString& line) { m_errors += line + kCrLf; }

    void SkipBlanks()
    {
        bool mark = false;
        bool comment = false;
        bool block = false;
        while (m_p <= m_n) {
            const QChar c = At(m_p);
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                if (!block) {
                    mark = false;
                    comment = false;
                }
            } else if (c == QLatin1Char('\t') || c == QLatin1Char(' ') || c == QLatin1Char('(')
                       || c == QLatin1Char(')')) {
            } else if (c == QLatin1Char('/')) {
                if (!block) {
                    comment = mark;
                    mark = !mark;
                } else if (mark) {
                    mark = comment = block = false;
                }
            } else if (c == QLatin1Char('*')) {
                if (mark) {
                    mark = false;
                    comment = block = true;
                } else {
                    mark = true;
                }
            } else if (!comment) {
                return;
            }
            ++m_p;
        }
    }

    JsonNodePtr ReadObject()
    {
        // Counts the object or array being read for as long as it is open.
        const ScopedCount<int> level(m_depth);
        ++m_p;
        auto node = std::make_shared<JsonNode>();
        for (;;) {
            SkipBlanks();
            if (At(m_p) == QLatin1Char('}')) {
                ++m_p;
                break;
            }
            if (At(m_p) == QLatin1Char(',')) {
                ++m_p;
                SkipBlanks();
            }
            if (AtEnd()) {
                AddLine(QStringLiteral("Missing '}': ") + m_text.right(kQuotedChars));
                break;
            }
            const QString key = ReadKey();
            if (!ReadMember(*node, JsonKey::FromText(key), Member::ObjectKey, key))
                break;
        }
        return node;
    }

    JsonNodePtr ReadArray(bool topLevel)
    {
        // Counts the object or array being read for as long as it is open.
        const ScopedCount<int> level(m_depth);
        ++m_p;
        auto node = std::make_shared<JsonNode>();
        for (;;) {
            SkipBlanks();
            if (At(m_p) == QLatin1Char(']')) {
                ++m_p;
                break;
            }
            if (At(m_p) == QLatin1Char(',')) {
                ++m_p;
                SkipBlanks();
            }
            if (AtEnd()) {
                AddLine(QStringLiteral("Missing ']': ") + m_text.right(kQuotedChars));
                break;
            }
            const int start = m_p;
            // A nested array's key is the position reached after its element,
            // known only once the element is read.
            const JsonKey key = topLevel ? JsonKey::FromText(QString::number(node->Count())) : JsonKey();
            if (!ReadMember(*node, key, topLevel ? Member::Ordinal : Member::Position, QString()))
                break;
            // An invalid word consumes nothing; in a nested array its key
            // repeats and ends the array, here it would be read for ever.
            if (topLevel && m_p == start)
                break;
        }
        return node;
    }

    // Reads a value and inserts it; false when the enclosing loop must end.
    // An error of the call ends this loop and every loop around it, each
    // adding its own line. Object lines name the key, array lines the text
    // from the position reached.
    enum class Member { ObjectKey, Ordinal, Position };

    bool ReadMember(JsonNode& node, JsonKey key, Member kind, const QString& objectKey)
    {
        const auto where = [&] { return kind == Member::ObjectKey ? objectKey : m_text.mid(m_p - 1, kQuotedChars); };
        try {
            const JsonValue value = ReadValue();
            if (kind == Member::Position)
                key = JsonKey::FromNumber(m_p);
            node.Insert(key, value);
        } catch (...) {
            m_pending = Err::FromException(std::current_exception()).description;
            m_hasPending = true;
            AddLine(m_pending + QStringLiteral(": ") + where());
            return false;
        }
        if (m_hasPending) {
            AddLine(m_pending + QStringLiteral(": ") + where());
            return false;
        }
        return true;
    }

    QString ReadKey()
    {
        SkipBlanks();
        bool inDouble = false;
        bool inSingle = false;
        QString key;
        while (m_p <= m_n) {
            const QChar c = At(m_p);
            if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                bool& flag = c == QLatin1Char('"') ? inDouble : inSingle;
                flag = !flag;
                ++m_p;
                if (!flag) {
                    SkipBlanks();
                    if (At(m_p) != QLatin1Char(':')) {
                        AddLine(QStringLiteral("Invalid Key at position ") + QString::number(m_p) + QStringLiteral(" : ")
                                + key);
                        return key;
                    }
                }
            } else if (c == QLatin1Char(':')) {
                ++m_p;
                if (!inDouble && !inSingle)
                    return key;
                key += c;
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')
                       || c == QLatin1Char(' ')) {
                ++m_p;
            } else {
                key += c;
                ++m_p;
            }
        }
        return key;
    }

    JsonValue ReadValue()
    {
        SkipBlanks();
        const QChar c = At(m_p).toLower();
        if ((c == QLatin1Char('{') || c == QLatin1Char('[')) && m_depth >= kMaxDepth)
            Fail(kOutOfStackSpace, QStringLiteral("Out of stack space: nested deeper than %1 levels").arg(kMaxDepth));
        if (c == QLatin1Char('{'))
            return JsonValue(ReadObject());
        if (c == QLatin1Char('['))
            return JsonValue(ReadArray(false));
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            return JsonValue(ReadString());
        if (c == QLatin1Char('t') || c == QLatin1Char('f'))
            return JsonValue(ReadBoolean());
        if (c == QLatin1Char('n'))
            return ReadNull();
        return ReadNumber();
    }

    QString ReadString()
    {
        SkipBlanks();
        const QChar close = At(m_p);
        ++m_p;
        // A string without escapes, the common case, is one piece of the text.
        const int plainEnd = PlainRunEnd(close);
        if (plainEnd > m_n || At(plainEnd) == close) {
            const QString plain = m_text.mid(m_p - 1, plainEnd - m_p);
            m_p = std::min(plainEnd + 1, m_n + 1);
            return plain;
        }
        cStringBuilder text;
        while (m_p <= m_n) {
            const QChar c = At(m_p);
            if (c == QLatin1Char('\\')) {
                ++m_p;
                const QChar e = At(m_p);
                switch (e.toLower().unicode()) {
                case '"':
                case '\\':
                case '/':
                case '\'':
                    text.Append(QString(e));
                    ++m_p;
                    break;
                case 'b':
                    text.Append(QString(QChar(8)));
                    ++m_p;
                    break;
                case 'f':
                    text.Append(QString(QChar(12)));
                    ++m_p;
                    break;
                case 'n':
                    text.Append(QString(QChar(10)));
                    ++m_p;
                    break;
                case 'r':
                    text.Append(QString(QChar(13)));
                    ++m_p;
                    break;
                case 't':
                    text.Append(QString(QChar(9)));
                    ++m_p;
                    break;
                case 'u': {
                    ++m_p;
                    ushort code = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int digit = QStringLiteral("0123456789abcdef").indexOf(At(m_p + i).toLower());
                        if (digit < 0 || At(m_p + i).isNull())
                            break;
                        code = static_cast<ushort>(code * 16 + digit);
                    }
                    text.Append(QString(QChar(code)));
                    m_p += 4;
                    break;
                }
                default:
                    // Read again as an ordinary character: "\q" gives "q".
                    break;
                }
            } else if (c == close) {
                ++m_p;
                return text.ToString();
            } else {
                m_p = AppendPlainRun(text, close);
            }
        }
        return text.ToString();
    }

    // The position of the next backslash or closing character from p on;
    // past the end of the text when there is none.
    int PlainRunEnd(QChar close) const
    {
        int end = m_p;
        while (end <= m_n && At(end) != close && At(end) != QLatin1Char('\\'))
            ++end;
        return end;
    }

    // Appends the characters from p up to the next backslash or closing
    // character in one piece; gives the position after them.
    int AppendPlainRun(cStringBuilder& text, QChar close) const
    {
        const int end = PlainRunEnd(close);
        text.Append(m_text.mid(m_p - 1, end - m_p));
        return end;
    }

    bool ReadBoolean()
    {
        SkipBlanks();
        if (m_text.mid(m_p - 1, 4).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            m_p += 4;
            return true;
        }
        if (m_text.mid(m_p - 1, 5).compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            m_p += 5;
            return false;
        }
        AddLine(QStringLiteral("Invalid Boolean at position ") + QString::number(m_p) + QStringLiteral(" : ") + Rest());
        return false;
    }

    JsonValue ReadNull()
    {
        SkipBlanks();
        if (m_text.mid(m_p - 1, 4).compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) {
            m_p += 4;
            return JsonValue::Null();
        }
        AddLine(QStringLiteral("Invalid null value at position ") + QString::number(m_p) + QStringLiteral(" : ")
                + Rest());
        return JsonValue();
    }

    JsonValue ReadNumber()
    {
        SkipBlanks();
        static const QString numberChars = QStringLiteral("+-0123456789.eE");
        const int start = m_p;
        while (m_p <= m_n && numberChars.contains(At(m_p)))
            ++m_p;
        // A number that runs to the end of the text is never finished.
        if (AtEnd())
            return JsonValue();
        return JsonValue(JsonDecimal::Parse(m_text.mid(start - 1, m_p - start)));
    }

    const QString& m_text;
    const int m_n;
    QString& m_errors;
    int m_p = 1;
    int m_depth = 0;  // objects and arrays open at p
    QString m_pending;
    bool m_hasPending = false;
};

}  // namespace

// ---- JsonDecimal ----------------------------------------------------------------------

JsonDecimal JsonDecimal::Parse(const QString& text)
{
    const auto mismatch = [] { Fail(ErrNo::TypeMismatch, QStringLiteral("Type mismatch")); };
    int i = 0;
    const int n = static_cast<int>(text.size());
    JsonDecimal result;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        result.m_negative = text.at(i++) == QLatin1Char('-');
    QString digits;
    int fractionDigits = 0;
    bool anyDigit = false;
    while (i < n && text.at(i).isDigit()) {
        digits += text.at(i++);
        anyDigit = true;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i).isDigit()) {
            digits += text.at(i++);
            ++fractionDigits;
            anyDigit = true;
        }
    }
    if (!anyDigit)
        mismatch();
    // Beyond any count of digits a text can hold, so the cap never changes
    // a value that is representable.
    constexpr long long kExponentCap = 1'000'000'000'000LL;
    long long exponent = 0;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            negativeExponent = text.at(i++) == QLatin1Char('-');
        if (i >= n || !text.at(i).isDigit())
            mismatch();
        while (i < n && text.at(i).isDigit()) {
            exponent = std::min(exponent * 10 + text.at(i++).digitValue(), kExponentCap);
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        mismatch();

    digits = StripLeadingZeros(digits);
    const long long scale = fractionDigits - exponent;
    if (scale < 0) {
        if (digits != QLatin1String("0")) {
            if (digits.size() - scale > kMaxDigits)
                Fail(ErrNo::Overflow, QStringLiteral("Overflow"));
            digits += QString(static_cast<int>(-scale), QLatin1Char('0'));
        }
        result.m_scale = 0;
    } else if (scale > kMaxScale) {
        digits = StripLeadingZeros(DropDigits(digits, scale - kMaxScale));
        result.m_scale = kMaxScale;
    } else {
        result.m_scale = static_cast<int>(scale);
    }
    while (CoefficientTooLarge(digits)) {
        if (result.m_scale == 0)
            Fail(ErrNo::Overflow, QStringLiteral("Overflow"));
        digits = StripLeadingZeros(DropDigits(digits, 1));
        --result.m_scale;
    }
    result.m_digits = digits;
    return result;
}

QString JsonDecimal::ToString() const
{
    QString digits = m_digits.rightJustified(m_scale + 1, QLatin1Char('0'));
    QString whole = digits.left(digits.size() - m_scale);
    QString fraction = digits.right(m_scale);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString out = fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
    if (m_negative && out != QLatin1String("0"))
        out.prepend(QLatin1Char('-'));
    return out;
}

double JsonDecimal::ToDouble() const { return ToString().toDouble(); }

// ---- JsonValue ----------------------------------------------------------------------

JsonValue JsonValue::Null()
{
    JsonValue v;
    v.m_kind = Kind::Null;
    return v;
}

JsonValue::JsonValue(QString text) : m_kind(Kind::Text), m_text(std::move(text)) {}
JsonValue::JsonValue(const JsonDecimal& number) : m_kind(Kind::Number), m_number(number) {}
JsonValue::JsonValue(bool value) : m_kind(Kind::Boolean), m_bool(value) {}
JsonValue::JsonValue(JsonNodePtr node) : m_kind(Kind::Node), m_node(std::move(node)) {}

QString JsonValue::ToText() const
{
    switch (m_kind) {
    case Kind::Empty:
        return QString();
    case Kind::Null:
        Fail(ErrNo::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    case Kind::Text:
        return m_text;
    case Kind::Number:
        return m_number.ToString();
    case Kind::Boolean:
        return m_bool ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Node:
        break;
    }
    Fail(ErrNo::TypeMismatch, QStringLiteral("Type mismatch"));
}

// ---- JsonNode -----------------------------------------------------------------------

size_t qHash(const JsonKey& key, size_t seed)
{
    return key.isNumber ? ::qHash(key.number, seed) : ::qHash(key.text, seed ^ 0x9e3779b9u);
}

const JsonKey& JsonNode::KeyAt(int32_t position) const
{
    if (position < 0 || position >= Count())
        Fail(ErrNo::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return m_keys.at(position);
}

const JsonValue& JsonNode::ValueAt(int32_t position) const
{
    if (position < 0 || position >= Count())
        Fail(ErrNo::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return m_values.at(position);
}

int32_t JsonNode::Find(const JsonKey& key) const
{
    if (!m_index.isEmpty())
        return m_index.value(key, -1);
    for (int32_t i = 0; i < Count(); ++i) {
        if (m_keys.at(i) == key)
            return i;
    }
    return -1;
}

void JsonNode::Insert(const JsonKey& key, const JsonValue& value)
{
    if (Find(key) >= 0)
        Fail(kDuplicateKey, QStringLiteral("This key is already associated with an element of this collection"));
    m_keys.append(key);
    m_values.append(value);
    if (!m_index.isEmpty()) {
        m_index.insert(key, Count() - 1);
    } else if (Count() >= kIndexFrom) {
        for (int32_t i = 0; i < Count(); ++i)
            m_index.insert(m_keys.at(i), i);
    }
}

const JsonValue& JsonNode::Item(const JsonKey& key)
{
    const int32_t found = Find(key);
    if (found >= 0)
        return m_values.at(found);
    Insert(key, JsonValue());
    return m_values.back();
}

// ---- JSONReader ---------------------------------------------------------------------

void JSONReader::Read(const QString& text, bool topArrayNested)
{
    m_errors.clear();
    m_node.reset();
    try {
        Parser parser(text, m_errors);
        m_node = parser.ReadRoot(topArrayNested);
    } catch (...) {
        m_node.reset();
    }
}

void JSONReader::Init(const QString& text) { Read(text, false); }

void JSONReader::InitNested(const QString& text) { Read(text, true); }

const JsonNode& JSONReader::CheckedNode() const
{
    if (!m_node)
        Fail(kObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
    return *m_node;
}

int32_t JSONReader::Count() const { return CheckedNode().Count(); }

bool JSONReader::IsCollection(int32_t position) const
{
    return CheckedNode().ValueAt(position).kind() == JsonValue::Kind::Node;
}

QString JSONReader::items(int32_t position) const { return CheckedNode().ValueAt(position).ToText(); }

QString JSONReader::Item(const QString& key)
{
    CheckedNode();
    return m_node->Item(JsonKey::FromText(key)).ToText();
}

bool JSONReader::Exists(const QString& key) const { return CheckedNode().Exists(JsonKey::FromText(key)); }

QString JSONReader::keys(int32_t position) const { return CheckedNode().KeyAt(position).ToText(); }

std::unique_ptr<JSONReader> JSONReader::Node(int32_t position) const
{
    const JsonValue& value = CheckedNode().ValueAt(position);
    if (value.kind() != JsonValue::Kind::Node)
        Fail(kObjectRequired, QStringLiteral("Object required"));
    auto reader = std::make_unique<JSONReader>();
    reader->Init2(value.Node());
    return reader;
}
