#pragma once
// The copy a repair makes of a database file whose pages the engine cannot
// walk: the schema whole, every table that reads copied as it is, and the
// rows of a table whose tree is damaged (its first page overwritten, say)
// read from the table's pages one by one, as the file's format lays them out.

#include "db/DaoErrors.h"

#include <QString>

namespace TableSalvage {

// Writes the copy of the damaged file at target (which must not exist, or
// be empty); the error that stopped it, number 0 when the copy is made.
// Rows whose pages are lost with the damage are not in it.
DaoErr::Mapped CopyInto(const QString& damaged, const QString& target);

}  // namespace TableSalvage
