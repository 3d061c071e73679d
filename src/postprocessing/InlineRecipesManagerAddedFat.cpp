// Recipes of a food and the fat added to it, and the walk over fried foods.

#include "postprocessing/InlineRecipesManager.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressReporter.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "data/Server.h"
#include "docmodel/DocumentClass.h"
#include "postprocessing/PostInterviewProcessingTasks.h"

#include <vector>

namespace {

// Words that stand for one another when the fat of a food is looked for, with a semicolon at both
// ends as well as between them. A fat missing here, such as lard, can still be replaced, but only
// by a first term equal to its own.
const QString kFatWords = QStringLiteral(";oil;butter;fat;margarine;");

QString AddedFatText(MyRecordset& rs, const QString& field)
{
    return GlobalX::NullToEmpty(rs.FValue(field));
}

// The note with the marker after a blank, or the marker alone.
QString WithMarker(const QString& note, const QString& marker)
{
    return note.isEmpty() ? marker : note + QLatin1Char(' ') + marker;
}

}  // namespace

// Goes through the pairs one by one: it finds or builds the recipe named after both foods, then
// points the food row at it. The "- " row is only read and stays where it is. The loop opens no
// transaction of its own, so after a raise the undoing of earlier pairs is left to the caller.
void InlineRecipesManager::ConvertAddedFatRecipes(const QString& folder, ProgressReporter* progress)
{
    DebugMod::Proc trace(27142001);
    mSkippedAdditions = 0;
    const int32_t folderId = PostInterviewProcessingTasks::FolderOrNew(*mDB, folder);
    // Position alone makes a pair: a food at seqno 3 pairs with a "- " row at 4, and a second "- "
    // row at 5 is left out because row 4 is itself an ingredient. A food row whose Reserved5 is
    // null drops out too, since NOT Like on null is not true. Joining '' to FoodName lets one test
    // reject both null and empty names.
    const auto pairs = mDB->OpenRecordset(
        QStringLiteral(" SELECT DocFoods.ID, docfoods.seqno, DocFoods.FoodName, DocFoods_1.FoodName AS "
                       "AddedfatFoodName, DocFoods.Note") +
            QStringLiteral(" FROM DocFoods INNER JOIN DocFoods AS DocFoods_1 ON DocFoods.ID = DocFoods_1.ID") +
            QStringLiteral(" Where DocFoods_1.seqno = [DocFoods]![seqno] + 1 ") +
            QStringLiteral(" AND DocFoods_1.Reserved5 Like '- *'") + QStringLiteral(" AND NOT DocFoods.Reserved5 Like '- *'") +
            QStringLiteral(" AND '' & DocFoods.FoodName <> '';"),
        0);
    const int32_t count = GlobalDBFunctions::GetRecordCount(*pairs);
    if (progress) {
        progress->SetMax(2 * count);
        progress->Start();
    }
    // Looked up at the first recipe that has to be built, so a run that finds all its recipes in
    // place needs no template.
    int32_t templateId = -1;
    for (; !pairs->IsEOF(); pairs->MoveNext()) {
        const int32_t id = pairs->FValueLng(QStringLiteral("ID"), 0);
        const int32_t seqNo = pairs->FValueLng(QStringLiteral("seqno"), 0);
        const QString foodName = AddedFatText(*pairs, QStringLiteral("FoodName"));
        const QString addition = AddedFatText(*pairs, QStringLiteral("AddedfatFoodName"));
        // An addition without a food name names no fat: the pair stays.
        if (addition.isEmpty()) {
            ++mSkippedAdditions;
            if (progress)
                progress->Increment();
            continue;
        }
        // The name is also the key under which the recipe is found again. Only the addition is
        // rewritten: "potato" with "oil, olive" gives "potato|oil-_olive", the comma becoming a
        // hyphen and the blank an underscore.
        const QString recipeName = foodName + QLatin1Char('|') +
                                   QString(addition).replace(QLatin1Char(','), QLatin1Char('-')).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString fatWord = FirstTerm(addition);
        const int32_t addedDoc = mDB->docid(addition);
        const int32_t foodDoc = mDB->docid(foodName);
        // Equal pairs share one recipe: the first builds it and later ones, or a later run, skip
        // to the row update. A recipe that exists already is not rebuilt, even if the food's
        // document has changed since.
        if (mDB->docid(recipeName) == -1) {
            if (templateId == -1)
                templateId = RecipeTemplate();
            const std::unique_ptr<DocumentClass> recipe = CreateDoc(templateId, mDB);
            if (!recipe)
                Err::Raise(ErrNo::InvalidCall, QStringLiteral("InlineRecipesManager"),
                           QStringLiteral("The template \"Recipe\" does not open as a new document (Recipe)"));
            recipe->SetDocName(recipeName);
            recipe->Setfolderid(folderId);
            if (foodDoc != -1)
                recipe->SetMeasuresTo(QString::number(foodDoc), QStringLiteral("$$"), true);
            // The recipe must be saved before its rows are added, because they need its id.
            const int32_t recipeId = SaveRecipe(*recipe, recipeName, folderId);
            const auto source = mDB->DB()->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods WHERE Id=?"),
                                                          DAOConst::dbOpenSnapshot, false, {foodDoc});
            const auto rows = mDB->OpenRecordset(QStringLiteral("DocFoods"), 0);
            for (; !source->IsEOF(); source->MoveNext()) {
                rows->AddNew();
                rows->CopyRowFrom(*source, true, false, false);
                // Set after the copy, so that the row belongs to the recipe and not to the
                // document it was copied from.
                GlobalDBFunctions::SetLngField2(rows->Fields().Item(QStringLiteral("Id")), recipeId);
                const QString name = AddedFatText(*rows, QStringLiteral("FoodName"));
                const QString first = FirstTerm(name);
                // A row counts as the food's fat when its first term and the addition's are both
                // in the list, or are the same word. With the addition "oil, olive", a row
                // "butter, salted" is replaced; with "lard, pork", only a row starting with "lard"
                // is. More than one row of a food can match, and each becomes the addition.
                const bool fat = !name.isEmpty() && ((GlobalX::Contains(kFatWords, fatWord) &&
                                                      GlobalX::Contains(kFatWords, first)) ||
                                                     GlobalX::SameText(fatWord, first));
                if (fat) {
                    GlobalDBFunctions::SetStrField(rows->Fields().Item(QStringLiteral("FoodName")), addition);
                    GlobalDBFunctions::SetLngField2(rows->Fields().Item(QStringLiteral("FoodId")), addedDoc);
                    // FoodId now holds a document id, so the data source of the old food must not
                    // stay beside it.
                    rows->Fields().Item(QStringLiteral("FoodDSId")).SetValue(QVariant());
                    GlobalDBFunctions::SetStrField(
                        rows->Fields().Item(QStringLiteral("Note")),
                        WithMarker(AddedFatText(*rows, QStringLiteral("Note")), QStringLiteral(" $ADDEDFATMOD$")));
                }
                rows->Update();
            }
            rows->CloseRS();
            source->CloseRS();
        }
        // Looked up again by name, so that a recipe just built and one found in place take the
        // same path.
        const int32_t recipeId = mDB->docid(recipeName);
        const auto row = mDB->DB()->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods WHERE Id=? AND SeqNo=?"),
                                                  DAOConst::dbOpenDynaset, false, {id, seqNo});
        if (row->IsEOF())
            Err::Raise(ErrNo::InvalidCall, QStringLiteral("InlineRecipesManager"),
                       GlobalX::FormatAt(QStringLiteral("The row @ of the document @ is missing (IRM93489382)"), seqNo, id));
        row->Edit();
        GlobalDBFunctions::SetStrField(row->Fields().Item(QStringLiteral("FoodName")), recipeName);
        GlobalDBFunctions::SetLngField2(row->Fields().Item(QStringLiteral("FoodId")), recipeId);
        // The row's food is now a document of this database.
        row->Fields().Item(QStringLiteral("FoodDSID")).SetValue(QVariant());
        GlobalDBFunctions::SetStrField(row->Fields().Item(QStringLiteral("Note")),
                                       WithMarker(AddedFatText(*pairs, QStringLiteral("Note")), QStringLiteral("$ADDEDFAT$")));
        row->Update();
        row->CloseRS();
        if (progress)
            progress->Increment();
    }
    pairs->CloseRS();
}

void InlineRecipesManager::FriedFoodsCheck(ProgressReporter* progress)
{
    DebugMod::Proc trace(27142002);
    mFriedWithoutFat.clear();
    // Document types are read once into memory, which spares a query for each row in the walk
    // below.
    QHash<int32_t, int32_t> docTypes;
    {
        const auto documents = mDB->OpenRecordset(QStringLiteral("SELECT ID, DocType FROM Documents"), 0);
        for (; !documents->IsEOF(); documents->MoveNext())
            docTypes.insert(documents->FValueLng(QStringLiteral("ID"), 0),
                            documents->FValueLng(QStringLiteral("DocType"), 0));
        documents->CloseRS();
    }
    // The order matters: the search for the fat looks ahead and relies on the rows of a document
    // standing together in SeqNo order.
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT DocFoods.*, Reserved5 AS QL ") +
                                           QStringLiteral(" FROM DocFoods") +
                                           QStringLiteral(" ORDER BY DocFoods.ID, SeqNo;"),
                                       0);
    const int32_t count = GlobalDBFunctions::GetRecordCount(*rs);
    if (progress) {
        progress->SetMax(count);
        progress->Start();
    }
    struct Row {
        FriedRow row;
        QString day;
        QString meal;
        QString quickCode;
        QVariant foodDSId;
        QVariant foodId;
    };
    // All rows are held in memory because the search runs ahead of the current row while the outer
    // walk still has to visit those rows itself.
    std::vector<Row> rows;
    rows.reserve(static_cast<size_t>(count));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        rows.push_back({{rs->FValueLng(QStringLiteral("Id"), 0), rs->FValueLng(QStringLiteral("SeqNo"), 0),
                         AddedFatText(*rs, QStringLiteral("FoodName"))},
                        AddedFatText(*rs, QStringLiteral("Day")),
                        AddedFatText(*rs, QStringLiteral("Meal")),
                        AddedFatText(*rs, QStringLiteral("QL")),
                        rs->FValue(QStringLiteral("FoodDSID")),
                        rs->FValue(QStringLiteral("FoodId"))});
        if (progress)
            progress->Increment();
    }
    rs->CloseRS();
    Server& server = Server::Instance();
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // Only foods of a data source have probing questions to ask for, so both ids must be
        // present. A document id missing from the table reads as type 0 and is not skipped.
        if (docTypes.value(row.row.id) == 1 || IsIngredientRaverEved(row.quickCode) || row.foodDSId.isNull() ||
            row.foodId.isNull())
            continue;
        // Bit 1 must be set and bits 2, 8 and 128 clear: codes of 1 go on to the search, while 3,
        // which is 1 + 2, is passed over.
        const int32_t codes = server.GetQuestions(GlobalX::MakeDataSourceFoodId(row.foodDSId.toInt(), row.foodId.toInt()));
        if ((codes & 1) == 0 || (codes & (2 | 8 | 128)) != 0)
            continue;
        // The fat of a fried food is the next row of its day and meal that
        // carries a quick code.
        bool withFat = false;
        // Rows without a quick code are stepped over, and the first one with any code decides,
        // whether or not it begins with "- ". After a fried food, an uncoded row and then "oil,
        // olive" count as having fat; a coded "bread" in between ends the search without it.
        for (size_t j = i + 1; j < rows.size(); ++j) {
            const Row& next = rows[j];
            if (next.row.id != row.row.id || !GlobalX::SameText(next.day, row.day) ||
                !GlobalX::SameText(next.meal, row.meal))
                break;
            if (next.quickCode.isEmpty())
                continue;
            const QString first = FirstTerm(next.row.foodName);
            withFat = GlobalX::SameText(first, QStringLiteral("oil")) || GlobalX::SameText(first, QStringLiteral("margarine")) ||
                      GlobalX::SameText(first, QStringLiteral("butter"));
            break;
        }
        // Also reached with no coded row found before the meal, the document or the list ended;
        // such a food is kept as well.
        if (!withFat)
            mFriedWithoutFat << row.row;
    }
}
