/*
 * Holds the shared base of the batch operations: guards for the progress window and for
 * transactions, checks of the project database's fields, a fast number reader, and the manager's
 * lookups and copy helpers. Init must come before anything that goes through Db, which raises an
 * error without a database. Progress and Transaction clean up in their destructors, so an
 * operation can end by an error at any row and still hide the window and roll back its open batch.
 */
#include "imaging/ProductsManager.h"

#include "core/KvError.h"
#include "core/ProgressMod.h"
#include "core/TextDictionary.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "docmodel/DocumentClass.h"
#include "imaging/ProductsManagerBatch.h"

#include <charconv>
#include <cmath>

const QString ProductsManager::kLeftOutHeading = QStringLiteral("These rows were left out of the product scores:");

namespace ProductsManagerBatch {

const QString kManagerSource = QStringLiteral("ProductsManager");

Progress::Progress(int32_t rows, const QString& text, bool autoIncrement)
{
    ProgressMod::ShowProgress(rows, text, nullptr, autoIncrement);
}

Progress::~Progress() { ProgressMod::HideProgress(); }

void Progress::Step() { ProgressMod::StepProgress(-1, QString()); }

// If BeginTrans fails, the constructor does not finish and the destructor does not run, so nothing
// is rolled back that was never begun.
Transaction::Transaction(MyDatabase& db, int32_t batchSize) : m_db(db), m_batchSize(batchSize)
{
    m_db.BeginTrans();
    m_open = true;
}

Transaction::~Transaction()
{
    // This may run while another error is on its way to the caller; a second exception leaving the
    // destructor would then end the program, so the rollback runs under Err::Trap.
    if (m_open)
        Err::Trap([this] { m_db.Rollback(); });
}

// Call it once a row is completely written, since the commit may fall right here. With a batch
// size of 1000, 2500 rows commit at 1000 and 2000, and the last 500 wait for Commit. A size of 0
// or less leaves everything to Commit.
void Transaction::RowDone()
{
    ++m_rows;
    if (m_batchSize > 0 && m_rows % m_batchSize == 0) {
        // Cleared before the commit and set again only after the next BeginTrans, so an error in
        // either call does not lead the destructor to roll back a transaction that is not open.
        m_open = false;
        m_db.CommitTrans();
        m_db.BeginTrans();
        m_open = true;
    }
}

// Must be called at the end of the work: without it the destructor rolls back the rows since the
// last batch commit.
void Transaction::Commit()
{
    m_open = false;
    m_db.CommitTrans();
}

namespace {

QString TypeName(int type)
{
    switch (type) {
    case DaoType::Boolean: return QStringLiteral("Yes/No");
    case DaoType::Long: return QStringLiteral("whole-number (Long)");
    default: return QStringLiteral("type %1").arg(type);
    }
}

// The field's type, or -1 when the table lacks it; a missing table is the
// engine's error (3078) naming it.
int FieldTypeOf(MyDatabase& db, const QString& table, const QString& field)
{
    MyTableDef tabledef = db.TableDefs().Item(table);
    return GlobalDBFunctions::FieldExists(tabledef, field) ? GlobalDBFunctions::GetFieldType(tabledef, field) : -1;
}

[[noreturn]] void WrongType(const QString& table, const QString& field, int type)
{
    Err::Raise(ErrNo::TypeMismatch, kManagerSource,
               QStringLiteral("The field %1.%2 of the project database is not a %3 field.").arg(table, field, TypeName(type)));
}

}  // namespace

// Tells a missing field from one of another type, each with its own error. It changes nothing in
// the database.
void RequireField(MyDatabase& db, const QString& table, const QString& field, int type)
{
    const int found = FieldTypeOf(db, table, field);
    if (found < 0)
        Err::Raise(DaoErr::ItemNotFound, kManagerSource,
                   QStringLiteral("The table %1 of the project database has no field %2.").arg(table, field));
    if (found != type)
        WrongType(table, field, type);
}

// Can be run again on the same database: a field already there with the right type is left alone,
// and one of another type is an error, not converted.
void AddMissingField(MyDatabase& db, const QString& table, const QString& field, int type)
{
    const int found = FieldTypeOf(db, table, field);
    if (found >= 0) {
        if (found != type)
            WrongType(table, field, type);
        return;
    }
    MyTableDef tabledef = db.TableDefs().Item(table);
    // Boolean takes the first call and every other type the second, so a third type needs its own
    // branch.
    if (type == DaoType::Boolean)
        GlobalDBFunctions::AddBoolField(tabledef, field, false, true, false);
    else
        GlobalDBFunctions::AddLngField(tabledef, field, true, false, false);
}

int32_t RowCount(MyRecordset& rs) { return GlobalDBFunctions::GetRecordCount(rs); }

// Reads a whole text as a number or refuses it: " +1.5 " gives 1.5 and "1e3" gives 1000, while
// "1,5" and "5 g" are refused. On false, value is left untouched.
bool ReadsAsNumber(const QString& text, double& value)
{
    // Most keyed values are numbers or start like one: they are read here
    // without the locale machinery (whose cost outweighs the rest of a
    // row's clean-up), and anything else is turned away at its first
    // character that no number holds.
    QStringView s = QStringView(text).trimmed();
    // std::from_chars does not accept a leading plus.
    if (s.startsWith(QLatin1Char('+')))
        s = s.mid(1);
    const QStringView digits = s.startsWith(QLatin1Char('-')) ? s.mid(1) : s;
    // A digit or a point after the sign: no "inf" or "nan", no second sign.
    if (digits.isEmpty() || !(digits.front().isDigit() || digits.front() == QLatin1Char('.')))
        return false;
    constexpr qsizetype kLongest = 64;
    // Bounds the copy into the fixed buffer below.
    if (s.size() > kLongest)
        return false;
    char latin[kLongest];
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        // isDigit above also accepts digits of other scripts; they are turned away here, which
        // also makes the cast to char lossless.
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return false;
        latin[i] = static_cast<char>(c);
    }
    double parsed = 0;
    const auto [end, error] = std::from_chars(latin, latin + s.size(), parsed, std::chars_format::general);
    // The end must be reached: for "1-2" the parser stops after the 1. A value too large for a
    // double, such as "1e999", comes back as an error.
    if (error != std::errc() || end != latin + s.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

}  // namespace ProductsManagerBatch

// Shares ownership, so the database object lives at least as long as the manager holds it.
void ProductsManager::Init(std::shared_ptr<MyDatabase> db) { m_db = std::move(db); }

MyDatabase& ProductsManager::Db() const
{
    if (!m_db)
        Err::Raise(ErrNo::InvalidCall, ProductsManagerBatch::kManagerSource,
                   QStringLiteral("The products manager was given no project database."));
    return *m_db;
}

void ProductsManager::UpdateProductsDatabase() { FixNipNutrientValues(); }

void ProductsManager::LoadLookup(TextDictionary& lookup, const QString& source)
{
    // Replaced before the query is opened, so old entries are gone even if the load fails; after
    // an error halfway it holds the rows read until then.
    lookup = TextDictionary(TextDictionary::Compare::Text);
    const std::shared_ptr<MyRecordset> rs = Db().OpenRecordset(source, DAOConst::dbOpenDynaset, false);
    if (rs->FieldCount() < 2)
        DaoErr::RaiseText(DaoErr::ItemNotFound, DaoErr::SourceFields,
                          QStringLiteral("The lookup %1 has fewer than two columns.").arg(source));
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const QVariant key = rs->FieldValue(0);
        // A null key is filed under the empty text, so a null and an empty key in one source count
        // as the same key.
        lookup.Add(key.isNull() ? QString() : key.toString(), rs->FieldValue(1));
    }
    rs->CloseRS();
}

void ProductsManager::CopyTextToDocument(MyRecordset& record, const QString& fieldName, DocumentClass& document,
                                         const QString& valueName, bool& changed)
{
    const QString text = record.FValueStr(fieldName);
    const QVariant current = document.DataProperty(valueName);
    // An empty source never erases a value, and "ACME" does not replace "Acme".
    if (text.isEmpty() || text.compare(current.isNull() ? QString() : current.toString(), Qt::CaseInsensitive) == 0)
        return;
    document.SetDataProperty(valueName, text);
    // Set but never cleared here, so one flag can gather the result of several copies; the caller
    // starts it at false.
    changed = true;
}

// The same rule as CopyTextToDocument, with a record field as the target. Saving the target record
// is left to the caller.
void ProductsManager::CopyTextToField(MyRecordset& record, const QString& fieldName, MyRecordset& target,
                                      const QString& targetField, bool& changed)
{
    const QString text = record.FValueStr(fieldName);
    if (text.isEmpty() || text.compare(target.FValueStr(targetField), Qt::CaseInsensitive) == 0)
        return;
    GlobalDBFunctions::SetStrField(target.Fields().Item(targetField), text);
    changed = true;
}
