#pragma once
// What the nutrient catalogue, the household measures and the other
// nutrition classes need of "the open food database". The food database
// (DBClass, in the data layer above) implements it; nutrition must not know
// how that database is opened or kept.

#include <QString>

#include <functional>
#include <memory>

class MyDatabase;
class MyRecordset;
class Nutrients;

class FoodDatabase
{
public:
    virtual ~FoodDatabase() = default;

    // The open connection; null when no database is open.
    virtual std::shared_ptr<MyDatabase> DB() const = 0;
    // A recordset over a statement or a table name; options 0 is an
    // updatable dynaset with optimistic locking.
    virtual std::shared_ptr<MyRecordset> OpenRecordset(const QString& sql, int options) = 0;
    // Starts editing the current row; the row set must not be past its end.
    virtual void EditRecord(MyRecordset& rs) = 0;
    // Saves the row being edited or added; errors reach the caller.
    virtual void UpdateRecord(MyRecordset& rs) = 0;
    // Runs one statement; errors reach the caller.
    virtual void Execute(const QString& sql) = 0;
    virtual void BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void Rollback() = 0;
    // Runs the writes as one transaction, so that a save is all or nothing.
    // When the database refuses one of them, everything they wrote is rolled
    // back, the user is told that `what` could not be saved and why, and the
    // answer is false; inside a transaction of the caller's the refusal
    // reaches the caller instead, which tells the user after its own
    // rollback. Any other failure reaches the caller after the rollback.
    bool WriteAsOneTransaction(const QString& what, const std::function<void()>& writes);

    // File-format generation: 3 (the oldest, with its own Measures table),
    // 4 or 5.
    virtual int AccessVersion() const = 0;
    // Study databases, told by name ("" means the open database).
    virtual bool IsVollarn(const QString& dbName) const = 0;
    virtual bool IsPastrel(const QString& dbName) const = 0;
    virtual bool IsCarrow(const QString& dbName) const = 0;
    virtual bool IsPostInterviewProcessingDatabase2() const = 0;

    // The database's own nutrient catalogue, made on first use; null when no
    // database is open. A database that keeps no catalogue has none to give.
    virtual std::shared_ptr<::Nutrients> Nutrients() { return nullptr; }
};
