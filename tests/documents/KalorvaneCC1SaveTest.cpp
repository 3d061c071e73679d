// Saving the window's document: when Save asks for a name and folder, what
// each refusal says and leaves, the copy Save As writes, the folders
// remembered for the next new document, and the recovery copy of autosave.

#include "DocumentWindowFixture.h"

#include "controls/KvTitle.h"
#include "controls/kvObjectsComboBox.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "db/MyRecordset.h"
#include "support/SqliteCli.h"

#include <QDir>
#include <QLineEdit>

#include <sqlite3.h>

namespace {

using namespace DocumentWindowTest;

// The ids given to the folders in OpenRecipes. Ids 20, 21 and 12 are the documents made there.
constexpr int32_t kRecipes = 7;
constexpr int32_t kCakes = 8;

class KalorvaneCC1SaveTest : public ::DocumentWindowTest::DocumentWindowTest
{
protected:
    // Folders Recipes (7) and Cakes (8); "Apple pie" (20) in Recipes based
    // on the Recipe template; template 12 "Diet" that nothing uses.
    void OpenRecipes()
    {
        // Each document gives its id, name, folder and template. Diet names itself as its
        // template, which does not count as a document based on it.
        Open({{kRecipes, QStringLiteral("Recipes")}, {kCakes, QStringLiteral("Cakes")}},
             {Document(20, QStringLiteral("Apple pie"), kRecipes, kRecipeTemplate),
              Document(21, QStringLiteral("Banana bread"), kRecipes, kRecipeTemplate),
              Document(12, QStringLiteral("Diet"), kTemplatesFolder, 12)});
    }

    int32_t Documents() const
    {
        // A count gives one row even for an empty table, so the value is read without testing for
        // the end of the records.
        const auto rs = db->DB()->OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM Documents"),
                                                DAOConst::dbOpenSnapshot, false, {});
        const int32_t n = rs->FValueLng(QStringLiteral("N"), 0);
        rs->CloseRS();
        return n;
    }

    // The recovery files present; the folder is emptied first.
    static QStringList RecoveryFiles(bool empty = false)
    {
        // With empty set the list is read again after the removal, so it shows what is really
        // left. The autosave tests empty the folder first, or files of an earlier test would be
        // counted as their own.
        QDir folder(GlobalX::GetAutoSaveFolder());
        if (empty) {
            for (const QString& name : folder.entryList(QDir::Files))
                folder.remove(name);
        }
        return folder.entryList(QDir::Files);
    }

    // Gives -1 when the folder holds no document of that name, and looks in that folder only, so a
    // copy and its original can share a name and still be told apart.
    int32_t StoredId(const QString& name, int32_t folder) { return dbcc.docid(name, folder); }

    // Runs SQL directly on the open connection, past the program's own database code. It is meant
    // for triggers that make a later write fail.
    void Refuse(const char* sql)
    {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db->DB()->ThisDAODatabase(), sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    }

    bool Save2(bool quiet = false)
    {
        // Starts as true, so a refused save has to set it to false itself; a path that forgot to
        // would show up as a save.
        bool saved = true;
        window.Save2(nullptr, saved, quiet);
        return saved;
    }

    bool SaveAs2()
    {
        // True beforehand for the same reason as in Save2: only an explicit refusal gives false.
        bool saved = true;
        window.SaveAs2(nullptr, saved);
        return saved;
    }
};

// ---- Save2 -------------------------------------------------------------------------------------

TEST_F(KalorvaneCC1SaveTest, ANewDocumentNeverNamedIsSavedThroughTheSaveAsDialog)
{
    // Opening a template with true as the second argument starts a new document based on it, with
    // a proposed name and folder that the user has not confirmed.
    OpenRecipes();
    window.OpenDoc(kRecipeTemplate, true);
    saveAs.name = QStringLiteral("Cherry tart");
    saveAs.folder = kCakes;

    EXPECT_TRUE(Save2());

    EXPECT_EQ(saveAs.shown, 1);
    EXPECT_EQ(saveAs.offeredName, QStringLiteral("Recipe 1"));
    EXPECT_EQ(saveAs.offeredFolder, kRecipes);
    const int32_t id = StoredId(QStringLiteral("Cherry tart"), kCakes);
    // Checked before the comparison below, which would also hold if the document were not found
    // and the window had no id either, both being -1.
    EXPECT_NE(id, -1);
    EXPECT_EQ(window.ui().Doc->docid(), id);
    EXPECT_EQ(window.ui().Label->Caption(), QStringLiteral("Cherry tart - Cakes"));
    EXPECT_FALSE(window.ui().Doc->Dirty());
}

// A new database has no folder of its own for documents: the first Save As
// proposes "Documents", made for the dialog; a Cancel leaves no folder
// behind (sqlite3 counts the rows), and a confirmed save keeps it; Save and
// Save As alike.
TEST_F(KalorvaneCC1SaveTest, TheFirstSaveAsOfANewDatabaseMakesItsDocumentsFolderOnlyWhenConfirmed)
{
    const QString count = QStringLiteral("SELECT count(*) FROM Folders WHERE Name = 'Documents';");
    for (const bool plainSave : {true, false}) {
        SCOPED_TRACE(plainSave ? "Save" : "Save As");
        Open();
        // Kept as the tool prints it, line end included, since it is only compared with a later
        // answer to the same query. The answers compared with a literal are trimmed.
        const QString folders = TestSupport::SqliteCli(path, QStringLiteral("SELECT count(*) FROM Folders;"));
        ASSERT_EQ(TestSupport::SqliteCli(path, count).trimmed(), QStringLiteral("0"));
        window.OpenDoc(kRecipeTemplate, true);
        saveAs.cancel = true;
        // The script outlives a pass of the loop, so its count has to start again for the second
        // one.
        saveAs.shown = 0;
        EXPECT_FALSE(plainSave ? Save2() : SaveAs2());
        EXPECT_EQ(saveAs.shown, 1);
        // The folder has an id while the dialog is open, yet the two counts after it find no new
        // row. It must therefore be taken back on Cancel, not merely left unused.
        EXPECT_NE(saveAs.offeredFolder, -1) << "the Documents folder is proposed";
        EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT count(*) FROM Folders;")), folders);
        EXPECT_EQ(TestSupport::SqliteCli(path, count).trimmed(), QStringLiteral("0"));

        saveAs.cancel = false;
        saveAs.name = QStringLiteral("Cherry tart");
        // The id of the new folder is not known to the test, so the script answers with whatever
        // folder it is offered.
        saveAs.keepsOfferedFolder = true;
        // The same document is saved again: after the Cancel it is still new and without a
        // confirmed name, so the dialog comes up once more.
        EXPECT_TRUE(plainSave ? Save2() : SaveAs2());
        saveAs.keepsOfferedFolder = false;
        EXPECT_EQ(TestSupport::SqliteCli(path, count).trimmed(), QStringLiteral("1"));
        EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT f.Name FROM Documents d JOIN Folders f ON "
                                                               "f.ID = d.FolderID WHERE d.Name = 'Cherry tart';"))
                      .trimmed(),
                  QStringLiteral("Documents"));
        // Each pass needs a database that has never had a Documents folder, so this one is closed
        // before the loop opens the next.
        db->CloseDB();
        db.reset();
    }
}

TEST_F(KalorvaneCC1SaveTest, ANewDocumentNamedAndFiledByTheUserIsSavedDirectly)
{
    OpenRecipes();
    window.OpenDoc(kRecipeTemplate, true);
    // Typing a name is enough to save without the dialog, because the folder box already holds the
    // proposed folder, Recipes.
    window.ui().NameBox->setText(QStringLiteral("Plum cake"));

    EXPECT_TRUE(Save2());

    EXPECT_EQ(saveAs.shown, 0);
    EXPECT_EQ(window.ui().Doc->docid(), StoredId(QStringLiteral("Plum cake"), kRecipes));
}

TEST_F(KalorvaneCC1SaveTest, QuietOnANewDocumentNeverNamedShowsNothingAndWritesNothing)
{
    OpenRecipes();
    window.OpenDoc(kRecipeTemplate, true);
    const int32_t before = Documents();

    // The document would need the dialog, which quiet forbids. The save gives up and tells it by
    // its result alone, with no message either.
    EXPECT_FALSE(Save2(true));

    EXPECT_EQ(saveAs.shown, 0);
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(Documents(), before);
}

TEST_F(KalorvaneCC1SaveTest, AnEmptyNameIsRefusedWithItsMessage)
{
    OpenRecipes();
    window.OpenDoc(20);
    // Only spaces, so the test also shows that the name is trimmed before it is judged to be
    // empty.
    window.ui().NameBox->setText(QStringLiteral("   "));

    EXPECT_FALSE(Save2());

    EXPECT_EQ(LastMessage(),
              QStringLiteral("No name is specified.\r\n\r\nIn the Name box, type the name you want for the document."));
    // The refusal leads the user to the pane that holds the Name box.
    EXPECT_EQ(window.View(), 0) << "the General pane";
    EXPECT_EQ(dbcc.DocName(20), QStringLiteral("Apple pie"));
}

TEST_F(KalorvaneCC1SaveTest, ANameAnotherDocumentOfTheFolderHasIsRefusedAndTheWindowStaysDirty)
{
    OpenRecipes();
    window.OpenDoc(21);
    window.ui().NameBox->setText(QStringLiteral("Apple pie"));
    // Set explicitly so that the check after the refusal has something to lose: a flag cleared too
    // early would let the typed name be dropped without a question.
    window.ui().Doc->SetDirty(true);

    EXPECT_FALSE(Save2());

    EXPECT_EQ(LastMessage(),
              QStringLiteral("Cannot save Apple pie. A document with this name already exists in Recipes."));
    EXPECT_TRUE(window.ui().Doc->Dirty());
    EXPECT_EQ(dbcc.DocName(21), QStringLiteral("Banana bread"));
}

TEST_F(KalorvaneCC1SaveTest, AnExistingDocumentSavesUnderItsOwnName)
{
    OpenRecipes();
    window.OpenDoc(20);
    // The name stays as stored, so the search for a document of the same name must leave out the
    // document itself. The id has spaces around it and is stored as A17.
    window.ui().UserIDBox[0]->setText(QStringLiteral("  A17 "));

    EXPECT_TRUE(Save2());

    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(saveAs.shown, 0);
    EXPECT_EQ(db->DB()->OpenRecordset(QStringLiteral("SELECT SourceID FROM Documents WHERE ID=20"),
                                      DAOConst::dbOpenSnapshot, false, {})
                  ->FValue(QStringLiteral("SourceID"))
                  .toString(),
              QStringLiteral("A17"));
}

// The question depends on whether other documents use the template. Documents 20 and 21 are based
// on the Recipe template, so its question speaks of existing documents; nothing but Diet itself
// refers to template 12, so that one speaks of new documents only.
TEST_F(KalorvaneCC1SaveTest, ChangingATemplateAsksFirst)
{
    struct Case {
        const char* why;
        int32_t templateId;
        QString question;
    };
    const Case cases[] = {
        {"a template documents are based on",
         kRecipeTemplate,
         QStringLiteral("You are saving changes to a document template. If you continue, these changes will be "
                        "reflected in all the documents already based on this template and any new documents you "
                        "create using this template. If you want to save a copy of this template you should use "
                        "the Save As command instead.\r\n\r\nDo you want to continue?")},
        {"a template nothing uses",
         12,
         QStringLiteral("You are saving changes to a document template. If you continue, these changes will be "
                        "reflected in any new documents you create using this template. If you want to save a copy "
                        "of this template you should use the Save As command instead.\r\n\r\nDo you want to "
                        "continue?")},
    };
    OpenRecipes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        window.OpenDoc(c.templateId);
        // Read before the save, so the last check compares with the stored name and not with a
        // name written out here.
        const QString name = dbcc.DocName(c.templateId);
        window.ui().NameBox->setText(QStringLiteral("Changed"));
        // Forgets the question of the case before, so that LastMessage can only give this one's.
        messages.Clear();
        messages.Answer(GlobalX::MsgResult::No);

        EXPECT_FALSE(Save2());

        EXPECT_EQ(LastMessage(), c.question);
        EXPECT_EQ(dbcc.DocName(c.templateId), name) << "No leaves the template as stored";
    }
}

// ---- SaveAs2 -----------------------------------------------------------------------------------

TEST_F(KalorvaneCC1SaveTest, SaveAsToANameTakenInTheFolderIsRefused)
{
    OpenRecipes();
    window.OpenDoc(21);
    // Names are compared without regard to case, and the message gives the stored spelling, Apple
    // pie, instead of the one typed.
    saveAs.name = QStringLiteral("APPLE PIE");
    saveAs.folder = kRecipes;

    EXPECT_FALSE(SaveAs2());

    EXPECT_EQ(LastMessage(), QStringLiteral("This document cannot be saved as Apple pie in Recipes. A document with "
                                            "this name already exists in this folder."));
    EXPECT_EQ(window.ui().Doc->docid(), 21);
}

TEST_F(KalorvaneCC1SaveTest, SaveAsWritesACopyAndTheWindowShowsItClean)
{
    OpenRecipes();
    window.OpenDoc(20);
    window.ui().Doc->SetDirty(true);
    const int32_t before = Documents();
    // The same name is allowed here because the check for duplicates goes by folder, and Cakes has
    // no Apple pie.
    saveAs.name = QStringLiteral("Apple pie");
    saveAs.folder = kCakes;

    EXPECT_TRUE(SaveAs2());

    EXPECT_EQ(Documents(), before + 1);
    const int32_t copy = StoredId(QStringLiteral("Apple pie"), kCakes);
    EXPECT_NE(copy, 20);
    // After Save As the window works on the copy, so a later Save writes there and leaves document
    // 20 alone.
    EXPECT_EQ(window.ui().Doc->docid(), copy);
    EXPECT_EQ(dbcc.DocFolderID(20), kRecipes) << "the original unchanged";
    EXPECT_EQ(window.ui().FolderBox->Text(), QStringLiteral("Cakes"));
    EXPECT_EQ(window.ui().Label->Caption(), QStringLiteral("Apple pie - Cakes"));
    EXPECT_FALSE(window.ui().Doc->Dirty());
}

TEST_F(KalorvaneCC1SaveTest, SaveAsWithABlankNameIsACancel)
{
    OpenRecipes();
    window.OpenDoc(20);
    const int32_t before = Documents();
    // Unlike spaces in the Name box, which Save refuses with a message, a blank answer from the
    // dialog ends the command silently.
    saveAs.name = QStringLiteral("   ");
    saveAs.folder = kCakes;

    EXPECT_FALSE(SaveAs2());

    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(Documents(), before);
}

TEST_F(KalorvaneCC1SaveTest, AFailedSaveAsPutsTheDocumentsNameFolderAndNewFlagBack)
{
    OpenRecipes();
    window.OpenDoc(20);
    // The save fails at the insert itself, not in the checks before it. By then the document has
    // taken on the new name and folder, which is what has to be put back.
    Refuse("CREATE TRIGGER Refuse BEFORE INSERT ON Documents BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    messages.SetDefaultAnswer(GlobalX::MsgResult::OK);
    saveAs.name = QStringLiteral("Copy");
    saveAs.folder = kCakes;
    // The failure is told once the save has rolled back: another program
    // then reads the file, free at once, and finds the documents as they were.
    const QString before = TestSupport::SqliteCli(path, QStringLiteral("SELECT count(*) FROM Documents;"));
    QString told;
    QString documentsWhenTold;
    // Runs while the message is up, in the middle of SaveAs2, so it sees the database in the state
    // in which the user is told of the failure.
    messages.onShow = [&](const ScriptedMessages::Shown& shown) {
        told = TestSupport::Unwrapped(shown.mainInstruction);
        // With a timeout of 0 the other program does not wait for a lock. If the save still held
        // one, the query would fail at once and its output would differ from the count taken
        // before.
        documentsWhenTold = TestSupport::SqliteCli(path, QStringLiteral("SELECT count(*) FROM Documents;"),
                                                   {QStringLiteral("-cmd"), QStringLiteral(".timeout 0")});
    };

    EXPECT_FALSE(SaveAs2());
    // The callback refers to local variables of this test, so it must not stay in place after
    // them.
    messages.onShow = nullptr;
    EXPECT_EQ(told, QStringLiteral("The document Copy could not be saved. The database is unchanged."));
    EXPECT_EQ(documentsWhenTold, before);

    const auto& doc = *window.ui().Doc;
    EXPECT_EQ(doc.DocName(), QStringLiteral("Apple pie"));
    EXPECT_EQ(doc.folderid(), kRecipes);
    EXPECT_FALSE(doc.isnew());
    EXPECT_EQ(doc.docid(), 20);
}

// ---- Plain Save --------------------------------------------------------------------------------

TEST_F(KalorvaneCC1SaveTest, PlainSaveRefusesWhatTheUserTypedWithTheMessages)
{
    // What is typed or cleared before a Save, and the message it must bring. The last case keeps
    // the document's own name, so that the missing folder is the only reason to refuse.
    struct Case {
        const char* why;
        QString name;
        bool clearFolder;
        QString message;
    };
    const Case cases[] = {
        {"no name", QString(), false,
         QStringLiteral("No name is specified.\r\n\r\nIn the Name box, type the name you want for the document.")},
        {"another document's name", QStringLiteral("Banana bread"), false,
         QStringLiteral("Cannot save Banana bread. A document with this name already exists in Recipes.")},
        {"no folder", QStringLiteral("Apple pie"), true,
         QStringLiteral("No folder is selected.\r\n\r\nIn the Folder box, select a folder from the drop-down list, "
                        "or create a new folder.")},
    };
    OpenRecipes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Loads the stored name and folder again, which undoes what the case before typed or
        // cleared.
        window.OpenDoc(20);
        window.ui().NameBox->setText(c.name);
        if (c.clearFolder)
            window.ui().FolderBox->SetID(-1);
        messages.Clear();

        EXPECT_FALSE(window.Save());

        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(dbcc.DocName(20), QStringLiteral("Apple pie"));
    }
}

// ---- Remembered folders ------------------------------------------------------------------------

TEST_F(KalorvaneCC1SaveTest, TheFoldersKeyWritesTheDatabasePathsSeparatorsAsHashes)
{
    // Slashes and backslashes both become a hash, while the colon of a drive stays. The template's
    // id follows without a separator, so one database has a key for each template.
    EXPECT_EQ(KalorvaneCC1::FoldersSettingKey(QStringLiteral("/data/My.kvb"), 12), QStringLiteral("#data#My.kvb12"));
    EXPECT_EQ(KalorvaneCC1::FoldersSettingKey(QStringLiteral("C:\\Data\\My.kvb"), 12),
              QStringLiteral("C:#Data#My.kvb12"));
}

TEST_F(KalorvaneCC1SaveTest, ANewDocumentsFolderIsProposedAgainForItsTemplate)
{
    OpenRecipes();
    // Based on Diet, whose id 12 is therefore the one in the settings key below.
    window.OpenDoc(12, true);
    saveAs.name = QStringLiteral("Week one");
    saveAs.folder = kRecipes;
    ASSERT_TRUE(Save2());

    EXPECT_EQ(Win32API::GetLongSetting(QStringLiteral("Folders"), KalorvaneCC1::FoldersSettingKey(path, 12), -1),
              kRecipes);
    // The folder is remembered twice: in the program's settings for this database and template,
    // and in the database as the last folder saved to. User settings come back as text, hence the
    // conversion.
    EXPECT_EQ(dbcc.GetUserSetting(QString(), QStringLiteral("LastSaveFolder"), QString()),
              QString::number(kRecipes));

    // A second new document from the same template, not yet saved, must already show the folder of
    // the first.
    window.OpenDoc(12, true);
    EXPECT_EQ(window.ui().FolderBox->ID(), kRecipes);
}

TEST_F(KalorvaneCC1SaveTest, SavingIntoTheTemplatesFolderLeavesTheLastSaveFolder)
{
    OpenRecipes();
    // Set to a known folder first, so that a value left alone can be told from one that was never
    // written.
    dbcc.SaveUserSetting(QString(), QStringLiteral("LastSaveFolder"), kCakes);
    window.OpenDoc(kRecipeTemplate, true);
    saveAs.name = QStringLiteral("Pastry");
    // Saving here makes the document a template. The save succeeds as usual, but the Templates
    // folder must not become the last save folder.
    saveAs.folder = kTemplatesFolder;

    ASSERT_TRUE(Save2());

    EXPECT_EQ(dbcc.DocFolderID(window.ui().Doc->docid()), kTemplatesFolder);
    EXPECT_EQ(dbcc.GetUserSetting(QString(), QStringLiteral("LastSaveFolder"), QString()), QString::number(kCakes));
}

// ---- Autosave ----------------------------------------------------------------------------------

TEST_F(KalorvaneCC1SaveTest, AutoSaveOfACleanWindowWritesNothing)
{
    OpenRecipes();
    window.OpenDoc(20);
    RecoveryFiles(true);
    // A marker that no autosave writes. If even an empty path were stored, the check at the end
    // would not find it.
    Win32API::SaveSetting(QStringLiteral("General"), QStringLiteral("RecoverDBPath"), QStringLiteral("-"));

    window.AutoSave();

    EXPECT_TRUE(RecoveryFiles().isEmpty());
    EXPECT_EQ(Win32API::GetSetting(QStringLiteral("General"), QStringLiteral("RecoverDBPath"), QStringLiteral("-")),
              QStringLiteral("-"));
}

TEST_F(KalorvaneCC1SaveTest, AutoSaveOfAChangedWindowWritesTheRecoveryCopyAndMarker)
{
    OpenRecipes();
    window.OpenDoc(20);
    // The spaces must be gone from the document's name afterwards, which shows that autosave first
    // takes over what stands in the boxes.
    window.ui().NameBox->setText(QStringLiteral("  Apple crumble "));
    window.ui().Doc->SetDirty(true);
    RecoveryFiles(true);

    window.AutoSave();

    EXPECT_EQ(RecoveryFiles().size(), 1);
    EXPECT_EQ(Win32API::GetSetting(QStringLiteral("General"), QStringLiteral("RecoverDBPath"), QString()), path);
    // The default differs from the expected empty text, so this passes only if the type was really
    // written as empty and not just left out.
    EXPECT_EQ(Win32API::GetSetting(QStringLiteral("General"), QStringLiteral("RecoverType"), QStringLiteral("-")),
              QString());
    // The recovery copy does not replace a save: the window stays modified, so the user is still
    // asked about the changes.
    EXPECT_TRUE(window.ui().Doc->Dirty());
    EXPECT_EQ(window.ui().Doc->DocName(), QStringLiteral("Apple crumble"));
    EXPECT_EQ(dbcc.DocName(20), QStringLiteral("Apple pie")) << "an autosave is not a save";
}

}  // namespace
