// Opening, saving and saving as: new documents from templates, ids, the
// child rows a save leaves (none it did not write, cell formats included),
// names found by save as, and failed saves.

#include "DocumentDatabase.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/GlobalX.h"
#include "core/Switches.h"

#include <QFile>
#include <QSignalSpy>

using namespace DocModelTest;

namespace {

// The tests open or create a document, change it or the rows beneath it, save, and then compare
// what the object reports with what is stored. Execute, AddDocument and AddChildRows play the part
// of other writers, since the open document does not learn of their rows until it saves or is
// opened again. Questions and errors go to a scripted message list, so an answer must be queued
// before the save that asks for it. The setup supplies one template, 57, and two folders, 10 and
// 11, which the tests refer to by number.
class DocumentOpenSaveTest : public DocumentDatabaseTest
{
protected:
    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        // Template 57 names itself as its template. Its DocType 3 and Icon 4 are the values that
        // documents based on it are later expected to show.
        Open(3, [](MyDatabase& d) {
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon) "
                                     "VALUES (57, 'Cake', 3, 57, 3, 4)"));
            d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (10, 'Recipes')"));
            d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (11, 'Other')"));
        });
    }

    // Rows for the document in every child table, DocCellFormats included.
    void AddChildRows(int32_t id)
    {
        // Each statement has the document id as its single parameter, so one loop serves tables
        // whose key columns are named differently.
        for (const char* sql : {"INSERT INTO DocFoods (Id, SeqNo) VALUES (?, 1)",
                                "INSERT INTO DocMeasures (Id, Measure) VALUES (?, 'cup')",
                                "INSERT INTO DocNutrients (Id, Nutrient) VALUES (?, 203)",
                                "INSERT INTO DocOverrideMappings (DocID, Type) VALUES (?, 1)",
                                "INSERT INTO DocGoals (ID, Nutrient) VALUES (?, 203)",
                                "INSERT INTO DocTabs (ID, SeqNo) VALUES (?, 1)",
                                "INSERT INTO DocFoodItemsGridCols (Id, ColNo) VALUES (?, 1)",
                                "INSERT INTO DocNutLabelDefs (DocID, NutID) VALUES (?, 203)",
                                "INSERT INTO DocCharacterisingIngredients (DocID, CharacterisingIngredient) VALUES (?, 'x')",
                                "INSERT INTO DocCellFormats (DocID, RowNo, ColNo) VALUES (?, 1, 1)"})
            Execute(QString::fromUtf8(sql), {id});
    }

    QByteArray FileBytes() const
    {
        // The whole database file, so that a comparison also notices changes in tables a test does
        // not query. Empty if the file cannot be opened.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(DocumentOpenSaveTest, ANewDocumentFromATemplateIsNamedAfterItAndSavedUnderAFreshId)
{
    ASSERT_TRUE(OpenDoc(57, true));
    EXPECT_EQ(doc.DocName(), QStringLiteral("Cake"));
    EXPECT_EQ(doc.DataProperty(u"BasedOnTemplateID"), QVariant::fromValue<int32_t>(57));
    EXPECT_TRUE(doc.isnew());
    // Being new does not count as being modified.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.doctype(), 3);

    doc.Setfolderid(10);
    ASSERT_TRUE(Save());
    const int32_t id = doc.docid();
    // The drawn id must lie between 1024 and 2142999999.
    EXPECT_GE(id, 1024);
    EXPECT_LE(id, 2142999999);
    EXPECT_FALSE(doc.isnew());
    EXPECT_EQ(Stored(id, QStringLiteral("BasedOnTemplateID")), QVariant(57));
    EXPECT_EQ(Stored(id, QStringLiteral("Name")), QVariant(QStringLiteral("Cake")));
    EXPECT_EQ(Stored(id, QStringLiteral("FolderID")), QVariant(10));
    // The template and the new document both carry the name: a plain save does not look for a
    // document with the same name.
    EXPECT_EQ(Count(QStringLiteral("Documents"), QStringLiteral("Name='Cake'")), 2);
}

TEST_F(DocumentOpenSaveTest, APreferredIdIsUsedWhenFreeAndAnotherDrawnWhenTaken)
{
    // The log must be on before the saves, because the clash of ids is reported there and not in a
    // message.
    SwitchSet switches;
    switches.log = true;
    SwitchFlags::Set(switches);
    DebugMod::WriteLog(QStringLiteral("START"), true, true);

    ASSERT_TRUE(OpenDoc(57, true));
    ASSERT_TRUE(Save(5000));
    EXPECT_EQ(doc.docid(), 5000);

    ASSERT_TRUE(OpenDoc(57, true));
    // 5000 now belongs to the first document. The save still succeeds, under another id, and does
    // not overwrite it.
    ASSERT_TRUE(Save(5000));
    EXPECT_NE(doc.docid(), 5000);
    EXPECT_GE(doc.docid(), 1024);
    QFile log(DebugMod::LogFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll())
                    .contains(QStringLiteral("Warning: A non unique Document ID was generated (5000).")));
}

TEST_F(DocumentOpenSaveTest, AfterASaveNoChildRowRemainsThatTheSaveDidNotWrite)
{
    AddDocument(700, QStringLiteral("Pie"), 10, 57);
    ASSERT_TRUE(OpenDoc(700));
    // Rows the open did not see: the save writes only what the document holds.
    AddChildRows(700);
    AddChildRows(701);  // another document's rows stay
    // Rows written since the open are another save's: the user chooses to
    // save in place of it.
    messages.Answer(GlobalX::MsgResult::Yes);
    ASSERT_TRUE(Save());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(QStringLiteral("was saved by another user after you opened it")))
        << messages.Last().text.toStdString();
    // Two loops because the key column is ID in these tables and DocID in the next ones.
    for (const char* table : {"DocFoods", "DocMeasures", "DocNutrients", "DocGoals", "DocTabs", "DocFoodItemsGridCols"})
        EXPECT_EQ(Count(QString::fromUtf8(table), QStringLiteral("ID=700")), 0) << table;
    for (const char* table :
         {"DocOverrideMappings", "DocNutLabelDefs", "DocCharacterisingIngredients", "DocCellFormats"})
        EXPECT_EQ(Count(QString::fromUtf8(table), QStringLiteral("DocID=700")), 0) << table;
    // The clean-up must go by document id: the rows of 701 are still there.
    EXPECT_EQ(Count(QStringLiteral("DocTabs"), QStringLiteral("ID=701")), 1);
    EXPECT_EQ(Count(QStringLiteral("DocCellFormats"), QStringLiteral("DocID=701")), 1);
}

TEST_F(DocumentOpenSaveTest, OpeningAnIdThatDoesNotExistLeavesTheObjectUntouched)
{
    AddDocument(700, QStringLiteral("Pie"), 10, 57);
    ASSERT_TRUE(OpenDoc(700));
    doc.SetDescription(QStringLiteral("edited"));
    // The failed open must not clear the object first: id, name, the unsaved edit and the modified
    // flag all stay.
    EXPECT_FALSE(OpenDoc(999));
    EXPECT_EQ(doc.docid(), 700);
    EXPECT_EQ(doc.DocName(), QStringLiteral("Pie"));
    EXPECT_EQ(doc.Description(), QStringLiteral("edited"));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(DocumentOpenSaveTest, SaveAsOverwritesTheDocumentOfThatNameInTheTargetFolderOnly)
{
    // Pie and one Tart are in folder 10, the other Tart is in folder 11, so that name and folder
    // both matter for the match.
    AddDocument(700, QStringLiteral("Pie"), 10, 57, {{QStringLiteral("Description"), QStringLiteral("old")}});
    AddChildRows(700);
    AddDocument(800, QStringLiteral("Tart"), 11, 57);
    AddDocument(801, QStringLiteral("Tart"), 10, 57);
    ASSERT_TRUE(OpenDoc(801));
    doc.SetDescription(QStringLiteral("new"));

    ASSERT_TRUE(SaveAs(QStringLiteral("Pie"), 10));
    // The object takes over the id of the document it overwrote. Pie's old child rows go as well,
    // since the copy brings none of its own.
    EXPECT_EQ(doc.docid(), 700);
    EXPECT_EQ(Stored(700, QStringLiteral("Description")), QVariant(QStringLiteral("new")));
    EXPECT_EQ(Count(QStringLiteral("DocTabs"), QStringLiteral("ID=700")), 0);
    EXPECT_EQ(Stored(801, QStringLiteral("Description")), QVariant());  // the copy's source is unchanged

    // Folder 12 holds no Tart, so neither existing one is touched and a third is added under an id
    // of its own.
    ASSERT_TRUE(SaveAs(QStringLiteral("Tart"), 12));
    EXPECT_NE(doc.docid(), 800);
    EXPECT_NE(doc.docid(), 801);
    EXPECT_EQ(Count(QStringLiteral("Documents"), QStringLiteral("Name='Tart'")), 3);
}

TEST_F(DocumentOpenSaveTest, SaveAsFindsNamesHoldingQuotes)
{
    for (const QString& name : {QStringLiteral("O'Brien's pie"), QStringLiteral("The \"best\" pie")}) {
        SCOPED_TRACE(name.toStdString());
        // The name's length gives the two documents different ids: 13 characters make 913, 14 make
        // 914.
        AddDocument(name.size() + 900, name, 10, 57);
        ASSERT_TRUE(OpenDoc(57, true));
        ASSERT_TRUE(SaveAs(name, 10));
        // Getting the stored document's id back shows that it was found by name. A failed search
        // would have added a second document under another id.
        EXPECT_EQ(doc.docid(), name.size() + 900);
        EXPECT_EQ(doc.DocName(), name);
    }
}

// The engine refuses to delete a goal row, after the save has stamped the
// Documents row (and, for a new document, added it) and deleted other
// child rows.
TEST_F(DocumentOpenSaveTest, ASaveThatFailsPartWayLeavesTheDatabaseAsItWas)
{
    AddDocument(700, QStringLiteral("Pie"), 10, 57);
    AddChildRows(700);
    // The trigger fires for a row being deleted, so there has to be one. 5000 is the id the new
    // document will ask for, so its save meets the refusal too.
    Execute(QStringLiteral("INSERT INTO DocGoals (ID, Nutrient) VALUES (5000, 203)"));
    RawSql(*db->DB(), "CREATE TRIGGER RefuseGoals BEFORE DELETE ON DocGoals BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // Taken after the setup is complete, so that a later difference can only come from the saves.
    const QByteArray before = FileBytes();
    const int32_t documents = Count(QStringLiteral("Documents"));

    struct Case {
        const char* name;
        int32_t id;
        bool isnew;
    };
    for (const Case& c : {Case{"an existing document", 700, false}, Case{"a new document", 57, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenDoc(c.id, c.isnew));
        messages.Clear();
        // The id passed matters for the new document. The existing one stays 700.
        EXPECT_FALSE(Save(5000));
        EXPECT_EQ(FileBytes(), before);
        EXPECT_EQ(Count(QStringLiteral("Documents")), documents);
        // The food row is there after the failure, as the transaction brings back what was deleted
        // before the refusal.
        EXPECT_EQ(Count(QStringLiteral("DocFoods"), QStringLiteral("Id=700")), 1);
        // The document counts as modified after a failed save, although nothing was edited here.
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.isnew(), c.isnew);
        // The new document must not keep the id drawn for the failed save: it is new again and
        // reports 57, the template it was opened from.
        EXPECT_EQ(doc.docid(), c.id);
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("could not be saved")));
    }
    // The new document from the last round is still open. With the name Pie and folder 10, SaveAs
    // aims at document 700 and meets the same refusal on the overwriting path.
    doc.SetDocName(QStringLiteral("Pie"));
    doc.Setfolderid(10);
    bool success = true;
    doc.SaveAs(QStringLiteral("Pie"), 10, success);
    EXPECT_FALSE(success);
    EXPECT_EQ(FileBytes(), before);
}

// A save that fails tells it once its transaction has ended, and says of
// the database what is then true: alone, the database is unchanged; as part
// of a larger change still open, nothing of the document was written, and
// the message waits for that change's end (here it writes a row of its own
// and commits, which another program then reads beside the unsaved pie).
TEST_F(DocumentOpenSaveTest, AFailedSaveIsToldAfterItsTransactionInWordsTrueOfTheFile)
{
    AddDocument(700, QStringLiteral("Pie"), 10, 57);
    AddChildRows(700);
    Execute(QStringLiteral("INSERT INTO DocGoals (ID, Nutrient) VALUES (5000, 203)"));
    RawSql(*db->DB(), "CREATE TRIGGER RefuseGoals BEFORE DELETE ON DocGoals BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    struct Case {
        const char* name;
        bool insideALargerChange;
        const char* told;
        const char* fileWhenTold;  // Documents named Pie or Tart
    };
    // The order matters: the second case commits a Tart, which the first must not find in the
    // file.
    const Case cases[] = {
        {"alone", false, "The document Pie could not be saved. The database is unchanged.", "Pie"},
        {"inside a larger change", true, "The document Pie could not be saved: nothing of it was written.", "Pie|Tart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenDoc(700));
        doc.SetDocName(QStringLiteral("Pie"));
        messages.Clear();
        QString fileWhenTold;
        // Runs at the moment the message is shown and reads the file from outside, so it sees only
        // what has been committed by then.
        messages.onShow = [&](const ScriptedMessages::Shown&) {
            fileWhenTold = Cli(QStringLiteral("SELECT group_concat(Name, '|') FROM (SELECT Name FROM Documents "
                                              "WHERE Name IN ('Pie', 'Tart') ORDER BY Name);"));
        };
        if (c.insideALargerChange) {
            // The save's own transaction now runs inside this one, which stays open when the save
            // fails.
            db->BeginTrans();
            AddDocument(701, QStringLiteral("Tart"), 10, 57);
        }
        EXPECT_FALSE(Save(5000));
        if (c.insideALargerChange) {
            EXPECT_EQ(messages.Count(), 0) << "told after the larger change ends";
            // The commit releases the waiting message. It then finds Tart already in the file,
            // which is why the text must not claim an unchanged database.
            db->CommitTrans();
        }
        // The callback holds a reference to a local variable of this round, so it is removed
        // before that variable goes away.
        messages.onShow = nullptr;
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction), QString::fromLatin1(c.told));
        EXPECT_EQ(fileWhenTold, QString::fromLatin1(c.fileWhenTold));
    }
}

TEST_F(DocumentOpenSaveTest, ADocumentOpenedWithoutTheFullReadRefusesToSave)
{
    AddDocument(700, QStringLiteral("Pie"), 10, 57);
    AddChildRows(700);
    ASSERT_TRUE(OpenDoc(700, false, false));
    // What the short read left out is null in the object. Saving that would replace the stored
    // values and child rows with nothing.
    EXPECT_TRUE(doc.DataProperty(u"Description").isNull());
    EXPECT_FALSE(Save());
    bool success = true;
    doc.SaveAs(QStringLiteral("Copy"), 10, success);
    EXPECT_FALSE(success);
    // Save and SaveAs refuse separately, each with a message of its own.
    EXPECT_EQ(messages.Count(), 2);
    EXPECT_EQ(Count(QStringLiteral("DocTabs"), QStringLiteral("ID=700")), 1);
}

TEST_F(DocumentOpenSaveTest, ASaveMarksTheDocumentModifiedByClientWhereTheTableExists)
{
    AddDocument(700, QStringLiteral("Pie"), 10, 57);
    ASSERT_TRUE(OpenDoc(700));
    ASSERT_TRUE(Save());  // no DocumentsEx table: nothing to mark
    Execute(QStringLiteral("CREATE TABLE DocumentsEx (DocID LONG, IsModifiedByClient SHORT)"));
    Execute(QStringLiteral("INSERT INTO DocumentsEx (DocID, IsModifiedByClient) VALUES (700, 0)"));
    // The document was not opened again, so the table is looked for at the save, not remembered
    // from the open or from the earlier save.
    ASSERT_TRUE(Save());
    EXPECT_EQ(Count(QStringLiteral("DocumentsEx"), QStringLiteral("DocID=700 AND IsModifiedByClient=1")), 1);
}

TEST_F(DocumentOpenSaveTest, SavesMarkTheDatabaseChangedAndTheKeptDocumentsSeeTheNewRow)
{
    // Reads the id from the file rather than through the database object.
    const auto updateId = [this] { return Cli(QStringLiteral("SELECT UpdateID FROM Properties")); };
    // A known value to start from. The test asks only that a save changes it, not what it becomes.
    Execute(QStringLiteral("UPDATE Properties SET UpdateID=7"));
    ASSERT_TRUE(OpenDoc(57, true));
    ASSERT_TRUE(Save());
    EXPECT_NE(updateId(), QStringLiteral("7"));
    EXPECT_TRUE(db->DocExists(doc.docid())) << "found on the database's kept recordset";

    // Set back to 7, so that the change seen next must come from SaveAs.
    Execute(QStringLiteral("UPDATE Properties SET UpdateID=7"));
    ASSERT_TRUE(SaveAs(QStringLiteral("Copy"), 10));
    EXPECT_NE(updateId(), QStringLiteral("7"));
    EXPECT_TRUE(db->DocExists(doc.docid()));
}

TEST_F(DocumentOpenSaveTest, ATemplateIsItsOwnTemplateAndTheIdentityValuesComeFromIt)
{
    // The row's own 9 differs from the template's 3, which shows where the opened value comes
    // from.
    AddDocument(700, QStringLiteral("Pie"), 10, 57, {{QStringLiteral("DocType"), 9}});
    ASSERT_TRUE(OpenDoc(700));
    EXPECT_EQ(doc.doctype(), 3);  // the template's kind, not the row's own
    EXPECT_EQ(doc.DataProperty(u"Icon"), QVariant(4));
    EXPECT_EQ(doc.BasedOnTemplateID(), 57);
    ASSERT_TRUE(Save());
    // The save writes the template's kind into the row, so the 9 is replaced by 3.
    EXPECT_EQ(Stored(700, QStringLiteral("DocType")), QVariant::fromValue<int16_t>(3));

    // A document in the templates folder that still names another template, 57. Opening does not
    // correct this, but the save stores its own id, 58.
    AddDocument(58, QStringLiteral("Bread"), kTemplatesFolder, 57);
    ASSERT_TRUE(OpenDoc(58));
    EXPECT_EQ(doc.BasedOnTemplateID(), 57);  // the stored id is kept until the save
    ASSERT_TRUE(Save());
    EXPECT_EQ(Stored(58, QStringLiteral("BasedOnTemplateID")), QVariant(58));
}

TEST_F(DocumentOpenSaveTest, ADocumentNamingNoTemplateOpensAsItsOwnWithAMessage)
{
    AddDocument(700, QStringLiteral("Pie"), 10, QVariant());
    EXPECT_FALSE(OpenDoc(700));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.startsWith(QStringLiteral("Unable to open document: invalid template")));
    // The open reports failure, yet the object is filled: it holds document 700 with its own id in
    // place of the template.
    EXPECT_EQ(doc.DataProperty(u"BasedOnTemplateID"), QVariant::fromValue<int32_t>(700));

    messages.Clear();
    AddDocument(59, QStringLiteral("Plain"), kTemplatesFolder, QVariant());
    EXPECT_TRUE(OpenDoc(59));  // a template names none and needs none
    EXPECT_EQ(messages.Count(), 0);
    // Nothing is put in for a template, so the property stays null.
    EXPECT_TRUE(doc.DataProperty(u"BasedOnTemplateID").isNull());
}

TEST_F(DocumentOpenSaveTest, WritingTheStatusOfASavedDocumentAnnouncesAChangeOnly)
{
    AddDocument(700, QStringLiteral("Pie"), 10, 57);
    ASSERT_TRUE(OpenDoc(700));
    // Created after the open, so it counts only what the status write sends.
    QSignalSpy changed(&AppEvents::Instance(), &AppEvents::DocumentChanged);
    doc.SetCurrentStatus(3);
    ASSERT_EQ(changed.count(), 1);
    // The second argument of the signal is the document's id.
    EXPECT_EQ(changed.at(0).at(1), QVariant(700));
    // The write is announced but not taken into the open object: its status still reads 0, and
    // there is nothing to save.
    EXPECT_EQ(doc.CurrentStatus(), 0);
    EXPECT_FALSE(doc.IsModified());
}

}  // namespace

// What another copy (or this copy's lists) did to a document's row while
// it was open here, and what the save then asks and stores: a delete, a
// move to Deleted Items, a delete for good and a rename are asked about in
// words saying what happened, and No keeps them as they are; a move to
// another folder, a new description and a publishing run are kept unasked;
// this copy's own rename and move ask nothing, its own delete for good asks
// in the user's own words.
TEST_F(DocumentOpenSaveTest, ASaveAsksAboutAnotherCopysDeleteAndRenameAndKeepsWhatTheUserLeft)
{
    using GlobalX::MsgResult::No;
    using GlobalX::MsgResult::Yes;
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* nameHere;  // the user's rename here, or null
        int answer;            // 0: no question comes
        const char* asked;
        const char* name;      // stored afterwards; null: no row
        int32_t folder;
        int32_t folderHere = 0;  // the user's move here, or 0
        bool savedBefore = false;  // the edit stored by an earlier save of the case
    };
    // Wraps a statement for later, because a case's change must happen after the document has been
    // opened in the loop. The statements are literals, so the captured pointer stays valid.
    const auto sql = [this](const char* statement) {
        return std::function<void()>([this, statement] { Execute(QString::fromUtf8(statement)); });
    };
    const char* deletedForGood = "DELETE FROM Documents WHERE ID=700";
    const std::vector<Case> cases = {
        {"moved to Deleted Items, No", sql("UPDATE Documents SET FolderID=2 WHERE ID=700"), nullptr, No,
         "The document Pie was deleted by another user after you opened it: it is now in Deleted Items. Save your "
         "changes and put it back in Recipes?",
         "Pie", 2},
        {"moved to Deleted Items, Yes", sql("UPDATE Documents SET FolderID=2 WHERE ID=700"), nullptr, Yes,
         "it is now in Deleted Items", "Pie", 10},
        {"deleted for good, No", sql(deletedForGood), nullptr, No,
         "The document Pie was deleted permanently by another user after you opened it. Save it again as a new "
         "document in Recipes?",
         nullptr, 0},
        {"deleted for good, Yes", sql(deletedForGood), nullptr, Yes, "deleted permanently", "Pie", 10},
        {"deleted for good with its folder, Yes",
         [this] {
             // With the folder gone as well there is no Recipes to go back to. The question then
             // names Database, and the row is stored with folder -1.
             Execute(QStringLiteral("DELETE FROM Documents WHERE ID=700"));
             Execute(QStringLiteral("DELETE FROM Folders WHERE ID=10"));
         },
         nullptr, Yes, "Save it again as a new document in Database?", "Pie", -1},
        {"renamed, No", sql("UPDATE Documents SET Name='Pie Ann' WHERE ID=700"), nullptr, No,
         "The document Pie was renamed Pie Ann by another user after you opened it. Save your changes under its new "
         "name?",
         "Pie Ann", 10},
        {"renamed, Yes", sql("UPDATE Documents SET Name='Pie Ann' WHERE ID=700"), nullptr, Yes, "renamed Pie Ann",
         "Pie Ann", 10},
        {"renamed, renamed here too, Yes", sql("UPDATE Documents SET Name='Pie Ann' WHERE ID=700"), "Pie Ben", Yes,
         "Save your changes under the name you gave it, Pie Ben?", "Pie Ben", 10},
        {"renamed, renamed here too, No", sql("UPDATE Documents SET Name='Pie Ann' WHERE ID=700"), "Pie Ben", No,
         "renamed Pie Ann", "Pie Ann", 10},
        {"moved to another folder", sql("UPDATE Documents SET FolderID=11 WHERE ID=700"), nullptr, 0, "", "Pie", 11},
        {"published", sql("UPDATE Documents SET IsPublished=True, LastPublishRevisionNo=3 WHERE ID=700"), nullptr, 0,
         "", "Pie", 10},
        {"renamed and moved to Deleted Items here",
         [this] {
             // Goes through the database object instead of plain SQL, which is how the save can
             // tell this copy's own changes from another's. The new name and folder are kept
             // without a question.
             bool ok = false;
             db->RenameDocument(700, QStringLiteral("Pie Ann"), ok);
             db->MoveDocument(700, 2);
         },
         nullptr, 0, "", "Pie Ann", 2},
        {"moved to Deleted Items here, filed elsewhere by a save here, then deleted by another copy",
         [this] {
             // The save in between files the document in Other, so the later delete is a fresh
             // event. The question has to name Other, not the Recipes of the first open.
             db->MoveDocument(700, 2);
             doc.Setfolderid(11);
             ASSERT_TRUE(Save());
             ASSERT_EQ(messages.Count(), 0);
             ASSERT_EQ(Cli(QStringLiteral("SELECT FolderID FROM Documents WHERE ID=700")), QStringLiteral("11"));
             // Plain SQL again, so this delete counts as another copy's although the same folder
             // was used here before.
             Execute(QStringLiteral("UPDATE Documents SET FolderID=2 WHERE ID=700"));
         },
         nullptr, No, "it is now in Deleted Items. Save your changes and put it back in Other?", "Pie", 2, 0, true},
        {"deleted for good here, No",
         [this] {
             // Deleted through this copy's own database object, so the question says "You deleted"
             // and names no other user.
             bool ok = false;
             db->DeleteDocument(700, ok, false);
             ASSERT_TRUE(ok);
         },
         nullptr, No,
         "You deleted the document Pie permanently after you opened it. Save it again as a new document in Recipes?",
         nullptr, 0},
        {"deleted for good here, then its folder, Yes",
         [this] {
             bool ok = false;
             db->DeleteDocument(700, ok, false);
             ASSERT_TRUE(ok);
             Execute(QStringLiteral("DELETE FROM Folders WHERE ID=10"));
         },
         nullptr, Yes, "You deleted the document Pie permanently after you opened it. Save it again as a new "
         "document in Database?", "Pie", -1},
        {"the folder chosen here deleted by another copy", sql("DELETE FROM Folders WHERE ID=11"), "Pie Ben", 0, "",
         "Pie Ben", 10, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case may have renamed, moved or removed the document and its folders, so all three
        // rows are built afresh for the next one.
        Execute(QStringLiteral("DELETE FROM Documents WHERE ID=700"));
        Execute(QStringLiteral("DELETE FROM Folders WHERE ID IN (10, 11)"));
        Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (10, 'Recipes')"));
        Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (11, 'Other')"));
        // Description and creation date are there to show that a document saved again after a
        // permanent delete gets them back.
        AddDocument(700, QStringLiteral("Pie"), 10, 57,
                    {{QStringLiteral("Description"), QStringLiteral("Sweet")},
                     {QStringLiteral("DateCreated"), QDateTime(QDate(2026, 12, 1), QTime(9, 0))}});
        ASSERT_TRUE(OpenDoc(700));
        // An edit no other copy makes, so the stored Notes tell whether this save went through.
        doc.SetDataProperty(QStringLiteral("Notes"), QStringLiteral("Bake at 180 C"));
        // Renames and moves made here come before the other copy's change, so both sides differ
        // from what was opened.
        if (c.nameHere)
            doc.SetDocName(QString::fromUtf8(c.nameHere));
        if (c.folderHere != 0)
            doc.Setfolderid(c.folderHere);
        c.change();
        // Cleared after the change, so that only messages from the save are counted.
        messages.Clear();
        if (c.answer != 0)
            messages.Answer(c.answer);
        const bool saved = Save();
        if (c.answer == 0) {
            EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
        } else {
            ASSERT_EQ(messages.Count(), 1);
            EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(QString::fromUtf8(c.asked)))
                << TestSupport::Unwrapped(messages.Last().text).toStdString();
        }
        // No cancels the save as a whole and is reported as failure. Yes and the cases without a
        // question must succeed.
        EXPECT_EQ(saved, c.answer != No);
        // A refused re-creation leaves no row, so there is nothing further to compare.
        if (!c.name) {
            EXPECT_EQ(Count(QStringLiteral("Documents"), QStringLiteral("ID=700")), 0) << "re-created unasked";
            continue;
        }
        EXPECT_EQ(Cli(QStringLiteral("SELECT Name, FolderID, Description, DateCreated IS NOT NULL FROM Documents "
                                     "WHERE ID=700")),
                  QStringLiteral("%1|%2|Sweet|1").arg(QString::fromUtf8(c.name)).arg(c.folder));
        // After No the notes are missing, as nothing was written. The exception is the case whose
        // earlier save had already stored them.
        EXPECT_EQ(Cli(QStringLiteral("SELECT Notes FROM Documents WHERE ID=700")),
                  c.answer == No && !c.savedBefore ? QStringLiteral("NULL") : QStringLiteral("Bake at 180 C"));
        // After a save the object must agree with the row, including what came from elsewhere:
        // answered with Yes, the rename by another copy also turns up in DocName.
        if (saved) {
            EXPECT_EQ(doc.DocName(), QString::fromUtf8(c.name));
            EXPECT_EQ(doc.folderid(), c.folder);
        }
    }
}

// A description another copy wrote is kept by a save that left it alone,
// and a description typed here is stored.
TEST_F(DocumentOpenSaveTest, ASaveKeepsAnotherCopysDescriptionUnlessTheUserChangedIt)
{
    AddDocument(700, QStringLiteral("Pie"), 10, 57, {{QStringLiteral("Description"), QStringLiteral("Sweet")}});
    ASSERT_TRUE(OpenDoc(700));
    Execute(QStringLiteral("UPDATE Documents SET Description='Sweet and sour' WHERE ID=700"));
    ASSERT_TRUE(Save());
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_EQ(Cli(QStringLiteral("SELECT Description FROM Documents WHERE ID=700")), QStringLiteral("Sweet and sour"));
    // The save also brings the other copy's text into the open document, so a later save does not
    // put "Sweet" back.
    EXPECT_EQ(doc.DataProperty(u"Description").toString(), QStringLiteral("Sweet and sour"));

    // Now both sides differ from the last save, "Sour" in the file and "Mine" here, and the text
    // typed here is stored.
    Execute(QStringLiteral("UPDATE Documents SET Description='Sour' WHERE ID=700"));
    doc.SetDataProperty(QStringLiteral("Description"), QStringLiteral("Mine"));
    ASSERT_TRUE(Save());
    EXPECT_EQ(Cli(QStringLiteral("SELECT Description FROM Documents WHERE ID=700")), QStringLiteral("Mine"));
}
