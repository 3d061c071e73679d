// The document Open and Save As dialog through the database control that
// makes it: the folder tree and document list it shows, the proposal Save As
// starts from, the template box, the folder Open starts in, what OK, Cancel
// and the close box give back and keep, and the stress test's typing.

#include "shell/OpenSaveAsDialog.h"

#include "ShellTestIds.h"
#include "controls/DBCC.h"
#include "core/RegisteredFactory.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "db/MyDatabase.h"
#include "shell/DocumentsView.h"
#include "shell/FoldersView.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ModalWindows.h"
#include "support/OpenFoodDatabaseTest.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

namespace {

// The template brings the deleted items (2) and the templates folder (3).
constexpr int32_t kRecipes = 7;
// The lower id of the two documents named Soup, 21 and 22, that SetUp puts into the Soups folder.
// The test of equal names expects this one back, whichever row is clicked.
constexpr int32_t kFirstSoup = 21;
// Stored under an empty section name. LastFolder() and the tests must pass the same empty section
// with this key, or they would read and write different settings.
const QString kLastFolder = QStringLiteral("LastFolderID");

// Each test drives the dialog through the control's Show calls. SaveAs and OpenDocument arm a step
// first, and the step works in the shown dialog and has to close it, since the Show call returns
// only then.
class OpenSaveAsDialogTest : public TestSupport::OpenFoodDatabaseTest
{
protected:
    void SetUp() override
    {
        OpenFoodDatabaseTest::SetUp();
        // Sets the factory for DocumentDialog through which the control gets its dialog. The
        // factory is shared by the whole program, so TearDown sets it back to null.
        OpenSaveAsDialog::Register();
        // An ASSERT that fails inside OpenCopy leaves only that function. The wrapper ends SetUp
        // as well, so that nothing below runs on a control without a database.
        ASSERT_NO_FATAL_FAILURE(OpenCopy(TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("saveas"), [](MyDatabase& d) {
            // The folder _Old (9) is in no tree these tests expect, which read "Recipes,Soups". It
            // serves as the folder that is deleted while its id is still stored as the last one.
            d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (7, 'Recipes'), (8, 'Soups'), (9, '_Old')"));
            // One document goes into Recipes and three into Soups, and the tests rely on these
            // counts of 1 and 3. In the Soups list, rows 0 and 1 are the two named Soup and row 2
            // is Stew.
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                     "VALUES (20, 'Apple pie', 7, 2, 1), (21, 'Soup', 8, 2, 1), "
                                     "(22, 'Soup', 8, 2, 1), (23, 'Stew', 8, 2, 1)"));
        })));
        control.SaveUserSetting(QStringLiteral("View"), QStringLiteral("DocShowType"), 0);
    }
    // The factory, the product string and the stress test flag outlive a test. They are put back
    // here and not at the end of a test's body, because googletest runs TearDown after a failed
    // ASSERT too.
    void TearDown() override
    {
        RegisteredFactory<DocumentDialog>::Set(nullptr);
        SetProductString(QString());
        SetStressTestRunning(false);
        OpenFoodDatabaseTest::TearDown();
    }

    // Save As over the control with a proposal; the step runs in the shown dialog.
    bool SaveAs(QString& name, int32_t& folder, std::function<void(OpenSaveAsDialog&)> step)
    {
        // Armed before the call below, which does not return until the dialog has closed. A step
        // armed afterwards would never run in it.
        TestSupport::WhenShown<OpenSaveAsDialog>(std::move(step));
        bool cancelled = false;
        // Name and folder go in as the proposal and come out as the choice. After Cancel or the
        // close box the name is still the proposal, whatever was typed.
        control.ShowSaveAsDlg(nullptr, name, folder, cancelled);
        return cancelled;
    }
    // The id is written only when a document is opened: a caller that passes 5 and cancels still
    // has 5.
    bool OpenDocument(int32_t& docid, std::function<void(OpenSaveAsDialog&)> step)
    {
        TestSupport::WhenShown<OpenSaveAsDialog>(std::move(step));
        bool cancelled = false;
        control.ShowOpenDlg(nullptr, docid, cancelled);
        return cancelled;
    }
    // Settings come back as text, so a stored folder 7 reads "7". The default "unset" tells a
    // setting never written from one stored empty.
    QString LastFolder() { return control.GetUserSetting(QString(), kLastFolder, QStringLiteral("unset")); }

    // The list loads in timed slices; runs them to the end.
    static void LoadList(OpenSaveAsDialog& dialog)
    {
        DocumentsView* list = dialog.DocList();
        // A refresh may still be waiting for its timer. Its handler is called by hand first, since
        // otherwise the loop below could find nothing loading yet and end at once, with the old
        // list still shown.
        if (list->IsRefreshScheduled())
            list->Timer_Timer();
        // The limit of 1000 slices lets a load that never finishes end in a failed check of the
        // list and not in a test that hangs.
        for (int ticks = 0; list->IsLoading() && ticks < 1000; ++ticks)
            list->LoadDocListTimer_Timer();
    }
    static QString Tree(const OpenSaveAsDialog& dialog)
    {
        QStringList nodes;
        // Only top-level nodes are joined, in the order shown, so a folder nested in another would
        // not appear in the text.
        const QTreeWidget* tree = dialog.Folders()->Tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            nodes << tree->topLevelItem(i)->text(0);
        return nodes.join(QLatin1Char(','));
    }
    static void ClickItem(OpenSaveAsDialog& dialog, int row)
    {
        QListView* list = dialog.DocList()->Docs();
        // The click goes to the viewport, which is the widget of a list view that receives the
        // mouse, and the row's rectangle is taken in its coordinates. The row counts from 0 and
        // must be loaded, so LoadList comes first.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, dialog.DocList()->ItemRect(row).center());
    }

    ScriptedMessages messages;
};

// ---- Save As ------------------------------------------------------------------------------------

TEST_F(OpenSaveAsDialogTest, SaveAsCaptionsTheDialogForSavingAndGivesBackTheNameUntrimmed)
{
    QString name = QStringLiteral("Recipe 1");
    int32_t folder = kRecipes;
    const bool cancelled = SaveAs(name, folder, [](OpenSaveAsDialog& dialog) {
        LoadList(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save As"));
        EXPECT_EQ(dialog.FolderCaption()->text(), QStringLiteral("Save In:"));
        EXPECT_EQ(dialog.OKCmd()->text(), QStringLiteral("&Save"));
        EXPECT_EQ(dialog.AsTemplate()->text(), QStringLiteral("Save As &Template"));
        EXPECT_EQ(dialog.DocLabel()->text(), QStringLiteral("Contents of Recipes:"));
        // The whole proposal is selected, so the first key typed replaces it.
        EXPECT_EQ(dialog.NameBox()->selectedText(), QStringLiteral("Recipe 1"));
        EXPECT_TRUE(dialog.AsTemplate()->isVisible());
        EXPECT_EQ(dialog.DocList()->Count(), 1) << "the list shows the proposed folder";
        TestSupport::SaveScreenshot(&dialog, QStringLiteral("OpenSaveAsDialog-SaveAs"));
        dialog.NameBox()->setText(QStringLiteral("  Apple tart "));
        dialog.OKCmd()->click();
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(name, QStringLiteral("  Apple tart "));
    EXPECT_EQ(folder, kRecipes);
    // OK also stores the folder as the last one, which is where the next Open starts.
    EXPECT_EQ(LastFolder(), QStringLiteral("7"));
}

TEST_F(OpenSaveAsDialogTest, ANameOfBlanksKeepsOkDisabledAndEnterDoesNothing)
{
    QString name = QStringLiteral("Recipe 1");
    int32_t folder = kRecipes;
    const bool cancelled = SaveAs(name, folder, [](OpenSaveAsDialog& dialog) {
        dialog.NameBox()->setText(QStringLiteral("   "));
        EXPECT_FALSE(dialog.OKCmd()->isEnabled());
        // Enter would press OK. With OK disabled the dialog must stay open, and the later text
        // "Stock" shows that the button comes back once the name has more than blanks.
        QTest::keyClick(dialog.NameBox(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        dialog.NameBox()->setText(QStringLiteral("Stock"));
        EXPECT_TRUE(dialog.OKCmd()->isEnabled());
        dialog.CancelCmd()->click();
    });
    EXPECT_TRUE(cancelled);
    // The box held "Stock" when Cancel was clicked, and the caller's name is still the proposal.
    EXPECT_EQ(name, QStringLiteral("Recipe 1"));
}

TEST_F(OpenSaveAsDialogTest, ADocumentOfTheShownTemplatesFolderCanOnlyGoBackThere)
{
    // Set before the dialog is made, because the tree is expected to have the folder from the
    // start. The next test expects it hidden without setting anything, so each test has to begin
    // with this setting clear.
    Win32API::SaveBoolSetting(QStringLiteral("Folders"), QStringLiteral("ShowTemplatesFolder"), true);
    QString name = QStringLiteral("Recipe");
    int32_t folder = ShellTestIds::kTemplates;
    const bool cancelled = SaveAs(name, folder, [](OpenSaveAsDialog& dialog) {
        // The box is ticked and locked, and the tree holds the one folder, so OK can give back no
        // other.
        EXPECT_TRUE(dialog.AsTemplate()->isChecked());
        EXPECT_FALSE(dialog.AsTemplate()->isEnabled());
        EXPECT_EQ(Tree(dialog), QStringLiteral("Templates"));
        EXPECT_EQ(dialog.DocLabel()->text(), QStringLiteral("Contents of Templates:"));
        TestSupport::SaveScreenshot(&dialog, QStringLiteral("OpenSaveAsDialog-SaveAsTemplate"));
        dialog.OKCmd()->click();
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(folder, ShellTestIds::kTemplates);
}

TEST_F(OpenSaveAsDialogTest, WhileTheTreeHidesTheTemplatesFolderItStartsAtItsOwnSelection)
{
    QString name = QStringLiteral("Recipe");
    int32_t folder = ShellTestIds::kTemplates;
    const bool cancelled = SaveAs(name, folder, [](OpenSaveAsDialog& dialog) {
        EXPECT_FALSE(dialog.AsTemplate()->isChecked());
        EXPECT_TRUE(dialog.AsTemplate()->isEnabled());
        EXPECT_EQ(Tree(dialog), QStringLiteral("Recipes,Soups"));
        // The proposed folder is not in the tree, so the selection is the tree's own, Recipes (7),
        // and OK gives that back in place of the folder passed in.
        EXPECT_EQ(dialog.folderid(), kRecipes);
        dialog.OKCmd()->click();
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(folder, kRecipes);
}

TEST_F(OpenSaveAsDialogTest, TickingAndClearingTheTemplateBoxBringsBackEveryFolderAndTheFormerChoice)
{
    Win32API::SaveBoolSetting(QStringLiteral("Folders"), QStringLiteral("ShowTemplatesFolder"), true);
    QString name = QStringLiteral("Leek soup");
    // Starts in Soups and not in Recipes, the tree's own first choice. Otherwise, clearing the box
    // could not show whether the former folder was restored or the tree had merely begun again.
    int32_t folder = ShellTestIds::kSoups;
    const bool cancelled = SaveAs(name, folder, [](OpenSaveAsDialog& dialog) {
        EXPECT_EQ(Tree(dialog), QStringLiteral("Recipes,Soups,Templates")) << "no deleted items";
        dialog.AsTemplate()->click();
        EXPECT_EQ(Tree(dialog), QStringLiteral("Templates"));
        EXPECT_EQ(dialog.folderid(), ShellTestIds::kTemplates);
        EXPECT_EQ(dialog.DocLabel()->text(), QStringLiteral("Contents of Templates:"));
        dialog.AsTemplate()->click();
        EXPECT_EQ(Tree(dialog), QStringLiteral("Recipes,Soups,Templates"));
        EXPECT_EQ(dialog.folderid(), ShellTestIds::kSoups);
        EXPECT_EQ(dialog.DocLabel()->text(), QStringLiteral("Contents of Soups:"));
        // The third click leaves the box ticked, so OK gives back the templates folder although
        // the proposal was Soups.
        dialog.AsTemplate()->click();
        dialog.OKCmd()->click();
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(folder, ShellTestIds::kTemplates) << "saved as a template";
}

TEST_F(OpenSaveAsDialogTest, TheCloseBoxKeepsNoFolderCancelKeepsTheTreesFolder)
{
    struct Case {
        const char* name;
        bool closeBox;
        QString lastFolder;
    };
    for (const Case& c : {Case{"close box", true, QStringLiteral("unset")},
                          Case{"Cancel", false, QStringLiteral("8")}}) {
        // Both cases use one database, so the setting is put back before each. The text is the
        // same as LastFolder()'s default, so "unset" means that the dialog wrote nothing.
        control.SaveUserSetting(QString(), kLastFolder, QStringLiteral("unset"));
        QString name = QStringLiteral("Leek soup");
        int32_t folder = ShellTestIds::kSoups;
        // The step may hold the case by reference, because the dialog opens and closes within this
        // call.
        const bool cancelled = SaveAs(name, folder, [&c](OpenSaveAsDialog& dialog) {
            dialog.NameBox()->setText(QStringLiteral("Other"));
            if (c.closeBox)
                dialog.close();
            else
                dialog.CancelCmd()->click();
        });
        EXPECT_TRUE(cancelled) << c.name;
        EXPECT_EQ(name, QStringLiteral("Leek soup")) << c.name;
        EXPECT_EQ(LastFolder(), c.lastFolder) << c.name;
    }
}

TEST_F(OpenSaveAsDialogTest, InSaveAsADocumentTakesItsNameIntoTheBoxAndADoubleClickOnNoneLeavesTheDialogOpen)
{
    QString name = QStringLiteral("Leek soup");
    int32_t folder = ShellTestIds::kSoups;
    const bool cancelled = SaveAs(name, folder, [](OpenSaveAsDialog& dialog) {
        LoadList(dialog);
        // Row 2 is Stew, after the two documents named Soup.
        ClickItem(dialog, 2);
        EXPECT_EQ(dialog.NameBox()->text(), QStringLiteral("Stew"));
        dialog.DocList()->Docs()->clearSelection();
        // The signal is emitted by hand, as there is no row to aim a double click at. With nothing
        // selected it empties the name box, which in turn disables OK.
        Q_EMIT dialog.DocList()->DblClick();
        EXPECT_EQ(dialog.NameBox()->text(), QString());
        EXPECT_FALSE(dialog.OKCmd()->isEnabled());
        EXPECT_TRUE(dialog.isVisible());
        dialog.CancelCmd()->click();
    });
    EXPECT_TRUE(cancelled);
}

TEST_F(OpenSaveAsDialogTest, TheStressTestTypesARandomNameAndSaves)
{
    // Switched on before the dialog is made. No step is armed here: the dialog types the name and
    // closes by itself, and if it did not, the call below would not return.
    SetStressTestRunning(true);
    QString name = QStringLiteral("Leek soup");
    int32_t folder = ShellTestIds::kSoups;
    // Starts as true, so a call that never wrote the result would fail the check below.
    bool cancelled = true;
    control.ShowSaveAsDlg(nullptr, name, folder, cancelled);
    EXPECT_FALSE(cancelled);
    // The proposal "Leek soup" cannot match, having a capital and a blank, so a name returned
    // unchanged fails here.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z]{1,21}$")).match(name).hasMatch()) << name.toStdString();
    EXPECT_EQ(folder, ShellTestIds::kSoups);
}

TEST_F(OpenSaveAsDialogTest, SetDBBindsBothListsAndLeavesTheDeletedItemsOutFromTheNextRebuild)
{
    // Made directly and never shown, so only what SetDB and the setters do is tested, without the
    // preparation that the control's Show calls add.
    OpenSaveAsDialog dialog;
    dialog.SetDB(&control);
    EXPECT_EQ(Tree(dialog), QStringLiteral("Recipes,Soups,Deleted Items"));
    // SetDB fills the tree with the deleted items still in it. Leaving them out takes effect when
    // the tree is next rebuilt, which is why the same tree is read before and after this call.
    dialog.Folders()->Refresh();
    EXPECT_EQ(Tree(dialog), QStringLiteral("Recipes,Soups"));
    dialog.Setfolderid(ShellTestIds::kSoups);
    LoadList(dialog);
    EXPECT_EQ(dialog.DocList()->Count(), 3);
    dialog.EnableFolders(false);
    EXPECT_FALSE(dialog.Folders()->Enabled());
    dialog.DisableUI();
    EXPECT_FALSE(dialog.NameBox()->isEnabled());
    EXPECT_FALSE(dialog.DocList()->Docs()->isEnabled());
    EXPECT_FALSE(dialog.IsFile());
    EXPECT_EQ(dialog.FilePath(), QString());
}

// ---- Open ---------------------------------------------------------------------------------------

TEST_F(OpenSaveAsDialogTest, OpenCaptionsTheDialogForOpeningAndGivesTheChosenDocument)
{
    // Written as the number 7. The dialog must find the folder again from the stored setting.
    control.SaveUserSetting(QString(), kLastFolder, kRecipes);
    int32_t docid = -1;
    const bool cancelled = OpenDocument(docid, [](OpenSaveAsDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Open"));
        EXPECT_EQ(dialog.FolderCaption()->text(), QStringLiteral("Look In:"));
        EXPECT_EQ(dialog.OKCmd()->text(), QStringLiteral("&Open"));
        EXPECT_EQ(dialog.AsTemplate()->text(), QStringLiteral("Show &Templates"));
        EXPECT_EQ(dialog.DocLabel()->text(), QStringLiteral("Contents of Recipes:"));
        EXPECT_FALSE(dialog.OKCmd()->isEnabled());
        LoadList(dialog);
        // The typed text is matched as a prefix and without regard to case: "apple" finds "Apple
        // pie", document 20. The list is loaded first so that there are rows to match.
        dialog.NameBox()->setText(QStringLiteral("apple"));
        EXPECT_EQ(dialog.docid(), ShellTestIds::kApplePie);
        EXPECT_TRUE(dialog.OKCmd()->isEnabled());
        TestSupport::SaveScreenshot(&dialog, QStringLiteral("OpenSaveAsDialog-Open"));
        dialog.OKCmd()->click();
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(docid, ShellTestIds::kApplePie);
}

TEST_F(OpenSaveAsDialogTest, AStoredFolderThatIsNoFolderLeavesTheTreesOwnChoice)
{
    struct Case {
        const char* name;
        QString stored;
        int32_t shown;
    };
    // A stored 8 opens in Soups. Each of the other values names no folder that can be shown, so
    // the tree keeps its own choice, Recipes (7).
    const Case cases[] = {
        {"a folder there is", QStringLiteral("8"), ShellTestIds::kSoups},
        {"empty", QString(), kRecipes},
        {"not numeric", QStringLiteral("soups"), kRecipes},
        {"a deleted folder", QStringLiteral("9"), kRecipes},
    };
    bool allDeleted = false;
    // Deleted before the loop, so that a stored "9" is a well-formed number whose folder is no
    // longer among the usual ones.
    control.DeleteFolder(9, allDeleted);
    ASSERT_TRUE(allDeleted);
    for (const Case& c : cases) {
        control.SaveUserSetting(QString(), kLastFolder, c.stored);
        int32_t docid = -1;
        OpenDocument(docid, [&c](OpenSaveAsDialog& dialog) {
            EXPECT_EQ(dialog.folderid(), c.shown) << c.name;
            LoadList(dialog);
            EXPECT_EQ(dialog.DocList()->CurrentFolder(), c.shown) << c.name << ": the list shows the tree's folder";
            dialog.close();
        });
    }
}

TEST_F(OpenSaveAsDialogTest, APrefixThatMatchesNothingSelectsNothingAndKeepsOkDisabled)
{
    control.SaveUserSetting(QString(), kLastFolder, ShellTestIds::kSoups);
    // A value other than -1, which the dialog uses for no document, so that an id left alone can
    // be told from one overwritten with none.
    int32_t docid = 5;
    const bool cancelled = OpenDocument(docid, [](OpenSaveAsDialog& dialog) {
        LoadList(dialog);
        // "st" fits Stew but neither Soup, so a document is selected and OK is on. One more letter
        // then has to take back both the selection and the button.
        dialog.NameBox()->setText(QStringLiteral("st"));
        EXPECT_TRUE(dialog.OKCmd()->isEnabled());
        dialog.NameBox()->setText(QStringLiteral("stz"));
        EXPECT_EQ(dialog.docid(), -1);
        EXPECT_EQ(dialog.DocList()->CurrentIndex(), -1);
        EXPECT_FALSE(dialog.OKCmd()->isEnabled());
        dialog.CancelCmd()->click();
    });
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(docid, 5) << "a cancelled Open leaves the caller's id";
    EXPECT_EQ(LastFolder(), QStringLiteral("8"));
}

TEST_F(OpenSaveAsDialogTest, OfTwoDocumentsOfOneNameAClickOnEitherEndsWithTheFirstSelected)
{
    control.SaveUserSetting(QString(), kLastFolder, ShellTestIds::kSoups);
    int32_t docid = -1;
    OpenDocument(docid, [](OpenSaveAsDialog& dialog) {
        LoadList(dialog);
        ASSERT_EQ(dialog.DocList()->Count(), 3);
        // Row 0 holds document 22 and row 1 holds 21. A click also puts the name into the box, and
        // the selection ends on row 1 each time, so even the click on row 0 opens 21. The order 1,
        // 0, 1 tries this both from a fresh list and after an earlier choice.
        for (int row : {1, 0, 1}) {
            ClickItem(dialog, row);
            EXPECT_EQ(dialog.NameBox()->text(), QStringLiteral("Soup")) << row;
            EXPECT_EQ(dialog.DocList()->CurrentIndex(), 1) << row;
        }
        dialog.OKCmd()->click();
    });
    EXPECT_EQ(docid, kFirstSoup);
}

TEST_F(OpenSaveAsDialogTest, ChoosingAnotherFolderLeavesOkOffUntilADocumentIsChosen)
{
    control.SaveUserSetting(QString(), kLastFolder, kRecipes);
    int32_t docid = -1;
    OpenDocument(docid, [](OpenSaveAsDialog& dialog) {
        LoadList(dialog);
        dialog.NameBox()->setText(QStringLiteral("Apple"));
        ASSERT_TRUE(dialog.OKCmd()->isEnabled());
        dialog.Folders()->SetID(ShellTestIds::kSoups);
        // The selection is set from code, so the signal of a user's click is emitted by hand to
        // make the dialog follow the tree.
        Q_EMIT dialog.Folders()->Click();
        EXPECT_EQ(dialog.DocLabel()->text(), QStringLiteral("Contents of Soups:"));
        LoadList(dialog);
        // Apple pie was chosen in the former folder. It must not stay openable once the list shows
        // Soups, where nothing is chosen yet.
        EXPECT_FALSE(dialog.OKCmd()->isEnabled());
        ClickItem(dialog, 2);
        EXPECT_TRUE(dialog.OKCmd()->isEnabled());
        // With Stew (23) selected, a double click accepts the dialog just as OK would, unlike the
        // double click on nothing in Save As.
        Q_EMIT dialog.DocList()->DblClick();
        EXPECT_FALSE(dialog.isVisible()) << "a double click opens";
    });
    EXPECT_EQ(docid, 23);
}

TEST_F(OpenSaveAsDialogTest, ShowTemplatesListsTheTemplatesToOpen)
{
    int32_t docid = -1;
    OpenDocument(docid, [](OpenSaveAsDialog& dialog) {
        dialog.AsTemplate()->click();
        EXPECT_EQ(Tree(dialog), QStringLiteral("Templates"));
        LoadList(dialog);
        // Document 2 is the template on which SetUp bases its documents. It can be chosen here
        // only because the box has switched the tree and list to the templates.
        dialog.NameBox()->setText(QStringLiteral("Recipe"));
        dialog.OKCmd()->click();
    });
    EXPECT_EQ(docid, 2);
}

TEST_F(OpenSaveAsDialogTest, InMenuvaleTheTemplateBoxNeverShows)
{
    // Set before either dialog is made, and put back by TearDown.
    SetProductString(QStringLiteral("MV"));
    QString name = QStringLiteral("Leek soup");
    int32_t folder = ShellTestIds::kSoups;
    SaveAs(name, folder, [](OpenSaveAsDialog& dialog) {
        // A widget inside a hidden window is never visible, so this check tells something of the
        // box itself only because the step runs while the dialog is shown.
        EXPECT_FALSE(dialog.AsTemplate()->isVisible());
        dialog.close();
    });
    int32_t docid = -1;
    OpenDocument(docid, [](OpenSaveAsDialog& dialog) {
        EXPECT_FALSE(dialog.AsTemplate()->isVisible());
        dialog.close();
    });
}

}  // namespace
