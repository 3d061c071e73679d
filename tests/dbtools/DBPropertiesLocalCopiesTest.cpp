// "Create local copies now...": each data-source food that documents use gets
// a document of the open database mapped to it, and the rows that named the
// food are repointed to that document; a second run finds the copies again.

#include "DBPropertiesFixture.h"

#include "dbtools/DBPropertiesDlgV7.h"

#include "controls/ProgressBarEx.h"
#include "core/GlobalX.h"

#include <QPushButton>
#include <QTabBar>

using namespace DBPropertiesTestSupport;

namespace {

constexpr int32_t kRecipes = 10;
// The checks below name this folder as the literal 50 in their SQL, so the constant and those
// statements must change together.
constexpr int32_t kLocalFoods = 50;
// OpenWith inserts no folder with this id. A document placed in it counts as deleted, and that
// decides whether its foods get copies.
constexpr int32_t kDeletedItems = 2;

// Data source 12 with foods 345 to 347 is installed for each test. A test that converts calls
// OpenWith first, which leaves the local copies page in front, and then RunCommand; the outcome is
// read back from the database with Stored.
class DBPropertiesLocalCopiesTest : public DBPropertiesTest
{
protected:
    void SetUp() override
    {
        DBPropertiesTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(InstallFoods(12, QStringLiteral("Bakery foods"),
                                             {{345, QStringLiteral("Baker's yeast")}, {346, QStringLiteral("Rye flour")},
                                              {347, QStringLiteral("Caraway seed")}}));
    }
    // The database with its folders, "Apple pie" in Recipes and whatever
    // rows fill adds; the local copies go to "Local foods" from "Recipe".
    void OpenWith(const std::function<void(MyDatabase&)>& fill)
    {
        ASSERT_NO_FATAL_FAILURE(Open([&](MyDatabase& db) {
            db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, 'Recipes'), (?, 'Local foods')"), QVariantList{kRecipes, kLocalFoods});
            AddDocument(db, 20, QStringLiteral("Apple pie"), kRecipes);
            db.Execute(QStringLiteral("UPDATE Properties SET DefaultLocalDocFolder=?, DefaultLocalDocTemplate=2"), QVariantList{kLocalFoods});
            // fill runs last, so the rows it adds can refer to document 20 and to both folders.
            fill(db);
        }));
        ASSERT_NO_FATAL_FAILURE(Show());
        // RunCommand expects the button to be visible, and Qt hides the widgets of a tab page that
        // is not the current one.
        ClickTab(DBPropertiesDlg::LocalCopiesPage);
        ASSERT_TRUE(dialog->CreateLocalDocsFromFoodsCmd()->isEnabled());
    }
    static void AddDocument(MyDatabase& db, int32_t id, const QString& name, int32_t folder)
    {
        db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                  "VALUES (?, ?, ?, 2, 1)"), QVariantList{id, name, folder});
    }
    static void AddRow(MyDatabase& db, int32_t docId, int32_t seqNo, int32_t dataSource, int32_t food,
                       const QString& name)
    {
        // The values are bound in column order, which differs from the parameter order: AddRow(db,
        // 20, 1, 12, 345, ...) stores FoodID 345 and FoodDSID 12.
        db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, FoodID, FoodDSID, Qty) "
                                  "VALUES (?, ?, ?, ?, ?, '10 g')"), QVariantList{docId, seqNo, name, food, dataSource});
    }
    // Runs the command as the user does and answers its question.
    std::string RunCommand()
    {
        // Old messages go first so that the count below covers this run alone. The answer must be
        // given before the click, because mouseClick returns only after the command's handler has
        // run.
        messages.Clear();
        messages.Answer(GlobalX::MsgResult::Yes);
        EXPECT_TRUE(dialog->CreateLocalDocsFromFoodsCmd()->isEnabled());
        EXPECT_TRUE(dialog->CreateLocalDocsFromFoodsCmd()->isVisible());
        QTest::mouseClick(dialog->CreateLocalDocsFromFoodsCmd(), Qt::LeftButton);
        // One message is the question and the other the result; callers compare the returned text
        // with the result.
        EXPECT_EQ(messages.Count(), 2);
        EXPECT_TRUE(dialog->Tabs()->tabBar()->isEnabled()) << "the dialog is unlocked";
        return Shown();
    }
};

TEST_F(DBPropertiesLocalCopiesTest, NoDataSourceFoodInUseNeedsNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith([](MyDatabase&) {}));
    EXPECT_EQ(RunCommand(), "No ingredients need to be converted.");
    EXPECT_EQ(dialog->ProgressBar()->Max(), 1) << "a bar of no steps is drawn as one";
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE FolderID=50")), QStringLiteral("0"));
}

TEST_F(DBPropertiesLocalCopiesTest, OnePairMakesOneMappedDocumentAndRepointsEveryRowOfIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith([](MyDatabase& db) {
        // The pair 12:345 stands in rows 20/1, 20/2 and 21/1, while 12:346 stands only in 21/2, a
        // row of a deleted document. One document is therefore expected, with three rows repointed
        // and one left alone.
        AddRow(db, 20, 1, 12, 345, QStringLiteral("Baker's yeast"));
        AddRow(db, 20, 2, 12, 345, QStringLiteral("Baker's yeast"));
        // A deleted document's row of a copied pair is repointed too.
        AddDocument(db, 21, QStringLiteral("Old loaf"), kDeletedItems);
        AddRow(db, 21, 1, 12, 345, QStringLiteral("Baker's yeast"));
        // A pair used only in deleted documents gets no copy.
        AddRow(db, 21, 2, 12, 346, QStringLiteral("Rye flour"));
    }));
    EXPECT_EQ(RunCommand(), "Conversion complete. 1 document created.");
    const QString copy =
        Stored(QStringLiteral("SELECT ID, Name, MapTo, CalcMethod FROM Documents WHERE FolderID=50"));
    // The new document's id is not known beforehand, so it is cut from the result: the part before
    // the first bar is the id, and the rest is name, mapping and calculation method.
    const QString id = copy.section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(copy.section(QLatin1Char('|'), 1), QStringLiteral("Baker's yeast *|12:345|1"));
    // A repointed row holds the document's id in FoodID and null in FoodDSID; ifnull spells the
    // null out so that it can't be mistaken for empty text. Row 21/2 keeps 346 and 12.
    EXPECT_EQ(Stored(QStringLiteral("SELECT Id, SeqNo, FoodID, ifnull(FoodDSID, 'null'), FoodName FROM DocFoods "
                                    "WHERE FoodName IS NOT NULL ORDER BY Id, SeqNo")),
              QStringLiteral("20|1|%1|null|Baker's yeast *\n20|2|%1|null|Baker's yeast *\n"
                             "21|1|%1|null|Baker's yeast *\n21|2|346|12|Rye flour")
                  .arg(id));
    TestSupport::SaveScreenshot(dialog.get(), QStringLiteral("DBPropertiesDlg-local-copies"));

    // The second run finds the copy by folder, name and mapping.
    ASSERT_NO_FATAL_FAILURE(control.Execute(
        QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, FoodID, FoodDSID) VALUES (20, 3, 'x', 345, 12)")));
    // The message speaks of documents to be made, not of rows: the new row 20/3 is still repointed
    // to the copy that exists, as the last check shows.
    EXPECT_EQ(RunCommand(), "No ingredients need to be converted.");
    EXPECT_EQ(Stored(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE FolderID=50")), QStringLiteral("1"));
    EXPECT_EQ(Stored(QStringLiteral("SELECT FoodID FROM DocFoods WHERE Id=20 AND SeqNo=3")), id);
}

TEST_F(DBPropertiesLocalCopiesTest, TwoPairsMakeTwoDocuments)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith([](MyDatabase& db) {
        AddRow(db, 20, 1, 12, 346, QStringLiteral("Rye flour"));
        AddRow(db, 20, 2, 12, 347, QStringLiteral("Caraway seed"));
    }));
    EXPECT_EQ(RunCommand(), "Conversion complete. 2 documents created.");
    // Sorting by name keeps the check independent of the order in which the copies are made.
    EXPECT_EQ(Stored(QStringLiteral("SELECT Name FROM Documents WHERE FolderID=50 ORDER BY Name")),
              QStringLiteral("Caraway seed *\nRye flour *"));
}

TEST_F(DBPropertiesLocalCopiesTest, FoodsOfDeletedDocumentsGetCopiesOnlyInTheSecondLayout)
{
    for (bool secondLayout : {false, true}) {
        SCOPED_TRACE(secondLayout);
        ASSERT_NO_FATAL_FAILURE(OpenWith([](MyDatabase& db) {
            AddDocument(db, 21, QStringLiteral("Old loaf"), kDeletedItems);
            AddRow(db, 21, 1, 12, 346, QStringLiteral("Rye flour"));
        }));
        // OpenWith has shown the first layout, so the second one replaces it and has to be bound,
        // shown and turned to the page again.
        if (secondLayout) {
            dialog = std::make_unique<DBPropertiesDlgV7>();
            dialog->SetDB(control);
            ASSERT_NO_FATAL_FAILURE(Show());
            ClickTab(DBPropertiesDlg::LocalCopiesPage);
        }
        EXPECT_EQ(RunCommand(), secondLayout ? "Conversion complete. 1 document created."
                                             : "No ingredients need to be converted.");
        // The dialog goes before the control it is bound to changes its path, and the next round
        // opens a new database.
        dialog.reset();
        control.Setdatabasepath(QString());
    }
}

TEST_F(DBPropertiesLocalCopiesTest, AReadOnlyDatabaseOffersNoCommand)
{
    ASSERT_NO_FATAL_FAILURE(Open([](MyDatabase& db) {
        db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (?, 'Local foods')"), QVariantList{kLocalFoods});
        db.Execute(QStringLiteral("UPDATE Properties SET DefaultLocalDocFolder=?, DefaultLocalDocTemplate=2"), QVariantList{kLocalFoods});
    }));
    // The same file opened for writing enables the command, so the disabled button further down is
    // due to the read-only opening and not to a missing folder or template.
    EXPECT_TRUE(dialog->CreateLocalDocsFromFoodsCmd()->isEnabled());
    dialog.reset();
    control.Setdatabasepath(QString());
    DBClass readOnly;
    ASSERT_TRUE(readOnly.OpenDB2(path, true));
    dialog = std::make_unique<DBPropertiesDlg>();
    dialog->SetDB(readOnly);
    EXPECT_FALSE(dialog->CreateLocalDocsFromFoodsCmd()->isEnabled());
    // The dialog is a member that outlives this test's local readOnly, so it has to be destroyed
    // before that database is closed and goes out of scope.
    dialog.reset();
    readOnly.CloseDB();
}

}  // namespace
