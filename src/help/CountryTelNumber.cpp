/*
 * Picks one of the maker's support numbers by telephone country code and shows it in a read-only
 * line edit. SetCountry writes what NumberFor returns, and WidestNumberTwips measures those same
 * texts so that a window can leave enough room. Positions and widths are handled in twips and
 * become pixels on their way to Qt.
 */
#include "help/CountryTelNumber.h"

#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "help/HelpLayout.h"
#include "help/MakerContact.h"
#include "platform/SystemColours.h"

#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPalette>

#include <algorithm>

namespace {
const QString kFreecall = QStringLiteral(" (International Freecall)");
}

CountryTelNumber::CountryTelNumber(QWidget* parent)
    : UserControl(QStringLiteral("CountryTelNumber"), parent), m_telNumber(new QLineEdit(this))
{
    DebugMod::Proc trace(3814010);
    m_telNumber->setObjectName(QStringLiteral("TelNumber"));
    m_telNumber->setReadOnly(true);
    m_telNumber->setFrame(false);
    QFont font(QStringLiteral("Segoe UI"), 9);
    font.setBold(true);
    m_telNumber->setFont(font);
    HelpLayout::Place(m_telNumber, 0, 0, 2220, 312);
    SetWidth(3210);
    SetHeight(510);
}

QString CountryTelNumber::NumberFor(int16_t code)
{
    // Code 0 has no case of its own and takes the default, as does 44 or any other unlisted code;
    // -1 gives an empty text, which clears the box.
    switch (code) {
    case 61:
        return MakerContact::Value(QStringLiteral("SupportNational"));
    case 64:
        return MakerContact::Value(QStringLiteral("FreecallNewZealand")) + kFreecall;
    case 65:
        return MakerContact::Value(QStringLiteral("FreecallSingapore")) + kFreecall;
    case -1:
        return QString();
    default:
        return MakerContact::Value(QStringLiteral("SupportInternational"));
    }
}

double CountryTelNumber::WidestNumberTwips() const
{
    QFont bold = m_telNumber->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int widest = 0;
    // Here 0 stands for the default branch of NumberFor. A new case there needs its code in this
    // list too, or the width may come out too small for its number.
    for (const int16_t code : {61, 64, 65, 0})
        widest = std::max(widest, metrics.horizontalAdvance(NumberFor(code)));
    // The box's own margins either side of its text.
    constexpr int kTextMargins = 8;
    return (widest + kTextMargins) * Win32API::TwipsPerPixel();
}

void CountryTelNumber::SetCountry(int16_t code) { m_telNumber->setText(NumberFor(code)); }

bool CountryTelNumber::Bold() const { return m_telNumber->font().bold(); }

void CountryTelNumber::SetBold(bool bold)
{
    QFont font = m_telNumber->font();
    font.setBold(bold);
    m_telNumber->setFont(font);
}

void CountryTelNumber::UserControl_Resize()
{
    const double left = m_telNumber->x() * Win32API::TwipsPerPixel();
    // Leaves 50 twips free at the right: a scale width of 3210 with the box at 0 gives 3160. A
    // control narrower than that would give a negative width, hence NonNegative.
    const int32_t width = GlobalX::NonNegative(static_cast<int32_t>(ScaleWidth() - left - 50));
    m_telNumber->resize(HelpLayout::Pixels(width), m_telNumber->height());
}

void CountryTelNumber::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("Font"))
        FollowAmbientFont();
    // Base is the colour a line edit paints behind its text, so the frameless box blends into its
    // container. This runs for every property name, not just for a font change.
    QPalette palette = m_telNumber->palette();
    palette.setColor(QPalette::Base, SystemColours::Resolve(AmbientBackColor()));
    m_telNumber->setPalette(palette);
}
