#pragma once
// What the products manager's operations share as they run: the progress
// window of one operation and the transaction batches its writes go in.

#include "core/Rounding.h"

#include <QString>
#include <QVariant>

#include <cstdint>

class MyDatabase;
class MyRecordset;

namespace ProductsManagerBatch {

// The source of the errors the manager raises itself.
extern const QString kManagerSource;

// The shared progress window for one operation: shown with no owner form,
// stepped once per row, hidden when the operation ends, however it ends.
class Progress {
public:
    Progress(int32_t rows, const QString& text, bool autoIncrement);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void Step();
};

// The writes of one operation. With a batch size the transaction is
// committed and begun again after every batch of rows; without one it
// spans the whole operation. Commit ends it; an operation that ends
// without it (an error) rolls the open batch back.
class Transaction {
public:
    Transaction(MyDatabase& db, int32_t batchSize);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // One row written: after the batch's last row the batch is committed.
    void RowDone();
    void Commit();

private:
    MyDatabase& m_db;
    int32_t m_batchSize;
    int32_t m_rows = 0;
    bool m_open = false;
};

// A field the operation needs: a table or field missing, or a field of
// another type (a DaoTypes code), is an error that names it, raised before
// anything changes.
void RequireField(MyDatabase& db, const QString& table, const QString& field, int type);
// Adds a Long or Yes/No field (default No) the project lacks; one that is
// there must be of that type.
void AddMissingField(MyDatabase& db, const QString& table, const QString& field, int type);

// An amount as a number field stores it (GlobalDBFunctions::SetAmountField's
// rule): unknown, lower bounds and word codes, every negative value, as Null;
// any other as the decimal the single stands for, so 1.1 reads back 1.1.
inline QVariant StoredAmount(float value)
{
    return value < 0.0f ? QVariant() : QVariant(Rounding::DecimalOf(value));
}

// The full row count of a recordset, which is left on its first row.
int32_t RowCount(MyRecordset& rs);
// Text that reads as a number: a decimal with a point in every locale, an
// optional sign and exponent, no group separators.
bool ReadsAsNumber(const QString& text, double& value);

}  // namespace ProductsManagerBatch
