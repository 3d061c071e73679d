#include "controls/kvObjectsSelListBox.h"

#include "controls/DBCC.h"
#include "controls/KVListItems.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "platform/SystemColours.h"

#include <QApplication>
#include <QListWidget>
#include <QScopedValueRollback>

namespace {
const QString kBackColor = QStringLiteral("BackColor");
const QString kEnabled = QStringLiteral("Enabled");
const QString kFont = QStringLiteral("Font");
const QString kObjectType = QStringLiteral("ObjectType");
const QString kDataSource = QStringLiteral("DataSource");
}  // namespace

kvObjectsSelListBox::kvObjectsSelListBox(QWidget* parent)
    : UserControl(QStringLiteral("ObjectsSelListBox"), parent)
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
    connect(m_list, &QListWidget::itemChanged, this, [this] {
        if (!m_filling)
            Handle("List_ItemCheck", [this] { Q_EMIT ItemCheck(); });
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { Handle("List_DblClick", [this] { Q_EMIT DblClick(); }); });
    m_keys->OnKeyDown = [this](KeyArgs& args) { Handle("List_KeyDown", [&] { Q_EMIT KeyDown(args); }); };
    m_keys->OnKeyPress = [this](int16_t& keyAscii) { Handle("List_KeyPress", [&] { Q_EMIT KeyPress(keyAscii); }); };
    m_keys->OnKeyUp = [this](KeyArgs& args) { Handle("List_KeyUp", [&] { Q_EMIT KeyUp(args); }); };
    UserControl::SetBackColor(SystemColours::WindowBackground);
    ControlInfo::SetBackColour(m_list, SystemColours::Resolve(SystemColours::WindowBackground));
    UserControl_Resize();
}

void kvObjectsSelListBox::SetBackColor(int32_t colour)
{
    UserControl::SetBackColor(colour);
    ControlInfo::SetBackColour(m_list, SystemColours::Resolve(colour, QApplication::palette(m_list)));
    Q_EMIT PropertyChanged(kBackColor);
}

bool kvObjectsSelListBox::Enabled() const { return m_list->isEnabled(); }

void kvObjectsSelListBox::SetEnabled(bool enabled)
{
    m_list->setEnabled(enabled);
    Q_EMIT PropertyChanged(kEnabled);
}

void kvObjectsSelListBox::SetFont(const QFont& font)
{
    setFont(font);
    GlobalX::ApplyFont(m_list, &font);
    Q_EMIT PropertyChanged(kFont);
}

void kvObjectsSelListBox::SetObjectType(int32_t objectType)
{
    m_objectType = objectType;
    Q_EMIT PropertyChanged(kObjectType);
    Refill();
}

QString kvObjectsSelListBox::Text() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->text() : QString();
}

void kvObjectsSelListBox::SetText(const QString& text)
{
    const ListWidgetItems items(m_list);
    int found = -1;
    for (int i = 0; i < items.ListCount() && found < 0; ++i) {
        if (items.List(i).compare(text, Qt::CaseInsensitive) == 0)
            found = i;
    }
    m_list->setCurrentRow(found);
    Q_EMIT PropertyChanged(QStringLiteral("Text"));
}

int16_t kvObjectsSelListBox::ListIndex() const { return static_cast<int16_t>(m_list->currentRow()); }

void kvObjectsSelListBox::SetListIndex(int16_t index)
{
    m_list->setCurrentRow(index < 0 ? -1 : index);
    Q_EMIT PropertyChanged(QStringLiteral("ListIndex"));
}

int16_t kvObjectsSelListBox::ListCount() const { return static_cast<int16_t>(m_list->count()); }

int16_t kvObjectsSelListBox::SelCount() const
{
    const ListWidgetItems items(m_list, true);
    int16_t ticked = 0;
    for (int i = 0; i < items.ListCount(); ++i)
        ticked += items.Selected(i) ? 1 : 0;
    return ticked;
}

bool kvObjectsSelListBox::Selected(int16_t index) const { return ListWidgetItems(m_list, true).Selected(index); }

void kvObjectsSelListBox::SetSelected(int16_t index, bool ticked)
{
    ListWidgetItems(m_list, true).SetSelected(index, ticked);
    Q_EMIT PropertyChanged(QStringLiteral("Selected"));
}

void kvObjectsSelListBox::SetDataSource(const QString& name)
{
    m_dataSource = name;
    Q_EMIT PropertyChanged(kDataSource);
}

void kvObjectsSelListBox::SetDB(DBCC* dbcc) { SetDB2(dbcc ? dbcc->DBClass() : nullptr); }

void kvObjectsSelListBox::SetDB2(std::shared_ptr<DBClass> db)
{
    m_db = std::move(db);
    Refill();
}

QString kvObjectsSelListBox::List(int16_t index) const { return ListWidgetItems(m_list, true).List(index); }

QString kvObjectsSelListBox::ItemData(int16_t index) const
{
    return QString::number(ListWidgetItems(m_list, true).ItemData(index));
}

void kvObjectsSelListBox::SetCountry(int32_t country)
{
    m_country = country;
    Refill();
}

void kvObjectsSelListBox::DisableUI()
{
    SetEnabled(false);
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        ::DisableUI(child);
        child->setEnabled(false);
    }
}

void kvObjectsSelListBox::Refill()
{
    Handle("Refill", [this] {
        DebugMod::Proc trace(12111001);
        const QString remembered = Text();
        if (!m_db || !m_db->DB())
            return;
        ListWidgetItems items(m_list, true);
        const QScopedValueRollback<bool> filling(m_filling, true);
        KVListModule::FillList(items, m_objectType, m_db.get(), &m_selection, m_country);
        if (remembered.isEmpty())
            m_list->setCurrentRow(-1);
    });
}

void kvObjectsSelListBox::ReadProperties(const QVariantMap& bag)
{
    Handle("UserControl_ReadProperties", [&] {
        SetBackColor(bag.value(kBackColor, SystemColours::WindowBackground).toInt());
        SetEnabled(bag.value(kEnabled, true).toBool());
        SetFont(bag.contains(kFont) ? bag.value(kFont).value<QFont>() : AmbientFont());
        m_objectType = bag.value(kObjectType, 0).toInt();
        m_dataSource = bag.value(kDataSource).toString();
        Refill();
    });
}

void kvObjectsSelListBox::WriteProperties(QVariantMap& bag) const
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
    store(kObjectType, m_objectType, 0);
    store(kDataSource, m_dataSource, QString());
}

void kvObjectsSelListBox::UserControl_Resize() { m_list->setGeometry(0, 0, width(), height()); }

void kvObjectsSelListBox::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == kFont)
        FollowAmbientFont();
}
