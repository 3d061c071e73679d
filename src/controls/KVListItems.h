#pragma once
// The items of a list box or a combo box as the list filling module sees
// them: text and a 32-bit item data per item, numbered from 0, appended at
// the end (NewIndex is the index of the last one appended) and removed by
// index. Only a list box has a selected flag per item; in a list with check
// boxes that flag is the tick. Asking a combo box for it is a type mismatch
// (13), as handing a combo box where a list box is needed.

#include <QString>

#include <cstdint>

class QComboBox;
class QListWidget;

class KVListItems
{
public:
    virtual ~KVListItems() = default;

    virtual int ListCount() const = 0;
    virtual QString List(int index) const = 0;
    virtual int32_t ItemData(int index) const = 0;
    virtual void SetItemData(int index, int32_t value) = 0;
    // Appends an item; NewIndex then gives its index.
    virtual void AddItem(const QString& text) = 0;
    virtual int NewIndex() const = 0;
    virtual void RemoveItem(int index) = 0;
    virtual void Clear() = 0;

    // True for a list box, whose items carry the selected flag.
    virtual bool IsListBox() const = 0;
    // Type mismatch (13) unless IsListBox.
    virtual bool Selected(int index) const = 0;
    virtual void SetSelected(int index, bool value) = 0;
};

// A list box: a list widget, its item data under Qt::UserRole. With
// checks the selected flag is the item's check box, else its selection.
class ListWidgetItems : public KVListItems
{
public:
    explicit ListWidgetItems(QListWidget* list, bool checks = false) : m_list(list), m_checks(checks) {}

    int ListCount() const override;
    QString List(int index) const override;
    int32_t ItemData(int index) const override;
    void SetItemData(int index, int32_t value) override;
    void AddItem(const QString& text) override;
    int NewIndex() const override { return m_newIndex; }
    void RemoveItem(int index) override;
    void Clear() override;
    bool IsListBox() const override { return true; }
    bool Selected(int index) const override;
    void SetSelected(int index, bool value) override;

private:
    QListWidget* m_list;
    bool m_checks;
    int m_newIndex = -1;
};

// A combo box; its item data under Qt::UserRole.
class ComboBoxItems : public KVListItems
{
public:
    explicit ComboBoxItems(QComboBox* combo) : m_combo(combo) {}

    int ListCount() const override;
    QString List(int index) const override;
    int32_t ItemData(int index) const override;
    void SetItemData(int index, int32_t value) override;
    void AddItem(const QString& text) override;
    int NewIndex() const override { return m_newIndex; }
    void RemoveItem(int index) override;
    void Clear() override;
    bool IsListBox() const override { return false; }
    bool Selected(int index) const override;
    void SetSelected(int index, bool value) override;

private:
    QComboBox* m_combo;
    int m_newIndex = -1;
};
