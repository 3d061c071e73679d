/*
 * Shows the names of a nutrient catalogue in a list widget and keeps each entry's id as the data
 * of its row, so the chosen row leads straight to an id. SetCatalogue only stores its pointer, so
 * a Refresh or a write of the data source must follow before the list shows it. Refills, font
 * changes and resizes all end in TipWideNames, which works out the tooltips again from the list's
 * current size and font.
 */
#include "controls/NutrientsListBox.h"

#include "controls/ControlDesign.h"
#include "controls/KVListItems.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "platform/SystemColours.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QScrollBar>

using namespace ControlDesign;

NutrientsListBox::NutrientsListBox(QWidget* parent)
    : ListBoxControl(QStringLiteral("NutrientsListBox"), QStringLiteral("Nutrients"), true, parent)
    , m_foreColor(SystemColours::WindowText)
{
    RelayMouse(this, m_input, QStringLiteral("Nutrients"));
}

void NutrientsListBox::SetForeColor(int32_t colour)
{
    m_foreColor = colour;
    QPalette palette = m_list->palette();
    // Only the palette gets the resolved colour; m_foreColor keeps the value as given, and that is
    // what WriteProperties stores.
    palette.setColor(QPalette::Text, SystemColours::Resolve(colour, QApplication::palette(m_list)));
    m_list->setPalette(palette);
    Q_EMIT PropertyChanged(kForeColor);
}

QFont NutrientsListBox::font() const { return m_list->font(); }

void NutrientsListBox::Setfont(const QFont& font)
{
    ApplyListFont(font);
    TipWideNames();
}

int16_t NutrientsListBox::ListIndex() const { return static_cast<int16_t>(m_list->currentRow()); }

void NutrientsListBox::SetListIndex(int16_t index)
{
    m_list->setCurrentRow(index < 0 ? -1 : index);
    Q_EMIT PropertyChanged(kListIndex);
}

int32_t NutrientsListBox::nutrient() const { return ListWidgetItems(m_list).ItemData(m_list->currentRow()); }

void NutrientsListBox::Setnutrient(int32_t)
{
    GlobalX::ShowMessage(QStringLiteral("Cannot set this property"), GlobalX::MsgStyle::OKOnly, QString(), QString());
}

void NutrientsListBox::Refresh()
{
    DebugMod::Proc trace(12112001);
    // Clearing comes before the test, so losing the data source or the catalogue leaves an empty
    // list rather than the old names.
    m_list->clear();
    if (m_dataSource.isEmpty() || !m_catalogue)
        return;
    ListWidgetItems items(m_list);
    for (int16_t i = 0; i < m_catalogue->Count(); ++i) {
        const NutrientRef& entry = m_catalogue->items(i);
        items.AddItem(entry->DisplayName(entry->ShortName));
        items.SetItemData(items.NewIndex(), entry->ID);
    }
    TipWideNames();
}

void NutrientsListBox::UserControl_Resize()
{
    ListBoxControl::UserControl_Resize();
    TipWideNames();
}

void NutrientsListBox::TipWideNames()
{
    // The list scrolls sideways to a name wider than it; the tooltip gives
    // the whole name where it is cut at the list's edge.
    // Measured from the list's own frame, which is set at once, where its
    // inside is laid out only once the list shows.
    const QFontMetrics metrics(m_list->font());
    // Twenty names at a line spacing of 15 need 300 pixels; in a list 200 high the scroll bar's
    // width is therefore taken off. With a width of 150, a bar of 17 and blanks of 4, room is 150
    // - 17 - 8 = 125, so a name 126 wide gets a tooltip and one of 125 does not.
    const bool scrolls = m_list->count() * metrics.lineSpacing() > m_list->contentsRect().height();
    const int room = m_list->contentsRect().width() - (scrolls ? m_list->verticalScrollBar()->sizeHint().width() : 0) -
                     2 * metrics.horizontalAdvance(QLatin1Char(' '));
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        // The empty text also removes a tooltip left from when the list was narrower.
        item->setToolTip(metrics.horizontalAdvance(item->text()) > room ? item->text() : QString());
    }
}

void NutrientsListBox::SetDataSource(const QString& name)
{
    m_dataSource = name;
    Q_EMIT PropertyChanged(kDataSource);
    Refresh();
}

void NutrientsListBox::ReadProperties(const QVariantMap& bag)
{
    Handle("UserControl_ReadProperties", [&] {
        ReadLook(bag);
        SetForeColor(bag.value(kForeColor, SystemColours::WindowText).toInt());
        Setfont(DesignFont(bag));
        // Set directly, not through SetDataSource, so reading a design refills once, at the end,
        // and sends no DataSource notification.
        m_dataSource = bag.value(kDataSource).toString();
        SetText(bag.value(kText).toString());
        Refresh();
    });
}

void NutrientsListBox::WriteProperties(QVariantMap& bag) const
{
    WriteLook(bag, font());
    Store(bag, kForeColor, m_foreColor, SystemColours::WindowText);
    Store(bag, kDataSource, m_dataSource, QString());
    Store(bag, kText, Text(), QString());
}
