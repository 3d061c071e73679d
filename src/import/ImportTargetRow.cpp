/*
 * Copies rows from a source recordset into one target table by matching column names. Init pairs
 * the target's columns with the source's fields; then, for each row, Take loads the source values,
 * Set and SetText change or add some, and Insert writes the row. Init must come first, and the
 * source must keep the field order it had then, because Take reads by position.
 */
#include "import/ImportTargetRow.h"

#include "db/MyDatabase.h"

void ImportTargetRow::Init(MyDatabase& target, const QString& table, MyRecordset& source)
{
    m_table = table;
    m_columns.clear();
    m_index.clear();
    m_sourceField.clear();
    m_statements.clear();
    const auto shape = target.OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1=0"),
                                            DAOConst::dbOpenDynaset);
    for (int i = 0; i < shape->FieldCount(); ++i) {
        const MyRecordset::FieldInfo& field = shape->FieldAt(i);
        // A column the engine will not let be written is left out, so Has denies it and Set passes
        // it over.
        if (!field.updatable || m_index.contains(field.name.toLower()))
            continue;
        m_index.insert(field.name.toLower(), static_cast<int>(m_columns.size()));
        m_columns.push_back(field);
        m_sourceField.push_back(source.FieldIndex(field.name));
    }
    shape->CloseRS();
    m_values.assign(m_columns.size(), QVariant());
    m_given = QByteArray(static_cast<qsizetype>(m_columns.size()), '0');
}

void ImportTargetRow::Take(MyRecordset& source)
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const int from = m_sourceField[i];
        // A Null in the source still counts as given and is written as Null; only a column the
        // source lacks falls to its default.
        m_values[i] = from < 0 ? QVariant() : source.FieldValue(from);
        m_given[static_cast<qsizetype>(i)] = from < 0 ? '0' : '1';
    }
}

QVariant ImportTargetRow::Value(const QString& column) const
{
    const int i = m_index.value(column.toLower(), -1);
    return i < 0 ? QVariant() : m_values[static_cast<size_t>(i)];
}

QString ImportTargetRow::Text(const QString& column) const
{
    const QVariant value = Value(column);
    return value.isNull() ? QString() : value.toString();
}

void ImportTargetRow::Set(const QString& column, const QVariant& value)
{
    const int i = m_index.value(column.toLower(), -1);
    if (i < 0)
        return;
    m_values[static_cast<size_t>(i)] = value;
    m_given[i] = '1';
}

void ImportTargetRow::SetText(const QString& column, const QString& text)
{
    const int i = m_index.value(column.toLower(), -1);
    if (i < 0)
        return;
    const MyRecordset::FieldInfo& field = m_columns[static_cast<size_t>(i)];
    Set(column, MyRecordset::StoredText(field.type, field.size, text));
}

void ImportTargetRow::Insert(MyDatabase& target)
{
    // The pattern of given columns is the key: with columns A, B, C and "101" the text names [A],
    // [C] and has two marks. Rows of the same pattern share that text.
    auto statement = m_statements.constFind(m_given);
    if (statement == m_statements.cend()) {
        QStringList columns;
        QStringList marks;
        for (size_t i = 0; i < m_columns.size(); ++i) {
            if (m_given[static_cast<qsizetype>(i)] != '1')
                continue;
            columns << QLatin1Char('[') + m_columns[i].name + QLatin1Char(']');
            marks << QStringLiteral("?");
        }
        const QString sql = columns.isEmpty()
                                ? QStringLiteral("INSERT INTO [") + m_table + QStringLiteral("] DEFAULT VALUES")
                                : QStringLiteral("INSERT INTO [") + m_table + QStringLiteral("] (") +
                                      columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                      marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        statement = m_statements.insert(m_given, sql);
    }
    m_bound.clear();
    // The values follow the same column order as the marks above, or they would land in the wrong
    // columns.
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_given[static_cast<qsizetype>(i)] == '1')
            m_bound << m_values[i];
    target.Execute(*statement, m_bound, DAOConst::dbFailOnError);
}
