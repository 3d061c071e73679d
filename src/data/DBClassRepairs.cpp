// Repairs of the contents of a food database that the open and the upgrade
// make, and the questions they ask of its contents: the food-items grid's
// column settings, the choice of the database kind by its labelling content,
// and the reference values file.

#include "data/DBClass.h"
#include "data/SchemaVersion.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "nutrition/RecordReads.h"

namespace {

// What an empty ingredient list once held.
const QString kIngredientListPlaceholder = QStringLiteral("nbvnbvbnvnb");
// The description and comment of the labelling databases we shipped.
const QString kLabellingDescription = QStringLiteral(
    "Use to create nutrition information panels and ingredient statements that comply with the new Australia New "
    "Zealand Food Standards Code.");
const QString kLabellingComment = QStringLiteral(
    "ANZFA food labelling database - uses the AUSNUT database and has all nutrients required available.");

const QString kFirstColumnRows = QStringLiteral("SELECT * FROM DocFoodItemsGridCols WHERE ColNo = 1;");
// The documents whose columns still carry the old numbering: they have a
// column 1, which the new numbering never stores.
const QString kOldNumbering = QStringLiteral("SELECT Id FROM DocFoodItemsGridCols WHERE ColNo = 1");
// Columns of the old numbering that have no place in the new one.
const QString kDroppedColumns = QStringLiteral("(ColNo < 7+1 OR ColNo = 10+1 OR ColNo = 11+1 OR ColNo = 14+1)");

const QString kOldReferenceValues = QStringLiteral("Aus&NZ Draft Nutrient Reference Values 2004.kvx");
const QString kNewReferenceValues = QStringLiteral("Nutrient Reference Values for Australia and New Zealand");

bool AnyRow(MyDatabase& db, const QString& sql, const QVariantList& values = {})
{
    const auto rs = db.OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, values);
    const bool found = !rs->IsEOF();
    rs->CloseRS();
    return found;
}

}  // namespace

void DBClass::FixDocFoodItemsGridColsBug(bool isForceAllRows)
{
    DebugMod::Proc trace(5112004);
    MyDatabase& db = Connection();
    if (!AnyRow(db, kFirstColumnRows))
        return;
    BeginTrans();
    // Each row takes the caption of the row two numbers lower before that
    // row is itself rewritten, so the rows go from the highest number down.
    const QString selection =
        isForceAllRows ? QStringLiteral("SELECT * FROM DocFoodItemsGridCols ORDER BY ColNo DESC;")
                       : QStringLiteral("SELECT * FROM DocFoodItemsGridCols WHERE Id IN (") + kOldNumbering +
                             QStringLiteral(") ORDER BY ColNo DESC;");
    const auto rows = db.OpenRecordset(selection, DAOConst::dbOpenDynaset);
    for (; !rows->IsEOF(); rows->MoveNext()) {
        const int32_t colNo = RecordReads::Lng(*rows, QStringLiteral("ColNo"), 0);
        const auto lower =
            db.OpenRecordset(QStringLiteral("SELECT * FROM DocFoodItemsGridCols WHERE Id=? AND ColNo=?;"),
                             DAOConst::dbOpenSnapshot, false,
                             {RecordReads::Value(*rows, QStringLiteral("Id")), colNo - 2});
        if (!lower->IsEOF()) {
            const QString caption = RecordReads::Str(*lower, QStringLiteral("Caption"));
            if (caption.compare(RecordReads::Str(*rows, QStringLiteral("Caption")), Qt::CaseInsensitive) != 0) {
                EditRecord(*rows);
                RecordReads::SetStr(*rows, QStringLiteral("Caption"),
                                    caption.trimmed().isEmpty() ? QStringLiteral("Col") + QString::number(colNo)
                                                                : caption);
                UpdateRecord(*rows);
            }
        }
        lower->CloseRS();
    }
    rows->CloseRS();
    // Only documents of the old numbering lose their columns: a document
    // already numbered the new way keeps every column it has.
    QString deletion = QStringLiteral("DELETE FROM DocFoodItemsGridCols WHERE ") + kDroppedColumns;
    if (!isForceAllRows)
        deletion += QStringLiteral(" AND Id IN (") + kOldNumbering + QStringLiteral(")");
    Execute(deletion + QStringLiteral(";"));
    CommitTrans();
    WER::Assert(!AnyRow(db, kFirstColumnRows), QStringLiteral("DBC6582365"));
}

bool DBClass::HasLabellingContent()
{
    DebugMod::Proc trace(5112001);
    MyDatabase& db = Connection();
    // The placeholder is bound: it is a value, never part of the statement.
    db.Execute(QStringLiteral("UPDATE Documents SET IngredientList=NULL WHERE IngredientList = ?"),
               QVariantList{kIngredientListPlaceholder});
    return HasLabellingContentIn(db);
}

bool DBClass::HasLabellingContentIn(MyDatabase& db)
{
    DebugMod::Proc trace(5112002);
    if (SchemaVersion::Of(db) <= 4)
        return false;
    MyTableDef properties = db.TableDefs().Item(QStringLiteral("Properties"));
    WER::Assert(GlobalDBFunctions::FieldExists(properties, QStringLiteral("Description")) &&
                    GlobalDBFunctions::FieldExists(properties, QStringLiteral("Comment")),
                QStringLiteral("DBC8737434"));
    const auto rs = db.OpenRecordset(QStringLiteral("SELECT Comment,Description FROM Properties"),
                                     DAOConst::dbOpenSnapshot);
    WER::Assert(!rs->IsEOF(), QStringLiteral("DBC8737435"));
    const bool shipped =
        RecordReads::Str(*rs, QStringLiteral("Description")).compare(kLabellingDescription, Qt::CaseInsensitive) == 0 ||
        RecordReads::Str(*rs, QStringLiteral("Comment")).compare(kLabellingComment, Qt::CaseInsensitive) == 0;
    rs->CloseRS();
    if (shipped)
        return true;
    if (AnyRow(db, QStringLiteral("SELECT ID FROM Documents WHERE (IngredientList IS NOT NULL AND IngredientList <> ?) "
                                  "OR IListSubIngredientStatement IS NOT NULL OR IListSubIngredientStatementLT5 IS NOT "
                                  "NULL OR ServesPerPack IS NOT NULL"),
               {kIngredientListPlaceholder}))
        return true;
    return AnyRow(db, QStringLiteral("SELECT ID FROM Documents WHERE Name IN ('Raw Material','Sub-recipe','food recall')"));
}

void DBClass::UpdateReferenceValuesFileName()
{
    DebugMod::Proc trace(5112003);
    const auto rs = Connection().OpenRecordset(QStringLiteral("Properties"), DAOConst::dbOpenTable);
    WER::Assert(!rs->IsEOF(), QStringLiteral("DBP897897"));
    if (GlobalX::FileExists(GlobalX::GetDataFolder() + QLatin1Char('/') + kNewReferenceValues +
                            QStringLiteral(".kvx"))) {
        QString name = RecordReads::Str(*rs, QStringLiteral("RefDataSourcePathName"));
        if (GlobalX::GetFileExtension(name).isEmpty())
            name += QStringLiteral(".kvx");
        if (name.compare(kOldReferenceValues, Qt::CaseInsensitive) == 0) {
            EditRecord(*rs);
            RecordReads::SetStr(*rs, QStringLiteral("RefDataSourcePathName"), kNewReferenceValues);
            UpdateRecord(*rs);
        }
    }
    rs->CloseRS();
}
