#pragma once
// The link of a food database to an outside recipe or catering system, as
// the database control reaches it. The links live with the imports, above
// the controls, so the link layer registers its opener at start-up
// (DatabaseLinkOpener); tests register a recording link. The database
// control makes a new link object for every question and drops it after:
// a link keeps no state between calls.
//
// While no link is registered, the control answers that its database is
// not linked.

#include "core/Registered.h"

#include <QString>

class DBCC;
class QWidget;

class DatabaseLink
{
public:
    virtual ~DatabaseLink() = default;

    // Whether the control's database is linked to an outside system.
    virtual bool IsLinked(DBCC& db) = 0;
    // The outside system's name for the user; "" when not linked.
    virtual QString LinkName(DBCC& db) = 0;
    // Whether the link may bring the outside system's changes in by itself
    // when the database opens.
    virtual bool CanAutoSynchronise(DBCC& db) = 0;
    // Brings the outside system's changes into the database: the recently
    // changed records, or all of them with IsUpdateAll. isnewingredient
    // comes back True when ingredients were added that are not mapped to
    // foods yet; hWnd is the caller's window, when it gives one.
    virtual void Synchronise(DBCC& db, bool IsUpdateAll, bool& isnewingredient, QWidget* hWnd) = 0;
};

using DatabaseLinkOpener = Registered<DatabaseLink>;
