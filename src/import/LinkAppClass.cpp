#include "import/LinkAppClass.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "import/LinkDataForm.h"

#include <QDir>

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

constexpr LinkedApplication kApplications[] = {
    {LinkAppClass::kKitchenHand, "KitchenHand", "KHDATA.MDB", "KHDATA.MDB"},
    {LinkAppClass::kCaterWare, "CaterWare", "Caterd97.MDB", "Caterd97.MDB"},
    {LinkAppClass::kCbord, "Cbord", nullptr, nullptr},
    {LinkAppClass::kBPix, "B-Pix", "BPix.MDB", "MFGPro.MDB"},
};

// The statements by query number (0 to 4) for KitchenHand and CaterWare.
// The outside tables are attached under these names (LinkDataForm).
const char* const kKitchenHandQueries[] = {
    " SELECT C_ID+1000000 AS ID,C_Desc AS Name, C_Code AS UserId,C_LAstModified AS LastModified FROM Documents "
    "RIGHT JOIN KHIngredient ON Documents.Id = KHIngredient.C_ID+1000000 WHERE (((Documents.Id) Is Null));",
    "SELECT KH.C_Id+1000000 AS Id,KH.C_Desc AS Name,KH.C_Code AS UserId,KH.C_LastModified AS LastModified,"
    "KH.C_MeasDesc AS Measure,KH.C_EPWt*1000 AS EPWeight   FROM  KHIngredient KH, Documents D WHERE "
    "KH.C_Id+1000000 = D.Id AND (KH.C_LastModified>D.DateCreated OR <IsUpdateAll>=TRUE);",
    " SELECT C_ID AS Id,C_Desc AS Name,C_Code AS UserId,C_LastModified AS LastModified,C_Portion AS NumServes FROM "
    "Documents RIGHT JOIN KHRecipe ON Documents.Id = KHRecipe.C_ID WHERE (((Documents.Id) Is Null));",
    " SELECT C_ID AS Id,C_Desc AS Name,C_Code AS UserId,C_LastModified AS LastModified,C_Portion AS NumServes FROM  "
    "KHRecipe KH, Documents D WHERE KH.C_Id = D.Id AND (KH.C_LastModified>D.DateCreated OR <IsUpdateAll>=TRUE);",
    "  SELECT R!C_RecipeId AS Id,R!C_Position AS SeqNo,R!C_IngredientId+1000000 AS FoodId,I!C_Desc AS FoodName,"
    "\"\" & R!C_NetQty AS Amt,I!C_MeasDesc AS Meas  FROM KHRecipeItem R,KHIngredient I  WHERE "
    "R!C_RecipeId=<RecipeId>  AND R!C_IngredientId=I!C_Id  ORDER BY C_Position",
};

const char* const kCaterWareQueries[] = {
    " SELECT KVStockID+1000000 AS ID,Descript AS Name, Null AS UserId,Null AS LastModified FROM Documents RIGHT JOIN "
    "CWIngredient ON Documents.Id = CWIngredient.KVStockID+1000000 WHERE (((Documents.Id) Is Null));",
    "SELECT KVStockId+1000000 AS Id,Descript AS Name,Null AS UserId,Null AS LastModified,PER AS Measure,Null AS "
    "EPWeight   FROM  CWIngredient CW, Documents D WHERE CW.KVStockId+1000000 = D.Id;",
    " SELECT KVRecId AS Id,KIT AS Name,Null AS UserId,Null AS LastModified FROM Documents RIGHT JOIN CWRecipe ON "
    "Documents.Id = CWRecipe.KVRecID WHERE (((Documents.Id) Is Null));",
    " SELECT kvrECID AS Id,KIT AS Name,Null AS UserId,Null AS LastModified FROM  CWRecipe CW, Documents D WHERE "
    "CW.KVRecId = D.Id;",
    "  SELECT R!KVRecId AS Id,Null AS SeqNo,I!KVStockId+1000000 AS FoodId,I!Descript AS FoodName,RI!Qty AS Amt, "
    "I!PER AS Meas  FROM CWRecipeItem RI,CWIngredient I,CWRecipe R  WHERE R!KVRecId=<RecipeId>  AND "
    "RI!INGRED=I!CODE  AND RI!KIT=R!KIT;",
};

// B-Pix's own first query; its others are KitchenHand's.
const char* const kBPixNewItems =
    "  SELECT ItemTbl.*, Documents.SourceID FROM ItemTbl LEFT JOIN Documents ON ItemTbl.IPROD = "
    "Documents.SourceID WHERE (((Documents.SourceID) Is Null));";

// The marker lies in the folder of the database file. The applications
// come from Windows, where the file's name is found in any case.
bool HasMarker(const DBClass& dbc, const char* marker)
{
    if (!marker || dbc.databasepath().isEmpty())
        return false;
    const QDir folder(GlobalX::FileSystemPath(GlobalX::GetFolderPart(dbc.databasepath())));
    return !folder.entryList(QStringList{QString::fromLatin1(marker)}, QDir::Files).isEmpty();
}

const LinkedApplication* Application(int32_t type)
{
    for (const LinkedApplication& application : kApplications) {
        if (application.type == type)
            return &application;
    }
    return nullptr;
}

}  // namespace

const QString LinkAppClass::kIsUpdateAllPlaceholder = QStringLiteral("<IsUpdateAll>");
const QString LinkAppClass::kRecipeIdPlaceholder = QStringLiteral("<RecipeId>");

void LinkAppClass::Register()
{
    DatabaseLinkOpener::Set([] { return std::make_unique<LinkAppClass>(); });
}

QString LinkAppClass::GetQuery(int16_t Query, int32_t LinkApp) const
{
    DebugMod::Proc trace(32101006);
    const bool knownQuery = Query >= kNewIngredients && Query <= kRecipeItems;
    WER::Assert(knownQuery, QStringLiteral("LAC32102"), 0, QString::number(Query));
    if (!knownQuery)
        return QString();
    switch (LinkApp) {
    case kKitchenHand:
        return QString::fromLatin1(kKitchenHandQueries[Query]);
    case kCaterWare:
    case kCbord:
        return QString::fromLatin1(kCaterWareQueries[Query]);
    case kBPix:
        return QString::fromLatin1(Query == kNewIngredients ? kBPixNewItems : kKitchenHandQueries[Query]);
    default:
        WER::Assert(false, QStringLiteral("LAC32103"), 0, QString::number(LinkApp));
        return QString();
    }
}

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
    const std::shared_ptr<DBClass> dbc = db.DBClass();
    const int32_t type = FirstLinkType(dbc.get());
    if (type == kCbord)
        return;
    WER::Assert(type != 0, QStringLiteral("LAC32104"), 0, db.databasepath());
    WER::Assert(dbc != nullptr, QStringLiteral("LAC32105"));
    if (type == 0 || !dbc)
        return;
    const QString linkDatabase =
        GlobalX::GetFolderPart(db.databasepath()) + QLatin1Char('/') + LinkDatabaseFile(type);
    auto window = std::make_unique<LinkDataForm>();
    window->ShowOnTop();
    bool IsUpdated = false;
    window->Synch(*dbc, linkDatabase, IsUpdateAll, IsUpdated);
    if (IsUpdated)
        db.Refresh(false);
    window->hide();
}
