/*
 * Keeps the tabs in a QTabBar, which holds the captions, the prefixed keys as tab data and the
 * selection. Reads by index go through ExistingTab, which raises on a missing tab, and writes go
 * through GrowTo, which first appends blank ones. The bar's signals become Click unless m_silent
 * is set, which is what separates selecting from building. Layout is pure virtual here, so the
 * derived strip must make the first call once its own parts exist.
 */
#include "controls/TabStripBase.h"

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "core/VariantConvert.h"
#include "platform/Twips.h"

#include <QScopedValueRollback>
#include <QTabBar>

#include <algorithm>
#include <limits>

namespace {

// Keys are stored behind this letter, so that a number is never taken for
// a position.
const QString kTabKeyPrefix = QStringLiteral("K");

}  // namespace

TabStripBase::TabStripBase(const QString& module, QWidget* parent)
    : UserControl(module, parent), m_tabs(new QTabBar(this))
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
        // The bar reports the press before it moves the selection. A press on another tab
        // therefore fails this test and raises its one Click through currentChanged; an index of
        // -1 is a press beside the tabs.
        if (!m_silent && index >= 0 && index == m_tabs->currentIndex())
            TabStrip_Click();
    });
    auto* relay = new InputRelay(m_tabs);
    relay->OnMouseDown = [this](MouseArgs& args) { TabStrip_MouseDown(args); };
}

int32_t TabStripBase::WholeTwips(int pixels) { return Rounding::CLng(Twips::FromPixels(pixels)); }

// ---- Selection --------------------------------------------------------------------

int16_t TabStripBase::SelectedTab() const { return static_cast<int16_t>(m_tabs->currentIndex()); }

void TabStripBase::SetSelectedTab(int16_t index)
{
    DebugMod::Proc trace(3214002);
    const int tab = ExistingTab(index);
    // The bar signals nothing when told to select its current tab, so Click is raised by hand
    // here.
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

int32_t TabStripBase::TabCount() const { return m_tabs->count(); }

void TabStripBase::SetTabCount(int32_t count)
{
    DebugMod::Proc trace(3214003);
    // Adding the first tab or removing the selected one moves the selection; the flag swallows
    // that signal and is restored even when an error leaves the method.
    QScopedValueRollback<bool> silent(m_silent, true);
    while (m_tabs->count() < count)
        AppendBlankTab();
    // A negative count empties the strip; without the clamp the loop would never end, as 0 tabs
    // are still more than -1.
    while (m_tabs->count() > std::max(0, count))
        m_tabs->removeTab(m_tabs->count() - 1);
    Layout();
}

QString TabStripBase::TabCaption(int16_t index) const { return m_tabs->tabText(ExistingTab(index)); }

void TabStripBase::SetTabCaption(int16_t index, const QString& caption)
{
    DebugMod::Proc trace(3214004);
    const int tab = GrowTo(index);
    const QString trimmed = VariantConvert::Trim(caption);
    if (m_tabs->tabText(tab) != trimmed)
        m_tabs->setTabText(tab, trimmed);
    Layout();
}

QString TabStripBase::TabKey(int16_t index) const
{
    // A blank tab's data is empty, so cutting the prefix off still gives "".
    return m_tabs->tabData(ExistingTab(index)).toString().mid(kTabKeyPrefix.size());
}

void TabStripBase::SetTabKey(int16_t index, const QString& key)
{
    DebugMod::Proc trace(3214005);
    const QString stored = kTabKeyPrefix + VariantConvert::Trim(key);
    // Checked before GrowTo, so a duplicate key adds no tabs. The tab's own entry is skipped,
    // which lets a key be set again or change its case. An empty key is stored as the bare "K" and
    // so can be held by one tab only, unlike the empty data of blank tabs.
    for (int tab = 0; tab < m_tabs->count(); ++tab) {
        if (tab != index && m_tabs->tabData(tab).toString().compare(stored, Qt::CaseInsensitive) == 0)
            Err::Raise(ErrNo::KeyAlreadyExists, Module(),
                       QStringLiteral("Key is not unique in collection: %1").arg(VariantConvert::Trim(key)));
    }
    const int tab = GrowTo(index);
    m_tabs->setTabData(tab, stored);
}

void TabStripBase::RemoveAllTabs()
{
    DebugMod::Proc trace(3214006);
    SetTabCount(0);
}

int32_t TabStripBase::TabIndexFromKey(const QString& key) const
{
    // Stored keys are trimmed but this one is not: with "Kgrid" stored, "GRID" finds the tab and
    // "grid " does not.
    const QString stored = kTabKeyPrefix + key;
    for (int tab = 0; tab < m_tabs->count(); ++tab) {
        if (m_tabs->tabData(tab).toString().compare(stored, Qt::CaseInsensitive) == 0)
            return tab;
    }
    return -1;
}

int TabStripBase::ExistingTab(int16_t index) const
{
    // Tested before the range, so 32767 gives the overflow error rather than error 9.
    if (index == std::numeric_limits<int16_t>::max())
        Err::Raise(ErrNo::Overflow, Module(), QStringLiteral("Overflow"));
    if (index < 0 || index >= m_tabs->count())
        Err::Raise(ErrNo::SubscriptOutOfRange, Module(), QStringLiteral("Index out of bounds: %1").arg(index));
    return index;
}

int TabStripBase::GrowTo(int16_t index)
{
    if (index == std::numeric_limits<int16_t>::max())
        Err::Raise(ErrNo::Overflow, Module(), QStringLiteral("Overflow"));
    // QTabBar selects the first tab added to an empty bar, which would otherwise raise Click.
    // Index 4 on a strip of 2 appends tabs 2, 3 and 4; a negative index appends none and is
    // refused by ExistingTab.
    QScopedValueRollback<bool> silent(m_silent, true);
    while (m_tabs->count() <= index)
        AppendBlankTab();
    return ExistingTab(index);
}

// Does not silence the bar itself: callers must have set m_silent.
void TabStripBase::AppendBlankTab()
{
    const int tab = m_tabs->addTab(QString());
    m_tabs->setTabData(tab, QString());
}

// ---- Bounds -----------------------------------------------------------------------

QRect TabStripBase::SelectedTabRect() const
{
    const int tab = m_tabs->currentIndex();
    if (tab < 0)
        Err::Raise(ErrNo::ObjectNotSet, Module(), QStringLiteral("No tab is selected"));
    // tabRect counts from the bar's corner; adding the bar's position gives coordinates of the
    // control.
    return m_tabs->tabRect(tab).translated(m_tabs->pos());
}

int32_t TabStripBase::SelectedTabTop() const { return WholeTwips(SelectedTabRect().top()); }
int32_t TabStripBase::SelectedTabLeft() const { return WholeTwips(SelectedTabRect().left()); }
int32_t TabStripBase::SelectedTabWidth() const { return WholeTwips(SelectedTabRect().width()); }
int32_t TabStripBase::SelectedTabHeight() const { return WholeTwips(SelectedTabRect().height()); }

// ---- Events -----------------------------------------------------------------------

void TabStripBase::UserControl_Resize() { Layout(); }

void TabStripBase::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == QStringLiteral("Font")) {
        // The font decides the height of the row, so it must be in place before Layout measures.
        FollowAmbientFont();
        Layout();
    }
}

void TabStripBase::TabStrip_Click()
{
    Handle("TabStrip_Click", [this] {
        int32_t index = SelectedTab();
        Q_EMIT Click(index);
    });
}

void TabStripBase::TabStrip_MouseDown(MouseArgs& args)
{
    Handle("TabStrip_MouseDown", [&] { Q_EMIT MouseDown(args); });
}
