// The compact-and-repair tool on a closed database file.

#include "dbtools/CompactAndRepairDlg.h"

#include "core/GlobalX.h"
#include "data/CompactAndRepairTool.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "support/FoodDatabaseTables.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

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
    ScriptedMessages messages;
};

TEST_F(CompactAndRepairDlgTest, CompactsInPlaceAndKeepsTheRows)
{
    const QString path = TestSupport::NewFoodDatabase(QStringLiteral("compact"), [](MyDatabase& db) {
        for (int i = 0; i < 200; ++i)
            db.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (?, 'cup', 240)"), QVariantList{i});
        db.Execute(QStringLiteral("DELETE FROM DocMeasures WHERE Id >= 10"));
    });
    const qint64 before = QFileInfo(path).size();
    const QStringList neighbours = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files);
    CompactAndRepairDlg::Register();
    EXPECT_TRUE(CompactAndRepairTool::CompactAndRepairDatabase(path, true));
    EXPECT_LE(QFileInfo(path).size(), before);
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), neighbours);
    auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
    const auto rs = db->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM DocMeasures"), DAOConst::dbOpenSnapshot);
    EXPECT_EQ(rs->Fields().Item(0).value().toInt(), 10);
    rs->CloseRS();
    db->CloseDB();
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(CompactAndRepairDlgTest, AFileThatIsNoDatabaseStaysAsItWas)
{
    const QString path = TestSupport::TempFolder() + QStringLiteral("/letter.kvb");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Dear reader, this is not a database.");
    file.close();
    const QByteArray bytes = Bytes(path);
    // The engine offers to recover the file; declined, nothing is touched.
    messages.Answer(GlobalX::MsgResult::No);
    EXPECT_FALSE(CompactAndRepairDlg().CompactAndRepairDatabase(path, false));
    EXPECT_EQ(Bytes(path), bytes);
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_TRUE(messages.Last().mainInstruction.startsWith("Unable to compact and repair "));
}

}  // namespace
