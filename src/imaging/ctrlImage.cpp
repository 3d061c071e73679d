/*
 * Converts between two pixel spaces: the corners m_x1 to m_y2 are kept in picture pixels, while
 * m_drawn, which the band paints, is in control pixels. UserControl_Resize sets m_scale, the
 * factor between them, so the layout must run before mouse points or drawings mean anything. A new
 * picture needs SetImage and then UpdateImage, which runs that layout. Mouse events on the label
 * reach the handlers through eventFilter, move the corners and end in SelectionComplete.
 */
#include "imaging/ctrlImage.h"

#include "core/Rounding.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace {

const QString kImageModule = QStringLiteral("ctrlImage");

// The selection drawn over the picture; the mouse passes through it.
class SelectionBand : public QWidget
{
public:
    SelectionBand(QWidget* parent, const QRectF& drawn) : QWidget(parent), m_drawn(drawn)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_drawn.isNull())
            return;
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(m_drawn.normalized());
    }

private:
    // Refers to the control's own rectangle, so a change there needs only update() on the band.
    // The control declares m_drawn after m_band, so the constructor here may bind it but not read
    // it.
    const QRectF& m_drawn;
};

}  // namespace

ctrlImage::ctrlImage(QWidget* parent)
    : UserControl(kImageModule, parent),
      m_picture1(new QWidget(this)),
      m_image1(new QLabel(m_picture1)),
      m_band(new SelectionBand(m_picture1, m_drawn))
{
    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setScaledContents(true);
    m_image1->installEventFilter(this);
    m_image1->setMouseTracking(false);
}

void ctrlImage::UpdateImage()
{
    // A picture that cannot be shown leaves the view as it was.
    if (!HasImage())
        return;
    m_image1->setPixmap(QPixmap::fromImage(m_image));
    UserControl_Resize();
}

void ctrlImage::CloseImage()
{
    ClearSelection();
    m_image1->clear();
}

void ctrlImage::ClearSelection()
{
    m_x1 = m_y1 = m_x2 = m_y2 = 0;
    m_selecting = false;
    m_drawn = QRectF();
    m_band->update();
}

// Corners are rounded before they are measured: 10.4 to 11.6 becomes 10 to 12 and counts, while
// 10.6 to 12.4 becomes 11 to 12 and gives all zeros. The swaps cover a drag up or to the left.
void ctrlImage::Selection(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const
{
    l = t = r = b = 0;
    if (!HasImage())
        return;
    l = Rounding::CLng(m_x1);
    t = Rounding::CLng(m_y1);
    r = Rounding::CLng(m_x2);
    b = Rounding::CLng(m_y2);
    if (r < l)
        std::swap(l, r);
    if (b < t)
        std::swap(t, b);
    if (r - l < 2 || b - t < 2)
        l = t = r = b = 0;
}

bool ctrlImage::IsSelection() const
{
    int32_t l, t, r, b;
    Selection(l, t, r, b);
    return t < b && l < r;
}

void ctrlImage::DrawSelection(double x1, double y1, double x2, double y2, int32_t)
{
    // Before the first layout with a picture the scale is 0 and cannot divide.
    if (!HasImage() || m_scale <= 0)
        return;
    m_drawn = QRectF(QPointF(x1 / m_scale, y1 / m_scale), QPointF(x2 / m_scale, y2 / m_scale));
    m_band->update();
}

double ctrlImage::ClampValue(double value, double minimum, double maximum)
{
    return std::clamp(value, minimum, maximum);
}

// Callers check HasImage first: a null picture would put the upper limit at -1, below the lower
// one, which std::clamp does not allow.
double ctrlImage::PictureX(double x) const { return ClampValue(x * m_scale, 0, m_image.width() - 1); }
double ctrlImage::PictureY(double y) const { return ClampValue(y * m_scale, 0, m_image.height() - 1); }

void ctrlImage::UserControl_Resize()
{
    m_picture1->hide();
    m_picture1->setGeometry(0, 0, width(), height());
    m_band->setGeometry(0, 0, width(), height());
    m_image1->hide();
    m_image1->setGeometry(0, 0, width(), height());
    if (HasImage() && m_image1->width() > 0 && m_image1->height() > 0 && m_image.width() > 0) {
        // The larger ratio wins so that both sides fit: a 1000 by 500 picture in a 200 by 200
        // control gives 5 and 2.5, so the scale is 5 and the label 200 by 100.
        m_scale = std::max(static_cast<double>(m_image.width()) / m_image1->width(),
                           static_cast<double>(m_image.height()) / m_image1->height());
        m_image1->resize(static_cast<int>(m_image.width() / m_scale), static_cast<int>(m_image.height() / m_scale));
    }
    m_image1->show();
    m_picture1->show();
    m_band->raise();
    // A new scale makes the old m_drawn stale, so it is worked out again from the picture-pixel
    // corners.
    if (IsSelection())
        DrawSelection(m_x1, m_y1, m_x2, m_y2, 6);
}

void ctrlImage::Image1_MouseDown(double x, double y)
{
    ClearSelection();
    if (!HasImage())
        return;
    // Both corners start at the same point, so a click without a drag leaves no selection.
    m_x1 = m_x2 = PictureX(x);
    m_y1 = m_y2 = PictureY(y);
    m_selecting = true;
}

void ctrlImage::Image1_MouseMove(double x, double y, bool buttonHeld)
{
    if (!m_selecting || !buttonHeld || !HasImage())
        return;
    m_x2 = PictureX(x);
    m_y2 = PictureY(y);
    DrawSelection(m_x1, m_y1, m_x2, m_y2, 6);
}

void ctrlImage::Image1_MouseUp()
{
    if (!HasImage() || !m_selecting)
        return;
    m_selecting = false;
    // Also emitted after a plain click; a receiver learns from IsSelection whether there is a
    // rectangle.
    Q_EMIT SelectionComplete();
}

bool ctrlImage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_image1) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const QPointF at = static_cast<QMouseEvent*>(event)->position();
            Handle("Image1_MouseDown", [&] { Image1_MouseDown(at.x(), at.y()); });
            return true;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            Handle("Image1_MouseMove",
                   [&] { Image1_MouseMove(mouse->position().x(), mouse->position().y(), mouse->buttons() != Qt::NoButton); });
            return true;
        }
        case QEvent::MouseButtonRelease:
            Handle("Image1_MouseUp", [&] { Image1_MouseUp(); });
            return true;
        default:
            break;
        }
    }
    return UserControl::eventFilter(watched, event);
}
