// Foods found as people type them, in the document window of the main
// window, on a copy of the sample and on a new database made from
// Standard.kvt that holds the sample's foods: a food record typed at a
// typist's speed (no event processed between a name's last letter and
// Enter) stores the foods the same keys typed with pauses store, and Tab
// at that speed the foods Enter stores; a unit
// that begins several measures never takes the next entry's letters; and
// pasted rows find their foods as typed names find them, take the measure
// a pasted unit names, and the paste names the rows that found none; a row
// that names no food is saved only when the user keeps it.

#include "shell/GridOnShippedDatabases.h"

#include "controls/KVTabStrip.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/window/FooditemsArray.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "shell/OpenSaveAsDialog.h"
#include "support/ModalWindows.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTabBar>
#include <QTest>

namespace FoodsAsTypedTest {

using GridOnShippedDatabases::Database;
using GridOnShippedDatabases::DatabaseName;

// How long a wait for the food list or the recalculation may take on a
// loaded machine, in milliseconds; each wait ends once its condition holds.
constexpr int kPatience = 30000;

// A food record as a dietitian's staff type it: the words they type, each
// finding a food of the sample.
const char* const kTypedFoods[] = {"honey",       "chicken breast", "milk",     "apple",         "banana",
                                   "broccoli",    "butter",         "cheddar",  "egg",           "salmon",
                                   "rice",        "oats",           "bread",    "carrots",       "orange juice",
                                   "sugar",       "tomatoes",       "potatoes", "peanut butter", "olive oil"};

// In the new database, every food of the sample's "Foods", with its
// measures and values.
class MainWinFoodsAsTyped : public GridOnShippedDatabases::Fixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SetUpOn(QStringLiteral(
            "SELECT d.ID FROM s.Documents d JOIN s.Folders f ON f.ID=d.FolderID WHERE f.Name='Foods'")));
        ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Food Record"), QStringLiteral("Foods")));
    }

    FoodSelectionList* List() { return Items().FIEditLB(); }
    QString Text(int32_t row, int32_t col) { return Cells().TextMatrix(row, col); }
    QString FoodId(int32_t row) { return Items().Items().FoodKey(row); }
    // Keys as a typist sends them: each to the widget that has the focus,
    // nothing processed in between.
    void Keys(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    // The food's name typed into the row's Food cell, then Enter (or the
    // key given): at once after the last letter, or once the food list has
    // found the foods.
    void TypeFood(int32_t row, const QString& name, bool pause, Qt::Key key = Qt::Key_Return)
    {
        ASSERT_NO_FATAL_FAILURE(TypeInto(row, FoodItemsModel::kFoodCol, name));
        if (pause)
            ASSERT_TRUE(QTest::qWaitFor([this] { return List()->ListIndex() > 0; }, kPatience)) << name.toStdString();
        QTest::keyClick(Box(), key);
        QApplication::processEvents();
        // Enter may have moved on into the quantity's box.
        if (Box()->isVisible())
            QTest::keyClick(Box(), Qt::Key_Escape);
    }
    void TypeRows(int32_t first, bool pause)
    {
        int32_t row = first;
        for (const char* food : kTypedFoods) {
            row = FreeRow(row);
            ASSERT_NO_FATAL_FAILURE(TypeFood(row, QString::fromLatin1(food), pause));
            ++row;
        }
    }
    // The first count rows from row on that hold a food name.
    QList<int32_t> FoodRowsFrom(int32_t row, int count)
    {
        QList<int32_t> rows;
        for (; rows.size() < count && row < Cells().Rows(); ++row)
            if (!Text(row, FoodItemsModel::kFoodCol).isEmpty())
                rows << row;
        return rows;
    }
    // Their food ids, in order.
    QStringList FoodIdsFrom(int32_t row, int count)
    {
        QStringList ids;
        for (const int32_t at : FoodRowsFrom(row, count))
            ids << FoodId(at);
        return ids;
    }
    QString StoredFoodName(const QString& id)
    {
        return TestSupport::SqliteCli(sample, QStringLiteral("SELECT Name FROM Documents WHERE ID=%1").arg(id));
    }
};

// Twenty foods typed with Enter straight after the last letter, then the
// same keys with a pause before each Enter: every row holds the same food,
// one the database has, under its name.
TEST_P(MainWinFoodsAsTyped, AFoodRecordTypedAtATypistsSpeedStoresTheFoodsOfTheSameKeysTypedWithPauses)
{
    const int count = static_cast<int>(std::size(kTypedFoods));
    const int32_t fastFirst = FreeRow(1);
    ASSERT_NO_FATAL_FAILURE(TypeRows(fastFirst, false));
    const QStringList fast = FoodIdsFrom(fastFirst, count);
    const int32_t slowFirst = FreeRow(fastFirst + count);
    ASSERT_NO_FATAL_FAILURE(TypeRows(slowFirst, true));
    const QStringList slow = FoodIdsFrom(slowFirst, count);
    ASSERT_EQ(fast.size(), count);
    EXPECT_EQ(fast, slow);
    const QList<int32_t> rows = FoodRowsFrom(fastFirst, count);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(kTypedFoods[i]);
        ASSERT_FALSE(fast[i].isEmpty()) << "a food is behind the row";
        EXPECT_EQ(Text(rows[i], FoodItemsModel::kFoodCol), StoredFoodName(fast[i])) << "the row shows the food's name";
    }
    // A few rows as checked by hand against the sample's names.
    EXPECT_EQ(fast[0], QStringLiteral("19296")) << "honey";
    EXPECT_EQ(fast[5], QStringLiteral("11090")) << "broccoli";
    EXPECT_EQ(fast[19], QStringLiteral("4053")) << "olive oil";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FoodsAsTyped-FastTypist"));
    EXPECT_EQ(messages.Count(), 0);
}

// Tab straight after the last letter, the list's search still to run,
// stores the food the same name takes with Enter (the rows checked by hand
// above) and moves on along the row.
TEST_P(MainWinFoodsAsTyped, TabAtATypistsSpeedStoresTheFoodEnterStores)
{
    const struct {
        const char* typed;
        const char* id;
    } cases[] = {{"honey", "19296"}, {"broccoli", "11090"}, {"olive oil", "4053"}};
    int32_t row = FreeRow(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_NO_FATAL_FAILURE(TypeFood(row, QString::fromLatin1(c.typed), false, Qt::Key_Tab));
        EXPECT_EQ(FoodId(row), QString::fromLatin1(c.id));
        EXPECT_EQ(Text(row, FoodItemsModel::kFoodCol), StoredFoodName(QString::fromLatin1(c.id)));
        EXPECT_EQ(Cells().Row(), row);
        EXPECT_EQ(Cells().Col(), FoodItemsModel::kQuantityCol) << "Tab moved on to the quantity";
        row = FreeRow(row + 1);
    }
    EXPECT_EQ(messages.Count(), 0);
}

// Broccoli's "cup chopped" and "cup, chopped or diced" both begin with
// "cup": Enter holds the quantity for the choice, and the next food's
// letters, typed on without a look, start the next row's food: the cup
// stays as typed for the row's warning to mark, and no cell holds
// "1 cupolive oil".
TEST_P(MainWinFoodsAsTyped, TheNextEntryTypedAfterAnAmbiguousUnitIsTheNextRowsFood)
{
    const int32_t row = FreeRow(1);
    ASSERT_NO_FATAL_FAILURE(TypeFood(row, QStringLiteral("broccoli,raw"), true));
    ASSERT_EQ(FoodId(row), QStringLiteral("11090"));
    ClickCell(row, FoodItemsModel::kQuantityCol);
    Keys(QStringLiteral("1 cup"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(Box()->isVisible()) << "Enter holds the quantity for a choice";
    EXPECT_EQ(Box()->text(), QStringLiteral("1 cup"));
    Keys(QStringLiteral("olive oil"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Text(row, FoodItemsModel::kQuantityCol), QStringLiteral("1 cup"));
    EXPECT_EQ(Text(row + 1, FoodItemsModel::kFoodCol), QStringLiteral("Oil,olive,salad or cooking"));
    EXPECT_EQ(FoodId(row + 1), QStringLiteral("4053"));
    for (int32_t r = 1; r < row + 3; ++r)
        for (int32_t col = 1; col < Cells().Cols(); ++col)
            EXPECT_FALSE(Text(r, col).contains(QLatin1String("olive oil"), Qt::CaseInsensitive) &&
                         col != FoodItemsModel::kFoodCol)
                << "row " << r << " col " << col << ": " << Text(r, col).toStdString();
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FoodsAsTyped-AmbiguousUnit"));
}

// The twenty names typed with pauses, then the same names pasted with a
// quantity each, and two that find nothing: every pasted row holds the food
// the typed row holds; the paste ends naming the two rows.
TEST_P(MainWinFoodsAsTyped, PastedRowsFindTheFoodsTypedNamesFindAndTheRowsWithoutOneAreNamed)
{
    const int count = static_cast<int>(std::size(kTypedFoods));
    const int32_t typedFirst = FreeRow(1);
    ASSERT_NO_FATAL_FAILURE(TypeRows(typedFirst, true));
    const QStringList typed = FoodIdsFrom(typedFirst, count);
    ASSERT_EQ(typed.size(), count);

    QStringList lines;
    for (const char* food : kTypedFoods)
        lines << QString::fromLatin1(food) + QStringLiteral("\t100 g");
    lines << QStringLiteral("qqzz pudding\t2") << QStringLiteral("xxyy broth\t1 cup");
    const int32_t pastedFirst = FreeRow(typedFirst + count);
    ClickCell(pastedFirst, FoodItemsModel::kFoodCol);
    messages.Clear();
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    const QStringList pasted = FoodIdsFrom(pastedFirst, count);
    EXPECT_EQ(pasted, typed);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(Text(pastedFirst + i, FoodItemsModel::kQuantityCol), QStringLiteral("100 g")) << kTypedFoods[i];
    const int32_t pudding = pastedFirst + count;
    EXPECT_EQ(Text(pudding, FoodItemsModel::kFoodCol), QStringLiteral("qqzz pudding"));
    EXPECT_TRUE(FoodId(pudding).isEmpty());
    EXPECT_TRUE(FoodId(pudding + 1).isEmpty());
    ASSERT_EQ(messages.Count(), 1);
    const QString said = TestSupport::Unwrapped(messages.Last().text);
    EXPECT_TRUE(said.startsWith(QLatin1String("No food was found for these pasted rows"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Row %1: qqzz pudding").arg(pudding))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Row %1: xxyy broth").arg(pudding + 1))) << said.toStdString();
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().mainInstruction).endsWith(QStringLiteral("edit):")))
        << "a colon before the list, no full stop after it";
    EXPECT_EQ(messages.Last().explanation.split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral("Row %1: qqzz pudding").arg(pudding),
                           QStringLiteral("Row %1: xxyy broth").arg(pudding + 1)}))
        << "one row a line";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FoodsAsTyped-Pasted"));
}

// "1 medium" pasted beside the bananas is their "medium (7" to 7-7/8"
// long)", 118 g in the sample, as typing it takes it; "1 tablespoon" beside
// honey its "tbsp" (21 g).
TEST_P(MainWinFoodsAsTyped, APastedUnitTakesTheMeasureItNamesAsTypingDoes)
{
    const int32_t row = FreeRow(1);
    ClickCell(row, FoodItemsModel::kFoodCol);
    QApplication::clipboard()->setText(QStringLiteral("Bananas,raw\t1 medium\nhoney\t1 tablespoon"));
    QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(FoodId(row), QStringLiteral("9040"));
    EXPECT_EQ(Text(row, FoodItemsModel::kQuantityCol), QStringLiteral("1 medium (7\" to 7-7/8\" long)"));
    EXPECT_EQ(FoodId(row + 1), QStringLiteral("19296"));
    EXPECT_EQ(Text(row + 1, FoodItemsModel::kFoodCol), QStringLiteral("Honey"));
    EXPECT_EQ(Text(row + 1, FoodItemsModel::kQuantityCol), QStringLiteral("1 tbsp"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !Items().IsRecalculating() && !Text(row + 1, FoodItemsModel::kNutrientCol).isEmpty(); },
        kPatience));
    EXPECT_EQ(Text(row, FoodItemsModel::kNutrientCol), QStringLiteral("118.00"));
    EXPECT_EQ(Text(row + 1, FoodItemsModel::kNutrientCol), QStringLiteral("21.00"));
    EXPECT_EQ(messages.Count(), 0);
}

// A name that finds no food, typed and taken with Enter, is kept only when
// the user says so at the save: No goes back to its row, Yes saves it as typed.
TEST_P(MainWinFoodsAsTyped, ARowThatNamesNoFoodIsSavedOnlyWhenTheUserKeepsIt)
{
    const int32_t honey = FreeRow(1);
    ASSERT_NO_FATAL_FAILURE(TypeFood(honey, QStringLiteral("honey"), false));
    const int32_t unknown = FreeRow(honey + 1);
    ASSERT_NO_FATAL_FAILURE(TypeFood(unknown, QStringLiteral("qqzz pudding"), false));
    ASSERT_EQ(Text(unknown, FoodItemsModel::kFoodCol), QStringLiteral("qqzz pudding"));
    ASSERT_TRUE(FoodId(unknown).isEmpty());
    messages.Clear();

    messages.Answer(GlobalX::MsgResult::No);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(messages.Count(), 1);
    const QString asked = TestSupport::Unwrapped(messages.Last().text);
    EXPECT_TRUE(asked.startsWith(QLatin1String("1 of the rows name no food of the database"))) << asked.toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("Row %1: qqzz pudding").arg(unknown))) << asked.toStdString();
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().mainInstruction).endsWith(QStringLiteral("the analysis:")))
        << "a colon before the rows, no full stop after it";
    EXPECT_TRUE(Doc().isnew()) << "nothing is saved";
    EXPECT_EQ(Cells().Row(), unknown);
    EXPECT_EQ(Cells().Col(), FoodItemsModel::kFoodCol);

    messages.Answer(GlobalX::MsgResult::Yes);
    TestSupport::WhenShown<OpenSaveAsDialog>([](OpenSaveAsDialog& dialog) {
        QTest::keyClick(dialog.NameBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.NameBox(), QStringLiteral("Pudding day"));
        QTest::keyClick(dialog.NameBox(), Qt::Key_Return);
    });
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_FALSE(Doc().isnew());
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT FoodName FROM DocFoods WHERE Id=%1 AND FoodID IS NULL "
                                                            "AND FoodName<>''")
                                                 .arg(Doc().docid())),
              QStringLiteral("qqzz pudding"));
}

INSTANTIATE_TEST_SUITE_P(Databases, MainWinFoodsAsTyped,
                         ::testing::Values(Database::Sample, Database::NewFromStandard), DatabaseName);

}  // namespace FoodsAsTypedTest
