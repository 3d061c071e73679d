// The run of a KitchenHand or CaterWare link: the outside ingredients become
// ingredient documents (with their "*"-measure) and the outside recipes
// recipe documents with their food items. The ingredient steps share one
// transaction and the recipe steps a second.

#include "import/LinkDataForm.h"

#include "controls/ProgressBarEx.h"
#include "controls/ProgressPane.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/DaoTypes.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "import/DocumentOrigins.h"
#include "import/LinkAppClass.h"

#include <QDateTime>
#include <QDir>

namespace {

const QString kIngredientsFolder = QStringLiteral("Ingredients");
const QString kRecipesFolder = QStringLiteral("Recipes");

const QString kNoIngredientTemplateMessage =
    QStringLiteral("The Ingredient template does not exist. It will need to be created before the data can be updated.");
const QString kNoRecipeTemplateMessage =
    QStringLiteral("The Recipe template does not exist. It will need to be created before the data can be updated.");
const QString kUnknownLinkFile = QStringLiteral("Cannot link to @: link application type could not be determined.");

// A column the statement may lack (CaterWare's recipes carry no serve
// count): Null then.
QVariant OptionalField(MyRecordset& rs, const char* name)
{
    return rs.FieldIndex(QString::fromLatin1(name)) >= 0 ? rs.Fields().Item(QString::fromLatin1(name)).value()
                                                          : QVariant();
}

QDateTime DateOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return DaoType::DateFromText(value.toString()).toDateTime();
    return value.toDateTime();
}

// A new document's creation date lies a day before the outside change, so
// that the update step of the same run takes the document up.
constexpr int kNewDocumentDaysBefore = 1;

// The document's creation date: the outside row's change date, daysBefore
// days earlier; left as it is when the outside row has none.
void SetDateCreated(MyRecordset& document, MyRecordset& outside, int daysBefore)
{
    const QVariant lastModified = outside.Fields().Item(QStringLiteral("LastModified")).value();
    if (lastModified.isNull())
        return;
    const QDateTime date = DateOf(lastModified);
    document.Fields().Item(QStringLiteral("DateCreated")).SetValue(date.isValid() ? QVariant(date.addDays(-daysBefore))
                                                                                  : QVariant());
}

}  // namespace

void LinkDataForm::SynchKHOrCW(DBClass& db, const QString& LinkDatabase, bool IsUpdateAll, bool& IsUpdated)
{
    DebugMod::Proc trace(32102010);
    const std::shared_ptr<MyDatabase> connection = db.DB();
    WER::Assert(connection != nullptr, QStringLiteral("LDF32110"));
    m_appLink = std::make_unique<LinkAppClass>();
    int32_t linkType = m_appLink->LinkApp(&db);
    const QString title = GlobalX::GetFileTitle(LinkDatabase);
    if (GlobalX::SameText(title, QStringLiteral("Caterd97")))
        linkType = LinkAppClass::kCaterWare;
    else if (GlobalX::SameText(title, QStringLiteral("KHDATA")))
        linkType = LinkAppClass::kKitchenHand;
    else
        GlobalX::ShowError(GlobalX::FormatAt(kUnknownLinkFile, QDir::toNativeSeparators(LinkDatabase)));

    if (!StartRun(*connection, QStringLiteral("Connecting|Updating Ingredients|Updating Recipes"), LinkDatabase,
                  linkType)) {
        IsUpdated = m_isDataChanged;
        return;
    }
    bool added = false;
    bool ingredientsCommitted = false;
    RunSteps(db, LinkDatabase, linkType, [&] {
        {
            StepTransaction ingredients(*this, db);
            DocumentOrigins::Ensure(*db.DB());
            MarkEarlierDocuments(db, linkType);
            AddNewIngredients(db, linkType, added);
            if (!m_isCancelRequested)
                UpdateIngredients(db, linkType, IsUpdateAll);
            ingredientsCommitted = ingredients.End();
            if (ingredientsCommitted)
                m_committedIngredients = m_newIngredients;
        }
        if (m_isCancelRequested)
            return;
        m_progressP->NextTask();
        repaint();
        StepTransaction recipes(*this, db);
        AddNewRecipes(db, linkType);
        if (!m_isCancelRequested)
            UpdateRecipeItems(db, linkType, IsUpdateAll);
        recipes.End();
    });

    EndRun(*connection, linkType, added && ingredientsCommitted);
    IsUpdated = m_isDataChanged;
}

std::shared_ptr<MyRecordset> LinkDataForm::OpenQuery(DBClass& db, int16_t query, int32_t linkType, bool IsUpdateAll,
                                                     qint64 recipeId) const
{
    const LinkAppClass::Statement statement = m_appLink->GetQuery(query, linkType, IsUpdateAll, recipeId);
    return db.DB()->OpenRecordset(statement.sql, DAOConst::dbOpenSnapshot, false, statement.values);
}

int32_t LinkDataForm::GetLinkFolderId(DBClass& db, const QString& folderName)
{
    DebugMod::Proc trace(32102011);
    const int32_t existing = db.FolderIdFromName(folderName);
    if (existing != -1)
        return existing;
    QString stored;
    int32_t id = -1;
    db.FolderAddNew(stored, id, folderName, false);
    m_isDataChanged = true;
    return db.FolderIdFromName(folderName);
}

void LinkDataForm::AddNewIngredients(DBClass& db, int32_t linkType, bool& added)
{
    DebugMod::Proc trace(32102012);
    const auto templ = OpenItemTemplate(db, kNoIngredientTemplateMessage);
    if (!templ)
        return;
    const int32_t folder = GetLinkFolderId(db, kIngredientsFolder);
    added = false;
    const auto rows = OpenQuery(db, LinkAppClass::kNewIngredients, linkType, false);
    const QString origin = LinkAppClass::Origin(linkType, false);
    for (; !rows->IsEOF() && !m_isCancelRequested; rows->MoveNext()) {
        const QString name = FormatLinkedName(Field(*rows, "Name"), Field(*rows, "UserId"));
        const int32_t id = FreeDocumentId(db, rows->FValueLng(QStringLiteral("ID"), 0), origin, name);
        const auto row = AddLinkedDocument(db, *templ, id, name, folder);
        SetDateCreated(*row, *rows, kNewDocumentDaysBefore);
        Set(*row, "CalcMethod", kMappedCalcMethod);
        Set(*row, "MapTo", QVariant());
        SaveLinkedDocument(db, *row);
        DocumentOrigins::Mark(*db.DB(), id, origin, GlobalX::NullToEmpty(Field(*rows, "OutsideKey")));
        m_newIngredients << name;
        added = true;
    }
    rows->CloseRS();
    templ->CloseRS();
}

void LinkDataForm::UpdateIngredients(DBClass& db, int32_t linkType, bool IsUpdateAll)
{
    DebugMod::Proc trace(32102013);
    const QString step = QStringLiteral("Updating Ingredients");
    const auto rows = OpenQuery(db, LinkAppClass::kLinkedIngredients, linkType, IsUpdateAll);
    StartProgress(rows->RecordCount2());
    for (; !rows->IsEOF() && !m_isCancelRequested; rows->MoveNext()) {
        const int32_t id = rows->FValueLng(QStringLiteral("Id"), 0);
        const QString measure = GlobalX::NullToEmpty(Field(*rows, "Measure"));
        if (!measure.isEmpty())
            StoreMeasure(db, id, QStringLiteral("*") + measure, Field(*rows, "EPWeight"));
        const auto document = OpenLinkedDocument(db, id, QStringLiteral("LDF32113"));
        db.EditRecord(*document);
        SetListed(*document, "Name", FormatLinkedName(Field(*rows, "Name"), Field(*rows, "UserId")));
        SetDateCreated(*document, *rows, 0);
        SaveLinkedDocument(db, *document);
        StepProgress(step, kEventInterval);
    }
    rows->CloseRS();
    m_progress->setVisible(false);
}

void LinkDataForm::AddNewRecipes(DBClass& db, int32_t linkType)
{
    DebugMod::Proc trace(32102014);
    const auto templ = OpenTemplate(db, kRecipeTemplate);
    if (!templ) {
        GlobalX::ShowError(kNoRecipeTemplateMessage);
        m_isCancelRequested = true;
        return;
    }
    const int32_t folder = GetLinkFolderId(db, kRecipesFolder);
    const auto rows = OpenQuery(db, LinkAppClass::kNewRecipes, linkType, false);
    int32_t done = 0;
    const QString origin = LinkAppClass::Origin(linkType, true);
    for (; !rows->IsEOF() && !m_isCancelRequested; rows->MoveNext()) {
        const QString name = FormatLinkedName(Field(*rows, "Name"), Field(*rows, "UserId"));
        const int32_t id = FreeDocumentId(db, rows->FValueLng(QStringLiteral("Id"), 0), origin, name);
        const auto row = AddLinkedDocument(db, *templ, id, name, folder);
        SetDateCreated(*row, *rows, kNewDocumentDaysBefore);
        Set(*row, "ServeValue", OptionalField(*rows, "NumServes"));
        Set(*row, "ServeType", kServeType);
        SaveLinkedDocument(db, *row);
        DocumentOrigins::Mark(*db.DB(), id, origin, GlobalX::NullToEmpty(Field(*rows, "OutsideKey")));
        LetEventsThrough(QStringLiteral("Updating Recipes"), ++done);
    }
    rows->CloseRS();
    templ->CloseRS();
}

// A line of an outside recipe whose ingredient the outside file does not
// hold is named, never dropped unseen: the recipe, the line (its position
// where the outside program numbers its lines) and the ingredient's code.
void LinkDataForm::NoteMissingIngredient(MyRecordset& recipe, MyRecordset& item, int32_t line, int32_t linkType)
{
    const QVariant position = Field(item, "SeqNo");
    Note(GlobalX::FormatAt(QStringLiteral("The recipe \"@\" names on its line @ the ingredient @, which is no @: that "
                                          "line was left out."),
                           FormatLinkedName(Field(recipe, "Name"), Field(recipe, "UserId")),
                           position.isNull() ? QString::number(line) : GlobalX::NullToEmpty(position),
                           GlobalX::NullToEmpty(Field(item, "OutsideIngredient")).trimmed(),
                           LinkAppClass::Origin(linkType, false)));
}

void LinkDataForm::UpdateRecipeItems(DBClass& db, int32_t linkType, bool IsUpdateAll)
{
    DebugMod::Proc trace(32102015);
    const QString step = QStringLiteral("Updating Recipe Items");
    const auto recipes = OpenQuery(db, LinkAppClass::kLinkedRecipes, linkType, IsUpdateAll);
    StartProgress(recipes->RecordCount2());
    for (; !recipes->IsEOF() && !m_isCancelRequested; recipes->MoveNext()) {
        const int32_t id = recipes->FValueLng(QStringLiteral("Id"), 0);
        // Rewritten whole: only rows that come out different change it.
        const QByteArray before = db.DocumentRowsDigest(id);
        db.DB()->Execute(QStringLiteral("DELETE FROM DocFoods WHERE Id=?;"), {id}, DAOConst::dbFailOnError);
        // The outside id is a whole number read from the outside table.
        const qint64 outsideId = GlobalX::NullToEmpty(Field(*recipes, "OutsideKey")).toLongLong();
        const auto items = OpenQuery(db, LinkAppClass::kRecipeItems, linkType, IsUpdateAll, outsideId);
        const auto foods = db.DB()->OpenRecordset(QStringLiteral("SELECT * FROM DocFoods WHERE Id IS NULL;"),
                                                  DAOConst::dbOpenDynaset);
        int16_t seqNo = 0;
        int32_t line = 0;
        for (; !items->IsEOF(); items->MoveNext()) {
            ++line;
            if (Field(*items, "IngredientFound").isNull()) {
                NoteMissingIngredient(*recipes, *items, line, linkType);
                continue;
            }
            const QVariant foodId = Field(*items, "FoodId");
            const auto food = db.DB()->OpenRecordset(QStringLiteral("SELECT * FROM Documents WHERE Id=?;"),
                                                     DAOConst::dbOpenDynaset, false, {foodId.toInt()});
            const QVariant foodName = food->IsEOF() ? Field(*items, "FoodName") : Field(*food, "Name");
            food->CloseRS();
            AddFoodItem(db, *foods, id, seqNo++, foodId, Field(*items, "Amt"), Field(*items, "Meas"), foodName);
        }
        foods->CloseRS();
        items->CloseRS();
        const auto document = OpenLinkedDocument(db, id, QStringLiteral("LDF32115"));
        db.EditRecord(*document);
        SetListed(*document, "Name", FormatLinkedName(Field(*recipes, "Name"), Field(*recipes, "UserId")));
        SetDateCreated(*document, *recipes, 0);
        Set(*document, "ServeValue", OptionalField(*recipes, "NumServes"));
        Set(*document, "ServeType", kServeType);
        SaveLinkedDocument(db, *document);
        if (db.DocumentRowsDigest(id) != before)
            m_documentsChanged = true;
        StepProgress(step, kEventInterval);
    }
    recipes->CloseRS();
    m_progress->setVisible(false);
}
