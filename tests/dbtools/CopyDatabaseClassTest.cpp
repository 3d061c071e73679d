// The table-by-table repair copy on copies of the food database template,
// with values that fail to read given by a repair of the tests' own.

#include "dbtools/CopyDatabaseClass.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

// Fails to read the Name of the folder named "Broken", and records commits.
class FailingRepair : public CopyDatabaseClass {
public:
    // Holds the rowsCopied and last arguments of each CommitRows call for the Bulk table, in call
    // order. Calls for other tables are not recorded, so a test can compare the whole list with a
    // fixed one.
    std::vector<std::pair<int32_t, bool>> bulkCommits;

protected:
    // The base class reads the value first, and the error is raised only when the field is called
    // Name and the text is exactly "Broken". The table is not checked, so a row of another table
    // with that Name would fail too.
    QVariant ReadSourceValue(const MyField& field) override
    {
        const QVariant value = CopyDatabaseClass::ReadSourceValue(field);
        if (field.name() == QLatin1String("Name") && value.toString() == QLatin1String("Broken"))
            Err::Raise(ErrNo::TypeMismatch, QStringLiteral("DAO.Field"), QStringLiteral("Type mismatch"));
        return value;
    }
    // The call is noted before it is passed on, and it is passed on for every table, so the base
    // class still does its own commit work and the recording does not change the copy.
    void CommitRows(MyDatabase& target, const QString& tableName, int32_t rowsCopied, bool last) override
    {
        if (tableName == QLatin1String("Bulk"))
            bulkCommits.emplace_back(rowsCopied, last);
        CopyDatabaseClass::CommitRows(target, tableName, rowsCopied, last);
    }
};

// Each test gets a new fixture: SetUp puts a template in the templates folder, Database() builds
// the file to repair, and the test then runs a repair on it and compares files, logs and stored
// values.
class CopyDatabaseClassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        QDir().mkpath(GlobalX::GetTemplatesFolder());
        const QString templatePath =
            GlobalX::GetTemplatesFolder() + QLatin1Char('/') + CopyDatabaseClass::kFirstTemplate;
        // QFile::copy does not overwrite, so a template left by an earlier test has to go first or
        // the ASSERT at the end of SetUp would fail.
        QFile::remove(templatePath);
        // The template has a table the databases lack, with a row in it.
        const QString made = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("repair-template"), [](MyDatabase& m) {
            m.Execute(QStringLiteral("CREATE TABLE Extra (N LONG)"));
            m.Execute(QStringLiteral("INSERT INTO Extra (N) VALUES (1)"));
            // Bulk stays empty here. Databases built by Database() have the same table with rows,
            // so it exists on both sides of the copy, while Extra exists only in the template.
            m.Execute(QStringLiteral("CREATE TABLE Bulk (N LONG)"));
        });
        ASSERT_TRUE(QFile::copy(made, templatePath));
    }
    void TearDown() override
    {
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }

    // Builds a Foods.kvb and returns its path. A bulkRows of 0 still creates the Bulk table but
    // leaves it empty; broken adds the one folder that FailingRepair refuses to read.
    QString Database(int bulkRows, bool broken)
    {
        return TestSupport::CopyFoodDatabaseTemplate(
            4, QStringLiteral("repair"),
            [bulkRows, broken](MyDatabase& m) {
                m.Execute(QStringLiteral("CREATE TABLE Bulk (N LONG)"));
                m.BeginTrans();
                for (int n = 1; n <= bulkRows; ++n)
                    m.Execute(QStringLiteral("INSERT INTO Bulk (N) VALUES (?)"), QVariantList{n});
                m.CommitTrans();
                // Gives every document the same known GUID, so a test can tell whether the repair
                // replaced it.
                m.Execute(QStringLiteral("UPDATE Documents SET VersionGUID=?"),
                          {QStringLiteral("{11111111-2222-3333-4444-555555555555}")});
                if (broken)
                    m.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (50, 'Broken')"));
            },
            QStringLiteral("Foods.kvb"));
    }
    // Hashes the whole content, so equal results before and after a repair mean that no byte of
    // the file changed.
    static QByteArray Checksum(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    static QString Folder(const QString& path) { return QFileInfo(path).absolutePath(); }
    // Gives an empty string when the file cannot be opened, so a missing log shows up as a failed
    // text comparison.
    static QString Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
};

TEST_F(CopyDatabaseClassTest, NoFailingValueWritesNoLogAndLeavesTheFileAlone)
{
    const QString path = Database(3, false);
    const QByteArray before = Checksum(path);
    CopyDatabaseClass repair;
    repair.RepairDatabase(path, false);
    EXPECT_FALSE(repair.HasErrors());
    EXPECT_EQ(messages.Count(), 0) << "nothing to ask";
    EXPECT_EQ(Checksum(path), before);
    // Listing the whole folder also rules out a leftover log, backup or working copy beside the
    // database.
    EXPECT_EQ(QDir(Folder(path)).entryList(QDir::Files), QStringList{QStringLiteral("Foods.kvb")});
}

TEST_F(CopyDatabaseClassTest, AnUnreadableValueIsLoggedInANewLogAndStoredNull)
{
    const QString path = Database(0, true);
    // An existing Foods.LOG makes the repair number its own: the first run writes Foods-1.LOG, and
    // since that stays, the second writes Foods-2.LOG.
    QFile existing(Folder(path) + QStringLiteral("/Foods.LOG"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("an older log");
    existing.close();

    // No: the database stays as it was.
    const QByteArray before = Checksum(path);
    // The answer has to be queued before RepairDatabase, which asks its question during the call.
    messages.Answer(GlobalX::MsgResult::No);
    FailingRepair first;
    first.RepairDatabase(path, false);
    EXPECT_EQ(first.LogPath(), Folder(path) + QStringLiteral("/Foods-1.LOG"));
    EXPECT_EQ(Checksum(path), before);
    EXPECT_EQ(Read(existing.fileName()), QStringLiteral("an older log"));
    const QString log = Read(first.LogPath());
    const QString header = QStringLiteral("Kalorvane Compact and Repair\r\nDate: ") +
                           QLocale().toString(QDate::currentDate(), QLocale::LongFormat) + QStringLiteral("\r\n\r\n");
    EXPECT_TRUE(log.startsWith(header)) << log.toStdString();
    // The tab-separated fields are the kind of failure, the table, the field, the error number and
    // the error text; the last two come from the error raised in ReadSourceValue.
    EXPECT_TRUE(log.contains(QStringLiteral("READ\tFolders\tName\t13\tType mismatch\r\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("ID=50;Name=*ERROR*;"))) << log.toStdString();

    // Yes: a backup first, then the repaired copy in its place.
    messages.Answer(GlobalX::MsgResult::Yes);
    // The first run was refused and left the file unchanged, so this one meets the same unreadable
    // name again.
    FailingRepair second;
    second.RepairDatabase(path, false);
    EXPECT_EQ(second.LogPath(), Folder(path) + QStringLiteral("/Foods-2.LOG"));
    // IFNULL turns the null into text that can be compared: "50|null" shows that the row was kept
    // and only its name was lost.
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT ID, IFNULL(Name, 'null') FROM Folders WHERE ID=50")),
              QStringLiteral("50|null"));
    const QStringList backups = QDir(Folder(path)).entryList({QStringLiteral("Foods Backup *.kvb")}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(Checksum(Folder(path) + QLatin1Char('/') + backups.first()), before);
    const QString guids = TestSupport::SqliteCli(path, QStringLiteral("SELECT DISTINCT VersionGUID FROM Documents"));
    EXPECT_FALSE(guids.contains(QStringLiteral("11111111"), Qt::CaseInsensitive)) << "new GUIDs";
    // Null GUIDs would also pass the check above, so they are ruled out separately.
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT COUNT(*) FROM Documents WHERE VersionGUID IS NULL")),
              QStringLiteral("0"));
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT COUNT(*) FROM Extra")), QStringLiteral("0"))
        << "a table the source lacks ends up empty";
}

TEST_F(CopyDatabaseClassTest, A2500RowTableCommitsAfterRows1And1001And2001AndAtTheEnd)
{
    const QString path = Database(2500, false);
    FailingRepair repair;
    repair.RepairDatabase(path, false);
    // With 2500 rows the calls come at row 1 and then every 1000 rows, at 1001 and 2001. Row 3001
    // is never reached, so the closing call carries the total of 2500 and is the only one with
    // last set.
    const std::vector<std::pair<int32_t, bool>> expected = {{1, false}, {1001, false}, {2001, false}, {2500, true}};
    EXPECT_EQ(repair.bulkCommits, expected);
}

}  // namespace
