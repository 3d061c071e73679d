// The overrides pane shows the open document's overrides and holds none of
// its own: a value typed into its grid is the open document's, a value the
// open document is given shows in the grid, a second pane on the same
// document shows the same values, and a load fills the open document.

#include "CatalogueIds.h"
#include "core/VariantArray.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/OpenDocument.h"
#include "panes/OverridesFixture.h"
#include "nutrition/CalcFunctions.h"

#include <QLineEdit>
#include <QTest>

namespace {

using CalcFunctions::kUnknown;
using CatalogueIds::kIron;
using CatalogueIds::kProtein;

class OverridesViewTest : public TestSupport::OverridesFixture
{
protected:
    void SetUp() override
    {
        OverridesFixture::SetUp();
        window.show();
        ASSERT_GT(RowOf(kProtein), 0);
    }
    OpenDocument& Open() { return host->Doc()->Open(); }
    QString Shown(int32_t id) { return Grid().TextMatrix(RowOf(id), Overrides::kOverrideCol); }
};

TEST_F(OverridesViewTest, ATypedOverrideIsTheOpenDocumentsAndNoneIsThePanes)
{
    Select(kProtein, Overrides::kOverrideCol);
    QTest::keyClicks(pane->ui().Grid, QStringLiteral("7.5"));
    ASSERT_TRUE(pane->IsEditing());
    QTest::keyClick(pane->ui().CellEditor, Qt::Key_Return);
    EXPECT_EQ(Open().OverrideValue(kProtein), 7.5f);
    EXPECT_EQ(Open().OverrideCount(), 1);

    // Given to the open document, a value shows once the pane refills.
    Open().SetOverrideValue(kIron, 3.0f);
    Open().SetOverrideNote(kIron, QStringLiteral("assayed"));
    pane->RefreshGrid();
    EXPECT_EQ(Shown(kIron), QStringLiteral("3"));
    EXPECT_EQ(pane->NutrientNote(kIron), QStringLiteral("assayed"));
    EXPECT_EQ(pane->Count(), 2);

    // A second pane on the document shows the same values without loading.
    auto* second = new Overrides(&window);
    second->SetDataSource(QStringLiteral("doc"));
    EXPECT_EQ(second->NutrientValue(kProtein, -1.0f), 7.5f);
    EXPECT_EQ(second->NutrientValue(kProtein, 200.0f), 15.0f);
    second->SetNutrientValue(kProtein, -1.0f, kUnknown);
    EXPECT_EQ(pane->NutrientValue(kProtein, -1.0f), kUnknown);
    EXPECT_EQ(Open().OverrideCount(), 1);

    // The stored value is the open document's.
    pane->Update(host, true, false);
    const VariantArray ids = host->DataProperty(u"Overrides").value<VariantArray>().At(1).value<VariantArray>();
    ASSERT_EQ(ids.UBound(), 2);
    EXPECT_EQ(ids.At(1).toInt(), 0) << "the basis weight, first in the catalogue";
    EXPECT_EQ(ids.At(2).toInt(), kIron);
}

// Loading the document's stored value fills the open document, which the
// grid then shows; loading an empty one leaves none.
TEST_F(OverridesViewTest, LoadingFillsTheOpenDocument)
{
    pane->SetNutrientValue(kProtein, -1.0f, 2.0f);
    OpenDocument stored(*host->Doc());
    stored.SetOverrideValue(kIron, 4.0f);
    host->SetDataProperty(QStringLiteral("Overrides"), stored.OverridesValue());
    pane->Update(host, false, false);
    EXPECT_EQ(Open().OverrideValue(kIron), 4.0f);
    EXPECT_EQ(Open().OverrideValue(kProtein), kUnknown);
    EXPECT_EQ(Shown(kIron), QStringLiteral("4"));
    host->SetDataProperty(QStringLiteral("Overrides"), QVariant());
    pane->Update(host, false, false);
    EXPECT_EQ(Open().OverrideCount(), 0);
    EXPECT_EQ(pane->Count(), 0);
    EXPECT_TRUE(Shown(kIron).isEmpty());
}

}  // namespace
