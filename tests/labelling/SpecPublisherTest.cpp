// SpecPublisher: the label rows of one stored product
// document replaced in its own database's label tables, or those of every
// document of the folders marked for label publishing.

#include "labelling/SpecPublisher.h"

#include "controls/ProgressBarEx.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"
#include "labelling/LabelPublishingFixture.h"
#include "labelling/LabellingRun.h"

namespace LabelPublishingTest {
namespace {

// The database control a document window binds its document through.
class Control : public DocumentDatabaseControl {
public:
    // Takes a share in the ownership of the database, so the control can hand it out through
    // DBClass() for as long as it exists.
    explicit Control(std::shared_ptr<::DBClass> db) : m_db(std::move(db)) {}
    std::shared_ptr<::DBClass> DBClass() const override { return m_db; }
    int32_t templatesfolderid() const override { return kTemplates; }

private:
    std::shared_ptr<::DBClass> m_db;
};

// Most tests first publish every label row and overwrite one column with 'earlier', then run the
// publisher under test. A row that shows a computed serve again was rewritten, and a row that
// still says 'earlier' was left alone.
class SpecPublisherTest : public LabelPublishingTestBase {
protected:
    void SetUp() override
    {
        LabelPublishingTestBase::SetUp();
        // The base SetUp has to run first, since it provides db. A test that skips PublishAndMark
        // starts from these tables with no rows in them.
        db->CreateLabelInfoTables(*db->DB(), false);
    }

    // The record of a labelling publication, each label row's ServeSize
    // then marked, so that a rewritten row shows.
    void PublishAndMark()
    {
        // An ASSERT inside this helper ends only the helper, not the test that called it. Callers
        // therefore wrap it in ASSERT_NO_FATAL_FAILURE, as they do OpenDocument.
        LabellingRun::Targets targets;
        targets.destination = db->DB().get();
        ASSERT_EQ(LabellingRun::Run(*db, targets), LabellingRun::Outcome::Completed);
        Execute(QStringLiteral("UPDATE kv_labels SET ServeSize='earlier'"));
        Execute(QStringLiteral("UPDATE kv_labelnutrients SET PerServe='earlier'"));
    }

    // Opens the stored document, bound to the database.
    void OpenDocument(int32_t id)
    {
        // Binding comes before OpenDoc, which takes only the id and so needs a database to read
        // from.
        doc.SetDB2(db);
        bool opened = false;
        doc.OpenDoc(id, false, true, opened);
        ASSERT_TRUE(opened);
    }

    QStringList Labels(const char* column)
    {
        // Sorting by DocID fixes the positions in the result: kScone (100), kPie (101), kMilk
        // (102). Expected lists in the tests rely on this order.
        return Column(*db->DB(), QStringLiteral("SELECT * FROM kv_labels ORDER BY DocID"), QString::fromLatin1(column));
    }
    QStringList Panel(int32_t docId, const char* column)
    {
        return Column(*db->DB(), QStringLiteral("SELECT * FROM kv_labelnutrients WHERE DocID=%1 ORDER BY SeqNo").arg(docId),
                      QString::fromLatin1(column));
    }

    std::string Shown() const
    {
        // Last() is read only when a message exists, so this can be streamed into a failure text
        // even when none was shown.
        return messages.Count() ? TestSupport::Unwrapped(messages.Last().text).toStdString() : std::string();
    }

    SpecPublisher publisher;
    DocumentClass doc;
    // Starts as true so that a later EXPECT_FALSE proves the publisher cleared it.
    bool flag = true;
};

TEST_F(SpecPublisherTest, UpdateXXReplacesTheDocumentsRowsAndLeavesEveryOtherDocuments)
{
    ASSERT_NO_FATAL_FAILURE(PublishAndMark());
    ASSERT_NO_FATAL_FAILURE(OpenDocument(kScone));
    EXPECT_EQ(publisher.UpdateXX(*db, doc, flag, nullptr), QVariant());
    EXPECT_FALSE(flag);
    // Still three rows: the scone's old row was removed before the new one was written, not joined
    // by a second.
    EXPECT_EQ(Labels("DocID"), (QStringList{QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102")}));
    // Only the first position has lost its mark, so the other two documents' label rows were not
    // touched.
    EXPECT_EQ(Labels("ServeSize"), (QStringList{QStringLiteral("55g"), QStringLiteral("earlier"), QStringLiteral("earlier")}));
    // A serve of 55 g: 12.5 g x 0.55 and 5.1234 g x 0.55 a 100 g; the second row holds no value.
    EXPECT_EQ(Panel(kScone, "PerServe"), (QStringList{QStringLiteral("6.9g"), QStringLiteral("?"), QStringLiteral("2.8g")}));
    EXPECT_EQ(Panel(kScone, "SeqNo"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // The pie's three panel rows keep their mark, which shows that the nutrient rows are also
    // replaced by document and not for the whole table.
    EXPECT_EQ(Panel(kPie, "PerServe"), QStringList(3, QStringLiteral("earlier")));
    // The columns this publisher leaves unset, the folder among them.
    const QString scone = QStringLiteral("SELECT * FROM kv_labels WHERE DocID=100");
    for (const char* column : {"Folder", "DatePublished", "RefID3", "NetWeightStatement", "ShelfLifeWords"})
        EXPECT_EQ(Column(*db->DB(), scone, QString::fromLatin1(column)), QStringList{QStringLiteral("NULL")}) << column;
    // The name is filled in the same row, so the NULLs above belong to those columns and not to a
    // row left blank.
    EXPECT_EQ(Column(*db->DB(), scone, QStringLiteral("DocName")), QStringList{QStringLiteral("Cheese scone")});
    EXPECT_EQ(messages.Count(), 0) << Shown();
}

TEST_F(SpecPublisherTest, ADocumentWithoutPanelNutrientsGetsItsLabelRowOnly)
{
    SetPanel({});
    ASSERT_NO_FATAL_FAILURE(OpenDocument(kMilk));
    publisher.UpdateXX(*db, doc, flag, nullptr);
    // The tables were empty before this call, so the single row comes from it: a document with no
    // nutrient rows must still get its label row.
    EXPECT_EQ(Labels("DocID"), QStringList{QStringLiteral("102")});
    EXPECT_TRUE(Panel(kMilk, "DocID").isEmpty());
}

TEST_F(SpecPublisherTest, TablesWithoutTheLaterColumnsTakeTheRowsAndADateColumnIsFilled)
{
    // Label tables may lack these three columns. The publisher has to leave them out instead of
    // failing, and the row must still arrive.
    for (const char* column : {"Description", "Footer", "PreparationInstructions"})
        Execute(QStringLiteral("ALTER TABLE kv_labels DROP COLUMN ") + QString::fromLatin1(column));
    ASSERT_NO_FATAL_FAILURE(OpenDocument(kScone));
    publisher.UpdateXX(*db, doc, flag, nullptr);
    EXPECT_EQ(Labels("DocID"), QStringList{QStringLiteral("100")});
    EXPECT_EQ(Panel(kScone, "DocID").size(), 3);
    // A panel table with the date column dates every row of the run.
    Execute(QStringLiteral("ALTER TABLE kv_labelnutrients ADD COLUMN DatePublished DATETIME"));
    // A second run over the same document. The count of three below, not six, shows that the rows
    // of the first run were replaced.
    publisher.UpdateXX(*db, doc, flag, nullptr);
    const QStringList dates = Panel(kScone, "DatePublished");
    ASSERT_EQ(dates.size(), 3);
    // Checking the first date against NULL matters, because three NULLs would also pass the
    // equality count that follows.
    EXPECT_NE(dates.at(0), QStringLiteral("NULL"));
    EXPECT_EQ(dates.count(dates.at(0)), 3);
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(SpecPublisherTest, AMissingWideNutrientColumnRollsTheWholeReplacementBack)
{
    ASSERT_NO_FATAL_FAILURE(PublishAndMark());
    // The wide label table has columns named after each nutrient. This builds one of those names
    // from the third nutrient, trimmed, plus a suffix.
    const QString wide = db->Nutrients()->Item2(3)->ORIGINALNAME.trimmed() + QStringLiteral("_Per100ml");
    // The brackets let the SQL accept a column name that contains spaces or other special
    // characters.
    Execute(QStringLiteral("ALTER TABLE kv_labels DROP COLUMN [") + wide + QLatin1Char(']'));
    ASSERT_NO_FATAL_FAILURE(OpenDocument(kScone));
    publisher.UpdateXX(*db, doc, flag, nullptr);
    // The scone's own old row is back as well, with its mark. Had only the insert failed and the
    // delete stood, the list would hold two entries.
    EXPECT_EQ(Labels("ServeSize"), QStringList(3, QStringLiteral("earlier")));
    EXPECT_EQ(Panel(kScone, "PerServe"), QStringList(3, QStringLiteral("earlier")));
    // The failure reaches the user as exactly one message, which must name both the document and
    // the database.
    ASSERT_EQ(messages.Count(), 1);
    const QString shown = TestSupport::Unwrapped(messages.Last().text);
    EXPECT_TRUE(shown.contains(QStringLiteral("Cheese scone")) && shown.contains(db->databasepath())) << shown.toStdString();
}

TEST_F(SpecPublisherTest, UpdateAllRewritesTheMarkedFoldersDocumentsInNameOrder)
{
    ASSERT_NO_FATAL_FAILURE(PublishAndMark());
    // Templates and Deleted Items marked too: their documents still stay out.
    Execute(QStringLiteral("UPDATE Folders SET IsPublishedForLabels=True WHERE ID IN (?, ?)"), {kTemplates, kDeletedItems});
    ProgressBarEx bar;
    EXPECT_EQ(publisher.UpdateAll(*db, flag, bar), QVariant());
    EXPECT_FALSE(flag);
    // In the order written: by name.
    EXPECT_EQ(Column(*db->DB(), QStringLiteral("SELECT * FROM kv_labels"), QStringLiteral("DocName")),
              (QStringList{QStringLiteral("Apple pie"), QStringLiteral("Cheese scone"), QStringLiteral("Milk")}));
    // All three marks are gone, so each document was rewritten in this one run.
    EXPECT_EQ(Labels("ServeSize"), QStringList(3, QStringLiteral("55g")));
    // Here the folder name is filled, while UpdateXX on a single document leaves that column NULL.
    EXPECT_EQ(Labels("Folder"), (QStringList{QStringLiteral("Bakery"), QStringLiteral("Bakery"), QStringLiteral("Dairy")}));
    // The bar ends at one step for each document published, three in all.
    EXPECT_EQ(bar.value(), 3);

    // With no folder marked there is nothing to write, yet the run must still clear the rows of
    // the run before it, in both tables.
    Execute(QStringLiteral("UPDATE Folders SET IsPublishedForLabels=False"));
    publisher.UpdateAll(*db, flag, bar);
    EXPECT_TRUE(Labels("DocID").isEmpty());
    EXPECT_TRUE(Column(*db->DB(), QStringLiteral("SELECT * FROM kv_labelnutrients"), QStringLiteral("DocID")).isEmpty());
    // The bar must end full even when no document was processed.
    EXPECT_EQ(bar.value(), bar.Max());
}

// A document window's document goes through its database control.
TEST_F(SpecPublisherTest, PublishingFromADocumentUsesTheDatabaseOfItsControl)
{
    ASSERT_NO_FATAL_FAILURE(PublishAndMark());
    Control control(db);
    // The document gets its database through the control here, not directly through SetDB2 as in
    // OpenDocument.
    doc.SetDB(&control);
    bool opened = false;
    doc.OpenDoc(kPie, false, true, opened);
    ASSERT_TRUE(opened);
    publisher.PublishSpecificationFromDoc(&doc);
    // Only the second position, the pie's, is rewritten. PublishSpecificationFromDoc is given no
    // database, so the row can only have reached this one through the document.
    EXPECT_EQ(Labels("ServeSize"), (QStringList{QStringLiteral("earlier"), QStringLiteral("55g"), QStringLiteral("earlier")}));
}

}  // namespace
}  // namespace LabelPublishingTest
