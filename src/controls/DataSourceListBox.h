#pragma once
// A plain list box that a food database fills through the list filling
// module with its object type, which nothing changes from 0: the database
// template files. Item data reads as text. Two helpers add file titles and
// subfolder names to a list box.

#include "controls/ListBoxControl.h"

#include <cstdint>
#include <memory>

class DBCC;
class DBClass;
class KVListItems;

class DataSourceListBox : public ListBoxControl
{
    Q_OBJECT
public:
    explicit DataSourceListBox(QWidget* parent = nullptr);

    // The list's style: 0, a plain list.
    int16_t Style() const { return 0; }
    // Keeps the database (of the database control) and fills the list.
    void SetDB(DBCC* dbcc);
    void SetDB2(std::shared_ptr<DBClass> db);

    // Adds the titles of the folder's files that match the pattern, in the
    // order found. The list must be a list box ("SLB66099" otherwise).
    static void AddFileTitles(KVListItems& list, const QString& folder, const QString& pattern);
    // Adds the titles of the folder's subfolders, except those whose title
    // is one of the "|"-separated exclusions (case counts). The list must be
    // a list box ("SLB63659" otherwise).
    static void AddSubfolderNames(KVListItems& list, const QString& folder, const QString& exclusions);

private:
    void FillListWithFolderNames();

    // Nothing changes it: the template files.
    int32_t m_objectType = 0;
    std::shared_ptr<DBClass> m_db;
};
