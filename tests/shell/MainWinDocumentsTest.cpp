// The main window's document window: bound to "DB" with a new document when
// the database opens, the File menu's New, Save and Save As, the answers to
// the window's requests, and a recipe made, saved and opened again the way
// a user does it.

#include "MainWinFixture.h"

#include "controls/DBCC.h"
#include "controls/kvObjectsComboBox.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "controls/DocumentControl.h"
#include "grid/window/FooditemsArray.h"
#include "documents/KalorvaneCC1.h"
#include "support/ModalWindows.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/GridModel.h"
#include "shell/FoldersView.h"
#include "shell/OpenSaveAsDialog.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Runs the document commands of a real main window over a private database whose one stored recipe
// is "Apple pie", and checks what each leaves in the document window, the database and the
// scripted messages. SetUp gives each test its own window, so no document carries over. Questions
// and dialogs come up inside the call under test, so an answer is queued with messages.Answer, or
// a WhenShown hook installed, before that call. SaveChanges is the common path: it reports through
// its cancel flag whether the caller must stop, while the document's dirty flag tells whether
// anything was stored.
class MainWinDocumentsTest : public MainWinTestSupport::MainWinFixture {
protected:
    void SetUp() override
    {
        // Comes before the base SetUp, which creates the window and opens the database, so the
        // dialog is registered before any command can ask for it.
        OpenSaveAsDialog::Register();
        MainWinFixture::SetUp();
    }

    // The grid as it is displayed. Ingredients are written through Items() and read back here, so
    // a comparison covers the way from the items to the cells.
    GridModel& cells() const { return doc().FoodItemsGrid()->Grid(); }
    // Turns each carriage return of the last message into a blank, so a text broken over lines
    // compares as one: "Save Changes to\rApple pie?" would read "Save Changes to Apple pie?". A
    // line feed is left as it is.
    QString Message() const { return QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' ')); }
};

TEST_F(MainWinDocumentsTest, TheDocumentWindowIsBoundToDBAndShowsANewDocumentWhenTheDatabaseOpens)
{
    EXPECT_EQ(window->DB()->objectName(), QStringLiteral("DB"));
    EXPECT_EQ(doc().DataSource(), QStringLiteral("DB"));
    EXPECT_EQ(doc().GetDBCC(), window->DB());
    EXPECT_TRUE(doc().isnew());
    // Compared with the database's own start-up template rather than a fixed ID, so the check
    // holds whichever template that is.
    EXPECT_EQ(doc().ui().Doc->DataProperty(u"BasedOnTemplateID").toInt(), window->DB()->StartUpTemplateID());
    EXPECT_EQ(doc().GetParentForm(), window.get());
}

TEST_F(MainWinDocumentsTest, OpeningAnIdThatNamesNoDocumentLeavesTheWindowAsItWas)
{
    const QString name = doc().DocName();
    // Starts as true, so the false expected below can only have been written by OpenDocument.
    bool success = true;
    window->OpenDocument(999, success);
    EXPECT_FALSE(success);
    EXPECT_EQ(Message(), QStringLiteral("This document does not exist."));
    EXPECT_TRUE(doc().isnew());
    EXPECT_EQ(doc().DocName(), name);

    // The same window and flag are used again: a refused ID must not keep the next, valid one from
    // opening.
    window->OpenDocument(kApplePie, success);
    EXPECT_TRUE(success);
    EXPECT_EQ(doc().docid(), kApplePie);
    EXPECT_EQ(doc().DocName(), QStringLiteral("Apple pie"));
}

TEST_F(MainWinDocumentsTest, NewAsksToSaveChangesAndCancelKeepsTheDocument)
{
    // The success flag is not looked at here. The temporary bool lives until the end of the
    // statement, long enough for the reference the call takes; the docid check below shows that
    // the document did open.
    window->OpenDocument(kApplePie, *std::make_unique<bool>());
    doc().SetDirty(true);
    messages.Answer(GlobalX::MsgResult::Cancel);
    Trigger("NewCmd");
    EXPECT_EQ(Message(), QStringLiteral("Save Changes to Apple pie?"));
    EXPECT_EQ(doc().docid(), kApplePie);

    // Cancel left the changes in place, so the second New asks again and needs an answer of its
    // own. With No it goes on and the new document replaces the old.
    messages.Answer(GlobalX::MsgResult::No);
    Trigger("NewCmd");
    EXPECT_TRUE(doc().isnew());
}

// What the save question does with a dirty "Apple pie", case by case.
TEST_F(MainWinDocumentsTest, SaveChangesAsksOnlyWhenItCanSaveAndCancelStopsTheCaller)
{
    enum class Setting { None, StressTest, AutoSaveDevEnv };
    struct Case {
        const char* name;
        Setting setting;
        int answer;  // -1: no question expected
        bool cancel;
        bool dirtyAfter;
    };
    // Only Cancel stops the caller. No lets it go on but leaves the document dirty, as SaveChanges
    // itself discards nothing; Yes saves and so clears the flag. The last two cases ask nothing: a
    // stress test leaves the changes unsaved, the switches save them.
    const Case cases[] = {
        {"Cancel", Setting::None, GlobalX::MsgResult::Cancel, true, true},
        {"No", Setting::None, GlobalX::MsgResult::No, false, true},
        {"Yes", Setting::None, GlobalX::MsgResult::Yes, false, false},
        {"a running stress test", Setting::StressTest, -1, false, true},
        {"-autosave with -devenv", Setting::AutoSaveDevEnv, -1, false, false},
    };
    for (const Case& c : cases) {
        bool success = false;
        window->OpenDocument(kApplePie, success);
        ASSERT_TRUE(success) << c.name;
        doc().SetDirty(true);
        SwitchSet switches;
        // Both switches get the same value: on together in the last case, off together in the
        // others.
        switches.autoSave = switches.devEnv = c.setting == Setting::AutoSaveDevEnv;
        SwitchFlags::Set(switches);
        SetStressTestRunning(c.setting == Setting::StressTest);
        // Messages add up over the cases, so each case counts from here: a difference of 1 where a
        // question is expected, 0 where the answer is -1.
        const int before = messages.Count();
        // An answer is queued only where a question will use it up; one left over could answer the
        // question of a later case.
        if (c.answer >= 0)
            messages.Answer(c.answer);
        bool cancel = false;
        // With true the user is asked first. The tests that pass false expect the save to be tried
        // without a question.
        window->SaveChanges(cancel, true);
        EXPECT_EQ(cancel, c.cancel) << c.name;
        EXPECT_EQ(doc().Dirty(), c.dirtyAfter) << c.name;
        EXPECT_EQ(messages.Count() - before, c.answer >= 0 ? 1 : 0) << c.name;
        if (c.answer >= 0) {
            EXPECT_EQ(Message(), QStringLiteral("Save Changes to Apple pie?")) << c.name;
        }
        // The stress test mark and the switches are not part of the window, so they are put back
        // before the next case opens its document.
        SetStressTestRunning(false);
        SwitchFlags::Set(SwitchSet());
        // Still set after Cancel, No and the stress test; cleared so that the next case does not
        // begin with unsaved changes.
        doc().SetDirty(false);
    }
}

TEST_F(MainWinDocumentsTest, ANewDocumentIsSavedThroughSaveAsAndACancelledSaveAsCancels)
{
    Trigger("NewCmd");
    ASSERT_TRUE(doc().isnew());
    doc().SetDirty(true);
    bool shown = false;
    // Installed before SaveChanges, because the dialog opens and closes within that call. The flag
    // proves that it came up, as a cancel alone could also stem from the question.
    TestSupport::WhenShown<OpenSaveAsDialog>([&shown](OpenSaveAsDialog& dialog) {
        shown = true;
        dialog.CancelCmd()->click();
    });
    messages.Answer(GlobalX::MsgResult::Yes);
    bool cancel = false;
    // Two steps in one call: the question is answered with Yes, then the document, which was never
    // stored, needs the Save As dialog. Cancelling there comes back as cancel, and the document
    // stays new and dirty.
    window->SaveChanges(cancel, true);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(doc().isnew());
    EXPECT_TRUE(doc().Dirty());
}

// Nothing is saved into a database opened for reading only, and the user is
// told so with the reason: No leaves the changes unsaved, and the document
// still holds them.
TEST_F(MainWinDocumentsTest, InAReadOnlyDatabaseNothingIsSavedAndTheUserIsToldWhy)
{
    bool success = false;
    window->OpenDocument(kApplePie, success);
    ASSERT_TRUE(success);
    doc().SetDirty(true);
    // The database's connection opened again for reading only, as a file
    // the user may not write is opened.
    const auto db = window->DB()->DBClass();
    // Closed and opened again on the same object, which the window's DB goes on using, so the
    // window meets the read-only state without being given another database.
    db->CloseDB();
    bool reopened = false;
    db->OpenConnection(path, reopened, false, false, true);
    ASSERT_TRUE(reopened);
    ASSERT_TRUE(window->DB()->IsReadOnly());
    const int before = messages.Count();
    messages.Answer(GlobalX::MsgResult::No);
    bool cancel = false;
    window->SaveChanges(cancel, true);
    // No means going on without saving, so the caller is not stopped although nothing was stored.
    EXPECT_FALSE(cancel);
    ASSERT_EQ(messages.Count(), before + 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
              QStringLiteral("The changes to Apple pie cannot be saved in this database."));
    // Only the beginning is compared, with the path of this test's own database in it; the
    // explanation may go on after that sentence.
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().explanation)
                    .startsWith(QStringLiteral("The database ") + path + QStringLiteral(" is open read-only.")))
        << messages.Last().explanation.toStdString();
    EXPECT_TRUE(doc().Dirty());
    // Asked for without a question, the save writes nothing and asks nothing.
    window->SaveChanges(cancel, false);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(messages.Count(), before + 1);
    EXPECT_TRUE(doc().Dirty());
}

TEST_F(MainWinDocumentsTest, ARequestToSaveWithoutPromptSavesAndAFailedSaveCancels)
{
    window->OpenDocument(kApplePie, *std::make_unique<bool>());
    doc().ui().NameBox->setText(QStringLiteral("Apple crumble"));
    doc().SetDirty(true);
    bool cancel = false;
    window->SaveChanges(cancel, false);
    EXPECT_FALSE(cancel);
    EXPECT_FALSE(doc().Dirty());
    // Read from the database, not from the name box, which would show the new name even if nothing
    // had been stored.
    EXPECT_EQ(window->DB()->DocName(kApplePie), QStringLiteral("Apple crumble"));

    // A name the save refuses keeps the document and stops whoever asked.
    doc().ui().NameBox->setText(QString());
    // The first save cleared the flag, so it is set again to give the second save something to do.
    // cancel is still false from before, so the true below comes from the refused name.
    doc().SetDirty(true);
    window->SaveChanges(cancel, false);
    EXPECT_TRUE(cancel);
    EXPECT_TRUE(doc().Dirty());
}

TEST_F(MainWinDocumentsTest, PublishingWithWordGivesTheWindowBackAsItWas)
{
    // Gives the window a known state that is not minimized, so the check after publishing has
    // something to compare with.
    window->showNormal();
    doc().PublishWithMSWord();
    EXPECT_FALSE(window->isMinimized());
}

TEST_F(MainWinDocumentsTest, TheWordPublisherAsksForADocumentByIdAndTheUserDecides)
{
    ASSERT_TRUE(doc().isnew());
    // An ID without a document gives a message and no question, so no answer is queued and the new
    // document stays.
    doc().RaiseWord97PublisherChange(2, 999);
    EXPECT_EQ(Message(), QStringLiteral("Document not found."));
    EXPECT_TRUE(doc().isnew());

    messages.Answer(GlobalX::MsgResult::No);
    doc().RaiseWord97PublisherChange(2, kApplePie);
    EXPECT_EQ(Message(), QStringLiteral("Open Apple pie?"));
    EXPECT_TRUE(doc().isnew());

    messages.Answer(GlobalX::MsgResult::Yes);
    doc().RaiseWord97PublisherChange(2, kApplePie);
    EXPECT_EQ(doc().docid(), kApplePie);
    EXPECT_FALSE(doc().Dirty());
}

TEST_F(MainWinDocumentsTest, ARecipeTypedSavedIntoAFolderAndOpenedAgainKeepsItsIngredients)
{
    window->show();
    Trigger("NewCmd");
    ASSERT_TRUE(doc().isnew());
    EXPECT_EQ(doc().ui().BasedOnBox->text(), QStringLiteral("Recipe"));

    // Two ingredients typed into their cells.
    const QList<QPair<QString, QString>> typed = {{QStringLiteral("Flour, plain"), QStringLiteral("200 g")},
                                                  {QStringLiteral("Butter"), QStringLiteral("100 g")}};
    // The list counts from 0 and the ingredient rows from 1: entry 0, "Flour, plain", goes to row
    // 1 and entry 1, "Butter", to row 2. The check after reopening uses the same shift.
    for (int32_t row = 0; row < typed.size(); ++row) {
        doc().FoodItemsGrid()->Items().SetText(row + 1, FoodItemsModel::kFoodCol, typed[row].first);
        doc().FoodItemsGrid()->Items().SetText(row + 1, FoodItemsModel::kQuantityCol, typed[row].second);
    }
    doc().FoodItemsGrid()->SetDirty(true);
    doc().SetView(1);
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWinDocuments-typed"));

    // Plays the user's part in the dialog that SaveCmd opens for a document without a stored name:
    // it fills in the name, chooses the folder and confirms.
    TestSupport::WhenShown<OpenSaveAsDialog>([](OpenSaveAsDialog& dialog) {
        dialog.NameBox()->setText(QStringLiteral("Shortbread"));
        dialog.Folders()->SetID(kRecipesFolder);
        TestSupport::SaveScreenshot(&dialog, QStringLiteral("MainWinDocuments-saveas"));
        dialog.OKCmd()->click();
    });
    // The names were put into the cells with no food behind them: the
    // user keeps them as typed.
    messages.Answer(GlobalX::MsgResult::Yes);
    Trigger("SaveCmd");
    ASSERT_FALSE(doc().isnew()) << Message().toStdString();
    const int32_t saved = doc().docid();
    EXPECT_EQ(window->DB()->DocName(saved), QStringLiteral("Shortbread"));
    EXPECT_FALSE(doc().Dirty());

    // Puts another document into the window first, so that the checks below see what the database
    // gives back and not what the window still held.
    Trigger("NewCmd");
    ASSERT_TRUE(doc().isnew());
    bool success = false;
    window->OpenDocument(saved, success);
    ASSERT_TRUE(success);
    EXPECT_EQ(doc().DocName(), QStringLiteral("Shortbread"));
    EXPECT_EQ(doc().ui().FolderBox->ID(), kRecipesFolder);
    for (int32_t row = 0; row < typed.size(); ++row) {
        EXPECT_EQ(cells().TextMatrix(row + 1, FoodItemsModel::kFoodCol), typed[row].first) << row;
        EXPECT_EQ(cells().TextMatrix(row + 1, FoodItemsModel::kQuantityCol), typed[row].second) << row;
    }
    doc().SetView(1);
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWinDocuments-reopened"));
}

}  // namespace

// A transfer file named at start-up reaches the document window's import,
// which refuses a damaged one with its own message and changes nothing.
TEST_F(MainWinDocumentsTest, ATransferFileGoesToTheDocumentWindowsImport)
{
    struct Case {
        const char* name;
        QByteArray content;
        QString message;
    };
    // One damaged file for each of two endings, the second in capitals. The expected beginnings
    // differ, which shows that each kind is refused by its own message.
    const Case cases[] = {
        {"broken.kvplg", QByteArrayLiteral("not json"), QStringLiteral("Cannot import data.")},
        {"broken.KVV", QByteArrayLiteral("zavo\r\n1.0\r\n"), QStringLiteral("Error: Invalid")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = TestSupport::TempFolder() + QLatin1Char('/') + QString::fromLatin1(c.name);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.content);
        out.close();
        const int shown = messages.Count();
        window->ImportTransferFile(file);
        ASSERT_EQ(messages.Count(), shown + 1);
        EXPECT_TRUE(Message().startsWith(c.message)) << Message().toStdString();
        EXPECT_FALSE(doc().Dirty());
    }
    // A file with another ending is passed over without a message. It is not even created here, so
    // a try to read it would have nothing to open.
    const int shown = messages.Count();
    window->ImportTransferFile(TestSupport::TempFolder() + QStringLiteral("/other.txt"));
    EXPECT_EQ(messages.Count(), shown);
}
