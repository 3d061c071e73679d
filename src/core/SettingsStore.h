#pragma once
// The store that stands where the program's settings always lived: a tree of
// keys holding named text values, one tree per scope. Each scope is an INI
// file read and written through QSettings; the key path's "\" separates the
// levels of the tree.
//
// Keys and value names compare ignoring case, like the registry they stand
// for. A "/" or "\" inside a value name (a file path used as a name) is kept,
// escaped, so the name round-trips. The machine scope is read only: an
// installer or an administrator writes it.

#include <QString>
#include <QVariant>

namespace SettingsStore {

enum class Scope {
    User,     // the user's own settings: read and written
    Machine,  // settings for every user of the machine: read only
};

// What a stored value is.
enum class ValueKind {
    Missing,
    Text,
    Number,  // a whole number (hand-written stores may hold one)
    Other,   // a list or binary value: not a setting this program wrote
};

struct StoredValue {
    ValueKind kind = ValueKind::Missing;
    QVariant value;  // QString for Text, int for Number
};

// The INI file of a scope. The user's lives in the user's config folder, the
// machine's at the same place under the system config folder.
QString FilePath(Scope scope);
// Points a scope at another file (tests, and the fall-back after a failed
// write); an empty path restores the standard place.
void SetFilePath(Scope scope, const QString& path);

// Reads a value under a key path such as "SOFTWARE\Tarvo Software\Kalorvane\7\General".
StoredValue Read(Scope scope, const QString& keyPath, const QString& valueName);
// Writes a text value into the user scope, creating the keys on the way.
// False when the file could not be written.
bool Write(const QString& keyPath, const QString& valueName, const QString& text);

// Escaping of one key level or value name: "%", "/" and "\" become %25, %2F
// and %5C, so that neither separator can split it.
QString EscapeName(const QString& name);
QString UnescapeName(const QString& name);

}  // namespace SettingsStore
