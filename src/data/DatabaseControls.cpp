/*
 * Holds unowned pointers in a function-local static that is created on first use, so a control can
 * register at whatever point of start-up it is made.
 */
#include "data/DatabaseControls.h"

namespace DatabaseControls {

namespace {

QVector<DatabaseControlEntry*>& List()
{
    static QVector<DatabaseControlEntry*> list;
    return list;
}

}  // namespace

void Add(DatabaseControlEntry* control)
{
    if (!control || List().contains(control))
        return;
    const qsizetype empty = List().indexOf(nullptr);
    if (empty >= 0)
        List()[empty] = control;
    else
        List().append(control);
}

void Remove(DatabaseControlEntry* control)
{
    const qsizetype at = List().indexOf(control);
    // Nulling in place keeps the other entries' numbers.
    if (control && at >= 0)
        List()[at] = nullptr;
}

const QVector<DatabaseControlEntry*>& Entries()
{
    return List();
}

}  // namespace DatabaseControls
