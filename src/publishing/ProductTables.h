#pragma once
// What the product database run reads of the imaging project's tables,
// checked before it is read: a project without a column the run needs is
// refused with an error that names the table and the column, before any
// output is made.

#include <QString>
#include <QStringList>
#include <QVariant>

class MyDatabase;
class MyRecordset;

namespace ProductTables {

// The error a missing column raises.
constexpr int kMissingColumn = 3265;
extern const QString kErrorSource;

// Raises kMissingColumn naming the first of the columns the recordset lacks.
void RequireColumns(MyRecordset& rows, const QString& table, const QStringList& columns);

// The text of a GTIN as a table holds it: the digits of a whole number or
// of a text of digits without leading zeros, the trimmed text otherwise;
// "" for Null.
QString GtinText(const QVariant& value);

}  // namespace ProductTables
