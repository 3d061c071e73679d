// The Word publisher's nutrition information panel, its serves, yield and
// person items with their units and captions, and the routines nothing in
// the program calls: a stored document pasted, a reference to a bookmark
// and the in-table test.

#include "publishing/Word97PublisherModel.h"

#include "docmodel/DocumentClass.h"
#include "labelmodel/LabelSpec.h"
#include "nutrition/NutList.h"
#include "platform/DocxPackage.h"
#include "publishing/PublisherWindowFixture.h"
#include "support/QStringPrinting.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

using PublisherTest::BookmarkNames;
using PublisherTest::CellText;
using PublisherTest::PublisherWindowFixture;
using PublisherTest::RefNames;

// The tests publish the window's current document and read the result from the Word session. Value
// gives the text the tool window's model holds for an item code, so a test can compare what was
// inserted with what was meant to be inserted, without repeating sample figures.
class Word97PublisherPanelTest : public PublisherWindowFixture {
protected:
    // The apple pie's panel of its first five nutrients; their ids.
    QList<int32_t> FivePanelNutrients()
    {
        // This is the list the document itself uses, not a private copy, so changing it changes
        // the panel. FivePanelNutrients must therefore run before Publish.
        const std::shared_ptr<NutList> rows = window->DocC()->NutLabelDefs2();
        QList<int32_t> ids;
        // At most five ids are taken from the label. If it had 1, 3 and 4, the loop below would
        // skip those in its own list and add 8 and 68 to reach five.
        for (int32_t i = 0; i < rows->Count() && ids.size() < 5; ++i)
            ids.append(rows->nutid(i).toInt());
        // The sample's panel shows fewer: nutrients of its summary make up five.
        for (const int32_t id : {1, 3, 4, 8, 68, 27, 18})
            if (ids.size() < 5 && !ids.contains(id))
                ids.append(id);
        // The ids are safely copied by now. Clearing the list and adding them again leaves exactly
        // these five rows, in the order in which the test expects them in the table.
        rows->RemoveAll();
        for (const int32_t id : ids)
            rows->Add(id);
        return ids;
    }
    // The text the item of that code has in the bound document.
    QString Value(const QString& code) const { return Tool()->Model().ItemValues.value(code); }
    // The document's text before its final paragraph mark.
    QString Text() const { return Document()->Content().Text().chopped(1); }
};

struct PanelCase {
    const char* name;
    bool dailyIntake;
    // The number of columns is also the index of the last one, the values per 100 g, which moves
    // from 4 to 3 when the daily intake is left out.
    int columns;
};

class NutritionPanel : public Word97PublisherPanelTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(NutritionPanel, HasTheHeadingRowsAndARowOfItemsPerPanelNutrient)
{
    // The setting and the nutrient list belong to the document and have to be in place before
    // Publish reads it.
    window->DocC()->SetIsShowDIInNIP(GetParam().dailyIntake);
    const QList<int32_t> ids = FivePanelNutrients();
    ASSERT_EQ(ids.size(), 5);
    Publish();
    ASSERT_NE(Tool(), nullptr);
    QTest::mouseClick(Button(QStringLiteral("NIP")), Qt::LeftButton);
    ASSERT_EQ(Document()->TableCount(), 1);
    const DocxTable panel = Document()->Table(1);
    const int last = GetParam().columns;
    ASSERT_EQ(panel.ColumnCount(), last);
    // With the daily intakes the label's footnote is the last row.
    ASSERT_EQ(panel.RowCount(), GetParam().dailyIntake ? 10 : 9);

    // The title row is joined into one cell and the two serving rows into two cells, while
    // ColumnCount still gives the full width. Cells in these rows must be addressed by their own
    // count and not by the table's columns.
    EXPECT_EQ(panel.Row(1).CellCount(), 1);
    EXPECT_EQ(CellText(panel, 1, 1), QStringLiteral("NUTRITION INFORMATION"));
    EXPECT_EQ(panel.Row(2).CellCount(), 2);
    EXPECT_EQ(CellText(panel, 2, 1), QStringLiteral("Servings per package:"));
    EXPECT_EQ(BookmarkNames(panel.Cell(2, 2).Range()), QStringList{"SERVESPERPACK"});
    EXPECT_EQ(panel.Row(3).CellCount(), 2);
    EXPECT_EQ(CellText(panel, 3, 1), QStringLiteral("Serving size:"));
    EXPECT_EQ(BookmarkNames(panel.Cell(3, 2).Range()), QStringList{"SERVINGSIZE"});

    EXPECT_EQ(CellText(panel, 4, 1), QString());
    EXPECT_EQ(CellText(panel, 4, 2), QStringLiteral("Average Quantity per Serving"));
    // The label's own headings.
    if (GetParam().dailyIntake)
        EXPECT_EQ(CellText(panel, 4, 3), QStringLiteral("% Daily Intake (per Serving)"));
    // The raw text of the cell is compared here, with its blank and its end-of-cell mark. The unit
    // is a bookmarked item of its own, so only the "g" in this heading changes with the document.
    EXPECT_EQ(panel.Cell(4, last).Range().Text(), QStringLiteral("Average Quantity per 100g \a"));
    EXPECT_EQ(Document()->Bookmark(QStringLiteral("PER100UNIT")).Range().Text(), QStringLiteral("g"));

    // The ids count from 0 and the rows from 1 behind four heading rows: for k = 1, ids[0] belongs
    // in row 5, and for k = 5, ids[4] in row 9.
    for (int k = 1; k <= 5; ++k) {
        const QString id = QString::number(ids[k - 1]);
        // The order of the names matters as well, since the bookmarks are read from left to right:
        // name, per serve, daily intake if shown, per 100. An item in the wrong column fails here.
        QStringList expected{QStringLiteral("NIP_N_") + id, QStringLiteral("NIP_PERSERVE_") + id};
        if (GetParam().dailyIntake)
            expected.append(QStringLiteral("NIP_DI_") + id);
        expected.append(QStringLiteral("NIP_PER100_") + id);
        EXPECT_EQ(BookmarkNames(panel.Row(4 + k).Range()), expected) << k;
        EXPECT_EQ(CellText(panel, 4 + k, 1), Value(QStringLiteral("NIP_N_") + id).trimmed()) << k;
    }
    if (GetParam().dailyIntake) {
        EXPECT_EQ(panel.Row(10).CellCount(), 1);
        EXPECT_EQ(CellText(panel, 10, 1), LabelSpec::DailyIntakeMessage());
    }
    // The caret has to leave the table, so that the next item inserted goes below the panel and
    // not into its last cell.
    EXPECT_EQ(Document()->Selection().Start(), panel.Range().End());
    EXPECT_EQ(messages.Count(), 0);
    Session()->View()->Refresh();
    TestSupport::SaveScreenshot(Session()->View(), QStringLiteral("DocxView-panel-") + QString::fromLatin1(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Publisher, NutritionPanel,
                         ::testing::Values(PanelCase{"WithDailyIntake", true, 4}, PanelCase{"WithoutDailyIntake", false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A food has no serve: its label shows the values per 100 g alone, without
// serving rows, and so does the publisher's panel of it; no cell waits for
// a serve with "?".
TEST_F(Word97PublisherPanelTest, TheFoodsPanelHasTheColumnsItsLabelShows)
{
    const int32_t cabbage = db->docid(QStringLiteral("Cabbage,raw"));
    ASSERT_GT(cabbage, 0);
    window->OpenDoc(cabbage);
    ASSERT_EQ(window->DocC()->doctype(), 1);
    LabelSpec label;
    label.SetDoc(window->DocC());
    // These conditions come from the label's own rules and not from the panel. If the label
    // changed, the test would stop here instead of blaming the publisher for following it.
    ASSERT_FALSE(label.IsShowPerServeColumn()) << "the label shows the values per 100 g alone";
    ASSERT_FALSE(label.IsShowServesPerPack());
    ASSERT_FALSE(label.IsShowServeSize());
    const int32_t nutrients = label.NutrientCount();
    ASSERT_GT(nutrients, 0);
    Publish(QStringLiteral("Cabbage.docx"));
    ASSERT_NE(Tool(), nullptr);
    QTest::mouseClick(Button(QStringLiteral("NIP")), Qt::LeftButton);
    ASSERT_EQ(Document()->TableCount(), 1);
    const DocxTable panel = Document()->Table(1);
    ASSERT_EQ(panel.ColumnCount(), 2);
    // Without the two serving rows only the title and the column headings stand above the
    // nutrients, so the rows start at 3 and not at 5.
    ASSERT_EQ(panel.RowCount(), 2 + nutrients);
    EXPECT_EQ(CellText(panel, 1, 1), QStringLiteral("NUTRITION INFORMATION"));
    EXPECT_EQ(CellText(panel, 2, 1), QString());
    EXPECT_EQ(panel.Cell(2, 2).Range().Text(), QStringLiteral("Average Quantity per 100g \a"));
    for (int32_t k = 1; k <= nutrients; ++k) {
        // The label counts its nutrients from 0 and the table its rows from 1, hence k - 1 for the
        // one and 2 + k for the other.
        const QString id = QString::number(label.NutrientId(k - 1));
        EXPECT_EQ(BookmarkNames(panel.Row(2 + k).Range()),
                  (QStringList{QStringLiteral("NIP_N_") + id, QStringLiteral("NIP_PER100_") + id}))
            << k;
        // The cell is compared with the label's own value, so the two displays cannot differ in
        // rounding or units.
        EXPECT_EQ(CellText(panel, 2 + k, 2), label.NutrientPer100gValue(k - 1).trimmed()) << k;
        EXPECT_NE(CellText(panel, 2 + k, 2), QStringLiteral("?")) << k;
    }
    EXPECT_FALSE(Text().contains(QStringLiteral("Serving"))) << Text().toStdString();
    EXPECT_EQ(messages.Count(), 0);
}

// A food record has no nutrient rows to offer, yet the panel's four heading rows are still made.
// The second part puts the caret into that table and repeats the command: a table inside a table
// is refused with a message, and the count stays at 1.
TEST_F(Word97PublisherPanelTest, PanelOfAnotherDocumentTypeHasTheHeadingRowsOnlyAndNoneGoesIntoATable)
{
    OpenFoodRecord();
    // The test uses a model of its own and no tool window, so it has to open and close the update
    // bracket itself, as the window's commands otherwise do.
    Word97PublisherModel model;
    const DocxDocumentPtr document = BeginCommand(model);
    model.InsertNIP();
    ASSERT_EQ(document->TableCount(), 1);
    EXPECT_EQ(document->Table(1).RowCount(), 4);

    DocxRange inTable = document->Table(1).Cell(4, 2).Range();
    inTable.Collapse(false);
    inTable.Select();
    model.InsertNIP();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), Word97PublisherModel::kTableInTable);
    EXPECT_EQ(document->TableCount(), 1);
    model.EndWordUpdate();
}

// ---- Serves, yield and person ---------------------------------------------------------------

TEST_F(Word97PublisherPanelTest, ServesMenuInsertsTheWeightWithItsUnitAndTheCaptionedBlock)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    QTest::mouseClick(Button(QStringLiteral("SERVES")), Qt::LeftButton);
    Choose(tool->ServesMenu(), QStringLiteral("ServesWeightCmd"));
    const QString weight = Value(QStringLiteral("SERVEWT"));
    // The single command puts a blank between the weight and its unit, whereas the captioned block
    // below writes the "g" directly behind the number. The yield commands have it the other way
    // round.
    EXPECT_EQ(Text(), weight + QStringLiteral(" g"));

    const DocxDocumentPtr document = Document();
    document->Content().SetText(QString());
    document->Range(0, 0).Select();
    // Clearing the text alone may leave the bookmarks. They have to be gone, because an item whose
    // bookmark exists is inserted as a REF field and not as a bookmarked value. Deleting number 1
    // until none is left avoids skipping any as the rest move up.
    while (document->BookmarkCount() > 0)
        document->Bookmark(1).Delete();
    QTest::mouseClick(Button(QStringLiteral("SERVES")), Qt::LeftButton);
    Choose(tool->ServesMenu(), QStringLiteral("ServesWithCaptionsCmd"));
    const QString number = Value(QStringLiteral("SERVENUM"));
    EXPECT_EQ(Text(), QStringLiteral("Number of Serves:\t") + number + QStringLiteral("\rServe Weight:\t") + weight +
                          QStringLiteral("g\r"));
    // The bookmark covers the number without the unit, so a reference to the weight elsewhere
    // brings the bare figure.
    EXPECT_EQ(document->Bookmark(QStringLiteral("SERVEWT")).Range().Text(), weight);

    // A second number of serves refers to the first.
    QTest::mouseClick(Button(QStringLiteral("SERVES")), Qt::LeftButton);
    Choose(tool->ServesMenu(), QStringLiteral("ServesNumberCmd"));
    EXPECT_EQ(RefNames(document->Content()), QStringList{"SERVENUM"});
    // The count is still the block's two, SERVENUM and SERVEWT; the third insertion added a field
    // and no bookmark.
    EXPECT_EQ(document->BookmarkCount(), 2);
    EXPECT_EQ(messages.Count(), 0);
}

// The yield items follow one another without a blank: the second command starts at the caret that
// the first left behind its unit, giving the weight, "g", the percentage and "%" in one run.
TEST_F(Word97PublisherPanelTest, YieldMenuPutsTheUnitRightAfterTheItemAndItsBlockEndsOnAnEmptyParagraph)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    const QString weight = Value(QStringLiteral("YIELDW"));
    const QString percent = Value(QStringLiteral("YIELDP"));
    QTest::mouseClick(Button(QStringLiteral("YIELD")), Qt::LeftButton);
    Choose(tool->YieldMenu(), QStringLiteral("YieldWeightCmd"));
    EXPECT_EQ(Text(), weight + QStringLiteral("g"));
    QTest::mouseClick(Button(QStringLiteral("YIELD")), Qt::LeftButton);
    Choose(tool->YieldMenu(), QStringLiteral("YieldPercentCmd"));
    EXPECT_EQ(Text(), weight + QStringLiteral("g") + percent + QStringLiteral("%"));

    const DocxDocumentPtr document = Document();
    document->Content().SetText(QString());
    document->Range(0, 0).Select();
    while (document->BookmarkCount() > 0)
        document->Bookmark(1).Delete();
    QTest::mouseClick(Button(QStringLiteral("YIELD")), Qt::LeftButton);
    Choose(tool->YieldMenu(), QStringLiteral("YieldWithCaptionsCmd"));
    const QString block = QStringLiteral("Yield Weight:\t") + weight + QStringLiteral(" g\rYield Percent:\t") + percent +
                          QStringLiteral("%\r");
    EXPECT_EQ(Text(), block);
    // Positions count from 0, so the length of the block is the position right behind its last
    // paragraph mark. The caret stands there with nothing selected, ready for the next paragraph.
    EXPECT_EQ(document->Selection().Start(), block.size()) << "a new empty paragraph";
    EXPECT_EQ(document->Selection().End(), block.size());
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(Word97PublisherPanelTest, AtAnEndOfRowMarkTheServesAndYieldItemsAreRefused)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    const DocxDocumentPtr document = Document();
    const DocxTable table = document->AddTable(document->Range(0, 0), 1, 2);
    DocxRange rowEnd = table.Row(1).Range();
    // The caret stands directly before the end-of-row mark, behind the last cell.
    rowEnd.SetRange(rowEnd.End() - 1, rowEnd.End() - 1);
    const QString before = document->Content().Text();
    // The captioned blocks are in the list because they write text of their own besides the items.
    // They must check the position before the first caption, or a caption would be left behind
    // when the item is refused.
    for (const char* item : {"ServesWeightCmd", "ServesWithCaptionsCmd", "YieldWeightCmd", "YieldPercentCmd", "YieldWithCaptionsCmd"}) {
        // The position is selected anew for each command, so that one command's effect on the
        // selection cannot decide the result of the next.
        rowEnd.Select();
        tool->MenuItem(QString::fromLatin1(item))->trigger();
        ASSERT_EQ(messages.Count(), 1) << item;
        EXPECT_EQ(messages.Last().text, QStringLiteral("Unable to insert data at end of table.")) << item;
        // The list is emptied after each command, so a count of 1 means one message per command,
        // including the blocks that insert several items.
        messages.Clear();
    }
    EXPECT_EQ(document->Content().Text(), before);
    EXPECT_EQ(document->BookmarkCount(), 0);
    // A refusal is an ordinary outcome and not an error: the tool window stays attached to the
    // session, unlike after a failure that goes through ReportFormError.
    EXPECT_TRUE(tool->Model().IsWordAlive());
}

TEST_F(Word97PublisherPanelTest, PersonMenuHasThirteenItemsOfWhichAllDetailsAloneInserts)
{
    OpenFoodRecord();
    Word97PublisherToolWindow* tool = Publish(QStringLiteral("Monday.docx"));
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(tool->PersonMenu()->actions().size(), 13);
    EXPECT_EQ(tool->PersonMenu()->actions().first()->text(), QStringLiteral("All &Details"));
    EXPECT_EQ(tool->PersonMenu()->actions().last()->text(), QStringLiteral("BM&R (kcals)"));
    // The twelve other entries are triggered first, while the document is empty, so any text they
    // inserted would show. Entry 0 then inserts the whole line as one item under a single
    // bookmark.
    for (int i = 1; i < 13; ++i)
        tool->MenuItem(QStringLiteral("PDetailCmd%1").arg(i))->trigger();
    EXPECT_EQ(Text(), QString());
    tool->MenuItem(QStringLiteral("PDetailCmd0"))->trigger();
    EXPECT_EQ(Text(), QStringLiteral("Male, 25years, 75kg, 180cm, Light Activity "));
    EXPECT_EQ(BookmarkNames(Document()->Content()), QStringList{"PDETAIL"});
}

// ---- Routines without a caller --------------------------------------------------------------

TEST_F(Word97PublisherPanelTest, StoredGraphDocumentIsPastedAtTheSelectionAndLeftAsItWas)
{
    // The routine builds the path from the application folder, "Word/Graphs" and the graph's name,
    // so "RDIs" has to be found as RDIs.docx in this place once SetAppFolder has been called.
    QDir(folder).mkpath(QStringLiteral("Word/Graphs"));
    const QString stored = PathOf(QStringLiteral("Word/Graphs/RDIs.docx"));
    DocxDocumentPtr source = DocxDocument::New();
    source->Range(0, 0).SetText(QStringLiteral("Vitamins against the RDI"));
    Word97GraphSheet sheet;
    sheet.kind = QStringLiteral("RDIs");
    const QByteArray picture = Word97PublisherModel::GraphPicture(sheet);
    source->AddPicture(source->Range(0, 0), picture, Word97PublisherModel::kGraphWidth, Word97PublisherModel::kGraphHeight,
                       sheet.ToText());
    source->SaveAs(stored);
    // The time is taken after the save and compared after the paste; it would change if the stored
    // document were written back when it is closed.
    const QDateTime written = QFileInfo(stored).lastModified();
    GlobalX::SetAppFolder(folder);
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    Word97PublisherModel& model = tool->Model();
    // No command of the tool window runs PasteGraphDocument, so the test supplies the bracket that
    // gives the model its working document.
    model.BeginWordUpdate();
    model.PasteGraphDocument(QStringLiteral("RDIs"));
    model.EndWordUpdate();
    EXPECT_TRUE(Text().contains(QStringLiteral("Vitamins against the RDI"))) << Text().toStdString();
    EXPECT_EQ(Session()->Count(), 1) << "the stored document is no document of the session";
    EXPECT_EQ(QFileInfo(stored).lastModified(), written);
    // Its picture comes along into the published document's own package.
    Document()->Save();
    const DocxDocumentPtr read = DocxDocument::Open(Document()->FullName());
    ASSERT_EQ(read->Pictures().size(), 1);
    EXPECT_EQ(read->Pictures().first().altText, sheet.ToText());
    EXPECT_EQ(Docx::Package::Read(Document()->FullName()).Part(read->Pictures().first().part), picture);
}

TEST_F(Word97PublisherPanelTest, BookmarkReferenceIsARefFieldFollowedByABlankWhenAsked)
{
    Word97PublisherToolWindow* tool = Publish();
    ASSERT_NE(tool, nullptr);
    // The button inserts the bookmarked item and a blank behind it. The reference needs that
    // bookmark, and the blank explains the text "Apple pie Apple pie " after the first one.
    QTest::mouseClick(Button(QStringLiteral("DOCNAME")), Qt::LeftButton);
    Word97PublisherModel& model = tool->Model();
    model.BeginWordUpdate();
    const DocxDocumentPtr document = model.WordDoc;
    // An empty range means the current selection, here the caret behind the first item. The last
    // argument adds the blank that is missing after the second reference.
    const DocxField field = model.InsertBookmarkReference(document, QStringLiteral("DOCNAME"), DocxRange(), true);
    EXPECT_EQ(Word97PublisherModel::GetRefFieldName(field), QStringLiteral("DOCNAME"));
    EXPECT_EQ(Text(), QStringLiteral("Apple pie Apple pie "));
    // The document has grown by the first reference, so the end position is worked out only now;
    // it lies just before the final paragraph mark.
    DocxRange end = document->Range(document->Length() - 1, document->Length() - 1);
    model.InsertBookmarkReference(document, QStringLiteral("DOCNAME"), end, false);
    EXPECT_EQ(Text(), QStringLiteral("Apple pie Apple pie Apple pie"));
    EXPECT_EQ(document->FieldCount(), 2);

    // An empty range belongs to no document and has to give false instead of failing.
    EXPECT_FALSE(Word97PublisherModel::IsInTable(DocxRange()));
    EXPECT_FALSE(Word97PublisherModel::IsInTable(document->Range(0, 0)));
    const DocxTable table = document->AddTable(end, 1, 1);
    EXPECT_TRUE(Word97PublisherModel::IsInTable(table.Cell(1, 1).Range()));
    model.EndWordUpdate();
}

// The runs of word/document.xml in the colour, their texts joined.
QString RunsInColour(const QString& docx, const QString& colour)
{
    const QString kWordNs = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
    QXmlStreamReader reader(QString::fromUtf8(Docx::Package::Read(docx).Part(QStringLiteral("word/document.xml"))));
    QString texts;
    bool inColour = false;
    while (!reader.atEnd()) {
        reader.readNext();
        // Tokens outside the main Word namespace are passed over, among them plain text, which
        // carries no namespace; the wanted text is fetched whole by readElementText at its own
        // element.
        if (reader.namespaceUri() != kWordNs)
            continue;
        // The flag is cleared at the start of each run, because a run without a colour element has
        // the default colour. It also discards a colour set for a paragraph mark before the run.
        // Within a run the properties come ahead of the text, so the flag is settled by the time
        // the text is met.
        if (reader.isStartElement() && reader.name() == QLatin1String("r"))
            inColour = false;
        else if (reader.isStartElement() && reader.name() == QLatin1String("color"))
            inColour = reader.attributes().value(kWordNs, QLatin1String("val")) == colour;
        else if (reader.isStartElement() && reader.name() == QLatin1String("t") && inColour)
            texts += reader.readElementText();
    }
    return texts;
}

// A recipe with a row whose food cannot be found: the published panel says
// so above it in the label's red, and the Contains statement is followed by
// the allergens whose status is unknown, in red as well, as the label
// window shows them; the grams typed for the food weigh the serve and
// place it in the statement.
TEST_F(Word97PublisherPanelTest, UnfoundFoodIsNamedInRedAboveThePanelAndUnknownAllergensFollowTheStatement)
{
    const int32_t salad = db->docid(QStringLiteral("Tomato and cucumber salad"));
    ASSERT_GT(salad, 0);
    // The row goes straight into the table because its food id has no food behind it. It has to be
    // there before OpenDoc loads the recipe.
    db->DB()->Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty, FoodID) VALUES (?, 6, 'jackfruit', '80 g', 999999)"),
                      QVariantList{salad});
    window->OpenDoc(salad);
    Publish(QStringLiteral("Tomato salad.docx"));
    ASSERT_NE(Tool(), nullptr);
    const QString unfound = QStringLiteral("Nutrition information unavailable: jackfruit cannot be found.");
    EXPECT_EQ(Value(Word97PublisherModel::kUnfoundFoodsItem), unfound);
    // The row's typed 80 g count: (200 + 100 + 30 + 10 + 10 + 80) g in two serves.
    EXPECT_EQ(Value(QStringLiteral("SERVINGSIZE")), QStringLiteral("215g"));
    // The statement lists by falling weight, so 80 g puts the jackfruit between the cucumber at
    // 100 g and the onions at 30 g.
    EXPECT_EQ(Value(QStringLiteral("INGREDIENTSTATEMENT")),
              QStringLiteral("Tomatoes, Cucumber, Jackfruit, Onions, Olive Oil, Vinegar"));
    // The order of the two clicks fixes the order in the document, the panel with its notice first
    // and then the statement, and with it the order of the red texts compared below.
    QTest::mouseClick(Button(QStringLiteral("NIP")), Qt::LeftButton);
    QTest::mouseClick(Button(QStringLiteral("CAS")), Qt::LeftButton);
    const QString unknown = Value(Word97PublisherModel::kUnknownAllergensItem).trimmed();
    EXPECT_TRUE(unknown.startsWith(QStringLiteral("Unknown"))) << unknown.toStdString();
    const QString text = Text();
    // indexOf gives -1 for a missing text, which would also be smaller than the panel's position,
    // so presence is checked before order.
    EXPECT_GE(text.indexOf(unfound), 0) << text.toStdString();
    EXPECT_LT(text.indexOf(unfound), text.indexOf(Word97PublisherModel::kNutritionInformation)) << "above the panel";
    ASSERT_EQ(Document()->TableCount(), 1);
    Document()->Save();
    // The two notices have to be all the red text in the document; a heading or statement that
    // took over the colour would appear in between.
    EXPECT_EQ(RunsInColour(Document()->FullName(), QStringLiteral("FF0000")).trimmed(), unfound + unknown);
    EXPECT_EQ(messages.Count(), 0);
    Session()->View()->Refresh();
    TestSupport::SaveScreenshot(Session()->View(), QStringLiteral("DocxView-panel-unfound-food"));
}

}  // namespace
