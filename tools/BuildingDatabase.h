#pragma once
// A food database file the build writes, as the program's nutrition classes
// read it: the household measures, and the catalogue that the program's
// open brings into line with the nutrient definitions.

#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "nutrition/FoodDatabase.h"

#include <memory>
#include <utility>

class BuildingDatabase : public FoodDatabase
{
public:
    explicit BuildingDatabase(std::shared_ptr<MyDatabase> db) : m_db(std::move(db)) {}
    std::shared_ptr<MyDatabase> DB() const override { return m_db; }
    std::shared_ptr<MyRecordset> OpenRecordset(const QString& sql, int options) override
    {
        return m_db->OpenRecordset(sql, options == 0 ? DAOConst::dbOpenDynaset : options);
    }
    void EditRecord(MyRecordset& rs) override { rs.Edit(); }
    void UpdateRecord(MyRecordset& rs) override { rs.Update(); }
    void Execute(const QString& sql) override { m_db->Execute(sql); }
    void BeginTrans() override { m_db->BeginTrans(); }
    void CommitTrans() override { m_db->CommitTrans(); }
    void Rollback() override { m_db->Rollback(); }
    // A file of the current format.
    int AccessVersion() const override { return 5; }
    bool IsVollarn(const QString&) const override { return false; }
    bool IsPastrel(const QString&) const override { return false; }
    bool IsCarrow(const QString&) const override { return false; }
    bool IsPostInterviewProcessingDatabase2() const override { return false; }

private:
    std::shared_ptr<MyDatabase> m_db;
};
