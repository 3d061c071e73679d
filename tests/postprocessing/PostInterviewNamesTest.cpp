// Quantity texts of recall rows in one layout, and food names that take
// their QL words and brand.

#include "FoodRowStepsFixture.h"

#include "core/GlobalX.h"

namespace {

// Runs the quantity and food-name steps on survey databases filled for the purpose and compares
// the DocFoods rows they leave. Each test builds its database in a callback of MakeDatabase, opens
// it, runs a step and reads the rows back as text, where a vertical bar parts the columns and
// "<null>" stands for Null. The first two tests call the step directly through RunStep. The last
// one goes through the utilities window instead, so that the question, the error message and the
// rollback of a long run are covered as well.
class NameSteps : public FoodRowTest::FoodRowSteps {};

TEST_F(NameSteps, QuantitiesTakeOneWrittenFormPerUnit)
{
    // QVariant rather than QString, so that a quantity that is Null can be told from one that is
    // empty.
    struct Case {
        QVariant stored;
        QVariant expected;
    };
    // Spelled-out units shrink to one form, but case survives: "100 gm" becomes "100g" and "100 G"
    // becomes "100G". Litres, millilitres and kilos keep the blank before the unit, grams lose it.
    // A row with a recipe portion in angle brackets, such as "2 g <45>", keeps its text, blank
    // included. "dk" becomes one "dk" and "na" becomes zero grams.
    const Case cases[] = {
        {QStringLiteral("1 litre"), QStringLiteral("1 L")},     {QStringLiteral("3 Liters"), QStringLiteral("3 L")},
        {QStringLiteral("250 mls."), QStringLiteral("250 ml")}, {QStringLiteral("2 kilo"), QStringLiteral("2 kg")},
        {QStringLiteral("100 gm"), QStringLiteral("100g")},     {QStringLiteral("100 G"), QStringLiteral("100G")},
        {QStringLiteral("2 g <45>"), QStringLiteral("2 g <45>")}, {QStringLiteral("1 /2 cup"), QStringLiteral("1/2 cup")},
        {QStringLiteral("1 Cup"), QStringLiteral("1 Cup")},     {QStringLiteral("dk"), QStringLiteral("1 dk")},
        {QStringLiteral("na"), QStringLiteral("0g")},           {QVariant(), QVariant()},
        {QStringLiteral("1 1/2 cups"), QStringLiteral("1 1/2 cups")},
        // A recipe portion that is no number is named and its row kept.
        {QStringLiteral("2 slices <big>"), QStringLiteral("2 slices <big>")},
        {QStringLiteral("100 grams"), QStringLiteral("100g")},
        // Either case of the interviewers' "don't know".
        {QStringLiteral("DK"), QStringLiteral("1 dk")},         {QStringLiteral("Dk"), QStringLiteral("1 dk")},
    };
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [&cases](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        int seqNo = 0;
        // SeqNo is the index of the case, which is how the loop at the end finds the row again.
        for (const Case& c : cases) {
            FoodRowTest::AddRow(d, {100, seqNo, QStringLiteral("bread"), c.stored});
            ++seqNo;
        }
    })));
    // The portion is named once the rows are committed, not while every
    // other user of the file waits.
    messages.RefuseInsideTransaction();
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::patchmeasures), QString());
    // Two rows carry a portion in angle brackets. <45> is a number and raises nothing; <big>
    // brings the question and then the message that names it.
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("discard recipe portion information???"),
                                    QStringLiteral("invalid rp: big.")}));
    int seqNo = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        // Null comes back from Rows as "<null>", so a Null quantity that turned into empty text
        // would fail here.
        EXPECT_EQ(Rows(QStringLiteral("SELECT Qty FROM DocFoods WHERE SeqNo=%1").arg(seqNo)),
                  QStringList{c.expected.isNull() ? QStringLiteral("<null>") : c.expected.toString()});
        ++seqNo;
    }
}

TEST_F(NameSteps, RecallNamesTakeTheirNewQLWordsAndTheirBrand)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        // Document 101 has 1 where recall 100 has the default kind. Its row has QL words and a
        // brand too, yet must come out unchanged.
        StudyTest::AddRecall(d, {101, "Toast", 1, 1});
        // Leading dash and count go, so "- 2 slices toasted" adds {slices toasted}. "white" is
        // already a term of the name and adds nothing, while "brown breads" is added whole. A
        // brand of "dk" is no brand.
        const FoodRowTest::Row rows[] = {
            {100, 0, "bread,white", {}, {}, "- 2 slices toasted"},
            {100, 1, "bread,white", {}, {}, "white"},
            {100, 2, "bread,white", {}, {}, "brown breads"},
            {100, 3, "tea", {}, {}, "pea"},
            {100, 4, "bread,white", {}, {}, {}, "BRAND:Acme;"},
            {100, 5, "bread,white", {}, {}, {}, "BRAND:dk;"},
            {100, 6, "soup::ANYTHING_ELSE: hot"},
            {101, 0, "bread,white", {}, {}, "toasted", "BRAND:Acme;"},
        };
        for (const auto& row : rows)
            FoodRowTest::AddRow(d, row);
    })));
    EXPECT_EQ(RunStep(&PostInterviewProcessingTasks::UpdateFoodNamesWithQLAndBrandFix), QString());
    // FDDName keeps the name as it was before QL words and brand. The Brand column is filled for
    // the soup row, whose brand part was in the name already; Acme, taken from the note, goes into
    // FoodName and leaves Brand Null.
    EXPECT_EQ(Rows(QStringLiteral("SELECT FoodName, FDDName, Brand FROM DocFoods ORDER BY Id, SeqNo")),
              (QStringList{QStringLiteral("bread,white,{slices toasted}|bread,white|<null>"),
                           QStringLiteral("bread,white|bread,white|<null>"),
                           QStringLiteral("bread,white,{brown breads}|bread,white|<null>"),
                           QStringLiteral("tea,{pea}|tea|<null>"),
                           QStringLiteral("bread,white::Acme|bread,white|<null>"),
                           QStringLiteral("bread,white|bread,white|<null>"),
                           QStringLiteral("soup::ANYTHING_ELSE: hot|soup|hot"),
                           QStringLiteral("bread,white|<null>|<null>")}));
    // Count of a column skips Nulls, so 0 means that no row has an InterviewQuestion left.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Count(InterviewQuestion) FROM DocFoods")), QStringList{QStringLiteral("0")});
}

// The window's "Step 2a" over 2,500 rows whose last one the database
// refuses: the step goes back whole, its commits every 1,000 rows with it;
// the next Run, refused nothing, keeps every row.
TEST_F(NameSteps, ALongRunThatFailsKeepsNothingOfItsStepAndTheNextRunKeepsEveryRow)
{
    path = MakeDatabase(QStringLiteral("Vollarn recalls.kvb"), [](MyDatabase& d) {
        StudyTest::AddRecall(d, {100, "1:1"});
        // One transaction around the inserts spares a commit for each of the 2,500 rows.
        d.BeginTrans();
        for (int i = 0; i < 2500; ++i)
            FoodRowTest::AddRow(d, {100, i, QStringLiteral("bread"), {}, {}, QStringLiteral("toasted")});
        d.CommitTrans();
    });
    ASSERT_NO_FATAL_FAILURE(Open(path));
    // The trigger fires on updates alone and for SeqNo 2499, the highest of 0 to 2499, so the rows
    // before it can be written and committed in batches before the refusal comes.
    db->DB()->RunEngineSql(QStringLiteral("CREATE TRIGGER refuse_last BEFORE UPDATE ON DocFoods WHEN OLD.SeqNo=2499 "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    ASSERT_NO_FATAL_FAILURE(ShowUtilities());
    // A failed ASSERT leaves just this lambda, hence the ASSERT_NO_FATAL_FAILURE around each call.
    // The Yes is set before the click because mouseClick delivers the click before it returns.
    const auto run = [&] {
        ASSERT_NO_FATAL_FAILURE(SelectEntry(6, QStringLiteral("Step 2a: Update FoodNames with QL and Brand")));
        messages.Answer(GlobalX::MsgResult::Yes);
        QTest::mouseClick(window->UtilCmd(), Qt::LeftButton);
    };
    ASSERT_NO_FATAL_FAILURE(run());
    // Any row counted here would have outlived the rollback, for instance one from the first batch
    // of 1,000.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) FROM DocFoods WHERE FoodName='bread,{toasted}'")),
              QStringList{QStringLiteral("0")});
    EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("UpdateFoodNamesWithQLAndBrandFix")));
    TestSupport::SaveScreenshot(window, QStringLiteral("DBUtilsFrm-Step2a"));

    db->DB()->RunEngineSql(QStringLiteral("DROP TRIGGER refuse_last;"));
    ASSERT_NO_FATAL_FAILURE(run());
    // The full name is compared, so a row that had received its words twice would be missing from
    // the 2,500.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) FROM DocFoods WHERE FoodName='bread,{toasted}'")),
              QStringList{QStringLiteral("2500")});
    // Neither the failed run nor the good one may leave a transaction open.
    EXPECT_EQ(db->DB()->TransactionDepth(), 0);
}

}  // namespace
