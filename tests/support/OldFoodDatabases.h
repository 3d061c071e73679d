/*
 * Builds a database file of a chosen schema version from one list that gives every column and
 * constraint the range of versions it belongs to. NewOldFoodDatabase creates and opens the file,
 * has CreateOldFoodDatabaseTables turn the list into CREATE TABLE statements, indexes and starting
 * rows, lets the caller add its own rows, and closes the file. HadIt is the single test of whether
 * an entry belongs to a version, so a schema difference in columns or constraints is stated in the
 * list, while indexes that came later are chosen by version in the code.
 */
#pragma once
// Food database files as the program's earlier versions left them, for the
// tests of the schema upgrade: the tables a food database had at schema
// versions 1 to 5, each with only the fields it had then, the version in
// Properties.ID pinned by its rule, and the rows a new database starts
// with. Built through the access layer; nothing is fetched. Header-only.

#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyTableDefs.h"
#include "support/FoodDatabaseTemplates.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace TestSupport {

// One column and the versions that had it (last 0: every later one).
struct OldColumn {
    // SQL text that goes into CREATE TABLE as it stands: a column's name, type and NOT NULL, or a
    // whole CONSTRAINT clause.
    const char* declaration;
    int first;
    // Both ends count: {"DescriptionA TEXT(255)", 1, 4} is there in versions 1 to 4 and gone in 5.
    int last = 0;
};

// Constraints stand apart from the columns because the columns alone decide whether the table
// exists in a version, and because they must follow the columns in the statement.
struct OldTable {
    const char* name;
    std::vector<OldColumn> columns;
    std::vector<OldColumn> constraints = {};
};

// Built on the first call and shared afterwards. Tables are created in this order, and columns
// take the order they have here. A column whose type changed has one entry per type, and their
// ranges must not overlap, or CREATE TABLE would name it twice: MapTo is TEXT(20) in versions 3
// and 4 and TEXT(30) from 5.
inline const std::vector<OldTable>& OldFoodDatabaseTables()
{
    static const std::vector<OldTable> tables = {
        {"Properties",
         {{"DeletedItemsfolder LONG NOT NULL", 1}, {"TemplatesFolder LONG NOT NULL", 1},
          {"StartUpTemplateID LONG NOT NULL", 1}, {"PublishID LONG", 1}, {"PublishRevision LONG", 1},
          {"IsPublished BIT", 1}, {"IsAllowSelectionFromDatabase BIT", 1}, {"IsAllowSelectionFromDataSources BIT", 1},
          {"RefDataSourcePathName TEXT(255)", 1}, {"UpdateID LONG", 1}, {"Comment TEXT(255)", 1},
          {"ID SHORT NOT NULL", 1}, {"SenderEmailAddress TEXT(50)", 3}, {"IsCreateLocalDocsFromFoods BIT", 5},
          {"DefaultLocalDocFolder LONG", 5}, {"DefaultLocalDocTemplate LONG", 5}, {"LicenseAgreement MEMO", 5},
          {"AllowAnalysesOnlyOnPublish BIT", 5}, {"Description MEMO", 5}},
         {{"CONSTRAINT PrimaryKey PRIMARY KEY (ID)", 1}}},
        {"Folders",
         {{"ID LONG NOT NULL", 1}, {"Name TEXT(100)", 1}, {"IsPublished BIT", 1}},
         {{"CONSTRAINT PrimaryKey PRIMARY KEY (ID)", 1}}},
        {"Documents",
         {{"ID LONG NOT NULL", 1}, {"Name TEXT(100)", 1}, {"Description TEXT(255)", 1}, {"FolderID LONG", 1},
          {"BasedOnTemplateID LONG", 1}, {"DocType SHORT", 1}, {"Icon SHORT", 1}, {"SourceID TEXT(50)", 1},
          {"TemplateRanking LONG", 1}, {"Version LONG", 1}, {"IsPublished BIT", 1}, {"IsIncrementalPublish BIT", 1},
          {"IsSuperceded BIT", 1}, {"IngredientList TEXT(255)", 1}, {"DescriptionA TEXT(255)", 1, 4},
          {"MapTo TEXT(20)", 3, 4}, {"CalcMethod SHORT", 3}, {"CObj MEMO", 3}, {"IListName TEXT(255)", 5},
          {"MapTo TEXT(30)", 5}, {"ServesPerPack SINGLE", 5}, {"IsShowDIInNIP BIT", 5}, {"IsHidePerServeInNIP BIT", 5},
          {"IsHidePer100gInNIP BIT", 5}, {"IsShowPer100mlInNIP BIT", 5}, {"IsAutoUseDocNameInCI BIT", 5},
          {"MoisturePercent SINGLE", 5}, {"CostPerUnit SINGLE", 5}, {"CostUnit SINGLE", 5},
          {"IListAdditiveCodeNumber TEXT(255)", 5}, {"IListSubIngredientStatement TEXT(255)", 5},
          {"IListCalculationMethod LONG", 5}},
         {{"CONSTRAINT PrimaryKey PRIMARY KEY (ID)", 1}}},
        {"DocFoods",
         {{"Id LONG NOT NULL", 1}, {"SeqNo SHORT", 1}, {"Weight SINGLE", 1}, {"Day TEXT(50)", 1}, {"Meal TEXT(50)", 1},
          {"FoodName TEXT(255)", 1}, {"Qty TEXT(50)", 1}, {"Freq TEXT(50)", 1}, {"FoodID LONG", 1},
          {"FoodDSID LONG", 1}, {"FoodDSRevision LONG", 1}, {"Value DOUBLE", 1}}},
        {"DocNutrients", {{"Id LONG NOT NULL", 1}, {"Nutrient LONG", 1}, {"Value SINGLE", 1}, {"Note TEXT(255)", 1}}},
        {"DocMeasures",
         {{"Id LONG NOT NULL", 1}, {"Measure TEXT(50) NOT NULL", 1}, {"EPWeight SINGLE", 1}},
         {{"CONSTRAINT PrimaryKey PRIMARY KEY (Id, Measure)", 1}}},
        {"DocFoodItemsGridCols",
         {{"Id LONG NOT NULL", 1}, {"ColNo SHORT", 1}, {"ColId SHORT", 1}, {"Width LONG", 1}, {"Caption TEXT(255)", 1}}},
        {"DocTabs", {{"ID LONG NOT NULL", 1}, {"SeqNo SHORT", 1}, {"Caption TEXT(255)", 1}}},
        {"DocGoals", {{"ID LONG NOT NULL", 1}, {"Nutrient LONG", 1}, {"MinGoal SINGLE", 1}, {"MaxGoal SINGLE", 1}}},
        {"Nutrients",
         {{"id LONG", 1}, {"Name TEXT(50)", 1}, {"ShortName TEXT(50)", 1}, {"Units TEXT(10)", 1},
          {"DisplayOrder SINGLE", 1}, {"CanBeEnabled BIT", 1}, {"IsRDI BIT", 1}, {"IsEnergy BIT", 1},
          {"CanSetAsGoal BIT", 1}, {"INFOODSTagName TEXT(20)", 1}, {"IsEnergyRatio BIT", 1},
          {"IsPMSFatRatio BIT", 1}, {"AltDisplayName TEXT(50)", 1}, {"DecimalPlaces SHORT", 1},
          {"IsEnabledForView BIT", 1}, {"IsEnabledForEdit BIT", 1}, {"ShowInSummaryView BIT", 1},
          {"IsPublished BIT", 1}}},
        {"SelectFromDataSources", {{"DSId LONG", 1}, {"DSName TEXT(255)", 1}, {"IsSelected BIT", 1}}},
        {"DocCellFormats",
         {{"DocID LONG", 3}, {"RowNo SHORT", 3}, {"ColNo SHORT", 3}, {"Status LONG", 3}, {"ForeColor LONG", 3},
          {"BackColor LONG", 3}, {"RowID LONG", 3}},
         {{"CONSTRAINT PrimaryKey PRIMARY KEY (DocID, RowNo, ColNo)", 3}}},
        {"DocNutLabelDefs", {{"DocID LONG", 5}, {"NutID LONG", 5}}},
        {"Nutrients3", {{"NutID LONG", 5}, {"Name TEXT(255)", 5}, {"Enabled BIT", 5}}},
        {"DocCharacterisingIngredients", {{"DocID LONG", 5}, {"CharacterisingIngredient TEXT(255)", 5}}},
    };
    return tables;
}

inline bool HadIt(const OldColumn& c, int version)
{
    // For MapTo TEXT(20), with first 3 and last 4, version 2 fails the first test, 3 and 4 pass
    // both, and 5 fails the second.
    return version >= c.first && (c.last == 0 || version <= c.last);
}

// Creates the tables of that version in an open, empty file, with the rows
// a new database of that version starts with.
inline void CreateOldFoodDatabaseTables(MyDatabase& db, int version)
{
    for (const OldTable& table : OldFoodDatabaseTables()) {
        QStringList parts;
        for (const OldColumn& c : table.columns)
            if (HadIt(c, version))
                parts << QString::fromLatin1(c.declaration);
        // A table with no column in this version did not exist yet: DocCellFormats is left out
        // below version 3, DocNutLabelDefs below 5.
        if (parts.isEmpty())
            continue;
        for (const OldColumn& c : table.constraints)
            if (HadIt(c, version))
                parts << QString::fromLatin1(c.declaration);
        // For DocNutLabelDefs at version 5 this gives "CREATE TABLE DocNutLabelDefs (DocID LONG,
        // NutID LONG)".
        db.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(QString::fromLatin1(table.name), parts.join(u", ")));
    }
    // The table's name goes into the index name, as in [Nutrients3.PrimaryKey], so that several
    // tables can each have a "PrimaryKey" index; the brackets keep the dot part of the name.
    const auto index = [&db](const QString& table, const QString& name, const QString& column) {
        db.Execute(QStringLiteral("CREATE INDEX [%1.%2] ON %1 (%3)").arg(table, name, column));
    };
    index(QStringLiteral("Properties"), QStringLiteral("ID1"), QStringLiteral("ID"));
    // Both columns first appear in version 3, so an earlier file has nothing to index here.
    if (version >= 3) {
        index(QStringLiteral("Documents"), QStringLiteral("MapToIdx"), QStringLiteral("MapTo"));
        index(QStringLiteral("Documents"), QStringLiteral("CalcMethodIdx"), QStringLiteral("CalcMethod"));
    }
    // These three tables exist only from version 5. Their "PrimaryKey" is an index made without
    // UNIQUE, not a constraint as in the other tables, so one DocID may have several rows.
    if (version >= 5) {
        index(QStringLiteral("DocNutLabelDefs"), QStringLiteral("PrimaryKey"), QStringLiteral("DocID"));
        index(QStringLiteral("Nutrients3"), QStringLiteral("PrimaryKey"), QStringLiteral("NutID"));
        index(QStringLiteral("DocCharacterisingIngredients"), QStringLiteral("PrimaryKey"), QStringLiteral("DocID"));
    }
    // The IDs are referred to further down: the Properties row names 2 as the deleted items folder
    // and 3 as the templates folder, and both template documents lie in folder 3.
    db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name, IsPublished) VALUES (-1, 'Database', False)"));
    db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name, IsPublished) VALUES (2, 'Deleted Items', False)"));
    db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name, IsPublished) VALUES (3, 'Templates', False)"));
    // The INSERT statements name only columns present since version 1, so the same text works for
    // every version. Each template is based on itself: BasedOnTemplateID equals its ID.
    db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, "
                              "TemplateRanking, Version) VALUES (1, 'Food', 3, 1, 1, 1, 1, 2)"));
    db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, "
                              "TemplateRanking, Version) VALUES (2, 'Recipe', 3, 2, 1, 2, 2, 2)"));
    // StartUpTemplateID 2 is the Recipe document above. The last value, ID, holds the schema
    // version rather than a row number.
    db.Execute(QStringLiteral("INSERT INTO Properties (DeletedItemsfolder, TemplatesFolder, StartUpTemplateID, "
                              "IsPublished, IsAllowSelectionFromDatabase, IsAllowSelectionFromDataSources, "
                              "RefDataSourcePathName, UpdateID, ID) VALUES (2, 3, 2, False, True, True, 'IOM-DRI', 0, ?)"),
               QVariantList{version});
    // For version 3 the rule reads "=3", matching the ID just inserted; both come from the same
    // argument and must stay in step.
    db.TableDefs()[QStringLiteral("Properties")].Fields()[QStringLiteral("ID")].SetValidationRule(
        QStringLiteral("=") + QString::number(version));
}

// A new food database file of that version (1 to 5) under the test
// program's temporary folder, named fileName (a new name when empty), with
// whatever fill adds; returns its path, closed.
inline QString NewOldFoodDatabase(int version, const QString& subfolder,
                                  const std::function<void(MyDatabase&)>& fill = {},
                                  const QString& fileName = QString())
{
    // The path must be settled first, since the same one is used to create the file, to open it
    // and as the result.
    const QString path = NewFoodDatabasePath(subfolder, fileName);
    DAODBEngine::CreateDatabase(path);
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
    CreateOldFoodDatabaseTables(*db, version);
    // Runs after the tables and starting rows are in place, so fill can insert straight away, but
    // it must avoid the IDs already taken: -1, 2 and 3 in Folders, 1 and 2 in Documents. An empty
    // function is skipped, as calling one would throw.
    if (fill)
        fill(*db);
    // Closed before the path is handed back, so the caller opens the file afresh with its fields,
    // rows and rule already in it.
    db->CloseDB();
    return path;
}

}  // namespace TestSupport
