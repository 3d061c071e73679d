// The grid list box with a check box on every item.

#include "controls/KvCheckedListBox.h"
#include "core/GlobalX.h"
#include "platform/GridView.h"
#include "platform/SystemColours.h"
#include "platform/Twips.h"
#include "support/TestEnvironment.h"

#include <QCursor>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Row numbers in the helpers start at 0 and match the item indexes. Rows past the last item exist
// in the grid as fillers, so ClickRow can aim at those as well.
class KvCheckedListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        host.resize(300, 200);
        list->Move(150, 150, 3000, 1500);
        host.show();
        // Keyboard focus takes effect only in the active window, and several tests depend on it.
        QApplication::setActiveWindow(&host);
    }
    QRect RowRect(int index) const { return list->Grid()->visualRect(list->Grid()->model()->index(index, 0)); }
    void ClickRow(int index) { QTest::mouseClick(list->Grid()->viewport(), Qt::LeftButton, {}, RowRect(index).center()); }

    QWidget host;
    KvCheckedListBox* list = new KvCheckedListBox(&host);
    QSignalSpy clicks{list, &KvCheckedListBox::Click};
};

TEST_F(KvCheckedListBoxTest, TicksFollowSelectedAndAreClearedByANewText)
{
    list->AddItem(QStringLiteral("x"));
    EXPECT_FALSE(list->Selected(0));
    list->SetSelected(0, true);
    EXPECT_TRUE(list->Selected(0));
    // A new text makes the item start afresh, without its tick.
    list->SetList(0, QStringLiteral("y"));
    EXPECT_FALSE(list->Selected(0));

    // Writing past the end adds items up to index 2. An item with an empty text has no check box
    // at all, which is different from an unticked one.
    list->SetList(2, QString());
    EXPECT_EQ(list->CheckMarkOf(2), ListBoxEx::CheckMark::None);
    EXPECT_FALSE(list->Selected(2));
    EXPECT_EQ(list->CheckMarkOf(0), ListBoxEx::CheckMark::Unchecked);

    list->SetSelected(0, true);
    list->SetText(QStringLiteral("z"));
    EXPECT_TRUE(list->Selected(0)) << "no current item: Text writes nothing";
    EXPECT_FALSE(list->Enabled());
    EXPECT_EQ(list->SelCount(), 0);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(KvCheckedListBoxTest, AClickOnAnItemTogglesItAndRaisesClickOnce)
{
    list->AddItem(QStringLiteral("Apples"));
    list->AddItem(QStringLiteral("Pears"));
    // Ticked beforehand, so the click has to take the tick away. Setting it in code raises no
    // Click, which leaves the count at 1.
    list->SetSelected(1, true);
    ClickRow(1);
    EXPECT_FALSE(list->Selected(1));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(list->ListIndex(), 1);

    // With two items, row 4 is a filler: the click changes neither the current item nor the count.
    ClickRow(4);
    EXPECT_EQ(clicks.count(), 1) << "a filler row";
    EXPECT_EQ(list->ListIndex(), 1);
    TestSupport::SaveScreenshot(&host, QStringLiteral("KvCheckedListBox"));
}

TEST_F(KvCheckedListBoxTest, SpaceTogglesTheCurrentItem)
{
    list->AddItem(QStringLiteral("Apples"));
    list->AddItem(QStringLiteral("Pears"));
    list->Grid()->setFocus();
    QTest::keyClick(list->Grid(), Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 0) << "no current item";
    // Space acts on the current item, not on the focus alone, so one has to be set first.
    list->SetListIndex(0);
    EXPECT_EQ(clicks.count(), 0) << "a change of the current row raises nothing";
    QTest::keyClick(list->Grid(), Qt::Key_Space);
    EXPECT_TRUE(list->Selected(0));
    EXPECT_EQ(clicks.count(), 1);
    QTest::keyClick(list->Grid(), Qt::Key_Space);
    EXPECT_FALSE(list->Selected(0));
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(KvCheckedListBoxTest, FillerRowsComeFiftyAtATimeAndStay)
{
    EXPECT_EQ(list->RowCount(), 51);
    EXPECT_EQ(list->Grid()->geometry(), QRect(QPoint(0, 0), list->size())) << "no frame";
    const int rowHeight = list->Grid()->rowHeight(0);
    // Sixty rows do not fit into 51, so one batch of fifty is added. The smaller height afterwards
    // takes none away.
    list->SetHeight(Twips::FromPixels(60 * rowHeight));
    EXPECT_EQ(list->RowCount(), 101);
    list->SetHeight(Twips::FromPixels(3 * rowHeight));
    EXPECT_EQ(list->RowCount(), 101);
}

TEST_F(KvCheckedListBoxTest, TheCurrentRowStandsOutOnlyWithTheFocus)
{
    list->AddItem(QStringLiteral("Apples"));
    GridModel& grid = list->Grid()->Grid();
    list->Grid()->setFocus();
    EXPECT_EQ(grid.BackColorSel(), GlobalX::RGB(150, 150, 150));
    list->Grid()->clearFocus();
    // Without the focus the current row is painted like the others, by giving the selection the
    // grid's own background.
    EXPECT_EQ(grid.BackColorSel(), grid.BackColor());
    // The text in the colour of the other items' text, named: left to the
    // style, a selection's text is the highlight's white.
    ASSERT_EQ(grid.ForeColor(), GridModel::kNoColour);
    EXPECT_EQ(SystemColours::Resolve(grid.ForeColorSel(), list->Grid()->palette()),
              list->Grid()->palette().color(QPalette::Text));
    list->Grid()->setFocus();
    EXPECT_EQ(grid.BackColorSel(), GlobalX::RGB(150, 150, 150));
    list->DisableUI();
    EXPECT_FALSE(list->Grid()->isEnabled());
    EXPECT_FALSE(list->MouseTimer()->isActive());
}

TEST_F(KvCheckedListBoxTest, TheHoverShadingEndsForGoodOnceThePointerLeavesTheItems)
{
    list->AddItem(QStringLiteral("Apples"));
    const auto colour = [this](int row) {
        // The grid's cells count from one row and one column further than the item index. A cell
        // without a colour of its own holds kNoColour and shows the grid's background.
        const int32_t own = list->Grid()->Grid().Cell(GridModel::CellProperty::BackColor, row + 1, 1).toInt();
        return own == GridModel::kNoColour ? list->Grid()->Grid().BackColor() : own;
    };
    EXPECT_TRUE(list->MouseTimer()->isActive());
    // The timer's handler looks at the real pointer position, so the pointer itself is moved. The
    // handler is called directly to avoid waiting for the timer.
    QCursor::setPos(list->Grid()->viewport()->mapToGlobal(RowRect(0).center()));
    list->MouseTimer_Timer();
    EXPECT_EQ(colour(0), GlobalX::RGB(230, 230, 230));
    // There is only one item, so row 2 is a filler and the pointer counts as having left the
    // items. That clears the shading and stops the timer.
    QCursor::setPos(list->Grid()->viewport()->mapToGlobal(RowRect(2).center()));
    list->MouseTimer_Timer();
    EXPECT_EQ(colour(0), list->Grid()->Grid().BackColor());
    EXPECT_FALSE(list->MouseTimer()->isActive());
    QTest::mouseMove(list->Grid()->viewport(), RowRect(0).center());
    EXPECT_FALSE(list->MouseTimer()->isActive()) << "a move does not start it again";
}

}  // namespace
