// The schema steps that bring a food database from version 6 to version 14
// (the step to 13 lives with the document library tables), the document
// history table, and the history and allergen steps that no upgrade runs.
// Each step works outside any transaction, catches nothing and writes its
// version last: a step stopped by an error leaves the version as it was,
// and the upgrade's working copy, not the user's file, holds what it did.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/VariantConvert.h"
#include "core/WER.h"
#include "core/Win32API.h"
#include "data/DBClassSchema.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyIndexes.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

namespace {

using DBClassSchema::kDocuments;
const QString kFolders = QStringLiteral("Folders");
using DBClassSchema::kProperties;
const QString kDocHistory = QStringLiteral("DocHistory");
const QString kVersionGUID = QStringLiteral("VersionGUID");
// The engine's default for a GUID field: a new GUID for every row.
const QString kNewGuidDefault = QStringLiteral("GenGUID()");

// One history row for every document whose ID and version are not
// recorded yet.
const QString kDocHistoryInsert =
    QStringLiteral("INSERT INTO DocHistory(DocId,VersionGUID)  SELECT Id,VersionGUID FROM Documents AS d WHERE NOT "
                   "EXISTS   (SELECT * FROM DocHistory AS dh WHERE d!Id=dh!DocID AND d!versionGUID=dh!VersionGUID)");
// Adds only what is missing, so running it again without changes adds nothing. If folder 7 is
// recorded with version A and now has version B, one new row (7, B) is added and (7, A) stays.
// RevNum and ModifiedAt are not listed because the engine fills them.
const QString kFolderHistoryInsert =
    QStringLiteral("INSERT INTO FolderHistory(FolderId,VersionGUID)  SELECT Id,VersionGUID FROM Folders AS f WHERE NOT "
                   "EXISTS   (SELECT * FROM FolderHistory AS fh WHERE f!Id=fh!FolderID AND f!versionGUID=fh!VersionGUID)");

// Returns the field before it is part of the table, so the caller can still set attributes or a
// default and must append it itself.
MyField MakeField(MyTableDef& table, const QString& name, int type, bool required)
{
    MyField field = table.CreateField(name, type);
    field.SetRequired(required);
    return field;
}

// For one field only, with the flags in the order primary, required, unique. It is separate from
// the function of the same name in the steps to version 6; both are local to their files.
void AppendIndex(MyTableDef& table, const QString& name, const QString& field, bool primary, bool required,
                 bool unique)
{
    auto index = table.CreateIndex(name);
    index->AppendField(index->CreateField(field));
    if (primary)
        index->SetPrimary(true);
    if (required)
        index->SetRequired(true);
    if (unique)
        index->SetUnique(true);
    table.Indexes().Append(index);
}

// A history table: the item's ID, its version, a revision number the
// engine gives and the time the row was written, keyed on the version.
MyTableDef HistoryTableDef(MyDatabase& db, const QString& name, const QString& idField)
{
    // The result is a definition only: the caller appends it to TableDefs, after removing or
    // ruling out a table of the same name.
    MyTableDef table = db.CreateTableDef(name);
    table.Fields().Append(MakeField(table, idField, DaoType::Long, true));
    table.Fields().Append(MakeField(table, kVersionGUID, DaoType::GUID, true));
    MyField revision = MakeField(table, QStringLiteral("RevNum"), DaoType::Long, true);
    // The flag is added with OR so that attributes the field already has are kept. It must be set
    // before the field is appended, because the engine does not let a stored field become a
    // counter.
    revision.SetAttributes(static_cast<int16_t>(revision.Attributes() | DaoType::AttrAutoIncrement));
    table.Fields().Append(revision);
    MyField modified = table.CreateField(QStringLiteral("ModifiedAt"), DaoType::Date);
    // Evaluated by the engine for each new row, so the history inserts can leave the time out.
    modified.SetDefaultvalue(QStringLiteral("Now()"));
    modified.SetRequired(true);
    table.Fields().Append(modified);
    // The version GUID alone identifies a row, so two items can never be recorded with the same
    // GUID, and a Null GUID is refused.
    AppendIndex(table, QStringLiteral("PrimaryKey"), kVersionGUID, true, true, true);
    // Not unique, because an item has one row for each of its versions. The index is called
    // DocIDIdx for folders as well, where it covers FolderID.
    AppendIndex(table, QStringLiteral("DocIDIdx"), idField, false, true, false);
    AppendIndex(table, QStringLiteral("RevNumIdx"), QStringLiteral("RevNum"), false, true, true);
    return table;
}

// A GUID field with the engine's new-GUID default, added when missing.
void AddGuidField(MyTableDef& table, const QString& name)
{
    // The default serves rows added later. Rows already in the table keep Null until FillNullGuids
    // gives them a value.
    if (!GlobalDBFunctions::FieldExists(table, name))
        GlobalDBFunctions::AddField(table, name, kNewGuidDefault, DaoType::GUID, false);
}

// Gives every row whose GUID field is Null a new GUID.
void FillNullGuids(DBClass& database, const QString& table, const QString& field)
{
    // The names go into the SQL unquoted, so they must be plain identifiers: Documents and
    // VersionGUID give "SELECT VersionGUID FROM Documents WHERE VersionGUID IS NULL;".
    const auto rs = database.OpenRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NULL;").arg(field, table), DAOConst::dbOpenDynaset);
    // A row stays in the open recordset after its update although it no longer meets the
    // condition, so MoveNext goes on to the next one. Without Null rows the loop does not run.
    for (; !rs->IsEOF(); rs->MoveNext()) {
        rs->Edit();
        rs->Fields().Item(field).SetValue(Win32API::NewGuid());
        rs->Update();
    }
    rs->CloseRS();
}

}  // namespace

// ---- Steps 6 to 14 ----------------------------------------------------------------------

bool DBClass::UpgradeToVersion7(bool& success)
{
    DebugMod::Proc trace(5131001);
    // This step leaves the argument as the caller set it. A failure shows as a raised error and
    // not through the flag or the return value, which is false in every case.
    Q_UNUSED(success);
    MyTableDef foods = Connection().TableDefs().Item(QStringLiteral("DocFoods"));
    // Description is added last of the three, so its presence stands for all of them.
    if (!GlobalDBFunctions::FieldExists(foods, QStringLiteral("Description"))) {
        GlobalDBFunctions::AddLngField(foods, QStringLiteral("NodeID"), true, false, false);
        GlobalDBFunctions::AddIntField(foods, QStringLiteral("Level"), QVariant(true), false, false);
        GlobalDBFunctions::AddTextField(foods, QStringLiteral("Description"), QString(), 50, true, false);
    }
    FixDocFoodItemsGridColsBug(false);
    RebuildFoldersIdField();
    // Replaces any DocHistory table, so after this step the history holds the current version of
    // each document and nothing older.
    CreateDocHistoryTable();
    UpdateReferenceValuesFileName();
    WriteSchemaVersion(Connection(), 7);
    return false;
}

bool DBClass::UpgradeToVersion8(bool& success)
{
    DebugMod::Proc trace(5131002);
    Q_UNUSED(success);
    MyTableDef documents = Connection().TableDefs().Item(kDocuments);
    // An IngredientType that is already there is left alone; the version is written either way.
    if (!GlobalDBFunctions::FieldExists(documents, QStringLiteral("IngredientType")))
        GlobalDBFunctions::AddIntField(documents, QStringLiteral("IngredientType"), QVariant(), true, false);
    WriteSchemaVersion(Connection(), 8);
    return false;
}

bool DBClass::UpgradeToVersion9(bool& success)
{
    DebugMod::Proc trace(5131003);
    Q_UNUSED(success);
    MyTableDef properties = Connection().TableDefs().Item(kProperties);
    // ServerURL is added after DBGuid and so marks both as done.
    if (!GlobalDBFunctions::FieldExists(properties, QStringLiteral("ServerURL"))) {
        // Made directly and not through AddGuidField: it has no new-GUID default and may be empty,
        // so existing rows keep Null in it.
        MyField guid = properties.CreateField(QStringLiteral("DBGuid"), DaoType::GUID);
        guid.SetRequired(false);
        properties.Fields().Append(guid);
        GlobalDBFunctions::AddTextField(properties, QStringLiteral("ServerURL"), QString(), 255, false, false);
    }
    WriteSchemaVersion(Connection(), 9);
    return false;
}

bool DBClass::UpgradeToVersion10(bool& success)
{
    DebugMod::Proc trace(5131004);
    Q_UNUSED(success);
    MyTableDef documents = Connection().TableDefs().Item(kDocuments);
    // IngredientGroups is the last of the four fields and is tested for the whole group.
    if (!GlobalDBFunctions::FieldExists(documents, QStringLiteral("IngredientGroups"))) {
        GlobalDBFunctions::AddTextField(documents, QStringLiteral("AdditiveClassName"), QString(), 99, true, false);
        GlobalDBFunctions::AddSngField(documents, QStringLiteral("ReconstitutionRatio"), true, false);
        GlobalDBFunctions::AddTextField(documents, QStringLiteral("DeclarationGroup"), QString(), 99, true, false);
        GlobalDBFunctions::AddTextField(documents, QStringLiteral("IngredientGroups"), QString(), 99, true, false);
    }
    const QString oldHistory = QStringLiteral("DocumentHistory");
    // Only a database with the older DocumentHistory table gets its history rebuilt here.
    // Otherwise DocHistory keeps the rows it has collected, which the rebuild would drop.
    if (HasTable(oldHistory)) {
        Connection().TableDefs().Delete(oldHistory);
        CreateDocHistoryTable();
    }
    // Outside the guard above, so it is called on every run; the additions in it keep fields that
    // exist.
    AddRecallFields();
    WidenDocFoodsQty();
    CreateLabelInfoTables(Connection(), false);
    WriteSchemaVersion(Connection(), 10);
    return false;
}

bool DBClass::UpgradeToVersion11(bool& success)
{
    DebugMod::Proc trace(5131005);
    Q_UNUSED(success);
    MyTableDef documents = Connection().TableDefs().Item(kDocuments);
    // FirstName is the last of three fields and marks the group as finished.
    if (!GlobalDBFunctions::FieldExists(documents, QStringLiteral("FirstName"))) {
        GlobalDBFunctions::AddIntField(documents, QStringLiteral("InterviewType"), QVariant(), true, false);
        GlobalDBFunctions::AddIntField(documents, QStringLiteral("InterviewScript"), QVariant(), true, false);
        GlobalDBFunctions::AddTextField(documents, QStringLiteral("FirstName"), QString(), 50, true, false);
    }
    WriteSchemaVersion(Connection(), 11);
    return false;
}

bool DBClass::UpgradeToVersion12(bool& success)
{
    DebugMod::Proc trace(5131006);
    // No table changes in this step, only the version number. The flag is lowered first and raised
    // after the write, so an error in between leaves it false.
    success = false;
    WriteSchemaVersion(Connection(), 12);
    success = true;
    return false;
}

bool DBClass::UpgradeToVersion14(bool& success)
{
    DebugMod::Proc trace(5131007);
    Q_UNUSED(success);
    // Accepts exactly 13, so the step to version 13 must have written its number first.
    WER::Assert(ReadSchemaVersion() == 13, QStringLiteral("DBC83821837"));
    const QString name = QStringLiteral("EnabledMeasures");
    // The table starts without rows and without an index; an existing one keeps its content.
    if (!HasTable(name)) {
        MyDatabase& db = Connection();
        MyTableDef table = db.CreateTableDef(name);
        table.Fields().Append(table.CreateField(QStringLiteral("Measure"), DaoType::Long));
        table.Fields().Append(table.CreateField(QStringLiteral("Enabled"), DaoType::Boolean));
        db.TableDefs().Append(table);
    }
    WriteSchemaVersion(Connection(), 14);
    return false;
}

// Passes true as the last argument, which keeps a field of the same type, so it can be called
// again on a table that has both fields.
void DBClass::AddRecallFields()
{
    DebugMod::Proc trace(5131008);
    MyTableDef documents = Connection().TableDefs().Item(kDocuments);
    GlobalDBFunctions::AddField(documents, QStringLiteral("RecallPass"), QVariant(), DaoType::Integer, true);
    GlobalDBFunctions::AddField(documents, QStringLiteral("DOB"), QVariant(), DaoType::Date, true);
}

// Called by the steps to version 7 and version 10. The order is fixed: the GUID field must exist
// before it can be filled, and it must be filled before the history rows are copied from it.
void DBClass::CreateDocHistoryTable()
{
    DebugMod::Proc trace(5131009);
    MyDatabase& db = Connection();
    MyTableDef documents = db.TableDefs().Item(kDocuments);
    AddGuidField(documents, kVersionGUID);
    // Dropping the table discards the revisions recorded so far; the new one numbers its rows
    // afresh.
    if (HasTable(kDocHistory))
        db.TableDefs().Delete(kDocHistory);
    WER::Assert(!HasTable(kDocHistory), QStringLiteral("DBC76236"));
    db.TableDefs().Append(HistoryTableDef(db, kDocHistory, QStringLiteral("DocID")));
    // VersionGUID is required and the key in DocHistory, so a document still without one would be
    // refused by the insert that follows.
    FillNullGuids(*this, kDocuments, kVersionGUID);
    Execute(kDocHistoryInsert);
}

// Replaces Folders.Id by a newly made Long field with the same values, carried over in tmpid. The
// old field's attributes go with it, and so do all indexes of the table, of which only PrimaryKey
// on Id is made again.
void DBClass::RebuildFoldersIdField()
{
    DebugMod::Proc trace(5131010);
    MyDatabase& db = Connection();
    const QString id = QStringLiteral("Id");
    const QString tmp = QStringLiteral("tmpid");
    MyTableDef folders = db.TableDefs().Item(kFolders);
    // Three states lead on from here. Id alone: copy, delete, rebuild. Id and tmpid: the copy may
    // be incomplete, so it is dropped and made again from Id. Only tmpid: Id was already deleted,
    // and work resumes with adding it.
    const bool resuming = GlobalDBFunctions::FieldExists(folders, tmp);
    const bool hasId = GlobalDBFunctions::FieldExists(folders, id);
    // An Id of another type with no copy beside it is left as it is.
    if (!resuming && GlobalDBFunctions::GetFieldType(folders, id) != DaoType::Long)
        return;
    // A run stopped after it deleted Id has the only copy of the IDs in
    // tmpid: that copy is kept, never made again from a missing Id.
    if (hasId) {
        if (resuming)
            folders.Fields().Delete(tmp);
        GlobalDBFunctions::AddField(folders, tmp, QVariant(), DaoType::Long, false);
        // The copy must be complete before Id is deleted below, because from then on tmpid is the
        // only source of the folder IDs.
        Execute(QStringLiteral("UPDATE Folders SET tmpid = Id;"));
        // Indexes go first because the engine does not delete a field that one of them uses. It is
        // always number 0 that is removed, since the rest move up: of two indexes, the second
        // becomes number 0 after the first deletion.
        while (folders.Indexes().Count() > 0)
            folders.Indexes().Delete(folders.Indexes().Item(0).name());
        folders.Fields().Delete(id);
    }
    GlobalDBFunctions::AddField(folders, id, QVariant(), DaoType::Long, false);
    // Engine names ignore case, so TMPID, tmpid and tmpId are the same field.
    Execute(QStringLiteral("UPDATE Folders SET Id = TMPID;"));
    // Proves that each folder has its ID back while tmpid still exists. The recordset is closed
    // before the table's design is changed again.
    const auto missing = db.OpenRecordset(QStringLiteral("SELECT * FROM Folders WHERE Id IS NULL;"), DAOConst::dbOpenDynaset);
    WER::Assert(missing->IsEOF(), QStringLiteral("DBC87873"));
    missing->CloseRS();
    AppendIndex(folders, QStringLiteral("PrimaryKey"), id, true, false, false);
    folders.Fields().Item(id).SetOrdinalPosition(1);
    // Must stay last: it removes the copy from which a stopped run could resume.
    folders.Fields().Delete(QStringLiteral("tmpId"));
}

// ---- Steps that no upgrade runs --------------------------------------------------------

void DBClass::CreateFolderHistoryTable()
{
    DebugMod::Proc trace(5132001);
    MyDatabase& db = Connection();
    MyTableDef folders = db.TableDefs().Item(kFolders);
    AddGuidField(folders, kVersionGUID);
    AddGuidField(folders, QStringLiteral("FolderGUID"));
    const QString name = QStringLiteral("FolderHistory");
    // Unlike CreateDocHistoryTable this does not replace an existing table. A FolderHistory that
    // is already there fails the assertion and keeps its rows.
    WER::Assert(!HasTable(name), QStringLiteral("DBC8723872387"));
    db.TableDefs().Append(HistoryTableDef(db, name, QStringLiteral("FolderID")));
    // Both GUID fields are filled before the insert, which needs a VersionGUID for each folder.
    FillNullGuids(*this, kFolders, kVersionGUID);
    FillNullGuids(*this, kFolders, QStringLiteral("FolderGUID"));
    Execute(kFolderHistoryInsert);
}

void DBClass::CreateDatabaseHistoryTable()
{
    DebugMod::Proc trace(5132002);
    MyDatabase& db = Connection();
    // Documents.DocGUID comes from no step: without it nothing is changed
    // and the missing field is the error.
    const QString docGuid = QStringLiteral("DocGUID");
    if (!GlobalDBFunctions::FieldExists(db.TableDefs().Item(kDocuments), docGuid))
        DaoErr::Raise(DaoErr::ItemNotFound, DaoErr::SourceDatabase, docGuid);
    MyTableDef properties = db.TableDefs().Item(kProperties);
    AddGuidField(properties, kVersionGUID);
    AddGuidField(properties, QStringLiteral("DBGUID"));
    const QString name = QStringLiteral("DatabaseHistory");
    if (HasTable(name))
        db.TableDefs().Delete(name);
    WER::Assert(!HasTable(name), QStringLiteral("DBC76236"));
    db.TableDefs().Append(HistoryTableDef(db, name, QStringLiteral("DocID")));
    FillNullGuids(*this, kDocuments, kVersionGUID);
    FillNullGuids(*this, kDocuments, docGuid);
    Execute(kDocHistoryInsert);
}

bool DBClass::IsPropertiesIDLayout()
{
    DebugMod::Proc trace(5132003);
    const MyTableDef properties = Connection().TableDefs().Item(kProperties);
    // False only when step 6 was completed, with DBVersion present and ID gone. With both fields
    // present, as after a conversion stopped before its last deletion, the answer is still true.
    return !GlobalDBFunctions::FieldExists(properties, QStringLiteral("DBVersion")) ||
           GlobalDBFunctions::FieldExists(properties, QStringLiteral("ID"));
}

// Folds each product nutrient, the odd numbers 205 to 229, into the allergen one number below it,
// document by document.
void DBClass::MergeAllergenProductNutrients(bool& success)
{
    DebugMod::Proc trace(5132004);
    success = false;
    // Status is the word code's magnitude: 1 Yes, 2 No, 8 Maybe, 9 SF, 10 SL.
    constexpr int kYes = 1;
    constexpr int kNo = 2;
    constexpr int kMaybe = 8;
    // The merge rule is defined for these three codes only; the assertion below stops on any other
    // pair.
    const auto isYesNoMaybe = [](int s) { return s == kYes || s == kNo || s == kMaybe; };
    const auto products = OpenRecordset(
        QStringLiteral("SELECT *  FROM DocNutrients  WHERE Nutrient=205 OR Nutrient=207 OR Nutrient=209 OR "
                       "Nutrient=211 OR Nutrient=213 OR Nutrient=215 OR Nutrient=217 OR Nutrient=219 OR "
                       "Nutrient=221 OR Nutrient=223 OR Nutrient=225 OR Nutrient=227 OR Nutrient=229 ORDER BY "
                       "Id,Nutrient;"),
        DAOConst::dbOpenDynaset);
    for (; !products->IsEOF(); products->MoveNext()) {
        const int32_t docId = products->FValue(QStringLiteral("ID")).toInt();
        // The allergen's number is one less than its product's: 205 goes to 204, 229 to 228.
        const int32_t allergen = products->FValue(QStringLiteral("Nutrient")).toInt() - 1;
        const auto base = Connection().OpenRecordset(
            QStringLiteral("SELECT *  FROM DocNutrients WHERE Id=? AND Nutrient=?"), DAOConst::dbOpenDynaset, false,
            {docId, allergen});
        // The document has no row for the allergen itself, so one is created with the product's
        // value and status as they are.
        if (base->IsEOF()) {
            base->AddNew();
            base->Fields().Item(QStringLiteral("ID")).SetValue(docId);
            base->Fields().Item(QStringLiteral("Nutrient")).SetValue(allergen);
            base->Fields().Item(QStringLiteral("Value")).SetValue(products->FValue(QStringLiteral("Value")));
            base->Fields().Item(QStringLiteral("Status")).SetValue(products->FValue(QStringLiteral("Status")));
            base->Update();
        } else {
            const int s = VariantConvert::ToLong(products->FValue(QStringLiteral("Status")));
            // A product that is "SF" or "SL" says nothing about the allergen itself.
            if (s != 9 && s != 10) {
                const int t = VariantConvert::ToLong(base->FValue(QStringLiteral("Status")));
                WER::Assert(isYesNoMaybe(s) && isYesNoMaybe(t), QStringLiteral("DBC82378723"));
                // Yes wins over everything, Maybe replaces only No, and No changes nothing.
                // Product 1 with allergen 2 gives 1; 8 with 2 gives 8; 8 with 1 stays 1; 2 with 8
                // stays 8.
                const int merged = s == kYes ? kYes : (s == kMaybe && t == kNo ? kMaybe : t);
                // An unchanged status is not written, so the allergen keeps its Value. A changed
                // one clears Value to Null.
                if (merged != t) {
                    base->Edit();
                    base->Fields().Item(QStringLiteral("Status")).SetValue(merged);
                    base->Fields().Item(QStringLiteral("Value")).SetValue(QVariant());
                    base->Update();
                }
            }
        }
        base->CloseRS();
    }
    products->CloseRS();
    // Runs only after the whole merge went through, since an error in the loop leaves the method
    // before it.
    Execute(QStringLiteral("DELETE FROM NUTRIENTS WHERE  ID=205 or id=207 or id=209 or id=211 or id=213 or id=215 "
                           "or id=217 or id=219 or id=221 or id=223 or id=225 or id=227 or id=229;"));
    success = true;
}
