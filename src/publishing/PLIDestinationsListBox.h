#pragma once
// The destinations published labelling information goes to, kept in the
// food database's table PLIDestinations (path, type, enabled): a grid with a
// heading row and one row per destination. Setting Database lists them;
// AddNewDestination, RemoveCurrentDestination and editing the cells change
// the grid, and SaveChanges writes it back in one transaction. A database
// without the table gets it when changes are saved. Placed on no window yet.

#include "platform/UserControl.h"

#include <QStringList>

#include <cstdint>

class DBClass;
class GridView;

class PLIDestinationsListBox : public UserControl
{
    Q_OBJECT
public:
    explicit PLIDestinationsListBox(QWidget* parent = nullptr);

    // Keeps the database and lists its destinations.
    void SetDatabase(DBClass* db);
    // Stores the grid's rows when something changed; paths must be unique
    // and not empty (the user is told otherwise and nothing is stored).
    void SaveChanges();
    void AddNewDestination();
    void RemoveCurrentDestination();
    bool IsModified() const;

    GridView* ListBoxDest = nullptr;

protected:
    void UserControl_Resize() override;
    void UserControl_AmbientChanged(const QString& propertyName) override;

private:
    void FillList();
    QStringList Cells() const;

    DBClass* m_db = nullptr;
    bool m_modified = false;
    QStringList m_stored;  // the cells as last listed or saved
};
