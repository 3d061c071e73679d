// A data source published from the shipped sample, chosen for food
// selection in a new database of the labelling template: its foods show
// their energy as the number the sample holds, since the sample and the
// template hold energy under the same entry.

#include "NewDatabaseFixture.h"

#include "controls/DatasourceSelListBox2.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "panes/WarningsCtl.h"
#include "dbtools/DBPropertiesDlg.h"
#include "publishing/DataPublisherWiz.h"

#include <QTabWidget>

namespace {

using SampleDataSourceTest = NewDatabaseFixture;

TEST_F(SampleDataSourceTest, ButterFromTheSamplesDataSourceShowsItsEnergyInALabellingDatabase)
{
    // The sample's foods published as a data source, its folder "Foods"
    // ticked as the publishing wizard ticks it.
    Database()->DB()->Execute(QStringLiteral("UPDATE Folders SET IsPublished=True WHERE Name='Foods'"));
    std::shared_ptr<kvsdrv> published;
    {
        DataPublisherWiz publisher;
        publisher.BuildKVS(*Database(), published);
    }
    ASSERT_NE(published, nullptr);

    // Installed in the shared data folder, where the program finds its data sources.
    const QString source = GlobalX::GetSharedDataFolder() + QStringLiteral("/Sample foods.kvs");
    QDir().mkpath(GlobalX::GetSharedDataFolder());
    QFile::remove(source);
    ASSERT_TRUE(published->WriteFile(source));
    {
        kvsdrv written;
        written.Init(source, true);
        ASSERT_EQ(written.NutVal2(nullptr, 1001, 1), 2999.0f) << "the release's energy of butter, as the sample holds it";
    }
    Server::Instance().Refresh();

    // A new database of the labelling template chooses it in Database
    // Properties, Food Selections: a click on its check box, then OK.
    ASSERT_NO_FATAL_FAILURE(NewDatabase(QStringLiteral("Labelling"), QStringLiteral("Labels.kvb")));
    TestSupport::WhenShown<DBPropertiesDlg>([&published](DBPropertiesDlg& dialog) {
        QTabBar* bar = dialog.Tabs()->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabData(i).toInt() == DBPropertiesDlg::FoodSelectionsPage)
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
        DatasourceSelListBox2* list = dialog.Profiles();
        int32_t index = -1;
        for (int32_t i = 0; i < list->ListCount(); ++i)
            if (list->ItemData(i) == published->ID())
                index = i;
        ASSERT_NE(index, -1);
        GridView* grid = list->Grid();
        const QRect row = grid->visualRect(grid->model()->index(index, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(row.left() + 6, row.center().y()));
        ASSERT_TRUE(list->Selected(index));
        QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
    });
    Trigger(QStringLiteral("FileDatabasePropertiesCmd"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM SelectFromDataSources WHERE DSId=?"), {published->ID()}).toInt(), 1);
    messages.Clear();

    ASSERT_NO_FATAL_FAILURE(NewDocument(QStringLiteral("Recipe"), QStringLiteral("Ingredients")));
    ASSERT_NO_FATAL_FAILURE(Enter(1, FoodItemsModel::kFoodCol, QStringLiteral("Butter,salted")));
    ASSERT_NO_FATAL_FAILURE(Enter(1, FoodItemsModel::kQuantityCol, QStringLiteral("100 g")));
    const QString energy = ShownTextInTheAnalysis(QStringLiteral("Energy"));
    EXPECT_FALSE(energy.startsWith(QLatin1Char('>'))) << energy.toStdString();
    EXPECT_NEAR(energy.section(QLatin1Char(' '), 0, 0).toDouble(), 2999.0, 0.5) << energy.toStdString();
    for (const auto& shown : messages.Messages())
        EXPECT_FALSE(shown.text.contains(QStringLiteral("Unknown values for mandatory nutrients")))
            << shown.text.toStdString();
    for (const QString& line : Doc().ui().Warnings->Lines())
        EXPECT_FALSE(line.contains(QStringLiteral("Unknown values for mandatory nutrients"))) << line.toStdString();
    QFile::remove(source);
    Server::Instance().Refresh();
}

}  // namespace
