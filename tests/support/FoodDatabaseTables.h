#pragma once
// The least food database that the nutrient catalogue's overlay and the
// document calculation read, and that the open accepts: the tables and
// columns they query, the one Properties row of a current edition-4
// database and its system folders, created in an open, empty file.
// Header-only, so the benchmarks use it too.

#include "db/MyDatabase.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QUuid>

#include <functional>

namespace TestSupport {

inline void CreateFoodDatabaseTables(MyDatabase& db)
{
    db.Execute(QStringLiteral(
        "CREATE TABLE Nutrients (id LONG, Name TEXT(50), ShortName TEXT(50), Units TEXT(10), DisplayOrder SINGLE, "
        "CanBeEnabled BIT, IsRDI BIT, IsEnergy BIT, CanSetAsGoal BIT, INFOODSTagName TEXT(20), IsEnergyRatio BIT, "
        "IsPMSFatRatio BIT, AltDisplayName TEXT(50), DecimalPlaces SHORT, IsEnabledForView BIT, IsEnabledForEdit BIT, "
        "ShowInSummaryView BIT)"));
    db.Execute(QStringLiteral("CREATE TABLE EnabledMeasures (Measure TEXT(10), Enabled BIT)"));
    db.Execute(QStringLiteral(
        "CREATE TABLE Properties (RefDataSourcePathName TEXT(255), DeletedItemsfolder LONG, TemplatesFolder LONG, "
        "StartUpTemplateID LONG, PublishID LONG, IsAllowSelectionFromDatabase BIT, "
        "IsAllowSelectionFromDataSources BIT, UpdateID LONG, StatusID SHORT, DBVersion SHORT)"));
    db.Execute(QStringLiteral("INSERT INTO Properties VALUES (NULL, 2, 3, 2, NULL, 0, -1, 0, 4, 19)"));
    db.Execute(QStringLiteral("CREATE TABLE Folders (ID LONG, Name TEXT(100), CONSTRAINT PrimaryKey PRIMARY KEY (ID))"));
    db.Execute(QStringLiteral("INSERT INTO Folders VALUES (-1, 'Database'), (2, 'Deleted Items'), (3, 'Templates')"));
    db.Execute(QStringLiteral(
        "CREATE TABLE Documents (Id LONG, Name TEXT(100), Icon SHORT, CalcMethod SHORT, IngredientGroups MEMO, "
        "MapTo TEXT(50), ServeType TEXT(20), ServeValue SINGLE, VolumeG SINGLE, VolumeML SINGLE, "
        "EdiblePortion SINGLE, YieldType TEXT(20), MoistureType TEXT(20), yieldvalue SINGLE, "
        "moisturepercent SINGLE, ilistname TEXT(100), ilistsubingredientstatement MEMO, "
        "ilistsubingredientstatementLT5 MEMO, AdditiveClassName TEXT(50), ReconstitutionRatio SINGLE, "
        "DeclarationGroup TEXT(50), IlistAdditiveCodeNumber TEXT(20), IngredientType SHORT, "
        "DoNotShowInIngredientStatement BIT, FoodGroup TEXT(50), CONSTRAINT PrimaryKey PRIMARY KEY (Id))"));
    db.Execute(QStringLiteral("CREATE TABLE DocFoods (Id LONG, SeqNo LONG, Day TEXT(10), FoodDSID TEXT(20), "
                              "FoodID TEXT(50), Qty TEXT(50), Freq TEXT(20), retentionFactorID TEXT(10), "
                              "Reserved4 TEXT(10), FoodDSRevision LONG)"));
    db.Execute(QStringLiteral(
        "CREATE TABLE DocNutrients (Id LONG, Nutrient LONG, Value SINGLE, Status LONG, Note TEXT(255))"));
    db.Execute(QStringLiteral("CREATE TABLE DocOverrideMappings (DocId LONG, Type LONG, CalculationMethod LONG, "
                              "MapFoodID TEXT(50))"));
    db.Execute(QStringLiteral("CREATE TABLE DocMeasures (Id LONG, Measure TEXT(50), EPWeight SINGLE)"));
}

// A new food database file under the test program's temporary folder, with
// those tables and whatever rows fill adds; returns its path, closed.
inline QString NewFoodDatabase(const QString& subfolder, const std::function<void(MyDatabase&)>& fill)
{
    const QString folder = TempFolder() + QLatin1Char('/') + subfolder;
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/food-") + QUuid::createUuid().toString(QUuid::Id128).left(10) +
                         QStringLiteral(".kvb");
    DAODBEngine::CreateDatabase(path);
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
    CreateFoodDatabaseTables(*db);
    fill(*db);
    db->CloseDB();
    return path;
}

}  // namespace TestSupport
