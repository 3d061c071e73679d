// The copy of documents between food databases: listing, dependencies, new
// ids, folders, the rewriting of references, and the one transaction.

#include "DatabaseImportFixture.h"

#include "controls/ProgressPane.h"
#include "support/SqliteCli.h"
#include "support/TestEnvironment.h"

#include <QPushButton>

namespace {

using DatabaseImportSupport::AddDocument;
using DatabaseImportSupport::AddFolder;
using DatabaseImportSupport::AddFood;

// Runs the copy without the chooser: ImportFolders takes a source path and the IDs of its folders,
// and afterwards the tests read window, the progress dialog, and made, which maps each source
// folder to the one made in the target. DocIds maps source documents to target documents in the
// order they were listed, so TargetIdOf is how a test finds a copied document whose ID may have
// changed.
class FolderImportTest : public DatabaseImportSupport::DatabaseImportFixture
{
protected:
    int32_t TargetIdOf(int32_t sourceId) const { return window->DocIds().Item(sourceId); }
};

// names are the names of the rows that share ID 500, one row for each; warning is the expected
// main instruction without its closing full stop.
struct DuplicateCase {
    const char* name;
    std::vector<const char*> names;
    const char* warning;
};

class DuplicateListingTest : public DatabaseImportSupport::DatabaseImportFixture,
                             public ::testing::WithParamInterface<DuplicateCase>
{
};

TEST_P(DuplicateListingTest, DuplicateIdsAreWarnedAndLeftOut)
{
    const QString path = Source([](MyDatabase& d) {
        // A Documents table without its key, as a damaged source has it.
        d.Execute(QStringLiteral("DROP TABLE Documents"));
        // Without a key the table takes several rows with the same ID, which the ordinary table
        // would turn away.
        d.Execute(QStringLiteral("CREATE TABLE Documents (ID LONG, Name TEXT(100), FolderID LONG, BasedOnTemplateID LONG, "
                                 "MapTo TEXT(30), TemplateRanking LONG)"));
        // Dropping the table took the template with it. Document 1 is put back by hand, because
        // the rows below are based on it.
        d.Execute(QStringLiteral("INSERT INTO Documents VALUES (1, 'Food', 3, 1, Null, 1)"));
        AddFolder(d, 100, QStringLiteral("Lunch"));
        for (const char* name : GetParam().names)
            d.Execute(QStringLiteral("INSERT INTO Documents VALUES (500, ?, 100, 1, Null, 1)"),
                      QVariantList{QString::fromLatin1(name)});
        // A row with an ID of its own beside the duplicates: it must still be imported, so the
        // warning leaves out document 500 alone and not the folder.
        d.Execute(QStringLiteral("INSERT INTO Documents VALUES (501, 'Soup', 100, 1, Null, 1)"));
    });
    ImportFolders(path, {100});
    ASSERT_GE(messages.Count(), 1);
    // The message routine ends each paragraph with a full stop.
    EXPECT_EQ(messages.Messages().front().mainInstruction, QString::fromLatin1(GetParam().warning) + QLatin1Char('.'));
    EXPECT_EQ(messages.Messages().front().explanation, QStringLiteral("Duplicate records detected."));
    // Folder 100 of the source may have another ID in the target, so it is looked up in made.
    EXPECT_EQ(Column(QStringLiteral("SELECT Name FROM Documents WHERE FolderID=?"), {made.Item(100)}),
              QStringList{QStringLiteral("Soup")});
}

// The wording depends on the rows: one name shared by both is told once, two different names are
// told in alphabetical order, and three rows are told by their number and ID without names.
INSTANTIATE_TEST_SUITE_P(
    Warnings, DuplicateListingTest,
    ::testing::Values(DuplicateCase{"OneName", {"Salad", "Salad"}, "Unable to import document Salad"},
                      DuplicateCase{"TwoNames", {"Pear", "Apple"}, "Unable to import documents: Apple, Pear"},
                      DuplicateCase{"ThreeRows", {"A", "B", "C"}, "Unable to import 3 documents where id=500"}),
    [](const ::testing::TestParamInfo<DuplicateCase>& info) { return std::string(info.param.name); });

TEST_F(FolderImportTest, TemplateOfADocumentIsListedAfterItAndItsFolderIsNotMade)
{
    const QString path = Source([](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Lunch"));
        // Based on template 2, which lies outside the chosen folder and so comes along only
        // because Toast needs it.
        AddDocument(d, 500, QStringLiteral("Toast"), 100, 2);
    });
    ImportFolders(path, {100});
    ASSERT_EQ(window->DocIds().Count(), 2);
    // The chosen folder's document comes first and what it depends on after it; the order of the
    // keys is part of what is tested.
    EXPECT_EQ(window->DocIds().KeyAt(0), 500);
    EXPECT_EQ(window->DocIds().KeyAt(1), 2);
    EXPECT_TRUE(window->TemplateIds().Has(2));
    EXPECT_FALSE(made.Has(DatabaseImportSupport::kTemplatesFolder));
    // A folder made for a name already taken gets a number after it, as "Lunch 1" does in a later
    // test. A second Templates folder would therefore match this pattern, whose * is the Access
    // wildcard.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Folders WHERE Name LIKE 'Templates *'")), 0);
}

TEST_F(FolderImportTest, DependencyOfADependencyIsFollowed)
{
    const QString path = Source([](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Meals"));
        AddFolder(d, 101, QStringLiteral("Parts"));
        AddDocument(d, 500, QStringLiteral("Dinner"), 100);
        AddDocument(d, 600, QStringLiteral("Sauce"), 101);
        AddDocument(d, 700, QStringLiteral("Tomato"), 101);
        // Dinner uses Sauce, and Sauce uses Tomato. Neither part is in the chosen folder, so
        // Tomato is found only if the documents brought along are searched for foods in their
        // turn.
        AddFood(d, 500, 1, 600);
        AddFood(d, 600, 1, 700);
    });
    ImportFolders(path, {100});
    EXPECT_TRUE(window->DocIds().Has(600));
    EXPECT_TRUE(window->DocIds().Has(700));
    // The copied food row must name the target's ID of Tomato, whichever that is, not just repeat
    // the source's number.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FoodID FROM DocFoods WHERE Id=?"), {TargetIdOf(600)}).toInt(), TargetIdOf(700));
}

TEST_F(FolderImportTest, FreeIdIsKeptTakenIdGetsAFreshOneAndAUsedFolderNameANewFolder)
{
    // The target already has a folder named Lunch and a document 501, so one name and one of the
    // two source IDs collide, while 500 is free.
    db->Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (300, 'Lunch')"));
    db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) VALUES (501, 'Taken', 300, 1)"));
    const QString path = Source([](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Lunch"));
        AddDocument(d, 500, QStringLiteral("Soup"), 100);
        AddDocument(d, 501, QStringLiteral("Bread"), 100);
    });
    ImportFolders(path, {100});
    EXPECT_EQ(TargetIdOf(500), 500);
    const int32_t fresh = TargetIdOf(501);
    // A fresh ID starts at 1024 or above, and it must not be one already given to another document
    // of the same run.
    EXPECT_GE(fresh, 1024);
    EXPECT_NE(fresh, TargetIdOf(500));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Documents WHERE ID=?"), {fresh}).toString(), QStringLiteral("Bread"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Documents WHERE ID=501")).toString(), QStringLiteral("Taken"));
    // The folder of the same name is neither reused nor added to; the copy gets "Lunch 1", and the
    // old folder still holds just its own document.
    EXPECT_NE(made.Item(100), 300);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Folders WHERE ID=?"), {made.Item(100)}).toString(),
              QStringLiteral("Lunch 1"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE FolderID=300")), 1);
}

TEST_F(FolderImportTest, PublishedSourceFoodsBecomeDataSourceFoods)
{
    const QString path = Source([](MyDatabase& d) {
        // With a PublishID the source counts as a data source in its own right, and its foods can
        // be referred to as foods of data source 7.
        d.Execute(QStringLiteral("UPDATE Properties SET PublishID=7"));
        AddFolder(d, 100, QStringLiteral("Lunch"));
        AddDocument(d, 500, QStringLiteral("Soup"), 100, 1, QVariant(), QStringLiteral("55"));
        // The source has no document 55 here. The number is the published one, which Soup carries
        // in MapTo.
        AddFood(d, 500, 1, 55);
    });
    ImportFolders(path, {100});
    // The food keeps its number 55 and gains the source's 7, and MapTo turns from "55" into
    // "7:55". The reference goes to the published food and not to a document of the target.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FoodDSId FROM DocFoods WHERE Id=500")).toString(), QStringLiteral("7"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FoodID FROM DocFoods WHERE Id=500")).toInt(), 55);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT MapTo FROM Documents WHERE ID=500")).toString(), QStringLiteral("7:55"));
}

TEST_F(FolderImportTest, UnpublishedSourceFoodsFollowTheirDocumentsNewIds)
{
    // Takes ID 55 in the target, so the source's Stock cannot keep its number and the food row
    // that names it has to be rewritten.
    db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) VALUES (55, 'Taken', 3, 1)"));
    const QString path = Source([](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Lunch"));
        AddDocument(d, 500, QStringLiteral("Soup"), 100);
        AddDocument(d, 55, QStringLiteral("Stock"), 100);
        AddFood(d, 500, 1, 55);
    });
    ImportFolders(path, {100});
    const int32_t stock = TargetIdOf(55);
    EXPECT_GE(stock, 1024);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FoodID FROM DocFoods WHERE Id=500")).toInt(), stock);
    // This source sets no PublishID, so the food stays a document of the target itself and names
    // no data source.
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT FoodDSId FROM DocFoods WHERE Id=500")).isNull());
}

TEST_F(FolderImportTest, BroughtAlongTemplateGetsTheNextFreeHiddenName)
{
    // Both names a hidden copy of Salad would try first are taken: "_Salad" and "_Salad (1)". The
    // next free one is "_Salad (2)".
    db->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) VALUES (40, '_Salad', 3, 1)"));
    db->Execute(
        QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) VALUES (41, '_Salad (1)', 3, 1)"));
    const QString path = Source([](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Lunch"));
        AddDocument(d, 30, QStringLiteral("Salad"), 3);
        // Salad is not in the chosen folder; it comes along because Green salad is based on it.
        AddDocument(d, 500, QStringLiteral("Green salad"), 100, 30);
    });
    ImportFolders(path, {100});
    const int32_t copy = TargetIdOf(30);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM Documents WHERE ID=?"), {copy}).toString(), QStringLiteral("_Salad (2)"));
    // The template goes into the target's own folder 3, and the document that needs it is pointed
    // to the copy's ID, not to 30.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FolderID FROM Documents WHERE ID=?"), {copy}).toInt(), 3);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT BasedOnTemplateID FROM Documents WHERE ID=500")).toInt(), copy);
}

// The shipped sample's "Documents" into a new database of the standard
// template: the diet history brings its template along, checklist and all.
TEST_F(FolderImportTest, ABroughtAlongTemplateKeepsItsChecklist)
{
    constexpr int32_t kDocumentsFolder = 102;
    constexpr int32_t kDietHistory = TestSupport::kLastDietTemplateId;
    const QString sample = QStringLiteral(KV_BINARY_DIR "/Databases/Sample.kvb");
    // Each node is joined into one string, so that a single column compares the whole tree: ID,
    // level, parent and name in sequence. Nz puts a dash for a node without a parent, where a NULL
    // would read as an empty gap.
    const QString checklist = QStringLiteral("SELECT NodeID & ' ' & [level] & ' ' & Nz(ParentNodeID, '-') & ' ' & Name "
                                             "FROM DocChecklistNodesC WHERE DocID=? ORDER BY SeqNo");
    QStringList shipped;
    {
        // Read and closed in a block of its own, so the sample is no longer open here when
        // ImportFolders opens it.
        const auto source = OpenSource(sample);
        const auto rs = source->OpenRecordset(checklist, DAOConst::dbOpenSnapshot, false, {kDietHistory});
        for (; !rs->IsEOF(); rs->MoveNext())
            shipped << rs->FieldValue(0).toString();
        rs->CloseRS();
        source->CloseDB();
    }
    // Two empty lists would compare equal, so the test first makes sure that the sample has a
    // checklist worth comparing.
    ASSERT_GT(shipped.size(), 10);
    ImportFolders(sample, {kDocumentsFolder});
    const int32_t copy = TargetIdOf(kDietHistory);
    ASSERT_NE(copy, 0);
    ASSERT_NE(copy, kDietHistory) << "the target's own diet history keeps its id";
    // The nodes must be found under the copy's new ID, in the same order and with the same
    // parents.
    EXPECT_EQ(Column(checklist, {copy}), shipped);
    EXPECT_EQ(Column(checklist, {kDietHistory}), shipped) << "the target's own checklist stays";
}

TEST_F(FolderImportTest, CopyKeepsARankingSetsANullOneAndStartsUnpublished)
{
    const QString path = Source([](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Lunch"));
        // The last argument is the ranking: 3 is kept as it is, while the NULL of the next
        // document becomes 1 in the copy.
        AddDocument(d, 500, QStringLiteral("Soup"), 100, 1, 3);
        AddDocument(d, 501, QStringLiteral("Bread"), 100, 1, QVariant());
    });
    ImportFolders(path, {100});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TemplateRanking FROM Documents WHERE ID=500")).toInt(), 3);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT TemplateRanking FROM Documents WHERE ID=501")).toInt(), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID IN (500,501) AND (IsPublished OR "
                                   "IsIncrementalPublish)")),
              0);
}

// documents counts everything the run lists, the shared template included; throughList says
// whether that many are expected to be read by a list of their IDs.
struct IdListCase {
    const char* name;
    int documents;
    bool throughList;
};

class IdListTest : public DatabaseImportSupport::DatabaseImportFixture, public ::testing::WithParamInterface<IdListCase>
{
};

TEST_P(IdListTest, FewDocumentsAreReadThroughAnIdList)
{
    const int documents = GetParam().documents;
    const QString path = Source([documents](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Lunch"));
        // The template is listed too, so the folder holds one document fewer.
        for (int i = 0; i < documents - 1; ++i) {
            AddDocument(d, 500 + i, QStringLiteral("Dish ") + QString::number(i), 100);
            AddFood(d, 500 + i, 1, 1, 9);
        }
        // A document with a food row outside the chosen folder. Read without a list, the rows must
        // still be held to the listed documents, and this one must not slip in.
        AddDocument(d, 900, QStringLiteral("Elsewhere"), 3);
        AddFood(d, 900, 1, 1, 9);
    });
    ImportFolders(path, {100});
    ASSERT_EQ(window->DocIds().Count(), documents);
    // An empty IdList means that the run did not go through a list.
    EXPECT_EQ(window->IdList().isEmpty(), !GetParam().throughList);
    // A list of n IDs has n - 1 commas: 18 for nineteen documents.
    if (GetParam().throughList)
        EXPECT_EQ(window->IdList().count(QLatin1Char(',')), documents - 1);
    // One food row for each dish and none for the template, so 18 rows for nineteen documents and
    // 19 for twenty.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Id>=500 AND Id<900")), documents - 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE Name='Elsewhere'")), 0);
}

// The two sizes lie on either side of the limit: nineteen documents still go through the list,
// twenty no longer do.
INSTANTIATE_TEST_SUITE_P(Sizes, IdListTest,
                         ::testing::Values(IdListCase{"Nineteen", 19, true}, IdListCase{"Twenty", 20, false}),
                         [](const ::testing::TestParamInfo<IdListCase>& info) { return std::string(info.param.name); });

TEST_F(FolderImportTest, CancelDuringTheFoodRowsRollsBackEveryRowOfTheRun)
{
    const QString path = Source([](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Lunch"));
        AddDocument(d, 500, QStringLiteral("Soup"), 100);
        AddFood(d, 500, 1, 3, 9);
        AddFood(d, 500, 2, 4, 9);
        d.Execute(QStringLiteral("INSERT INTO DocNutrients (ID, Nutrient, [Value]) VALUES (500, 3, 1.5)"));
    });
    // The target comes with documents of its own, so a rollback is proved by the same count as
    // before and not by an empty table.
    const int documentsBefore = Count(QStringLiteral("SELECT COUNT(*) FROM Documents"));
    ImportFolders(path, {100}, [](ImportFromKalorvaneDatabaseProgressDlg& w) {
        // The observer is set before the copy starts and is called with the number of the pass at
        // work. Waiting for pass 5 puts the click in the middle of the food rows, when there is
        // already something to roll back.
        w.SetRowObserver([&w](int pass) {
            // The button is clicked only while it is not hidden, so a later call in the same pass
            // does not click a button that has gone.
            if (pass == 5 && !w.CancelCmd()->isHidden()) {
                TestSupport::SaveScreenshot(&w, QStringLiteral("ImportFromKalorvaneDatabaseProgressDlg"));
                QTest::mouseClick(w.CancelCmd(), Qt::LeftButton);
            }
        });
    });
    EXPECT_FALSE(window->Copied());
    EXPECT_FALSE(window->isVisible());
    // Documents, nutrient values and food rows are stored in one transaction, so a cancel in the
    // last of these takes back the others too.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents")), documentsBefore);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocNutrients WHERE ID=500")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Id=500")), 0);
    // The folder made before the copy stays.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Folders WHERE ID=?"), {made.Item(100)}), 1);
}

TEST_F(FolderImportTest, DocumentWithoutTemplateIsWarnedAndItsRowsStayBehind)
{
    const QString path = Source([](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Lunch"));
        // The empty QVariant leaves the template NULL, which is what keeps this document from
        // being copied.
        AddDocument(d, 500, QStringLiteral("Orphan"), 100, QVariant());
        AddFood(d, 500, 1, 3, 9);
    });
    // By the time the warning shows the import has ended: another program
    // reads the file then, free at once, and finds no such document.
    const QString target = db->DB()->name();
    // Being empty also marks that the file has not been read yet, so just the first message
    // triggers a reading. The answer "0" is not empty and ends it.
    QString fileWhenWarned;
    // Runs while the message is up, from another process. With a timeout of 0 that process does
    // not wait for a lock, so an import still holding the file would give something other than "0"
    // below.
    messages.onShow = [&](const ScriptedMessages::Shown&) {
        if (fileWhenWarned.isEmpty())
            fileWhenWarned = TestSupport::SqliteCli(
                target,
                QStringLiteral("SELECT COUNT(*) FROM Documents WHERE Name='Orphan'"),
                {QStringLiteral("-cmd"), QStringLiteral(".timeout 0")});
    };
    ImportFolders(path, {100});
    EXPECT_EQ(messages.Messages().front().text, QStringLiteral("Unable to import Orphan."));
    EXPECT_EQ(fileWhenWarned, QStringLiteral("0"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE Name='Orphan'")), 0);
    // The food row of Orphan must stay behind with it; copied alone, it would belong to no
    // document.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Id=500")), 0);
}

TEST_F(FolderImportTest, SourceLackingATableIsRefusedBeforeAnythingIsWritten)
{
    const QString path = Source([](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Lunch"));
        AddDocument(d, 500, QStringLiteral("Soup"), 100);
        // One table the copy needs is taken away, while the folder and its document are in order.
        d.Execute(QStringLiteral("DROP TABLE DocGoals"));
    });
    // Folders are made before the copy and outlast its rollback, as the cancel test shows. An
    // unchanged count therefore means that the source was checked before the first folder was
    // made.
    const int foldersBefore = Count(QStringLiteral("SELECT COUNT(*) FROM Folders"));
    ImportFolders(path, {100});
    EXPECT_EQ(Shown(), QStringLiteral("Unable to import data. The database 'Source' lacks the table DocGoals. Nothing was imported."));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Folders")), foldersBefore);
}

TEST_F(FolderImportTest, FailedCopyRollsBackAndNamesTableAndDocument)
{
    // A note longer than the target's field cannot be stored.
    db->DB()->Execute(QStringLiteral("DROP TABLE DocTabs"));
    // The target's field takes 2 characters and the source's 20, so the 13 characters of "Much too
    // long" can be stored in the source and fail in the copy.
    db->DB()->Execute(QStringLiteral("CREATE TABLE DocTabs (ID LONG, TabName TEXT(2))"));
    const QString path = Source([](MyDatabase& d) {
        AddFolder(d, 100, QStringLiteral("Lunch"));
        AddDocument(d, 500, QStringLiteral("Soup"), 100);
        d.Execute(QStringLiteral("DROP TABLE DocTabs"));
        d.Execute(QStringLiteral("CREATE TABLE DocTabs (ID LONG, TabName TEXT(20))"));
        d.Execute(QStringLiteral("INSERT INTO DocTabs VALUES (500, 'Much too long')"));
    });
    ImportFolders(path, {100});
    EXPECT_FALSE(window->Copied());
    // The document itself would have fitted; it goes because the failure in DocTabs rolls back the
    // whole run.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE ID=500")), 0);
    // The message gives the document's ID in the source, which is the one the user can look up
    // there.
    EXPECT_TRUE(Shown().contains(QStringLiteral("The copy stopped in the table DocTabs at the source document 500.")))
        << Shown().toStdString();
    EXPECT_TRUE(Shown().endsWith(QStringLiteral("Nothing of the copy was stored. The folders made before the copy stay in "
                                                "the database.")))
        << Shown().toStdString();
}

TEST_F(FolderImportTest, ProgressPaneEndsWithEveryTaskDone)
{
    const QString path = Source([](MyDatabase& d) { AddFolder(d, 100, QStringLiteral("Lunch")); });
    // No folder is handed over, so nothing is listed. A run with nothing to copy must still reach
    // its end and count as copied, not as cancelled or failed.
    ImportFolders(path, {});
    EXPECT_EQ(window->DocIds().Count(), 0);
    EXPECT_TRUE(window->Copied());
}

}  // namespace
