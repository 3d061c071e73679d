// The query pane on the shipped sample database with the data source the
// program ships: the "Search In" list shows each box with the name of the
// source it selects, readable whether or not the list has the focus, and a
// ticked box searches that source.

#include "foodlists/QueryCtrl.h"

#include "controls/DBCC.h"
#include "controls/DatasourceSelListBox2.h"
#include "controls/TextBox2.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "foodlists/FoodList2.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/GridView.h"
#include "support/PaintedTexts.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TempSourceFolders.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class QueryCtrlSampleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        root = TestSupport::TempFolder() + QStringLiteral("/query-sample");
        QDir(root).removeRecursively();
        for (const char* sub : {"/program", "/shared", "/database"})
            ASSERT_TRUE(QDir().mkpath(root + QLatin1String(sub)));
        // The data source as the program ships it, in the program's data
        // folder; the sample as a user's copy.
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Data/USDA SR28.kvs"),
                                root + QStringLiteral("/program/USDA SR28.kvs")));
        const QString sample = root + QStringLiteral("/database/Sample.kvb");
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb"), sample));
        QFile(sample).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        DataSources::SetFolders(std::make_shared<TestSupport::TempSourceFolders>(root));
        Server::Instance().Refresh();
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(sample));
        dbcc = std::make_unique<DBCC>();
        dbcc->SetDBClass(db);

        window = std::make_unique<QWidget>();
        window->resize(1000, 420);
        pane = new QueryCtrl(window.get());
        pane->Move(0, 0, 15000, 6000);
        pane->Init(dbcc.get(), nullptr, nullptr);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        list = pane->findChild<DatasourceSelListBox2*>();
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override
    {
        window.reset();
        if (dbcc)
            dbcc->SetDBClass(nullptr);
        if (db)
            db->CloseDB();
        DataSources::SetFolders(nullptr);
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    QRect RowRect(int32_t index) const { return list->Grid()->visualRect(list->Grid()->model()->index(index, 0)); }
    // The pixels of the row's text part (after its box) that stand out
    // from the row's own background, as a reader's eye finds the caption.
    int InkPixels(int32_t index) const
    {
        const QRect row = RowRect(index);
        const QImage image = list->Grid()->viewport()->grab(row).toImage();
        const QColor background = image.pixelColor(image.width() - 2, image.height() / 2);
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = image.width() / 10; x < image.width() - 2; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.lightness() - background.lightness()) > 80)
                    ++ink;
            }
        return ink;
    }
    // The texts painted in the list's rows that carry a box, row by row.
    QStringList BoxCaptions() const
    {
        const TestSupport::PaintedTexts painted(list->Grid()->viewport());
        QStringList captions;
        for (int32_t i = 0; i < list->RowCount(); ++i) {
            if (list->CheckMarkOf(i) == ListBoxEx::CheckMark::None || list->IsItemHidden(i))
                continue;
            QStringList texts = painted.Inside(RowRect(i));
            texts.removeDuplicates();
            captions << texts.join(QLatin1Char(' '));
        }
        return captions;
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    QString root;
    std::shared_ptr<DBClass> db;
    std::unique_ptr<DBCC> dbcc;
    std::unique_ptr<QWidget> window;
    QueryCtrl* pane = nullptr;
    DatasourceSelListBox2* list = nullptr;
};

TEST_F(QueryCtrlSampleTest, EachBoxOfSearchInShowsTheNameOfTheSourceItSelects)
{
    // Each box stands for an installed source and is captioned with its name.
    ASSERT_EQ(list->ListCount(), 1);
    const std::shared_ptr<kvsdrv> source = Server::Instance().DataSources().Item(list->ItemData(0));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->name(), QStringLiteral("USDA SR28"));
    EXPECT_EQ(BoxCaptions(), QStringList{source->name()});
    for (int32_t i = list->ListCount(); i < list->RowCount(); ++i)
        EXPECT_EQ(list->CheckMarkOf(i), ListBoxEx::CheckMark::None) << "the filler row " << i << " has no box";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("QueryCtrlSample-SearchIn"));

    // The current item reads as well without the list's focus as with it.
    ASSERT_EQ(list->ListIndex(), 0);
    EXPECT_FALSE(list->Grid()->hasFocus());
    EXPECT_GT(InkPixels(0), 20) << "the caption of the current item without the focus";

    // A click on the box ticks it, and the search covers that source.
    const QRect row = RowRect(0);
    QTest::mouseClick(list->Grid()->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 6, row.center().y()));
    ASSERT_TRUE(list->Selected(0));
    EXPECT_TRUE(list->Grid()->hasFocus());
    EXPECT_GT(InkPixels(0), 20) << "the caption with the focus";
    QTest::mouseClick(pane->NameBox()->InnerBox(), Qt::LeftButton);
    QTest::keyClicks(pane->NameBox()->InnerBox(), QStringLiteral("butter"));
    GridModel& foods = pane->FoodsLB()->Foods()->Grid();
    ASSERT_TRUE(QTest::qWaitFor(
        [&foods] { return foods.Rows() > 1 && foods.TextMatrix(1, FoodList2::kColName) == QStringLiteral("Butter,salted"); },
        TestSupport::TimeLimitMs(10000)))
        << "the source's butter found";
    for (int32_t r = 1; r < foods.Rows(); ++r)
        if (!foods.TextMatrix(r, FoodList2::kColName).isEmpty())
            EXPECT_EQ(foods.TextMatrix(r, FoodList2::kColSource), source->name()) << r;

    // Left for the name box, the ticked item still shows its name.
    EXPECT_FALSE(list->Grid()->hasFocus());
    EXPECT_EQ(BoxCaptions(), QStringList{source->name()});
    EXPECT_GT(InkPixels(0), 20) << "the caption after the list lost the focus";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("QueryCtrlSample-Searched"));
}

}  // namespace
