/*
 * Turns Qt key and mouse events into the codes, bits and twips the controls' handlers take, and
 * hands them over. The conversions keep no state; InputRelay filters one widget's events, converts
 * each, calls the matching callback when one is set and reads back what it left. A key press goes
 * to OnKeyDown first and to OnKeyPress after it, and either can stop it there, while mouse events
 * go on to the widget in every case.
 */
#include "platform/InputArgs.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWidget>

#include "platform/Twips.h"

namespace InputArgs {

namespace {

// Several Qt keys may share one code, as Return and Enter share 13, so the table can be searched
// only from the Qt key to the code.
struct KeyPair {
    int qtKey;
    int16_t code;
};

// Keys whose code does not follow from the letter and digit ranges.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},        {Qt::Key_Backtab, 9},   {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},    {Qt::Key_Enter, 13},     {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},       {Qt::Key_Pause, 19},     {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},     {Qt::Key_PageUp, 33},    {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36},      {Qt::Key_Left, 37},      {Qt::Key_Up, 38},       {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},      {Qt::Key_Print, 44},     {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},
    {Qt::Key_Help, 47},      {Qt::Key_Menu, 93},      {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},
    {Qt::Key_Minus, 109},    {Qt::Key_Period, 190},   {Qt::Key_Slash, 111},   {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145}, {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187}, {Qt::Key_Comma, 188},
    {Qt::Key_QuoteLeft, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_Backslash, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_Apostrophe, 222},
};

}  // namespace

int16_t KeyCode(int qtKey)
{
    // Qt numbers these keys by their ASCII codes, so the value passes through unchanged: Key_A is
    // 65.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<int16_t>(qtKey);
    // Qt numbers the function keys in a row, so F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<int16_t>(112 + (qtKey - Qt::Key_F1));
    for (const KeyPair& pair : kKeys) {
        if (pair.qtKey == qtKey)
            return pair.code;
    }
    // A key outside the ranges and the table, such as Key_Exclam, has no code. KeyDown then skips
    // OnKeyDown but still offers the character to OnKeyPress.
    return 0;
}

int16_t ShiftOf(Qt::KeyboardModifiers modifiers)
{
    int16_t shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ShiftBits::Shift;
    if (modifiers & Qt::ControlModifier)
        shift |= ShiftBits::Ctrl;
    if (modifiers & Qt::AltModifier)
        shift |= ShiftBits::Alt;
    return shift;
}

int16_t ButtonsOf(Qt::MouseButtons buttons)
{
    int16_t bits = 0;
    if (buttons & Qt::LeftButton)
        bits |= MouseButtons::Left;
    if (buttons & Qt::RightButton)
        bits |= MouseButtons::Right;
    if (buttons & Qt::MiddleButton)
        bits |= MouseButtons::Middle;
    return bits;
}

KeyArgs FromKeyEvent(const QKeyEvent& event)
{
    return KeyArgs{KeyCode(event.key()), ShiftOf(event.modifiers())};
}

int16_t KeyAscii(const QKeyEvent& event)
{
    const QString text = event.text();
    // The text is empty for keys such as the arrows, and two code units long for a character
    // beyond the 16-bit range; neither fits the one code a handler takes.
    if (text.size() != 1)
        return 0;
    const QChar typed = text.at(0);
    // Ctrl with a letter is the letter's control character (Ctrl+A is 1),
    // whether the platform gives the key's text as the letter or as that
    // character: a key filter that takes printable characters only lets
    // the box's own editing keys through either way.
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Ctrl together with Alt is left out because AltGr can arrive as that pair and types real
    // characters. The limit of 128 keeps the sum within 1 to 26: c becomes C, 67 - 65 + 1 = 3.
    // Text that is already the control character is no letter and is returned below as it is.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier) && typed.unicode() < 128 &&
        typed.isLetter())
        return static_cast<int16_t>(typed.toUpper().unicode() - u'A' + 1);
    return static_cast<int16_t>(typed.unicode());
}

MouseArgs FromMouseEvent(const QMouseEvent& event, const QWidget* receiver, const QWidget* origin)
{
    // Qt reports no single button for a move, and the held buttons of a release no longer include
    // the one let go, so each kind of event reads its own source.
    const bool held = event.type() == QEvent::MouseMove;
    QPointF at = event.position();
    // mapTo needs origin to be an ancestor of receiver.
    if (origin && receiver && origin != receiver)
        at = receiver->mapTo(origin, at);
    MouseArgs args;
    args.Button = ButtonsOf(held ? event.buttons() : Qt::MouseButtons(event.button()));
    args.Shift = ShiftOf(event.modifiers());
    args.X = static_cast<float>(Twips::FromPixels(at.x()));
    args.Y = static_cast<float>(Twips::FromPixels(at.y()));
    return args;
}

}  // namespace InputArgs

// The watched widget becomes the relay's parent and deletes it with itself. The origin is only
// pointed to, so it has to live as long as events arrive.
InputRelay::InputRelay(QWidget* watched, const QWidget* origin) : QObject(watched), m_origin(origin)
{
    watched->installEventFilter(this);
}

bool InputRelay::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return KeyDown(watched, static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
        return KeyUp(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return Mouse(watched, static_cast<QMouseEvent*>(event));
    default:
        return false;
    }
}

bool InputRelay::KeyDown(QObject* watched, QKeyEvent* event)
{
    // The replacement event sent below comes back through this same filter; without this exit its
    // character would be offered to the handlers a second time.
    if (m_retyping)
        return false;
    if (OnKeyDown) {
        KeyArgs args = InputArgs::FromKeyEvent(*event);
        if (args.KeyCode != 0) {
            OnKeyDown(args);
            if (args.KeyCode == 0)
                return true;
        }
    }
    // The character is read from the event and not from args, so a handler that changes the key
    // code to another nonzero value does not change what is typed.
    const int16_t typed = InputArgs::KeyAscii(*event);
    if (!OnKeyPress || typed == 0)
        return false;
    int16_t keyAscii = typed;
    OnKeyPress(keyAscii);
    if (keyAscii == 0)
        return true;
    if (keyAscii == typed)
        return false;
    // The handler changed the character: the widget is given that one.
    QKeyEvent retyped(QEvent::KeyPress, 0, event->modifiers(),
                      QString(QChar(static_cast<char16_t>(keyAscii))));
    // The event is sent synchronously, so it can live on the stack, and the guard resets the flag
    // even when the call throws. Returning true afterwards drops the original key, which would
    // otherwise type its character as well.
    QScopedValueRollback<bool> guard(m_retyping, true);
    QCoreApplication::sendEvent(watched, &retyped);
    return true;
}

bool InputRelay::KeyUp(QKeyEvent* event)
{
    if (!OnKeyUp)
        return false;
    KeyArgs args = InputArgs::FromKeyEvent(*event);
    if (args.KeyCode == 0)
        return false;
    OnKeyUp(args);
    return args.KeyCode == 0;
}

bool InputRelay::Mouse(QObject* watched, QMouseEvent* event)
{
    const std::function<void(MouseArgs&)>* handler = nullptr;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        handler = &OnMouseDown;
        break;
    case QEvent::MouseButtonDblClick:
        // Without a double click handler the second press counts as an ordinary press, so a
        // control that sets only OnMouseDown sees both presses.
        handler = OnDblClick ? &OnDblClick : &OnMouseDown;
        break;
    case QEvent::MouseMove:
        handler = &OnMouseMove;
        break;
    default:
        handler = &OnMouseUp;
        break;
    }
    if (*handler) {
        const auto* receiver = static_cast<const QWidget*>(watched);
        MouseArgs args = InputArgs::FromMouseEvent(*event, receiver, m_origin ? m_origin : receiver);
        (*handler)(args);
    }
    return false;
}
