// The import of one document with what it depends on into one folder.

#include "DatabaseImportFixture.h"

#include "core/WER.h"
#include "support/TestEnvironment.h"

namespace {

using DatabaseImportSupport::AddDocument;
using DatabaseImportSupport::AddFolder;
using DatabaseImportSupport::AddFood;

// Imports single documents from a small source database into folder 300 and checks which ids and
// folders they end up with. Each test builds its source with a lambda, ImportOne opens it, runs
// ImportDoc and closes it, and the test then reads the receiving database. The window stays in a
// member after the call, so that its map from source ids to new ids can still be asked.
class ImportDocTest : public DatabaseImportSupport::DatabaseImportFixture
{
protected:
    void SetUp() override
    {
        DatabaseImportFixture::SetUp();
        db->Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (300, 'Documents')"));
    }
    // A new window is made for each call, so the id map of an earlier import cannot mix with this
    // one.
    int32_t ImportOne(const QString& path, int32_t docid, int32_t folderid)
    {
        window = std::make_unique<ImportFromKalorvaneDatabaseProgressDlg>();
        const auto source = OpenSource(path);
        const int32_t id = window->ImportDoc(nullptr, *db, source, docid, folderid);
        source->CloseDB();
        return id;
    }
};

TEST_F(ImportDocTest, DocumentWhoseIdIsFreeKeepsIt)
{
    const QString path = Source([](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Lunch"));
        AddDocument(d, 500, QStringLiteral("Soup"), 100);
    });
    EXPECT_EQ(ImportOne(path, 500, 300), 500);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FolderID FROM Documents WHERE ID=500")).toInt(), 300);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ImportDocTest, RecipeBringsItsIngredientsIntoTheSameFolder)
{
    // Id 600 is occupied before the import, so Stock has to move to a new id while Leek can keep
    // 601. The food rows of Soup must follow: the first points to the new id, the second still to
    // 601.
    db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) VALUES (600, 'Taken', 300, 1)"));
    const QString path = Source([](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Lunch"));
        AddFolder(d, 101, QStringLiteral("Basics"));
        AddDocument(d, 500, QStringLiteral("Soup"), 100, 2);
        AddDocument(d, 600, QStringLiteral("Stock"), 101);
        AddDocument(d, 601, QStringLiteral("Leek"), 101);
        AddFood(d, 500, 1, 600);
        AddFood(d, 500, 2, 601);
    });
    const int32_t soup = ImportOne(path, 500, 300);
    EXPECT_EQ(soup, 500);
    // The map is asked with the id from the source and gives the id in the receiving database.
    const int32_t stock = window->DocIds().Item(600);
    // The exact new id is left open; the test only asks that it is 1024 or more.
    EXPECT_GE(stock, 1024);
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM Documents WHERE FolderID=300 ORDER BY Name")),
              (QStringList{QStringLiteral("Leek"), QStringLiteral("Soup"), QStringLiteral("Stock"), QStringLiteral("Taken")}));
    EXPECT_EQ(Column(QStringLiteral("SELECT FoodID FROM DocFoods WHERE Id=500 ORDER BY SeqNo")),
              (QStringList{QString::number(stock), QStringLiteral("601")}));
    // The template came along with the templates, not into the folder.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FolderID FROM Documents WHERE ID=?"), {window->DocIds().Item(2)}).toInt(), 3);
    // The folders of the ingredients are not made.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Folders WHERE Name IN ('Lunch','Basics')")), 0);
}

TEST_F(ImportDocTest, NoFolderIsRefused)
{
    const QString path = Source([](MyDatabase& d) { AddDocument(d, 500, QStringLiteral("Soup"), 3); });
    // A folder id of -1 is met with a fatal report, which arrives here as an exception. The
    // signature tells that it was this refusal and not another failure, and the count shows that
    // nothing was written before it.
    EXPECT_THROW(ImportOne(path, 500, -1), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-IFD939283"))) << WER::Signature().toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID=500")), 0);
}

}  // namespace
