// Whole published documents: a recipe and a food record published through
// the tool window into .docx files with their items, tables, panel and
// graph, read back through the document layer, and the recipe opened by
// another word processor. The files are kept under screenshots/.

#include "publishing/Word97PublisherModel.h"

#include "nutrition/Nutrients.h"
#include "publishing/PublisherWindowFixture.h"
#include "support/LibreOffice.h"
#include "support/PeerTools.h"
#include "support/QStringPrinting.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using PublisherTest::BookmarkNames;
using PublisherTest::CellText;
using PublisherTest::PublisherWindowFixture;

// Both tests drive the publisher's own buttons and menus, save, then open the saved file as a
// second document, so the checks see what reached the disk and not what the session still holds in
// memory. The helpers work on the session's document, so Publish has to come before them.
class Word97PublisherDocumentTest : public PublisherWindowFixture {
protected:
    // A line of the user's own at the insertion point, then a new paragraph.
    void Type(const QString& text) const
    {
        DocxRange selection = Document()->Selection();
        // With empty text only the paragraph mark goes in, which is how the tests end the line an
        // item stands on.
        selection.InsertAfter(text + QLatin1Char('\r'));
        // The end is read after the insertion, so it lies behind the new paragraph mark. Selecting
        // the empty range there puts the next item in the new paragraph, not in the typed line or
        // over it.
        const int after = selection.End();
        Document()->Range(after, after).Select();
    }
    void Click(const char* code) const { QTest::mouseClick(Button(QString::fromLatin1(code)), Qt::LeftButton); }
    // The saved document, copied under screenshots/ by that name.
    QString Keep(const QString& name) const
    {
        // The copy is taken from the file on disk, so the document has to be saved first.
        Document()->Save();
        const QString kept = TestSupport::ScreenshotFolder() + QLatin1Char('/') + name;
        // QFile::copy does not overwrite, so without this a copy kept from an earlier run would
        // stay in place.
        QFile::remove(kept);
        QFile::copy(Document()->FullName(), kept);
        // The path handed back is the published file's own, not the copy's; the tests read that
        // one.
        return Document()->FullName();
    }
    // The table of the read document whose first cell reads so.
    static DocxTable TableStarting(const DocxDocumentPtr& document, const QString& first)
    {
        // Tables count from 1 and the first match wins. Without a match the result is a null
        // table, so callers check IsNull before they read cells.
        for (int t = 1; t <= document->TableCount(); ++t)
            if (CellText(document->Table(t), 1, 1) == first)
                return document->Table(t);
        return DocxTable();
    }
};

TEST_F(Word97PublisherDocumentTest, PublishedRecipeReadsBackAndOpensInAnotherWordProcessor)
{
    // The energy-shares graph lists an entry only while it is enabled for the database as well as
    // for view. These are switched on before publishing, so that the sheet can reach the four
    // categories checked at the end.
    for (const int32_t id : {1011, 1012, 1013})
        Entry(id).IsEnabledForDB = true;
    Word97PublisherToolWindow* tool = Publish(QStringLiteral("Apple pie.docx"));
    ASSERT_NE(tool, nullptr);
    Click("DOCNAME");
    Type(QString());
    Click("NIP");
    Type(QStringLiteral("Nutrients"));
    tool->MenuItem(QStringLiteral("ASummaryNutrientsTableCmd"))->trigger();
    Type(QStringLiteral("Ingredients"));
    Click("FOODLIST");
    Type(QStringLiteral("Energy"));
    QTest::mouseClick(Button(QStringLiteral("GRAPHS")), Qt::LeftButton);
    Choose(tool->Graphs(), QStringLiteral("Graph9"));
    ASSERT_EQ(messages.Count(), 0);
    // An update runs over the freshly inserted items before the save, so the file read back holds
    // updated content. The message count is checked on both sides of it, which tells a failed
    // insertion from a failed update.
    QTest::mouseClick(tool->UpdateCmd(), Qt::LeftButton);
    ASSERT_EQ(messages.Count(), 0);
    const QString path = Keep(QStringLiteral("Word97Publisher-recipe.docx"));

    const DocxDocumentPtr read = DocxDocument::Open(path);
    EXPECT_EQ(read->VariableValue(QStringLiteral("DOCID")), QString::number(applePie));
    EXPECT_EQ(read->Bookmark(QStringLiteral("DOCNAME")).Range().Text(), QStringLiteral("Apple pie"));
    // The panel, the nutrients table and the food list make three; the graph is a picture and does
    // not count.
    ASSERT_EQ(read->TableCount(), 3);
    const DocxTable panel = TableStarting(read, QStringLiteral("NUTRITION INFORMATION"));
    ASSERT_FALSE(panel.IsNull());
    // The panel's heading has its row to itself, while the row below has a label cell and a value
    // cell.
    EXPECT_EQ(panel.Row(1).CellCount(), 1);
    EXPECT_EQ(BookmarkNames(panel.Cell(2, 2).Range()), QStringList{"SERVESPERPACK"});
    const DocxTable analyses = TableStarting(read, QStringLiteral("Nutrient"));
    ASSERT_FALSE(analyses.IsNull());
    EXPECT_EQ(CellText(analyses, 1, 2), QStringLiteral("Per Serve"));
    EXPECT_EQ(CellText(analyses, 1, 3), QStringLiteral("Per 100g"));
    const DocxTable foods = TableStarting(read, QStringLiteral("Food"));
    ASSERT_FALSE(foods.IsNull());
    // One heading row and four food rows.
    EXPECT_EQ(foods.RowCount(), 5) << "the apple pie's four foods";
    EXPECT_EQ(CellText(foods, 2, 1), QStringLiteral("Wheat flour,white,all-purpose,unenriched"));
    ASSERT_EQ(read->Pictures().size(), 1);
    // The graph's numbers travel in the picture's description. FromText gives nothing for a text
    // that is no data sheet, so a value here shows that the sheet survived saving and reading.
    const std::optional<Word97GraphSheet> sheet = Word97GraphSheet::FromText(read->Pictures().first().altText);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->kind, QStringLiteral("PFCA"));
    EXPECT_EQ(sheet->categories.size(), 4) << "protein, fat, carbohydrate and alcohol";
    Session()->View()->Refresh();
    TestSupport::SaveScreenshot(Session()->View(), QStringLiteral("DocxView-published-recipe-tables"));

    // The checks above need no outside program, so they have already counted where the test is
    // skipped from here on.
    KV_SKIP_WITHOUT_LIBREOFFICE();
    QString error;
    const QString pdf = TestSupport::ConvertWithLibreOffice(path, QStringLiteral("pdf"), folder, error);
    ASSERT_FALSE(pdf.isEmpty()) << error.toStdString();
    const QString kept = TestSupport::ScreenshotFolder() + QStringLiteral("/Word97Publisher-recipe.pdf");
    QFile::remove(kept);
    QFile::copy(pdf, kept);
    if (!TestSupport::ToolInstalled(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text cannot be read back";
    // The dash sends the extracted text to standard output, where RunTool picks it up.
    const QString text = TestSupport::RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const char* expected : {"NUTRITION INFORMATION", "Servings per package:", "Serving size:", "Nutrient", "Per Serve",
                                 "Per 100g", "Apple pie", "Wheat flour"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    // Without pdfimages only this last check is left out; the test still passes and is not
    // reported as skipped.
    if (TestSupport::ToolInstalled(QStringLiteral("pdfimages"))) {
        const QString images = TestSupport::RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        // The list's rows: page, number, type ("image" or its "smask")...
        const QRegularExpression picture(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s"));
        // The heading lines and a transparency mask's own row do not match the pattern, so a graph
        // stored as image plus smask still counts once.
        EXPECT_EQ(images.split(QLatin1Char('\n')).filter(picture).size(), 1) << "the graph\n" << images.toStdString();
    }
}

// Unlike the recipe, the record is saved without an update, so the values read back are those the
// insertions filled in themselves.
TEST_F(Word97PublisherDocumentTest, PublishedFoodRecordReadsBackWithItsPersonTablesAndGraph)
{
    OpenFoodRecord();
    Word97PublisherToolWindow* tool = Publish(QStringLiteral("Monday.docx"));
    ASSERT_NE(tool, nullptr);
    TestSupport::SaveScreenshot(tool, QStringLiteral("Word97PublisherToolWindow-food-record"));
    Click("DOCNAME");
    Click("PERSON");
    Type(QString());
    QTest::mouseClick(Button(QStringLiteral("ANALYSES")), Qt::LeftButton);
    Choose(tool->Analyses(), QStringLiteral("ARDIsTableCmd"));
    Type(QStringLiteral("Foods"));
    Click("FOODLIST");
    tool->MenuItem(QStringLiteral("Graph2"))->trigger();
    ASSERT_EQ(messages.Count(), 0);
    const QString path = Keep(QStringLiteral("Word97Publisher-food-record.docx"));

    const DocxDocumentPtr read = DocxDocument::Open(path);
    EXPECT_EQ(read->VariableValue(QStringLiteral("ISDIET")), QStringLiteral("True"));
    EXPECT_EQ(read->Bookmark(QStringLiteral("PDETAIL")).Range().Text(), QStringLiteral("Male, 25years, 75kg, 180cm, Light Activity"));
    const DocxTable rdis = TableStarting(read, QStringLiteral("Nutrient"));
    ASSERT_FALSE(rdis.IsNull());
    EXPECT_EQ(CellText(rdis, 1, 2), QStringLiteral("Amount"));
    EXPECT_EQ(CellText(rdis, 1, 4), QStringLiteral("RDI(%)"));
    EXPECT_EQ(BookmarkNames(rdis.Cell(2, 4).Range()), QStringList{"A_RDIP_3"}) << "protein has the first RDI";
    EXPECT_TRUE(CellText(rdis, 2, 4).endsWith(QLatin1Char('%')));
    // A no-break space joins number and unit; an ordinary space would fail here.
    EXPECT_TRUE(CellText(rdis, 2, 2).endsWith(QStringLiteral("\u00A0g"))) << "protein's amount in grams";
    const DocxTable foods = TableStarting(read, QStringLiteral("Day"));
    ASSERT_FALSE(foods.IsNull());
    // The number in each heading's bookmark is the grid column. A food record adds columns 7 and
    // 8, day and meal, before the three that a recipe shows.
    EXPECT_EQ(BookmarkNames(foods.Row(1).Range()), (QStringList{"FLH_7", "FLH_8", "FLH_12", "FLH_13", "FLH_16"}));
    ASSERT_EQ(read->Pictures().size(), 1);
    const std::optional<Word97GraphSheet> sheet = Word97GraphSheet::FromText(read->Pictures().first().altText);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->kind, QStringLiteral("RDIs"));
    // The heading row is taken off. Table and graph must pick the same nutrients, and one with an
    // unknown percentage still keeps its place in the graph.
    EXPECT_EQ(sheet->categories.size(), rdis.RowCount() - 1) << "a bar for each nutrient of the RDIs table";
    Session()->View()->Refresh();
    TestSupport::SaveScreenshot(Session()->View(), QStringLiteral("DocxView-published-food-record"));
}

}  // namespace
