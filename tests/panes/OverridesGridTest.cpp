// The overrides grid: its rows and columns, typing, letter codes and keys,
// and the derivation brackets of the Result column.

#include "CatalogueIds.h"
#include "core/GlobalX.h"
#include "core/WER.h"
#include "core/Switches.h"
#include "panes/DerivationBrackets.h"
#include "panes/OverridesFixture.h"
#include "nutrition/CalcFunctions.h"
#include "controls/ListBoxEx.h"
#include "panes/OverridesBaseOnSetUC.h"
#include "support/DefaultLocale.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>

namespace {

using CalcFunctions::kUnknown;
using CatalogueIds::kFat;
using CatalogueIds::kIron;
// Both ids are among the rows the fixture inserts into Nutrients. Wheat has cereal as its parent,
// so where both have a row wheat stands directly below cereal, one outline level deeper.
constexpr int32_t kCereal = 194;
constexpr int32_t kWheat = 204;

// Works on two sides of one grid: View() is the widget that receives keys and clicks, while Grid()
// is the model behind it, which holds the texts, row data and cursor. Tests drive the first and
// read the second.
class OverridesGridTest : public TestSupport::OverridesFixture
{
protected:
    void SetUp() override
    {
        // The base must run first: it builds the pane and binds it to the database, and until then
        // pane is null and RowOf would go through that null pointer.
        OverridesFixture::SetUp();
        window.show();
        // Row 0 holds the column headings and RowOf gives -1 for a nutrient without a row, so a
        // result above 0 means that protein can be selected and typed into.
        ASSERT_GT(RowOf(CatalogueIds::kProtein), 0);
    }
    GridView* View() { return pane->ui().Grid; }
    QLineEdit* Editor() { return pane->ui().CellEditor; }
    // Types the keys into the grid (which opens the editor) and commits with
    // Enter, or drops the edit with Escape.
    void Type(int32_t id, const QString& keys, Qt::Key end = Qt::Key_Return)
    {
        // The keys act on the cursor cell, so the cursor has to stand on the nutrient before the
        // first key opens the editor there.
        Select(id, Overrides::kOverrideCol);
        // Every key goes to the grid widget, also those after the one that opened the editor, so
        // the whole text arrives only if the grid hands the later keys on. The closing key is sent
        // to the editor itself.
        QTest::keyClicks(View(), keys);
        // A failed ASSERT in a helper leaves the helper, not the test that called it: the closing
        // key is then not sent, and the test goes on with its own checks.
        ASSERT_TRUE(pane->IsEditing()) << keys.toStdString();
        QTest::keyClick(Editor(), end);
        EXPECT_FALSE(pane->IsEditing());
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(View(), key, modifiers);
    }
    // The row is looked up afresh for each read because filling the grid again can add or drop
    // rows, after which a remembered row number may belong to another nutrient.
    QString Cell(int32_t id, int32_t col) { return Grid().TextMatrix(RowOf(id), col); }
};

// ---- Rows and columns ----------------------------------------------------------------------

// A click on a category in the list beside the grid moves the grid and
// leaves the keyboard there: the keys typed next become the value of the
// category's first nutrient, and a value being typed when the click comes is
// kept.
TEST_F(OverridesGridTest, AClickInTheCategoryListLeavesTheTypedKeysToTheGrid)
{
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus checks and the keys sent to the focus widget below need the window to be active first.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Low enough that the grid scrolls, so the category list shows.
    pane->Move(0, 0, 10000, 1200 + pane->methodUi().AdvancedPaneBottomB->Height());
    ListBoxEx* categories = pane->methodUi().NutrientCategories;
    ASSERT_TRUE(categories->isVisible());
    ASSERT_GT(categories->ListCount(), 2);
    const auto clickCategory = [categories](int32_t index) {
        // Item i stands on the list grid's row i + 1, under its hidden header row.
        GridView* list = categories->Grid();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->CellRect(index + 1, 1).center());
        QApplication::processEvents();
    };

    Select(CatalogueIds::kProtein, Overrides::kOverrideCol);
    View()->setFocus();
    clickCategory(1);
    // The click has put the cursor on the first nutrient of the chosen category. The check below
    // proves it by finding the category's caption in the row directly above.
    const int32_t first = Grid().Row();
    ASSERT_EQ(Grid().TextMatrix(first - 1, Overrides::kNameCol), categories->List(1));
    // The id is read before typing, since Enter will move the cursor down and the row under it
    // will then belong to another nutrient.
    const int32_t id = pane->RowKey(first);
    ASSERT_NE(id, Overrides::kCategoryKey);
    EXPECT_EQ(QApplication::focusWidget(), View()) << "the click leaves the keyboard on the grid";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4.5"));
    ASSERT_TRUE(pane->IsEditing());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(pane->NutrientValue(id, -1.0f), 4.5f);

    // Typed, then a click on the list before Enter.
    Select(CatalogueIds::kProtein, Overrides::kOverrideCol);
    // Sent to whichever widget has the focus, not to View(), so the keys reach the grid only if
    // the click before really left the keyboard there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6"));
    ASSERT_TRUE(pane->IsEditing());
    clickCategory(2);
    EXPECT_FALSE(pane->IsEditing());
    // No Enter was pressed: the click on the list alone has to store the 6 for protein, before the
    // cursor leaves for the other category.
    EXPECT_EQ(pane->NutrientValue(CatalogueIds::kProtein, -1.0f), 6.0f);
    EXPECT_EQ(Grid().TextMatrix(Grid().Row() - 1, Overrides::kNameCol), categories->List(2));
    EXPECT_EQ(QApplication::focusWidget(), View());

    // The category already chosen, clicked again: the list does not move, nor does the keyboard.
    clickCategory(2);
    EXPECT_EQ(QApplication::focusWidget(), View());
    // Kept before typing because Enter moves the cursor on: the 3 belongs to the row where the
    // typing began, not to the row the cursor reaches.
    const int32_t again = Grid().Row();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(pane->NutrientValue(pane->RowKey(again), -1.0f), 3.0f);
    TestSupport::SaveScreenshot(&window, QStringLiteral("OverridesCategoryClicked"));
}

TEST_F(OverridesGridTest, AnOverriddenEntryNotEnabledForEditingIsStarred)
{
    const NutrientRef iron = Entry(kIron);
    // Name and units are set here so that the expected caption does not hang on the catalogue's
    // texts: the name, the star, then the units in brackets give "Iron* (mg)".
    iron->name = QStringLiteral("Iron");
    iron->units = QStringLiteral("mg");
    iron->IsEnabledForEdit = false;
    pane->SetNutrientValue(kIron, -1.0f, 3.0f);
    pane->FillOverridesGrid();
    ASSERT_GT(RowOf(kIron), 0);
    EXPECT_EQ(Cell(kIron, Overrides::kNameCol), QStringLiteral("Iron* (mg)"));
    EXPECT_EQ(Cell(kIron, Overrides::kOverrideCol), QStringLiteral("3"));
    // Storing kUnknown takes the override away. With editing disabled the override was all that
    // kept iron's row, so the next fill drops the row and RowOf gives -1.
    pane->SetNutrientValue(kIron, -1.0f, kUnknown);
    pane->FillOverridesGrid();
    EXPECT_EQ(RowOf(kIron), -1);
}

// The name column widens to its longest name where the pane has room: the
// tocopherols' names, once cut to "Tocopherol, …", show whole, a child's
// under its indent too, and the figures stay in sight.
TEST_F(OverridesGridTest, TheLongestNamesShowWholeWhereThePaneHasRoom)
{
    constexpr int32_t kVitaminE = 38;
    const int32_t tocopherols[] = {153, 31, 30};
    // Each with an override, so that each has its row.
    for (const int32_t id : {kVitaminE, tocopherols[0], tocopherols[1], tocopherols[2]}) {
        ASSERT_TRUE(Entry(id)) << id;
        // These flags and the override set below go in before the fill, which decides from them
        // which nutrients get a row. The fixture puts the catalogue entries back after the test.
        Entry(id)->IsEnabledForEdit = Entry(id)->IsEnabledForDB = Entry(id)->CanBeEnabled = true;
        pane->SetNutrientValue(id, -1.0f, 0.5f);
    }
    // The last one a child of the one before, under its indent.
    Entry(tocopherols[2])->ParentNutID = tocopherols[1];
    pane->FillOverridesGrid();
    QApplication::processEvents();
    GridView* view = View();
    // The cell's text starts after its outline button and the margins either side of the text.
    constexpr int kMargins = 2 * 3 + 1;
    // Measured with the view's own font, because the width a name needs depends on the font it is
    // drawn in. Another font's metrics could pass a name that is cut, or fail one that fits.
    const QFontMetrics metrics(view->font());
    int checked = 0;
    for (const int32_t id : tocopherols) {
        const int32_t row = RowOf(id);
        ASSERT_GT(row, 0) << id;
        const QString name = Grid().TextMatrix(row, Overrides::kNameCol);
        EXPECT_TRUE(name.startsWith(QStringLiteral("Tocopherol, "))) << name.toStdString();
        const QRect cell = view->CellRect(row, Overrides::kNameCol);
        // QRect::right() is the last pixel inside the rectangle, one less than left plus width,
        // hence the + 1 here and on the cell's edge below. A cell starting at 0 and 200 wide has
        // right() 199, so its text may end at 200 at most.
        const int textLeft = view->OutlineButton(cell, row).right() + 1;
        EXPECT_LE(textLeft + metrics.horizontalAdvance(name) + kMargins, cell.right() + 1)
            << name.toStdString() << " at level " << Grid().RowOutlineLevel(row);
        ++checked;
    }
    EXPECT_EQ(checked, 3);
    // Level 2 shows that the indent was really in play: the child's name starts further right than
    // its parent's and so needs more of the column's width.
    EXPECT_EQ(Grid().RowOutlineLevel(RowOf(tocopherols[2])), 2) << "the last one indented";
    const QRect result = view->CellRect(RowOf(tocopherols[0]), Overrides::kResultCol);
    EXPECT_LE(result.right(), view->viewport()->width()) << "the figures stay in sight";
    // Before any figure fills them, the value columns' headings show whole.
    for (const int32_t col : {Overrides::kDefaultCol, Overrides::kOverrideCol, Overrides::kResultCol}) {
        const QString heading = Grid().TextMatrix(0, col);
        EXPECT_LE(metrics.horizontalAdvance(heading) + kMargins, view->CellRect(0, col).width()) << heading.toStdString();
    }
    TestSupport::SaveScreenshot(&window, QStringLiteral("OverridesLongNamesWhole"));

    // A pane with no room beside the figures leaves the names their own width.
    const int32_t wide = Grid().ColWidth(Overrides::kNameCol);
    pane->Move(0, 0, 5000, 5000);
    pane->FillOverridesGrid();
    QApplication::processEvents();
    EXPECT_LT(Grid().ColWidth(Overrides::kNameCol), wide);
}

TEST_F(OverridesGridTest, TheFirstEntryAlwaysHasARow)
{
    // Entry 0 is special: with both flags below switched off it still gets a row, whereas a
    // disabled entry such as iron needs an override for one. Clearing CanBeEnabled is what finally
    // removes it.
    const NutrientRef first = catalogue->items(0);
    first->IsEnabledForEdit = false;
    first->IsEnabledForDB = false;
    pane->FillOverridesGrid();
    EXPECT_GT(RowOf(first->ID), 0);
    first->CanBeEnabled = false;
    pane->FillOverridesGrid();
    EXPECT_EQ(RowOf(first->ID), -1);
}

TEST_F(OverridesGridTest, CategoriesAndIndentedChildren)
{
    for (const int32_t id : {kCereal, kWheat}) {
        Entry(id)->IsEnabledForEdit = Entry(id)->IsEnabledForDB = Entry(id)->CanBeEnabled = true;
        // The stored value is a code, not an amount. The cell shows it as the word "No", which the
        // check on wheat's override cell relies on.
        pane->SetNutrientValue(id, -1.0f, CalcFunctions::Code::No);
    }
    pane->FillOverridesGrid();
    const int32_t cereal = RowOf(kCereal);
    // Above 1, because the search for the category row starts one row higher and must not begin on
    // the headings in row 0.
    ASSERT_GT(cereal, 1);
    ASSERT_EQ(RowOf(kWheat), cereal + 1);
    EXPECT_EQ(Grid().RowOutlineLevel(cereal), 1);
    EXPECT_EQ(Grid().RowOutlineLevel(cereal + 1), 2);
    EXPECT_EQ(Cell(kWheat, Overrides::kOverrideCol), QStringLiteral("No"));
    // The category row above the first nutrient of its category.
    int32_t heading = cereal - 1;
    // Category rows carry -1 as their row data and nutrient rows carry the nutrient's id, so
    // walking up until -1 finds the caption that this nutrient stands under, however many
    // nutrients lie between.
    while (Grid().RowData(heading).toInt() != -1)
        --heading;
    EXPECT_EQ(Grid().TextMatrix(heading, Overrides::kNameCol), Entry(kCereal)->CategoryName);
    EXPECT_EQ(Grid().RowOutlineLevel(heading), 0);
    EXPECT_TRUE(Grid().Cell(GridModel::CellProperty::FontBold, heading, Overrides::kNameCol).toBool());
    EXPECT_EQ(Grid().Cell(GridModel::CellProperty::ForeColor, heading, Overrides::kNameCol).toInt(),
              Overrides::kCategoryColour);
    // lround rounds a half away from zero: a heading row 255 high would give 382.5 and so a
    // category row of 383. Cutting off the fraction would miss by one.
    EXPECT_EQ(Grid().RowHeight(heading), std::lround(Grid().RowHeight(0) * 1.5));
    EXPECT_EQ(Grid().Cell(GridModel::CellProperty::BackColor, cereal, Overrides::kResultCol).toInt(),
              Overrides::kReadOnlyShade);
    // A parent elsewhere starts a new level-1 node.
    Entry(kWheat)->ParentNutID = CatalogueIds::kProtein;
    pane->FillOverridesGrid();
    EXPECT_EQ(Grid().RowOutlineLevel(RowOf(kWheat)), 1);
}

TEST_F(OverridesGridTest, SavedNodeStatesAndColumnWidths)
{
    const int32_t row = RowOf(CatalogueIds::kProtein);
    int32_t heading = row - 1;
    while (Grid().RowData(heading).toInt() != -1)
        --heading;
    // The caption doubles as the key under which the category's state is saved, so it has to match
    // the text in the grid exactly.
    const QString category = Grid().TextMatrix(heading, Overrides::kNameCol);
    struct Case {
        int32_t saved;
        int16_t state;
    };
    // Of the saved values tried, 2 collapses the category while 5 and 0 leave it expanded. The 2
    // comes first, so the 5 that follows also has to open a category that was collapsed a moment
    // before.
    for (const Case c : {Case{2, GridModel::Collapsed}, Case{5, GridModel::Expanded}, Case{0, GridModel::Expanded}}) {
        database->SaveUserSetting(QStringLiteral("OverridesTreeNodesExp"), category, c.saved);
        pane->FillOverridesGrid();
        EXPECT_EQ(Grid().IsCollapsed(heading), c.state) << c.saved;
    }
    // The two widths show a limit at work on loading: the 4000 saved for column 1 comes back as
    // 2500, while the 1200 saved for column 3 is used unchanged.
    database->SaveUserSetting(QStringLiteral("ONGrid"), QStringLiteral("Column1"), 4000);
    database->SaveUserSetting(QStringLiteral("ONGrid"), QStringLiteral("Column3"), 1200);
    pane->FillOverridesGrid();
    EXPECT_EQ(Grid().ColWidth(1), 2500);
    EXPECT_EQ(Grid().ColWidth(3), 1200);
    EXPECT_TRUE(Grid().ColHidden(Overrides::kUnitCol));
    EXPECT_EQ(Grid().TextMatrix(0, Overrides::kNameCol), QStringLiteral("Nutrient/Component"));
    // The user collapsing a category stores 2 under its caption.
    Grid().SetIsCollapsed(heading, GridModel::Collapsed);
    EXPECT_EQ(database->GetUserSettingLong(QStringLiteral("OverridesTreeNodesExp"), category, 0), 2);
    Grid().SetIsCollapsed(heading, GridModel::Expanded);
    // The fallback of 9 differs from the expected 0, so the check passes only if expanding really
    // stored a 0. With a fallback of 0 a missing setting would look the same.
    EXPECT_EQ(database->GetUserSettingLong(QStringLiteral("OverridesTreeNodesExp"), category, 9), 0);
}

TEST_F(OverridesGridTest, DefaultAndResultStayEmptyUntilTheNextRecalculation)
{
    const CompositionRef analysis = Composition::New();
    // The analysis holds zeros, not unknown values, so protein has a figure to show in both
    // columns. The asserts below confirm that, for otherwise the empty cells after the refill
    // would prove nothing.
    analysis->SetNutrients2Zero();
    analysis->SetWeight(100.0f);
    host->SetDataProperty(QStringLiteral("CalcMethod"), QVariant::fromValue<int16_t>(0));
    pane->SetDefaultAnalysesA(analysis);
    pane->SetDefaultAnalyses(analysis);
    ASSERT_FALSE(Cell(CatalogueIds::kProtein, Overrides::kResultCol).isEmpty());
    ASSERT_FALSE(Cell(CatalogueIds::kProtein, Overrides::kDefaultCol).isEmpty());
    pane->FillOverridesGrid();
    EXPECT_EQ(Cell(CatalogueIds::kProtein, Overrides::kResultCol), QString());
    EXPECT_EQ(Cell(CatalogueIds::kProtein, Overrides::kDefaultCol), QString());
}

// ---- Editing -------------------------------------------------------------------------------

TEST_F(OverridesGridTest, TypedOverridesAreNumbersOfZeroOrMore)
{
    struct Case {
        const char* keys;
        float stored;
        const char* cell;
    };
    // The minus sign is not taken, so "-5" becomes 5. The second point is not taken either, so
    // "1.2.3" becomes 1.23. A lone point holds no number, so it removes the override and leaves
    // the cell empty.
    for (const Case c : {Case{"-5", 5.0f, "5"}, Case{"1.2.3", 1.23f, "1.23"}, Case{".", kUnknown, ""}}) {
        // Starting from 7 makes each result the work of the typing, above all for the lone point,
        // which must take an existing value away. The dirty mark is cleared next for the same
        // reason, since the typed edit has to set it again.
        pane->SetNutrientValue(CatalogueIds::kProtein, -1.0f, 7.0f);
        pane->SetDirty(false);
        Type(CatalogueIds::kProtein, QString::fromLatin1(c.keys));
        EXPECT_EQ(pane->NutrientValue(CatalogueIds::kProtein, -1.0f), c.stored) << c.keys;
        EXPECT_EQ(Cell(CatalogueIds::kProtein, Overrides::kOverrideCol), QString::fromLatin1(c.cell)) << c.keys;
        EXPECT_TRUE(pane->Dirty2()) << c.keys;
    }
}

TEST_F(OverridesGridTest, AnEmptiedCellRemovesTheOverrideAndEscapeStoresNothing)
{
    pane->SetNutrientValue(CatalogueIds::kProtein, -1.0f, 7.0f);
    pane->FillOverridesGrid();
    Select(CatalogueIds::kProtein, Overrides::kOverrideCol);
    // F2 opens the editor on the cell's present text, here "7". A typed character starts a new
    // text instead, as the 4 typed over the 7 further down shows.
    Key(Qt::Key_F2);
    ASSERT_TRUE(pane->IsEditing());
    EXPECT_EQ(Editor()->text(), QStringLiteral("7"));
    Editor()->clear();
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(pane->NutrientValue(CatalogueIds::kProtein, -1.0f), kUnknown);
    EXPECT_EQ(Cell(CatalogueIds::kProtein, Overrides::kOverrideCol), QString());

    pane->SetNutrientValue(CatalogueIds::kProtein, -1.0f, 7.0f);
    pane->FillOverridesGrid();
    Type(CatalogueIds::kProtein, QStringLiteral("9"), Qt::Key_Escape);
    EXPECT_EQ(pane->NutrientValue(CatalogueIds::kProtein, -1.0f), 7.0f);
    EXPECT_EQ(Cell(CatalogueIds::kProtein, Overrides::kOverrideCol), QStringLiteral("7"));

    // Scrolling the grid commits an open edit.
    Select(CatalogueIds::kProtein, Overrides::kOverrideCol);
    QTest::keyClicks(View(), QStringLiteral("4"));
    ASSERT_TRUE(pane->IsEditing());
    bool cancel = false;
    // The signal is emitted by hand, so the test needs no real scrolling. The edit must already be
    // closed and stored when the emit returns.
    Q_EMIT View()->BeforeScroll(1, 1, 3, 1, cancel);
    EXPECT_FALSE(pane->IsEditing());
    EXPECT_EQ(pane->NutrientValue(CatalogueIds::kProtein, -1.0f), 4.0f);
}

TEST_F(OverridesGridTest, NotesTakeAnyTextAndAStoreCommitsAnOpenEdit)
{
    Select(CatalogueIds::kProtein, Overrides::kNoteCol);
    // A note takes letters and the hyphen, which an override cell would not keep. The text is
    // still only in the editor at this point, and the Update below has to store it without Enter.
    QTest::keyClicks(View(), QStringLiteral("Lab-3"));
    ASSERT_TRUE(pane->IsEditing());
    pane->Update(host, true, false);
    EXPECT_FALSE(pane->IsEditing());
    EXPECT_EQ(pane->NutrientNote(CatalogueIds::kProtein), QStringLiteral("Lab-3"));
}

TEST_F(OverridesGridTest, LetterCodesByDataType)
{
    struct Case {
        int32_t datatype;
        Qt::Key key;
        float stored;
        const char* cell;
    };
    // One key stores one code by the nutrient's data type: under 4, Y gives -11 and shows "Yes";
    // under 2, F gives -9 and shows "SF". C under type 3 has no code, so nothing is stored and the
    // cell stays empty.
    for (const Case c : {Case{4, Qt::Key_Y, -11.0f, "Yes"}, Case{4, Qt::Key_N, -12.0f, "No"},
                         Case{2, Qt::Key_M, -8.0f, "Maybe"}, Case{2, Qt::Key_F, -9.0f, "SF"},
                         Case{3, Qt::Key_C, kUnknown, ""}}) {
        Entry(CatalogueIds::kProtein)->Datatype = c.datatype;
        pane->SetNutrientValue(CatalogueIds::kProtein, -1.0f, kUnknown);
        pane->FillOverridesGrid();
        Select(CatalogueIds::kProtein, Overrides::kOverrideCol);
        const int32_t row = Grid().Row();
        Key(c.key);
        EXPECT_EQ(pane->NutrientValue(CatalogueIds::kProtein, -1.0f), c.stored) << c.datatype << " " << c.cell;
        EXPECT_EQ(Cell(CatalogueIds::kProtein, Overrides::kOverrideCol), QString::fromLatin1(c.cell)) << c.datatype;
        // A stored code moves the cursor one row down, ready for the next nutrient, while a key
        // that stored nothing leaves it where it was.
        EXPECT_EQ(Grid().Row(), c.stored == kUnknown ? row : row + 1) << c.datatype << " " << c.cell;
        EXPECT_FALSE(pane->IsEditing());
    }
}

TEST_F(OverridesGridTest, ALetterCodeOnTheLastRowStaysThere)
{
    const int32_t last = Grid().Rows() - 1;
    const int32_t id = Grid().RowData(last).toInt();
    Entry(id)->Datatype = 2;
    Grid().Select(last, Overrides::kOverrideCol, last, Overrides::kOverrideCol);
    Key(Qt::Key_Y);
    // Under data type 2, Y is stored as -1, whereas data type 4 stores -11 for the same key. The
    // cursor has no row to move down to, so it stays.
    EXPECT_EQ(pane->NutrientValue(id, -1.0f), -1.0f);
    EXPECT_EQ(Grid().Row(), last);
}

TEST_F(OverridesGridTest, DeleteClearsOneCellOnly)
{
    pane->SetNutrientValue(CatalogueIds::kProtein, -1.0f, 7.0f);
    pane->SetNutrientNote(CatalogueIds::kProtein, QStringLiteral("n"));
    pane->FillOverridesGrid();
    const int32_t row = RowOf(CatalogueIds::kProtein);
    // A selection of two rows: Delete must leave both the stored value and the cell's text alone,
    // as it clears a single selected cell only.
    Grid().Select(row, Overrides::kOverrideCol, row + 1, Overrides::kOverrideCol);
    Key(Qt::Key_Delete);
    EXPECT_EQ(pane->NutrientValue(CatalogueIds::kProtein, -1.0f), 7.0f);
    EXPECT_EQ(Cell(CatalogueIds::kProtein, Overrides::kOverrideCol), QStringLiteral("7"));
    for (const auto modifiers : {Qt::ControlModifier, Qt::AltModifier}) {
        Select(CatalogueIds::kProtein, Overrides::kOverrideCol);
        Key(Qt::Key_Delete, modifiers);
        // Under data type 4 a plain Y would store "Yes", so this makes sure that the modifier
        // alone is what stops the key. The type goes back to 1 before the next round.
        Entry(CatalogueIds::kProtein)->Datatype = 4;
        Key(Qt::Key_Y, modifiers);
        Entry(CatalogueIds::kProtein)->Datatype = 1;
        EXPECT_EQ(pane->NutrientValue(CatalogueIds::kProtein, -1.0f), 7.0f) << modifiers;
        EXPECT_FALSE(pane->IsEditing());
    }
    pane->SetDirty(false);
    Select(CatalogueIds::kProtein, Overrides::kOverrideCol);
    Key(Qt::Key_Delete);
    EXPECT_EQ(pane->NutrientValue(CatalogueIds::kProtein, -1.0f), kUnknown);
    EXPECT_EQ(Cell(CatalogueIds::kProtein, Overrides::kOverrideCol), QString());
    Select(CatalogueIds::kProtein, Overrides::kNoteCol);
    // The value and the note of a nutrient are cleared separately: the Delete above took the value
    // and left the note, and this one takes the note.
    Key(Qt::Key_Delete);
    EXPECT_EQ(pane->NutrientNote(CatalogueIds::kProtein), QString());
    EXPECT_TRUE(pane->Dirty2());
}

TEST_F(OverridesGridTest, EnterMovesDownButNotFromTheSecondToLastRow)
{
    const int32_t last = Grid().Rows() - 1;
    struct Case {
        int32_t from, to;
    };
    // Enter without an open edit moves one row down, from row 1 too, which is a category row. With
    // 20 rows, last is 19: Enter goes from 17 to 18, but from 18 it stays at 18.
    for (const Case c : {Case{1, 2}, Case{last - 2, last - 1}, Case{last - 1, last - 1}}) {
        Grid().Select(c.from, Overrides::kNoteCol, c.from, Overrides::kNoteCol);
        Key(Qt::Key_Return);
        EXPECT_EQ(Grid().Row(), c.to) << c.from;
        EXPECT_FALSE(pane->IsEditing());
    }
}

// Values typed down the column as a dietitian types them: Enter commits
// each and goes down to the next nutrient, over a category row; Tab
// commits and goes on to the next cell of the grid.
TEST_F(OverridesGridTest, EnterCommitsAndGoesDownToTheNextNutrient)
{
    constexpr int32_t kEnergyKj = 111;
    // The loop below never selects a row itself, so the three values land on the right nutrients
    // only if energy, protein and fat stand directly below each other. These asserts make sure of
    // that order.
    ASSERT_EQ(RowOf(CatalogueIds::kProtein), RowOf(kEnergyKj) + 1);
    ASSERT_EQ(RowOf(kFat), RowOf(kEnergyKj) + 2);
    Select(kEnergyKj, Overrides::kOverrideCol);
    for (const char* keys : {"300", "2.5", "1.5"}) {
        // Typed wherever the last Enter left the cursor: 300 goes to energy, 2.5 to protein and
        // 1.5 to fat. A cursor that failed to move would write the next value over the one before.
        QTest::keyClicks(View(), QString::fromLatin1(keys));
        ASSERT_TRUE(pane->IsEditing()) << keys;
        QTest::keyClick(Editor(), Qt::Key_Return);
        EXPECT_FALSE(pane->IsEditing()) << keys;
    }
    EXPECT_EQ(pane->NutrientValue(kEnergyKj, -1.0f), 300.0f);
    EXPECT_EQ(pane->NutrientValue(CatalogueIds::kProtein, -1.0f), 2.5f);
    EXPECT_EQ(pane->NutrientValue(kFat, -1.0f), 1.5f);
    EXPECT_EQ(Cell(kEnergyKj, Overrides::kOverrideCol), QStringLiteral("300"));
    EXPECT_EQ(Cell(CatalogueIds::kProtein, Overrides::kOverrideCol), QStringLiteral("2.5"));
    EXPECT_EQ(Cell(kFat, Overrides::kOverrideCol), QStringLiteral("1.5"));
    EXPECT_EQ(Grid().Row(), RowOf(kFat) + 1);

    // The last mineral's Enter passes over the statements' category row.
    Select(kIron, Overrides::kOverrideCol);
    QTest::keyClicks(View(), QStringLiteral("8"));
    QTest::keyClick(Editor(), Qt::Key_Return);
    EXPECT_EQ(pane->NutrientValue(kIron, -1.0f), 8.0f);
    // Two rows on, because the row directly below iron is the category row, which takes no value.
    // Stopping there would lose the next figure typed.
    EXPECT_EQ(Grid().Row(), RowOf(kIron) + 2);
    EXPECT_NE(pane->RowKey(Grid().Row()), Overrides::kCategoryKey);

    Select(CatalogueIds::kProtein, Overrides::kOverrideCol);
    QTest::keyClicks(View(), QStringLiteral("7"));
    QTest::keyClick(Editor(), Qt::Key_Tab);
    EXPECT_FALSE(pane->IsEditing());
    EXPECT_EQ(pane->NutrientValue(CatalogueIds::kProtein, -1.0f), 7.0f);
    EXPECT_EQ(Grid().Row(), RowOf(CatalogueIds::kProtein));
    // Tab stays in the row and goes to the column beside the override, even though a Result cell
    // cannot be edited.
    EXPECT_EQ(Grid().Col(), Overrides::kResultCol);
    TestSupport::SaveScreenshot(&window, QStringLiteral("OverridesGridTypedDown"));
}

TEST_F(OverridesGridTest, OnlyOverrideAndNoteCellsOfNutrientRowsOpenTheEditor)
{
    const int32_t row = RowOf(CatalogueIds::kProtein);
    EXPECT_TRUE(pane->Grid_BeforeEdit(row, Overrides::kOverrideCol));
    EXPECT_TRUE(pane->Grid_BeforeEdit(row, Overrides::kNoteCol));
    for (const int32_t col : {0, 1, 2, 3, 5})
        EXPECT_FALSE(pane->Grid_BeforeEdit(row, col)) << col;
    EXPECT_FALSE(pane->Grid_BeforeEdit(0, Overrides::kOverrideCol));
    EXPECT_FALSE(pane->Grid_BeforeEdit(1, Overrides::kOverrideCol));  // a category row
    // With data type 2 the override is entered by letter codes, so its cell no longer opens the
    // editor, while the note beside it still does.
    Entry(CatalogueIds::kProtein)->Datatype = 2;
    EXPECT_FALSE(pane->Grid_BeforeEdit(row, Overrides::kOverrideCol));
    EXPECT_TRUE(pane->Grid_BeforeEdit(row, Overrides::kNoteCol));
}

TEST_F(OverridesGridTest, TheStressTestTypesIntoTheGrid)
{
    // A short grid: each keystroke of the driver waits up to a second.
    for (int16_t i = 1; i < catalogue->Count(); ++i)
        catalogue->items(i)->IsEnabledForEdit = catalogue->items(i)->ID == CatalogueIds::kProtein || catalogue->items(i)->ID == kWheat;
    // With data type 4 for wheat beside protein's numbers, the driver meets both ways of entering
    // a value: typed digits and letter codes. Entry 0 is left out of the loop above because it
    // keeps its row whatever that flag says.
    Entry(kWheat)->Datatype = 4;
    pane->FillOverridesGrid();
    ASSERT_EQ(Grid().Rows(), 7);
    pane->TestModify();
    QCoreApplication::processEvents();
    EXPECT_FALSE(pane->IsEditing());
    EXPECT_FALSE(WER::AssertionFailed());
    EXPECT_GT(pane->Count(), 1);
    // What a cell shows is held.
    for (int32_t row = 1; row < Grid().Rows(); ++row) {
        // Category rows give -1 here and are skipped by the test for a positive id. For a
        // nutrient, an empty override cell and a stored kUnknown must go together.
        const int32_t id = Grid().RowData(row).toInt();
        if (id > 0)
            EXPECT_EQ(Grid().TextMatrix(row, Overrides::kOverrideCol).isEmpty(),
                      pane->NutrientValue(id, -1.0f) == kUnknown)
                << id;
    }
    // Without the stress test running the short driver only moves the cursor.
    pane->TestModifyQuick();
    EXPECT_EQ(Grid().Row(), 1);
    EXPECT_EQ(Grid().Col(), Overrides::kUnitCol);
}

TEST_F(OverridesGridTest, ClearingAllOverridesEmptiesThePaneAndItsCells)
{
    pane->SetNutrientValue(CatalogueIds::kProtein, -1.0f, 7.0f);
    pane->SetNutrientNote(CatalogueIds::kProtein, QStringLiteral("n"));
    pane->FillOverridesGrid();
    pane->SetDirty(false);
    pane->ClearAllOverrides();
    // Count covers notes as well as values here, since protein had both. The cells below are read
    // without another fill, so clearing has to empty them too.
    EXPECT_EQ(pane->Count(), 0);
    EXPECT_TRUE(pane->Dirty2());
    EXPECT_EQ(Cell(CatalogueIds::kProtein, Overrides::kOverrideCol), QString());
    EXPECT_EQ(Cell(CatalogueIds::kProtein, Overrides::kNoteCol), QString());
}

TEST_F(OverridesGridTest, ACellIsMarkedBoldAgainstALimit)
{
    const int32_t row = RowOf(CatalogueIds::kProtein);
    struct Case {
        const char* text;
        bool below;
        bool bold;
    };
    // Against the limit of 10, "5" is bold when low values are marked and plain when high ones
    // are, and "15" is bold when high ones are. "x" is no number and so is never marked.
    for (const Case c : {Case{"5", true, true}, Case{"5", false, false}, Case{"15", false, true}, Case{"x", true, false}}) {
        Grid().SetTextMatrix(row, Overrides::kNoteCol, QString::fromLatin1(c.text));
        pane->MarkCellAgainstLimit(row, Overrides::kNoteCol, c.below, 10.0f);
        EXPECT_EQ(Grid().Cell(GridModel::CellProperty::FontBold, row, Overrides::kNoteCol).toBool(), c.bold)
            << c.text << " " << c.below;
        // The cursor stands on the marked row after the call, although this test does not select
        // it.
        EXPECT_EQ(Grid().Row(), row);
    }
    // The cells show numbers in the user's format.
    const TestSupport::DefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    Grid().SetTextMatrix(row, Overrides::kNoteCol, QStringLiteral("10,5"));
    pane->MarkCellAgainstLimit(row, Overrides::kNoteCol, false, 10.0f);
    EXPECT_TRUE(Grid().Cell(GridModel::CellProperty::FontBold, row, Overrides::kNoteCol).toBool());
}

TEST_F(OverridesGridTest, TheSeparateEditorCommitsOnlyWhenShown)
{
    pane->SetDirty(false);
    pane->CommitEdit();
    EXPECT_FALSE(pane->Dirty2());
    // Nothing sets the cell it edits: a shown editor writes the top-left cell.
    pane->ui().ONEditCtrl->setText(QStringLiteral("x"));
    pane->ui().ONEditCtrl->show();
    pane->CommitEdit();
    EXPECT_TRUE(pane->ui().ONEditCtrl->isHidden());
    EXPECT_EQ(Grid().TextMatrix(0, 0), QStringLiteral("x"));
    // The text went into the corner cell of the headings, which belongs to no nutrient, so no
    // override is stored. The pane is marked as changed all the same.
    EXPECT_EQ(pane->Count(), 0);
    EXPECT_TRUE(pane->Dirty2());
}

// The separate editor's keys cross to the cell beside it at either end of
// its text, move a row with Up and Down, and keep the caret's moves inside
// the text; the grid takes the keyboard after each move.
TEST_F(OverridesGridTest, TheSeparateEditorsArrowKeysMoveTheCursorCell)
{
    struct Case {
        const char* why;
        Qt::Key key;
        int caret;
        int32_t rowStep;
        int32_t col;
        bool gridFocused;
    };
    // The text is "12", so caret 2 is its end, 0 its start and 1 lies between the digits. Right
    // leaves the cell from 2 but stays from 1, Left leaves from 0 but stays from 1, and Up and
    // Down leave from the middle too.
    const Case cases[] = {
        {"Right at the end", Qt::Key_Right, 2, 0, Overrides::kResultCol, true},
        {"Right inside the text", Qt::Key_Right, 1, 0, Overrides::kOverrideCol, false},
        {"Left at the start", Qt::Key_Left, 0, 0, Overrides::kOverrideCol - 1, true},
        {"Left inside the text", Qt::Key_Left, 1, 0, Overrides::kOverrideCol, false},
        {"Down", Qt::Key_Down, 1, 1, Overrides::kOverrideCol, true},
        {"Up", Qt::Key_Up, 1, -1, Overrides::kOverrideCol, true},
    };
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QLineEdit* editor = pane->ui().ONEditCtrl;
    const int32_t row = RowOf(CatalogueIds::kProtein);
    ASSERT_GT(row, 1);
    for (const Case& c : cases) {
        Select(CatalogueIds::kProtein, Overrides::kOverrideCol);
        editor->setText(QStringLiteral("12"));
        editor->show();
        editor->setFocus();
        // Set after setText, which puts the caret at the end of the new text and would undo an
        // earlier position.
        editor->setCursorPosition(c.caret);
        QTest::keyClick(editor, c.key);
        EXPECT_EQ(Grid().Row(), row + c.rowStep) << c.why;
        EXPECT_EQ(Grid().Col(), c.col) << c.why;
        EXPECT_EQ(View()->hasFocus(), c.gridFocused) << c.why;
        // Each case begins with a hidden editor, also after those where the key kept it open with
        // the focus inside the text.
        editor->hide();
    }
}

// ---- Brackets ------------------------------------------------------------------------------

// A grid of rows keyed by the ids, and the derivations of some of them.
struct Derivations {
    // Row 0 stays a heading row and the ids follow from row 1 in the order given, so {10, 11, 12,
    // 13} puts 10 in row 1 and 13 in row 4. The tests count their rows on this.
    explicit Derivations(std::initializer_list<int32_t> ids)
    {
        grid.SetCols(Overrides::kColCount);
        grid.SetRows(1);
        for (const int32_t id : ids) {
            grid.SetRows(grid.Rows() + 1);
            grid.SetRowData(grid.Rows() - 1, id);
        }
    }
    void Derive(int32_t id, std::initializer_list<int32_t> from)
    {
        for (const int32_t component : from)
            map[id].Add(component);
    }
    void Show(int32_t id)
    {
        // The lookup gives null for a nutrient that is not derived, which ends the walk at that
        // component. The pointers lead into the std::map, whose elements stay in place, and
        // nothing is added to it during the walk.
        DerivationBrackets::Show(grid, walk, id, true, [this](int32_t n) -> const NutrientDeps* {
            const auto found = map.find(n);
            return found == map.end() ? nullptr : &found->second;
        });
    }
    QList<int32_t> Marks(int32_t row) const { return DerivationBrackets::Marks(grid, row); }

    GridModel grid;
    DerivationBrackets::Walk walk;
    std::map<int32_t, NutrientDeps> map;
};

TEST(OverridesBrackets, OneBracketFromTheFirstToTheLastRowOfItsSpan)
{
    Derivations d{10, 11, 12, 13};
    d.Derive(10, {11, 13});
    d.Show(10);
    // Bit 1 marks the derived row and 2 a component; 4 is set below the span's first row and 8
    // above its last. With 10 from 11 and 13, row 1 has 1 and 8, row 2 has 2, 4 and 8, row 3 is
    // merely passed through with 4 and 8, and row 4 closes with 2 and 4.
    const QList<QList<int32_t>> expected{{1 | 8}, {2 | 4 | 8}, {4 | 8}, {2 | 4}};
    for (int32_t row = 1; row <= 4; ++row)
        EXPECT_EQ(d.Marks(row), expected.at(row - 1)) << row;
    // The override cell turns bold for 11 in row 2, which is a component, but not for 12 in row 3,
    // which only lies inside the span.
    EXPECT_TRUE(d.grid.Cell(GridModel::CellProperty::FontBold, 2, Overrides::kOverrideCol).toBool());
    EXPECT_FALSE(d.grid.Cell(GridModel::CellProperty::FontBold, 3, Overrides::kOverrideCol).toBool());
    EXPECT_EQ(d.walk.depth, 0);
}

TEST(OverridesBrackets, ADerivedComponentTakesTheLowerSlot)
{
    Derivations d{10, 11, 12, 13, 14};
    d.Derive(10, {11, 12});
    d.Derive(11, {13, 14});
    d.Show(10);
    // Slot 0 belongs to the bracket of 11, over rows 2 to 5, and slot 1 to that of 10, over rows 1
    // to 3. Row 1 lies outside the inner bracket, so its slot 0 holds 0 as a placeholder, while
    // row 5 needs no entry for slot 1.
    EXPECT_EQ(d.Marks(1), (QList<int32_t>{0, 1 | 8}));
    EXPECT_EQ(d.Marks(2), (QList<int32_t>{1 | 8, 2 | 4 | 8}));
    EXPECT_EQ(d.Marks(3), (QList<int32_t>{4 | 8, 2 | 4}));
    EXPECT_EQ(d.Marks(5), (QList<int32_t>{2 | 4}));
}

TEST(OverridesBrackets, NineLevelsAreMarkedAndATenthIsNot)
{
    Derivations d{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // A chain of ten derivations, each id from the next, with id n in row n. The ninth, 9 from 10,
    // is the deepest one marked and takes slot 0, so row 10 closes it. The tenth, 10 from 11, gets
    // nothing, and row 1 has nine slots with its own bracket in the last.
    for (int32_t id = 1; id <= 10; ++id)
        d.Derive(id, {id + 1});
    d.Show(1);
    EXPECT_EQ(d.Marks(10).value(0), 2 | 4);
    EXPECT_TRUE(d.Marks(11).isEmpty());
    EXPECT_EQ(d.Marks(1).size(), 9);
    EXPECT_EQ(d.walk.depth, 0);
    // Showing again clears the marks first.
    d.Show(10);
    EXPECT_TRUE(d.Marks(1).isEmpty());
    EXPECT_EQ(d.Marks(11), (QList<int32_t>{2 | 4}));
}

TEST(OverridesBrackets, SlotColoursRepeatEveryEightSlots)
{
    EXPECT_EQ(DerivationBrackets::SlotColour(0), GlobalX::RGB(255, 155, 0));
    // Slot 8 starts the round again with the colour of slot 0, and slot 5 lies within the first
    // round.
    EXPECT_EQ(DerivationBrackets::SlotColour(8), GlobalX::RGB(255, 155, 0));
    EXPECT_EQ(DerivationBrackets::SlotColour(5), GlobalX::RGB(0, 155, 255));
}

TEST_F(OverridesGridTest, TheResultCellsShowTheBrackets)
{
    // Protein from fat and iron, fat from sodium.
    NutrientDeps fromFat;
    fromFat.Add(18);
    NutrientDeps fromProtein;
    fromProtein.Add(kFat);
    fromProtein.Add(kIron);
    // The inner derivation is marked first, so protein's bracket goes into slot 1, which is the
    // slot the check below reads. QList::value gives 0 for a slot that is absent, so a missing
    // mark fails the check and does not read out of range.
    DerivationBrackets::Mark(Grid(), kFat, &fromFat);
    DerivationBrackets::Mark(Grid(), CatalogueIds::kProtein, &fromProtein);
    EXPECT_EQ(DerivationBrackets::Marks(Grid(), RowOf(CatalogueIds::kProtein)).value(1) & DerivationBrackets::Derived,
              DerivationBrackets::Derived);
    for (const int32_t id : {CatalogueIds::kProtein, kFat, kIron, 18})
        pane->SetNutrientValue(id, -1.0f, 1.5f);
    // Puts the same figure into the Result cell of every nutrient row, so that the screenshot
    // shows the brackets beside text. Category rows hold -1 and are passed over.
    for (int32_t row = 1; row < Grid().Rows(); ++row)
        if (Grid().RowData(row).toInt() >= 0)
            Grid().SetTextMatrix(row, Overrides::kResultCol, QStringLiteral("12.500"));
    pane->resize(700, 420);
    Select(CatalogueIds::kProtein, Overrides::kResultCol);
    TestSupport::SaveScreenshot(pane, QStringLiteral("overrides-brackets"));
    EXPECT_FALSE(WER::AssertionFailed());
}

TEST_F(OverridesGridTest, MovingIntoTheResultOfADerivedNutrientShowsItsDerivation)
{
    // Cereals are derived from wheat, rye, barley, oats and spelt.
    constexpr int32_t kSpelt = 212;
    const CompositionRef analysis = Composition::New();
    // All values start as unknown, so cereals have no value of their own and can be derived. The
    // five components are then given, wheat as Yes and the rest as No, and the single Yes is
    // enough to make cereals Yes.
    analysis->SetNutrients2Unknown(100.0f);
    analysis->SetWeight(100.0f);
    for (const int32_t id : {kWheat, 206, 208, 210, kSpelt}) {
        analysis->SetNutrient(id, id == kWheat ? CalcFunctions::Code::Yes : CalcFunctions::Code::No);
        analysis->SetNutrientDerivation(id, Derivation::Reference);
    }
    // Has to follow the loop, since deriving works from the component values set there. The assert
    // after it makes sure that cereals count as derived, without which moving to their cell would
    // show no brackets.
    analysis->AttemptToDeriveMissingValues();
    ASSERT_TRUE(analysis->IsDerived(kCereal));
    pane->SetDefaultAnalyses(analysis);
    EXPECT_EQ(Cell(kCereal, Overrides::kResultCol), QStringLiteral("Yes"));
    Select(kCereal, Overrides::kResultCol);
    EXPECT_EQ(DerivationBrackets::Marks(Grid(), RowOf(kCereal)), (QList<int32_t>{1 | 8}));
    EXPECT_EQ(DerivationBrackets::Marks(Grid(), RowOf(kWheat)), (QList<int32_t>{2 | 4 | 8}));
    // The row of id 205 lies between wheat and spelt but is no component, so the bracket just
    // passes through it with 4 and 8.
    EXPECT_EQ(DerivationBrackets::Marks(Grid(), RowOf(kWheat + 1)), (QList<int32_t>{4 | 8}));
    EXPECT_EQ(DerivationBrackets::Marks(Grid(), RowOf(kSpelt)), (QList<int32_t>{2 | 4}));
    // A nutrient that is not derived leaves the brackets in place.
    Select(kWheat, Overrides::kResultCol);
    // Wheat was given as a reference value, so it has no derivation to show, and the bracket that
    // starts at cereals is still there.
    EXPECT_EQ(DerivationBrackets::Marks(Grid(), RowOf(kCereal)), (QList<int32_t>{1 | 8}));
    // Marking every derivation at once starts from no marks.
    pane->MarkAllDerivations();
    // Slot 0 alone is compared, as other derivations marked at the same time may add further slots
    // to these rows.
    EXPECT_EQ(DerivationBrackets::Marks(Grid(), RowOf(kCereal)).value(0), 1 | 8);
    EXPECT_EQ(DerivationBrackets::Marks(Grid(), RowOf(kSpelt)).value(0), 2 | 4);
}

}  // namespace
