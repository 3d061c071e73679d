// The plain-text report of the label changes since the last publication.

#include "labelling/LabelChangeReport.h"

#include "db/AccessFormat.h"
#include "labelling/LabelPublishingFixture.h"

#include <QListWidget>
#include <QTextStream>

namespace LabelPublishingTest {
namespace {

// Runs the labelling comparison against a record published into the same food database and checks
// the text it produces line by line. A typical test calls PublishRecord, alters either the stored
// record or a document, then calls Report, so that the difference shows up as an Old and a New
// value. Entry skips the run and feeds one pair of texts straight to ReportFieldChange, which
// suits the rules on what counts as a change and how it is laid out. Publishing has to come before
// the alteration, because a later publication would store the altered state as the record.
class LabelChangeReportTest : public LabelPublishingTestBase {
protected:
    // Publishes into the food database's own tables, the record the report
    // compares with.
    void PublishRecord()
    {
        db->CreateLabelInfoTables(*db->DB(), false);
        LabellingRun::Targets targets;
        targets.destination = db->DB().get();
        ASSERT_EQ(LabellingRun::Run(*db, targets), LabellingRun::Outcome::Completed);
    }

    // Sets only the comparison target, so this run has no destination and PublishRecord's rows
    // remain the old side. Lines end in CR LF, and splitting on that keeps the blank ones, which
    // is why tests can address lines by fixed index.
    QStringList Report()
    {
        QString text;
        QTextStream stream(&text);
        LabelChangeReport report(stream, *db->DB(), db->databasepath());
        LabellingRun::Targets targets;
        targets.comparison = &report;
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(LabellingRun::Run(*db, targets), LabellingRun::Outcome::Completed);
        // QTextStream buffers its output; without the flush the string could still lack the last
        // lines.
        stream.flush();
        return text.split(QStringLiteral("\r\n"));
    }

    // The lines one call of ReportFieldChange writes for a document not yet changed.
    QStringList Entry(const QString& oldText, const QString& newText, const QString& label = QStringLiteral("ServeSize"))
    {
        QString text;
        QTextStream stream(&text);
        LabelChangeReport report(stream, *db->DB(), QString());
        // Starts false so that the document's heading is written along with its first change. An
        // insignificant change leaves the text empty, heading included.
        bool changed = false;
        report.ReportFieldChange(QStringLiteral("Cheese scone (Bakery):"), oldText, newText, label, changed);
        stream.flush();
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // Drops blank lines, so the size of the result is the heading plus the entry lines, or 0
        // when nothing was reported.
        lines.removeAll(QString());
        return lines;
    }
};

TEST_F(LabelChangeReportTest, StartsWithItsHeader)
{
    PublishRecord();
    // The clock may tick over during the run, so the times just before and just after it are both
    // accepted.
    const QDateTime before = QDateTime::currentDateTime();
    const QStringList lines = Report();
    const QDateTime after = QDateTime::currentDateTime();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.at(0), QStringLiteral("LABELLING CHANGES SINCE LAST PUBLISHED"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Database: ") + db->databasepath());
    // The date and time of the run, in the general date format.
    const QStringList during{QStringLiteral("Date: ") + AccessFormat::GeneralDateText(before),
                             QStringLiteral("Date: ") + AccessFormat::GeneralDateText(after)};
    EXPECT_TRUE(during.contains(lines.at(2))) << lines.at(2).toStdString();
    EXPECT_EQ(lines.at(3), QString());
}

TEST_F(LabelChangeReportTest, AChangedServeSizeGivesTheDocumentsHeadingAndOneEntry)
{
    PublishRecord();
    // The record is edited, not the document: 50g therefore becomes the old value and the run's
    // own 55g the new one.
    Execute(QStringLiteral("UPDATE kv_labels SET ServeSize='50g' WHERE DocID=?"), QVariantList{kScone});
    const QStringList lines = Report();
    const qsizetype heading = lines.indexOf(QStringLiteral("Cheese scone (Bakery):"));
    ASSERT_EQ(heading, 4);
    EXPECT_EQ(lines.at(5), QStringLiteral("\tServeSize\t\tOld=50g\tNew=55g"));
    const qsizetype summary = lines.indexOf(QStringLiteral("SUMMARY OF CHANGED DOCUMENTS"));
    ASSERT_GT(summary, 0);
    // The first name stands two lines below a section's title, here and in the other sections.
    EXPECT_EQ(lines.at(summary + 2), QStringLiteral("Cheese scone (Bakery):"));
    const qsizetype unchanged = lines.indexOf(QStringLiteral("UNCHANGED DOCUMENTS"));
    EXPECT_EQ(lines.mid(unchanged + 2, 2), (QStringList{QStringLiteral("Apple pie (Bakery):"), QStringLiteral("Milk (Dairy):")}));
}

TEST_F(LabelChangeReportTest, AChangeListShowsOnlyTheChangedDocumentsWithTheirChanges)
{
    PublishRecord();
    Execute(QStringLiteral("UPDATE kv_labels SET ServeSize='50g' WHERE DocID=?"), QVariantList{kScone});
    QString text;
    QTextStream stream(&text);
    QListWidget list;
    LabelChangeReport report(stream, *db->DB(), db->databasepath(), &list);
    LabellingRun::Targets targets;
    targets.comparison = &report;
    ASSERT_EQ(LabellingRun::Run(*db, targets), LabellingRun::Outcome::Completed);
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    // The list splits an entry over four items and leaves out the bracketed group that the text
    // report puts after the name. The two unchanged documents add no item.
    EXPECT_EQ(items, (QStringList{QStringLiteral("Cheese scone:"), QStringLiteral("\tServeSize"),
                                  QStringLiteral("\t\tOld=50g"), QStringLiteral("\t\tNew=55g")}));
    // Items carry their document's ID as user data, checked here on the old-value item rather than
    // the heading.
    EXPECT_EQ(list.item(2)->data(Qt::UserRole).toInt(), kScone);
}

TEST_F(LabelChangeReportTest, TheServeSizeEntryReadsAsTheReportShowsIt)
{
    EXPECT_EQ(Entry(QStringLiteral("50 g"), QStringLiteral("55 g")),
              (QStringList{QStringLiteral("Cheese scone (Bakery):"), QStringLiteral("\tServeSize\t\tOld=50 g\tNew=55 g")}));
}

struct ChangeCase {
    const char* name;
    const char* oldText;
    const char* newText;
    int lines;  // heading included; 0: not reported
};

// The base fixture is already a gtest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LabelChangeReportCaseTest : public LabelChangeReportTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(LabelChangeReportCaseTest, ReportsOnlySignificantChanges)
{
    const ChangeCase& c = GetParam();
    EXPECT_EQ(Entry(QString::fromUtf8(c.oldText), QString::fromUtf8(c.newText)).size(), c.lines);
}

// The last two cases pin the layout limit: an old text of 20 characters shares one line with the
// new text (heading + 1 = 2), while 21 characters put old and new on separate lines (heading + 2 =
// 3).
INSTANTIATE_TEST_SUITE_P(Values, LabelChangeReportCaseTest,
                         ::testing::Values(ChangeCase{"caseOnly", "Cheese Scone", "cheese scone", 0},
                                           ChangeCase{"unknownToEmpty", "?", "", 0},
                                           ChangeCase{"unknownToValue", "?", "12 g", 2},
                                           ChangeCase{"twentyCharacters", "12345678901234567890", "x", 2},
                                           ChangeCase{"twentyOneCharacters", "123456789012345678901", "x", 3}),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST_F(LabelChangeReportTest, LongValuesSharingTheirStartAreReportedFromTheFirstDifference)
{
    const QString common = QString(40, QLatin1Char('w'));
    // The shared start is the 40 w's plus the h of both endings, 41 characters in all. Dots
    // replace it, leaving "eat flour" and "ole meal".
    EXPECT_EQ(Entry(common + QStringLiteral("heat flour"), common + QStringLiteral("hole meal"), QStringLiteral("IngredientStatement")),
              (QStringList{QStringLiteral("Cheese scone (Bakery):"), QStringLiteral("\tIngredientStatement\t\tOld=...eat flour"),
                           QStringLiteral("\tIngredientStatement\t\tNew=...ole meal")}));
    // Here the first characters already differ, so nothing is cut and no dots appear, however much
    // the rest agrees.
    EXPECT_EQ(Entry(QStringLiteral("a") + common, QStringLiteral("b") + common, QStringLiteral("IngredientStatement")).at(1),
              QStringLiteral("\tIngredientStatement\t\tOld=a") + common);
}

TEST_F(LabelChangeReportTest, ADocumentNeverPublishedIsListedOnlyAsNew)
{
    PublishRecord();
    // Both the label row and its nutrient rows go, leaving no trace of the milk in the record.
    Execute(QStringLiteral("DELETE FROM kv_labels WHERE DocID=?"), QVariantList{kMilk});
    Execute(QStringLiteral("DELETE FROM kv_labelnutrients WHERE DocID=?"), QVariantList{kMilk});
    const QStringList lines = Report();
    // A count of one rules out a second listing under the changed or unchanged documents.
    EXPECT_EQ(lines.count(QStringLiteral("Milk (Dairy):")), 1);
    const qsizetype fresh = lines.indexOf(QStringLiteral("NEW DOCUMENTS"));
    ASSERT_GT(fresh, 0);
    EXPECT_EQ(lines.at(fresh + 2), QStringLiteral("Milk (Dairy):"));
    // With no change entries, a blank line follows the header directly and the summary title comes
    // at index 5.
    EXPECT_EQ(lines.at(4), QString());
    EXPECT_EQ(lines.at(5), QStringLiteral("SUMMARY OF CHANGED DOCUMENTS"));
}

// The record read as stored: a later row of a nutrient name the document
// has already is not the one compared, and the rows of a document the run
// does not reach change nothing of the report.
TEST_F(LabelChangeReportTest, TheFirstStoredRowOfANameIsComparedAndOtherDocumentsRowsAreLeft)
{
    PublishRecord();
    const QStringList before = Report();
    // Copies each of the pie's nutrient rows under the same name with a higher SeqNo. Were a copy
    // compared instead of the original, its 'changed' values would make the pie a changed
    // document.
    Execute(QStringLiteral("INSERT INTO kv_labelnutrients (DocID, SeqNo, NutrientName, PerServe, Per100g) "
                           "SELECT DocID, SeqNo + 100, NutrientName, 'changed', 'changed' FROM kv_labelnutrients "
                           "WHERE DocID=?"),
            QVariantList{kPie});
    Execute(QStringLiteral("INSERT INTO kv_labels (DocID, DocName) VALUES (?, 'Not in the run')"), QVariantList{987654});
    Execute(QStringLiteral("INSERT INTO kv_labelnutrients (DocID, SeqNo, NutrientName, PerServe) "
                           "VALUES (?, 1, 'Protein', '1')"),
            QVariantList{987654});
    const QStringList after = Report();
    // The third line is the run's date and time.
    ASSERT_EQ(after.size(), before.size());
    // Compares line by line so that a failure names the index that differs.
    for (qsizetype i = 0; i < after.size(); ++i)
        if (i != 2)
            EXPECT_EQ(after.at(i), before.at(i)) << i;
    EXPECT_EQ(after.count(QStringLiteral("Apple pie (Bakery):")), 1);
    EXPECT_GT(after.indexOf(QStringLiteral("Apple pie (Bakery):")), after.indexOf(QStringLiteral("UNCHANGED DOCUMENTS")))
        << "listed as unchanged";
}

TEST_F(LabelChangeReportTest, ASwitchToPer100mlReportsTheFlagAndEachPanelNutrient)
{
    PublishRecord();
    // This time the document changes and the record stays, so the flag reads False as old and True
    // as new.
    Execute(QStringLiteral("UPDATE Documents SET IsShowPer100mlInNIP=True WHERE ID=?"), QVariantList{kPie});
    const QStringList lines = Report();
    const qsizetype heading = lines.indexOf(QStringLiteral("Apple pie (Bakery):"));
    ASSERT_EQ(heading, 4);
    EXPECT_TRUE(lines.contains(QStringLiteral("\tIsShowPer100ml\t\tOld=False\tNew=True")));
    // The record holds no per-100 ml figure and the run gives "?", which is reported; the opposite
    // step, "?" to empty, is not, as the unknownToEmpty case shows.
    EXPECT_TRUE(lines.contains(QStringLiteral("\tFat, Total-Per100ml\t\tOld=\tNew=?")));
    // The nutrient's indent and dash are kept in the entry's label.
    EXPECT_TRUE(lines.contains(QStringLiteral("\t  - Saturated-Per100ml\t\tOld=\tNew=?")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\tProtein-Per100ml\t\tOld=\tNew=?")));
}

}  // namespace
}  // namespace LabelPublishingTest
