#pragma once
// The one filler of the lists of database objects: the combo box, the list
// box and the checked list box of database objects pass their object type
// to FillList and take the items it leaves. It keeps no state; every text
// comparison in it ignores letter case.
//
// Object types:
//   0 database template files ("*.MVBT", and "*.KVT" in the main product)
//     of the program's templates folder, each title once
//   1 reference-value files ("*.KVX", then "*.NDX") of the data folder
//   3 installed data sources (FillDataSourcesList)
//   4 folders to file documents in, updated in place
//   5 all folders
//   6 folders to file documents in, hidden "_" ones included
//   7 "*.KVN" files of the data folder
//   8 document templates, 9 food document templates
// 2 and numbers outside 0 to 9 are a fatal report ("KVL98981").
// Every type but 3 and 4 empties the list first; the folder and template
// types add nothing without a database. File types leave the item data 0;
// the others give the object's id.

#include <QList>
#include <QString>

#include <cstdint>

class DBClass;
class KVListItems;
class kvsdrv;

// Data-source ids a data-source list keeps selected across refills: keys are
// the ids as decimal text, in the order they were added.
class RememberedSelection
{
public:
    int Count() const { return static_cast<int>(m_keys.size()); }
    bool Exists(const QString& key) const { return m_keys.contains(key); }
    void Add(const QString& key, int32_t id);
    void Remove(const QString& key);
    const QList<QString>& Keys() const { return m_keys; }
    // The id stored under key; 0 when the key is not there.
    int32_t Item(const QString& key) const;

private:
    QList<QString> m_keys;
    QList<int32_t> m_ids;
};

namespace KVListModule {

constexpr int32_t kTemplateFiles = 0;
constexpr int32_t kReferenceFiles = 1;
constexpr int32_t kDataSources = 3;
constexpr int32_t kFilingFolders = 4;
constexpr int32_t kAllFolders = 5;
constexpr int32_t kFoldersWithHidden = 6;
constexpr int32_t kKvnFiles = 7;
constexpr int32_t kDocumentTemplates = 8;
constexpr int32_t kFoodTemplates = 9;

// Fills the list with the objects of the type. db and remembered may be
// null; remembered and countryCode are only used by type 3.
void FillList(KVListItems& list, int32_t objectType, DBClass* db, RememberedSelection* remembered,
              int32_t countryCode);

// The installed data sources of the data server, in its order, the list
// emptied first. Hidden: those IsDataSourceHidden names; a source without
// an id is never listed (IsListableSource). A source whose id is
// remembered, or selected in the list before the call, is listed whatever
// the rules and selected. After the
// call remembered holds the remembered ids that no installed source has.
// list must be a list box (13 otherwise); an item selected twice with one
// id is a fatal report ("KVL8287387").
void FillDataSourcesList(KVListItems& list, DBClass* db, RememberedSelection* remembered, int32_t countryCode);

// Whether data-source lists leave the source out: the database's own
// published source (its PublishID; db may be null); in the main product the
// sources 14 and 1655413205; with countryCode above 0, sources of another
// country, except those above 1024 that have no country.
bool IsDataSourceHidden(const kvsdrv& source, const DBClass* db, int32_t countryCode);

// False for a source whose file has no id (a damaged header): lists leave it
// out, and the log names its file.
bool IsListableSource(const kvsdrv& source);

// Folders of the open database by name: includeAll every folder, else all
// but the templates and deleted-items folders; "_" folders with showHidden
// or when the open file is a database template. Items that already show
// the folders are kept; the list changes only from the first that differs.
void FillFolders(KVListItems& list, DBClass* db, bool includeAll, bool showHidden);

// Type 0 without emptying the list.
void FillTemplateFiles(KVListItems& list);

// Appends the titles of the folder's files that match pattern (any case);
// without allowDuplicates a title the list has already is passed over.
void AddFilesToList(KVListItems& list, const QString& folder, const QString& pattern, bool allowDuplicates);

bool ListContains(const KVListItems& list, const QString& text);

// The three-letter region of a country calling code: 1 "USA", 44 and 679
// "PAC", 60 "MAL", 61 "AUS", 64 "NZL", any other "OTH".
QString RegionCode(int32_t countryCode);

}  // namespace KVListModule
