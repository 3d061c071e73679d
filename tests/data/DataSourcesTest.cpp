/*
 * Writes small .kvs files into temporary folders and checks what a DataSources collection, and the
 * Server that holds one, makes of them: which files get in, in what order, and how their foods are
 * found and calculated. The usual path is Write, then Setdbfolder, then a question such as Count
 * or Item, which loads the files, so they must exist before the first question. The source folders
 * and the nutrient catalogue are program-wide; the fixture installs them before each test and
 * withdraws them afterwards. Server is a single instance shared by the tests, so those that use it
 * call Refresh to start from a new collection.
 */
#include "data/DataSources.h"

#include "core/DebugMod.h"
#include "core/Switches.h"
#include "data/BrandDS.h"
#include "data/KvsTestFiles.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "nutrition/CalcFunctions.h"
#include "nutrition/Composition.h"
#include "nutrition/FakeCatalogue.h"
#include "support/ScriptedMessages.h"
#include "support/TempSourceFolders.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <optional>

#include <gtest/gtest.h>

namespace {

using namespace KvsTestFiles;
using CalcFunctions::kUnknown;

class DataSourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        m_root = TestSupport::TempFolder() + QStringLiteral("/datasources");
        // The root is the same for every test, so files of an earlier one have to go; a scan would
        // load them as well.
        QDir(m_root).removeRecursively();
        for (const char* sub : {"db", "db2", "program", "shared"})
            QDir().mkpath(m_root + QLatin1Char('/') + QLatin1String(sub));
        // Set for the class, not for one object, so it has to be in place before a test's
        // collection scans. Besides the database folder, the scan also reads "program" and
        // "shared".
        DataSources::SetFolders(std::make_shared<TestSupport::TempSourceFolders>(m_root));
        auto catalogue = std::make_shared<NutritionTest::FakeCatalogue>();
        catalogue->AddAllStored();
        m_scope = std::make_unique<NutritionTest::CurrentCatalogueScope>(catalogue, 112);
    }
    void TearDown() override
    {
        DataSources::SetFolders(nullptr);
        m_scope.reset();
    }
    // Keeps the fake catalogue current for as long as it lives, so it is held for the whole test
    // and released in TearDown.
    std::unique_ptr<NutritionTest::CurrentCatalogueScope> m_scope;

    // A file of one food (id 345, "Milk, whole", 100 g holding protein 4)
    // in a folder under the root.
    QString Write(const char* folder, const char* title, int32_t id, int16_t revision, const QString& maptoid = {})
    {
        // The title becomes only the file name; the ID and revision go inside the file. Two files
        // with different titles can therefore claim the same source ID, which the revision tests
        // rely on.
        const QString path = m_root + QLatin1Char('/') + QLatin1String(folder) + QLatin1Char('/') +
                             QLatin1String(title) + QStringLiteral(".kvs");
        kvsdrv drv;
        NewDriver(drv, false);
        drv.SetID(id);
        drv.SetRevision(revision);
        // Makes room for one food, so index 0 exists for the lines below.
        drv.Alloc(1);
        PutFood(drv, 0, QStringLiteral("Milk, whole"), 345);
        FoodRecordV6& rec = drv.Contents().recsV6[0];
        // Two parallel lists: nutrient 0, the weight, is 100 and nutrient 3 is 4. An amount of 50
        // g therefore gives 4 * 50 / 100 = 2 for nutrient 3.
        rec.Nutrients = TaggedValue::FromItems({TaggedValue::FromInts({0, 3}), TaggedValue::FromSingles({100.0f, 4.0f})});
        // With a target key the food takes its values from that other food instead of from its own
        // record.
        if (!maptoid.isEmpty()) {
            rec.CalcMethod = 1;
            rec.maptoid = maptoid;
        }
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a QString.
        EXPECT_TRUE(drv.WriteFile(path));
        return path;
    }
    QString Folder(const char* sub) const { return m_root + QLatin1Char('/') + QLatin1String(sub); }

    static QList<int32_t> Ids(DataSources& sources)
    {
        QList<int32_t> ids;
        // Walks by position, so the result shows the order of the collection as well as its
        // contents. Note the two lookups: items takes a position, Item takes a source ID.
        for (int32_t i = 0; i < sources.Count(); ++i)
            ids.append(sources.items(i)->ID());
        return ids;
    }

    QString m_root;
    ScriptedMessages m_messages;
};

TEST_F(DataSourcesTest, TheHigherRevisionOfAnIdWins)
{
    Write("db", "a", 500, 3);
    Write("db", "b", 600, 1);
    Write("db", "c", 500, 5);
    DataSources sources;
    sources.Setdbfolder(Folder("db"));
    // Source 500 enters with revision 3, then revision 5 from c replaces it. The replacement goes
    // to the end, so 600 now comes first.
    EXPECT_EQ(Ids(sources), QList<int32_t>({600, 500}));
    EXPECT_EQ(sources.Item(500)->Revision(), 5);
    EXPECT_EQ(sources.SourceRevision(500), 5);
    EXPECT_EQ(sources.SourceRevision(501), 0);

    QDir(Folder("db")).removeRecursively();
    QDir().mkpath(Folder("db"));
    Write("db", "a", 500, 5);
    Write("db", "b", 600, 1);
    Write("db", "c", 500, 3);
    DataSources again;
    again.Setdbfolder(Folder("db"));
    // With the revisions swapped, c offers 3 against the loaded 5 and is left out, so 500 keeps
    // its first place.
    EXPECT_EQ(Ids(again), QList<int32_t>({500, 600}));
    EXPECT_EQ(again.Item(500)->Revision(), 5);
}

TEST_F(DataSourcesTest, TheDatabaseFolderWinsAnEqualRevision)
{
    // Logging must be on before the scan, because the reason for leaving a file out is read from
    // the log below.
    SwitchSet switches = SwitchFlags::Current();
    switches.log = true;
    SwitchFlags::Set(switches);
    const QString mine = Write("db", "mine", 500, 4);
    Write("program", "theirs", 500, 4);
    DataSources sources;
    sources.Setdbfolder(Folder("db"));
    ASSERT_EQ(sources.Count(), 1);
    // Only a higher revision replaces a loaded source. The database folder is read first, so at an
    // equal revision its file stays.
    EXPECT_EQ(sources.Item(500)->path(), mine);
    QFile log(DebugMod::LogFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll())
                    .contains(QStringLiteral("DATA SOURCE theirs NOT ADDED    ID=500  Revision=4    Revision 4 already loaded.")));
}

TEST_F(DataSourcesTest, KeysAreThePlainDecimalId)
{
    Write("db", "five", 5, 1);
    DataSources sources;
    sources.Setdbfolder(Folder("db"));
    EXPECT_NE(sources.Item(5), nullptr);
    // Keys are compared as text, so "05" does not find source 5 although it is the same number.
    EXPECT_EQ(sources.Item2(QStringLiteral("05")), nullptr);
    EXPECT_TRUE(sources.exists2(QStringLiteral("5")));
    EXPECT_EQ(sources.Item(6), nullptr);
    // Positions run from 0 to Count() - 1; one past the end raises error 9 instead of returning
    // null.
    EXPECT_EQ(TestSupport::ErrorOf([&] { sources.items(sources.Count()); }), 9);
}

TEST_F(DataSourcesTest, ANewDatabaseFolderDropsItsSourcesButNotReferenceOnes)
{
    Write("db", "ref", 12, 1);
    Write("db", "own", 300, 1);
    Write("db2", "other", 400, 1);
    DataSources sources;
    sources.Setdbfolder(Folder("db"));
    EXPECT_EQ(Ids(sources), QList<int32_t>({300, 12}));
    sources.Setdbfolder(Folder("db2"));
    // dsname answers from what is loaded and starts no scan, so an empty name shows that
    // Setdbfolder itself has dropped source 300. Source 12 keeps its place, and the later scan
    // adds 400 behind it.
    EXPECT_EQ(sources.dsname(300), QString());  // gone at once, before any scan
    EXPECT_NE(sources.dsname(12), QString());
    EXPECT_EQ(Ids(sources), QList<int32_t>({12, 400}));
}

// A file that cannot be read is reported once; the rest still load.
TEST_F(DataSourcesTest, AnUnreadableFileDoesNotStopTheScan)
{
    Write("db", "a", 500, 1);
    // The bad file sorts between a and c, so loading 600 shows that the scan goes on in the same
    // folder, and 700 that it goes on to the next one.
    QFile bad(Folder("db") + QStringLiteral("/b.kvs"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Long enough to pass the size test, so the file is refused for its content.
    bad.write("not a data source at all, just text of some length to pass the size test......");
    bad.close();
    Write("db", "c", 600, 1);
    Write("shared", "d", 700, 1);
    DataSources sources;
    sources.Setdbfolder(Folder("db"));
    EXPECT_EQ(Ids(sources), QList<int32_t>({500, 600, 700}));
    ASSERT_EQ(m_messages.Count(), 1);
    EXPECT_TRUE(m_messages.Last().text.contains(QLatin1String("Cannot read b"))) << m_messages.Last().text.toStdString();
}

// One food key and what CalcAmount must report for it. A code of 0 means the food was found;
// newKey is the key in its plain form, or empty when there is nothing to change.
struct KeyCase {
    const char* key;
    int16_t status;
    int16_t code;
    const char* newKey;
};

TEST_F(DataSourcesTest, FoodKeysReachTheDriverOfTheirSource)
{
    Write("db", "twelve", 12, 1);
    DataSources sources;
    sources.Setdbfolder(Folder("db"));
    // A source number with a leading zero is understood and handed back as "12:345". The failing
    // keys lack a source, name one that is not a number or not loaded, or have an empty or
    // non-numeric food part.
    const KeyCase cases[] = {
        {"012:345", 2, 0, "12:345"}, {"12:345", 2, 0, ""},   {"345", 3, 1, ""},
        {"abc:345", 3, 1, ""},       {"12:", 3, 1, ""},       {"12:x", 3, 1, ""},
        {"13:345", 3, 1, ""},
    };
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.key);
        auto c = Composition::New();
        c->Init();
        QString newName, newKey, newMeasureG, sourceName;
        // Both start at values that no case expects, so a call that leaves one unset is noticed.
        int16_t status = 0, code = -1;
        sources.CalcAmount(c, QString(), QLatin1String(k.key), QStringLiteral("50g"), QString(), QString(), QString(),
                           newName, newKey, newMeasureG, status, code, sourceName);
        EXPECT_EQ(status, k.status);
        EXPECT_EQ(code, k.code);
        EXPECT_EQ(newKey, QLatin1String(k.newKey));
        // 50 g of a food with 4 per 100 g gives 2; a key that fails leaves the nutrient unknown,
        // not 0.
        EXPECT_EQ(c->nutrient(3), k.code == 0 ? 2.0f : kUnknown);
        if (k.code == 0) {
            // The source name is filled in for the exact key only and stays empty when the key had
            // to be rewritten.
            EXPECT_EQ(sourceName, QLatin1String(k.key) == QLatin1String("12:345") ? sources.dsname(12) : QString());
        }
        EXPECT_EQ(sources.FoodExists2(QLatin1String(k.key)), k.code == 0);
        // Stricter than FoodExists2: "012:345" counts as an existing food, yet its nutrient value
        // is unknown, because this lookup wants the plain key.
        EXPECT_EQ(sources.NutVal2(QLatin1String(k.key), 3), QLatin1String(k.key) == QLatin1String("12:345") ? 4.0f : kUnknown);
    }
    // A source that is not loaded gives a text with both IDs in it, not an error or an empty name.
    EXPECT_EQ(sources.FoodName(7, 12), QStringLiteral("unknown:datasource is missing <7:12>"));
    EXPECT_EQ(sources.FoodName(12, 345), QStringLiteral("Milk, whole"));
    // Food names are matched without regard to case, but a source given as text must be in its
    // plain form, so "012" finds nothing.
    EXPECT_EQ(sources.foodid2(QStringLiteral("milk, whole"), 12), QStringLiteral("12:345"));
    EXPECT_EQ(sources.foodid(QStringLiteral("milk, whole"), QStringLiteral("012")), QString());
}

TEST_F(DataSourcesTest, AFoodMappedToItselfStopsAtTheSeventhCall)
{
    Write("db", "loop", 12, 1, QStringLiteral("12:345"));
    DataSources sources;
    sources.Setdbfolder(Folder("db"));
    auto c = Composition::New();
    c->Init();
    QString newName, newKey, newMeasureG, sourceName;
    int16_t status = 0, code = -1;
    sources.CalcAmount(c, QString(), QStringLiteral("12:345"), QStringLiteral("50g"), QString(), QString(), QString(),
                       newName, newKey, newMeasureG, status, code, sourceName);
    // The calculation ends like one for a found food, with code 0 and status 2; only the unknown
    // nutrient shows that no value was reached.
    EXPECT_EQ(code, 0);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(c->nutrient(3), kUnknown);
    // The depth has to return to 0 even when the chain is cut off, or the calls already counted
    // would shorten the next calculation.
    EXPECT_EQ(sources.CalcDepth(), 0);
    EXPECT_EQ(sources.NutVal2(QStringLiteral("12:345"), 3), kUnknown);
    EXPECT_EQ(sources.CalcDepth(), 0);
}

TEST_F(DataSourcesTest, ServerFindsAFoodInExactlyOneListedSource)
{
    for (int32_t id : {301, 302, 303, 304})
        Write("db", QByteArray::number(id).constData(), id, 1);
    // Rename the food in all but the third source.
    Server::Instance().Refresh();
    DataSources& sources = Server::Instance().DataSources();
    sources.Setdbfolder(Folder("db"));
    for (int32_t id : {301, 302, 304}) {
        sources.PreLoad(id);
        // Changes the loaded copy only, not the file. PreLoad runs first so that the food names
        // are there to be changed.
        sources.Item(id)->Contents().foodNames[0] = QStringLiteral("Other");
    }
    // Element 0 of the list is not read, so 303 counts once here, and the list holding nothing but
    // 303 further down finds nothing. "Other" stands in three listed sources and gives an empty
    // key, since the match must be the only one.
    EXPECT_EQ(Server::Instance().FindFoodID(QStringLiteral("Milk, whole"), {303, 301, 302, 303, 304}),
              QStringLiteral("303:345"));
    EXPECT_EQ(Server::Instance().FindFoodID(QStringLiteral("Other"), {-1, 301, 302, 304}), QString());
    EXPECT_EQ(Server::Instance().FindFoodID(QStringLiteral("Milk, whole"), {303}), QString());
    EXPECT_EQ(Server::Instance().FindFoodID(QStringLiteral("Milk, whole"), {}), QString());
    EXPECT_EQ(Server::Instance().DSRevision(303), 1);
    EXPECT_EQ(Server::Instance().DSRevision(999), 0);
}

TEST_F(DataSourcesTest, ServerRefreshReplacesWhatItHolds)
{
    Server& server = Server::Instance();
    server.Refresh();
    const QDateTime first = server.LastModified();
    DataSources* before = &server.DataSources();
    // Lets the clock move on, so the time set by the next Refresh can be told from the first.
    QThread::msleep(5);
    bool changed = true;
    server.Refresh2(changed);
    // Refresh2 leaves the time alone here, while Refresh moves it and builds a new collection. A
    // reference taken from DataSources() before a Refresh is then no longer the server's
    // collection.
    EXPECT_EQ(server.LastModified(), first);
    server.Refresh();
    EXPECT_GT(server.LastModified(), first);
    EXPECT_NE(&server.DataSources(), before);
}

TEST_F(DataSourcesTest, MembersKeptForCallersToCome)
{
    Write("db", "a", 500, 2);
    DataSources sources;
    sources.Setdbfolder(Folder("db"));
    EXPECT_TRUE(sources.IsAvailable());
    ASSERT_NE(sources.SourceOfFood(QStringLiteral("MILK, WHOLE")), nullptr);
    EXPECT_EQ(sources.SourceOfFood(QStringLiteral("MILK, WHOLE"))->ID(), 500);
    EXPECT_EQ(sources.SourceOfFood(QStringLiteral("Cheese")), nullptr);
    EXPECT_EQ(sources.SourceIdByName(sources.Item(500)->name().toUpper()), 500);
    // An unknown name gives -1, whereas an unknown source ID gives revision 0.
    EXPECT_EQ(sources.SourceIdByName(QStringLiteral("no such source")), -1);
    // Takes a position, not a source ID, and returns the revision as text.
    EXPECT_EQ(sources.SourceRevisionTextAt(0), QStringLiteral("2"));

    QDir().mkpath(Folder("packages"));
    QDir().mkpath(Folder("target"));
    // Each file holds its own name as content, so it can be told later whether y in the target was
    // overwritten.
    for (const char* name : {"packages/x.kvz", "packages/y.KVZ", "packages/z.kvs", "target/y.KVZ"}) {
        QFile file(m_root + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
    }
    bool copied = false;
    DataSources::CopyPackages(Folder("packages"), Folder("target"), copied);
    EXPECT_TRUE(copied);
    // The extension is matched without regard to case and written as .KVZ; z.kvs is not a package
    // and stays behind.
    EXPECT_TRUE(QFile::exists(Folder("target") + QStringLiteral("/x.KVZ")));
    EXPECT_FALSE(QFile::exists(Folder("target") + QStringLiteral("/z.KVZ")));
    QFile kept(Folder("target") + QStringLiteral("/y.KVZ"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("target/y.KVZ"));
    // Reset because the second run has nothing left to copy: x and y are both in the target, and
    // files already there are kept.
    copied = false;
    DataSources::CopyPackages(Folder("packages"), Folder("target"), copied);
    EXPECT_FALSE(copied);

    EXPECT_TRUE(NutritionTest::FatalSignature([&] { sources.DeadEnd(); }).startsWith(QLatin1String("F-DS8787273872")));
}

// The food lists get the foods of the listed sources (element 0 is not
// read; a number and its text are equal), of every source in the
// 24-hour-recall start mode, and nothing before the collection is loaded.
TEST_F(DataSourcesTest, FoodNamesOfTheChosenSources)
{
    Write("db", "twelve", 12, 1);
    Write("db", "thirty", 30, 1);
    struct Row {
        const char* what;
        std::optional<QVariantList> list;
        bool recall;
        QList<int32_t> sources;
    };
    const Row rows[] = {
        {"list 0, 12", QVariantList{0, 12}, false, {12}},
        {"list 12 as text", QVariantList{QString(), QStringLiteral("12")}, false, {12}},
        {"list 12 as element 0", QVariantList{12}, false, {}},
        {"no list", std::nullopt, false, {}},
        {"recall mode", QVariantList{0, 12}, true, {30, 12}},
    };
    DataSources sources;
    QStringList names(1), ids(1), folders(1), sourceNames(1);
    QVector<int32_t> status(1), icons(1);
    // GetFoodNames starts no scan of its own, so even a list naming source 12 adds nothing yet.
    sources.GetFoodNames(names, ids, folders, sourceNames, status, icons, &*rows[0].list);
    EXPECT_EQ(names.size(), 1);  // never loaded: nothing
    sources.Setdbfolder(Folder("db"));
    // Also loads the collection, which the rows below need. The order 30, 12 follows the file
    // names "thirty" and "twelve".
    ASSERT_EQ(Ids(sources), QList<int32_t>({30, 12}));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // This mode is program-wide, so it is switched off again at the end of the test.
        SetIs24HourRecallMode(row.recall);
        // The six lists run in parallel. Each starts with one entry that must survive, which shows
        // that the call appends and adds one entry per food to each of them.
        names = ids = folders = sourceNames = QStringList{QStringLiteral("kept")};
        status = icons = QVector<int32_t>{7};
        // No list is passed as a null pointer and selects no source, unless recall mode is on,
        // where the list is ignored.
        sources.GetFoodNames(names, ids, folders, sourceNames, status, icons, row.list ? &*row.list : nullptr);
        QStringList wantIds{QStringLiteral("kept")}, wantSources{QStringLiteral("kept")};
        for (int32_t id : row.sources) {
            wantIds.append(QStringLiteral("%1:345").arg(id));
            wantSources.append(sources.dsname(id));
        }
        EXPECT_EQ(ids, wantIds);
        EXPECT_EQ(sourceNames, wantSources);
        const qsizetype added = row.sources.size();
        EXPECT_EQ(names, QStringList{QStringLiteral("kept")} + QStringList(added, QStringLiteral("Milk, whole")));
        EXPECT_EQ(folders, QStringList{QStringLiteral("kept")} + QStringList(added, QString()));
        EXPECT_EQ(status, QVector<int32_t>{7} + QVector<int32_t>(added, 3329));
        EXPECT_EQ(icons, QVector<int32_t>{7} + QVector<int32_t>(added, 4));
    }
    SetIs24HourRecallMode(false);
}

// The nutrient-id lists of the sources' headers, joined in their order.
TEST_F(DataSourcesTest, NutrientListsOfEverySource)
{
    Write("db", "a", 500, 1);
    Write("db", "b", 600, 1);
    Write("db", "c", 700, 1);
    DataSources sources;
    sources.Setdbfolder(Folder("db"));
    // Set in memory on the loaded sources. Source 600 adds nothing, so "3;18" and "112" join to 3,
    // 18, 112.
    sources.Item(500)->Contents().header.NutrientList = QStringLiteral("3;18");
    sources.Item(700)->Contents().header.NutrientList = QStringLiteral("112");
    EXPECT_EQ(sources.GetNutrients(), QVector<int32_t>({3, 18, 112}));
}

TEST_F(DataSourcesTest, TheBrandsSourceLoadsOnDemand)
{
    const QString path = Server::BrandsPath();
    // The file has to go before the Refresh, so that the server finds neither a loaded brands
    // source nor a file and answers null.
    QFile::remove(path);
    Server& server = Server::Instance();
    server.Refresh();
    EXPECT_EQ(server.BrandsDS(), nullptr);
    QDir().mkpath(QFileInfo(path).absolutePath());
    BrandDS written;
    written.Init(path, true, true);
    ASSERT_TRUE(written.SaveToFile(path));
    // After the failed lookup the server is refreshed before it is asked again, now that the file
    // exists.
    server.Refresh();
    const std::shared_ptr<BrandDS> brands = server.BrandsDS();
    ASSERT_NE(brands, nullptr);
    EXPECT_TRUE(brands->IsOpen());
    // The second call returns the same object, so the file is not loaded anew for each caller.
    EXPECT_EQ(server.BrandsDS(), brands);
    // Removed so that later tests do not find a brands file.
    QFile::remove(path);
}

}  // namespace
