// The imaging window's food groups: the filter's entries, the tree with its
// code box, faulty group rows, and the food-group codes edited in the list.

#include "core/GlobalX.h"
#include "db/MyDatabase.h"
#include "PhotoFrmV4Fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

namespace {

// Tests the food groups of the imaging window on a project folder made for the test: the filter
// box, the tree with its code box, and the two ways a code or group is stored. A test changes the
// project's tables first and then opens the window, since the window reads them on opening. It
// acts through clicks and keys or by calling the edit handlers, and checks both the widgets and
// the stored row. A derived fixture uses the shipped panels, which the test of product scores
// needs.
class FoodGroupsTest : public ImagingTest::PhotoFrmV4Fixture {
protected:
    explicit FoodGroupsTest(TestSupport::ImagingProjectFolder::Panels panels = TestSupport::ImagingProjectFolder::Panels::None)
        : PhotoFrmV4Fixture(panels)
    {
    }
    // Goes to the food group panel by a real click on its tab. ASSERT_TRUE leaves only this helper
    // and not the test that called it, so a failure here does not stop the steps that follow.
    static void ShowPanel(PhotoFrmV4& frm)
    {
        QTest::mouseClick(frm.TabStrip(), Qt::LeftButton, {}, frm.TabStrip()->tabRect(1).center());
        ASSERT_TRUE(frm.FGFrame()->isVisible());
    }
    static void ShowData(PhotoFrmV4& frm)
    {
        QTest::mouseClick(frm.TabStrip(), Qt::LeftButton, {}, frm.TabStrip()->tabRect(0).center());
        ASSERT_TRUE(frm.DataFrame()->isVisible());
    }
    // The row of the product list that shows the product.
    static int32_t RowOf(PhotoFrmV4& frm, const QString& name)
    {
        // indexOf gives the first match, or -1 when the product is not listed.
        const QStringList names = Names(frm);
        return static_cast<int32_t>(names.indexOf(name));
    }
    QVariant Field(const QString& field, const QString& product) const
    {
        // The field becomes part of the SQL text and so must be a plain column name; the product
        // is bound to the question mark, so quotes in a name do no harm.
        return Stored(QStringLiteral("SELECT ") + field + QStringLiteral(" FROM Products WHERE ProductName=?"), {product});
    }
    static QStringList Entries(const QComboBox* list)
    {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        return entries;
    }
};

TEST_F(FoodGroupsTest, TheFilterListsLeavesAndTheNonLeafGroupsInUse)
{
    // The wildcard of this database is the asterisk. Group 1 is 05 Dairy, which has groups under
    // it, so it enters the filter only because products now use it; it is shown after the leaves,
    // in capitals between asterisks.
    project.RunInProject(QStringLiteral("UPDATE Products SET FoodGroupId=1 WHERE ProductName LIKE '*milk*'"));
    auto frm = Open(true, true);
    EXPECT_EQ(Entries(frm->FoodGroupCB1()),
              (QStringList{QStringLiteral("All Categories"), QStringLiteral("Not Classified"), QStringLiteral("0501 Cheese"),
                           QStringLiteral("0502 Milk"), QStringLiteral("1001 Bread loaves"),
                           QStringLiteral("1002 Bread rolls"), QStringLiteral("*** 05 DAIRY ***"),
                           QStringLiteral("*** 05 DAIRY ***")}));
    // The item data is what the filter works with: -1 for all products, -2 for those without a
    // group, otherwise the ID of the group and not its code.
    EXPECT_EQ(frm->FoodGroupCB1()->itemData(0).toInt(), -1);
    EXPECT_EQ(frm->FoodGroupCB1()->itemData(1).toInt(), -2);
    EXPECT_EQ(frm->FoodGroupCB1()->itemData(6).toInt(), 1);
    EXPECT_EQ(frm->FoodGroupCB1()->currentIndex(), 0);
}

TEST_F(FoodGroupsTest, TheCodeBoxSelectsTheGroupLevelByLevel)
{
    auto frm = Open(true, true);
    ShowPanel(*frm);
    QLineEdit* box = frm->FGTB();
    // A single 0 matches no group, so the root is selected, whose code reads 00.
    QTest::keyClick(box, Qt::Key_0);
    EXPECT_EQ(frm->SelectedFoodGroupCode(), QStringLiteral("00"));
    EXPECT_EQ(frm->FoodGroupsTV()->currentItem()->text(0), QStringLiteral("Not Classified"));
    // A level of the tree takes two digits. After 0 and 5 the group 05 is selected; the third
    // digit makes 050, which is no group, so 05 stays; the fourth completes 0501.
    const struct {
        Qt::Key key;
        const char* selected;
    } steps[] = {{Qt::Key_5, "05"}, {Qt::Key_0, "05"}, {Qt::Key_1, "0501"}};
    for (const auto& step : steps) {
        QTest::keyClick(box, step.key);
        SCOPED_TRACE(box->text().toStdString());
        EXPECT_EQ(frm->SelectedFoodGroupCode(), QString::fromLatin1(step.selected));
        EXPECT_TRUE(frm->FoodGroupsTV()->currentItem()->isExpanded());
    }
    // Each level of the path shows only its own two digits, so 0501 appears as 05 Dairy and then
    // 01 Cheese.
    EXPECT_EQ(frm->FGname()->text(), QStringLiteral("Not Classified\\05 Dairy\\01 Cheese"));
    TestSupport::SaveScreenshot(frm.get(), QStringLiteral("PhotoFrmV4-food-group-panel"));
}

TEST_F(FoodGroupsTest, BackspaceInTheTreeClimbsOneLevel)
{
    auto frm = Open(true, true);
    ShowPanel(*frm);
    QTest::keyClicks(frm->FGTB(), QStringLiteral("05"));
    ASSERT_EQ(frm->SelectedFoodGroupCode(), QStringLiteral("05"));
    // Backspace pressed in the tree takes a whole level off the code box, from 05 to empty, while
    // the tree keeps its selection.
    QTest::keyClick(frm->FoodGroupsTV(), Qt::Key_Backspace);
    EXPECT_EQ(frm->FGTB()->text(), QString());
    EXPECT_EQ(frm->SelectedFoodGroupCode(), QStringLiteral("05"));
    // Digits typed in the tree land in the code box. The box is empty at this point, so the four
    // digits make up the complete code.
    QTest::keyClicks(frm->FoodGroupsTV(), QStringLiteral("1002"));
    EXPECT_EQ(frm->FGTB()->text(), QStringLiteral("1002"));
    EXPECT_EQ(frm->SelectedFoodGroupCode(), QStringLiteral("1002"));
}

TEST_F(FoodGroupsTest, TheArrowsAndAClickMoveAlongTheTree)
{
    auto frm = Open(true, true);
    ShowPanel(*frm);
    QTest::keyClicks(frm->FGTB(), QStringLiteral("05"));
    // The arrows follow the tree as it is shown: root, 05, 0501, 0502. Down leads from 05 to 0501;
    // of the three Ups the first two reach 05 and the root, and the last stays there.
    QTest::keyClick(frm->FGTB(), Qt::Key_Down);
    EXPECT_EQ(frm->FGTB()->text(), QStringLiteral("0501"));
    QTest::keyClick(frm->FGTB(), Qt::Key_Up);
    QTest::keyClick(frm->FGTB(), Qt::Key_Up);
    QTest::keyClick(frm->FGTB(), Qt::Key_Up);
    EXPECT_EQ(frm->FGTB()->text(), QStringLiteral("00"));
    // Kept for comparison: a click moves the code box to the new group but leaves the path label
    // as it was.
    const QString pathBefore = frm->FGname()->text();
    QTreeWidget* tree = frm->FoodGroupsTV();
    // Root, then its first child 05 Dairy, then the second child of that, 0502 Milk. Its rectangle
    // can be clicked only while 05 is expanded, which selecting that group has done.
    QTreeWidgetItem* milk = tree->topLevelItem(0)->child(0)->child(1);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(milk).center());
    EXPECT_EQ(frm->FGTB()->text(), QStringLiteral("0502"));
    EXPECT_EQ(frm->FGname()->text(), pathBefore);
}

TEST_F(FoodGroupsTest, ACountryWithoutGroupsShowsTheRootAlone)
{
    // Food groups belong to a country. This product gives the UK a row to list, though the project
    // has no groups for it, so the window must open with the root and the two fixed filter
    // entries.
    project.RunInProject(QStringLiteral("INSERT INTO Products (ProductName, Country, Status) VALUES ('Shortbread', 'UK', 1)"));
    auto frm = Open(true, true, QStringLiteral("UK"));
    ASSERT_EQ(frm->FoodGroupsTV()->topLevelItemCount(), 1);
    EXPECT_EQ(frm->FoodGroupsTV()->topLevelItem(0)->text(0), QStringLiteral("Not Classified"));
    EXPECT_EQ(frm->FoodGroupsTV()->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(Entries(frm->FoodGroupCB1()), (QStringList{QStringLiteral("All Categories"), QStringLiteral("Not Classified")}));
    EXPECT_EQ(Names(*frm), QStringList{QStringLiteral("Shortbread")});
}

TEST_F(FoodGroupsTest, FaultyGroupRowsAreLeftOutAndNamedOnce)
{
    // Three different faults: a code with a letter in it, an ID of 0, and a code whose parent 07
    // does not exist. The first two keep a row out of both filter and tree; the orphan is missing
    // from the tree only and can still be filtered by.
    project.RunInProject(QStringLiteral("INSERT INTO FoodGroups (ID, Country, FoodGroupCode, FullName, IsLeaf) VALUES "
                                        "(20, 'AU', '5A', 'Bad code', True)"));
    project.RunInProject(QStringLiteral("INSERT INTO FoodGroups (ID, Country, FoodGroupCode, FullName, IsLeaf) VALUES "
                                        "(0, 'AU', '0503', 'No id', True)"));
    project.RunInProject(QStringLiteral("INSERT INTO FoodGroups (ID, Country, FoodGroupCode, FullName, IsLeaf) VALUES "
                                        "(21, 'AU', '0701', 'Orphan', True)"));
    auto frm = Open(true, true);
    EXPECT_EQ(Entries(frm->FoodGroupCB1()),
              (QStringList{QStringLiteral("All Categories"), QStringLiteral("Not Classified"), QStringLiteral("0501 Cheese"),
                           QStringLiteral("0502 Milk"), QStringLiteral("0701 Orphan"),
                           QStringLiteral("1001 Bread loaves"), QStringLiteral("1002 Bread rolls")}));
    QTreeWidgetItem* root = frm->FoodGroupsTV()->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->childCount(), 2);
    EXPECT_EQ(root->child(1)->childCount(), 2);
    // All messages are joined before counting, so it does not matter whether the faults are named
    // in one message or in several, only that each is named once.
    QStringList shown;
    for (const auto& message : messages.Messages())
        shown << TestSupport::Unwrapped(message.text);
    const QString all = shown.join(QLatin1Char('\n'));
    EXPECT_EQ(all.count(QStringLiteral("5A Bad code")), 1) << all.toStdString();
    EXPECT_EQ(all.count(QStringLiteral("0503 No id")), 1) << all.toStdString();
    EXPECT_EQ(all.count(QStringLiteral("0701 Orphan")), 1) << all.toStdString();
    // Faulty groups cost no products: the list still has its six rows.
    EXPECT_EQ(Names(*frm).size(), 6);
}

TEST_F(FoodGroupsTest, AnEditedCodeIsStoredAsThePhotosFoodGroup)
{
    auto frm = Open(true, true);
    const int32_t first = frm->GetRowProductId(0);
    const int32_t second = frm->GetRowProductId(1);
    // Both products get an image row with a code in it beforehand, so that clearing the one and
    // replacing the other can be told from doing nothing.
    for (const int32_t id : {first, second})
        project.RunInProject(QStringLiteral("INSERT INTO Images (Id, FoodGroupID) VALUES (?, 'old')"), {id});
    ProductListModel& rows = frm->ProductsLB()->Rows();
    // The two edge cases of a typed code: an empty one must be stored as NULL, and one with an
    // apostrophe must arrive unchanged, which fails if the text is pasted into the SQL without
    // care.
    for (const auto& [row, code] : {std::pair{0, QString()}, std::pair{1, QStringLiteral("05'01")}}) {
        bool cancel = false;
        // Follows the order of an edit by hand: the window is asked for permission first, and the
        // new text is set only if it did not refuse.
        frm->ProductsLB_BeforeEdit(row, ProductListModel::kIdCol, cancel);
        ASSERT_FALSE(cancel);
        rows.setData(rows.index(row, ProductListModel::kIdCol), code);
    }
    auto db = project.Project();
    auto images = db->OpenRecordset(QStringLiteral("SELECT Id, FoodGroupID FROM Images ORDER BY Id"));
    std::map<int32_t, QVariant> stored;
    for (; !images->IsEOF(); images->MoveNext())
        stored[images->FValueLng(QStringLiteral("Id"), 0)] = images->FValue(QStringLiteral("FoodGroupID"));
    images->CloseRS();
    db->CloseDB();
    // at() throws when the image row is missing, so a lost row cannot pass for a NULL code.
    EXPECT_TRUE(stored.at(first).isNull());
    EXPECT_EQ(stored.at(second).toString(), QStringLiteral("05'01"));
}

TEST_F(FoodGroupsTest, OnlyTheCodeColumnMayBeEditedAndDownRepeatsTheCodeAbove)
{
    auto frm = Open(true, true);
    bool cancel = false;
    frm->ProductsLB_BeforeEdit(1, ProductListModel::kNameCol, cancel);
    EXPECT_TRUE(cancel);
    ProductListModel& rows = frm->ProductsLB()->Rows();
    rows.SetText(0, ProductListModel::kIdCol, QStringLiteral("0501"));
    // Row 1 is emptied, so the 0501 found there later can only have been copied from row 0.
    rows.SetText(1, ProductListModel::kIdCol, QString());
    // The key alone copies nothing that is checked here; the code from above is expected once the
    // edit of the next row begins, so the key has to come before BeforeEdit.
    frm->ProductsLB_KeyDownEdit(Qt::Key_Down, Qt::NoModifier);
    // The refusal above left the flag true, so it is cleared before it is handed in again.
    cancel = false;
    frm->ProductsLB_BeforeEdit(1, ProductListModel::kIdCol, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(rows.Text(1, ProductListModel::kIdCol), QStringLiteral("0501"));
    frm->ShowFoodGroupId(7);
    EXPECT_EQ(frm->FoodGroupLbl()->text(), QStringLiteral("FG=7"));
}

// The shipped project with its keyed panels.
class FoodGroupScoresTest : public FoodGroupsTest {
protected:
    FoodGroupScoresTest() : FoodGroupsTest(TestSupport::ImagingProjectFolder::Panels::Shipped) {}
};

TEST_F(FoodGroupScoresTest, AProductGivenAFoodGroupInTheWindowIsScoredOnTheNextUpdate)
{
    // The sync leaves a new product in group 1 (Dairy, no profiling category): it cannot be scored.
    const QString bread = QStringLiteral("Wholemeal bread 700g");
    project.RunInProject(QStringLiteral("UPDATE Products SET FoodGroupId=1 WHERE ProductName=?"), {bread});
    auto frm = Open(true, true);
    // The update asks before it runs, so the answer has to be waiting when the button is clicked.
    // The second update further down needs an answer of its own.
    messages.Answer(GlobalX::MsgResult::Yes);
    QTest::mouseClick(frm->UpdateProductsCmd(), Qt::LeftButton);
    EXPECT_TRUE(Field(QStringLiteral("NutrientProfileScore"), bread).isNull());

    ClickRow(*frm, RowOf(*frm, bread));
    ASSERT_EQ(frm->GetProductName(frm->CurrentProductId()), bread);
    // The lights come from the nutrients and are shown even though the group allows no score,
    // hence "none" next to an overall amber.
    EXPECT_EQ(frm->ScoreLbl()->text(), QStringLiteral("Score none, overall amber\nFat green, sat fat green, sugars green, sodium amber"));
    ShowPanel(*frm);
    EXPECT_EQ(frm->ProductGroupLbl()->text(), QStringLiteral("Now: 05 Dairy"));
    EXPECT_TRUE(frm->SetFoodGroupCmd()->isVisible());
    QTest::keyClicks(frm->FGTB(), QStringLiteral("1001"));
    ASSERT_EQ(frm->SelectedFoodGroupCode(), QStringLiteral("1001"));
    QTest::mouseClick(frm->SetFoodGroupCmd(), Qt::LeftButton);
    // What is stored is the ID of the group, 5, and not the code 1001 that was typed.
    EXPECT_EQ(Field(QStringLiteral("FoodGroupId"), bread).toInt(), 5);
    EXPECT_EQ(Field(QStringLiteral("LastModifiedBy"), bread).toString(), QStringLiteral("keyer1"));
    EXPECT_EQ(frm->ProductGroupLbl()->text(), QStringLiteral("Now: 1001 Bread loaves"));
    // A score belongs to the group it was worked out for, so after the change the line says so
    // until the next update.
    EXPECT_TRUE(frm->ScoreLbl()->text().startsWith(QStringLiteral("Food group changed")));

    messages.Answer(GlobalX::MsgResult::Yes);
    QTest::mouseClick(frm->UpdateProductsCmd(), Qt::LeftButton);
    // Bread loaves score as any other food. Per 100 g: energy 1030 kJ gives 3
    // points (over 1005), saturated fat 0.5 g 0, sugars 3.4 g 0, sodium 380 mg
    // 4 (over 360): baseline 7, below 13, so protein counts. Less V points 0,
    // protein 10.2 g 5 (over 8.0) and fibre 7.1 g 5 (over 4.7): 7 - 0 - 5 - 5 = -3,
    // below 4 so rated low (1). Lights as a food: fat 2.9 g green, saturated
    // fat green, sugars green, sodium 380 mg amber (over 120): rank 1, amber.
    EXPECT_EQ(Field(QStringLiteral("NutrientProfileScore"), bread).toInt(), -3);
    EXPECT_EQ(Field(QStringLiteral("BackgroundColour"), bread).toInt(), 1);
    // The lights are stored as numbers with 2 for amber, and the overall light equals the worst
    // one, here sodium.
    EXPECT_EQ(Field(QStringLiteral("SodiumTL"), bread).toInt(), 2);
    EXPECT_EQ(Field(QStringLiteral("Overall"), bread).toInt(), 2);

    // The shown product's score line follows the update at once, with the product still chosen.
    const QString scored = QStringLiteral("Score -3, rating low, overall amber\nFat green, sat fat green, sugars green, sodium amber");
    ShowData(*frm);
    ASSERT_EQ(frm->GetProductName(frm->CurrentProductId()), bread);
    EXPECT_TRUE(frm->ScoreLbl()->isVisible());
    EXPECT_EQ(frm->ScoreLbl()->text(), scored);
    // The product is chosen once more by clicks, so the line is also checked when it comes from
    // choosing a row and not from the update.
    ClickRow(*frm, 0);
    ClickRow(*frm, RowOf(*frm, bread));
    EXPECT_TRUE(frm->ScoreLbl()->isVisible());
    EXPECT_EQ(frm->ScoreLbl()->text(), scored);
    TestSupport::SaveScreenshot(frm.get(), QStringLiteral("PhotoFrmV4-product-scores"));
}

TEST_F(FoodGroupsTest, OnlyALeafGroupOrTheRootIsSetAsTheProductsGroup)
{
    const QString milk = QStringLiteral("Light milk 1L");
    auto frm = Open(true, true);
    ShowPanel(*frm);
    QTest::keyClicks(frm->FGTB(), QStringLiteral("0501"));
    // No product is chosen yet, so the button may only show a message, even though the group is a
    // valid leaf.
    QTest::mouseClick(frm->SetFoodGroupCmd(), Qt::LeftButton);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("Choose a product in the list first."));
    ClickRow(*frm, RowOf(*frm, milk));
    QTreeWidget* tree = frm->FoodGroupsTV();
    // The rows build on one another, as the product keeps what the row before stored. It starts in
    // group 2, 0502 Milk: 05 is refused with one message and 2 stays, Enter on 0501 stores 3, the
    // root stores NULL, and 1002 stores 6.
    const struct {
        const char* code;  // typed into the code box; "" for a click on the root
        QVariant stored;
        const char* shown;
        int messages;
        bool enter;        // Enter in the code box instead of the button
    } cases[] = {
        {"05", 2, "Now: 0502 Milk", 1, false},  // 05 Dairy has groups under it
        {"0501", 3, "Now: 0501 Cheese", 0, true},
        {"", QVariant(), "Now: Not classified", 0, false},
        {"1002", 6, "Now: 1002 Bread rolls", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Cleared for each row, so the expected number counts that row's messages alone.
        messages.Clear();
        if (*c.code) {
            // Selecting the old code makes the typed digits replace it; otherwise 0501 would be
            // added to the 05 of the row before.
            frm->FGTB()->selectAll();
            QTest::keyClicks(frm->FGTB(), QString::fromLatin1(c.code));
            ASSERT_EQ(frm->SelectedFoodGroupCode(), QString::fromLatin1(c.code));
        } else {
            QTreeWidgetItem* root = tree->topLevelItem(0);
            // Choosing a deeper group may have scrolled the root out of sight, and a click needs
            // its rectangle inside the viewport.
            tree->scrollToItem(root);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(root).center());
            ASSERT_EQ(tree->currentItem(), root);
        }
        if (c.enter)
            QTest::keyClick(frm->FGTB(), Qt::Key_Return);
        else
            QTest::mouseClick(frm->SetFoodGroupCmd(), Qt::LeftButton);
        EXPECT_EQ(messages.Count(), c.messages);
        const QVariant stored = Field(QStringLiteral("FoodGroupId"), milk);
        // Compared apart from the number, because toInt() turns NULL into 0 and would hide the
        // difference.
        EXPECT_EQ(stored.isNull(), c.stored.isNull());
        if (!c.stored.isNull())
            EXPECT_EQ(stored.toInt(), c.stored.toInt());
        EXPECT_EQ(frm->ProductGroupLbl()->text(), QString::fromLatin1(c.shown));
    }
    EXPECT_EQ(Field(QStringLiteral("Status"), milk).toInt(), 1) << "classifying is no edit of the panel";
}

}  // namespace
