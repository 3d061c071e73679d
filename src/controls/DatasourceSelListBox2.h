#pragma once
// The checked list of the installed data sources that a food search may
// cover: one item per data source of the data server, in the server's
// order, its text the source's name and its item data the source's id. A
// check mark means the host's search covers that source; what is stored of
// the marks is the host's.

#include "controls/ListBoxControl.h"

#include <cstdint>
#include <memory>

class DBClass;

class DatasourceSelListBox2 : public ListBoxControl
{
    Q_OBJECT
public:
    explicit DatasourceSelListBox2(QWidget* parent = nullptr);

    // Keeps the database and fills the list, every item unchecked; a null
    // database empties it.
    void SetDB(std::shared_ptr<DBClass> db);
    const std::shared_ptr<DBClass>& DB() const { return m_db; }
    // The data-source id of an item (from 0); error 381 outside the list.
    int32_t ItemData(int32_t index) const;
    // The item's text.
    QString List(int32_t index) const;
    // The check mark of an item; error 381 outside the list.
    bool Selected(int32_t index) const;
    void SetSelected(int32_t index, bool checked);
    // The current item, -1 for none.
    int32_t ListIndex() const;
    void SetListIndex(int32_t index);
    // False draws the list without its own border.
    bool IsBorder() const { return m_border; }
    void SetIsBorder(bool border);

Q_SIGNALS:
    // A check mark changed, by the user or by SetSelected.
    void ItemCheck();

private:
    std::shared_ptr<DBClass> m_db;
    bool m_border = true;
};
