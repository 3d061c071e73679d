#pragma once
// Push buttons, check boxes and option buttons in the graphical style (a
// picture on the button). Made themed with MakeXPButtonMod::MakeXPButton,
// a graphical button paints itself as a styled push button for its state
// (normal, hot under the mouse, pressed or checked, disabled, default)
// while keeping its pictures: the down picture while checked or pressed,
// the disabled picture (or the normal one drawn flat) while disabled.
//
// Buttons stay standard under the "-ide" switch, when the desktop's styles
// are not active, and in the standard style (Style 0).

#include <QAbstractButton>
#include <QPixmap>

#include <cstdint>

class XPButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Kind { PushButton, CheckBox, OptionButton };
    // The push-button faces of the style, by state.
    enum ThemeState : int32_t { Normal = 1, Hot = 2, Pressed = 3, Disabled = 4, Defaulted = 5 };
    // What the themed painting shows now.
    struct Look {
        ThemeState state;
        QPixmap picture;
        bool flatPicture;  // drawn as a one-colour shape
        QColor captionColour;
    };

    explicit XPButton(Kind kind, QWidget* parent = nullptr);

    Kind ButtonKind() const { return m_kind; }
    // 0 standard, 1 graphical.
    int32_t Style() const { return m_style; }
    void SetStyle(int32_t style);
    // A checked box or a selected option button.
    bool Value() const { return isChecked(); }
    void SetValue(bool value) { setChecked(value); }
    QPixmap Picture() const { return m_picture; }
    void SetPicture(const QPixmap& picture);
    QPixmap DownPicture() const { return m_downPicture; }
    void SetDownPicture(const QPixmap& picture);
    QPixmap DisabledPicture() const { return m_disabledPicture; }
    void SetDisabledPicture(const QPixmap& picture);
    // With the mask colour, the picture's pixels of that colour are not drawn.
    bool UseMaskColor() const { return m_useMaskColor; }
    void SetUseMaskColor(bool use);
    int32_t MaskColor() const { return m_maskColor; }
    void SetMaskColor(int32_t colour);

    bool Themed() const { return m_themed; }
    Look CurrentLook() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend void SetXPButtonThemed(XPButton* button, bool themed);
    void PaintThemed(QPainter& painter);
    void PaintStandard(QPainter& painter);

    Kind m_kind;
    int32_t m_style = 0;
    QPixmap m_picture;
    QPixmap m_downPicture;
    QPixmap m_disabledPicture;
    bool m_useMaskColor = false;
    int32_t m_maskColor = 0xC0C0C0;
    bool m_themed = false;
};

namespace MakeXPButtonMod {

// Paints the button themed from now on, when it is graphical and styles are
// in force (never under "-ide").
void MakeXPButton(XPButton* button);
// Back to the standard look.
void UnmakeXPButton(XPButton* button);
// Draws the picture (or the part from srcX, srcY; a source size of 0 means
// the whole) into the rectangle, pixels of the mask colour left out.
void DrawTransparentPicture(const QPixmap& picture, QPainter& painter, int x, int y, int width, int height,
                            int32_t maskColour, int srcX = 0, int srcY = 0, int srcWidth = 0, int srcHeight = 0);
// Draws the picture as a flat one-colour shape of its pixels that are not
// of the mask colour.
void DrawDisabledPicture(const QPixmap& picture, QPainter& painter, int x, int y, int width, int height,
                         int32_t maskColour);
// A system colour as the plain colour it stands for now; others unchanged.
int32_t OleColourToRGB(int32_t colour);

}  // namespace MakeXPButtonMod
