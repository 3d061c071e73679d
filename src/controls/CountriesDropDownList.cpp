/*
 * Fills a combo box once from the installed data sources and translates between its current index
 * and the calling code kept as item data. Construction connects the change signal, fills the list
 * and then arranges it; later resizes and font changes only arrange it again.
 */
#include "controls/CountriesDropDownList.h"

#include "controls/ControlDesign.h"
#include "core/DebugMod.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "platform/Twips.h"

#include <QComboBox>

namespace {
constexpr int32_t kAllCountries = -1;
}  // namespace

CountriesDropDownList::CountriesDropDownList(QWidget* parent)
    : UserControl(QStringLiteral("CountriesDropDownList"), parent), m_countries(new QComboBox(this))
{
    m_countries->setObjectName(QStringLiteral("Countries"));
    m_countries->setEditable(false);
    setFocusProxy(m_countries);
    connect(m_countries, &QComboBox::currentIndexChanged, this,
            [this] { Handle("Countries_Change", [this] { Q_EMIT Changed(); }); });
    Handle("UserControl_ReadProperties", [this] { FillCountries(); });
    Arrange();
}

// Each calling code above 0 once, in the order of the installed sources.
void CountriesDropDownList::FillCountries()
{
    DebugMod::Proc trace(12113301);
    m_countries->clear();
    m_countries->addItem(QStringLiteral("All"), kAllCountries);
    DataSources& sources = Server::Instance().DataSources();
    for (int32_t i = 0; i < sources.Count(); ++i) {
        const std::shared_ptr<kvsdrv> source = sources.items(i);
        const int32_t code = source->Country();
        // findData gives -1 for a code not yet listed, so sources with codes 45, 0, 45 and 46 add
        // two items after "All": 45 and 46.
        if (code > 0 && m_countries->findData(code) < 0)
            m_countries->addItem(source->Country2(), code);
    }
    m_countries->setCurrentIndex(0);
}

int32_t CountriesDropDownList::Country() const
{
    const int index = m_countries->currentIndex();
    // Without the index test, an empty choice would read as 0, since itemData(-1) is an invalid
    // variant.
    return index < 0 ? kAllCountries : m_countries->itemData(index).toInt();
}

// Passing -1 finds the "All" item, while an unknown code clears the choice; Country() answers -1
// after both.
void CountriesDropDownList::SetCountry(int32_t code) { m_countries->setCurrentIndex(m_countries->findData(code)); }

void CountriesDropDownList::DisableUI()
{
    setEnabled(false);
    ControlDesign::DisableChildren(this);
}

void CountriesDropDownList::UserControl_Resize()
{
    Handle("UserControl_Resize", [this] { Arrange(); });
}

void CountriesDropDownList::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(ControlDesign::kFont, Qt::CaseInsensitive) != 0)
        return;
    FollowAmbientFont();
    Arrange();
}

// The list runs along the top; the control is as high as the list.
void CountriesDropDownList::Arrange()
{
    const int height = m_countries->sizeHint().height();
    m_countries->setGeometry(0, 0, Twips::SizeToPixels(ScaleWidth()), height);
    // A new height can lead back here through UserControl_Resize; the comparison ends that round
    // once the height fits.
    if (Height() != Twips::FromPixels(height))
        SetHeight(Twips::FromPixels(height));
}
