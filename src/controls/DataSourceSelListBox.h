#pragma once
// The earlier data-source selection list: the installed data sources as
// ticked items of a plain list box, item data the source's id (read as
// text). Bound to a database it lists every source but the database's own
// published one and, in the main product, the sources 14 and 1655413205,
// none ticked; there is no country filter and no hiding of ticked items.
// Unbound it stays empty.

#include "controls/kvObjectsSelListBox.h"

class KVListItems;

class DataSourceSelListBox : public kvObjectsSelListBox
{
    Q_OBJECT
public:
    explicit DataSourceSelListBox(QWidget* parent = nullptr);

    // Keeps the database and lists the sources again.
    void SetDB(std::shared_ptr<DBClass> db);
    // False shows the list without its own frame.
    bool IsBorder() const { return m_border; }
    void SetIsBorder(bool border);

    // Adds every installed source but the bound database's published one to
    // the list as "<name> [Revision <n>]", item data its id; nothing while
    // no database is bound.
    void AddDataSourcesWithRevision(KVListItems& list) const;

protected:
    void UserControl_Resize() override;

private:
    bool m_border = true;
};
