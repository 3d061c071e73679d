// The data publisher's data source of a food database's foods.

#include "publishing/DataPublisherWiz.h"

#include "core/ProgressMod.h"
#include "data/DBClass.h"
#include "data/kvsdrv.h"
#include "db/MyDatabase.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kProtein = 3;

class DataPublisherWizTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        // Flour (a food with its values), Bread (a recipe of 300 g of flour
        // making 600 g), a food record (type 2), a food in Deleted Items.
        const QString path =
            TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("publisher"), [](MyDatabase& f) {
                f.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (10, 'Foods')"));
                f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, Description, FolderID, "
                                         "BasedOnTemplateID, DocType, Icon, CalcMethod, ServeValue, VolumeML, "
                                         "VolumeG, IsLiquid, DefaultMeasure) VALUES "
                                         "(100, 'Flour', '', 10, 1, 1, 1, 0, 30, 100, 55, 0, 'cup'), "
                                         "(101, 'Bread', '', 10, 2, 1, 2, 0, NULL, NULL, NULL, 0, NULL), "
                                         "(102, 'Old flour', '', 2, 1, 1, 1, 0, NULL, NULL, NULL, 0, NULL)"));
                f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                         "VALUES (6, 'Food Record', 3, 6, 2), (103, 'Diary', 10, 6, 2)"));
                f.Execute(QStringLiteral("INSERT INTO DocNutrients VALUES (100, 3, 10, NULL, NULL)"));
                f.Execute(QStringLiteral("INSERT INTO Nutrients (id, Name, IsEnabledForEdit) VALUES (3, 'Protein', -1)"));
            });
        ASSERT_TRUE(db.OpenDB2(path));
    }
    void TearDown() override
    {
        db.CloseDB();
        DatabaseTools::DataPublisherOpener::Set({});
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    DBClass db;
};

TEST_F(DataPublisherWizTest, BuildsAVersion6SourceOfTheFoodDocumentsPer100Grams)
{
    DataPublisherWiz publisher;
    std::shared_ptr<kvsdrv> kvs;
    publisher.BuildKVS(db, kvs);
    ASSERT_NE(kvs, nullptr);
    EXPECT_FALSE(publisher.IsCancelled());
    EXPECT_TRUE(kvs->IsFileVersion6());
    // Its indexes are sorted as it is written, as the food database does.
    const QString path = TestSupport::TempFolder() + QStringLiteral("/publisher-built.kvs");
    ASSERT_TRUE(kvs->WriteFile(path));
    kvs = std::make_shared<kvsdrv>();
    kvs->Init(path, true);
    EXPECT_EQ(kvs->Count(), 2) << "Flour and Bread: no food record, nothing deleted";
    EXPECT_EQ(kvs->NutVal2(nullptr, 100, kProtein), 10.0f);
    EXPECT_EQ(kvs->NutVal2(nullptr, 100, 0), 100.0f) << "per 100 g";
    EXPECT_EQ(kvs->FoodName(101), QStringLiteral("Bread"));
    EXPECT_FALSE(kvs->Exists(102));
    EXPECT_FALSE(kvs->Exists(103));
    int32_t position = -1;
    bool found = false;
    kvs->FindByID(100, position, found);
    ASSERT_TRUE(found);
    EXPECT_EQ(kvs->ServeWeightAt(position), 30.0f);
    EXPECT_EQ(kvs->VolumeWeightAt(position), 55.0f);
}

// A progress window whose user presses Cancel after the first food.
class CancellingSink : public ProgressMod::Sink
{
public:
    void Show(int32_t, const QString&, QWidget*, bool, bool cancellable) override { offered = cancellable; }
    void Step(int32_t, const QString&) override { ++steps; }
    void Hide() override {}
    void SetText(const QString&) override {}
    void SetMaximum(int32_t) override {}
    void SetValue(int32_t) override {}
    void Start() override {}
    void Refresh() override {}
    bool Cancelled() const override { return steps >= 1; }
    bool Loaded() const override { return true; }
    bool offered = false;
    int steps = 0;
};

TEST_F(DataPublisherWizTest, CancellingTheBuildHandsBackNothing)
{
    CancellingSink sink;
    ProgressMod::SetSink(&sink);
    DataPublisherWiz publisher;
    std::shared_ptr<kvsdrv> kvs;
    publisher.BuildKVS(db, kvs);
    ProgressMod::SetSink(nullptr);
    EXPECT_TRUE(sink.offered) << "the window offers Cancel";
    EXPECT_EQ(sink.steps, 1);
    EXPECT_TRUE(publisher.IsCancelled());
    EXPECT_EQ(kvs, nullptr);
}

TEST_F(DataPublisherWizTest, StartUpRegistersItAsTheFoodDatabasesPublisher)
{
    EXPECT_FALSE(DatabaseTools::DataPublisherOpener::IsSet());
    DataPublisherWiz::Register();
    EXPECT_NE(dynamic_cast<DataPublisherWiz*>(DatabaseTools::DataPublisherOpener::Open().get()), nullptr);
}

TEST_F(DataPublisherWizTest, ThePublishingWizardIsNotAvailableYet)
{
    DataPublisherWiz().PublishData(db, false);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(QString(messages.Last().mainInstruction).replace(QLatin1Char('\r'), QLatin1Char(' ')),
              DatabaseTools::NotAvailableText(QStringLiteral("The data-source publishing wizard")));
}

}  // namespace
