// Entries of a recall interview typed and chosen in the food-items grid: the
// brand and verbatim questions of a chosen food, the probes a food leaves
// pending, the recipe share, quantities, Same As Above, clearing a cell,
// local food documents and the row-type commands.

#include "RecallGridFixture.h"

#include "core/GlobalX.h"
#include "grid/rows/FoodItemsCommit.h"
#include "grid/rows/InterviewProbes.h"

#include <QAction>
#include <QMenu>

namespace {

using RecallEntries = RecallTest::RecallGridTest;

// ---- The food's brand and verbatim questions ---------------------------------------------------------

TEST_F(RecallEntries, ABrandedFoodMadeSomeWayAsksHowItWasMade)
{
    // The brand field is what the scripted finder answers, and the note field is the text the
    // stored note must begin with. An empty brand is still recorded, as DK, so the note shows that
    // the question was asked.
    struct Case {
        const char* name;
        const char* brand;
        const char* note;
    };
    const Case cases[] = {
        {"a known brand", "Acme", "BRAND:Acme; "},
        {"no brand named", "", "BRAND:DK; "},
    };
    Brands({QStringLiteral("Acme"), QStringLiteral("Bolt")});
    // The mask belongs to the food's key, not to a row, so it needs setting once before the loop.
    // Both bits are settled while the food is being chosen: neither 512 nor 4096 is left in the
    // row's flags at the end of a case.
    grid->probes[QStringLiteral("500")] = 512 | 4096;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->RestartInterview();
        Rows({QStringLiteral("@7:00 am"), QStringLiteral("toast")});
        Pass(-4096);
        // The finder is asked in the middle of PickFood, so its answer has to be in place before
        // the pick starts. It is static and would otherwise keep the value of the case before.
        RecallTest::ScriptedBrandFinder::brand = QString::fromLatin1(c.brand);
        // Clearing the record makes sure that the prompt and text read below come from this case's
        // dialog and not from the one before.
        RecallTest::ScriptedVerbatim::seen = {};
        Click(2, 12);
        Keys(view(), QStringLiteral("t"));
        PickFood(QStringLiteral("toast"));
        EXPECT_EQ(RecallTest::ScriptedBrandFinder::shown > 0, true);
        EXPECT_TRUE(grid->Items().Note(2).startsWith(QString::fromLatin1(c.note)))
            << grid->Items().Note(2).toStdString();
        // The how-made question comes first and the general one follows in brackets. A food
        // without such a probe gets the general question alone, as the test of an item of no rule
        // shows further down.
        EXPECT_EQ(RecallTest::ScriptedVerbatim::seen.prompt,
                  QStringLiteral("How was it made? (Is there anything else you can tell me about the toast?)"));
        EXPECT_TRUE(RecallTest::ScriptedVerbatim::seen.text.endsWith(QStringLiteral("HOW_MADE:")));
        EXPECT_EQ(grid->Items().Food(2), QStringLiteral("Toast"));
        // The flags are compared whole, so this also proves that no other probe is left pending on
        // the toast.
        EXPECT_EQ(grid->Interview().Flags(2), 8192);
    }
}

TEST_F(RecallEntries, AFoodsPendingProbesAreAskedInTheProbeOrder)
{
    // 512 is used up by the brand question during the pick, while 2 and 1 stay for later and 8192
    // is added: the row ends at 2 + 1 + 8192 = 8195.
    grid->probes[QStringLiteral("500")] = 512 | 2 | 1;
    RecallTest::ScriptedBrandFinder::brand = QStringLiteral("Acme");
    Rows({QStringLiteral("@7:00 am"), QStringLiteral("toast")});
    Pass(-4096);
    Click(2, 12);
    Keys(view(), QStringLiteral("t"));
    PickFood(QStringLiteral("toast"));
    EXPECT_EQ(grid->Interview().Flags(2), 2 | 1 | 8192);
    // The rows laid out end at row 2, so the cursor now stands on the row below the toast, and the
    // question there belongs to probe 2, the first one pending.
    EXPECT_EQ(cells().Row(), 3);
    EXPECT_EQ(Question(), QStringLiteral("What were the ingredients in the toast?"));
    QList<int32_t> asked;
    // Works on a copy of the flags, so the interview itself does not move on. From 8195
    // NextPending gives 2, then 1 from 8193, then 8192, then 0, which ends the loop. The order is
    // thus not that of the bit values, since 2 comes before 1.
    for (int32_t flags = grid->Interview().Flags(2); InterviewProbes::NextPending(flags) != 0;) {
        asked.append(InterviewProbes::NextPending(flags));
        flags &= ~asked.last();
    }
    EXPECT_EQ(asked, (QList<int32_t>{2, 1, 8192}));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("RecallInterview-probe"));
}

// The toast picked in the list, then a click on the next row instead of
// Enter: the food is stored as Enter stores it, its brand asked and its
// probes left pending in their order, as after Enter. Words typed with no
// food chosen stay open in the cell, with the reason.
TEST_F(RecallEntries, AFoodLeftByAClickIsStoredWithItsProbesOrStaysOpenUntilOneIsChosen)
{
    grid->probes[QStringLiteral("500")] = 512 | 2 | 1;
    RecallTest::ScriptedBrandFinder::brand = QStringLiteral("Acme");
    // The tea gives row 3 some content, so the click that leaves the toast lands on a filled row.
    Rows({QStringLiteral("@7:00 am"), QStringLiteral("toast"), QStringLiteral("tea")});
    Pass(-4096);
    Click(2, 12);
    Keys(view(), QStringLiteral("t"));
    ASSERT_TRUE(Editing());
    Keys(box(), QStringLiteral("oa"));
    // At this point "toa" has been typed but nothing is chosen in the list, so the click must not
    // take the cursor away from 2,12.
    Click(3, 11);
    // Lets events still queued by the click run first, so the checks see the state the grid
    // settles in.
    QApplication::processEvents();
    EXPECT_TRUE(Editing());
    EXPECT_EQ(box()->text(), QStringLiteral("toa"));
    EXPECT_EQ(QStringLiteral("%1,%2").arg(cells().Row()).arg(cells().Col()), QStringLiteral("2,12"));
    EXPECT_EQ(grid->Items().Food(2), QString());
    EXPECT_EQ(grid->Info()->text(), QStringLiteral("Choose the food in the list, then press Enter."));

    // The finder's counter is static and may already be above zero, so the test keeps its value
    // here and looks for a rise instead of a fixed number.
    const int32_t brandsShown = RecallTest::ScriptedBrandFinder::shown;
    // Down chooses the toast in the list. That is the one difference from the first attempt: the
    // same click on 3,11 now stores the food.
    Key(box(), Qt::Key_Down);
    Click(3, 11);
    QApplication::processEvents();
    EXPECT_FALSE(Editing());
    EXPECT_EQ(grid->Items().Food(2), QStringLiteral("Toast"));
    EXPECT_GT(RecallTest::ScriptedBrandFinder::shown, brandsShown) << "the brand is asked";
    EXPECT_TRUE(grid->Items().Note(2).startsWith(QStringLiteral("BRAND:Acme"))) << grid->Items().Note(2).toStdString();
    EXPECT_EQ(grid->Interview().Flags(2), 2 | 1 | 8192);
    EXPECT_EQ(cells().Row(), 3);
}

TEST_F(RecallEntries, AHomemadeDishIsProbedForItsIngredients)
{
    // The two names differ by the space after the comma alone, and both are found by the word
    // "pancakes". Their order in this list decides how many presses of Down reach each.
    RecallTest::RecallFoodList::foods = {{QStringLiteral("pancakes,homemade"), QString()},
                             {QStringLiteral("pancakes, homemade"), QString()}};
    struct Case {
        const char* name;
        int downs;
        int32_t flags;
    };
    // One Down takes the name without the space, which leaves 2 + 8192 = 8194; two take the name
    // with it, which leaves 8192. No mask is set for either food, so the 2 comes from the name
    // itself.
    for (const Case& c : {Case{"pancakes,homemade", 1, 2 | 8192}, Case{"pancakes, homemade", 2, 8192}}) {
        SCOPED_TRACE(c.name);
        grid->RestartInterview();
        Rows({QStringLiteral("@7:00 am"), QStringLiteral("pancakes")});
        Pass(-4096);
        Click(2, 12);
        Keys(view(), QStringLiteral("p"));
        // Replaces the "p" that opened the cell with the whole word, so the list is searched for
        // "pancakes" before Down is pressed.
        box()->setText(QStringLiteral("pancakes"));
        for (int i = 0; i < c.downs; ++i)
            Key(box(), Qt::Key_Down);
        Key(box(), Qt::Key_Return);
        EXPECT_EQ(grid->Items().Food(2), QString::fromLatin1(c.name));
        EXPECT_EQ(grid->Interview().Flags(2), c.flags);
    }
}

TEST_F(RecallEntries, AnItemOfNoRuleOnARowWithANoteShowsTheNoteAgainAndIsCommitted)
{
    // Takes the place of the fixture's foods with one that has an empty key and no probe mask, so
    // neither a brand nor a how-made question is due.
    RecallTest::RecallFoodList::foods = {{QStringLiteral("toast, plain"), QString()}};
    Rows({QStringLiteral("@7:00 am"), QStringLiteral("toast")});
    // Column 16 is the cell that Note reads. It is written after Rows, which lays out the row, and
    // before the pick, which has to find the note already there.
    grid->Items().SetText(2, 16, QStringLiteral("BRAND:Acme; SIZE:large; "));
    Pass(-4096);
    Click(2, 12);
    Keys(view(), QStringLiteral("t"));
    PickFood(QStringLiteral("toast"));
    EXPECT_EQ(RecallTest::ScriptedVerbatim::seen.prompt,
              QStringLiteral("Is there anything else you can tell me about the toast?"));
    EXPECT_TRUE(RecallTest::ScriptedVerbatim::seen.text.endsWith(QStringLiteral("ANYTHING_ELSE:")));
    EXPECT_EQ(grid->Items().Food(2), QStringLiteral("toast, plain"));
    // The earlier note must stay at the front. The expected start stops before the last semicolon,
    // which leaves the rest of the note open.
    EXPECT_TRUE(grid->Items().Note(2).startsWith(QStringLiteral("BRAND:Acme; SIZE:large")))
        << grid->Items().Note(2).toStdString();
}

TEST_F(RecallEntries, TheAmountOfARecipeAsksForItsShareOfTheRecipe)
{
    // The dialogs field is the number of times the verbatim dialog must appear for an amount
    // entered on that row.
    struct Case {
        const char* name;
        int32_t row;
        int dialogs;
    };
    // Row 2 has an ingredient below it and so counts as a recipe, which brings one dialog. Row 3
    // is the ingredient itself, and its amount is stored without a question.
    for (const Case& c : {Case{"the food", 2, 1}, Case{"its ingredient", 3, 0}}) {
        SCOPED_TRACE(c.name);
        grid->RestartInterview();
        Rows({QStringLiteral("@7:00 am"), QStringLiteral("sandwich=Toast"), QStringLiteral("- butter=Butter")});
        Pass(-4096);
        // Also sets the shown counter back, so the exact comparison below counts this case's
        // dialogs alone.
        RecallTest::ScriptedVerbatim::seen = {};
        Click(c.row, 13);
        // The first character goes to the grid, which opens the edit box with it; the rest must go
        // to the box. The other quantity tests type in the same two steps.
        Keys(view(), QStringLiteral("2"));
        Keys(box(), QStringLiteral(" g"));
        Key(box(), Qt::Key_Return);
        EXPECT_EQ(RecallTest::ScriptedVerbatim::seen.shown, c.dialogs);
        if (c.dialogs)
            EXPECT_EQ(RecallTest::ScriptedVerbatim::seen.prompt, QStringLiteral("How much of the total recipe was that?"));
        EXPECT_TRUE(grid->Items().Quantity(c.row).startsWith(QStringLiteral("2")))
            << grid->Items().Quantity(c.row).toStdString();
    }
}

// ---- Quantities and cells ------------------------------------------------------------------------------

TEST_F(RecallEntries, AnAmountBeforeAMeasureToCompleteTakesTheMeasuresStart)
{
    Rows({QStringLiteral("@7:00 am"), QStringLiteral("tea=Tea")});
    Pass(-4096);
    Click(2, 13);
    Keys(view(), QStringLiteral("2"));
    Key(box(), Qt::Key_Down);
    // The dots mark a measure that still needs completing. This is an ASSERT because the checks
    // after Enter mean nothing if Down chose another line.
    ASSERT_EQ(grid->FIMeasuresLB()->Text2(), QStringLiteral("cup..."));
    Key(box(), Qt::Key_Return);
    EXPECT_TRUE(Editing());
    EXPECT_EQ(box()->text(), QStringLiteral("2 cup "));
    // "2 cup " is six characters long, so the cursor stands at its end. With nothing selected, the
    // next key adds to the text instead of replacing it.
    EXPECT_EQ(box()->cursorPosition(), 6);
    EXPECT_FALSE(box()->hasSelectedText());
}

TEST_F(RecallEntries, EnterTakesTheMeasureTheUnitNamesOrABareAmountsOwnMeasure)
{
    // The recall's list: the food's own measures, then every household
    // measure the template enables (cup, tbsp, tsp, ml, l, g, kg, oz, lb,
    // fl oz) and "%".
    SetIs24HourRecallMode(true);
    struct Case {
        const char* food;
        const char* typed;
        const char* stored;  // nullptr: the edit stays open for a choice
    };
    // The stored text follows the spelling of the measure found, not of the words typed: "30
    // grams" becomes "30g" and "1 TBSP" becomes "1 tbsp".
    const Case cases[] = {
        {"Butter", "30 g", "30g"},
        {"Butter", "30 grams", "30g"},
        {"Butter", "1 TBSP", "1 tbsp"},
        {"Butter", "2 oz", "2 oz"},
        {"Butter", "2", "2g"},          // no own measure: grams, not the first household measure
        {"Butter", "2 t", nullptr},     // begins tbsp and tsp: the interviewer chooses
        {"Butter", "1 zz", "1 zz"},     // names nothing the list offers: kept as said
        {"Butter", "1 cup", "1 cup"},   // no other cup: the household one, as said
        {"Tea", "2 cups", nullptr},     // a cup the tea cannot weigh beside its own cup to complete
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.food) + " " + c.typed);
        grid->RestartInterview();
        Rows({QStringLiteral("@7:00 am"), QStringLiteral("food=") + QString::fromLatin1(c.food)});
        Pass(-4096);
        Click(2, 13);
        const QString typed = QString::fromLatin1(c.typed);
        // For "30 grams" the grid gets "3" and the box gets "0 grams".
        Keys(view(), typed.left(1));
        Keys(box(), typed.mid(1));
        Key(box(), Qt::Key_Return);
        if (c.stored) {
            EXPECT_FALSE(Editing());
            EXPECT_EQ(grid->Items().Quantity(2), QString::fromLatin1(c.stored));
        } else {
            EXPECT_TRUE(Editing());
            EXPECT_EQ(grid->Items().Quantity(2), QString());
            // Closes the edit that was held open, so the next case does not restart the interview
            // with a cell still being edited.
            Key(box(), Qt::Key_Escape);
        }
    }
    // The mode is set through a free function and not on the grid, so the test puts it back
    // itself.
    SetIs24HourRecallMode(false);
}

// The same answers left by a click on another row instead of Enter: each
// is stored as Enter stores it, the cursor where the click put it; an
// answer Enter holds for a choice stays open on its cell as typed, with its
// reason. Ended by Tab, each does exactly what Enter does: the cells, the
// cursor (on the next question, the tea's food) and the open edit alike.
TEST_F(RecallEntries, AnAmountLeftByAClickIsStoredAsEnterStoresItAndTabEndsItAsEnterDoes)
{
    SetIs24HourRecallMode(true);
    struct Case {
        const char* food;
        const char* typed;
        const char* stored;  // nullptr: the edit stays open for a choice
        const char* reason;
    };
    // The reason quotes the unit as typed, without the number. It is empty for the amounts that
    // are stored, where it is not compared.
    const Case cases[] = {
        {"Butter", "30 grams", "30g", ""},
        {"Butter", "2", "2g", ""},
        {"Butter", "1 zz", "1 zz", ""},
        {"Butter", "2 t", nullptr,
         "\"t\" names no single measure of this food: choose one in the list with the arrow keys."},
        {"Tea", "2 cups", nullptr,
         "\"cups\" names no single measure of this food: choose one in the list with the arrow keys."},
    };
    enum class Ending { Enter, Tab, Click };
    // What the window shows after the entry ended.
    const auto shown = [this] {
        // Row 3's food is included because Enter and Tab move on to that cell, and the comparison
        // should show it if the entry spilled over into it.
        return QStringList{Editing() ? QStringLiteral("editing ") + box()->text() : QStringLiteral("closed"),
                           QStringLiteral("%1,%2").arg(cells().Row()).arg(cells().Col()), grid->Items().Quantity(2),
                           grid->Items().Food(3)};
    };
    for (const Case& c : cases) {
        // Declared outside the inner loop to carry Enter's result over to Tab. Enter therefore has
        // to stay first in the list of endings.
        QStringList byEnter;
        for (const Ending ending : {Ending::Enter, Ending::Tab, Ending::Click}) {
            SCOPED_TRACE(std::string(ending == Ending::Enter ? "Enter: " : ending == Ending::Tab ? "Tab: " : "a click: ") +
                         c.food + " " + c.typed);
            grid->RestartInterview();
            // The tea is given without a food, so the cell 3,12 is the next thing to be asked once
            // the amount on row 2 is stored.
            Rows({QStringLiteral("@7:00 am"), QStringLiteral("food=") + QString::fromLatin1(c.food),
                  QStringLiteral("tea")});
            Pass(-4096);
            Click(2, 13);
            const QString typed = QString::fromLatin1(c.typed);
            Keys(view(), typed.left(1));
            Keys(box(), typed.mid(1));
            // The click goes to 3,11 and not to 3,12, where Enter and Tab leave the cursor. The
            // position afterwards therefore tells whether the click's own target was respected.
            if (ending == Ending::Enter)
                Key(box(), Qt::Key_Return);
            else if (ending == Ending::Tab)
                Key(box(), Qt::Key_Tab);
            else
                Click(3, 11);
            QApplication::processEvents();
            if (ending == Ending::Enter) {
                byEnter = shown();
            } else if (ending == Ending::Tab) {
                EXPECT_EQ(shown(), byEnter);
                if (c.stored)
                    EXPECT_EQ(QStringLiteral("%1,%2").arg(cells().Row()).arg(cells().Col()), QStringLiteral("3,12"));
            } else if (c.stored) {
                EXPECT_FALSE(Editing());
                EXPECT_EQ(grid->Items().Quantity(2), QString::fromLatin1(c.stored));
                EXPECT_EQ(QStringLiteral("%1,%2").arg(cells().Row()).arg(cells().Col()), QStringLiteral("3,11"));
            } else {
                // Here the click must lose: the cursor stays on 2,13, the box keeps the words as
                // typed and the cell itself is still empty.
                EXPECT_TRUE(Editing());
                EXPECT_EQ(box()->text(), typed);
                EXPECT_EQ(QStringLiteral("%1,%2").arg(cells().Row()).arg(cells().Col()), QStringLiteral("2,13"));
                EXPECT_EQ(grid->Items().Quantity(2), QString());
                EXPECT_EQ(grid->Info()->text(), QString::fromLatin1(c.reason));
                // The prompt timer, firing while the entry waits to be put
                // right, leaves the reason on the info line.
                grid->UpdatePromptsAction();
                EXPECT_EQ(grid->Info()->text(), QString::fromLatin1(c.reason)) << "after the prompt timer";
            }
            // Covers all three endings, since an amount such as "2 t" is held open by Enter and
            // Tab as well as by the click.
            if (Editing())
                Key(box(), Qt::Key_Escape);
        }
    }
    SetIs24HourRecallMode(false);
}

TEST_F(RecallEntries, DontKnowIsAnAmountWithoutAMeasure)
{
    Rows({QStringLiteral("@7:00 am"), QStringLiteral("toast=Toast")});
    Pass(-4096);
    Click(2, 13);
    // The letters go in as for a number, "D" to the grid and "K" to the box, and "DK" is stored as
    // it stands, with no measure added.
    Keys(view(), QStringLiteral("D"));
    Keys(box(), QStringLiteral("K"));
    Key(box(), Qt::Key_Return);
    EXPECT_EQ(grid->Items().Quantity(2), QStringLiteral("DK"));
}

TEST_F(RecallEntries, SameAsAboveCopiesTheFirstFoodWithItsGroupAsOneStep)
{
    // A row is written as quick code, "=" and food, ";" and quantity; these land in columns 11, 12
    // and 13. Toast stands on rows 2 and 4 with different amounts, so the copy shows which one it
    // came from.
    Rows({QStringLiteral("@7:00 am"), QStringLiteral("toast=Toast;1 slice"), QStringLiteral("- butter=Butter;5 g"),
          QStringLiteral("toast=Toast;2 slice"), QStringLiteral("toast")});
    Pass(-4096);
    // Taken after the pass is set and just before the edit, so the undo is compared with the state
    // the copy started from.
    const QStringList before = grid->Items().FoodsValue();
    Click(5, 12);
    Keys(view(), QStringLiteral("t"));
    PickFood(QStringLiteral("zzz"));
    // Row 5 takes "1 slice" from row 2, not the "2 slice" of the nearer row 4. The butter under
    // row 2 comes along and fills row 6, which was not among the rows laid out.
    EXPECT_EQ(QStringList({At(5, 11), At(5, 12), At(5, 13), At(6, 11), At(6, 12), At(6, 13)}),
              QStringList({QStringLiteral("toast"), QStringLiteral("Toast"), QStringLiteral("1 slice"),
                           QStringLiteral("- butter"), QStringLiteral("Butter"), QStringLiteral("5 g")}));
    EXPECT_EQ(grid->UndoCaption(), QStringLiteral("&Undo Copy As Above"));
    // A single undo has to take back both rows, the changed row 5 and the added row 6.
    grid->UndoAction();
    EXPECT_EQ(grid->Items().FoodsValue(), before);
}

TEST_F(RecallEntries, DeletingAQuantityLeavesABlankOnlyForAFood)
{
    // Row 1 has a food and row 2 has a quick code and an amount but no food. The same Delete
    // leaves a single space in the first and an empty cell in the second.
    Rows({QStringLiteral("toast=Toast;1 slice"), QStringLiteral("tea;1 cup")});
    Pass(-4096);
    Click(1, 13);
    Key(view(), Qt::Key_Delete);
    EXPECT_EQ(At(1, 13), QStringLiteral(" "));
    Click(2, 13);
    Key(view(), Qt::Key_Delete);
    EXPECT_EQ(At(2, 13), QString());
}

TEST_F(RecallEntries, DeletingTheQuickCodeEmptiesTheRowsFood)
{
    // The number after the bar goes to the row's flags in column 2. Starting from 8192 lets the
    // test see that they are set back to "0" along with the food and the amount.
    Rows({QStringLiteral("toast=Toast;1 slice|8192")});
    Click(1, 11);
    Key(view(), Qt::Key_Delete);
    EXPECT_EQ(QStringList({At(1, 11), At(1, 12), At(1, 4), At(1, 13), At(1, 2)}),
              QStringList({QString(), QString(), QString(), QString(), QStringLiteral("0")}));
}

// ---- Local food documents ------------------------------------------------------------------------------

class RecallLocalDocuments : public RecallTest::RecallGridTest
{
protected:
    // The base set-up comes first because the statements need its database. The folder is added
    // before the properties name it, and Requery follows the SQL so that the database object takes
    // up the new settings.
    void SetUp() override
    {
        RecallTest::RecallGridTest::SetUp();
        Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (40, 'Local foods')"));
        Execute(QStringLiteral("UPDATE Properties SET IsCreateLocalDocsFromFoods=-1, DefaultLocalDocFolder=40, "
                               "DefaultLocalDocTemplate=2"));
        database->Requery();
        // "5:123" is the key of a data source food. A row that gets a local document holds that
        // document's number instead.
        RecallTest::RecallFoodList::foods = {{QStringLiteral("Oats, rolled"), QStringLiteral("5:123")}};
    }
    // Turns the setting off, then removes the documents before the folder that holds them. The
    // base tear-down runs last, as the statements still need the database.
    void TearDown() override
    {
        Execute(QStringLiteral("UPDATE Properties SET IsCreateLocalDocsFromFoods=0"));
        Execute(QStringLiteral("DELETE FROM Documents WHERE FolderID=40"));
        Execute(QStringLiteral("DELETE FROM Folders WHERE ID=40"));
        RecallTest::RecallGridTest::TearDown();
    }
    // Being static, it can reach the database only because that is shared and not part of one test
    // object. What a test writes can thus outlast it, which is why TearDown deletes folder 40 and
    // its documents.
    static void Execute(const QString& sql) { database->DB()->Execute(sql); }
    void PickOats(int32_t row)
    {
        Click(row, 12);
        Keys(view(), QStringLiteral("o"));
        PickFood(QStringLiteral("oats"));
    }
};

TEST_F(RecallLocalDocuments, TwoRowsChoosingOneDataSourceFoodShareOneLocalDocument)
{
    Rows({QStringLiteral("@7:00 am"), QStringLiteral("oats"), QStringLiteral("oats")});
    Pass(-4096);
    PickOats(3);
    PickOats(2);
    // The local copy is looked up by the food's name with " *" added, in folder 40. A result of -1
    // means there is no such document, and the comparison of keys below would then prove nothing.
    const int32_t local = database->docid(QStringLiteral("Oats, rolled *"), 40);
    ASSERT_NE(local, -1);
    QStringList chosen;
    // Finds the rows by their quick code, so the check does not depend on which row numbers the
    // oats have after the two picks.
    for (int32_t row = 1; row < grid->Items().UsedRowCount(); ++row)
        if (grid->Items().QuickCode(row) == QStringLiteral("oats"))
            chosen.append(grid->Items().FoodKey(row));
    // Comparing with a list of two checks the number of rows as well as their keys: both picks
    // must have led to the same document.
    EXPECT_EQ(chosen, (QStringList{QString::number(local), QString::number(local)}));
}

TEST_F(RecallLocalDocuments, AMissingTemplateLeavesTheRowOnItsDataSourceFood)
{
    // Replaces the template number 2 from SetUp with one that has no document behind it, while the
    // creation of local documents stays switched on.
    Execute(QStringLiteral("UPDATE Properties SET DefaultLocalDocTemplate=9999"));
    Rows({QStringLiteral("@7:00 am"), QStringLiteral("oats")});
    Pass(-4096);
    PickOats(2);
    // The pick is not lost: the row keeps the key it would have without local documents, and the
    // interviewer gets a message.
    EXPECT_EQ(grid->Items().FoodKey(2), QStringLiteral("5:123"));
    // Must stop the test when no message came, because Last is read straight after it.
    ASSERT_GE(messages.Count(), 1);
    // The message is broken by a carriage return, which is turned into a space so that it can be
    // compared as one sentence.
    EXPECT_EQ(QString(messages.Last().mainInstruction).replace(QLatin1Char('\r'), QLatin1Char(' ')),
              QStringLiteral("The template for local documents of this database is missing."));
}

// ---- Row types and small operations --------------------------------------------------------------------

TEST_F(RecallEntries, IngredientsNeedAFoodAboveThatIsNoAddition)
{
    struct Case {
        const char* name;
        QString first;
        int32_t row;
        bool allowed;
    };
    // Row 1 has nothing above it to belong to. On row 2 the answer depends on the first row alone:
    // a plain food allows ingredients, while one marked "+" does not.
    const Case cases[] = {
        {"row 1", QStringLiteral("toast"), 1, false},
        {"under a food", QStringLiteral("toast"), 2, true},
        {"under an addition", QStringLiteral("+ sugar"), 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows({c.first, QStringLiteral("butter")});
        // The same row is passed as first and last, so a range of one row is tested.
        EXPECT_EQ(grid->Items().CanSetRowsAsIngredients(c.row, c.row), c.allowed);
    }
}

TEST_F(RecallEntries, TheFoodsCommandTakesTheMarkOffAnIngredient)
{
    // The "- " in front is the ingredient mark and is part of the quick code's text, so making the
    // row a food changes the text itself.
    Rows({QStringLiteral("toast"), QStringLiteral("- butter")});
    Click(2, 11);
    grid->MenuItem(QStringLiteral("RowTypeFoods"))->trigger();
    EXPECT_EQ(grid->Items().QuickCode(2), QStringLiteral("butter"));
    EXPECT_EQ(grid->UndoCaption(), QStringLiteral("&Undo Set As Food"));
}

TEST(RecallHomemadeNames, AHomemadeNameEndsInCommaHomemade)
{
    // The probes field holds the bits the name alone gives: 2, the ingredients probe seen with the
    // pancakes above, or 0.
    struct Case {
        const char* name;
        int32_t probes;
    };
    // Upper case counts and "home recipe" counts too, but a space after the comma or the word at
    // the front gives 0.
    for (Case c : {Case{"pancakes,HOMEMADE", 2}, {"pie,home recipe", 2}, {"pancakes, homemade", 0},
                   {"homemade pancakes", 0}})
        EXPECT_EQ(FoodItemsCommit::HomemadeProbes(QString::fromLatin1(c.name)), c.probes) << c.name;
}

TEST_F(RecallEntries, WritingShowMenuBarAlwaysHidesTheEditMenu)
{
    // Checked first so that the false below is known to be a change made by the setter.
    EXPECT_TRUE(grid->ShowMenuBar());
    // The value passed is true, yet the property reads false afterwards: the call hides the menu
    // whatever it is asked for here.
    grid->SetShowMenuBar(true);
    EXPECT_FALSE(grid->ShowMenuBar());
    EXPECT_FALSE(grid->EditMenu()->menuAction()->isVisible());
}

}  // namespace
