// The measures pane of the document window: the measures value it loads and
// builds, the density and liquid flag written through to the document, the
// guards of measures other documents use, and copying another food's
// measures by the button or by a drop.

#include "panes/MeasuresDefinitionGrid.h"

#include "OpenDocumentWindow.h"

#include "controls/EntryNote.h"
#include "controls/InfoBox.h"
#include "controls/OLEDragDropObject.h"
#include "core/VariantArray.h"
#include "core/WER.h"
#include "data/DatabaseTools.h"
#include "docmodel/StoredDocumentOpener.h"
#include "panes/FoodPicker.h"
#include "platform/GridView.h"
#include "platform/Twips.h"
#include "support/DefaultLocale.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace DocModelTest {
namespace {

// The document the fixture opens in the window. Tests also reach it by this number in SQL, to
// publish it or to let recipes use it.
constexpr int32_t kFood = 500;

// One measure as the document stores it: a leading underscore in the name marks it hidden, and the
// weight is in grams.
struct Measure {
    QString name;
    float weight;
    QString description;
};

// Builds the value the pane loads: a 16-bit 1 followed by three parallel arrays of names, weights
// and descriptions. Each array opens with a blank entry at index 0, so measures count from 1. That
// is why the expected lists below begin with an empty name or a weight of 0.
QVariant MeasuresValue(const std::vector<Measure>& measures)
{
    VariantArray names(VariantKind::Text, 0, {QString()});
    VariantArray weights(VariantKind::Single, 0, {0.0f});
    VariantArray descriptions(VariantKind::Text, 0, {QString()});
    for (const Measure& m : measures) {
        names.items.append(m.name);
        weights.items.append(m.weight);
        descriptions.items.append(m.description);
    }
    return QVariant::fromValue(VariantArray(VariantKind::Variant, 0,
                                            {QVariant::fromValue<int16_t>(1), QVariant::fromValue(names),
                                             QVariant::fromValue(weights), QVariant::fromValue(descriptions)}));
}

// Picks one of the parallel arrays out of a measures value. A value of another type or an index
// past the end yields an empty list, so a test fails on its comparison instead of crashing.
QVariantList Element(const QVariant& value, int index)
{
    return value.value<VariantArray>().items.value(index).value<VariantArray>().items;
}

// Keeps the blank entry at index 0 in the list, so an expectation also checks that the pane wrote
// it.
QStringList Names(const QVariant& value)
{
    QStringList names;
    for (const QVariant& name : Element(value, 1))
        names.append(name.toString());
    return names;
}

// Weights are compared exactly as floats. The tests use numbers such as 12.5 that a float holds
// without rounding.
QList<float> Weights(const QVariant& value)
{
    QList<float> weights;
    for (const QVariant& weight : Element(value, 2))
        weights.append(weight.toFloat());
    return weights;
}

// Makes the drag data of documents by their keys: the marker line first, then the database path,
// then each key. The caller owns the result and has to keep it alive through both the drag-over
// and the drop, which get a bare pointer.
std::unique_ptr<QMimeData> DocumentDrag(const QStringList& ids)
{
    OLEDragDropObject payload;
    payload.Setvalue(QString::fromLatin1(OLEDragDropObject::kMarker) + QLatin1Char('\n'));
    payload.Setdbpath(QStringLiteral("here.kvb"));
    for (const QString& id : ids)
        payload.Add(id);
    auto data = std::make_unique<QMimeData>();
    payload.ToMimeData(*data);
    return data;
}

class MeasuresDefinitionGridTest : public OpenDocumentWindow<>
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the steps below work on its database and window.
        OpenDocumentWindow::SetUp();
        StoredDocumentOpener::Register();
        AddDocument(kFood, QStringLiteral("Milk"), 1, 1);
        OpenInWindow(kFood);
        window->show();
        // With false as the second argument the pane loads from the document; with true it writes
        // to it, as the test of the liquid flag does.
        pane().Update(&Host(), false, false);
    }
    void TearDown() override
    {
        // The picker and the opener are set through static functions and would outlive the test. A
        // picker may hold references to a test's local variables, so it must be gone before
        // another test could call it.
        FoodPicker::SetPicker({});
        DatabaseTools::DocumentOpener::Set({});
        OpenDocumentWindow::TearDown();
    }

    MeasuresDefinitionGrid& pane() { return *window->ui().MeasuresCC; }
    // Writing cells through the model skips the editor and what it checks on entry. Tests of the
    // stored value use that to set up rows that typing would refuse, such as two of the same name.
    GridModel& grid() { return pane().Grid(); }
    QLineEdit& editor() { return *pane().ui().CellEditor; }

    // Types the text into the cell at (row, col) and commits it.
    void Type(int32_t row, int32_t col, const QString& text)
    {
        // Select takes the first row and column, then the last ones, so giving the same cell twice
        // selects it alone.
        grid().Select(row, col, row, col);
        pane().EditCurrentCell(QString());
        // A failed assertion leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(pane().IsEditing());
        // Setting the text directly sends no key presses, so the key filter of the weight column
        // does not see it. This is how "abc" can reach the commit.
        editor().setText(text);
        pane().CommitEdit();
    }
    void Key(Qt::Key key) { QTest::keyClick(pane().ui().Grid, key); }

    // Runs the step on the menu once it shows; the menu closes after it.
    void WhenMenuShown(std::function<void(QMenu&)> step, int attemptsLeft = 300, bool copyMenu = false)
    {
        // Has to be called before the drop or click that opens the menu, since the timer can fire
        // only while events are processed, which happens while the menu is open. The pane is the
        // timer's context, so nothing runs once the pane is gone. The step is captured by value
        // because this call has returned by then.
        QTimer::singleShot(10, &pane(), [this, step, attemptsLeft, copyMenu] {
            QMenu* menu = copyMenu ? pane().ui().CopyFromMenu : pane().ui().DragDropMenu;
            if (!menu->isVisible()) {
                // Each try waits 10 ms, so the default of 300 gives the menu about 3 seconds
                // before the test is marked as failed.
                if (attemptsLeft > 0)
                    WhenMenuShown(step, attemptsLeft - 1, copyMenu);
                else
                    ADD_FAILURE() << "the drop menu did not show";
                return;
            }
            // The step runs while the menu is still open, so it can trigger one of its actions. A
            // step that does nothing therefore amounts to dismissing the menu.
            step(*menu);
            menu->close();
        });
    }
    // The drop call itself takes no mouse buttons. They reach the pane with the drag-over, so that
    // call has to come first for a right-button drop to differ from a left-button one.
    void Drop(const QString& id, Qt::MouseButtons buttons)
    {
        const auto data = DocumentDrag({id});
        pane().Grid_OLEDragOver(data.get(), buttons, Qt::CopyAction | Qt::MoveAction);
        pane().Grid_OLEDragDrop(data.get(), QPoint(10, 10));
    }
    // A food whose measures are the hidden _slice and the shown cup.
    void AddSliceFood(int32_t id)
    {
        // The volume pair says that 100 mL weigh 40 g, which a copy has to bring along with the
        // measures.
        AddDocument(id, QStringLiteral("Bread"), 1, 1, {{QStringLiteral("VolumeML"), 100.0}, {QStringLiteral("VolumeG"), 40.0}});
        Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight, Description) VALUES "
                               "(?, '_slice', 30, 'thin'), (?, 'cup', 120, 'packed')"),
                {id, id});
        // The measures went in as plain SQL, so the database object has to be told that the
        // document changed.
        db->OnDocumentChanged(db->databasepath(), id);
    }

    // Keeps the messages shown during a test, so that a test can check that one came, what it
    // said, or that none did.
    ScriptedMessages messages;
};

// ---- Measures value -------------------------------------------------------------------

TEST_F(MeasuresDefinitionGridTest, ShownMeasuresLoadFirstTickedAndHiddenOnesAfterUnticked)
{
    // The grid shows the name without its underscore and leaves the check box unticked; reading
    // the value puts the underscore back.
    pane().Setvalue(MeasuresValue({{QStringLiteral("cup"), 250, {}}, {QStringLiteral("_slice"), 30, {}}}));
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("cup"));
    EXPECT_TRUE(pane().HasCheckBox(1) && pane().IsChecked(1));
    EXPECT_EQ(grid().TextMatrix(2, 1), QStringLiteral("slice"));
    EXPECT_TRUE(pane().HasCheckBox(2) && !pane().IsChecked(2));
    EXPECT_EQ(Names(pane().value()), (QStringList{QString(), QStringLiteral("cup"), QStringLiteral("_slice")}));
    EXPECT_EQ(Weights(pane().value()), (QList<float>{0, 250, 30}));

    // Here the hidden measure comes first in the value. It moves below the shown one on loading,
    // and the value read back follows the grid's order, not the order loaded.
    pane().Setvalue(MeasuresValue({{QStringLiteral("_a"), 1, {}}, {QStringLiteral("b"), 2, {}}}));
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("b"));
    EXPECT_EQ(grid().TextMatrix(2, 1), QStringLiteral("a"));
    EXPECT_EQ(Names(pane().value()), (QStringList{QString(), QStringLiteral("b"), QStringLiteral("_a")}));
}

TEST_F(MeasuresDefinitionGridTest, RowsAreAtLeastFifteenWithFiveSpare)
{
    // The count is one heading row, the entries and five spare rows, but at least 15. Nine entries
    // give 1 + 9 + 5 = 15, ten give 16, and none would give 6 and so is raised to 15.
    for (const auto& [entries, rows] : {std::pair{0, 15}, {9, 15}, {10, 16}}) {
        std::vector<Measure> measures;
        for (int i = 0; i < entries; ++i)
            measures.push_back({QStringLiteral("m%1").arg(i), 1, {}});
        pane().Setvalue(MeasuresValue(measures));
        EXPECT_EQ(grid().Rows(), rows) << entries << " entries";
    }
}

TEST_F(MeasuresDefinitionGridTest, LongHiddenNamesShowTheirFirstHundredCharacters)
{
    // The underscore is not part of the 100 characters: it is taken off first, and the name is cut
    // after that.
    const QString longName = QString(120, QLatin1Char('x'));
    pane().Setvalue(MeasuresValue({{QStringLiteral("_") + longName, 1, {}}}));
    EXPECT_EQ(grid().TextMatrix(1, 1), longName.left(100));
}

TEST_F(MeasuresDefinitionGridTest, OnlyTheFirstRowOfANameIsStoredAndNamelessRowsNever)
{
    struct Row {
        QString name;
        bool shown;
        QString weight;
    };
    struct Case {
        const char* reason;
        std::vector<Row> rows;
        QStringList stored;
    };
    // Names are compared as they are stored. "Cup" and "cup" are therefore two names here,
    // although typing the second would be refused, and a hidden cup is kept beside a shown one
    // because it is stored as "_cup".
    const std::vector<Case> cases = {
        {"a repeated name", {{"cup", true, "1"}, {"cup", true, "2"}}, {"", "cup"}},
        {"names differing in case", {{"Cup", true, "1"}, {"cup", true, "2"}}, {"", "Cup", "cup"}},
        {"a shown and a hidden cup", {{"cup", true, "1"}, {"cup", false, "2"}}, {"", "cup", "_cup"}},
        {"a weight without a name", {{"", true, "5"}, {"cup", true, "2"}}, {"", "cup"}},
    };
    for (const Case& c : cases) {
        // An empty value clears the grid, so no row of the previous case is left below the rows of
        // this one.
        pane().Setvalue(QVariant());
        int32_t row = 1;
        for (const Row& r : c.rows) {
            grid().SetTextMatrix(row, 1, r.name);
            grid().SetTextMatrix(row, 2, r.weight);
            if (!r.name.isEmpty())
                pane().SetChecked(row, r.shown);
            ++row;
        }
        EXPECT_EQ(Names(pane().value()), c.stored) << c.reason;
    }
}

TEST_F(MeasuresDefinitionGridTest, AnEmptyWeightStoresUnknownAndLoadsBackEmpty)
{
    pane().Setvalue(QVariant());
    grid().SetTextMatrix(1, 1, QStringLiteral("cup"));
    grid().SetTextMatrix(2, 1, QStringLiteral("bowl"));
    grid().SetTextMatrix(2, 2, QStringLiteral("0"));
    const QVariant stored = pane().value();
    // The cup without a weight is stored as -32, the mark of an unknown weight, while the bowl's
    // typed 0 remains a real zero. The two must stay apart, or an empty cell would load back as 0.
    EXPECT_EQ(Weights(stored), (QList<float>{0, -32, 0}));
    pane().Setvalue(stored);
    EXPECT_EQ(grid().TextMatrix(1, 2), QString());
    EXPECT_EQ(grid().TextMatrix(2, 2), QStringLiteral("0"));
}

// ---- Write-through --------------------------------------------------------------------

TEST_F(MeasuresDefinitionGridTest, EachKeystrokeInTheVolumeWritesTheDocumentAndRefreshesTheWindow)
{
    // Counts the refreshes of the food grid. Typing "25" is two keystrokes, so two signals are
    // due, and the document holds 25 after the second.
    QSignalSpy analysis(window->ui().FoodItemsGrid, &FooditemsArray::AnalysisChanged);
    QTest::keyClicks(pane().ui().VolML, QStringLiteral("25"));
    EXPECT_EQ(Host().DataProperty(u"VolumeML").toFloat(), 25.0f);
    EXPECT_EQ(analysis.count(), 2);

    // Changes the document behind the pane's back, so the 7 in the box can only have come from
    // loading.
    Host().SetDataProperty(QStringLiteral("VolumeML"), 7.0f);
    // Cleared after the property is set and before the pane loads, so that only signals from the
    // loading itself are counted.
    analysis.clear();
    pane().Update(&Host(), false, false);
    EXPECT_EQ(pane().ui().VolML->text(), QStringLiteral("7"));
    EXPECT_EQ(analysis.count(), 0) << "loading refreshes nothing";
    EXPECT_FALSE(pane().Dirty());
}

TEST_F(MeasuresDefinitionGridTest, TheLiquidFlagStoresTrueOrFalseAndAMissingOneUnticks)
{
    // The second pass shows that an unticked box is stored as an explicit false, not as a missing
    // value.
    for (const bool liquid : {true, false}) {
        pane().ui().IsLiquid->setChecked(liquid);
        pane().Update(&Host(), true, false);
        EXPECT_EQ(Host().DataProperty(u"IsLiquid"), QVariant(liquid));
    }
    // The box starts ticked, so a load that ignored the missing flag would leave it ticked and be
    // noticed.
    pane().ui().IsLiquid->setChecked(true);
    Host().SetDataProperty(QStringLiteral("IsLiquid"), QVariant());
    pane().Update(&Host(), false, false);
    EXPECT_FALSE(pane().ui().IsLiquid->isChecked());
}

// ---- Guards ---------------------------------------------------------------------------

TEST_F(MeasuresDefinitionGridTest, AVolumeMeasureNameWarnsOnTheInfoLineAndStays)
{
    // The plural is caught as well as the singular, and the warning names the measure as typed but
    // with a capital first letter.
    for (const auto& [name, shown] : {std::pair{QStringLiteral("cup"), QStringLiteral("Cup")},
                                      {QStringLiteral("cups"), QStringLiteral("Cups")}}) {
        messages.Clear();
        Type(1, 1, name);
        // No box: it would take the keys typed next.
        EXPECT_EQ(messages.Count(), 0) << name.toStdString();
        EXPECT_EQ(pane().InfoText(),
                  QStringLiteral("Warning: ") + shown +
                      QStringLiteral(" is already defined as a volume reference measure. Define the density instead "
                                     "using the Volume (mL,g) boxes."));
        EXPECT_EQ(pane().InfoColour(), MeasuresDefinitionGrid::WarningColour());
        EXPECT_EQ(grid().TextMatrix(1, 1), name);
        // The warning stays while the cursor moves along the row, and goes with it.
        Key(Qt::Key_Return);
        EXPECT_TRUE(pane().InfoText().startsWith(QLatin1String("Warning: "))) << name.toStdString();
        // Leaving row 1 clears the warning, which also gives the next name a clean line to start
        // from.
        grid().Select(2, 1, 2, 1);
        EXPECT_EQ(pane().InfoText(), QString());
    }
}

TEST_F(MeasuresDefinitionGridTest, AWeightThatIsNoNumberIsEmptiedAndSaidSo)
{
    for (const auto& [typed, kept] : {std::pair{"abc", ""}, {"12.5", "12.5"}, {"", ""}}) {
        // Starts from another row, so that each entry is made after moving into row 1 afresh.
        grid().Select(2, 1, 2, 1);
        Type(1, 2, QString::fromLatin1(typed));
        EXPECT_EQ(grid().TextMatrix(1, 2), QString::fromLatin1(kept)) << typed;
        // The message is due only when something was typed and nothing was kept: for "abc", but
        // not for "12.5", nor for an empty entry, which is a valid way to clear the weight.
        EXPECT_EQ(pane().InfoText().contains(QStringLiteral("is not a weight in grams")), *kept == '\0' && *typed != '\0')
            << typed;
    }
}

TEST_F(MeasuresDefinitionGridTest, TheWeightEditorRefusesLettersAndASecondPoint)
{
    grid().Select(1, 2, 1, 2);
    pane().EditCurrentCell(QString());
    // Key by key: "1" is taken, "a" refused, ".2" taken, the second point refused, and "5" taken,
    // which leaves 1.25.
    QTest::keyClicks(&editor(), QStringLiteral("1a.2.5"));
    EXPECT_EQ(editor().text(), QStringLiteral("1.25"));
}

// The weight is read in the user's number format: of "." and "," only the
// decimal point passes the filter, and what is typed is stored as shown.
TEST_F(MeasuresDefinitionGridTest, TheWeightFilterFollowsTheNumberFormatTheWeightIsReadIn)
{
    struct Case {
        const char* why;
        QLocale locale;
        const char* typed;
        const char* shown;
        float stored;
    };
    // The separator that is not the decimal point is dropped, not converted: "12,5" becomes 125
    // where the point is a point, and so does "12.5" in the German format.
    const std::vector<Case> cases = {
        {"a comma where the point is a point", QLocale::c(), "12,5", "125", 125},
        {"a point where the point is a point", QLocale::c(), "12.5", "12.5", 12.5f},
        {"a comma where the point is a comma", QLocale(QLocale::German, QLocale::Germany), "12,5", "12,5", 12.5f},
        {"a point where the point is a comma", QLocale(QLocale::German, QLocale::Germany), "12.5", "125", 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Has to stay a named object for the whole pass, because the typing, the commit and the
        // reading of the stored weight must all happen in the same number format.
        const TestSupport::DefaultLocale locale(c.locale);
        pane().Setvalue(MeasuresValue({{QStringLiteral("bowl"), 300, {}}}));
        grid().Select(1, 2, 1, 2);
        pane().ui().Grid->setFocus();
        QTest::keyClick(pane().ui().Grid, Qt::Key_Delete);
        // The first key goes to the grid, where it opens the editor and becomes its first
        // character. From then on the keys have to go to the editor, so "12,5" is sent as "1" and
        // "2,5".
        QTest::keyClicks(pane().ui().Grid, QString::fromLatin1(c.typed).left(1));
        ASSERT_TRUE(pane().IsEditing());
        QTest::keyClicks(&editor(), QString::fromLatin1(c.typed).mid(1));
        QTest::keyClick(&editor(), Qt::Key_Return);
        EXPECT_EQ(grid().TextMatrix(1, 2), QString::fromLatin1(c.shown));
        EXPECT_EQ(Weights(pane().value()), (QList<float>{0, c.stored}));
    }
}

// A weight pasted into the editor skips the key filter: the cell then shows
// what the document stores, nothing for a weight that is none.
TEST_F(MeasuresDefinitionGridTest, APastedWeightShowsWhatIsStored)
{
    struct Case {
        const char* pasted;
        const char* shown;
        float stored;
    };
    // A negative weight, one beyond the range of a float such as 1e40, and one with the wrong
    // decimal sign all end as an empty cell, stored as -32. The others are tidied: "12.50" shows
    // as 12.5 and " 7 " as 7.
    for (const Case& c : {Case{"-5", "", -32}, Case{"12.50", "12.5", 12.5f}, Case{" 7 ", "7", 7},
                          Case{"1e40", "", -32}, Case{"12,5", "", -32}}) {
        SCOPED_TRACE(c.pasted);
        pane().Setvalue(MeasuresValue({{QStringLiteral("cup"), 250, {}}}));
        grid().Select(1, 2, 1, 2);
        pane().EditCurrentCell(QString());
        ASSERT_TRUE(pane().IsEditing());
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        // Shift+Insert pastes into the line edit, so the text arrives in one piece and not as
        // single keys.
        QTest::keyClick(&editor(), Qt::Key_Insert, Qt::ShiftModifier);
        // The editor still holds the pasted text untouched; it is judged only when Return commits
        // it.
        EXPECT_EQ(editor().text(), QString::fromLatin1(c.pasted));
        QTest::keyClick(&editor(), Qt::Key_Return);
        EXPECT_EQ(grid().TextMatrix(1, 2), QString::fromLatin1(c.shown));
        const QVariant stored = pane().value();
        EXPECT_EQ(Weights(stored), (QList<float>{0, c.stored}));
        // Loading the stored value again must show the same cell, so that the user does not see
        // the weight change on reopening.
        pane().Setvalue(stored);
        EXPECT_EQ(grid().TextMatrix(1, 2), QString::fromLatin1(c.shown)) << "loaded back";
    }
}

// The document keeps one measure of a name, letter case and trailing blanks
// aside: the grid refuses a name another row has as it is typed, names the
// measure, and the cell keeps what it held; the name typed stays in its box
// on the cell, the reason beside it, to be put right or put away by Escape.
TEST_F(MeasuresDefinitionGridTest, ANameAnotherMeasureHasIsRefusedWhereItIsTyped)
{
    struct Case {
        const char* why;
        int32_t row;
        const char* typed;
        const char* taken;  // the name the message names; none when the name is taken up
        QStringList stored;
    };
    // The names after a refusal, unchanged from those loaded. The three measures fill rows 1 to 3,
    // which makes row 4 the first empty one.
    const QStringList kept = {"", "cup", "bowl", "_slice"};
    // A row is not compared with itself, so "cup" may become "CUP". "Slice" is taken up beside the
    // hidden slice because that one counts under its stored name, "_slice".
    const std::vector<Case> cases = {
        {"Cup under cup", 4, "Cup", "cup", kept},
        {"the same name", 4, "cup", "cup", kept},
        {"a trailing blank", 4, "CUP ", "cup", kept},
        {"renaming a measure to another's name", 2, "cup", "cup", kept},
        {"a row's own name in capitals", 1, "CUP", nullptr, {"", "CUP", "bowl", "_slice"}},
        {"a shown name beside a hidden one", 4, "Slice", nullptr, {"", "cup", "bowl", "_slice", "Slice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        messages.Clear();
        pane().Setvalue(MeasuresValue(
            {{QStringLiteral("cup"), 250, {}}, {QStringLiteral("bowl"), 300, {}}, {QStringLiteral("_slice"), 30, {}}}));
        // Down from the first name to the row, then the name typed over the grid.
        grid().Select(1, 1, 1, 1);
        // The keys below are sent to the grid itself, and moving down by keys brings the cursor to
        // the row the way a user would.
        pane().ui().Grid->setFocus();
        for (int32_t row = 1; row < c.row; ++row)
            Key(Qt::Key_Down);
        ASSERT_EQ(grid().Row(), c.row);
        const QString before = grid().TextMatrix(c.row, 1);
        const QString typed = QString::fromLatin1(c.typed);
        QTest::keyClicks(pane().ui().Grid, typed.left(1));
        ASSERT_TRUE(pane().IsEditing());
        QTest::keyClicks(&editor(), typed.mid(1));
        QTest::keyClick(&editor(), Qt::Key_Return);
        if (c.taken) {
            ASSERT_EQ(messages.Count(), 1);
            // The message has carriage returns where its lines break; they are turned into blanks
            // so that the wording can be compared whatever the breaks. The note beside the editor
            // is compared in the same form.
            EXPECT_EQ(QString(messages.Last().mainInstruction).replace(QLatin1Char('\r'), QLatin1Char(' ')),
                      QStringLiteral("Cannot name this measure \"%1\": the document already has a measure named "
                                     "\"%2\".")
                          .arg(typed, QString::fromLatin1(c.taken)));
            EXPECT_EQ(grid().TextMatrix(c.row, 1), before);
            EXPECT_TRUE(grid().Row() == c.row && grid().Col() == 1) << "the cursor stays to type the name again";
            EXPECT_TRUE(pane().IsEditing());
            EXPECT_EQ(editor().text(), typed);
            EXPECT_EQ(EntryNote::Text(&editor()), QString(messages.Last().mainInstruction).replace(QLatin1Char('\r'), QLatin1Char(' ')));
            QTest::keyClick(&editor(), Qt::Key_Escape);
            EXPECT_FALSE(pane().IsEditing());
            EXPECT_EQ(grid().TextMatrix(c.row, 1), before);
        } else {
            EXPECT_EQ(grid().TextMatrix(c.row, 1), typed);
        }
        // Also read after a refusal, to show that the name typed and put away by Escape did not
        // reach the stored measures.
        EXPECT_EQ(Names(pane().value()), c.stored);
    }
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MeasuresDefinitionGrid-name-taken"));
}

TEST_F(MeasuresDefinitionGridTest, DeleteInTheNameColumnOfAHiddenRowIsRefused)
{
    pane().Setvalue(MeasuresValue({{QStringLiteral("_slice"), 30, {}}}));
    grid().Select(1, 1, 1, 1);
    // The selection lies on the hidden row alone. The next test shows that a hidden row does go
    // when the selection begins on a shown one.
    Key(Qt::Key_Delete);
    EXPECT_EQ(pane().InfoText(), QStringLiteral("Cannot delete a hidden row."));
    EXPECT_EQ(pane().InfoColour(), MeasuresDefinitionGrid::WarningColour());
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("slice"));
}

TEST_F(MeasuresDefinitionGridTest, DeleteInTheNameColumnEmptiesTheRowsAndTheirCheckBoxes)
{
    pane().Setvalue(MeasuresValue({{QStringLiteral("a"), 1, {}}, {QStringLiteral("b"), 2, {}},
                                   {QStringLiteral("c"), 3, {}}, {QStringLiteral("_d"), 4, {}}}));
    // The same rows are first selected in the weight column, where Delete empties just the weights
    // and leaves names and check boxes.
    grid().Select(2, 2, 4, 2);
    Key(Qt::Key_Delete);
    EXPECT_EQ(grid().TextMatrix(2, 1), QStringLiteral("b")) << "the weight column alone";
    EXPECT_EQ(grid().TextMatrix(4, 2), QString());
    // The range starts at the shown b and ends at the hidden d in row 4, which is emptied along
    // with the others, leaving a as the one stored measure.
    grid().Select(2, 1, 4, 1);
    Key(Qt::Key_Delete);
    for (int32_t row = 2; row <= 4; ++row)
        EXPECT_TRUE(grid().TextMatrix(row, 1).isEmpty() && !pane().HasCheckBox(row)) << row;
    EXPECT_EQ(Names(pane().value()), (QStringList{QString(), QStringLiteral("a")}));
}

TEST_F(MeasuresDefinitionGridTest, EveryNamedRowOfAPublishedDocumentRefusesARename)
{
    // No recipe uses cup or bowl here, so publishing the document is what makes both count as in
    // use.
    Execute(QStringLiteral("UPDATE Documents SET IsPublished=True WHERE ID=?"), {kFood});
    pane().Setvalue(MeasuresValue({{QStringLiteral("cup"), 250, {}}, {QStringLiteral("bowl"), 300, {}}}));
    for (int32_t row : {1, 2}) {
        grid().Select(row, 1, row, 1);
        pane().EditCurrentCell(QString());
        EXPECT_FALSE(pane().IsEditing()) << row;
        EXPECT_EQ(pane().InfoText(), QStringLiteral("Cannot rename this measure: it is already in use.")) << row;
    }
    grid().Select(2, 3, 2, 3);
    pane().EditCurrentCell(QString());
    EXPECT_TRUE(pane().IsEditing()) << "the description may change";
}

TEST_F(MeasuresDefinitionGridTest, EnterMovesToTheNextCellAndFromTheDescriptionToTheNextName)
{
    struct Case {
        int32_t row, col, toRow, toCol;
    };
    // Below the last row there is no next name, so Enter in its description goes back to the name
    // of the same row.
    const int32_t last = grid().Rows() - 1;
    for (const Case& c : {Case{1, 2, 1, 3}, Case{1, 3, 2, 1}, Case{last, 3, last, 1}}) {
        grid().Select(c.row, c.col, c.row, c.col);
        Key(Qt::Key_Return);
        EXPECT_EQ(grid().Row(), c.toRow) << c.row << "," << c.col;
        EXPECT_EQ(grid().Col(), c.toCol) << c.row << "," << c.col;
    }
}

TEST_F(MeasuresDefinitionGridTest, AMeasureThreeRecipesUseListsThemInBlue)
{
    Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (40, 'Bakes')"));
    // Each of the three recipes holds one cup of this food, which should give a heading and three
    // lines.
    int32_t seq = 0;
    for (const auto& [id, name] : {std::pair{601, "Scone"}, {602, "Tart"}, {603, "Bun"}}) {
        AddDocument(id, QString::fromLatin1(name), 40, 2);
        Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, Qty) VALUES (?, ?, ?, '1 cup')"),
                {id, ++seq, kFood});
    }
    pane().Setvalue(MeasuresValue({{QStringLiteral("cup"), 250, {}}}));
    // Passing through an empty row first makes the later move to row 1 a real change of row, and
    // shows that a row without a name reports no use.
    grid().Select(2, 1, 2, 1);
    EXPECT_EQ(pane().InfoText(), QString()) << "an empty row";
    grid().Select(1, 1, 1, 1);
    const QStringList lines = pane().InfoText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << pane().InfoText().toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("This measure is used in: "));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("- "))) << lines[i].toStdString();
    EXPECT_EQ(pane().InfoColour(), MeasuresDefinitionGrid::NoteColour());
}

// ---- Copying --------------------------------------------------------------------------

TEST_F(MeasuresDefinitionGridTest, CopyingTakesTheShownMeasuresWithoutDescriptions)
{
    AddSliceFood(700);
    QString caption;
    // Takes the place of the dialog and answers at once with the key of the food. It writes to the
    // local caption by reference and so is valid only within this test.
    FoodPicker::SetPicker([&](DBCC*, const QString& c, const QString&, const QString&, int32_t) {
        caption = c;
        return QStringLiteral("700");
    });
    pane().ui().CopyFromCmd->click();
    EXPECT_EQ(caption, QStringLiteral("Copy Measures From"));
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("cup"));
    EXPECT_EQ(grid().TextMatrix(1, 3), QString());
    // Row 2 stays empty because the hidden slice of the other food is not copied.
    EXPECT_EQ(grid().TextMatrix(2, 1), QString());
    EXPECT_EQ(pane().ui().VolG->text(), QStringLiteral("40"));
    EXPECT_EQ(Host().DataProperty(u"VolumeG").toFloat(), 40.0f) << "written through";
    EXPECT_TRUE(Host().Dirty());
}

TEST_F(MeasuresDefinitionGridTest, ADocumentBasedOnAnotherFoodOffersThatFoodInAMenu)
{
    AddSliceFood(700);
    // Bases the open document on food 700; without this the button goes to the picker, as in the
    // test before.
    Host().Doc()->SetCalcMethod2(1, 1);
    Host().Doc()->SetMappedToID2(1, QStringLiteral("700"));
    QString offered;
    // The wait is set up before the click, since the menu opens within it. The number of tries is
    // spelled out only to reach the last argument, which chooses the copy menu.
    WhenMenuShown(
        [&](QMenu&) {
            offered = pane().ui().CopyFromBasedOnDocumentCmd->text();
            pane().ui().CopyFromBasedOnDocumentCmd->trigger();
        },
        300, true);
    pane().ui().CopyFromCmd->click();
    EXPECT_EQ(offered, QStringLiteral("Bread"));
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("cup"));
}

TEST_F(MeasuresDefinitionGridTest, AKeyOfNoFoodLeavesThePaneAsItWas)
{
    pane().Setvalue(MeasuresValue({{QStringLiteral("cup"), 250, {}}}));
    // The volume is filled in too, because a copy would replace it along with the measures; both
    // have to survive a key that finds nothing.
    pane().ui().VolML->setText(QStringLiteral("100"));
    const QVariant before = pane().value();
    pane().CopyMeasuresFrom(QStringLiteral("98765"));
    EXPECT_EQ(pane().value(), before);
    EXPECT_EQ(pane().ui().VolML->text(), QStringLiteral("100"));
    EXPECT_EQ(pane().InfoText(), QStringLiteral("No measures were found for 98765."));
}

TEST_F(MeasuresDefinitionGridTest, TwoDraggedDocumentsAreRefused)
{
    const auto two = DocumentDrag({QStringLiteral("700"), QStringLiteral("701")});
    EXPECT_EQ(pane().Grid_OLEDragOver(two.get(), Qt::LeftButton, Qt::CopyAction), Qt::IgnoreAction);
    // The same drag with a single key is accepted, so the refusal is due to the count. Food 700 is
    // not stored in this test, which shows that the drag-over goes by the payload alone.
    const auto one = DocumentDrag({QStringLiteral("700")});
    EXPECT_EQ(pane().Grid_OLEDragOver(one.get(), Qt::LeftButton, Qt::CopyAction), Qt::CopyAction);
}

TEST_F(MeasuresDefinitionGridTest, ARightButtonDropCopiesOnlyWhenCopyIsChosen)
{
    AddSliceFood(700);
    pane().Setvalue(MeasuresValue({{QStringLiteral("bowl"), 300, {}}}));
    WhenMenuShown([](QMenu&) {});
    Drop(QStringLiteral("700"), Qt::RightButton);
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("bowl")) << "dismissed";

    WhenMenuShown([this](QMenu&) { pane().ui().CopyCmd->trigger(); });
    Drop(QStringLiteral("700"), Qt::RightButton);
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("cup"));

    // Puts the bowl back and dismisses the menu once more: the Copy chosen for the drop before
    // must not carry over to this one.
    pane().Setvalue(MeasuresValue({{QStringLiteral("bowl"), 300, {}}}));
    WhenMenuShown([](QMenu&) {});
    Drop(QStringLiteral("700"), Qt::RightButton);
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("bowl")) << "dismissed after a copy";

    // No menu step is set up here, because a left-button drop asks nothing.
    Drop(QStringLiteral("700"), Qt::LeftButton);
    EXPECT_EQ(grid().TextMatrix(1, 1), QStringLiteral("cup")) << "a left-button drop copies at once";
}

// ---- Look -----------------------------------------------------------------------------

TEST_F(MeasuresDefinitionGridTest, HiddenRowsAreGreyOnLoadAndAfterAnEdit)
{
    pane().Setvalue(MeasuresValue({{QStringLiteral("cup"), 250, {}}, {QStringLiteral("_slice"), 30, {}}}));
    const auto colour = [this](int32_t row) { return grid().Cell(GridModel::CellProperty::ForeColor, row, 1).toInt(); };
    EXPECT_EQ(colour(2), MeasuresDefinitionGrid::HiddenRowColour());
    EXPECT_NE(colour(1), MeasuresDefinitionGrid::HiddenRowColour());
    // Unticking a shown row hides its measure, so the colour has to follow at once, without a
    // reload, and the pane has a change to save.
    pane().SetChecked(1, false);
    EXPECT_EQ(colour(1), MeasuresDefinitionGrid::HiddenRowColour());
    EXPECT_TRUE(pane().Dirty());
}

TEST_F(MeasuresDefinitionGridTest, TheGridShowsFifteenRowsAtMostAndNeverLessThanAnInch)
{
    std::vector<Measure> measures;
    for (int i = 0; i < 34; ++i)
        measures.push_back({QStringLiteral("m%1").arg(i), 1, {}});
    pane().Setvalue(MeasuresValue(measures));
    // By the rule of one heading and five spare rows, 34 entries make 40 rows, well past the 15
    // that may show.
    ASSERT_EQ(grid().Rows(), 40);
    // Heights are in twips, so the grid line, given in pixels, is converted before it is added to
    // the row.
    const int32_t rowHeight = grid().RowHeight(0) + static_cast<int32_t>(Twips::FromPixels(grid().GridLineWidth()));
    // 1440 twips are one inch, the least height. The tolerance of 30 twips is two pixels at 96
    // dots per inch, to allow for rounding between the units.
    EXPECT_NEAR(pane().ui().Grid->Height(), std::max(1440, rowHeight * 15), 30);
}

TEST_F(MeasuresDefinitionGridTest, RefreshIsFatal)
{
    // The test support throws this where the program would end, so the test can go on to read the
    // signature left behind.
    EXPECT_THROW(pane().Refresh(), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("MSF8273827"))) << WER::Signature().toStdString();
}

TEST_F(MeasuresDefinitionGridTest, ScreenshotOfAHiddenMeasureAndAWarning)
{
    pane().Move(0, 0, 9000, 6600);
    pane().Setvalue(MeasuresValue({{QStringLiteral("cup"), 250, QStringLiteral("level")},
                                   {QStringLiteral("_slice"), 30, QStringLiteral("thin")}}));
    // The refused Delete on the hidden row comes before the picture is taken, so that the warning
    // is in it along with the grey row.
    grid().Select(2, 1, 2, 1);
    Key(Qt::Key_Delete);
    TestSupport::SaveScreenshot(&pane(), QStringLiteral("MeasuresDefinitionGrid"));
    EXPECT_EQ(pane().InfoText(), QStringLiteral("Cannot delete a hidden row."));
}

}  // namespace
}  // namespace DocModelTest
