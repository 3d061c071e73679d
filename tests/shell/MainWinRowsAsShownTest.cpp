// The food-items grid of the main window on a copy of the sample, typed into
// as users type: a save stores the rows the grid shows, never an empty row
// left between them, and the document opens again with the same rows and
// figures. Each row is read back from the saved file with sqlite3.

#include "shell/GridEntryFixture.h"

#include "support/SqliteCli.h"

#include <QMenu>

namespace RowsAsShown {

using M = FoodItemsModel;

class MainWinRowsAsShownTest : public GridEntryFixture
{
protected:
    void SetUp() override
    {
        GridEntryFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The program's own food list, measure picker and panes.
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1200, 760);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void OpenOnItems(int32_t id)
    {
        ASSERT_NO_FATAL_FAILURE(Open(id));
        Doc().SetView(KalorvaneCC1::kFoodItemsPane);
        QApplication::processEvents();
    }
    void Save()
    {
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_FALSE(Doc().Dirty());
    }
    // The program closed and started again on the same file.
    void Restart()
    {
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1200, 760);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QString StoredRows(int32_t id) const
    {
        return TestSupport::SqliteCli(sample, QStringLiteral("SELECT SeqNo || '|' || ifnull(FoodName, '') || '|' || "
                                                             "ifnull(Qty, '') FROM DocFoods WHERE Id = %1 ORDER BY SeqNo")
                                                  .arg(id))
            .trimmed();
    }
    // The row's weight in the nutrient column once the rows are calculated.
    QString RowWeight(int32_t row)
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !Items().IsRecalculating() && !Cells().TextMatrix(row, M::kNutrientCol).isEmpty(); },
            kEntryPatience))
            << "row " << row << " is calculated";
        return Cells().TextMatrix(row, M::kNutrientCol);
    }
    // A right-click on the row's cell, then the item of the submenu clicked.
    void MenuCommand(int32_t row, int32_t col, const QString& submenu, const QString& name)
    {
        ClickCell(row, col, Qt::RightButton);
        QMenu* menu = Items().EditMenu();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, kEntryPatience));
        QAction* open = Items().MenuItem(submenu);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(open).center());
        menu = open->menu();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, kEntryPatience));
        QAction* item = Items().MenuItem(name);
        ASSERT_TRUE(item->isVisible() && item->isEnabled()) << name.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
        QApplication::processEvents();
    }
    // The grid's rows that hold a food, "food|quantity" each.
    QStringList ShownRows()
    {
        QStringList shown;
        for (int32_t row = 1; row < Items().Items().RowCount(); ++row)
            if (!Items().Items().Food(row).isEmpty())
                shown << Items().Items().Food(row) + QLatin1Char('|') + Items().Items().Quantity(row);
        return shown;
    }
};

// Bananas typed far below Fruit salad's five rows: the file holds the six
// rows one after the other, and the document opened again after a restart
// shows them with the same energy.
TEST_F(MainWinRowsAsShownTest, AFoodTypedBelowAGapIsStoredWithoutTheEmptyRowsAndOpensTheSame)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnItems(fruitSalad));
    ASSERT_EQ(FreeRow(1), 6) << "Fruit salad's five rows";
    ASSERT_NO_FATAL_FAILURE(TypeFood(22, QStringLiteral("Bananas,raw")));
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(22, QStringLiteral("100 g")));
    const QString energy = ShownTextInTheAnalysis(QStringLiteral("Energy"));
    const QStringList shown = ShownRows();
    ASSERT_EQ(shown.size(), 6);
    ASSERT_NO_FATAL_FAILURE(Save());

    EXPECT_EQ(StoredRows(fruitSalad),
              QStringLiteral("2|Apples,raw,with skin|150 g\n3|Bananas,raw|120 g\n4|Oranges,raw,all commercial "
                             "varieties|130 g\n5|Strawberries,raw|100 g\n6|Lemon juice,raw|10 g\n7|Bananas,raw|100g"));
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Id = %1 AND FoodName IS "
                                                            "NULL AND Qty IS NULL")
                                                 .arg(fruitSalad))
                  .trimmed(),
              QStringLiteral("0"))
        << "no empty row";

    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(OpenOnItems(fruitSalad));
    EXPECT_EQ(ShownRows(), shown);
    EXPECT_EQ(FreeRow(1), 7) << "the rows one after the other";
    EXPECT_EQ(ShownTextInTheAnalysis(QStringLiteral("Energy")), energy);
}

// Beer added to Apple pie and no amount typed, the food taken from the list
// with Enter or with Tab: the row is red where it says why and in its
// figure, and every figure of the pie is a lower bound (">"), from the
// moment the food is taken, after the save and after a restart alike.
TEST_F(MainWinRowsAsShownTest, ARowWithoutAnAmountIsMarkedFromTheMomentItIsTyped)
{
    for (const Qt::Key taken : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(taken == Qt::Key_Tab ? "Tab" : "Enter");
        ASSERT_NO_FATAL_FAILURE(OpenOnItems(applePie));
        const QString energy = ShownTextInTheAnalysis(QStringLiteral("Energy"));
        ASSERT_FALSE(energy.startsWith(QLatin1Char('>'))) << energy.toStdString();
        const int32_t row = FreeRow(1);
        ASSERT_EQ(row, 5) << "Apple pie's four rows";
        ASSERT_NO_FATAL_FAILURE(TypeInto(row, M::kFoodCol, QStringLiteral("Alcoholic beverage,beer,regular,all")));
        ASSERT_NO_FATAL_FAILURE(WaitForTheList(QStringLiteral("beer")));
        QTest::keyClick(Box(), taken);
        QApplication::processEvents();
        if (Box()->isVisible())
            QTest::keyClick(Box(), Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(Cells().TextMatrix(row, M::kFoodCol), QStringLiteral("Alcoholic beverage,beer,regular,all"));
        ASSERT_EQ(Cells().TextMatrix(row, M::kQuantityCol), QString());
        const auto marked = [&] {
            Settle();
            EXPECT_EQ(Cells().Cell(GridModel::CellProperty::ForeColor, row, M::kQuantityCol).toInt(), GlobalX::kRed);
            EXPECT_EQ(Cells().Cell(GridModel::CellProperty::ForeColor, row, M::kNutrientCol).toInt(), GlobalX::kRed);
            EXPECT_EQ(ShownTextInTheAnalysis(QStringLiteral("Energy")), QLatin1Char('>') + energy);
            // The info line names the row, whichever row is current.
            EXPECT_TRUE(Items().Info()->text().contains(QStringLiteral("Row 5: Quantity is required")))
                << Items().Info()->text().toStdString();
        };
        marked();
        ASSERT_NO_FATAL_FAILURE(Save());
        marked();
        ASSERT_NO_FATAL_FAILURE(Restart());
        ASSERT_NO_FATAL_FAILURE(OpenOnItems(applePie));
        marked();
        // The pie as it was, for the next way of taking the food.
        ClickCell(row, M::kFoodCol);
        QTest::keyClick(View(), Qt::Key_Delete);
        QApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(Save());
    }
}

// A medium banana divided by 3 weighs a third of its 118 g, 39.33 g, and
// multiplied by 3 again 118 g: the scaled amount keeps the digits the
// weight is worked out from (two decimals made it "0.33 medium", 38.94 g).
TEST_F(MainWinRowsAsShownTest, DivideByKeepsTheWeightOfAScaledMeasure)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    ASSERT_NO_FATAL_FAILURE(TypeFood(1, QStringLiteral("Bananas,raw")));
    ASSERT_NO_FATAL_FAILURE(TypeQuantity(1, QStringLiteral("1 medium")));
    ASSERT_EQ(RowWeight(1), QStringLiteral("118.00"));
    const QString typed = Cells().TextMatrix(1, M::kQuantityCol);
    ASSERT_TRUE(typed.startsWith(QStringLiteral("1 medium"))) << typed.toStdString();
    ASSERT_NO_FATAL_FAILURE(MenuCommand(1, M::kQuantityCol, QStringLiteral("DivideByMenu"), QStringLiteral("DivideByCmd3")));
    EXPECT_EQ(Cells().TextMatrix(1, M::kQuantityCol), QStringLiteral("0.33333") + typed.mid(1));
    EXPECT_EQ(RowWeight(1), QStringLiteral("39.33")) << "118 g / 3";
    ASSERT_NO_FATAL_FAILURE(MenuCommand(1, M::kQuantityCol, QStringLiteral("MultiplyByMenu"), QStringLiteral("MultiplyByCmd3")));
    EXPECT_EQ(RowWeight(1), QStringLiteral("118.00"));
}

}  // namespace RowsAsShown
