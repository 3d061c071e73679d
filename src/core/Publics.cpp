/*
 * Finds controls of a window by name and type, holds the shared food name lists, and sends
 * simulated keystrokes. Sendkeys2 moves the focus, has ParseKeys turn the key string into strokes,
 * posts them to the focused widget and ends with Pause, which gives the event loop a turn. The
 * parser works through the string with one index that its helper for braces also advances, and any
 * malformed string ends in a KvError. The lists live in one static object, so callers of
 * FoodNamesList work on the same data.
 */
#include "core/Publics.h"

#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QThread>
#include <QWidget>

namespace Publics {

namespace {

const QString kDBCC = QStringLiteral("DBCC");
const QString kDocumentControl = QStringLiteral("DocumentControl");

using GlobalX::SameText;

// The control matched by type name and name, its type checked: a control
// that bears the type name but is not of that class (or one derived from
// it) is an assertion failure with the tag made from the prefix. This layer
// knows the later layers' controls by their class names only, which the
// meta-object system checks along the class chain.
QObject* FindControlOfType(const QObject* window, const QString& name, const QString& typeName,
                           const QString& tagPrefix, bool withNames)
{
    // The first control with both type name and name decides: if its class is wrong the search
    // ends with null, even if a later one would fit.
    for (QObject* item : ControlInfo::Controls(window)) {
        if (!SameText(ControlInfo::TypeName(item), typeName) || !IsNamed(item, name))
            continue;
        if (item->inherits(typeName.toLatin1().constData()))
            return item;
        // The tag is the prefix and the error number; withNames appends the control's type name
        // and object name, each after a colon.
        QString tag = tagPrefix + QString::number(ErrNo::TypeMismatch);
        if (withNames)
            tag += QLatin1Char(':') + ControlInfo::TypeName(item) + QLatin1Char(':') + item->objectName();
        WER::Assert(false, tag);
        return nullptr;
    }
    return nullptr;
}

[[noreturn]] void RaiseBadKeys(const QString& keys)
{
    throw KvError(ErrNo::InvalidCall, QStringLiteral("Publics"),
                  QStringLiteral("Invalid procedure call or argument: keys \"%1\"").arg(keys));
}

// Built once, on first use. The names are in upper case because ParseBraced looks them up that
// way, so "{left}" and "{LEFT}" are the same key.
const QHash<QString, int>& NamedKeys()
{
    static const QHash<QString, int> keys = [] {
        QHash<QString, int> k{
            {QStringLiteral("BACKSPACE"), Qt::Key_Backspace}, {QStringLiteral("BS"), Qt::Key_Backspace},
            {QStringLiteral("BKSP"), Qt::Key_Backspace},      {QStringLiteral("BREAK"), Qt::Key_Pause},
            {QStringLiteral("CAPSLOCK"), Qt::Key_CapsLock},   {QStringLiteral("DELETE"), Qt::Key_Delete},
            {QStringLiteral("DEL"), Qt::Key_Delete},          {QStringLiteral("DOWN"), Qt::Key_Down},
            {QStringLiteral("END"), Qt::Key_End},             {QStringLiteral("ENTER"), Qt::Key_Return},
            {QStringLiteral("ESC"), Qt::Key_Escape},          {QStringLiteral("HELP"), Qt::Key_Help},
            {QStringLiteral("HOME"), Qt::Key_Home},           {QStringLiteral("INSERT"), Qt::Key_Insert},
            {QStringLiteral("INS"), Qt::Key_Insert},          {QStringLiteral("LEFT"), Qt::Key_Left},
            {QStringLiteral("NUMLOCK"), Qt::Key_NumLock},     {QStringLiteral("PGDN"), Qt::Key_PageDown},
            {QStringLiteral("PGUP"), Qt::Key_PageUp},         {QStringLiteral("PRTSC"), Qt::Key_Print},
            {QStringLiteral("RIGHT"), Qt::Key_Right},         {QStringLiteral("SCROLLLOCK"), Qt::Key_ScrollLock},
            {QStringLiteral("TAB"), Qt::Key_Tab},             {QStringLiteral("UP"), Qt::Key_Up},
            {QStringLiteral("ADD"), Qt::Key_Plus},            {QStringLiteral("SUBTRACT"), Qt::Key_Minus},
            {QStringLiteral("MULTIPLY"), Qt::Key_Asterisk},   {QStringLiteral("DIVIDE"), Qt::Key_Slash},
        };
        for (int f = 1; f <= 16; ++f)
            k.insert(QStringLiteral("F%1").arg(f), Qt::Key_F1 + f - 1);
        return k;
    }();
    return keys;
}

// Letters get the key code of their upper case whatever the case typed; other characters use their
// own code. With Ctrl or Alt the text stays empty, so the stroke acts as a shortcut and types
// nothing. Thus "a" gives Key_A with text "a", "+a" gives Key_A with "A", "^a" gives Key_A without
// text, and "+1" still types "1".
KeyStroke CharStroke(QChar c, int modifiers)
{
    KeyStroke stroke;
    stroke.modifiers = modifiers;
    const QChar upper = c.toUpper();
    if (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z'))
        stroke.key = Qt::Key_A + (upper.unicode() - u'A');
    else
        stroke.key = c.unicode();
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        stroke.text = (modifiers & Qt::ShiftModifier) ? QString(upper) : QString(c);
    return stroke;
}

KeyStroke KeyStrokeOf(int key, int modifiers)
{
    KeyStroke stroke;
    stroke.key = key;
    stroke.modifiers = modifiers;
    // These two carry the text a real key press would bring; the other named keys have none.
    if (key == Qt::Key_Return)
        stroke.text = QStringLiteral("\r");
    else if (key == Qt::Key_Tab)
        stroke.text = QStringLiteral("\t");
    return stroke;
}

// "{name}", "{name count}" or a braced special character, starting after "{".
void ParseBraced(const QString& keys, qsizetype& i, int modifiers, QList<KeyStroke>& out)
{
    // On entry i is the first character after "{"; on return it is just past the closing "}",
    // where ParseKeys goes on. Searching from i + 1 means that "{}" alone has no closing brace and
    // is refused.
    qsizetype close = keys.indexOf(QLatin1Char('}'), i + 1);  // "{}}" names "}"
    if (close < 0)
        RaiseBadKeys(keys);
    const QString body = keys.mid(i, close - i);
    i = close + 1;
    QString name = body;
    int count = 1;
    const qsizetype blank = body.lastIndexOf(QLatin1Char(' '));
    // A blank in first place is the key itself, not a separator: "{ }" types one space, "{LEFT 3}"
    // gives three Left strokes and "{  3}" three spaces. A count of 0 adds nothing.
    if (blank > 0) {
        bool ok = false;
        count = body.mid(blank + 1).toInt(&ok);
        if (!ok || count < 0)
            RaiseBadKeys(keys);
        name = body.left(blank);
    }
    if (name.isEmpty())
        RaiseBadKeys(keys);
    const auto named = NamedKeys().constFind(name.toUpper());
    for (int n = 0; n < count; ++n) {
        if (named != NamedKeys().constEnd())
            out.append(KeyStrokeOf(*named, modifiers));
        else if (name.size() == 1)
            out.append(CharStroke(name.at(0), modifiers));
        else
            RaiseBadKeys(keys);
    }
}

void PostStroke(QWidget* target, const KeyStroke& stroke)
{
    const auto modifiers = Qt::KeyboardModifiers(stroke.modifiers);
    // The event queue takes ownership of posted events. They are delivered only when events are
    // next processed, so the target has not seen the keys when this returns.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, stroke.key, modifiers, stroke.text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, stroke.key, modifiers, stroke.text));
}

}  // namespace

FoodNameArrays& FoodNamesList()
{
    static FoodNameArrays arrays;
    return arrays;
}

void ClearFoodNamesList()
{
    FoodNameArrays& list = FoodNamesList();
    list.names.clear();
    list.ids.clear();
    list.FolderNames.clear();
    list.DSNames.clear();
    list.records.clear();
    list.DocStatus = QList<int32_t>{0};
}

// Leaves each list it sets with one blank element at index 0, unlike ClearFoodNamesList, which
// empties the lists apart from DocStatus.
void InitGlobalArrays()
{
    DebugMod::Proc trace(1040100);
    FoodNameArrays& a = FoodNamesList();
    a.names = QStringList{QString()};
    a.ids = QStringList{QString()};
    a.FolderNames = QStringList{QString()};
    a.DSNames = QStringList{QString()};
    a.DocStatus = QList<int32_t>{0};
    a.IconIds = QList<int32_t>{0};
    a.records = QList<FoodNameRecord>{FoodNameRecord{}};
}

bool IsNamed(const QObject* control, const QString& name)
{
    DebugMod::Proc trace(1040200);
    return control && SameText(control->objectName(), name);
}

bool IsBrokenCollection(const QObject* window)
{
    DebugMod::Proc trace(1040300);
    return window == nullptr;
}

QObject* FindDBCCByName(const QObject* window, const QString& name)
{
    DebugMod::Proc trace(1040400);
    if (name.isEmpty())
        return nullptr;
    return FindControlOfType(window, name, kDBCC, QStringLiteral("PU878-"), true);
}

QObject* FindDocumentControlByName(const QObject* window, const QString& name)
{
    DebugMod::Proc trace(1040500);
    if (name.isEmpty() || IsBrokenCollection(window))
        return nullptr;
    return FindControlOfType(window, name, kDocumentControl, QStringLiteral("PU875-"), false);
}

// An empty typeName accepts a control of any type. The type is compared by name only, without the
// class check and assertion of the two searches above.
QObject* FindControlByName(const QObject* window, const QString& name, const QString& typeName)
{
    DebugMod::Proc trace(1040600);
    if (name.isEmpty())
        return nullptr;
    for (QObject* item : ControlInfo::Controls(window)) {
        if ((typeName.isEmpty() || SameText(ControlInfo::TypeName(item), typeName)) && IsNamed(item, name))
            return item;
    }
    return nullptr;
}

// Zero means a random wait, RandomInt(1000) + 10 milliseconds; a negative value is taken as no
// wait. The sleep blocks the calling thread, so events get their turn only before and after it.
void Pause(int32_t milliseconds)
{
    DebugMod::Proc trace(1040700);
    DebugMod::SafeDoEvents();
    // A negative wait would be an endless one.
    const int32_t wait = milliseconds == 0 ? GlobalX::RandomInt(1000) + 10 : std::max(milliseconds, 0);
    QThread::msleep(static_cast<unsigned long>(wait));
    DebugMod::SafeDoEvents();
}

// A modifier sign holds for the next key or group only: "^(ab)c" gives Ctrl+A, Ctrl+B and a plain
// c. Inside a group further signs add to the group's own, so "+(a%b)" gives Shift+A and
// Shift+Alt+B. Bad input throws, so a caller never gets half a list.
QList<KeyStroke> ParseKeys(const QString& keys)
{
    DebugMod::Proc trace(1040900);
    QList<KeyStroke> out;
    int pending = 0;      // modifiers waiting for the next key or group
    int groupMods = 0;    // modifiers held through a bracketed group
    bool inGroup = false;
    for (qsizetype i = 0; i < keys.size();) {
        const QChar c = keys.at(i);
        const int held = pending | groupMods;
        if (c == QLatin1Char('+') || c == QLatin1Char('^') || c == QLatin1Char('%')) {
            // Signs add up until a key uses them: "^+a" is Ctrl+Shift+A.
            pending |= c == QLatin1Char('+') ? Qt::ShiftModifier
                     : c == QLatin1Char('^') ? Qt::ControlModifier
                                             : Qt::AltModifier;
            ++i;
            continue;
        }
        if (c == QLatin1Char('(')) {
            if (inGroup)
                RaiseBadKeys(keys);
            inGroup = true;
            // The waiting modifiers move to the group, where they outlast the reset after each
            // key. Groups do not nest, so one variable is enough.
            groupMods = pending;
            pending = 0;
            ++i;
            continue;
        }
        if (c == QLatin1Char(')')) {
            // A sign directly before ")" has no key to act on, as in "(a+)".
            if (!inGroup || pending)
                RaiseBadKeys(keys);
            inGroup = false;
            groupMods = 0;
            ++i;
            continue;
        }
        if (c == QLatin1Char('{')) {
            ++i;
            ParseBraced(keys, i, held, out);
        } else if (c == QLatin1Char('~')) {
            out.append(KeyStrokeOf(Qt::Key_Return, held));
            ++i;
        } else if (c == QLatin1Char('}') || c == QLatin1Char('[') || c == QLatin1Char(']')) {
            // These characters must be braced to be typed, as in "{]}".
            RaiseBadKeys(keys);
        } else {
            out.append(CharStroke(c, held));
            ++i;
        }
        // Reached only after a key was added; the signs and brackets above skip it with continue,
        // which keeps their modifiers waiting.
        pending = 0;
    }
    // Refuses a group left open, as in "(ab", and a trailing sign, as in "a+".
    if (inGroup || pending)
        RaiseBadKeys(keys);
    return out;
}

void Sendkeys2(const QString& keys, QWidget* control)
{
    DebugMod::Proc trace(1040800);
    if (control) {
        if (!control->isEnabled() || !control->isVisible()) {
            GlobalX::ShowInfo(QStringLiteral("Unable to set focus to: ") + control->objectName()
                              + QStringLiteral(" in Sendkeys2"));
            return;
        }
        control->activateWindow();
        control->setFocus(Qt::OtherFocusReason);
        // Lets the window activation and focus change be handled before the focus widget is read
        // below.
        DebugMod::SafeDoEvents();
    }
    DebugMod::MarkLine(1040801);
    // The keys go to whatever has the focus now, which need not be the control itself; the control
    // is used only when nothing has the focus.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = control;
    try {
        // The whole string is parsed before the first stroke is posted, so bad keys send nothing.
        // It is parsed even without a target, so the error still shows up.
        const QList<KeyStroke> strokes = ParseKeys(keys);
        if (target) {
            for (const KeyStroke& stroke : strokes)
                PostStroke(target, stroke);
        }
    } catch (const KvError&) {
        // With a control given, bad keys are dropped quietly and the pause still follows; without
        // one the caller gets the error.
        if (!control)
            throw;
    }
    // The strokes are only queued so far; the pause processes events before and after its random
    // wait.
    Pause(0);
}

}  // namespace Publics
