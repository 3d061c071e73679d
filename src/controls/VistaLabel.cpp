/*
 * The child label itself holds the caption, so reading and writing it need no second copy that
 * could differ. The resize handler places the label, and the ambient handler takes over the host's
 * background. Stored properties go through the same caption methods.
 */
#include "controls/VistaLabel.h"

#include "controls/PropertyBag.h"
#include "core/ControlInfo.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QLabel>

namespace {

const QString kCaptionProperty = QStringLiteral("Caption");
// The caption's inset from the top left corner, in pixels.
constexpr int kInsetPixels = 3;

}  // namespace

VistaLabel::VistaLabel(QWidget* parent)
    : UserControl(QStringLiteral("VistaLabel"), parent), m_label(new QLabel(QStringLiteral("Label"), this))
{
    SetBackColor(SystemColours::WindowBackground);
    m_label->setObjectName(QStringLiteral("Label"));
    // A caption such as "<b>" is shown letter for letter instead of being read as markup.
    m_label->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSizeF(10.5);
    font.setWeight(QFont::Normal);
    m_label->setFont(font);
    // The heading keeps its size when the window hands its font around.
    ControlInfo::SetTag(m_label, QStringLiteral("LOCKFONT"));
}

QString VistaLabel::Caption() const { return m_label->text(); }

void VistaLabel::SetCaption(const QString& caption) { m_label->setText(caption); }

void VistaLabel::ReadProperties(const QVariantMap& bag)
{
    // The default is built from the object name, so the control must be named before its
    // properties are read: "Head1" gives "Head1 Label".
    SetCaption(PropertyBag::Read(bag, kCaptionProperty, objectName() + QStringLiteral(" Label")).toString());
}

void VistaLabel::WriteProperties(QVariantMap& bag) const
{
    // No default: the caption is always stored.
    PropertyBag::Write(bag, kCaptionProperty, Caption(), QVariant());
}

void VistaLabel::UserControl_Resize()
{
    // At 15 twips to the pixel this is 45. The inset is taken off once in each direction, so the
    // label reaches the right and bottom edges.
    const double insetAcross = Rounding::CLng(kInsetPixels * Twips::PerPixel());
    const double insetDown = insetAcross;
    const QRectF twips(insetAcross, insetDown,
                       GlobalX::NonNegative(static_cast<int32_t>(ScaleWidth() - insetAcross)),
                       GlobalX::NonNegative(static_cast<int32_t>(ScaleHeight() - insetDown)));
    m_label->setGeometry(Twips::ToPixels(twips));
}

void VistaLabel::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0)
        FollowAmbientFont();
    // This runs for every property name, so a font change refreshes the background too.
    SetBackColor(AmbientBackColor());
}
