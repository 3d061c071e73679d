// Repairs of the contents of a food database that the open and the upgrade
// make, and the questions they ask of its contents.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/WER.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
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

bool AnyRow(MyDatabase& db, const QString& sql)
{
    const auto rs = db.OpenRecordset(sql, DAOConst::dbOpenSnapshot);
    const bool found = !rs->IsEOF();
    rs->CloseRS();
    return found;
}

}  // namespace

bool DBClass::HasLabellingContent()
{
    DebugMod::Proc trace(5112001);
    MyDatabase& db = Connection();
    // The placeholder is bound: it is a value, never part of the statement.
    db.Execute(QStringLiteral("UPDATE Documents SET IngredientList=NULL WHERE IngredientList = ?"),
               QVariantList{kIngredientListPlaceholder});
    if (ReadSchemaVersion() <= 4)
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
    if (AnyRow(db, QStringLiteral("SELECT ID FROM Documents WHERE IngredientList IS NOT NULL OR "
                                  "IListSubIngredientStatement IS NOT NULL OR IListSubIngredientStatementLT5 IS NOT "
                                  "NULL OR ServesPerPack IS NOT NULL")))
        return true;
    return AnyRow(db, QStringLiteral("SELECT ID FROM Documents WHERE Name IN ('Raw Material','Sub-recipe','food recall')"));
}
