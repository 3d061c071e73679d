// The query pane hosted as the main window will host it: its three panes
// and two bars, the search from its name box, the nutrient button and its
// menu, and the analysis of the food under the list's cursor.

#include "FoodListFixture.h"

#include "foodlists/QueryCtrl.h"

#include "controls/DragResizer.h"
#include "controls/KvTitle.h"
#include "controls/TextBox2.h"
#include "core/GlobalX.h"
#include "core/Rounding.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "grid/window/SelectNutrientDlg.h"
#include "panes/Summaries2.h"
#include "panes/Summaries2Fakes.h"
#include "platform/ControlPlacement.h"
#include "platform/Twips.h"
#include "support/ModalWindows.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QCheckBox>
#include <QTest>

namespace {

using ControlPlacement::Left;
using ControlPlacement::Width;

// Drives the query pane through its public parts and reads back its layout, stored widths, filter,
// captions and current nutrient. MakePane only lays the pane out, which is enough for most layout
// tests; BoundPane also connects it to the database, as the searches and the nutrient menu need.
// Positions and widths are in twips, while the hosting window is sized in pixels. Searches finish
// later than the text change that starts them, so Type waits for the list to report its change.
// Bar drags are imitated by setting the bar's position and then emitting Moved, which stores the
// width and lays the pane out again.
class QueryCtrlTest : public TestSupport::FoodListFixture
{
protected:
    // A pane of the width given (twips) in a window of its size.
    QueryCtrl* MakePane(double width, double height = 6000)
    {
        window->resize(Twips::SizeToPixels(width), Twips::SizeToPixels(height));
        // The window is the pane's parent and deletes it, so tests keep a plain pointer.
        auto* pane = new QueryCtrl(window.get());
        pane->Move(0, 0, width, height);
        return pane;
    }
    QueryCtrl* BoundPane(double width = 15000)
    {
        QueryCtrl* pane = MakePane(width);
        pane->Init(dbcc, nullptr, nullptr);
        // The database's own documents are searched.
        pane->FoodsLB()->SetSearchExcludeStatusSettings(0);
        return pane;
    }
    void AddApples()
    {
        Add(QStringLiteral("Apple, raw"), QStringLiteral("12"), kDocument);
        Add(QStringLiteral("Apple pie"), QStringLiteral("13"), kDocument, 3);
        Add(QStringLiteral("Applesauce"), QStringLiteral("14"), kDocument, 2);
    }
    // Types into the name box and waits for the search it starts.
    void Type(QueryCtrl* pane, const QString& text)
    {
        // The spy exists before the text is set, so a change reported at once is not missed. The
        // text must start a search: one that differs from the last only in letter case starts
        // none, and the wait would time out. The ASSERT leaves only this helper; a caller that
        // must stop too wraps the call in ASSERT_NO_FATAL_FAILURE.
        QSignalSpy filled(pane->FoodsLB(), &FoodList2::ListChanged);
        pane->NameBox()->SetText(text);
        ASSERT_TRUE(filled.wait(TestSupport::TimeLimitMs(10000))) << text.toStdString();
    }
    static int32_t StoredWidth(const QString& key)
    {
        // The default means that nothing was stored. It lies far below zero because a stored width
        // can itself be negative, such as -600 after a drag past the left edge.
        return Win32API::GetLongSetting(QueryCtrl::kSection, key, -99999);
    }
    // The visible items of the nutrient menu before its separator.
    static QStringList MenuItems(const QueryCtrl& pane)
    {
        QStringList items;
        for (QAction* item : pane.NutrientsMenu()->actions()) {
            // What follows the separator is not part of the nutrient list, so the walk ends here.
            if (item->isSeparator())
                break;
            if (item->isVisible())
                items.append(item->text());
        }
        return items;
    }
    static QAction* MenuItem(const QueryCtrl& pane, const QString& text)
    {
        // Unlike MenuItems, this also looks past the separator. It gives null when no visible item
        // has the text.
        for (QAction* item : pane.NutrientsMenu()->actions())
            if (item->isVisible() && item->text() == text)
                return item;
        return nullptr;
    }
};

// ---- Layout ----

TEST_F(QueryCtrlTest, FirstUseGivesBothSidePanes3000TwipsOrTheLeftOneWhatItsCheckBoxNeeds)
{
    QueryCtrl* pane = MakePane(15000);
    const double bar = pane->RightBar()->Width();
    // At least 3000, and more when the check box caption needs it, so the positions below are
    // worked out from this value instead of a fixed number.
    const int32_t left = pane->LeftPaneDefaultWidth();
    EXPECT_GE(left, 3000);
    const QCheckBox* localData = pane->findChild<QCheckBox*>(QStringLiteral("CheckLocalData"));
    ASSERT_NE(localData, nullptr);
    EXPECT_GE(localData->width(), localData->sizeHint().width()) << "the caption shows whole";
    EXPECT_EQ(Width(pane->LeftFrame()), left);
    EXPECT_EQ(pane->LeftBar()->Left(), left);
    EXPECT_EQ(Width(pane->Analysis()), 3000);
    EXPECT_EQ(Left(pane->Analysis()), 12000);
    EXPECT_EQ(Left(pane->MiddleFrame()), left + bar);
    // For a left pane of 3000 the middle gets 15000 - 3000 - 3000 = 9000 twips, less the two bars.
    EXPECT_EQ(Width(pane->MiddleFrame()), 15000 - 3000 - left - 2 * bar) << "the middle pane takes the rest";
    EXPECT_EQ(Left(pane->AnalysisLabel()), 12000);
    // The window has not been shown, so isVisible would be false for every child; isVisibleTo
    // tells whether the bar would show along with the window.
    EXPECT_TRUE(pane->LeftBar()->isVisibleTo(window.get()));
}

TEST_F(QueryCtrlTest, BarsDraggedPastTheEdgesStoreTheirWidthsAndTheLayoutClampsThem)
{
    QueryCtrl* pane = MakePane(15000);
    pane->LeftBar()->SetLeft(-600);
    Q_EMIT pane->LeftBar()->Moved();
    // The left width is stored as dragged, and only the layout raises it to 0.
    EXPECT_EQ(StoredWidth(QueryCtrl::kLeftPaneWidthKey), -600);
    EXPECT_EQ(pane->LeftBar()->Left(), 0);
    EXPECT_EQ(Width(pane->LeftFrame()), 0);

    pane->RightBar()->SetLeft(15500);
    Q_EMIT pane->RightBar()->Moved();
    // The bar stands 500 twips past the right edge at 15000, which would make the width negative.
    // On this side the stored value is already held at 0.
    EXPECT_EQ(StoredWidth(QueryCtrl::kRightPaneWidthKey), 0);
    EXPECT_EQ(Width(pane->Analysis()), 0);
    EXPECT_EQ(Left(pane->Analysis()), 15000) << "the analysis sits at the right edge";
}

TEST_F(QueryCtrlTest, APaneNarrowerThanBothSidePanesLeavesTheMiddleEmpty)
{
    // The side panes want at least 3000 each, 6000 together, so the middle would come out below
    // zero; it is held at 0 while the analysis keeps its 3000.
    QueryCtrl* pane = MakePane(4000);
    EXPECT_EQ(Width(pane->MiddleFrame()), 0);
    EXPECT_EQ(Width(pane->FoodsLB()), 0);
    EXPECT_EQ(Width(pane->Analysis()), 3000);
    EXPECT_EQ(messages.Count(), 0) << "nothing fails";
}

TEST_F(QueryCtrlTest, OutsideTheMainProductTheLeftPaneIsHiddenAndItsWidthNeverWritten)
{
    // Set before the pane is made, so that its first layout already runs under this product.
    SetProductString(QStringLiteral("MV"));
    QueryCtrl* pane = MakePane(15000);
    EXPECT_FALSE(pane->LeftBar()->isVisibleTo(window.get()));
    EXPECT_FALSE(pane->LeftFrame()->isVisibleTo(window.get()));
    EXPECT_FALSE(pane->TLFrame()->isVisibleTo(window.get()));
    EXPECT_FALSE(pane->BLFrame()->isVisibleTo(window.get()));
    EXPECT_EQ(Left(pane->MiddleFrame()), 0);
    pane->RightBar()->SetLeft(10000);
    Q_EMIT pane->RightBar()->Moved();
    // Even a Moved signal from the hidden left bar must not store a width; the default read below
    // shows that the key was not written.
    Q_EMIT pane->LeftBar()->Moved();
    EXPECT_EQ(StoredWidth(QueryCtrl::kLeftPaneWidthKey), -99999);
}

TEST_F(QueryCtrlTest, TheNutrientButtonKeepsItsLeastWidthAndGivesWayToTheNameBox)
{
    QueryCtrl* pane = BoundPane(15000);
    QPushButton* button = pane->NutrientBtn();
    FoodList2* foods = pane->FoodsLB();
    EXPECT_TRUE(button->isVisibleTo(window.get())) << "above the value columns";
    EXPECT_GE(Width(button), pane->CaptionWidth());

    // A list that ends before its value columns begin.
    pane->Move(0, 0, 6075 + foods->NutrientColLeft() / 2, 6000);
    // Confirms that the width chosen above really cuts the list off before its value columns;
    // otherwise the two checks after it would prove nothing.
    EXPECT_LT(Width(foods), foods->NutrientColLeft());
    EXPECT_EQ(Width(button), pane->CaptionWidth());
    EXPECT_EQ(Left(button), Left(foods) + Width(foods)) << "at the list's right edge";

    pane->Move(0, 0, 15000, 6000);
    EXPECT_TRUE(button->isVisibleTo(window.get()));
    // A name column as wide as the list pushes the button to the list's edge.
    foods->Foods()->Grid().SetColWidth(FoodList2::kColName, Rounding::CLng(Width(foods)));
    // The signal stands for the user's column drag and makes the pane place the name box and the
    // button anew. The name box then takes the whole width of the list, which leaves no room for
    // the button.
    Q_EMIT foods->ColResize();
    EXPECT_EQ(Width(pane->NameBox()), foods->NameColWidth()) << "the name box follows the name column";
    EXPECT_FALSE(button->isVisibleTo(window.get()));
}

// ---- Queries ----

TEST_F(QueryCtrlTest, ALetterCaseChangeStartsNoSearchAndALetterDoes)
{
    AddApples();
    QueryCtrl* pane = BoundPane();
    Type(pane, QStringLiteral("apple"));
    // Set directly and not through Type, which would wait for a list change that does not come.
    // The filter keeps the earlier spelling as well.
    pane->NameBox()->SetText(QStringLiteral("APPLE"));
    EXPECT_EQ(pane->FoodsLB()->Filter(), QStringLiteral("apple"));
    Type(pane, QStringLiteral("APPLEs"));
    EXPECT_EQ(pane->FoodsLB()->Filter(), QStringLiteral("APPLEs"));
}

TEST_F(QueryCtrlTest, DownInTheNameBoxWalksTheListAndStopsOnTheLastRow)
{
    AddApples();
    QueryCtrl* pane = BoundPane();
    window->show();
    Type(pane, QStringLiteral("apple"));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("QueryCtrl"));
    FoodList2* foods = pane->FoodsLB();
    ASSERT_EQ(foods->ListCount(), 4);
    QWidget* box = pane->NameBox()->InnerBox();
    // The first Down goes to row 1, the first food, and the fourth stays on row 3, the last of the
    // three. This differs from the picker dialog, where row 1 is already current after the search.
    for (int32_t expected : {1, 2, 3, 3}) {
        QTest::keyClick(box, Qt::Key_Down);
        EXPECT_EQ(foods->ListIndex(), expected);
    }
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(foods->ListIndex(), 2);
    // The arrow keys act on the list and leave the typed text alone.
    EXPECT_EQ(pane->NameBox()->Text(), QStringLiteral("apple"));
}

TEST_F(QueryCtrlTest, TheNutrientMenuListsTheWeightFirstThenTheSummaryNutrients)
{
    QueryCtrl* pane = BoundPane();
    auto catalogue = Summaries2Test::LoadCatalogue(std::make_shared<Nutrients>());
    const NutrientRef& weight = catalogue->Item2(0);
    // Shown in the summary: listed, except a name equal to the one just
    // listed and the ratios; a name seen before another is listed again.
    QStringList expected{weight->name};
    int32_t shown = 0;
    // Of the six entries prepared here, three are listed. "SUGARS" equals the "Sugars" just listed
    // when letter case is ignored, and the two ratios are left out. "FAT & OIL" comes back because
    // the last name listed is "Sugars", not "Fat & oil".
    for (int16_t index = 0; index < catalogue->Count() && shown < 6; ++index) {
        const NutrientRef& entry = catalogue->items(index);
        // Id 0 is the weight, which already heads the expected list.
        if (entry->ID == 0)
            continue;
        // With all three flags set, only the name and the ratio marks decide whether an entry is
        // listed.
        entry->ShowInSummaryView = entry->IsEnabledForView = entry->IsEnabledForDB = true;
        switch (shown++) {
        case 0:
            entry->name = QStringLiteral("Fat & oil");
            // A single ampersand in a menu text marks a shortcut letter; doubled, it shows as one.
            expected.append(QStringLiteral("Fat && oil"));
            break;
        case 1:
            entry->name = QStringLiteral("Sugars");
            expected.append(entry->name);
            break;
        case 2:
            entry->name = QStringLiteral("SUGARS");
            break;
        case 3:
            entry->IsEnergyRatio = true;
            break;
        case 4:
            entry->IsPMSFatRatio = true;
            break;
        case 5:
            entry->name = QStringLiteral("FAT & OIL");
            expected.append(QStringLiteral("FAT && OIL"));
            break;
        }
    }
    pane->SetDB(std::make_shared<Summaries2Test::FakeDatabase>(catalogue));

    pane->NutrientBtn()->click();
    EXPECT_TRUE(pane->NutrientsMenu()->isVisible());
    EXPECT_EQ(MenuItems(*pane), expected);
    // No nutrient has been chosen yet, so the query nutrient is still 0, the weight.
    EXPECT_TRUE(MenuItem(*pane, weight->name)->isChecked());
    pane->NutrientsMenu()->hide();
}

TEST_F(QueryCtrlTest, TheButtonNamesTheQueryNutrient)
{
    QueryCtrl* pane = BoundPane();
    // The caption before any choice. Choosing the weight from the menu replaces it with the
    // weight's full name, although the nutrient stays 0.
    EXPECT_EQ(pane->NutrientBtn()->text(), QStringLiteral("By Weight"));
    pane->NutrientBtn()->click();
    pane->NutrientsMenu()->hide();
    QAction* item = pane->NutrientsMenu()->actions().first();
    item->trigger();
    const QString weight = pane->DB()->Nutrients()->Item2(0)->FullName;
    EXPECT_EQ(pane->NutrientBtn()->text(), weight);

    // A catalogue of another database, without the id chosen.
    pane->SetDB(std::make_shared<Summaries2Test::FakeDatabase>(std::make_shared<Nutrients>()));
    // The action carries its nutrient id as data, so changing it imitates a choice that the new,
    // empty catalogue does not know. The caption then falls back to the number.
    item->setData(57);
    item->trigger();
    EXPECT_EQ(pane->nutrient(), 57);
    EXPECT_EQ(pane->NutrientBtn()->text(), QStringLiteral("Nutrient:57"));

    pane->Setnutrient(0);
    EXPECT_EQ(pane->nutrient(), 0);
    EXPECT_EQ(pane->NutrientBtn()->text(), QStringLiteral("Nutrient:57")) << "the property leaves the caption";
}

TEST_F(QueryCtrlTest, AHeadingRowOfTheAnalysisKeepsTheQueryNutrient)
{
    QueryCtrl* pane = BoundPane();
    Summaries2* analysis = pane->Analysis();
    // A refresh still pending could replace the rows that are set by hand below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !analysis->IsRefreshPending(); }, 10000));
    const auto catalogue = pane->DB()->Nutrients();
    int16_t index = 0;
    // Skips the weight, so that the nutrient expected below differs from the starting value 0.
    while (catalogue->items(index)->ID == 0)
        ++index;
    const NutrientRef& entry = catalogue->items(index);
    analysis->SetRows(2);
    analysis->AddHeadingRow(0, QStringLiteral("Minerals"));
    analysis->AddNutrientRow(1, QStringLiteral("N"), entry, entry->name, QString());

    // The nutrient row comes first to give the pane a nutrient and a caption; moving to the
    // heading row, which has no nutrient, must then leave both as they are.
    analysis->SetCurrentRow(1);
    EXPECT_EQ(pane->nutrient(), entry->ID);
    const QString caption = pane->NutrientBtn()->text();
    EXPECT_EQ(caption, GlobalX::ReplaceText(entry->FullName, QStringLiteral("&"), QStringLiteral("&&")));
    analysis->SetCurrentRow(0);
    EXPECT_EQ(pane->nutrient(), entry->ID);
    EXPECT_EQ(pane->NutrientBtn()->text(), caption);
}

TEST_F(QueryCtrlTest, ACancelledOtherNutrientChangesNothing)
{
    QueryCtrl* pane = BoundPane();
    // A value other than the default 0, so that a reset on cancel would show. Setting the property
    // leaves the caption at "By Weight", as checked at the end.
    pane->Setnutrient(3);
    // Queued before the command is triggered, because the picker is modal and the trigger returns
    // only after it closes.
    TestSupport::WhenShown<SelectNutrientDlg>(
        [](SelectNutrientDlg& picker) { QTest::keyClick(&picker, Qt::Key_Escape); });
    pane->OtherNutrientCmd()->trigger();
    EXPECT_EQ(pane->nutrient(), 3);
    EXPECT_EQ(pane->NutrientBtn()->text(), QStringLiteral("By Weight"));
}

// The analysis pane of the query pane is on no document window, so its
// hidden nutrient-panel button cannot open the document's nutrient list.
TEST_F(QueryCtrlTest, TheAnalysisPanesNutrientsButtonCannotShowItsDialog)
{
    QueryCtrl* pane = BoundPane();
    pane->Analysis()->NIPNutrientsBtn_Click();
    // Fatal on failure, because Last needs a message to read.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Cannot show this dialog (Error 211)."));
}

}  // namespace

namespace {

// The list's value headings show whole: "100gDW", the widest, read as
// "00gDW" in a column of a value's width.
TEST_F(QueryCtrlTest, TheValueHeadingsOfTheListShowWhole)
{
    QueryCtrl* pane = BoundPane();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    AddApples();
    ASSERT_NO_FATAL_FAILURE(Type(pane, QStringLiteral("Apple")));
    GridView* view = pane->FoodsLB()->Foods();
    ASSERT_TRUE(view->isVisible());
    // Measured in the view's own font, so the widths compare with the text as it is painted.
    const QFontMetrics metrics(view->font());
    // Covers the columns from the first constant to the last, with row 0 holding the headings.
    for (int32_t col = FoodList2::kColPer100g; col <= FoodList2::kColPer100gDW; ++col) {
        const QString heading = pane->FoodsLB()->Foods()->Grid().TextMatrix(0, col);
        SCOPED_TRACE(heading.toStdString());
        EXPECT_GT(view->CellRect(0, col).width(), metrics.horizontalAdvance(heading));
    }
    // An empty heading would pass the width check, so this makes sure that the widest text was
    // really measured.
    EXPECT_EQ(pane->FoodsLB()->Foods()->Grid().TextMatrix(0, FoodList2::kColPer100gDW), QStringLiteral("100gDW"));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("QueryList-Headings"));
}

}  // namespace
