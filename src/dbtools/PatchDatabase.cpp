/*
 * Repairs broken links between documents, folders, templates and food items, and rebuilds the word
 * list of the ingredient names. PatchDatabaseTables runs four steps whose order matters, since the
 * later ones rely on the folder ids the first ones put right. The steps first look for rows that
 * need work and leave the database untouched when there are none. FindTerms is separate: it reads
 * the names, counts the words in memory through CountTerms and then replaces the Terms rows.
 */
#include "dbtools/PatchDatabase.h"

#include "core/DebugMod.h"
#include "core/TextDictionary.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "platform/HandlerGuard.h"

#include <QHash>

const QString PatchDatabase::kModule = QStringLiteral("PatchDatabase");
const QString PatchDatabase::kRecoveredFolder = QStringLiteral("Recovered Documents");
const QString PatchDatabase::kIngredientsFolder = QStringLiteral("Ingredients");
const QString PatchDatabase::kFoodTemplate = QStringLiteral("Food");

namespace {

// Shared by the check and the update in RecoverDocumentsWithoutFolder, so both see the same rows.
// The leading blank separates it from the table name or value before it.
const QString kWithoutFolder = QStringLiteral(" WHERE FolderID IS NULL OR FolderID=0");

// The folder of that name, added when the database has none.
int32_t EnsureFolder(DBClass& db, const QString& name)
{
    if (!db.FolderExists(name))
        db.FolderAddNew2(name);
    // The id is looked up by name in both cases, whether the folder was there before or has just
    // been added.
    return db.FolderIdFromName(name);
}

// A new document from the "Food" template in the folder; -1 when none
// could be made.
int32_t MakeFoodDocument(const std::shared_ptr<DBClass>& db, int32_t foodTemplate, int32_t folderId,
                         const QString& name)
{
    // A template id of 0 or below counts as no template.
    if (foodTemplate <= 0)
        return -1;
    DocumentClass doc;
    doc.SetDB2(db);
    bool success = false;
    doc.OpenDoc(foodTemplate, true, true, success);
    if (!success)
        return -1;
    doc.SetDocName(name);
    doc.Setfolderid(folderId);
    bool updateHistory = true;
    int32_t preferredId = 0;
    doc.Save(success, false, updateHistory, preferredId);
    // Save reports through the same flag as OpenDoc, so an id is returned only after both
    // succeeded.
    return success ? doc.docid() : -1;
}

// A freshly opened recordset is at its end exactly when the query found nothing, so no row has to
// be read.
bool AnyRow(DBClass& db, const QString& sql)
{
    const auto rs = db.OpenRecordset(sql, DAOConst::dbOpenSnapshot);
    const bool any = !rs->IsEOF();
    rs->CloseRS();
    return any;
}

// "Folder <id>", or the first of "Folder <id>-1", "-2", ... no folder has.
QString FreeFolderName(DBClass& db, int32_t id)
{
    const QString base = QStringLiteral("Folder ") + QString::number(id);
    QString name = base;
    for (int n = 1; db.FolderExists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

}  // namespace

void PatchDatabase::PatchDatabaseTables(const std::shared_ptr<DBClass>& db, int32_t templateId, bool& isFatalError,
                                        bool& isNonFatalError)
{
    DebugMod::Proc trace(36119001);
    isFatalError = false;
    isNonFatalError = false;
    HandlerGuard::Run(kModule, QStringLiteral("PatchDatabaseTables"), [&] {
        // This must come first: a document with FolderID 0 would otherwise make the next step
        // create a folder with ID 0, and one with NULL would fail the folder test in
        // TieDocumentsToTemplate and stay untied. Linking the food items comes last, so the food
        // documents it makes are not tied by this run. An exception in one step skips the rest.
        RecoverDocumentsWithoutFolder(*db);
        RecreateMissingFolders(*db);
        TieDocumentsToTemplate(*db, templateId);
        LinkFoodItemsToDocuments(db);
    });
}

void PatchDatabase::RecoverDocumentsWithoutFolder(DBClass& db)
{
    // Checked before EnsureFolder, so the recovery folder is not created in a database that does
    // not need it.
    if (!AnyRow(db, QStringLiteral("SELECT * FROM Documents") + kWithoutFolder))
        return;
    const int32_t folderId = EnsureFolder(db, kRecoveredFolder);
    db.Execute(QStringLiteral("UPDATE Documents SET FolderID=") + QString::number(folderId) + kWithoutFolder);
}

void PatchDatabase::RecreateMissingFolders(DBClass& db)
{
    // Grouping returns a missing id once, however many documents name it, so one folder is made
    // for it. A NULL FolderID does not satisfy NOT IN and is not returned.
    const auto missing = db.OpenRecordset(
        QStringLiteral("SELECT FolderID FROM Documents WHERE NOT FolderID IN (SELECT ID FROM Folders) GROUP BY FolderID"),
        DAOConst::dbOpenSnapshot);
    // The ids are collected and the query closed before Folders, which the query reads, is opened
    // for adding rows.
    std::vector<int32_t> ids;
    for (; !missing->IsEOF(); missing->MoveNext())
        ids.push_back(missing->FValueLng(QStringLiteral("FolderID"), 0));
    missing->CloseRS();
    if (ids.empty())
        return;
    const auto folders = db.OpenRecordset(QStringLiteral("Folders"), DAOConst::dbOpenDynaset);
    for (int32_t id : ids) {
        const QString name = FreeFolderName(db, id);
        folders->AddNew();
        // The folder gets the very id the documents already hold, so their links work again
        // without a change to the documents.
        GlobalDBFunctions::SetLngField2(folders->Fields().Item(QStringLiteral("ID")), id);
        GlobalDBFunctions::SetStrField(folders->Fields().Item(QStringLiteral("Name")), name);
        folders->Update();
    }
    folders->CloseRS();
}

// Documents that already have a template keep it, so a second run with another templateId does not
// move those tied by the first.
void PatchDatabase::TieDocumentsToTemplate(DBClass& db, int32_t templateId)
{
    // Only the link is set: the documents keep their own ids, names and
    // contents. A template that does not exist ties nothing, and the
    // templates themselves stay untied.
    if (!AnyRow(db, QStringLiteral("SELECT * FROM Documents WHERE ID=") + QString::number(templateId)))
        return;
    db.Execute(QStringLiteral("UPDATE Documents SET BasedOnTemplateID=") + QString::number(templateId) +
               QStringLiteral(" WHERE BasedOnTemplateID IS NULL AND NOT FolderID=") +
               QString::number(db.templatesfolderid()));
}

// Looks up the food name among the documents of all folders and makes a new document in the
// Ingredients folder when there is none. The link is the document id in FoodID. A row with an
// empty name and no matching document keeps FoodID NULL, and its FoodDSID is cleared.
void PatchDatabase::LinkFoodItemsToDocuments(const std::shared_ptr<DBClass>& db)
{
    if (!AnyRow(*db, QStringLiteral("SELECT * FROM DocFoods WHERE FoodID IS NULL")))
        return;
    const int32_t ingredients = EnsureFolder(*db, kIngredientsFolder);
    const int32_t foodTemplate = db->docid(kFoodTemplate, db->templatesfolderid());
    TextDictionary documents(TextDictionary::Compare::Text);
    // The first column becomes the key and the second the item, so this maps a name to its
    // document id. FindTerms selects the columns the other way round.
    GlobalDBFunctions::LoadDictionary(*db->DB(), documents, QStringLiteral("SELECT Name,ID FROM Documents"), false);

    const auto rows = db->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods WHERE FoodID IS NULL"),
                                        DAOConst::dbOpenDynaset);
    db->BeginTrans();
    try {
        for (int32_t count = 0; !rows->IsEOF(); rows->MoveNext(), ++count) {
            const QString name = rows->FValueStr(QStringLiteral("FoodName"));
            int32_t id = documents.Exists(name) ? documents.Item(name).toInt() : -1;
            if (!name.isEmpty() && id == -1) {
                id = MakeFoodDocument(db, foodTemplate, ingredients, name);
                // Without a "Food" template the row stays as it was.
                if (id == -1)
                    continue;
                // Later rows with the same food find the new document here: three "Salt" rows lead
                // to one document, not three.
                documents.Add(name, id);
            }
            rows->Edit();
            rows->Fields().Item(QStringLiteral("FoodDSID")).SetValue(QVariant());
            rows->Fields().Item(QStringLiteral("FoodID")).SetValue(id == -1 ? QVariant() : QVariant(id));
            rows->Update();
            // The count starts at 0, so the first commit follows the first row. With 450 rows,
            // commits come after rows 1, 201 and 401, and the one after the loop takes the last
            // 49. A row skipped by continue still counts but passes over this check, so its batch
            // may run on to the next multiple.
            if (count % kFoodRowsPerCommit == 0) {
                db->CommitTrans();
                db->BeginTrans();
            }
        }
        db->CommitTrans();
    } catch (...) {
        // Undoes the rows since the last commit; earlier batches stay. The exception then goes on
        // to the guard in PatchDatabaseTables.
        db->Rollback(true);
        rows->CloseRS();
        throw;
    }
    rows->CloseRS();
}

// The vector keeps the order and the hash maps a word to its index in it. "Green Apple, dried" and
// "apple pie" give green 1, apple 2, dried 1, pie 1. Indexes are stored rather than pointers,
// because the vector may move its elements as it grows.
std::vector<std::pair<QString, int32_t>> PatchDatabase::CountTerms(const QStringList& names)
{
    std::vector<std::pair<QString, int32_t>> terms;
    QHash<QString, size_t> positions;
    for (const QString& name : names) {
        // A blank turns into two commas, which leaves empty parts that the loop skips. replace
        // works in place, hence the copy of name.
        const QStringList parts = QString(name).replace(QLatin1Char(' '), QStringLiteral(",,")).split(QLatin1Char(','));
        for (const QString& part : parts) {
            const QString word = part.trimmed().toLower().trimmed();
            if (word.isEmpty())
                continue;
            const auto found = positions.constFind(word);
            if (found != positions.constEnd()) {
                ++terms[*found].second;
            } else {
                // The size is taken before the word is appended, so it is the index the word is
                // about to get.
                positions.insert(word, terms.size());
                terms.emplace_back(word, 1);
            }
        }
    }
    return terms;
}

// Reading and counting happen before the transaction, which covers just the delete and the
// inserts. No guard is used here: after the rollback the exception reaches the caller. When no
// names are found, Terms ends up empty.
void PatchDatabase::FindTerms(DBClass& db)
{
    DebugMod::Proc trace(36119002);
    const int32_t folderId = db.FolderIdFromName(kIngredientsFolder);
    // Keyed by document id, so two documents with the same name both add to the counts.
    TextDictionary documents;
    GlobalDBFunctions::LoadDictionary(*db.DB(), documents,
                                      QStringLiteral("SELECT ID,Name FROM Documents WHERE FolderID=") +
                                          QString::number(folderId),
                                      false);
    QStringList names;
    for (const QString& id : documents.Keys())
        names << documents.Item(id).toString();
    const auto terms = CountTerms(names);

    // The old terms go only when the new ones are all written.
    db.BeginTrans();
    try {
        db.Execute(QStringLiteral("DELETE * FROM Terms"));
        const auto rs = db.OpenRecordset(QStringLiteral("Terms"), DAOConst::dbOpenDynaset);
        for (const auto& [word, count] : terms) {
            rs->AddNew();
            GlobalDBFunctions::SetLngField2(rs->Fields().Item(QStringLiteral("TermCnt")), count);
            GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("TermName")), word);
            rs->Update();
        }
        rs->CloseRS();
        db.CommitTrans();
    } catch (...) {
        db.Rollback(true);
        throw;
    }
}
