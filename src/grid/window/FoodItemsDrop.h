#pragma once
// What a food dropped on the food-items grid brings: a food of the open
// database goes into the row as it is; a document of another food database
// is brought into the open one first (with what it depends on); a data
// source's food of another database is refused, since its key names a food
// of that database's own sources. No widget: the window reads the drop,
// asks this module and fills the row.

#include <QString>

#include <cstdint>

class DBClass;

namespace FoodItemsDrop {

enum class Kind {
    // Nothing to take: no key.
    Nothing,
    OpenDatabaseFood,
    OtherDatabaseDocument,
    DataSourceFood,
};

// What the key dropped from the database file at fromPath is, dropped on a
// grid of the database file at openPath; docid takes the document's id for
// another database's document.
Kind Classify(const QString& key, const QString& fromPath, const QString& openPath, int32_t& docid);
// What the user is told when a data source's food of another database is refused.
QString DataSourceFoodRefusal(const QString& key, const QString& fromPath);
// The row a drop fills: the row under the point (rowAt gives -1 for none),
// or the row after the used rows for a drop below them or on the header.
int32_t TargetRow(int32_t rowAtPoint, int32_t usedRows);

// The folder a document brought in goes to: the shown document's, or the
// folder "Documents" when that is the templates folder or no folder of the
// database (a new document); -1 when the database has no such folder.
int32_t ImportFolder(DBClass& db, int32_t shownFolderId, int32_t templatesFolderId);
// Brings document docid of the food database file at path into db, into
// ImportFolder's folder: the id it has there; 0 when it did not come (the
// user has been told why).
int32_t ImportDocument(DBClass& db, int32_t shownFolderId, int32_t templatesFolderId, const QString& path,
                       int32_t docid);

}  // namespace FoodItemsDrop
