// The published tables as a reader of the .docx meets them: the food names
// of the sample's day of eating whole in their cells, in columns as wide as
// their longest words, wrapped by LibreOffice between words only; and the
// reference values' tables with the amount beside each percentage, both
// checked against the sample's stored values and reference values.

#include "publishing/Word97PublisherModel.h"

#include "platform/DocxPackage.h"
#include "publishing/PublisherWindowFixture.h"
#include "support/LibreOffice.h"
#include "support/PeerTools.h"
#include "support/QStringPrinting.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using PublisherTest::PublisherWindowFixture;

const QString kWordNs = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// A table of word/document.xml as written: its layout, cell margins and cells.
struct XmlCell {
    QString text;
    QStringList runs;   // the texts of its w:t elements
    QStringList bookmarks;
    int width = -1;     // w:tcW, twips
    bool noWrap = false;
};
struct XmlTable {
    QString layout;     // w:tblLayout's type; "" when none is given
    int cellMargins = 0;  // w:tblCellMar's left and right, twips
    QList<QList<XmlCell>> rows;
    // The cells of a column from the second row on, trimmed.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (qsizetype r = 1; r < rows.size(); ++r)
            texts.append(rows[r].value(column).text.trimmed());
        return texts;
    }
};

QList<XmlTable> TablesOf(const QString& docx)
{
    const QString xml = TestSupport::RunTool(QStringLiteral("unzip"), {QStringLiteral("-p"), docx, QStringLiteral("word/document.xml")});
    QList<XmlTable> tables;
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.namespaceUri() != kWordNs)
            continue;
        const QStringView name = reader.name();
        const auto value = [&reader](const char* attribute) {
            return reader.attributes().value(kWordNs, QLatin1String(attribute)).toString();
        };
        if (reader.isStartElement()) {
            if (name == u"tbl" && depth++ == 0)
                tables.append(XmlTable());
            if (depth != 1)
                continue;
            XmlTable& table = tables.last();
            if (name == u"tblLayout")
                table.layout = value("type");
            else if (name == u"left" || name == u"right")
                table.cellMargins += table.rows.isEmpty() ? value("w").toInt() : 0;
            else if (name == u"tr")
                table.rows.append(QList<XmlCell>());
            else if (name == u"tc")
                table.rows.last().append(XmlCell());
            else if (name == u"tcW")
                table.rows.last().last().width = value("w").toInt();
            else if (name == u"bookmarkStart" && !table.rows.isEmpty() && !table.rows.last().isEmpty())
                table.rows.last().last().bookmarks.append(value("name"));
            else if (name == u"noWrap")
                table.rows.last().last().noWrap = true;
            else if (name == u"t") {
                const QString text = reader.readElementText();
                table.rows.last().last().runs.append(text);
                table.rows.last().last().text += text;
            }
        } else if (reader.isEndElement() && name == u"tbl") {
            --depth;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return tables;
}

const XmlTable* TableStarting(const QList<XmlTable>& tables, const QString& first)
{
    for (const XmlTable& table : tables)
        if (!table.rows.isEmpty() && !table.rows.first().isEmpty() && table.rows.first().first().text.trimmed() == first)
            return &table;
    return nullptr;
}

// Where a word processor may end a line in a food name: after a space or a hyphen.
QStringList Words(const QString& name)
{
    QStringList words;
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(QLatin1Char('-'));
        for (qsizetype i = 0; i < parts.size(); ++i)
            words.append(parts[i] + (i + 1 < parts.size() ? QStringLiteral("-") : QString()));
    }
    return words;
}

// The width in twips of the text at 12 pt in the font, as LibreOffice and
// Word lay it out with no font named (DejaVu Sans, Times New Roman's
// metric twin Liberation Serif).
double Twips(const QString& family, const QString& text, double points = 12)
{
    QFont font(family);
    font.setPixelSize(static_cast<int>(points * 20));
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(font).horizontalAdvance(text);
}

// The widest of the words of the texts, in twips.
double WidestWord(const QStringList& texts, QString* which = nullptr)
{
    double widest = 0;
    for (const QString& text : texts) {
        for (const QString& word : Words(text)) {
            const double width = std::max(Twips(QStringLiteral("DejaVu Sans"), word), Twips(QStringLiteral("Liberation Serif"), word));
            if (width > widest && which)
                *which = word;
            widest = std::max(widest, width);
        }
    }
    return widest;
}

class Word97PublisherTableTextTest : public PublisherWindowFixture {
protected:
    void Click(const char* code) const { QTest::mouseClick(Button(QString::fromLatin1(code)), Qt::LeftButton); }
    QString Saved() const
    {
        Document()->Save();
        return Document()->FullName();
    }
    QString Sample() const { return folder + QStringLiteral("/Sample.kvb"); }
    // The food names of a document as stored, in its order.
    QStringList StoredFoodNames(int32_t document) const
    {
        return TestSupport::SqliteCli(Sample(), QStringLiteral("SELECT FoodName FROM DocFoods WHERE Id = %1 AND FoodName <> '' "
                                                               "ORDER BY SeqNo").arg(document))
            .split(QLatin1Char('\n'));
    }
    // The sample's day of eating, with the reference values the program
    // ships, published with its food list; its food names as stored.
    QStringList PublishDayOfEatingsFoods()
    {
        GlobalX::SetAppFolder(QStringLiteral(KV_BINARY_DIR));
        const int32_t day = db->docid(QStringLiteral("Day of eating"));
        window->OpenDoc(day);
        EXPECT_EQ(window->DocName(), QStringLiteral("Day of eating"));
        if (!Publish(QStringLiteral("Day of eating.docx")))
            return {};
        Click("FOODLIST");
        EXPECT_EQ(messages.Count(), 0);
        return StoredFoodNames(day);
    }
};

TEST_F(Word97PublisherTableTextTest, TheDayOfEatingsFoodNamesStayWholeAndWrapOnlyBetweenWords)
{
    const QStringList names = PublishDayOfEatingsFoods();
    ASSERT_NE(Tool(), nullptr);
    const QString path = Saved();
    QFile::remove(TestSupport::ScreenshotFolder() + QStringLiteral("/Word97Publisher-day-of-eating.docx"));
    QFile::copy(path, TestSupport::ScreenshotFolder() + QStringLiteral("/Word97Publisher-day-of-eating.docx"));
    ASSERT_GT(names.size(), 20) << names.join(QLatin1Char('\n')).toStdString();
    const QList<XmlTable> tables = TablesOf(path);
    const XmlTable* foods = TableStarting(tables, QStringLiteral("Day"));
    ASSERT_NE(foods, nullptr);
    ASSERT_EQ(foods->rows.first().value(2).text.trimmed(), QStringLiteral("Food"));
    QStringList shown = foods->Column(2);
    shown.removeAll(QString());
    EXPECT_EQ(shown, names);

    // A table a word processor may widen to its words, no cell kept on one line.
    EXPECT_NE(foods->layout, QStringLiteral("fixed"));
    QString longestWord;
    const double longest = WidestWord(names, &longestWord);
    int tableWidth = 0;
    for (const XmlCell& cell : foods->rows.first())
        tableWidth += cell.width;
    EXPECT_LE(tableWidth, 9026) << "within an A4 page's margins";
    for (const QList<XmlCell>& row : foods->rows) {
        const XmlCell& food = row.value(2);
        EXPECT_FALSE(food.noWrap);
        EXPECT_GE(food.width - foods->cellMargins, std::ceil(longest)) << "the longest word, " << longestWord.toStdString();
        if (food.text.trimmed().isEmpty())
            continue;
        // The name is one run holding it as stored: nothing a word processor breaks at inside a word.
        EXPECT_TRUE(food.runs.contains(food.text.trimmed())) << food.runs.join(QLatin1Char('|')).toStdString();
        static const QRegularExpression breaks(QStringLiteral("[\\x{00AD}\\x{200B}\\x{200C}\\x{2060}\\x{FEFF}]"));
        EXPECT_FALSE(food.text.contains(breaks)) << food.text.toStdString();
    }

    KV_SKIP_WITHOUT_LIBREOFFICE();
    QString error;
    const QString pdf = TestSupport::ConvertWithLibreOffice(path, QStringLiteral("pdf"), folder, error);
    ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
    if (!TestSupport::ToolInstalled(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text cannot be read back";
    // Each word of each name whole on a line of the page, or broken only
    // after its hyphens; pdftotext reads the cells of a row side by side.
    const QString text = TestSupport::RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    const QStringList tokens = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList pieces = Words(word);
            const bool whole = tokens.contains(word) || std::all_of(pieces.cbegin(), pieces.cend(), [&tokens](const QString& piece) {
                                   return tokens.contains(piece);
                               });
            EXPECT_TRUE(whole) << word.toStdString() << " of " << name.toStdString() << "\n" << text.toStdString();
        }
    }
}

TEST_F(Word97PublisherTableTextTest, UpdateWidensTheFoodColumnToTheLongestWordOfTheNameItBrings)
{
    // Short names first: the milk of the food record is a second banana.
    OpenFoodRecord();
    const auto replace = [this](int32_t food, int32_t by) {
        const QString name = TestSupport::SqliteCli(Sample(), QStringLiteral("SELECT Name FROM Documents WHERE ID = %1").arg(by));
        db->DB()->Execute(QStringLiteral("UPDATE DocFoods SET FoodID = ?, FoodName = ? WHERE Id = ? AND FoodID = ?"),
                          {by, name, kFoodRecord, food});
        window->OpenDoc(kFoodRecord);
    };
    replace(1077, 9040);
    Word97PublisherToolWindow* tool = Publish(QStringLiteral("Monday.docx"));
    ASSERT_NE(tool, nullptr);
    Click("FOODLIST");
    const auto savedTable = [this] {
        const QList<XmlTable> tables = TablesOf(Saved());
        return tables.size() == 1 ? tables.first() : XmlTable();
    };
    const XmlTable before = savedTable();
    ASSERT_EQ(before.rows.value(0).value(2).text.trimmed(), QStringLiteral("Food"));

    // The apples become the sample's black tea, whose first word is longer than any before.
    replace(9003, 14355);
    QTest::mouseClick(tool->UpdateCmd(), Qt::LeftButton);
    ASSERT_EQ(messages.Count(), 0);
    const XmlTable after = savedTable();
    QStringList names = after.Column(2);
    names.removeAll(QString());
    EXPECT_EQ(names, StoredFoodNames(kFoodRecord));
    QString longestWord;
    const double longest = WidestWord(names, &longestWord);
    EXPECT_EQ(longestWord, QStringLiteral("Beverages,tea,black,brewed,prepared"));
    EXPECT_GT(longest, WidestWord(before.Column(2)));

    for (const QList<XmlCell>& row : after.rows)
        EXPECT_GE(row.value(2).width - after.cellMargins, std::ceil(longest)) << row.value(2).text.toStdString();
}

// A template of the user's in 18 pt Liberation Sans between margins of an
// inch and a half: the apple pie's food list is measured in its font, each
// column as wide as its longest word, and kept between the margins.
TEST_F(Word97PublisherTableTextTest, AFoodListFromATemplateFitsItsFontAndItsMargins)
{
    Docx::Package package;
    package.SetDefault(QStringLiteral("xml"), QStringLiteral("application/xml"));
    package.SetPart(QStringLiteral("word/document.xml"),
                    QByteArray("<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p/>"
                               "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"2160\" "
                               "w:bottom=\"1440\" w:left=\"2160\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/></w:sectPr>"
                               "</w:body></w:document>"));
    package.SetOverride(QStringLiteral("word/document.xml"), Docx::kTypeTemplate);
    package.SetPart(QStringLiteral("word/styles.xml"),
                    QByteArray("<?xml version=\"1.0\"?><w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                               "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Liberation Sans\" w:hAnsi=\"Liberation Sans\"/>"
                               "<w:sz w:val=\"36\"/></w:rPr></w:rPrDefault></w:docDefaults>"
                               "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
                               "</w:styles>"));
    package.SetOverride(QStringLiteral("word/styles.xml"),
                        QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"));
    package.AddRelationship(QString(), Docx::kRelOfficeDocument, QStringLiteral("word/document.xml"));
    package.AddRelationship(QStringLiteral("word/document.xml"),
                            QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles"),
                            QStringLiteral("styles.xml"));
    const QString dotx = PathOf(QStringLiteral("Big print.dotx"));
    package.Write(dotx);

    Word97PublisherToolWindow* tool = Publish(QStringLiteral("Apple pie.docx"), dotx);
    ASSERT_NE(tool, nullptr);
    Click("FOODLIST");
    ASSERT_EQ(messages.Count(), 0);
    const QList<XmlTable> tables = TablesOf(Saved());
    ASSERT_EQ(tables.size(), 1);
    const XmlTable& foods = tables.first();
    ASSERT_EQ(foods.rows.first().value(0).text.trimmed(), QStringLiteral("Food"));
    const QStringList names = StoredFoodNames(applePie);
    EXPECT_EQ(foods.Column(0), names);
    int tableWidth = 0;
    for (const XmlCell& cell : foods.rows.first())
        tableWidth += cell.width;
    EXPECT_LE(tableWidth, 11906 - 2 * 2160);
    for (int column = 0; column < foods.rows.first().size(); ++column) {
        double widest = 0;
        for (const QList<XmlCell>& row : foods.rows)
            for (const QString& word : Words(row.value(column).text.trimmed()))
                widest = std::max(widest, Twips(QStringLiteral("Liberation Sans"), word, 18));
        for (const QList<XmlCell>& row : foods.rows)
            EXPECT_GE(row.value(column).width - foods.cellMargins, std::ceil(widest)) << row.value(column).text.toStdString();
    }
}

// The publisher's own page, narrowed until the food column cannot hold its
// names on one line: they wrap after spaces and hyphens only.
TEST_F(Word97PublisherTableTextTest, TheDocumentViewWrapsTheDayOfEatingsFoodNamesBetweenWords)
{
    const QStringList names = PublishDayOfEatingsFoods();
    ASSERT_NE(Tool(), nullptr);
    DocxView* view = Session()->View();
    view->resize(520, 700);
    view->show();
    view->Refresh();
    QApplication::processEvents();
    TestSupport::SaveScreenshot(view, QStringLiteral("DocxView-day-of-eating-narrow"));
    QTextDocument* page = view->Page()->document();
    int wrapped = 0;
    int seen = 0;
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text().trimmed();
        if (!names.contains(text))
            continue;
        ++seen;
        const QTextLayout* layout = block.layout();
        ASSERT_NE(layout, nullptr);
        wrapped += layout->lineCount() > 1 ? 1 : 0;
        for (int i = 0; i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int end = line.textStart() + line.textLength();
            const QChar before = block.text().at(end - 1);
            EXPECT_TRUE(before.isSpace() || before == u'-') << text.toStdString() << " breaks after \""
                                                              << block.text().left(end).toStdString() << "\"";
        }
    }
    EXPECT_EQ(seen, names.size());
    EXPECT_GT(wrapped, 0) << "the page is narrow enough to wrap names";
}

// The shipped day of eating's person, a woman of 35 and 65 kg: her protein
// EAR is 0.66 g per kg, and the percentage is that of the amount beside it.
TEST_F(Word97PublisherTableTextTest, TheDayOfEatingsEARTableGivesProteinsAmountBesideItsPercentage)
{
    GlobalX::SetAppFolder(QStringLiteral(KV_BINARY_DIR));
    // Published right after opening: the stored person answers at once.
    window->OpenDoc(db->docid(QStringLiteral("Day of eating")));
    Word97PublisherToolWindow* tool = Publish(QStringLiteral("Day of eating.docx"));
    ASSERT_NE(tool, nullptr);
    QTest::mouseClick(Button(QStringLiteral("ANALYSES")), Qt::LeftButton);
    Choose(tool->Analyses(), QStringLiteral("AEARsTableCmd"));
    ASSERT_EQ(messages.Count(), 0);
    const QList<XmlTable> tables = TablesOf(Saved());
    ASSERT_EQ(tables.size(), 1);
    const XmlTable& ears = tables.first();
    ASSERT_GT(ears.rows.size(), 1);
    const QList<XmlCell>& protein = ears.rows[1];
    ASSERT_EQ(protein.size(), 4);
    EXPECT_EQ(protein[0].bookmarks, QStringList{"A_N_3"});
    const QString ear = TestSupport::SqliteCli(QStringLiteral(KV_BINARY_DIR "/Data/IOM-DRI.KVX"),
                                               QStringLiteral("SELECT a * 65 + b FROM NutrientReferenceValues WHERE NRVType = 1 AND "
                                                              "Nutrient = 3 AND Category = 'Female' AND FromAge <= 35 AND ToAge > 35"));
    EXPECT_EQ(protein[2].text.trimmed(), QString::number(ear.toDouble(), 'f', 2));
    const QString amount = protein[1].text.trimmed();
    ASSERT_TRUE(amount.endsWith(QStringLiteral("\u00A0g"))) << amount.toStdString();
    const double grams = amount.chopped(2).toDouble();
    EXPECT_GT(grams, 0);
    EXPECT_EQ(protein[3].text.trimmed(), QString::number(std::round(grams / ear.toDouble() * 100)) + QLatin1Char('%'));
}

struct ReferenceTableCase {
    const char* name;
    const char* item;     // the Analyses menu's entry
    int32_t type;         // the reference values' NRVType
    const char* caption;  // the reference value's column
};

class ReferenceTables : public Word97PublisherTableTextTest, public ::testing::WithParamInterface<ReferenceTableCase> {};

// The food record's three foods by weight (150 g of apples, 200 g of milk,
// 120 g of bananas) for a man of 25 and 75 kg: each row's amount is the sum
// of the stored values per 100 g by the weights, its reference value the
// reference values' a per kg by the weight plus b.
TEST_P(ReferenceTables, ShowTheAmountAndTheReferenceValueBesideEachPercentage)
{
    const ReferenceTableCase& param = GetParam();
    OpenFoodRecord();
    Word97PublisherToolWindow* tool = Publish(QStringLiteral("Monday.docx"));
    ASSERT_NE(tool, nullptr);
    QTest::mouseClick(Button(QStringLiteral("ANALYSES")), Qt::LeftButton);
    Choose(tool->Analyses(), QString::fromLatin1(param.item));
    ASSERT_EQ(messages.Count(), 0);
    const QString path = Saved();

    const QList<XmlTable> tables = TablesOf(path);
    ASSERT_EQ(tables.size(), 1);
    const XmlTable& table = tables.first();
    QStringList header;
    for (const XmlCell& cell : table.rows.first())
        header.append(cell.text.trimmed());
    const QString caption = QString::fromLatin1(param.caption);
    ASSERT_EQ(header, (QStringList{"Nutrient", "Amount", caption, caption + QStringLiteral("(%)")}));
    ASSERT_GT(table.rows.size(), 1) << "the person has " << param.caption << " values";

    // Every cell as wide as its longest word and the default cell margins
    // (0.19 cm each side in LibreOffice): "RDI(%)" and "Vitamin" on one line each.
    for (const QList<XmlCell>& row : table.rows) {
        for (const XmlCell& cell : row) {
            EXPECT_GE(cell.width, WidestWord({cell.text.trimmed()}) + 2 * 108) << cell.text.toStdString();
        }
    }

    const QString references = QStringLiteral(KV_BINARY_DIR "/Data/IOM-DRI.KVX");
    int checked = 0;
    for (qsizetype r = 1; r < table.rows.size(); ++r) {
        const QList<XmlCell>& row = table.rows[r];
        ASSERT_EQ(row.size(), 4);
        const QString name = row[0].text.trimmed();
        SCOPED_TRACE(name.toStdString());
        // The name's item names the nutrient: "A_N_3" protein.
        ASSERT_EQ(row[0].bookmarks.size(), 1);
        const QString id = Word97PublisherModel::ItemCodePart3(row[0].bookmarks.first());
        EXPECT_EQ(row[1].bookmarks, QStringList{QStringLiteral("A_AMOUNT_") + id});
        const QString unit = TestSupport::SqliteCli(Sample(), QStringLiteral("SELECT Units FROM Nutrients WHERE id = %1").arg(id));
        const QString values = TestSupport::SqliteCli(
            Sample(), QStringLiteral("SELECT count(*) || '|' || sum(Value * CASE Id WHEN 9003 THEN 1.5 WHEN 1077 THEN 2.0 "
                                     "ELSE 1.2 END) FROM DocNutrients WHERE Nutrient = %1 AND Id IN (9003, 1077, 9040)")
                          .arg(id));
        const QString reference = TestSupport::SqliteCli(
            references, QStringLiteral("SELECT (a * 75 + b) || '|' || c FROM NutrientReferenceValues WHERE NRVType = %1 AND "
                                       "Nutrient = %2 AND Category = 'Male' AND FromAge <= 25 AND ToAge > 25")
                            .arg(param.type)
                            .arg(id));
        const QStringList sum = values.split(QLatin1Char('|'));
        const QStringList byWeight = reference.split(QLatin1Char('|'));
        ASSERT_EQ(byWeight.size(), 2) << reference.toStdString();
        if (sum.value(0) != QLatin1String("3") || byWeight[1].toDouble() != 0)
            continue;   // a food without the value, or a reference by energy
        const double amount = sum[1].toDouble();
        const double value = byWeight[0].toDouble();
        // "8.00 g": two decimals and the unit, held to the number by a no-break space.
        const QString amountText = row[1].text.trimmed();
        ASSERT_TRUE(amountText.endsWith(QChar(0x00A0) + unit)) << amountText.toStdString();
        EXPECT_NEAR(amountText.chopped(unit.size() + 1).toDouble(), amount, 0.0051) << amountText.toStdString();
        EXPECT_NEAR(row[2].text.trimmed().toDouble(), value, 0.0051);
        const QString percent = row[3].text.trimmed();
        ASSERT_TRUE(percent.endsWith(QLatin1Char('%'))) << percent.toStdString();
        EXPECT_NEAR(percent.chopped(1).toDouble(), amount / value * 100, 0.5001) << percent.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 0);
    if (QLatin1String(param.caption) == QLatin1String("EAR")) {
        // Protein by hand: 0.26, 3.15 and 1.09 g per 100 g; 0.66 g per kg.
        const XmlCell& protein = table.rows[1][1];
        EXPECT_EQ(table.rows[1][0].text.trimmed(), QStringLiteral("Protein (g)"));
        EXPECT_EQ(protein.text.trimmed(), QStringLiteral("8.00\u00A0g"));
        EXPECT_EQ(table.rows[1][2].text.trimmed(), QStringLiteral("49.50"));
        EXPECT_EQ(table.rows[1][3].text.trimmed(), QStringLiteral("16%"));
    }
}

INSTANTIATE_TEST_SUITE_P(Publisher, ReferenceTables,
                         ::testing::Values(ReferenceTableCase{"EARs", "AEARsTableCmd", 1, "EAR"},
                                           ReferenceTableCase{"AIs", "AAIsTableCmd", 3, "AI"},
                                           ReferenceTableCase{"RDIs", "ARDIsTableCmd", 2, "RDI"},
                                           ReferenceTableCase{"ULs", "AULsTableCmd", 4, "UL"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
