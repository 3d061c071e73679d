// Every document of the shipped databases (the samples and the templates)
// opened in the document window and saved again as it stands: the file keeps
// every row it had, value for value and byte for byte, apart from the stamps
// a save writes (when, by whom, the file's change mark). The food-items grid
// reads a document's rows into its model and writes them back on a save, so
// a rule of the grid that changed what a row holds shows here as the table
// and the rows it changed.

#include "controls/DBCC.h"
#include "core/GlobalX.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/MyRecordset.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// The columns a save writes whatever the document holds: when and by whom,
// and the file's own mark of a change.
const std::set<QString> kSaveStamps = {QStringLiteral("Documents.DateLastModified"),
                                       QStringLiteral("Documents.UserName"), QStringLiteral("Properties.UpdateID")};

// One table's rows, each row its columns' stored types and
// values as text: a real to all its digits, a blob in hex.
using TableRows = std::vector<QString>;
using FileRows = std::map<QString, TableRows>;

QString StoredValue(sqlite3_stmt* statement, int col)
{
    switch (sqlite3_column_type(statement, col)) {
    case SQLITE_NULL:
        return QStringLiteral("null");
    case SQLITE_INTEGER:
        return QStringLiteral("int:") + QString::number(sqlite3_column_int64(statement, col));
    case SQLITE_FLOAT:
        return QStringLiteral("real:") + QString::number(sqlite3_column_double(statement, col), 'g', 17);
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, col));
        return QStringLiteral("blob:") +
               QString::fromLatin1(QByteArray(bytes, sqlite3_column_bytes(statement, col)).toHex());
    }
    default:
        return QStringLiteral("text:") +
               QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, col)),
                                 sqlite3_column_bytes(statement, col));
    }
}

// Every table of the file as an outside reader sees it, the save stamps left out.
FileRows ReadFile(const QString& path)
{
    FileRows rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        sqlite3_close(db);
        return rows;
    }
    std::vector<QString> tables;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW)
        tables.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0))));
    sqlite3_finalize(list);
    for (const QString& table : tables) {
        const QByteArray sql = (QStringLiteral("SELECT * FROM \"") + table + QLatin1Char('"')).toUtf8();
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot read the table " << table.toStdString() << " of " << path.toStdString();
            continue;
        }
        TableRows& out = rows[table];
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QString line;
            for (int col = 0; col < sqlite3_column_count(statement); ++col) {
                const QString name = QString::fromUtf8(sqlite3_column_name(statement, col));
                if (kSaveStamps.count(table + QLatin1Char('.') + name))
                    continue;
                line += name + QLatin1Char('=') + StoredValue(statement, col) + QLatin1Char('\t');
            }
            out.push_back(line);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

// The rows one reading of a table holds and the other does not, a few of each.
QString Differences(TableRows before, TableRows after)
{
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    TableRows lost;
    TableRows gained;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(lost));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(gained));
    if (lost.empty() && gained.empty())
        return QString();
    QString text = QStringLiteral("%1 rows before, %2 after; %3 lost, %4 new").arg(before.size()).arg(after.size())
                       .arg(lost.size()).arg(gained.size());
    constexpr size_t kShown = 3;
    for (size_t i = 0; i < std::min(kShown, lost.size()); ++i)
        text += QStringLiteral("\n  lost: ") + lost[i];
    for (size_t i = 0; i < std::min(kShown, gained.size()); ++i)
        text += QStringLiteral("\n  new:  ") + gained[i];
    return text;
}

std::vector<int32_t> DocumentIds(DBClass& db)
{
    std::vector<int32_t> ids;
    const auto rs = db.DB()->OpenRecordset(QStringLiteral("SELECT ID FROM Documents ORDER BY ID"),
                                           DAOConst::dbOpenSnapshot, false, {});
    while (!rs->IsEOF()) {
        ids.push_back(rs->FValueLng(QStringLiteral("ID"), 0));
        rs->MoveNext();
    }
    rs->CloseRS();
    return ids;
}

struct ShippedFile {
    const char* name;
    const char* path;
};

void PrintTo(const ShippedFile& file, std::ostream* out) { *out << file.name; }

class ShippedDocumentsResaveTest : public ::testing::TestWithParam<ShippedFile> {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        const QString source = QString::fromLatin1(GetParam().path);
        const QString folder = TestSupport::TempFolder() + QStringLiteral("/resave/") + QString::fromLatin1(GetParam().name);
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        path = folder + QLatin1Char('/') + QFileInfo(source).fileName();
        ASSERT_TRUE(QFile::copy(source, path)) << source.toStdString();
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QDir().mkpath(GlobalX::GetDataFolder());
        const QString references = GlobalX::GetDataFolder() + QStringLiteral("/IOM-DRI.KVX");
        if (!QFile::exists(references))
            QFile::copy(QStringLiteral(KV_BINARY_DIR "/Data/IOM-DRI.KVX"), references);
    }
    void TearDown() override
    {
        CloseWindow();
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    void OpenWindow()
    {
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(path));
        form = std::make_unique<QWidget>();
        form->resize(900, 900);
        auto* dbcc = new DBCC(form.get());
        dbcc->setObjectName(QStringLiteral("DB"));
        dbcc->SetDBClass(db);
        window = new KalorvaneCC1(form.get());
        window->setObjectName(QStringLiteral("Doc"));
        window->SetDataSource(QStringLiteral("DB"));
        window->Init();
        window->Move(0, 0, 12000, 6000);
        form->show();
    }
    void CloseWindow()
    {
        form.reset();
        window = nullptr;
        if (db)
            db->CloseDB();
        db.reset();
    }

    // Opens every document of the file in the window and saves it as it stands.
    void SaveEveryDocument()
    {
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        // A template's save asks whether every document made from it may change.
        messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
        const std::vector<int32_t> ids = DocumentIds(*db);
        ASSERT_FALSE(ids.empty());
        for (const int32_t id : ids) {
            window->OpenDoc(id);
            ASSERT_EQ(window->docid(), id);
            bool saved = false;
            window->Save2(nullptr, saved);
            EXPECT_TRUE(saved) << "document " << id << " (" << window->DocName().toStdString() << ")";
        }
        CloseWindow();
    }

    QString path;
    std::shared_ptr<DBClass> db;
    std::unique_ptr<QWidget> form;
    KalorvaneCC1* window = nullptr;
    TestSupport::TempSettings settings;
    ScriptedMessages messages;
};

TEST_P(ShippedDocumentsResaveTest, EveryDocumentSavedAgainAsItStandsLeavesTheFileAsItWas)
{
    // The first save writes each document in the program's own form (the
    // catalogue brought into line with the nutrient definitions, the
    // analysis calculated, the column layout and tabs written out); what a
    // document holds is read after it.
    ASSERT_NO_FATAL_FAILURE(SaveEveryDocument());
    const FileRows before = ReadFile(path);
    ASSERT_FALSE(before.empty());

    ASSERT_NO_FATAL_FAILURE(SaveEveryDocument());
    const FileRows after = ReadFile(path);
    for (const auto& [table, rows] : before) {
        const auto found = after.find(table);
        ASSERT_NE(found, after.end()) << "the save dropped the table " << table.toStdString();
        EXPECT_EQ(Differences(rows, found->second), QString()) << "in the table " << table.toStdString();
    }
    EXPECT_EQ(after.size(), before.size()) << "the save added tables";
}

INSTANTIATE_TEST_SUITE_P(
    ShippedFiles, ShippedDocumentsResaveTest,
    ::testing::Values(ShippedFile{"Sample", KV_BINARY_DIR "/Databases/Sample.kvb"},
                      ShippedFile{"SecondProductSample", KV_BINARY_DIR "/Databases/Sample.mvb"},
                      ShippedFile{"StandardTemplate", KV_BINARY_DIR "/Templates/Standard.kvt"},
                      ShippedFile{"LabellingTemplate", KV_BINARY_DIR "/Templates/Labelling.kvt"},
                      ShippedFile{"SecondProductTemplate", KV_BINARY_DIR "/Templates/Menuvale.mvbt"}),
    [](const ::testing::TestParamInfo<ShippedFile>& info) { return std::string(info.param.name); });

}  // namespace
