// The checked list box of database objects and the nutrients list box.

#include "ListsFixture.h"

#include "controls/KVListModule.h"
#include "controls/NutrientsListBox.h"
#include "controls/kvObjectsSelListBox.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"

#include <QListWidget>
#include <QSignalSpy>

using namespace ListsTestSupport;

namespace {

class kvObjectsSelListBoxTest : public BoundListTest<kvObjectsSelListBox>
{
protected:
    void SetUp() override
    {
        BoundListTest::SetUp();
        BindWithFolders(12, 13);
    }
};

TEST_F(kvObjectsSelListBoxTest, ItemDataIsTheIdAsText)
{
    box->SetObjectType(KVListModule::kFilingFolders);
    box->SetDB(&control);
    ASSERT_EQ(box->ListCount(), 3);
    EXPECT_EQ(box->List(1), QStringLiteral("Meals"));
    EXPECT_EQ(box->ItemData(1), QStringLiteral("12"));
    EXPECT_EQ(box->Style(), 1);
}

TEST_F(kvObjectsSelListBoxTest, TicksRaiseItemCheckAndAreCounted)
{
    box->SetObjectType(KVListModule::kFilingFolders);
    box->SetDB(&control);
    QSignalSpy checks(box, &kvObjectsSelListBox::ItemCheck);
    box->SetSelected(1, true);
    box->InnerList()->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(checks.count(), 2);
    EXPECT_EQ(box->SelCount(), 2);
    box->SetSelected(1, false);
    EXPECT_EQ(checks.count(), 3);
    EXPECT_EQ(box->SelCount(), 1);
    EXPECT_TRUE(box->Selected(2));
    TestSupport::SaveScreenshot(&form, QStringLiteral("kvObjectsSelListBox-folders"));
}

TEST_F(kvObjectsSelListBoxTest, NoDatabaseLeavesTheListAsItWas)
{
    box->SetObjectType(KVListModule::kFilingFolders);
    box->SetDB(&control);
    DBCC unbound;
    box->SetDB(&unbound);
    EXPECT_EQ(box->ListCount(), 3);
    box->SetObjectType(KVListModule::kAllFolders);
    EXPECT_EQ(box->ListCount(), 3) << "a new type waits for a database";
    box->SetDB(&control);
    EXPECT_EQ(box->ListCount(), 5);
}

TEST_F(kvObjectsSelListBoxTest, ARefillWithNoCurrentItemLeavesNone)
{
    box->SetObjectType(KVListModule::kFilingFolders);
    box->SetDB(&control);
    box->SetSelected(1, true);
    box->SetDB(&control);
    EXPECT_EQ(box->ListIndex(), -1);
    EXPECT_TRUE(box->Selected(1)) << "folders are updated in place";
}

TEST_F(kvObjectsSelListBoxTest, TemplatesAreListedByTheirIds)
{
    box->SetDB(&control);
    box->SetObjectType(KVListModule::kDocumentTemplates);
    EXPECT_EQ(box->ListCount(), 7) << "a template of every kind of document";
    EXPECT_EQ(box->ItemData(0), QStringLiteral("1"));
    EXPECT_EQ(box->SelCount(), 0);
}

TEST_F(kvObjectsSelListBoxTest, DataSourcesOfACountryKeepTheirTicks)
{
    InstallSource(2000, QStringLiteral("Own foods"));
    InstallSource(900, QStringLiteral("Old foods"));
    box->SetCountry(61);
    box->SetObjectType(KVListModule::kDataSources);
    EXPECT_EQ(box->ListCount(), 0) << "nothing before a database";
    box->SetDB(&control);
    ASSERT_EQ(box->ListCount(), 1);
    EXPECT_EQ(box->ItemData(0), QStringLiteral("2000"));
    box->SetSelected(0, true);
    box->SetCountry(0);
    EXPECT_EQ(box->ListCount(), 2);
    for (int16_t i = 0; i < box->ListCount(); ++i)
        EXPECT_EQ(box->Selected(i), box->ItemData(i) == QStringLiteral("2000")) << i;
}

// ---- Nutrients list --------------------------------------------------------------------

class NutrientsListBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        catalogue = std::make_shared<Nutrients>();
        bool quickload = false;
        catalogue->Init(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"), quickload);
        form.resize(240, 300);
        box = new NutrientsListBox(&form);
        box->Move(0, 0, 3600, 4500);
        box->SetCatalogue(catalogue);
    }

    std::shared_ptr<Nutrients> catalogue;
    QWidget form;
    NutrientsListBox* box = nullptr;
};

TEST_F(NutrientsListBoxTest, EveryEntryInDisplayOrder)
{
    box->SetDataSource(QStringLiteral("Doc"));
    const int n = catalogue->Count();
    ASSERT_GT(n, 3);
    ASSERT_EQ(box->ListCount(), n);
    bool notEnabledListed = false;
    for (int16_t i = 0; i < n; ++i) {
        EXPECT_EQ(box->InnerList()->item(i)->text(), catalogue->items(i)->ShortName) << i;
        notEnabledListed = notEnabledListed || !catalogue->items(i)->IsEnabledForDB;
    }
    EXPECT_TRUE(notEnabledListed);
    box->SetListIndex(2);
    EXPECT_EQ(box->nutrient(), catalogue->items(2)->ID);
    TestSupport::SaveScreenshot(&form, QStringLiteral("NutrientsListBox"));
}

TEST_F(NutrientsListBoxTest, NothingWithoutADataSourceOrACatalogue)
{
    box->SetDataSource(QString());
    EXPECT_EQ(box->ListCount(), 0);
    box->SetDataSource(QStringLiteral("Doc"));
    box->SetCatalogue(nullptr);
    box->SetDataSource(QStringLiteral("Doc"));
    EXPECT_EQ(box->ListCount(), 0) << "the same name refills";
    EXPECT_EQ(TestSupport::ErrorOf([&] { (void)box->nutrient(); }), 381);
}

}  // namespace
