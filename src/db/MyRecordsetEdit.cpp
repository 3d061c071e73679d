// Row editing: AddNew or Edit, values through the fields, then Update.

#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Switches.h"
#include "core/TimerClass.h"
#include "core/WER.h"
#include "db/AccessSql.h"
#include "db/DaoErrors.h"
#include "db/DaoTypes.h"
#include "db/EngineValues.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"

#include <sqlite3.h>

namespace {

// How long an edit keeps trying a row another process holds.
constexpr float kEditRetrySeconds = 3.0f;

// Characters as the engine counts them (a pair of surrogates is one).
qsizetype CodePoints(const QString& text)
{
    // Low surrogates are skipped, so a pair counts once: "a" followed by one emoji is three QChars
    // and gives 2.
    qsizetype count = 0;
    for (QChar c : text)
        if (!c.isLowSurrogate())
            ++count;
    return count;
}

// Owns a prepared statement until the end of its scope, so it is finalized on an early return and
// also when a later call raises. A copy would finalize the same statement twice.
struct Finalizer {
    sqlite3_stmt* stmt;
    ~Finalizer() { sqlite3_finalize(stmt); }
};

}  // namespace

// Starts a new row in memory; InsertNewRow writes it when Update is called. The checks come before
// ClearChanges, so a refused call leaves an edit already under way as it was.
void MyRecordset::AddNew()
{
    DebugMod::Proc trace(2106001);
    CheckOpenRS();
    WER::Assert(Supports(SupportsAddNew), QStringLiteral("MYR29382938"));
    if (!IsUpdatable())
        DaoErr::Raise(DaoErr::ReadOnly, DaoErr::SourceRecordset);
    m_database->CheckWritable(DaoErr::SourceRecordset);
    ClearChanges();
    m_editMode = EditMode::AddNew;
    // Both lists run parallel to m_fields. A null value with a false flag means that nothing was
    // given, and InsertNewRow leaves that column out.
    m_editValues.resize(FieldCount());
    m_editValues.fill(QVariant());
    m_changed.assign(m_fields.size(), false);
    if (m_hasDefaults) {
        // FillDefaults passes over autoIncrement fields and ReserveCounters numbers them. Neither
        // sets m_changed; InsertNewRow picks their values up because they are not null.
        FillDefaults();
        ReserveCounters();
    }
}

// Makes neither the IsUpdatable nor the CheckWritable test of AddNew, as nothing is written here.
// The mode is AddNew all the same, so fields can be set as in any new row.
void MyRecordset::AddNewUnsaved()
{
    DebugMod::Proc trace(2106009);
    CheckOpenRS();
    ClearChanges();
    m_editMode = EditMode::AddNew;
    m_editValues.resize(FieldCount());
    m_editValues.fill(QVariant());
    m_changed.assign(m_fields.size(), false);
    // The defaults are read; no counter number is taken, as that is a write.
    if (m_hasDefaults)
        FillDefaults();
}

// A new row shows its defaults and its counter's number at once, as Jet's do.
void MyRecordset::FillDefaults()
{
    // With neither member set, the list of expressions is built. With m_defaults set, the
    // statement is run again for this row. With m_defaultsConstant alone, the statement is gone
    // and m_defaultValues is used as it stands.
    if (!m_defaults && !m_defaultsConstant) {
        QStringList expressions;
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const FieldInfo& field = m_fields[i];
            if (field.updatable && !field.defaultValue.isEmpty() && !field.autoIncrement) {
                expressions << field.defaultValue;
                // Column k of the SELECT belongs to field m_defaultFields[k]. With defaults on
                // fields 1 and 4, the second column goes to m_editValues[4].
                m_defaultFields.push_back(static_cast<int>(i));
            }
        }
        if (!expressions.isEmpty()) {
            // One query evaluates the whole set, so a parenthesis in one expression makes every
            // default be read again for each row. A plain "(5)" counts as a call too and costs
            // only the repeated read.
            m_defaults = m_host->Prepare(QStringLiteral("SELECT ") + expressions.join(QStringLiteral(", ")), DaoErr::SourceRecordset);
            // Constant defaults are read once; a call (Now()) is read anew for each row.
            m_defaultsConstant = !expressions.join(QString()).contains(QLatin1Char('('));
        }
    }
    if (m_defaults) {
        sqlite3_reset(m_defaults);
        m_defaultValues.clear();
        if (sqlite3_step(m_defaults) == SQLITE_ROW)
            for (size_t k = 0; k < m_defaultFields.size(); ++k)
                m_defaultValues.append(EngineValues::Read(
                    m_defaults, static_cast<int>(k), m_fields[static_cast<size_t>(m_defaultFields[k])].type));
        sqlite3_reset(m_defaults);
        if (m_defaultsConstant) {
            sqlite3_finalize(m_defaults);
            m_defaults = nullptr;
        }
    }
    for (qsizetype k = 0; k < m_defaultValues.size(); ++k)
        m_editValues[m_defaultFields[static_cast<size_t>(k)]] = m_defaultValues[k];
}

// Takes the number now and not at Update, so it is used up even if the row is never saved, unless
// a rollback undoes the write.
void MyRecordset::ReserveCounters()
{
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const FieldInfo& field = m_fields[i];
        if (!field.updatable || !field.autoIncrement)
            continue;
        sqlite3_stmt* exists = m_host->Prepare(
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1"), DaoErr::SourceRecordset);
        Finalizer existsFinalizer{exists};
        EngineValues::Bind(exists, 1, AccessSql::CounterTable());
        // The counters share one table. Without it no other field can get a number either, so the
        // loop ends and the fields stay null.
        if (sqlite3_step(exists) != SQLITE_ROW)
            return;
        m_host->BeforeWrite();
        const QString key = m_table + QLatin1Char('.') + field.tableColumn;
        const QString counters = AccessSql::QuoteName(AccessSql::CounterTable());
        // A new counter starts at 0 and is raised before it is read, so the first number given is
        // 1, and a counter standing at 41 gives 42. Reading before the update would hand out a
        // number already used.
        m_host->Run(QStringLiteral("INSERT OR IGNORE INTO %1 (\"Name\", \"Seq\") VALUES (?1, 0)").arg(counters), DaoErr::SourceRecordset, {key});
        m_host->Run(QStringLiteral("UPDATE %1 SET \"Seq\" = \"Seq\" + 1 WHERE \"Name\" = ?1").arg(counters), DaoErr::SourceRecordset, {key});
        sqlite3_stmt* next = m_host->Prepare(QStringLiteral("SELECT \"Seq\" FROM %1 WHERE \"Name\" = ?1").arg(counters), DaoErr::SourceRecordset);
        Finalizer nextFinalizer{next};
        EngineValues::Bind(next, 1, key);
        if (sqlite3_step(next) == SQLITE_ROW)
            m_editValues[static_cast<int>(i)] = QVariant(static_cast<int>(sqlite3_column_int64(next, 0)));
    }
}

// The row is read into local lists, and the members take them over only once a read has succeeded.
void MyRecordset::Edit()
{
    DebugMod::Proc trace(2106002);
    CheckOpenRS();
    if (!IsUpdatable())
        DaoErr::Raise(DaoErr::ReadOnly, DaoErr::SourceRecordset);
    RequireCurrentRow();
    ClearChanges();
    const int64_t key = m_keys[static_cast<size_t>(m_pos)];
    QVariantList values;
    std::vector<sqlite3_value*> original;
    const auto reread = [&] { LookupRow(key, values, &original); };
    // The row is read afresh; while another process holds it (3197) the
    // read is tried again, one attempt after another, for 3 seconds.
    Err::Clear();
    // The trap holds the error back and CaptureErr records it for ErrNumber. Err is cleared before
    // each attempt, so an old number is not taken for a new failure.
    Err::Trap(reread);
    DebugMod::CaptureErr();
    if (DebugMod::ErrNumber() == DaoErr::RowChanged) {
        TimerClass timer;
        // The time is tested after the attempt, so there is at least one retry. An error other
        // than RowChanged ends the loop at once.
        do {
            Err::Clear();
            Err::Trap(reread);
            DebugMod::CaptureErr();
        } while (DebugMod::ErrNumber() == DaoErr::RowChanged && timer.ElapsedTime() < kEditRetrySeconds);
    }
    // An error still standing is met again outside the trap and so reaches the caller. Should this
    // last read succeed, the edit goes on.
    if (DebugMod::ErrNumber() != 0)
        reread();
    m_editMode = EditMode::Edit;
    m_editValues = values;
    m_changed.assign(m_fields.size(), false);
    // UpdateEditedRow compares the row with these values. As they come from the fresh read, only
    // changes made after Edit count as a conflict.
    m_original = std::move(original);
    m_editKey = key;
    m_loaded = false;
}

// The value is converted and measured before it is stored, so a refused one leaves the old value
// in place. The flag is set even if the new value equals the old, and the column is then written
// all the same.
void MyRecordset::SetFieldValue(int index, const QVariant& value)
{
    CheckOpenRS();
    if (index < 0 || index >= FieldCount())
        DaoErr::Raise(DaoErr::ItemNotFound, DaoErr::SourceRecordset);
    if (m_editMode == EditMode::None)
        DaoErr::Raise(DaoErr::UpdateWithoutEdit, DaoErr::SourceRecordset);
    const FieldInfo& field = m_fields[static_cast<size_t>(index)];
    // A counter field can be given a value while a row is being added, but not in an existing row.
    if (!field.updatable || (field.autoIncrement && m_editMode == EditMode::Edit))
        DaoErr::Raise(DaoErr::FieldCannotBeUpdated, DaoErr::SourceField);
    QVariant stored = DaoType::Coerce(field.type, value);
    // The limit counts characters, not QChars: a field of size 50 takes 50 emoji, which are 100
    // QChars, and refuses 51.
    if (field.type == DaoType::Text && !stored.isNull() && CodePoints(stored.toString()) > field.size)
        DaoErr::RaiseText(DaoErr::FieldTooSmall, DaoErr::SourceField,
                          DaoErr::Description(DaoErr::FieldTooSmall) +
                              QStringLiteral(" (field %1, %2 characters)").arg(field.name).arg(field.size));
    m_editValues[index] = std::move(stored);
    m_changed[static_cast<size_t>(index)] = true;
}

void MyRecordset::Update()
{
    DebugMod::Proc trace(2106003);
    DebugMod::MarkLineText(2106004, m_updateTrace);
    CheckOpenRS();
    WER::Assert(Supports(SupportsUpdate), QStringLiteral("MYR29382938"));
    if (m_editMode == EditMode::None)
        DaoErr::Raise(DaoErr::UpdateWithoutEdit, DaoErr::SourceRecordset);
    Err::Clear();
    Err::Trap([this] { UpdateOnce(); });
    DebugMod::CaptureErr();
    // The second try compares with the same m_original values. It helps when something passing,
    // such as a lock, stopped the first; a row that was really changed raises RowChanged again.
    if (DebugMod::ErrNumber() == DaoErr::RowChanged) {
        Err::Clear();
        Err::Trap([this] { UpdateOnce(); });
        DebugMod::CaptureErr();
    }
    const int number = DebugMod::ErrNumber();
    if (number != 0) {
        if (IDESwitch())
            Publics::DebugStop();
        // A duplicate key, a missing required value, a row held or changed
        // by another process: the caller's save rolls back and tells the
        // user. The row stays in edit, so it can be corrected and saved. So
        // does a damaged file, which is outside input, not a program fault.
        if (DaoErr::IsDataError(number) || DaoErr::IsDamagedFile(number))
            Err::Raise(number, DebugMod::ErrSource(), DebugMod::ErrDescription());
        WER::FatalError(QStringLiteral("MYRE-%1").arg(number), true);
    }
    // A data error raised above skips this call, so the entered values and m_original are still
    // there for another Update.
    ClearChanges();
    DebugMod::MarkLineText(2106005, m_updateExitTrace);
}

// A retry runs this from the top, so the checks are made again. Update has already refused
// EditMode::None, which leaves AddNew for the else branch.
void MyRecordset::UpdateOnce()
{
    m_database->CheckWritable(DaoErr::SourceRecordset);
    m_host->BeforeWrite();
    m_loaded = false;
    if (m_editMode == EditMode::Edit)
        UpdateEditedRow();
    else
        InsertNewRow();
}

// Keeps one prepared UPDATE per combination of changed fields. If the first and third of three
// fields were set, the mask is "101", and a later row with the same mask only binds new values.
void MyRecordset::UpdateEditedRow()
{
    QByteArray& mask = m_fieldMask;
    mask.resize(static_cast<qsizetype>(m_fields.size()));
    bool anyChanged = false;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        mask[static_cast<qsizetype>(i)] = m_changed[i] ? '1' : '0';
        anyChanged = anyChanged || m_changed[i];
    }
    m_lastModified.clear();
    if (!anyChanged) {
        m_lastModified = QByteArray(1, 'K') + QByteArray(reinterpret_cast<const char*>(&m_editKey), sizeof(m_editKey));
        return;
    }
    const size_t checked = std::min(m_fields.size(), m_original.size());
    UpdatePlan* plan = nullptr;
    for (UpdatePlan& candidate : m_updatePlans)
        if (candidate.changedMask == mask && candidate.checkedFields == checked)
            plan = &candidate;
    if (!plan) {
        UpdatePlan made;
        made.changedMask = QByteArray(mask.constData(), mask.size());  // not shared with the scratch mask
        made.checkedFields = checked;
        QStringList assignments;
        QStringList assigned;
        for (size_t i = 0; i < m_fields.size(); ++i) {
            if (!m_changed[i])
                continue;
            const QString column = m_fields[i].tableColumn;
            // Two fields may stand for one table column, which is to be assigned once. Places in
            // assigned and made.fields match: with fields 0 and 2 on column A and field 1 on B,
            // all changed, made.fields ends as {2, 1}.
            const qsizetype already = assigned.indexOf(column, 0);
            if (already >= 0) {
                made.fields[static_cast<size_t>(already)] = static_cast<int>(i);  // the last value wins
                continue;
            }
            assigned << column;
            assignments << AccessSql::QuoteName(column) + QStringLiteral(" = ?");
            made.fields.push_back(static_cast<int>(i));
        }
        // The row is written only as it was read at Edit: a row changed (or
        // deleted) by anyone since is a conflict, not silently overwritten.
        QString condition = QStringLiteral("rowid = ?");
        // IS also matches null with null. With "=" a null column would never match, and its row
        // would look changed every time.
        for (size_t i = 0; i < checked; ++i)
            if (m_fields[i].updatable)
                condition += QStringLiteral(" AND ") + AccessSql::QuoteName(m_fields[i].tableColumn) + QStringLiteral(" IS ?");
        const QString sql = QStringLiteral("UPDATE ") + AccessSql::QuoteName(m_table) + QStringLiteral(" SET ") +
                            assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + condition;
        made.stmt = m_host->Prepare(sql, DaoErr::SourceRecordset);
        m_updatePlans.push_back(std::move(made));
        // The pointer is taken after push_back, which may move the stored plans.
        plan = &m_updatePlans.back();
    }
    sqlite3_stmt* stmt = plan->stmt;
    sqlite3_reset(stmt);
    int index = 1;
    // The binding order follows the SQL text: new values, rowid, then the original values under
    // the same updatable test as in the condition. A change to one side needs the same change to
    // the other.
    for (int field : plan->fields)
        EngineValues::Bind(stmt, index++, m_editValues[field]);
    sqlite3_bind_int64(stmt, index++, m_editKey);
    for (size_t i = 0; i < checked; ++i)
        if (m_fields[i].updatable)
            sqlite3_bind_value(stmt, index++, m_original[i]);
    const int rc = sqlite3_step(stmt);
    // The reset comes before the result is examined, so the kept statement is ready for reuse even
    // when RaiseLast leaves the method.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        m_host->RaiseLast(rc, DaoErr::SourceRecordset, DaoErr::Context::RowEdit);
    // The statement ran but its condition matched no row, so the row was changed or deleted after
    // Edit.
    if (sqlite3_changes(m_host->Handle()) == 0)
        DaoErr::Raise(DaoErr::RowChanged, DaoErr::SourceRecordset);
    m_lastModified = QByteArray(1, 'K') + QByteArray(reinterpret_cast<const char*>(&m_editKey), sizeof(m_editKey));
}

// A field set to null by the caller is listed and stored as null, while an untouched null is left
// out, so that a default in the table itself can apply.
void MyRecordset::InsertNewRow()
{
    // The fields that give the new row a value: set ones and defaults.
    QByteArray& mask = m_fieldMask;
    mask.resize(static_cast<qsizetype>(m_fields.size()));
    for (size_t i = 0; i < m_fields.size(); ++i)
        mask[static_cast<qsizetype>(i)] =
            m_fields[i].updatable && (m_changed[i] || !m_editValues[static_cast<int>(i)].isNull()) ? '1' : '0';
    InsertPlan* plan = nullptr;
    for (InsertPlan& candidate : m_insertPlans)
        if (candidate.fieldMask == mask)
            plan = &candidate;
    if (!plan) {
        InsertPlan made;
        made.fieldMask = QByteArray(mask.constData(), mask.size());  // not shared with the scratch mask
        QStringList columns;
        for (size_t i = 0; i < m_fields.size(); ++i) {
            if (mask[static_cast<qsizetype>(i)] != '1')
                continue;
            const QString column = AccessSql::QuoteName(m_fields[i].tableColumn);
            const qsizetype already = columns.indexOf(column);
            if (already >= 0) {
                made.fields[static_cast<size_t>(already)] = static_cast<int>(i);  // the last value wins
                continue;
            }
            columns << column;
            made.fields.push_back(static_cast<int>(i));
        }
        const QString table = AccessSql::QuoteName(m_table);
        QString sql;
        // SQLite accepts no empty column list, so a row without values needs this form.
        if (columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES");
        } else {
            QString marks = QStringLiteral("?");
            for (qsizetype i = 1; i < columns.size(); ++i)
                marks += QStringLiteral(", ?");
            sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                  QStringLiteral(") VALUES (") + marks + QLatin1Char(')');
        }
        made.stmt = m_host->Prepare(sql, DaoErr::SourceRecordset);
        m_insertPlans.push_back(std::move(made));
        plan = &m_insertPlans.back();
    }
    sqlite3_stmt* stmt = plan->stmt;
    sqlite3_reset(stmt);
    for (size_t k = 0; k < plan->fields.size(); ++k)
        EngineValues::Bind(stmt, static_cast<int>(k + 1), m_editValues[plan->fields[k]]);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        m_host->RaiseLast(rc, DaoErr::SourceRecordset, DaoErr::Context::RowEdit);
    const int64_t rowid = sqlite3_last_insert_rowid(m_host->Handle());
    // The new row joins the end of the dynaset; the current row stays.
    const bool atEnd = m_pos >= Count();
    // The old position was compared with Count() before this line changes the count. A position
    // past the last row is moved on below; otherwise the added row would become the current one.
    m_keys.push_back(rowid);
    // An empty map is left empty, because a single entry would make it look filled while the
    // earlier keys were missing.
    if (!m_keyPositions.isEmpty())
        m_keyPositions.insert(rowid, static_cast<int64_t>(m_keys.size() - 1));
    ++m_fetched;
    if (atEnd)
        m_pos = Count();
    if (m_type == DAOConst::dbOpenTable)
        ++m_tableCount;
    m_lastModified = QByteArray(1, 'K') + QByteArray(reinterpret_cast<const char*>(&rowid), sizeof(rowid));
}
