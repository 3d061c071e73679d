#pragma once
// The records document of a recordset: the JSON writer's form for rows
// (as JSONReader::RowsToJSON writes a delimited text), kept here because
// the runtime layer knows no recordsets.

#include <QString>

class MyRecordset;

// From the current row to the end, each row a record of its fields' names
// and values as text (empty for Null, escaped as record values), moving
// the recordset past them. "null" for a closed recordset or one at its
// beginning or end; "" when reading fails.
QString RecordsetToJSON(MyRecordset& rs);
