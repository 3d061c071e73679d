// Deleting, renaming and moving documents, the change mark, and folders:
// found, added under unique names, renamed, and deleted in passes under a
// progress window the user may cancel.

#include "FoodDatabaseTest.h"

#include "DocumentRows.h"
#include "core/AppEvents.h"
#include "core/FatalAssertion.h"
#include "core/KvError.h"
#include "core/Publics.h"
#include "db/MyRecordset.h"
#include "support/RecordingProgress.h"

#include <QSignalSpy>

namespace {

using namespace DocumentRows;


// Every table that holds rows of a document, with the column that names it.
const QList<QPair<QString, QString>> kDocumentTables{
    {QStringLiteral("Documents"), QStringLiteral("ID")},
    {QStringLiteral("DocFoods"), QStringLiteral("ID")},
    {QStringLiteral("DocMeasures"), QStringLiteral("ID")},
    {QStringLiteral("DocFoodItemsGridCols"), QStringLiteral("ID")},
    {QStringLiteral("DocTabs"), QStringLiteral("ID")},
    {QStringLiteral("DocGoals"), QStringLiteral("ID")},
    {QStringLiteral("DocNutrients"), QStringLiteral("ID")},
    {QStringLiteral("DocOverrideMappings"), QStringLiteral("DocID")},
    {QStringLiteral("DocNutLabelDefs"), QStringLiteral("DocID")},
    {QStringLiteral("DocCharacterisingIngredients"), QStringLiteral("DocID")},
    {QStringLiteral("DocCellFormats"), QStringLiteral("DocID")}};

// Written without line breaks because it is compared with what Flat returns. The same text is
// expected after a cancelled run as after one that met items still in use.
const std::string kNotAllDeleted = (
    "Not all items were deleted. One or more of the items in this folder are still in use as ingredients or food "
    "items in other documents.");

// A row of the document in each of its tables but Documents.
void AddRowsEverywhere(MyDatabase& file, int32_t id)
{
    // Ten tables get one row each, which with the row in Documents makes the 11 that RowsOf
    // counts. The key column is ID in some tables and DocID in others. A table added to
    // kDocumentTables needs a row here too, or a deletion that misses it would go unnoticed and
    // the expected counts would be wrong.
    file.Execute(QStringLiteral("INSERT INTO DocFoods (Id, FoodID, Qty) VALUES (?, 1, '1 g')"), QVariantList{id});
    file.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure) VALUES (?, 'slice')"), QVariantList{id});
    file.Execute(QStringLiteral("INSERT INTO DocFoodItemsGridCols (Id, ColNo) VALUES (?, 1)"), QVariantList{id});
    file.Execute(QStringLiteral("INSERT INTO DocTabs (ID, SeqNo) VALUES (?, 1)"), QVariantList{id});
    file.Execute(QStringLiteral("INSERT INTO DocGoals (ID, Nutrient) VALUES (?, 1)"), QVariantList{id});
    file.Execute(QStringLiteral("INSERT INTO DocNutrients (Id, Nutrient) VALUES (?, 1)"), QVariantList{id});
    file.Execute(QStringLiteral("INSERT INTO DocOverrideMappings (DocID, Type) VALUES (?, 1)"), QVariantList{id});
    file.Execute(QStringLiteral("INSERT INTO DocNutLabelDefs (DocID, NutID) VALUES (?, 1)"), QVariantList{id});
    file.Execute(QStringLiteral("INSERT INTO DocCharacterisingIngredients (DocID, CharacterisingIngredient) "
                                "VALUES (?, 'Apple')"),
                 QVariantList{id});
    file.Execute(QStringLiteral("INSERT INTO DocCellFormats (DocID, RowNo, ColNo) VALUES (?, 1, 1)"), QVariantList{id});
}

// Deleting the document's goals fails: the engine refuses it part way.
void RefuseGoalsOf(MyDatabase& file, int32_t id)
{
    // ABORT undoes the failing statement but leaves the transaction open, so rows already deleted
    // from other tables come back just when the caller rolls back. The condition limits the
    // refusal to one document; others can still be deleted.
    file.RunEngineSql(QStringLiteral("CREATE TRIGGER refuse_goals BEFORE DELETE ON DocGoals WHEN OLD.ID=%1 "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                          .arg(id));
}

// A shown text with its line breaks, the message box's own included, as blanks.
std::string Flat(const QString& shown)
{
    // Carriage returns become blanks, then simplified() folds line feeds and runs of blanks into
    // one, so "template\r\nwhen" reads "template when".
    return QString(shown).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified().toStdString();
}

// Each test fills a copy of the database before db opens it, runs one deletion, rename or move,
// and then counts rows with SQL of its own, so a wrong answer from the methods under test cannot
// hide a row left behind. Besides the rows, the tests watch the UpdateID mark, the AppEvents
// signals, the messages and the calls to the progress window.
class DBClassDeletionTest : public FoodDatabaseTest
{
protected:
    // The folder "Meals" is there before the test's own rows are added, so those can be put into
    // kFolder at once. All of it happens before the open, so the filling raises no events through
    // db.
    void OpenFilled(const std::function<void(MyDatabase&)>& more)
    {
        OpenCopy(4, [more](MyDatabase& file) {
            AddFolder(file, kFolder, QStringLiteral("Meals"));
            more(file);
        });
    }

    // The query must name its result column n, as that is the field read here. Values are bound to
    // the question marks in their order.
    int Count(const QString& sql, const QVariantList& values = {})
    {
        const auto rs = db.DB()->OpenRecordset(sql, DAOConst::dbOpenSnapshot, false, values);
        const int n = rs->FValue(QStringLiteral("n")).toInt();
        rs->CloseRS();
        return n;
    }
    // Names of tables and columns cannot be bound as parameters, so they are put into the text
    // from the fixed list; the ID itself is bound. The sum includes the document's own row in
    // Documents, so 0 means that nothing of it is left.
    int RowsOf(int32_t id)
    {
        int rows = 0;
        for (const auto& [table, key] : kDocumentTables)
            rows += Count(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE %2=?").arg(table, key), {id});
        return rows;
    }
    int DocumentsIn(int32_t folder)
    {
        return Count(QStringLiteral("SELECT count(*) AS n FROM Documents WHERE FolderID=?"), {folder});
    }
    // The mark changes when an operation counts as a change to the database; the tests compare it
    // before and after.
    qint64 UpdateID()
    {
        const auto rs = db.DB()->OpenRecordset(QStringLiteral("SELECT UpdateID FROM Properties"), DAOConst::dbOpenSnapshot);
        const qint64 id = rs->FValue(QStringLiteral("UpdateID")).toLongLong();
        rs->CloseRS();
        return id;
    }
    // Gives the mark a known value. A test sets 7 and afterwards expects either 7, for no mark, or
    // anything else, since the new value is not predictable.
    void SetUpdateID(qint64 value)
    {
        db.DB()->Execute(QStringLiteral("UPDATE Properties SET UpdateID=?"), QVariantList{value});
    }

    // Records the calls made to the progress window as texts such as "value 0", and can cancel a
    // run or run code at a refresh.
    RecordingProgress progress;
};

// ---- Documents -------------------------------------------------------------------------

struct RefusalCase {
    // Shown in the trace when a case fails, as the cases share one loop.
    const char* why;
    int32_t id;
    // Passed on as the request for messages; when false the deletion is refused in silence.
    bool show;
    const char* main;         // "" when nothing is shown
    const char* explanation;
};

TEST_F(DBClassDeletionTest, RefusalsTellWhyInTheirOrder)
{
    OpenFilled([](MyDatabase& file) {
        AddDocument(file, {101, QStringLiteral("apple pie"), kFolder});
        // Published and also used by Dinner, so two refusals apply to it and the case below can
        // show which comes first. Its capitals also show that the message puts names in sentence
        // form: "APPLE CRUMBLE" becomes "Apple crumble".
        AddDocument(file, {102, QStringLiteral("APPLE CRUMBLE"), kFolder, kFoodTemplate, 1, true});
        AddDocument(file, {103, QStringLiteral("Dinner"), kFolder});
        AddFoodItem(file, 103, 101);
        AddFoodItem(file, 103, 102);
    });
    const std::vector<RefusalCase> cases{
        {"the start-up template", kRecipeTemplate, true, "Recipe cannot be deleted.",
         "This item is used as the default template\r\nwhen Kalorvane is started."},
        {"no such document", 999, true, "Document 999 cannot be deleted.", "This item no longer exists."},
        {"published and used: the first refusal only", 102, true, "Apple crumble cannot be deleted.",
         "You cannot delete items which \r\nhave already been published."},
        {"used as a food item", 101, true,
         "The document Apple pie cannot be deleted. It is still in use as a food item or ingredient.", ""},
        {"a template in use", kFoodTemplate, true,
         "The Food template cannot be deleted. It is still in use as a document template.", ""},
        {"no messages asked for", 101, false, "", ""},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.why);
        messages.Clear();
        // Starts as true, so a refusal has to set it to false itself, with messages or without.
        bool ok = true;
        db.DeleteDocument(c.id, ok, c.show);
        EXPECT_FALSE(ok);
        if (*c.main == 0) {
            EXPECT_EQ(messages.Count(), 0);
            continue;
        }
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(Flat(messages.Last().mainInstruction), Flat(QString::fromLatin1(c.main)));
        EXPECT_EQ(Flat(messages.Last().explanation), Flat(QString::fromLatin1(c.explanation)));
    }
    // None of the refusals may have removed a document: apple pie, the crumble and Dinner remain.
    EXPECT_EQ(DocumentsIn(kFolder), 3);
}

TEST_F(DBClassDeletionTest, DeletionLeavesNoRowOfTheDocumentInAnyOfItsTables)
{
    OpenFilled([](MyDatabase& file) {
        AddDocument(file, {101, QStringLiteral("Apple pie"), kFolder});
        AddDocument(file, {103, QStringLiteral("Dinner"), kFolder});
        // Without the data source this row would make 101 a food item in use, and the deletion
        // below would be refused.
        AddFoodItem(file, 103, 101, 61);  // a food of data source 61 with the same number
        AddRowsEverywhere(file, 101);
        AddRowsEverywhere(file, 103);
    });
    // One row in Documents and ten from AddRowsEverywhere; checked first, so that the 0 after the
    // deletion is known to come from it.
    ASSERT_EQ(RowsOf(101), 11);
    SetUpdateID(7);
    QSignalSpy changed(&AppEvents::Instance(), &AppEvents::DocumentChanged);
    bool ok = false;
    db.DeleteDocument(101, ok, true);
    EXPECT_TRUE(ok) << "used only by a row that carries a data-source id";
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(RowsOf(101), 0);
    // The extra row is Dinner's food item. It carries the number 101 but belongs to 103, so
    // deleting must go by the document's key and not by FoodID.
    EXPECT_EQ(RowsOf(103), 11 + 1) << "the other document keeps its rows";
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), db.databasepath()) << "the event names its database";
    EXPECT_EQ(changed.at(0).at(1).toInt(), 101);
    EXPECT_EQ(UpdateID(), 7) << "no change mark";
    EXPECT_FALSE(db.DocExists(101));
}

TEST_F(DBClassDeletionTest, AFailedDeletionDeletesNothing)
{
    OpenFilled([](MyDatabase& file) {
        AddDocument(file, {101, QStringLiteral("Apple pie"), kFolder});
        AddRowsEverywhere(file, 101);
        RefuseGoalsOf(file, 101);
    });
    bool ok = true;
    // The engine's refusal goes on to the caller as an exception, and ok is false as well.
    EXPECT_THROW(db.DeleteDocument(101, ok, true), KvError);
    EXPECT_FALSE(ok);
    EXPECT_EQ(RowsOf(101), 11) << "the rows deleted before the refusal are back";
    // A transaction left open would take in whatever is written next, so the failed deletion must
    // have closed its own.
    EXPECT_EQ(db.DB()->TransactionDepth(), 0);
}

TEST_F(DBClassDeletionTest, DeletingAndMovingMarkTheDocumentChangedByThisClient)
{
    OpenFilled([](MyDatabase& file) {
        // Creating the table works because the copy does not have it, and the other tests delete
        // and move without it. The client's mark is therefore written where the table exists, and
        // its absence is no error.
        file.Execute(QStringLiteral("CREATE TABLE DocumentsEx (DocId LONG, IsModifiedByClient LONG)"));
        for (int32_t id : {101, 102, 103}) {
            AddDocument(file, {id, QStringLiteral("Food %1").arg(id), kFolder});
            file.Execute(QStringLiteral("INSERT INTO DocumentsEx (DocId, IsModifiedByClient) VALUES (?, 0)"),
                         QVariantList{id});
        }
    });
    bool ok = false;
    db.DeleteDocument(101, ok, false);
    db.MoveDocument(102, kRootFolder);
    db.SetDocumentFolder(103, kRootFolder);
    // The two are 101 and 102. The row of 101 stays here after its document is deleted, so the
    // mark can still tell of the deletion.
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) AS n FROM DocumentsEx WHERE IsModifiedByClient=1 AND DocId<103")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT count(*) AS n FROM DocumentsEx WHERE IsModifiedByClient=0 AND DocId=103")), 1)
        << "the quiet move marks nothing";
}

TEST_F(DBClassDeletionTest, RenameAndMoveWithAndWithoutTheChangeMark)
{
    OpenFilled([](MyDatabase& file) {
        AddFolder(file, kOtherFolder, QStringLiteral("Other"));
        AddDocument(file, {101, QStringLiteral("Apple pie"), kFolder});
        AddDocument(file, {102, QStringLiteral("Pear pie"), kFolder});
    });
    QSignalSpy changed(&AppEvents::Instance(), &AppEvents::DocumentChanged);
    // Filled by hand, so that the checks can tell a list left alone (2 names) from one that was
    // emptied.
    Publics::FoodNamesList().names = QStringList{QString(), QStringLiteral("Apple pie")};

    SetUpdateID(7);
    // The quiet move changes the folder and nothing else: no mark, no event, and the list of names
    // stays.
    db.SetDocumentFolder(101, kOtherFolder);
    EXPECT_EQ(db.DocFolderId(101), kOtherFolder);
    EXPECT_EQ(UpdateID(), 7);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(Publics::FoodNamesList().names.size(), 2);

    // The same move with its side effects: the mark changes, one event is raised and the list of
    // names is emptied.
    db.MoveDocument(101, kFolder);
    EXPECT_EQ(db.DocFolderId(101), kFolder);
    EXPECT_NE(UpdateID(), 7);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(Publics::FoodNamesList().names.isEmpty()) << "built again on its next use";

    SetUpdateID(7);
    bool ok = false;
    // Unlike a folder's name, a document's is neither trimmed nor made unique: the leading blanks
    // stay, and 102 already has this name without them.
    db.RenameDocument(101, QStringLiteral("  Pear pie"), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(db.DocName(101), QStringLiteral("  Pear pie")) << "stored unchanged, another's name or not";
    EXPECT_NE(UpdateID(), 7);
    EXPECT_EQ(changed.count(), 2);
    // An ID that does not exist is a mistake of the caller and ends in the assertion; it is not
    // reported through ok.
    EXPECT_EQ(TestSupport::FailedAssertionTag([this, &ok] { db.RenameDocument(999, QStringLiteral("x"), ok); }),
              QStringLiteral("DBC98891"));
}

// ---- Folders -----------------------------------------------------------------------------

TEST_F(DBClassDeletionTest, FoldersFoundByNameAndID)
{
    // The name holds both kinds of quote, so a query that put it into its text without care would
    // break or find nothing.
    OpenFilled([](MyDatabase& file) { AddFolder(file, kOtherFolder, QStringLiteral("Bob's \"best\"")); });
    EXPECT_FALSE(db.FolderExists(QStringLiteral("   ")));
    // FolderExists trims the name it is given, but FolderIdFromName below does not, so " Meals"
    // exists for the one and is -1 for the other.
    EXPECT_TRUE(db.FolderExists(QStringLiteral("  Meals  ")));
    EXPECT_TRUE(db.FolderExists(QStringLiteral("Bob's \"best\"")));
    EXPECT_EQ(db.FolderIdFromName(QStringLiteral("Bob's \"best\"")), kOtherFolder);
    EXPECT_EQ(db.FolderIdFromName(QStringLiteral(" Meals")), -1) << "the name as given";
    // Blanks count, but capitals do not: "meals" finds "Meals".
    EXPECT_EQ(db.FolderIdFromName(QStringLiteral("meals")), kFolder);
    EXPECT_TRUE(db.FolderExists2(kFolder));
    EXPECT_FALSE(db.FolderExists2(999));
}

struct AddCase {
    const char* why;
    // The name asked for; stored is what must come back in the caller's variable and also stand in
    // the database.
    QString base;
    QString stored;
};

TEST_F(DBClassDeletionTest, NewFoldersTakeANameNoOtherFolderHas)
{
    const QString longName = QString(120, QLatin1Char('x'));
    OpenFilled([](MyDatabase& file) {
        AddFolder(file, 11, QStringLiteral("Meals 1"));
        AddFolder(file, kOtherFolder, QStringLiteral("Fish & Chips"));
    });
    // The cases build on each other, as each adds its folder to the same database. "Meals" and
    // "Meals 1" are taken, so the first gets 2. The long name is cut from 120 to 97 characters,
    // and asking again finds that one taken and adds " 1", 99 in all, which still fits a column of
    // 100.
    const std::vector<AddCase> cases{
        {"numbered past the taken ones", QStringLiteral("Meals"), QStringLiteral("Meals 2")},
        {"& made _ in a numbered name", QStringLiteral("Fish & Chips"), QStringLiteral("Fish _ Chips 1")},
        {"a free name as it is, trimmed", QStringLiteral("  Bob's \"best\" "), QStringLiteral("Bob's \"best\"")},
        {"longer than the column: size - 3", longName, QString(97, QLatin1Char('x'))},
        {"the same again, numbered", longName, QString(97, QLatin1Char('x')) + QStringLiteral(" 1")},
    };
    QSignalSpy changed(&AppEvents::Instance(), &AppEvents::FolderChanged);
    SetUpdateID(7);
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.why);
        QString name;
        // Starts below the range of valid IDs, so the check after the call shows that one was
        // given.
        int32_t id = -1;
        db.FolderAddNew(name, id, c.base, false);
        EXPECT_EQ(name, c.stored);
        EXPECT_GE(id, 0);
        EXPECT_EQ(db.FolderName(id), c.stored);
    }
    // With false as the last argument the five folders were added without an event; FolderAddNew2
    // below raises one and passes the new ID with it.
    EXPECT_EQ(changed.count(), 0);
    const int32_t id = db.FolderAddNew2(QStringLiteral("Snacks"));
    EXPECT_EQ(db.FolderName(id), QStringLiteral("Snacks"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), id);
    EXPECT_EQ(UpdateID(), 7) << "adding a folder writes no change mark";
    // A name of blanks is empty once trimmed, and for a new folder that ends in the assertion.
    EXPECT_EQ(TestSupport::FailedAssertionTag([this] { db.FolderAddNew2(QStringLiteral("  ")); }),
              QStringLiteral("DBC9818"));
}

TEST_F(DBClassDeletionTest, RenamedFoldersAreTrimmedAndCut)
{
    OpenFilled([](MyDatabase& file) { AddFolder(file, kOtherFolder, QStringLiteral("Other")); });
    SetUpdateID(7);
    QString name = QStringLiteral("  ") + QString(120, QLatin1Char('y'));
    // The name is changed in the caller's variable too, so it shows what was stored. A rename
    // keeps 99 characters where a new folder keeps 97, since no number is added here and no room
    // is needed for one.
    db.RenameFolder(kFolder, name);
    EXPECT_EQ(name, QString(99, QLatin1Char('y'))) << "size - 1";
    EXPECT_EQ(db.FolderName(kFolder), name);
    EXPECT_NE(UpdateID(), 7);
    name = QStringLiteral("Other");
    // Two folders are called "Other" after this: just adding a folder makes its name unique, so
    // code that looks folders up by name cannot rely on finding a single one.
    db.RenameFolder(kFolder, name);
    EXPECT_EQ(db.FolderName(kFolder), QStringLiteral("Other")) << "another folder's name is allowed";
    EXPECT_EQ(TestSupport::FailedAssertionTag([this, &name] { db.RenameFolder(999, name); }), QStringLiteral("DBC8102"));
}

TEST_F(DBClassDeletionTest, AFolderWhoseRecipeUsesItsFoodGoesInTwoPasses)
{
    OpenFilled([](MyDatabase& file) {
        AddDocument(file, {101, QStringLiteral("Zucchini slice"), kFolder});
        AddDocument(file, {102, QStringLiteral("Egg"), kFolder});
        // The recipe 101 uses the food 102, and both lie in the folder. The food cannot be deleted
        // while that row exists, so it has to wait until the recipe is gone, whichever of them is
        // tried first.
        AddFoodItem(file, 101, 102);
    });
    SetUpdateID(7);
    QSignalSpy changed(&AppEvents::Instance(), &AppEvents::FolderChanged);
    bool allDeleted = false;
    db.DeleteFolder(kFolder, allDeleted);
    EXPECT_TRUE(allDeleted);
    EXPECT_EQ(DocumentsIn(kFolder), 0);
    EXPECT_FALSE(db.FolderExists2(kFolder));
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(progress.Calls(QStringLiteral("text")),
              (QStringList{QStringLiteral("text Deleting Zucchini slice..."), QStringLiteral("text Deleting Egg...")}))
        << "the food only once its recipe is gone";
    EXPECT_EQ(progress.calls.first(), QStringLiteral("show 2 Deleting... cancellable"));
    // The value shown is the number of documents already deleted, 0 before the first and 1 before
    // the second, out of the 2 given to the window at the start.
    EXPECT_EQ(progress.Calls(QStringLiteral("value")), (QStringList{QStringLiteral("value 0"), QStringLiteral("value 1")}));
    EXPECT_EQ(progress.calls.last(), QStringLiteral("hide"));
    // Deleting a folder writes the change mark, while deleting a single document through
    // DeleteDocument does not.
    EXPECT_NE(UpdateID(), 7);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(DBClassDeletionTest, ItemsStillInUseKeepTheFolder)
{
    OpenFilled([](MyDatabase& file) {
        AddFolder(file, kOtherFolder, QStringLiteral("Other"));
        // Three documents with three outcomes: this one is published and stays, "Free" goes, and
        // "Used elsewhere" stays because Dinner uses it. Dinner is in another folder, so no
        // further pass over this one can release it.
        AddDocument(file, {101, QStringLiteral("Published"), kFolder, kFoodTemplate, 1, true});
        AddDocument(file, {102, QStringLiteral("Free"), kFolder});
        AddDocument(file, {103, QStringLiteral("Used elsewhere"), kFolder});
        AddDocument(file, {201, QStringLiteral("Dinner"), kOtherFolder});
        AddFoodItem(file, 201, 103);
    });
    bool allDeleted = true;
    db.DeleteFolder(kFolder, allDeleted);
    EXPECT_FALSE(allDeleted);
    EXPECT_TRUE(db.FolderExists2(kFolder));
    EXPECT_EQ(DocumentsIn(kFolder), 2);
    EXPECT_FALSE(db.DocExists(102));
    // One message for the whole run, although two documents were refused: the single refusals are
    // not shown.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Flat(messages.Last().mainInstruction), kNotAllDeleted);
}

TEST_F(DBClassDeletionTest, TheStartUpTemplateKeepsItsFolder)
{
    OpenFilled([](MyDatabase& file) {
        // Moves the start-up template into the folder, so that the refusal known from deleting it
        // alone is met during a folder's deletion.
        file.Execute(QStringLiteral("UPDATE Documents SET FolderID=? WHERE ID=?"), QVariantList{kFolder, kRecipeTemplate});
    });
    bool allDeleted = true;
    db.DeleteFolder(kFolder, allDeleted);
    EXPECT_FALSE(allDeleted);
    EXPECT_TRUE(db.DocExists(kRecipeTemplate));
    EXPECT_TRUE(db.FolderExists2(kFolder));
    EXPECT_EQ(messages.Count(), 1);
}

TEST_F(DBClassDeletionTest, EmptyingAnEmptyFolder)
{
    OpenFilled([](MyDatabase&) {});
    bool allDeleted = false;
    db.DeleteFolderContents(kFolder, allDeleted);
    // Nothing to delete counts as success, not as a failure.
    EXPECT_TRUE(allDeleted);
    EXPECT_TRUE(db.FolderExists2(kFolder)) << "only the contents";
    EXPECT_EQ(progress.Calls(QStringLiteral("text")), QStringList());
}

TEST_F(DBClassDeletionTest, CancellingAfterTheFirstOfFiveKeepsTheOtherFour)
{
    OpenFilled([](MyDatabase& file) {
        for (int32_t i = 1; i <= 5; ++i)
            AddDocument(file, {100 + i, QStringLiteral("Food %1").arg(i), kFolder});
    });
    // The first refresh comes after the first document has been deleted. The run stops there and
    // keeps what it has done, so four of the five remain; an error, in contrast, undoes the run.
    progress.CancelAfterRefreshes(1);
    bool allDeleted = true;
    db.DeleteFolder(kFolder, allDeleted);
    EXPECT_FALSE(allDeleted);
    EXPECT_EQ(DocumentsIn(kFolder), 4);
    EXPECT_FALSE(db.DocExists(101));
    // The folder goes just when it has been emptied, so cancelling keeps it even though part of
    // its contents is gone.
    EXPECT_TRUE(db.FolderExists2(kFolder));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Flat(messages.Last().mainInstruction), kNotAllDeleted);
}

TEST_F(DBClassDeletionTest, AnErrorUndoesTheWholeRun)
{
    OpenFilled([](MyDatabase& file) {
        for (int32_t i = 1; i <= 5; ++i) {
            AddDocument(file, {100 + i, QStringLiteral("Food %1").arg(i), kFolder});
            AddRowsEverywhere(file, 100 + i);
        }
        // The third document is the one refused, so two complete deletions come before the error
        // and there is something to undo.
        RefuseGoalsOf(file, 103);
    });
    bool allDeleted = true;
    // Five documents afterwards show that the run is one transaction: were each deletion final by
    // itself, 101 and 102 would be missing.
    EXPECT_THROW(db.DeleteFolder(kFolder, allDeleted), KvError);
    EXPECT_EQ(DocumentsIn(kFolder), 5) << "the two deleted before the error are back";
    EXPECT_EQ(RowsOf(101), 11);
    EXPECT_TRUE(db.FolderExists2(kFolder));
    EXPECT_EQ(db.DB()->TransactionDepth(), 0);
    // The window is hidden on the way out of the error too; otherwise it would stay open over a
    // run that has ended.
    EXPECT_EQ(progress.calls.last(), QStringLiteral("hide"));

    // With its cause removed, the same call must work. A mark of a run in progress left behind by
    // the exception would turn this one away.
    db.DB()->RunEngineSql(QStringLiteral("DROP TRIGGER refuse_goals;"));
    db.DeleteFolder(kFolder, allDeleted);
    EXPECT_TRUE(allDeleted) << "a failed run leaves no run in progress";
}

TEST_F(DBClassDeletionTest, ASecondRunWhileOneIsInProgressChangesNothing)
{
    OpenFilled([](MyDatabase& file) {
        AddFolder(file, kOtherFolder, QStringLiteral("Other"));
        AddDocument(file, {101, QStringLiteral("Food 1"), kFolder});
        AddDocument(file, {201, QStringLiteral("Food 2"), kOtherFolder});
    });
    // Both results start with the opposite of what is expected, true here and false for the outer
    // run, so each call has to set its own.
    bool innerAllDeleted = true;
    progress.onRefresh = [this, &innerAllDeleted] {
        progress.onRefresh = nullptr;
        db.DeleteFolderContents(kOtherFolder, innerAllDeleted);
    };
    bool allDeleted = false;
    // The inner call comes while this run is at work. It is turned away through its result alone,
    // without an exception, so the outer run goes on and empties its own folder.
    db.DeleteFolderContents(kFolder, allDeleted);
    EXPECT_TRUE(allDeleted);
    EXPECT_FALSE(innerAllDeleted);
    // The refused run had a document it could have deleted, so the 1 shows that it never started.
    EXPECT_EQ(DocumentsIn(kOtherFolder), 1);
}

}  // namespace
