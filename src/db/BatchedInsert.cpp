/*
 * Gathers rows into one flat value list and writes them as multi-row INSERTs. Add writes each full
 * batch with the text built once in the constructor, while Flush builds a shorter text for a
 * remainder. Both go through Write, which empties the batch before executing.
 */
#include "db/BatchedInsert.h"

#include "db/MyDatabase.h"

#include <algorithm>
#include <utility>

namespace {

// The values one statement binds at most, well inside the engine's limit.
constexpr int kMaxBoundValues = 999;

}  // namespace

// With 20 columns, 999 / 20 gives 49, so the default 64 rows become 49. m_columns must stay
// declared before m_rowsPerInsert, whose initializer reads it.
BatchedInsert::BatchedInsert(MyDatabase& db, const QString& table, const QStringList& columns, int rowsPerInsert)
    : m_db(db)
    , m_columns(static_cast<int>(columns.size()))
    , m_rowsPerInsert(std::clamp(rowsPerInsert, 1, std::max(1, kMaxBoundValues / std::max(1, m_columns))))
{
    QStringList names;
    for (const QString& column : columns)
        names << QLatin1Char('[') + column + QLatin1Char(']');
    m_head = QStringLiteral("INSERT INTO [") + table + QStringLiteral("] (") + names.join(QLatin1Char(',')) +
             QStringLiteral(") VALUES ");
    m_oneRow = QLatin1Char('(') + QStringList(m_columns, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
    m_fullInsert = InsertOf(m_rowsPerInsert);
    m_values.reserve(m_rowsPerInsert * m_columns);
}

QString BatchedInsert::InsertOf(int rows) const
{
    return m_head + QStringList(rows, m_oneRow).join(QLatin1Char(','));
}

void BatchedInsert::Add(const QVariantList& row)
{
    // value(i) gives an invalid QVariant past the row's end, so a short row still fills its
    // placeholders; extra values are ignored.
    for (int i = 0; i < m_columns; ++i)
        m_values << row.value(i);
    if (++m_rows == m_rowsPerInsert)
        Write(m_fullInsert);
}

void BatchedInsert::Flush()
{
    if (m_rows > 0)
        Write(InsertOf(m_rows));
}

void BatchedInsert::Write(const QString& insert)
{
    // The batch leaves before it is written: one that fails is dropped.
    const QVariantList values = std::exchange(m_values, {});
    m_rows = 0;
    m_values.reserve(values.size());
    m_db.Execute(insert, values, DAOConst::dbFailOnError);
}

void BatchedInsert::Discard()
{
    m_values.clear();
    m_rows = 0;
}
