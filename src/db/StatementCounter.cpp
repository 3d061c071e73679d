#include "db/StatementCounter.h"

namespace {

// The innermost counter of this thread; none most of the time, so the
// connection's check costs one read.
thread_local StatementCounter* t_innermost = nullptr;

}  // namespace

StatementCounter::StatementCounter() : m_outer(t_innermost)
{
    t_innermost = this;
}

StatementCounter::~StatementCounter()
{
    t_innermost = m_outer;
}

int StatementCounter::Containing(const QString& text) const
{
    int count = 0;
    for (const QString& sql : m_statements)
        if (sql.contains(text, Qt::CaseInsensitive))
            ++count;
    return count;
}

void StatementCounter::Prepared(const QString& sql)
{
    for (StatementCounter* counter = t_innermost; counter; counter = counter->m_outer)
        counter->m_statements.append(sql);
}
