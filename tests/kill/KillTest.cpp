// The long writes of the program killed with SIGKILL at changes spread over
// each of them and at every change inside its windows of interest (around
// each rename, link and commit, and at its end): right after the kill the
// database passes the engine's integrity check and holds what it held
// before the run or what the whole run left, and so do the files written
// with it; the next open succeeds and settles them, and nothing of the
// killed run stays beside the database. A kill of the open that recovers
// from an earlier kill is recovered from in turn.

#include "KillHarness.h"

#include "core/KvError.h"
#include "data/kvsdrv.h"
#include "db/MyDatabase.h"
#include "import/CompositionImportFixture.h"
#include "support/DamagedPages.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/OldFoodDatabases.h"
#include "support/PeerTools.h"
#include "support/QStringPrinting.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using KillHarness::Change;

// Kills spread over each operation; every one of them falls inside the writes.
constexpr int kKills = 24;
// The windows of interest: so many changes before and after each rename,
// link and commit, and the last changes of the run.
constexpr int kBefore = 4;
constexpr int kAfter = 4;
constexpr int kLast = 16;
// A recovering open of up to so many changes is killed at every one of them.
constexpr int kEveryChangeUpTo = 120;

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
    // The state right after a kill, where the start is no sound database
    // (a damaged file): by default the database's and killedFiles'.
    std::function<QString(const KillCase&)> killedState;
    bool soundStart = true;
    // The next open leaves the state the whole run leaves (it finishes the
    // work, or the work was done).
    bool nextOpenEndsAfter = true;

    QString DatabasePath() const { return QDir(folder).filePath(database); }
    QString DatabaseState() const { return KillHarness::DatabaseState(DatabasePath(), queries); }
    QString KilledState() const
    {
        return killedState ? killedState(*this) : DatabaseState() + QLatin1Char('\n') + killedFiles(folder);
    }
    QString SettledState() const { return DatabaseState() + QLatin1Char('\n') + settledFiles(folder); }
    QStringList OpenArguments() const { return {QStringLiteral("--open"), DatabasePath()}; }
};

// The states of a case's files before and after its whole run, right after
// the run and once the next open has settled them, and the run's changes.
struct Reference {
    QString killedBefore;
    QString killedAfter;
    QString settledBefore;
    QString settledAfter;
    QList<Change> changes;
};

void RunWhole(const KillCase& c, Reference& r)
{
    using namespace KillHarness;
    // The open itself writes what an open writes (a kind not yet stored, a
    // setting): the settled states are those after an open.
    PutFolder(c.folder, c.start);
    ASSERT_EQ(RunTarget(c.OpenArguments(), c.folder, 0, nullptr, c.environment).exitCode, 0);
    r.settledBefore = c.SettledState();
    PutFolder(c.folder, c.start);
    r.killedBefore = c.KilledState();
    if (c.soundStart)
        ASSERT_TRUE(r.killedBefore.startsWith(QLatin1String("integrity: ok"))) << r.killedBefore.toStdString();
    const Run whole = RunTarget(c.arguments, c.folder, 0, &r.changes, c.environment);
    ASSERT_FALSE(whole.killed) << whole.output.toStdString();
    ASSERT_EQ(whole.exitCode, 0) << whole.output.toStdString();
    r.killedAfter = c.KilledState();
    ASSERT_EQ(RunTarget(c.OpenArguments(), c.folder, 0, nullptr, c.environment).exitCode, 0);
    r.settledAfter = c.SettledState();
    ASSERT_NE(r.killedBefore + r.settledBefore, r.killedAfter + r.settledAfter) << "the run changed nothing to look at";
    ASSERT_GE(r.changes.size(), kKills) << "too few changes to spread the kills over";
}

// The changes a run is killed at: spread over it, and every change inside
// its windows of interest.
QList<int> KillPoints(const QList<Change>& changes)
{
    QList<int> points = KillHarness::SpreadPoints(static_cast<int>(changes.size()), kKills) +
                        KillHarness::WindowPoints(changes, kBefore, kAfter, kLast);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

// The run of arguments from the files of start killed before change point:
// right after the kill the state is one of killed, and after the next open
// one of settled, with nothing of the run left but what the case keeps.
void KillAt(const KillCase& c, const QStringList& arguments, const QString& start, int point,
            const QStringList& killed, const QStringList& settled)
{
    using namespace KillHarness;
    PutFolder(c.folder, start);
    const Run run = RunTarget(arguments, c.folder, point, nullptr, c.environment);
    ASSERT_TRUE(run.killed) << "the run ended before the change: " << run.output.toStdString();
    const QString state = c.KilledState();
    EXPECT_TRUE(killed.contains(state)) << state.toStdString();
    const Run next = RunTarget(c.OpenArguments(), c.folder, 0, nullptr, c.environment);
    EXPECT_EQ(next.exitCode, 0) << next.output.toStdString();
    const QString after = c.SettledState();
    EXPECT_TRUE(settled.contains(after)) << after.toStdString();
    // A journal with nothing to roll back (empty, or its header zeroed by a
    // connection that kept its lock) goes at the next open too.
    EXPECT_EQ(OtherFiles(c.folder, c.keep), QStringList());
}

// The changes of a whole run and the points it is killed at, for a case
// that checks which instants the kills reach.
using PointsCheck = std::function<void(const QList<Change>& changes, const QList<int>& points)>;

// Runs the case whole, then killed at each of its kill points.
void KillSpread(const KillCase& c, const PointsCheck& check = {})
{
    Reference r;
    ASSERT_NO_FATAL_FAILURE(RunWhole(c, r));
    const QStringList settled = c.nextOpenEndsAfter ? QStringList{r.settledAfter}
                                                    : QStringList{r.settledBefore, r.settledAfter};
    const QList<int> points = KillPoints(r.changes);
    if (check)
        ASSERT_NO_FATAL_FAILURE(check(r.changes, points));
    for (const int point : points) {
        SCOPED_TRACE("killed before change " + std::to_string(point) + " of " + std::to_string(r.changes.size()));
        KillAt(c, c.arguments, c.start, point, {r.killedBefore, r.killedAfter}, settled);
    }
}

// The case's run killed before the change earlier picks from its changes;
// then the open that recovers what that kill left, killed before each of
// its own changes: right after each such kill the files are as the first
// kill left them or as the recovery leaves them, and the open after it
// leaves what the whole recovery leaves.
void KillRecovery(const KillCase& c, const std::function<int(const QList<Change>&)>& earlier)
{
    using namespace KillHarness;
    Reference r;
    ASSERT_NO_FATAL_FAILURE(RunWhole(c, r));
    const int point = earlier(r.changes);
    ASSERT_GT(point, 0);
    PutFolder(c.folder, c.start);
    ASSERT_TRUE(RunTarget(c.arguments, c.folder, point, nullptr, c.environment).killed);
    const QString left = c.KilledState();
    ASSERT_TRUE(left == r.killedBefore || left == r.killedAfter) << left.toStdString();
    const QString recoveryStart = TestSupport::NewTestFolder(QFileInfo(c.folder).fileName() + QStringLiteral("-left"));
    PutFolder(recoveryStart, c.folder);

    QList<Change> recovery;
    const Run whole = RunTarget(c.OpenArguments(), c.folder, 0, &recovery, c.environment);
    ASSERT_EQ(whole.exitCode, 0) << whole.output.toStdString();
    const QString recovered = c.SettledState();
    ASSERT_TRUE(recovered == r.settledBefore || recovered == r.settledAfter) << recovered.toStdString();
    ASSERT_GE(recovery.size(), 2) << "the open recovers nothing";
    QList<int> points;
    if (recovery.size() <= kEveryChangeUpTo)
        for (int n = 1; n <= recovery.size(); ++n)
            points << n;
    else
        points = KillPoints(recovery);
    for (const int n : points) {
        SCOPED_TRACE("the recovery killed before its change " + std::to_string(n) + " of " +
                     std::to_string(recovery.size()));
        KillAt(c, c.OpenArguments(), recoveryStart, n, {r.killedBefore, r.killedAfter}, {recovered});
    }
}

// The last commit of a run to the database (KillHarness::IsCommit).
int LastCommit(const QString& database, const QList<Change>& changes)
{
    for (qsizetype i = changes.size() - 1; i >= 0; --i)
        if (changes[i].path.endsWith(QLatin1Char('/') + database + QStringLiteral("-journal")) &&
            KillHarness::IsCommit(changes, i))
            return changes[i].number;
    return 0;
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
void KillUpgradeFrom(int version, const PointsCheck& check = {})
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
    KillSpread(c, check);
}

// The upgrade from version 1 ends with the backup made beside the file
// (its whole copy given the backup's name), the upgraded copy written back
// into the file itself (never renamed over it: another program may have it
// open) and the copies of earlier builds removed: it is killed before every
// one of those changes.
TEST(KillUpgradeFromVersion1, KilledAnywhereTheFileIsOldOrUpgradedAndTheNextOpenUpgradesIt)
{
    KillUpgradeFrom(1, [](const QList<Change>& changes, const QList<int>& points) {
        const auto backup = std::find_if(changes.cbegin(), changes.cend(), [](const Change& change) {
            return (change.call == QLatin1String("link") || change.call == QLatin1String("rename")) &&
                   change.path.contains(QLatin1String("/Foods Backup "));
        });
        ASSERT_NE(backup, changes.cend()) << "the backup is made by a link or a rename of its whole copy";
        const auto replaced = std::find_if(changes.cbegin(), changes.cend(), [](const Change& change) {
            return (change.call == QLatin1String("rename") || change.call == QLatin1String("link")) &&
                   change.path.endsWith(QLatin1String("/Foods.kvb"));
        });
        EXPECT_EQ(replaced, changes.cend()) << "the file is written back, never replaced";
        // The backup, the end of the write-back (its journal let go) and
        // each removal after them.
        for (auto it = backup; it != changes.cend(); ++it)
            if (it->call == QLatin1String("rename") || it->call == QLatin1String("link") ||
                it->call == QLatin1String("unlink"))
                EXPECT_TRUE(points.contains(it->number))
                    << it->call.toStdString() << " " << it->path.toStdString() << ", change " << it->number << " of "
                    << changes.size();
        for (int n = static_cast<int>(changes.size()) - kLast + 1; n <= changes.size(); ++n)
            EXPECT_TRUE(points.contains(n)) << "change " << n << " of " << changes.size();
    });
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

// The revision each data source file in the folder holds right after a
// kill, or is about to hold: a whole pending file of the revision the
// database stores is what the next open puts in the file's place, and one
// of another revision is what it removes.
QString DataSourceRevisionsAsLeft(const QString& folder, const QString& database)
{
    const QString stored =
        KillHarness::DatabaseValue(QDir(folder).filePath(database), QStringLiteral("SELECT PublishRevision FROM Properties"));
    QStringList lines;
    QDirIterator it(folder, {QStringLiteral("*.KVS")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString path = it.next();
        const QStringList pending = QDir(QFileInfo(path).absolutePath())
                                        .entryList({QFileInfo(path).fileName() + QStringLiteral(".publish-*r") + stored +
                                                    QStringLiteral("-*.tmp")},
                                                   QDir::Files);
        const QString relative = QDir(folder).relativeFilePath(path);
        if (!pending.isEmpty())
            path = QDir(QFileInfo(path).absolutePath()).filePath(pending.first());
        int revision = -1;
        Err::Trap([&] {
            kvsdrv file;
            file.Init(path, false);
            revision = file.Revision();
        });
        lines << relative + QStringLiteral(": revision %1").arg(revision);
    }
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

// "-run:pli" of a database published once before: killed anywhere, the
// database and both data source files (beside it and in the shared data
// folder) hold revision 1 everywhere or revision 2 everywhere, right after
// the kill (counting the files about to be put in place) and once the next
// open has settled what the run left.
KillCase PublishOfAPublishedDatabase(const QString& name)
{
    const QString template4 = TestSupport::CopyFoodDatabaseTemplate(
        4, name,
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
    c.start = StartWith(name + QStringLiteral("-start"), template4, c.database);
    c.folder = TestSupport::NewTestFolder(name);
    // The shared data folder inside the folder the kills watch.
    c.environment = {{QStringLiteral("XDG_DATA_DIRS"), c.folder + QStringLiteral("/machine")}};
    QDir().mkpath(c.start + QStringLiteral("/machine"));
    c.arguments = {QStringLiteral("-run:pli"), c.DatabasePath()};
    c.queries = {QStringLiteral("SELECT PublishRevision, LastPublished IS NOT NULL FROM Properties"),
                 QStringLiteral("SELECT LastPublishRevisionNo, COUNT(*) FROM Documents GROUP BY 1")};
    c.keep = {c.database, QStringLiteral("Pantry.KVS")};
    c.killedFiles = [database = c.database](const QString& folder) { return DataSourceRevisionsAsLeft(folder, database); };
    c.settledFiles = DataSourceRevisions;
    c.nextOpenEndsAfter = false;
    // Revision 1 is the start.
    KillHarness::PutFolder(c.folder, c.start);
    const KillHarness::Run first = KillHarness::RunTarget(c.arguments, c.folder, 0, nullptr, c.environment);
    EXPECT_EQ(first.exitCode, 0) << first.output.toStdString();
    EXPECT_EQ(DataSourceRevisions(c.folder), "Pantry.KVS: revision 1\n"
                                             "machine/Tarvo Software/Kalorvane/Data/Pantry.KVS: revision 1");
    QDir(c.start).removeRecursively();
    KillHarness::PutFolder(c.start, c.folder);
    return c;
}

TEST(KillPublish, KilledAnywhereEveryFileHoldsTheOldRevisionOrEveryFileTheNew)
{
    KillSpread(PublishOfAPublishedDatabase(QStringLiteral("kill-pli")));
}

// The publishing killed once its revision is stored and before its files
// are put in place: the next open puts them in place, and killed anywhere
// while it does, the open after it does.
TEST(KillRecoveryOfAPublish, TheOpenThatPutsTheFilesInPlaceKilledAnywhereIsFinishedByTheNext)
{
    KillRecovery(PublishOfAPublishedDatabase(QStringLiteral("kill-pli-recovery")), [](const QList<Change>& changes) {
        const int commit = LastCommit(QStringLiteral("Pantry.kvb"), changes);
        for (const Change& change : changes)
            if (change.number > commit && change.call == QLatin1String("rename"))
                return change.number;
        return 0;
    });
}

// A document saved as the document window saves it: the sample's "Apple
// pie" under a new name, its row and child rows written again in one
// transaction. Killed anywhere, the sample holds the document as it was or
// as saved.
KillCase SaveOfADocument(const QString& name)
{
    KillCase c;
    c.database = QStringLiteral("Sample.kvb");
    c.start = StartWith(name + QStringLiteral("-start"), QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"),
                        c.database);
    // The user opened the database before: what its first open writes is there.
    EXPECT_EQ(KillHarness::RunTarget({QStringLiteral("--open"), QDir(c.start).filePath(c.database)}, c.start).exitCode, 0);
    c.folder = TestSupport::NewTestFolder(name);
    c.arguments = {QStringLiteral("--save-document"), c.DatabasePath()};
    const QString document = QStringLiteral("(SELECT ID FROM Documents WHERE Name LIKE 'Apple pie%')");
    c.queries = {QStringLiteral("SELECT ID, Name, FolderID FROM Documents WHERE Name LIKE 'Apple pie%'"),
                 QStringLiteral("SELECT SeqNo, FoodName, Qty FROM DocFoods WHERE Id = %1 ORDER BY SeqNo").arg(document),
                 QStringLiteral("SELECT COUNT(*), TOTAL(Value) FROM DocNutrients WHERE Id = %1").arg(document)};
    c.keep = {c.database};
    c.nextOpenEndsAfter = false;
    return c;
}

TEST(KillDocumentSave, KilledAnywhereTheDocumentIsAsItWasOrAsSaved)
{
    KillSpread(SaveOfADocument(QStringLiteral("kill-save")));
}

// The save killed with its transaction whole in the journal, just before
// the commit: the next open rolls the journal back, and killed anywhere
// while it does, the open after it rolls back what is left.
TEST(KillRecoveryOfASave, TheOpenThatRollsTheJournalBackKilledAnywhereIsFinishedByTheNext)
{
    KillRecovery(SaveOfADocument(QStringLiteral("kill-save-recovery")),
                 [](const QList<Change>& changes) { return LastCommit(QStringLiteral("Sample.kvb"), changes); });
}

// The open of a copy of the sample whose documents' first page is
// overwritten, the repair it offers agreed to: killed anywhere, the file
// holds the damaged file or the repaired one as the engine reads it (never
// a part of either: the repaired copy is written back in one transaction),
// every damaged file kept beside it is the damaged file whole, and the next
// open repairs it or opens the repaired file.
TEST(KillOpensRepair, KilledAnywhereTheFileIsTheDamagedOneOrTheRepairedOne)
{
    KillCase c;
    c.database = QStringLiteral("Sample.kvb");
    c.start = StartWith(QStringLiteral("kill-repair-start"), QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"),
                        c.database);
    const QString damagedPath = QDir(c.start).filePath(c.database);
    TestSupport::DamageFirstPage(damagedPath, QStringLiteral("Documents"));
    const QByteArray damaged = TestSupport::FileBytes(damagedPath);
    c.folder = TestSupport::NewTestFolder(QStringLiteral("kill-repair"));
    c.arguments = {QStringLiteral("--open"), c.DatabasePath()};
    c.queries = {QStringLiteral("SELECT COUNT(*), MIN(ID), MAX(ID) FROM Documents")};
    c.keep = {c.database, c.database + QStringLiteral(".damaged*")};
    c.soundStart = false;
    // Right after the kill the repaired file may still lack what the open
    // writes once it has opened it: the file is whole and holds every
    // document the repair gives back.
    c.killedState = [damaged](const KillCase& k) {
        if (KillHarness::RolledBackBytes(k.DatabasePath()) == damaged)
            return QStringLiteral("the damaged file");
        QStringList state;
        for (const QString& query : QStringList{QStringLiteral("PRAGMA integrity_check")} + k.queries)
            state << query + QStringLiteral(": ") + KillHarness::DatabaseValue(k.DatabasePath(), query);
        return state.join(QLatin1Char('\n')) + QLatin1Char('\n') + k.settledFiles(k.folder);
    };
    c.settledFiles = [damaged, database = c.database](const QString& folder) {
        QStringList kept = QDir(folder).entryList({database + QStringLiteral(".damaged*")}, QDir::Files);
        for (QString& name : kept)
            name = TestSupport::FileBytes(QDir(folder).filePath(name)) == damaged ? QStringLiteral("kept whole")
                                                                                    : name + QStringLiteral(" differs");
        kept.removeDuplicates();
        return kept.join(QLatin1Char(','));
    };
    KillSpread(c);
}

// A copy of the sample with one document's row garbled (its key among the
// bytes), repaired by the open and by Compact and Repair: the document is
// lost, and its foods, values and measures go with it in the same step as
// the repaired content. Killed anywhere, the file is the damaged one or the
// repaired one, and after the next open no row of a document the file no
// longer holds is left.
TEST(KillRepairOfALostDocument, KilledAnywhereTheFileNeverKeepsTheLostDocumentsRows)
{
    const QString lost = QStringLiteral("2010");
    for (const char* operation : {"--open", "--compact"}) {
        SCOPED_TRACE(operation);
        KillCase c;
        c.database = QStringLiteral("Sample.kvb");
        const QString name = QStringLiteral("kill-repair-lost") + QLatin1String(operation).mid(1);
        c.start = StartWith(name + QStringLiteral("-start"), QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"),
                            c.database);
        const QString damagedPath = QDir(c.start).filePath(c.database);
        ASSERT_NE(KillHarness::DatabaseValue(damagedPath,
                                             QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE Id = ") + lost),
                  QStringLiteral("0"));
        TestSupport::DamageCellBefore(damagedPath, "Spices,cinnamon,ground", 12, '\xA5');
        TestSupport::DamageFirstPage(damagedPath, QStringLiteral("Properties"));
        const QByteArray damaged = TestSupport::FileBytes(damagedPath);
        c.folder = TestSupport::NewTestFolder(name);
        c.arguments = {QLatin1String(operation), c.DatabasePath()};
        QStringList orphans;
        for (const char* table : {"DocFoods", "DocNutrients", "DocMeasures"})
            orphans << QStringLiteral("(SELECT COUNT(*) FROM %1 WHERE Id NOT IN (SELECT ID FROM Documents))")
                           .arg(QLatin1String(table));
        c.queries = {QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID = ") + lost,
                     QStringLiteral("SELECT ") + orphans.join(QStringLiteral(", "))};
        c.keep = {c.database, c.database + QStringLiteral(".damaged*")};
        c.soundStart = false;
        c.nextOpenEndsAfter = true;
        c.killedState = [damaged](const KillCase& k) {
            if (KillHarness::RolledBackBytes(k.DatabasePath()) == damaged)
                return QStringLiteral("the damaged file");
            QStringList state;
            for (const QString& query : QStringList{QStringLiteral("PRAGMA integrity_check")} + k.queries)
                state << query + QStringLiteral(": ") + KillHarness::DatabaseValue(k.DatabasePath(), query);
            return state.join(QLatin1Char('\n'));
        };
        c.settledFiles = [](const QString&) { return QString(); };
        KillSpread(c);
        // As the last kill's next open left it.
        EXPECT_EQ(KillHarness::DatabaseValue(c.DatabasePath(), c.queries[0]), QStringLiteral("0"));
        EXPECT_EQ(KillHarness::DatabaseValue(c.DatabasePath(), c.queries[1]), QStringLiteral("0|0|0"));
    }
}

// ---- Labelling publishing ----------------------------------------------------------

// Kills at random instants of the labelling publishing; KV_LABEL_KILLS asks
// for more (a longer look, outside the suite).
constexpr int kLabelKills = 50;

// The label rows a file holds, as the engine reads it after rolling back
// what its journal holds: the documents published and the panel rows.
QString LabelRows(const QString& path)
{
    return KillHarness::DatabaseValue(
        path, QStringLiteral("SELECT (SELECT group_concat(DocID) FROM (SELECT DocID FROM kv_labels ORDER BY DocID)), "
                             "(SELECT count(*) FROM kv_labelnutrients)"));
}

// The sample published to its label database once, for its foods, and now
// for its recipes too, as the wizard publishes it: killed at random
// instants and at every change around its commits, the label database and
// the open database's record of it each hold the earlier publication or the
// new one whole, and the record's rows are the label database's, except
// when the kill fell between the label database's commit and the record's:
// then the record still names the earlier publication, never the reverse.
// The next open leaves no journal beside the label database.
TEST(KillLabelPublishing, KilledAnywhereTheRecordNamesNoPublicationTheLabelDatabaseLacks)
{
    using namespace KillHarness;
    const QString database = QStringLiteral("Sample.kvb");
    const QString labels = QStringLiteral("Sample labels.MDB");
    const QString start = StartWith(QStringLiteral("kill-labels-start"),
                                    QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), database);
    const QString startPath = QDir(start).filePath(database);
    const auto markFolder = [&startPath](const char* folder) {
        auto db = DAODBEngine::OpenDatabase(startPath, false, false, false, true, true);
        db->Execute(QStringLiteral("UPDATE Folders SET IsPublishedForLabels = True WHERE Name = ?"),
                    {QString::fromLatin1(folder)});
        db->CloseDB();
    };
    markFolder("Foods");
    const KillHarness::Run first = RunTarget({QStringLiteral("--publish-labels"), startPath}, start);
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    const QString earlier = LabelRows(startPath);
    ASSERT_EQ(LabelRows(QDir(start).filePath(labels)), earlier);
    markFolder("Recipes");

    const QString folder = TestSupport::NewTestFolder(QStringLiteral("kill-labels"));
    const QString path = QDir(folder).filePath(database);
    const QString labelsPath = QDir(folder).filePath(labels);
    const QStringList arguments = {QStringLiteral("--publish-labels"), path};
    PutFolder(folder, start);
    QList<Change> changes;
    const KillHarness::Run whole = RunTarget(arguments, folder, 0, &changes);
    ASSERT_EQ(whole.exitCode, 0) << whole.output.toStdString();
    const QString published = LabelRows(path);
    ASSERT_EQ(LabelRows(labelsPath), published);
    ASSERT_NE(published, earlier) << "the second publication changes nothing to look at";

    // Random instants, the same on every run of the test, and every change
    // around each commit.
    const int kills = qMax(kLabelKills, qEnvironmentVariableIntValue("KV_LABEL_KILLS"));
    QRandomGenerator random(172);
    QList<int> points = WindowPoints(changes, kBefore, kAfter, kLast);
    for (int i = 0; i < kills; ++i)
        points << 1 + static_cast<int>(random.bounded(static_cast<quint32>(changes.size())));
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // The label database's commit comes before the record's: the record
    // lags only when killed between the two.
    const int recordCommit = LastCommit(database, changes);
    const int labelsCommit = LastCommit(labels, changes);
    ASSERT_GT(labelsCommit, 0);
    ASSERT_LT(labelsCommit, recordCommit);
    for (const int point : points) {
        SCOPED_TRACE("killed before change " + std::to_string(point) + " of " + std::to_string(changes.size()));
        PutFolder(folder, start);
        const KillHarness::Run run = RunTarget(arguments, folder, point);
        ASSERT_TRUE(run.killed) << "the run ended before the change: " << run.output.toStdString();
        EXPECT_EQ(DatabaseValue(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        EXPECT_EQ(DatabaseValue(labelsPath, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        const QString record = LabelRows(path);
        const QString delivered = LabelRows(labelsPath);
        EXPECT_TRUE(record == earlier || record == published) << record.toStdString();
        EXPECT_TRUE(delivered == earlier || delivered == published) << delivered.toStdString();
        if (record != delivered) {
            EXPECT_EQ(record, earlier) << "the record names a publication the label database does not hold";
            EXPECT_EQ(delivered, published);
            EXPECT_GT(point, labelsCommit);
            EXPECT_LE(point, recordCommit);
        }
        const KillHarness::Run next = RunTarget({QStringLiteral("--open"), path}, folder);
        EXPECT_EQ(next.exitCode, 0) << next.output.toStdString();
        EXPECT_EQ(LabelRows(path), record) << "the next open keeps the record as the kill left it";
        // A journal the run's held connection had zeroed has nothing to roll
        // back: the open removes it, and the label rows stay as they were.
        EXPECT_FALSE(QFileInfo::exists(labelsPath + QStringLiteral("-journal")))
            << "its first bytes: " << TestSupport::FileBytes(labelsPath + QStringLiteral("-journal")).left(12).toHex().toStdString();
        EXPECT_EQ(LabelRows(labelsPath), delivered);
    }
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

// A run killed before its n-th change is killed at the instant the whole
// run made that change only when both runs make the same changes: the
// import's new folder, whose id is drawn at random, has the same id in
// every run, and the runs' changes match one for one.
TEST(KillTargetRuns, DrawTheSameIdsAndMakeTheSameChanges)
{
    const QFileInfo target(ImportTestSupport::ImportTarget(QStringLiteral("kill-repeat-start")));
    const QString folder = TestSupport::NewTestFolder(QStringLiteral("kill-repeat"));
    const QString database = QDir(folder).filePath(target.fileName());
    QStringList folders;
    QStringList changes;
    for (int run = 0; run < 2; ++run) {
        KillHarness::PutFolder(folder, target.absolutePath());
        QList<Change> made;
        const KillHarness::Run whole =
            KillHarness::RunTarget({QStringLiteral("--import-usda"), database, SampleRelease()}, folder, 0, &made);
        ASSERT_EQ(whole.exitCode, 0) << whole.output.toStdString();
        folders << KillHarness::DatabaseValue(database, QStringLiteral("SELECT ID, Name FROM Folders ORDER BY Name"));
        QStringList lines;
        for (const Change& change : made)
            lines << QString::number(change.number) + QLatin1Char(' ') + change.call + QLatin1Char(' ') + change.path;
        changes << lines.join(QLatin1Char('\n'));
    }
    EXPECT_TRUE(folders[0].contains(QStringLiteral("|Foods"))) << folders[0].toStdString();
    EXPECT_EQ(folders[0], folders[1]);
    EXPECT_FALSE(changes[0].isEmpty());
    EXPECT_EQ(changes[0], changes[1]);
}

// A second release over the sample's import: it lacks the sample's last 20
// foods, with their values and weights, and every second weight, so the
// import removes as well as adds.
TEST(KillSecondUsdaImport, KilledAnywhereTheDatabaseHoldsTheEarlierImportOrTheNew)
{
    const QString earlier = ImportTestSupport::ImportTarget(QStringLiteral("kill-usda-earlier"));
    const KillHarness::Run first = KillHarness::RunTarget({QStringLiteral("--import-usda"), earlier, SampleRelease()},
                                                          QFileInfo(earlier).absolutePath());
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    const QString next = TestSupport::NewTestFolder(QStringLiteral("kill-usda-next-release"));
    // The NDB numbers ("~01001~") of the foods the next release drops.
    QList<QByteArray> dropped;
    for (const char* name : {"FOOD_DES.txt", "NUTR_DEF.txt", "NUT_DATA.txt", "WEIGHT.txt"}) {
        QFile in(QDir(SampleRelease()).filePath(QLatin1String(name)));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = in.readAll().split('\n');
        if (qstrcmp(name, "FOOD_DES.txt") == 0) {
            for (const QByteArray& line : lines.mid(lines.size() - 20))
                dropped << line.left(line.indexOf('^'));
            lines = lines.mid(0, lines.size() - 20);
        }
        if (qstrcmp(name, "NUT_DATA.txt") == 0 || qstrcmp(name, "WEIGHT.txt") == 0)
            lines.removeIf([&dropped](const QByteArray& line) { return dropped.contains(line.left(line.indexOf('^'))); });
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
