#pragma once
// The workspace: one transaction depth for every open database, as Jet's
// one workspace has. Nested levels are savepoints, started on each
// connection as it catches up with the depth. Internal to the access layer.

#include <cstdint>

class EngineConnection;

namespace DAOWorkspace {

// Names one level for as long as the process runs: a level number is used
// again once its level ends, an id never is.
using LevelId = uint64_t;

int Depth();
void Register(EngineConnection* connection);
void Unregister(EngineConnection* connection);
// Raises the depth by one and gives the new level's id; CatchUp then
// starts the level on every connection (again after a failure: the levels
// already started stay).
LevelId IncreaseDepth();
void CatchUp();
// The depth at which the level stands (1 the outermost), 0 once it ended.
int DepthOf(LevelId level);
// Commits (or rolls back) the innermost level on every connection and
// lowers the depth. A failed commit may be tried again.
void CommitLevel();
// Commits the innermost level on that connection alone, when it has it,
// and leaves the depth as it is: CommitLevel or RollbackLevel then ends the
// level on the others, which the first one's commit does not wait for.
void CommitLevelOn(EngineConnection* connection);
void RollbackLevel();

// Keeps a connection out of the levels begun while it lives: a long run
// whose writes go to other files holds no lock on that connection's file,
// which the run only reads. Nothing when the connection stands in a level
// already (its level's lock is taken); the connection joins the levels
// again once the guard ends, those then open included.
class Outside
{
public:
    explicit Outside(EngineConnection* connection);
    ~Outside();
    Outside(const Outside&) = delete;
    Outside& operator=(const Outside&) = delete;

private:
    EngineConnection* m_connection = nullptr;
};

}  // namespace DAOWorkspace
