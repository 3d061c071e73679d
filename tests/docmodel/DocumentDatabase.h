#pragma once
// A document bound, through a stand-in control, to a copy of a shipped food
// database template (Templates folder 3, templates 1 "Food" and 2
// "Recipe"), with helpers to add rows and read back what was stored.

#include "DocumentFakes.h"
#include "core/VariantArray.h"
#include "data/DBClass.h"
#include "db/EngineConnection.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "docmodel/DocumentClass.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"


#include <ostream>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace DocModelTest {

// The elements of a list value.
inline QVariantList Items(const QVariant& value) { return value.value<VariantArray>().items; }

class DocumentDatabaseTest : public ::testing::Test
{
protected:
    static constexpr int32_t kTemplatesFolder = 3;

    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
    }
    void TearDown() override
    {
        db->CloseDB();
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }

    // Opens a copy of the edition's template (3 has the label date and
    // origin columns) and binds the document to it.
    void Open(int edition = 3, const std::function<void(MyDatabase&)>& fill = {})
    {
        path = TestSupport::CopyFoodDatabaseTemplate(edition, QStringLiteral("docmodel"), fill);
        ASSERT_FALSE(path.isEmpty());
        ASSERT_TRUE(db->OpenDB2(path));
        control.db = db;
        control.templatesFolder = kTemplatesFolder;
        doc.SetDB(&control);
    }

    void Execute(const QString& sql, const QVariantList& values = {}) { db->DB()->Execute(sql, values); }

    // SQL straight to the engine, for what the program itself never does
    // to a database (triggers, a schema made elsewhere). The recordsets the
    // database keeps open let go of their statements first, as before any
    // write of the access layer's: a table they read could not be dropped.
    static void RawSql(MyDatabase& d, const char* sql)
    {
        d.Connection()->BeforeWrite();
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(d.ThisDAODatabase(), sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    }

    // A document row with its id, name, folder and template; further
    // columns as name = value pairs.
    void AddDocument(int32_t id, const QString& name, int32_t folder, const QVariant& templateId,
                     const QList<QPair<QString, QVariant>>& columns = {})
    {
        QString names = QStringLiteral("ID, Name, FolderID, BasedOnTemplateID, DocType");
        QString marks = QStringLiteral("?, ?, ?, ?, 1");
        QVariantList values = {id, name, folder, templateId};
        for (const auto& [column, value] : columns) {
            names += QStringLiteral(", ") + column;
            marks += QStringLiteral(", ?");
            values.append(value);
        }
        Execute(QStringLiteral("INSERT INTO Documents (%1) VALUES (%2)").arg(names, marks), values);
    }

    // The stored value of a column of a document's row.
    QVariant Stored(int32_t id, const QString& column)
    {
        const auto rs = db->DB()->OpenRecordset(QStringLiteral("SELECT %1 FROM Documents WHERE ID=?").arg(column),
                                                DAOConst::dbOpenSnapshot, false, {id});
        const QVariant value = rs->IsEOF() ? QVariant(QStringLiteral("<no row>")) : rs->FValue(column);
        rs->CloseRS();
        return value;
    }

    int32_t Count(const QString& table, const QString& where = QString(), const QVariantList& values = {})
    {
        const auto rs = db->DB()->OpenRecordset(
            QStringLiteral("SELECT Count(*) AS N FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
            DAOConst::dbOpenSnapshot, false, values);
        const int32_t n = rs->FValueLng(QStringLiteral("N"), 0);
        rs->CloseRS();
        return n;
    }

    // What the sqlite3 command-line tool reads from the file, as another
    // program sees what the save left: rows on lines, columns joined by
    // "|", Null as "NULL" (an empty text stays empty).
    QString Cli(const QString& sql) const
    {
        return TestSupport::SqliteCli(path, sql, {QStringLiteral("-nullvalue"), QStringLiteral("NULL")});
    }

    bool OpenDoc(int32_t id, bool isnew = false, bool fullRead = true)
    {
        bool success = false;
        doc.OpenDoc(id, isnew, fullRead, success);
        return success;
    }

    bool Save(int32_t preferredId = 0)
    {
        bool success = false;
        bool history = false;
        doc.Save(success, false, history, preferredId);
        return success;
    }

    bool SaveAs(const QString& name, int32_t folder)
    {
        doc.SetDocName(name);
        doc.Setfolderid(folder);
        bool success = false;
        doc.SaveAs(name, folder, success);
        return success;
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    std::shared_ptr<DBClass> db = std::make_shared<DBClass>();
    FakeDatabaseControl control;
    DocumentClass doc;
    QString path;
};

}  // namespace DocModelTest
