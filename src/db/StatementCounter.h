#pragma once
// Counts the statements the access layer prepares on this thread while it
// lives, by their SQL text: how a test or a benchmark sees how many queries
// a step runs, since every open of a recordset prepares its statement.
// Counters nest: each counts what is prepared while it lives.

#include <QString>
#include <QStringList>

class StatementCounter {
public:
    StatementCounter();
    ~StatementCounter();
    StatementCounter(const StatementCounter&) = delete;
    StatementCounter& operator=(const StatementCounter&) = delete;

    // The statements prepared since the counter was made (or last cleared).
    int Total() const { return static_cast<int>(m_statements.size()); }
    // Those whose SQL text holds the text, letter case ignored: the
    // statements that name a table, say.
    int Containing(const QString& text) const;
    const QStringList& Statements() const { return m_statements; }
    void Clear() { m_statements.clear(); }

    // The connection tells of every statement it prepares.
    static void Prepared(const QString& sql);

private:
    QStringList m_statements;
    StatementCounter* m_outer;
};
