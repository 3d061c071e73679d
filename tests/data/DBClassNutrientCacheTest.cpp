// The nutrient data cache: when the file beside the database is used, when
// it is rebuilt through the data publisher, and what a changed document
// does to it.

#include "FoodListsTest.h"

#include "core/AppEvents.h"
#include "data/DatabaseTools.h"
#include "db/MyRecordset.h"
#include "nutrition/NutrientIds.h"
#include "support/SqliteCli.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The tests drive the nutrient data cache of an open database through UpdateNutrientDataCache and
// watch the cache file, the stamp in Properties and the source held in memory. A fake publisher
// takes the place of the real build: it counts its runs and copies document 100's ServeValue into
// the food's protein, so the value read back through NutVal tells which build it came from.
// Changes reach the database by an application event, by reopening, or by a second program writing
// to the file. After them the tests check whether the cache was dropped, reused or rebuilt.
constexpr int32_t kFoodId = 100;
// A document whose change leaves the cache file alone. It counts as a food item once DocFoods has
// a row with its Id.
constexpr int32_t kRecordId = 107;
using NutrientIds::kProtein;

// A publisher that makes a source of one food, document 100, whose protein
// is the document's ServeValue; or one the user cancels.
struct PublisherLog {
    // Kept outside the publisher because the opener makes a new publisher at each call; a count
    // inside it would start again at 0.
    int builds = 0;
    bool cancel = false;
};

// Follows the publisher's contract as the cache code uses it: BuildKVS hands back a source through
// kvs, or leaves kvs alone and reports the cancel through IsCancelled.
class FakePublisher : public DatabaseTools::DataPublisher
{
public:
    explicit FakePublisher(PublisherLog& log) : m_log(log) {}
    void BuildKVS(DBClass& db, std::shared_ptr<kvsdrv>& kvs) override
    {
        // Counted before the cancel is looked at, so a cancelled run counts as a build too.
        ++m_log.builds;
        m_cancelled = m_log.cancel;
        if (m_cancelled)
            return;
        // Read from the table at build time. A later change of ServeValue therefore shows in the
        // cached protein after a rebuild and not before.
        const auto rs = db.OpenRecordset(QStringLiteral("SELECT ServeValue FROM Documents WHERE ID=100"), 0);
        const float protein = rs->FValue(QStringLiteral("ServeValue")).toFloat();
        rs->CloseRS();
        kvs = std::make_shared<kvsdrv>();
        bool version7 = false;
        kvs->Init1(version7);
        kvs->SetID(900);
        kvs->Alloc(1);
        // Indexed by nutrient id, so it must be long enough to hold kProtein; the entries not set
        // below stay at -32.
        std::vector<float> values(300, -32.0f);
        values[0] = 100.0f;
        values[kProtein] = protein;
        // Position 0 is the one place that Alloc(1) made room for.
        kvs->Add(0, QStringLiteral("Apple"), kFoodId, {}, {}, {}, true, -32, -32, -32, values, {}, {},
                 QStringList{QString()}, QVector<float>{0.0f}, {}, false, 0, {}, 0, nullptr, {});
    }
    bool IsCancelled() const override { return m_cancelled; }
    void PublishData(DBClass&, bool) override {}

private:
    // A reference, so the log must outlive the publisher; the fixture owns it.
    PublisherLog& m_log;
    bool m_cancelled = false;
};

class DBClassNutrientCacheTest : public FoodListsTest
{
protected:
    void SetUp() override
    {
        FoodListsTest::SetUp();
        // Must be in place before the first update, which asks the opener for a publisher. The
        // function captures the fixture, which is why TearDown takes it out again.
        DatabaseTools::DataPublisherOpener::Set([this] { return std::make_unique<FakePublisher>(log); });
        ASSERT_TRUE(db.OpenDB2(Copy(4, [](MyDatabase& f) {
            // The foods come first, since the update of document 100 needs its row. Nutrients is
            // emptied and given the single row for protein, the one nutrient the fake source
            // fills.
            AddFoods(f);
            f.Execute(QStringLiteral("UPDATE Documents SET ServeValue=50 WHERE ID=100"));
            f.Execute(QStringLiteral("DELETE FROM Nutrients"));
            f.Execute(QStringLiteral("INSERT INTO Nutrients (id, Name, IsEnabledForEdit) VALUES (3, 'Protein', -1)"));
        })));
        // Asked after the open, because the path is derived from that of the open database.
        cache = db.NutrientCacheFilePath();
    }
    void TearDown() override
    {
        // Removed before the base class tears down, so that no opener pointing at this fixture is
        // left behind.
        DatabaseTools::DataPublisherOpener::Set({});
        FoodListsTest::TearDown();
    }

    QVariant StoredStamp()
    {
        // Read from the table itself, so it shows what the file holds. It is Null until a cache
        // has been written.
        const auto rs = db.OpenRecordset(QStringLiteral("SELECT KVSCacheTimeStamp FROM Properties"), 0);
        const QVariant stamp = rs->FValue(QStringLiteral("KVSCacheTimeStamp"));
        rs->CloseRS();
        return stamp;
    }
    float CachedProtein()
    {
        // NutVal fills all of these; the tests look at n100 alone, which gives back the ServeValue
        // the source was built from.
        float n100 = 0, nmj = 0, n100dw = 0, perUnit = 0, kjPerUnit = 0;
        QVariant units;
        QString qty;
        db.NutVal(QString::number(kFoodId), kProtein, n100, nmj, n100dw, units, perUnit, kjPerUnit, qty);
        return n100;
    }
    void Update(bool& cancelled, bool& updated) { db.UpdateNutrientDataCache(cancelled, updated); }

    PublisherLog log;
    QString cache;
};

TEST_F(DBClassNutrientCacheTest, TheCacheFileIsBesideTheDatabaseAsItsTitleWithTMP)
{
    // The database's own extension is replaced, not added to: the title Foods gives Foods.TMP in
    // the same folder.
    EXPECT_EQ(cache, QFileInfo(db.Path()).absolutePath() + QStringLiteral("/Foods.TMP"));
}

TEST_F(DBClassNutrientCacheTest, ALeftoverFileWithoutAStampIsRebuiltAndTheStampStored)
{
    // Content that is no cache at all. With a Null stamp there is nothing the file could match, so
    // it has to be replaced and not opened.
    KvsTestFiles::WriteAll(cache, "left over");
    ASSERT_TRUE(StoredStamp().isNull());
    // Both flags start with the opposite of the expected result, which shows that the call sets
    // each of them.
    bool cancelled = true, updated = false;
    Update(cancelled, updated);
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(updated);
    EXPECT_EQ(log.builds, 1);
    ASSERT_TRUE(QFile::exists(cache));
    EXPECT_NE(KvsTestFiles::ReadAll(cache), QByteArray("left over"));
    // The stamp in Properties must equal the one taken from the finished file; this equality is
    // what lets a later open accept the file.
    EXPECT_EQ(StoredStamp().toDateTime(), DBClass::CacheFileStamp(cache));
    EXPECT_FALSE(QFileInfo(cache).permissions() & QFileDevice::WriteOwner) << "read-only";
    EXPECT_EQ(CachedProtein(), 50.0f);

    Update(cancelled, updated);
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(updated) << "open already: returns at once";
    EXPECT_EQ(log.builds, 1);
}

TEST_F(DBClassNutrientCacheTest, AFileWithItsStampIsOpenedAndOneReplacedSinceIsRebuilt)
{
    bool cancelled = false, updated = false;
    Update(cancelled, updated);
    ASSERT_TRUE(updated);
    // Kept in memory, as the file itself is gone after the next open.
    const QByteArray written = KvsTestFiles::ReadAll(cache);
    const QDateTime stamp = StoredStamp().toDateTime();
    // Every open deletes the file (it bears the upgrade's working-copy
    // name); put it back after the open with the modification time given.
    const auto reopenWithFile = [&](const QDateTime& modified) {
        // Taken while the database is still open.
        const QString path = db.Path();
        db.CloseDB();
        ASSERT_TRUE(db.OpenDB2(path));
        KvsTestFiles::WriteAll(cache, written);
        // The time is set last, since writing the content would move it again. setFileTime needs
        // an open file, hence the handle.
        QFile file(cache);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    };
    // Same bytes and same time as stored, so the file is opened and the build count stays at 1.
    reopenWithFile(stamp);
    Update(cancelled, updated);
    EXPECT_FALSE(updated) << "the stamp matches: opened as it is";
    EXPECT_EQ(log.builds, 1);
    EXPECT_EQ(CachedProtein(), 50.0f);

    // The bytes are the same as before and only the time differs, so the time alone decides. At
    // 1.5 seconds the difference survives even where times are kept in whole seconds.
    reopenWithFile(stamp.addMSecs(1500));
    Update(cancelled, updated);
    EXPECT_TRUE(updated) << "replaced since: rebuilt";
    EXPECT_EQ(log.builds, 2);
    EXPECT_EQ(StoredStamp().toDateTime(), DBClass::CacheFileStamp(cache));
}

TEST_F(DBClassNutrientCacheTest, CancellingTheBuildWritesNothing)
{
    // The publisher reads this when the build runs, so it must be set before the update.
    log.cancel = true;
    bool cancelled = false, updated = true;
    Update(cancelled, updated);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(updated);
    EXPECT_FALSE(QFile::exists(cache));
    EXPECT_TRUE(StoredStamp().isNull());
    // A cancelled build leaves no trace: no file, no stamp and no source in memory.
    EXPECT_EQ(db.NutrientDataCacheSource(), nullptr);
}

TEST_F(DBClassNutrientCacheTest, AChangedFoodDocumentDropsTheCacheAndTheNextCallRebuildsIt)
{
    bool cancelled = false, updated = false;
    Update(cancelled, updated);
    ASSERT_EQ(CachedProtein(), 50.0f);
    db.Execute(QStringLiteral("UPDATE Documents SET ServeValue=75 WHERE ID=100"));
    // Plain SQL announces nothing, so the event has to follow the write. The drop happens inside
    // this call: file and source are gone before the next update runs.
    AppEvents::Instance().AdviseDocumentChanged(db.databasepath(), kFoodId);
    EXPECT_FALSE(QFile::exists(cache));
    EXPECT_EQ(db.NutrientDataCacheSource(), nullptr);
    Update(cancelled, updated);
    EXPECT_TRUE(updated);
    EXPECT_EQ(CachedProtein(), 75.0f);
}

// Another copy of the program on the same file (the sqlite3 program here)
// changes rows and moves the UpdateID, as every change of documents or
// folders does; this copy learns of it at its next read of the cache alone.
// Only a change of the rows the cache compiles (the food documents', and
// the folders' publishing flags) builds it again.
TEST_F(DBClassNutrientCacheTest, AnotherCopysChangeOfAFoodIsReadAtTheNextUseAndNoOtherChangeRebuilds)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        GTEST_SKIP() << "the sqlite3 program is not installed";
    bool cancelled = false, updated = false;
    Update(cancelled, updated);
    ASSERT_TRUE(updated);
    ASSERT_EQ(CachedProtein(), 50.0f);
    // The cases run in order on one file and their changes add up. Protein is 50 until the fourth
    // case sets ServeValue to 75, and stays 75 in the three after it, which rebuild for other
    // reasons.
    const struct {
        const char* change;
        const char* sql;
        bool rebuilt;
        float protein;  // the food's protein the cache gives afterwards
    } cases[] = {
        {"a food record's row", "INSERT INTO DocFoods (Id, SeqNo, FoodName) VALUES (107, 1, 'Apple')", false, 50.0f},
        {"a folder renamed", "UPDATE Folders SET Name = 'Fruit' WHERE ID = 10", false, 50.0f},
        {"the UpdateID alone", "", false, 50.0f},
        {"the food's value", "UPDATE Documents SET ServeValue = 75 WHERE ID = 100", true, 75.0f},
        {"a measure of another food", "INSERT INTO DocMeasures (ID, Measure, EPWeight) VALUES (102, 'cup', 120)", true,
         75.0f},
        {"a food moved to Deleted Items", "UPDATE Documents SET FolderID = 2 WHERE ID = 102", true, 75.0f},
        {"a folder's publishing flag", "UPDATE Folders SET IsPublished = -1 WHERE ID = 12", true, 75.0f},
    };
    // Starts at 1, from the update above; the four rebuilding cases take it to 5.
    int builds = log.builds;
    // Raised before each use, so the first case writes 1001 and no two cases write the same
    // number.
    int32_t updateId = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Change and UpdateID go in one run, as the other program would leave them. For the case
        // without a change the text begins with ";", an empty statement that SQLite skips. An
        // empty result means success.
        ASSERT_EQ(TestSupport::SqliteCliChange(db.Path(), QString::fromLatin1(c.sql) +
                                                              QStringLiteral(";UPDATE Properties SET UpdateID = %1;")
                                                                  .arg(++updateId)),
                  QString());
        Update(cancelled, updated);
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(updated, c.rebuilt);
        builds += c.rebuilt ? 1 : 0;
        EXPECT_EQ(log.builds, builds);
        EXPECT_EQ(CachedProtein(), c.protein);
        EXPECT_TRUE(QFile::exists(cache));
        // File and stamp must still agree, whether the case rebuilt the cache or kept it.
        EXPECT_EQ(StoredStamp().toDateTime(), DBClass::CacheFileStamp(cache));
        // Nothing moved since: the next use reads the cache as it is.
        Update(cancelled, updated);
        // Shows that the call before took note of the new UpdateID, also where it found nothing to
        // rebuild.
        EXPECT_FALSE(updated);
        EXPECT_EQ(log.builds, builds);
    }
}

TEST_F(DBClassNutrientCacheTest, AChangedFoodDocumentOfAnotherDatabaseKeepsThisOnesCache)
{
    bool cancelled = false, updated = false;
    Update(cancelled, updated);
    ASSERT_EQ(CachedProtein(), 50.0f);
    // The same id in a second database open beside this one.
    AppEvents::Instance().AdviseDocumentChanged(QFileInfo(db.databasepath()).absolutePath() +
                                                    QStringLiteral("/elsewhere/Copy.kvb"),
                                                kFoodId);
    // The event carries path and id, and the id alone must not be enough: 100 exists in both
    // databases.
    EXPECT_TRUE(QFile::exists(cache));
    EXPECT_NE(db.NutrientDataCacheSource(), nullptr);
    EXPECT_EQ(CachedProtein(), 50.0f);
}

TEST_F(DBClassNutrientCacheTest, AChangedDocumentOfAnotherTypeKeepsTheFileAndRequeriesTheCaches)
{
    bool cancelled = false, updated = false;
    Update(cancelled, updated);
    // Asked before the insert, so the answer held at that moment is false and a true afterwards
    // must come from a new query.
    EXPECT_FALSE(db.IsFoodItems(kRecordId));
    db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName) VALUES (107, 1, 'Apple')"));
    AppEvents::Instance().AdviseDocumentChanged(db.databasepath(), kRecordId);
    EXPECT_TRUE(QFile::exists(cache));
    EXPECT_NE(db.NutrientDataCacheSource(), nullptr);
    EXPECT_TRUE(db.IsFoodItems(kRecordId)) << "the food-items cache was requeried";
}

TEST_F(DBClassNutrientCacheTest, OpeningAnotherDatabaseDropsTheCacheOfTheOneBefore)
{
    bool cancelled = false, updated = false;
    Update(cancelled, updated);
    ASSERT_NE(db.NutrientDataCacheSource(), nullptr);
    // Opened straight over the first database, without a CloseDB between them.
    ASSERT_TRUE(db.OpenDB2(Copy(4)));
    EXPECT_EQ(db.NutrientDataCacheSource(), nullptr) << "it holds none of this database's foods";
    // With no source held the value reads as -32, not as the 50 of the database before.
    EXPECT_EQ(CachedProtein(), -32.0f);
}

TEST_F(DBClassNutrientCacheTest, AChangeWithNoDatabaseOpenChangesNothing)
{
    bool cancelled = false, updated = false;
    Update(cancelled, updated);
    db.CloseDB();
    // Closing left the file in place, and with no database open the event must not delete it
    // either, though the food's id matches.
    AppEvents::Instance().AdviseDocumentChanged(db.databasepath(), kFoodId);
    EXPECT_TRUE(QFile::exists(cache));
}

}  // namespace
