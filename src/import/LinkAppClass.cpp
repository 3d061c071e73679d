#include "import/LinkAppClass.h"

#include "controls/DBCC.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "data/DatabaseTools.h"

#include <QDir>

#include <memory>

namespace {

struct LinkedApplication {
    int32_t type;
    const char* name;
    // The file whose presence beside the database links it; none for Cbord,
    // whose marker was never settled.
    const char* marker;
};

constexpr LinkedApplication kApplications[] = {
    {LinkAppClass::kKitchenHand, "KitchenHand", "KHDATA.MDB"},
    {LinkAppClass::kCaterWare, "CaterWare", "Caterd97.MDB"},
    {LinkAppClass::kCbord, "Cbord", nullptr},
    {LinkAppClass::kBPix, "B-Pix", "BPix.MDB"},
};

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

void LinkAppClass::Register()
{
    DatabaseLinkOpener::Set([] { return std::make_unique<LinkAppClass>(); });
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
    Q_UNUSED(IsUpdateAll);
    Q_UNUSED(isnewingredient);
    Q_UNUSED(hWnd);
    DatabaseTools::ShowNotAvailable(QStringLiteral("Synchronisation with ") + LinkName(db));
}
