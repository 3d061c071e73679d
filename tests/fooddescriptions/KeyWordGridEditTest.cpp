// The keyword grid as the user edits it: cell edits that run down a branch,
// the keys and menu commands, the row and cell operations, undo and redo,
// the term colours, the save with its change logs, and printing.

#include "FDDFixture.h"

#include "core/ClipboardModule.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "fooddescriptions/EditKeywordsFrm.h"
#include "fooddescriptions/FDDTermTree.h"
#include "fooddescriptions/FDDTreeview.h"
#include "fooddescriptions/KeyWordList.h"
#include "fooddescriptions/KeyWordListGrid.h"
#include "platform/GridView.h"
#include "platform/Printers.h"
#include "platform/ReportCanvas.h"
#include "support/ModalWindows.h"
#include "support/ScriptedPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QtPrintSupport/QPrinter>

namespace {

using namespace FDDTest;

// Checks the keyword grid from key press to stored record: each test builds a small database,
// opens the edit window on one keyword and acts on the grid through clicks, keys and menu actions.
// A description is a list of terms joined by commas, spread over the columns: the question in 6,
// the keyword in 7, further terms from 8 on, with the heading in row 0. The first fixture holds
// the window and the helpers; the second adds a scripted printer dialog and spooler. An ASSERT in
// a helper leaves that helper alone, hence the ASSERT_NO_FATAL_FAILURE around the calls.
constexpr int32_t kPublished = 1;

// One row of Documents to be. The strings are borrowed, so they have to outlive the call to Show;
// the defaults give an unpublished description without a question.
struct Description {
    int32_t id;
    const char* name;
    const char* question = "";
    int32_t published = 0;
};

class KeyWordGridEdit : public FDDDatabaseTest {
protected:
    void TearDown() override
    {
        // Goes before the base class tears down, since the window was given the database. The
        // pointer turns null by itself when the window is already gone, and deleting null does
        // nothing.
        delete window.data();
        FDDDatabaseTest::TearDown();
    }
    // Writes the descriptions, lets more alter the new database, then opens it and picks the
    // keyword by a click in the list. The order matters to more: it finds the rows in place and
    // can rename them or put a trigger on them before the window reads anything.
    void Show(const std::vector<Description>& descriptions, const QString& keyword,
              const std::function<void(MyDatabase&)>& more = {})
    {
        path = MakeFDD(QStringLiteral("keywords.kvb"), [&](MyDatabase& d) {
            for (const Description& x : descriptions)
                d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType, BasedOnTemplateID, "
                                         "Description, IsPublished) VALUES (?, ?, ?, 1, 1, ?, ?)"),
                          {x.id, QString::fromUtf8(x.name), kFoods, QString::fromUtf8(x.question),
                           x.published ? -1 : 0});
            if (more)
                more(d);
        });
        ASSERT_NO_FATAL_FAILURE(Open(path));
        window = new EditKeywordsFrm(&owner);
        window->SetDB(db);
        window->resize(1100, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QListWidget* list = window->KeyWords()->List();
        const auto found = list->findItems(keyword, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        ASSERT_EQ(grid()->BaseKeyWord(), keyword);
    }
    KeyWordListGrid* grid() const { return window->KeyWordGrid(); }
    GridView* view() const { return grid()->Grid(); }
    GridModel& cells() const { return grid()->Grid()->Grid(); }
    // Clicks a cell, Shift held for the selection's far corner.
    void ClickCell(int32_t row, int32_t col, Qt::KeyboardModifiers modifiers = {})
    {
        // A cell scrolled out of sight has no spot in the viewport to click, so it is brought into
        // view and pending events are handled first.
        cells().ShowCell(row, col);
        QApplication::processEvents();
        // CellRect counts from the corner of the view and the click from that of the viewport, so
        // the viewport's offset is taken off.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, modifiers,
                          view()->CellRect(row, col).center() - view()->viewport()->pos());
        if (!modifiers) {
            ASSERT_EQ(cells().Row(), row);
        }
    }
    // Types the text into the cell through the grid's editor.
    void EditCell(int32_t row, int32_t col, const QString& text)
    {
        ASSERT_NO_FATAL_FAILURE(TypeInCell(row, col, text));
        ASSERT_EQ(cells().TextMatrix(row, col), text);
    }
    // Types into a cell and commits it, leaving whatever the grid made of it.
    void TypeInCell(int32_t row, int32_t col, const QString& text)
    {
        ASSERT_NO_FATAL_FAILURE(ClickCell(row, col));
        view()->setFocus();
        QTest::keyClick(view(), Qt::Key_F2);
        ASSERT_TRUE(view()->IsEditing());
        QLineEdit* editor = Editor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        editor->insert(text);
        ASSERT_NO_FATAL_FAILURE(Commit(editor));
    }
    // A key as the keyboard sends it: a letter with its text, a function or
    // editing key with none.
    void Key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        view()->setFocus();
        // Qt::Key_A to Qt::Key_Z have the codes of the capitals, so the letter is lowered to what
        // a keyboard sends without Shift. With Control held the text stays empty, so the key acts
        // as a command and not as typing.
        const QString text = key >= Qt::Key_A && key <= Qt::Key_Z && !(modifiers & Qt::ControlModifier)
                                 ? QString(QChar(key)).toLower()
                                 : QString();
        QTest::sendKeyEvent(QTest::Press, view(), static_cast<Qt::Key>(key), text, modifiers);
        QTest::sendKeyEvent(QTest::Release, view(), static_cast<Qt::Key>(key), text, modifiers);
    }
    // Enter in the editor: the view commits the edit once the key is done.
    void Commit(QLineEdit* editor)
    {
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !view()->IsEditing(); }, 1000));
    }
    QLineEdit* Editor() const
    {
        // An editor of an earlier edit may still be a hidden child of the view, so the visible one
        // is looked for. Null means that no cell is being edited.
        for (QLineEdit* editor : view()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }
    void Trigger(const char* name)
    {
        // findChild searches all levels below the menu, but an action listed in a submenu can
        // belong to another object, so the action lists of the submenus are searched as well
        // before the name counts as missing.
        QAction* action = grid()->ContextMenu()->findChild<QAction*>(QString::fromLatin1(name));
        if (!action)
            for (QMenu* sub : grid()->ContextMenu()->findChildren<QMenu*>())
                for (QAction* a : sub->actions())
                    if (a->objectName() == QLatin1String(name))
                        action = a;
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    QStringList Column(int32_t col, int32_t rows) const
    {
        QStringList texts;
        for (int32_t row = 1; row <= rows; ++row)
            texts << cells().TextMatrix(row, col);
        return texts;
    }
    QStringList RowNames(int32_t rows) const
    {
        QStringList names;
        for (int32_t row = 1; row <= rows; ++row)
            names << grid()->RowDocName(row);
        return names;
    }
    // Answers the save's comment box.
    void WhenAskedForAComment(const QString& comment)
    {
        // Has to be set up before the save, whose box waits for an answer. The text is captured by
        // value, because the callback runs after this method has returned.
        TestSupport::WhenShown<QInputDialog>([comment](QInputDialog& box) {
            EXPECT_EQ(box.labelText(), QStringLiteral("Enter comments"));
            box.setTextValue(comment);
            box.accept();
        });
    }
    QStringList Logged()
    {
        // Reads without a sort, so the expected lists follow the order in which the engine yields
        // the rows. A field with nothing in it leaves two bars side by side, as in
        // DEL|102||k,c||Deleted Items.
        const auto rs = db->DB()->OpenRecordset(
            QStringLiteral("SELECT Action, DocID, OldDocID, DocName, OldDocName, FolderName FROM FDDEditChanges"),
            DAOConst::dbOpenSnapshot);
        QStringList rows;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList fields;
            for (const char* f : {"Action", "DocID", "OldDocID", "DocName", "OldDocName", "FolderName"})
                fields << rs->FValueStr(QString::fromLatin1(f));
            rows << fields.join(QLatin1Char('|'));
        }
        rs->CloseRS();
        return rows;
    }
    QByteArray FileBytes(const QString& file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QWidget owner;
    QPointer<EditKeywordsFrm> window;
    QString path;
};

// ---- Editing ---------------------------------------------------------------------------------

TEST_F(KeyWordGridEdit, AChangedTermRunsDownTheRowsBelowThatShareIt)
{
    // Row 1 is k in column 7, a in 8 and X in 9. Rows 2 and 3 share all of that and follow the
    // change. Row 4 has other terms, and row 5 has X too, but under c, so both stay.
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,a,X"}, {101, "k,a,X,1"}, {102, "k,a,X,2"}, {103, "k,b,Z"}, {104, "k,c,X"}},
                                 QStringLiteral("k")));
    ASSERT_NO_FATAL_FAILURE(EditCell(1, 9, QStringLiteral("Y")));
    EXPECT_EQ(Column(9, 5), (QStringList{"Y", "Y", "Y", "Z", "X"}));
    EXPECT_TRUE(grid()->IsChanged());
    // An empty cell edited changes only itself; the question column never
    // runs down.
    ASSERT_NO_FATAL_FAILURE(EditCell(1, 10, QStringLiteral("new")));
    EXPECT_EQ(Column(10, 3), (QStringList{"new", "1", "2"}));
    ASSERT_NO_FATAL_FAILURE(EditCell(1, 6, QStringLiteral("B1")));
    ASSERT_NO_FATAL_FAILURE(EditCell(2, 6, QStringLiteral("R1")));
    ASSERT_NO_FATAL_FAILURE(EditCell(1, 6, QStringLiteral("W")));
    EXPECT_EQ(Column(6, 2), (QStringList{"W", "R1"}));
    TestSupport::SaveScreenshot(window, QStringLiteral("EditKeywordsFrm-edited"));
}

// The menu command leaves a selection over two term columns alone, while the Delete key takes both
// terms out: a and b go, and c moves from column 10 to column 8.
TEST_F(KeyWordGridEdit, TheDeleteCommandAndTheDeleteKeyOverTwoTermColumns)
{
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,a,b,c"}, {101, "k,d,e,f"}}, QStringLiteral("k")));
    ASSERT_NO_FATAL_FAILURE(ClickCell(1, 8));
    ASSERT_NO_FATAL_FAILURE(ClickCell(1, 9, Qt::ShiftModifier));
    // Without this check an unchanged row could also mean that the selection never covered two
    // columns.
    ASSERT_EQ(grid()->SelRightCol(), 9);
    ASSERT_NO_FATAL_FAILURE(Trigger("EditDelete"));
    EXPECT_EQ(grid()->RowDocName(1), QStringLiteral("k,a,b,c"));
    ASSERT_NO_FATAL_FAILURE(ClickCell(1, 8));
    ASSERT_NO_FATAL_FAILURE(ClickCell(1, 9, Qt::ShiftModifier));
    Key(Qt::Key_Delete);
    EXPECT_EQ(grid()->RowDocName(1), QStringLiteral("k,c"));
    // With one term column the command moves the rest of the row left.
    ASSERT_NO_FATAL_FAILURE(ClickCell(2, 8));
    ASSERT_NO_FATAL_FAILURE(Trigger("EditDelete"));
    EXPECT_EQ(grid()->RowDocName(2), QStringLiteral("k,e,f"));
}

TEST_F(KeyWordGridEdit, CopyAndPasteACellIntoTheSelectedRows)
{
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,a"}, {101, "k,b"}, {102, "k,c"}, {103, "k,d"}}, QStringLiteral("k")));
    ASSERT_NO_FATAL_FAILURE(ClickCell(1, 8));
    Key(Qt::Key_C, Qt::ControlModifier);
    // The selection is three rows by two columns, yet the text lands in its left column alone: k,b
    // becomes k,b,a and not k,b,a,a.
    ASSERT_NO_FATAL_FAILURE(ClickCell(2, 9));
    ASSERT_NO_FATAL_FAILURE(ClickCell(4, 10, Qt::ShiftModifier));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(RowNames(4), (QStringList{"k,a", "k,b,a", "k,c,a", "k,d,a"}));
}

TEST_F(KeyWordGridEdit, F8MarksTheSelectedRowsAndUnmarksThemOnAStruckRow)
{
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,a"}, {101, "k,b"}, {102, "k,c"}}, QStringLiteral("k")));
    // Counted before the strike, because each struck row adds one to the grid: three strikes give
    // rows + 3. The added ones lie below, since rows 1 to 3 keep their names.
    const int32_t rows = cells().Rows();
    ASSERT_NO_FATAL_FAILURE(ClickCell(1, 8));
    ASSERT_NO_FATAL_FAILURE(ClickCell(3, 8, Qt::ShiftModifier));
    Key(Qt::Key_F8);
    for (int32_t row : {1, 2, 3})
        EXPECT_TRUE(grid()->IsRowDeleted(row)) << row;
    EXPECT_EQ(cells().Rows(), rows + 3);
    EXPECT_EQ(RowNames(3), (QStringList{"k,a", "k,b", "k,c"}));
    // The selection starts on a struck row, so F8 now unmarks; row 3 lies outside it and keeps its
    // mark.
    ASSERT_NO_FATAL_FAILURE(ClickCell(1, 8));
    ASSERT_NO_FATAL_FAILURE(ClickCell(2, 8, Qt::ShiftModifier));
    Key(Qt::Key_F8);
    EXPECT_FALSE(grid()->IsRowDeleted(1));
    EXPECT_FALSE(grid()->IsRowDeleted(2));
    EXPECT_TRUE(grid()->IsRowDeleted(3));
}

// ---- Operations ---------------------------------------------------------------------------------

TEST_F(KeyWordGridEdit, MovesStopAtTheKeywordAndTheLastColumn)
{
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,a,b"}}, QStringLiteral("k")));
    // Column 7 holds the keyword; moving it left would put it into the question column, so Ctrl+L
    // does nothing there.
    ASSERT_NO_FATAL_FAILURE(ClickCell(1, 7));
    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(grid()->RowDocName(1), QStringLiteral("k,a,b"));
    ASSERT_NO_FATAL_FAILURE(ClickCell(1, cells().Cols() - 1));
    Key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(grid()->RowDocName(1), QStringLiteral("k,a,b"));
    // b in column 9 changes places with a in column 8, and the current cell goes along with it.
    ASSERT_NO_FATAL_FAILURE(ClickCell(1, 9));
    Key(Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(grid()->RowDocName(1), QStringLiteral("k,b,a"));
    EXPECT_EQ(cells().Col(), 8);
}

TEST_F(KeyWordGridEdit, CopiedRowsGoBelowTheRowOrAfterTheLastDescription)
{
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,a"}, {101, "k,b"}}, QStringLiteral("k")));
    ASSERT_NO_FATAL_FAILURE(ClickCell(1, 8));
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(RowNames(3), (QStringList{"k,a", "k,a", "k,b"}));
    EXPECT_EQ(grid()->RowDocId(2), -1);
    EXPECT_EQ(grid()->RowSourceDocId(2), 100);
    // The place -1 puts the copies behind the last description, as rows 4 and 5. With the heading
    // that makes 6 rows before the spare ones.
    grid()->CopyRows(1, 2, -1, QString());
    EXPECT_EQ(RowNames(5), (QStringList{"k,a", "k,a", "k,b", "k,a", "k,a"}));
    EXPECT_EQ(cells().Rows(), 6 + KeyWordListGrid::kSpareRows);
}

TEST_F(KeyWordGridEdit, DeleteDKFoodsStrikesTheDontKnowDescriptions)
{
    // dk has to be a whole term, but may stand further along the row: row 3 has it in the middle,
    // whereas dkx merely starts with it. F11 covers the grid without a selection made first.
    ASSERT_NO_FATAL_FAILURE(Show({{100, "apple,dk"}, {101, "apple,dkx"}, {102, "apple,raw,dk,sliced"}}, QStringLiteral("apple")));
    Key(Qt::Key_F11);
    EXPECT_TRUE(grid()->IsRowDeleted(1));
    EXPECT_FALSE(grid()->IsRowDeleted(2));
    EXPECT_TRUE(grid()->IsRowDeleted(3));
}

TEST_F(KeyWordGridEdit, WithIdeABackslashTermBecomesARowPerAlternative)
{
    // The switch is set before the window is built, and the current set is copied so that the
    // others keep their values.
    SwitchSet switches = SwitchFlags::Current();
    switches.ide = true;
    SwitchFlags::Set(switches);
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,x,y"}}, QStringLiteral("k")));
    // EditCell would fail here, as the cell ends up with raw and not with the text typed. x gives
    // way to three alternatives, each in a row of its own with y, the rest of the old row, behind
    // it.
    ASSERT_NO_FATAL_FAILURE(TypeInCell(1, 8, QStringLiteral("raw\\boiled\\fried")));
    EXPECT_EQ(RowNames(4), (QStringList{"k,raw,y", "k,boiled,y", "k,fried,y", ""}));
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("test this change - using \\ not /."));
}

// ---- Undo -------------------------------------------------------------------------------------------

TEST_F(KeyWordGridEdit, UndoAndRedoStepThroughTheSnapshots)
{
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,a"}, {101, "k,b"}}, QStringLiteral("k")));
    // Right after a load: the first Undo shows the loaded grid, the second
    // has nothing to go back to.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(RowNames(2), (QStringList{"k,a", "k,b"}));
    EXPECT_EQ(grid()->UndoSlot(), 0);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid()->UndoSlot(), 0);
    EXPECT_EQ(RowNames(2), (QStringList{"k,a", "k,b"}));
    // Loading again starts the snapshots over. The edit adds one, so the first Undo shows the
    // edited grid itself, k,z, and the second goes back to k,a. Redo returns to k,z and stays
    // there, as nothing newer exists.
    grid()->LoadKeywordGrid();
    ASSERT_NO_FATAL_FAILURE(EditCell(1, 8, QStringLiteral("z")));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(RowNames(2), (QStringList{"k,z", "k,b"}));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(RowNames(2), (QStringList{"k,a", "k,b"}));
    EXPECT_EQ(grid()->RowDocId(1), 100) << "the document id comes back with the row";
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(RowNames(2), (QStringList{"k,z", "k,b"}));
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(RowNames(2), (QStringList{"k,z", "k,b"}));
    EXPECT_TRUE(grid()->IsChanged());
}

TEST_F(KeyWordGridEdit, TheStruckRowsComeBackWithTheirMarksAndTwoGridsKeepTheirOwnSteps)
{
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,a"}, {101, "k,b"}}, QStringLiteral("k")));
    ASSERT_NO_FATAL_FAILURE(ClickCell(2, 8));
    Key(Qt::Key_F8);
    ASSERT_NO_FATAL_FAILURE(EditCell(1, 8, QStringLiteral("z")));
    // The first Undo shows the latest state, the second the one between the strike and the edit,
    // so row 2 has to come back struck.
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(grid()->IsRowDeleted(2));
    EXPECT_EQ(grid()->RowDocId(2), 101);
    KeyWordListGrid other;
    other.SetDB(db);
    other.SetBaseKeyWord(QStringLiteral("k"));
    EXPECT_NE(other.UndoFilePath(0), grid()->UndoFilePath(0));
}

// ---- Colours ---------------------------------------------------------------------------------------

TEST_F(KeyWordGridEdit, TermsAreColouredByTheirPlaceInTheTree)
{
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k"}, {101, "k"}, {102, "k,a,b"}, {103, "k,a,c"}, {104, "k,dk"}, {105, "k,Other"}},
                                 QStringLiteral("k")));
    ASSERT_NO_FATAL_FAILURE(ClickCell(6, 8));
    Key(Qt::Key_F8);
    grid()->ColourTerms();
    const auto colour = [this](int32_t row, int32_t col) {
        return cells().Cell(GridModel::CellProperty::ForeColor, row, col).toInt();
    };
    // The keyword alone again, below a row that starts with it.
    EXPECT_EQ(colour(2, 7), GlobalX::RGB(255, 0, 0));
    // "a" repeats the branch of the row above.
    EXPECT_EQ(colour(4, 8), GlobalX::RGB(200, 200, 255));
    EXPECT_EQ(colour(5, 8), GlobalX::RGB(255, 55, 110));
    EXPECT_EQ(colour(6, 8), GlobalX::RGB(150, 150, 255));
    EXPECT_EQ(colour(1, 7), cells().ForeColor());
}

// ---- Saving ----------------------------------------------------------------------------------------

TEST_F(KeyWordGridEdit, AnEmptyCommentSavesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,a"}}, QStringLiteral("k")));
    ASSERT_NO_FATAL_FAILURE(EditCell(1, 8, QStringLiteral("b")));
    // An accepted box with no text counts as a refusal: nothing is written, and the edit and the
    // changed mark stay.
    WhenAskedForAComment(QString());
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(db->DocName(100), QStringLiteral("k,a"));
    EXPECT_TRUE(grid()->IsChanged());
    EXPECT_EQ(grid()->RowDocName(1), QStringLiteral("k,b"));
}

// An unpublished document is altered in place, while a published one is kept: 101 goes to
// _Archived and a new document takes the new name in the old folder. Struck rows are moved, not
// erased: 102 to Deleted Items, the published 103 to _Superceded. A row that differs in letter
// case alone is neither written nor logged.
TEST_F(KeyWordGridEdit, ASaveRenamesAddsRetiresAndLogsEachChange)
{
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,a"}, {101, "k,b", "", kPublished}, {102, "k,c"}, {103, "k,d", "", kPublished},
                                  {104, "k,e", "B1"}},
                                 QStringLiteral("k")));
    ASSERT_NO_FATAL_FAILURE(EditCell(1, 8, QStringLiteral("a2")));    // renamed in place
    ASSERT_NO_FATAL_FAILURE(EditCell(2, 8, QStringLiteral("b2")));    // published: replaced
    ASSERT_NO_FATAL_FAILURE(EditCell(6, 7, QStringLiteral("k")));     // typed
    ASSERT_NO_FATAL_FAILURE(EditCell(6, 8, QStringLiteral("new")));
    // Row 7 never had a document, so striking it leaves the save with nothing to add and nothing
    // to delete.
    ASSERT_NO_FATAL_FAILURE(EditCell(7, 7, QStringLiteral("k")));     // typed, then struck
    ASSERT_NO_FATAL_FAILURE(EditCell(7, 8, QStringLiteral("gone")));
    ASSERT_NO_FATAL_FAILURE(ClickCell(7, 8));
    Key(Qt::Key_F8);
    ASSERT_NO_FATAL_FAILURE(ClickCell(3, 8));
    ASSERT_NO_FATAL_FAILURE(ClickCell(4, 8, Qt::ShiftModifier));
    Key(Qt::Key_F8);
    ASSERT_NO_FATAL_FAILURE(EditCell(5, 8, QStringLiteral("E")));     // a change of letter case alone
    ASSERT_NO_FATAL_FAILURE(EditCell(5, 6, QStringLiteral("b1")));
    WhenAskedForAComment(QStringLiteral("tidied"));
    ASSERT_NO_FATAL_FAILURE(Trigger("EditSave"));
    EXPECT_FALSE(grid()->IsChanged());
    EXPECT_EQ(db->DocName(100), QStringLiteral("k,a2"));
    EXPECT_EQ(db->DocFolderId(100), kFoods);
    EXPECT_EQ(db->FolderName(db->DocFolderId(101)), QStringLiteral("_Archived"));
    const int32_t replaced = db->docid(QStringLiteral("k,b2"));
    ASSERT_NE(replaced, -1);
    EXPECT_EQ(db->FolderName(db->DocFolderId(replaced)), QStringLiteral("Foods"));
    const int32_t typed = db->docid(QStringLiteral("k,new"));
    ASSERT_NE(typed, -1);
    // Unlike the replacement of a published document, a typed description has no folder to
    // inherit, so it goes to NewFoods, and it is based on template 2.
    EXPECT_EQ(db->FolderName(db->DocFolderId(typed)), QStringLiteral("NewFoods"));
    EXPECT_EQ(Text(QStringLiteral("SELECT BasedOnTemplateID FROM Documents WHERE ID = ") + QString::number(typed)),
              QStringLiteral("2"));
    EXPECT_EQ(db->docid(QStringLiteral("k,gone")), -1);
    EXPECT_EQ(db->DocFolderId(102), db->DeletedItemsFolderID());
    EXPECT_EQ(db->FolderName(db->DocFolderId(103)), QStringLiteral("_Superceded"));
    EXPECT_EQ(db->DocName(104), QStringLiteral("k,e"));
    EXPECT_EQ(db->DocDescription(104), QStringLiteral("B1"));
    // One call of arg fills both %1 of a line, so for a replaced document the log holds the new id
    // as DocID and as OldDocID. Renames come first, then additions, then strikes; 104 has no line.
    EXPECT_EQ(Logged(), (QStringList{"RENAME|100|100|k,a2|k,a|Foods",
                                     QStringLiteral("RENAME|%1|%1|k,b2|k,b|Foods").arg(replaced),
                                     QStringLiteral("NEW|%1||k,new||NewFoods").arg(typed),
                                     "DEL|102||k,c||Deleted Items", "DEL|103||k,d||_Superceded"}));
    // After the save the grid shows the keyword as stored; after menu Save
    // Undo has nothing to go back to.
    EXPECT_EQ(RowNames(4), (QStringList{"k,a2", "k,b2", "k,e", "k,new"}));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid()->UndoSlot(), 0);
    EXPECT_EQ(RowNames(4), (QStringList{"k,a2", "k,b2", "k,e", "k,new"}));
}

TEST_F(KeyWordGridEdit, OnlyQuestionsChangedLogsRowsButNoTextBlock)
{
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,a", "B1"}}, QStringLiteral("k")));
    ASSERT_NO_FATAL_FAILURE(EditCell(1, 6, QStringLiteral("R1")));
    WhenAskedForAComment(QString(300, QLatin1Char('c')));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(db->DocDescription(100), QStringLiteral("R1"));
    EXPECT_EQ(Text(QStringLiteral("SELECT Action FROM FDDEditChanges")), QStringLiteral("CHANGE_Q"));
    EXPECT_EQ(Text(QStringLiteral("SELECT NewQ FROM FDDEditChanges")), QStringLiteral("R1"));
    EXPECT_EQ(Text(QStringLiteral("SELECT OldQ FROM FDDEditChanges")), QStringLiteral("B1"));
    EXPECT_EQ(Text(QStringLiteral("SELECT Comment FROM FDDEditChanges")).size(), 255);
    // A save that touches questions alone is logged in the table, and the master text log is not
    // even created.
    EXPECT_FALSE(QFile::exists(grid()->MasterLogPath()));
    EXPECT_TRUE(db->FolderExists(QStringLiteral("_Superceded")));
    // After Ctrl+S the first Undo shows the saved grid again.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(grid()->RowQuestion(1), QStringLiteral("R1"));
}

TEST_F(KeyWordGridEdit, TheTextLogsNameTheKeywordAndListEveryDescription)
{
    ASSERT_NO_FATAL_FAILURE(Show({{100, "beef/veal,raw"}, {101, "beef/veal,raw,slices"}}, QStringLiteral("beef/veal")));
    ASSERT_NO_FATAL_FAILURE(EditCell(2, 9, QStringLiteral("sliced")));
    const QString comment = QString(300, QLatin1Char('x'));
    WhenAskedForAComment(comment);
    Key(Qt::Key_S, Qt::ControlModifier);
    // A slash in a file name would be read as a folder, so the keyword's slash becomes a dash
    // there; the text inside the logs keeps it.
    EXPECT_TRUE(grid()->KeywordLogPath().endsWith(QStringLiteral("/ChangeLogs/beef-veal_keywords_Log.txt")));
    const QByteArray keywordLog = FileBytes(grid()->KeywordLogPath());
    const QByteArray masterLog = FileBytes(grid()->MasterLogPath());
    EXPECT_TRUE(grid()->MasterLogPath().endsWith(QStringLiteral("/ChangeLogs/keywords__Master_Log.txt")));
    EXPECT_TRUE(masterLog.contains("KeyWord: beef/veal\r\n"));
    EXPECT_FALSE(keywordLog.contains("KeyWord:"));
    EXPECT_TRUE(keywordLog.contains(comment.toLatin1() + "\r\n"));
    EXPECT_TRUE(keywordLog.contains("    beef/veal,raw\r\n"));
    // The 14 spaces are the length of the unchanged part "beef/veal,raw," with its last comma: 9 +
    // 1 + 3 + 1. "Ren " is as wide as the four-space indent of the listed descriptions, so the new
    // term stands under the place where the old one began.
    EXPECT_TRUE(masterLog.contains("Ren " + QByteArray(14, ' ') + "sliced [from beef/veal,raw,slices]\r\n"));
    EXPECT_EQ(Text(QStringLiteral("SELECT Comment FROM FDDEditChanges")).size(), 255);
    // A second save appends a second block.
    ASSERT_NO_FATAL_FAILURE(EditCell(2, 9, QStringLiteral("chopped")));
    WhenAskedForAComment(QStringLiteral("again"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(FileBytes(grid()->KeywordLogPath()).startsWith(keywordLog));
    EXPECT_EQ(FileBytes(grid()->KeywordLogPath()).count(QByteArray(49, '=') + "\r\nDate: "), 2);
}

// The same rule with a shorter branch: "apple,raw," has 5 + 1 + 3 + 1 = 10 characters, so 10
// spaces go before the new term.
TEST_F(KeyWordGridEdit, TheRenameLineOfADescriptionBelowItsBranch)
{
    ASSERT_NO_FATAL_FAILURE(Show({{100, "apple,raw"}, {101, "apple,raw,slices"}}, QStringLiteral("apple")));
    ASSERT_NO_FATAL_FAILURE(EditCell(2, 9, QStringLiteral("sliced")));
    WhenAskedForAComment(QStringLiteral("sliced"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(FileBytes(grid()->KeywordLogPath()).contains("Ren " + QByteArray(10, ' ') + "sliced [from apple,raw,slices]\r\n"));
}

TEST_F(KeyWordGridEdit, AFailedSaveRollsBackAndKeepsTheEdits)
{
    // The trigger refuses to move document 101 to another folder, which is how a struck row is
    // stored. The rename of 100 belongs to the same save and has to be undone with it. RAISE is
    // SQLite's own, so the statement goes to the engine directly.
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,a"}, {101, "k,b"}}, QStringLiteral("k"), [](MyDatabase& d) {
        d.RunEngineSql(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF FolderID ON Documents WHEN OLD.ID = 101 "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }));
    ASSERT_NO_FATAL_FAILURE(EditCell(1, 8, QStringLiteral("a2")));
    ASSERT_NO_FATAL_FAILURE(ClickCell(2, 8));
    Key(Qt::Key_F8);
    WhenAskedForAComment(QStringLiteral("will fail"));
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(QStringLiteral("could not be saved")));
    EXPECT_EQ(db->DocName(100), QStringLiteral("k,a"));
    EXPECT_EQ(db->DB()->TransactionDepth(), 0);
    EXPECT_TRUE(grid()->IsChanged());
    EXPECT_EQ(grid()->RowDocName(1), QStringLiteral("k,a2"));
    EXPECT_TRUE(grid()->IsRowDeleted(2));
}

TEST_F(KeyWordGridEdit, WithoutTemplatesNewDescriptionsAreRefusedBeforeAnythingIsWritten)
{
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,a"}}, QStringLiteral("k"), [](MyDatabase& d) {
        // Gives the documents of folder 3 other names, so the save finds no template by name on
        // which to base a new description.
        d.Execute(QStringLiteral("UPDATE Documents SET Name = 'Old ' & Name WHERE FolderID = 3"));
    }));
    ASSERT_NO_FATAL_FAILURE(EditCell(2, 7, QStringLiteral("k")));
    ASSERT_NO_FATAL_FAILURE(EditCell(2, 8, QStringLiteral("new")));
    // No answer to the comment box is prepared: the refusal comes before the box, and so before
    // any write.
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(QStringLiteral("neither")));
    EXPECT_EQ(db->docid(QStringLiteral("k,new")), -1);
    EXPECT_TRUE(grid()->IsChanged());
}

TEST_F(KeyWordGridEdit, LeavingUnsavedChangesAsksAndSavingRebuildsTheTree)
{
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,a"}, {101, "m,b"}}, QStringLiteral("k")));
    ASSERT_NO_FATAL_FAILURE(EditCell(1, 8, QStringLiteral("a2")));
    // Cancel keeps the grid; the tree follows the choice all the same.
    messages.Answer(GlobalX::MsgResult::Cancel);
    QListWidget* list = window->KeyWords()->List();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(messages.Last().text, QStringLiteral("Save changes?"));
    EXPECT_EQ(grid()->BaseKeyWord(), QStringLiteral("k"));
    EXPECT_EQ(grid()->RowDocName(1), QStringLiteral("k,a2"));
    // Closing asks too; Cancel keeps the window open.
    messages.Answer(GlobalX::MsgResult::Cancel);
    window->close();
    EXPECT_TRUE(window->isVisible());
    // Saving rebuilds the tree for the grid's keyword.
    WhenAskedForAComment(QStringLiteral("saved"));
    Key(Qt::Key_S, Qt::ControlModifier);
    // The tree had moved on to m. After the save its first branch is k again, with a2 below it,
    // because it is rebuilt from the grid's keyword and not from the list's choice.
    const QTreeWidgetItem* keyword = window->Tree()->TreeView()->topLevelItem(0)->child(0);
    ASSERT_NE(keyword, nullptr);
    EXPECT_EQ(keyword->text(0), QStringLiteral("k"));
    EXPECT_EQ(keyword->child(0)->text(0), QStringLiteral("a2"));
    // No answers a close without saving.
    ASSERT_NO_FATAL_FAILURE(EditCell(1, 8, QStringLiteral("a3")));
    messages.Answer(GlobalX::MsgResult::No);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(db->DocName(100), QStringLiteral("k,a2"));
}

TEST_F(KeyWordGridEdit, ThePresetsAreTypedIntoTheCellFromTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,a"}}, QStringLiteral("k")));
    ASSERT_NO_FATAL_FAILURE(ClickCell(1, 9));
    // The command opens the cell's editor with the preset in it; the edit still has to be
    // committed with Enter, as typed text does.
    ASSERT_NO_FATAL_FAILURE(Trigger("InsertTextPrep"));
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), KeyWordListGrid::kPreparationPreset);
    ASSERT_NO_FATAL_FAILURE(Commit(editor));
    EXPECT_EQ(cells().TextMatrix(1, 9), KeyWordListGrid::kPreparationPreset);
    EXPECT_EQ(QApplication::clipboard()->text(), KeyWordListGrid::kPreparationPreset);
    QTest::mouseClick(view()->viewport(), Qt::RightButton, {}, view()->CellRect(1, 8).center() - view()->viewport()->pos());
    ASSERT_TRUE(QTest::qWaitFor([this] { return grid()->ContextMenu()->isVisible(); }));
    TestSupport::SaveScreenshot(grid()->ContextMenu(), QStringLiteral("KeyWordListGrid-menu"));
    grid()->ContextMenu()->hide();
}


// ---- Printing --------------------------------------------------------------------------------------

// The printer dialog and the spooler as a test sees them.
class KeyWordGridPrint : public KeyWordGridEdit {
protected:
    // The hooks capture this fixture: the dialog notes what it was asked with and answers confirm,
    // and the spooler keeps the job instead of sending it to a printer. Returning true reports the
    // job as taken.
    void SetUp() override
    {
        KeyWordGridEdit::SetUp();
        Printers::SetPrintDialog([this](QPrinter& printer, QWidget*) {
            ++dialogs;
            docName = printer.docName();
            layout = printer.pageLayout();
            return confirm;
        });
        Printers::SetSpooler([this](const Printers::PrintJob& job) {
            jobs.push_back(job);
            return true;
        });
    }
    // The hooks are emptied first, because they point into this object and would otherwise outlive
    // it.
    void TearDown() override
    {
        Printers::SetSpooler({});
        Printers::SetPrintDialog({});
        KeyWordGridEdit::TearDown();
    }
    // Pages count from 1. The words come from the printout the grid keeps, which is there even
    // when the dialog was cancelled.
    QStringList PrintedWords() const
    {
        QStringList words;
        for (int page = 1; page <= grid()->Printout()->PageCount(); ++page)
            words << grid()->Printout()->PageWords(page);
        return words;
    }

    ScriptedPrinters printers{QStringList{QStringLiteral("Office")}, QStringLiteral("Office")};
    bool confirm = true;
    int dialogs = 0;
    QString docName;
    QPageLayout layout;
    std::vector<Printers::PrintJob> jobs;
};

TEST_F(KeyWordGridPrint, ThePrintIsTitledWithTheKeywordOnPortraitPagesWithItsMargins)
{
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,a,b", "B1"}, {101, "k,c"}}, QStringLiteral("k")));
    ASSERT_NO_FATAL_FAILURE(ClickCell(1, 8));
    Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^k \d\d/\d\d/\d{4} \d\d:\d\d:\d\d$)")).match(docName).hasMatch())
        << docName.toStdString();
    EXPECT_EQ(layout.orientation(), QPageLayout::Portrait);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    // 750 twips at 20 to the point are 37.5 points on each side.
    for (const double margin : {margins.left(), margins.right(), margins.top(), margins.bottom()})
        EXPECT_NEAR(margin, 750 / ReportCanvas::kTwipsPerPoint, 0.01);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, docName);
    // The question and the terms are printed; the hidden columns are not.
    const QStringList words = PrintedWords();
    for (const char* word : {"Question", "B1", "k", "a", "b", "c"})
        EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
    EXPECT_FALSE(words.contains(QStringLiteral("100")));
    EXPECT_FALSE(words.contains(QStringLiteral("MapTo")));
}

TEST_F(KeyWordGridPrint, AfterPrintingTheGridHasItsDescriptionsSpareRowsAndColumnsBack)
{
    struct Case {
        const char* name;
        int32_t cols;
    };
    // Fifteen terms fill columns 7 to 21, so the grid needs 22 columns, counting from 0, against
    // 20 for the short description. The empty name in the list below stands for this one.
    const QString fifteen = QStringLiteral("k,t2,t3,t4,t5,t6,t7,t8,t9,t10,t11,t12,t13,t14,t15");
    for (const Case& c : {Case{"k,a", 20}, Case{"", 22}}) {
        const QString name = *c.name ? QString::fromLatin1(c.name) : fifteen;
        SCOPED_TRACE(name.toStdString());
        ASSERT_NO_FATAL_FAILURE(Show({{100, name.toUtf8().constData()}}, QStringLiteral("k")));
        const int16_t slot = grid()->UndoSlot();
        ASSERT_NO_FATAL_FAILURE(Trigger("Print"));
        EXPECT_EQ(cells().Cols(), c.cols);
        EXPECT_EQ(cells().Rows(), 2 + KeyWordListGrid::kSpareRows);
        EXPECT_EQ(grid()->RowDocName(1), name);
        EXPECT_EQ(grid()->UndoSlot(), slot) << "printing takes no snapshot";
        EXPECT_FALSE(grid()->IsChanged());
        // The printed table ends at the last term in use.
        EXPECT_TRUE(PrintedWords().contains(name.section(QLatin1Char(','), -1)));
        // The next round makes a window of its own, so this one goes first. The pointer is null
        // afterwards, so TearDown does not delete it a second time.
        delete window.data();
    }
    EXPECT_EQ(jobs.size(), 2u);
}

TEST_F(KeyWordGridPrint, CancellingThePrinterDialogPrintsNothing)
{
    confirm = false;
    ASSERT_NO_FATAL_FAILURE(Show({{100, "k,a"}, {101, "k,{b}"}}, QStringLiteral("k")));
    ASSERT_NO_FATAL_FAILURE(Trigger("Print"));
    EXPECT_EQ(dialogs, 1);
    // The pages are laid out before the dialog asks, which is why PrintedWords still has words
    // below while no job reached the spooler.
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(cells().Rows(), 3 + KeyWordListGrid::kSpareRows);
    // A brace is printed as typed (the canvas draws it as a run of its own,
    // beside the rest of the term).
    EXPECT_TRUE(PrintedWords().join(QLatin1Char(' ')).endsWith(QStringLiteral("k { b}")));
}

}  // namespace
