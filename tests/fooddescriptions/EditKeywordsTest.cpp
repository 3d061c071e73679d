// The keyword editor: the keyword list, the keyword grid as it loads a
// keyword's descriptions, and the window that joins them with the
// description tree and the reference list, driven with the mouse.

#include "FDDFixture.h"

#include "core/GlobalX.h"
#include "fooddescriptions/EditKeywordsFrm.h"
#include "fooddescriptions/FDDTermTree.h"
#include "fooddescriptions/FDDTreeview.h"
#include "fooddescriptions/KeyWordList.h"
#include "fooddescriptions/KeyWordListGrid.h"
#include "platform/GridView.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

using namespace FDDTest;

// Builds a small keyword database with OpenWith, then either tests a single control on it or opens
// the whole editor with ShowWindow and works it by mouse. Helpers that assert end only themselves
// on failure, so the tests wrap them in ASSERT_NO_FATAL_FAILURE to stop as well.
class EditKeywordsTest : public FDDDatabaseTest {
protected:
    void TearDown() override
    {
        // The window goes before the base class teardown runs. The QPointer is null when a test
        // never opened a window or has deleted it already, and deleting null does nothing.
        delete window.data();
        FDDDatabaseTest::TearDown();
    }
    // The names are added first, the first of them as document 100. The extra documents that tests
    // add through more beside such names use ids from 200 on, which keeps them clear of these.
    void OpenWith(const QStringList& names, const std::function<void(MyDatabase&)>& more = {})
    {
        ASSERT_NO_FATAL_FAILURE(Open(MakeFDD(QStringLiteral("keywords.kvb"), [&](MyDatabase& d) {
            AddDocs(d, names);
            if (more)
                more(d);
        })));
    }
    void ShowWindow()
    {
        window = new EditKeywordsFrm(&owner);
        window->SetDB(db);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    QStringList Items(const QListWidget* list) const
    {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
    // The item is scrolled into view first, since a click on a rectangle outside the viewport
    // would miss it. The keyword must match exactly and once, and the last check confirms that the
    // click really chose it.
    void ChooseKeyword(const QString& keyword)
    {
        QListWidget* list = window->KeyWords()->List();
        const QList<QListWidgetItem*> found = list->findItems(keyword, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << keyword.toStdString();
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        ASSERT_EQ(window->KeyWords()->value(), keyword);
    }

    QWidget owner;
    QPointer<EditKeywordsFrm> window;
};

// ---- The keyword list ------------------------------------------------------------------------

TEST_F(EditKeywordsTest, TheKeywordsAreTheFirstTermsEachOnceAsFirstWritten)
{
    // What counts is the text before the first comma: "Apple,raw" and "apple,raw,sliced" give one
    // entry in the spelling that came first, ",empty keyword" gives an empty one, and ".hidden,x"
    // gives none.
    ASSERT_NO_FATAL_FAILURE(OpenWith({"Apple,raw", "apple,raw,sliced", "Banana", ".hidden,x", ",empty keyword"},
                                     [](MyDatabase& d) {
                                         // Documents in the _Archived folder and in folder 2 add
                                         // no keyword, while fig, in the kDropped folder, still
                                         // does.
                                         d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (40, '_Archived')"));
                                         AddDoc(d, {200, QStringLiteral("cherry,parked"), 40});
                                         AddDoc(d, {201, QStringLiteral("date,deleted"), 2});
                                         AddDoc(d, {202, QStringLiteral("fig,dropped"), kDropped});
                                     }));
    KeyWordList list;
    EXPECT_EQ(list.value(), QString());
    list.SetDB(db);
    EXPECT_EQ(Items(list.List()), (QStringList{"", "Apple", "Banana", "fig"}));
    EXPECT_EQ(list.value(), QString());
}

TEST_F(EditKeywordsTest, SetCapsAsksNamingTheDatabaseAndKeepsTheListAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith({"apple,raw", "banana"}));
    KeyWordList list;
    list.SetDB(db);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    messages.Answer(GlobalX::MsgResult::No);
    QTest::mouseClick(list.SetCapsCmd(), Qt::LeftButton);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(db->databasepath()));
    EXPECT_EQ(Names(kFoods), (QStringList{"apple,raw", "banana"}));
    messages.Answer(GlobalX::MsgResult::Yes);
    QTest::mouseClick(list.SetCapsCmd(), Qt::LeftButton);
    EXPECT_EQ(Names(kFoods), (QStringList{"Apple,Raw", "Banana"}));
    // Yes capitalises the terms in the database, but the list isn't read again, so it goes on
    // showing the keywords as they were loaded.
    EXPECT_EQ(Items(list.List()), (QStringList{"apple", "banana"}));
}

// ---- The keyword grid as it loads ----------------------------------------------------------------

class KeyWordGridTest : public EditKeywordsTest {
protected:
    // Every load makes a new grid, so a test can load two keywords without one leaving traces in
    // the other. A reference from Cells belongs to the grid of that load and must not be kept past
    // the next.
    void Load(const QString& keyword)
    {
        grid = std::make_unique<KeyWordListGrid>();
        grid->SetDB(db);
        grid->SetBaseKeyWord(keyword);
    }
    GridModel& Cells() { return grid->Grid()->Grid(); }
    std::unique_ptr<KeyWordListGrid> grid;
};

TEST_F(KeyWordGridTest, AKeywordWithoutDescriptionsGivesTheHeaderAndTheSpareRows)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith({"bread,white"}));
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("rice")));
    // Without a match the grid still gets its header and the empty spare rows, and nothing counts
    // as changed. IsHeaderFixed is false here and true once a description is loaded.
    EXPECT_EQ(Cells().Rows(), 1 + KeyWordListGrid::kSpareRows);
    EXPECT_FALSE(grid->IsHeaderFixed());
    EXPECT_EQ(Cells().Cols(), 20);
    EXPECT_EQ(Cells().TextMatrix(0, 7), QStringLiteral("Quick List"));
    EXPECT_EQ(Cells().TextMatrix(0, 8), QStringLiteral("questions..."));
    EXPECT_FALSE(grid->IsChanged());
}

TEST_F(KeyWordGridTest, TheKeywordItselfAndItsBranchesAreShownInNameOrder)
{
    // Matching ignores case, so "k,a" belongs to K, but it needs the whole first term: "Kx,y"
    // stays out. The descriptions in the folders _Superceded, 2 and 3 stay out as well.
    ASSERT_NO_FATAL_FAILURE(OpenWith({"K,x", "K", "Kx,y", "k,a"}, [](MyDatabase& d) {
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (41, '_Superceded')"));
        AddDoc(d, {200, QStringLiteral("K,parked"), 41});
        AddDoc(d, {201, QStringLiteral("K,deleted"), 2});
        AddDoc(d, {202, QStringLiteral("K,template"), 3});
    }));
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("K")));
    ASSERT_TRUE(grid->IsHeaderFixed());
    QStringList names;
    for (int32_t row = 1; row < Cells().Rows() && grid->RowDocId(row) != -1; ++row)
        names << grid->RowDocName(row);
    EXPECT_EQ(names, (QStringList{"K", "k,a", "K,x"}));
    EXPECT_EQ(Cells().Rows(), 4 + KeyWordListGrid::kSpareRows);
    // The row's document and its name as loaded sit in the hidden columns.
    EXPECT_EQ(grid->RowDocId(3), 100);
    // Document 100 was the first one added but comes third by name, so a mix-up of row order and
    // insertion order would show here.
    EXPECT_EQ(grid->GetCellText(3, KeyWordListGrid::kDocIdCol), QStringLiteral("100"));
    EXPECT_EQ(grid->GetCellText(3, KeyWordListGrid::kLoadedNameCol), QStringLiteral("K,x"));
    EXPECT_TRUE(Cells().ColHidden(1));
    EXPECT_TRUE(Cells().ColHidden(5));
    EXPECT_FALSE(Cells().ColHidden(6));
    EXPECT_EQ(Cells().TextMatrix(0, 6), QStringLiteral("Question"));
    EXPECT_TRUE(Cells().Cell(GridModel::CellProperty::FontBold, 1, 7).toBool());
    EXPECT_EQ(grid->RowDocId(10), -1);
}

TEST_F(KeyWordGridTest, AKeywordHoldingAQuoteOrAPatternCharacterLoadsAsItIs)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith({"o'brien,cake", "b*d,white", "bread,white"}));
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("o'brien")));
    EXPECT_EQ(grid->RowDocName(1), QStringLiteral("o'brien,cake"));
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("b*d")));
    EXPECT_EQ(grid->RowDocName(1), QStringLiteral("b*d,white"));
    // Read as a pattern, b*d would also take in "bread,white". The -1 in row 2 shows that it
    // didn't.
    EXPECT_EQ(grid->RowDocId(2), -1);
}

TEST_F(KeyWordGridTest, TheColumnsWidenForLongDescriptions)
{
    QStringList twenty{"k"};
    for (int i = 1; i < 20; ++i)
        twenty << QStringLiteral("t%1").arg(i);
    ASSERT_NO_FATAL_FAILURE(OpenWith({twenty.join(QLatin1Char(',')), "m,a,b"}));
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("k")));
    // Terms start at column 7, so 20 of them need 7 + 20 = 27 columns. The three terms of "m"
    // would need just 10, but the grid keeps 20.
    EXPECT_EQ(Cells().Cols(), 27);
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("m")));
    EXPECT_EQ(Cells().Cols(), 20);
}

TEST_F(KeyWordGridTest, TheNameComesBackFromTheCellsAndAnEmptyTermDropsOut)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith({"bread, white,toasted", "bread,,rye", "bread,white,toasted", "bread,white,x"}));
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("bread")));
    EXPECT_EQ(grid->RowDocName(1), QStringLiteral("bread, white,toasted"));
    // The space after the comma is part of the term and is kept, so the name is put together again
    // unchanged.
    EXPECT_EQ(grid->GetCellText(1, 8), QStringLiteral(" white"));
    // The empty term loads an empty cell, and the row then reads as renamed.
    EXPECT_EQ(grid->GetCellText(2, 8), QString());
    EXPECT_EQ(grid->RowDocName(2), QStringLiteral("bread,rye"));
    EXPECT_NE(grid->RowDocName(2), grid->GetCellText(2, KeyWordListGrid::kLoadedNameCol));
    // The terms it shares with the row above read as blanks in the logs.
    EXPECT_EQ(grid->RowDisplayName(4), QStringLiteral("            x"));
    // A shared term and its comma become as many blanks. Row 4 shares "bread,white," with row 3,
    // 12 characters; row 3 shares just "bread," with row 2, 6 characters.
    EXPECT_EQ(grid->RowDisplayName(3), QStringLiteral("      white,toasted"));
}

TEST_F(KeyWordGridTest, TheInformationBoxKeepsItsHeightAndTheGridTakesTheRest)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith({"bread,white"}));
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("bread")));
    QWidget* frame = grid->findChild<QWidget*>(QStringLiteral("bframe"));
    ASSERT_NE(frame, nullptr);
    const int frameHeight = frame->height();
    grid->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
    struct Case {
        int height, gridHeight, frameTop;
    };
    // In the second case the widget is half as high as the box. The grid shrinks to 0 and the box
    // starts at the top with its full height, so its lower half is cut off.
    for (const Case& c : {Case{400, 400 - frameHeight, 400 - frameHeight}, Case{frameHeight / 2, 0, 0}}) {
        grid->resize(500, c.height);
        QApplication::processEvents();
        EXPECT_EQ(grid->Grid()->geometry(), QRect(0, 0, 500, c.gridHeight)) << c.height;
        EXPECT_EQ(frame->geometry(), QRect(0, c.frameTop, 500, frameHeight)) << c.height;
        EXPECT_EQ(grid->sbox()->geometry(), QRect(QPoint(0, 0), frame->size())) << c.height;
    }
}

TEST_F(KeyWordGridTest, CellsMoveLeftFromATermAndRightFromTheSecondTerm)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith({"bread,white,toasted"}));
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("bread")));
    // Column 7 holds the keyword, so inserting there is refused, while column 8 takes an empty
    // cell and pushes "white" to column 9.
    grid->InsertCell(1, 7);
    EXPECT_EQ(grid->RowDocName(1), QStringLiteral("bread,white,toasted")) << "never before the keyword";
    grid->InsertCell(1, 8);
    EXPECT_EQ(grid->GetCellText(1, 8), QString());
    EXPECT_EQ(grid->GetCellText(1, 9), QStringLiteral("white"));
    grid->DeleteCell(1, 8);
    // Column 6 lies before the terms, and deleting there changes nothing. Column 7 can be deleted
    // though not inserted at: the name then begins with "white". The row stays tied to document
    // 100 even so.
    grid->DeleteCell(1, 6);
    EXPECT_EQ(grid->RowDocName(1), QStringLiteral("bread,white,toasted"));
    grid->DeleteCell(1, 7);
    EXPECT_EQ(grid->RowDocName(1), QStringLiteral("white,toasted"));
    EXPECT_EQ(grid->RowSourceDocId(1), 100);
    EXPECT_EQ(grid->RowSourceDocId(5), -1);
}

// ---- The window ------------------------------------------------------------------------------------

TEST_F(EditKeywordsTest, ChoosingAKeywordLoadsTheGridTheTreeAndTheReferenceNames)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith({"apple,raw", "apple,raw,sliced", "bread,white", "bread,rye"}, [](MyDatabase& d) {
        d.Execute(QStringLiteral("CREATE TABLE VollarnDocuments (Id LONG, Name TEXT(255), FolderId LONG)"));
        const auto add = [&d](int32_t id, const char* name, int32_t folder) {
            d.Execute(QStringLiteral("INSERT INTO VollarnDocuments (Id, Name, FolderId) VALUES (?, ?, ?)"),
                      {id, QString::fromLatin1(name), folder});
        };
        // The keyword must begin a word: "toffee apple" is found, "crabapple,raw" isn't.
        // "apple,elsewhere" is left out for its folder 5. Duplicates aren't removed, so "pie,
        // apple,baked" is listed twice.
        add(1, "apple,green", EditKeywordsFrm::kReferenceFolder);
        add(2, "pie, apple,baked", EditKeywordsFrm::kReferenceFolder);
        add(3, "toffee apple", EditKeywordsFrm::kReferenceFolder);
        add(4, "apple,elsewhere", 5);
        add(5, "crabapple,raw", EditKeywordsFrm::kReferenceFolder);
    }));
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Edit Keywords"));
    EXPECT_EQ(Items(window->KeyWords()->List()), (QStringList{"apple", "bread"}));
    EXPECT_EQ(window->KeyWordGrid()->Grid()->Grid().Rows(), 0);
    ASSERT_NO_FATAL_FAILURE(ChooseKeyword(QStringLiteral("apple")));
    EXPECT_EQ(window->KeyWordGrid()->BaseKeyWord(), QStringLiteral("apple"));
    EXPECT_EQ(window->KeyWordGrid()->RowDocName(2), QStringLiteral("apple,raw,sliced"));
    const QTreeWidgetItem* keyword = window->Tree()->TreeView()->topLevelItem(0)->child(0);
    ASSERT_NE(keyword, nullptr);
    EXPECT_EQ(keyword->text(0), QStringLiteral("apple"));
    EXPECT_EQ(Items(window->RefList()), (QStringList{"apple,green", "pie, apple,baked", "pie, apple,baked", "toffee apple"}));
    TestSupport::SaveScreenshot(window, QStringLiteral("EditKeywordsFrm"));
    // No reference name holds "bread", so this checks that the names found for apple are cleared
    // and not left standing.
    ASSERT_NO_FATAL_FAILURE(ChooseKeyword(QStringLiteral("bread")));
    EXPECT_EQ(window->KeyWordGrid()->RowDocName(1), QStringLiteral("bread,rye"));
    EXPECT_TRUE(Items(window->RefList()).isEmpty());
    // A key that moves to another keyword chooses it too.
    QTest::keyClick(window->KeyWords()->List(), Qt::Key_Up);
    EXPECT_EQ(window->KeyWordGrid()->BaseKeyWord(), QStringLiteral("apple"));
}

TEST_F(EditKeywordsTest, WithoutTheReferenceTableTheGridAndTheTreeStillLoad)
{
    // No reference table is created here. That leaves the reference list empty and must not keep
    // the grid and the tree from loading.
    ASSERT_NO_FATAL_FAILURE(OpenWith({"apple,raw"}));
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    ASSERT_NO_FATAL_FAILURE(ChooseKeyword(QStringLiteral("apple")));
    EXPECT_EQ(window->KeyWordGrid()->RowDocName(1), QStringLiteral("apple,raw"));
    EXPECT_EQ(window->Tree()->TreeView()->topLevelItemCount(), 1);
    EXPECT_EQ(window->RefList()->count(), 0);
}

TEST_F(EditKeywordsTest, TheInformationBoxDescribesTheCurrentRow)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith({}, [](MyDatabase& d) {
        // Inserted by hand, as the row needs a SourceID2: T7 links it to the name 'Apple, raw' in
        // the second table. No BasedOnTemplateID is given, and the brackets after "based on" stay
        // empty.
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType, SourceID2) "
                                 "VALUES (100, 'apple,raw', 5, 1, 'T7')"));
        d.Execute(QStringLiteral("CREATE TABLE DocumentsFromTernelOriginal (Name TEXT(255), SourceID2 TEXT(20))"));
        d.Execute(QStringLiteral("INSERT INTO DocumentsFromTernelOriginal (Name, SourceID2) VALUES ('Apple, raw', 'T7')"));
    }));
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    ASSERT_NO_FATAL_FAILURE(ChooseKeyword(QStringLiteral("apple")));
    GridView* view = window->KeyWordGrid()->Grid();
    // CellRect counts from the view's corner and the click from the viewport's, so the viewport's
    // position is taken off.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->CellRect(1, 8).center() - view->viewport()->pos());
    EXPECT_EQ(window->KeyWordGrid()->sbox()->toPlainText().remove(QLatin1Char('\r')),
              QStringLiteral("APPLE,RAW\n    orig name: apple,raw [100]\n    based on:  []\n    ternel food: Apple, raw;  [T7]"));
}

TEST_F(EditKeywordsTest, EveryColumnOfTermsIsWideEnoughToReadATermTypedIntoIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith({"apple,raw"}));
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    ASSERT_NO_FATAL_FAILURE(ChooseKeyword(QStringLiteral("apple")));
    GridView* view = window->KeyWordGrid()->Grid();
    // Measured in the grid's own font, so the least width follows the font of the machine.
    const int term = QFontMetrics(view->font()).horizontalAdvance(QStringLiteral("with sugar"));
    // "apple,raw" fills columns 7 and 8. The check makes sure the loop also reaches empty columns
    // after them, where a new term would be typed.
    ASSERT_GT(view->Grid().Cols(), KeyWordListGrid::kKeywordCol + 5);
    for (int32_t col = KeyWordListGrid::kKeywordCol; col < view->Grid().Cols(); ++col)
        EXPECT_GE(view->CellRect(1, col).width(), term) << "column " << col;
}

TEST_F(EditKeywordsTest, TheLayoutKeepsTheListsAndTheTreeAndNeverGoesNegative)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith({"apple,raw"}));
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    window->resize(900, 600);
    QApplication::processEvents();
    // The keyword list is 143 wide, or as wide as its buttons need to show
    // their captions ("set caps") in the font.
    const int keywords = std::max(143, window->KeyWords()->minimumWidth());
    EXPECT_EQ(window->KeyWords()->width(), keywords);
    for (const QPushButton* button : window->KeyWords()->findChildren<QPushButton*>())
        EXPECT_LE(button->x() + button->sizeHint().width(), window->KeyWords()->width())
            << button->text().toStdString();
    EXPECT_EQ(window->RefList()->width(), 228);
    EXPECT_EQ(window->Tree()->height(), 215);
    // With the keyword list at 143 this is 900 - 143 - 228 = 529. At a width of 300 the same sum
    // gives -71, so the grid is held at 0.
    EXPECT_EQ(window->KeyWordGrid()->width(), 900 - keywords - 228);
    EXPECT_EQ(window->KeyWordGrid()->height(), 600 - 215);
    window->resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(window->KeyWordGrid()->width(), 0);
    EXPECT_EQ(window->Tree()->width(), 0);
}

}  // namespace

namespace {

TEST_F(EditKeywordsTest, TheWindowReopensAtTheSizeItWasClosedAt)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith({"apple,raw"}));
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    window->resize(700, 450);
    QApplication::processEvents();
    window->close();
    // Deleted before the second window is made, which then takes its size from what closing stored
    // and not from a live window. The QPointer turns null, so the teardown doesn't delete it
    // again.
    delete window.data();
    EditKeywordsFrm again(&owner);
    EXPECT_EQ(again.size(), QSize(700, 450));
}

}  // namespace
