// The sample's own data source, published from the main window with the
// publishing wizard, imported back into the sample through File > Import:
// every food's id is in use, and the question is asked once when its Yes
// answers for all. The foods and their values afterwards are counted by
// hand from the sample (sqlite3). The report had about 113 boxes, one per
// food.

#include "shell/MainWinSampleFixture.h"

#include "import/ImportFromDataSourceDlg.h"
#include "publishing/DataPublisherWiz.h"
#include "data/DatabaseTools.h"
#include "controls/DBCCToolOpeners.h"
#include "support/ModalWindows.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SqliteCli.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

namespace SampleDataSourceReimport {

class SampleDataSourceReimportTest : public MainWinSampleFixture
{
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        DataPublisherWiz::Register();
        ImportFromDataSourceDlg::Register();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        DatabaseTools::DataPublisherOpener::Set({});
        DBCCToolOpeners::DataSourceImportOpener::Set({});
        MainWinSampleFixture::TearDown();
    }
    // Tools > Publish As Kalorvane Data Source, the wizard walked from its
    // folders page to its end with Next.
    void Publish()
    {
        bool walked = false;
        TestSupport::WhenShown<DataPublisherWiz>([&](DataPublisherWiz& wizard) {
            walked = true;
            for (int i = 0; i < 4; ++i)
                QTest::mouseClick(wizard.NextBtn, Qt::LeftButton);
        });
        window->Command(QStringLiteral("ToolsPublishDataSourceCmd"))->trigger();
        ASSERT_TRUE(walked) << "the wizard showed";
    }
    QString Sql(const QString& sql) const { return TestSupport::SqliteCli(sample, sql).trimmed(); }

    ScriptedFileDialogs dialogs;
};

TEST_F(SampleDataSourceReimportTest, ImportedBackItAsksOnceForAllAndBringsEveryFoodWithItsValues)
{
    // The folders of the sample's foods and recipes, ticked for publishing.
    window->DB()->DBClass()->DB()->Execute(
        QStringLiteral("UPDATE Folders SET IsPublished=True WHERE Name IN ('Foods', 'Recipes')"));
    const QString published =
        QStringLiteral("SELECT d.ID FROM Documents AS d JOIN Documents AS t ON d.BasedOnTemplateID = t.ID "
                       "JOIN Folders AS f ON d.FolderID = f.ID WHERE t.DocType = 1 AND f.Name IN ('Foods', 'Recipes')");
    const int foods = Sql(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(published)).toInt();
    ASSERT_EQ(foods, 113) << "the sample's foods and recipes";
    // The foods' values per 100 g of the nutrients the catalogue publishes,
    // each to every digit stored (17 significant digits show a Single's
    // last bit), and the word codes as their status: the recipes' are worked
    // out by the publishing, and a value of an id the catalogue lacks is not
    // published.
    const QString storedValues = Sql(QStringLiteral(
        "SELECT n.Id || ':' || n.Nutrient || '=' || ifnull(printf('%.17g', n.Value), 'status ' || n.Status) "
        "FROM DocNutrients n JOIN Documents d ON n.Id = d.ID JOIN Folders f ON d.FolderID = f.ID "
        "WHERE f.Name = 'Foods' AND n.Nutrient <> 0 "
        "AND n.Nutrient IN (SELECT id FROM Nutrients WHERE IsPublished) ORDER BY n.Id, n.Nutrient"));
    ASSERT_EQ(storedValues.count(QLatin1Char('\n')) + 1, 11235) << "the sample's foods' stored values";
    ASSERT_TRUE(storedValues.contains(QStringLiteral(":197=0.001300000003539025")))
        << "fluoride's 0.0013 mg among them";
    const int documentsBefore = Sql(QStringLiteral("SELECT COUNT(*) FROM Documents")).toInt();

    messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
    ASSERT_NO_FATAL_FAILURE(Publish());
    const QString source = QFileInfo(sample).absolutePath() + QStringLiteral("/Sample.KVS");
    ASSERT_TRUE(QFileInfo(source).isFile()) << "the data source is written beside the sample";
    ASSERT_GE(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("Sample successfully published."));

    messages.Clear();
    dialogs.Answer(source);
    window->Command(QStringLiteral("ImportDataSourceCmd"))->trigger();
    int asked = 0;
    for (const ScriptedMessages::Shown& shown : messages.Messages())
        if (TestSupport::Unwrapped(shown.mainInstruction).contains(QStringLiteral("(already in use)")))
            ++asked;
    EXPECT_EQ(asked, 1) << "Yes answered for all";
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(),
              QStringLiteral("Finished importing from Sample. %1 of the %1 foods were saved under other Ids: theirs "
                             "were already in use.")
                  .arg(foods));

    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM Documents")).toInt() - documentsBefore, foods);
    const QString imported = QStringLiteral("SELECT ID, CAST(SourceID2 AS INTEGER) AS Source FROM Documents "
                                            "WHERE ID > 0 AND SourceID2 IS NOT NULL AND SourceID2 <> ''");
    EXPECT_EQ(Sql(QStringLiteral("SELECT COUNT(*) FROM (%1) WHERE Source IN (%2)").arg(imported, published)).toInt(),
              foods)
        << "each published food came back once, under its own Id as its source";
    EXPECT_EQ(Sql(QStringLiteral(
                  "SELECT i.Source || ':' || n.Nutrient || '=' || ifnull(printf('%.17g', n.Value), 'status ' || n.Status) "
                  "FROM DocNutrients n JOIN (%1) i ON n.Id = i.ID JOIN Documents o ON o.ID = i.Source "
                  "JOIN Folders f ON o.FolderID = f.ID WHERE f.Name = 'Foods' AND n.Nutrient <> 0 "
                  "ORDER BY i.Source, n.Nutrient")
                  .arg(imported)),
              storedValues)
        << "each food's values as stored, to the last digit";
}

}  // namespace SampleDataSourceReimport
