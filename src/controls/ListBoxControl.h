#pragma once
// The base of the list-box controls (database objects, ticked database
// objects, nutrients): a single-selection list widget that fills the
// control and takes its focus. A change of its current row raises Click
// (none while the control refills it), a double click DblClick and its keys
// KeyDown, KeyPress and KeyUp, each handled as "<list name>_<event>". The
// list's back colour and enabled state are the control's; with the font
// they are the design properties every list box stores.

#include "controls/KVListItems.h"
#include "platform/InputArgs.h"
#include "platform/UserControl.h"

#include <QVariantMap>

#include <cstdint>

class QListWidget;

class ListBoxControl : public UserControl
{
    Q_OBJECT
public:
    // The list's back colour; writing notifies "BackColor".
    int32_t BackColor() const { return UserControl::BackColor(); }
    void SetBackColor(int32_t colour);
    // The list's enabled state; writing notifies "Enabled".
    bool Enabled() const;
    void SetEnabled(bool enabled);
    int16_t ListCount() const;
    // Disables the list, then each widget the control holds.
    void DisableUI() override;

    QListWidget* InnerList() const { return m_list; }

    // The members of a standard list box, for the lists that offer them.
    // With check boxes an item's selected state is its tick.
    // The current item's text; writing makes the first item of that text
    // (case ignored) current, or none, and notifies "Text".
    QString Text() const;
    void SetText(const QString& text);
    // The current item, -1 for none; writing notifies "ListIndex".
    int16_t ListIndex() const;
    void SetListIndex(int16_t index);
    // The number of selected (ticked) items.
    int16_t SelCount() const;
    // Whether the item is selected (ticked); writing notifies "Selected".
    // An index outside the list is error 381.
    bool Selected(int16_t index) const;
    void SetSelected(int16_t index, bool selected);
    // The item's text, and its data as decimal text.
    QString List(int16_t index) const;
    QString ItemData(int16_t index) const;
    // Kept for the host; writing notifies "DataSource".
    QString DataSource() const { return m_dataSource; }
    void SetDataSource(const QString& name);

Q_SIGNALS:
    void Click();
    void DblClick();
    void KeyDown(KeyArgs& args);
    void KeyPress(int16_t& keyAscii);
    void KeyUp(KeyArgs& args);
    // A design property was written.
    void PropertyChanged(const QString& name);

protected:
    // The list is named listName. The relay watches the list for its keys,
    // or with viewportInput the list's inside too, so that mouse events
    // there are measured from the list's edges.
    ListBoxControl(const QString& module, const QString& listName, bool viewportInput, QWidget* parent);

    // The first item of that text, case ignored; -1 for none.
    int FindText(const QString& text) const;

    ListWidgetItems Items() const { return ListWidgetItems(m_list, m_checkBoxes); }
    // The list's font set and "Font" notified.
    void ApplyListFont(const QFont& font);
    // Reads "BackColor" and "Enabled" of a design, defaults for the missing.
    void ReadLook(const QVariantMap& bag);
    // The design's "Font", else the container's.
    QFont DesignFont(const QVariantMap& bag) const;
    // Stores "BackColor", "Enabled" and "Font" (font) where not default.
    void WriteLook(QVariantMap& bag, const QFont& font) const;

    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

    QListWidget* const m_list;
    InputRelay* const m_input;
    // Set while a refill changes the items: the list raises no Click then.
    bool m_filling = false;
    // The items carry check boxes.
    bool m_checkBoxes = false;
    QString m_dataSource;
};
