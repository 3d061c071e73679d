// Every document of the shipped samples that holds food items, opened in the
// main window and saved with File > Save, writes its rows to the byte: each
// DocFoods row, read by the sqlite3 tool with its stored types, is the row
// the sample shipped (a recipe's; a document of days and meals gains the
// entry row the grid shows under each heading), and opened and saved again
// the document writes the same rows once more. The rows are written anew each
// time (they follow every other document's in the table), so the comparison
// is of what the save wrote, not of rows it left alone.

#include "shell/MainWinSampleFixture.h"

#include "core/GlobalX.h"
#include "grid/window/FooditemsArray.h"
#include "support/SqliteCli.h"

#include <QApplication>
#include <QTest>

namespace {

struct Sample {
    const char* file;
    // The product the sample ships with ("" the main one).
    const char* product;
};

class SampleDocumentsResaveTest : public MainWinSampleFixture, public ::testing::WithParamInterface<Sample> {
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        window.reset();
        SetProductString(QString::fromLatin1(GetParam().product));
        path = TestSupport::TempFolder() + QStringLiteral("/opening/") + QString::fromLatin1(GetParam().file);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("/Databases/") + QString::fromLatin1(GetParam().file), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        window = std::make_unique<MainWin>();
        window->resize(1200, 760);
        window->show();
        window->Init(path);
        ASSERT_FALSE(window->DB()->iserror());
    }
    void TearDown() override
    {
        window.reset();
        SetProductString(QString());
        MainWinSampleFixture::TearDown();
    }
    // A document's food rows as stored, every column but the row id quoted
    // with its type, in order.
    QString StoredRows(int32_t id) const
    {
        return Quoted(QStringLiteral("SELECT * FROM DocFoods WHERE Id = %1 ORDER BY SeqNo").arg(id));
    }
    // The rows as a save writes the shipped ones of a document without days
    // or meals: the weight is left for the document to work out again when
    // shown.
    QString RowsAsSaved(int32_t id) const
    {
        return Quoted(QStringLiteral("SELECT Id, SeqNo, Reserved1, Reserved2, RetentionFactorID, NULL, Day, Meal, Time, "
                                     "Reserved4, Reserved5, FoodName, Qty, Reserved6, Freq, Note, FoodID, FoodDSID, "
                                     "FoodDSRevision, Value, NodeID, Level, Description FROM DocFoods WHERE Id = %1 "
                                     "ORDER BY SeqNo")
                          .arg(id));
    }
    bool HasDaysOrMeals(int32_t id) const
    {
        return TestSupport::SqliteCli(path, QStringLiteral("SELECT count(*) FROM DocFoods WHERE Id = %1 AND "
                                                           "(Day IS NOT NULL OR Meal IS NOT NULL)")
                                                .arg(id)) != QLatin1String("0");
    }
    QString Quoted(const QString& sql) const
    {
        return TestSupport::SqliteCli(path, sql, {QStringLiteral("-cmd"), QStringLiteral(".mode quote")});
    }
    // "1" when the document's rows stand after every other document's in
    // the table: a save deletes its rows and adds them anew.
    QString WrittenLast(int32_t id) const
    {
        return TestSupport::SqliteCli(path, QStringLiteral("SELECT (SELECT min(rowid) FROM DocFoods WHERE Id = %1) > "
                                                           "(SELECT coalesce(max(rowid), 0) FROM DocFoods WHERE Id <> %1)")
                                                .arg(id));
    }

    QString path;
};

TEST_P(SampleDocumentsResaveTest, EveryDocumentOpenedAndSavedWritesItsRowsToTheByte)
{
    const QStringList ids =
        TestSupport::SqliteCli(path, QStringLiteral("SELECT DISTINCT Id FROM DocFoods ORDER BY Id")).split(QLatin1Char('\n'));
    ASSERT_GE(ids.size(), 8) << "the sample's recipes, food record, menu, meal plan and templates";
    ASSERT_EQ(WrittenLast(ids.first().toInt()), QStringLiteral("0")) << "the rows stand as the sample shipped them";
    int32_t templates = 0;
    int32_t recipes = 0;
    for (const QString& text : ids) {
        const int32_t id = text.toInt();
        const QString shipped = RowsAsSaved(id);
        ASSERT_FALSE(shipped.startsWith(QLatin1String("<sqlite3 failed"))) << shipped.toStdString();
        const bool isTemplate = TestSupport::SqliteCli(path, QStringLiteral("SELECT f.Name FROM Documents d, Folders f "
                                                                            "WHERE d.FolderID = f.ID AND d.ID = %1")
                                                                 .arg(id)) == QLatin1String("Templates");
        templates += isTemplate ? 1 : 0;
        const bool daysOrMeals = HasDaysOrMeals(id);
        QString saved;
        for (const char* round : {"first", "second"}) {
            ASSERT_NO_FATAL_FAILURE(Open(id));
            ASSERT_TRUE(QTest::qWaitFor([this] { return !Doc().ui().FoodItemsGrid->IsRecalculating(); }, 10000));
            QApplication::processEvents();
            // A template asks before it is saved over.
            if (isTemplate)
                messages.Answer(GlobalX::MsgResult::Yes);
            window->Command(QStringLiteral("SaveCmd"))->trigger();
            QApplication::processEvents();
            EXPECT_EQ(messages.PendingAnswers(), 0) << "document " << id << ", " << round << " save";
            EXPECT_EQ(WrittenLast(id), QStringLiteral("1")) << "document " << id << ", " << round << " save";
            if (saved.isEmpty())
                saved = StoredRows(id);
            else
                EXPECT_EQ(StoredRows(id), saved) << "document " << id << ": saved again as it was saved";
        }
        // A document of days and meals shows an entry row under each of its
        // headings, which its save keeps; a recipe is saved as it shipped.
        if (!daysOrMeals)
            EXPECT_EQ(saved, shipped) << "document " << id << " " << Doc().DocName().toStdString();
        recipes += daysOrMeals ? 0 : 1;
    }
    EXPECT_GE(templates, 1);
    EXPECT_GE(recipes, 3);
    EXPECT_EQ(messages.Count(), 2 * templates) << "the templates' questions alone";
}

INSTANTIATE_TEST_SUITE_P(Shipped, SampleDocumentsResaveTest,
                         ::testing::Values(Sample{"Sample.kvb", ""}, Sample{"Sample.mvb", "MV"}),
                         [](const ::testing::TestParamInfo<Sample>& info) {
                             return std::string(info.param.product[0] ? "SecondProduct" : "MainProduct");
                         });

}  // namespace
