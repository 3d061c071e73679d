// The food-items grid in the main window shows the open document's rows
// and writes none of its own: after typing, a meal typed on a food's row,
// a paste, an undo, the sort into time order and an interview's entry, on
// a copy of the sample and on a new database made from Standard.kvt, the
// grid's cells of columns 2 to 17 are the open document's rows cell for
// cell, and the Foods value the window stores and saves is the open
// document's.

#include "shell/GridOnShippedDatabases.h"

#include "controls/DocumentControl.h"
#include "core/VariantArray.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/OpenDocument.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/window/FooditemsArray.h"
#include "shell/OpenSaveAsDialog.h"
#include "support/ModalWindows.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>

namespace {

using GridOnShippedDatabases::Database;
using GridOnShippedDatabases::DatabaseName;
using M = FoodItemsModel;

const QString kShownButter = QStringLiteral("Butter,salted");
const QString kShownFlour = QStringLiteral("Wheat flour,white,all-purpose,unenriched");
// Their NDB numbers (and the salt's, which the paste finds), the sample's ids of them.
const char* const kShownFoodIds = "1001, 20481, 2047";
constexpr int kShownPatience = 30000;

class FoodItemCellsViewWindowTest : public GridOnShippedDatabases::Fixture
{
protected:
    void SetUp() override { SetUpOn(QString::fromLatin1(kShownFoodIds)); }

    OpenDocument& Store() { return Items().Items().Store(); }
    // The first cell where the grid shows other than the open document
    // holds; empty when it shows the rows as they are.
    std::string Difference()
    {
        OpenDocument& store = Store();
        if (&store != &Doc().GetDocumentControl()->Doc()->Open())
            return "the grid shows a store other than the open document's";
        if (Cells().Rows() != store.RowCount() + 1)
            return "rows " + std::to_string(Cells().Rows()) + " against " + std::to_string(store.RowCount() + 1);
        for (int32_t row = 0; row < Cells().Rows(); ++row) {
            const FoodItemRow& values = row == 0 ? store.Header() : store.Row(row - 1);
            for (int32_t col = M::kStatusCol; col < M::kColumnCount; ++col)
                if (Cells().TextMatrix(row, col) != *OpenDocument::FieldOf(values, col))
                    return "cell " + std::to_string(row) + "," + std::to_string(col) + ": \"" +
                           Cells().TextMatrix(row, col).toStdString() + "\" against \"" +
                           OpenDocument::FieldOf(values, col)->toStdString() + "\"";
        }
        return std::string();
    }
    // The store's row of the food; -1 when none.
    int32_t StoreRowOf(const QString& food)
    {
        for (int32_t row = 0; row < Store().RowCount(); ++row)
            if (Store().Row(row).food == food)
                return row;
        return -1;
    }
    bool Calculated()
    {
        return QTest::qWaitFor([this] { return !Items().IsRecalculating(); }, kShownPatience);
    }
    // The rows the Foods value of the document's values holds.
    QStringList StoredFoods()
    {
        QStringList foods;
        const QVariant value = Doc().GetDocumentControl()->Doc()->DataProperty(u"Foods");
        for (const QVariant& element : value.value<VariantArray>().items)
            foods << element.toString();
        return foods;
    }
};

TEST_P(FoodItemCellsViewWindowTest, TheGridShowsTheOpenDocumentsRowsAndWritesNoneOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Food Record"), QStringLiteral("Foods")));
    EXPECT_EQ(Difference(), "") << "a new document";

    ASSERT_NO_FATAL_FAILURE(Enter(1, M::kFoodCol, kShownButter));
    ASSERT_NO_FATAL_FAILURE(Enter(1, M::kQuantityCol, QStringLiteral("10g")));
    ASSERT_NO_FATAL_FAILURE(Enter(2, M::kFoodCol, kShownFlour));
    ASSERT_NO_FATAL_FAILURE(Enter(2, M::kQuantityCol, QStringLiteral("100 g")));
    EXPECT_TRUE(Calculated());
    ASSERT_GE(StoreRowOf(kShownButter), 0);
    ASSERT_GE(StoreRowOf(kShownFlour), 0);
    const QString flourQuantity = Store().Row(StoreRowOf(kShownFlour)).quantity;
    EXPECT_EQ(QString(flourQuantity).remove(QLatin1Char(' ')), QStringLiteral("100g"));
    EXPECT_EQ(Difference(), "") << "typed";

    // A meal typed on the flour's row goes on a row of its own above it.
    const int32_t flour = StoreRowOf(kShownFlour);
    ASSERT_NO_FATAL_FAILURE(Enter(flour + 1, M::kMealCol, QStringLiteral("Lunch")));
    EXPECT_EQ(Store().Row(flour).meal, QStringLiteral("Lunch"));
    EXPECT_EQ(StoreRowOf(kShownFlour), flour + 1);
    EXPECT_EQ(Difference(), "") << "a heading typed";

    const int32_t pasted = FreeRow(1);
    ClickCell(pasted, M::kFoodCol);
    QApplication::clipboard()->setText(QStringLiteral("salt,table\t5"));
    QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Calculated());
    EXPECT_EQ(Store().Row(pasted - 1).food, QStringLiteral("Salt,table"));
    EXPECT_EQ(Difference(), "") << "pasted";

    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Calculated());
    EXPECT_TRUE(Store().Row(pasted - 1).food.isEmpty()) << "the paste undone";
    EXPECT_EQ(Difference(), "") << "undone";
    QTest::keyClick(View(), Qt::Key_Y, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Store().Row(pasted - 1).food, QStringLiteral("Salt,table")) << "and redone";
    EXPECT_EQ(Difference(), "") << "redone";

    // A time on the butter's row: the sort puts the rows in time order.
    ASSERT_NO_FATAL_FAILURE(Enter(StoreRowOf(kShownButter) + 1, M::kTimeCol, QStringLiteral("7:00 am")));
    Items().SortFoodsIntoTimeOrder();
    QApplication::processEvents();
    EXPECT_TRUE(Calculated());
    EXPECT_EQ(Difference(), "") << "sorted into time order";

    // The window stores the rows: the document's Foods value is the open document's.
    DocumentControl& host = *Doc().GetDocumentControl();
    Items().Update(&host, true, false);
    EXPECT_EQ(StoredFoods(), Store().FoodsValue());
    EXPECT_EQ(Store().FoodsValue(), Items().Items().FoodsValue());

    // The same rows as an interview, at its quick list: a quick code typed
    // on a free row starts the food's questions in its flags.
    host.Doc()->SetIsInterviewMode(true);
    Items().Update(&host, false, false);
    EXPECT_EQ(Difference(), "") << "loaded for the interview";
    Cells().SetColHidden(M::kDescriptionCol, false);
    const int32_t quick = FreeRow(1);
    ASSERT_NO_FATAL_FAILURE(Enter(quick, M::kDescriptionCol, QStringLiteral("toast")));
    EXPECT_EQ(Store().Row(quick - 1).quickCode, QStringLiteral("toast"));
    EXPECT_EQ(Difference(), "") << "an interview's entry";
    host.Doc()->SetIsInterviewMode(false);

    // Saved, the document holds the open document's rows.
    TestSupport::WhenShown<OpenSaveAsDialog>([](OpenSaveAsDialog& dialog) {
        dialog.NameBox()->setText(QStringLiteral("Rows shown"));
        dialog.OKCmd()->click();
    });
    window->Command(QStringLiteral("SaveCmd"))->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(Doc().isnew());
    EXPECT_EQ(StoredFoods(), Store().FoodsValue());
    EXPECT_EQ(Difference(), "") << "saved";
}

INSTANTIATE_TEST_SUITE_P(Databases, FoodItemCellsViewWindowTest,
                         ::testing::Values(Database::Sample, Database::NewFromStandard), DatabaseName);

}  // namespace
