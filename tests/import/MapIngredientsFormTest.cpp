// The Map Ingredients/Foods To Foods tool as the user works it: the list of
// ingredients, the keys of the "Calc" and "Maps to Food" columns, the food
// list laid over a cell, the find box, and the ingredients in use by a
// neighbouring client database.

#include "import/MapIngredientsForm.h"

#include "controls/DBCC.h"
#include "controls/DBCCToolOpeners.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/WER.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "foodlists/FoodList.h"
#include "foodlists/FoodList2.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ModalWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Works the mapping window with clicks and key presses, and compares what its grid shows with the
// CalcMethod and MapTo that Documents holds. A test fills a copy of the template through
// OpenDatabase, after which Open builds the form on dbcc and shows it. Small helpers translate
// grid rows, counted from 1 below a header, into cells, names and letters. Stored queries the
// database afresh, so a change that reached the grid alone is caught. Food searches finish some
// time after the typing, so tests wait for the filter before they use the list.
constexpr int32_t kIngredientsFolder = 20;
constexpr int32_t kFoodsFolder = 21;
// OpenDatabase writes 20, 21 and 500 as plain numbers in its SQL, so a change to one of these
// constants has to be made there too.
constexpr int32_t kFlour = 500;

class MapIngredientsFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        // Makes the food list known to the form. TearDown takes it back through FoodSelectionList
        // with an empty registration, so that it does not carry over into other tests.
        FoodList2::Register();
    }
    void TearDown() override
    {
        // An error caught inside the application would not fail a check by itself, so the recorded
        // state is looked at here, before the steps below reset the runtime.
        if (WER::Terminating() || !WER::Signature().isEmpty())
            ADD_FAILURE() << "ended: " << WER::Signature().toStdString() << " "
                          << Err::Current().description.toStdString();
        // The form was given dbcc by Init, so it goes before the database is closed.
        form.reset();
        dbcc.Setdatabasepath(QString());
        FoodSelectionList::Register({});
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    // Ingredients made by the synchronisation and the foods they may be
    // mapped to.
    void OpenDatabase(const std::function<void(MyDatabase&)>& ingredients)
    {
        // The two folders and the foods go in before the test's own ingredients, and the file is
        // complete before dbcc opens it.
        path = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("mapping"), [&](MyDatabase& f) {
            f.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (20, 'Ingredients'), (21, 'Foods')"));
            f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon, "
                                     "CalcMethod) VALUES (500, 'Flour, plain', 21, 1, 1, 1, 0), "
                                     "(501, 'Sugar, white', 21, 1, 1, 1, 0)"));
            ingredients(f);
        });
        dbcc.Setdatabasepath(path);
        ASSERT_FALSE(dbcc.iserror());
    }
    // Method and food are variants so that a test can store Null. Left out, mapTo is Null, which
    // together with method 1 makes an ingredient that counts as mapped by its letter but is still
    // listed as unmapped.
    static void AddIngredient(MyDatabase& f, int32_t id, const QString& name, const QVariant& method,
                              const QVariant& mapTo = QVariant(), int32_t folder = kIngredientsFolder)
    {
        f.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, CalcMethod, "
                                 "MapTo) VALUES (?, ?, ?, 1, 1, ?, ?)"),
                  {id, name, folder, method, mapTo});
    }
    // The window as the database control opens it, shown.
    void Open(bool onlyUnmapped = true)
    {
        form = std::make_unique<MapIngredientsForm>();
        // The box starts ticked, so only the other state needs setting. That is done before Init,
        // so the first fill already goes by it.
        if (!onlyUnmapped)
            form->ShowNotMappedIngredientsToggle()->setChecked(false);
        form->Init(dbcc);
        form->show();
        // Clicks are aimed at positions in the laid-out view, so the window has to be on screen
        // before a test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    GridModel& Grid() { return form->Grid(); }
    // The grid counts its header as row 0 and its columns from 1, while the Qt model leaves the
    // header out and counts both from 0. Row 3, column 2 of the grid is therefore index(2, 1).
    QRect Cell(int32_t row, int32_t col)
    {
        GridView* view = form->Ingredients();
        return view->visualRect(view->model()->index(row - 1, col - 1));
    }
    void ClickCell(int32_t row, int32_t col)
    {
        // Scrolls the cell into view first, as a click outside the visible part would miss it. The
        // click goes to the viewport because that is the widget in which a Qt item view takes its
        // mouse events.
        Grid().ShowCell(row, col);
        QTest::mouseClick(form->Ingredients()->viewport(), Qt::LeftButton, {}, Cell(row, col).center());
    }
    int32_t RowOf(const QString& name)
    {
        // Rows() includes the header, so names run from 1 to Rows() - 1. The match is exact, and
        // -1 serves the tests as proof that an ingredient is not listed.
        for (int32_t r = 1; r < Grid().Rows(); ++r)
            if (Grid().TextMatrix(r, MapIngredientsForm::kColName) == name)
                return r;
        return -1;
    }
    // Gives method and food as one text: "1/500" is mapped to food 500, "3/Null" is unknown,
    // "2/Null" is zero. Null is spelled out so that it cannot be mistaken for 0 or an empty text.
    QString Stored(int32_t id)
    {
        const auto rs = dbcc.DB()->OpenRecordset(QStringLiteral("SELECT CalcMethod, MapTo FROM Documents WHERE ID=?"),
                                                 DAOConst::dbOpenSnapshot, false, {id});
        const QVariant method = rs->FValue(QStringLiteral("CalcMethod"));
        const QVariant mapTo = rs->FValue(QStringLiteral("MapTo"));
        rs->CloseRS();
        return (method.isNull() ? QStringLiteral("Null") : method.toString()) + QLatin1Char('/') +
               (mapTo.isNull() ? QStringLiteral("Null") : mapTo.toString());
    }
    QString Letter(int32_t row) { return Grid().TextMatrix(row, MapIngredientsForm::kColCalc); }
    QString FoodCell(int32_t row) { return Grid().TextMatrix(row, MapIngredientsForm::kColFood); }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    DBCC dbcc;
    QString path;
    std::unique_ptr<MapIngredientsForm> form;
};

TEST_F(MapIngredientsFormTest, TheGridGrowsWhileFillingAndTheLabelShowsThePosition)
{
    OpenDatabase([](MyDatabase& f) {
        // The numbers are padded to three digits, so sorting by name keeps them in counting order:
        // 002 comes before 010.
        for (int32_t i = 0; i < 150; ++i)
            AddIngredient(f, 1000 + i, QStringLiteral("Ingredient %1").arg(i, 3, 10, QLatin1Char('0')), 1);
    });
    // Built here and not through Open, because the observer has to be in place before Init fills
    // the grid.
    form = std::make_unique<MapIngredientsForm>();
    QList<int32_t> grown;
    form->SetGrowObserver([&grown](int32_t rows) { grown << rows; });
    form->Init(dbcc);
    form->show();
    // Growth comes in a block and not row by row: one step to 200 rows holds the 150 ingredients,
    // and the spare rows are cut off afterwards, leaving 150 and the header.
    EXPECT_EQ(grown, QList<int32_t>{200});
    EXPECT_EQ(Grid().Rows(), 151);
    ClickCell(3, MapIngredientsForm::kColFood);
    EXPECT_EQ(Grid().Row(), 3);
    // The label counts ingredients without the header, so the total is 150 although the grid has
    // 151 rows.
    EXPECT_EQ(form->Info()->text(), QStringLiteral(" 3 of 150."));
    EXPECT_EQ(Grid().TextMatrix(0, MapIngredientsForm::kColName), QStringLiteral("Ingredient"));
    EXPECT_EQ(Grid().TextMatrix(0, MapIngredientsForm::kColCalc), QStringLiteral("Calc"));
    EXPECT_EQ(Grid().TextMatrix(0, MapIngredientsForm::kColFood), QStringLiteral("Maps to Food"));
    EXPECT_TRUE(Grid().ColHidden(MapIngredientsForm::kColId));
    EXPECT_TRUE(Grid().ColHidden(MapIngredientsForm::kColMapTo));
    EXPECT_FALSE(form->FoodsX()->isVisible()) << "the first food search list sits hidden on the window";
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Map Ingredients/Foods To Foods"));
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("MapIngredientsForm"));
}

TEST_F(MapIngredientsFormTest, WhatTheRowsShowOfTheMethodAndTheMappedFood)
{
    // The last three have method 3, which would list them in both passes; what keeps them out is
    // the name of the first two and the folder of the third.
    OpenDatabase([](MyDatabase& f) {
        AddIngredient(f, 1001, QStringLiteral("Beef mince"), QVariant());
        AddIngredient(f, 1002, QStringLiteral("Butter"), 1, QStringLiteral("777"));
        AddIngredient(f, 1003, QStringLiteral("Flour"), 1, QString::number(kFlour));
        AddIngredient(f, 1004, QStringLiteral("Water"), 2);
        AddIngredient(f, 1005, QStringLiteral("Yeast"), 3);
        AddIngredient(f, 1006, QStringLiteral("Egg"), 0);
        AddIngredient(f, 1007, QStringLiteral(":hidden"), 3);
        AddIngredient(f, 1008, QStringLiteral("Salt,;fine"), 3);
        AddIngredient(f, 1009, QStringLiteral("Elsewhere"), 3, QVariant(), kFoodsFolder);
    });
    struct Case {
        const char* name;
        const char* letter;
        const char* food;
        bool unmapped;  // listed while "Show Unmapped Items Only" is ticked
    };
    // The letter follows CalcMethod: Null and 1 give M, 2 gives 0, 3 gives U and 0 gives I. Being
    // unmapped is more than the letter. Beef mince shows M but has no MapTo, so it is listed;
    // Butter shows M with 777 stored and is not, though that food does not exist; Water has no
    // food, yet its 0 counts as settled.
    const Case cases[] = {
        {"Beef mince", "M", "", true},       // a method not set reads as mapped
        {"Butter", "M", "", false},          // mapped to a food that was deleted
        {"Flour", "M", "Flour, plain", false},
        {"Water", "0", "", false},
        {"Yeast", "U", "", true},
        {"Egg", "I", "", true},
    };
    for (const bool onlyUnmapped : {false, true}) {
        // Replaces the form of the pass before, so each pass starts from a first fill.
        Open(onlyUnmapped);
        int listed = 0;
        for (const Case& c : cases) {
            const int32_t row = RowOf(QString::fromLatin1(c.name));
            if (onlyUnmapped && !c.unmapped) {
                EXPECT_EQ(row, -1) << c.name;
                continue;
            }
            ++listed;
            ASSERT_NE(row, -1) << c.name;
            EXPECT_EQ(Letter(row), QString::fromLatin1(c.letter)) << c.name;
            EXPECT_EQ(FoodCell(row), QString::fromLatin1(c.food)) << c.name;
        }
        // With the header this makes 7 rows in the full pass and 4 in the unmapped one, so an
        // ingredient listed by mistake is caught without being named.
        EXPECT_EQ(Grid().Rows(), listed + 1) << "no name of a colon or a comma and semicolon, nothing elsewhere";
    }
}

TEST_F(MapIngredientsFormTest, TheCalcColumnTakesZeroAndUOnlyAndDeleteThereDoesNothing)
{
    OpenDatabase([](MyDatabase& f) { AddIngredient(f, 1001, QStringLiteral("Beef mince"), 1, QString::number(kFlour)); });
    // The ingredient has a food, so it would not be in the grid with the box ticked.
    Open(false);
    ClickCell(1, MapIngredientsForm::kColCalc);
    ASSERT_EQ(Grid().Col(), MapIngredientsForm::kColCalc);
    // The order matters. The three keys that must change nothing come first, while 1/500 is still
    // there to be lost; then U stores 3 and clears the food, and 0 goes from there to 2.
    const struct {
        Qt::Key key;
        const char* text;
        const char* stored;
        const char* letter;
    } keys[] = {
        {Qt::Key_M, "M", "1/500", "M"},
        {Qt::Key_I, "i", "1/500", "M"},
        {Qt::Key_Delete, "", "1/500", "M"},
        {Qt::Key_U, "u", "3/Null", "U"},
        {Qt::Key_0, "0", "2/Null", "0"},
    };
    for (const auto& k : keys) {
        QTest::keyClick(form->Ingredients(), k.key, Qt::NoModifier);
        EXPECT_EQ(Stored(1001), QString::fromLatin1(k.stored)) << k.text;
        EXPECT_EQ(Letter(1), QString::fromLatin1(k.letter)) << k.text;
    }
    EXPECT_EQ(FoodCell(1), QString()) << "no food once the method is not mapped";
    // Keys in this column take effect in place, without the chooser that the food column opens.
    EXPECT_FALSE(form->EditBox()->isVisible());
}

// One walk down three rows, in which each step starts on the row the step before moved to: Apple
// becomes unknown, Bread flour gets a food and Cream is passed by.
TEST_F(MapIngredientsFormTest, EnterInTheChooserStoresTheFoodOrUnknownAndMovesOn)
{
    OpenDatabase([](MyDatabase& f) {
        AddIngredient(f, 1001, QStringLiteral("Apple"), 1);
        AddIngredient(f, 1002, QStringLiteral("Bread flour"), 1);
        AddIngredient(f, 1003, QStringLiteral("Cream"), 1);
    });
    Open();
    // A character typed in "Maps to Food" opens the chooser with it.
    ClickCell(1, MapIngredientsForm::kColFood);
    QTest::keyClick(form->Ingredients(), Qt::Key_X, Qt::NoModifier);
    ASSERT_TRUE(form->EditBox()->isVisible());
    ASSERT_TRUE(form->Foods()->isVisible());
    EXPECT_EQ(form->EditBox()->text(), QStringLiteral("x"));
    ASSERT_EQ(form->Foods()->ListIndex(), 0) << "the list's header row";
    // The header is the current row of the list, so there is no food to take. Enter then stores
    // unknown and turns 1/Null into 3/Null.
    QTest::keyClick(form->EditBox(), Qt::Key_Return);
    EXPECT_EQ(Stored(1001), QStringLiteral("3/Null"));
    EXPECT_EQ(Letter(1), QStringLiteral("U"));
    EXPECT_EQ(FoodCell(1), QString());
    EXPECT_EQ(Grid().Row(), 2) << "the chooser goes on to the next row";
    EXPECT_TRUE(form->EditBox()->isVisible());

    // The next row's name is searched by itself; Down picks the first food.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Foods()->ListCount() > 1 && form->Foods()->IsFilterComplete(); },
                                10000));
    EXPECT_EQ(form->Foods()->Filter(), QStringLiteral("Bread flour"));
    // The new text starts another search. The wait asks for a finished filter and for more than
    // the header in the list, since Down on an empty list would have no food to pick.
    form->EditBox()->setText(QStringLiteral("plain"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Foods()->IsFilterComplete() && form->Foods()->ListCount() > 1; },
                                10000));
    TestSupport::SaveScreenshot(form.get(), QStringLiteral("MapIngredientsFormChooser"));
    // Down is sent to the edit box and moves the list from its header to the first food, so the
    // user can pick without leaving the box.
    QTest::keyClick(form->EditBox(), Qt::Key_Down);
    ASSERT_EQ(form->Foods()->foodid(), QString::number(kFlour));
    QTest::keyClick(form->EditBox(), Qt::Key_Return);
    EXPECT_EQ(Stored(1002), QStringLiteral("1/500"));
    EXPECT_EQ(FoodCell(2), QStringLiteral("Flour, plain"));
    EXPECT_EQ(Letter(2), QStringLiteral("M"));

    // Shift+Enter stores nothing and moves on; Escape closes the chooser.
    ASSERT_EQ(Grid().Row(), 3);
    // Cream was made with method 1 and no food, so finding 1/Null afterwards proves that nothing
    // was written.
    QTest::keyClick(form->EditBox(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Stored(1003), QStringLiteral("1/Null"));
    QTest::keyClick(form->EditBox(), Qt::Key_Escape);
    EXPECT_FALSE(form->EditBox()->isVisible());
    EXPECT_FALSE(form->Foods()->isVisible());

    // Delete in "Maps to Food" unmaps the row.
    ClickCell(2, MapIngredientsForm::kColFood);
    // Unlike in "Calc", Delete has an effect in this column: it clears the food and sets the
    // method to unknown, from 1/500 to 3/Null.
    QTest::keyClick(form->Ingredients(), Qt::Key_Delete);
    EXPECT_EQ(Stored(1002), QStringLiteral("3/Null"));
    EXPECT_EQ(Letter(2), QStringLiteral("U"));
    EXPECT_EQ(FoodCell(2), QString());
}

TEST_F(MapIngredientsFormTest, AClickOnAFoodMapsTheRowAndOpensTheChooserOnTheNext)
{
    OpenDatabase([](MyDatabase& f) {
        AddIngredient(f, 1001, QStringLiteral("Plain flour"), 1);
        AddIngredient(f, 1002, QStringLiteral("Sugar"), 1);
    });
    Open();
    ClickCell(1, MapIngredientsForm::kColFood);
    QTest::keyClick(form->Ingredients(), Qt::Key_F2);
    ASSERT_TRUE(form->EditBox()->isVisible());
    EXPECT_EQ(form->EditBox()->text(), QStringLiteral("Plain flour")) << "F2 starts from the ingredient's name";
    form->EditBox()->setText(QStringLiteral("plain"));
    FoodList2* foods = form->Foods();
    // The count includes the header, so more than 2 means that at least two entries were found.
    ASSERT_TRUE(QTest::qWaitFor([&] { return foods->IsFilterComplete() && foods->ListCount() > 2; }, 10000));
    // The list's header row stores nothing.
    GridView* list = foods->Foods();
    // Goes by the food's key, so the order in which the search lists its results does not matter.
    // A food that is not found gives -1, which the check below turns into a failure.
    const auto rowOf = [&](const QString& key) {
        for (int32_t r = 1; r < list->Grid().Rows(); ++r)
            if (list->Grid().TextMatrix(r, FoodList2::kColKey) == key)
                return r;
        return -1;
    };
    const int32_t flourRow = rowOf(QString::number(kFlour));
    ASSERT_GT(flourRow, 0);
    // The row is scrolled into view and then clicked with the same shift by one between grid and
    // model as in Cell.
    list->Grid().ShowCell(flourRow, FoodList2::kColName);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(flourRow - 1, FoodList2::kColName - 1)).center());
    // The click is enough to store the food; no Enter follows it.
    EXPECT_EQ(Stored(1001), QStringLiteral("1/500"));
    EXPECT_EQ(FoodCell(1), QStringLiteral("Flour, plain"));
    EXPECT_EQ(Grid().Row(), 2);
    EXPECT_TRUE(form->EditBox()->isVisible()) << "the chooser opens on the next row";
}

TEST_F(MapIngredientsFormTest, TheFindBoxGoesToTheFirstNameFromWhatIsTyped)
{
    OpenDatabase([](MyDatabase& f) {
        AddIngredient(f, 1001, QStringLiteral("Apple"), 1);
        AddIngredient(f, 1002, QStringLiteral("Banana"), 1);
        AddIngredient(f, 1003, QStringLiteral("Cherry"), 1);
    });
    Open();
    QTest::keyClicks(form->FindBox(), QStringLiteral("ba"));
    EXPECT_EQ(Grid().Row(), 2);
    EXPECT_TRUE(form->FindBox()->hasFocus());
    // "baz" sorts after Banana and before Cherry, so the search lands on Cherry although that name
    // does not begin with it.
    QTest::keyClicks(form->FindBox(), QStringLiteral("z"));
    EXPECT_EQ(Grid().Row(), 3) << "the first name past what is typed";
    // An empty text sorts before the names, which brings the grid back to its first row.
    form->FindBox()->clear();
    EXPECT_EQ(Grid().Row(), 1);
}

TEST_F(MapIngredientsFormTest, TheClientDatabaseMarksTheIngredientsInUseByTheirExactNames)
{
    OpenDatabase([](MyDatabase& f) {
        AddIngredient(f, 1001, QStringLiteral("Apple"), 1);
        AddIngredient(f, 1002, QStringLiteral("Banana"), 1);
        AddIngredient(f, 1003, QStringLiteral("Cherry"), 1);
        // Document 501 uses Banana, the one ingredient in use within the food database itself.
        f.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodID, FoodName, Qty) VALUES "
                                 "(501, 0, 1002, 'Banana', '1 g')"));
    });
    const auto listed = [this] {
        QStringList names;
        for (int32_t r = 1; r < Grid().Rows(); ++r)
            names << Grid().TextMatrix(r, MapIngredientsForm::kColName);
        return names;
    };
    // Without a client database, an ingredient is in use where a food item
    // of this database names it.
    Open();
    // Ticking the box fills the list again by itself. The later steps change a file outside the
    // form, so they need the refresh button.
    QTest::mouseClick(form->ShowInUseIngredientsToggle(), Qt::LeftButton);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Banana")});

    // The form is not told this path: it finds the client database by its name in the food
    // database's folder.
    const QString client = QFileInfo(path).absolutePath() + QStringLiteral("/quarl.mdb");
    DAODBEngine::CreateDatabase(client);
    auto d = DAODBEngine::OpenDatabase(client, false, false, false, true, true);
    d->Execute(QStringLiteral("CREATE TABLE DocFoods (Id LONG, FoodName TEXT(255))"));
    // Apple matches, "cherry" differs from Cherry in its first letter, and the Null name has to be
    // passed over. Banana is missing on purpose: it drops out of the list, which shows that the
    // client's names replace the database's own and are not added to them.
    d->Execute(QStringLiteral("INSERT INTO DocFoods VALUES (1, 'Apple'), (2, 'cherry'), (3, NULL)"));
    d->CloseDB();
    QTest::mouseClick(form->RefreshCmd(), Qt::LeftButton);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Apple")}) << "letter case counts";

    // A client database that does not open is told, and the list fills as
    // without one.
    QFile::remove(client);
    {
        // The inner block ends the file's life before the refresh, so the text is written out and
        // the file closed when the form tries to open it.
        QFile broken(client);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a database");
    }
    QTest::mouseClick(form->RefreshCmd(), Qt::LeftButton);
    // The count covers the whole test, so it also shows that the steps before, without a client
    // and with a good one, raised no message.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(QStringLiteral("quarl.mdb")));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Banana")});
}

TEST_F(MapIngredientsFormTest, StrExtract2CutsAtTheFirstDelimiter)
{
    struct Case {
        const char* text;
        const char* delimiters;
        const char* returned;
        const char* left;
    };
    // The call returns what stands before the first delimiter and leaves the rest in its argument.
    // Just one delimiter is dropped, so "Flour, plain" leaves " plain" with its blank. Without a
    // delimiter the whole text is returned and nothing is left; a delimiter in front gives an
    // empty result. The text keeps its case while the delimiters do not, so "x" cuts at X but not
    // at x.
    const Case cases[] = {
        {"Flour, plain", " ,", "Flour", " plain"},
        {"Flour plain", " ,", "Flour", "plain"},
        {"Flour", " ,", "Flour", ""},
        {"", " ,", "", ""},
        {"(raw) apple", " ()", "", "raw) apple"},
        {"aXb", "x", "a", "b"},
        {"axb", "x", "axb", ""},  // the delimiters are upper-cased first
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, because the call shortens the text it is given.
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(MapIngredientsForm::Str_Extract2(text, QString::fromLatin1(c.delimiters)),
                  QString::fromLatin1(c.returned))
            << c.text;
        EXPECT_EQ(text, QString::fromLatin1(c.left)) << c.text;
    }
}

TEST_F(MapIngredientsFormTest, TheDatabaseControlOpensTheWindowAndClosingKeepsItsPlace)
{
    OpenDatabase([](MyDatabase& f) { AddIngredient(f, 1001, QStringLiteral("Apple"), 1); });
    MapIngredientsForm::Register();
    bool shown = false;
    // Set up before the window is opened, because MapIngredients holds the test until the window
    // closes. The click on the close button in here is what lets it return.
    TestSupport::WhenShown<MapIngredientsForm>([&](MapIngredientsForm& w) {
        shown = true;
        EXPECT_EQ(w.Grid().Rows(), 2);
        w.move(40, 30);
        QTest::mouseClick(w.CloseCmd(), Qt::LeftButton);
    });
    dbcc.MapIngredients();
    // TearDown does not take this registration back, so it is emptied here.
    DBCCToolOpeners::IngredientMappingOpener::Set({});
    EXPECT_TRUE(shown);
    EXPECT_EQ(messages.Count(), 0);
}

}  // namespace
