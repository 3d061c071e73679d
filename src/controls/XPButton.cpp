/*
 * Paints a picture button either by hand over a themed bevel or through one standard style option,
 * chosen at each paint by m_themed. The setters store a value and request a repaint, so nothing is
 * drawn outside paintEvent. The themed path asks CurrentLook for state, picture and caption
 * colour, then lays down bevel, focus frame, caption and picture in that order. MakeXPButton and
 * UnmakeXPButton switch m_themed through SetXPButtonThemed, and the two picture helpers below them
 * do the masked drawing.
 */
#include "controls/XPButton.h"

#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "platform/SystemColours.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

namespace {

bool EmptyPicture(const QPixmap& picture) { return picture.isNull(); }

// Halves go to the even neighbour: 3.5 gives 4 and 2.5 gives 2.
int Nearest(double value) { return static_cast<int>(Rounding::RoundHalfEven(value)); }

// Returns a copy whose pixels of the mask colour are fully transparent. The conversion to ARGB32
// gives a picture without an alpha channel one that can be written.
QImage Masked(const QPixmap& picture, int32_t maskColour)
{
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    // Alpha is stripped on both sides of the comparison, so red, green and blue alone decide, and
    // they must match exactly: with a mask of C0C0C0 a pixel of C0C0C1 stays.
    const QRgb mask = SystemColours::Resolve(maskColour).rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == mask)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
    return image;
}

}  // namespace

void SetXPButtonThemed(XPButton* button, bool themed)
{
    button->m_themed = themed;
    button->update();
}

XPButton::XPButton(Kind kind, QWidget* parent)
    : QAbstractButton(parent)
    , m_kind(kind)
{
    // Without this attribute Qt sends no HoverEnter or HoverLeave, and event() would not repaint
    // when the mouse comes or goes.
    setAttribute(Qt::WA_Hover);
    setCheckable(kind != Kind::PushButton);
    // Auto-exclusive buttons under the same parent uncheck one another, which makes option buttons
    // a group without further code.
    setAutoExclusive(kind == Kind::OptionButton);
}

void XPButton::SetStyle(int32_t style)
{
    m_style = style;
    update();
}

void XPButton::SetPicture(const QPixmap& picture)
{
    m_picture = picture;
    update();
}

void XPButton::SetDownPicture(const QPixmap& picture)
{
    m_downPicture = picture;
    update();
}

void XPButton::SetDisabledPicture(const QPixmap& picture)
{
    m_disabledPicture = picture;
    update();
}

void XPButton::SetUseMaskColor(bool use)
{
    m_useMaskColor = use;
    update();
}

void XPButton::SetMaskColor(int32_t colour)
{
    m_maskColor = colour;
    update();
}

// The order of the tests is the priority: disabled beats everything, then the mouse, then pressed
// or checked, then focus. A checked button under the mouse that is not held down is therefore Hot,
// yet shows the down picture; once held down it becomes Pressed.
XPButton::Look XPButton::CurrentLook() const
{
    const bool hot = underMouse();
    const bool pushed = isDown();
    const QPixmap down = EmptyPicture(m_downPicture) ? m_picture : m_downPicture;
    Look look{Normal, m_picture, false, palette().color(QPalette::Active, QPalette::ButtonText)};
    if (!isEnabled()) {
        look.state = Disabled;
        look.picture = EmptyPicture(m_disabledPicture) ? m_picture : m_disabledPicture;
        look.flatPicture = true;
        look.captionColour = palette().color(QPalette::Disabled, QPalette::ButtonText);
    } else if (hot && !pushed) {
        look.state = Hot;
        look.picture = Value() ? down : m_picture;
    } else if (Value() || pushed) {
        look.state = Pressed;
        look.picture = down;
    } else if (hasFocus()) {
        look.state = Defaulted;
    }
    return look;
}

QSize XPButton::sizeHint() const
{
    // An empty caption is measured as "X", so the height still allows for one line of text.
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text().isEmpty() ? QStringLiteral("X") : text());
    // A caption 40 wide gives 56, raised to the minimum of 75; one 80 wide gives 96. A caption 16
    // high over a picture 32 high gives 60.
    return QSize(qMax(75, caption.width() + 16), qMax(23, caption.height() + m_picture.height() + 12));
}

bool XPButton::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
        // CurrentLook reads mouse, focus and enabled state live, so a change in them only needs a
        // repaint. The event still goes on to the base class, which does its own handling.
        update();
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void XPButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_themed)
        PaintThemed(painter);
    else
        PaintStandard(painter);
}

void XPButton::PaintThemed(QPainter& painter)
{
    QRect rc = rect();
    const QWidget* container = parentWidget();
    // The parent's background goes down first, so that it shows wherever the style's bevel leaves
    // part of the rectangle uncovered, such as at rounded corners.
    painter.fillRect(rc, container ? container->palette().color(container->backgroundRole()) : palette().color(QPalette::Window));
    const Look look = CurrentLook();
    QStyleOptionButton face;
    face.initFrom(this);
    face.rect = rc;
    // initFrom copies the widget's own hover and focus flags. They are cleared so that look.state
    // alone decides which face the style draws.
    face.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    switch (look.state) {
    case Hot:
        face.state |= QStyle::State_MouseOver | QStyle::State_Raised;
        break;
    case Pressed:
        face.state |= QStyle::State_Sunken | QStyle::State_On;
        break;
    case Defaulted:
        face.features |= QStyleOptionButton::DefaultButton;
        face.state |= QStyle::State_Raised;
        break;
    case Disabled:
        face.state &= ~QStyle::State_Enabled;
        break;
    case Normal:
        face.state |= QStyle::State_Raised;
        break;
    }
    style()->drawControl(QStyle::CE_PushButtonBevel, &face, &painter, this);
    // Tested apart from look.state, because a focused button may also be Hot or Pressed and still
    // needs its focus frame.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rc.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    const bool noPicture = EmptyPicture(look.picture);
    if (!text().isEmpty()) {
        const int flags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::TextShowMnemonic;
        const int h = painter.fontMetrics().boundingRect(rc, flags, text()).height();
        QRect textRect(rc.left(), 0, rc.width(), h);
        // Without a picture the caption is centred in the height; with one it moves to the bottom,
        // 5 pixels clear of the edge. In a button 60 high with a caption 16 high, the text starts
        // at 39.
        if (noPicture)
            textRect.moveTop(Nearest((rc.height() - h) / 2.0));
        else
            textRect = QRect(rc.left(), rc.height() - h - 5, rc.width(), h + 5);
        painter.setPen(look.captionColour);
        painter.drawText(textRect, flags, text());
        // Leaves only the space above the caption for the picture. With the text at 39 the bottom
        // becomes 38, and a picture 32 high lands at (39 - 32) / 2 = 3.5, rounded to 4.
        rc.setBottom(textRect.top() - 1);
    }
    if (!noPicture) {
        const QSize size = look.picture.deviceIndependentSize().toSize();
        const int x = Nearest((rc.width() - size.width()) / 2.0);
        const int y = Nearest((rc.bottom() + 1 - size.height()) / 2.0);
        if (look.flatPicture)
            MakeXPButtonMod::DrawDisabledPicture(look.picture, painter, x, y, size.width(), size.height(), m_maskColor);
        else if (m_useMaskColor)
            MakeXPButtonMod::DrawTransparentPicture(look.picture, painter, x, y, size.width(), size.height(), m_maskColor);
        else
            painter.drawPixmap(QRect(x, y, size.width(), size.height()), look.picture);
    }
}

void XPButton::PaintStandard(QPainter& painter)
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    option.icon = QIcon(m_picture);
    option.iconSize = m_picture.deviceIndependentSize().toSize();
    if (isDown())
        option.state |= QStyle::State_Sunken;
    option.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (!isDown() && !isChecked())
        option.state |= QStyle::State_Raised;
    QStyle::ControlElement element = QStyle::CE_PushButton;
    // Only the standard style draws a box or a radio circle. A graphical check box or option
    // button stays a push button, and State_On shows that it is checked.
    if (m_style == 0 && m_kind == Kind::CheckBox)
        element = QStyle::CE_CheckBox;
    else if (m_style == 0 && m_kind == Kind::OptionButton)
        element = QStyle::CE_RadioButton;
    style()->drawControl(element, &option, &painter, this);
}

namespace MakeXPButtonMod {

void MakeXPButton(XPButton* button)
{
    // The style is tested at the call, so SetStyle(1) has to come first; on a button still at
    // Style 0 this does nothing.
    if (!button || IDESwitch() || !GlobalX::IsThemeActive() || button->Style() != 1)
        return;
    SetXPButtonThemed(button, true);
}

void UnmakeXPButton(XPButton* button)
{
    if (!button || IDESwitch() || !GlobalX::IsThemeActive() || button->Style() != 1)
        return;
    SetXPButtonThemed(button, false);
}

void DrawTransparentPicture(const QPixmap& picture, QPainter& painter, int x, int y, int width, int height,
                            int32_t maskColour, int srcX, int srcY, int srcWidth, int srcHeight)
{
    if (picture.isNull())
        return;
    const QImage image = Masked(picture, maskColour);
    // The source rectangle counts the image's own pixels, while the target is in the painter's
    // units, so the picture is stretched or shrunk to fit the target.
    const QRect source(srcX, srcY, srcWidth == 0 ? image.width() : srcWidth, srcHeight == 0 ? image.height() : srcHeight);
    painter.drawImage(QRect(x, y, width, height), image, source);
}

void DrawDisabledPicture(const QPixmap& picture, QPainter& painter, int x, int y, int width, int height,
                         int32_t maskColour)
{
    if (picture.isNull())
        return;
    // Scaling comes before the recolouring, so the shape already has its final size when each
    // pixel is decided.
    QImage shape = Masked(picture, maskColour).scaled(width, height);
    const QRgb ink = QPalette().color(QPalette::Disabled, QPalette::ButtonText).rgb();
    // Each pixel ends up either fully transparent or solid ink: alpha 127 is dropped, 128 is kept.
    // The picture's own colours play no further part.
    for (int row = 0; row < shape.height(); ++row)
        for (int col = 0; col < shape.width(); ++col)
            shape.setPixel(col, row, qAlpha(shape.pixel(col, row)) < 128 ? qRgba(0, 0, 0, 0) : ink);
    painter.drawImage(x, y, shape);
}

int32_t OleColourToRGB(int32_t colour)
{
    if (SystemColours::IsSystemColour(colour))
        return GlobalX::FromQColor(SystemColours::Resolve(colour));
    return colour;
}

}  // namespace MakeXPButtonMod
