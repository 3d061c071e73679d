#include "controls/NutrientsListBox.h"

#include "controls/KVListItems.h"
#include "core/ControlInfo.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "platform/SystemColours.h"

#include <QApplication>
#include <QListWidget>

namespace {
const QString kBackColor = QStringLiteral("BackColor");
const QString kForeColor = QStringLiteral("ForeColor");
const QString kEnabled = QStringLiteral("Enabled");
const QString kFont = QStringLiteral("Font");
const QString kDataSource = QStringLiteral("DataSource");
const QString kText = QStringLiteral("Text");
const QString kListIndex = QStringLiteral("ListIndex");
}  // namespace

NutrientsListBox::NutrientsListBox(QWidget* parent)
    : UserControl(QStringLiteral("NutrientsListBox"), parent)
    , m_list(new QListWidget(this))
    , m_input(new InputRelay(m_list->viewport(), m_list))
    , m_foreColor(SystemColours::WindowText)
{
    m_list->setObjectName(QStringLiteral("Nutrients"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->installEventFilter(m_input);
    setFocusProxy(m_list);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { Handle("Nutrients_Click", [this] { Q_EMIT Click(); }); });
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this] { Handle("Nutrients_DblClick", [this] { Q_EMIT DblClick(); }); });
    m_input->OnKeyDown = [this](KeyArgs& args) { Handle("Nutrients_KeyDown", [&] { Q_EMIT KeyDown(args); }); };
    m_input->OnKeyPress = [this](int16_t& keyAscii) { Handle("Nutrients_KeyPress", [&] { Q_EMIT KeyPress(keyAscii); }); };
    m_input->OnKeyUp = [this](KeyArgs& args) { Handle("Nutrients_KeyUp", [&] { Q_EMIT KeyUp(args); }); };
    m_input->OnMouseDown = [this](MouseArgs& args) { Handle("Nutrients_MouseDown", [&] { Q_EMIT MouseDown(args); }); };
    m_input->OnMouseMove = [this](MouseArgs& args) { Handle("Nutrients_MouseMove", [&] { Q_EMIT MouseMove(args); }); };
    m_input->OnMouseUp = [this](MouseArgs& args) { Handle("Nutrients_MouseUp", [&] { Q_EMIT MouseUp(args); }); };
    UserControl::SetBackColor(SystemColours::WindowBackground);
    ControlInfo::SetBackColour(m_list, SystemColours::Resolve(SystemColours::WindowBackground));
    UserControl_Resize();
}

void NutrientsListBox::SetBackColor(int32_t colour)
{
    UserControl::SetBackColor(colour);
    ControlInfo::SetBackColour(m_list, SystemColours::Resolve(colour, QApplication::palette(m_list)));
    Q_EMIT PropertyChanged(kBackColor);
}

void NutrientsListBox::SetForeColor(int32_t colour)
{
    m_foreColor = colour;
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Text, SystemColours::Resolve(colour, QApplication::palette(m_list)));
    m_list->setPalette(palette);
    Q_EMIT PropertyChanged(kForeColor);
}

bool NutrientsListBox::Enabled() const { return m_list->isEnabled(); }

void NutrientsListBox::SetEnabled(bool enabled)
{
    m_list->setEnabled(enabled);
    Q_EMIT PropertyChanged(kEnabled);
}

QFont NutrientsListBox::font() const { return m_list->font(); }

void NutrientsListBox::Setfont(const QFont& font)
{
    GlobalX::ApplyFont(m_list, &font);
    Q_EMIT PropertyChanged(kFont);
}

int16_t NutrientsListBox::ListIndex() const { return static_cast<int16_t>(m_list->currentRow()); }

void NutrientsListBox::SetListIndex(int16_t index)
{
    m_list->setCurrentRow(index < 0 ? -1 : index);
    Q_EMIT PropertyChanged(kListIndex);
}

int16_t NutrientsListBox::ListCount() const { return static_cast<int16_t>(m_list->count()); }

int32_t NutrientsListBox::nutrient() const { return ListWidgetItems(m_list).ItemData(m_list->currentRow()); }

void NutrientsListBox::Setnutrient(int32_t)
{
    GlobalX::ShowMessage(QStringLiteral("Cannot set this property"), GlobalX::MsgStyle::OKOnly, QString(), QString());
}

void NutrientsListBox::Refresh()
{
    DebugMod::Proc trace(12112001);
    m_list->clear();
    if (m_dataSource.isEmpty() || !m_catalogue)
        return;
    ListWidgetItems items(m_list);
    for (int16_t i = 0; i < m_catalogue->Count(); ++i) {
        const NutrientRef& entry = m_catalogue->items(i);
        items.AddItem(entry->ShortName);
        items.SetItemData(items.NewIndex(), entry->ID);
    }
}

void NutrientsListBox::SetDataSource(const QString& name)
{
    m_dataSource = name;
    Q_EMIT PropertyChanged(kDataSource);
    Refresh();
}

QString NutrientsListBox::Text() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->text() : QString();
}

void NutrientsListBox::SetText(const QString& text)
{
    const ListWidgetItems items(m_list);
    int found = -1;
    for (int i = 0; i < items.ListCount() && found < 0; ++i) {
        if (items.List(i).compare(text, Qt::CaseInsensitive) == 0)
            found = i;
    }
    m_list->setCurrentRow(found);
    Q_EMIT PropertyChanged(kText);
}

void NutrientsListBox::DisableUI()
{
    SetEnabled(false);
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        ::DisableUI(child);
        child->setEnabled(false);
    }
}

void NutrientsListBox::ReadProperties(const QVariantMap& bag)
{
    Handle("UserControl_ReadProperties", [&] {
        SetBackColor(bag.value(kBackColor, SystemColours::WindowBackground).toInt());
        SetForeColor(bag.value(kForeColor, SystemColours::WindowText).toInt());
        SetEnabled(bag.value(kEnabled, true).toBool());
        Setfont(bag.contains(kFont) ? bag.value(kFont).value<QFont>() : AmbientFont());
        m_dataSource = bag.value(kDataSource).toString();
        SetText(bag.value(kText).toString());
        Refresh();
    });
}

void NutrientsListBox::WriteProperties(QVariantMap& bag) const
{
    auto store = [&bag](const QString& name, const QVariant& value, const QVariant& defaultValue) {
        if (value == defaultValue)
            bag.remove(name);
        else
            bag.insert(name, value);
    };
    store(kBackColor, BackColor(), SystemColours::WindowBackground);
    store(kForeColor, m_foreColor, SystemColours::WindowText);
    store(kEnabled, Enabled(), true);
    store(kFont, font(), AmbientFont());
    store(kDataSource, m_dataSource, QString());
    store(kText, Text(), QString());
}

void NutrientsListBox::UserControl_Resize() { m_list->setGeometry(0, 0, width(), height()); }

void NutrientsListBox::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName == kFont)
        FollowAmbientFont();
}
