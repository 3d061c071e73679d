#pragma once
// The program-wide list of database controls: every control that binds a
// form to a food database puts itself here when it is made and takes itself
// out when it goes. The food database finds the control bound to its own
// path through it, to hand that control to the documents it opens.
//
// Entries are numbered from 0; a control that went leaves an empty entry,
// which the next control to come takes.

#include <QString>
#include <QVector>

class DatabaseControlEntry
{
public:
    virtual ~DatabaseControlEntry() = default;
    // The path of the database the control is bound to; "" when none.
    virtual QString databasepath() const = 0;
};

namespace DatabaseControls {

// Puts the control into the first empty entry, else at the end; a control
// already listed is not listed twice.
void Add(DatabaseControlEntry* control);
// Empties the control's entry.
void Remove(DatabaseControlEntry* control);
// The entries, empty ones included.
const QVector<DatabaseControlEntry*>& Entries();

}  // namespace DatabaseControls
