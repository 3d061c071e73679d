#pragma once

// One food database and its database control for a whole test suite:
// opening one brings its Nutrients table into line with the nutrient
// definitions, which takes a while.

#include "controls/DBCC.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTables.h"

#include <QString>

#include <functional>
#include <memory>

namespace TestSupport {

// A new food database named name, filled by fill, opened under the
// definitions at definitionsPath and bound to a new control.
inline bool OpenSuiteDatabase(std::shared_ptr<DBClass>& database, DBCC*& dbcc, const QString& definitionsPath,
                              const QString& name, const std::function<void(MyDatabase&)>& fill)
{
    NutrientDefinitions::SetPath(definitionsPath);
    database = std::make_shared<DBClass>();
    if (!database->OpenDB2(NewFoodDatabase(name, fill)))
        return false;
    dbcc = new DBCC;
    dbcc->SetDBClass(database);
    return true;
}

// Closes what OpenSuiteDatabase opened and forgets the definitions.
inline void CloseSuiteDatabase(std::shared_ptr<DBClass>& database, DBCC*& dbcc)
{
    delete dbcc;
    dbcc = nullptr;
    if (database)
        database->CloseDB();
    database.reset();
    NutrientDefinitions::SetPath(QString());
    Server::Instance().Refresh();
}

}  // namespace TestSupport
