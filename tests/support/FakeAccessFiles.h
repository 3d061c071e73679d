#pragma once
// Access files for the import tests. The program reads Access files made
// elsewhere through mdbtools' reader and imports their SQLite copies; no
// Access file of a USDA release or of a recall study is at hand here, and
// nothing here can write one. So a test makes the tables as a SQLite
// database, writes a file that begins as a Jet file does, and registers a
// reader that serves the database's tables, columns and rows for that file.

#include "db/AccessFileConverter.h"
#include "db/DaoTypes.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"

#include <QFile>
#include <QHash>

namespace TestSupport {

// Reads a SQLite database's user tables as an Access file's.
class SqliteBackedAccessReader : public AccessSourceReader
{
public:
    explicit SqliteBackedAccessReader(const QString& sqlitePath)
        : m_db(DAODBEngine::OpenDatabase(sqlitePath, false, true))
    {
    }
    ~SqliteBackedAccessReader() override { m_db->CloseDB(); }
    QStringList TableNames() override
    {
        QStringList names;
        const MyTableDefs tables = m_db->TableDefs();
        for (int i = 0; i < tables.Count(); ++i)
            if (!tables.Item(i).name().startsWith(QStringLiteral("MSys"), Qt::CaseInsensitive))
                names << tables.Item(i).name();
        return names;
    }
    QList<Column> Columns(const QString& table) override
    {
        QList<Column> columns;
        const MyFields fields = m_db->TableDefs().Item(table).Fields();
        for (int i = 0; i < fields.Count(); ++i) {
            const MyField field = fields.Item(i);
            columns.append({field.name(), field.ftype(), field.ftype() == DaoType::Text ? field.Size() : 0});
        }
        return columns;
    }
    void ReadRows(const QString& table, const std::function<void(const QVariantList&)>& row) override
    {
        const auto rs = m_db->OpenRecordset(QStringLiteral("SELECT * FROM [") + table + QLatin1Char(']'),
                                            DAOConst::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QVariantList values;
            for (int i = 0; i < rs->Fields().Count(); ++i)
                values << rs->FieldValue(i);
            row(values);
        }
        rs->CloseRS();
    }

private:
    std::shared_ptr<MyDatabase> m_db;
};

// While it lives, Access files written through it read as the SQLite
// databases they were made from.
class FakeAccessFiles
{
public:
    FakeAccessFiles()
    {
        AccessFileConverter::SetReaderFactory([this](const QString& path) -> std::unique_ptr<AccessSourceReader> {
            const QString tables = m_tables.value(path);
            if (tables.isEmpty())
                return nullptr;
            return std::make_unique<SqliteBackedAccessReader>(tables);
        });
    }
    ~FakeAccessFiles() { AccessFileConverter::SetReaderFactory({}); }
    FakeAccessFiles(const FakeAccessFiles&) = delete;
    FakeAccessFiles& operator=(const FakeAccessFiles&) = delete;

    // Writes an Access file at path whose tables are those of the SQLite
    // database at tables.
    void Write(const QString& path, const QString& tables)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            QByteArray page(2048, '\0');
            page.replace(4, 15, "Standard Jet DB");
            file.write(page);
        }
        m_tables.insert(path, tables);
    }

private:
    QHash<QString, QString> m_tables;
};

}  // namespace TestSupport
