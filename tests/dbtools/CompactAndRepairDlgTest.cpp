// The compact-and-repair window on a closed database file: compaction in
// place with its progress, the question while the file is in use, a failed
// compaction that leaves the file byte for byte, and the table repairs.

#include "dbtools/CompactAndRepairDlg.h"

#include "controls/ProgressBarEx.h"
#include "core/GlobalX.h"
#include "data/CompactAndRepairTool.h"
#include "data/DatabaseTools.h"
#include "db/FileCompaction.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "db/MyTableDefs.h"
#include "support/ShownEstimates.h"
#include "support/DamagedPages.h"
#include "support/FakeClock.h"
#include "support/FileSizeLimit.h"
#include "support/FoodDatabaseTables.h"
#include "support/LaterFoodDatabases.h"
#include "support/PeerTools.h"
#include "support/RepairedRows.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCollator>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QThread>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <chrono>
#include <thread>

namespace {

// What QFileInfo says the test itself may do, rather than the file's mode.
const QFileDevice::Permissions kUserBits = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

class CompactAndRepairDlgTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override
    {
        CompactAndRepairTool::SetHandler({});
        TestSupport::ResetRuntime();
    }
    static QByteArray Bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static ino_t Inode(const QString& path)
    {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
    }
    static QStringList FilesBeside(const QString& path)
    {
        return QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
    }
    // A database with rows in DocMeasures, some of them deleted again.
    static QString DatabaseWithRows(const char* folder, int rows, bool deleteMost = true)
    {
        return TestSupport::NewFoodDatabase(QString::fromLatin1(folder), [rows, deleteMost](MyDatabase& db) {
            for (int i = 0; i < rows; ++i)
                db.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (?, ?, 240)"),
                           QVariantList{i, QStringLiteral("cup of something rather long %1").arg(i)});
            if (deleteMost)
                db.Execute(QStringLiteral("DELETE FROM DocMeasures WHERE Id >= 10"));
        });
    }
    // A database of so many measures made at once, for a compaction that
    // takes a while.
    static QString LargeDatabase(const char* folder, int rows)
    {
        return TestSupport::NewFoodDatabase(QString::fromLatin1(folder), [rows](MyDatabase& db) {
            db.RunEngineSql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                           "INSERT INTO DocMeasures (Id, Measure, EPWeight) "
                                           "SELECT i, 'cup of something rather long ' || i, 240 FROM n")
                                .arg(rows));
            db.RunEngineSql(QStringLiteral("DELETE FROM DocMeasures WHERE Id % 3 = 0"));
        });
    }
    static int TableCount(const QString& path)
    {
        auto db = DAODBEngine::OpenDatabase(path, false, true, false, true, true);
        const int count = db->TableDefs().Count();
        db->CloseDB();
        return count;
    }
    static int Rows(const QString& path, const QString& table)
    {
        auto db = DAODBEngine::OpenDatabase(path, false, true, false, true, true);
        const auto rs = db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + table, DAOConst::dbOpenSnapshot);
        const int rows = rs->Fields().Item(0).value().toInt();
        rs->CloseRS();
        db->CloseDB();
        return rows;
    }
    ScriptedMessages messages;
};

TEST_F(CompactAndRepairDlgTest, CompactsInPlaceAndKeepsTheRows)
{
    const QString path = DatabaseWithRows("compact", 200);
    const qint64 before = QFileInfo(path).size();
    const QStringList neighbours = FilesBeside(path);
    CompactAndRepairDlg::Register();
    EXPECT_TRUE(CompactAndRepairTool::CompactAndRepairDatabase(path, true));
    EXPECT_LE(QFileInfo(path).size(), before);
    EXPECT_EQ(FilesBeside(path), neighbours) << "no temporary file remains";
    EXPECT_EQ(Rows(path, QStringLiteral("DocMeasures")), 10);
    // The end says that it ended, and the file's size before and now.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
              QStringLiteral("The database ") + path + QStringLiteral(" has been compacted and repaired."));
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().explanation),
              QStringLiteral("It was ") + DatabaseTools::FileSizeText(before) + QStringLiteral(" and is now ") +
                  DatabaseTools::FileSizeText(QFileInfo(path).size()) + QLatin1Char('.'));
}

// The bar fills as the work goes on and is full at the end; Cancel is
// offered only while the run may still be cancelled.
TEST_F(CompactAndRepairDlgTest, TheProgressRunsOverTwiceTheTablesAndTenAndEndsFull)
{
    const QString path = DatabaseWithRows("progress", 50);
    const int tables = TableCount(path);
    CompactAndRepairDlg dialog;
    EXPECT_TRUE(dialog.CompactAndRepairDatabase(path, true));
    EXPECT_EQ(dialog.ProgressBar()->Max(), 2 * tables + 10);
    EXPECT_EQ(dialog.ProgressBar()->value(), dialog.ProgressBar()->Max());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.CancelCmd()->isEnabled());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Compact and Repair"));
    TestSupport::SaveScreenshot(&dialog, QStringLiteral("CompactAndRepairDlg"));
    EXPECT_EQ(messages.Count(), 1) << "the end alone";
}

// A database of 3000 measures with a page deep inside its rows overwritten:
// the file still opens, but the compaction reads every page and meets it.
QString DamagedDatabase(const char* folder, QByteArray& bytes)
{
    const QString path = TestSupport::NewFoodDatabase(QString::fromLatin1(folder), [](MyDatabase& db) {
        for (int i = 0; i < 3000; ++i)
            db.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (?, ?, 240)"),
                       QVariantList{i, QStringLiteral("cup of something rather long %1").arg(i)});
    });
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    EXPECT_GT(size, 16 * 4096);
    file.seek(size - 8 * 4096);
    file.write(QByteArray(4096, '\xA5'));
    file.close();
    bytes = TestSupport::FileBytes(path);
    return path;
}

// The compaction meets the damage and repairs the file in place: it passes
// the engine's check, holds the rows of every page that could be read, the
// damaged file is kept beside it byte for byte, and the message names both.
TEST_F(CompactAndRepairDlgTest, ADamagedFileIsRepairedAndTheDamagedOneKeptBesideIt)
{
    QByteArray damaged;
    const QString path = DamagedDatabase("damaged", damaged);
    const int tables = TableCount(path);
    const auto inode = Inode(path);
    CompactAndRepairDlg dialog;
    EXPECT_TRUE(dialog.CompactAndRepairDatabase(path, true));
    // The repaired copy is written back into the file, which keeps its inode
    // and every connection another program has to it.
    EXPECT_EQ(Inode(path), inode);
    EXPECT_EQ(dialog.ProgressBar()->Max(), 2 * tables + 10);
    EXPECT_EQ(dialog.ProgressBar()->value(), dialog.ProgressBar()->Max());
    int32_t number = -1;
    EXPECT_EQ(DAODBEngine::CheckDatabaseFile(path, number), QString());
    EXPECT_EQ(number, 0);
    // One page of about 25 rows is lost with the damage.
    EXPECT_GT(Rows(path, QStringLiteral("DocMeasures")), 2900);
    EXPECT_LT(Rows(path, QStringLiteral("DocMeasures")), 3000);
    EXPECT_EQ(TestSupport::FileBytes(path + QStringLiteral(".damaged")), damaged);
    EXPECT_EQ(FilesBeside(path), (QStringList{QFileInfo(path).fileName(), QFileInfo(path).fileName() + ".damaged"}));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
              QStringLiteral("The database ") + path + QStringLiteral(" was damaged and has been repaired."));
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().explanation).endsWith(
        QStringLiteral("the damaged file is kept as ") + path + QStringLiteral(".damaged.")))
        << messages.Last().explanation.toStdString();
    // A table without an index of its own: its loss is not counted, and
    // the user is told so.
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().explanation)
                    .startsWith(QStringLiteral("How many rows of DocMeasures were lost cannot be told.")))
        << messages.Last().explanation.toStdString();
}

// A file repaired a second time keeps the first damaged file as it was and
// its own under the time of the repair, which the message names.
TEST_F(CompactAndRepairDlgTest, ASecondRepairKeepsItsDamagedFileUnderTheTimeOfTheRepair)
{
    QByteArray first;
    const QString path = DamagedDatabase("damaged-twice", first);
    {
        CompactAndRepairDlg dialog;
        ASSERT_TRUE(dialog.CompactAndRepairDatabase(path, true));
    }
    TestSupport::DamageLeafPage(path, QStringLiteral("DocMeasures"), 5);
    const QByteArray second = TestSupport::FileBytes(path);
    TestSupport::FakeClock clock;
    clock.today = QDate(2026, 3, 4);
    clock.timeOfDay = QTime(5, 6, 7, 89);
    CompactAndRepairDlg dialog;
    EXPECT_TRUE(dialog.CompactAndRepairDatabase(path, true));
    const QString kept = path + QStringLiteral(".damaged-20260304050607089");
    EXPECT_EQ(TestSupport::FileBytes(path + QStringLiteral(".damaged")), first);
    EXPECT_EQ(TestSupport::FileBytes(kept), second);
    ASSERT_GE(messages.Count(), 2);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().explanation)
                    .endsWith(QStringLiteral("the damaged file is kept as ") + kept + QStringLiteral(".")))
        << messages.Last().explanation.toStdString();
}

// The shipped sample, the labels of its documents published, one leaf of
// its documents wiped whole: the repair's end names the documents it could
// not save by their IDs, which the documents' index still lists, and the
// names their labels or the recipes holding them keep, and counts the rows
// of the table, as a comparison of the two files with the sqlite3 tool
// tells them; their own rows (values, foods, measures) go with them and
// are counted, and no row is left without its document.
TEST_F(CompactAndRepairDlgTest, ARepairOfTheSampleNamesTheDocumentsItCouldNotSaveAndCountsTheRows)
{
    const QString folder = TestSupport::NewTestFolder(QStringLiteral("lost-documents"));
    const QString path = folder + QStringLiteral("/Sample.kvb");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
        db->Execute(QStringLiteral("INSERT INTO kv_labels (DocID, DocName) SELECT ID, Name FROM Documents WHERE ID % 3 <> 0"));
        db->CloseDB();
    }
    const QString original = folder + QStringLiteral("/original.kvb");
    ASSERT_TRUE(QFile::copy(path, original));
    const int nutrientRows = Rows(path, QStringLiteral("DocNutrients"));
    TestSupport::DamageLeafPage(path, QStringLiteral("Documents"), 1, '\xA5', true);
    CompactAndRepairDlg dialog;
    EXPECT_TRUE(dialog.CompactAndRepairDatabase(path, true));
    // Named by the label published for it, else the name a recipe holding it
    // keeps, else by ID alone; the ID always.
    const QString lost = TestSupport::SqliteCli(
        path, QStringLiteral("ATTACH '%1' AS o; SELECT CASE WHEN n IS NULL THEN 'the document of ID ' || ID "
                             "ELSE n || ' (ID ' || ID || ')' END FROM (SELECT ID, COALESCE("
                             "(SELECT DocName FROM o.kv_labels WHERE DocID = d.ID), "
                             "(SELECT FoodName FROM o.DocFoods WHERE FoodID = d.ID AND (FoodDSID IS NULL OR FoodDSID = 0) "
                             "ORDER BY Id, SeqNo LIMIT 1)) AS n "
                             "FROM o.Documents AS d WHERE ID NOT IN (SELECT ID FROM main.Documents))")
                  .arg(original));
    QStringList names = lost.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(names.size(), 1) << lost.toStdString();
    ASSERT_LE(names.size(), 20) << "so many are named one by one";
    QCollator order;
    order.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), [&order](const QString& a, const QString& b) { return order.compare(a, b) < 0; });
    const QString listed = names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
    ASSERT_EQ(messages.Count(), 1);
    const QString told = TestSupport::Unwrapped(messages.Last().explanation);
    EXPECT_TRUE(told.startsWith(QStringLiteral("%1 documents could not be saved: ").arg(names.size()) + listed +
                                QStringLiteral(". %1 rows of Documents could not be saved.").arg(names.size())))
        << told.toStdString();
    const QString removed = TestSupport::RowsRemovedSentence(path, original, names.size());
    ASSERT_FALSE(removed.isEmpty());
    EXPECT_TRUE(told.contains(QStringLiteral("could not be saved. ") + removed)) << told.toStdString();
    EXPECT_EQ(Rows(path, QStringLiteral("DocNutrients")),
              nutrientRows - TestSupport::RowsOfDocumentsGone(path, original, QStringLiteral("DocNutrients"),
                                                              QStringLiteral("Id")));
    EXPECT_EQ(TestSupport::RowsLeftWithoutTheirDocument(path), QString());
}

// A copy of the sample with the last 60 bytes of the first leaf of its
// document foods overwritten, where the cell of the page's first row lies:
// the row's document reads Null, which the table's rules refuse, so the
// copy of the rows met a refused row. Compact and Repair mends the file:
// the engine's check passes, and the message counts the row it dropped and
// names the document whose food it was, as the sqlite3 tool tells them from
// the undamaged copy.
TEST_F(CompactAndRepairDlgTest, ARowTheTablesRulesRefuseIsDroppedAndNamedAndTheFileMended)
{
    const QString folder = TestSupport::NewTestFolder(QStringLiteral("refused-row"));
    const QString path = folder + QStringLiteral("/Sample.kvb");
    const QString original = folder + QStringLiteral("/original.kvb");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(QFile::copy(path, original));
    TestSupport::DamageLeafPageEnd(path, QStringLiteral("DocFoods"), 0, 60);
    ASSERT_NE(TestSupport::SqliteCli(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    CompactAndRepairDlg dialog;
    EXPECT_TRUE(dialog.CompactAndRepairDatabase(path, true))
        << (messages.Count() ? TestSupport::Unwrapped(messages.Last().text).toStdString() : std::string());
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    const auto fromBoth = [&](const QString& sql) {
        return TestSupport::SqliteCli(path, QStringLiteral("ATTACH '%1' AS o; ").arg(original) + sql);
    };
    const int dropped =
        fromBoth(QStringLiteral("SELECT (SELECT count(*) FROM o.DocFoods) - (SELECT count(*) FROM main.DocFoods)")).toInt();
    ASSERT_GE(dropped, 1);
    // Whose foods they were: the documents with fewer food rows than before.
    const QStringList owners =
        fromBoth(QStringLiteral("SELECT d.Name || ' (ID ' || d.ID || ')' FROM main.Documents AS d WHERE "
                                "(SELECT count(*) FROM o.DocFoods WHERE Id = d.ID) > "
                                "(SELECT count(*) FROM main.DocFoods WHERE Id = d.ID) ORDER BY d.Name"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(owners.size(), 1);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
              QStringLiteral("The database ") + path + QStringLiteral(" was damaged and has been repaired."));
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().explanation)
                    .startsWith(QStringLiteral("%1 of DocFoods could not be saved. The rows of DocFoods lost were those "
                                               "of %2.")
                                    .arg(dropped == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(dropped),
                                         owners.front())))
        << messages.Last().explanation.toStdString();
    // Every other table as it was.
    EXPECT_EQ(fromBoth(QStringLiteral("SELECT (SELECT count(*) FROM o.DocNutrients) - (SELECT count(*) FROM "
                                      "main.DocNutrients)")),
              QStringLiteral("0"));
    EXPECT_EQ(TestSupport::FileBytes(path + QStringLiteral(".damaged")).size(), QFileInfo(original).size());
}

// A disk with no room for the repaired copy: the file stays byte for byte,
// nothing is left beside it and the message names the file.
TEST_F(CompactAndRepairDlgTest, ARepairWithNoRoomLeavesTheFileByteForByteAndShowsOneStep)
{
    QByteArray damaged;
    const QString path = DamagedDatabase("no-room", damaged);
    const QStringList neighbours = FilesBeside(path);
    CompactAndRepairDlg dialog;
    {
        const TestSupport::FileSizeLimit full(static_cast<rlim_t>(damaged.size() / 2));
        EXPECT_FALSE(dialog.CompactAndRepairDatabase(path, true));
    }
    EXPECT_EQ(dialog.ProgressBar()->value(), 1);
    EXPECT_EQ(TestSupport::FileBytes(path), damaged);
    EXPECT_EQ(FilesBeside(path), neighbours);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
              QStringLiteral("Unable to compact database ") + path + QStringLiteral("."));
}

TEST_F(CompactAndRepairDlgTest, AFileInUseElsewhereAsksToTryAgainUntilNo)
{
    const QString path = DatabaseWithRows("in-use", 20);
    const QByteArray bytes = Bytes(path);
    // Another program holds the file for its own use.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    messages.Answer(GlobalX::MsgResult::Yes);
    messages.Answer(GlobalX::MsgResult::No);
    CompactAndRepairDlg dialog;
    EXPECT_FALSE(dialog.CompactAndRepairDatabase(path, true));
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(messages.Count(), 2);
    for (const auto& shown : messages.Messages())
        EXPECT_EQ(QString(shown.mainInstruction).replace(QLatin1Char('\r'), QLatin1Char(' ')),
                  QStringLiteral("This database cannot opened for exclusive access at this time. You need to ask "
                                 "other users to close this database. try again?"));
    EXPECT_FALSE(dialog.isVisible()) << "the window shows only once the file is open";
    EXPECT_EQ(Bytes(path), bytes);
}

// A file of another kind, an empty one (which the engine would take for a
// new database and replace with one), or another program's database is
// refused by name before anything is asked or written.
TEST_F(CompactAndRepairDlgTest, AFileThatIsNoDatabaseIsRefusedByNameAndStaysAsItWas)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Another program's database: a SQLite file without the food tables.
    QByteArray otherProgram;
    {
        const QString made = TestSupport::TempFolder() + QStringLiteral("/other-program.db");
        QFile::remove(made);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(made).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Contacts (Name TEXT); INSERT INTO Contacts VALUES ('Ann');", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        otherProgram = Bytes(made);
    }
    for (const Case& c : {Case{"letter.kvb", "Dear reader, this is not a database."}, Case{"empty.kvb", {}},
                          Case{"contacts.kvb", otherProgram}}) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        const QString path = TestSupport::TempFolder() + QLatin1Char('/') + QLatin1String(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        const QStringList neighbours = FilesBeside(path);
        for (const bool compact : {false, true})
            EXPECT_FALSE(CompactAndRepairDlg().CompactAndRepairDatabase(path, compact));
        EXPECT_EQ(Bytes(path), c.bytes);
        EXPECT_EQ(FilesBeside(path), neighbours);
        ASSERT_EQ(messages.Count(), 2);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
                  "Unable to compact and repair " + path + ".");
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().explanation),
                  "The file " + path + " is not a Kalorvane database.");
    }
}

// ---- Other connections, files it may not rewrite, Cancel ------------------------------

// A second connection of its own, as another program has it, inserts one
// measure after another (each its own commit, waiting while the file is
// held) for as long as the compaction runs and a little after: every insert
// it saw committed is in the compacted file, which passes the engine's check,
// and the writer's connection, opened before, goes on writing into it.
TEST_F(CompactAndRepairDlgTest, WritesAnotherConnectionCommitsWhileItRunsAreAllKept)
{
    const QString path = DatabaseWithRows("other-writer", 20000);
    std::atomic<bool> compactionOver{false};
    std::atomic<int> committedBeforeTheEnd{0};
    QList<int> committed;
    std::thread writer([&] {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
        sqlite3_busy_timeout(other, 10000);
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(other, "INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (?, 'written', 1)",
                                     -1, &insert, nullptr),
                  SQLITE_OK);
        int afterwards = 0;
        for (int id = 100000; afterwards < 20; ++id) {
            const bool over = compactionOver;
            sqlite3_bind_int(insert, 1, id);
            if (sqlite3_step(insert) == SQLITE_DONE) {
                committed << id;
                if (!over)
                    ++committedBeforeTheEnd;
            }
            sqlite3_reset(insert);
            if (over)
                ++afterwards;
            // A person's program writes now and then, not without a pause.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sqlite3_finalize(insert);
        sqlite3_close(other);
    });
    while (committedBeforeTheEnd.load() == 0)
        std::this_thread::yield();
    // The writer's brief transactions may make the first look find the file
    // in use: try again.
    messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
    CompactAndRepairDlg dialog;
    const bool compacted = dialog.CompactAndRepairDatabase(path, true);
    compactionOver = true;
    writer.join();
    EXPECT_TRUE(compacted) << messages.Last().text.toStdString();
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    const QString kept = TestSupport::SqliteCli(
        path, QStringLiteral("SELECT group_concat(Id) FROM (SELECT Id FROM DocMeasures WHERE Id >= 100000 ORDER BY Id)"));
    QStringList expected;
    for (const int id : committed)
        expected << QString::number(id);
    EXPECT_EQ(kept, expected.join(QLatin1Char(',')));
    EXPECT_EQ(Rows(path, QStringLiteral("DocMeasures")), 10 + committed.size());
}

// Another program on the file: the sqlite3 tool, which inserts one measure
// after another, each its own commit, waiting while the file is held; the
// numbers it committed are those it printed. Its input is a plain pipe, so
// that a thread of the test feeds it.
class CommittingProgram {
public:
    explicit CommittingProgram(const QString& path) : m_output(path + QStringLiteral(".committed"))
    {
        const QString command = QStringLiteral("sqlite3 -batch '%1' > '%2'").arg(path, m_output);
        m_tool = ::popen(QFile::encodeName(command).constData(), "w");
        if (m_tool)
            std::fputs(".timeout 60000\n", m_tool);
    }
    ~CommittingProgram() { Stop(); }
    bool Started() const { return m_tool != nullptr; }
    // Sends the next insert.
    void Insert()
    {
        std::fprintf(m_tool, "INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (%d, 'written', 1) RETURNING Id;\n",
                     m_next++);
        std::fflush(m_tool);
    }
    // Lets the tool finish what it was sent; the numbers it committed.
    QStringList Stop()
    {
        if (m_tool) {
            std::fputs(".quit\n", m_tool);
            ::pclose(m_tool);
            m_tool = nullptr;
        }
        return QString::fromLatin1(TestSupport::FileBytes(m_output)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static constexpr int kFirst = 100000;

private:
    QString m_output;
    FILE* m_tool = nullptr;
    int m_next = kFirst;
};

// The damaged sample repaired while another program commits a measure every
// 3 ms through the engine, twelve times: every measure the program saw
// committed is in the repaired file, which passes the engine's check, or the
// repair refuses and the file keeps them all the same.
TEST_F(CompactAndRepairDlgTest, ARepairKeepsEveryCommitAnotherProgramMakesWhileItRuns)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        GTEST_SKIP() << "the sqlite3 program is not installed";
    const QString folder = TestSupport::NewTestFolder(QStringLiteral("repair-other-writer"));
    const QString damaged = folder + QStringLiteral("/damaged.kvb");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), damaged));
    QFile::setPermissions(damaged, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TestSupport::DamageLeafPage(damaged, QStringLiteral("Documents"), 1, '\xA5', true);
    // The program's brief transactions may make the first look find the file
    // in use: try again.
    messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
    int repaired = 0;
    for (int run = 1; run <= 12; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        messages.Clear();
        const QString path = folder + QStringLiteral("/Sample-%1.kvb").arg(run);
        ASSERT_TRUE(QFile::copy(damaged, path));
        CommittingProgram other(path);
        ASSERT_TRUE(other.Started());
        std::atomic<bool> over{false};
        std::thread writer([&] {
            // So many more after the repair, to show the program goes on
            // writing into the repaired file.
            for (int afterwards = 0; afterwards < 20;) {
                other.Insert();
                if (over)
                    ++afterwards;
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        CompactAndRepairDlg dialog;
        const bool done = dialog.CompactAndRepairDatabase(path, true);
        over = true;
        writer.join();
        const QStringList committed = other.Stop();
        ASSERT_FALSE(committed.isEmpty());
        if (done) {
            ++repaired;
            EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().mainInstruction).endsWith(
                QStringLiteral(" was damaged and has been repaired.")))
                << messages.Last().text.toStdString();
            EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        }
        EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT Id FROM DocMeasures WHERE Id >= %1 ORDER BY Id")
                                                   .arg(CommittingProgram::kFirst)),
                  committed.join(QLatin1Char('\n')));
    }
    EXPECT_GT(repaired, 0) << "every repair refused";
}

// A read-only file (mode 0444 or 0400; the test may run as a user whom the
// mode does not stop), a file it may not read, a folder and a named pipe
// named as databases: each refused with its reason before anything is read
// or written, the file as it was and nothing beside it.
TEST_F(CompactAndRepairDlgTest, WhatItCouldNotRewriteIsRefusedWithItsReason)
{
    struct Case {
        const char* name;
        QFileDevice::Permissions mode;
        const char* reason;
    };
    const QFileDevice::Permissions readAll = QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup |
                                             QFileDevice::ReadOther;
    for (const Case& c : {Case{"mode-0444", readAll, " is read-only, so it cannot be compacted or repaired. Allow changes to the file first."},
                          Case{"mode-0400", QFileDevice::ReadOwner | QFileDevice::ReadUser,
                               " is read-only, so it cannot be compacted or repaired. Allow changes to the file first."}}) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        const QString path = DatabaseWithRows(c.name, 200);
        ASSERT_TRUE(QFile::setPermissions(path, c.mode));
        const QByteArray bytes = Bytes(path);
        const auto inode = Inode(path);
        const QStringList neighbours = FilesBeside(path);
        EXPECT_FALSE(CompactAndRepairDlg().CompactAndRepairDatabase(path, true));
        EXPECT_EQ(Bytes(path), bytes);
        EXPECT_EQ(Inode(path), inode);
        EXPECT_EQ(QFileInfo(path).permissions() & ~kUserBits, c.mode & ~kUserBits);
        EXPECT_EQ(FilesBeside(path), neighbours);
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction), "Unable to compact and repair " + path + ".");
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().explanation), "The file " + path + c.reason);
    }
    const QString folder = TestSupport::NewTestFolder(QStringLiteral("not-plain"));
    const QString pipe = folder + QStringLiteral("/pipe.kvb");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString directory = folder + QStringLiteral("/folder.kvb");
    ASSERT_TRUE(QDir().mkpath(directory));
    for (const QString& path : {pipe, directory}) {
        SCOPED_TRACE(path.toStdString());
        messages.Clear();
        EXPECT_FALSE(CompactAndRepairDlg().CompactAndRepairDatabase(path, true));
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().explanation),
                  "The path " + path +
                      " is not a plain file (it is a folder, a named pipe or a device), so it cannot be a Kalorvane "
                      "database.");
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("folder.kvb"), QStringLiteral("pipe.kvb")}));
}

// A database of a later version than this program's, of either kind, is
// that version's to rewrite: refused as the open refuses it, before
// anything is asked, read or written.
TEST_F(CompactAndRepairDlgTest, ALaterVersionsFileIsRefusedAsTheOpenRefusesIt)
{
    for (const TestSupport::LaterVersion& later : TestSupport::kLaterVersions) {
        SCOPED_TRACE(later.why);
        const QString path = TestSupport::NewLaterVersionDatabase(later, QStringLiteral("later-compact"));
        const QByteArray bytes = Bytes(path);
        const QStringList neighbours = FilesBeside(path);
        for (const bool compact : {true, false}) {
            messages.Clear();
            EXPECT_FALSE(CompactAndRepairDlg().CompactAndRepairDatabase(path, compact));
            ASSERT_EQ(messages.Count(), 1) << "nothing else is asked";
            EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
                      "Unable to compact and repair " + path + ".");
            EXPECT_EQ(TestSupport::Unwrapped(messages.Last().explanation).simplified(),
                      "The database " + path +
                          " was created by a more recent version of Kalorvane. You will need to update your version "
                          "of Kalorvane to open this database.");
        }
        EXPECT_EQ(Bytes(path), bytes);
        EXPECT_EQ(FilesBeside(path), neighbours);
    }
    // The current version of each kind is compacted as ever.
    const QString current = TestSupport::CopyFoodDatabaseTemplate(
        4, QStringLiteral("current-compact"), [](MyDatabase& d) { TestSupport::SetVersionAndEdition(d, 20, 3); });
    messages.Clear();
    EXPECT_TRUE(CompactAndRepairDlg().CompactAndRepairDatabase(current, true));
}

// A file without read permission, as a user who may not read it meets it:
// called unreadable, not "not a Kalorvane database".
TEST_F(CompactAndRepairDlgTest, AFileItMayNotReadIsCalledUnreadable)
{
    const QString path = DatabaseWithRows("unreadable", 20);
    const QByteArray bytes = Bytes(path);
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner | QFileDevice::WriteUser));
    // The folders on the way to it may be passed through by anyone.
    const QString folder = QFileInfo(path).absolutePath();
    const auto folderMode = QFileInfo(folder).permissions();
    const auto tempMode = QFileInfo(TestSupport::TempFolder()).permissions();
    const auto traverse = QFileDevice::ExeOther | QFileDevice::ExeGroup;
    QFile::setPermissions(folder, folderMode | traverse);
    QFile::setPermissions(TestSupport::TempFolder(), tempMode | traverse);
    {
        // A user the mode bits bind, where the test runs with rights that
        // pass over them.
        const uid_t before = ::geteuid();
        if (before == 0)
            ASSERT_EQ(::seteuid(65534), 0);
        const bool refused = !CompactAndRepairDlg().CompactAndRepairDatabase(path, true);
        if (before == 0)
            ASSERT_EQ(::seteuid(0), 0);
        EXPECT_TRUE(refused);
    }
    QFile::setPermissions(TestSupport::TempFolder(), tempMode);
    QFile::setPermissions(folder, folderMode);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().explanation),
              "The file " + path + " cannot be read: Permission denied.");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(Bytes(path), bytes);
}

// Cancel, clicked while the compaction runs: the file byte for byte as it
// was, its inode the same, no copy beside it, and the user told.
TEST_F(CompactAndRepairDlgTest, CancelWhileItRunsLeavesTheFileByteForByte)
{
    const QString path = LargeDatabase("cancel", 600000);
    const QByteArray bytes = Bytes(path);
    const auto inode = Inode(path);
    const QStringList neighbours = FilesBeside(path);
    CompactAndRepairDlg dialog;
    // Timers wait while the compaction runs: the click comes as the window
    // system's events do, from outside the window's thread.
    std::atomic<bool> clicked{false};
    std::atomic<bool> over{false};
    std::thread clicker([&] {
        while (!over && !clicked) {
            QMetaObject::invokeMethod(&dialog, [&] {
                if (clicked || !dialog.isVisible() || !dialog.CancelCmd()->isEnabled())
                    return;
                clicked = true;
                QTest::mouseClick(dialog.CancelCmd(), Qt::LeftButton);
            }, Qt::QueuedConnection);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    EXPECT_FALSE(dialog.CompactAndRepairDatabase(path, true));
    over = true;
    clicker.join();
    QCoreApplication::sendPostedEvents(&dialog, QEvent::MetaCall);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(Bytes(path), bytes);
    EXPECT_EQ(Inode(path), inode);
    EXPECT_EQ(FilesBeside(path), neighbours);
    EXPECT_FALSE(dialog.CancelCmd()->isEnabled());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
              "The compaction of " + path + " was cancelled: the database is as it was.");
}

// A clock that goes by the compaction's own work: each step takes the time
// a step of a real compaction takes (a file of 76 MB: the copy 0.25 s, the
// check 0.95 s, the write-back 0.22 s), scaled to the 16 s the whole run
// takes at 507 MB, and the time within a step follows how far it has come.
class CompactionClock : public Clock {
public:
    explicit CompactionClock(const CompactAndRepairDlg& dialog) : m_dialog(dialog), m_previous(&Clock::Instance())
    {
        Clock::SetInstance(this);
    }
    ~CompactionClock() override { Clock::SetInstance(m_previous == this ? nullptr : m_previous); }
    CompactionClock(const CompactionClock&) = delete;
    CompactionClock& operator=(const CompactionClock&) = delete;

    static constexpr double kCopy = 16.0 * 0.25 / 1.42;
    static constexpr double kCheck = 16.0 * 0.95 / 1.42;
    static constexpr double kWriteBack = 16.0 * 0.22 / 1.42;

    double Seconds() const override
    {
        // Read on the window's thread, where the run is at hand.
        const FileCompaction* run = m_dialog.Running();
        if (run && QThread::currentThread() == qApp->thread()) {
            double at = 0;
            switch (run->CurrentStep()) {
            case FileCompaction::Step::Hold:
            case FileCompaction::Step::Repair:
                break;
            case FileCompaction::Step::Copy:
                at = kCopy * run->StepDone();
                break;
            case FileCompaction::Step::Check:
                at = kCopy + kCheck * run->StepDone();
                break;
            case FileCompaction::Step::WriteBack:
                at = kCopy + kCheck + kWriteBack * run->StepDone();
                break;
            case FileCompaction::Step::Done:
                at = kCopy + kCheck + kWriteBack;
                break;
            }
            m_now = std::max(m_now.load(), at);
        }
        return m_now;
    }
    void Sleep(int32_t milliseconds) override { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

private:
    const CompactAndRepairDlg& m_dialog;
    Clock* m_previous;
    mutable std::atomic<double> m_now{0.0};
};

// With the clock going by the work, the line beneath the bar says how long
// is left within half of the time truly left at 20, 40, 60 and 80 % of the
// bar (the first line shown at or past each; the bar moves by a step for
// each table, so the line past 80 % may come within the last two seconds,
// where it is right to the whole second it shows), and from its first
// estimate on (to the last two seconds, which whole seconds cannot tell
// within half).
TEST_F(CompactAndRepairDlgTest, TheEstimateIsWithinHalfOfTheTimeLeftAsTheBarFills)
{
    const QString path = LargeDatabase("estimate", 1000000);
    CompactAndRepairDlg dialog;
    CompactionClock clock(dialog);
    auto* bar = dialog.ProgressBar()->findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    auto* status = dialog.ProgressBar()->findChild<QLabel*>(QStringLiteral("Status"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(status, nullptr);
    std::vector<TestSupport::ShownEstimate> shown;
    QObject::connect(bar, &QProgressBar::valueChanged, &dialog, [&](int value) {
        shown.push_back({double(value) / bar->maximum(), status->text(), clock.Seconds()});
    });
    EXPECT_TRUE(dialog.CompactAndRepairDatabase(path, true));
    const double end = CompactionClock::kCopy + CompactionClock::kCheck + CompactionClock::kWriteBack;
    // Within the last two seconds the line is right to the whole second it shows.
    TestSupport::ExpectEstimatesWithinHalf(shown, end, 1.0);
}

// A compaction as it ran on a file: the file's sizes as the run counted
// them, and the seconds its steps took (the check's look at the copy's
// pages, before it reads any row, apart).
struct MeasuredCompaction {
    const char* file;
    FileCompaction::Sizes sizes;
    double copy;
    double pageCheck;
    double rowCheck;
    double writeBack;
    // The times taken so many times longer, as on a slower disk or a share
    // of the network: a run of a few milliseconds shows no estimate.
    double slower = 1;
};

// The line beneath the bar as a run of these steps, at these sizes, shows
// it on the window's thread every 50 ms, with the test's clock going by the
// steps' measured times: the bar's share, the line and the clock at each
// look. end gets the run's end.
std::vector<TestSupport::ShownEstimate> ShownThroughRun(const MeasuredCompaction& run, double& end)
{
    TestSupport::FakeClock clock;
    CompactAndRepairDlg dialog;
    ProgressBarEx& bar = *dialog.ProgressBar();
    // The sample's 26 tables, which every food database has.
    bar.SetMax(2 * 26 + 10);
    bar.Start();
    bar.SetActionName(QStringLiteral("Compacting database"));
    const double begun = clock.Now();
    std::vector<TestSupport::ShownEstimate> shown;
    const auto look = [&](FileCompaction::Step step, double done) {
        dialog.ShowProgress(step, done, run.sizes);
        shown.push_back({double(bar.BarPosition()) / bar.Max(), bar.StatusText(), clock.Now() - begun});
    };
    constexpr double kTick = 0.05;
    const auto through = [&](FileCompaction::Step step, double seconds, const std::function<double(double)>& done) {
        for (double at = 0; at < seconds; at += kTick) {
            const double tick = std::min(kTick, seconds - at);
            clock.Advance(tick);
            look(step, done(std::min(1.0, (at + tick) / seconds)));
        }
    };
    const double s = run.slower;
    look(FileCompaction::Step::Hold, 0);
    through(FileCompaction::Step::Copy, s * run.copy, [](double f) { return f; });
    // The look at the pages shows nothing of its progress; then the rows.
    through(FileCompaction::Step::Check, s * run.pageCheck, [](double) { return 0.0; });
    through(FileCompaction::Step::Check, s * run.rowCheck, [](double f) {
        return FileCompaction::kPageCheckShare + (1 - FileCompaction::kPageCheckShare) * f;
    });
    through(FileCompaction::Step::WriteBack, s * run.writeBack, [](double f) { return f; });
    end = clock.Now() - begun;
    look(FileCompaction::Step::Done, 1);
    return shown;
}

// The bar's shares come from the file's own bytes and rows, and the
// estimate learns the pace of each step: on the large file's sizes with its
// steps' measured times (three runs: 112,043 documents, 533 MB, 11.8
// million rows), on a file of long measures, on the test's large file and on
// the sample's sizes, every estimate from the first is within half of the
// time truly left (to the last two seconds), and so is the one at 20, 40, 60
// and 80 % of the bar.
TEST_F(CompactAndRepairDlgTest, TheEstimateFromTheFilesOwnSizesIsWithinHalfOfTheTimeLeft)
{
    const MeasuredCompaction runs[] = {
        {"112,043 documents, first run", {532729856, 11781526}, 2.380, 1.048, 3.330, 1.947},
        {"112,043 documents, second run", {532729856, 11781526}, 1.673, 1.065, 3.462, 2.011},
        {"112,043 documents, in the window", {532729856, 11781526}, 1.835, 1.145, 3.893, 2.032},
        {"680,000 long measures", {157339648, 678837}, 0.340, 0.092, 0.222, 0.314, 30},
        {"666,671 measures", {50569216, 666671}, 0.060, 0.055, 0.188, 0.051, 50},
        {"the sample", {679936, 12306}, 0.006, 0.002, 0.006, 0.004, 1000},
    };
    for (const MeasuredCompaction& run : runs) {
        SCOPED_TRACE(run.file);
        std::printf("%s:\n", run.file);
        double end = 0;
        const std::vector<TestSupport::ShownEstimate> shown = ShownThroughRun(run, end);
        TestSupport::ExpectEstimatesWithinHalf(shown, end, 1.0);
    }
}

// ---- Table repairs ----------------------------------------------------------------------

// Two files with an engine table "MSysObjects" beside the document tables.
class TableRepairsTest : public CompactAndRepairDlgTest
{
protected:
    static QString WithEngineTable(const char* folder, int rows)
    {
        return TestSupport::NewFoodDatabase(QString::fromLatin1(folder), [rows](MyDatabase& db) {
            db.Execute(QStringLiteral("CREATE TABLE MSysObjects (Id LONG, Name TEXT(50))"));
            for (int i = 0; i < rows; ++i) {
                db.Execute(QStringLiteral("INSERT INTO MSysObjects (Id, Name) VALUES (?, 'system')"), QVariantList{i});
                db.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (?, 'cup', 240)"), QVariantList{i});
            }
        });
    }
};

TEST_F(TableRepairsTest, TheEngineTablesAreNeverEmptiedOrCopied)
{
    const QString source = WithEngineTable("repair-source", 3);
    const QString target = WithEngineTable("repair-target", 5);
    CompactAndRepairDlg dialog;
    auto from = DAODBEngine::OpenDatabase(source, false, true, false, true, true);
    auto to = DAODBEngine::OpenDatabase(target, true, false, false, true, true);
    dialog.DeleteTableRows(*to);
    EXPECT_EQ(dialog.ProgressBar()->value(), to->TableDefs().Count()) << "every table counts, skipped or not";
    dialog.CopyTables(*from, *to);
    to->CloseDB();
    from->CloseDB();
    EXPECT_EQ(Rows(target, QStringLiteral("MSysObjects")), 5);
    EXPECT_EQ(Rows(target, QStringLiteral("DocMeasures")), 3);
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(TableRepairsTest, TheRebuildCopiesTheRowsIntoAnEmptyTemplateCopy)
{
    const QString source = WithEngineTable("rebuild-source", 4);
    const QString templ = WithEngineTable("rebuild-template", 7);
    const QString target = TestSupport::TempFolder() + QStringLiteral("/rebuilt.kvb");
    QFile::remove(target);
    CompactAndRepairDlg dialog;
    dialog.RebuildFromTemplate(source, target, templ);
    EXPECT_EQ(Rows(target, QStringLiteral("DocMeasures")), 4);
    EXPECT_EQ(Rows(target, QStringLiteral("MSysObjects")), 7);
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(TableRepairsTest, TheDamageCheckClearsNullKeysOfDocumentTablesAndStopsAtOneWithoutPrimaryKey)
{
    const QString path = TestSupport::NewFoodDatabase(QStringLiteral("damage"), [](MyDatabase& db) {
        // DocFoods has no primary key index: damaged. DocMeasures, after it
        // in name order, keeps its rows with a Null first field.
        db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo) VALUES (NULL, 1), (5, 2)"));
        db.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure) VALUES (NULL, 'cup')"));
        db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (NULL, 'no id')"));
    });
    CompactAndRepairDlg dialog;
    bool damaged = false;
    dialog.DetectAndRepairProblemsInDatabaseTables(path, damaged);
    EXPECT_TRUE(damaged);
    EXPECT_EQ(Rows(path, QStringLiteral("DocFoods WHERE Id IS NULL")), 0);
    EXPECT_EQ(Rows(path, QStringLiteral("DocFoods")), 1);
    EXPECT_EQ(Rows(path, QStringLiteral("DocMeasures WHERE Id IS NULL")), 1);
    EXPECT_EQ(Rows(path, QStringLiteral("Folders WHERE ID IS NULL")), 1) << "only Doc tables are examined";
}

TEST_F(TableRepairsTest, TheRowCheckWritesEveryValueBack)
{
    const QString path = WithEngineTable("row-check", 3);
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
    CompactAndRepairDlg dialog;
    bool failed = true;
    dialog.DetectProblemsInTable(db->TableDefs().Item(QStringLiteral("DocMeasures")), failed);
    EXPECT_FALSE(failed);
    db->CloseDB();
    EXPECT_EQ(Rows(path, QStringLiteral("DocMeasures WHERE EPWeight=240")), 3);
}

}  // namespace
