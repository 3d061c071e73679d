#include "db/DAOWorkspace.h"

#include "core/MessageService.h"
#include "db/DaoErrors.h"
#include "db/EngineConnection.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace DAOWorkspace {
namespace {
// The open levels, outermost first: the depth is their count.
std::vector<LevelId> g_levels;
LevelId g_lastLevel = 0;
std::vector<EngineConnection*> g_connections;

// Messages ask whether a transaction is open before they show.
[[maybe_unused]] const bool kProbeInstalled = [] {
    MessageService::SetTransactionProbe([] { return !g_levels.empty(); });
    return true;
}();
// Connections kept out of the levels for a while (see Outside).
std::vector<EngineConnection*> g_outside;
}  // namespace

int Depth() { return static_cast<int>(g_levels.size()); }

void Register(EngineConnection* connection) { g_connections.push_back(connection); }

void Unregister(EngineConnection* connection)
{
    g_connections.erase(std::remove(g_connections.begin(), g_connections.end(), connection), g_connections.end());
    g_outside.erase(std::remove(g_outside.begin(), g_outside.end(), connection), g_outside.end());
}

LevelId IncreaseDepth()
{
    g_levels.push_back(++g_lastLevel);
    return g_lastLevel;
}

void CatchUp()
{
    for (EngineConnection* connection : g_connections)
        while (connection->AppliedDepth() < Depth())
            connection->BeginLevel();
}

int DepthOf(LevelId level)
{
    const auto found = std::find(g_levels.begin(), g_levels.end(), level);
    return found == g_levels.end() ? 0 : static_cast<int>(found - g_levels.begin()) + 1;
}

void CommitLevel()
{
    if (g_levels.empty())
        DaoErr::Raise(DaoErr::NoTransaction, DaoErr::SourceDatabase);
    for (EngineConnection* connection : g_connections)
        if (connection->AppliedDepth() == Depth())
            connection->CommitLevel();
    g_levels.pop_back();
}

void CommitLevelOn(EngineConnection* connection)
{
    if (g_levels.empty())
        DaoErr::Raise(DaoErr::NoTransaction, DaoErr::SourceDatabase);
    if (connection->AppliedDepth() == Depth())
        connection->CommitLevel();
}

void RollbackLevel()
{
    if (g_levels.empty())
        DaoErr::Raise(DaoErr::NoTransaction, DaoErr::SourceDatabase);
    // Every level is dropped even when one connection fails to roll back:
    // the depth must go down or the caller can never leave the transaction.
    std::exception_ptr failure;
    for (EngineConnection* connection : g_connections) {
        if (connection->AppliedDepth() != Depth())
            continue;
        try {
            connection->RollbackLevel();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    g_levels.pop_back();
    if (failure)
        std::rethrow_exception(failure);
}

Outside::Outside(EngineConnection* connection)
{
    if (!connection || connection->AppliedDepth() > 0)
        return;
    const auto found = std::find(g_connections.begin(), g_connections.end(), connection);
    if (found == g_connections.end())
        return;
    g_connections.erase(found);
    g_outside.push_back(connection);
    m_connection = connection;
}

Outside::~Outside()
{
    // A connection closed meanwhile is gone from both lists.
    const auto found = std::find(g_outside.begin(), g_outside.end(), m_connection);
    if (!m_connection || found == g_outside.end())
        return;
    g_outside.erase(found);
    g_connections.push_back(m_connection);
    // The levels begun meanwhile reach it at its next catch-up.
}

}  // namespace DAOWorkspace
