#pragma once
// Small routines the windows and controls share: finding a control by name
// among a window's controls (controls bound to another control by its name
// use this), the shared food-name list, pausing with events let through, and
// sending keystrokes (the developer's automatic test routines).
//
// A window's controls are its widgets, timers and non-visual controls such
// as the database control, at any depth (ControlInfo::Controls); a control's
// name is its objectName and its type name its class name.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class QObject;
class QWidget;

namespace Publics {

// One food of the list as a whole: the entries of the six arrays at one index.
struct FoodNameRecord {
    QString name;
    QString id;
    QString FolderName;
    QString DSName;
    int32_t DocStatus = 0;
    int32_t IconId = 0;
};

// The food-name list of the open database and the data sources, as parallel
// arrays and an array of records; the food database fills them from index 1.
struct FoodNameArrays {
    QStringList names;
    QStringList ids;
    QStringList FolderNames;
    QStringList DSNames;
    QList<int32_t> DocStatus;
    QList<int32_t> IconIds;
    QList<FoodNameRecord> records;
};
FoodNameArrays& FoodNamesList();
// Leaves each of the six arrays and the records with the single empty entry 0.
void InitGlobalArrays();
// Empties the list so that its next use builds it again (the program's
// database changed).
void ClearFoodNamesList();

// True when the object's name equals the name, ignoring case.
bool IsNamed(const QObject* control, const QString& name);
// True when the window's controls cannot be read (no window).
bool IsBrokenCollection(const QObject* window);
// The database control (class DBCC) of that name, or nullptr; the caller
// takes it as a DBCC with qobject_cast. A control of that type name that is
// not a DBCC is a fatal assertion ("PU878-13:<type>:<name>").
QObject* FindDBCCByName(const QObject* window, const QString& name);
// The document host control (class DocumentControl) of that name, or
// nullptr; one of that type name that is not one is fatal ("PU875-13").
QObject* FindDocumentControlByName(const QObject* window, const QString& name);
// The first control of that name and, when one is given, of that type name.
QObject* FindControlByName(const QObject* window, const QString& name, const QString& typeName = QString());

// Lets events run, waits, lets events run again; 0 waits a random 10 to
// 1010 milliseconds.
void Pause(int32_t milliseconds);
// Gives the control the focus and sends it the keystrokes, written as the
// program's test scripts write them: "abc", "~" Enter, "+" Shift, "^" Ctrl,
// "%" Alt (for the next key or a group in brackets), "{TAB}", "{DOWN 3}",
// "{F2}", "{+}". Does not wait for them to be handled.
void Sendkeys2(const QString& keys, QWidget* control);

// One keystroke of a parsed script.
struct KeyStroke {
    int key = 0;
    int modifiers = 0;  // Qt::KeyboardModifiers
    QString text;
};
// Raises error 5 for a script that is not well formed.
QList<KeyStroke> ParseKeys(const QString& keys);

}  // namespace Publics
