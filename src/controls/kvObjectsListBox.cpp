#include "controls/kvObjectsListBox.h"

#include "controls/DBCC.h"
#include "controls/KVListItems.h"
#include "controls/KVListModule.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "platform/SystemColours.h"

#include <QApplication>
#include <QListWidget>
#include <QScopedValueRollback>

namespace {
const QString kBackColor = QStringLiteral("BackColor");
const QString kEnabled = QStringLiteral("Enabled");
const QString kFont = QStringLiteral("Font");
const QString kObjectType = QStringLiteral("ObjectType");
const QString kText = QStringLiteral("Text");
const QString kListIndex = QStringLiteral("ListIndex");
}  // namespace

kvObjectsListBox::kvObjectsListBox(QWidget* parent)
    : UserControl(QStringLiteral("ObjectsListBox"), parent)
    , m_list(new QListWidget(this))
    , m_keys(new InputRelay(m_list))
{
    m_list->setObjectName(QStringLiteral("List"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusProxy(m_list);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] {
        if (!m_filling)
            Handle("List_Click", [this] { Q_EMIT Click(); });
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { Handle("List_DblClick", [this] { Q_EMIT DblClick(); }); });
    m_keys->OnKeyDown = [this](KeyArgs& args) { Handle("List_KeyDown", [&] { Q_EMIT KeyDown(args); }); };
    m_keys->OnKeyPress = [this](int16_t& keyAscii) { Handle("List_KeyPress", [&] { Q_EMIT KeyPress(keyAscii); }); };
    m_keys->OnKeyUp = [this](KeyArgs& args) { Handle("List_KeyUp", [&] { Q_EMIT KeyUp(args); }); };
    SetBackColor(SystemColours::WindowBackground);
    UserControl_Resize();
}

int32_t kvObjectsListBox::BackColor() const { return UserControl::BackColor(); }

void kvObjectsListBox::SetBackColor(int32_t colour)
{
    UserControl::SetBackColor(colour);
    ControlInfo::SetBackColour(m_list, SystemColours::Resolve(colour, QApplication::palette(m_list)));
    Q_EMIT PropertyChanged(kBackColor);
}

bool kvObjectsListBox::Enabled() const { return m_list->isEnabled(); }

void kvObjectsListBox::SetEnabled(bool enabled)
{
    m_list->setEnabled(enabled);
    Q_EMIT PropertyChanged(kEnabled);
}

QFont kvObjectsListBox::Font() const { return m_list->font(); }

void kvObjectsListBox::SetFont(const QFont& font)
{
    GlobalX::ApplyFont(m_list, &font);
    Q_EMIT PropertyChanged(kFont);
}

void kvObjectsListBox::SetObjectType(int16_t objectType)
{
    m_objectType = objectType;
    Q_EMIT PropertyChanged(kObjectType);
    Refill();
}

QString kvObjectsListBox::Text() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void kvObjectsListBox::SetText(const QString& text)
{
    const ListWidgetItems items(m_list);
    int found = -1;
    for (int i = 0; i < items.ListCount() && found < 0; ++i) {
        if (items.List(i).compare(text, Qt::CaseInsensitive) == 0)
            found = i;
    }
    SetListIndex(static_cast<int16_t>(found));
    Q_EMIT PropertyChanged(kText);
}

int16_t kvObjectsListBox::ListIndex() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? static_cast<int16_t>(m_list->currentRow()) : int16_t(-1);
}

void kvObjectsListBox::SetListIndex(int16_t index)
{
    if (index < 0) {
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
    } else {
        m_list->setCurrentRow(index);
    }
    Q_EMIT PropertyChanged(kListIndex);
}

int16_t kvObjectsListBox::ListCount() const { return static_cast<int16_t>(m_list->count()); }

int32_t kvObjectsListBox::ID() const
{
    const int16_t index = ListIndex();
    return index < 0 ? 0 : ListWidgetItems(m_list).ItemData(index);
}

void kvObjectsListBox::SetID(int32_t id)
{
    const ListWidgetItems items(m_list);
    for (int i = 0; i < items.ListCount(); ++i) {
        if (items.ItemData(i) == id) {
            m_list->setCurrentRow(i);
            return;
        }
    }
}

void kvObjectsListBox::SetDB(DBCC* dbcc)
{
    m_dbcc = dbcc;
    Refill();
}

void kvObjectsListBox::DisableUI()
{
    SetEnabled(false);
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        ::DisableUI(child);
        child->setEnabled(false);
    }
}

void kvObjectsListBox::Refill()
{
    DebugMod::Proc trace(12103001);
    ListWidgetItems items(m_list);
    const std::shared_ptr<DBClass> db = m_dbcc ? m_dbcc->DBClass() : nullptr;
    const QScopedValueRollback<bool> filling(m_filling, true);
    KVListModule::FillList(items, m_objectType, db.get(), nullptr, -1);
}

void kvObjectsListBox::ReadProperties(const QVariantMap& bag)
{
    Handle("UserControl_ReadProperties", [&] {
        SetBackColor(bag.value(kBackColor, SystemColours::WindowBackground).toInt());
        SetEnabled(bag.value(kEnabled, true).toBool());
        SetFont(bag.contains(kFont) ? bag.value(kFont).value<QFont>() : AmbientFont());
        m_objectType = static_cast<int16_t>(bag.value(kObjectType, 0).toInt());
        Refill();
    });
}

void kvObjectsListBox::WriteProperties(QVariantMap& bag) const
{
    auto store = [&bag](const QString& name, const QVariant& value, const QVariant& defaultValue) {
        if (value == defaultValue)
            bag.remove(name);
        else
            bag.insert(name, value);
    };
    store(kBackColor, BackColor(), SystemColours::WindowBackground);
    store(kEnabled, Enabled(), true);
    store(kFont, Font(), AmbientFont());
    store(kObjectType, int(m_objectType), 0);
}

void kvObjectsListBox::UserControl_Resize() { m_list->setGeometry(0, 0, width(), height()); }

void kvObjectsListBox::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == kFont)
        FollowAmbientFont();
}
