/*
 * Works out from the files beside a food database which outside application it is linked to, and
 * supplies the SQL that reads that application's tables. FirstLinkType is the base: IsLinked,
 * LinkName, LinkApp, CanAutoSynchronise and Synchronise ask it afresh, so an answer may change
 * between two calls. Synchronise turns the type into a file path and hands the run to
 * LinkDataForm, which attaches the tables the statements name. GetQuery takes a fixed text and
 * replaces its named places with bound values; the marks written under Origin are what its
 * statements match documents by.
 */
#include "import/LinkAppClass.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "import/LinkDataForm.h"

#include <QDir>

#include <algorithm>
#include <iterator>
#include <utility>

#include <memory>

namespace {

struct LinkedApplication {
    int32_t type;
    const char* name;
    // The file whose presence beside the database links it; none for Cbord,
    // whose marker was never settled.
    const char* marker;
    // The outside database the run reads: B-Pix keeps its data apart from
    // its marker.
    const char* database;
};

// The order of the rows decides between two markers in one folder: with both KHDATA.MDB and
// BPix.MDB there, the link is KitchenHand's. A new row also needs a case in GetQuery.
constexpr LinkedApplication kApplications[] = {
    {LinkAppClass::kKitchenHand, "KitchenHand", "KHDATA.MDB", "KHDATA.MDB"},
    {LinkAppClass::kCaterWare, "CaterWare", "Caterd97.MDB", "Caterd97.MDB"},
    {LinkAppClass::kCbord, "Cbord", nullptr, nullptr},
    {LinkAppClass::kBPix, "B-Pix", "BPix.MDB", "MFGPro.MDB"},
};

// The statements by query number (0 to 4) for KitchenHand and CaterWare.
// A recipe's lines are read whether or not the outside file holds their
// ingredient (IngredientFound is Null where it does not), so that no line
// is dropped unseen; CaterWare pads its codes, which compare trimmed.
// The outside tables are attached under these names (LinkDataForm). A
// document is an outside row's only through its mark (DocumentOrigins):
// the database's own ids and codes overlap the other program's, and a
// document that merely shares one is never taken for the row's.
// Each <Name> stands for a value GetQuery binds in its place.
const char* const kKitchenHandQueries[] = {
    "SELECT KH.C_ID+<IngredientIdOffset> AS ID, KH.C_ID & '' AS OutsideKey, KH.C_Desc AS Name, KH.C_Code AS UserId, "
    "KH.C_LastModified AS LastModified FROM KHIngredient AS KH WHERE NOT EXISTS (SELECT o.DocID FROM "
    "DocumentOrigins AS o INNER JOIN Documents AS d ON o.DocID = d.ID WHERE o.Origin = <IngredientOrigin> AND "
    "o.OutsideKey = KH.C_ID & '');",
    "SELECT d.Id AS Id, KH.C_Desc AS Name, KH.C_Code AS UserId, KH.C_LastModified AS LastModified, "
    "KH.C_MeasDesc AS Measure, KH.C_EPWt*1000 AS EPWeight FROM KHIngredient AS KH, DocumentOrigins AS o, "
    "Documents AS d WHERE o.Origin = <IngredientOrigin> AND o.OutsideKey = KH.C_ID & '' AND o.DocID = d.Id AND "
    "(KH.C_LastModified>d.DateCreated OR <IsUpdateAll>=TRUE);",
    "SELECT KH.C_ID AS Id, KH.C_ID & '' AS OutsideKey, KH.C_Desc AS Name, KH.C_Code AS UserId, "
    "KH.C_LastModified AS LastModified, KH.C_Portion AS NumServes FROM KHRecipe AS KH WHERE NOT EXISTS (SELECT "
    "o.DocID FROM DocumentOrigins AS o INNER JOIN Documents AS d ON o.DocID = d.ID WHERE o.Origin = <RecipeOrigin> "
    "AND o.OutsideKey = KH.C_ID & '');",
    "SELECT d.Id AS Id, KH.C_ID & '' AS OutsideKey, KH.C_Desc AS Name, KH.C_Code AS UserId, KH.C_LastModified AS "
    "LastModified, KH.C_Portion AS NumServes FROM KHRecipe AS KH, DocumentOrigins AS o, Documents AS d WHERE "
    "o.Origin = <RecipeOrigin> AND o.OutsideKey = KH.C_ID & '' AND o.DocID = d.Id AND "
    "(KH.C_LastModified>d.DateCreated OR <IsUpdateAll>=TRUE);",
    "SELECT R.C_Position AS SeqNo, o.DocID AS FoodId, I.C_Desc AS FoodName, \"\" & R.C_NetQty AS Amt, "
    "I.C_MeasDesc AS Meas, R.C_IngredientId & '' AS OutsideIngredient, I.C_Id AS IngredientFound FROM "
    "(KHRecipeItem AS R LEFT JOIN KHIngredient AS I ON R.C_IngredientId = I.C_Id) "
    "LEFT JOIN DocumentOrigins AS o ON (o.Origin = <IngredientOrigin> AND o.OutsideKey = I.C_ID & '') WHERE "
    "R.C_RecipeId=<RecipeId> ORDER BY R.C_Position",
};

// The position of a statement is its query number, so the order must match the constants in the
// header. The linked queries here carry no date test and no <IsUpdateAll>, so they return the
// linked documents whether or not that flag is set. The items are found in two hops: <RecipeId>
// picks the recipe by KVRecId, and the item rows are then joined to it by the trimmed KIT.
const char* const kCaterWareQueries[] = {
    "SELECT CW.KVStockID+<IngredientIdOffset> AS ID, CW.KVStockID & '' AS OutsideKey, CW.Descript AS Name, "
    "Null AS UserId, Null AS LastModified FROM CWIngredient AS CW WHERE NOT EXISTS (SELECT o.DocID FROM DocumentOrigins AS o "
    "INNER JOIN Documents AS d ON o.DocID = d.ID WHERE o.Origin = <IngredientOrigin> AND "
    "o.OutsideKey = CW.KVStockID & '');",
    "SELECT d.Id AS Id, CW.Descript AS Name, Null AS UserId, Null AS LastModified, CW.PER AS Measure, Null AS "
    "EPWeight FROM CWIngredient AS CW, DocumentOrigins AS o, Documents AS d WHERE o.Origin = <IngredientOrigin> "
    "AND o.OutsideKey = CW.KVStockID & '' AND o.DocID = d.Id;",
    "SELECT CW.KVRecId AS Id, CW.KVRecId & '' AS OutsideKey, CW.KIT AS Name, Null AS UserId, Null AS LastModified "
    "FROM CWRecipe AS CW WHERE NOT EXISTS (SELECT o.DocID FROM DocumentOrigins AS o INNER JOIN Documents AS d ON "
    "o.DocID = d.ID WHERE o.Origin = <RecipeOrigin> AND o.OutsideKey = CW.KVRecId & '');",
    "SELECT d.Id AS Id, CW.KVRecId & '' AS OutsideKey, CW.KIT AS Name, Null AS UserId, Null AS LastModified FROM "
    "CWRecipe AS CW, DocumentOrigins AS o, Documents AS d WHERE o.Origin = <RecipeOrigin> AND "
    "o.OutsideKey = CW.KVRecId & '' AND o.DocID = d.Id;",
    "SELECT Null AS SeqNo, o.DocID AS FoodId, I.Descript AS FoodName, RI.Qty AS Amt, I.PER AS Meas, "
    "Trim(RI.INGRED) AS OutsideIngredient, I.CODE AS IngredientFound FROM "
    "((CWRecipeItem AS RI LEFT JOIN CWIngredient AS I ON Trim(RI.INGRED) = Trim(I.CODE)) INNER JOIN CWRecipe AS R "
    "ON Trim(RI.KIT) = Trim(R.KIT)) LEFT JOIN DocumentOrigins AS o ON (o.Origin = <IngredientOrigin> AND "
    "o.OutsideKey = I.KVStockID & '') WHERE R.KVRecId=<RecipeId>;",
};

// B-Pix's own first query; its others are KitchenHand's. Codes compare
// trimmed: B-Pix pads them, the marks keep them trimmed.
const char* const kBPixNewItems =
    "SELECT Items.* FROM Items WHERE NOT EXISTS (SELECT o.DocID FROM DocumentOrigins AS o INNER JOIN Documents AS d "
    "ON o.DocID = d.ID WHERE o.Origin = <IngredientOrigin> AND o.OutsideKey = Trim(Items.IPROD));";

// The marker lies in the folder of the database file. The applications
// come from Windows, where the file's name is found in any case.
bool HasMarker(const DBClass& dbc, const char* marker)
{
    // A database without a path has no folder to look in, and a null marker would otherwise become
    // an empty name filter.
    if (!marker || dbc.databasepath().isEmpty())
        return false;
    const QDir folder(GlobalX::FileSystemPath(GlobalX::GetFolderPart(dbc.databasepath())));
    // The name filters of QDir ignore case unless told otherwise, so "khdata.mdb" is found for
    // KHDATA.MDB even on a file system that tells the two apart. QDir::Files keeps a folder of
    // that name from counting as a marker.
    return !folder.entryList(QStringList{QString::fromLatin1(marker)}, QDir::Files).isEmpty();
}

// Finds the row by its type, not by position. A type without a row, such as the 0 of an unlinked
// database, gives null, which the callers test for.
const LinkedApplication* Application(int32_t type)
{
    for (const LinkedApplication& application : kApplications) {
        if (application.type == type)
            return &application;
    }
    return nullptr;
}

}  // namespace

void LinkAppClass::Register()
{
    // What is registered is a maker, not an object: each call of it builds a new LinkAppClass,
    // which costs little as the class has no fields.
    DatabaseLinkOpener::Set([] { return std::make_unique<LinkAppClass>(); });
}

LinkAppClass::Statement LinkAppClass::GetQuery(int16_t Query, int32_t LinkApp, bool isUpdateAll,
                                               qint64 recipeId) const
{
    DebugMod::Proc trace(32101006);
    const bool knownQuery = Query >= kNewIngredients && Query <= kRecipeItems;
    WER::Assert(knownQuery, QStringLiteral("LAC32102"), 0, QString::number(Query));
    // The assertion reports the bad number; this return is what keeps it from being used as an
    // index into the arrays of five statements.
    if (!knownQuery)
        return {};
    const char* text = nullptr;
    switch (LinkApp) {
    case kKitchenHand:
        text = kKitchenHandQueries[Query];
        break;
    case kCaterWare:
    // Cbord has no statements of its own and reads by CaterWare's; Origin maps it to CaterWare in
    // the same way, so the marks bound here agree with the text.
    case kCbord:
        text = kCaterWareQueries[Query];
        break;
    case kBPix:
        // Only the query for new ingredients differs for B-Pix. A change to one of KitchenHand's
        // other statements therefore changes what GetQuery answers for B-Pix as well.
        text = Query == kNewIngredients ? kBPixNewItems : kKitchenHandQueries[Query];
        break;
    default:
        WER::Assert(false, QStringLiteral("LAC32103"), 0, QString::number(LinkApp));
        return {};
    }
    // The closing bracket is part of each name, so no name can match as the beginning of a longer
    // one. A name used in a statement but absent from this list would stay in the SQL as plain
    // text.
    const std::pair<QString, QVariant> kValues[] = {
        {QStringLiteral("<IngredientOrigin>"), Origin(LinkApp, false)},
        {QStringLiteral("<RecipeOrigin>"), Origin(LinkApp, true)},
        {QStringLiteral("<IsUpdateAll>"), isUpdateAll},
        {QStringLiteral("<RecipeId>"), recipeId},
        {QStringLiteral("<IngredientIdOffset>"), kIngredientIdOffset},
    };
    // Each name, wherever it stands, becomes a "?" with its value bound in order.
    Statement statement;
    const QString source = QString::fromLatin1(text);
    qsizetype at = 0;
    // Each pass copies the text up to the next name and puts a "?" for it. The first KitchenHand
    // query meets <IngredientIdOffset> and then <IngredientOrigin>, so its values are 1000000 and
    // "KitchenHand ingredient", in that order.
    while (at < source.size()) {
        const qsizetype open = source.indexOf(QLatin1Char('<'), at);
        const auto value = std::find_if(std::begin(kValues), std::end(kValues), [&](const auto& named) {
            return open != -1 && QStringView(source).mid(open).startsWith(named.first);
        });
        // A "<" that begins no known name, such as a comparison, is copied with the text before it
        // and the search goes on just behind it. With no "<" left, the length of -1 copies the
        // rest and the loop ends.
        if (value == std::end(kValues)) {
            statement.sql += source.mid(at, open == -1 ? -1 : open + 1 - at);
            at = open == -1 ? source.size() : open + 1;
            continue;
        }
        statement.sql += source.mid(at, open - at) + QLatin1Char('?');
        // The value is added at each place the name stands, not once per name, because the markers
        // are matched to values by position alone.
        statement.values.append(value->second);
        at = open + value->first.size();
    }
    return statement;
}

QString LinkAppClass::Origin(int32_t linkType, bool recipe)
{
    // Cbord answers with CaterWare's origins, for example "CaterWare recipe".
    const LinkedApplication* application = Application(linkType == kCbord ? kCaterWare : linkType);
    if (!application)
        return QString();
    // The recipe flag makes no difference here, so both origins that GetQuery binds for B-Pix are
    // the same text. Changing an origin's wording would cut the documents already marked with it
    // off from their outside rows.
    if (linkType == kBPix)
        return QStringLiteral("B-Pix item");
    return QString::fromLatin1(application->name) + (recipe ? QStringLiteral(" recipe") : QStringLiteral(" ingredient"));
}

// Looks in the folder anew at each call and stops at the first marker found; a null database
// counts as unlinked.
int32_t LinkAppClass::FirstLinkType(const DBClass* dbc)
{
    if (!dbc)
        return 0;
    for (const LinkedApplication& application : kApplications) {
        if (HasMarker(*dbc, application.marker))
            return application.type;
    }
    return 0;
}

QString LinkAppClass::LinkDatabaseFile(int32_t linkType)
{
    const LinkedApplication* application = Application(linkType);
    return application && application->database ? QString::fromLatin1(application->database) : QString();
}

bool LinkAppClass::IsLinked(DBCC& db)
{
    DebugMod::Proc trace(32101001);
    return FirstLinkType(db.DBClass().get()) != 0;
}

QString LinkAppClass::LinkName(DBCC& db)
{
    DebugMod::Proc trace(32101002);
    const LinkedApplication* application = Application(FirstLinkType(db.DBClass().get()));
    return application ? QString::fromLatin1(application->name) : QString();
}

int32_t LinkAppClass::LinkApp(const DBClass* dbc)
{
    DebugMod::Proc trace(32101003);
    if (!dbc)
        return 0;
    const int32_t type = FirstLinkType(dbc);
    // Asking an unlinked database for its type is reported here, so a caller that is not sure of
    // the link should ask IsLinked first, which answers without a report.
    WER::Assert(type != 0, QStringLiteral("LAC32101"), 0, dbc->databasepath());
    return type;
}

bool LinkAppClass::CanAutoSynchronise(DBCC& db)
{
    DebugMod::Proc trace(32101004);
    const int32_t type = FirstLinkType(db.DBClass().get());
    return type == kKitchenHand || type == kCbord;
}

void LinkAppClass::Synchronise(DBCC& db, bool IsUpdateAll, bool& isnewingredient, QWidget* hWnd)
{
    DebugMod::Proc trace(32101005);
    Q_UNUSED(isnewingredient);
    Q_UNUSED(hWnd);
    // This copy of the shared pointer keeps the database object alive for the whole run, during
    // which events are handled.
    const std::shared_ptr<DBClass> dbc = db.DBClass();
    const int32_t type = FirstLinkType(dbc.get());
    if (type == kCbord)
        return;
    WER::Assert(type != 0, QStringLiteral("LAC32104"), 0, db.databasepath());
    WER::Assert(dbc != nullptr, QStringLiteral("LAC32105"));
    if (type == 0 || !dbc)
        return;
    // The path uses the application's data file, not its marker: for B-Pix the marker is BPix.MDB
    // but the run opens MFGPro.MDB from the same folder.
    const QString linkDatabase =
        GlobalX::GetFolderPart(db.databasepath()) + QLatin1Char('/') + LinkDatabaseFile(type);
    auto window = std::make_unique<LinkDataForm>();
    // The window is shown before Synch because Synch may hide it again, ahead of a message or at
    // its end. Showing it later would bring back an empty window.
    window->ShowOnTop();
    bool IsUpdated = false;
    window->Synch(*dbc, linkDatabase, IsUpdateAll, IsUpdated);
    // The control is refreshed only when the run reports a change, so a run without one leaves the
    // control's current view alone.
    if (IsUpdated)
        db.Refresh(false);
    window->hide();
}
