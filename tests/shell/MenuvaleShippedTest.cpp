// The second product from what ships: its main window on the main sample,
// a database created from its shipped template, its own sample's worked
// menu analysed per day, and no "Based on:" row on any of its documents.

#include "MainWinSampleFixture.h"

#include "core/GlobalX.h"
#include "core/WER.h"
#include "dbtools/GetDBDlg.h"
#include "grid/window/FooditemsArray.h"
#include "nutrition/Nutrients.h"
#include "panes/Summaries2.h"
#include "platform/GridModel.h"
#include "support/ScriptedFileDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Runs the main window under product string "MV" against three databases: the main sample, one
// created from the shipped template, and a copy of the product's own sample. SetUp closes the
// inherited window and switches the product before a test calls OpenOn, which builds a new window
// under that product. Each test then reads the catalogue, the new-document menu or the open
// document through that window. TearDown closes the window first and only then takes the product
// string back, so no window lives across a switch.
class MenuvaleShippedTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        window.reset();
        SetProductString(QStringLiteral("MV"));
    }
    void TearDown() override
    {
        window.reset();
        SetProductString(QString());
        MainWinSampleFixture::TearDown();
    }
    // A main window of the second product on the database.
    void OpenOn(const QString& path)
    {
        window = std::make_unique<MainWin>();
        window->resize(1200, 760);
        window->show();
        window->Init(path);
        ASSERT_FALSE(WER::Terminating());
        ASSERT_EQ(window->DB()->databasepath(), path);
    }
    QString Copy(const QString& from, const QString& name) { return CopyBesideSample(from, name); }
    // Either widget alone counts as the row. Qt reports a widget visible only while its ancestors
    // are shown too, so a false result means something only after OpenOn has shown the window.
    bool BasedOnRowShown() { return Doc().ui().BLabel->isVisible() || Doc().ui().BasedOnBox->isVisible(); }

    ScriptedFileDialogs dialogs;
};

TEST_F(MenuvaleShippedTest, TheMainSampleOpensInTheSecondProductWithItsLabelsEnergyAndCarbohydrate)
{
    OpenOn(sample);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(messages.Count(), 0);
    const auto& catalogue = *window->DB()->DBClass()->Nutrients();
    EXPECT_TRUE(catalogue.Item2(1)->IsMandatoryNutrient);
    EXPECT_EQ(catalogue.Item2(1)->LabelName, QStringLiteral("Energy"));
    EXPECT_TRUE(catalogue.Item2(68)->IsMandatoryNutrient);
    EXPECT_EQ(catalogue.Item2(68)->LabelName, QStringLiteral("Carbohydrate"));
    // The comparison includes order: 68 must stand fifth, between 8 and 27, and the same numbers
    // in another order fail.
    EXPECT_EQ(catalogue.LabelNuts()->Ids(), (std::vector<int32_t>{1, 3, 4, 8, 68, 27, 18}));
}

TEST_F(MenuvaleShippedTest, ADatabaseCreatedFromTheShippedTemplateOffersMenusAndMealPlans)
{
    // Emptying the folder leaves Menuvale.mvbt as the sole template. The folder itself goes too,
    // so it must be made again before QFile::copy, which creates no folders and does not
    // overwrite.
    QDir(GlobalX::GetTemplatesFolder()).removeRecursively();
    QDir().mkpath(GlobalX::GetTemplatesFolder());
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Templates/Menuvale.mvbt"),
                            GlobalX::GetTemplatesFolder() + QStringLiteral("/Menuvale.mvbt")));
    const QString wanted = TestSupport::TempFolder() + QStringLiteral("/opening/Cafe");
    QFile::remove(wanted + QStringLiteral(".MVB"));
    // The answer is set before GetDB runs and carries no extension; the path that comes back must
    // end in ".MVB".
    dialogs.Answer(wanted);
    QString created;
    {
        GetDBDlg dlg;
        created = dlg.GetDB(true);
    }
    // Removed ahead of the assertions, so a failing one cannot leave the template behind.
    QDir(GlobalX::GetTemplatesFolder()).removeRecursively();
    ASSERT_EQ(created, wanted + QStringLiteral(".MVB")) << "the one template of the second product";
    EXPECT_EQ(messages.Count(), 0);
    OpenOn(created);
    EXPECT_EQ(NewDocumentItems(), (QStringList{"Menu", "Meal Plan", "Recipe", "Food"}));
    QAction* menu = NewDocumentItem(QStringLiteral("Menu"));
    ASSERT_NE(menu, nullptr);
    menu->trigger();
    EXPECT_TRUE(Doc().isnew());
    EXPECT_EQ(Doc().Style(), 2);
    EXPECT_FALSE(BasedOnRowShown());
    // The menu starts on Day 1's breakfast, lunch and dinner.
    const GridModel& cells = Doc().FoodItemsGrid()->Grid();
    QStringList headings;
    // Row 0 is passed over. Joining the two columns yields one text per row, such as "Day 1" with
    // an empty meal cell, and rows blank in both are dropped.
    for (int32_t row = 1; row < cells.Rows(); ++row) {
        const QString heading = cells.TextMatrix(row, FoodItemsModel::kDayCol) + cells.TextMatrix(row, FoodItemsModel::kMealCol);
        if (!heading.isEmpty())
            headings << heading;
    }
    EXPECT_EQ(headings, (QStringList{"Day 1", "Breakfast", "Lunch", "Dinner"}));
}

TEST_F(MenuvaleShippedTest, TheSampleMenuShowsItsAverageDayAndNoDocumentShowsItsTemplate)
{
    const QString path = Copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.mvb"), QStringLiteral("Sample.mvb"));
    OpenOn(path);
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(NewDocumentItems(), (QStringList{"Menu", "Meal Plan", "Recipe", "Food"}));
    EXPECT_FALSE(BasedOnRowShown()) << "the document the window starts on";

    Open(window->DB()->docid(QStringLiteral("Two-day menu")));
    Doc().SetView(1);
    FooditemsArray& items = *Doc().ui().FoodItemsGrid;
    Summaries2& analysis = *Doc().ui().Summaries;
    // Waiting keeps the event loop running until both the refresh and the recalculation are done,
    // for at most five seconds; figures read earlier could be out of date.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !analysis.IsRefreshPending() && !items.IsRecalculating(); }, 5000));
    QApplication::processEvents();
    EXPECT_EQ(items.numdays(), 2);
    // Zero stands if no "Weight" row is found or its text is no number, and the check then fails.
    // A text such as "847.25 g" is cut at the first space and gives 847.25, which is 1694.5 / 2.
    double weight = 0;
    for (int32_t row = 0; row < analysis.Rows(); ++row)
        if (analysis.CellText(row, 8) == QLatin1String("Weight"))
            weight = analysis.DescribeCell(row).rightText.simplified().section(QLatin1Char(' '), 0, 0).toDouble();
    // Day 1 weighs 976.5 g, day 2 718 g in the measures of the sample.
    EXPECT_NEAR(weight, (976.5 + 718.0) / 2, 0.01) << "the average of the two days";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MenuvaleSampleMenu"));
    EXPECT_FALSE(BasedOnRowShown()) << "a menu";

    Open(window->DB()->docid(QStringLiteral("Apple pie")));
    EXPECT_FALSE(BasedOnRowShown()) << "a recipe";
    NewDocumentItem(QStringLiteral("Meal Plan"))->trigger();
    EXPECT_FALSE(BasedOnRowShown()) << "a new meal plan";
}

}  // namespace
