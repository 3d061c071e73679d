#pragma once
// Checks a development build runs at start-up (switch "-ide"): when the
// nutrient definitions database has changed since the built-in rows were last
// written from it, offer to write them again.

#include <QString>

namespace DevelopmentChecks {

// The definitions database's last-modified time, as the text stored under
// "NutLastModifiedDate". A missing file raises error 53.
QString DefinitionsFileTime(const QString& definitionsPath);
// The time stored by the last generation; "0" when none was stored.
QString StoredDefinitionsTime();
// Stores the time; error 75 when the settings cannot be written.
void StoreDefinitionsTime(const QString& fileTime);

// When the file's time differs from the stored one, asks whether to
// generate; on Yes loads the catalogue from the file, writes the rows into
// rowsFolder (empty: the program folder's "LoadNutrients"), stores the
// file's time and says so. True when it generated:
// the program then ends, for the developer to rebuild with the new rows.
// Errors reach the caller.
bool CheckNutrientDefinitions(const QString& definitionsPath, const QString& rowsFolder);

// The start-up step: nothing without "-ide"; otherwise the check on the
// program folder's definitions and its "LoadNutrients" folder. Errors are
// reported to the central handler. True when the program must end now
// (exit code 0).
bool RunAtStartup();

}  // namespace DevelopmentChecks
