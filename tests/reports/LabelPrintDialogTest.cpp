// The label print dialog as the user meets it: its copies box typed into
// and pasted into, its printer list and the printer's properties; and the
// label layout form's property grid.

#include "reports/LabelPrintDialog.h"

#include "platform/GridView.h"
#include "platform/Printers.h"
#include "reports/CopiesBox.h"
#include "reports/LabelLayoutForm.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrinters.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace LabelPrintDialogTests {

// Googletest builds a new fixture for each test, so settings, messages and printers start afresh
// every time. The members are constructed before SetUp runs and destroyed after TearDown, so both
// resets happen while the scripted messages and printers still exist.
class LabelPrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override
    {
        // The print dialog hook is static and outlives the test. One test installs a lambda that
        // holds a reference to its own local counter, so the hook must be emptied before another
        // test could call it.
        Printers::SetPrintDialog({});
        TestSupport::ResetRuntime();
    }
    // Replaces the copies box's text the way a user does.
    static void Type(LabelPrintDialog& dialog, const QString& text)
    {
        // Backspace empties the box first, so typing an empty string really leaves it empty. Real
        // key events are used because the box filters keystrokes, which setting the text directly
        // would not exercise.
        dialog.Copies()->selectAll();
        QTest::keyClick(dialog.Copies(), Qt::Key_Backspace);
        QTest::keyClicks(dialog.Copies(), text);
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    // Two names differ only in case, which lets a test tell an exact match from a case-blind one:
    // "office" must give index 1, not 0.
    ScriptedPrinters printers{QStringList{QStringLiteral("Office"), QStringLiteral("office"), QStringLiteral("Lab")}};
};

TEST_F(LabelPrintDialogTest, ItOpensWithOneCopySelectedAndTheFirstPrinter)
{
    LabelPrintDialog dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print"));
    EXPECT_EQ(dialog.Copies()->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.Copies()->selectedText(), QStringLiteral("1"));
    EXPECT_TRUE(dialog.OKCmd()->isEnabled());
    // Until OK is pressed the dialog counts as cancelled, so a caller that never gets an answer
    // does not print.
    EXPECT_TRUE(dialog.IsCancelled());
    EXPECT_EQ(dialog.PrinterName()->currentIndex(), 0);
    EXPECT_EQ(dialog.PrinterName()->count(), 4) << "the three queues and the PDF file printer";
    TestSupport::SaveScreenshot(&dialog, QStringLiteral("LabelPrintDialog"));
    // Typing replaces the selected "1".
    QTest::keyClicks(dialog.Copies(), QStringLiteral("2"));
    EXPECT_EQ(dialog.NumCopies(), 2);
}

// OK and NumCopies are judged separately. A number that parses is returned even when it is out of
// range, so 10000 gives 10000 with OK disabled. Text that is no usable int gives 1: the empty
// string, and 99999999999, which is above the 32-bit limit of 2147483647.
TEST_F(LabelPrintDialogTest, OKIsEnabledForOneToNineThousandNineHundredAndNinetyNineCopies)
{
    const struct {
        const char* typed;
        bool ok;
        int copies;
    } cases[] = {
        {"9999", true, 9999}, {"1", true, 1}, {"10000", false, 10000}, {"0", false, 0},
        {"", false, 1},       {"99999999999", false, 1},
    };
    LabelPrintDialog dialog;
    dialog.show();
    for (const auto& c : cases) {
        Type(dialog, QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog.OKCmd()->isEnabled(), c.ok) << c.typed;
        EXPECT_EQ(dialog.NumCopies(), c.copies) << c.typed;
    }
}

TEST_F(LabelPrintDialogTest, TypedLettersAreDiscardedAndPastedTextIsJudged)
{
    LabelPrintDialog dialog;
    dialog.show();
    // The letters are dropped as they are typed, so "1a2b" leaves "12" and OK stays enabled.
    Type(dialog, QStringLiteral("1a2b"));
    EXPECT_EQ(dialog.Copies()->text(), QStringLiteral("12"));
    EXPECT_TRUE(dialog.OKCmd()->isEnabled());

    // A paste does not pass through the keystroke filter, so the letters stay in the box. The text
    // is then judged as a whole: OK is disabled and NumCopies falls back to 1.
    QApplication::clipboard()->setText(QStringLiteral("two"));
    dialog.Copies()->selectAll();
    dialog.Copies()->paste();
    EXPECT_EQ(dialog.Copies()->text(), QStringLiteral("two"));
    EXPECT_FALSE(dialog.OKCmd()->isEnabled());
    EXPECT_EQ(dialog.NumCopies(), 1);
}

TEST_F(LabelPrintDialogTest, SetPrinterSelectsOnlyAnExactMatch)
{
    LabelPrintDialog dialog;
    // A name without an exact match leaves the selection alone, so index 0 remains current.
    dialog.SetPrinter(QStringLiteral("LAB"));
    EXPECT_EQ(dialog.PrinterName()->currentText(), QStringLiteral("Office")) << "the first entry stays";
    dialog.SetPrinter(QStringLiteral("office"));
    EXPECT_EQ(dialog.PrinterName()->currentIndex(), 1);
    dialog.SetPrinter(QStringLiteral("Lab"));
    EXPECT_EQ(dialog.PrinterName()->currentText(), QStringLiteral("Lab"));
}

TEST_F(LabelPrintDialogTest, OKAndCancelHideTheDialogAndSayWhichClosedIt)
{
    LabelPrintDialog dialog;
    dialog.show();
    QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.IsCancelled());
    // The same dialog is shown again after OK, so Escape has to turn IsCancelled back from false
    // to true.
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.IsCancelled());
}

TEST_F(LabelPrintDialogTest, APrinterThatCannotBeSetHasItsPropertiesRefused)
{
    // The spooler lists a queue the printer collection does not hold.
    Printers::SetSource(Printers::FromQueues({QStringLiteral("Office")}, {}, {QStringLiteral("Gone")}, QString()));
    int dialogs = 0;
    Printers::SetPrintDialog([&dialogs](QPrinter&, QWidget*) {
        ++dialogs;
        return false;
    });
    LabelPrintDialog dialog;
    dialog.show();
    dialog.SetPrinter(QStringLiteral("Gone"));
    // Without this selection the click below would ask about another printer, so the test stops
    // here if it fails.
    ASSERT_EQ(dialog.PrinterName()->currentText(), QStringLiteral("Gone"));
    QTest::mouseClick(dialog.PrinterPropertiesCmd(), Qt::LeftButton);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().title, QStringLiteral("Printer Properties"));
    EXPECT_TRUE(messages.Last().text.startsWith(QStringLiteral("Unable to show printer properties:")));
    EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("Gone")))
        << messages.Last().text.toStdString();
    // The refusal comes before the hook is reached: one message and no dialog.
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(dialog.isVisible());

    // A printer that can be set goes to the hook instead. The message count stays at 1, so a
    // dialog returning false is not reported as an error.
    dialog.SetPrinter(QStringLiteral("Office"));
    QTest::mouseClick(dialog.PrinterPropertiesCmd(), Qt::LeftButton);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(messages.Count(), 1);
}

TEST_F(LabelPrintDialogTest, TheLayoutFormListsItsItemsAndSetsEachRowsEditor)
{
    LabelLayoutForm form;
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Advanced Label Properties"));
    EXPECT_EQ(form.Sections()->currentText(), QStringLiteral("Combo1"));
    GridView* grid = form.PropertiesGrid();
    QStringList items;
    // Row 0 is already an item, not a heading, so the loop starts there and the row numbers in the
    // cases below index this same list.
    for (int32_t row = 0; row < grid->Grid().Rows(); ++row)
        items << grid->Grid().TextMatrix(row, 0);
    EXPECT_EQ(items, (QStringList{QStringLiteral("Font"), QStringLiteral("Alignment"), QStringLiteral("Capitalization"),
                                  QStringLiteral("Top Border"), QStringLiteral("Bottom Border"), QStringLiteral("Font|")}));
    const struct {
        int32_t row;
        const char* list;
    } cases[] = {{0, "..."}, {2, "..."}, {1, "Yes|No"}, {3, "Yes|No"}, {4, ""}, {5, ""}};
    // One form serves all the cases in order, so rows 4 and 5 also show that the "Yes|No" left by
    // row 3 is replaced by an empty list.
    for (const auto& c : cases) {
        form.PropertiesGrid_BeforeEdit(c.row, 0);
        EXPECT_EQ(form.EditList(), QString::fromLatin1(c.list)) << "row " << c.row;
    }
    // A double click on a cell asks for its editor.
    const QPoint alignment = grid->CellRect(1, 1).center() -
                             QPoint(grid->verticalHeader()->width(), grid->horizontalHeader()->height());
    // CellRect counts from the grid's corner, headers included, while the viewport starts inside
    // them, so the header sizes were subtracted. Row 5 left the list empty, so "Yes|No" afterwards
    // can only come from these clicks on row 1.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, alignment);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, alignment);
    EXPECT_EQ(form.EditList(), QStringLiteral("Yes|No"));
    TestSupport::SaveScreenshot(&form, QStringLiteral("LabelLayoutForm"));
}

}  // namespace LabelPrintDialogTests
