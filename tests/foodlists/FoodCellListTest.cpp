// The food list under a Food cell of the sample's apple pie, as a dietitian
// types into it: the search runs once, one wait after the last key, and a
// row reached with Down is always in view and is the row Enter takes. The
// sample's copy carries the egg foods of the whole USDA release's egg group,
// more than the list shows at once.

#include "foodlists/FoodList2.h"

#include "core/ClockTimer.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "data/DatabaseTools.h"
#include "docmodel/StoredDocumentOpener.h"
#include "grid/window/FooditemsArray.h"
#include "platform/GridView.h"
#include "support/FakeClock.h"
#include "support/SampleDocumentWindow.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// The egg foods of the release's dairy and egg group, named as the sample
// names its foods (no blank after a comma); the sample holds a few of them.
const char* const kReleaseEggFoods[] = {
    "Eggnog",
    "Egg,whole,raw,fresh",
    "Egg,white,raw,fresh",
    "Egg,yolk,raw,fresh",
    "Egg,yolk,raw,frozen,pasteurized",
    "Egg,yolk,raw,frozen,sugared,pasteurized",
    "Egg,whole,cooked,fried",
    "Egg,whole,cooked,hard-boiled",
    "Egg,whole,cooked,omelet",
    "Egg,whole,cooked,poached",
    "Egg,whole,cooked,scrambled",
    "Egg,whole,dried",
    "Egg,whole,dried,stabilized,glucose reduced",
    "Egg,white,dried,flakes,stabilized,glucose reduced",
    "Egg,white,dried,powder,stabilized,glucose reduced",
    "Egg,yolk,dried",
    "Egg,duck,whole,fresh,raw",
    "Egg,goose,whole,fresh,raw",
    "Egg,quail,whole,fresh,raw",
    "Egg,turkey,whole,fresh,raw",
    "Egg substitute,powder",
    "Egg,yolk,raw,frozen,salted,pasteurized",
    "Egg,whole,raw,frozen,pasteurized",
    "Egg,white,raw,frozen,pasteurized",
    "Egg,white,dried",
    "Egg Mix,USDA Commodity",
    "Egg substitute,liquid or frozen,fat free",
    "Egg,whole,raw,frozen,salted,pasteurized",
    "Egg,white,dried,stabilized,glucose reduced",
};

class FoodCellListTest : public TestSupport::SampleDocumentWindow
{
protected:
    void SetUp() override
    {
        FoodList2::Register();
        // The program's start-up lets the food database open its documents.
        StoredDocumentOpener::Register();
        OpenApplePie(QStringLiteral("foodcell"), [](const QString& path) {
            auto file = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
            int32_t id = 95000;
            for (const char* egg : kReleaseEggFoods) {
                const QString name = QString::fromLatin1(egg);
                // The sample holds the release's first eggs already.
                if (file->OpenRecordset(QStringLiteral("SELECT ID FROM Documents WHERE Name = ?"), DAOConst::dbOpenDefault,
                                        false, {name})
                        ->IsEOF())
                    file->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, "
                                                 "DocType, Icon, CalcMethod) VALUES (?, ?, 100, 1, 1, 2, 0)"),
                                  {id++, name});
            }
            file->CloseDB();
        });
        form->show();
        window->SetView(KalorvaneCC1::kFoodItemsPane);
        grid = window->FoodItemsGrid();
        ASSERT_NE(grid, nullptr);
        foods = qobject_cast<FoodList2*>(grid->FIEditLB());
        ASSERT_NE(foods, nullptr);
    }
    void TearDown() override
    {
        CloseApplePie();
        FoodSelectionList::Register({});
        DatabaseTools::DocumentOpener::Set({});
    }

    // The Food cell of the first empty row, typed into from the grid.
    QLineEdit* TypeIntoNewFoodCell(const QString& text)
    {
        GridModel& cells = grid->Grid();
        int32_t row = 1;
        while (row < cells.Rows() - 1 && !cells.TextMatrix(row, FoodItemsModel::kFoodCol).isEmpty())
            ++row;
        cells.Select(row, FoodItemsModel::kFoodCol, row, FoodItemsModel::kFoodCol);
        grid->FoodItemsGrid()->setFocus();
        QTest::keyClicks(grid->FoodItemsGrid(), text.left(1));
        QLineEdit* box = grid->FIGridEditCtrl();
        QTest::keyClicks(box, text.mid(1));
        return box;
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    FooditemsArray* grid = nullptr;
    FoodList2* foods = nullptr;
};

TEST_F(FoodCellListTest, TheSearchRunsOnceOneWaitAfterTheLastKey)
{
    TestSupport::FakeClock clock;
    auto* filter = foods->findChild<ClockTimer*>(QStringLiteral("FilterTimer"));
    ASSERT_NE(filter, nullptr);
    QSignalSpy filled(foods, &FoodList2::ListChanged);
    QLineEdit* box = TypeIntoNewFoodCell(QStringLiteral("e"));
    for (const char key : {'g', 'g'}) {
        QCoreApplication::sendPostedEvents();
        clock.Advance(0.1);
        EXPECT_FALSE(filter->FireIfDue()) << "a key within the wait puts the search off";
        QTest::keyClick(box, key);
    }
    // The event loop has handled the last key before the wait ends.
    QCoreApplication::sendPostedEvents();
    clock.Advance(0.149);
    EXPECT_FALSE(filter->FireIfDue());
    EXPECT_EQ(filled.count(), 0);
    clock.Advance(0.001);
    EXPECT_TRUE(filter->FireIfDue()) << "150 ms after the last key";
    EXPECT_EQ(filled.count(), 1) << "one search";
    EXPECT_FALSE(filter->IsActive()) << "and no second wait";
    EXPECT_GT(foods->ListCount(), 20);
}

TEST_F(FoodCellListTest, DownPastTheVisibleRowsShowsTheRowAndEnterTakesIt)
{
    QSignalSpy filled(foods, &FoodList2::ListChanged);
    QLineEdit* box = TypeIntoNewFoodCell(QStringLiteral("egg"));
    ASSERT_TRUE(filled.wait(TestSupport::TimeLimitMs(10000)));
    GridView* list = foods->Foods();
    ASSERT_TRUE(list->isVisible());
    ASSERT_GT(foods->ListCount(), 30);
    const int32_t lastShown = list->rowAt(list->viewport()->height() - 1) + 1;
    ASSERT_GT(lastShown, 0);
    ASSERT_LT(lastShown, 23) << "the list shows fewer rows than the keys walk";
    for (int i = 0; i < 22; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QCoreApplication::sendPostedEvents();
    const int32_t row = foods->ListIndex();
    EXPECT_EQ(row, 23);
    const QRect shown = list->visualRect(list->model()->index(row - 1, FoodList2::kColName - 1));
    EXPECT_TRUE(list->viewport()->rect().contains(shown)) << "the highlighted row is in view";
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("FoodCellDownPastTheVisibleRows"));
    const QString chosen = foods->Foods()->Grid().TextMatrix(row, FoodList2::kColName);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(grid->Grid().TextMatrix(grid->Grid().Row(), FoodItemsModel::kFoodCol), chosen);
}

}  // namespace
