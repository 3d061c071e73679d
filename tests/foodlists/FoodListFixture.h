#pragma once
// A food list over a food database opened once for the suite, with a food
// names list the test writes itself, and the waits a deferred search needs.
// FoodListFixture serves the food selection list, FoodListFixtureOf<FoodList>
// the first food search list.

#include "foodlists/FoodList.h"
#include "foodlists/FoodList2.h"

#include "controls/DBCC.h"
#include "core/Publics.h"
#include "data/DBClass.h"
#include "grid/window/SuiteDatabase.h"
#include "platform/GridView.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace TestSupport {

template <class List>
class FoodListFixtureOf : public ::testing::Test
{
protected:
    static constexpr int32_t kDocument = DBClass::kDatabaseDocument | DBClass::kListedEntry;
    static constexpr int32_t kDataSourceFood = DBClass::kKindFood | DBClass::kDataSourceFood | DBClass::kListedEntry;

    static void SetUpTestSuite() { OpenSuiteDatabase(CopyFoodDatabaseTemplate(4, QStringLiteral("foodlist"))); }
    // Opens the database file for the suite under a database control.
    static void OpenSuiteDatabase(const QString& path)
    {
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        ASSERT_FALSE(path.isEmpty());
        database = std::make_shared<DBClass>();
        ASSERT_TRUE(database->OpenDB2(path));
        dbcc = new DBCC;
        dbcc->SetDBClass(database);
    }
    static void TearDownTestSuite() { CloseSuiteDatabase(database, dbcc); }
    void SetUp() override
    {
        ResetRuntime();
        // Built from the database here, the list becomes the test's own:
        // while the database does not change, searches keep it.
        bool refreshed = false;
        dbcc->RefreshFoodNamesList(false, refreshed);
        Publics::InitGlobalArrays();
        window = std::make_unique<QWidget>();
        window->resize(400, 500);
        list = new List(window.get());
        list->setGeometry(0, 0, 400, 500);
        list->SetDatabaseControl(dbcc);
    }
    void TearDown() override
    {
        window.reset();
        Publics::InitGlobalArrays();
        ResetRuntime();
    }

    // Appends an entry to the food names list.
    static void Add(const QString& name, const QString& key, int32_t status, int32_t icon = 1,
                    const QString& folder = QString(), const QString& source = QString())
    {
        Publics::FoodNameArrays& foods = Publics::FoodNamesList();
        foods.names.append(name);
        foods.ids.append(key);
        foods.FolderNames.append(folder);
        foods.DSNames.append(source);
        foods.DocStatus.append(status);
        foods.IconIds.append(icon);
    }
    // Sets the filter and waits for the search to fill the list.
    void Search(const QString& filter)
    {
        QSignalSpy filled(list, &List::ListChanged);
        list->SetFilter(filter);
        ASSERT_TRUE(filled.wait(TestSupport::TimeLimitMs(10000))) << filter.toStdString();
    }
    // Waits for the search a setting scheduled.
    void AwaitList()
    {
        QSignalSpy filled(list, &List::ListChanged);
        ASSERT_TRUE(filled.wait(TestSupport::TimeLimitMs(10000)));
    }
    GridModel& Grid() { return list->Foods()->Grid(); }
    QTimer* Timer(const char* name) { return list->template findChild<QTimer*>(QString::fromLatin1(name)); }
    // The names of the rows, row 1 on.
    QStringList Names()
    {
        QStringList names;
        for (int32_t row = 1; row < Grid().Rows(); ++row)
            names.append(Grid().TextMatrix(row, List::kColName));
        return names;
    }

    static inline std::shared_ptr<DBClass> database;
    static inline DBCC* dbcc = nullptr;
    TempSettings settings;
    // The data publisher that would build the nutrient cache of the query
    // layout is not here: its notice is only recorded.
    ScriptedMessages messages;
    std::unique_ptr<QWidget> window;
    List* list = nullptr;
};

class FoodListFixture : public FoodListFixtureOf<FoodList2> {};

}  // namespace TestSupport
