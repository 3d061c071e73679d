#pragma once
// The database control that every form and view working on the food
// database carries. It holds the open database of the form and answers for
// it; with no database open it gives safe results (nothing, -1, "?").
//
// So far it offers what documents and the quantity finder read; the database
// explorer's work (binding by path, folders, documents, settings and
// transactions forwarded to the database) joins it there.

#include "core/NonVisualControl.h"
#include "docmodel/DocumentDatabaseControl.h"

#include <cstdint>
#include <memory>

class DBClass;
class Nutrients;

class DBCC : public NonVisualControl, public DocumentDatabaseControl
{
    Q_OBJECT
public:
    explicit DBCC(QObject* parent = nullptr);
    ~DBCC() override;

    // The open database of the control; null when none is open.
    std::shared_ptr<::DBClass> DBClass() const override { return m_db; }
    void SetDBClass(std::shared_ptr<::DBClass> db);
    // The open database's Templates folder; -1 when none is open.
    int32_t templatesfolderid() const override;

    // The nutrient catalogue of the open database; null when no database is
    // open.
    std::shared_ptr<::Nutrients> Nutrients() const;

private:
    std::shared_ptr<::DBClass> m_db;
};
