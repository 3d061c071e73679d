// Editing the food-items grid from the keyboard: which keys open the edit
// box and with what text, what each column commits, the edit box's own
// keys, the status line of the current row, and where the editors go.

#include "controls/DBCC.h"
#include "core/Switches.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "controls/DocumentControl.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/window/FooditemsArray.h"
#include "grid/rows/GridUndoRedo.h"
#include "grid/editing/MeasuresListBox.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Twips.h"
#include "support/FoodDatabaseTables.h"
#include "support/StubFoodList.h"
#include "support/TestEnvironment.h"
#include "SuiteDatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using TestSupport::kNutrientDefinitionsPath;

// A food list holding a fixed set of foods: line 0 is the list's heading,
// the foods follow; the filter keeps the foods whose names hold it.
class FakeFoodList : public TestSupport::StubFoodList
{
public:
    // The list widget is made before Refill writes to it. The filter is still empty here, and each
    // name contains the empty string, so the list starts with its heading and the four foods.
    explicit FakeFoodList(QWidget* parent) : StubFoodList(parent), mShown(new QListWidget(this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(mShown);
        Refill();
    }
    QString value() const override { return mIndex > 0 ? Shown().at(mIndex - 1).first : QString(); }
    // With terms, the list probes: its lines name the next term after what
    // the filter names already, the list's own lines with no food.
    QString BaseQName() const override { return terms.isEmpty() ? QString() : mFilter.trimmed(); }
    // Switches together with BaseQName on whether terms are set, so a test turns probing on and
    // off by filling or clearing that one list.
    int32_t TType() const override { return terms.isEmpty() ? 0 : -1; }
    QString Filter() const override { return mFilter; }
    void SetFilter(const QString& filter) override
    {
        // The choice is dropped along with the old filter, because its index could point past the
        // end of a shorter list, and value and foodid index into the list without a further check.
        mFilter = filter;
        mIndex = -1;
        Refill();
    }
    int32_t ListIndex() const override { return mIndex; }
    void SetListIndex(int32_t index) override
    {
        // The heading counts as a line, so ListCount is at least 1 and the upper bound never falls
        // below the lower one. With two foods the highest index is 2; with none it is 0, the
        // heading.
        mIndex = std::clamp(index, -1, ListCount() - 1);
        mShown->setCurrentRow(mIndex);
    }
    int32_t ListCount() const override { return static_cast<int32_t>(Shown().size()) + 1; }
    // A probed term carries an empty ID, so choosing one gives a name without a food, which is how
    // a term and a food can be told apart.
    QString foodid() const override { return mIndex > 0 ? Shown().at(mIndex - 1).second : QString(); }
    // Drops the choice only; the filter and the lines stay as they are.
    void Clear() override { mIndex = -1; }

    // Tests write this directly. Shown works its lines out on each call and so follows at once,
    // while the visible widget catches up at the next SetFilter.
    QStringList terms;

private:
    QList<QPair<QString, QString>> Shown() const
    {
        // Terms replace the foods altogether, and the filter is not applied to them.
        if (!terms.isEmpty()) {
            QList<QPair<QString, QString>> lines;
            for (const QString& term : terms)
                lines.append({term, QString()});
            return lines;
        }
        static const QList<QPair<QString, QString>> foods = {{QStringLiteral("Apple, raw"), QStringLiteral("101")},
                                                              {QStringLiteral("Apple pie"), QStringLiteral("102")},
                                                              {QStringLiteral("Bread, white"), QStringLiteral("103")},
                                                              {QStringLiteral("Butter"), QStringLiteral("104")}};
        QList<QPair<QString, QString>> shown;
        // The filter is trimmed and matched anywhere in the name, in either case: "b" keeps the
        // bread and the butter, "app" the two apple foods, and "homemade soup" none.
        for (const auto& food : foods)
            if (food.first.contains(mFilter.trimmed(), Qt::CaseInsensitive))
                shown.append(food);
        return shown;
    }
    // What a person sees of the list: its heading line, then the foods.
    void Refill()
    {
        mShown->clear();
        mShown->addItem(QStringLiteral("Foods"));
        for (const auto& food : Shown())
            mShown->addItem(food.first);
    }
    QListWidget* mShown;
    QString mFilter;
    int32_t mIndex = -1;
};

// The grid with its cursor placed as a program move places it, and its
// pending-recalculation mark reachable.
class EditGrid : public FooditemsArray
{
public:
    using FooditemsArray::FooditemsArray;
    // The count is raised around the selection and lowered again by the same amount, so a
    // suppression already in force stays in force. Tests of the cursor's own effects call Select
    // directly instead.
    void Place(int32_t row, int32_t col)
    {
        ++mSuppressCount;
        Grid().Select(row, col, row, col);
        --mSuppressCount;
    }
    void SetRecalcPending(bool pending) { pending ? RecalcSchedule().Begin() : RecalcSchedule().Finished(); }
    // Lets a test switch interview mode by setting a field. The grid is new for each test, so the
    // mode starts off again.
    bool InInterviewMode() const override { return interview; }
    // Sets the mark that the next arrow key on the grid acts on.
    void MarkInterviewRowAdded() { mInterviewRowAdded = true; }
    bool interview = false;
};

// The database and the food-list registration last for the whole suite; the window, its document
// control and the grid are made anew for each test. Rows, undo steps and editors therefore start
// fresh, while what goes into the database is shared between tests.
class CellEditTest : public ::testing::Test
{
protected:
    // One food database for the suite: opening one takes a while.
    static void SetUpTestSuite()
    {
        // Document 500 gives the food-cell test a name that differs from the text in its cell. A
        // failed assertion leaves this function before the food list is registered.
        ASSERT_TRUE(TestSupport::OpenSuiteDatabase(database, dbcc, kNutrientDefinitionsPath, QStringLiteral("celledit"), [](MyDatabase& db) {
            db.Execute(QStringLiteral("INSERT INTO Documents (Id, Name) VALUES (500, 'Porridge')"));
        }));
        // Has to come before a grid is built, because foods() casts the grid's food list to this
        // class.
        FoodSelectionList::Register([](QWidget* parent) { return new FakeFoodList(parent); });
    }
    static void TearDownTestSuite()
    {
        // Registering an empty function takes the fake list away again, so that it doesn't outlast
        // the suite.
        FoodSelectionList::Register({});
        TestSupport::CloseSuiteDatabase(database, dbcc);
    }
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // Owns the document control and the grid as their Qt parent; the raw pointers to both are
        // valid until TearDown resets it.
        window = std::make_unique<QWidget>();
        host = new DocumentControl(window.get());
        // The name and the database are given before the grid is bound to "doc", so the binding
        // finds a host that is ready.
        host->setObjectName(QStringLiteral("Doc"));
        host->SetDB(dbcc);
        grid = new EditGrid(window.get());
        grid->UserControl_ReadProperties({});
        grid->SetDataSource(QStringLiteral("doc"));
        // Binding schedules a recalculation, which this window (no document
        // window) would leave pending for good: the edit rules are tested
        // with none pending.
        grid->CancelRefresh();
        grid->SetRecalcPending(false);
        window->resize(900, 500);
        // The window is sized in pixels, but the grid is placed in twips, the unit of the column
        // widths below as well.
        grid->Move(0, 0, 13000, 7000);
        // The Frequency column shows, as in a food record.
        cells().SetColHidden(15, false);
        cells().SetColWidth(15, 500);
    }
    void TearDown() override
    {
        // Destroys the grid and its editors first, so that they are gone before the runtime state
        // is reset.
        window.reset();
        TestSupport::ResetRuntime();
    }

    GridModel& cells() { return grid->Grid(); }
    QLineEdit* box() { return grid->FIGridEditCtrl(); }
    // An unchecked cast, valid because SetUpTestSuite registers FakeFoodList as the maker of food
    // lists.
    FakeFoodList* foods() { return static_cast<FakeFoodList*>(grid->FIEditLB()); }
    MeasuresListBox* measures() { return grid->FIMeasuresLB(); }
    QString At(int32_t row, int32_t col) { return cells().TextMatrix(row, col); }
    // Asks isHidden rather than isVisible: many tests never show the window, and in a window not
    // shown isVisible is false for a child even after show().
    bool Editing() { return !box()->isHidden(); }

    // An empty typed text opens the box with what the grid offers for the cell; other text takes
    // its place. The cursor is placed first because BeginCellEdit works on the current cell, and
    // its arguments are locals because it takes them by reference.
    void Begin(int32_t row, int32_t col, const QString& typed)
    {
        grid->Place(row, col);
        QString text = typed;
        bool fromInterview = false;
        grid->BeginCellEdit(text, fromInterview);
    }
    void Commit()
    {
        bool leaving = false;
        grid->EndCellEdit(leaving);
    }
    // Ends the edit as a cursor that moves away does, not as Enter does. Quantity and food cells
    // are expected to keep their old contents then.
    void Leave()
    {
        bool leaving = true;
        grid->EndCellEdit(leaving);
    }
    // Opens an edit, replaces its text and commits it.
    void Type(int32_t row, int32_t col, const QString& text)
    {
        // The text is replaced after opening, so a cell's former contents still count: "cream"
        // typed over "+ milk" can keep the plus sign.
        Begin(row, col, QString());
        box()->setText(text);
        Commit();
    }
    // Keys as the user presses them, on the widget that has them.
    void Show()
    {
        window->show();
        window->activateWindow();
        // In a helper a failed assertion ends only the helper, so the test that called it goes on.
        // Key tests need the active window for their focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void Keys(QWidget* target, const QString& text)
    {
        // keyClick takes a plain char, so characters from 128 upwards are sent as a key event that
        // carries just their text.
        for (QChar character : text) {
            if (character.unicode() < 128) {
                QTest::keyClick(target, character.toLatin1());
            } else {
                // A key of another keyboard: its character without a key code of the test's table.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
                QApplication::sendEvent(target, &press);
            }
        }
        // Delivers what the keys have posted, so that a test sees their results as soon as this
        // returns.
        QApplication::sendPostedEvents();
    }
    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target, key, modifiers);
        QApplication::sendPostedEvents();
    }

    static inline std::shared_ptr<DBClass> database;
    static inline DBCC* dbcc = nullptr;
    std::unique_ptr<QWidget> window;
    DocumentControl* host = nullptr;
    EditGrid* grid = nullptr;
};

// ---- Starting an edit -------------------------------------------------------------------------------

TEST_F(CellEditTest, KeysOnTheGridOpenTheBoxWithTheirText)
{
    Show();
    struct Case {
        const char* name;
        int32_t col;
        const char* cell;
        Qt::Key key;
        const char* typed;
        const char* boxText;
        int caret;
    };
    // Key_unknown marks a case that types its text; the others press the named key. The caret is
    // expected at the end: F2 trims the blanks round "after lunch" and puts it at 11. The last
    // case is two bytes in the source but one character once decoded, hence a caret of 1.
    const Case cases[] = {
        {"a digit on a quantity", 13, "", Qt::Key_unknown, "5", "5", 1},
        {"F2 takes the trimmed cell", 16, "  after lunch  ", Qt::Key_F2, "", "after lunch", 11},
        {"Space opens empty", 16, "note", Qt::Key_Space, "", "", 0},
        {"Backspace opens empty", 16, "note", Qt::Key_Backspace, "", "", 0},
        {"a capital Y on a frequency", 15, "", Qt::Key_unknown, "Y", "Y", 1},
        {"a letter beyond Latin-1", 11, "", Qt::Key_unknown, "\xC5\x81", "\xC5\x81", 1},
    };
    for (const Case& c : cases) {
        grid->Items().SetText(1, c.col, QString::fromLatin1(c.cell));
        cells().Select(1, c.col, 1, c.col);
        grid->FoodItemsGrid()->setFocus();
        if (c.key == Qt::Key_unknown)
            Keys(grid->FoodItemsGrid(), QString::fromUtf8(c.typed));
        else
            Key(grid->FoodItemsGrid(), c.key);
        ASSERT_TRUE(Editing()) << c.name;
        EXPECT_EQ(box()->text(), QString::fromUtf8(c.boxText)) << c.name;
        EXPECT_EQ(box()->cursorPosition(), c.caret) << c.name;
        EXPECT_FALSE(box()->hasSelectedText()) << c.name;
        // Closes the edit before the next case, since a begin during an open edit does nothing.
        // Escape must also leave the cell as the case set it.
        Key(box(), Qt::Key_Escape);
        EXPECT_FALSE(Editing()) << c.name;
        EXPECT_EQ(At(1, c.col), QString::fromLatin1(c.cell)) << c.name;
    }
}

TEST_F(CellEditTest, ATypedDigitKeepsTheMeasureOfTheQuantity)
{
    struct Case {
        const char* cell;
        const char* typed;
        const char* filter;
    };
    // With just a digit typed, the measure comes from the cell: "2 cup" and "3" give "cup". Once
    // the typed text has a word after its blank, that word is the filter, so "3 tbsp" wins over
    // the cell's "cup".
    for (Case c : {Case{"2 cup", "3", "cup"}, {"", "dk slices", "slices"}, {"2 cup", "3 tbsp", "tbsp"}}) {
        grid->Items().SetText(1, 13, QString::fromLatin1(c.cell));
        Begin(1, 13, QString::fromLatin1(c.typed));
        EXPECT_EQ(measures()->Filter(), QString::fromLatin1(c.filter)) << c.typed;
        EXPECT_EQ(box()->text(), QString::fromLatin1(c.typed));
        Leave();
        EXPECT_EQ(At(1, 13), QString::fromLatin1(c.cell)) << "leaving writes no quantity";
    }
    grid->Items().SetText(1, 13, QStringLiteral("2 cup"));
    // The kept measure narrows the picker but isn't put into the box, which holds "3" with the
    // caret after it.
    Begin(1, 13, QStringLiteral("3"));
    EXPECT_EQ(box()->cursorPosition(), 1);
}

TEST_F(CellEditTest, ADoubleClickOpensTheBoxWithTheCellsText)
{
    Show();
    GridView* view = grid->FoodItemsGrid();
    grid->Items().SetText(2, 11, QStringLiteral("toast"));
    // CellRect counts from the corner of the view with its headers, while mouse positions on the
    // viewport start inside them, so the headers' width and height are taken off.
    const QPoint at = view->CellRect(2, 11).center() - QPoint(view->verticalHeader()->width(), view->horizontalHeader()->height());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(Editing());
    EXPECT_EQ(box()->text(), QStringLiteral("toast"));
    EXPECT_FALSE(view->IsEditing()) << "the grid widget opens no editor of its own under the box";
}

TEST_F(CellEditTest, OnlyColumnsSevenToSixteenOpenAnEditor)
{
    for (int32_t col : {1, 2, 3, 4, 5, 6, 17}) {
        Begin(1, col, QStringLiteral("x"));
        EXPECT_FALSE(Editing()) << "column " << col;
    }
    for (int32_t col = 7; col <= 16; ++col) {
        // Row 0 is the header row: its cells open the bold box alone, without a food list,
        // measures or calendar, even in the columns that have one in other rows.
        Begin(0, col, QStringLiteral("Title"));
        EXPECT_TRUE(Editing()) << "header of column " << col;
        EXPECT_TRUE(foods()->isHidden() && measures()->isHidden() && grid->Calendar()->isHidden()) << col;
        EXPECT_TRUE(box()->font().bold()) << col;
        // Without this the following Begin would meet an open edit and be ignored, and the loop
        // would go on testing the first box.
        grid->HideEditors();
    }
}

TEST_F(CellEditTest, ASecondBeginChangesNothing)
{
    grid->Items().SetText(1, 7, QStringLiteral("Monday"));
    Begin(1, 16, QStringLiteral("a"));
    const int32_t rows = cells().Rows();
    QString again = QStringLiteral("b");
    bool fromInterview = false;
    // A begin in a food cell beside a heading can start a new row, so the unchanged row count
    // shows that the second begin stops before that step. The commit then still writes "a" to
    // column 16, where the first edit was opened, although the cursor has moved to column 12.
    grid->Place(1, 12);
    grid->BeginCellEdit(again, fromInterview);
    EXPECT_EQ(box()->text(), QStringLiteral("a"));
    EXPECT_EQ(cells().Rows(), rows);
    Commit();
    EXPECT_EQ(At(1, 16), QStringLiteral("a"));
}

TEST_F(CellEditTest, TypingBesideADayHeadingStartsANewRowBelowIt)
{
    grid->Items().SetText(1, 7, QStringLiteral("Monday"));
    // Row 1 holds the heading, so the edit moves to row 2 before the box opens. The commit follows
    // the cursor and leaves the quantity of row 1 empty.
    Begin(1, 13, QStringLiteral("2 cups"));
    EXPECT_EQ(cells().Row(), 2);
    Commit();
    EXPECT_EQ(At(2, 13), QStringLiteral("2 cups"));
    EXPECT_EQ(At(1, 13), QString());
}

TEST_F(CellEditTest, ARowWithADayAndAMealGetsOneNewRow)
{
    grid->Items().SetText(1, 7, QStringLiteral("Monday"));
    grid->Items().SetText(1, 8, QStringLiteral("Lunch"));
    const int32_t rows = cells().Rows();
    Begin(1, 12, QStringLiteral("b"));
    EXPECT_EQ(cells().Row(), 2);
    // A day and a meal on the same row call for one new row between them, not one each. Adding it
    // is an undo step already, before anything is committed.
    EXPECT_EQ(cells().Rows(), rows + 1);
    EXPECT_EQ(grid->UndoCaption(), QStringLiteral("&Undo New row"));
}

TEST_F(CellEditTest, ACellInAFontThatIsNotInstalledIsEditedInTheGridsFont)
{
    using P = GridModel::CellProperty;
    // Only the family can't be honoured: name and size are expected from the grid's font, while
    // the cell's bold is kept.
    cells().SetCell(P::FontName, 2, 16, 2, 16, QStringLiteral("No Such Font Anywhere"));
    cells().SetCell(P::FontBold, 2, 16, 2, 16, true);
    Begin(2, 16, QStringLiteral("a"));
    EXPECT_EQ(box()->font().family(), QFont(grid->FoodItemsGrid()->FontName()).family());
    EXPECT_DOUBLE_EQ(box()->font().pointSizeF(), grid->FoodItemsGrid()->FontSize());
    EXPECT_TRUE(box()->font().bold());
}

TEST_F(CellEditTest, TheQuantityQuestionNamesTheFoodAndTheMeal)
{
    grid->Items().SetText(4, 8, QStringLiteral("Breakfast"));
    grid->Items().SetText(5, 11, QStringLiteral("toast"));
    // The meal is taken from row 4 above and the food from the quick code of row 5. The how-much
    // question is the full prompt; the how-many question leaves out food and meal.
    Begin(5, 13, QString());
    EXPECT_EQ(measures()->Prompt(), QStringLiteral("For the toast at Breakfast how much did you have?"));
    EXPECT_EQ(measures()->HowMuchPrompt(), measures()->Prompt());
    EXPECT_EQ(measures()->HowManyPrompt(), QStringLiteral("How much did you have?"));
    Leave();

    // The leading "- " marks an ingredient. The mark is taken off the name, the question turns to
    // the recipe, and the breakfast further up is no longer mentioned.
    grid->Items().SetText(6, 11, QStringLiteral("- flour"));
    Begin(6, 13, QString());
    EXPECT_EQ(measures()->Prompt(), QStringLiteral("For the flour how much was used in the recipe?"));
    EXPECT_EQ(measures()->HowManyPrompt(), QStringLiteral("How much was used in the recipe?"));
}

TEST_F(CellEditTest, AFoodCellOpensWithItsDocumentsName)
{
    // Key 500 is the document added in SetUpTestSuite. The box takes the document's current name,
    // "Porridge", and not the "Oats" that the cell still shows.
    grid->Items().SetText(1, 4, QStringLiteral("500"));
    grid->Items().SetText(1, 12, QStringLiteral("Oats"));
    Begin(1, 12, QString());
    EXPECT_EQ(box()->text(), QStringLiteral("Porridge"));
    Leave();
    EXPECT_EQ(At(1, 12), QStringLiteral("Oats")) << "leaving a food edit writes nothing";
    Begin(1, 12, QStringLiteral("r"));
    EXPECT_EQ(box()->text(), QStringLiteral("r"));
    Leave();
    // The text is cut at the double dash, and the blank in front of it stays: "rice " and not
    // "rice".
    Begin(1, 12, QStringLiteral("rice -- cooked"));
    EXPECT_EQ(box()->text(), QStringLiteral("rice ")) << "the text before a double dash";
}

TEST_F(CellEditTest, InAnInterviewAFoodCellWithoutAQuickCodeOpensNothing)
{
    grid->interview = true;
    // Typed text doesn't open the cell by itself in an interview; with a quick code in column 11
    // the same cell opens, and the code plus a blank becomes the first search.
    Begin(1, 12, QStringLiteral("a"));
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(foods()->isHidden());
    grid->Items().SetText(1, 11, QStringLiteral("toast"));
    Begin(1, 12, QString());
    EXPECT_TRUE(Editing());
    EXPECT_EQ(box()->text(), QStringLiteral("toast ")) << "the quick code is the first search";
}

TEST_F(CellEditTest, TheCalendarShowsTheRowsDayOrTheDayAfterTheOneAbove)
{
    QCalendarWidget* calendar = grid->Calendar();
    calendar->setDateRange(QDate(2024, 1, 10), QDate(2024, 12, 31));
    calendar->setSelectedDate(QDate(2024, 6, 1));
    struct Case {
        const char* name;
        const char* above;
        const char* day;
        QDate shown;
        QDate earliest;
    };
    // The cases depend on their order, because they share one calendar. March 5 is the day after
    // March 4 and is still selected when "Monday" is no date. January 2 lies before the earliest
    // date, January 10, so that limit moves down to it, and both stay when February 2025 is past
    // the latest date.
    const Case cases[] = {
        {"the day after the day above", "2024-03-04", "", QDate(2024, 3, 5), QDate(2024, 1, 10)},
        {"a day that is no date keeps the calendar's", "", "Monday", QDate(2024, 3, 5), QDate(2024, 1, 10)},
        {"an earlier date lowers the earliest", "", "2024-01-02", QDate(2024, 1, 2), QDate(2024, 1, 2)},
        {"a date after the latest is not selected", "", "2025-02-01", QDate(2024, 1, 2), QDate(2024, 1, 2)},
    };
    for (const Case& c : cases) {
        // The day above goes into row 1 and the calendar is asked for row 3, so the search has to
        // pass the empty row 2.
        grid->Items().SetText(1, 7, QString::fromLatin1(c.above));
        grid->Items().SetText(3, 7, QString::fromLatin1(c.day));
        grid->ShowCalendar(3);
        EXPECT_EQ(calendar->selectedDate(), c.shown) << c.name;
        EXPECT_EQ(calendar->minimumDate(), c.earliest) << c.name;
        EXPECT_FALSE(calendar->isHidden()) << c.name;
    }
}

// ---- Committing --------------------------------------------------------------------------------------------

TEST_F(CellEditTest, EachColumnCommitsItsOwnForm)
{
    struct Case {
        const char* name;
        int32_t col;
        const char* before;
        const char* typed;
        const char* after;
    };
    // A bare frequency of 2 gets "W", but 0 and a number with its own unit stay as typed. Grams
    // close up to the amount, other measures keep their blank. In a note the tab becomes a blank,
    // and the blanks at both ends remain.
    const Case cases[] = {
        {"a minus sign marks an ingredient", 11, "", "-flour", "- flour"},
        {"an addition keeps its mark", 11, "+ milk", "cream", "+ cream"},
        {"a plain number counts per week", 15, "", "2", "2W"},
        {"no frequency stays 0", 15, "", "0", "0"},
        {"a frequency with its unit", 15, "", "2D", "2D"},
        {"grams follow the amount", 13, "", "100 g", "100g"},
        {"another measure after a blank", 13, "", "2 cups", "2 cups"},
        {"a formula as typed", 13, "", "=2*3", "=2*3"},
        {"a note as typed", 16, "", " with\tskin ", " with skin "},
    };
    // Each case gets a row of its own, so text committed by one can't influence the next.
    int32_t row = 1;
    for (const Case& c : cases) {
        grid->Items().SetText(row, c.col, QString::fromLatin1(c.before));
        Type(row, c.col, QString::fromLatin1(c.typed));
        EXPECT_EQ(At(row, c.col), QString::fromLatin1(c.after)) << c.name;
        EXPECT_FALSE(Editing()) << c.name;
        ++row;
    }
}

TEST_F(CellEditTest, AMeasurePickedInTheListReplacesTheTypedOneAndIsRemembered)
{
    Begin(1, 13, QStringLiteral("2 cups"));
    // Replaces the measures that the edit loaded with two known ones. This list has no heading
    // line, so index 1 is the second measure, "cup"; in the food list index 1 is the first food.
    measures()->Measures()->clear();
    measures()->Measures()->addItems({QStringLiteral("tbsp"), QStringLiteral("cup")});
    measures()->show();
    measures()->SetListIndex(1);
    Commit();
    // The amount comes from the typed text and the measure from the list: "2 cups" with "cup"
    // picked gives "2 cup". The pick also goes to the user setting.
    EXPECT_EQ(At(1, 13), QStringLiteral("2 cup"));
    EXPECT_EQ(dbcc->GetUserSetting(QStringLiteral("FIA"), QStringLiteral("LastMeasure"), QString()),
              QStringLiteral("cup"));
}

TEST_F(CellEditTest, AQuantityCellDropsTheMeasurePickerUnderIt)
{
    Show();
    Begin(1, 13, QStringLiteral("1"));
    QApplication::processEvents();
    EXPECT_FALSE(measures()->isHidden());
    EXPECT_GT(measures()->ListCount(), 0) << "the database's weight measures";
    // The first measure is selected as soon as the picker opens, whereas the food list waits for a
    // first Down.
    EXPECT_EQ(measures()->ListIndex(), 0);
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FooditemsArrayMeasuresPicker"));
}

TEST_F(CellEditTest, JoiningAQuantity)
{
    struct Case {
        const char* amount;
        const char* measure;
        const char* joined;
    };
    // Grams alone, in either case, follow the amount without a blank. An empty amount or an empty
    // measure leaves no stray blank: "cup" and "3".
    for (Case c : {Case{"100", "g", "100g"}, {"100", "G", "100G"}, {"2", "cup", "2 cup"}, {"", "cup", "cup"},
                   {"3", "", "3"}})
        EXPECT_EQ(QuantityEntry::Join(QString::fromLatin1(c.amount), QString::fromLatin1(c.measure)),
                  QString::fromLatin1(c.joined));
}

TEST_F(CellEditTest, AFoodPickedInTheListWritesItsNameAndKey)
{
    Begin(1, 12, QStringLiteral("bre"));
    foods()->show();
    foods()->SetFilter(QStringLiteral("bre"));
    foods()->SetListIndex(1);
    Commit();
    EXPECT_EQ(At(1, 12), QStringLiteral("Bread, white"));
    EXPECT_EQ(At(1, 4), QStringLiteral("103"));

    Begin(2, 12, QStringLiteral("homemade soup"));
    foods()->show();
    // Setting the filter also clears the choice, so the commit finds no food. The typed name is
    // stored and the key column stays empty, which leaves the row unresolved.
    foods()->SetFilter(QStringLiteral("homemade soup"));
    Commit();
    EXPECT_EQ(At(2, 12), QStringLiteral("homemade soup")) << "nothing chosen: the typed name, unresolved";
    EXPECT_EQ(At(2, 4), QString());
}

// A term of the probe chosen with Enter goes into the box as the food list
// stores it, blanks and all, while the list reads it as one term of the
// search (blanks as underscores); the words typed after it follow as typed.
TEST_F(CellEditTest, AProbedTermShowsInTheFoodCellAsStoredAndStaysOneTermOfTheSearch)
{
    Show();
    Begin(1, 12, QString());
    foods()->show();
    // With terms set the lines are the heading, "regular and quick," and "instant,", and none of
    // them has a food ID.
    foods()->terms = {QStringLiteral("regular and quick,"), QStringLiteral("instant,")};
    Keys(box(), QStringLiteral("Cereals,oats,"));
    ASSERT_EQ(foods()->Filter(), QStringLiteral("Cereals,oats,"));
    foods()->SetListIndex(1);
    // Enter on a line without a food doesn't commit: the term is added to the text and the edit
    // stays open for the next word.
    Key(box(), Qt::Key_Return);
    ASSERT_TRUE(Editing());
    EXPECT_EQ(box()->text(), QStringLiteral("Cereals,oats,regular and quick, "));
    EXPECT_FALSE(box()->displayText().contains(QLatin1Char('_'))) << box()->displayText().toStdString();
    // The box and the filter differ here on purpose of the search: blanks inside the chosen term
    // become underscores, so it isn't split into three words, while the blank after the comma
    // remains.
    EXPECT_EQ(foods()->Filter(), QStringLiteral("Cereals,oats,regular_and_quick, "));

    Keys(box(), QStringLiteral("dry"));
    EXPECT_EQ(box()->text(), QStringLiteral("Cereals,oats,regular and quick, dry"));
    EXPECT_EQ(foods()->Filter(), QStringLiteral("Cereals,oats,regular_and_quick, dry"));
    // The list's smart search completes the words it found foods for: the
    // box shows them as stored too.
    Q_EMIT foods()->SmartFilterComplete(QStringLiteral("Cereals,oats,regular_and_quick, dry,"));
    EXPECT_EQ(box()->text(), QStringLiteral("Cereals,oats,regular and quick, dry, "));
    // The caret has to be behind the completed text, because the next keys are expected to add to
    // it.
    EXPECT_EQ(box()->cursorPosition(), box()->text().size());
    Keys(box(), QStringLiteral("raw"));
    EXPECT_EQ(foods()->Filter(), QStringLiteral("Cereals,oats,regular_and_quick, dry, raw"));
    // Back to foods, with no line chosen since the last change of filter. The commit then takes
    // the text of the box, with blanks, and not the filter with its underscores.
    foods()->terms.clear();
    Commit();
    EXPECT_EQ(At(1, 12), QStringLiteral("Cereals,oats,regular and quick, dry, raw")) << "nothing chosen: the name as shown";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FoodCell-ProbedTerm"));
}

// Tab commits as Enter does, then moves on: the food chosen in the list
// replaces the old one (undone as one typing step) and the cursor is on
// the next cell; Shift+Tab commits and goes back.
TEST_F(CellEditTest, TabOutOfTheFoodStoresTheChosenFoodAndMovesOn)
{
    Show();
    // Gives the cell an old name and an old key, so the test shows that both are replaced and no
    // key 104 is left beside the new name.
    grid->Items().SetText(1, 12, QStringLiteral("Butter"));
    grid->Items().SetText(1, 4, QStringLiteral("104"));
    Begin(1, 12, QStringLiteral("app"));
    foods()->show();
    foods()->SetFilter(QStringLiteral("app"));
    foods()->SetListIndex(1);
    Key(box(), Qt::Key_Tab);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(At(1, 12), QStringLiteral("Apple, raw"));
    EXPECT_EQ(At(1, 4), QStringLiteral("101"));
    EXPECT_TRUE(grid->UndoRedo().IsUndo());
    EXPECT_EQ(cells().Row(), 1);
    EXPECT_EQ(cells().Col(), 13);

    Begin(1, 16, QStringLiteral("after lunch"));
    Key(box(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(At(1, 16), QStringLiteral("after lunch"));
    EXPECT_LT(cells().Col(), 16);
}

// A heading typed and entered puts the cursor on the row under it, in the
// column after the heading's, wherever the heading stands: under a new day,
// and on the blank row after a meal's foods, where the outline puts a blank
// row above the new meal.
TEST_F(CellEditTest, EnterOnAHeadingGoesToTheRowUnderItWhereverTheOutlinePutsIt)
{
    Show();
    for (const int32_t col : {7, 8, 9}) {
        cells().SetColHidden(col, false);
        cells().SetColWidth(col, 500);
    }
    // The first character goes to the grid, which opens the box with it; the rest goes to the box,
    // and Return commits. A failed assertion in here leaves the lambda, not the test.
    const auto type = [this](int32_t row, int32_t col, const QString& text) {
        grid->Place(row, col);
        Keys(grid->FoodItemsGrid(), text.left(1));
        ASSERT_TRUE(Editing());
        Keys(box(), text.mid(1));
        Key(box(), Qt::Key_Return);
    };
    type(1, 7, QStringLiteral("Day 1"));
    EXPECT_EQ(cells().Row(), 2);
    EXPECT_EQ(cells().Col(), 8) << "the meal of the day";
    // The move after a commit may open an edit in the new cell. It is closed first, so that the
    // next heading starts from the grid.
    if (Editing())
        Key(box(), Qt::Key_Escape);
    type(2, 8, QStringLiteral("Breakfast"));
    EXPECT_EQ(At(2, 8), QStringLiteral("Breakfast"));
    EXPECT_EQ(cells().Row(), 3);
    EXPECT_EQ(cells().Col(), 9) << "the time of the meal's first food";
    if (Editing())
        Key(box(), Qt::Key_Escape);

    grid->Items().SetText(3, 12, QStringLiteral("Apple, raw"));
    grid->Items().SetText(3, 13, QStringLiteral("1 cup"));
    // The food was written straight into the cells, so the outline is brought up to date before
    // the next heading is typed.
    grid->UpdateTree(1, -1);
    type(4, 8, QStringLiteral("Lunch"));
    // The outline may put a blank row above the new meal, so the heading may stand in row 4 or 5.
    // The cursor is checked against the row where it is found.
    const int32_t lunch = At(4, 8) == QStringLiteral("Lunch") ? 4 : 5;
    EXPECT_EQ(At(lunch, 8), QStringLiteral("Lunch"));
    EXPECT_EQ(cells().Row(), lunch + 1) << "under the heading, not on it";
    EXPECT_EQ(cells().Col(), 9) << "as after the breakfast";
}

// The food list opens over the empty rows under the edited cell: with
// enough of them in sight the grid keeps the rows above in sight; only a
// cell near the bottom scrolls up to give the list its room.
TEST_F(CellEditTest, TheFoodListOpensWithoutScrollingWhileRowsUnderTheCellAreInSight)
{
    Show();
    GridView* view = grid->FoodItemsGrid();
    ASSERT_EQ(view->TopRow(), 1);
    const int32_t bottom = view->BottomRow();
    // Keeps the cell ten rows above the bottom well inside the grid, at row 5 or lower.
    ASSERT_GT(bottom, 14) << "a grid of more rows than the list needs";
    // Ten rows in sight under the cell, fewer than three quarters of the grid.
    Begin(bottom - 10, 12, QStringLiteral("a"));
    ASSERT_TRUE(Editing());
    EXPECT_TRUE(foods()->isVisible());
    EXPECT_EQ(view->TopRow(), 1) << "the rows typed above stay in sight";
    EXPECT_GT(foods()->geometry().top(), box()->geometry().top()) << "the list under the cell";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("CellEdit-FoodListInPlace"));
    Key(box(), Qt::Key_Escape);

    // Just one row is in sight under this cell. The bottom row read earlier still holds, because
    // the first edit did not scroll.
    Begin(bottom - 1, 12, QStringLiteral("a"));
    ASSERT_TRUE(Editing());
    EXPECT_GT(view->TopRow(), 1) << "a cell at the bottom scrolls up for its list";
    Key(box(), Qt::Key_Escape);
}

TEST_F(CellEditTest, AMealTypedOnAFoodRowGoesOnARowAboveIt)
{
    grid->Items().SetText(1, 12, QStringLiteral("Apple, raw"));
    grid->Items().SetText(1, 13, QStringLiteral("1 cup"));
    // The food in row 1 is not overwritten: the meal takes that row, and the food moves to row 2
    // with its quantity.
    Type(1, 8, QStringLiteral("Lunch"));
    EXPECT_EQ(At(1, 8), QStringLiteral("Lunch"));
    EXPECT_EQ(At(1, 12), QString());
    EXPECT_EQ(At(2, 12), QStringLiteral("Apple, raw"));
    EXPECT_EQ(At(2, 13), QStringLiteral("1 cup"));

    EXPECT_EQ(grid->UndoCaption(), QStringLiteral("&Undo Meal Change"));
    // One undo reverts both the heading and the added row, so the food and its quantity are back
    // in row 1 and row 2 is empty.
    grid->EditUndo();
    EXPECT_EQ(At(1, 8), QString());
    EXPECT_EQ(At(1, 12), QStringLiteral("Apple, raw"));
    EXPECT_EQ(At(1, 13), QStringLiteral("1 cup"));
    EXPECT_EQ(At(2, 12), QString());
}

// ---- The edit box's keys ------------------------------------------------------------------------------------

TEST_F(CellEditTest, CtrlBackspaceTakesTheWordBeforeTheCaret)
{
    Show();
    Begin(1, 16, QStringLiteral("apple, raw"));
    // The first press takes "raw" and leaves the caret at 7, after "apple, ". The second takes the
    // comma and the blank together and stops at the word.
    Key(box(), Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(box()->text(), QStringLiteral("apple, "));
    EXPECT_EQ(box()->cursorPosition(), 7);
    Key(box(), Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(box()->text(), QStringLiteral("apple"));

    // All of the text after the caret stays, also past 100 characters.
    const QString tail = QString(150, QLatin1Char('x'));
    box()->setText(QStringLiteral("white bread ") + tail);
    // Position 11 is right after "white bread". The word goes, the blank behind the caret stays
    // with the 150 characters, and so two blanks meet in the result.
    box()->setCursorPosition(11);
    Key(box(), Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(box()->text(), QStringLiteral("white ") + QStringLiteral(" ") + tail);
}

TEST_F(CellEditTest, FrequencyShorthandsWriteTheUnitAndMoveDown)
{
    Show();
    struct Case {
        const char* typed;
        const char* written;
    };
    int32_t row = 3;
    // In the frequency column a slash, an asterisk or a minus after the number stands for D, W or
    // M. The character ends the edit itself, with no Enter, and the cursor goes one row down.
    for (Case c : {Case{"3/", "3D"}, {"2*", "2W"}, {"1-", "1M"}}) {
        cells().Select(row, 15, row, 15);
        grid->FoodItemsGrid()->setFocus();
        Keys(grid->FoodItemsGrid(), QString::fromLatin1(c.typed).left(1));
        Keys(box(), QString::fromLatin1(c.typed).mid(1));
        EXPECT_EQ(At(row, 15), QString::fromLatin1(c.written)) << c.typed;
        EXPECT_EQ(cells().Row(), row + 1) << c.typed;
        EXPECT_FALSE(Editing());
        ++row;
    }
    // The same minus in the quantity column is ordinary text, and the edit stays open.
    Begin(10, 13, QStringLiteral("2"));
    Keys(box(), QStringLiteral("-"));
    EXPECT_EQ(box()->text(), QStringLiteral("2-")) << "a minus elsewhere stays a minus";
}

TEST_F(CellEditTest, RightAtTheEndCommitsAndMovesToTheNextVisibleColumn)
{
    Show();
    Begin(1, 11, QStringLiteral("toast"));
    box()->setCursorPosition(2);
    Key(box(), Qt::Key_Right);
    EXPECT_TRUE(Editing()) << "inside the text the caret moves";
    EXPECT_EQ(box()->cursorPosition(), 3);
    // Position 5 is the end of "toast". From there Right has nowhere to go in the text, so it
    // commits and moves the cursor on.
    box()->setCursorPosition(5);
    Key(box(), Qt::Key_Right);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(At(1, 11), QStringLiteral("toast"));
    EXPECT_EQ(cells().Col(), 12);

    // The box opens with the caret behind the typed text, so a single Right leaves it. After the
    // note in column 16 the cursor goes on to column 7 of the next row.
    Begin(1, 16, QStringLiteral("fresh"));
    Key(box(), Qt::Key_Right);
    EXPECT_EQ(At(1, 16), QStringLiteral("fresh"));
    EXPECT_EQ(cells().Row(), 2);
    EXPECT_EQ(cells().Col(), 7);
}

TEST_F(CellEditTest, EscapeKeepsTheOldQuickCode)
{
    Show();
    grid->Items().SetText(1, 11, QStringLiteral("toast"));
    Begin(1, 11, QStringLiteral("muffin"));
    Key(box(), Qt::Key_Escape);
    EXPECT_FALSE(Editing());
    EXPECT_EQ(At(1, 11), QStringLiteral("toast"));
    // A dropped edit must not leave an undo step that would change nothing.
    EXPECT_FALSE(grid->UndoRedo().IsUndo());
}

TEST_F(CellEditTest, ALowerCaseYOnAFrequencyAnswersYesWithoutAnEdit)
{
    Show();
    cells().Select(1, 15, 1, 15);
    grid->FoodItemsGrid()->setFocus();
    // Just the lower-case letter is a shortcut; a capital Y opens the box as typed text. The
    // answer is written without the box and without an editor of the grid widget.
    Keys(grid->FoodItemsGrid(), QStringLiteral("y"));
    EXPECT_EQ(At(1, 15), QStringLiteral("Yes"));
    EXPECT_FALSE(Editing());
    EXPECT_FALSE(grid->FoodItemsGrid()->IsEditing());
}

TEST_F(CellEditTest, TheFoodListFollowsTheArrowsAndPages)
{
    Show();
    grid->Items().SetText(1, 11, QStringLiteral("toast"));
    Begin(1, 12, QStringLiteral("x"));
    foods()->show();
    // Emptying the box doesn't empty the search: the filter falls back to the quick code in column
    // 11.
    box()->clear();
    EXPECT_EQ(foods()->Filter(), QStringLiteral("toast")) << "an empty box searches for the quick code";
    box()->setText(QStringLiteral("b"));
    EXPECT_EQ(foods()->ListCount(), 3);
    struct Step {
        Qt::Key key;
        int32_t line;
    };
    // From no choice, Down skips the heading to food 1, goes to 2 and stays at the end. Up reaches
    // the heading, 0, and stays there. Page Down goes to the last food and Page Up to the heading,
    // as this list of three lines is shorter than a page.
    for (Step step : {Step{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}, {Qt::Key_Up, 0},
                      {Qt::Key_Up, 0}, {Qt::Key_PageDown, 2}, {Qt::Key_PageUp, 0}}) {
        Key(box(), step.key);
        EXPECT_EQ(foods()->ListIndex(), step.line) << QKeySequence(step.key).toString().toStdString();
    }
    // The new filter clears the choice, so the first Down starts from nothing again and must land
    // on the one food left, not on the heading.
    box()->setText(QStringLiteral("butter"));
    Key(box(), Qt::Key_Down);
    EXPECT_EQ(foods()->ListIndex(), 1) << "with one food the first Down stops on it";
    Key(box(), Qt::Key_Right);
    EXPECT_TRUE(Editing()) << "Right does not leave the box while the list is open";
}

TEST_F(CellEditTest, PlusOnAFrequencyAnswersYesAndMovesDown)
{
    Show();
    cells().Select(2, 15, 2, 15);
    grid->FoodItemsGrid()->setFocus();
    // Answers "Yes" as a lower-case y does, and moves the cursor one row down as well.
    Keys(grid->FoodItemsGrid(), QStringLiteral("+"));
    EXPECT_EQ(At(2, 15), QStringLiteral("Yes"));
    EXPECT_EQ(cells().Row(), 3);
    EXPECT_FALSE(Editing());

    cells().Select(0, 15, 0, 15);
    Keys(grid->FoodItemsGrid(), QStringLiteral("y"));
    EXPECT_TRUE(Editing()) << "on the header row the character starts an edit";
    EXPECT_EQ(box()->text(), QStringLiteral("y"));
}

TEST_F(CellEditTest, EnterMovesOnAndSearchesAnUnresolvedFood)
{
    Show();
    // Row 2 has a quick code but no food. Enter at the frequency of row 1 goes to the food cell of
    // row 2 and opens it there, with the code and a blank as the search.
    grid->Items().SetText(2, 11, QStringLiteral("soup"));
    cells().Select(1, 15, 1, 15);
    Key(grid->FoodItemsGrid(), Qt::Key_Return);
    EXPECT_EQ(cells().Row(), 2);
    EXPECT_EQ(cells().Col(), 12);
    ASSERT_TRUE(Editing());
    EXPECT_EQ(box()->text(), QStringLiteral("soup "));
}

TEST_F(CellEditTest, AnArrowAfterTheInterviewAddedARowTakesItAway)
{
    Show();
    for (int32_t row : {1, 2, 3})
        grid->Items().SetText(row, 12, QStringLiteral("food %1").arg(row));
    struct Case {
        Qt::Key key;
        int32_t row;
        int32_t rowAfter;
    };
    // Down at row 3 deletes that row, and the cursor stays at 3, now on the row that followed. Up
    // at row 2 deletes that one and goes to row 1. Foods 2 and 3 are gone then, and row 2 is
    // empty.
    for (Case c : {Case{Qt::Key_Down, 3, 3}, {Qt::Key_Up, 2, 1}}) {
        cells().Select(c.row, 12, c.row, 12);
        // Set again for each key, because the mark is used up by one arrow: the plain Down at the
        // end deletes nothing.
        grid->MarkInterviewRowAdded();
        Key(grid->FoodItemsGrid(), c.key);
        EXPECT_EQ(cells().Row(), c.rowAfter);
        EXPECT_EQ(grid->UndoCaption(), QStringLiteral("&Undo Delete"));
    }
    EXPECT_EQ(At(1, 12), QStringLiteral("food 1"));
    EXPECT_EQ(At(2, 12), QString()) << "rows 3 and 2 are gone";
    // Without the mark the arrows only move.
    Key(grid->FoodItemsGrid(), Qt::Key_Down);
    EXPECT_EQ(cells().Row(), 2);
    EXPECT_EQ(At(1, 12), QStringLiteral("food 1"));
}

TEST_F(CellEditTest, ARangeIsAlwaysHighlightedACellOnlyWithTheFocus)
{
    // Six cells give the setting 1, a single cell 2, so the setting has to change along with the
    // selection.
    cells().Select(2, 12, 4, 13);
    EXPECT_EQ(cells().HighLight(), 1);
    cells().Select(2, 12, 2, 12);
    EXPECT_EQ(cells().HighLight(), 2);
}

TEST_F(CellEditTest, DeleteKeys)
{
    Show();
    for (int32_t row : {1, 2, 3})
        grid->Items().SetText(row, 12, QStringLiteral("food %1").arg(row));
    // The cursor stays at row 2 for both keys. Ctrl+Delete takes "food 2" away and "food 3" moves
    // up into its place, so the plain Delete after it empties the cell that now holds "food 3".
    cells().Select(2, 12, 2, 12);
    Key(grid->FoodItemsGrid(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(At(2, 12), QStringLiteral("food 3")) << "Ctrl+Delete removes the row";
    EXPECT_FALSE(grid->UndoRedo().IsUndo()) << "and records no undo step";
    Key(grid->FoodItemsGrid(), Qt::Key_Delete);
    EXPECT_EQ(At(2, 12), QString()) << "Delete empties the cell";
    EXPECT_TRUE(grid->UndoRedo().IsUndo());
    EXPECT_FALSE(Editing());
}

TEST_F(CellEditTest, TheDiagnosticColumnsNeedTheDeveloperSwitch)
{
    Show();
    GridView* view = grid->FoodItemsGrid();
    // Counts the presses that still carry the code of F10 after the grid's handler. Of the three,
    // just the first does, as the switch is off then; the other two are swallowed.
    int passedOn = 0;
    // Heard after the grid's own handler: a swallowed key arrives as code 0.
    QObject::connect(view, &GridView::KeyDown, [&](KeyArgs& key) { passedOn += key.KeyCode == 121 ? 1 : 0; });
    const auto f10 = [&] { Key(view, Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier); };
    f10();
    EXPECT_TRUE(cells().ColHidden(1));
    SwitchSet developer;
    developer.devEnv = true;
    SwitchFlags::Set(developer);
    f10();
    for (int32_t col : {1, 4, 10})
        EXPECT_FALSE(cells().ColHidden(col)) << col;
    EXPECT_EQ((QStringList{At(0, 1), At(0, 4), At(0, 10)}), (QStringList{"(S)", "(ID)", "(X)"}));
    EXPECT_EQ(cells().ColWidth(4), 750);
    // The same keys hide the columns again, so the second press with the switch on undoes the
    // first.
    f10();
    for (int32_t col : {1, 4, 10})
        EXPECT_TRUE(cells().ColHidden(col)) << col;
    EXPECT_EQ(passedOn, 1) << "only the press without the switch reaches the grid";
}

// ---- The status line ---------------------------------------------------------------------------------------------

TEST_F(CellEditTest, AMissingFoodShowsInDarkRedBold)
{
    grid->SetRowErrorCode(3, 2);
    QStringList raised;
    QObject::connect(grid, &FooditemsArray::StatusMsgChanged, [&](QString& text) { raised.append(text); });
    // The code is set first, since the line is written when the cursor arrives on the row. With no
    // key in column 4 the message ends in a blank; with key 77 it ends in "(77)".
    cells().Select(3, 12, 3, 12);
    EXPECT_EQ(grid->Info()->text(), QStringLiteral("Food is missing "));
    EXPECT_TRUE(grid->Info()->font().bold());
    EXPECT_EQ(grid->Info()->palette().color(QPalette::Text), QColor(150, 0, 0));
    // The signal comes once for the error, with an empty text: the message itself is shown in the
    // information line.
    EXPECT_EQ(raised, QStringList{QString()});

    grid->Items().SetText(4, 4, QStringLiteral("77"));
    grid->SetRowErrorCode(4, 2);
    cells().Select(4, 12, 4, 12);
    EXPECT_EQ(grid->Info()->text(), QStringLiteral("Food is missing (77)"));
}

TEST_F(CellEditTest, ARangeOrAPendingRecalculationShowsNoRowError)
{
    grid->SetRowErrorCode(3, 2);
    grid->SetRowErrorCode(5, 3);
    int raised = 0;
    QObject::connect(grid, &FooditemsArray::StatusMsgChanged, [&](QString&) { ++raised; });
    // Row 3 is in error, yet a range of two rows shows the row count in plain type. A pending
    // recalculation has the same effect on the single cell in row 5, whose code may be out of
    // date.
    cells().Select(3, 12, 4, 13);
    EXPECT_TRUE(grid->Info()->text().startsWith(QStringLiteral("3 of "))) << grid->Info()->text().toStdString();
    EXPECT_FALSE(grid->Info()->font().bold());
    grid->SetRecalcPending(true);
    cells().Select(5, 12, 5, 12);
    EXPECT_TRUE(grid->Info()->text().startsWith(QStringLiteral("5 of "))) << grid->Info()->text().toStdString();
    EXPECT_EQ(raised, 0);
}

TEST_F(CellEditTest, ErrorCodesReadAsMessages)
{
    struct Case {
        int32_t code;
        const char* name;
        const char* message;
    };
    // Code 2 reads differently with a name in the food cell: with "Pear" there it says that the
    // food can't be found, without one that it is missing. A code with no text of its own, such as
    // 42, is shown as its number.
    for (Case c : {Case{1, "", "Invalid food (9)"},
                   {2, "Pear", "Unable to find food (press F2 to edit)"},
                   {6, "", "Invalid quantity"},
                   {50, "", "WARNING: Food name has changed"},
                   {42, "", "Error 42"}}) {
        grid->Items().SetText(2, 4, QStringLiteral("9"));
        grid->Items().SetText(2, 12, QString::fromLatin1(c.name));
        grid->SetRowErrorCode(2, c.code);
        // Leaves row 2 before selecting it again, so that each case makes a real move and the line
        // is written for the new code.
        cells().Select(1, 12, 1, 12);
        cells().Select(2, 12, 2, 12);
        EXPECT_EQ(grid->Info()->text(), QString::fromLatin1(c.message)) << c.code;
    }
}

// ---- Moves -------------------------------------------------------------------------------------------------------------

TEST_F(CellEditTest, TheCursorNeverRestsOnTheMarkerOrAHiddenColumn)
{
    Begin(2, 16, QStringLiteral("open"));
    for (int32_t col : {0, 10}) {
        cells().Select(2, col, 2, col);
        // The cursor goes on to the right: from the marker in column 0 to column 7, from the
        // hidden column 10 to 11.
        EXPECT_EQ(cells().Col(), col == 0 ? 7 : 11) << col;
        EXPECT_TRUE(Editing()) << "the move closes no edit";
    }
}

TEST_F(CellEditTest, F4OpensTheDocumentOfAPlainKeyOnly)
{
    Show();
    QStringList requests;
    QObject::connect(grid, &FooditemsArray::RequestOpenDocument,
                     [&](QString& key, bool& newWindow) { requests.append(key + (newWindow ? "+new" : "")); });
    grid->Items().SetText(1, 4, QStringLiteral("42"));
    grid->Items().SetText(2, 4, QStringLiteral("7:1234"));
    // Of the three rows just the plain key 42 asks for a document. The key with a source in front
    // of its colon and the row without a food ask for nothing.
    for (int32_t row : {1, 2, 3}) {
        cells().Select(row, 12, row, 12);
        Key(grid->FoodItemsGrid(), Qt::Key_F4);
    }
    EXPECT_EQ(requests, QStringList{QStringLiteral("42")});
}

TEST_F(CellEditTest, ResizingTheNoteStoresTheNutrientColumnsWidth)
{
    cells().SetColWidth(16, 3000);
    cells().SetColWidth(17, 1234);
    // Calls the handler directly, as after a drag of column 16. The stored value is the width of
    // column 17 and not that of the resized note.
    grid->FoodItemsGrid_AfterUserResize(-1, 16);
    EXPECT_EQ(dbcc->GetUserSetting(QStringLiteral("FIA"), QStringLiteral("NutCol"), QString()), QStringLiteral("1234"));
}

// ---- Where the editors go ---------------------------------------------------------------------------------------------

TEST_F(CellEditTest, TheBoxLiesInsideTheCellByOnePixel)
{
    const int32_t pixel = Twips::PixelTwips();
    Begin(2, 12, QStringLiteral("a"));
    GridView* view = grid->FoodItemsGrid();
    // The cell's left edge counts from the grid, so the grid's own left is added. One pixel goes
    // on each side, which takes two off the width and two off the height.
    const QRect expected(Twips::ToPixels(view->Left() + view->CellLeft() + pixel),
                         Twips::ToPixels(view->CellTop() + pixel),
                         Twips::SizeToPixels(view->CellWidth() - 2 * pixel),
                         Twips::SizeToPixels(view->CellHeight() - 2 * pixel));
    EXPECT_EQ(box()->geometry(), expected);
    grid->HideEditors();

    // A column two pixels wide loses both to the margins, so the box gets a width of 0 and not a
    // negative one. Its height is not affected.
    cells().SetColWidth(9, 2 * pixel);
    Begin(2, 9, QStringLiteral("a"));
    EXPECT_EQ(box()->width(), 0);
    EXPECT_GT(box()->height(), 0);
}

TEST_F(CellEditTest, AListIsPlacedWithinTheGridsRightEdge)
{
    grid->Place(2, 11);
    GridView* view = grid->FoodItemsGrid();
    // Reading the cell's top brings it into view, as the placement does.
    view->CellTop();
    // A list starts one cell height to the right of the cell's left edge and must end 100 twips
    // before the grid's right edge. The cases below are measured against the room between the two.
    const int32_t left = view->CellLeft() + view->CellHeight();
    const int32_t right = view->Width() - 100;
    QWidget* list = measures();

    // A width of -1 asks for all the room, and the call writes the width it used back into the
    // variable.
    int32_t width = -1;
    grid->PlaceListEditor(list, 500, 10, width);
    EXPECT_EQ(width, right - left) << "all the room, given back";
    EXPECT_EQ(list->x(), Twips::ToPixels(left));
    EXPECT_EQ(list->width(), Twips::SizeToPixels(right - left));

    // Asks for 2000 twips more than there is, with a least width 500 below the room: the list is
    // narrowed and keeps its left edge.
    width = right - left + 2000;
    grid->PlaceListEditor(list, right - left - 500, 10, width);
    EXPECT_EQ(list->width(), Twips::SizeToPixels(right - left)) << "narrowed to the room";
    EXPECT_EQ(list->x(), Twips::ToPixels(left));

    width = right + 5000;
    // The least width is 1500 twips more than the room. It isn't reduced; instead the list moves
    // left by those 1500, so its right edge stays where it was.
    grid->PlaceListEditor(list, right - left + 1500, 10, width);
    EXPECT_EQ(list->x(), Twips::ToPixels(left - 1500)) << "keeps its least width, shifted left";
    EXPECT_EQ(list->width(), Twips::SizeToPixels(right - left + 1500));

    // This least width is more than the grid has from its left edge to the limit. The list starts
    // at 0 and is cut to that width after all.
    grid->PlaceListEditor(list, right + 3000, 10, width);
    EXPECT_EQ(list->x(), 0) << "never past the control's left edge";
    EXPECT_EQ(list->width(), Twips::SizeToPixels(right));
}

// ---- A food record typed from the keyboard --------------------------------------------------------------------------

TEST_F(CellEditTest, AFoodRecordTypedFromTheKeyboard)
{
    Show();
    GridView* view = grid->FoodItemsGrid();
    // A cell reached by a click, then typed into; Enter commits.
    auto enter = [&](int32_t row, int32_t col, const QString& text) {
        // Enter on the row before may have opened an edit here. It is closed, because the first
        // character is meant for the grid.
        if (Editing())
            Key(box(), Qt::Key_Escape);
        cells().Select(row, col, row, col);
        view->setFocus();
        Keys(view, text.left(1));
        ASSERT_TRUE(Editing()) << text.toStdString();
        Keys(box(), text.mid(1));
        Key(box(), Qt::Key_Return);
    };
    // The food list drops under the cell, the first Down selects the first food.
    auto pickFood = [&](int32_t row, const QString& search, const char* picture) {
        if (Editing())
            Key(box(), Qt::Key_Escape);
        cells().Select(row, 12, row, 12);
        view->setFocus();
        Keys(view, search.left(1));
        Keys(box(), search.mid(1));
        if (foods()->isHidden()) {
            // Stands in for the list's own preparation where it is not built.
            int32_t width = -1;
            grid->PlaceListEditor(foods(), 2000, 10, width);
            // The text was typed before the list was shown, so the change handler is run by hand
            // to pass it on as the filter.
            grid->FIGridEditCtrl_Change();
        }
        // The typed search leaves nothing chosen, so this Down lands on the first food: "Apple,
        // raw" for "apple", "Bread, white" for "bread".
        Key(box(), Qt::Key_Down);
        if (picture)
            TestSupport::SaveScreenshot(window.get(), QString::fromLatin1(picture));
        Key(box(), Qt::Key_Return);
    };

    enter(1, 7, QStringLiteral("Monday"));
    enter(2, 8, QStringLiteral("Breakfast"));
    pickFood(3, QStringLiteral("apple"), "FooditemsArray-food-list");
    enter(3, 13, QStringLiteral("1 cup"));
    pickFood(4, QStringLiteral("bread"), nullptr);
    if (Editing())
        Key(box(), Qt::Key_Escape);
    cells().Select(4, 13, 4, 13);
    view->setFocus();
    // Typed here step by step and not through enter, so that the picture is taken while the box is
    // still open.
    Keys(view, QStringLiteral("2"));
    Keys(box(), QStringLiteral(" slices"));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FooditemsArray-edit-box"));
    Key(box(), Qt::Key_Return);

    QStringList typed;
    // Each row is joined as day, meal, food, key and quantity. Rows 5 to 7 are read too, to show
    // that the commits and moves left no text below the last food.
    for (int32_t row = 1; row < 8; ++row)
        typed.append(QStringList{At(row, 7), At(row, 8), At(row, 12), At(row, 4), At(row, 13)}.join(QLatin1Char('|')));
    EXPECT_EQ(typed, (QStringList{QStringLiteral("Monday||||"), QStringLiteral("|Breakfast|||"),
                                  QStringLiteral("||Apple, raw|101|1 cup"), QStringLiteral("||Bread, white|103|2 slices"),
                                  QStringLiteral("||||"), QStringLiteral("||||"), QStringLiteral("||||")}));
}

}  // namespace

