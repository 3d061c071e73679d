#include "controls/DBCC.h"

#include "controls/BoundPane.h"
#include "core/AppEvents.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "data/DBClass.h"

#include <QPointer>

const QString DBCC::kModule = QStringLiteral("b3BDBCC");
const QString DBCC::kNoDatabase = QStringLiteral("No open database.");

namespace {

const QString kUpdatingInterfaces = QStringLiteral("Updating interfaces");
const QString kInterfaceUpdatesComplete = QStringLiteral("Interface updates complete");

bool SamePath(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Runs a step of the control that hands its errors to the central handler,
// unless error trapping is switched off.
template <class Body>
void Reported(const char* routine, Body&& body)
{
    try {
        body();
    } catch (...) {
        if (!ErrorTrapping())
            throw;
        WER::ReportError(DBCC::kModule, QString::fromLatin1(routine));
    }
}

// The live database control of a list entry; null for an empty entry or
// an entry of another kind.
DBCC* ControlAt(qsizetype index)
{
    return dynamic_cast<DBCC*>(DatabaseControls::Entries().at(index));
}

}  // namespace

DBCC::DBCC(QObject* parent)
    : NonVisualControl(parent)
{
    DebugMod::Proc trace(15101001);
    setObjectName(QStringLiteral("DBCC"));
    if (WER::Terminating())
        return;
    Reported("UserControl_Initialize", [this] { DatabaseControls::Add(this); });
}

DBCC::~DBCC()
{
    // The entry goes in every case, also during a fatal report: a list
    // entry must never outlive its control. The held database is only let
    // go, not closed: other controls may hold it.
    DatabaseControls::Remove(this);
}

void DBCC::Setdatabasepath(const QString& New_DatabasePath)
{
    DebugMod::Proc trace(15101002);
    Reported("FindDBClass", [&] { FindDBClass(New_DatabasePath); });
}

void DBCC::SetDBClass(std::shared_ptr<::DBClass> db)
{
    DebugMod::Proc trace(15101003);
    mDBClass = std::move(db);
    mDatabasePath = mDBClass ? mDBClass->databasepath() : QString();
}

bool DBCC::iserror() const
{
    // A database a command has closed for a while (Compact, the open's
    // repair) is not there for a handler that runs meanwhile.
    return !mDBClass || mDBClass->iserror() || !mDBClass->IsOpen();
}

QString DBCC::OpenDatabasePath() const
{
    return mDBClass ? mDBClass->databasepath() : QString();
}

std::shared_ptr<::DBClass> DBCC::FindSharedDBClass(const QString& path)
{
    DebugMod::Proc trace(15101004);
    for (qsizetype i = 0; i < DatabaseControls::Entries().size(); ++i) {
        const DBCC* control = ControlAt(i);
        if (control && SamePath(control->databasepath(), path))
            return control->DBClass();
    }
    return nullptr;
}

std::shared_ptr<::DBClass> DBCC::OpenNew(const QString& path)
{
    DebugMod::Proc trace(15101005);
    auto db = std::make_shared<::DBClass>();
    // The database a window binds is the program's; the open has told the
    // user why when it fails.
    if (!db->OpenAsProgramDatabase(path))
        return nullptr;
    WER::Assert(db->DB() != nullptr, QStringLiteral("DBCC292398"));
    return db;
}

void DBCC::FindDBClass(const QString& path)
{
    DebugMod::Proc trace(15101006);
    if (OpenDatabasePath().isEmpty() && path.isEmpty())
        return;
    std::shared_ptr<::DBClass> found;
    std::shared_ptr<::DBClass> replaced;
    if (!path.isEmpty()) {
        found = FindSharedDBClass(path);
        if (!found)
            found = OpenNew(path);
        // A database that did not open leaves the control as it was.
        if (found) {
            replaced = mDBClass;
            mDBClass = found;
            mDatabasePath = path;
        }
    } else {
        // Unbinding closes the database also for the controls sharing it.
        mDBClass->CloseDB(false);
        mDBClass.reset();
        mDatabasePath.clear();
    }
    if (replaced && found && !SamePath(replaced->databasepath(), found->databasepath()))
        replaced->Terminate();
    replaced.reset();

    AppEvents::Instance().SetStatusMsg(kUpdatingInterfaces);
    if (mDBClass)
        UpdateBoundControls();
    AppEvents::Instance().SetStatusMsg(kInterfaceUpdatesComplete);
}

void DBCC::UpdateBoundControls()
{
    DebugMod::Proc trace(15101007);
    DebugMod::WriteLog(QStringLiteral("UPDATING Bound Controls (DBCC)"), false, false);
    // A pane's Update may close or make other controls of the window: each
    // is checked when its turn comes.
    QList<QPointer<QObject>> controls;
    for (QObject* control : ControlInfo::Controls(BoundPanes::Container(this)))
        controls.append(control);
    for (const QPointer<QObject>& control : controls) {
        if (control && BoundPanes::IsBoundTo(control, this))
            dynamic_cast<BoundPane*>(control.data())->Update(this, false, false);
    }
}

void DBCC::RefreshBoundControls()
{
    DebugMod::Proc trace(15101008);
    UpdateBoundControls();
}

void DBCC::Refresh(bool IsRefreshServer)
{
    DebugMod::Proc trace(15101009);
    if (!mDBClass)
        return;
    mDBClass->Refresh(IsRefreshServer);
    const QString mine = path();
    // By index: a bound pane's reload may add or end controls.
    for (qsizetype i = 0; i < DatabaseControls::Entries().size(); ++i) {
        DBCC* control = ControlAt(i);
        if (control && (IsRefreshServer || SamePath(control->path(), mine)))
            control->RefreshBoundControls();
    }
}

void DBCC::DisableUI()
{
    DebugMod::Proc trace(15101010);
    // The control draws nothing and holds no controls of its own.
    mEnabled = false;
}
