#pragma once
// The CREATE TABLE statements of the databases the build tools write. Each
// column is declared by the access layer's own column clause for its DAO
// type, so a shipped table reads back exactly as one the program made: a
// Memo keeps "007" as text, text compares without regard to case, a Text
// refuses more than its length, a Boolean is never Null.

#include "db/AccessSql.h"
#include "db/DaoTypes.h"

#include <initializer_list>
#include <string>

namespace JetTables {

struct Column {
    const char* name;
    int type;           // DaoType
    int size = 0;       // Text: its length
    bool required = false;
};

inline std::string Declaration(const Column& column)
{
    return AccessSql::ColumnClause(QString::fromUtf8(column.name), column.type, column.size, false, column.required)
        .toStdString();
}

// constraints: table constraints after the columns ("PRIMARY KEY (ID)").
template <typename Columns>
std::string CreateTable(const std::string& table, const Columns& columns, const std::string& constraints = {})
{
    std::string sql;
    for (const Column& column : columns)
        sql += (sql.empty() ? "CREATE TABLE " + table + " (" : std::string(", ")) + Declaration(column);
    if (!constraints.empty())
        sql += ", " + constraints;
    return sql + ")";
}

inline std::string CreateTable(const std::string& table, std::initializer_list<Column> columns,
                               const std::string& constraints = {})
{
    return CreateTable<std::initializer_list<Column>>(table, columns, constraints);
}

}  // namespace JetTables
