// The checked list box of database objects and the nutrients list box.

#include "ListsFixture.h"

#include "controls/KVListModule.h"
#include "controls/NutrientsListBox.h"
#include "controls/kvObjectsSelListBox.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"
#include "support/SqliteCli.h"

#include <QListWidget>
#include <QTest>
#include <QRegularExpression>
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
        // The entry at its place, by its short name or, where that is
        // shorthand, its name (the next test's table says which).
        const nutrient& entry = *catalogue->items(i);
        EXPECT_EQ(box->InnerList()->item(i)->data(Qt::UserRole).toInt(), entry.ID) << i;
        const QString shown = box->InnerList()->item(i)->text();
        EXPECT_TRUE(shown == entry.ShortName || shown == entry.name) << i << ": " << shown.toStdString();
        notEnabledListed = notEnabledListed || !catalogue->items(i)->IsEnabledForDB;
    }
    EXPECT_TRUE(notEnabledListed);
    box->SetListIndex(2);
    EXPECT_EQ(box->nutrient(), catalogue->items(2)->ID);
    TestSupport::SaveScreenshot(&form, QStringLiteral("NutrientsListBox"));
}

// The shipped catalogue's entries as the shown list names them: by the
// name where the short name is shorthand (a fatty acid's code, a cut word,
// words run together), else by the short name, as the stored definitions
// give them. Clicking a
// line picks that entry; a line wider than the list has its whole text in
// its tooltip.
TEST_F(NutrientsListBoxTest, TheShownListNamesAnEntryByItsShortNameOrWhereThatIsShorthandByItsName)
{
    const struct {
        int32_t id;
        const char* column;  // of the catalogue's Nutrients table
    } cases[] = {
        {95, "Name"},         // F18D2N6, linoleic
        {105, "Name"},        // F22D6N3, docosahexaenoic (DHA)
        {1035, "Name"},       // N6, "N6 Fatty Acids"
        {2, "ShortName"},     // Energy
        {4, "ShortName"},     // Fat, a word of "Total fat"
        {20, "Name"},         // Vit.C, a cut word
        {180, "Name"},        // Thre, a cut word
        {116, "ShortName"},   // Raffinose DP3: digits, but the name itself
        {264, "Name"},        // Omega3, its name spelt "Omega 3"
    };
    box->SetDataSource(QStringLiteral("Doc"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QListWidget* list = box->InnerList();
    for (const auto& c : cases) {
        const QString expected = TestSupport::SqliteCli(
            QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"),
            QStringLiteral("SELECT %1 FROM Nutrients WHERE ID = %2").arg(QLatin1String(c.column)).arg(c.id));
        ASSERT_FALSE(expected.isEmpty()) << c.id;
        ASSERT_FALSE(expected.startsWith(QLatin1Char('<'))) << expected.toStdString();
        QListWidgetItem* shown = nullptr;
        for (int row = 0; row < list->count() && !shown; ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == c.id)
                shown = list->item(row);
        ASSERT_NE(shown, nullptr) << c.id << " is listed";
        EXPECT_EQ(shown->text(), expected) << c.id;
        list->scrollToItem(shown);
        const QRect line = list->visualItemRect(shown);
        ASSERT_TRUE(list->viewport()->rect().contains(line.center())) << c.id;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, line.center());
        EXPECT_EQ(box->nutrient(), c.id);
        const bool fits = list->fontMetrics().horizontalAdvance(expected) <= list->viewport()->width() - line.left();
        if (!fits)
            EXPECT_EQ(shown->toolTip(), expected) << c.id;
    }
    TestSupport::SaveScreenshot(&form, QStringLiteral("NutrientsListBox-names"));
}

// A name cut at the edge of a narrow list has its whole text in its
// tooltip; widened, the list needs none.
TEST_F(NutrientsListBoxTest, ANameWiderThanTheListHasItsWholeTextInItsTooltip)
{
    box->SetDataSource(QStringLiteral("Doc"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QListWidget* list = box->InnerList();
    QListWidgetItem* dha = nullptr;
    for (int row = 0; row < list->count() && !dha; ++row)
        if (list->item(row)->data(Qt::UserRole).toInt() == 105)
            dha = list->item(row);
    ASSERT_NE(dha, nullptr);
    box->Move(0, 0, 1200, 4500);
    EXPECT_EQ(dha->toolTip(), dha->text()) << "cut at 80 px";
    form.resize(1000, 300);
    box->Move(0, 0, 14000, 4500);
    EXPECT_TRUE(dha->toolTip().isEmpty()) << "whole at 930 px";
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
