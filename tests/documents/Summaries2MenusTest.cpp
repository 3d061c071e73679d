// The analysis pane's category jump, the nutrient menu of the ingredient
// list, the nutrient picker behind "&Other Nutrient...", the hidden button
// and item, and the commands nothing invokes.

#include "panes/Summaries2PaneTest.h"

#include "core/GlobalX.h"
#include "documents/KalorvaneCC1.h"
#include "grid/window/SelectNutrientDlg.h"
#include "platform/GridModel.h"
#include "support/ModalWindows.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace Summaries2Test;

namespace {

// Drives the analysis pane through its own click handlers and menu actions, then reads back
// captions, the current row, the chosen nutrient and the pending refresh. A test first sets up the
// catalogue with Enable and Entry and only then builds its pane, since the rows and menus come
// from those entries. Before a menu's captions are read, the matching prepare call fills it. The
// helpers look at visible actions alone, because a menu filled again with fewer entries keeps its
// spare items hidden.
class Summaries2MenusTest : public PaneTest
{
protected:
    // The captions of the nutrient menu's visible items, "-" for the separator.
    static QStringList MenuCaptions(const Summaries2& pane)
    {
        QStringList captions;
        for (QAction* action : pane.NutrientsMenu()->actions()) {
            if (action->isVisible())
                captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return captions;
    }
    // The first visible ticked item, or an empty string when there is none; a tick left on a
    // hidden item does not count.
    static QString Ticked(const Summaries2& pane)
    {
        for (QAction* action : pane.NutrientsMenu()->actions()) {
            if (action->isVisible() && action->isChecked())
                return action->text();
        }
        return QString();
    }
};

// ---- The views menu ------------------------------------------------------------------------------

TEST_F(Summaries2MenusTest, OfTwoEqualCategoryHeadingsTheJumpLandsOnTheLower)
{
    // Two headings that differ only in case, with another category between them, so that they stay
    // two headings and two menu items.
    Enable({3, 4}, QStringLiteral("Minerals"));
    Enable({5});
    Enable({6}, QStringLiteral("minerals"));
    auto pane = Pane(&recipe);
    pane->SetView(4);
    pane->PrepareViewMenus();
    QStringList categories;
    for (QAction* item : pane->Categories()) {
        if (item->isVisible())
            categories << item->text();
    }
    ASSERT_EQ(categories, (QStringList{"Minerals", "Macro", "minerals"}));
    // The jump matches headings without regard to case and the last match wins: item 0 reads
    // "Minerals" but lands on "minerals". That heading is the row before the last, as nutrient 6
    // alone follows it. The jump also leaves view 4 for view 2.
    pane->Categories_Click(0);
    EXPECT_EQ(pane->View(), 2);
    const int32_t lower = pane->Rows() - 2;
    EXPECT_EQ(pane->CellText(lower, 8), QStringLiteral("minerals"));
    EXPECT_EQ(pane->CurrentRow(), lower);
    EXPECT_TRUE(pane->IsRefreshPending());

    // Rows 0 to 2 hold the first heading and nutrients 3 and 4, so the next heading is row 3.
    pane->Categories_Click(1);
    EXPECT_EQ(pane->CurrentRow(), 3) << "the one heading \"Macro\"";
}

// ---- The nutrient menu ------------------------------------------------------------------------------

TEST_F(Summaries2MenusTest, TheNutrientMenuListsTheWeightTheDryWeightAndTheProfileOnce)
{
    // Four nutrients ask for a place and two get one: 4 repeats the name of its neighbour 3, and
    // 1011 is an energy ratio. The weight and the dry weight stand first, ahead of the profile.
    Enable({3, 4, 5, 1011});
    for (int32_t id : {3, 4, 5, 1011})
        Entry(id)->ShowInSummaryView = true;
    Entry(4)->name = Entry(3)->name;  // two entries in a row with one name
    Entry(1011)->IsEnergyRatio = true;
    auto pane = Pane(&recipe);
    pane->PrepareNutrientMenu();
    const QString weight = catalogue->Item(QStringLiteral("0"))->name;
    EXPECT_EQ(MenuCaptions(*pane), (QStringList{weight, "Dry Weight", Entry(3)->name, Entry(5)->name, "-",
                                                "&Other Nutrient..."}));
    EXPECT_EQ(Ticked(*pane), weight);

    // 1011 keeps its summary flag here, so its absence from the shorter menu shows that being an
    // energy ratio is enough to keep it out.
    for (int32_t id : {3, 4, 5})
        Entry(id)->ShowInSummaryView = false;
    pane->SetByNutrientId(1045);
    pane->PrepareNutrientMenu();
    EXPECT_EQ(MenuCaptions(*pane), (QStringList{weight, "Dry Weight", "-", "&Other Nutrient..."}))
        << "items of a longer menu stay hidden";
    EXPECT_EQ(Ticked(*pane), QStringLiteral("Dry Weight"));
}

TEST_F(Summaries2MenusTest, ChoosingANutrientNamesItOnTheButton)
{
    Enable({3});
    Entry(3)->ShowInSummaryView = true;
    auto pane = Pane(&recipe);
    pane->SetView(8);
    pane->PrepareNutrientMenu();
    // The number is a position among the menu's commands, not a nutrient id: 2 is the dry weight
    // and 3 the first nutrient of the profile.
    pane->ProfileNutrientMenuCmd().at(3)->trigger();
    EXPECT_EQ(pane->ByNutrientId(), 3);
    EXPECT_EQ(pane->NutrientBtn()->text(), QStringLiteral("By ") + Entry(3)->name);
    EXPECT_TRUE(pane->IsRefreshPending());

    pane->ProfileNutrientMenuCmd().at(2)->trigger();
    EXPECT_EQ(pane->ByNutrientId(), 1045);
    // The button takes the catalogue's name, with a small w, while the menu item has its own
    // caption "Dry Weight".
    EXPECT_EQ(pane->NutrientBtn()->text(), QStringLiteral("By Dry weight"));
}

TEST_F(Summaries2MenusTest, DryWeightWithoutItsCatalogueEntryIsNamedByNumber)
{
    // The entry is deleted from a copy, so the other tests keep a whole nutrients.mdb. The
    // deletion runs the sqlite3 command, which must be on the path: execute returns a negative
    // number when the program cannot start, and the test stops there.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nutrients.mdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"), path));
    ASSERT_EQ(QProcess::execute(QStringLiteral("sqlite3"), {path, QStringLiteral("DELETE FROM Nutrients WHERE ID = 1045")}),
              0);
    auto lacking = std::make_shared<Nutrients>();
    bool quickload = true;
    lacking->Init(path, quickload);
    ASSERT_FALSE(lacking->Exists(QStringLiteral("1045")));
    // The database is replaced before Pane is called, so that the new pane works on the catalogue
    // without 1045.
    db = std::make_shared<FakeDatabase>(lacking);
    auto pane = Pane(&recipe);
    pane->PrepareNutrientMenu();
    EXPECT_EQ(pane->ProfileNutrientMenuCmd().at(2)->text(), QStringLiteral("Dry Weight"));
    pane->ProfileNutrientMenuCmd().at(2)->trigger();
    EXPECT_EQ(pane->ByNutrientId(), 1045);
    EXPECT_EQ(pane->NutrientBtn()->text(), QStringLiteral("By Nutrient:1045"));
}

TEST_F(Summaries2MenusTest, AnIdTheCatalogueLacksIsNamedByNumber)
{
    auto pane = Pane(&recipe);
    ASSERT_FALSE(catalogue->Exists(QStringLiteral("98765")));
    // An unknown id is accepted and shown by its number. 0 is no sign for "none": it is the
    // weight's own entry and is shown by name.
    pane->SetByNutrient(98765);
    EXPECT_EQ(pane->NutrientBtn()->text(), QStringLiteral("By Nutrient:98765"));
    pane->SetByNutrient(0);
    EXPECT_EQ(pane->NutrientBtn()->text(), QStringLiteral("By ") + catalogue->Item(QStringLiteral("0"))->name);
}

TEST_F(Summaries2MenusTest, WithoutACatalogueTheNutrientButtonSaysSo)
{
    // Built by hand and not with Pane, so that Init can be given null where a database would go.
    // The click must then end in the message, with the menu left closed.
    Summaries2 pane;
    pane.Init(nullptr, &recipe, nullptr, nullptr);
    pane.NutrientBtn_Click();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("No nutrients have been defined."));
    EXPECT_FALSE(pane.NutrientsMenu()->isVisible());
}

TEST_F(Summaries2MenusTest, OtherNutrientTakesThePickersChoiceAndCancelChangesNothing)
{
    Enable({3, 4});
    auto pane = Pane(&recipe);
    // The picker is modal and trigger returns only once it has closed, so what happens in it is
    // arranged beforehand. Item 1 is the second enabled nutrient, 4.
    TestSupport::WhenShown<SelectNutrientDlg>([](SelectNutrientDlg& dialog) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("Nutrients"));
        list->item(1)->setSelected(true);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OKCmd")), Qt::LeftButton);
    });
    pane->OtherNutrientMenuCmd()->trigger();
    EXPECT_EQ(pane->ByNutrientId(), 4);
    EXPECT_EQ(pane->NutrientBtn()->text(), QStringLiteral("By ") + Entry(4)->name);

    TestSupport::WhenShown<SelectNutrientDlg>([](SelectNutrientDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    pane->OtherNutrientMenuCmd_Click();
    // Still the choice of the first round; Escape neither clears it nor goes back to the nutrient
    // before it.
    EXPECT_EQ(pane->ByNutrientId(), 4);
}

// ---- The hidden button and item ------------------------------------------------------------------

TEST_F(Summaries2MenusTest, TheHiddenNutrientsButtonAnswersOnlyOnADocumentWindow)
{
    auto pane = Pane(&recipe);
    // isVisible would be false for any button of a pane that is not on screen; isHidden tells that
    // the button itself is hidden.
    EXPECT_TRUE(pane->NIPNutrientsBtn()->isHidden());
    EXPECT_EQ(pane->NIPNutrientsBtn()->text(), QStringLiteral("Nutrients..."));
    pane->NIPNutrientsBtn_Click();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Cannot show this dialog (Error 211)."));
    EXPECT_FALSE(pane->IsFullRefreshPending());

    KalorvaneCC1 window;
    auto onWindow = Pane(&recipe, &window);
    onWindow->NIPNutrientsBtn_Click();
    // The count still stands at the one message of the refused click, so this click raised none.
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_TRUE(onWindow->IsFullRefreshPending());
}

TEST_F(Summaries2MenusTest, QuickFactsShowsNothing)
{
    Enable({3});
    auto pane = Pane(&recipe);
    pane->SetView(2);
    // Row 1 is nutrient 3, below the heading in row 0, so the command has a nutrient under the
    // cursor and still raises no message.
    pane->SetCurrentRow(1);
    pane->QuickFactsCmd_Click();
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_FALSE(pane->QuickFactsCmd()->isVisible());
}

// ---- Commands nothing invokes ---------------------------------------------------------------------

TEST_F(Summaries2MenusTest, DeletingRowsKeepsTheCursorNearWhereTheyWere)
{
    struct Case {
        int32_t row, rowSel;
        QStringList left;
        int32_t current;
    };
    // The empty id is the heading in row 0. Deleting rows 1 to 2 moves nutrient 5 up to row 1,
    // where the cursor stays. Deleting rows 2 to 3 leaves row 1 as the last, and the cursor steps
    // back to it. Without a selection nothing is deleted and the cursor ends on row 3, the last.
    const Case cases[] = {
        {1, 2, {"", "5"}, 1},
        {2, 3, {"", "3"}, 1},
        {-1, -1, {"", "3", "4", "5"}, 3},
    };
    Enable({3, 4, 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "-" << c.rowSel);
        // A deletion changes the pane's rows, so each case starts with a new pane.
        auto pane = Pane(&recipe);
        pane->SetView(2);
        pane->Select(c.row, c.rowSel);
        pane->DeleteRows_Click();
        QStringList ids;
        for (int32_t row = 0; row < pane->Rows(); ++row)
            ids << (pane->RowCode(row).isEmpty() ? QString() : pane->CellText(row, 1));
        EXPECT_EQ(ids, c.left);
        EXPECT_EQ(pane->CurrentRow(), c.current);
    }
}

TEST_F(Summaries2MenusTest, DefiningAProfileKeepsTheFirstRowAndTheSelection)
{
    Enable({3, 4, 5});
    auto pane = Pane(&recipe);
    pane->SetView(2);
    // Of rows 0 to 3 only the heading and the selected row stay, which brings nutrient 5 from row
    // 3 to row 1.
    pane->Select(3, 3);
    pane->DefineProfileCmd_Click();
    ASSERT_EQ(pane->Rows(), 2);
    EXPECT_EQ(pane->RowCode(0), QString());
    EXPECT_EQ(pane->CellText(1, 1), QStringLiteral("5"));
}

TEST_F(Summaries2MenusTest, TheOtherUncalledCommands)
{
    Enable({3});
    auto pane = Pane(&recipe);
    pane->SetView(2);
    const int32_t rows = pane->Rows();
    // The answer is set before the command, because the question is asked and answered inside the
    // call.
    messages.Answer(GlobalX::MsgResult::Yes);
    pane->DeleteProfileCmd_Click();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Delete Profile?"));
    EXPECT_EQ(pane->Rows(), rows) << "nothing follows the answer";

    pane->RenameprofileCmd_Click();
    pane->SetProfileName(QStringLiteral("Mine"));
    EXPECT_EQ(pane->Rows(), rows);

    // With the timer stopped, a refresh left pending by the calls above cannot satisfy the check;
    // only the click can have started this one.
    pane->RefreshTimer()->stop();
    pane->TabStrip_Click();
    EXPECT_TRUE(pane->IsRefreshPending());
    pane->Profiles2_Click(1);
    EXPECT_EQ(pane->View(), 1);
}

}  // namespace
