// Placeholder foods for food items that carry only a name, and the entry
// points through which the publish and import tools open for this database.

#include "data/DBClass.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/WER.h"
#include "data/DatabaseTools.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/RecordReads.h"

namespace {

// Gives food items that have a name but no food a document to point at, and starts the publish and
// import tools on this database. CreateFoodsForUnlinkedNames reads the distinct unlinked names,
// saves a copy of the template for each name that has no document yet, commits, and then hands
// over to LinkUnlinkedNames, which can also run alone. Both limit their SQL to one folder when
// folderId is not null. The tool methods ask an opener for an object and tell the user when it
// returns none.
const QString kRecipeTemplate = QStringLiteral("Recipe");

// GROUP BY returns a name once however many items carry it, so three items named "Salt" lead to
// one placeholder. With a folder, the join to Documents tests the folder of the document that
// contains the item.
QString UnlinkedNamesSql(bool inFolder)
{
    if (!inFolder)
        return QStringLiteral("SELECT FoodName ") + QStringLiteral(" FROM DocFoods") +
               QStringLiteral(" WHERE FoodId IS NULL") + QStringLiteral(" AND NOT IsNull(FoodName)") +
               QStringLiteral(" GROUP BY FoodName;");
    return QStringLiteral("SELECT df.FoodName ") + QStringLiteral(" FROM DocFoods df, Documents d") +
           QStringLiteral(" WHERE df.Id=d.Id") + QStringLiteral(" AND d.FolderId=?") +
           QStringLiteral(" AND df.FoodId IS NULL") + QStringLiteral(" AND NOT df.FoodName IS NULL") +
           QStringLiteral(" GROUP BY df.FoodName;");
}

// A name may match a document in any folder: d is the food being linked to, while d2, used only in
// the folder form, is the document holding the item. The FoodId IS NULL test leaves items that
// already have a link untouched.
QString LinkSql(bool inFolder)
{
    const QString set = QStringLiteral(" SET df!FoodID=d!ID,") + QStringLiteral("     df!FoodDSID=Null") +
                        QStringLiteral(" WHERE df!FoodName=d!Name");
    if (!inFolder)
        return QStringLiteral("UPDATE DocFoods AS df, Documents AS d") + set +
               QStringLiteral(" AND df!FoodId IS NULL;");
    return QStringLiteral("UPDATE DocFoods AS df, Documents AS d, Documents AS d2") + set +
           QStringLiteral(" AND d2!ID=df!ID") + QStringLiteral(" AND d2!FolderId=?") +
           QStringLiteral(" AND df!FoodId IS NULL;");
}

// Supplies exactly as many values as the SQL has question marks: none for a null folder, one
// otherwise. Callers must therefore choose the SQL form by the same null test.
QVariantList FolderValue(const QVariant& folderId)
{
    return folderId.isNull() ? QVariantList() : QVariantList{folderId.toInt()};
}

}  // namespace

void DBClass::CreateFoodsForUnlinkedNames(const QVariant& folderId, const QString& placeholderFolder,
                                          ProgressSteps* bar)
{
    DebugMod::Proc trace(6124001);
    const bool inFolder = !folderId.isNull();
    bool inTransaction = false;
    std::shared_ptr<MyRecordset> names;
    try {
        MyDatabase& db = Connection();
        // The template is looked up before anything is written, so a missing one stops the run
        // with nothing to undo.
        const int32_t templateId = docid(kRecipeTemplate, m_templatesFolderID);
        WER::Assert(templateId != -1, QStringLiteral("DBCC767868"));
        names = db.OpenRecordset(UnlinkedNamesSql(inFolder), DAOConst::dbOpenDynaset, false, FolderValue(folderId));
        if (names->IsEOF()) {
            names->CloseRS();
            return;
        }
        // One transaction covers the placeholder folder and all the new documents, so a failure on
        // a later name also takes back the earlier ones.
        BeginTrans();
        inTransaction = true;
        int32_t folder = -1;
        if (FolderExists(placeholderFolder)) {
            folder = FolderIdFromName(placeholderFolder);
        } else {
            QString stored;
            FolderAddNew(stored, folder, placeholderFolder, true);
        }
        std::unique_ptr<DatabaseTools::StoredDocument> doc =
            DatabaseTools::DocumentOpener::Open(*this, FindDatabaseControl());
        // Raised inside the try block, so that the handler also rolls back a placeholder folder
        // added just above.
        if (!doc)
            Err::Raise(ErrNo::ObjectNotSet, QStringLiteral("DBClass"),
                       DatabaseTools::NotAvailableText(QStringLiteral("The document model")));
        GlobalX::SetBusyState(true, false);
        const int32_t count = names->RecordCount2();
        if (bar) {
            bar->SetMax(count);
            bar->Start();
        }
        for (; !names->IsEOF(); names->MoveNext()) {
            const QString name = names->FieldValue(0).toString();
            // A name that already has a document needs only the link made later. With five names
            // of which two have documents, three are saved, yet the bar still advances five times
            // to its maximum.
            if (docid(name) == -1) {
                bool success = false;
                // The template is opened afresh for each name, then renamed and saved under that
                // name.
                doc->OpenDoc(templateId, true, true, success);
                doc->SetDocName(name);
                doc->Setfolderid(folder);
                doc->SaveAs(name, folder, success);
                WER::Assert(success, QStringLiteral("DBC83748374"));
            }
            if (bar)
                bar->Increment();
        }
        GlobalX::SetBusyState(false, false);
        CommitTrans();
        inTransaction = false;
        // Linking comes after the commit because it runs its own transaction. If it fails, the
        // placeholders stay, and a second run finds them by name, creates no duplicates and only
        // links.
        LinkUnlinkedNames(folderId);
        names->CloseRS();
    } catch (...) {
        GlobalX::SetBusyState(false, false);
        ProgressMod::HideProgress();
        // The pointer is null when the failure came before the recordset was opened.
        if (names)
            Err::Trap([&names] { names->CloseRS(); });
        // The flag is cleared after the commit, so an error from linking, which does its own
        // rollback, does not cause a second one here.
        if (inTransaction)
            Rollback(false);
        throw;
    }
}

void DBClass::LinkUnlinkedNames(const QVariant& folderId)
{
    DebugMod::Proc trace(6124002);
    BeginTrans();
    try {
        // One UPDATE links all matching items at once; an error undoes it and goes on to the
        // caller.
        Connection().Execute(LinkSql(!folderId.isNull()), FolderValue(folderId), DAOConst::dbFailOnError);
    } catch (...) {
        Rollback(false);
        throw;
    }
    CommitTrans();
}

void DBClass::PublishData()
{
    DebugMod::Proc trace(6124003);
    // The run stores its revision and date in the database.
    if (RefuseWriting(kPublishingAsDataSource))
        return;
    std::unique_ptr<DatabaseTools::DataPublisher> publisher = DatabaseTools::DataPublisherOpener::Open();
    if (!publisher)
        return DatabaseTools::ShowNotAvailable(QStringLiteral("The data publisher"));
    publisher->PublishData(*this, false);
}

void DBClass::ImportOrvalinData()
{
    DebugMod::Proc trace(6124004);
    std::unique_ptr<DatabaseTools::ImportWizard> wizard = DatabaseTools::OrvalinImportOpener::Open();
    if (!wizard)
        return DatabaseTools::ShowNotAvailable(QStringLiteral("The Orvalin data import"));
    wizard->StartWizard(*this, nullptr);
    // The wizard is destroyed before the refresh, which runs whatever the outcome of the import,
    // since no result is checked here.
    wizard.reset();
    Refresh(false);
}

void DBClass::ImportKVVersion1Data(QWidget* owner)
{
    DebugMod::Proc trace(6124005);
    std::unique_ptr<DatabaseTools::ImportWizard> wizard = DatabaseTools::Version1ImportOpener::Open();
    if (!wizard)
        return DatabaseTools::ShowNotAvailable(QStringLiteral("The version 1 document import"));
    wizard->StartWizard(*this, owner);
    wizard.reset();
    Refresh(false);
}

namespace {

// Opener needs a static Open that yields an importer window or null. The window lives only until
// Import returns, and source is passed on by move. Unlike the wizard imports, no Refresh follows
// here.
template <typename Opener>
void RunImporter(const QString& toolName, QWidget* owner, DBClass& db, std::shared_ptr<MyDatabase> source)
{
    std::unique_ptr<DatabaseTools::ImporterWindow> window = Opener::Open();
    if (!window)
        return DatabaseTools::ShowNotAvailable(toolName);
    window->Import(owner, db, std::move(source));
}

}  // namespace

void DBClass::ImportFromUSDAStandardReferenceDB(QWidget* owner, std::shared_ptr<MyDatabase> source)
{
    DebugMod::Proc trace(6224002);
    RunImporter<DatabaseTools::USDAImporterOpener>(QStringLiteral("The USDA Standard Reference import"), owner, *this,
                                                   std::move(source));
}

void DBClass::ImportFromNuttabDB(QWidget* owner, std::shared_ptr<MyDatabase> source)
{
    DebugMod::Proc trace(6224003);
    RunImporter<DatabaseTools::NuttabImporterOpener>(QStringLiteral("The NUTTAB import"), owner, *this,
                                                     std::move(source));
}

void DBClass::ImportFromImportFeedingGuide(QWidget* owner, std::shared_ptr<MyDatabase> source)
{
    DebugMod::Proc trace(6224004);
    RunImporter<DatabaseTools::FeedingGuideImporterOpener>(QStringLiteral("The feeding guide import"), owner, *this,
                                                           std::move(source));
}

void DBClass::ImportFromBrindleBrands(QWidget* owner)
{
    DebugMod::Proc trace(6224005);
    // This import has no source database to hand over, so the importer receives a null pointer.
    RunImporter<DatabaseTools::BrindleBrandsImporterOpener>(QStringLiteral("The Brindle brands import"), owner,
                                                            *this, nullptr);
}
