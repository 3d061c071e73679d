#pragma once
// The window that brings one document of another food database into the
// open one, with everything the document depends on (its template, the
// document it is mapped to, its ingredient documents and theirs). The
// food-items grid asks for it when a food of another database is dropped on
// it; the import layer registers its opener at start-up, tests register
// fakes. Until one is registered the grid says that the import is not
// available yet.

#include "core/Registered.h"

#include <cstdint>
#include <memory>

class DBClass;
class MyDatabase;
class QWidget;

class DocumentImportWindow
{
public:
    virtual ~DocumentImportWindow() = default;
    // Copies document docid of fromdb, and what it depends on, into the
    // folder folderid of db (templates brought along go to db's templates
    // folder) without showing the window; the id the document has in db,
    // 0 when the copy failed (the user has been told why).
    virtual int32_t ImportDoc(QWidget* f, DBClass& db, std::shared_ptr<MyDatabase> fromdb, int32_t docid,
                              int32_t folderid) = 0;
};
using DocumentImportOpener = Registered<DocumentImportWindow>;
