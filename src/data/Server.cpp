#include "data/Server.h"

#include "core/DebugMod.h"
#include "nutrition/RetentionFactorProfiles.h"

Server& Server::Instance()
{
    static Server server;
    return server;
}

std::shared_ptr<RetentionFactorProfiles> Server::RetentionFactorProfiles()
{
    DebugMod::Proc trace(7101001);
    if (!m_retentionFactorProfiles) {
        m_retentionFactorProfiles = std::make_shared<::RetentionFactorProfiles>();
        m_retentionFactorProfiles->Init();
    }
    return m_retentionFactorProfiles;
}

void Server::Refresh()
{
    DebugMod::Proc trace(7101002);
    m_retentionFactorProfiles.reset();
}
