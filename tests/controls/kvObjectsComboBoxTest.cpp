// The combo box of database objects and its New Folder dialog, on copies of
// the food database template.

#include "ListsFixture.h"

#include "controls/KVListModule.h"
#include "controls/NewFolderDlg.h"
#include "controls/kvObjectsComboBox.h"
#include "db/MyRecordset.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

using namespace ListsTestSupport;

namespace {

// Runs action on the New Folder dialog once it shows.
void WhenDialogShows(std::function<void(NewFolderDlg&)> action)
{
    // The dialog is modal and blocks the click that opens it, so the action is queued first and
    // runs inside the dialog's own event loop. It is moved into the timer because the parameter is
    // gone by then.
    QTimer::singleShot(0, [action = std::move(action)] {
        auto* dialog = qobject_cast<NewFolderDlg*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no New Folder dialog";
            return;
        }
        action(*dialog);
        // An answer that fails to close the dialog would leave its modal loop running and hang the
        // test. Hiding it ends the loop and turns the hang into a failure.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->hide();
        }
    });
}

// Each test has its own copy of the template with the folders 10 "Meals" and 11 "Snacks" added, so
// deleting and inserting rows affects no other test.
class kvObjectsComboBoxTest : public ListsTest
{
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        form.resize(320, 60);
        combo = new kvObjectsComboBox(&form);
        combo->Move(150, 150, 3600, 300);
        // Has to come before SetDB: setting the type does not fill the list, as a test below
        // shows, and SetDB fills it for the type set at that moment.
        combo->SetObjectType(KVListModule::kFilingFolders);
        control.Setdatabasepath(TemplateCopy([](MyDatabase& db) {
            AddFolder(db, 10, QStringLiteral("Meals"));
            AddFolder(db, 11, QStringLiteral("Snacks"));
        }));
        combo->SetDB(&control);
    }

    // Counts the rows in the database and not the items in the combo, so a folder created without
    // appearing in the list would still be noticed.
    int FolderCount() const
    {
        auto rs = control.DBClass()->OpenRecordset(QStringLiteral("SELECT ID FROM Folders"), 0);
        return rs->RecordCount2();
    }

    // Clicks "..." and lets the dialog be answered by answer.
    void NewFolder(std::function<void(NewFolderDlg&)> answer)
    {
        // The answer is queued before the click, because click() returns only after the dialog has
        // closed.
        WhenDialogShows(std::move(answer));
        combo->CommandNewFolder()->click();
    }

    QWidget form;
    kvObjectsComboBox* combo = nullptr;
    DBCC control;
};

// SetDB fills the list anew and tries to keep the selection: by id first, then by the text that
// was selected. With "Snacks" moved from 11 to 12 the id is gone but the text leads to 12. Once
// that row is deleted too, nothing is selected and ID() is -1.
TEST_F(kvObjectsComboBoxTest, SetDBSelectsTheSameIdElseTheSameTextElseNothing)
{
    combo->SetID(11);
    combo->SetDB(&control);
    EXPECT_EQ(combo->ID(), 11) << "the same id";

    control.DBClass()->Execute(QStringLiteral("DELETE FROM Folders WHERE ID = 11"));
    control.DBClass()->Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (12, 'Snacks')"));
    combo->SetDB(&control);
    EXPECT_EQ(combo->ID(), 12) << "the first item of the old text";

    control.DBClass()->Execute(QStringLiteral("DELETE FROM Folders WHERE ID = 12"));
    combo->SetDB(&control);
    EXPECT_EQ(combo->ID(), -1) << "neither";
    EXPECT_FALSE(combo->Selected());
}

// -1 is a valid argument that clears the selection and the text, and it is also what ID() returns
// when nothing is selected.
TEST_F(kvObjectsComboBoxTest, IdMinusOneSelectsNothing)
{
    combo->SetID(10);
    combo->SetID(-1);
    EXPECT_EQ(combo->ID(), -1);
    EXPECT_EQ(combo->Combo()->currentIndex(), -1);
    EXPECT_EQ(combo->Text(), QString());
}

// The text is matched ignoring case, so "snacks" finds "Snacks". A text that isn't in the list
// raises error 380 and leaves the selection where it was.
TEST_F(kvObjectsComboBoxTest, ValueSelectsByText)
{
    combo->Setvalue(QStringLiteral("snacks"));
    EXPECT_EQ(combo->ID(), 11);
    EXPECT_EQ(TestSupport::ErrorOf([&] { combo->Setvalue(QStringLiteral("Lunch")); }), 380);
    EXPECT_EQ(combo->ID(), 11);
}

// The dialog opens with the combo's current text, fully selected. The typed name is trimmed before
// it is looked up, so " Meals " finds "Meals": the user gets a message, the existing folder is
// selected and no row is added.
TEST_F(kvObjectsComboBoxTest, NewFolderWithTheNameOfOneThatExists)
{
    combo->SetID(11);
    const int folders = FolderCount();
    NewFolder([](NewFolderDlg& dialog) {
        EXPECT_EQ(dialog.FolderName()->text(), QStringLiteral("Snacks"));
        EXPECT_EQ(dialog.FolderName()->selectedText(), QStringLiteral("Snacks")) << "typing replaces it";
        dialog.FolderName()->setText(QStringLiteral(" Meals "));
        dialog.CommandOK()->click();
    });
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("A folder with this name already exists."));
    EXPECT_EQ(combo->Text(), QStringLiteral("Meals"));
    EXPECT_EQ(FolderCount(), folders);
}

TEST_F(kvObjectsComboBoxTest, NewFolderIsCreatedAndSelected)
{
    NewFolder([](NewFolderDlg& dialog) {
        dialog.FolderName()->setText(QStringLiteral("  Lunch"));
        dialog.CommandOK()->click();
    });
    EXPECT_EQ(combo->Text(), QStringLiteral("Lunch"));
    // Compares with the id the database gives for the trimmed name, which shows that the row was
    // stored without the leading blanks and that the combo selected this row.
    EXPECT_EQ(combo->ID(), control.DBClass()->FolderIdFromName(QStringLiteral("Lunch")));
    EXPECT_EQ(messages.Count(), 0);
    TestSupport::SaveScreenshot(&form, QStringLiteral("kvObjectsComboBox-new-folder"));
}

// Neither the folder table nor the selection may change in any of these cases, and no message may
// appear. Accepting the text the dialog opened with counts as no request, so "Meals" with folder
// 10 selected does not bring up the message about an existing name. With nothing selected that
// text is empty.
TEST_F(kvObjectsComboBoxTest, NewFolderAnswersThatCreateNothing)
{
    struct Case {
        const char* name;
        int32_t selected;
        std::function<void(NewFolderDlg&)> answer;
    };
    const std::vector<Case> cases{
        {"Cancel", 10, [](NewFolderDlg& d) { d.FolderName()->setText(QStringLiteral("Lunch")); d.CommandCancel()->click(); }},
        {"Esc", 10, [](NewFolderDlg& d) { d.FolderName()->setText(QStringLiteral("Lunch")); d.reject(); }},
        {"the close box", 10, [](NewFolderDlg& d) { d.FolderName()->setText(QStringLiteral("Lunch")); d.windowHandle()->close(); }},
        {"the combo's own text", 10, [](NewFolderDlg& d) { d.CommandOK()->click(); }},
        {"an empty name accepted at once", -1, [](NewFolderDlg& d) { d.CommandOK()->click(); }},
    };
    const int folders = FolderCount();
    for (const Case& c : cases) {
        combo->SetID(c.selected);
        NewFolder(c.answer);
        EXPECT_EQ(FolderCount(), folders) << c.name;
        EXPECT_EQ(combo->ID(), c.selected) << c.name;
    }
    EXPECT_EQ(messages.Count(), 0);
}

// ReadProperties is what sets the two controls apart. The one that went through it fills itself
// again when a folder is added and keeps its selection of 11, while the fixture's combo was set up
// by plain calls and keeps its old list.
TEST_F(kvObjectsComboBoxTest, AControlFromADesignFollowsFolderChanges)
{
    // On the stack although it has a parent: it is destroyed at the end of the test, before the
    // form, and Qt then takes it off the form's list of children.
    kvObjectsComboBox designed(&form);
    designed.ReadProperties({{QStringLiteral("ObjectType"), KVListModule::kFilingFolders}});
    designed.SetDB(&control);
    designed.SetID(11);
    const int before = designed.Combo()->count();
    control.DBClass()->FolderAddNew2(QStringLiteral("Lunch"));
    EXPECT_EQ(designed.Combo()->count(), before + 1);
    EXPECT_EQ(designed.ID(), 11);
    EXPECT_EQ(combo->Combo()->count(), before) << "a control made in code does not follow";
}

// The count stays at 3 right after the type is changed and becomes 5 only with the next SetDB.
// Code that changes the type must therefore call SetDB again before it relies on the list.
TEST_F(kvObjectsComboBoxTest, WritingTheTypeWaitsForTheNextRefill)
{
    combo->SetObjectType(KVListModule::kAllFolders);
    EXPECT_EQ(combo->Combo()->count(), 3);
    combo->SetDB(&control);
    EXPECT_EQ(combo->Combo()->count(), 5);
}

// The button keeps its width and the combo gets the rest, less a gap of one pixel. 3600 twips is
// 240 pixels, so the combo is 239 minus the button.
TEST_F(kvObjectsComboBoxTest, LayoutLeavesTheButtonItsWidth)
{
    const int button = combo->CommandNewFolder()->width();
    combo->SetWidth(3600);
    EXPECT_EQ(combo->Combo()->width() + button + 1, combo->width()) << "10 twips between, rounded";
    EXPECT_EQ(combo->height(), combo->Combo()->height() + 1);
    // 100 twips is under 7 pixels, too little for the button alone. The combo's width stops at 0
    // and does not go negative.
    combo->SetWidth(100);
    EXPECT_EQ(combo->Combo()->width(), 0);
}

// ---- The dialog alone ---------------------------------------------------------------

TEST(NewFolderDlgTest, BlanksDisableOK)
{
    // OK is judged only when the text changes. The dialog therefore opens with OK enabled though
    // its field is empty, which is what lets an empty name be accepted at once.
    NewFolderDlg dialog;
    EXPECT_TRUE(dialog.CommandOK()->isEnabled()) << "enabled before any change";
    dialog.FolderName()->setText(QStringLiteral("   "));
    EXPECT_FALSE(dialog.CommandOK()->isEnabled());
    dialog.FolderName()->setText(QStringLiteral(" a "));
    EXPECT_TRUE(dialog.CommandOK()->isEnabled());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Folder"));
    dialog.show();
    TestSupport::SaveScreenshot(&dialog, QStringLiteral("NewFolderDlg"));
}

// Cancelling leaves the dialog object alive and only hides it, so the opener can still read the
// field afterwards. The emptied text is what tells a cancelled dialog from an accepted name.
TEST(NewFolderDlgTest, CancelAndTheCloseBoxEmptyTheTextAndHide)
{
    const std::vector<std::pair<const char*, std::function<void(NewFolderDlg&)>>> cases{
        {"Cancel", [](NewFolderDlg& d) { d.CommandCancel()->click(); }},
        {"close box", [](NewFolderDlg& d) { d.windowHandle()->close(); }},
    };
    for (const auto& [name, close] : cases) {
        NewFolderDlg dialog;
        // The native window behind windowHandle() exists only once the dialog has been shown.
        dialog.show();
        dialog.FolderName()->setText(QStringLiteral("Lunch"));
        close(dialog);
        EXPECT_TRUE(dialog.isHidden()) << name;
        EXPECT_EQ(dialog.FolderName()->text(), QString()) << name;
        EXPECT_NE(dialog.windowHandle(), nullptr) << name << ": still loaded";
    }
}

// The dialog passes the blanks on as they are; taking them off is left to the combo, which turned
// "  Lunch" into "Lunch" above.
TEST(NewFolderDlgTest, OKKeepsTheTextAsTyped)
{
    NewFolderDlg dialog;
    dialog.show();
    dialog.FolderName()->setText(QStringLiteral(" Lunch "));
    dialog.CommandOK()->click();
    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(dialog.FolderName()->text(), QStringLiteral(" Lunch "));
}

}  // namespace
