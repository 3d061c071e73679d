// The JSON reader and writer: any text reads without a crash; a text read
// without an error line, written and read again, gives the same tree (keys
// compared as text, since the writer writes every node as an object).

#include "FuzzSupport.h"
#include "core/JSONReader.h"
#include "core/KvError.h"

namespace {

bool SameNode(const JsonNode& a, const JsonNode& b);

bool SameValue(const JsonValue& a, const JsonValue& b)
{
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case JsonValue::Kind::Empty:
    case JsonValue::Kind::Null:
        return true;
    case JsonValue::Kind::Text:
        return a.Text() == b.Text();
    case JsonValue::Kind::Number:
        return a.Number().ToString() == b.Number().ToString();
    case JsonValue::Kind::Boolean:
        return a.Boolean() == b.Boolean();
    case JsonValue::Kind::Node:
        return SameNode(*a.Node(), *b.Node());
    }
    return false;
}

bool SameNode(const JsonNode& a, const JsonNode& b)
{
    if (a.Count() != b.Count())
        return false;
    for (int32_t i = 0; i < a.Count(); ++i) {
        if (a.KeyAt(i).ToText() != b.KeyAt(i).ToText() || !SameValue(a.ValueAt(i), b.ValueAt(i)))
            return false;
    }
    return true;
}

// Every accessor over every member: a failure is an error of the call, never
// a crash.
void Browse(const JSONReader& reader)
{
    for (int32_t i = 0; i < reader.Count(); ++i) {
        try {
            reader.keys(i);
            if (reader.IsCollection(i))
                Browse(*reader.Node(i));
            else
                reader.items(i);
        } catch (const KvError&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = Fuzz::Text(data, size);
    JSONReader reader;
    reader.Init(text);
    if (reader.Root())
        Browse(reader);
    if (reader.ParserErrors().isEmpty()) {
        if (!reader.Root())
            Fuzz::Violated("a read without an error line gave no tree", text);
        const QString written = JSONReader::WriteJSON(JsonValue(reader.Root()));
        JSONReader again;
        again.Init(written);
        if (!again.ParserErrors().isEmpty())
            Fuzz::Violated("what the writer wrote does not read back", written + QStringLiteral("\n") + again.ParserErrors());
        if (!again.Root() || !SameNode(*reader.Root(), *again.Root()))
            Fuzz::Violated("what the writer wrote reads back as another tree", text + QStringLiteral("\n") + written);
    }
    JSONReader nested;
    nested.InitNested(text);
    return 0;
}
