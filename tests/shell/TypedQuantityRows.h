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
#include "support/TypedQuantityCases.h"

#include <QTest>

namespace TypedQuantities {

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
        for (const TestSupport::TypedQuantity& c : TestSupport::kTypedQuantities) {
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
