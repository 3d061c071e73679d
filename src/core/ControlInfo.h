#pragma once
// What the program reads of any control: its type name, its Tag, the
// controls a window holds, and the few kinds the styling routines treat
// alike. A control's name is its objectName.

#include <QList>
#include <QString>

class QColor;
class QFont;
class QObject;
class QWidget;

namespace ControlInfo {

// The class name without its namespace ("DBCC", "QLabel").
QString TypeName(const QObject* control);

// The free text every control carries: the dynamic property "Tag".
QString Tag(const QObject* control);
void SetTag(QObject* control, const QString& tag);

// A control's place in a control array (several controls of one name): the
// dynamic property "Index"; -1 when it has none.
int Index(const QObject* control);
void SetIndex(QObject* control, int index);

// Every control of the window at any depth, in creation order: its widgets,
// its timers and its non-visual controls (NonVisualControl). The window
// itself is not among them.
QList<QObject*> Controls(const QObject* window);
// The controls of that name (ignoring case), ordered by Index.
QList<QWidget*> ControlArray(const QObject* window, const QString& name);

// Labels; pictures are shown in labels too.
bool IsLabel(const QObject* control);
// Line edits, text edits and plain text edits.
bool IsTextBox(const QObject* control);
bool IsLockedTextBox(const QObject* control);
bool IsCheckBox(const QObject* control);
bool IsTimer(const QObject* control);

// The colour a control paints its background with, and the way to change it
// (the control then fills its background itself).
QColor BackColour(const QWidget* control);
void SetBackColour(QWidget* control, const QColor& colour);
// The colour of a label's or text box's text.
void SetForeColour(QWidget* control, const QColor& colour);

// Gives the window the font's face and style, and every control it holds too.
void ApplyFontToAll(QWidget* window, const QFont& font);

}  // namespace ControlInfo
