#pragma once
// What a document reads of the database control it is bound through: the
// open database and its Templates folder. The control lives with the
// windows, above the document; it implements this.

#include <cstdint>
#include <memory>

class DBClass;

class DocumentDatabaseControl
{
public:
    virtual ~DocumentDatabaseControl() = default;
    // The open database; null when none is open.
    virtual std::shared_ptr<::DBClass> DBClass() const = 0;
    // The id of the open database's Templates folder; -1 when none is open.
    virtual int32_t templatesfolderid() const = 0;
};
