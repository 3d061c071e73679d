#pragma once
// The state of a database file a user gives the program, and the one
// sentence that tells it. Every way a file comes in (the window's open,
// Import > Kalorvane Database, the batch runs, the label database of the
// labelling publishing, the permissions database of "-sync") tells a file
// that is no database, a damaged file, a food database whose Properties row
// cannot be read and a file another program holds in these words, before
// it lists or writes anything of it.

#include <QString>

namespace DatabaseFileState {

enum class Kind {
    Fine,
    Foreign,            // no database file of the engine, or another program's tables
    Damaged,            // the engine's whole-file check fails
    PropertiesDamaged,  // a food database whose Properties row cannot be read
    Held,               // another program holds it
};

// What the caller does with the file: reads it (a hold that still lets
// readers in is no obstacle), or writes it (any hold is).
enum class Use { Read, Write };

struct State {
    Kind kind = Kind::Fine;
    // The sentence naming the file; "" when it is fine.
    QString sentence;
    bool IsFine() const { return kind == Kind::Fine; }
};

// A database file of the program that is no food database (a label
// database, a permissions database): no database file at all, damaged, or
// held. Its tables are its reader's to check. path: the file as it is
// opened; name: how the sentence names it (path when empty). A file that
// does not exist or cannot be read is left to the caller's own open.
State OfDatabase(const QString& path, Use use, const QString& name = QString());
// A food database: as OfDatabase, then another program's tables
// (DBClass::NotAValidKalorvaneDatabase, as the window's open says it), or a
// Properties row that cannot be read (DBClass::PropertiesDamage).
State OfFoodDatabase(const QString& path, Use use, const QString& name = QString());

// The sentences, for the ways that meet the state on the way (a read of
// the window's open that walks into a damaged page, a hold met mid-run).
// "The file <name> is not a Kalorvane database."
QString ForeignSentence(const QString& name);
// "The database <name> is damaged: part of the file cannot be read."
QString DamagedSentence(const QString& name);
// "The database <name> is in use by another program: close it there and try again."
QString HeldSentence(const QString& name);

}  // namespace DatabaseFileState
