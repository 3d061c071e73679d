// A food of another food database dropped on the food-items grid of a
// document window: its document comes into the open database with what it
// depends on, and the row takes the copy.

#include "DatabaseImportFixture.h"

#include "controls/OLEDragDropObject.h"
#include "documents/OpenDocumentWindow.h"
#include "grid/window/DocumentImportWindow.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

namespace {

// Sends real drag events to a food-items grid and then reads the grid's rows and the database
// tables to see what the drop did. Set-up puts two folders and a menu document into the open
// database; a test opens a document in the window, fills row 1, and drops one food through
// DropFood. The path inside the payload decides the outcome: another database's path brings Soup
// and Stock in as new documents, while the open database's own path adds no document. A document
// has to be open in the window before the drop, because the checks expect its folder to decide
// where the copies go.
constexpr int32_t kGridLunchFolder = 100;
constexpr int32_t kGridDocumentsFolder = 300;
constexpr int32_t kGridShownMenu = 700;

class FoodItemsGridImportTest : public DocModelTest::OpenDocumentWindow<>
{
protected:
    // The registration outlasts a single test, so the matching tear-down clears the opener. The
    // parameterized class below inherits both functions, so its suite registers and clears for
    // itself.
    static void SetUpTestSuite() { ImportFromKalorvaneDatabaseProgressDlg::Register(); }
    static void TearDownTestSuite() { DocumentImportOpener::Set({}); }
    void SetUp() override
    {
        // Runs first because the lines below already use db and window.
        DocModelTest::OpenDocumentWindow<>::SetUp();
        Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, 'Lunch')"), {kGridLunchFolder});
        Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, 'Documents')"), {kGridDocumentsFolder});
        AddDocument(kGridShownMenu, QStringLiteral("Menu"), kGridLunchFolder, 1);
        // The folder rows were inserted by plain SQL, so db is requeried before a test relies on
        // them.
        db->Requery();
        window->show();
    }

    // A source database of the same edition: Soup (500) made of Stock (600).
    static QString SoupSource()
    {
        // Folder 100 here is Soups, while 100 in the open database is Lunch. A folder id carried
        // over unchanged would therefore go unnoticed where Lunch is expected; the template case,
        // which expects 300, would catch it.
        return TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("gridsource"), [](MyDatabase& d) {
            DatabaseImportSupport::AddFolder(d, 100, QStringLiteral("Soups"));
            DatabaseImportSupport::AddDocument(d, 500, QStringLiteral("Soup"), 100);
            DatabaseImportSupport::AddDocument(d, 600, QStringLiteral("Stock"), 100);
            DatabaseImportSupport::AddFood(d, 500, 1, 600);
        });
    }

    GridView* view() { return Grid().FoodItemsGrid(); }
    // Mouse and drop events are sent to the viewport, so the cell's centre is shifted by the
    // viewport's origin within the view: a centre of (50, 30) with the viewport at (1, 1) gives
    // (49, 29).
    QPoint CellCenter(int32_t row, int32_t col)
    {
        return view()->CellRect(row, col).center() - view()->viewport()->geometry().topLeft();
    }
    // The user clicks the row's food cell, then drops there one food of the
    // database at path, as a food list's drag carries it.
    void DropFood(const QString& path, const QString& key, int32_t row)
    {
        const QPoint at = CellCenter(row, FoodItemsModel::kFoodCol);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        OLEDragDropObject payload;
        payload.Setvalue(QString::fromLatin1(OLEDragDropObject::kMarker) + QLatin1Char('\n'));
        payload.Setdbpath(path);
        payload.Add(key);
        // The events keep just a pointer to this object, so it must outlive both sends.
        QMimeData data;
        payload.ToMimeData(data);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view()->viewport(), &enter);
        // A failed assertion leaves DropFood alone; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view()->viewport(), &drop);
        // Delivers whatever the drop handler posted, so that the caller's checks see the finished
        // state.
        QApplication::sendPostedEvents();
    }
    int32_t FolderOf(int32_t id) { return Stored(id, QStringLiteral("FolderID")).toInt(); }
};

// One drop scenario. The name becomes part of the test's name, so it must hold only letters and
// digits; expectedFolder applies to the soup and its ingredient alike.
struct GridImportCase {
    const char* name;
    int32_t shown;             // the document in the window
    bool soupIdTaken;          // the target already has a document 500
    int32_t expectedFolder;
};

class FoodItemsGridImportCases : public FoodItemsGridImportTest,
                                 public ::testing::WithParamInterface<GridImportCase>
{
};

TEST_P(FoodItemsGridImportCases, ADroppedDocumentOfAnotherDatabaseComesWithItsIngredientAndFillsTheRow)
{
    const GridImportCase& c = GetParam();
    // The clash must exist before the drop, since the import picks the soup's id then.
    if (c.soupIdTaken)
        AddDocument(500, QStringLiteral("Taken"), kGridLunchFolder, 1);
    OpenInWindow(c.shown);
    // Row 1 is filled so that row 2 is the first free one; its text must survive the drop.
    Grid().Items().SetText(1, FoodItemsModel::kFoodCol, QStringLiteral("Bread"));
    Grid().Items().SetText(1, FoodItemsModel::kFoodIdCol, QString::number(kGridShownMenu));
    DropFood(SoupSource(), QStringLiteral("500"), 2);

    // The later queries use the id found in the row, so they check the very document the row
    // names. Text that is no number becomes 0 and fails both branches.
    const int32_t soup = Grid().Items().FoodKey(2).toInt();
    // With 500 taken, the new id is checked against a lower bound; otherwise the source's 500 is
    // kept.
    if (c.soupIdTaken)
        EXPECT_GE(soup, 1024);
    else
        EXPECT_EQ(soup, 500);
    EXPECT_EQ(Grid().Items().Food(2), QStringLiteral("Soup"));
    EXPECT_EQ(Grid().Items().Food(1), QStringLiteral("Bread"));
    EXPECT_EQ(Stored(soup, QStringLiteral("Name")).toString(), QStringLiteral("Soup"));
    EXPECT_EQ(FolderOf(soup), c.expectedFolder);
    // The ingredient came along into the same folder, and the soup's row names it.
    EXPECT_EQ(Count(QStringLiteral("Documents"), QStringLiteral("Name='Stock' AND FolderID=?"), {c.expectedFolder}), 1);
    // Stock is looked up by name because its id in the open database is not assumed to be 600.
    EXPECT_EQ(Count(QStringLiteral("DocFoods"), QStringLiteral("Id=? AND FoodID IN (SELECT ID FROM Documents WHERE "
                                                               "Name='Stock')"),
                    {soup}),
              1);
    EXPECT_TRUE(Host().Dirty());
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("FooditemsArrayDropFromAnotherDatabase"));
}

// Menu 700 lies in folder 100, so the first two drops land there. With document 1 shown, the
// copies go to folder 300 instead.
INSTANTIATE_TEST_SUITE_P(
    Drops, FoodItemsGridImportCases,
    ::testing::Values(GridImportCase{"IntoTheShownDocumentsFolder", kGridShownMenu, false, kGridLunchFolder},
                      GridImportCase{"TakenIdGetsAFreshOne", kGridShownMenu, true, kGridLunchFolder},
                      GridImportCase{"FromATemplateIntoDocuments", 1, false, kGridDocumentsFolder}),
    [](const ::testing::TestParamInfo<GridImportCase>& info) { return std::string(info.param.name); });

TEST_F(FoodItemsGridImportTest, AFoodOfTheOpenDatabaseFillsTheRowBelowTheUsedRowsWithoutAnImport)
{
    OpenInWindow(kGridShownMenu);
    Grid().Items().SetText(1, FoodItemsModel::kFoodCol, QStringLiteral("Bread"));
    Grid().Items().SetText(1, FoodItemsModel::kFoodIdCol, QStringLiteral("1"));
    // Counted just before the drop, so an equal count afterwards means that the drop added no
    // document.
    const int32_t documents = Count(QStringLiteral("Documents"));
    // Dropped on row 5, below the one used row: the food goes to row 2.
    DropFood(db->DB()->name(), QStringLiteral("2"), 5);
    EXPECT_EQ(Grid().Items().FoodKey(2), QStringLiteral("2"));
    // The payload carried the key 2 but no name, so this text was looked up from the key.
    EXPECT_EQ(Grid().Items().Food(2), QStringLiteral("Recipe"));
    EXPECT_EQ(Grid().Items().Food(5), QString());
    EXPECT_EQ(Count(QStringLiteral("Documents")), documents);
}

}  // namespace
