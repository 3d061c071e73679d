#pragma once
// Quantities typed as dietitians type them, each under its food on a row of
// a new recipe: the Quantity cell keeps the food's own measure the unit
// names and the row weighs it by the grams the database stores for that
// measure (read with sqlite3); a unit naming no measure of the food ("2
// eggs", "4 pieces" of green beans) stays as typed and the row's error
// marks it, never weighed as another measure. The same table runs on the
// sample and on a database holding the whole release.

#include "shell/GridEntryFixture.h"

#include "grid/window/FooditemsArray.h"
#include "nutrition/DocCalc.h"
#include "platform/GridModel.h"
#include "support/SqliteCli.h"

#include <QTest>

namespace TypedQuantities {

struct Row {
    const char* why;
    int32_t food;         // the release's NDB number, the sample's id
    const char* typed;
    const char* measure;  // the DocMeasures row it weighs, null when no measure is named
    double count;
};

// The foods as the sample and the release name them, with the rows of
// their measures the cases weigh.
inline const Row kRows[] = {
    {"a word inside the cup's parenthesis names no measure", 1123, "2 eggs", nullptr, 0},
    {"the food's name in the singular names none either", 1123, "2 egg", nullptr, 0},
    {"the measure before the food's name", 1123, "1 large egg", "large", 1},
    {"the measure named", 1123, "2 large", "large", 2},
    {"a plural of the bread's slice", 18069, "3 slices", "slice", 3},
    {"a describing word of the beans' cup names no measure", 11052, "4 pieces", nullptr, 0},
    {"the onion's cup, chopped typed without its comma", 11282, "1 cup chopped", "cup, chopped", 1},
    {"the sweet potato's cup, cubes typed without its comma", 11507, "1 cup cubes", "cup, cubes", 1},
    {"the tea's cup typed whole, parenthesis and all", 14355, "2 cups (8 fl oz)", "cup (8 fl oz)", 2},
    {"the apple's medium before its name", 9003, "1 medium apple", "medium (3\" dia)", 1},
    {"the cabbage's cup, chopped", 11109, "1 cup chopped", "cup, chopped", 1},
    {"the pineapple's cup, chunks", 9266, "1 cup chunks", "cup, chunks", 1},
    {"the egg's jumbo before its name in the plural", 1123, "2 jumbo eggs", "jumbo", 2},
    {"the bread's slice, thin without its comma", 18069, "2 slices thin", "slice, thin", 2},
    {"the beans by the beginning of their measure", 11052, "10 beans", "beans (4\" long)", 10},
    {"the onion's other cup", 11282, "1 cup sliced", "cup, sliced", 1},
    {"the onion's small before its name", 11282, "1 small onion", "small", 1},
    {"the onion's own tablespoon", 11282, "1 tbsp chopped", "tbsp chopped", 1},
    {"the cabbage's leaf, not its leaf, large", 11109, "1 leaf", "leaf", 1},
    {"the cabbage's shredded cups", 11109, "2 cups shredded", "cup, shredded", 2},
    {"the tomato's cherry before its name", 11529, "1 cherry tomato", "cherry", 1},
    {"the tomato's medium whole, never its slice, medium", 11529, "1 medium tomato", "medium whole (2-3/5\" dia)", 1},
    {"the cheese's slice before its name", 1009, "3 slices cheddar", "slice (1 oz)", 3},
};

template <class Fixture>
class TypedQuantityRows : public Fixture {
protected:
    // Every row of the table typed into a new recipe of the open database,
    // a row each, and what each row keeps and weighs.
    void TypeEveryRow(const QString& screenshot)
    {
        ASSERT_NO_FATAL_FAILURE(this->NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
        const QString path = this->window->DB()->databasepath();
        int32_t row = 1;
        for (const Row& c : kRows) {
            SCOPED_TRACE(std::string(c.why) + ": " + c.typed);
            const QString food =
                TestSupport::SqliteCli(path, QStringLiteral("SELECT Name FROM Documents WHERE ID=%1;").arg(c.food)).trimmed();
            ASSERT_FALSE(food.isEmpty()) << "no food " << c.food;
            ASSERT_NO_FATAL_FAILURE(TypeFoodOn(row, food, c.food));
            ASSERT_NO_FATAL_FAILURE(this->TypeQuantity(row, QString::fromUtf8(c.typed)));
            if (this->Box()->isVisible())
                QTest::keyClick(this->Box(), Qt::Key_Escape);
            this->Settle();
            const QString stored = this->Cells().TextMatrix(row, FoodItemsModel::kQuantityCol);
            if (!c.measure) {
                EXPECT_EQ(stored, QString::fromUtf8(c.typed));
                EXPECT_NE(this->Items().RowErrorCode(row), DocCalc::kOK) << "the row marks a unit it cannot weigh";
            } else {
                const QString measure = QString::fromUtf8(c.measure);
                EXPECT_EQ(stored, QString::number(c.count) + QLatin1Char(' ') + measure);
                const double grams =
                    TestSupport::SqliteCli(path, QStringLiteral("SELECT EPWeight FROM DocMeasures WHERE Id=%1 AND "
                                                                "Measure='%2';")
                                                     .arg(c.food)
                                                     .arg(QString(measure).replace(QLatin1Char('\''), QStringLiteral("''"))))
                        .toDouble();
                ASSERT_GT(grams, 0) << c.measure;
                EXPECT_EQ(this->Items().RowErrorCode(row), DocCalc::kOK);
                EXPECT_NEAR(this->Cells().TextMatrix(row, FoodItemsModel::kNutrientCol).toDouble(), c.count * grams,
                            0.006)
                    << "the weight column";
            }
            ++row;
        }
        TestSupport::SaveScreenshot(this->window.get(), screenshot);
    }

private:
    // The food searched by its name and taken from the list with Enter,
    // whatever other foods the name finds; the row then holds that food.
    void TypeFoodOn(int32_t row, const QString& food, int32_t id)
    {
        ASSERT_NO_FATAL_FAILURE(this->TypeInto(row, FoodItemsModel::kFoodCol, food));
        FoodSelectionList* list = this->Items().FIEditLB();
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->ListCount() > 3; }, GridEntryFixture::kEntryPatience));
        QTest::keyClick(this->Box(), Qt::Key_Return);
        QApplication::processEvents();
        if (this->Box()->isVisible())
            QTest::keyClick(this->Box(), Qt::Key_Escape);
        ASSERT_EQ(this->Items().Items().FoodKey(row), QString::number(id)) << food.toStdString();
    }
};

}  // namespace TypedQuantities
