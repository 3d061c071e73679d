#pragma once
// Key and mouse events as the controls' handlers take them: the desktop's
// key codes (65 for A, 13 for Enter, 112 for F1...), the shift bits (1 Shift,
// 2 Ctrl, 4 Alt), the mouse button bits (1 left, 2 right, 4 middle) and the
// pointer position in twips from the control's left and top edges.
//
// A handler receives the values by reference: setting the key code (or the
// character code) to 0 swallows the key, so the control never sees it.

#include <QObject>
#include <QPoint>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace ShiftBits {
constexpr int16_t Shift = 1;
constexpr int16_t Ctrl = 2;
constexpr int16_t Alt = 4;
}  // namespace ShiftBits

namespace MouseButtons {
constexpr int16_t Left = 1;
constexpr int16_t Right = 2;
constexpr int16_t Middle = 4;
}  // namespace MouseButtons

struct KeyArgs {
    int16_t KeyCode = 0;
    int16_t Shift = 0;
};

struct MouseArgs {
    int16_t Button = 0;
    int16_t Shift = 0;
    float X = 0.0f;
    float Y = 0.0f;
};

namespace InputArgs {

// The desktop key code of a key; 0 for a key that has none.
int16_t KeyCode(int qtKey);
int16_t ShiftOf(Qt::KeyboardModifiers modifiers);
int16_t ButtonsOf(Qt::MouseButtons buttons);
KeyArgs FromKeyEvent(const QKeyEvent& event);
// The character a key press types (its code unit); 0 when it types none.
int16_t KeyAscii(const QKeyEvent& event);
// A press or release carries the button that changed, a move the buttons
// held. The position is measured from the origin's edges (the widget the
// event came to when none is given).
MouseArgs FromMouseEvent(const QMouseEvent& event, const QWidget* receiver, const QWidget* origin = nullptr);

}  // namespace InputArgs

// Hands the key and mouse events of a widget to a control's handlers before
// the widget sees them. Keys whose code a handler set to 0 are swallowed; a
// character code changed to another character types that one instead.
class InputRelay : public QObject {
    Q_OBJECT
public:
    // Positions are measured from origin's edges (the watched widget's when null).
    explicit InputRelay(QWidget* watched, const QWidget* origin = nullptr);

    std::function<void(KeyArgs&)> OnKeyDown;
    std::function<void(KeyArgs&)> OnKeyUp;
    std::function<void(int16_t& keyAscii)> OnKeyPress;
    std::function<void(MouseArgs&)> OnMouseDown;
    std::function<void(MouseArgs&)> OnMouseMove;
    std::function<void(MouseArgs&)> OnMouseUp;
    std::function<void(MouseArgs&)> OnDblClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool KeyDown(QObject* watched, QKeyEvent* event);
    bool KeyUp(QKeyEvent* event);
    bool Mouse(QObject* watched, QMouseEvent* event);

    const QWidget* m_origin;
    bool m_retyping = false;
};
