#include "controls/KVTabStrip.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "platform/Twips.h"

#include <QScopedValueRollback>
#include <QTabBar>

#include <algorithm>
#include <limits>

namespace {

const QString kModule = QStringLiteral("MyTabStrip");
const QString kKeyPrefix = QStringLiteral("K");

// Trims blanks only, as captions and keys are stored.
QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

int32_t WholeTwips(int pixels) { return Rounding::CLng(Twips::FromPixels(pixels)); }

}  // namespace

KVTabStrip::KVTabStrip(QWidget* parent) : UserControl(kModule, parent), m_tabs(new QTabBar(this))
{
    DebugMod::Proc trace(3214001);
    m_tabs->setObjectName(QStringLiteral("TabStrip"));
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    connect(m_tabs, &QTabBar::currentChanged, this, [this] {
        if (!m_silent)
            TabStrip_Click();
    });
    // A click on the tab already selected changes nothing, yet it is a click.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (!m_silent && index >= 0 && index == m_tabs->currentIndex())
            TabStrip_Click();
    });
    auto* relay = new InputRelay(m_tabs);
    relay->OnMouseDown = [this](MouseArgs& args) { TabStrip_MouseDown(args); };
    Layout();
}

// ---- Selection --------------------------------------------------------------------

int16_t KVTabStrip::SelectedTab() const { return static_cast<int16_t>(m_tabs->currentIndex()); }

void KVTabStrip::SetSelectedTab(int16_t index)
{
    DebugMod::Proc trace(3214002);
    const int tab = ExistingTab(index);
    if (m_tabs->currentIndex() == tab) {
        int32_t clicked = index;
        Q_EMIT Click(clicked);
    } else {
        // The strip reports the change, and that raises Click.
        m_tabs->setCurrentIndex(tab);
    }
    Layout();
}

// ---- Tabs -------------------------------------------------------------------------

int32_t KVTabStrip::TabCount() const { return m_tabs->count(); }

void KVTabStrip::SetTabCount(int32_t count)
{
    DebugMod::Proc trace(3214003);
    QScopedValueRollback<bool> silent(m_silent, true);
    while (m_tabs->count() < count)
        AppendBlankTab();
    while (m_tabs->count() > std::max(0, count))
        m_tabs->removeTab(m_tabs->count() - 1);
    Layout();
}

QString KVTabStrip::TabCaption(int16_t index) const { return m_tabs->tabText(ExistingTab(index)); }

void KVTabStrip::SetTabCaption(int16_t index, const QString& caption)
{
    DebugMod::Proc trace(3214004);
    const int tab = GrowTo(index);
    m_tabs->setTabText(tab, TrimBlanks(caption));
    Layout();
}

QString KVTabStrip::TabKey(int16_t index) const
{
    return m_tabs->tabData(ExistingTab(index)).toString().mid(kKeyPrefix.size());
}

void KVTabStrip::SetTabKey(int16_t index, const QString& key)
{
    DebugMod::Proc trace(3214005);
    const QString stored = kKeyPrefix + TrimBlanks(key);
    for (int tab = 0; tab < m_tabs->count(); ++tab) {
        if (tab != index && m_tabs->tabData(tab).toString().compare(stored, Qt::CaseInsensitive) == 0)
            Err::Raise(ErrNo::KeyAlreadyExists, kModule,
                       QStringLiteral("Key is not unique in collection: %1").arg(TrimBlanks(key)));
    }
    const int tab = GrowTo(index);
    m_tabs->setTabData(tab, stored);
}

void KVTabStrip::RemoveAllTabs()
{
    DebugMod::Proc trace(3214006);
    SetTabCount(0);
}

int32_t KVTabStrip::TabIndexFromKey(const QString& key) const
{
    const QString stored = kKeyPrefix + key;
    for (int tab = 0; tab < m_tabs->count(); ++tab) {
        if (m_tabs->tabData(tab).toString().compare(stored, Qt::CaseInsensitive) == 0)
            return tab;
    }
    return -1;
}

int KVTabStrip::ExistingTab(int16_t index) const
{
    if (index == std::numeric_limits<int16_t>::max())
        Err::Raise(ErrNo::Overflow, kModule, QStringLiteral("Overflow"));
    if (index < 0 || index >= m_tabs->count())
        Err::Raise(ErrNo::SubscriptOutOfRange, kModule, QStringLiteral("Index out of bounds: %1").arg(index));
    return index;
}

int KVTabStrip::GrowTo(int16_t index)
{
    if (index == std::numeric_limits<int16_t>::max())
        Err::Raise(ErrNo::Overflow, kModule, QStringLiteral("Overflow"));
    QScopedValueRollback<bool> silent(m_silent, true);
    while (m_tabs->count() <= index)
        AppendBlankTab();
    return ExistingTab(index);
}

void KVTabStrip::AppendBlankTab()
{
    const int tab = m_tabs->addTab(QString());
    m_tabs->setTabData(tab, QString());
}

// ---- Bounds -----------------------------------------------------------------------

QRect KVTabStrip::SelectedTabRect() const
{
    const int tab = m_tabs->currentIndex();
    if (tab < 0)
        Err::Raise(ErrNo::ObjectNotSet, kModule, QStringLiteral("No tab is selected"));
    return m_tabs->tabRect(tab).translated(m_tabs->pos());
}

int32_t KVTabStrip::SelectedTabTop() const { return WholeTwips(SelectedTabRect().top()); }
int32_t KVTabStrip::SelectedTabLeft() const { return WholeTwips(SelectedTabRect().left()); }
int32_t KVTabStrip::SelectedTabWidth() const { return WholeTwips(SelectedTabRect().width()); }
int32_t KVTabStrip::SelectedTabHeight() const { return WholeTwips(SelectedTabRect().height()); }

int32_t KVTabStrip::Clientleft() const { return WholeTwips(m_tabs->x()); }
int32_t KVTabStrip::ClientTop() const { return WholeTwips(m_tabs->y() + m_tabs->height()); }
int32_t KVTabStrip::ClientWidth() const { return WholeTwips(m_tabs->width()); }
int32_t KVTabStrip::ClientHeight() const { return 0; }

// ---- Layout and events --------------------------------------------------------------

// The control takes the height of the tab rows.
void KVTabStrip::Layout()
{
    const int rows = m_tabs->count() > 0 ? m_tabs->sizeHint().height() : 0;
    m_tabs->setGeometry(0, 0, width(), rows);
    if (height() != rows)
        SetHeight(Twips::FromPixels(rows));
}

void KVTabStrip::UserControl_Resize() { Layout(); }

void KVTabStrip::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QStringLiteral("Font")) {
        FollowAmbientFont();
        Layout();
    }
}

void KVTabStrip::TabStrip_Click()
{
    Handle("TabStrip_Click", [this] {
        int32_t index = SelectedTab();
        Q_EMIT Click(index);
    });
}

void KVTabStrip::TabStrip_MouseDown(MouseArgs& args)
{
    Handle("TabStrip_MouseDown", [&] { Q_EMIT MouseDown(args); });
}
