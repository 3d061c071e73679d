// The database control's questions to the link of its database to an
// outside recipe or catering system; each call asks a new link object.

#include "controls/DBCC.h"

#include "controls/DatabaseLink.h"
#include "core/DebugMod.h"
#include "data/DatabaseTools.h"

QVariant DBCC::IsLinked()
{
    DebugMod::Proc trace(15103020);
    const std::unique_ptr<DatabaseLink> link = DatabaseLinkOpener::Open();
    return link ? link->IsLinked(*this) : false;
}

QVariant DBCC::LinkName()
{
    DebugMod::Proc trace(15103021);
    const std::unique_ptr<DatabaseLink> link = DatabaseLinkOpener::Open();
    return link ? link->LinkName(*this) : QString();
}

void DBCC::Synchronise(bool IsUpdateAll, bool& isnewingredient, QWidget* hWnd)
{
    DebugMod::Proc trace(15103022);
    const std::unique_ptr<DatabaseLink> link = DatabaseLinkOpener::Open();
    if (!link) {
        DatabaseTools::ShowNotAvailable(QStringLiteral("Synchronisation"));
        return;
    }
    link->Synchronise(*this, IsUpdateAll, isnewingredient, hWnd);
}

bool DBCC::CanAutoSynchronise()
{
    DebugMod::Proc trace(15103023);
    const std::unique_ptr<DatabaseLink> link = DatabaseLinkOpener::Open();
    return link && link->CanAutoSynchronise(*this);
}
