#include "controls/InfoBox.h"

#include "platform/SystemColours.h"
#include "platform/Twips.h"

#include <QPlainTextEdit>

namespace {
// The box's offset inside the control, in twips; the right and bottom margins match it.
constexpr double kMargin = 120;
}  // namespace

InfoBox::InfoBox(QWidget* parent)
    : UserControl(QStringLiteral("InfoBox"), parent)
    , m_info(new QPlainTextEdit(this))
{
    m_info->setObjectName(QStringLiteral("Info"));
    m_info->setFocusPolicy(Qt::ClickFocus);
    m_info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_info->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = m_info->palette();
    palette.setColor(QPalette::Base, SystemColours::Resolve(SystemColours::ButtonFace));
    m_info->setPalette(palette);
    UserControl_Resize();
}

QString InfoBox::Text() const { return m_info->toPlainText(); }

void InfoBox::SetText(const QString& text)
{
    m_info->setPlainText(text);
    Q_EMIT PropertyChanged(QStringLiteral("Text"));
}

void InfoBox::ReadProperties(const QVariantMap& bag) { m_info->setPlainText(bag.value(QStringLiteral("Text")).toString()); }

void InfoBox::UserControl_Resize()
{
    const int margin = Twips::ToPixels(kMargin);
    m_info->setGeometry(margin, margin, qMax(0, width() - 2 * margin), qMax(0, height() - 2 * margin));
}

void InfoBox::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0)
        FollowAmbientFont();
}
