// The USDA import ended by SIGKILL at any of its writes: the test program
// runs itself as a child that imports the release into a copy of the
// database and kills itself at its n-th write, truncation, sync or removal
// of a file (a shim over SQLite's file layer counts them); the parent then
// opens what is left and
// finds the database exactly as before the import or exactly as after it.
// A first import into an empty database and a second over an earlier one,
// each killed at points spread over all of its writes.

#include "import/ImportUSDAStandardReferenceFrm.h"

#include "CompositionImportFixture.h"
#include "nutrition/Sr28Release.h"

#include <QDir>
#include <QProcess>

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <unistd.h>

namespace {

const char* const kDatabaseVariable = "KV_KILL_DATABASE";
const char* const kReleaseVariable = "KV_KILL_RELEASE";
const char* const kKillAtVariable = "KV_KILL_AT";

// ---- The shim: every file SQLite opens, its writes counted ----------------------------

struct CountedFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_vfs* g_realVfs = nullptr;
sqlite3_vfs g_countingVfs;
sqlite3_io_methods g_methods;
int g_writes = 0;
int g_killAt = 0;

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<CountedFile*>(file)->real; }

void Written()
{
    ++g_writes;
    if (g_killAt > 0 && g_writes == g_killAt)
        ::kill(::getpid(), SIGKILL);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* counted = reinterpret_cast<CountedFile*>(file);
    counted->real = reinterpret_cast<sqlite3_file*>(counted + 1);
    const int rc = g_realVfs->xOpen(g_realVfs, name, counted->real, flags, outFlags);
    counted->base.pMethods = rc == SQLITE_OK && counted->real->pMethods ? &g_methods : nullptr;
    return rc;
}

void InstallCountingVfs()
{
    g_realVfs = sqlite3_vfs_find(nullptr);
    g_countingVfs = *g_realVfs;
    g_countingVfs.zName = "kv-kill";
    g_countingVfs.szOsFile = static_cast<int>(sizeof(CountedFile)) + g_realVfs->szOsFile;
    g_countingVfs.xOpen = Open;
    // A file's removal counts once it is done: removing the journal is the
    // commit, and a kill just after it must find the import whole.
    g_countingVfs.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
        const int rc = g_realVfs->xDelete(g_realVfs, name, syncDir);
        Written();
        return rc;
    };
    g_methods = sqlite3_io_methods{};
    g_methods.iVersion = 3;
    g_methods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    g_methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); };
    g_methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        Written();
        return Real(f)->pMethods->xWrite(Real(f), b, n, o);
    };
    g_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        Written();
        return Real(f)->pMethods->xTruncate(Real(f), size);
    };
    g_methods.xSync = [](sqlite3_file* f, int flags) {
        Written();
        return Real(f)->pMethods->xSync(Real(f), flags);
    };
    g_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); };
    g_methods.xLock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); };
    g_methods.xUnlock = [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); };
    g_methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    };
    g_methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    };
    g_methods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    g_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    };
    g_methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    };
    g_methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    };
    g_methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    g_methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); };
    g_methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), o, n, out);
    };
    g_methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); };
    sqlite3_vfs_register(&g_countingVfs, 1);
}

// ---- The child: one import, killed at its n-th write ------------------------------------

class UsdaImportKillChild : public ImportTestSupport::CompositionImportFixture
{
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(kDatabaseVariable))
            GTEST_SKIP() << "runs only as the child of the kill test";
        TestSupport::OpenFoodDatabaseTest::SetUp();
        InstallCountingVfs();
        ASSERT_NO_FATAL_FAILURE(OpenCopy(qEnvironmentVariable(kDatabaseVariable)));
    }
};

TEST_F(UsdaImportKillChild, ImportsTheReleaseUntilKilled)
{
    QStringList problems;
    auto rows = std::make_shared<Sr28::ImportRows>(Sr28::ReadImportRows(qEnvironmentVariable(kReleaseVariable), problems));
    // Only the import's writes count: opening the database is not part of it.
    g_writes = 0;
    g_killAt = qEnvironmentVariableIntValue(kKillAtVariable);
    ImportUSDAStandardReferenceFrm window;
    window.ImportRelease(nullptr, *db, rows);
    std::printf("KV_WRITES=%d\n", g_writes);
    std::fflush(stdout);
    // The process ends as a kill would, right after the import: closing the
    // database is no part of what is counted.
    std::_Exit(0);
}

// ---- The parent -------------------------------------------------------------------------

class UsdaImportKillTest : public ImportTestSupport::CompositionImportFixture
{
protected:
    // What a child's run over a copy of the database came to.
    struct ChildRun {
        bool killed = false;
        int writes = -1;
    };
    ChildRun RunChild(const QString& copy, const QString& release, int killAt)
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kDatabaseVariable), copy);
        environment.insert(QLatin1String(kReleaseVariable), release);
        environment.insert(QLatin1String(kKillAtVariable), QString::number(killAt));
        child.setProcessEnvironment(environment);
        // The child's output goes to a file: a full pipe would stop it.
        const QString output = copy + QStringLiteral(".out");
        child.setStandardOutputFile(output);
        child.setStandardErrorFile(QProcess::nullDevice());
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=UsdaImportKillChild.*"), QStringLiteral("--gtest_brief=1")});
        EXPECT_TRUE(child.waitForFinished(120000));
        ChildRun run;
        run.killed = child.exitStatus() == QProcess::CrashExit;
        QFile outputFile(output);
        const QString out = outputFile.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(outputFile.readAll()) : QString();
        const qsizetype at = out.indexOf(QStringLiteral("KV_WRITES="));
        if (at >= 0)
            run.writes = out.mid(at + 10).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
        return run;
    }
    // What the import changes, of the database at path, as one text.
    static QString StateOf(const QString& path)
    {
        DBClass opened;
        if (!opened.OpenDB2(path))
            return QStringLiteral("cannot be opened");
        QStringList parts;
        for (const char* sql :
             // Folders by name: a new folder's id is drawn at random.
             {"SELECT d.ID & ':' & d.Name & ':' & Nz(f.Name, '') FROM Documents AS d LEFT JOIN Folders AS f "
              "ON d.FolderID = f.ID ORDER BY d.ID",
              "SELECT Name FROM Folders ORDER BY Name",
              "SELECT Count(*) & ':' & Sum(Nutrient) & ':' & Sum(Nz(Value, 0)) FROM DocNutrients",
              "SELECT Id & ':' & Measure & ':' & EPWeight FROM DocMeasures ORDER BY Id, Measure",
              "SELECT id & ':' & IsEnabledForView FROM Nutrients ORDER BY id"}) {
            const auto rs = opened.DB()->OpenRecordset(QString::fromLatin1(sql), DAOConst::dbOpenSnapshot);
            for (; !rs->IsEOF(); rs->MoveNext())
                parts << rs->FieldValue(0).toString();
            rs->CloseRS();
        }
        opened.CloseDB();
        return parts.join(QLatin1Char('\n'));
    }
    static QString FirstDifference(const QString& a, const QString& b)
    {
        const QStringList x = a.split(QLatin1Char('\n'));
        const QStringList y = b.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i)
            if (x[i] != y[i])
                return x[i] + QStringLiteral(" / ") + y[i];
        return QStringLiteral("(one is longer)");
    }
    static QString Copy(const QString& from, const QString& name)
    {
        const QString to = QFileInfo(from).absolutePath() + QLatin1Char('/') + name + QStringLiteral(".kvb");
        QFile::remove(to);
        QFile::remove(to + QStringLiteral("-journal"));
        EXPECT_TRUE(QFile::copy(from, to));
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }

    // Kills the import of release into a copy of the database at start at
    // `kills` points over its writes; each leaves before or after.
    void KillAtPointsOver(const QString& start, const QString& release, int kills)
    {
        const QString before = StateOf(start);
        const QString whole = Copy(start, QStringLiteral("whole"));
        const ChildRun complete = RunChild(whole, release, 0);
        ASSERT_FALSE(complete.killed);
        ASSERT_GT(complete.writes, kills) << "the import writes";
        const QString after = StateOf(whole);
        ASSERT_NE(after, before);
        int asBefore = 0;
        int asAfter = 0;
        for (int i = 0; i < kills; ++i) {
            // Spread over every write, the first and the last among them.
            const int at = 1 + static_cast<int>(static_cast<int64_t>(complete.writes - 1) * i / (kills - 1));
            const QString copy = Copy(start, QStringLiteral("killed-%1").arg(at));
            const ChildRun run = RunChild(copy, release, at);
            EXPECT_TRUE(run.killed) << "write " << at << " of " << complete.writes;
            const QString state = StateOf(copy);
            EXPECT_TRUE(state == before || state == after)
                << "killed at write " << at << " of " << complete.writes << ": a half-done database, first line "
                << FirstDifference(state, before).toStdString() << " against before, "
                << FirstDifference(state, after).toStdString() << " against after";
            asBefore += state == before;
            asAfter += state == after;
        }
        EXPECT_GT(asBefore, 0);
        EXPECT_GT(asAfter, 0) << "a kill once the journal is gone finds the import committed";
    }
};

TEST_F(UsdaImportKillTest, AFirstImportKilledAtAnyWriteLeavesTheDatabaseBeforeOrAfter)
{
    const QString start = db->databasepath();
    db->CloseDB();
    db.reset();
    KillAtPointsOver(start, QFileInfo(ImportTestSupport::kSampleRelease).absolutePath(), 24);
}

TEST_F(UsdaImportKillTest, ASecondImportKilledAtAnyWriteLeavesTheEarlierImportOrTheNew)
{
    {
        QStringList problems;
        ImportUSDAStandardReferenceFrm window;
        window.ImportRelease(nullptr, *db,
                             std::make_shared<Sr28::ImportRows>(Sr28::ReadImportRows(
                                 QFileInfo(ImportTestSupport::kSampleRelease).absolutePath(), problems)));
    }
    const QString start = db->databasepath();
    db->CloseDB();
    db.reset();
    // The next release lacks the sample's last foods and every second weight.
    ImportTestSupport::AsciiRelease next;
    const QString sample = QFileInfo(ImportTestSupport::kSampleRelease).absolutePath();
    for (const char* name : {"FOOD_DES.txt", "NUT_DATA.txt", "WEIGHT.txt"}) {
        QFile in(sample + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = in.readAll().split('\n');
        if (QLatin1String(name) == QLatin1String("FOOD_DES.txt"))
            lines = lines.mid(0, lines.size() - 20);
        if (QLatin1String(name) == QLatin1String("WEIGHT.txt")) {
            QList<QByteArray> kept;
            for (qsizetype i = 0; i < lines.size(); i += 2)
                kept << lines[i];
            lines = kept;
        }
        QFile out(next.Folder() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(lines.join('\n'));
    }
    KillAtPointsOver(start, next.Folder(), 12);
}

}  // namespace
