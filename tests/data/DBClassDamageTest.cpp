// What the open of a food database does with outside trouble: the copies a
// killed upgrade, compaction or repair left beside the file go (a live run's
// stay), and a file whose pages the engine finds damaged is named to the
// user with the repair offered, never written to while refused.

#include "FoodDatabaseTest.h"

#include "core/GlobalX.h"
#include "db/DaoTypes.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "db/WorkingCopies.h"
#include "support/DamagedPages.h"
#include "support/PeerTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

class DBClassDamageTest : public FoodDatabaseTest {
protected:
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A process that has ended: its id names no running process.
    static qint64 EndedProcess()
    {
        QProcess process;
        process.start(QStringLiteral("true"), QStringList());
        process.waitForFinished();
        return process.processId() > 0 ? process.processId() : 999999;
    }
    QString SampleCopy(const QString& folderName)
    {
        const QString folder = TestSupport::NewTestFolder(folderName);
        const QString path = folder + QStringLiteral("/Sample.kvb");
        EXPECT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
};

// A compaction killed after it made its working copy (beside the file, or
// in the temporary folder as the silent compaction makes it), an upgrade of
// an earlier build killed with its working copy's journal: the next open
// removes them; the copy of a run still at work (this process) stays, and
// so do another database's.
TEST_F(DBClassDamageTest, TheOpenRemovesWhatAKilledRunLeftButNotALiveRunsCopy)
{
    const QString path = SampleCopy(QStringLiteral("leftovers"));
    const QString dead = QString::number(EndedProcess());
    const QStringList leftovers = {
        QStringLiteral("Sample.kvb.compact-%1-0123456789ab.tmp").arg(dead),
        QStringLiteral("Sample.kvb.compact-%1-0123456789ab.tmp-journal").arg(dead),
        QStringLiteral("Sample.kvb.upgrade-%1-ba9876543210.tmp.compact-%1-aaaaaaaaaaaa.tmp").arg(dead),
    };
    const QString other = QStringLiteral("Other.kvb.compact-%1-0123456789ab.tmp").arg(dead);
    const struct {
        const char* name;
        QString folder;
        QString live;
        QStringList oldNames;  // the upgrade's copy of earlier builds
    } places[] = {
        {"beside the file", QFileInfo(path).absolutePath(), WorkingCopies::NewPath(path, QStringLiteral("compact")),
         {QStringLiteral("Sample.TMP"), QStringLiteral("Sample.TMP-journal")}},
        {"in the temporary folder", QDir(GlobalX::GetTempFolder()).absolutePath(),
         WorkingCopies::NewTempPath(path, QStringLiteral("compact")), {}},
    };
    for (const auto& place : places) {
        ASSERT_EQ(QFileInfo(place.live).absolutePath(), place.folder) << place.name;
        for (const QString& name : leftovers + place.oldNames + QStringList{other})
            Write(place.folder + QLatin1Char('/') + name, "left over");
        Write(place.live, "at work");
        Write(place.live + QStringLiteral("-journal"), "at work");
    }

    ASSERT_TRUE(db.OpenDB2(path));
    db.CloseDB();
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        QStringList expected = {other, QFileInfo(place.live).fileName(),
                                QFileInfo(place.live).fileName() + QStringLiteral("-journal")};
        if (place.folder == QFileInfo(path).absolutePath())
            expected << QStringLiteral("Sample.kvb");
        expected.sort();
        QStringList found =
            QDir(place.folder).entryList({QStringLiteral("Sample.*"), QStringLiteral("Other.*")}, QDir::Files);
        found.removeAll(QStringLiteral("Sample.kvb-journal"));
        EXPECT_EQ(found, expected);
        WorkingCopies::Remove(place.live);
        QFile::remove(place.folder + QLatin1Char('/') + other);
    }
}

// The sample with the first 12 bytes of one table's first page overwritten
// (its schema intact): the open names the file as damaged and offers the
// repair; declined, the open fails and the file is as it was.
TEST_F(DBClassDamageTest, ADamagedPageIsNamedTheRepairOfferedAndDeclinedTheFileStays)
{
    for (const char* table : {"Documents", "Nutrients", "Properties"}) {
        SCOPED_TRACE(table);
        messages.Clear();
        const QString path = SampleCopy(QStringLiteral("damaged-") + QLatin1String(table));
        TestSupport::DamageFirstPage(path, QLatin1String(table));
        const QByteArray bytes = TestSupport::FileBytes(path);
        messages.SetDefaultAnswer(GlobalX::MsgResult::No);
        EXPECT_FALSE(db.OpenDB2(path));
        db.CloseDB();
        EXPECT_EQ(TestSupport::FileBytes(path), bytes);
        ASSERT_GE(messages.Count(), 1);
        const QString asked = QString(messages.Messages().front().text)
                                  .replace(QLatin1Char('\r'), QLatin1Char(' '))
                                  .replace(QLatin1Char('\n'), QLatin1Char(' '))
                                  .simplified();
        EXPECT_TRUE(asked.contains(QStringLiteral("The database ") + path + QStringLiteral(" is damaged: ")))
            << asked.toStdString();
        EXPECT_TRUE(asked.contains(QStringLiteral("Attempt to recover database?"))) << asked.toStdString();
    }
}

// The repair of a file whose table has its first page overwritten gives
// back every row of that table as it was, read from the table's pages: a
// table of one page (Properties), trees of two levels (Documents,
// Nutrients, DocFoods), the largest of the sample (DocNutrients). The
// damaged file is kept beside the repaired one.
TEST_F(DBClassDamageTest, TheRepairGivesBackEveryRowOfTheDamagedTable)
{
    for (const char* name : {"Properties", "Documents", "Nutrients", "DocFoods", "DocNutrients"}) {
        const QString table = QLatin1String(name);
        SCOPED_TRACE(name);
        const QString path = SampleCopy(QStringLiteral("repaired-") + table);
        const QStringList rows = TestSupport::TableRows(path, table);
        ASSERT_FALSE(rows.isEmpty());
        TestSupport::DamageFirstPage(path, table);
        const QByteArray damaged = TestSupport::FileBytes(path);
        bool repaired = false;
        MyDatabase::Create()->RepairDatabase(path, repaired);
        ASSERT_TRUE(repaired);
        int32_t number = 0;
        EXPECT_EQ(DAODBEngine::CheckDatabaseFile(path, number), QString());
        EXPECT_EQ(TestSupport::TableRows(path, table), rows);
        EXPECT_EQ(TestSupport::FileBytes(path + QStringLiteral(".damaged")), damaged);
        EXPECT_EQ(messages.Count(), 0);
    }
}

}  // namespace
