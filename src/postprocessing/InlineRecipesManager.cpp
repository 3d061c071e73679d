/*
 * Turns dishes that a recall lists as a head row with ingredient rows after it into recipe
 * documents of their own. A conversion finds the heads, makes a recipe from the template for each
 * head with a group, points the head at it and notes in a map which rows belong to which recipe.
 * MoveRows then carries the noted rows over in one walk through DocFoods, so the rows keep their
 * places while the groups are being worked out. One conversion starts from marked rows and filters
 * them by question codes, the other from the quick codes alone. Init has to come first, since both
 * use mDB without testing it.
 */
#include "postprocessing/InlineRecipesManager.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/ProgressReporter.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/AccessFunctions.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Measures.h"
#include "nutrition/ShapeParser.h"
#include "postprocessing/PostInterviewProcessingTasks.h"

#include <vector>

namespace {

// Raises an error and never returns, so callers go on after a failed check without an else branch.
// The check text ends the message in brackets and tells the places apart.
[[noreturn]] void StopConversion(const QString& check, const QString& text)
{
    Err::Raise(ErrNo::InvalidCall, QStringLiteral("InlineRecipesManager"),
               text + QStringLiteral(" (") + check + QLatin1Char(')'));
}

// The pattern comes first and the text second. In these patterns a literal opening bracket is
// written as [[].
bool InlineLike(const QString& pattern, const QString& text)
{
    return AccessFunctions::LikeMatches(pattern, text);
}

// A null field reads as an empty text, so one isEmpty test covers both cases.
QString InlineText(MyRecordset& rs, const QString& field)
{
    return GlobalX::NullToEmpty(rs.FValue(field));
}

// One recall row as the marked conversion reads it.
struct RecallRow {
    int32_t id = 0;
    // Together with id this is the key of the row in both positions and moves.
    int32_t seqNo = 0;
    QString docName;
    QString foodName;
    // Kept as a variant so that a null can be told from a number: a row without a food id can't
    // become a head.
    QVariant foodId;
    QString qty;
    QString day;
    QString meal;
    // Holds the column Reserved5, which the query also gives under the name QL.
    QString quickCode;
};

// The head row of a recipe document, pointed at the recipe.
void PointHeadAt(MyRecordset& head, int32_t recipeId, const QString& recipeName)
{
    // The recordset has to stand on the head row. FoodDSID is emptied in the same edit that sets
    // FoodID, so no reference of the earlier food stays beside the recipe's id.
    head.Edit();
    GlobalDBFunctions::SetStrField(head.Fields().Item(QStringLiteral("FoodName")), recipeName);
    head.Fields().Item(QStringLiteral("FoodDSID")).SetValue(QVariant());
    GlobalDBFunctions::SetLngField2(head.Fields().Item(QStringLiteral("FoodID")), recipeId);
    head.Update();
}

}  // namespace

void InlineRecipesManager::Init(std::shared_ptr<DBClass> db)
{
    mDB = std::move(db);
}

// A quick code marks an ingredient when it begins with a dash and a space. Outer spaces are
// trimmed first, so " - 3" counts, while a code of nothing but "- " is trimmed to a lone dash and
// doesn't.
bool InlineRecipesManager::IsIngredientRaverEved(const QString& quickCode)
{
    return quickCode.trimmed().startsWith(QStringLiteral("- "), Qt::CaseInsensitive);
}

void InlineRecipesManager::SplitDescription(const QString& description, QString& ql, QString& name, QString& brand)
{
    PostInterviewProcessingTasks::SplitDescription(description, ql, name, brand);
}

QString InlineRecipesManager::BaseDescription(const QString& description)
{
    QString ql, name, brand;
    SplitDescription(description, ql, name, brand);
    // Only the name part is kept; the ql and brand parts are dropped, so foods are looked up
    // without them.
    return name;
}

// Stands in for the question codes of a food that the data source doesn't know: 2 for a home-made
// dish, otherwise 0.
int32_t InlineRecipesManager::HomeMadeQuestions(const QString& description)
{
    // Each pattern wants a comma before the word. "Soup,homemade" and "Soup,homemade,thick" give
    // 2, but "homemade soup" gives 0.
    for (const char* pattern : {"*,home recipe", "*,home_prepared*", "*,homemade", "*,homemade,*"})
        if (InlineLike(QLatin1String(pattern), description))
            return 2;
    return 0;
}

QString InlineRecipesManager::FirstTerm(const QString& text)
{
    return PostInterviewProcessingTasks::FirstTerm(text);
}

// Moves on by at least one row and then past rows with an empty Reserved5. It ends on a row with a
// quick code or at the end of the recordset.
void InlineRecipesManager::NextRaverEvedRow(MyRecordset& rs)
{
    // At the end there is no row to leave, and MoveNext would be an error there.
    if (!rs.IsEOF())
        rs.MoveNext();
    while (!rs.IsEOF() && InlineText(rs, QStringLiteral("Reserved5")).isEmpty())
        rs.MoveNext();
}

// Opens the template as a new document and hands it to the caller, who owns it. The result is null
// when it doesn't open, so each caller tests it before use.
std::unique_ptr<DocumentClass> InlineRecipesManager::CreateDoc(int32_t templateId, const std::shared_ptr<DBClass>& db)
{
    auto document = std::make_unique<DocumentClass>();
    document->SetDB2(db);
    bool ok = false;
    document->OpenDoc(templateId, true, true, ok);
    if (!ok)
        return nullptr;
    return document;
}

int32_t InlineRecipesManager::RecipeTemplate() const
{
    // docid gives -1 for a name it doesn't find. The search is limited to the templates folder, so
    // a food or recipe called "Recipe" elsewhere isn't taken.
    const int32_t id = mDB->docid(QStringLiteral("Recipe"), mDB->templatesfolderid());
    if (id == -1)
        StopConversion(QStringLiteral("Recipe"), QStringLiteral("The database has no template \"Recipe\" in its "
                                                                 "templates folder; no recipe can be made"));
    return id;
}

// Names the document, puts it in its folder and saves it.
int32_t InlineRecipesManager::SaveRecipe(DocumentClass& recipe, const QString& name, int32_t folder) const
{
    recipe.SetDocName(name);
    recipe.Setfolderid(folder);
    bool saved = false;
    bool history = true;
    int32_t preferred = 0;
    recipe.Save(saved, true, history, preferred);
    // Both the flag and a positive id are required, so callers can write the returned id into rows
    // without a test of their own.
    if (!saved || recipe.docid() <= 0)
        StopConversion(QStringLiteral("IRM874873"), QStringLiteral("The recipe \"") + name +
                                                         QStringLiteral("\" cannot be saved"));
    return recipe.docid();
}

// Converts the groups of rows marked MAKERR whose head fits the question mask. Recipes and heads
// are written in the main loop; the ingredient rows are only noted and move at the end.
void InlineRecipesManager::ConvertAllInlineRecipesToStandardRecipes(int32_t questions, const QString& folder,
                                                                    ProgressReporter* progress)
{
    DebugMod::Proc trace(27140001);
    const auto marked = mDB->OpenRecordset(
        QStringLiteral("SELECT DocFoods.ID, DocFoods.SeqNo, DocFoods.Reserved5 AS QL, DocFoods.FoodName, Reserved6") +
            QStringLiteral("  From DocFoods") + QStringLiteral("  WHERE (((DocFoods.Reserved6)='MAKERR'))") +
            QStringLiteral("  ORDER BY DocFoods.ID, DocFoods.SeqNo;"),
        0);
    const int32_t folderId = PostInterviewProcessingTasks::FolderOrNew(*mDB, folder);

    // The recall rows in document and row order: the reading position walks
    // the heads, the group position their groups.
    std::vector<RecallRow> rows;
    // Leads from a row's key to its index in rows, so a marked row is found at once and its group
    // is read on from there.
    QHash<RowKey, qsizetype> positions;
    {
        const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT Documents.Name AS DocName, DocFoods.*, Reserved5 AS QL ") +
                                               QStringLiteral(" FROM DocFoods,Documents") +
                                               QStringLiteral(" WHERE DocFoods.Id=Documents.ID") +
                                               QStringLiteral(" AND Documents.DocType=2") +
                                               QStringLiteral(" ORDER BY DocFoods.ID, SeqNo;"),
                                           0);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            RecallRow row;
            row.id = rs->FValueLng(QStringLiteral("Id"), 0);
            row.seqNo = rs->FValueLng(QStringLiteral("SeqNo"), 0);
            row.docName = InlineText(*rs, QStringLiteral("DocName"));
            row.foodName = InlineText(*rs, QStringLiteral("FoodName"));
            row.foodId = rs->FValue(QStringLiteral("FoodId"));
            row.qty = InlineText(*rs, QStringLiteral("Qty"));
            row.day = InlineText(*rs, QStringLiteral("Day"));
            row.meal = InlineText(*rs, QStringLiteral("Meal"));
            row.quickCode = InlineText(*rs, QStringLiteral("QL"));
            positions.insert({row.id, row.seqNo}, static_cast<qsizetype>(rows.size()));
            rows.push_back(row);
        }
        rs->CloseRS();
    }
    if (progress) {
        // Leaves room for two passes: one over the heads and their groups, one for the walk in
        // MoveRows.
        progress->SetMax(static_cast<int32_t>(2 * rows.size()));
        progress->Start();
    }
    const auto measures = mDB->OpenRecordset(QStringLiteral("DocMeasures"), 0);
    const std::shared_ptr<Measures> household = mDB->Measures();
    const bool vollarn = mDB->IsVollarn(QString());
    Server& server = Server::Instance();
    QHash<RowKey, int32_t> moves;
    // Looked up before the transaction begins, so a missing template stops the run before any
    // recall row has changed.
    const int32_t templateId = RecipeTemplate();
    // The recipe of a head: named after it and its recall, the head row
    // pointed at it, and a measure of the head's unit when the database
    // has none of that name.
    const auto makeRecipe = [&](const RecallRow& head, const QString& unit) {
        const QString base = head.foodName + QStringLiteral(",[") + mDB->DocName(head.id) + QLatin1Char(']');
        QString name = base;
        // A name already in use gets a number: "Stew,[Recall 12]" is followed by "Stew,[Recall
        // 12]-1" and so on. When "-99" is taken as well, n reaches 100 and the run stops.
        for (int n = 1; mDB->docid(name) != -1; ++n) {
            if (n == 100)
                StopConversion(QStringLiteral("IRM37483"),
                               QStringLiteral("No free recipe name is left for \"") + base + QStringLiteral("\" up to -99"));
            name = base + QLatin1Char('-') + QString::number(n);
        }
        const std::unique_ptr<DocumentClass> recipe = CreateDoc(templateId, mDB);
        if (!recipe)
            StopConversion(QStringLiteral("Recipe"), QStringLiteral("The template \"Recipe\" does not open as a new document"));
        // The recipe is saved before the head is touched, because the head needs the id that
        // saving gives.
        const int32_t recipeId = SaveRecipe(*recipe, name, folderId);
        const auto row = mDB->DB()->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods WHERE Id=? AND SeqNo=?"),
                                                  DAOConst::dbOpenDynaset, false, {head.id, head.seqNo});
        if (row->IsEOF())
            StopConversion(QStringLiteral("IRP8374837"), GlobalX::FormatAt(QStringLiteral("The row @ of the recall @ is "
                                                                                          "missing"),
                                                                           head.seqNo, head.id));
        PointHeadAt(*row, recipeId, recipe->DocName());
        row->CloseRS();
        // A measure is added only for a unit nothing else explains: not empty, not a household
        // measure, not a percentage and not a valid shape. A head eaten as "2 slabs" then gives
        // its recipe a measure "slabs" with EPWeight 1.
        if (!unit.isEmpty() && household->Find(unit) == -1 && unit != QLatin1String("%")) {
            ShapeParser parser;
            parser.SetIsVollarnAdjust(vollarn);
            parser.SetMeasure(unit);
            if (!parser.IsValid()) {
                measures->AddNew();
                GlobalDBFunctions::SetLngField2(measures->Fields().Item(QStringLiteral("Id")), recipeId);
                GlobalDBFunctions::SetStrField(measures->Fields().Item(QStringLiteral("Measure")), unit);
                measures->Fields().Item(QStringLiteral("EPWeight")).SetValue(1);
                measures->Update();
            }
        }
        return recipeId;
    };
    int32_t heads = 0;
    mDB->BeginTrans();
    for (; !marked->IsEOF(); marked->MoveNext()) {
        const auto at = positions.constFind({marked->FValueLng(QStringLiteral("ID"), 0),
                                             marked->FValueLng(QStringLiteral("SeqNo"), 0)});
        // A marked row of no recall is no head.
        if (at == positions.constEnd())
            continue;
        const qsizetype h = *at;
        // The reference stays valid through the loop because rows doesn't grow after it has been
        // filled.
        const RecallRow& head = rows[h];
        bool convert = false;
        // Ingredients, rows without a food id and names with two colons inside a bracket part are
        // no heads. "Soup,[12:30:00]" is left out, while "Soup,[Recall 12]" passes this test.
        if (!IsIngredientRaverEved(head.quickCode) && !head.foodId.isNull() &&
            !InlineLike(QStringLiteral("*,[[]*:*:*]*"), head.foodName)) {
            const QString base = BaseDescription(head.foodName);
            const QString key = server.foodid2(base, 31);
            // The entry found must bear the same name, or the question codes read next would
            // belong to another food.
            if (!key.isEmpty() && !GlobalX::SameText(server.foodname1(key), base))
                StopConversion(QStringLiteral("IRM98493"), QStringLiteral("The food \"") + base +
                                                               QStringLiteral("\" is found in data source 31 under "
                                                                              "another name \"") +
                                                               server.foodname1(key) + QLatin1Char('"'));
            // A food of the data source has its own question codes; for others the name decides.
            const int32_t codes = key.isEmpty() ? HomeMadeQuestions(base) : mDB->GetQuestions(key);
            const qsizetype next = h + 1;
            // Beyond bit 512 the codes must equal the mask. With mask 2, codes 514 convert (514
            // without 512 is 2) and codes 6 don't. With mask 0 and bit 1 set in the codes, this
            // branch is entered but never converts.
            if (questions != 0 || (codes & 1) != 0) {
                convert = (codes & questions) != 0 && (codes & ~512) == questions;
            } else if (next < static_cast<qsizetype>(rows.size()) &&
                       InlineLike(QStringLiteral("- *"), rows[next].quickCode)) {
                // With mask 0 the first ingredient decides. A head followed by margarine, butter
                // or oil stays as it is, unless it is a bread or sandwich: "toast" with
                // "butter,salted" stays, "bread,white" with the same row converts.
                const QString& after = rows[next].foodName;
                convert = InlineLike(QStringLiteral("bread*"), head.foodName) ||
                          InlineLike(QStringLiteral("sandwich*"), head.foodName) ||
                          !(InlineLike(QStringLiteral("margarine,*"), after) || InlineLike(QStringLiteral("butter,*"), after) ||
                            InlineLike(QStringLiteral("oil,*"), after));
            }
        }
        if (convert) {
            QString amount, unit;
            CalcFunctions::SplitQuantity(head.qty, amount, unit);
            if (progress)
                progress->Increment();
            // Stays -1 until the first ingredient turns up, so a head without ingredients gets no
            // recipe and isn't changed.
            int32_t recipeId = -1;
            // The group ends at the first row of another document, day or
            // meal, or with a quick code that marks no ingredient.
            for (qsizetype g = h + 1; g < static_cast<qsizetype>(rows.size()); ++g) {
                const RecallRow& member = rows[g];
                if (member.id != head.id || !GlobalX::SameText(member.day, head.day) ||
                    !GlobalX::SameText(member.meal, head.meal) ||
                    !(member.quickCode.isEmpty() || GlobalX::Contains(member.quickCode, QStringLiteral("- "))))
                    break;
                // A row without a quick code neither ends the group nor moves. With codes "- a",
                // empty, "- b" and "2" after the head, the first and third rows go to the recipe
                // and the fourth ends the group.
                if (!member.quickCode.isEmpty()) {
                    if (recipeId == -1)
                        recipeId = makeRecipe(head, unit);
                    moves.insert({member.id, member.seqNo}, recipeId);
                }
                if (progress)
                    progress->Increment();
            }
        } else if (progress) {
            progress->Increment();
        }
        // Without a progress bar the transaction is renewed every 300 heads.
        ++heads;
        // With a progress bar its value decides instead of the count of heads. Work already
        // committed stays if a later head stops the run.
        if (progress ? progress->value() % 300 == 0 : heads % 300 == 0) {
            mDB->CommitTrans();
            mDB->BeginTrans();
        }
    }
    mDB->CommitTrans();
    measures->CloseRS();
    marked->CloseRS();
    // Comes after the last commit and opens a transaction of its own. The quick codes are kept,
    // less their ingredient mark.
    MoveRows(moves, false, progress, true);
}

// Gives each row named in moves to its recipe by changing its Id; rows that aren't in the map are
// only read. The caller chooses what becomes of the quick code and whether the walk runs in a
// transaction.
void InlineRecipesManager::MoveRows(const QHash<RowKey, int32_t>& moves, bool recipeIdAsQuickCode,
                                    ProgressReporter* progress, bool inTransaction)
{
    if (moves.isEmpty())
        return;
    const auto rs = mDB->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods ORDER BY Id,SeqNO"), 0);
    if (inTransaction)
        mDB->BeginTrans();
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int32_t id = rs->FValueLng(QStringLiteral("Id"), 0);
        const int32_t seqNo = rs->FValueLng(QStringLiteral("SeqNo"), 0);
        const auto move = moves.constFind({id, seqNo});
        if (move != moves.constEnd()) {
            // Either the recipe's id takes the place of the code, or the leading mark is cut off,
            // so "- 12" becomes "12". A code without the mark stays whole.
            QString quickCode = InlineText(*rs, QStringLiteral("Reserved5"));
            if (recipeIdAsQuickCode)
                quickCode = QString::number(*move);
            else if (quickCode.startsWith(QStringLiteral("- "), Qt::CaseInsensitive))
                quickCode = quickCode.mid(2);
            rs->Edit();
            GlobalDBFunctions::SetLngField2(rs->Fields().Item(QStringLiteral("Id")), *move);
            // Adding the same 1 to each number keeps the order and the gaps: rows 4 and 6 of the
            // recall become rows 5 and 7 of the recipe.
            GlobalDBFunctions::SetLngField2(rs->Fields().Item(QStringLiteral("SeqNo")), seqNo + 1);
            // These four are emptied as the row leaves its recall.
            for (const char* field : {"Day", "Meal", "Time", "Freq"})
                GlobalDBFunctions::SetStrField(rs->Fields().Item(QLatin1String(field)), QString());
            GlobalDBFunctions::SetStrField(rs->Fields().Item(QStringLiteral("Reserved5")), quickCode);
            rs->Update();
        }
        if (progress)
            progress->Increment();
    }
    if (inTransaction)
        mDB->CommitTrans();
    rs->CloseRS();
}

// Converts without marks or question codes: each row whose quick code doesn't begin with the
// ingredient mark is a head, and the rows up to the next head are searched for its ingredients.
void InlineRecipesManager::ConvertAllInlineRecipesToStandardRecipes2()
{
    DebugMod::Proc trace(27141001);
    const QString headsSql = QStringLiteral("SELECT DocFoods.* ") + QStringLiteral(" FROM DocFoods") +
                             QStringLiteral(" WHERE Not reserved5 Is Null And InStr([reserved5], '- ') <> 1") +
                             QStringLiteral(" ORDER BY DocFoods.ID, SeqNo;");
    const auto heads = mDB->OpenRecordset(headsSql, 0);
    // A second reader of the same query, kept one row in front, so the next head is known while
    // the current one is worked on. Both must move on together at the end of each round.
    const auto ahead = mDB->OpenRecordset(headsSql, 0);
    if (!ahead->IsEOF())
        ahead->MoveNext();
    QHash<RowKey, int32_t> moves;
    int32_t templateId = -1;
    for (; !heads->IsEOF(); heads->MoveNext()) {
        const int32_t id = heads->FValueLng(QStringLiteral("Id"), 0);
        const int32_t seqNo = heads->FValueLng(QStringLiteral("SeqNo"), 0);
        // The next head limits the search only within the same document. For a document's last
        // head 99999 serves as the upper bound, so its rows need smaller numbers than that.
        const int32_t next =
            !ahead->IsEOF() && ahead->FValueLng(QStringLiteral("Id"), 0) == id ? ahead->FValueLng(QStringLiteral("SeqNo"), 0)
                                                                              : 99999;
        // Heads on neighbouring rows have nothing between them. Heads at 3 and 7 leave rows 4 to
        // 6, as both bounds of the query are exclusive.
        if (next != seqNo + 1) {
            const auto between = mDB->DB()->OpenRecordset(
                QStringLiteral("SELECT * FROM DocFoods  Where id = ? AND SeqNo>? AND SeqNo<? ORDER BY Id,SeqNo"),
                DAOConst::dbOpenSnapshot, false, {id, seqNo, next});
            const QString day = InlineText(*heads, QStringLiteral("Day"));
            const QString meal = InlineText(*heads, QStringLiteral("Meal"));
            // Taken before the loop moves the recordset on. It is the first row after the head,
            // whatever its day, meal or code.
            const int32_t first = between->IsEOF() ? -1 : between->FValueLng(QStringLiteral("SeqNo"), 0);
            int32_t last = -1;
            for (; !between->IsEOF(); between->MoveNext())
                if (GlobalX::SameText(InlineText(*between, QStringLiteral("Day")), day) &&
                    GlobalX::SameText(InlineText(*between, QStringLiteral("Meal")), meal) &&
                    !InlineText(*between, QStringLiteral("reserved5")).isEmpty())
                    last = between->FValueLng(QStringLiteral("SeqNo"), 0);
            between->CloseRS();
            // No row with the head's day and meal and a quick code was found, so there is nothing
            // to make a recipe of.
            if (last != -1) {
                const int32_t folderId = PostInterviewProcessingTasks::FolderOrNew(*mDB, QStringLiteral("Recipes"));
                // Looked up at the first recipe only, so a run that finds no group doesn't need
                // the template.
                if (templateId == -1)
                    templateId = RecipeTemplate();
                const std::unique_ptr<DocumentClass> recipe = CreateDoc(templateId, mDB);
                if (!recipe)
                    StopConversion(QStringLiteral("Recipe"),
                                   QStringLiteral("The template \"Recipe\" does not open as a new document"));
                const QString foodName = InlineText(*heads, QStringLiteral("FoodName"));
                const int32_t mapped = mDB->docid(foodName);
                // The head's own food goes into row 1 of the recipe: with method 1 and its
                // document id when a document has that name, otherwise with method 0 and no
                // mapping.
                recipe->SetCalcMethod2(1, mapped == -1 ? 0 : 1);
                if (mapped != -1)
                    recipe->SetMappedToID2(1, QString::number(mapped));
                const int32_t recipeId = SaveRecipe(
                    *recipe, foodName + QStringLiteral(",[") + mDB->DocName(id) + QLatin1Char(']'), folderId);
                PointHeadAt(*heads, recipeId, recipe->DocName());
                // The whole stretch moves, including rows between first and last that have no
                // quick code. Numbers without a row are harmless, since MoveRows looks up only
                // rows that it reads.
                for (int32_t position = first; position <= last; ++position)
                    moves.insert({id, position}, recipeId);
            }
        }
        if (!ahead->IsEOF())
            ahead->MoveNext();
    }
    ahead->CloseRS();
    heads->CloseRS();
    // Here the recipe's id replaces the quick code of each moved row. MoveRows is told to open no
    // transaction and reports no progress.
    MoveRows(moves, true, nullptr, false);
}
