#include "nutrition/FoodDatabase.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "db/MyDatabase.h"

#include <QScopeGuard>

bool FoodDatabase::WriteAsOneTransaction(const QString& what, const std::function<void()>& writes)
{
    DebugMod::Proc trace(3100001);
    const std::shared_ptr<MyDatabase> connection = DB();
    const bool enclosed = connection && connection->TransactionDepth() > 0;
    BeginTrans();
    // Whatever ends the writes early, the transaction does not stay open:
    // later work on any database would otherwise join it and never commit.
    const auto rollBack = [this] { Err::Trap([this] { Rollback(); }); };
    auto unfinished = qScopeGuard(rollBack);
    try {
        writes();
        CommitTrans();
        unfinished.dismiss();
        return true;
    } catch (const KvError& error) {
        unfinished.dismiss();
        rollBack();
        // The enclosing work rolls back its own writes first and then tells
        // the user, once.
        if (enclosed)
            throw;
        const QString file = connection ? connection->name() : QString();
        GlobalX::ShowErrorWithDetail(
            GlobalX::FormatAt(QStringLiteral("@ could not be saved to the database @.\r\n\r\n"
                                             "Nothing of it was written; the database is as it was before."),
                              what, file),
            QString(), error.Description());
        return false;
    }
}
