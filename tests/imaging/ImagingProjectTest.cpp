// The imaging project's files: which database the executable's name opens,
// the fields an older project gains, the daily backup, and the first run's
// copy of the sample project into the user's folder.

#include "imaging/ImagingProject.h"

#include "core/GlobalX.h"
#include "core/Switches.h"
#include "db/DaoTypes.h"
#include "db/GlobalDBFunctions.h"
#include "db/MyDatabase.h"
#include "db/MyTableDefs.h"
#include "support/FakeClock.h"
#include "support/ImagingProjects.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Runs the functions that find, complete, back up and first create an imaging project, and checks
// the files and fields they leave behind. They take their paths from the executable's name, the
// saved settings and the program folder, all of which reach beyond a single test. The fixture
// therefore resets the runtime before and after each test, and a test sets the name or folder it
// needs before it calls. The schema tests build a bare older database, close it and open it again
// for the completion.
class ImagingProjectTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override
    {
        // The name given by a test would otherwise stay in force for the tests that follow in the
        // same process.
        SetExecutableName(QStringLiteral("kalorvane"));
        TestSupport::ResetRuntime();
    }
    // A project database with the three tables the completion needs, Products
    // made by the statement given.
    QString OlderProject(const QString& productsTable)
    {
        // The other two tables get a single column each, so any further field found in them later
        // was added by the completion.
        const QString path = project.Path(QStringLiteral("Older.MDB"));
        DAODBEngine::CreateDatabase(path);
        auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
        db->Execute(productsTable);
        db->Execute(QStringLiteral("CREATE TABLE ProductNIPs (ProductId LONG)"));
        db->Execute(QStringLiteral("CREATE TABLE ProductImages (Id LONG)"));
        // Closed here because the caller opens the file again by its path.
        db->CloseDB();
        return path;
    }
    static bool HasField(MyDatabase& db, const char* table, const char* field)
    {
        return GlobalDBFunctions::FieldExists(db.TableDefs().Item(QString::fromLatin1(table)), QString::fromLatin1(field));
    }

    // Members are built in this order and destroyed in reverse, so the temporary settings are in
    // place for the whole life of the project folder.
    TestSupport::TempSettings settings;
    TestSupport::ImagingProjectFolder project;
};

TEST_F(ImagingProjectTest, TheExecutablesNameChoosesTheTestDatabase)
{
    // The whole name has to match, in upper or lower case. One more character, as in the name
    // ending in 2, leads back to the ordinary database.
    const struct {
        const char* executable;
        QString database;
    } cases[] = {
        {"revudevuzuderatest", QStringLiteral("ProductImagesTest.MDB")},
        {"RevudevUzuderaTEST", QStringLiteral("ProductImagesTest.MDB")},
        {"revudevuzuderatest2", QStringLiteral("ProductImages.MDB")},
        {"RevudevUzudera", QStringLiteral("ProductImages.MDB")},
        {"kalorvane", QStringLiteral("ProductImages.MDB")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executable);
        SetExecutableName(QString::fromLatin1(c.executable));
        EXPECT_EQ(ImagingProject::ProjectDatabaseFileName(), c.database);
        EXPECT_EQ(ImagingProject::ProjectDatabasePath(), project.Path(c.database));
    }
}

TEST_F(ImagingProjectTest, APublicationDateMissingBringsItsFlagAlong)
{
    // IsPublished depends on the date field and not on its own absence. A table with neither field
    // gains both, while one that already has the date is left without the flag. The remaining
    // fields are expected in both cases.
    const struct {
        const char* name;
        QString products;
        bool isPublishedAfter;
    } cases[] = {
        {"neither", QStringLiteral("CREATE TABLE Products (Id LONG)"), true},
        {"date only", QStringLiteral("CREATE TABLE Products (Id LONG, LastPublishedDate DATETIME)"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = OlderProject(c.products);
        auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, false);
        ImagingProject::CompleteSchema(*db);
        EXPECT_TRUE(HasField(*db, "Products", "LastPublishedDate"));
        EXPECT_EQ(HasField(*db, "Products", "IsPublished"), c.isPublishedAfter);
        for (const char* field : {"NIPType", "MoreNutrientsOnNIP", "AllocatedTo", "BrandName", "Ingredients", "Contains",
                                  "MayContain", "Price", "IsGDA", "IsTFL", "IsNHFTick", "IsDeclaredGlutenFree",
                                  "IsDeclaredVegetarian"})
            EXPECT_TRUE(HasField(*db, "Products", field)) << field;
        for (const char* field : {"NutrientUnit", "NutrientValuePerServe", "ValuePerServe"})
            EXPECT_TRUE(HasField(*db, "ProductNIPs", field)) << field;
        EXPECT_TRUE(HasField(*db, "ProductImages", "Device"));
        EXPECT_TRUE(HasField(*db, "ProductImages", "AppID"));
        db->CloseDB();
        // Both cases use the same path, so the file has to go before the next one creates its
        // tables. It is closed first, as an open file may refuse to be removed.
        QFile::remove(path);
    }
}

TEST_F(ImagingProjectTest, EnsureProjectFieldAddsOnlyAMissingField)
{
    auto db = project.Project();
    ImagingProject::EnsureProjectField(*db, QStringLiteral("Products"), QStringLiteral("IsChecked2"), DaoType::Boolean);
    // The second call meets the field that the first one added and must leave it alone, without
    // failing on a duplicate.
    ImagingProject::EnsureProjectField(*db, QStringLiteral("Products"), QStringLiteral("IsChecked2"), DaoType::Boolean);
    EXPECT_TRUE(HasField(*db, "Products", "IsChecked2"));
    db->CloseDB();
}

TEST_F(ImagingProjectTest, OneBackupADayAndTheOldNumberedOnesGo)
{
    TestSupport::FakeClock clock;
    // The backup's name begins with this day, so the clock is fixed to make the name predictable.
    clock.today = QDate(2026, 3, 5);
    const QString backups = project.Path(QStringLiteral("Backups"));
    QDir().mkpath(backups);
    // The numbers lie on both sides of the limit: 0 and 24 are removed and 25 stays. Only the
    // names count, so the files are left empty.
    for (const char* name : {"Backup_0.mdb", "Backup_24.mdb", "Backup_25.mdb"}) {
        QFile file(backups + QLatin1Char('/') + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ImagingProject::BackupProjectDatabase(nullptr);
    const QString backup = backups + QStringLiteral("/2026-03-05_ProductImages.mdb");
    EXPECT_EQ(ImagingProject::BackupPath(), backup);
    ASSERT_TRUE(QFile::exists(backup));
    EXPECT_EQ(QFileInfo(backup).size(), QFileInfo(project.Path(QStringLiteral("ProductImages.MDB"))).size());
    EXPECT_FALSE(QFile::exists(backups + QStringLiteral("/Backup_0.mdb")));
    EXPECT_FALSE(QFile::exists(backups + QStringLiteral("/Backup_24.mdb")));
    EXPECT_TRUE(QFile::exists(backups + QStringLiteral("/Backup_25.mdb")));

    // The same day again, after the database changed: the morning's copy stays.
    const qint64 before = QFileInfo(backup).size();
    // The size is the sign of a new copy, so the database has to grow clearly: 200 rows of 200
    // characters add 40,000 characters of filler.
    project.RunInProject(QStringLiteral("CREATE TABLE Grown (Id LONG, Filler TEXT(255))"));
    for (int i = 0; i < 200; ++i)
        project.RunInProject(QStringLiteral("INSERT INTO Grown (Id, Filler) VALUES (?, ?)"), {i, QString(200, u'x')});
    ImagingProject::BackupProjectDatabase(nullptr);
    EXPECT_EQ(QFileInfo(backup).size(), before);
}

TEST_F(ImagingProjectTest, TheFirstRunCopiesTheSampleIntoTheUsersFolder)
{
    const QString root = TestSupport::TempFolder() + QStringLiteral("/first-run/Imaging");
    // The root is saved before anything is prepared, and its folder doesn't exist yet, so the
    // preparation has to create it.
    Win32API::SaveSetting(ImagingProject::kSection, ImagingProject::kProjectRootKey, root);
    SetExecutableName(QStringLiteral("kalorvane"));
    // The program's folder holds the sample as the build writes it, read only.
    const QString program = TestSupport::TempFolder() + QStringLiteral("/first-run/program");
    // QFile::copy doesn't create folders, so the target must be there before the samples are
    // copied into it.
    QDir().mkpath(program + QStringLiteral("/Imaging"));
    for (const QString& name : {ImagingProject::kProjectDatabaseName, ImagingProject::kPermissionsDatabaseName}) {
        QFile::copy(QStringLiteral(KV_BINARY_DIR "/Imaging/") + name, program + QStringLiteral("/Imaging/") + name);
        // A copied file takes over the permissions of its source. Read-only samples would
        // therefore give the user a database that can't be written, which the isWritable check
        // further down would catch.
        QFile(program + QStringLiteral("/Imaging/") + name).setPermissions(QFile::ReadOwner);
    }
    GlobalX::SetAppFolder(program);
    ImagingProject::PrepareProjectRoot();
    // The program folder is put back before the checks, so a failed assertion can't leave it set.
    GlobalX::SetAppFolder(QString());
    for (const char* name : {"ProductImages.MDB", "Permissions.MDB", "Images", "ImagesCache", "SourceImages", "Backups",
                             "Outputs"})
        EXPECT_TRUE(QFileInfo::exists(root + QLatin1Char('/') + QString::fromLatin1(name))) << name;
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/ProductImages.MDB")).isWritable());
    auto db = ImagingProject::OpenProjectDatabase();
    ASSERT_TRUE(db);
    EXPECT_TRUE(HasField(*db, "Products", "IsPublished"));
    db->CloseDB();
}

}  // namespace
