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

// The stored switch of a report section: the designer's item text (or
// the report's own name of it) without its dashes and outer blanks, so
// "- EAR" and "EAR" are one setting.
QString SectionKey(const QString& text);

// The printer is the user's, not the database's: "DeviceName" of the
// per-user section "Printing" (and "\" the group), read first, then the
// variant's, which wins and is the only one written.
QString GetPrinter(const QString& regKey, const QString& group, const QString& key, const QString& Default, int type);
void SavePrinter(const QString& regKey, const QString& group, const QString& key, const QString& value);

}  // namespace ReportSettings
