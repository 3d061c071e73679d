// The schema a database takes from another, which serves as its model.

#include "db/MyDatabase.h"

#include "core/DebugMod.h"
#include "db/DaoErrors.h"
#include "db/EngineConnection.h"
#include "db/TableSchema.h"

QStringList MyDatabase::AddSchemaOf(MyDatabase& model)
{
    DebugMod::Proc trace(2101240);
    CheckOpen(QStringLiteral("MYD2838740"));
    model.CheckOpen(QStringLiteral("MYD2838741"));
    CheckWritable(DaoErr::SourceDatabase);
    const QString main = QStringLiteral("main");
    const QStringList have = TableSchema::TableNames(*Connection(), main);
    QStringList added;
    for (const QString& name : TableSchema::TableNames(*model.Connection(), main)) {
        const TableSchema::Table wanted = TableSchema::Read(*model.Connection(), main, name);
        if (!have.contains(name, Qt::CaseInsensitive)) {
            TableSchema::Create(*this, wanted);
            added << name;
            continue;
        }
        // The table is read again only after a column was added to it: a
        // read per column of a wide table made the upgrade of an old file
        // spend most of its time parsing the same statement.
        TableSchema::Table table = TableSchema::Read(*Connection(), main, name);
        for (const TableSchema::Column& column : wanted.columns) {
            if (table.ColumnIndex(column.name) >= 0)
                continue;
            TableSchema::Column adding = column;
            if (adding.defaultValue.isEmpty())
                adding.required = false;
            TableSchema::AddColumn(*this, table, adding);
            added << name + QLatin1Char('.') + column.name;
            table = TableSchema::Read(*Connection(), main, name);
        }
    }
    return added;
}
