/*
 * Offers a fixed list of countries and starts on the one that matches the system's country code.
 * Later choices are announced through Change, after which listeners read the code from Country.
 */
#include "help/CountryCombo.h"

#include "core/DebugMod.h"
#include "core/Win32API.h"

#include <QComboBox>

namespace {

struct CountryRow {
    const char* text;
    int16_t code;
};
// A code of -1 means that no country is chosen; the last three rows share 0, so Country cannot
// tell them apart.
constexpr CountryRow kCountryRows[] = {
    {"Select your Country", -1}, {"Australia", 61}, {"New Zealand", 64}, {"Singapore", 65},
    {"Malaysia", 0},             {"Pacific Islands", 0}, {"Other Country", 0},
};

}  // namespace

CountryCombo::CountryCombo(QWidget* parent) : UserControl(QStringLiteral("CountryCombo"), parent), m_list(new QComboBox(this))
{
    DebugMod::Proc trace(3814001);
    m_list->setObjectName(QStringLiteral("CountryCombo"));
    m_list->setEditable(false);
    for (const CountryRow& row : kCountryRows)
        m_list->addItem(QString::fromLatin1(row.text), row.code);
    // Adding the first item selects it, so the selection is cleared before the signal is
    // connected.
    m_list->setCurrentIndex(-1);
    connect(m_list, &QComboBox::currentIndexChanged, this, [this] {
        Handle("CountryCombo_Click", [this] { Q_EMIT Change(); });
    });
    const int16_t code = Win32API::GetCountryCode();
    // Code 65 selects row 3, and a code not in the table leaves row 0, the prompt. The first match
    // wins.
    int row = 0;
    for (int n = 0; n < m_list->count(); ++n) {
        if (m_list->itemData(n).toInt() == code) {
            row = n;
            break;
        }
    }
    m_list->setCurrentIndex(row);
    SetWidth(4290);
    SetHeight(315);
}

int16_t CountryCombo::Country() const
{
    return m_list->currentIndex() < 0 ? int16_t(-1) : static_cast<int16_t>(m_list->currentData().toInt());
}

void CountryCombo::UserControl_Resize()
{
    m_list->setGeometry(0, 0, width(), m_list->sizeHint().height());
}

void CountryCombo::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QLatin1String("Font"))
        FollowAmbientFont();
}
