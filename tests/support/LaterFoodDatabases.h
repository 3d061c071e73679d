#pragma once
// Food database files of schema versions 6 to 19, for the tests of the
// upgrade's later steps: a copy of the edition-4 template with what the
// steps after that version add taken away again, so that a file that the
// upgrade brings back to the current version can be compared with the
// template itself; and files of a version later than this program's, which
// every command refuses. Header-only.

#include "db/DaoTypes.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyIndexes.h"
#include "db/MyTableDefs.h"
#include "support/FoodDatabaseTemplates.h"

#include <QStringList>

#include <functional>

namespace TestSupport {

namespace LaterFoodDatabaseDetail {

inline void DropFields(MyDatabase& db, const QString& table, const QStringList& fields)
{
    MyTableDef def = db.TableDefs()[table];
    for (const QString& field : fields)
        def.Fields().Delete(field);
}

inline void DropTables(MyDatabase& db, const QStringList& tables)
{
    for (const QString& table : tables)
        db.TableDefs().Delete(table);
}

// The text column back at its earlier 50 characters (values kept, cut).
inline void Narrow(MyDatabase& db, const QString& table, const QString& column)
{
    MyTableDef def = db.TableDefs()[table];
    def.Fields().Append(def.CreateField(column + QStringLiteral("50"), DaoType::Text, 50));
    db.Execute(QStringLiteral("UPDATE %1 SET %2 = Left(%3, 50)").arg(table, column + QStringLiteral("50"), column));
    def.Fields().Delete(column);
    def.Fields()[column + QStringLiteral("50")].SetName(column);
}

inline void AppendIndex(MyTableDef& table, const QString& name, const QStringList& fields, bool primary)
{
    auto index = table.CreateIndex(name);
    for (const QString& field : fields)
        index->AppendField(index->CreateField(field));
    index->SetPrimary(primary);
    table.Indexes().Append(index);
}

// What the step from version - 1 added, taken away.
inline void Undo(MyDatabase& db, int version)
{
    switch (version) {
    case 19: {
        MyTableDef measures = db.TableDefs()[QStringLiteral("DocMeasures")];
        measures.Indexes().Delete(QStringLiteral("PrimaryKey"));
        measures.Indexes().Delete(QStringLiteral("Measures"));
        Narrow(db, QStringLiteral("DocMeasures"), QStringLiteral("Measure"));
        measures = db.TableDefs()[QStringLiteral("DocMeasures")];
        AppendIndex(measures, QStringLiteral("PrimaryKey"), {QStringLiteral("Id"), QStringLiteral("Measure")}, true);
        AppendIndex(measures, QStringLiteral("Measure"), {QStringLiteral("Measure")}, false);
        break;
    }
    case 18:
        Narrow(db, QStringLiteral("DocFoods"), QStringLiteral("Qty"));
        break;
    case 17:
        DropFields(db, QStringLiteral("Documents"),
                   {QStringLiteral("FoodGroup"), QStringLiteral("SourceIdConfig"), QStringLiteral("SourceId3"),
                    QStringLiteral("SourceId4")});
        break;
    case 16:
        DropFields(db, QStringLiteral("LabelProperties"), {QStringLiteral("IsExcludeAllergenProductStatements")});
        break;
    case 15:
        DropFields(db, QStringLiteral("LabelProperties"), {QStringLiteral("IgnoreMissingValuesForVitamins")});
        break;
    case 14:
        DropTables(db, {QStringLiteral("EnabledMeasures")});
        break;
    case 13:
        DropTables(db, {QStringLiteral("DocPIFInfo"), QStringLiteral("NewPIFDocuments"), QStringLiteral("PIFConfigurations")});
        break;
    case 11:
        DropFields(db, QStringLiteral("Documents"),
                   {QStringLiteral("FirstName"), QStringLiteral("InterviewType"), QStringLiteral("InterviewScript")});
        break;
    case 10:
        DropFields(db, QStringLiteral("Documents"),
                   {QStringLiteral("IngredientGroups"), QStringLiteral("AdditiveClassName"),
                    QStringLiteral("DeclarationGroup"), QStringLiteral("ReconstitutionRatio"),
                    QStringLiteral("RecallPass"), QStringLiteral("DOB")});
        DropTables(db, {QStringLiteral("kv_labels"), QStringLiteral("kv_labelnutrients")});
        break;
    case 9:
        DropFields(db, QStringLiteral("Properties"), {QStringLiteral("ServerURL"), QStringLiteral("DBGuid")});
        break;
    case 8:
        DropFields(db, QStringLiteral("Documents"), {QStringLiteral("IngredientType")});
        break;
    case 7: {
        DropFields(db, QStringLiteral("DocFoods"),
                   {QStringLiteral("NodeID"), QStringLiteral("Level"), QStringLiteral("Description")});
        DropFields(db, QStringLiteral("Documents"), {QStringLiteral("VersionGUID")});
        DropTables(db, {QStringLiteral("DocHistory")});
        // Before version 7 folders had a second index, on their names.
        MyTableDef folders = db.TableDefs()[QStringLiteral("Folders")];
        AppendIndex(folders, QStringLiteral("Name"), {QStringLiteral("Name")}, false);
        break;
    }
    default:
        break;
    }
}

}  // namespace LaterFoodDatabaseDetail

// Sets the schema version (its rule taken off and put back) and the edition.
inline void SetVersionAndEdition(MyDatabase& db, int version, int edition)
{
    MyField field = db.TableDefs()[QStringLiteral("Properties")].Fields()[QStringLiteral("DBVersion")];
    field.SetValidationRule(QString());
    db.Execute(QStringLiteral("UPDATE Properties SET StatusID=?, DBVersion=?"), QVariantList{edition, version});
    db.TableDefs()[QStringLiteral("Properties")].Fields()[QStringLiteral("DBVersion")].SetValidationRule(
        QStringLiteral("=") + QString::number(version));
}

// A food database file of that version (6 to 19) and application edition
// under the subfolder of the test program's temporary folder, with
// whatever fill adds; returns its path, closed.
inline QString NewLaterFoodDatabase(int version, int edition, const QString& subfolder,
                                    const std::function<void(MyDatabase&)>& fill = {},
                                    const QString& fileName = QString())
{
    return CopyFoodDatabaseTemplate(
        4, subfolder,
        [&](MyDatabase& db) {
            // Earlier versions shipped the templates "Food" and "Recipe" alone,
            // and no label settings row.
            RemoveDietTemplates(db);
            db.Execute(QStringLiteral("DELETE FROM LabelProperties"));
            for (int v = 19; v > version; --v)
                LaterFoodDatabaseDetail::Undo(db, v);
            SetVersionAndEdition(db, version, edition);
            if (fill)
                fill(db);
        },
        fileName);
}

// A database of a later version than this program's: one of each kind, a
// standard database past its version 19 and a labelling one past its 20.
struct LaterVersion {
    const char* why;
    int version;
    int edition;
};
inline constexpr LaterVersion kLaterVersions[] = {{"version 20 of a standard database", 20, 4},
                                                 {"version 21 of a labelling database", 21, 3}};

// A copy of the template of that later version under the subfolder of the
// test program's temporary folder; returns its path, closed.
inline QString NewLaterVersionDatabase(const LaterVersion& later, const QString& subfolder,
                                       const QString& fileName = QString())
{
    return CopyFoodDatabaseTemplate(
        4, subfolder, [&later](MyDatabase& db) { SetVersionAndEdition(db, later.version, later.edition); }, fileName);
}

}  // namespace TestSupport
