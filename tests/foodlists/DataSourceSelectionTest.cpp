// The choice of data sources a food search covers, as the food picker and
// the query pane keep it: restored per section, stored at each change and
// handed to the food list as its data-source ids and exclusion bits.

#include "foodlists/DataSourceSelection.h"

#include "controls/DBCC.h"
#include "controls/DatasourceSelListBox2.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/DataSources.h"
#include "data/KvsTestFiles.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "foodlists/FoodList2.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/GridView.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/TempSettings.h"
#include "support/TempSourceFolders.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

class DataSourceSelectionTest : public ::testing::Test
{
protected:
    static constexpr int32_t kDocuments = DataSourceSelection::kExcludeDatabaseDocuments;
    static constexpr int32_t kSourceFoods = DataSourceSelection::kExcludeDataSourceFoods;

    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        root = TestSupport::TempFolder() + QStringLiteral("/selection-sources");
        QDir(root).removeRecursively();
        QDir().mkpath(root + QStringLiteral("/program"));
        QDir().mkpath(root + QStringLiteral("/shared"));
        DataSources::SetFolders(std::make_shared<TestSupport::TempSourceFolders>(root));
        Server::Instance().Refresh();
    }
    void TearDown() override
    {
        hosts.clear();
        for (auto& control : controls)
            control->SetDBClass(nullptr);
        for (auto& db : databases)
            db->CloseDB();
        DataSources::SetFolders(nullptr);
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    void Install(int32_t id)
    {
        kvsdrv drv;
        KvsTestFiles::NewDriver(drv, false);
        drv.SetID(id);
        drv.SetName(QStringLiteral("Source %1").arg(id));
        drv.Alloc(1);
        KvsTestFiles::PutFood(drv, 0, QStringLiteral("Milk"), 1);
        ASSERT_TRUE(drv.WriteFile(root + QStringLiteral("/shared/") + QString::number(id) + QStringLiteral(".kvs")));
        Server::Instance().Refresh();
    }

    // A database whose properties choose these sources for food selection.
    DBCC* Database(const QVector<int32_t>& defaults)
    {
        auto db = std::make_shared<DBClass>();
        EXPECT_TRUE(db->OpenDB2(TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("selection"))));
        for (const int32_t id : defaults)
            db->DB()->Execute(QStringLiteral("INSERT INTO SelectFromDataSources VALUES (?, 'Chosen', -1)"),
                              QVariantList{id});
        auto control = std::make_unique<DBCC>();
        control->SetDBClass(db);
        databases.push_back(db);
        controls.push_back(std::move(control));
        return controls.back().get();
    }

    // A host on the database with its food list and the selection opened.
    struct Host {
        QWidget form;
        FoodList2* list = nullptr;
        DataSourceSelection* selection = nullptr;
        QList<int32_t> Checked() const
        {
            QList<int32_t> ids;
            DatasourceSelListBox2* box = selection->DataSources();
            for (int32_t i = 0; i < box->ListCount(); ++i)
                if (box->Selected(i))
                    ids.append(box->ItemData(i));
            return ids;
        }
        int32_t Exclude() const { return list->SearchExcludeStatusSettings(); }
        // Unchecks (or checks) an item as a click on its box does.
        void Check(int32_t id, bool on)
        {
            DatasourceSelListBox2* box = selection->DataSources();
            for (int32_t i = 0; i < box->ListCount(); ++i)
                if (box->ItemData(i) == id)
                    box->SetSelected(i, on);
        }
    };
    Host& Open(DBCC* dbcc, const DataSourceSelection::Options& options)
    {
        auto host = std::make_unique<Host>();
        host->list = new FoodList2(&host->form);
        host->list->SetDatabaseControl(dbcc);
        host->selection = new DataSourceSelection(options, &host->form);
        host->selection->Open(dbcc, host->list);
        hosts.push_back(std::move(host));
        return *hosts.back();
    }
    static bool Stored(DBCC* dbcc, const QString& section, const QString& key, bool defaultValue)
    {
        return dbcc->DBClass()->GetUserSettingBoolean(section, key, defaultValue);
    }

    TestSupport::TempSettings settings;
    QString root;
    std::vector<std::shared_ptr<DBClass>> databases;
    std::vector<std::unique_ptr<DBCC>> controls;
    std::vector<std::unique_ptr<Host>> hosts;
};

const DataSourceSelection::Options kMeasure = DataSourceSelection::ForFoodPicker(QStringLiteral("MEASURE"));
const DataSourceSelection::Options kOverride = DataSourceSelection::ForFoodPicker(QStringLiteral("OVERRIDE32"));
const DataSourceSelection::Options kQuery = DataSourceSelection::ForQueryPane();

TEST_F(DataSourceSelectionTest, FirstUseChecksTheDefaultsAndLeavesTheDatabaseOut)
{
    for (const int32_t id : {11, 12, 13})
        ASSERT_NO_FATAL_FAILURE(Install(id));
    DBCC* dbcc = Database({11, 13});
    for (const auto& options : {kMeasure, kQuery}) {
        SCOPED_TRACE(options.listSection.toStdString());
        Host& host = Open(dbcc, options);
        EXPECT_EQ(host.Checked(), (QList<int32_t>{11, 13}));
        EXPECT_FALSE(host.selection->CheckLocalData()->isChecked());
        EXPECT_EQ(host.list->DataSourceIDs(), (QVector<int32_t>{0, 11, 13}));
        EXPECT_EQ(host.Exclude(), kDocuments);
        EXPECT_FALSE(Stored(dbcc, options.listSection, QStringLiteral("FirstUse"), true));
    }
}

TEST_F(DataSourceSelectionTest, ASourceTheUserTicksIsTickedTheNextTime)
{
    for (const int32_t id : {11, 12})
        ASSERT_NO_FATAL_FAILURE(Install(id));
    DBCC* dbcc = Database({11});
    Host& first = Open(dbcc, kQuery);
    DatasourceSelListBox2* box = first.selection->DataSources();
    first.form.resize(300, 200);
    box->Move(0, 0, 3000, 2000);
    first.form.show();
    int32_t row = -1;
    for (int32_t i = 0; i < box->ListCount(); ++i)
        if (box->ItemData(i) == 12)
            row = i;
    ASSERT_GE(row, 0);
    const QRect rect = box->Grid()->visualRect(box->Grid()->model()->index(row, 0));
    QTest::mouseClick(box->Grid()->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 6, rect.center().y()));
    EXPECT_EQ(first.Checked(), (QList<int32_t>{11, 12}));
    EXPECT_TRUE(Stored(dbcc, QStringLiteral("Query\\DSList"), QStringLiteral("12"), false));

    Host& again = Open(dbcc, kQuery);
    EXPECT_EQ(again.Checked(), (QList<int32_t>{11, 12}));
}

TEST_F(DataSourceSelectionTest, AllUncheckedStaysUncheckedWhenReopened)
{
    for (const int32_t id : {11, 12})
        ASSERT_NO_FATAL_FAILURE(Install(id));
    DBCC* dbcc = Database({11, 12});
    Host& first = Open(dbcc, kMeasure);
    first.Check(11, false);
    first.Check(12, false);
    EXPECT_EQ(first.Exclude(), kDocuments | kSourceFoods);

    Host& again = Open(dbcc, kMeasure);
    EXPECT_TRUE(again.Checked().isEmpty());
    EXPECT_FALSE(Stored(dbcc, kMeasure.listSection, QStringLiteral("FirstUse"), true));
    EXPECT_EQ(again.Exclude() & kSourceFoods, kSourceFoods);
    // The box cleared and nothing checked: neither documents nor data-source foods.
    EXPECT_EQ(again.Exclude(), kDocuments | kSourceFoods);
    EXPECT_EQ(again.list->DataSourceIDs(), (QVector<int32_t>{0}));
}

TEST_F(DataSourceSelectionTest, WithNoSourceInstalledTheFirstUseGoesOn)
{
    DBCC* dbcc = Database({11});
    Host& host = Open(dbcc, kQuery);
    EXPECT_EQ(host.selection->DataSources()->ListCount(), 0);
    EXPECT_TRUE(Stored(dbcc, kQuery.listSection, QStringLiteral("FirstUse"), true));
    EXPECT_EQ(host.Exclude(), kDocuments | kSourceFoods);
}

TEST_F(DataSourceSelectionTest, ASourceInstalledAfterTheChoiceStartsUnchecked)
{
    for (const int32_t id : {11, 12})
        ASSERT_NO_FATAL_FAILURE(Install(id));
    DBCC* dbcc = Database({11, 12, 14});
    Open(dbcc, kQuery);
    ASSERT_NO_FATAL_FAILURE(Install(14));
    Host& again = Open(dbcc, kQuery);
    EXPECT_EQ(again.selection->DataSources()->ListCount(), 3);
    EXPECT_EQ(again.Checked(), (QList<int32_t>{11, 12}));
}

TEST_F(DataSourceSelectionTest, EachPickerKeyKeepsItsOwnChoiceAndBoxPerDatabase)
{
    for (const int32_t id : {11, 12})
        ASSERT_NO_FATAL_FAILURE(Install(id));
    DBCC* first = Database({11});
    Host& measure = Open(first, kMeasure);
    measure.selection->SelectAllDataSources();
    measure.selection->CheckLocalData()->click();
    EXPECT_EQ(measure.Exclude(), 0);

    Host& override32 = Open(first, kOverride);
    EXPECT_EQ(override32.Checked(), (QList<int32_t>{11}));
    EXPECT_FALSE(override32.selection->CheckLocalData()->isChecked());
    EXPECT_TRUE(Stored(first, QStringLiteral("GetFood\\MEASURE\\DSList"), QStringLiteral("12"), false));
    EXPECT_FALSE(Stored(first, QStringLiteral("GetFood\\OVERRIDE32\\DSList"), QStringLiteral("12"), true));
    EXPECT_TRUE(Stored(first, QStringLiteral("GetFood\\OVERRIDE32\\DSList"), QStringLiteral("11"), false));
    EXPECT_FALSE(Stored(first, QStringLiteral("GetFood\\MEASURE"), QStringLiteral("FLSearchExclLocal"), true));
    EXPECT_TRUE(Stored(first, QStringLiteral("GetFood\\OVERRIDE32"), QStringLiteral("FLSearchExclLocal"), true));

    Host& reopened = Open(first, kMeasure);
    EXPECT_EQ(reopened.Checked(), (QList<int32_t>{11, 12}));
    EXPECT_TRUE(reopened.selection->CheckLocalData()->isChecked());
    // Another database starts from its own defaults, its box cleared.
    Host& other = Open(Database({12}), kMeasure);
    EXPECT_EQ(other.Checked(), (QList<int32_t>{12}));
    EXPECT_FALSE(other.selection->CheckLocalData()->isChecked());
}

TEST_F(DataSourceSelectionTest, TheQueryPaneKeepsItsSourcesPerDatabaseAndItsBoxPerUser)
{
    for (const int32_t id : {11, 12})
        ASSERT_NO_FATAL_FAILURE(Install(id));
    DBCC* first = Database({11});
    Host& query = Open(first, kQuery);
    query.Check(12, true);
    query.selection->CheckLocalData()->click();
    EXPECT_TRUE(Stored(first, QStringLiteral("Query\\DSList"), QStringLiteral("12"), false));
    EXPECT_FALSE(Win32API::GetBoolSetting(QStringLiteral("Query"), QStringLiteral("FLSearchExclLocal"), true));

    Host& other = Open(Database({12}), kQuery);
    EXPECT_EQ(other.Checked(), (QList<int32_t>{12}));
    EXPECT_TRUE(other.selection->CheckLocalData()->isChecked());
    EXPECT_EQ(other.Exclude(), 0);
}

TEST_F(DataSourceSelectionTest, TheMenuCommands)
{
    for (const int32_t id : {11, 12})
        ASSERT_NO_FATAL_FAILURE(Install(id));
    Host& host = Open(Database({12}), kQuery);
    host.selection->SelectAll()->trigger();
    EXPECT_EQ(host.Checked(), (QList<int32_t>{11, 12}));
    EXPECT_EQ(host.list->DataSourceIDs(), (QVector<int32_t>{0, 11, 12}));
    host.selection->SelectNone()->trigger();
    EXPECT_TRUE(host.Checked().isEmpty());
    EXPECT_EQ(host.Exclude() & kSourceFoods, kSourceFoods);
    host.selection->SelectDefault()->trigger();
    EXPECT_EQ(host.Checked(), (QList<int32_t>{12}));
    EXPECT_EQ(host.Exclude() & kSourceFoods, 0);
    EXPECT_EQ(host.selection->DataSources()->ListIndex(), 0);

    // A database that chooses no source for food selection.
    Host& none = Open(Database({}), kQuery);
    none.selection->SelectAll()->trigger();
    none.selection->SelectDefault()->trigger();
    EXPECT_TRUE(none.Checked().isEmpty());
    EXPECT_EQ(none.Exclude() & kSourceFoods, kSourceFoods);
}

TEST_F(DataSourceSelectionTest, CaptionsAndTheMenuCornerOfEachHost)
{
    struct Case {
        DataSourceSelection::Options options;
        const char* check;
        const char* button;
        const char* label;
        QStringList menu;
        bool inFrame;
    };
    const Case cases[] = {
        {kMeasure, "Also show foods/recipes in this database", "&Select Data Sources >", "Search these data sources:",
         {"&Default", "&All", "&None"}, false},
        {kQuery, "Show documents from this database", "&Select Data Sources", "Search In:", {"Default", "All", "None"},
         true},
    };
    for (const Case& c : cases) {
        QWidget form;
        QWidget frame(&form);
        frame.setGeometry(30, 40, 300, 100);
        DataSourceSelection selection(c.options, &form);
        EXPECT_EQ(selection.CheckLocalData()->text(), QString::fromUtf8(c.check));
        EXPECT_EQ(selection.SelectCmd()->text(), QString::fromUtf8(c.button));
        EXPECT_EQ(selection.ListLabel()->text(), QString::fromUtf8(c.label));
        QStringList menu;
        for (QAction* action : {selection.SelectDefault(), selection.SelectAll(), selection.SelectNone()})
            menu.append(action->text());
        EXPECT_EQ(menu, c.menu);
        selection.SelectCmd()->setParent(&frame);
        selection.SelectCmd()->setGeometry(10, 5, 100, 20);
        EXPECT_EQ(selection.PopupPosition(), c.inFrame ? QPoint(140, 45) : QPoint(110, 5));
    }
}

}  // namespace
