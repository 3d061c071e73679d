#pragma once
// The recordset of the access layer: every query result, every table
// opened for reading or writing, every row added or changed passes through
// one. MyDatabase::OpenRecordset makes it; callers move, find and seek
// rows, read values through Fields(), edit with AddNew/Edit and Update, and
// end with CloseRS.
//
// Rows stream from the engine as the caller moves forward, so a large
// result costs no more than reading it. A recordset over one table's rows
// (a table, or a SELECT from one table) keeps the row ids it has reached:
// that is its dynaset, in which edited rows stay and added rows join the
// end, and through which it moves back and to bookmarks. Any other query,
// and every snapshot, keeps its values once it has to move back or the
// connection writes. Only recordsets over one table's rows are updatable.
//
// EOF and BOF are IsEOF() and IsBOF(): the C library claims the name EOF.

#include "db/DAOErrHandler.h"
#include "db/EngineConnection.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <memory>
#include <vector>

class MyDatabase;
class MyField;
class MyFields;
struct sqlite3_stmt;
struct sqlite3_value;

// The row ids a dynaset has reached, in order, kept as runs of consecutive
// ids: a table read in its own order is one run however many rows it has,
// so reading forward costs no memory per row.
class RowKeys {
public:
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    int64_t operator[](size_t i) const
    {
        // The run holding position i: the last one that starts at or before it.
        const auto run = std::upper_bound(m_runs.begin(), m_runs.end(), i,
                                          [](size_t position, const Run& r) { return position < r.position; });
        return (run - 1)->key + static_cast<int64_t>(i - (run - 1)->position);
    }
    void push_back(int64_t key)
    {
        if (m_runs.empty() || m_runs.back().key + static_cast<int64_t>(m_size - m_runs.back().position) != key)
            m_runs.push_back({key, m_size});
        ++m_size;
    }
    void clear()
    {
        m_runs.clear();
        m_size = 0;
    }

private:
    struct Run {
        int64_t key;      // the id at the run's first position
        size_t position;  // that position
    };
    std::vector<Run> m_runs;
    size_t m_size = 0;
};

class MyRecordset : public std::enable_shared_from_this<MyRecordset>, private EngineCursor {
public:
    // What a field of this recordset is.
    struct FieldInfo {
        QString name;
        int type = 0;              // field type code; 0 for an untyped expression
        int size = 0;              // characters of a Text field
        bool autoIncrement = false;
        bool updatable = false;
        bool required = false;
        QString defaultValue;      // the default's expression, as declared
        QString tableColumn;       // the column of the recordset's table it reads
    };

    // Cursor options Supports is asked about.
    static constexpr int SupportsMovePrevious = 512;
    static constexpr int SupportsAddNew = 16778240;
    static constexpr int SupportsUpdate = 16809984;
    static constexpr int SupportsIndex = 8388608;
    static constexpr int SupportsSeek = 4194304;
    static constexpr int SupportsBookmark = 8192;

    static std::shared_ptr<MyRecordset> Create();
    ~MyRecordset() override;
    MyRecordset(const MyRecordset&) = delete;
    MyRecordset& operator=(const MyRecordset&) = delete;

    // Opens the recordset in the retry loop; values are bound to the
    // source's "?" parameters in order.
    void Init(const std::shared_ptr<MyDatabase>& db, const QString& source, int rsType, bool lockEdits,
              const QVariantList& values = {});

    bool IsEOF() const;
    bool IsBOF() const;
    // The rows reached so far (a table: all its rows).
    int32_t RecordCount() const;
    // The full count; leaves the recordset on its first row.
    int32_t RecordCount2();
    void MoveNext();
    void MoveFirst();
    void MoveLAst();
    void MovePrevious();
    void FindFirst(const QString& criteria);
    bool NoMatch() const;
    void CloseRS();

    void AddNew();
    // A new row that lives in memory only: its fields show the columns'
    // defaults and take values, and nothing is written (Update stores it
    // only where the database may be written). A reader of a database that
    // may not be written is shown a row the database lacks this way.
    void AddNewUnsaved();
    void Edit();
    void Update();
    // Runs the query again and stands on its first row.
    void Requery();
    // Seeks the primary key of a table (index "PrimaryKey"); callers use
    // "=" and ">=". A second key is not used.
    void SeekRow(const QString& comparison, const QVariant& key1, const QVariant& key2 = QVariant());

    MyFields Fields();
    MyFields DAOFields();
    void SetLockEdits(bool value);
    bool LockEdits() const { return m_lockEdits; }
    QByteArray LastModified() const;
    QByteArray Bookmark() const;
    void SetBookmark(const QByteArray& bookmark);
    // Only "PrimaryKey" (any case) is an index here.
    void SetIndex(const QString& name);
    // Values of up to count rows from the current one, indexed by field
    // then row; count -1 reads every row. Empty at the end.
    QList<QVariantList> GetRows(int count);

    // ---- Typed values of the current row ---------------------------------------
    // The engine's value of the field, read straight from the row (a Memo
    // whole, a zero-length one as ""). A field the recordset lacks ends the
    // program (the "FValue-<name>" report) unless errors are not trapped.
    QVariant FValue(const QString& fieldName);
    QString FValueStr(const QString& fieldName);
    // Null gives the default; fractions round half to even; text that is
    // no number raises 13, a number out of range 6.
    int16_t FValueInt(const QString& fieldName, int16_t defaultValue);
    // Null and "" give the default.
    int32_t FValueLng(const QString& fieldName, int32_t defaultValue);
    // Anything that is not a number gives the default.
    float FValueSng(const QString& fieldName, float defaultValue);
    bool FValueBool(const QString& fieldName, bool defaultValue);
    // A nutrient amount: Null, non-numeric and negative values read as -32.
    float FValueKvNum(const QString& fieldName);
    // Stores the text as SetStr2DBStr0 does; a field the recordset lacks is
    // fatal ("MYR7263736").
    void SetFValueStr(const QString& fieldName, const QString& text);
    void SetStr2DBStr(const QString& fieldName, const QString& text, bool allowTruncation);
    // Stores a text without its trailing blanks, cut to a Text field's size;
    // an empty text stores Null. allowTruncation is not used: the text is
    // always cut. Other engine errors are raised with the location
    // "DC61-<field>".
    static void SetStr2DBStr0(MyField field, const QString& text, bool allowTruncation);
    // The value SetStr2DBStr0 stores for text in a field of that type and
    // size: without trailing blanks, Null when empty, and in a Text field
    // no longer than its size.
    static QVariant StoredText(int type, int size, const QString& text);
    // Copies the source's current values into this row's fields of the
    // same names, in this recordset's field order; a field the source lacks
    // is fatal unless ignoreIfMissing. ignoreIfNull skips Null values,
    // ignoreIfFalse skips the Boolean False.
    void CopyRowFrom(MyRecordset& fromRecordset, bool ignoreIfMissing, bool ignoreIfNull, bool ignoreIfFalse);
    // The same, writing only into fields of this row that are Null.
    void CopyRowFrom2(MyRecordset& fromRecordset, bool ignoreIfMissing, bool ignoreIfNull, bool ignoreIfFalse);
    // "{guid {...}}", Jet's text form of a GUID, as the braced GUID alone.
    static QString GuidText(const QString& text);

    std::shared_ptr<MyDatabase> Database() const { return m_database; }
    void SetDatabase(const std::shared_ptr<MyDatabase>& db);
    bool Supports(int cursorOptions) const;
    QString Source() const;
    std::shared_ptr<MyRecordset> Clone();
    QString Filter() const { return m_filter; }
    void SetFilter(const QString& filter);
    bool IsSqlServerCompactDatabase() const;
    int RecordsetType() const { return m_type; }
    // The open engine recordset: this one while it is open.
    const MyRecordset* ThisDAORecordset() const { return m_open ? this : nullptr; }

    // ---- For the field wrappers ---------------------------------------------
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    // -1 when no field has the name (case ignored).
    int FieldIndex(const QString& name) const;
    const FieldInfo& FieldAt(int index) const;
    // The type of a field whose position was checked (FieldValue did).
    int FieldTypeAt(int index) const { return m_fields[static_cast<size_t>(index)].type; }
    QVariant FieldValue(int index);
    void SetFieldValue(int index, const QVariant& value);
    bool IsUpdatable() const;

    // The database is closing (its CloseDB event).
    void OnCloseDB();

private:
    enum class EditMode { None, Edit, AddNew };

    void CopyRow(MyRecordset& fromRecordset, bool ignoreIfMissing, bool ignoreIfNull, bool ignoreIfFalse,
                 bool onlyIntoNull);
    // Sets the destination's field to the source's; a field the source
    // lacks gives Null.
    static void CopyDAOFieldValue(MyRecordset& destination, MyRecordset& source, const QString& fieldName);

    MyRecordset() = default;

    void CheckOpenRS() const;
    void OpenStatements();
    // Runs the prepared statements again when nothing they were prepared
    // from changed; false when they must be prepared again.
    bool RunKeptStatements();
    void ForgetRows();
    void CountTableRows();
    void ReadFields();
    void Fetch();
    // Takes the result of a step of the query.
    void TakeStep(int rc);
    void Settle();
    void ReadRemainingKeys();
    void Materialize();
    void PrepareBackward();
    void Detach() override;
    int64_t Count() const;
    bool HasCurrentRow() const;
    void RequireCurrentRow() const;
    const QVariantList& LoadedRow();
    QVariantList ReadRow(sqlite3_stmt* stmt, int offset) const;
    // Reads a row again by its id; raw receives copies of its stored
    // values (for the changed-row test of an edit), which makes a busy file
    // a row conflict (3197).
    void LookupRow(int64_t rowid, QVariantList& values, std::vector<sqlite3_value*>* raw);
    void ClearChanges();
    void ReleaseStatements();
    void UpdateOnce();
    void UpdateEditedRow();
    void InsertNewRow();
    void FillDefaults();
    bool SeekOnce(const QString& comparison, const QVariant& key);
    int64_t PositionOfKey(int64_t rowid);
    bool RetryOrRaiseCapturedError();
    void ReserveCounters();

    std::shared_ptr<MyDatabase> m_database;
    QString m_source;
    int m_type = 0;
    bool m_lockEdits = false;
    QVariantList m_values;
    QString m_filter;
    DAOErrHandler m_errHandler;
    bool m_open = false;
    bool m_dbClosed = false;
    EngineConnection* m_host = nullptr;  // the connection the statements belong to

    // The query.
    QString m_sql;
    QString m_lookupSql;
    QString m_keysSql;  // a table's row ids alone, in the order of m_sql
    QString m_table;
    bool m_keyed = false;
    QStringList m_indexColumns;
    std::vector<FieldInfo> m_fields;
    // Fields of no declared type (expressions) take the type of their first
    // value: a requery finds it again.
    struct UntypedField {
        int index;
        int size;
    };
    std::vector<UntypedField> m_untypedFields;
    QHash<QString, int> m_fieldByName;       // lower-case names
    QHash<QString, int> m_fieldByExactName;
    bool m_hasDefaults = false;

    // The rows.
    sqlite3_stmt* m_stmt = nullptr;
    sqlite3_stmt* m_lookup = nullptr;
    int64_t m_streamRow = -1;     // the row m_stmt stands on, -1 when none
    int64_t m_fetched = 0;
    bool m_complete = false;
    bool m_buffered = false;
    RowKeys m_keys;
    QHash<int64_t, int64_t> m_keyPositions;
    std::vector<QVariantList> m_rows;
    int64_t m_pos = -1;
    int64_t m_loadedKey = 0;
    bool m_loaded = false;
    QVariantList m_loadedRow;
    int64_t m_tableCount = -1;
    bool m_noMatch = false;
    QByteArray m_lastModified;

    // The row being edited or added.
    EditMode m_editMode = EditMode::None;
    QVariantList m_editValues;
    std::vector<bool> m_changed;
    std::vector<sqlite3_value*> m_original;
    int64_t m_editKey = 0;
    // Prepared INSERTs by the set of fields a new row gives values to.
    struct InsertPlan {
        QByteArray fieldMask;
        sqlite3_stmt* stmt = nullptr;
        std::vector<int> fields;
    };
    std::vector<InsertPlan> m_insertPlans;
    // Prepared UPDATEs of an edited row by the set of fields changed: a run
    // that edits row after row the same way prepares its statement once.
    struct UpdatePlan {
        QByteArray changedMask;
        size_t checkedFields = 0;  // the fields whose values at Edit the row must still hold
        sqlite3_stmt* stmt = nullptr;
        std::vector<int> fields;  // the value of each assignment, in order
    };
    std::vector<UpdatePlan> m_updatePlans;
    sqlite3_stmt* m_defaults = nullptr;
    std::vector<int> m_defaultFields;
    QVariantList m_defaultValues;          // when every default is a constant
    bool m_defaultsConstant = false;
    QByteArray m_fieldMask;
    QString m_updateTrace;
    QString m_updateExitTrace;
};
