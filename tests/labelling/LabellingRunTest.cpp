// Publishing the labels of the marked folders' product documents into a
// label database and into the two tab files.

#include "labelling/LabellingRun.h"

#include "controls/ProgressBarEx.h"
#include "db/MyTableDefs.h"
#include "docmodel/DocumentClass.h"
#include "labelmodel/LabelSpec.h"
#include "labelling/LabelPublishingFixture.h"

namespace LabelPublishingTest {
namespace {

// The tests prepare the source database db, publish from it and read the result back as text,
// table rows through Column and tab files through Lines. Unless a test changes it, the source
// yields three documents, in name order Apple pie (101), Cheese scone (100) and Milk (102), with
// three panel rows each. The indexes and row counts below rest on that.
class LabellingRunTest : public LabelPublishingTestBase {
protected:
    // The path is the same for each run within a test, so a second run meets the files the first
    // one wrote.
    QString Folder() const { return QFileInfo(path).absolutePath() + QStringLiteral("/tabs"); }

    // A null destination with files set publishes to the tab files alone; with files unset the
    // folder name handed over is empty. The allOrNothing target is left at its default here, so a
    // test that needs it fills in its own Targets.
    LabellingRun::Outcome Publish(MyDatabase* destination, bool files = false, std::function<bool()> isCancel = {})
    {
        // The folder is made whether or not files are asked for; mkpath also succeeds when it
        // exists already.
        QDir().mkpath(Folder());
        LabellingRun::Targets targets;
        targets.destination = destination;
        targets.folder = files ? Folder() : QString();
        targets.progress = &progress;
        targets.isCancel = std::move(isCancel);
        return LabellingRun::Run(*db, targets);
    }

    // Splits at LF only, so each line keeps its CR and the tests can check the line ending.
    // "a\r\nb\r\n" gives "a\r", "b\r" and an empty piece after the last LF.
    QList<QByteArray> Lines(const char* file) const
    {
        QList<QByteArray> lines = FileBytes(Folder() + QLatin1Char('/') + QLatin1String(file)).split('\n');
        // Drops that empty piece, so the size is the header plus one for each row. An empty file
        // gives an empty list, which is why the tests assert on the size before they index.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Handed to the run by address in Publish, and read afterwards to see how far the bar was
    // moved.
    ProgressBarEx progress;
};

TEST_F(LabellingRunTest, TheFilesBeginWithTheirHeaderLines)
{
    ASSERT_EQ(Publish(nullptr, true), LabellingRun::Outcome::Completed);
    const QList<QByteArray> labels = Lines("Labels.TAB");
    ASSERT_FALSE(labels.isEmpty());
    // Seventeen columns, counted from 0 by the tests below: IsPer100ML is field 8 and
    // StorageInstructions field 10. The CR belongs to the expected value because Lines keeps it.
    EXPECT_EQ(labels.first(), QByteArray("ID\tRefID\tRefID2\tDocName\tLabelName\tFolder\tServeSize\tServesPerPack\t"
                                         "IsPer100ML\tIngredientStatement\tStorageInstructions\tAdvisoryStatements\t"
                                         "ContainsAllergensStatement\tContaminantsStatement\tDescription\tFooter\t"
                                         "PreparationInstructions\r"));
    const QList<QByteArray> nutrients = Lines("LabelNutrients.TAB");
    ASSERT_FALSE(nutrients.isEmpty());
    // Nine columns: the per 100 g text is field 6 and the per 100 mL text field 7.
    EXPECT_EQ(nutrients.first(), QByteArray("ID\tRefID\tRefID2\tNutrientName\tIndex\tNutrientPerServeValue\t"
                                            "NutrientPer100gValue\tNutrientPer100mlValue\tNutrientDailyIntakePercent\r"));
    // Every line ends in CR LF.
    for (const QByteArray& line : labels + nutrients)
        EXPECT_TRUE(line.endsWith('\r'));
}

TEST_F(LabellingRunTest, APer100mlLabelWritesTrueAnEmptyPer100gFieldAndThePer100mlText)
{
    // Only the scone is switched to per 100 mL; the pie stays per 100 g, so the same file shows
    // both values of the flag.
    Execute(QStringLiteral("UPDATE Documents SET IsShowPer100mlInNIP=True WHERE ID=?"), QVariantList{kScone});
    ASSERT_EQ(Publish(nullptr, true), LabellingRun::Outcome::Completed);
    const QList<QByteArray> labels = Lines("Labels.TAB");
    ASSERT_EQ(labels.size(), 4);
    EXPECT_TRUE(labels.at(2).startsWith("100\tS-1\tB2\tCheese scone\t"));
    EXPECT_EQ(labels.at(2).split('\t').at(8), QByteArray("TRUE"));
    EXPECT_EQ(labels.at(1).split('\t').at(8), QByteArray("FALSE"));
    const QList<QByteArray> scone = Lines("LabelNutrients.TAB").mid(4, 3);
    ASSERT_EQ(scone.size(), 3);
    const QList<QByteArray> fields = scone.first().split('\t');
    EXPECT_EQ(fields.at(0), QByteArray("100"));
    // The field is empty but still there, which keeps the per 100 mL text in field 7.
    EXPECT_EQ(fields.at(6), QByteArray());
    // The panel's first row holds 12.5 g a 100 g, and the scone's 1 g is 1 mL.
    EXPECT_EQ(fields.at(7), QByteArray("12.5g"));
}

TEST_F(LabellingRunTest, AValueHoldingLineBreaksAndTabsStaysOnOneLine)
{
    Execute(QStringLiteral("UPDATE Documents SET StorageInstructions=? WHERE ID=?"),
            {QStringLiteral("Keep cool\r\nand dry\tplease"), kScone});
    ASSERT_EQ(Publish(nullptr, true), LabellingRun::Outcome::Completed);
    const QList<QByteArray> labels = Lines("Labels.TAB");
    // A line break let through from the scone's value would make a fifth line.
    ASSERT_EQ(labels.size(), 4);
    const QList<QByteArray> fields = labels.at(2).split('\t');
    // A tab let through would make an eighteenth field and shift those after it.
    ASSERT_EQ(fields.size(), 17);
    EXPECT_EQ(fields.at(10), QByteArray("Keep Cooland Dry please"));
    // Field is also called directly: CR, LF and tab each become one space, so the CR LF pair
    // leaves two spaces after the comma.
    EXPECT_EQ(PublishedLabelRows::TabFiles::Field(QStringLiteral("Wheat flour,\r\nmilk\tsalt")),
              QStringLiteral("Wheat flour,  milk salt"));
}

TEST_F(LabellingRunTest, OnlyProductDocumentsOfMarkedFoldersArePublishedInNameOrder)
{
    auto destination = NewDestination();
    ASSERT_EQ(Publish(destination.get(), true), LabellingRun::Outcome::Completed);
    // The query sorts these rows itself, so it shows only which documents were published. The
    // order the run wrote them in is shown by the tab file's lines below, where 101 comes before
    // 100 and so rules out order by ID.
    EXPECT_EQ(Column(*destination, QStringLiteral("SELECT * FROM kv_labels ORDER BY DocName"), QStringLiteral("DocID")),
              (QStringList{QStringLiteral("101"), QStringLiteral("100"), QStringLiteral("102")}));
    const QList<QByteArray> labels = Lines("Labels.TAB");
    ASSERT_EQ(labels.size(), 4);
    EXPECT_TRUE(labels.at(1).startsWith("101\t"));
    EXPECT_TRUE(labels.at(2).startsWith("100\t"));
    EXPECT_TRUE(labels.at(3).startsWith("102\t"));
    // One step for each document published.
    EXPECT_EQ(progress.value(), 3);
}

TEST_F(LabellingRunTest, NoQualifyingDocumentEmptiesBothTablesAndWritesHeaderOnlyFiles)
{
    auto destination = NewDestination();
    // A row from an earlier publication in each table, so that empty tables afterwards mean the
    // run cleared them and did not merely add nothing.
    destination->Execute(QStringLiteral("INSERT INTO kv_labels (DocID, DocName) VALUES (1, 'Old')"));
    destination->Execute(QStringLiteral("INSERT INTO kv_labelnutrients (DocID, NutrientName) VALUES (1, 'Old')"));
    // With no folder marked, no document qualifies, yet the run still ends as Completed.
    Execute(QStringLiteral("UPDATE Folders SET IsPublishedForLabels=False"));
    ASSERT_EQ(Publish(destination.get(), true), LabellingRun::Outcome::Completed);
    EXPECT_TRUE(Column(*destination, QStringLiteral("SELECT * FROM kv_labels"), QStringLiteral("DocID")).isEmpty());
    EXPECT_TRUE(Column(*destination, QStringLiteral("SELECT * FROM kv_labelnutrients"), QStringLiteral("DocID")).isEmpty());
    EXPECT_EQ(Lines("Labels.TAB").size(), 1);
    EXPECT_EQ(Lines("LabelNutrients.TAB").size(), 1);
    // Compared with the bar's own maximum, since there is no document count to expect: the bar
    // ends full even when nothing was done.
    EXPECT_EQ(progress.value(), progress.Max());
}

TEST_F(LabellingRunTest, StoppingAfterTwoDocumentsLeavesThoseTwoAndTheEarlierFiles)
{
    // The first run writes the files for all three documents. A file rewritten by the stopped run
    // would lack Milk, so equal bytes below show it was left alone.
    ASSERT_EQ(Publish(nullptr, true), LabellingRun::Outcome::Completed);
    const QByteArray before = FileBytes(Folder() + QStringLiteral("/Labels.TAB"));
    auto destination = NewDestination();
    int asked = 0;
    // The question is answered no twice and yes the third time. Two documents are stored by then,
    // so the run asks once for each document before writing it.
    EXPECT_EQ(Publish(destination.get(), true, [&] { return ++asked > 2; }), LabellingRun::Outcome::Stopped);
    // Without allOrNothing the rows written before the stop remain in the destination.
    EXPECT_EQ(Column(*destination, QStringLiteral("SELECT * FROM kv_labels ORDER BY DocName"), QStringLiteral("DocName")),
              (QStringList{QStringLiteral("Apple pie"), QStringLiteral("Cheese scone")}));
    EXPECT_EQ(FileBytes(Folder() + QStringLiteral("/Labels.TAB")), before);
}

// The counterpart of the test above: with allOrNothing set, a stop undoes the clearing of the old
// rows as well as the new ones.
TEST_F(LabellingRunTest, ARunInOneTransactionKeepsThePreviousRowsWhenStopped)
{
    auto destination = NewDestination();
    ASSERT_EQ(Publish(destination.get()), LabellingRun::Outcome::Completed);
    LabellingRun::Targets targets;
    targets.destination = destination.get();
    targets.allOrNothing = true;
    int asked = 0;
    // Yes at the second question, so the run is stopped with one document behind it.
    targets.isCancel = [&] { return ++asked > 1; };
    EXPECT_EQ(LabellingRun::Run(*db, targets), LabellingRun::Outcome::Stopped);
    // The three labels and 3 x 3 = 9 panel rows of the first run. Had the stopped run's work
    // stayed, there would be one label and three panel rows.
    EXPECT_EQ(Column(*destination, QStringLiteral("SELECT * FROM kv_labels"), QStringLiteral("DocID")).size(), 3);
    EXPECT_EQ(Column(*destination, QStringLiteral("SELECT * FROM kv_labelnutrients"), QStringLiteral("DocID")).size(), 9);
}

TEST_F(LabellingRunTest, RowsHoldTheLabelAsPublished)
{
    // The scone is shown per 100 mL and given a description of more than 5000 characters; the pie
    // is left as it is, for comparison.
    Execute(QStringLiteral("UPDATE Documents SET IsShowPer100mlInNIP=True, LabelDescription=? WHERE ID=?"),
            {QStringLiteral("Baked fresh. ") + QString(5000, QLatin1Char('s')), kScone});
    auto destination = NewDestination();
    ASSERT_EQ(Publish(destination.get()), LabellingRun::Outcome::Completed);
    MyDatabase& d = *destination;
    // Ordered by SeqNo, so that the position in each list read by Column is the position in the
    // panel.
    const QString scone = QStringLiteral("SELECT * FROM kv_labelnutrients WHERE DocID=100 ORDER BY SeqNo");
    const QString pie = QStringLiteral("SELECT * FROM kv_labelnutrients WHERE DocID=101 ORDER BY SeqNo");
    // Per 100 mL: no per-100 g text, the per-100 mL text.
    EXPECT_EQ(Column(d, scone, QStringLiteral("Per100g")), (QStringList(3, QStringLiteral("NULL"))));
    // The rows' stored 12.5 g, none and 5.1234 g a 100 g; 1 g of the scone is 1 mL.
    EXPECT_EQ(Column(d, scone, QStringLiteral("Per100ml")),
              (QStringList{QStringLiteral("12.5g"), QStringLiteral("?"), QStringLiteral("5.1g")}));
    EXPECT_EQ(Column(d, pie, QStringLiteral("Per100ml")), (QStringList(3, QStringLiteral("NULL"))));
    // No daily-intake column on these labels.
    EXPECT_EQ(Column(d, pie, QStringLiteral("DailyIntakePercent")), (QStringList(3, QStringLiteral("NULL"))));
    EXPECT_EQ(Column(d, pie, QStringLiteral("DailyIntakePercentValue")), (QStringList(3, QStringLiteral("NULL"))));
    // Unknown amounts store Null in the three value columns.
    for (const char* column : {"PerServeValue", "Per100gValue", "Per100mlValue"})
        EXPECT_EQ(Column(d, pie, QString::fromLatin1(column)), (QStringList(3, QStringLiteral("NULL")))) << column;
    // A Null sourceid is a Null RefID in both tables.
    EXPECT_EQ(Column(d, QStringLiteral("SELECT * FROM kv_labels WHERE DocID=101"), QStringLiteral("RefID")),
              QStringList{QStringLiteral("NULL")});
    EXPECT_EQ(Column(d, pie, QStringLiteral("RefID")), (QStringList(3, QStringLiteral("NULL"))));
    EXPECT_EQ(Column(d, scone, QStringLiteral("RefID")), (QStringList(3, QStringLiteral("S-1"))));
    // Panel order from 1; a sub-nutrient keeps its indentation.
    EXPECT_EQ(Column(d, scone, QStringLiteral("SeqNo")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(Column(d, scone, QStringLiteral("NutrientName")).at(1), QStringLiteral("  - Saturated"));
    // A Memo statement whole.
    const QString label = QStringLiteral("SELECT * FROM kv_labels WHERE DocID=100");
    EXPECT_GE(Column(d, label, QStringLiteral("Description")).value(0).size(), 5000);
    // Column reads the stored flag as "true", whereas the tab file writes it as "TRUE".
    EXPECT_EQ(Column(d, label, QStringLiteral("IsPer100ML")).value(0), QStringLiteral("true"));
}

// Milk made of the scone, so its panel has known values; shown per 100 mL.
TEST_F(LabellingRunTest, APer100mlLabelStoresBothNumericValuesAndOnlyThePer100mlText)
{
    // A fatal failure inside a helper ends only the helper, so the macro is needed to end the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(GiveMilkKnownValues());
    Execute(QStringLiteral("UPDATE Documents SET IsShowPer100mlInNIP=True WHERE ID=?"), QVariantList{kMilk});
    auto destination = NewDestination();
    ASSERT_EQ(Publish(destination.get()), LabellingRun::Outcome::Completed);
    const QString milk = QStringLiteral("SELECT * FROM kv_labelnutrients WHERE DocID=102 ORDER BY SeqNo");
    EXPECT_EQ(Column(*destination, milk, QStringLiteral("Per100g")), (QStringList(3, QStringLiteral("NULL"))));
    const QStringList per100ml = Column(*destination, milk, QStringLiteral("Per100ml"));
    ASSERT_EQ(per100ml.size(), 3);
    // Neither missing nor "?", the text an unknown amount gets.
    EXPECT_NE(per100ml.at(0), QStringLiteral("NULL"));
    EXPECT_NE(per100ml.at(0), QStringLiteral("?"));
    // Fat 12.5 g and protein 5.1234 g per 100 g of scone, milk's only food,
    // rounded to the label's decimal place and two more; saturated fat is
    // unknown.
    const QStringList per100g = Column(*destination, milk, QStringLiteral("Per100gValue"));
    ASSERT_EQ(per100g.size(), 3);
    EXPECT_FLOAT_EQ(per100g.at(0).toFloat(), 12.5f);
    EXPECT_EQ(per100g.at(1), QStringLiteral("NULL"));
    // One decimal place and two more make three, so 5.1234 is stored as 5.123.
    EXPECT_FLOAT_EQ(per100g.at(2).toFloat(), 5.123f);
    const QStringList per100mlValues = Column(*destination, milk, QStringLiteral("Per100mlValue"));
    ASSERT_EQ(per100mlValues.size(), 3);
    // Rows 0 and 2 are fat and protein; row 1, the saturated fat, has no known amount and is not
    // looked at here.
    EXPECT_NE(per100mlValues.at(0), QStringLiteral("NULL"));
    EXPECT_NE(per100mlValues.at(2), QStringLiteral("NULL"));
}

// The text rule of every label column: a text column holds at most its
// size, a memo the whole text.
TEST_F(LabellingRunTest, ALongServeSizeIsCutToItsColumnAndALongStatementStoredWhole)
{
    // This test goes round LabellingRun and calls AddLabelRow itself, so the long texts can be set
    // on the open document without storing them in the source first.
    auto destination = NewDestination();
    DocumentClass doc;
    doc.SetDB2(db);
    bool opened = false;
    doc.OpenDoc(kScone, false, true, opened);
    ASSERT_TRUE(opened);
    int16_t error = 0;
    doc.Recalc(error);
    doc.SetServingSizeDescription(QString(300, QLatin1Char('s')));
    doc.SetDataProperty(QStringLiteral("LabelDescription"), QString(6000, QLatin1Char('d')));
    LabelSpec label;
    label.SetDoc(&doc);
    // The label's text is longer than the 300 characters put in, so it is sure to exceed the
    // column's 255.
    ASSERT_GT(label.ServeSize().size(), 300);
    PublishedLabelRows::DocumentRow row;
    row.id = kScone;
    row.name = QStringLiteral("Cheese scone");
    const auto labels = destination->OpenRecordset(QStringLiteral("kv_labels"), DAOConst::dbOpenDynaset, false);
    PublishedLabelRows::AddLabelRow(*labels, PublishedLabelRows::WideColumns(*labels, *db->Nutrients()), {row, doc, label},
                                    QDateTime::currentDateTime());
    labels->CloseRS();
    const QString stored = QStringLiteral("SELECT * FROM kv_labels WHERE DocID=100");
    // Compared with the label's own first 255 characters, which shows that the end is cut and the
    // beginning kept.
    EXPECT_EQ(Column(*destination, stored, QStringLiteral("ServeSize")).value(0), label.ServeSize().left(255));
    EXPECT_EQ(Column(*destination, stored, QStringLiteral("Description")).value(0).size(), 6000);
}

TEST_F(LabellingRunTest, ALongNutrientNameIsStoredAsItsFirstFiftyCharacters)
{
    const QString name = QStringLiteral("Polyunsaturated fatty acids of the omega three kind");  // 51
    const QString sixty = name + QStringLiteral(" long one");
    ASSERT_EQ(sixty.size(), 60);
    // The panel is cut down to one row, nutrient 3, the same one whose label name is replaced on
    // the next line. Each document then has a single nutrient row.
    SetPanel({{3, -1, "x"}});
    db->Nutrients()->Item2(3)->LabelName = sixty;
    auto destination = NewDestination();
    ASSERT_EQ(Publish(destination.get()), LabellingRun::Outcome::Completed);
    const QStringList names = Column(*destination, QStringLiteral("SELECT * FROM kv_labelnutrients WHERE DocID=100"),
                                     QStringLiteral("NutrientName"));
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names.first().size(), 50);
    // Capitals may change on the way to the label, so case is ignored and only the letters are
    // compared.
    EXPECT_TRUE(sixty.startsWith(names.first(), Qt::CaseInsensitive)) << names.first().toStdString();
}

TEST_F(LabellingRunTest, ADestinationWithoutTheLaterColumnsTakesTheOthers)
{
    const QString file = QFileInfo(path).absolutePath() + QStringLiteral("/Old labels.MDB");
    DAODBEngine::CreateDatabase(file);
    auto destination = DAODBEngine::OpenDatabase(file, false, false, false, true, false);
    // The tables are made with their present columns and then stripped of the later ones, which
    // gives a label database of the earlier layout.
    db->CreateLabelInfoTables(*destination, false);
    for (const char* column : {"Description", "Footer", "PreparationInstructions", "RefID3", "RefID4", "DatePublished"})
        destination->Execute(QStringLiteral("ALTER TABLE kv_labels DROP COLUMN ") + QString::fromLatin1(column));
    for (const char* column : {"RefID3", "RefID4"})
        destination->Execute(QStringLiteral("ALTER TABLE kv_labelnutrients DROP COLUMN ") + QString::fromLatin1(column));
    // Closed and opened again, so the run meets the reduced tables through a new connection.
    destination->CloseDB();
    destination = DAODBEngine::OpenDatabase(file, false, false, false, true, false);
    // The run completes although six columns of kv_labels and two of kv_labelnutrients have
    // nowhere to go.
    ASSERT_EQ(Publish(destination.get()), LabellingRun::Outcome::Completed);
    EXPECT_EQ(Column(*destination, QStringLiteral("SELECT * FROM kv_labels ORDER BY DocName"), QStringLiteral("DocName")),
              (QStringList{QStringLiteral("Apple pie"), QStringLiteral("Cheese scone"), QStringLiteral("Milk")}));
}

}  // namespace
}  // namespace LabelPublishingTest
