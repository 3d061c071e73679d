#pragma once
// Where the report options of a template live: the per-database user
// settings under "Printing\" and the template id (and "\" and a group),
// or the same under a variant key ("LABEL") that is read over the plain
// one and is the only one written. The report control and the report
// designer read and write them through here, so both agree on every path.

#include <QString>

#include <cstdint>

class DBCC;

namespace ReportSettings {

// "Printing" (or the variant), "\" the template id, and "\" the group
// when one is given.
QString Section(const QString& regKey, int32_t templateId, const QString& group);
// The plain value, then the variant's over it when a variant is given; a
// missing or unreadable value gives the default.
QString Get(DBCC& db, const QString& regKey, int32_t templateId, const QString& group, const QString& key,
            const QString& Default, int type);
void Save(DBCC& db, const QString& regKey, int32_t templateId, const QString& group, const QString& key,
          const QString& value);

}  // namespace ReportSettings
