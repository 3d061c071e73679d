#include "labelling/DocumentColumnValues.h"

#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

namespace DocumentColumnValues {

QStringList Read(DBClass& db, const QString& sql, const QString& field)
{
    // The engine takes a query of a column that is not there for a damaged
    // file: a database older than the column is asked nothing.
    if (!GlobalDBFunctions::FieldExists(db.DB()->TableDefs().Item(QStringLiteral("Documents")), field))
        return {};
    QStringList values;
    const auto rs = db.OpenRecordset(sql, 0);
    for (; !rs->IsEOF(); rs->MoveNext())
        values.append(GlobalX::NullToEmpty(rs->FValue(field)));
    rs->CloseRS();
    return values;
}

}  // namespace DocumentColumnValues
