#include "controls/ListBoxControl.h"

#include "controls/ControlDesign.h"
#include "controls/KVListItems.h"
#include "core/ControlInfo.h"
#include "core/GlobalX.h"
#include "platform/SystemColours.h"

#include <QApplication>
#include <QListWidget>

using namespace ControlDesign;

namespace {
InputRelay* NewRelay(QListWidget* list, bool viewportInput)
{
    if (!viewportInput)
        return new InputRelay(list);
    auto* relay = new InputRelay(list->viewport(), list);
    list->installEventFilter(relay);
    return relay;
}
}  // namespace

ListBoxControl::ListBoxControl(const QString& module, const QString& listName, bool viewportInput, QWidget* parent)
    : UserControl(module, parent)
    , m_list(new QListWidget(this))
    , m_input(NewRelay(m_list, viewportInput))
{
    m_list->setObjectName(listName);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusProxy(m_list);
    connect(m_list, &QListWidget::currentRowChanged, this, [this, routine = listName + QStringLiteral("_Click")] {
        if (!m_filling)
            HandlerGuard::Run(Module(), routine, [this] { Q_EMIT Click(); });
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this, routine = listName + QStringLiteral("_DblClick")] {
        HandlerGuard::Run(Module(), routine, [this] { Q_EMIT DblClick(); });
    });
    RelayKeys(this, m_input, listName);
    UserControl::SetBackColor(SystemColours::WindowBackground);
    ControlInfo::SetBackColour(m_list, SystemColours::Resolve(SystemColours::WindowBackground, QApplication::palette(m_list)));
    m_list->setGeometry(0, 0, width(), height());
}

void ListBoxControl::SetBackColor(int32_t colour)
{
    UserControl::SetBackColor(colour);
    ControlInfo::SetBackColour(m_list, SystemColours::Resolve(colour, QApplication::palette(m_list)));
    Q_EMIT PropertyChanged(kBackColor);
}

bool ListBoxControl::Enabled() const { return m_list->isEnabled(); }

void ListBoxControl::SetEnabled(bool enabled)
{
    m_list->setEnabled(enabled);
    Q_EMIT PropertyChanged(kEnabled);
}

int16_t ListBoxControl::ListCount() const { return static_cast<int16_t>(m_list->count()); }

void ListBoxControl::DisableUI()
{
    SetEnabled(false);
    DisableChildren(this);
}

int ListBoxControl::FindText(const QString& text) const
{
    const ListWidgetItems items(m_list);
    for (int i = 0; i < items.ListCount(); ++i) {
        if (items.List(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString ListBoxControl::Text() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->text() : QString();
}

void ListBoxControl::SetText(const QString& text)
{
    m_list->setCurrentRow(FindText(text));
    Q_EMIT PropertyChanged(kText);
}

int16_t ListBoxControl::ListIndex() const { return static_cast<int16_t>(m_list->currentRow()); }

void ListBoxControl::SetListIndex(int16_t index)
{
    m_list->setCurrentRow(index < 0 ? -1 : index);
    Q_EMIT PropertyChanged(kListIndex);
}

int16_t ListBoxControl::SelCount() const
{
    const ListWidgetItems items = Items();
    int16_t selected = 0;
    for (int i = 0; i < items.ListCount(); ++i)
        selected += items.Selected(i) ? 1 : 0;
    return selected;
}

bool ListBoxControl::Selected(int16_t index) const { return Items().Selected(index); }

void ListBoxControl::SetSelected(int16_t index, bool selected)
{
    Items().SetSelected(index, selected);
    Q_EMIT PropertyChanged(QStringLiteral("Selected"));
}

QString ListBoxControl::List(int16_t index) const { return Items().List(index); }

QString ListBoxControl::ItemData(int16_t index) const { return QString::number(Items().ItemData(index)); }

void ListBoxControl::SetDataSource(const QString& name)
{
    m_dataSource = name;
    Q_EMIT PropertyChanged(kDataSource);
}

void ListBoxControl::ApplyListFont(const QFont& font)
{
    GlobalX::ApplyFont(m_list, &font);
    Q_EMIT PropertyChanged(kFont);
}

void ListBoxControl::ReadLook(const QVariantMap& bag)
{
    SetBackColor(bag.value(kBackColor, SystemColours::WindowBackground).toInt());
    SetEnabled(bag.value(kEnabled, true).toBool());
}

QFont ListBoxControl::DesignFont(const QVariantMap& bag) const
{
    return bag.contains(kFont) ? bag.value(kFont).value<QFont>() : AmbientFont();
}

void ListBoxControl::WriteLook(QVariantMap& bag, const QFont& font) const
{
    Store(bag, kBackColor, BackColor(), SystemColours::WindowBackground);
    Store(bag, kEnabled, Enabled(), true);
    Store(bag, kFont, font, AmbientFont());
}

void ListBoxControl::UserControl_Resize() { m_list->setGeometry(0, 0, width(), height()); }

void ListBoxControl::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == kFont)
        FollowAmbientFont();
}
