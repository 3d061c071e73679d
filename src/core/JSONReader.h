#pragma once
// Reads a JSON text into a tree of nodes and presents one node at a time.
//
// The reader is lenient: comments and parentheses count as blanks, strings
// and keys may be single-quoted, keys may be unquoted, commas may be missing.
// It never stops on bad input: it collects error lines in ParserErrors and
// keeps what it has built, so a caller treats any error text as a failed
// read. Numbers are read by the JSON grammar, whatever the user's locale.
// It neither traces nor reports; failures of a call reach the caller.

#include <QString>
#include <QVariant>
#include <QVector>
#include <QHash>
#include <cstdint>
#include <memory>

class JsonNode;
using JsonNodePtr = std::shared_ptr<JsonNode>;

// A decimal number of up to 29 digits with 0 to 28 decimal places, as read
// from the text (never through a double).
class JsonDecimal {
public:
    // Raises 13 for a text that is not a number and 6 for one too large.
    static JsonDecimal Parse(const QString& text);
    // Positional notation with "." as the separator, never an exponent.
    QString ToString() const;
    double ToDouble() const;

private:
    QString m_digits = QStringLiteral("0");  // the coefficient, no leading zeros
    int m_scale = 0;
    bool m_negative = false;
};

class JsonValue {
public:
    enum class Kind { Empty, Null, Text, Number, Boolean, Node };

    JsonValue() = default;
    static JsonValue Null();
    JsonValue(QString text);
    JsonValue(const JsonDecimal& number);
    JsonValue(bool value);
    JsonValue(JsonNodePtr node);

    Kind kind() const { return m_kind; }
    const QString& Text() const { return m_text; }
    const JsonDecimal& Number() const { return m_number; }
    bool Boolean() const { return m_bool; }
    const JsonNodePtr& Node() const { return m_node; }
    // As the reader's text accessors give it; Null raises 94, a node 13.
    QString ToText() const;

private:
    Kind m_kind = Kind::Empty;
    QString m_text;
    JsonDecimal m_number;
    bool m_bool = false;
    JsonNodePtr m_node;
};

// A key of a node: a text (compared exactly) or a whole number; a text key
// never equals a number key.
struct JsonKey {
    bool isNumber = false;
    QString text;
    int32_t number = 0;

    static JsonKey FromText(const QString& t) { return {false, t, 0}; }
    static JsonKey FromNumber(int32_t n) { return {true, QString(), n}; }
    QString ToText() const { return isNumber ? QString::number(number) : text; }
    bool operator==(const JsonKey& other) const
    {
        return isNumber == other.isNumber && (isNumber ? number == other.number : text == other.text);
    }
};

size_t qHash(const JsonKey& key, size_t seed = 0);

// An object or array: members in insertion order, reachable by key or by
// position.
class JsonNode {
public:
    int32_t Count() const { return static_cast<int32_t>(m_keys.size()); }
    const JsonKey& KeyAt(int32_t position) const;
    const JsonValue& ValueAt(int32_t position) const;
    bool Exists(const JsonKey& key) const { return Find(key) >= 0; }
    // Raises 457 when the key is present already.
    void Insert(const JsonKey& key, const JsonValue& value);
    // The value under the key; an absent key is added with the empty value.
    const JsonValue& Item(const JsonKey& key);

private:
    // Small nodes, the most common, are searched in order: a hash per node
    // would cost kilobytes for every one-member object of a long text.
    static constexpr int32_t kIndexFrom = 16;
    // The position of the key, or -1.
    int32_t Find(const JsonKey& key) const;

    QVector<JsonKey> m_keys;
    QVector<JsonValue> m_values;
    QHash<JsonKey, int32_t> m_index;  // built once the node has kIndexFrom members
};

class JSONReader {
public:
    QString ParserErrors() const { return m_errors; }
    void Init(const QString& text);
    void Init2(const JsonNodePtr& node) { m_node = node; }

    // The member operations raise 91 on a reader without a node, 9 for a
    // position outside 0 to Count() - 1.
    int32_t Count() const;
    bool IsCollection(int32_t position) const;
    QString items(int32_t position) const;
    // An absent key gives "" and is added to the node.
    QString Item(const QString& key);
    bool Exists(const QString& key) const;
    QString keys(int32_t position) const;
    // A reader over the node at the position; raises 424 for a value that is
    // not a node.
    std::unique_ptr<JSONReader> Node(int32_t position) const;
    const JsonNodePtr& Root() const { return m_node; }

    // Nothing in the program calls these yet: the error text emptied, and a
    // read that takes a top-level array as a nested one (positions as keys).
    void ClearErrors() { m_errors.clear(); }
    void InitNested(const QString& text);

    // ---- Writing (nothing in the program calls these yet) ----
    static QString WriteJSON(const JsonValue& value);
    // Plain values, lists (as arrays) and maps (as objects).
    static QString WriteJSON(const QVariant& value);
    // "name~value~name~value|name~value..." as a records document; "" gives
    // "null"; a record with an odd number of parts raises 9.
    static QString RowsToJSON(const QString& rows);
    // The escaping of text values: rule A (WriteJSON) and rule B (records).
    static QString EscapeText(const QString& text);
    static QString EscapeRecordValue(const QString& text);

private:
    const JsonNode& CheckedNode() const;
    void Read(const QString& text, bool topArrayNested);

    QString m_errors;
    JsonNodePtr m_node;
};
