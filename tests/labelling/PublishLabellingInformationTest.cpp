// The labelling publisher as the food database's upgrade report uses it:
// the label changes against a label database as HTML fragments.

#include "labelling/PublishLabellingInformation.h"

#include "labelling/LabelPublishingFixture.h"

#include "core/GlobalX.h"
#include "data/KvsTestFiles.h"

#include <QListWidget>
#include <QTextStream>

namespace LabelPublishingTest {
namespace {

// A progress display with nothing on screen: SetMax keeps the last maximum, Increment counts its
// calls and Start does nothing. The tests keep it on the stack, so a publisher may use the pointer
// only while that object lives.
struct Bar : DBClass::ProgressSteps {
    void SetMax(int32_t value) override { max = value; }
    void Start() override {}
    void Increment() override { ++steps; }
    int32_t max = 0;
    int steps = 0;
};

TEST(PublishLabellingInformation, RegisteredItIsThePublisherTheFoodDatabaseMakes)
{
    // Registration goes into a factory shared by the whole process, so the test has to undo it
    // before it ends.
    PublishLabellingInformation::Register();
    const std::unique_ptr<LabellingPublisher::Publisher> made = LabellingPublisher::Create();
    // Create returns the base type, so the cast tells which publisher was made. A null pointer
    // would cast to null and fail here as well.
    EXPECT_NE(dynamic_cast<PublishLabellingInformation*>(made.get()), nullptr);
    // An empty factory takes the registration back, which keeps later tests in this process from
    // being handed this publisher. With no factory, Create answers null rather than failing.
    LabellingPublisher::SetFactory({});
    EXPECT_EQ(LabellingPublisher::Create(), nullptr);
}

TEST(PublishLabellingInformation, InitKeepsTheDatabaseAndTheBar)
{
    DBClass db;
    Bar bar;
    PublishLabellingInformation publisher;
    publisher.Init(db, &bar);
    // Addresses are compared: the publisher works on the caller's own database object, not on a
    // copy, so the caller must keep it alive.
    EXPECT_EQ(publisher.Database(), &db);
    EXPECT_EQ(publisher.ProgressBar(), &bar);
    // No progress object with a parent: nothing can cancel.
    EXPECT_FALSE(publisher.IsCancel());
    // Init may be called again on the same publisher, and a null bar is a valid argument that
    // IsCancel must cope with.
    publisher.Init(db, nullptr);
    EXPECT_FALSE(publisher.IsCancel());
}

TEST(PublishLabellingInformation, EscapeMakesTextSafeForHtml)
{
    EXPECT_EQ(PublishLabellingInformation::escape(QStringLiteral("a<b & c")), QStringLiteral("a&lt;b &amp; c"));
    // Text that already looks escaped is escaped again, so the reader sees exactly what was
    // stored. The ampersand must not be replaced after the other characters, or "<" would turn
    // into "&amp;lt;".
    EXPECT_EQ(PublishLabellingInformation::escape(QStringLiteral("&amp;")), QStringLiteral("&amp;amp;"));
    EXPECT_EQ(PublishLabellingInformation::escape(QStringLiteral("\"x\">")), QStringLiteral("&quot;x&quot;&gt;"));
}

TEST(PublishLabellingInformation, IsLikeMatchesWildcards)
{
    // The star takes any run of characters, here " Scone", and the lower-case pattern shows that
    // case is ignored.
    EXPECT_TRUE(PublishLabellingInformation::IsLike(QStringLiteral("Cheese Scone"), QStringLiteral("cheese*")));
    // Taken one character at a time: "?" accepts "A", "#" needs a digit and gets "1", and "[a-c]"
    // accepts "b". The next check negates the set with "!", so the same "b" is refused.
    EXPECT_TRUE(PublishLabellingInformation::IsLike(QStringLiteral("A1b"), QStringLiteral("?#[a-c]")));
    EXPECT_FALSE(PublishLabellingInformation::IsLike(QStringLiteral("A1b"), QStringLiteral("?#[!a-c]")));
    // The pattern must cover the whole text. "Sc" without a star is not a prefix search.
    EXPECT_FALSE(PublishLabellingInformation::IsLike(QStringLiteral("Scone"), QStringLiteral("Sc")));
}

// Each report test works in two steps: StoredLabels publishes the current labels and alters that
// copy, then Report compares it with the food database. The altered copy is therefore the old side
// of each difference, and the untouched food database the new side.
class RegressionReportTest : public LabelPublishingTestBase {
protected:
    // A label database beside the food database, as an earlier version left
    // it: the current labels published, then the changes made.
    QString StoredLabels(const std::function<void(MyDatabase&)>& change)
    {
        // The path is built separately from the destination, so this file name must stay the same
        // as the one given to NewDestination.
        const QString file = QFileInfo(path).absolutePath() + QStringLiteral("/Foods.KV3L");
        auto stored = NewDestination(QStringLiteral("Foods.KV3L"));
        LabellingRun::Targets targets;
        targets.destination = stored.get();
        targets.selection = LabellingRun::Selection::WholeDatabase;
        // This must be an EXPECT: the ASSERT macros return without a value and cannot be used in a
        // function that returns a string.
        EXPECT_EQ(LabellingRun::Run(*db, targets), LabellingRun::Outcome::Completed);
        change(*stored);
        // The changes are complete and the file is closed before its path is handed out, because
        // the comparison opens it anew.
        stored->CloseDB();
        return file;
    }

    QStringList Report(const QString& file)
    {
        PublishLabellingInformation publisher;
        publisher.Init(*db, nullptr);
        QString text;
        QTextStream stream(&text);
        Bar bar;
        publisher.GenerateRegressionReport(file, stream, &bar);
        stream.flush();
        // Splitting at each line end leaves empty entries, such as the one after the last line.
        // Removing them makes an empty report an empty list, and lets tests address lines by
        // position.
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        return lines;
    }
};

TEST_F(RegressionReportTest, UnchangedLabelsWriteNothing)
{
    EXPECT_TRUE(Report(StoredLabels([](MyDatabase&) {})).isEmpty());
}

TEST_F(RegressionReportTest, ChangedValuesBecomeRowsUnderTheirFolderAndDocument)
{
    const QString file = StoredLabels([](MyDatabase& d) {
        // Blanks and line breaks alone are no change; nor is an empty stored label name.
        d.Execute(QStringLiteral("UPDATE kv_labels SET ServesPerPack=' 4', LabelName=NULL WHERE DocID=101"));
        // The column IsPer100ML is reported under the label IsShowPer100ml, so the row label
        // cannot be taken from the column name.
        d.Execute(QStringLiteral("UPDATE kv_labels SET ServeSize='50g', IsPer100ML=True, RefID='OLD' WHERE DocID=100"));
        d.Execute(QStringLiteral("UPDATE kv_labelnutrients SET RefID='OLDER' WHERE DocID=100"));
    });
    const QStringList lines = Report(file);
    // Six lines are one folder heading, one document heading, three change rows and the closing
    // table tag. Document 101 adds none. The check has to stop the test, since the lines are then
    // read by index.
    ASSERT_EQ(lines.size(), 6) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("<p class=DocumentName><b>BAKERY</b></p>"));
    // The heading is a small table of its own, and the same line opens the table for the change
    // rows, which the last line closes.
    EXPECT_EQ(lines.at(1), QStringLiteral("<table valign=top>    <tr><td><p class=DocumentName><b>Cheese scone (Bakery)"
                                          "</b></p></td></tr></table><table valign=top>"));
    // The rows come in the comparison's own order: RefID is first although the update set
    // ServeSize first.
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("<tr><td valign=top><p><i>RefID</i></p></td><td><p>")));
    // The "<" after the value pins its end, so the nutrient rows' "OLDER" would not pass for
    // "OLD".
    EXPECT_TRUE(lines.at(2).contains(QStringLiteral("OLD<")));
    EXPECT_TRUE(lines.at(3).startsWith(QStringLiteral("<tr><td valign=top><p><i>ServeSize</i>")));
    EXPECT_TRUE(lines.at(4).startsWith(QStringLiteral("<tr><td valign=top><p><i>IsShowPer100ml</i>")));
    // Both values must stand in the row: True from the stored label and False from the food
    // database.
    EXPECT_TRUE(lines.at(4).contains(QStringLiteral("True")));
    EXPECT_TRUE(lines.at(4).contains(QStringLiteral("False")));
    EXPECT_EQ(lines.at(5), QStringLiteral("</table>"));
    // One RefID row though the nutrient rows differ too; the stored tables have no index.
    EXPECT_EQ(lines.filter(QStringLiteral("<i>RefID</i>")).size(), 1);
    EXPECT_EQ(lines.last(), QStringLiteral("</table>"));
}

// What one change to Apple pie's stored label row reports: the labels of
// its change rows, none for a difference the comparison passes over.
struct StoredChange {
    // Used as the test's name suffix, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    // Joined into the SQL text as it is, so it has to be a plain column name.
    const char* column;
    const char* stored;  // null: Null
    std::vector<const char*> rows;
};

class RegressionReportCaseTest : public RegressionReportTest, public ::testing::WithParamInterface<StoredChange> {};

TEST_P(RegressionReportCaseTest, ReportsTheChangeRowsOfOneStoredValue)
{
    const StoredChange& c = GetParam();
    const QString file = StoredLabels([&](MyDatabase& d) {
        // A column name cannot be a bound parameter, so it is joined in. The value is bound, which
        // lets "Grandma's pie" through without quoting and turns a null pointer into a database
        // Null.
        d.Execute(QStringLiteral("UPDATE kv_labels SET ") + QString::fromLatin1(c.column) +
                      QStringLiteral("=? WHERE DocID=101"),
                  {c.stored ? QVariant(QString::fromUtf8(c.stored)) : QVariant()});
    });
    const QStringList lines = Report(file);
    QStringList labels;
    // Only change rows start with this prefix; headings and table tags are skipped. From
    // "<i>ServeSize</i>..." the first section drops everything up to "<i>" and the second keeps
    // "ServeSize".
    for (const QString& line : lines)
        if (line.startsWith(QStringLiteral("<tr><td valign=top><p><i>")))
            labels << line.section(QStringLiteral("<i>"), 1).section(QStringLiteral("</i>"), 0, 0);
    QStringList expected;
    for (const char* row : c.rows)
        expected << QString::fromUtf8(row);
    EXPECT_EQ(labels, expected) << lines.join(QLatin1Char('\n')).toStdString();
    if (!expected.isEmpty())
        EXPECT_TRUE(lines.join(QString()).contains(QStringLiteral("Apple pie (Bakery)")));
}

// The stored value is passed over when it differs from "4" only by blanks or line breaks, when the
// label name is Null, or when the statement merely repeats the document's name. A stored "?" is
// still a change once the value is known. Row labels are compared with case, hence "ServesperPack"
// for the column ServesPerPack.
INSTANTIATE_TEST_SUITE_P(
    Values, RegressionReportCaseTest,
    ::testing::Values(StoredChange{"blanksOnly", "ServesPerPack", " 4 ", {}},
                      StoredChange{"lineBreaksOnly", "ServesPerPack", "4\r\n", {}},
                      StoredChange{"emptyStoredLabelName", "LabelName", nullptr, {}},
                      StoredChange{"storedLabelNameDiffers", "LabelName", "Grandma's pie", {"LabelName"}},
                      StoredChange{"storedStatementIsTheDocumentsName", "IngredientStatement", "Apple pie", {}},
                      StoredChange{"anotherStatement", "IngredientStatement", "Apples, flour", {"IngredientStatement"}},
                      StoredChange{"servesPerPack", "ServesPerPack", "6", {"ServesperPack"}},
                      StoredChange{"storedUnknownNowKnown", "ServeSize", "?", {"ServeSize"}}),
    [](const ::testing::TestParamInfo<StoredChange>& info) { return info.param.name; });

// The publisher object's own publication leaves the country of origin, the
// date marking, the net weight and the panel rows' values to the table.
TEST_F(RegressionReportTest, ThePublishersOwnRowsLeaveTheColumnsItDoesNotFill)
{
    // The document gets real values first, so that the Nulls found later show columns left
    // unfilled and not a lack of data.
    Execute(QStringLiteral("UPDATE Documents SET CountryOfOrigin='AU', NetWeight=250 WHERE ID=?"), QVariantList{kScone});
    ASSERT_NO_FATAL_FAILURE(GiveMilkKnownValues());
    auto destination = NewDestination();
    // The table is made beforehand with one row, so the last check can tell that publishing clears
    // it.
    destination->Execute(QStringLiteral("CREATE TABLE kv_labelnutrients2 (DocID LONG)"));
    destination->Execute(QStringLiteral("INSERT INTO kv_labelnutrients2 (DocID) VALUES (1)"));
    PublishLabellingInformation publisher;
    publisher.Init(*db, nullptr);
    EXPECT_EQ(publisher.WriteLabellingData(destination.get(), QString(), nullptr, nullptr, nullptr, nullptr, false),
              LabellingRun::Outcome::Completed);
    MyDatabase& d = *destination;
    const QString scone = QStringLiteral("SELECT * FROM kv_labels WHERE DocID=100");
    EXPECT_EQ(Column(d, scone, QStringLiteral("DocName")), QStringList{QStringLiteral("Cheese scone")});
    EXPECT_EQ(Column(d, scone, QStringLiteral("Folder")), QStringList{QStringLiteral("Bakery")});
    EXPECT_EQ(Column(d, scone, QStringLiteral("RefID")), QStringList{QStringLiteral("S-1")});
    for (const char* column : {"CountryOfOrigin", "NetWeight", "NetWeightStatement", "ShelfLifeWords"})
        EXPECT_EQ(Column(d, scone, QString::fromLatin1(column)), QStringList{QStringLiteral("NULL")}) << column;
    // Only the presence of a date is checked, not its value.
    EXPECT_NE(Column(d, scone, QStringLiteral("DatePublished")), QStringList{QStringLiteral("NULL")});
    const QString panel = QStringLiteral("SELECT * FROM kv_labelnutrients WHERE DocID=100 ORDER BY SeqNo");
    EXPECT_EQ(Column(d, panel, QStringLiteral("SeqNo")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // Milk's panel has known values; its rows keep none of them.
    const QString milk = QStringLiteral("SELECT * FROM kv_labelnutrients WHERE DocID=102 ORDER BY SeqNo");
    // The printed text is known while the value columns stay Null. With no rows, value(0) would
    // give an empty string and pass, but the next check demands exactly three rows.
    EXPECT_NE(Column(d, milk, QStringLiteral("Per100g")).value(0), QStringLiteral("?"));
    for (const char* column : {"PerServeValue", "Per100gValue", "Per100mlValue"})
        EXPECT_EQ(Column(d, milk, QString::fromLatin1(column)), QStringList(3, QStringLiteral("NULL"))) << column;
    EXPECT_TRUE(Column(d, QStringLiteral("SELECT * FROM kv_labelnutrients2"), QStringLiteral("DocID")).isEmpty());
}

// The comparison shown in a list, without a report.
TEST_F(RegressionReportTest, AChangeListAloneShowsTheChangesOfEachChangedDocument)
{
    const QString file = StoredLabels([](MyDatabase& d) {
        d.Execute(QStringLiteral("UPDATE kv_labels SET ServesPerPack='6' WHERE DocID=102"));
    });
    // The caller opens the stored labels itself here and so also closes them, after the comparison
    // is done.
    auto stored = DAODBEngine::OpenDatabase(file, false, true, false, true, false);
    ASSERT_TRUE(stored);
    PublishLabellingInformation publisher;
    publisher.Init(*db, nullptr);
    QListWidget list;
    // With no destination nothing is published: the run only compares the food database with the
    // stored labels and fills the list.
    EXPECT_EQ(publisher.WriteLabellingData(nullptr, QString(), &list, nullptr, stored.get(), nullptr, true),
              LabellingRun::Outcome::Completed);
    stored->CloseDB();
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    // Tabs show the level: document, changed field, then its two values. Old is the 6 put into the
    // stored copy, New the 4 still in the food database.
    EXPECT_EQ(items, (QStringList{QStringLiteral("Milk:"), QStringLiteral("\tServesperPack"),
                                  QStringLiteral("\t\tOld=6"), QStringLiteral("\t\tNew=4")}));
    // The items carry the document's ID as user data, on the field line too, so a selected line
    // can be traced to its document.
    EXPECT_EQ(list.item(1)->data(Qt::UserRole).toInt(), kMilk);
}

TEST_F(RegressionReportTest, EveryProductDocumentIsComparedUnderOneHeadingPerFolder)
{
    // Without a WHERE clause each stored label differs, so no document can drop out for lack of a
    // change.
    const QString file = StoredLabels([](MyDatabase& d) {
        d.Execute(QStringLiteral("UPDATE kv_labels SET ServeSize='50g'"));
    });
    const QStringList lines = Report(file);
    // The filter counts matching lines, so 1 means that a folder's heading is not repeated for its
    // next document. Folder headings are in capitals, while the document headings keep "(Drinks)"
    // as written.
    EXPECT_EQ(lines.filter(QStringLiteral("<p class=DocumentName><b>BAKERY</b></p>")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("<p class=DocumentName><b>DRINKS</b></p>")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("Cola (Drinks)")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("<p class=DocumentName><b>DAIRY</b></p>")).size(), 1);
    // Three folder headings and four documents.
    EXPECT_EQ(lines.filter(QStringLiteral("DocumentName><b>")).size(), 3 + 4);
}

TEST_F(RegressionReportTest, NamesHoldingMarkupAreEscaped)
{
    const QString file = StoredLabels([](MyDatabase& d) {
        d.Execute(QStringLiteral("UPDATE kv_labels SET DocName='Scone' WHERE DocID=100"));
    });
    // The rename must follow StoredLabels, which publishes the names as they are at that moment.
    // The heading then shows the current name, not the stored "Scone".
    Execute(QStringLiteral("UPDATE Documents SET Name='Fish & <Chips>' WHERE ID=?"), QVariantList{kScone});
    const QStringList lines = Report(file);
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("Fish &amp; &lt;Chips&gt; (Bakery)"))) << lines.at(1).toStdString();
    // This looks through the whole report, so the raw name may not slip in outside the heading
    // either.
    EXPECT_FALSE(lines.join(QString()).contains(QStringLiteral("<Chips>")));
}

TEST_F(RegressionReportTest, ALabelDatabaseThatCannotBeReadIsNamedAndTheReportGoesOn)
{
    const QString file = QFileInfo(path).absolutePath() + QStringLiteral("/Broken.KV3L");
    {
        // The inner block ends the file object's life, which writes out and closes the file before
        // the report tries to open it.
        QFile broken(file);
        broken.open(QIODevice::WriteOnly);
        broken.write("not a database");
    }
    const QStringList lines = Report(file);
    // One paragraph takes the place of the comparison, and the same failure is also raised once as
    // a message naming the file.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("<p>Unable to compare the labels with ")));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("Broken.KV3L")));
}

// The food database's upgrade report takes its labelling section from the
// publisher: the label database the earlier version left beside the
// database is compared, and no paragraph stands in for it.
TEST_F(RegressionReportTest, TheUpgradeReportHoldsTheLabelComparison)
{
    StoredLabels([](MyDatabase& d) { d.Execute(QStringLiteral("UPDATE kv_labels SET ServeSize='50g'")); });
    // The database has to be closed before a new object opens the same path below.
    db->CloseDB();
    const QFileInfo info(path);
    // The path without its last extension: the food file, the label database and the finished
    // report are all found by this shared base name.
    const QString beside = info.path() + QLatin1Char('/') + info.completeBaseName();
    ASSERT_TRUE(KvsTestFiles::WriteFoods(beside + QStringLiteral(".KV3"), false, 300, 1, [](kvsdrv& drv, int32_t i) {
        KvsTestFiles::PutFood(drv, i, QStringLiteral("Milk"), 1);
    }));
    const QString reportTemplate = GlobalX::GetAppFolder() + QStringLiteral("/kv3report.htm");
    KvsTestFiles::WriteAll(reportTemplate, "<p0>##report##<p1>##report##<p2>##report##<p3>");
    // The publisher must be registered before OpenDB2, because the report is written while the
    // database opens.
    PublishLabellingInformation::Register();
    db = std::make_shared<DBClass>();
    // The result is kept and checked later, so that a failed opening cannot leave the test before
    // the factory is reset and the template removed. Both are shared beyond this test.
    const bool opened = db->OpenDB2(path);
    LabellingPublisher::SetFactory({});
    QFile::remove(reportTemplate);
    ASSERT_TRUE(opened);
    ASSERT_TRUE(db->IsUpgradeReport());
    const QString report = QString::fromLatin1(KvsTestFiles::ReadAll(beside + QStringLiteral(" Upgrade Report.htm")));
    EXPECT_TRUE(report.contains(QStringLiteral("<p class=DocumentName><b>BAKERY</b></p>"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("<i>ServeSize</i>")));
    EXPECT_FALSE(report.contains(QStringLiteral("does not include")));
}

}  // namespace
}  // namespace LabelPublishingTest
