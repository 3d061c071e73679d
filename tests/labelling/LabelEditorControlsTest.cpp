// The small controls of the label editor on a document of a real database:
// the label groups and characterising ingredients lists and the label
// nutrient pickers.

#include "LabelOptionsFixture.h"

#include "core/TextDictionary.h"
#include "data/DBClass.h"
#include "docmodel/DocumentClass.h"
#include "labelling/CharacterisingIngredients.h"
#include "labelling/CrossContactUC.h"
#include "labelling/LabelGroupsCtl.h"
#include "labelling/LabelNutrientsLB.h"
#include "labelling/LabelNutrientsTreeView.h"
#include "nutrition/Composition.h"
#include "nutrition/IList.h"
#include "nutrition/NutList.h"
#include "nutrition/Nutrients.h"
#include "nutrition/nutrient.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <vector>

namespace LabellingTest {

// Drives the small lists and the tree of the label editor by simulated clicks and keys, then
// compares the rows they show with what they write to the document. The fixture supplies the
// document, a host window for the controls and helpers that build offered ingredients and stored
// names. A typical test stores names, fills a control with SetList, acts on a row and reads the
// document back. The picker fixture derived from it first reshapes seven nutrients of the
// database's catalogue into a small known tree. Each SetUp runs its base first, because the
// document and the database must be there before anything else.
class LabelEditorControls : public LabelOptionsTest
{
protected:
    void SetUp() override
    {
        LabelOptionsTest::SetUp();
        host.resize(400, 300);
    }

    DocumentClass& Doc() { return *Host().Doc(); }

    // An ingredient list offering these names, each its own group when one
    // is given; the heavier first.
    static void Offer(IList& list, const std::vector<std::pair<QString, QString>>& names)
    {
        // The weights fall by 10 from 100, so four names get 100, 90, 80 and 70, and ordering by
        // weight gives the order of the call. The eleventh name would already weigh 0.
        float weight = 100.0f;
        for (const auto& [name, group] : names) {
            auto c = std::make_shared<Composition>();
            c->SetWeight(weight);
            weight -= 10.0f;
            c->IList()->SetDeclarationName(name);
            c->IList()->SetIngredientType(IList::kSimpleIngredient);
            c->IList()->SetDeclarationGroup(group);
            list.AddIngredient(c);
        }
    }

    // Key and text are the same, so a test can compare Keys() directly with the names shown in a
    // list.
    static TextDictionary Names(const QStringList& names)
    {
        TextDictionary d;
        for (const QString& name : names)
            d.Add(name, name);
        return d;
    }

    // Clicks the check box of a list row.
    static void ClickCheck(QListWidget* list, int row)
    {
        // The rectangle is in viewport coordinates, so the click must go to the viewport and not
        // to the list itself. The point lies 3 pixels in plus half the indicator's width: an
        // indicator of 13 pixels gives left + 3 + 6. A click further right would land on the text
        // and leave the tick alone.
        const QRect rect = list->visualItemRect(list->item(row));
        const int box = list->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(rect.left() + 3 + box / 2, rect.center().y()));
    }

    // Parent of the controls the tests make with new; it deletes them with itself, so no test
    // frees them.
    QWidget host;
};

// ---- Label groups and characterising ingredients ------------------------------------

TEST_F(LabelEditorControls, GroupsTickThePluralOfferedAndATickStoresTheWholeSetInListOrder)
{
    auto* groups = new LabelGroupsCtl(&host);
    groups->Move(0, 0, 3000, 3000);
    host.show();
    IList list;
    Offer(list, {{QStringLiteral("Carrot"), QStringLiteral("Vegetable")}, {QStringLiteral("Apple"), QStringLiteral("Fruit")}});
    Doc().SetIngredientGroups(Names({QStringLiteral("Vegetables")}));
    // The spy is connected before SetList, so a signal raised by the filling itself would be
    // counted.
    QSignalSpy changed(groups, &LabelGroupsCtl::Changed);
    groups->SetList(list, Doc());
    // The stored plural does two things: it ticks the offered singular "Vegetable", and it keeps a
    // ticked row of its own at the end, because no offered name equals it.
    EXPECT_EQ(groups->Texts(), (QStringList{"Vegetable", "Fruit", "Vegetables"}));
    EXPECT_EQ(groups->Ticks(), (QList<bool>{true, false, true}));
    EXPECT_EQ(groups->List()->currentRow(), -1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(Doc().IngredientGroups().Keys(), QStringList{"Vegetables"}) << "filling writes nothing";
    TestSupport::SaveScreenshot(&host, QStringLiteral("LabelGroupsCtl"));

    // One tick writes the set of all ticked rows. "Vegetable" was ticked by the plural but not
    // stored until now, so it goes in together with "Fruit", in the order of the rows and not of
    // the clicks.
    ClickCheck(groups->List(), 1);
    EXPECT_EQ(Doc().IngredientGroups().Keys(), (QStringList{"Vegetable", "Fruit", "Vegetables"}));
    // At least one, not exactly one: the click may also move the current row, and that alone
    // raises Changed too.
    EXPECT_GE(changed.count(), 1);

    // Unticking a name the ingredients no longer offer takes it out at once.
    ClickCheck(groups->List(), 2);
    EXPECT_EQ(Doc().IngredientGroups().Keys(), (QStringList{"Vegetable", "Fruit"}));
}

// Matching ignores case, so "FRUIT" counts as the offered "Fruit" and adds no third row, unlike a
// plural, which does get one.
TEST_F(LabelEditorControls, ANameDifferingOnlyInCaseTicksTheOfferedNameOnce)
{
    IList list;
    Offer(list, {{QStringLiteral("Carrot"), QStringLiteral("Vegetable")}, {QStringLiteral("Apple"), QStringLiteral("Fruit")}});
    Doc().SetIngredientGroups(Names({QStringLiteral("FRUIT")}));
    LabelGroupsCtl groups;
    groups.SetList(list, Doc());
    EXPECT_EQ(groups.Texts(), (QStringList{"Vegetable", "Fruit"}));
    EXPECT_EQ(groups.Ticks(), (QList<bool>{false, true}));

    bool allForms = false;
    Doc().SetBaseCharacterisingIngredients(Names({QStringLiteral("carrot")}));
    CharacterisingIngredients ingredients;
    ingredients.SetList(list, Doc());
    EXPECT_EQ(ingredients.Texts(), (QStringList{"Carrot", "Apple"}));
    EXPECT_EQ(ingredients.Ticks(), (QList<bool>{true, false}));
    // The list shows the offered spelling "Carrot", while the document keeps its own "carrot":
    // filling reads the document and does not normalise it.
    EXPECT_EQ(Doc().BaseCharacterisingIngredients(allForms).Keys(), QStringList{"carrot"});
}

TEST_F(LabelEditorControls, NothingOfferedAndNothingStoredGivesAnEmptyList)
{
    IList list;
    LabelGroupsCtl groups;
    CharacterisingIngredients ingredients;
    QSignalSpy changed(&groups, &LabelGroupsCtl::Changed);
    groups.SetList(list, Doc());
    ingredients.SetList(list, Doc());
    EXPECT_EQ(groups.List()->count(), 0);
    EXPECT_EQ(ingredients.List()->count(), 0);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(LabelEditorControls, ASecondFillOfTheIngredientsKeepsTheItemsThatStayInPlace)
{
    auto* ingredients = new CharacterisingIngredients(&host);
    ingredients->Move(0, 0, 3000, 3000);
    host.show();
    IList first;
    Offer(first, {{QStringLiteral("Flour"), QString()}, {QStringLiteral("Sugar"), QString()},
                  {QStringLiteral("Cocoa"), QString()}, {QStringLiteral("Salt"), QString()}});
    // Cocoa is offered and only gets its tick; Raisins is not offered and is appended as a fifth
    // row, ticked because it is stored.
    Doc().SetBaseCharacterisingIngredients(Names({QStringLiteral("Cocoa"), QStringLiteral("Raisins")}));
    QSignalSpy changed(ingredients, &CharacterisingIngredients::Changed);
    ingredients->SetList(first, Doc());
    EXPECT_EQ(ingredients->Texts(), (QStringList{"Flour", "Sugar", "Cocoa", "Salt", "Raisins"}));
    EXPECT_EQ(ingredients->Ticks(), (QList<bool>{false, false, true, false, true}));
    // These pointers show later that the second fill kept the item objects. Equal texts alone
    // would not tell a kept row from a rebuilt one.
    QListWidgetItem* flour = ingredients->List()->item(0);
    QListWidgetItem* sugar = ingredients->List()->item(1);

    IList second;
    Offer(second, {{QStringLiteral("flour"), QString()}, {QStringLiteral("Sugar"), QString()}});
    ingredients->SetList(second, Doc());
    // Five rows become four. Salt is neither offered nor stored any more and drops out; Cocoa is
    // no longer offered either, but stays because the document still stores it.
    EXPECT_EQ(ingredients->Texts(), (QStringList{"Flour", "Sugar", "Cocoa", "Raisins"}))
        << "the first names stay, with their old text where only the case differs";
    EXPECT_EQ(ingredients->Ticks(), (QList<bool>{false, false, true, true}));
    EXPECT_EQ(ingredients->List()->item(0), flour);
    EXPECT_EQ(ingredients->List()->item(1), sugar);
    // Counted over both fills: neither the first nor the second one may look like an edit by the
    // user.
    EXPECT_EQ(changed.count(), 0);
    bool allForms = false;
    EXPECT_EQ(Doc().BaseCharacterisingIngredients(allForms).Keys(), (QStringList{"Cocoa", "Raisins"}));
    TestSupport::SaveScreenshot(&host, QStringLiteral("CharacterisingIngredients"));
}

TEST_F(LabelEditorControls, MovingTheCurrentItemAloneRewritesTheDocumentAndRaisesChanged)
{
    auto* ingredients = new CharacterisingIngredients(&host);
    ingredients->Move(0, 0, 3000, 3000);
    host.show();
    IList list;
    Offer(list, {{QStringLiteral("Flour"), QString()}, {QStringLiteral("Cocoa"), QString()}});
    Doc().SetBaseCharacterisingIngredients(Names({QStringLiteral("Cocoa")}));
    ingredients->SetList(list, Doc());
    // Another value in the document shows the rewrite.
    Doc().SetBaseCharacterisingIngredients(Names({QStringLiteral("Raisins")}));
    QSignalSpy changed(ingredients, &CharacterisingIngredients::Changed);
    ingredients->List()->setFocus();
    // Going from no current row to row 0 is itself a move of the current item, so the count is
    // cleared and Raisins is put back before the key press that is measured.
    ingredients->List()->setCurrentRow(0);
    changed.clear();
    Doc().SetBaseCharacterisingIngredients(Names({QStringLiteral("Raisins")}));
    // Down moves from row 0 to row 1 and changes no tick, so whatever follows comes from the move
    // alone.
    QTest::keyClick(ingredients->List(), Qt::Key_Down);
    EXPECT_EQ(ingredients->List()->currentRow(), 1);
    EXPECT_EQ(changed.count(), 1);
    bool allForms = false;
    // The list writes its own ticks, here Cocoa, over the Raisins that was put into the document
    // behind its back. Changing the document does not refill the list; only SetList does that.
    EXPECT_EQ(Doc().BaseCharacterisingIngredients(allForms).Keys(), QStringList{"Cocoa"});
    EXPECT_EQ(ingredients->Ticks(), (QList<bool>{false, true}));
}

// ---- Label nutrient pickers ------------------------------------------------------------

class LabelNutrientPickers : public LabelEditorControls
{
protected:
    void SetUp() override
    {
        LabelEditorControls::SetUp();
        catalogue = db->Nutrients();
        ASSERT_TRUE(catalogue);
        const std::vector<int32_t> label = catalogue->LabelNuts()->Ids();
        // The seven named ids are taken from label[0] to label[6]. A failed assertion here keeps
        // the test body from running, so no test meets ids that are still 0.
        ASSERT_GE(label.size(), 7u);
        // With every label nutrient switched off first, only those passed to Shape below can show,
        // whatever the sample database enables.
        for (const int32_t id : label) {
            nutrient& n = *catalogue->Item2(id);
            n.IsEnabledForView = false;
            n.IsMandatoryNutrient = false;
        }
        // Energy; Fat with Saturated below it and Trans below that; a
        // nutrient under a disabled one, and its own child.
        energy = label[0];
        fat = label[1];
        saturated = label[2];
        trans = label[3];
        // This one is not passed to Shape, so it stays disabled and serves as the hidden parent of
        // Orphan.
        hidden = label[4];
        orphan = label[5];
        orphanChild = label[6];
        Shape(energy, -1, QStringLiteral("Energy"), true);
        Shape(fat, -1, QStringLiteral("Fat, total"), false);
        Shape(saturated, fat, QStringLiteral("Saturated"), false);
        Shape(trans, saturated, QStringLiteral("Trans"), false);
        Shape(orphan, hidden, QStringLiteral("Orphan"), false);
        Shape(orphanChild, orphan, QStringLiteral("Orphan child"), false);
        // An empty list instead of whatever the document had, so StoredIds() starts empty and
        // shows just what a picker writes.
        Doc().SetNutLabelDefs(std::make_shared<NutList>());
    }

    // Makes a nutrient visible under the given label parent; a parent of -1 puts it at the top
    // level.
    void Shape(int32_t id, int32_t parent, const QString& name, bool mandatory)
    {
        nutrient& n = *catalogue->Item2(id);
        n.LabelParentNutID = parent;
        n.LabelName = name;
        n.IsEnabledForView = n.IsEnabledForDB = true;
        n.IsMandatoryNutrient = mandatory;
    }

    static QStringList Rows(const QListWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows.append(list->item(i)->text());
        return rows;
    }
    static QList<bool> Checks(const QListWidget* list)
    {
        QList<bool> checks;
        for (int i = 0; i < list->count(); ++i)
            checks.append(list->item(i)->checkState() == Qt::Checked);
        return checks;
    }
    std::vector<int32_t> StoredIds() { return Doc().NutLabelDefs()->Ids(); }

    std::shared_ptr<Nutrients> catalogue;
    int32_t energy = 0, fat = 0, saturated = 0, trans = 0, hidden = 0, orphan = 0, orphanChild = 0;
};

TEST_F(LabelNutrientPickers, RowsAreIndentedByLabelParentAndAHiddenParentHidesItsChildren)
{
    auto* picker = new LabelNutrientsLB(&host);
    picker->Move(0, 0, 4000, 3000);
    host.show();
    picker->Init(Doc());
    // Each level adds two spaces before the dash: Saturated is one level down, Trans two. Orphan
    // and its child are enabled themselves, yet they are missing because the parent above them is
    // disabled.
    EXPECT_EQ(Rows(picker->Nutrients()), (QStringList{"Energy", "Fat, total", "  - Saturated", "    - Trans"}));
    // Energy is checked although the document's list is empty: the mandatory flag alone checks a
    // row.
    EXPECT_EQ(Checks(picker->Nutrients()), (QList<bool>{true, false, false, false}));
    EXPECT_EQ(picker->Nutrients()->currentRow(), -1);
    TestSupport::SaveScreenshot(&host, QStringLiteral("LabelNutrientsLB"));
}

TEST_F(LabelNutrientPickers, AMandatoryRowStaysCheckedAndAnotherRowStoresEveryCheckedId)
{
    auto* picker = new LabelNutrientsLB(&host);
    picker->Move(0, 0, 4000, 3000);
    host.show();
    picker->Init(Doc());
    QList<int32_t> positions;
    // The signal carries the row's position, not the nutrient's id, and passes it by reference;
    // append takes a copy.
    QObject::connect(picker, &LabelNutrientsLB::ItemChack, picker, [&](int32_t& item) { positions.append(item); });

    // A click on the mandatory row is undone without a signal or a write, so the document stays
    // empty even though Energy shows as checked.
    ClickCheck(picker->Nutrients(), 0);
    EXPECT_EQ(Checks(picker->Nutrients()), (QList<bool>{true, false, false, false}));
    EXPECT_TRUE(StoredIds().empty());
    EXPECT_TRUE(positions.isEmpty());

    // The first real change writes all checked rows, so the mandatory Energy is stored along with
    // Saturated.
    ClickCheck(picker->Nutrients(), 2);
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{energy, saturated}));
    EXPECT_EQ(positions, QList<int32_t>{2});
    ClickCheck(picker->Nutrients(), 1);
    // Fat was clicked last but is stored between the others: the order is that of the rows.
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{energy, fat, saturated}));
    EXPECT_EQ(positions, (QList<int32_t>{2, 1}));

    picker->ResetToMandatoryNutrients();
    EXPECT_EQ(Checks(picker->Nutrients()), (QList<bool>{true, false, false, false}));
    EXPECT_EQ(StoredIds(), (std::vector<int32_t>{energy}));
    // The reset unchecks Fat at row 1 and then Saturated at row 2, reporting each; Energy does not
    // change and is not reported.
    EXPECT_EQ(positions, (QList<int32_t>{2, 1, 1, 2}));
}

// The setter has no lasting effect: after setting true the getter still answers false.
TEST_F(LabelNutrientPickers, ShowingAllNutrientsHoldsNothing)
{
    LabelNutrientsLB picker;
    picker.SetIsShowAllNutrients(true);
    EXPECT_FALSE(picker.IsShowAllNutrients());
}

TEST_F(LabelNutrientPickers, TheTreeStartsUncheckedAndChecksExactlyTheSetWritten)
{
    auto* tree = new LabelNutrientsTreeView(&host);
    tree->Move(0, 0, 4000, 3000);
    host.show();
    tree->SetDB(*db);
    // Unlike the list picker, the tree does not check the mandatory Energy by itself.
    EXPECT_EQ(tree->NutList()->Count(), 0);
    QStringList texts;
    // The suffix says only whether a node has a parent, not how deep it is, so Trans gets @1 like
    // Saturated although it lies a level lower.
    for (QTreeWidgetItemIterator it(tree->TreeView()); *it; ++it)
        texts.append((*it)->text(0) + QLatin1Char('@') + QString::number((*it)->parent() ? 1 : 0));
    EXPECT_EQ(texts, (QStringList{"Energy@0", "Fat, total@0", "Saturated@1", "Trans@1"}));

    NutList childOnly;
    // A child can be checked alone: neither Saturated nor Fat above it comes back in the list.
    childOnly.Add(trans);
    tree->SetNutList(childOnly);
    EXPECT_EQ(tree->NutList()->Ids(), std::vector<int32_t>{trans});

    // The ids go in out of order, with one that has no node. Back come energy and saturated in
    // tree order; hidden is dropped, and so is trans from the set before, since each call replaces
    // the whole selection.
    NutList some;
    some.Add(saturated);
    some.Add(energy);
    some.Add(hidden);
    tree->SetNutList(some);
    EXPECT_EQ(tree->NutList()->Ids(), (std::vector<int32_t>{energy, saturated}));
    tree->Refresh2();
    TestSupport::SaveScreenshot(&host, QStringLiteral("LabelNutrientsTreeView"));
}

TEST_F(LabelNutrientPickers, CheckingANodeOpensItAndUncheckingClosesIt)
{
    LabelNutrientsTreeView tree;
    tree.SetDB(*db);
    // Node 1 at the top level is Fat, after Energy; Saturated and Trans hang below it, so it has
    // something to open.
    QTreeWidgetItem* fatNode = tree.TreeView()->topLevelItem(1);
    fatNode->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(fatNode->isExpanded());
    fatNode->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(fatNode->isExpanded());
}

// A plain test without the fixture: the pane shows fixed text and needs no document or database.
TEST(CrossContactUC, ItShowsItsFixedCaption)
{
    QWidget host;
    auto* pane = new CrossContactUC(&host);
    pane->Move(0, 0, 4000, 1200);
    host.show();
    EXPECT_EQ(pane->Label1()->text(), QStringLiteral("cross contact pane: follow-on from (precursor product); residue %, "
                                                     "homogenous etc (as per VITAL procedure)"));
    TestSupport::SaveScreenshot(&host, QStringLiteral("CrossContactUC"));
    pane->DisableUI();
    EXPECT_FALSE(pane->Label1()->isEnabled());
}

}  // namespace LabellingTest
