// Local food documents from the food descriptions of recall rows, and the
// folders of the food description documents.

#include "postprocessing/PostInterviewProcessingTasks.h"
#include "postprocessing/StepMessages.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressReporter.h"
#include "core/VariantConvert.h"
#include "data/DBClass.h"
#include "data/RecipeInfoClass.h"
#include "data/Server.h"
#include "db/AccessFileConverter.h"
#include "db/AccessFunctions.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"

#include <QSet>

namespace {

// The values index the folders array that CreateLocalFoodsFromDocFoodDescriptions fills and
// MakeLocalDocument reads. The array is built in this same order (Foods-Pending, Recipes-Pending,
// Foods-DK, Foods-Other), so a value moved here without its entry there files documents in the
// wrong folder.
enum LocalFolder { kFoodsPending, kRecipesPending, kFoodsDK, kFoodsOther };

bool LocalLike(const QString& text, std::initializer_list<const char*> patterns)
{
    for (const char* pattern : patterns)
        if (AccessFunctions::LikeMatches(QLatin1String(pattern), text))
            return true;
    return false;
}

// Raises and does not return, so callers need no return after it and may treat the condition they
// tested as settled. The check code goes in brackets behind the text, which lets a reported
// message be traced to its call.
[[noreturn]] void StopLocalFoods(const QString& check, const QString& text)
{
    Err::Raise(ErrNo::InvalidCall, QStringLiteral("PostInterviewProcessingTasks"),
               text + QStringLiteral(" (") + check + QLatin1Char(')'));
}

}  // namespace

// Gives five spellings to try in order, the unchanged text first. MappingLookupTexts replaces
// entry 0 and may remove entry 1 by position, so an entry added or moved at the front changes that
// method too.
QStringList PostInterviewProcessingTasks::LocalFoodLookupTexts(const QString& main)
{
    QStringList texts{main};
    // A DK or other food repeats the unchanged text here, because its underscores must stay. The
    // repeat keeps the list at five entries for callers that count on positions.
    texts << (LocalLike(main, {"*,DK", "*,other"}) ? main : QString(main).replace(QLatin1Char('_'), QLatin1Char(' ')));
    texts << GlobalX::ReplaceText(GlobalX::ReplaceText(main, QStringLiteral(")"), QString()), QStringLiteral("("),
                                  QString());
    // Turns bracketed parts into comma parts: "rice (white) boiled" becomes "rice (white,boiled"
    // and then "rice,white,boiled". The last text builds on this one and also puts a comma before
    // "from", so "juice from oranges" is tried as "juice,from oranges".
    const QString commas = GlobalX::ReplaceText(GlobalX::ReplaceText(main, QStringLiteral(") "), QStringLiteral(",")),
                                                QStringLiteral(" ("), QStringLiteral(","));
    texts << commas << GlobalX::ReplaceText(commas, QStringLiteral(" from "), QStringLiteral(",from "));
    return texts;
}

// Picks the folder by a whole comma part at the end or in the middle of the name: "milk,dk" and
// "milk,dk,cold" both match. DK is tested first and wins when a name has both parts. The three
// texts returned are the keys of the hash in MoveFDDFoodsToSpecifiedFolder and must stay equal to
// them.
QString PostInterviewProcessingTasks::FDDFolderOf(const QString& name)
{
    const QString main = GetDescriptionName(name);
    if (LocalLike(main, {"*,dk", "*,dk,*"}))
        return QStringLiteral("FDDFoods-DK");
    if (LocalLike(main, {"*,other", "*,other,*"}))
        return QStringLiteral("FDDFoods-Other");
    return QStringLiteral("FDDFoods-Std");
}

// Spellings under which the reference database may hold the food, tried in order by
// ReferenceMapTo. The last one drops brackets in three steps: "beans (green)" becomes
// "beans,green)" and then "beans,green". The middle step turns "),” into one comma, so that "beans
// (green),raw" gives "beans,green,raw".
QStringList PostInterviewProcessingTasks::ReferenceLookupTexts(const QString& main)
{
    return {main,
            main + QStringLiteral(" oil"),
            GlobalX::ReplaceText(main, QStringLiteral(" (not fried)"), QStringLiteral(",not fried")),
            GlobalX::ReplaceText(main, QStringLiteral(" and "), QStringLiteral(" & ")),
            GlobalX::ReplaceText(GlobalX::ReplaceText(GlobalX::ReplaceText(main, QStringLiteral(" ("), QStringLiteral(",")),
                                                      QStringLiteral("),"), QStringLiteral(",")),
                                 QStringLiteral(")"), QString())};
}

// The first spelling that has a row decides, even when its MapTo is null or empty; later spellings
// are then not tried. An empty result therefore means either no such document or a document
// without a mapping, and callers treat both alike.
QString PostInterviewProcessingTasks::ReferenceMapTo(DBClass& reference, const QString& main)
{
    for (const QString& text : ReferenceLookupTexts(main)) {
        // The name goes in as a parameter, so an apostrophe in a food name cannot break the
        // statement.
        const auto row = reference.DB()->OpenRecordset(QStringLiteral("SELECT MapTo FROM Documents WHERE Name=?"),
                                                       DAOConst::dbOpenSnapshot, false, {text});
        const bool found = !row->IsEOF();
        const QString mapTo = found ? GlobalX::NullToEmpty(row->FValue(QStringLiteral("MapTo"))) : QString();
        row->CloseRS();
        if (found)
            return mapTo;
    }
    return QString();
}

// Writes the DocFoods rows that belong to document id. A recipe takes precedence and gives one row
// per ingredient, numbered from 0; mapTo counts only when there is no recipe. With neither,
// nothing is added. Transactions are left to the caller.
void PostInterviewProcessingTasks::AddMappedRows(MyRecordset& rows, int32_t id, RecipeInfoClass* recipe,
                                                 const QString& mapTo)
{
    // The food key has the form source:food, so "31:58" is stored as FoodDSID 31 and FoodID 58.
    // The retention value is set as a variant, not through a number helper, so that an empty one
    // reaches the field as null.
    const auto addRow = [&rows, id](int32_t seqNo, const QString& foodName, const QString& foodKey, const QString& qty,
                                    const QString& note, const QVariant& retention) {
        rows.AddNew();
        GlobalDBFunctions::SetLngField2(rows.Fields().Item(QStringLiteral("Id")), id);
        GlobalDBFunctions::SetLngField2(rows.Fields().Item(QStringLiteral("SeqNo")), seqNo);
        GlobalDBFunctions::SetStrField(rows.Fields().Item(QStringLiteral("FoodName")), foodName);
        GlobalDBFunctions::SetLngField2(rows.Fields().Item(QStringLiteral("FoodID")), GlobalX::GetFoodIdPart(foodKey));
        GlobalDBFunctions::SetLngField2(rows.Fields().Item(QStringLiteral("FoodDSID")),
                                        GlobalX::GetDataSourceIdPart(foodKey));
        GlobalDBFunctions::SetStrField(rows.Fields().Item(QStringLiteral("Qty")), qty);
        GlobalDBFunctions::SetStrField(rows.Fields().Item(QStringLiteral("Note")), note);
        rows.Fields().Item(QStringLiteral("RetentionFactorID")).SetValue(retention);
        rows.Update();
    };
    if (recipe) {
        // The loop has no step for the recipe itself: it relies on GetIngredient to move on to the
        // next ingredient, so the call must be made exactly once per pass.
        for (int32_t seqNo = 0; !recipe->AtEnd(); ++seqNo) {
            QString day, name, foodKey, qty, retention, note;
            recipe->GetIngredient(day, name, foodKey, qty, retention, note);
            double number = 0;
            // Empty or non-numeric text gives null rather than 0, which would read as a factor id.
            // A fraction is cut off, so 3.9 is stored as 3.
            const QVariant retentionId = !retention.isEmpty() && VariantConvert::ParseNumber(retention, number)
                                             ? QVariant(static_cast<int32_t>(number))
                                             : QVariant();
            addRow(seqNo, name, foodKey, qty, note, retentionId);
        }
    } else if (!mapTo.isEmpty()) {
        // Without a recipe the mapped food itself stands in as a single ingredient of 100g, and
        // the note "$auto$" tells the row from those copied out of a recipe.
        addRow(0, Server::Instance().foodname1(mapTo), mapTo, QStringLiteral("100g"), QStringLiteral("$auto$"),
               QVariant());
    }
}

// Makes and saves one document for a description and returns its id, or -1 when the save fails; a
// template that does not open raises instead. The food found in the data source supplies the
// mapping, the mapping supplies the recipe, and the recipe decides the template, folder and yield.
// reference may be null and is asked only when the data source has no such food.
int32_t PostInterviewProcessingTasks::MakeLocalDocument(const QString& description, int32_t foodTemplate,
                                                        int32_t recipeTemplate, const std::array<int32_t, 4>& folders,
                                                        MyRecordset& newRows, DBClass* reference)
{
    const QString main = GetDescriptionName(description);
    const bool vollarn = mDB->IsVollarn(QString());
    // The data source id searched for the food.
    // AppendPastrelNutrientMappingsToDocFoodsFromRevisedMappingsDatabase makes the same choice,
    // and the two must agree or a food would be mapped differently there.
    const int32_t source = vollarn ? 7 : 31;
    Server& server = Server::Instance();
    QString key;
    for (const QString& text : LocalFoodLookupTexts(main)) {
        key = server.foodid2(text, source);
        if (!key.isEmpty())
            break;
    }
    QString mapTo, foodGroup;
    int32_t questions = 0;
    if (!key.isEmpty()) {
        QString sourceId, user1, user2;
        server.GetAdvancedInfo(key, sourceId, user1, user2, mapTo, foodGroup);
        questions = server.GetQuestions(key);
    } else if (reference) {
        mapTo = ReferenceMapTo(*reference, main);
    }
    std::shared_ptr<RecipeInfoClass> recipe;
    if (!mapTo.isEmpty()) {
        recipe = server.GetRecipeInfo(mapTo);
        // The group of the food itself has priority; the mapped food only fills a gap. Its own
        // mapping lands in further and is dropped, so a mapping is followed one step and not along
        // a chain.
        if (foodGroup.isEmpty()) {
            QString sourceId, user1, user2, further;
            server.GetAdvancedInfo(mapTo, sourceId, user1, user2, further, foodGroup);
        }
    }

    DocumentClass document;
    document.SetDB2(mDB);
    bool opened = false;
    document.OpenDoc(recipe ? recipeTemplate : foodTemplate, true, true, opened);
    // The pending folder depends on whether there is a recipe, but a DK or other description
    // overrides it. "stew,DK" with a recipe is thus built from the recipe template and still filed
    // in Foods-DK.
    int32_t folder = folders[recipe ? kRecipesPending : kFoodsPending];
    if (LocalLike(main, {"*,DK,<*", "*,DK"}))
        folder = folders[kFoodsDK];
    else if (LocalLike(main, {"*,other,<*", "*,other"}))
        folder = folders[kFoodsOther];
    if (!opened)
        StopLocalFoods(QStringLiteral("FIA92373"), QStringLiteral("The template of the local foods does not open as a "
                                                                 "new document; no document was made for \"") +
                                                       description + QLatin1Char('"'));
    document.Setfolderid(folder);
    document.SetDocName(description);
    document.SetDataProperty(QStringLiteral("RecallQuestions"), questions);
    document.SetDataProperty(QStringLiteral("CalcMethod"), 0);
    // The mapping is not kept in the document. Outside a Vollarn database it is written as
    // DocFoods rows by AddMappedRows once the document has an id.
    document.SetDataProperty(QStringLiteral("MapToID"), QString());
    if (!vollarn) {
        if (!key.isEmpty())
            document.SetMeasuresTo(key, QStringLiteral("$AUTO$"), true);
        document.SetDataProperty(QStringLiteral("FoodGroup"), foodGroup);
        if (recipe) {
            document.SetDataProperty(QStringLiteral("YIELDVALUE"), recipe->Yield());
            document.SetDataProperty(QStringLiteral("YIELDTYPE"), QStringLiteral("PERCENT"));
        }
    }
    bool saved = false;
    bool history = true;
    int32_t preferred = 0;
    document.Save(saved, true, history, preferred);
    // Both tests are needed for success: the flag and a positive id. The -1 tells the caller to
    // leave the recall rows of this description as they are.
    if (!saved || document.docid() <= 0) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("Unable to save ") + document.DocName() + QLatin1Char('.'),
                                     QString(), QString());
        return -1;
    }
    const int32_t id = document.docid();
    if (vollarn)
        return id;
    AddMappedRows(newRows, id, recipe.get(), mapTo);
    return id;
}

// Links the recall rows in DocFoods to local documents named after their food descriptions, and
// makes the documents that do not exist yet. The database kind, the templates and the folders are
// settled first, since MakeLocalDocument relies on them for each new document. Only a Pastrel
// database opens a reference; for the others it stays null.
void PostInterviewProcessingTasks::CreateLocalFoodsFromDocFoodDescriptions()
{
    DebugMod::Proc trace(27110001);
    const bool vollarn = mDB->IsVollarn(QString());
    const bool pastrel = mDB->IsPastrel(QString());
    if (!vollarn && !pastrel && !mDB->IsCarrow(QString()))
        StopLocalFoods(QStringLiteral("22312"), QStringLiteral("Local foods are made only in a Vollarn, Pastrel or "
                                                               "Carrow study database; ") +
                                                    mDB->DatabaseName() + QStringLiteral(" is none, and nothing was changed"));
    std::shared_ptr<DBClass> reference;
    if (pastrel) {
        reference = OpenStudyDatabaseOf(QStringLiteral("CreateLocalFoodsFromDocFoodDescriptions"));
        if (!reference)
            return;
    }

    const int32_t templates = mDB->templatesfolderid();
    // A missing Food template is made from a copy of the Recipe template and saved under id 20.
    // That id must be free, which is tested before the save.
    if (mDB->docid(QStringLiteral("Food"), templates) == -1) {
        GlobalX::ShowErrorWithDetail(QStringLiteral("template is missing."), QString(), QString());
        const int32_t recipeTemplate = mDB->docid(QStringLiteral("Recipe"), templates);
        if (recipeTemplate != -1) {
            DocumentClass food;
            food.SetDB2(mDB);
            bool opened = false;
            food.OpenDoc(recipeTemplate, true, true, opened);
            if (opened) {
                food.SetDocName(QStringLiteral("Food"));
                food.Setfolderid(templates);
                if (mDB->DocExists(20))
                    StopLocalFoods(QStringLiteral("PIPT982398"),
                                   QStringLiteral("The template \"Food\" cannot be made under the id 20, which another "
                                                  "document has"));
                bool saved = false;
                bool history = true;
                int32_t preferred = 20;
                food.Save(saved, false, history, preferred);
            }
        }
    }
    // Both ids are looked up again because the Food template may just have been made. If that save
    // failed, the lookup gives -1 and the run ends here, before any row is touched.
    const int32_t foodTemplate = mDB->docid(QStringLiteral("Food"), templates);
    const int32_t recipeTemplate = mDB->docid(QStringLiteral("Recipe"), templates);
    if (foodTemplate == -1 || recipeTemplate == -1) {
        GlobalX::ShowErrorWithDetail(
            QStringLiteral("No local documents template has been specified. This must be specified first."), QString(),
            QString());
        return;
    }
    const std::array<int32_t, 4> folders{FolderOrNew(*mDB, QStringLiteral("Foods-Pending")),
                                         FolderOrNew(*mDB, QStringLiteral("Recipes-Pending")),
                                         FolderOrNew(*mDB, QStringLiteral("Foods-DK")),
                                         FolderOrNew(*mDB, QStringLiteral("Foods-Other"))};
    if (vollarn) {
        // The update below clears the food links of the whole DocFoods table, so the file name
        // must match as well as the database kind.
        if (!AccessFunctions::LikeMatches(QStringLiteral("Vollarn_Interviews*"), GlobalX::GetFileTitle(mDB->databasepath())))
            StopLocalFoods(QStringLiteral("PIP972372"),
                           QStringLiteral("The food links of a Vollarn study are cleared only in its database "
                                          "\"Vollarn_Interviews...\"; ") +
                               mDB->DatabaseName() + QStringLiteral(" is another, and no link was cleared"));
        GlobalX::ShowWarning(QStringLiteral("Will set all foodid,fooddsid values to null in docfoods"));
        // Runs before the transaction and before the rows are read. The loop then sees both ids as
        // null, so each row with a food name qualifies for a new link.
        mDB->Execute(QStringLiteral("UPDATE DocFoods SET FoodId=NULL, FoodDSID=NULL,FoodDSRevision=NULL;"));
    }

    // Ordering by name brings equal descriptions together: the first makes the document, and the
    // following ones find it through docid.
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT Id,FoodName,Qty,FoodId,FoodDSID,FoodDSRevision ") +
                                           QStringLiteral(" FROM DocFoods") +
                                           QStringLiteral(" WHERE NOT foodname Is Null") +
                                           QStringLiteral(" ORDER BY FoodName"),
                                       0);
    const int32_t count = GlobalDBFunctions::GetRecordCount(*rs);
    mProgress->SetActionName(QStringLiteral("creating local foods"));
    mProgress->Start();
    mProgress->SetMax(count);
    const auto newRows = mDB->OpenRecordset(QStringLiteral("DocFoods"), 0);
    // A document that cannot be saved is told once the rows are committed:
    // nobody waits for the file while the user reads it.
    StepMessages held(StepMessages::Mode::HoldOnly);
    mDB->BeginTrans();
    int32_t rewritten = 0;
    int32_t read = 0;
    // Descriptions whose document could not be saved: reported once, their
    // rows left as they are.
    QSet<QString> unsaved;
    // Ends one block and opens the next at once, so a transaction is open throughout the loop and
    // the single CommitTrans after it has one to close.
    const auto commit = [this] {
        mDB->CommitTrans();
        mDB->BeginTrans();
    };
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString description = GlobalX::NullToEmpty(rs->FValue(QStringLiteral("FoodName")));
        const int32_t foodId = rs->FValueLng(QStringLiteral("FoodId"), -1);
        const int32_t foodSource = rs->FValueLng(QStringLiteral("FoodDSID"), -1);
        const int32_t document = rs->FValueLng(QStringLiteral("Id"), 0);
        // Null ids read as -1. Rows of documents of type 2 are looked at even if they have a food;
        // rows of other documents only when both ids are missing, so a link made there earlier
        // stays.
        if (mDB->doctype(document) == 2 || (foodId == -1 && foodSource == -1)) {
            int32_t target = mDB->docid(description);
            // Skips rows that already point at the document and nothing else. With target 412, a
            // row with FoodId 412 and no FoodDSID stays; one with FoodId 412 and FoodDSID 31 is
            // rewritten, because its 412 is a food of source 31 and not the document.
            bool point = target != -1 && (foodId == -1 || foodSource != -1 || foodId != target);
            // Failures are kept in lower case, so spellings that differ only in case do not lead
            // to a second attempt and a second message.
            if (target == -1 && !unsaved.contains(description.toLower())) {
                target = MakeLocalDocument(description, foodTemplate, recipeTemplate, folders, *newRows, reference.get());
                point = target != -1;
                if (target == -1)
                    unsaved.insert(description.toLower());
            }
            if (point) {
                rs->Edit();
                GlobalDBFunctions::SetLngField2(rs->Fields().Item(QStringLiteral("FoodId")), target);
                // FoodId now holds a document id, so the source and its revision must be null;
                // otherwise the number would be read as a food of that source.
                rs->Fields().Item(QStringLiteral("FoodDSID")).SetValue(QVariant());
                rs->Fields().Item(QStringLiteral("FoodDSRevision")).SetValue(QVariant());
                rs->Update();
                ++rewritten;
            }
            if (rewritten % 200 == 0)
                commit();
        }
        mProgress->Increment();
        if (++read % 200 == 0)
            commit();
    }
    mDB->CommitTrans();
    newRows->CloseRS();
    rs->CloseRS();
    held.ShowHeld();
}

// Sorts the documents of FddFoods and of its three target folders by name, using FDDFolderOf. The
// targets are part of the query, so a document already moved is put right when its name no longer
// fits its folder. All moves are one transaction.
void PostInterviewProcessingTasks::MoveFDDFoodsToSpecifiedFolder()
{
    DebugMod::Proc trace(27110002);
    QHash<QString, int32_t> targets;
    // The folder ids must be known before the query, which is built from them. A name missing from
    // this hash would yield folder id 0 in the loop, not an error.
    for (const char* name : {"FDDFoods-DK", "FDDFoods-Other", "FDDFoods-Std"})
        targets.insert(QLatin1String(name), FolderOrNew(*mDB, QLatin1String(name)));
    const auto rs = mDB->OpenRecordset(
        QStringLiteral("SELECT id,Name,FolderID ") + QStringLiteral(" FROM Documents ") + QStringLiteral(" WHERE FolderId=") +
            QString::number(mDB->FolderIdFromName(QStringLiteral("FddFoods"))) + QStringLiteral(" OR FolderId=") +
            QString::number(targets.value(QStringLiteral("FDDFoods-DK"))) + QStringLiteral(" OR FolderId=") +
            QString::number(targets.value(QStringLiteral("FDDFoods-Other"))) + QStringLiteral(" OR FolderId=") +
            QString::number(targets.value(QStringLiteral("FDDFoods-Std"))) + QStringLiteral(" ORDER BY Name"),
        0);
    const int32_t count = GlobalDBFunctions::GetRecordCount(*rs);
    mProgress->Start();
    mProgress->SetMax(count);
    mDB->BeginTrans();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int32_t target = targets.value(FDDFolderOf(GlobalX::NullToEmpty(rs->FValue(QStringLiteral("Name")))));
        // Only documents in another folder are edited, so a repeated run writes nothing when the
        // names are unchanged.
        if (rs->FValueLng(QStringLiteral("FolderID"), -1) != target) {
            rs->Edit();
            GlobalDBFunctions::SetLngField2(rs->Fields().Item(QStringLiteral("FolderID")), target);
            rs->Update();
        }
        mProgress->Increment();
    }
    mDB->CommitTrans();
    rs->CloseRS();
}
