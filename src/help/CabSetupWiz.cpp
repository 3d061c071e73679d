#include "help/CabSetupWiz.h"

#include "core/DebugMod.h"
#include "core/WER.h"
#include "platform/Cabinet.h"

void CabSetupWiz::AddDatabase(const QString& path)
{
    DebugMod::Proc trace(3800101);
    WER::Assert(m_databases.isEmpty(), QStringLiteral("CSW7367363"));
    m_databases << path;
}

void CabSetupWiz::BuildCabinet()
{
    DebugMod::Proc trace(3800102);
    WER::Assert(!m_cabfilepath.isEmpty(), QStringLiteral("CSW7367364"));
    Cabinet cabinet;
    for (const QString& database : m_databases)
        cabinet.AddFile(database);
    cabinet.Write(m_cabfilepath);
}

void CabSetupWiz::Register()
{
    CabinetBuilder::SetFactory([] { return std::make_unique<CabSetupWiz>(); });
}
