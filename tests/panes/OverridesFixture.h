#pragma once
// An overrides pane on a window with a document host bound to one food
// database for the whole suite. Each test may change catalogue entries
// (names, flags, data types, parents, categories): they are put back after it.

#include "controls/DocumentControl.h"
#include "data/DBClass.h"
#include "grid/window/SuiteDatabase.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "panes/Overrides.h"
#include "platform/GridView.h"
#include "support/TestEnvironment.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace TestSupport {

class OverridesFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(OpenSuiteDatabase(database, dbcc, QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"),
                                      QStringLiteral("overrides"), [](MyDatabase& db) {
                                          // Energy, macronutrients, minerals, allergens and a
                                          // warning statement enabled in the database.
                                          for (const int id : {111, 3, 4, 5, 18, 24, 194, 204, 205, 206, 208, 210, 212, 201})
                                              db.Execute(QStringLiteral("INSERT INTO Nutrients (id, "
                                                                        "IsEnabledForEdit, IsEnabledForView) "
                                                                        "VALUES (?, -1, -1)"),
                                                         QVariantList{id});
                                      }));
    }
    static void TearDownTestSuite() { CloseSuiteDatabase(database, dbcc); }

    void SetUp() override
    {
        ResetRuntime();
        catalogue = database->Nutrients();
        ASSERT_TRUE(catalogue);
        for (int16_t i = 0; i < catalogue->Count(); ++i)
            saved.push_back(*catalogue->items(i));
        window.resize(900, 500);
        host = new DocumentControl(&window);
        host->setObjectName(QStringLiteral("doc"));
        host->SetDB(dbcc);
        pane = new Overrides(&window);
        pane->setObjectName(QStringLiteral("OverridesGrid"));
        pane->setGeometry(0, 0, 880, 480);
        pane->SetDataSource(QStringLiteral("doc"));
        pane->Update(host, false, false);
    }
    void TearDown() override
    {
        for (int16_t i = 0; i < catalogue->Count() && i < static_cast<int16_t>(saved.size()); ++i)
            *catalogue->items(i) = saved[static_cast<size_t>(i)];
        ResetRuntime();
    }

    GridModel& Grid() { return pane->ui().Grid->Grid(); }
    int32_t RowOf(int32_t id) { return pane->RowOfNutrient(id); }
    NutrientRef Entry(int32_t id) { return catalogue->Item2(id); }
    // The cursor to the nutrient's cell.
    void Select(int32_t id, int32_t col) { Grid().Select(RowOf(id), col, RowOf(id), col); }

    static inline std::shared_ptr<DBClass> database;
    static inline DBCC* dbcc = nullptr;
    std::shared_ptr<Nutrients> catalogue;
    std::vector<nutrient> saved;
    QWidget window;
    DocumentControl* host = nullptr;
    Overrides* pane = nullptr;
};

}  // namespace TestSupport
