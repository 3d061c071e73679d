/*
 * Drives a list box built on a grid that has more rows than the list has items, and checks which
 * rows count as items, which can become current, when the scroll bar shows and how the row under
 * the pointer is shaded. The rule behind most results is that the item count reaches to the last
 * row holding text; rows after it are fillers. Each test starts with an empty list in a shown
 * window and a spy counting its Click signals. The helpers go past the list to its grid, since
 * selection, row geometry and cell colours are found there.
 */
#include "controls/ListBoxEx.h"
#include "core/GlobalX.h"
#include "platform/GridView.h"
#include "platform/Twips.h"
#include "support/TestEnvironment.h"

#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ListBoxExTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        host.resize(300, 200);
        list->setObjectName(QStringLiteral("CategoriesLB"));
        list->Move(150, 150, 3000, 1500);
        host.show();
        QApplication::setActiveWindow(&host);
    }

    // Rows of the grid any part of which shows.
    int RowsInView() const
    {
        // Row 0 can be measured even in an empty list because filler rows exist. The division
        // rounds up to count a row that is cut off: a grid 94 high with rows of 20 gives 113 / 20
        // = 5, where plain division gives 4.
        const int rowHeight = list->Grid()->rowHeight(0);
        return (list->Grid()->height() + rowHeight - 1) / rowHeight;
    }
    void AddItems(int count)
    {
        for (int i = 0; i < count; ++i)
            list->AddItem(QStringLiteral("Item %1").arg(i));
    }
    // The pointer over the middle of an item's row (or any row of the grid).
    void PointerOverRow(int row)
    {
        // Filler rows work too, as they are real rows of the grid. The centre is relative to the
        // viewport and must be mapped to the screen, which is what the cursor's position is
        // measured in.
        const QRect cell = list->Grid()->visualRect(list->Grid()->model()->index(row, 0));
        QCursor::setPos(list->Grid()->viewport()->mapToGlobal(cell.center()));
    }
    // The rows the grid's view shows selected, once the user's move is over.
    std::vector<int> SelectedRows() const
    {
        // Pending events run first, so that a selection the list corrects after the click or key
        // is read in its final state.
        QCoreApplication::processEvents();
        std::vector<int> rows;
        for (const QModelIndex& index : list->Grid()->selectionModel()->selectedIndexes())
            rows.push_back(index.row());
        return rows;
    }
    int32_t RowColour(int row) const
    {
        // Callers count rows from 0, while the grid's cells are addressed here from 1. A cell with
        // no colour of its own shows the grid's background, so that colour is returned for it.
        const int32_t own = list->Grid()->Grid().Cell(GridModel::CellProperty::BackColor, row + 1, 1).toInt();
        return own == GridModel::kNoColour ? list->Grid()->Grid().BackColor() : own;
    }

    QWidget host;
    // The order of the members matters: the list needs the host as its parent, and the spy needs
    // the list.
    ListBoxEx* list = new ListBoxEx(&host);
    QSignalSpy clicks{list, &ListBoxEx::Click};
};

TEST_F(ListBoxExTest, ANewListIsEmptyAndFillerRowsReachBelowTheView)
{
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_EQ(list->Text(), QString());
    EXPECT_EQ(list->newIndex(), -1);
    EXPECT_EQ(list->ListIndex(), -1);
    // One filler row lies beyond the last row in view, even one that is cut off, so the grid has
    // no blank area under its rows.
    EXPECT_EQ(list->RowCount(), RowsInView() + 1);
    EXPECT_EQ(list->ScrollBars(), 0);
    // 3000 by 1500 twips are 200 by 100 pixels, and an inset of 3 on each side leaves 194 by 94.
    EXPECT_EQ(list->Grid()->geometry(), QRect(3, 3, 194, 94));
    EXPECT_TRUE(list->MouseTimer()->isActive());

    // Row 1 exists in the grid but holds no item, so a click there must change neither the current
    // row nor the selection and must raise no Click.
    const QRect filler = list->Grid()->visualRect(list->Grid()->model()->index(1, 0));
    QTest::mouseClick(list->Grid()->viewport(), Qt::LeftButton, {}, filler.center());
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(SelectedRows(), std::vector<int>{});
}

TEST_F(ListBoxExTest, AddingAnEmptyTextAddsNothingCountable)
{
    const struct {
        int items;
        // The expected index is that of the last item with text: -1 in an empty list, and 1 after
        // "Item 0" and "Item 1".
        int newIndex;
    } cases[] = {{0, -1}, {2, 1}};
    for (const auto& c : cases) {
        list->Clear();
        AddItems(c.items);
        list->AddItem(QString());
        EXPECT_EQ(list->ListCount(), c.items) << c.items;
        EXPECT_EQ(list->newIndex(), c.newIndex) << c.items;
    }
}

TEST_F(ListBoxExTest, WritingPastTheItemsCountsTheRowsBetweenAsItems)
{
    AddItems(2);
    // Writing row 5 makes rows 2 to 4 count as empty items, six in all. Emptying row 5 again drops
    // the count to 2, not 5, because the rows between hold no text either.
    list->SetList(5, QStringLiteral("x"));
    EXPECT_EQ(list->ListCount(), 6);
    EXPECT_EQ(list->List(3), QString());
    list->SetList(5, QString());
    EXPECT_EQ(list->ListCount(), 2);
}

TEST_F(ListBoxExTest, ARowAtOrPastListCountNeverBecomesCurrent)
{
    AddItems(3);
    list->SetListIndex(1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(list->Text(), QStringLiteral("Item 1"));

    // The first index is a filler row and the second lies past the grid. Both are ignored without
    // an error or a Click, and item 1 stays current.
    list->SetListIndex(list->ListCount());
    list->SetListIndex(list->RowCount() + 3);
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(clicks.count(), 1);

    list->SetListIndex(2);
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(clicks.count(), 2);
    // -1 is accepted, unlike the two above: it clears the current item and still raises a Click.
    list->SetListIndex(-1);
    EXPECT_EQ(list->Text(), QString());
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(ListBoxExTest, TheUsersClickOnAnItemMakesItCurrent)
{
    AddItems(2);
    const QRect second = list->Grid()->visualRect(list->Grid()->model()->index(1, 0));
    QTest::mouseClick(list->Grid()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(clicks.count(), 1);
    // Row 2 below is a filler, so the Down key must move neither the current item nor the grid's
    // selection off the last item.
    QTest::keyClick(list->Grid(), Qt::Key_Down);
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(SelectedRows(), std::vector<int>{1});
    TestSupport::SaveScreenshot(&host, QStringLiteral("ListBoxEx"));
}

TEST_F(ListBoxExTest, TheScrollBarShowsOnlyWhileAnItemLiesBelowTheView)
{
    // Rounded down here, to count whole rows. That many items need no scroll bar; with two more it
    // appears, and the grid has exactly as many rows as items, with no filler left.
    const int fit = list->Grid()->height() / list->Grid()->rowHeight(0);
    AddItems(fit);
    EXPECT_EQ(list->ScrollBars(), 0);
    list->AddItem(QStringLiteral("One too many"));
    list->AddItem(QStringLiteral("And another"));
    EXPECT_EQ(list->ScrollBars(), 2);
    EXPECT_EQ(list->RowCount(), fit + 2);
    list->Clear();
    EXPECT_EQ(list->ScrollBars(), 0);
    EXPECT_EQ(list->ListCount(), 0);
}

TEST_F(ListBoxExTest, ClearEmptiesTheTextsButRowsKeepTheirItemData)
{
    AddItems(2);
    list->SetItemData(0, 14);
    list->SetItemData(1, 1655);
    list->SetListIndex(1);
    // Clear takes the texts away but leaves the rows' data and the current index. After one new
    // item, index 1 is still current although the list holds one item, and its text is empty. Code
    // that refills a list must set the data of its rows again.
    list->Clear();
    list->AddItem(QStringLiteral("Foods"));
    EXPECT_EQ(list->ItemData(0), 14);
    EXPECT_EQ(list->ItemData(1), 1655);
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(list->newIndex(), 0);
    EXPECT_EQ(list->Text(), QString());
}

TEST_F(ListBoxExTest, RowsThatDoNotExistFailWithTheGridsError)
{
    AddItems(1);
    // The upper limit is RowCount, not ListCount: filler rows may be read and written. Unlike
    // SetListIndex, which ignores a bad row, these calls raise the grid's error.
    const std::function<void()> calls[] = {
        [&] { list->List(-1); },
        [&] { list->List(list->RowCount()); },
        [&] { list->ItemData(-1); },
        [&] { list->SetItemData(list->RowCount(), 1); },
        [&] { list->SetList(-1, QStringLiteral("x")); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(TestSupport::ErrorOf(call), GridModel::kInvalidIndex);
}

TEST_F(ListBoxExTest, ASizeBelowTwiceTheInsetGivesTheGridNoSize)
{
    // Taking 3 pixels off each side would leave 4 - 6 = -2 and 5 - 6 = -1, so both sizes are held
    // at 0.
    list->SetWidth(Twips::FromPixels(4));
    list->SetHeight(Twips::FromPixels(5));
    EXPECT_EQ(list->Grid()->size(), QSize(0, 0));
    list->IsCheckedLBStyle();
    // Setting the style has no effect: it still reads false afterwards.
    list->SetIsCheckedLBStyle(true);
    EXPECT_FALSE(list->IsCheckedLBStyle());
}

TEST_F(ListBoxExTest, TheItemUnderThePointerIsShadedUntilThePointerLeavesTheItems)
{
    AddItems(2);
    PointerOverRow(1);
    // The timer's handler is called directly, so the test does not depend on waiting for a tick.
    list->MouseTimer_Timer();
    EXPECT_EQ(RowColour(1), GlobalX::RGB(230, 230, 230));
    EXPECT_EQ(RowColour(0), list->Grid()->Grid().BackColor());
    EXPECT_TRUE(list->MouseTimer()->isActive());

    // The move from item to item must also give the row left behind its background back, or both
    // would stay shaded.
    PointerOverRow(0);
    list->MouseTimer_Timer();
    EXPECT_EQ(RowColour(0), GlobalX::RGB(230, 230, 230));
    EXPECT_EQ(RowColour(1), list->Grid()->Grid().BackColor());

    PointerOverRow(2);  // a filler row
    list->MouseTimer_Timer();
    EXPECT_EQ(RowColour(0), list->Grid()->Grid().BackColor());
    EXPECT_FALSE(list->MouseTimer()->isActive());

    // The timer stopped when the pointer left the items, so a mouse move over the grid has to
    // start it again for shading to resume.
    QTest::mouseMove(list->Grid()->viewport(), QPoint(10, 5));
    EXPECT_TRUE(list->MouseTimer()->isActive());
}

}  // namespace
