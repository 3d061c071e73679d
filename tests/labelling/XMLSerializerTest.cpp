// One document of the food database as XML: the order of its rows, its
// values as text, and the schema the program ships.

#include "labelling/XMLSerializer.h"

#include "labelling/LabelPublishingFixture.h"
#include "labelling/XmlDocumentsFixture.h"

#include "db/DaoTypes.h"

#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace LabelPublishingTest {
namespace {

using XmlDocumentsTest::TextSchemaErrors;

// The tests read rows from the fixture's database through Init, then check either the row list
// itself or the XML text made from it.
class XMLSerializerTest : public LabelPublishingTestBase {
protected:
    // Puts the files for xmllint in the same folder as the fixture's own path.
    QString Scratch(const char* name) const { return QFileInfo(path).absolutePath() + QLatin1Char('/') + name; }

    // The tables of the rows read, in order, each with its SeqNo when it has one.
    static QStringList Order(const XMLSerializer& serializer)
    {
        // Gives entries such as "DocFoods 1" for a row with a SeqNo and plain "Documents" for one
        // without, so a single list comparison covers both table order and row order.
        QStringList order;
        for (const XMLSerializer::Row& row : serializer.Rows()) {
            QString entry = row.table;
            for (const XMLSerializer::Field& field : row.fields)
                if (field.name.compare(QLatin1String("SeqNo"), Qt::CaseInsensitive) == 0)
                    entry += QLatin1Char(' ') + field.value.toString();
            order << entry;
        }
        return order;
    }
};

TEST_F(XMLSerializerTest, TheDocumentsRowComesFirstThenTheFoodsInOrderThenTheMeasureThenTheNutrients)
{
    // The second food is inserted before the first. If the rows came back in insertion order,
    // Cheese would precede Flour and the test would fail.
    Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty) VALUES (?, 2, 'Cheese', '20 g')"),
            QVariantList{kScone});
    Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty) VALUES (?, 1, 'Flour', '100 g')"),
            QVariantList{kScone});
    Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (?, 'scone', 55)"),
            QVariantList{kScone});
    XMLSerializer serializer;
    // An unread serializer returns an empty text, not an empty record element.
    EXPECT_EQ(serializer.xml(), QString()) << "nothing is read before Init";
    serializer.Init(*db, kScone);
    EXPECT_EQ(Order(serializer), (QStringList{QStringLiteral("Documents"), QStringLiteral("DocFoods 1"),
                                              QStringLiteral("DocFoods 2"), QStringLiteral("DocMeasures"),
                                              QStringLiteral("DocNutrients"), QStringLiteral("DocNutrients")}));
    const QString xml = serializer.xml();
    // indexOf gives -1 for a text that is not found. Since documents must be at least 0 and each
    // position must exceed the one before, the one chained condition also proves that all five are
    // present.
    const qsizetype documents = xml.indexOf(QStringLiteral("<row table=\"Documents\">"));
    const qsizetype flour = xml.indexOf(QStringLiteral(">Flour<"));
    const qsizetype cheese = xml.indexOf(QStringLiteral(">Cheese<"));
    const qsizetype measure = xml.indexOf(QStringLiteral("<row table=\"DocMeasures\">"));
    const qsizetype nutrients = xml.indexOf(QStringLiteral("<row table=\"DocNutrients\">"));
    EXPECT_TRUE(documents >= 0 && documents < flour && flour < cheese && cheese < measure && measure < nutrients)
        << xml.toStdString();
    // The namespace has to match the schema's, and the id attribute carries the document's ID.
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<record xmlns=\"urn:kalorvane:documents:1\" id=\"100\">")))
        << xml.left(80).toStdString();
    EXPECT_EQ(TextSchemaErrors(xml, Scratch("record.xml")), QString());
}

TEST_F(XMLSerializerTest, ANameWithMarkupIsWrittenEscapedAndTheTextValidates)
{
    Execute(QStringLiteral("UPDATE Documents SET Name='Fish & Chips <new>' WHERE ID=?"), QVariantList{kScone});
    XMLSerializer serializer;
    serializer.Init(*db, kScone);
    const QString xml = serializer.xml();
    // The markup characters must come out as entities, or the name would open an element of its
    // own and break the record.
    EXPECT_TRUE(xml.contains(QStringLiteral("<field name=\"Name\" type=\"text\">Fish &amp; Chips &lt;new&gt;</field>")))
        << xml.toStdString();
    EXPECT_EQ(TextSchemaErrors(xml, Scratch("escaped.xml")), QString());
    // The check bites: an element the schema does not know is refused.
    QString invalid = xml;
    // If this replacement matched nothing, the text would stay valid and the last expectation
    // would fail, so the check cannot pass by accident.
    invalid.replace(QStringLiteral("<row table=\"Documents\">"),
                    QStringLiteral("<extra/><row table=\"Documents\">"));
    EXPECT_NE(TextSchemaErrors(invalid, Scratch("invalid.xml")), QString());
}

// Every value reads back: Null, numbers, Yes/No, line breaks, and a text
// XML cannot carry.
TEST_F(XMLSerializerTest, ValuesAreWrittenInTheFormOfTheirType)
{
    // One update sets up three cases: a line break with a carriage return, a control character
    // that XML 1.0 forbids, and a Yes/No value.
    Execute(QStringLiteral("UPDATE Documents SET StorageInstructions=?, LabelDescription=?, IsShowPer100mlInNIP=True "
                           "WHERE ID=?"),
            {QStringLiteral("Keep cool\r\nand dry"), QStringLiteral("bell") + QChar(7), kScone});
    XMLSerializer serializer;
    serializer.Init(*db, kScone);
    const QString xml = serializer.xml();
    EXPECT_TRUE(xml.contains(QStringLiteral("<field name=\"ID\" type=\"integer\">100</field>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<field name=\"ServeValue\" type=\"number\">55</field>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<field name=\"IsShowPer100mlInNIP\" type=\"boolean\">true</field>")));
    // An XML parser turns a bare CR LF into a single LF. Writing the carriage return as a
    // character reference keeps it, while the line feed can stand as it is.
    EXPECT_TRUE(xml.contains(QStringLiteral(">Keep cool&#13;\nand dry</field>"))) << xml.toStdString();
    // The whole value is encoded, not just the character XML cannot hold: "bell" plus the control
    // character becomes YmVsbAc=.
    const QString bell = QString::fromLatin1(QByteArray("bell\x07").toBase64());
    EXPECT_TRUE(xml.contains(QStringLiteral("<field name=\"LabelDescription\" type=\"text\" encoding=\"base64\">") + bell +
                             QStringLiteral("</field>")));
    // Null has its own attribute, so a reader can tell it from an empty text.
    EXPECT_TRUE(xml.contains(QStringLiteral("<field name=\"SourceId3\" type=\"text\" null=\"true\"/>")));
    EXPECT_EQ(TextSchemaErrors(xml, Scratch("values.xml")), QString());
}

TEST_F(XMLSerializerTest, AssigningTheTextChangesNothingAndTheSmallRoutinesDoWhatTheySay)
{
    XMLSerializer serializer;
    serializer.Init(*db, kMilk);
    const QString xml = serializer.xml();
    // The assigned text is ignored, and Init1 does not drop the rows already read, so xml() still
    // gives the milk document.
    serializer.SetXml(QStringLiteral("<other/>"));
    serializer.Init1();
    EXPECT_EQ(serializer.xml(), xml);
    EXPECT_EQ(XMLSerializer::DropLastChar(QStringLiteral("DocFoods")), QStringLiteral("DocFood"));
    // An empty text has no last character to drop; the call raises InvalidCall instead of
    // returning an empty text.
    EXPECT_EQ(TestSupport::ErrorOf([] { XMLSerializer::DropLastChar(QString()); }), ErrNo::InvalidCall);
    // A document that is not stored has no rows.
    XMLSerializer missing;
    // An unknown id is not an error: Init returns normally and leaves the row list empty.
    missing.Init(*db, 999);
    EXPECT_TRUE(missing.Rows().isEmpty());
}

// A column's name and text value as written into a document's UTF-8, and
// as any XML reader gets them back.
struct UnusualText {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique in the list.
    const char* what;
    QString name;
    QString value;
    QString readName;
    QString readValue;
    bool base64;
};

// Needs no database: the rows are built by hand and passed straight to WriteRow.
class XMLSerializerUnusualTextTest : public ::testing::TestWithParam<UnusualText> {};

// Built from code units because a lone surrogate cannot be written as a valid character in a
// string literal. kApple, by contrast, is one character outside the basic plane, held as a proper
// surrogate pair of two units.
const QString kBom{QChar(0xFEFF)};
const QString kHigh{QChar(0xD800)};
const QString kLow{QChar(0xDC00)};
const QString kReplaced{QChar(QChar::ReplacementCharacter)};
const QString kApple = QString::fromUtf8("\xF0\x9F\x8D\x8E");

TEST_P(XMLSerializerUnusualTextTest, TheRowIsWellFormedAndReadsBackByTheRule)
{
    const UnusualText& text = GetParam();
    XMLSerializer::Row row{QStringLiteral("Documents"), {{text.name, DaoType::Memo, text.value}}};
    QByteArray utf8;
    QXmlStreamWriter writer(&utf8);
    XMLSerializer::WriteRow(writer, row);
    ASSERT_FALSE(writer.hasError());

    QXmlStreamReader reader(utf8);
    // The first call enters the row element, the second its only field, whose attributes are then
    // read.
    ASSERT_TRUE(reader.readNextStartElement());
    ASSERT_TRUE(reader.readNextStartElement()) << reader.errorString().toStdString();
    const QXmlStreamAttributes attributes = reader.attributes();
    EXPECT_EQ(attributes.value(QStringLiteral("name")).toString(), text.readName);
    // A missing encoding attribute reads as empty and compares unequal, so plain text gives false.
    const bool base64 = attributes.value(QStringLiteral("encoding")) == QLatin1String("base64");
    EXPECT_EQ(base64, text.base64);
    QString value = reader.readElementText();
    if (base64) {
        // By default the decoder swallows a byte order mark at the start. The flag keeps it as a
        // character, which the ByteOrderMarkInBase64 case depends on.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        value = decoder(QByteArray::fromBase64(value.toLatin1()));
    }
    EXPECT_EQ(value, text.readValue);
    // UnicodeText alone must follow the same rule as the written field: unpaired surrogates
    // replaced, everything else kept, control characters included.
    EXPECT_EQ(XMLSerializer::UnicodeText(text.value), text.readValue);
    // Reads on past the field, so that an error in the closing tags or after them is caught too.
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n" << utf8.toStdString();
}

// A value with a control character goes to base64 and keeps it. A name is an attribute and has no
// such way out, so in SurrogatePairBesideAControl the name's control character is replaced while
// the value's survives. Surrogates are judged by order: a low one followed by a high one forms no
// pair and gives two replacement characters.
INSTANTIATE_TEST_SUITE_P(
    Characters, XMLSerializerUnusualTextTest,
    ::testing::Values(
        UnusualText{"LeadingByteOrderMark", kBom + QStringLiteral("Name"), kBom + QStringLiteral("Scone"),
                    kBom + QStringLiteral("Name"), kBom + QStringLiteral("Scone"), false},
        UnusualText{"ByteOrderMarkInBase64", QStringLiteral("Name"), kBom + QStringLiteral("bell") + QChar(7),
                    QStringLiteral("Name"), kBom + QStringLiteral("bell") + QChar(7), true},
        UnusualText{"UnpairedHighSurrogate", QStringLiteral("A") + kHigh + QStringLiteral("B"),
                    QStringLiteral("A") + kHigh + QStringLiteral("B"), QStringLiteral("A") + kReplaced + QStringLiteral("B"),
                    QStringLiteral("A") + kReplaced + QStringLiteral("B"), false},
        UnusualText{"UnpairedLowSurrogateAtTheEnd", QStringLiteral("Name"), QStringLiteral("AB") + kLow,
                    QStringLiteral("Name"), QStringLiteral("AB") + kReplaced, false},
        UnusualText{"UnpairedSurrogateWithAControl", QStringLiteral("Name"), kLow + QChar(7), QStringLiteral("Name"),
                    kReplaced + QChar(7), true},
        UnusualText{"SurrogatePairBesideAControl", QStringLiteral("Apple") + kApple + QChar(1), kApple + QChar(1),
                    QStringLiteral("Apple") + kApple + kReplaced, kApple + QChar(1), true},
        UnusualText{"SurrogatePairsInReverse", QStringLiteral("Name"), kLow + kHigh, QStringLiteral("Name"),
                    kReplaced + kReplaced, false}),
    [](const ::testing::TestParamInfo<UnusualText>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace LabelPublishingTest
