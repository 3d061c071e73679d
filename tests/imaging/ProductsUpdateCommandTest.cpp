// "Update Products Database" in the imaging window's tools frame: the NIP
// values are cleaned at once, the scores and lights only on Yes, and a
// failure reaches the window's error report with the window going on.

#include "PhotoFrmV4Fixture.h"
#include "core/GlobalX.h"
#include "db/MyDatabase.h"
#include "support/RecordingProgress.h"

#include <QPushButton>
#include <QTest>

namespace {

// Clicks the window's update button and checks what reaches the project database. SetUp keys a
// nutrition panel for one bread as raw text; the click cleans it into values and flags, then asks
// whether to score. The answers are queued before the click, because the question comes up while
// the click is being handled. Stored reads the tables afterwards, so each test can tell the
// cleaned rows from the scored products.
class ProductsUpdateCommandTest : public ImagingTest::PhotoFrmV4Fixture {
protected:
    void SetUp() override
    {
        PhotoFrmV4Fixture::SetUp();
        // A valid category and no V points, so the bread's score can be worked out by hand from
        // the panel below.
        project.RunInProject(QStringLiteral("UPDATE FoodGroups SET NutrientProfileCategory=1, VPoints=0 WHERE ID=5"));
        const QString nip = QStringLiteral("INSERT INTO ProductNIPs (ProductId, KalorvaneNutrientID, NutrientValue) "
                                           "VALUES (?, ?, ?)");
        // Keyed text in mixed forms: sodium in grams has to become 100 mg, and "<2 g" has to
        // become 2 with its flag set.
        const int bread = Id(QStringLiteral("Wholemeal bread 700g"));
        for (const auto& [nutrient, text] : {std::pair{112, "1000 kJ"}, {8, "<2 g"}, {27, "4"}, {18, "0.1 g"},
                                             {3, "2g"}, {26, "1"}, {4, "1"}})
            project.RunInProject(nip, {bread, nutrient, QString::fromLatin1(text)});
    }
    int Id(const QString& name) const
    {
        const auto db = project.Project();
        const auto rs = db->OpenRecordset(QStringLiteral("SELECT Id FROM Products WHERE ProductName=?"),
                                          DAOConst::dbOpenSnapshot, false, {name});
        const int id = rs->FValueLng(QStringLiteral("Id"), -1);
        rs->CloseRS();
        db->CloseDB();
        return id;
    }
    QStringList Stored(const QString& sql) const
    {
        // The project is opened and closed for each read, so no recordset or connection of the
        // test stays open while the window works.
        const auto db = project.Project();
        const auto rs = db->OpenRecordset(sql, DAOConst::dbOpenSnapshot, false);
        QStringList rows;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList columns;
            for (int i = 0; i < rs->FieldCount(); ++i)
                columns << (rs->FieldValue(i).isNull() ? QStringLiteral("-") : rs->FieldValue(i).toString());
            rows << columns.join(QLatin1Char('|'));
        }
        rs->CloseRS();
        db->CloseDB();
        return rows;
    }
    QStringList Bread() const
    {
        // Before scoring this reads "-|-|false|-|-|-": the flag shows false where the other
        // columns are Null.
        return Stored(QStringLiteral("SELECT Sodium, SaturatedFat, SatFatLT, NutrientProfileScore, BackgroundColour, "
                                     "SatFatTL FROM Products WHERE ProductName='Wholemeal bread 700g'"));
    }
    QStringList CleanedSodium() const
    {
        return Stored(QStringLiteral("SELECT [Value], Flag FROM ProductNIPs WHERE KalorvaneNutrientID=18"));
    }
};

TEST_F(ProductsUpdateCommandTest, NoAfterTheCleanUpLeavesTheScoresAlone)
{
    auto frm = Open(true, false);
    messages.Answer(GlobalX::MsgResult::No);
    RecordingProgress progress;
    QTest::mouseClick(frm->UpdateProductsCmd(), Qt::LeftButton);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction), QStringLiteral("Update Shelfscan Traffic Lights and Nutrient Profile Scores?"));
    // 0.1 g is stored as 100 with flag 0, even though the answer was No: the clean-up does not
    // wait for it.
    EXPECT_EQ(CleanedSodium(), QStringList{QStringLiteral("100|0")});
    EXPECT_EQ(Bread(), QStringList{QStringLiteral("-|-|false|-|-|-")});
    // One "show" for the seven keyed rows; a second would mean that the score update had started.
    EXPECT_EQ(progress.Calls(QStringLiteral("show")), QStringList{QStringLiteral("show 7 Fixing NIP nutrient values auto")});
}

TEST_F(ProductsUpdateCommandTest, YesScoresAndLightsTheProducts)
{
    auto frm = Open(true, false);
    messages.Answer(GlobalX::MsgResult::Yes);
    QTest::mouseClick(frm->UpdateProductsCmd(), Qt::LeftButton);
    // Sodium 100 mg and saturated fat below 2 g, scored as none: baseline 3,
    // less a point each for protein and fibre.
    EXPECT_EQ(Bread(), QStringList{QStringLiteral("100|2|true|1|2|1")});
    // The run covers the whole project: products without a keyed panel get an overall light too.
    EXPECT_EQ(Stored(QStringLiteral("SELECT Count(*) FROM Products WHERE Overall IS NULL")), QStringList{QStringLiteral("0")});
    TestSupport::SaveScreenshot(frm.get(), QStringLiteral("PhotoFrmV4-products-updated"));
}

TEST_F(ProductsUpdateCommandTest, AFailureIsReportedAndTheCleanUpStays)
{
    auto frm = Open(true, false);
    {
        const auto db = project.Project();
        // The trigger refuses updates of Products only, so the clean-up, which writes to
        // ProductNIPs, still succeeds and the failure falls in the scoring.
        db->RunEngineSql(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Products "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
        db->CloseDB();
    }
    messages.Answer(GlobalX::MsgResult::Yes);
    RecordingProgress progress;
    QTest::mouseClick(frm->UpdateProductsCmd(), Qt::LeftButton);
    // The question first, then the error report.
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction), QStringLiteral("The command could not be completed."));
    EXPECT_EQ(progress.calls.last(), QStringLiteral("hide"));
    // The failed batch must be rolled back on the window's own connection, or its later work would
    // run inside the open transaction.
    EXPECT_EQ(frm->ProjectDb()->TransactionDepth(), 0);
    EXPECT_EQ(CleanedSodium(), QStringList{QStringLiteral("100|0")});
    EXPECT_EQ(Bread(), QStringList{QStringLiteral("-|-|false|-|-|-")});
    EXPECT_TRUE(frm->isVisible());
    // Uses the window after the failure: the search is typed, and the timer's handler is called
    // directly so that the test need not wait for it.
    QTest::keyClicks(frm->FindBox(), QStringLiteral("bread"));
    frm->LoadProductsLBTimer_Timer();
    EXPECT_EQ(Names(*frm).size(), 2);
}

}  // namespace
