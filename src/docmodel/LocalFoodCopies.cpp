// Local documents made of foods, each made once.

#include "docmodel/LocalFoodCopies.h"

#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"

const QString LocalFoodCopies::kRecipeTemplate = QStringLiteral("Recipe");
const QString LocalFoodCopies::kRecipeFolder = QStringLiteral("Foods&Recipes");

namespace {

void Refuse(const QString& text, const QString& detail = QString())
{
    GlobalX::ShowErrorWithDetail(text, QString(), detail);
}

}  // namespace

LocalFoodCopies::LocalFoodCopies(DocumentDatabaseControl& control) : mControl(control) {}

int32_t LocalFoodCopies::RecipeFor(const QString& mapTo, const QString& name)
{
    // Without an open database the answer is -1 with no message; the failures below tell the user
    // first.
    const std::shared_ptr<DBClass> db = mControl.DBClass();
    if (!db)
        return -1;
    const int32_t templateId = db->docid(kRecipeTemplate, mControl.templatesfolderid());
    if (templateId == -1) {
        Refuse(QStringLiteral("Template does not exist: ") + kRecipeTemplate);
        return -1;
    }
    // The folder comes after the template check because RecipeFolder may create it; a missing
    // template therefore leaves no new folder behind.
    const int32_t folderId = RecipeFolder();
    if (folderId == -1) {
        Refuse(QStringLiteral("No local documents folder has been specified or the folder cannot be created."));
        return -1;
    }
    const int32_t earlier = EarlierRecipe(folderId, mapTo, name);
    return earlier != -1 ? earlier : Save(templateId, folderId, name, mapTo);
}

int32_t LocalFoodCopies::DocumentFor(const QString& foodKey, const QString& name)
{
    const std::shared_ptr<DBClass> db = mControl.DBClass();
    if (!db)
        return -1;
    const int32_t templateId = db->DefaultLocalDocsTemplate();
    const int32_t folderId = db->DefaultLocalDocsFolder();
    QString missing;
    // Each id must be set and must still exist in the database. Only the first problem found is
    // reported, the template before the folder.
    if (templateId == -1 || !db->DocExists(templateId))
        missing = QStringLiteral("The template for local documents of this database is missing.");
    else if (folderId == -1 || !db->FolderExists2(folderId))
        missing = QStringLiteral("The folder for local documents of this database is missing.");
    if (!missing.isEmpty()) {
        Refuse(missing, QStringLiteral("The food stays on its data source: ") + foodKey);
        return -1;
    }
    int32_t id = db->docid(name, folderId);
    if (id == -1)
        id = Save(templateId, folderId, name, foodKey);
    // Runs whether the document was found, newly made or could not be saved.
    db->RequeryCaches();
    return id;
}

QString LocalFoodCopies::KeyToStore(const QString& key, const QString& name)
{
    const std::shared_ptr<DBClass> db = mControl.DBClass();
    // Only a key with a colon names a data-source food. The null test has to precede the call on
    // db. With the option on, "12:345" named "Apple" asks for the document "Apple *"; if its id is
    // 678, the row stores "678".
    if (!key.contains(QLatin1Char(':')) || !db || !db->IsCreateLocalDocsFromFoods())
        return key;
    const int32_t local = DocumentFor(key, name + QStringLiteral(" *"));
    return local != -1 ? QString::number(local) : key;
}

int32_t LocalFoodCopies::RecipeFolder()
{
    // The pointer is not tested here, so callers must have made sure that a database is open, as
    // RecipeFor does.
    const std::shared_ptr<DBClass> db = mControl.DBClass();
    int32_t folderId = db->FolderIdFromName(kRecipeFolder);
    if (folderId == -1) {
        QString folderName;
        // The new folder's id is expected back in folderId; if that is still -1, RecipeFor reports
        // that there is no folder.
        db->FolderAddNew(folderName, folderId, kRecipeFolder, true);
    }
    return folderId;
}

int32_t LocalFoodCopies::EarlierRecipe(int32_t folderId, const QString& mapTo, const QString& name)
{
    // Folder, food and name must all match, so a recipe of the same name mapped to another food is
    // not taken. The values are bound as parameters, which lets a name contain a quote.
    const auto rs = mControl.DBClass()->DB()->OpenRecordset(
        QStringLiteral("SELECT Id FROM Documents WHERE FolderID=? AND MapTo=? AND name=?"), DAOConst::dbOpenSnapshot,
        false, {folderId, mapTo, name});
    // The id is read before the recordset is closed; no matching row gives -1.
    const int32_t id = rs->IsEOF() ? -1 : rs->FValueLng(QStringLiteral("id"), -1);
    rs->CloseRS();
    return id;
}

int32_t LocalFoodCopies::Save(int32_t templateId, int32_t folderId, const QString& name, const QString& mapTo)
{
    DocumentClass copy;
    // The document is bound to the database control before the template is opened through it.
    copy.SetDB(&mControl);
    bool opened = false;
    copy.OpenDoc(templateId, true, true, opened);
    if (!opened) {
        Refuse(QStringLiteral("Unable to open the template for ") + name + QLatin1Char('.'));
        return -1;
    }
    copy.Setfolderid(folderId);
    copy.SetDocName(name);
    // The copy's analysis is that of the food it maps to.
    copy.SetDataProperty(QStringLiteral("MapToID"), mapTo);
    // A mapped food sets the method to 1 and also supplies the measures and ingredient-list
    // information; an empty mapTo sets 0 and skips both.
    copy.SetDataProperty(QStringLiteral("CalcMethod"), mapTo.isEmpty() ? 0 : 1);
    if (!mapTo.isEmpty()) {
        copy.SetMeasuresTo(mapTo, QString(), false);
        copy.SetIListInfo(mapTo);
    }
    bool saved = false;
    bool updateHistory = false;
    int32_t preferredId = 0;
    copy.Save(saved, false, updateHistory, preferredId);
    if (!saved) {
        Refuse(QStringLiteral("Unable to save ") + copy.DocName() + QLatin1Char('.'));
        return -1;
    }
    // The id is taken only after a successful save; both failures above return -1.
    return copy.docid();
}
