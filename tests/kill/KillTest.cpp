// The long writes of the program killed with SIGKILL at changes spread over
// each of them: the database passes the engine's integrity check and holds
// what it held before the run or what the whole run left, the next open
// succeeds, and nothing of the killed run stays beside the database.

#include "KillHarness.h"

#include "core/KvError.h"
#include "data/kvsdrv.h"
#include "db/MyDatabase.h"
#include "import/CompositionImportFixture.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/OldFoodDatabases.h"
#include "support/QStringPrinting.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Kills per operation; every one of them falls inside the writes.
constexpr int kKills = 24;

// A long write from a start of files, and how to look at what it leaves.
struct KillCase {
    QString folder;                     // where the run writes
    QString start;                      // a folder holding the files before the run
    QString database;                   // the database's name in folder
    QStringList arguments;              // the target's arguments
    QStringList queries;                // what else the database's state holds
    QStringList keep;                   // names that may stay once the next open is done
    QMap<QString, QString> environment; // for the target
    // The files written with the database, as they are right after the kill
    // and as they are once the next open has settled what the run left.
    std::function<QString(const QString& folder)> killedFiles = [](const QString&) { return QString(); };
    std::function<QString(const QString& folder)> settledFiles = [](const QString&) { return QString(); };
    // The next open leaves the state the whole run leaves (it finishes the
    // work, or the work was done).
    bool nextOpenEndsAfter = true;

    QString DatabasePath() const { return QDir(folder).filePath(database); }
    QString DatabaseState() const { return KillHarness::DatabaseState(DatabasePath(), queries); }
    QString KilledState() const { return DatabaseState() + QLatin1Char('\n') + killedFiles(folder); }
    QString SettledState() const { return DatabaseState() + QLatin1Char('\n') + settledFiles(folder); }
};

// Runs the case whole, then killed at changes spread over the run: right
// after each kill, and again after the next open, the state is the one
// before or the one after; the next open succeeds and leaves nothing of the
// run but what keep names.
void KillSpread(const KillCase& c)
{
    using namespace KillHarness;
    // The open itself writes what an open writes (a kind not yet stored, a
    // setting): the settled states are those after an open.
    const QStringList open = {QStringLiteral("--open"), c.DatabasePath()};
    PutFolder(c.folder, c.start);
    ASSERT_EQ(RunTarget(open, c.folder, 0, nullptr, c.environment).exitCode, 0);
    const QString settledBefore = c.SettledState();
    PutFolder(c.folder, c.start);
    const QString killedBefore = c.KilledState();
    ASSERT_TRUE(killedBefore.startsWith(QLatin1String("integrity: ok"))) << killedBefore.toStdString();
    int changes = 0;
    const Run whole = RunTarget(c.arguments, c.folder, 0, &changes, c.environment);
    ASSERT_FALSE(whole.killed) << whole.output.toStdString();
    ASSERT_EQ(whole.exitCode, 0) << whole.output.toStdString();
    const QString killedAfter = c.KilledState();
    ASSERT_EQ(RunTarget(open, c.folder, 0, nullptr, c.environment).exitCode, 0);
    const QString settledAfter = c.SettledState();
    ASSERT_NE(killedBefore + settledBefore, killedAfter + settledAfter) << "the run changed nothing to look at";
    ASSERT_GE(changes, kKills) << "too few changes to spread the kills over";

    for (const int point : SpreadPoints(changes, kKills)) {
        SCOPED_TRACE("killed before change " + std::to_string(point) + " of " + std::to_string(changes));
        PutFolder(c.folder, c.start);
        const Run killed = RunTarget(c.arguments, c.folder, point, nullptr, c.environment);
        ASSERT_TRUE(killed.killed) << "the run ended before the change: " << killed.output.toStdString();
        const QString state = c.KilledState();
        EXPECT_TRUE(state == killedBefore || state == killedAfter) << state.toStdString();
        const Run next = RunTarget(open, c.folder, 0, nullptr, c.environment);
        EXPECT_EQ(next.exitCode, 0) << next.output.toStdString();
        const QString settled = c.SettledState();
        if (c.nextOpenEndsAfter)
            EXPECT_EQ(settled, settledAfter);
        else
            EXPECT_TRUE(settled == settledBefore || settled == settledAfter) << settled.toStdString();
        // The engine ends a rollback in exclusive mode by clearing the
        // journal's header and keeping the file: a journal that is empty or
        // begins with zeros is no hot journal and is passed over.
        QStringList left = OtherFiles(c.folder, c.keep);
        const QString journal = c.database + QStringLiteral("-journal");
        QFile journalFile(QDir(c.folder).filePath(journal));
        if (left.contains(journal) && journalFile.open(QIODevice::ReadOnly)) {
            const QByteArray head = journalFile.read(8);
            if (head.count('\0') == head.size())
                left.removeAll(journal);
        }
        EXPECT_EQ(left, QStringList());
    }
}

// A folder of its own holding a writable copy of one file.
QString StartWith(const QString& name, const QString& file, const QString& fileName)
{
    const QString start = TestSupport::NewTestFolder(name);
    const QString copy = QDir(start).filePath(fileName);
    EXPECT_TRUE(QFile::copy(file, copy));
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return start;
}

// The program's temporary folder inside the folder the kills watch, so that
// what a run writes there is killed too and must be gone after the next open.
void WatchTemporaryFolder(KillCase& c)
{
    const QString name = QStringLiteral("tmp");
    QDir().mkpath(QDir(c.start).filePath(name));
    c.environment.insert(QStringLiteral("TMPDIR"), QDir(c.folder).filePath(name));
}

// The upgrade of an older file as the open of the main window runs it when
// the user agrees (with the compaction of its copy through the temporary
// folder): killed anywhere, the file is the old one or the upgraded one,
// and the next open upgrades it.
void KillUpgradeFrom(int version)
{
    const QString old = TestSupport::NewOldFoodDatabase(version, QStringLiteral("kill-old"), [](MyDatabase& db) {
        db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (17, 'Soups')"));
        for (int id = 10; id < 60; ++id) {
            db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) "
                                      "VALUES (?, ?, 17, 2)"),
                       QVariantList{id, QStringLiteral("Soup %1").arg(id)});
            db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, Qty) VALUES (?, 1, 'Pumpkin', "
                                      "'2 cups')"),
                       QVariantList{id});
        }
    });
    KillCase c;
    c.database = QStringLiteral("Foods.kvb");
    c.start = StartWith(QStringLiteral("kill-upgrade-start"), old, c.database);
    c.folder = TestSupport::NewTestFolder(QStringLiteral("kill-upgrade"));
    c.arguments = {QStringLiteral("--open"), c.DatabasePath()};
    c.queries = {QStringLiteral("SELECT ID FROM Properties")};
    c.keep = {c.database, QStringLiteral("Foods Backup *.kvb")};
    WatchTemporaryFolder(c);
    KillSpread(c);
}

TEST(KillUpgradeFromVersion1, KilledAnywhereTheFileIsOldOrUpgradedAndTheNextOpenUpgradesIt)
{
    KillUpgradeFrom(1);
}

TEST(KillUpgradeFromVersion5, KilledAnywhereTheFileIsOldOrUpgradedAndTheNextOpenUpgradesIt)
{
    KillUpgradeFrom(5);
}

// A compaction of the shipped sample after half its document values were
// deleted: killed anywhere, the file holds the same rows (its size tells
// the compacted file apart) and the next open leaves no copy.
KillCase CompactionOfTheSample(const QString& name, const QString& operation)
{
    KillCase c;
    c.database = QStringLiteral("Sample.kvb");
    c.start = StartWith(name + QStringLiteral("-start"), QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"),
                        c.database);
    {
        auto db = DAODBEngine::OpenDatabase(QDir(c.start).filePath(c.database), false, false, false, true, true);
        db->RunEngineSql(QStringLiteral("DELETE FROM DocNutrients WHERE rowid % 2 = 0"));
        db->CloseDB();
    }
    c.folder = TestSupport::NewTestFolder(name);
    c.arguments = {operation, c.DatabasePath()};
    c.keep = {c.database};
    c.killedFiles = [database = c.database](const QString& folder) {
        return QStringLiteral("size: %1").arg(QFileInfo(QDir(folder).filePath(database)).size());
    };
    c.nextOpenEndsAfter = false;
    return c;
}

// Compact and Repair: its copy beside the file.
TEST(KillCompaction, KilledAnywhereTheSampleHoldsItsRowsAndNoCopyStays)
{
    KillSpread(CompactionOfTheSample(QStringLiteral("kill-compact"), QStringLiteral("--compact")));
}

// The silent compaction the cabinet build runs: its copy in the temporary
// folder, named for the file, which the next open of the file removes.
TEST(KillSilentCompaction, KilledAnywhereTheSampleHoldsItsRowsAndNoCopyStaysInTheTemporaryFolder)
{
    KillCase c = CompactionOfTheSample(QStringLiteral("kill-compact-silently"), QStringLiteral("--compact-silently"));
    WatchTemporaryFolder(c);
    KillSpread(c);
}

// The revision of each data source file in the folder and below, by path.
QString DataSourceRevisions(const QString& folder)
{
    QStringList lines;
    QDirIterator it(folder, {QStringLiteral("*.KVS")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        int revision = -1;
        Err::Trap([&] {
            kvsdrv file;
            file.Init(path, false);
            revision = file.Revision();
        });
        lines << QDir(folder).relativeFilePath(path) + QStringLiteral(": revision %1").arg(revision);
    }
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

// "-run:pli" of a database published once before: killed anywhere, the
// database and both data source files (beside it and in the shared data
// folder) hold revision 1 everywhere or revision 2 everywhere once the next
// open has settled what the run left.
TEST(KillPublish, KilledAnywhereEveryFileHoldsTheOldRevisionOrEveryFileTheNew)
{
    const QString template4 = TestSupport::CopyFoodDatabaseTemplate(
        4, QStringLiteral("kill-pli"),
        [](MyDatabase& f) {
            f.Execute(QStringLiteral("INSERT INTO Folders (ID, Name, IsPublished) VALUES (10, 'Foods', True)"));
            for (int id = 100; id < 160; ++id)
                f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, Description, FolderID, BasedOnTemplateID, "
                                         "DocType, Icon, CalcMethod) VALUES (?, ?, '', 10, 1, 1, 1, 0)"),
                          QVariantList{id, QStringLiteral("Flour %1").arg(id)});
        },
        QStringLiteral("Pantry.kvb"));
    KillCase c;
    c.database = QStringLiteral("Pantry.kvb");
    c.start = StartWith(QStringLiteral("kill-pli-start"), template4, c.database);
    c.folder = TestSupport::NewTestFolder(QStringLiteral("kill-pli"));
    // The shared data folder inside the folder the kills watch.
    c.environment = {{QStringLiteral("XDG_DATA_DIRS"), c.folder + QStringLiteral("/machine")}};
    QDir().mkpath(c.start + QStringLiteral("/machine"));
    c.arguments = {QStringLiteral("-run:pli"), c.DatabasePath()};
    c.queries = {QStringLiteral("SELECT PublishRevision, LastPublished IS NOT NULL FROM Properties"),
                 QStringLiteral("SELECT LastPublishRevisionNo, COUNT(*) FROM Documents GROUP BY 1")};
    c.keep = {c.database, QStringLiteral("Pantry.KVS")};
    c.settledFiles = DataSourceRevisions;
    c.nextOpenEndsAfter = false;
    // Revision 1 is the start.
    KillHarness::PutFolder(c.folder, c.start);
    const KillHarness::Run first = KillHarness::RunTarget(c.arguments, c.folder, 0, nullptr, c.environment);
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    ASSERT_EQ(DataSourceRevisions(c.folder), "Pantry.KVS: revision 1\n"
                                             "machine/Tarvo Software/Kalorvane/Data/Pantry.KVS: revision 1");
    QDir(c.start).removeRecursively();
    KillHarness::PutFolder(c.start, c.folder);
    KillSpread(c);
}

// What the USDA import changes besides the tables' row counts: the
// documents with their folders (by name: a new folder's id is drawn at
// random), the values, the measures and the nutrients shown.
const QStringList kUsdaImportQueries = {
    QStringLiteral("SELECT d.ID, d.Name, f.Name FROM Documents AS d LEFT JOIN Folders AS f ON d.FolderID = f.ID "
                   "ORDER BY d.ID"),
    QStringLiteral("SELECT Name FROM Folders ORDER BY Name"),
    QStringLiteral("SELECT COUNT(*), SUM(Nutrient), TOTAL(Value) FROM DocNutrients"),
    QStringLiteral("SELECT Id, Measure, EPWeight FROM DocMeasures ORDER BY Id, Measure"),
    QStringLiteral("SELECT id, IsEnabledForView FROM Nutrients ORDER BY id"),
};

// The release the build's sample database is made from.
QString SampleRelease() { return QFileInfo(ImportTestSupport::kSampleRelease).absolutePath(); }

// The USDA import of release into the database at start, as the main
// window's command runs it: killed anywhere, the database is as it was
// before the import or as the whole import left it, and so it stays after
// the next open.
void KillUsdaImport(const QString& name, const QString& start, const QString& release,
                    const QString& database = QStringLiteral("Foods.kvb"))
{
    KillCase c;
    c.database = database;
    c.start = StartWith(name + QStringLiteral("-start"), start, c.database);
    // The user opened the database before choosing the import: what the
    // first open of a file writes (its kind, the schema's later changes)
    // is there already, and the run's changes are the import's but for the
    // few of its own open.
    ASSERT_EQ(KillHarness::RunTarget({QStringLiteral("--open"), QDir(c.start).filePath(c.database)}, c.start).exitCode,
              0);
    c.folder = TestSupport::NewTestFolder(name);
    c.arguments = {QStringLiteral("--import-usda"), c.DatabasePath(), release};
    c.queries = kUsdaImportQueries;
    // The backup the import makes before it moves documents away.
    c.keep = {c.database, QFileInfo(database).completeBaseName() + QStringLiteral(" Backup *.kvb")};
    c.nextOpenEndsAfter = false;
    KillSpread(c);
}

TEST(KillFirstUsdaImport, KilledAnywhereTheDatabaseIsAsBeforeOrAsAfter)
{
    KillUsdaImport(QStringLiteral("kill-usda-first"), ImportTestSupport::ImportTarget(QStringLiteral("kill-usda-first")),
                   SampleRelease());
}

// A second release over the sample's import: it lacks the sample's last 20
// foods and every second weight, so the import removes as well as adds.
TEST(KillSecondUsdaImport, KilledAnywhereTheDatabaseHoldsTheEarlierImportOrTheNew)
{
    const QString earlier = ImportTestSupport::ImportTarget(QStringLiteral("kill-usda-earlier"));
    const KillHarness::Run first = KillHarness::RunTarget({QStringLiteral("--import-usda"), earlier, SampleRelease()},
                                                          QFileInfo(earlier).absolutePath());
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    const QString next = TestSupport::NewTestFolder(QStringLiteral("kill-usda-next-release"));
    for (const char* name : {"NUTR_DEF.txt", "FOOD_DES.txt", "NUT_DATA.txt", "WEIGHT.txt"}) {
        QFile in(QDir(SampleRelease()).filePath(QLatin1String(name)));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = in.readAll().split('\n');
        if (qstrcmp(name, "FOOD_DES.txt") == 0)
            lines = lines.mid(0, lines.size() - 20);
        if (qstrcmp(name, "WEIGHT.txt") == 0) {
            QList<QByteArray> kept;
            for (qsizetype i = 0; i < lines.size(); i += 2)
                kept << lines[i];
            lines = kept;
        }
        QFile out(QDir(next).filePath(QLatin1String(name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(lines.join('\n'));
    }
    KillUsdaImport(QStringLiteral("kill-usda-second"), earlier, next);
}

// The release again into the shipped sample, which holds documents of its
// own that the import moves to a folder of deleted foods, after a backup.
TEST(KillUsdaImportIntoTheSample, KilledAnywhereTheSampleIsAsBeforeOrAsAfter)
{
    KillUsdaImport(QStringLiteral("kill-usda-sample"), QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"),
                   SampleRelease(), QStringLiteral("Sample.kvb"));
}

}  // namespace
