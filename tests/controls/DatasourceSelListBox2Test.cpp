// The checked list of installed data sources: its filter, its sort, its
// items and the user's clicks and keys on it.

#include "ListsFixture.h"

#include "controls/DatasourceSelListBox2.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "data/kvsdrv.h"
#include "platform/GridView.h"

#include <QSignalSpy>
#include <QTest>

using namespace ListsTestSupport;

namespace {

// Every test starts with an open database copy but an empty list: the sources are installed by the
// test itself, and SetDB must come after that to pick them up.
class DatasourceSelListBox2Test : public BoundListTest<DatasourceSelListBox2>
{
protected:
    void SetUp() override
    {
        BoundListTest::SetUp();
        control.Setdatabasepath(TemplateCopy());
        // The simulated clicks need a visible, laid-out grid, so the form is shown for every test.
        form.show();
    }
    void TearDown() override
    {
        // The filter reads the product string, so a value left over from one test would change
        // what the next one sees hidden.
        SetProductString(QString());
        BoundListTest::TearDown();
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (int32_t i = 0; i < box->ListCount(); ++i)
            texts.append(box->List(i));
        return texts;
    }
    int32_t IndexOf(int32_t id) const
    {
        // Looks an item up by its source id, as the sort makes its place unpredictable. Hidden
        // items are searched too; the result is -1 if the id is not listed.
        for (int32_t i = 0; i < box->ListCount(); ++i)
            if (box->ItemData(i) == id)
                return i;
        return -1;
    }
    // The ids of the items the list shows, in list order.
    QList<int32_t> Shown() const
    {
        QList<int32_t> ids;
        for (int32_t i = 0; i < box->ListCount(); ++i)
            if (!box->IsItemHidden(i))
                ids.append(box->ItemData(i));
        return ids;
    }
    // The rectangle is in the viewport's coordinates, which is why the clicks below go to the
    // viewport and not to the grid.
    QRect RowRect(int32_t index) const { return box->Grid()->visualRect(box->Grid()->model()->index(index, 0)); }
    // A click on the item's check box.
    void ClickBox(int32_t index)
    {
        const QRect row = RowRect(index);
        // Six pixels in from the left edge hits the check box. ClickText uses the middle of the
        // row instead, well clear of it.
        QTest::mouseClick(box->Grid()->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 6, row.center().y()));
    }
    void ClickText(int32_t index)
    {
        QTest::mouseClick(box->Grid()->viewport(), Qt::LeftButton, {}, RowRect(index).center());
    }
    void InstallFilterSources()
    {
        // The ids are deliberately in no order, and each stands for a case of the filter: the
        // database's own source, sources tied to a product, and sources with and without a
        // country.
        for (const int32_t id : {300, 14, 1655413205, 2000, 500, 2, 6})
            ASSERT_NO_FATAL_FAILURE(InstallSource(id, QStringLiteral("Source %1").arg(id)));
    }
};

TEST_F(DatasourceSelListBox2Test, TheFilterByDatabaseProductAndCountry)
{
    ASSERT_NO_FATAL_FAILURE(InstallFilterSources());
    // Source 300 becomes the database's own and is therefore hidden in every case below.
    control.DBClass()->SetPublishID(300);
    struct Case {
        const char* name;
        const char* product;
        int32_t country;
        QList<int32_t> hidden;
    };
    // Sources 14 and 1655413205 are hidden in the main product only. For Australia, 2 goes for its
    // other country and 500 for having none, while 2000 stays although it has none either, and 6
    // stays as Australian.
    const Case cases[] = {
        {"main product", "", 0, {300, 14, 1655413205}},
        {"second product", "MV", 0, {300}},
        // 2000 and 500 have no country; 2 is of New Zealand (64), 6 of Australia (61).
        {"Australia", "", 61, {300, 14, 1655413205, 500, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetProductString(QString::fromLatin1(c.product));
        box->SetDB(control.DBClass());
        box->SetCountry(c.country);
        // Hidden items still count and keep their index, so the list holds 7 items in each case
        // whatever the filter does.
        ASSERT_EQ(box->ListCount(), 7);
        for (int32_t i = 0; i < box->ListCount(); ++i) {
            const int32_t id = box->ItemData(i);
            EXPECT_EQ(box->IsItemHidden(i), c.hidden.contains(id)) << id;
            // Nothing is ticked here, so no item gets the blue that marks a ticked source the
            // filter would hide.
            EXPECT_EQ(box->ItemForeColor(i), GridModel::kNoColour) << id;
        }
    }
}

TEST_F(DatasourceSelListBox2Test, ATickedSourceTheFilterHidesStaysInBlueUntilTheFilterRunsAgain)
{
    ASSERT_NO_FATAL_FAILURE(InstallFilterSources());
    control.DBClass()->SetPublishID(300);
    box->SetDB(control.DBClass());
    const int32_t own = IndexOf(300);
    ASSERT_TRUE(box->IsItemHidden(own));
    // A hidden item can be ticked by code but not by a click. The tick alone does not show it;
    // that takes the next run of the filter.
    box->SetSelected(own, true);
    // Writing the same country again is enough to run the filter. It now finds 300 ticked and
    // shows it in blue instead of hiding it.
    box->SetCountry(0);
    EXPECT_FALSE(box->IsItemHidden(own));
    EXPECT_EQ(box->ItemForeColor(own), GlobalX::RGB(0, 0, 255));
    TestSupport::SaveScreenshot(&form, QStringLiteral("DatasourceSelListBox2-ticked-hidden"));

    // The user unticks it: it stays, in blue, until the next Country or DB.
    ClickBox(own);
    EXPECT_FALSE(box->Selected(own));
    EXPECT_FALSE(box->IsItemHidden(own));
    EXPECT_EQ(box->ItemForeColor(own), GlobalX::RGB(0, 0, 255));
    // This run finds the item unticked, so it is hidden again and loses its colour.
    box->SetCountry(0);
    EXPECT_TRUE(box->IsItemHidden(own));
    EXPECT_EQ(box->ItemForeColor(own), GridModel::kNoColour);
}

TEST_F(DatasourceSelListBox2Test, ItemsSortByNameWithCapitalsFirst)
{
    ASSERT_NO_FATAL_FAILURE(InstallSource(2001, QStringLiteral("beta"), QStringLiteral("beta")));
    ASSERT_NO_FATAL_FAILURE(InstallSource(2002, QStringLiteral("Alpha"), QStringLiteral("Alpha")));
    ASSERT_NO_FATAL_FAILURE(InstallSource(2003, QStringLiteral("Gamma"), QStringLiteral("Gamma")));
    box->SetDB(control.DBClass());
    // The sort goes by character code, so "Gamma" comes before "beta". The ids checked next must
    // have moved with their names: 2002, 2003, 2001.
    EXPECT_EQ(Texts(), (QStringList{"Alpha", "Gamma", "beta"}));
    EXPECT_EQ((QList<int32_t>{box->ItemData(0), box->ItemData(1), box->ItemData(2)}), (QList<int32_t>{2002, 2003, 2001}));
    EXPECT_EQ(box->ListIndex(), -1);
    // A null database is allowed and empties the list.
    box->SetDB(nullptr);
    EXPECT_EQ(box->ListCount(), 0);
}

TEST_F(DatasourceSelListBox2Test, WithNoSourcesTheListIsEmpty)
{
    box->SetDB(control.DBClass());
    EXPECT_EQ(box->ListCount(), 0);
    EXPECT_EQ(box->Text(), QString());
    // The grid is padded with blank rows that RowCount includes and ListCount does not.
    EXPECT_GT(box->RowCount(), 0) << "filler rows";
    EXPECT_FALSE(box->Enabled());
    EXPECT_EQ(box->SelCount(), 0);
}

TEST_F(DatasourceSelListBox2Test, WritingATickedItemsTextClearsItsTick)
{
    ASSERT_NO_FATAL_FAILURE(InstallSource(2001, QStringLiteral("Apple foods")));
    ASSERT_NO_FATAL_FAILURE(InstallSource(2002, QStringLiteral("Zucchini foods")));
    box->SetDB(control.DBClass());
    box->SetSelected(0, true);
    // Writing a text replaces the item's check mark along with it, so a caller that renames a
    // ticked item has to tick it again.
    box->SetList(0, QStringLiteral("Renamed"));
    EXPECT_FALSE(box->Selected(0));
    box->SetSelected(1, true);
    // SetText writes to the current item, so the index must be set first.
    box->SetListIndex(1);
    box->SetText(QStringLiteral("Renamed too"));
    EXPECT_EQ(box->List(1), QStringLiteral("Renamed too"));
    EXPECT_FALSE(box->Selected(1));

    // A filler row ticked off gets a box but no place among the items.
    box->SetSelected(3, false);
    EXPECT_EQ(box->CheckMarkOf(3), ListBoxEx::CheckMark::Unchecked);
    EXPECT_EQ(box->ListCount(), 2);

    // newIndex keeps the place of the last item added even after Clear, so it must not be taken
    // for a valid index.
    const int32_t last = box->newIndex();
    box->Clear();
    EXPECT_EQ(box->ListCount(), 0);
    EXPECT_EQ(box->newIndex(), last);
}

TEST_F(DatasourceSelListBox2Test, TheUsersClicksAndSpace)
{
    ASSERT_NO_FATAL_FAILURE(InstallSource(2001, QStringLiteral("Apple foods")));
    ASSERT_NO_FATAL_FAILURE(InstallSource(2002, QStringLiteral("Zucchini foods")));
    // Both spies are attached before SetDB so that they would catch a signal raised by the fill.
    QSignalSpy checks(box, &DatasourceSelListBox2::ItemCheck);
    QSignalSpy clicks(box, &DatasourceSelListBox2::Click);
    box->SetDB(control.DBClass());
    EXPECT_EQ(checks.count() + clicks.count(), 0) << "the fill raises nothing";

    // A click on the text makes the item current: Click for the row change
    // and Click for the click; the tick stays.
    ClickText(1);
    EXPECT_EQ(box->ListIndex(), 1);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_FALSE(box->Selected(1));
    EXPECT_EQ(checks.count(), 0);

    // A click on the box of the current item ticks it.
    ClickBox(1);
    EXPECT_TRUE(box->Selected(1));
    EXPECT_EQ(checks.count(), 1);
    EXPECT_EQ(clicks.count(), 3);

    // Space toggles the current item and raises ItemCheck but no Click: the count of clicks is
    // still 3 at the end.
    QTest::keyClick(box->Grid(), Qt::Key_Space);
    EXPECT_FALSE(box->Selected(1));
    EXPECT_EQ(checks.count(), 2);

    // A filler row: no Click, the current row stays.
    ClickText(4);
    EXPECT_EQ(box->ListIndex(), 1);
    EXPECT_EQ(clicks.count(), 3);
    TestSupport::SaveScreenshot(&form, QStringLiteral("DatasourceSelListBox2"));
}

TEST_F(DatasourceSelListBox2Test, TheFrameAndTheFocusColours)
{
    ASSERT_NO_FATAL_FAILURE(InstallSource(2001, QStringLiteral("Apple foods")));
    box->SetDB(control.DBClass());
    // Kept to prove that switching the border off and on again restores exactly the same geometry.
    const QRect framed = box->Grid()->geometry();
    box->SetIsBorder(false);
    EXPECT_FALSE(box->IsBorder());
    EXPECT_EQ(box->Grid()->geometry().left(), 0);
    EXPECT_GT(box->Grid()->width(), framed.width());
    box->SetIsBorder(true);
    EXPECT_EQ(box->Grid()->geometry(), framed);

    // A widget gets the keyboard focus only in the active window, so the form is activated before
    // setFocus.
    QApplication::setActiveWindow(&form);
    box->Grid()->setFocus();
    EXPECT_EQ(box->Grid()->Grid().BackColorSel(), GlobalX::RGB(150, 150, 150));
    box->Grid()->clearFocus();
    // Without the focus the selection takes the normal background colour, so the current row no
    // longer stands out.
    EXPECT_EQ(box->Grid()->Grid().BackColorSel(), box->Grid()->Grid().BackColor());
    box->DisableUI();
    EXPECT_FALSE(box->Grid()->isEnabled());
}

TEST_F(DatasourceSelListBox2Test, ASourceWithoutAnIdIsLeftOutAndLogged)
{
    // The id 0 stands for a source without one. It must not stop the fill: the source installed
    // after it is still listed.
    ASSERT_NO_FATAL_FAILURE(InstallSource(0, QStringLiteral("Damaged"), QStringLiteral("damaged")));
    ASSERT_NO_FATAL_FAILURE(InstallSource(2001, QStringLiteral("Apple foods")));
    box->SetDB(control.DBClass());
    // A source installed without a third argument is listed with its id in brackets. Those in the
    // sort test were given their name there and show it bare.
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Apple foods [2001]")});
    QFile log(DebugMod::LogFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Data source without an id left out of the list: ")) &&
                text.contains(QStringLiteral("damaged.kvs")))
        << text.toStdString();
}

}  // namespace
