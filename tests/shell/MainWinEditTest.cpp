// The main window's Edit menu: its commands reach the food-items grid only
// while the grid has the focus, the changing ones only in a writable
// database, and the hidden "&Scale To" submenu opens the scale window.

#include "MainWinCommandsFixture.h"

#include "grid/window/ScaleDlg.h"
#include "platform/Printers.h"
#include "support/ScriptedPrinters.h"
#include "support/ModalWindows.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Checks which Edit commands are enabled, and what they do, as the focus, the view and the
// database's write access change. The fixture opens a document with "Butter" selected in the grid
// and "Flour" on the clipboard, so a cut, copy, paste or delete that gets through leaves a trace.
// The enabled states and the Undo caption are brought up to date when the Edit menu is about to
// show, so a test sets the focus first, then opens the menu, then looks.
const char* const kEditKeys[] = {"UndoCmd", "RedoCmd", "CutCmd", "CopyCmd", "PasteCmd", "DeleteCmd", "InsertCmd"};

class MainWinEditTest : public MainWinCommandsFixture {
protected:
    void SetUp() override
    {
        MainWinCommandsFixture::SetUp();
        Open(kA);
        window->show();
        doc().SetView(1);
        // The cell is filled and selected before any test acts, and the clipboard holds another
        // word, so "Butter" found there later can only come from a copy or cut.
        doc().FoodItemsGrid()->Items().SetText(1, kFoodCol, QStringLiteral("Butter"));
        cells().Select(1, kFoodCol, 1, kFoodCol);
        QApplication::clipboard()->setText(QStringLiteral("Flour"));
    }
    // Sends the signal Qt gives before a menu appears, which brings the items up to date without a
    // popup on the screen.
    void OpenEditMenu() { Q_EMIT Menu("mnuEdit")->aboutToShow(); }
    bool Enabled(const char* key) const { return Command(key)->isEnabled(); }
};

TEST_F(MainWinEditTest, WithTheFocusOutsideTheGridEveryItemIsDisabledAndDoesNothing)
{
    doc().ui().NameBox->setFocus();
    OpenEditMenu();
    for (const char* key : kEditKeys)
        EXPECT_FALSE(Enabled(key)) << key;
    // Taken before the commands run, since an inserted or removed row would show in the count even
    // with row 1 unchanged.
    const int32_t rows = cells().Rows();
    // The handlers are called directly, because triggering a disabled action does nothing and
    // would not show that they check the focus themselves.
    window->CutCmd_Click();
    window->DeleteCmd_Click();
    window->PasteCmd_Click();
    window->InsertCmd_Click();
    window->UndoCmd_Click();
    EXPECT_EQ(cells().TextMatrix(1, kFoodCol), QStringLiteral("Butter"));
    EXPECT_EQ(cells().Rows(), rows);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Flour"));
    EXPECT_EQ(doc().ui().NameBox->text(), QStringLiteral("A"));
}

TEST_F(MainWinEditTest, WithTheFocusInTheGridTheItemsActOnIt)
{
    doc().FoodItemsGrid()->setFocus();
    OpenEditMenu();
    for (const char* key : {"CutCmd", "CopyCmd", "PasteCmd", "DeleteCmd", "InsertCmd"})
        EXPECT_TRUE(Enabled(key)) << key;
    Command("CopyCmd")->trigger();
    // Trimmed, so that white space the copy may put around the cell's text does not matter.
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), QStringLiteral("Butter"));
    Command("DeleteCmd")->trigger();
    EXPECT_EQ(cells().TextMatrix(1, kFoodCol), QString());
    // Opened again because the delete has just given Undo something to take back, and the item
    // learns of it only when the menu opens.
    OpenEditMenu();
    EXPECT_TRUE(Enabled("UndoCmd"));
    EXPECT_EQ(Command("UndoCmd")->text(), doc().UndoCaption());
}

TEST_F(MainWinEditTest, OnAReadOnlyDatabaseOnlyCopyStaysAmongTheChangingItems)
{
    const auto db = window->DB()->DBClass();
    db->CloseDB();
    bool reopened = false;
    db->OpenConnection(path, reopened, false, false, true);
    ASSERT_TRUE(reopened);
    ASSERT_TRUE(window->DB()->IsReadOnly());
    doc().FoodItemsGrid()->setFocus();
    OpenEditMenu();
    EXPECT_TRUE(Enabled("CopyCmd"));
    for (const char* key : {"CutCmd", "PasteCmd", "DeleteCmd", "InsertCmd"})
        EXPECT_FALSE(Enabled(key)) << key;
}

TEST_F(MainWinEditTest, InPrintPreviewAndTheQueryViewEveryItemIsDisabled)
{
    ScriptedPrinters printers;
    struct Case {
        const char* view;
        // A pointer to the window's query for this view, so the loop can check that the command
        // really switched it on and later off.
        bool (MainWin::*isOn)() const;
    };
    for (const Case& c : {Case{"PrintpreviewCmd", &MainWin::IsPrintPreview}, Case{"ViewQuery", &MainWin::IsQueryView}}) {
        doc().FoodItemsGrid()->setFocus();
        Command(c.view)->trigger();
        ASSERT_TRUE((window.get()->*c.isOn)()) << c.view;
        // The focus is asked for again after the switch, so it is the view and not a forgotten
        // focus request that keeps the items disabled.
        doc().FoodItemsGrid()->setFocus();
        OpenEditMenu();
        for (const char* key : kEditKeys)
            EXPECT_FALSE(Enabled(key)) << c.view << " " << key;
        // The same command switches the view off again, which the next case needs as its starting
        // point.
        Command(c.view)->trigger();
        ASSERT_FALSE((window.get()->*c.isOn)()) << c.view;
        doc().FoodItemsGrid()->setFocus();
        OpenEditMenu();
        EXPECT_TRUE(Enabled("CopyCmd")) << "the grid again after " << c.view;
    }
}

TEST_F(MainWinEditTest, UndoKeepsItsTrailingBlankUntilTheMenuFirstOpens)
{
    // A second window with no database opened and no menu shown, so its items still have the
    // captions and states they were created with.
    MainWin fresh;
    EXPECT_EQ(fresh.Command(QStringLiteral("UndoCmd"))->text(), QStringLiteral("&Undo "));
    EXPECT_EQ(fresh.Command(QStringLiteral("RedoCmd"))->text(), QStringLiteral("&Redo"));
    for (const char* key : kEditKeys)
        EXPECT_FALSE(fresh.Command(QString::fromLatin1(key))->isEnabled()) << key << " starts disabled";
    Q_EMIT fresh.Menu(QStringLiteral("mnuEdit"))->aboutToShow();
    EXPECT_EQ(fresh.Command(QStringLiteral("UndoCmd"))->text(), QStringLiteral("Can't Undo"));
}

TEST_F(MainWinEditTest, TheScaleToSubmenuIsHiddenAndItsOtherItemOnlyShowsTheScaleWindow)
{
    EXPECT_FALSE(Menu("ScaleToMenu")->menuAction()->isVisible());
    EXPECT_EQ(Menu("ScaleToMenu")->title(), QStringLiteral("&Scale To"));
    QStringList items;
    // Separators have no caption to compare, so they stand as "-" in the list and their place is
    // checked too.
    for (const QAction* item : Menu("ScaleToMenu")->actions())
        items << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(items, (QStringList{"&1 Serve", "&2 Serves", "150 Serves", "-", "Other..."}));
    for (const char* hidden : {"FindCmd", "ReplaceCmd", "EditSep4"})
        EXPECT_FALSE(Command(hidden)->isVisible()) << hidden;
    EXPECT_FALSE(Menu("EditDropDowns")->menuAction()->isVisible());

    doc().FoodItemsGrid()->setFocus();
    int shown = 0;
    // Used twice to show that the "2" typed the first time is gone the second time. The hook is
    // installed anew in each round, and the count proves that the window came up both times.
    for (int use = 0; use < 2; ++use) {
        TestSupport::WhenShown<ScaleDlg>([&](ScaleDlg& dialog) {
            ++shown;
            EXPECT_EQ(dialog.ServesBox()->text(), QString()) << "a fresh window each time";
            dialog.ServesBox()->setText(QStringLiteral("2"));
            dialog.OKButton()->click();
        });
        Command("ScaleToOtherCmd")->trigger();
    }
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(cells().TextMatrix(1, kFoodCol), QStringLiteral("Butter"));
    EXPECT_FALSE(doc().Dirty());
}

}  // namespace
