// The rows of a study's recipes from its reference foods and from a revised
// mappings database, the repair of rows whose data-source ids name another
// food, and the measures of a second study database.

#include "postprocessing/PostInterviewProcessingTasks.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/ProgressReporter.h"
#include "data/DBClass.h"
#include "data/RecipeInfoClass.h"
#include "data/Server.h"
#include "db/AccessFunctions.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"

namespace {

QString MappingRowText(MyRecordset& rs, const QString& field)
{
    return GlobalX::NullToEmpty(rs.FValue(field));
}

}  // namespace

// The full name is tried first, then the rewritten forms of its main part. This depends on the
// order in LocalFoodLookupTexts: entry 0 is the unchanged text and entry 1 the one without
// underscores. A DK or other food ends up with four texts, the rest with five.
QStringList PostInterviewProcessingTasks::MappingLookupTexts(const QString& name)
{
    const QString main = GetDescriptionName(name);
    QStringList texts = LocalFoodLookupTexts(main);
    texts[0] = name;
    // A DK or other food has no form without underscores.
    if (AccessFunctions::LikeMatches(QStringLiteral("*,DK"), main) ||
        AccessFunctions::LikeMatches(QStringLiteral("*,other"), main))
        texts.removeAt(1);
    return texts;
}

// Rebuilds the DocFoods rows of the recipes from the data source. For each recipe the name leads
// to a food key, the key to a recipe or a mapped food, and AddMappedRows writes the result. In a
// Pastrel database the reference database is asked when the data source does not know the name.
void PostInterviewProcessingTasks::AppendPastrelNutrientMappingsToDocFoodsFromRevisedMappingsDatabase()
{
    DebugMod::Proc trace(27133001);
    const bool pastrel = mDB->IsPastrel(QString());
    const bool vollarn = mDB->IsVollarn(QString());
    if (!pastrel && !vollarn) {
        GlobalX::ShowInfo(GlobalX::FormatAt(QStringLiteral("The recipes take the mappings of the reference foods only "
                                                           "in a Pastrel study database; @ is none, and nothing was "
                                                           "changed."),
                                            mDB->DatabaseName()));
        return;
    }
    std::shared_ptr<DBClass> reference;
    if (pastrel) {
        reference = OpenStudyDatabaseOf(QStringLiteral("AppendPastrelNutrientMappingsToDocFoodsFromRevisedMappingsDatabase"));
        if (!reference)
            return;
    }
    // Leaves out names with a comma followed later by two colons: "stew,1:2:3" is skipped, while
    // "stew,1:2" is taken.
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT * ") + QStringLiteral(" FROM Documents ") +
                                           QStringLiteral(" WHERE DocType=1") +
                                           QStringLiteral(" AND NOT Name Like '*,*:*:*'") + QStringLiteral(" ORDER BY Name"),
                                       0);
    const int32_t count = GlobalDBFunctions::GetRecordCount(*rs);
    mProgress->SetActionName(QStringLiteral("updating foods"));
    mProgress->Start();
    mProgress->SetMax(count);
    const auto rows = mDB->OpenRecordset(QStringLiteral("DocFoods"), 0);
    mDB->BeginTrans();
    const int32_t source = vollarn ? 7 : 31;
    Server& server = Server::Instance();
    int32_t done = 0;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString name = MappingRowText(*rs, QStringLiteral("Name"));
        const int32_t id = rs->FValueLng(QStringLiteral("Id"), -1);
        QString key;
        for (const QString& text : MappingLookupTexts(name)) {
            key = server.foodid2(text, source);
            if (!key.isEmpty())
                break;
        }
        QString mapTo;
        std::shared_ptr<RecipeInfoClass> recipe;
        if (!key.isEmpty()) {
            QString sourceId, user1, user2, foodGroup;
            server.GetAdvancedInfo(key, sourceId, user1, user2, mapTo, foodGroup);
            // The food's own recipe comes first, and the recipe of the mapped food is fetched
            // further down only when there is none. MakeLocalDocument differs: it asks only for
            // the recipe of the mapped food.
            recipe = server.GetRecipeInfo(key);
        } else if (pastrel) {
            mapTo = ReferenceMapTo(*reference, GetDescriptionName(name));
        }
        if (!mapTo.isEmpty() && !recipe)
            recipe = server.GetRecipeInfo(mapTo);
        // Old rows go only when there is something to put in their place, so a recipe without a
        // mapping keeps what it has. The deletion must come before AddMappedRows, which writes
        // under the same id.
        if (!vollarn && (recipe || !mapTo.isEmpty())) {
            mDB->DB()->Execute(QStringLiteral("DELETE FROM DocFoods WHERE Id=?"), QVariantList{id});
            if (recipe) {
                rs->Edit();
                GlobalDBFunctions::SetLngField2(rs->Fields().Item(QStringLiteral("CalcMethod")), 0);
                // The ingredients now stand for the food, so the mapping is cleared and the yield
                // taken from the recipe. A food that only has a mapping keeps its document fields
                // and gets a single row.
                rs->Fields().Item(QStringLiteral("MapTo")).SetValue(QVariant());
                GlobalDBFunctions::SetAmountField(rs->Fields().Item(QStringLiteral("YIELDVALUE")), recipe->Yield());
                GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("YIELDTYPE")), QStringLiteral("PERCENT"));
                rs->Update();
            }
            AddMappedRows(*rows, id, recipe.get(), mapTo);
        }
        // The commit stands at the end of a pass, so the deletion of a recipe's rows and the rows
        // that replace them fall into the same block.
        if (++done % 200 == 0) {
            mDB->CommitTrans();
            mDB->BeginTrans();
        }
        mProgress->Increment();
    }
    mDB->CommitTrans();
    rows->CloseRS();
    rs->CloseRS();
}

// Replaces the DocFoods rows of the recipes with those of a revised database. The two databases
// number their documents separately, so recipes are matched by name. The deletion covers all
// documents of type 1: a recipe the revised database does not have ends up without rows.
void PostInterviewProcessingTasks::AppendVollarnNutrientMappingsToDocFoodsFromRevisedMappingsDatabase()
{
    DebugMod::Proc trace(27134001);
    if (!AccessFunctions::LikeMatches(QStringLiteral("Vollarn*"), mDB->DatabaseName())) {
        GlobalX::ShowInfo(GlobalX::FormatAt(QStringLiteral("The recipes take the revised mappings only in a Vollarn "
                                                           "study database; @ is none, and nothing was changed."),
                                            mDB->DatabaseName()));
        return;
    }
    const auto revised =
        OpenStudyDatabaseOf(QStringLiteral("AppendVollarnNutrientMappingsToDocFoodsFromRevisedMappingsDatabase"));
    if (!revised)
        return;
    GlobalX::ShowErrorWithDetail(QStringLiteral("deleting all docfoods rows for rfoods/recipes..."), QString(), QString());
    // The deletion goes with the first block of copied rows: a failure
    // before that block is committed leaves the recipes as they were.
    mDB->BeginTrans();
    // Both tables are named to find the recipes, but only docfoods.* is deleted; the documents
    // stay.
    mDB->Execute(QStringLiteral(
        "delete docfoods.* from docfoods,documents where docfoods.id=documents.id and documents.doctype=1;"));
    const auto source = revised->OpenRecordset(QStringLiteral("SELECT *") + QStringLiteral(" FROM DocFoods") +
                                                   QStringLiteral(" WHERE ID IN") + QStringLiteral("     (SELECT ID") +
                                                   QStringLiteral("      FROM Documents") +
                                                   QStringLiteral("      WHERE DocType=1)"),
                                               0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*source));
    const auto rows = mDB->OpenRecordset(QStringLiteral("DocFoods"), 0);
    // Maps a revised document id to the id here, so each name is looked up once: if revised id 52
    // is "stew" and "stew" is 318 here, all rows of 52 go to 318. A name not found is kept as -1,
    // which skips its rows without asking again.
    QHash<int32_t, int32_t> targets;
    int32_t read = 0;
    int32_t withoutFood = 0;
    for (; !source->IsEOF(); source->MoveNext()) {
        const int32_t revisedId = source->FValueLng(QStringLiteral("Id"), -1);
        auto target = targets.constFind(revisedId);
        if (target == targets.constEnd())
            target = targets.insert(revisedId, mDB->docid(revised->DocName(revisedId)));
        if (*target != -1) {
            // A revised row that names no data-source food has nothing to
            // map the recipe to.
            if (source->FValue(QStringLiteral("FoodDSId")).isNull()) {
                ++withoutFood;
            } else {
                rows->AddNew();
                rows->CopyRowFrom(*source, true, false, false);
                // Set after the copy, so the row ends with the id of this database whatever the
                // copy put into the field.
                GlobalDBFunctions::SetLngField2(rows->Fields().Item(QStringLiteral("Id")), *target);
                rows->Update();
            }
        }
        mProgress->Increment();
        // Counts rows read, skipped ones included, so a block may hold fewer than 200 new rows.
        if (++read % 200 == 0) {
            mDB->CommitTrans();
            mDB->BeginTrans();
        }
    }
    mDB->CommitTrans();
    rows->CloseRS();
    source->CloseRS();
    if (withoutFood > 0)
        WriteLogLine(QStringLiteral("AppendVollarnNutrientMappings:"), QString::number(withoutFood),
                     QStringLiteral("revised rows without a data-source food were skipped"));
}

// Mends rows whose name and ids disagree, in one of two ways. If the ids name a food, the name may
// be corrected; if they name none, the ids are looked up from the name. The conditions on idsName
// exclude each other, so a row is edited at most once.
void PostInterviewProcessingTasks::FixIncorrectFoodIDDSIdProblemInDocFoods()
{
    DebugMod::Proc trace(27134002);
    Server& server = Server::Instance();
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods WHERE NOT FoodDSId IS NULL;"), 0);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QString foodName = MappingRowText(*rs, QStringLiteral("FoodName"));
        const int32_t foodId = rs->FValueLng(QStringLiteral("FoodID"), 0);
        const int32_t sourceId = rs->FValueLng(QStringLiteral("FoodDSId"), 0);
        const QString idsName = server.FoodName(sourceId, foodId);
        const QString nameKey = server.foodid2(foodName, sourceId);
        // The name is replaced only when it differs from the food's name and Contains still
        // relates the two. When the names have nothing in common, it is unclear which side is
        // right, and the row stays.
        if (!idsName.isEmpty() && !GlobalX::SameText(idsName, foodName) && GlobalX::Contains(foodName, idsName)) {
            rs->Edit();
            GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("FoodName")), idsName);
            rs->Update();
        }
        // For example, ids 31 and 12 name no food but the row's name is found as "31:58": FoodID
        // becomes 58. The key is compared in its text form source:food, so a row that already has
        // these ids is not written.
        if (!nameKey.isEmpty() && idsName.isEmpty() &&
            nameKey != QString::number(sourceId) + QLatin1Char(':') + QString::number(foodId)) {
            rs->Edit();
            GlobalDBFunctions::SetLngField2(rs->Fields().Item(QStringLiteral("FoodID")), GlobalX::GetFoodIdPart(nameKey));
            GlobalDBFunctions::SetLngField2(rs->Fields().Item(QStringLiteral("FoodDSId")),
                                            GlobalX::GetDataSourceIdPart(nameKey));
            rs->Update();
        }
    }
    rs->CloseRS();
}

// Works on the rows of DocMeasures, which it passes to MatchMeasureRows with a query on the
// PastrelRecipes table of the second database. Nothing is written before that table has been
// checked.
void PostInterviewProcessingTasks::MoveRecipesToCorrectFolders()
{
    DebugMod::Proc trace(27136001);
    const auto second = OpenStudyDatabaseOf(QStringLiteral("MoveRecipesToCorrectFolders"));
    if (!second)
        return;
    // The columns are tested first, so a database of another layout ends in a warning and not in a
    // failed query. The spelling FoodNamee2 must match the query below.
    const QString missing = MissingColumn(*second->DB(), QStringLiteral("PastrelRecipes"),
                                          {QStringLiteral("Id"), QStringLiteral("Measure"), QStringLiteral("EPWeight"),
                                           QStringLiteral("Description"), QStringLiteral("FoodNamee2")});
    if (!missing.isEmpty()) {
        GlobalX::ShowWarning(GlobalX::FormatAt(QStringLiteral("The second study database @ has no @: nothing was changed."),
                                               second->databasepath(), missing));
        return;
    }
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT * ") + QStringLiteral(" FROM DocMeasures "), 0);
    mProgress->SetMax(GlobalDBFunctions::GetRecordCount(*rs));
    // The placeholders stand for Id and then Measure, and values must be bound in that order. Rows
    // whose FoodNamee2 starts with "- ", such as "- salt", are left out, and so are those where it
    // is null, since the condition is then not true.
    MatchMeasureRows(*rs, *second,
                     QStringLiteral("SELECT * ") + QStringLiteral(" FROM PastrelRecipes ") +
                         QStringLiteral(" WHERE NOT FoodNamee2 LIKE '- *' AND Id=? AND Measure=?"));
    rs->CloseRS();
}
