#pragma once
// A test of one DBClass over a food database file of an earlier schema
// version (or a template copy), with its connection open as the upgrade
// has it, and the questions a test asks of its schema.

#include "FoodDatabaseTest.h"

#include "db/MyFields.h"
#include "db/MyIndexes.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "support/LaterFoodDatabases.h"
#include "support/OldFoodDatabases.h"

#include <QFile>

class OldDatabaseTest : public FoodDatabaseTest
{
protected:
    // A file of that version (1 to 5), filled by fill, open as db's connection.
    void OpenOld(int version, const std::function<void(MyDatabase&)>& fill = {})
    {
        path = TestSupport::NewOldFoodDatabase(version, QStringLiteral("upgrade"), fill);
        OpenPath();
    }
    // A file of a later version (6 to 19) and edition, filled by fill, open
    // as db's connection.
    void OpenLater(int version, int edition = 4, const std::function<void(MyDatabase&)>& fill = {})
    {
        path = TestSupport::NewLaterFoodDatabase(version, edition, QStringLiteral("upgrade"), fill);
        OpenPath();
    }
    void OpenPath()
    {
        bool ok = false;
        db.OpenConnection(path, ok, false, false);
        ASSERT_TRUE(ok);
    }

    MyTableDef Table(const QString& name) const { return db.DB()->TableDefs()[name]; }
    MyField Field(const QString& table, const QString& name) const { return Table(table).Fields()[name]; }
    bool HasField(const QString& table, const QString& name) const { return Table(table).Fields().Exists(name); }
    bool HasTable(const QString& name) const { return db.DB()->TableDefs().Exists(name); }
    // The index's fields as text ("+A;+B"), and its flags.
    QString IndexFields(const QString& table, const QString& name) const
    {
        return Table(table).Indexes()[name].Fields();
    }
    bool IsPrimary(const QString& table, const QString& name) const
    {
        return Table(table).Indexes()[name].ThisDAOIndex()->Primary();
    }
    bool IsUnique(const QString& table, const QString& name) const
    {
        return Table(table).Indexes()[name].ThisDAOIndex()->Unique();
    }
    // The fields of a table, in order.
    QStringList FieldNames(const QString& table) const
    {
        QStringList names;
        const MyFields fields = Table(table).Fields();
        for (int i = 0; i < fields.Count(); ++i)
            names << fields.Item(i).name();
        return names;
    }
    // One column's values, in the order of the statement.
    QVariantList Column(const QString& sql) const
    {
        QVariantList values;
        const auto rs = db.DB()->OpenRecordset(sql, DAOConst::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext())
            values << rs->Fields().Item(0).value();
        rs->CloseRS();
        return values;
    }
    QByteArray FileBytes(const QString& file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A message's paragraph as one line, whatever its wrapping.
    static QString Unwrapped(const QString& text)
    {
        return QString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
    }

    QString path;
};
