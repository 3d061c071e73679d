// The label window and the ingredient labelling pane as the main window
// offers them: View > "&Label" on a recipe, an edit of the label that is
// saved with the document when another one opens, "Label Options" on the
// sample database, and Debug > "Allergen Bolding...".

#include "shell/MainWinSampleFixture.h"

#include "core/ClockTimer.h"
#include "docmodel/DocumentClass.h"
#include "controls/DocumentControl.h"
#include "controls/ListBoxEx.h"
#include "labelling/AllergenStatementDlg.h"
#include "labelling/CaseCombo.h"
#include "labelling/EditLabelDBPropertiesDlg.h"
#include "labelling/EditLabelsUserControl.h"
#include "labelling/LabelForm.h"
#include "labelling/LabelIngredientsCtl.h"
#include "platform/Printers.h"
#include "platform/ReportCanvas.h"
#include "reports/KVPrinter.h"
#include "reports/KVReportsCtl.h"
#include "support/FakeClock.h"
#include "support/ModalWindows.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Fixture for tests that let no real time pass. The windows' timers read the fake clock, so a test
// moves the clock forward and then calls FireIfDue on the one timer it wants to run: the label
// editor's timer stores the edits, the printer screen's timer redraws the label. What was stored
// is read back from the database file through a connection of its own.
class MainWinLabelTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        // The document window takes the pane the program installs at start-up.
        LabelIngredientsCtl::Register();
        MainWinSampleFixture::SetUp();
        // The source built from empty lists stands in for the machine's printers, so the label is
        // laid out without asking which queues are installed.
        Printers::SetSource(Printers::FromQueues({}, {}, {}, QString()));
    }
    void TearDown() override
    {
        // The printer source and the pane factory are static and outlive the fixture, so both are
        // put back here, or the next test in the process would start with them. The factory goes
        // last, once the base class has finished its own tear-down.
        Printers::SetSource(std::nullopt);
        MainWinSampleFixture::TearDown();
        LabelIngredientsPane::SetFactory({});
    }

    // The user picks the menu item of the key.
    void Pick(const char* key)
    {
        // A failed ASSERT here returns from Pick only, not from the test that called it, so the
        // tests look at the window again after picking an item.
        QAction* item = window->Command(QString::fromLatin1(key));
        ASSERT_NE(item, nullptr) << key;
        item->trigger();
    }
    // The label name stored in the database file for the document.
    QString StoredLabelName(int32_t id)
    {
        // A second, read-only connection shows what has reached the file, not what the window
        // still holds in memory. The check is an EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        sqlite3* file = nullptr;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(sample).constData(), &file, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(file, "SELECT LabelName FROM Documents WHERE ID = ?", -1, &statement, nullptr);
        // SQLite numbers parameters from 1 but result columns from 0, hence the 1 here and the 0
        // below.
        sqlite3_bind_int(statement, 1, id);
        QString name;
        // The text belongs to the statement, so it is copied into the QString before the statement
        // is finalized. A missing row or a NULL name leaves the result a null QString, which
        // compares equal to an empty one.
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        sqlite3_close(file);
        return name;
    }

    // The name's case style stored in the database file.
    int StoredNameCase()
    {
        sqlite3* file = nullptr;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(sample).constData(), &file, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(file, "SELECT NameCase FROM LabelProperties", -1, &statement, nullptr);
        // sqlite3_column_int turns NULL into 0, which would look like a stored style 0. The type
        // is checked first, so that -1 means "no row or no style" and other values come from the
        // file.
        const int style = sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL
                              ? sqlite3_column_int(statement, 0)
                              : -1;
        sqlite3_finalize(statement);
        sqlite3_close(file);
        return style;
    }

    // As a member it exists before SetUp runs and is destroyed after TearDown.
    TestSupport::FakeClock clock;
};

TEST_F(MainWinLabelTest, ViewLabelOnARecipeShowsTheEditorBesideItsLabelAndTheWindowHoldsTheFullPane)
{
    // Without the wrapper a fatal failure inside Open would end only Open, and the test would go
    // on without the document.
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    // The cast gives null for a pane of another class, so the next check also proves that the
    // registered factory made this one.
    auto* pane = qobject_cast<LabelIngredientsCtl*>(Doc().ui().IListPane);
    ASSERT_NE(pane, nullptr) << "the document window's ingredient statement pane";
    EXPECT_EQ(pane->IngredientTypeLB()->count(), 7);
    EXPECT_EQ(pane->IngredientTypeLB()->currentText(), QStringLiteral("Sub Recipe or Recipe"));

    Pick("ViewReports");
    LabelForm* label = window->LabelWin();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->Notice(), QString()) << "no \"Label editing is not available yet.\"";
    EXPECT_FALSE(label->EditLabels()->isHidden());
    EXPECT_EQ(label->EditLabels()->Window(), &Doc());
    EXPECT_EQ(label->Reports()->Doc(), &Doc());
    EXPECT_FALSE(label->Reports()->isHidden());
    EXPECT_EQ(label->windowTitle(), QStringLiteral("Apple pie label"));
    EXPECT_TRUE(window->Command(QStringLiteral("ViewReports"))->isChecked());
    // FireIfDue does its work only when the fake time has passed the timer's delay, so the clock
    // moves first. The redraw then happens at once, in time for the screenshot.
    clock.Advance(0.4);
    label->Reports()->KVPrinterScreen()->UpdateTimer()->FireIfDue();
    TestSupport::SaveScreenshot(label, QStringLiteral("MainWin-LabelWindow"));

    // The menu item again hides and unloads it.
    Pick("ViewReports");
    // An object released with deleteLater lives until its DeferredDelete event is delivered. No
    // event loop runs here to do that, so the events are sent by hand before the window is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->LabelWin(), nullptr);
    EXPECT_FALSE(window->Command(QStringLiteral("ViewReports"))->isChecked());
}

TEST_F(MainWinLabelTest, F7InTheLabelsDescriptionBoxClosesTheLabelWindowNotOpensGraphs)
{
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    window->show();
    // Focus and key handling depend on a window that is really on screen, so the test waits for
    // that before it sends F7.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Pick("ViewReports");
    // QPointer turns null when the window is deleted, so the check after the key press does not
    // touch a dangling pointer.
    QPointer<LabelForm> label = window->LabelWin();
    ASSERT_NE(label, nullptr);
    label->activateWindow();
    QPlainTextEdit* description = label->EditLabels()->ui().LabelDescriptionBox;
    description->setFocus();
    QTest::keyClick(description, Qt::Key_F7);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(label.isNull());
    EXPECT_EQ(window->LabelWin(), nullptr);
    // These checks tell the two outcomes apart: F7 must be used up by closing the label window and
    // must not reach the main window as its graphs command too.
    EXPECT_FALSE(window->IsGraphWinOpen());
    EXPECT_FALSE(window->Command(QStringLiteral("ViewReports"))->isChecked());
}

TEST_F(MainWinLabelTest, AnEditJustTypedIsOfferedForSavingWhenAnotherDocumentOpens)
{
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    Pick("ViewReports");
    ASSERT_NE(window->LabelWin(), nullptr);
    // The reference is kept across the opening of the second document: the same editor is expected
    // to live on and be filled anew.
    EditLabelsUserControl& editor = *window->LabelWin()->EditLabels();
    QLineEdit* name = editor.ui().LabelNameBox;
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Apple tart"));
    // A step of 0.1 is too short for the editor's delay, so the typed name is still only in the
    // box. Opening the next document must therefore take in the waiting edit before it asks about
    // changes.
    clock.Advance(0.1);
    ASSERT_TRUE(editor.Timer()->IsActive()) << "the store still waits";
    // The question comes up inside the call below, so the answer has to be queued first.
    messages.Answer(GlobalX::MsgResult::Yes);
    window->DBView_RequestOpenDocument(fruitSalad);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().text, QStringLiteral("Save Changes to Apple pie?"));
    EXPECT_EQ(StoredLabelName(applePie), QStringLiteral("Apple tart"));
    EXPECT_EQ(Doc().DocName(), QStringLiteral("Fruit salad"));
    EXPECT_EQ(name->text(), QString()) << "the editor follows the fruit salad";
    // A timer still running here could later carry the apple pie's waiting edit over to the fruit
    // salad.
    EXPECT_FALSE(editor.Timer()->IsActive());
}

TEST_F(MainWinLabelTest, LabelOptionsOnTheSampleDatabaseStoreAChangedStyleThatTheLabelShows)
{
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    Pick("ViewReports");
    LabelForm* label = window->LabelWin();
    ASSERT_NE(label, nullptr);
    KVPrinter& screen = *label->Reports()->KVPrinterScreen();
    // Brings the preview up to date and returns the texts of page 1 joined with "|". A phrase is
    // found only if it was drawn as one piece, because the separator would split it otherwise.
    const auto labelText = [&] {
        clock.Advance(0.4);
        screen.UpdateTimer()->FireIfDue();
        QStringList texts;
        for (const auto& t : screen.Canvas().PageTexts(1))
            texts << t.text;
        return texts.join(QLatin1Char('|'));
    };
    // The starting point: the document is named "Apple pie", and the label's present style prints
    // it as "Apple Pie".
    EXPECT_TRUE(labelText().contains(QStringLiteral("Apple Pie")));

    QStringList sections;
    // The dialog is modal, so the click that opens it returns only after it closes. The steps
    // inside it must be handed over beforehand.
    TestSupport::WhenShown<EditLabelDBPropertiesDlg>([&sections](EditLabelDBPropertiesDlg& dialog) {
        for (int32_t i = 0; i < dialog.Sections()->ListCount(); ++i)
            sections << dialog.Sections()->List(i);
        QComboBox* name = dialog.Caps(QStringLiteral("NameCaps"))->Combo();
        EXPECT_TRUE(name->isVisible()) << "the dialog opens on \"Name\"";
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Down);  // "Upper Case"
        QTest::mouseClick(dialog.OKButton(), Qt::LeftButton);
    });
    QTest::mouseClick(label->LabelOptionsCmd(), Qt::LeftButton);
    EXPECT_EQ(sections.size(), 10) << sections.join(QLatin1Char('|')).toStdString();
    for (const char* section : {"Country Of Origin", "Net Weight", "Date Marking"})
        EXPECT_FALSE(sections.contains(QString::fromLatin1(section))) << section;
    EXPECT_EQ(messages.Count(), 0) << "nothing is wrong with the database";

    // The editor stores the label and the window shows the new style.
    clock.Advance(0.3);
    // labelText fires only the printer's timer. The editor's timer is fired first, so that the new
    // style is stored before the file is read and the label redrawn.
    label->EditLabels()->Timer()->FireIfDue();
    EXPECT_EQ(StoredNameCase(), 1);
    const QString shown = labelText();
    EXPECT_TRUE(shown.contains(QStringLiteral("APPLE PIE"))) << shown.toStdString();
}

// The label options are the database's: a style changed and applied (the
// dialog's OK then waits for the next change, so Cancel closes it), or
// changed and taken with OK, leaves the recipe as it was, and opening
// another document asks nothing. The styles are stored all the same.
TEST_F(MainWinLabelTest, LabelOptionsAppliedLeaveAnUnchangedRecipeUnchanged)
{
    const int32_t porridge = window->DB()->docid(QStringLiteral("Porridge with milk and honey"));
    ASSERT_GT(porridge, 0);
    ASSERT_NO_FATAL_FAILURE(Open(porridge));
    Pick("ViewReports");
    LabelForm* label = window->LabelWin();
    ASSERT_NE(label, nullptr);
    // Lets whatever the editor put off while opening run now, so that a dirty document later on
    // can only come from the options.
    clock.Advance(0.5);
    label->EditLabels()->Timer()->FireIfDue();
    ASSERT_FALSE(Doc().Dirty()) << "the recipe opens unchanged";
    // The value to differ from, renewed at the end of each pass. Each pass moves the style one
    // entry down, so the second must differ from what the first one stored, not from the style at
    // the start.
    int stored = StoredNameCase();
    for (const bool apply : {true, false}) {
        SCOPED_TRACE(apply ? "Apply, then Cancel" : "OK");
        TestSupport::WhenShown<EditLabelDBPropertiesDlg>([apply](EditLabelDBPropertiesDlg& dialog) {
            QComboBox* name = dialog.Caps(QStringLiteral("NameCaps"))->Combo();
            name->setFocus();
            QTest::keyClick(name, Qt::Key_Down);
            if (apply) {
                QTest::mouseClick(dialog.ApplyCmd(), Qt::LeftButton);
                EXPECT_FALSE(dialog.OKButton()->isEnabled()) << "nothing left to take";
            }
            // After Apply the OK button is disabled and would ignore the click, leaving the modal
            // dialog open, so that pass leaves through Cancel.
            QTest::mouseClick(apply ? dialog.CancelButton() : dialog.OKButton(), Qt::LeftButton);
        });
        QTest::mouseClick(label->LabelOptionsCmd(), Qt::LeftButton);
        clock.Advance(0.5);
        label->EditLabels()->Timer()->FireIfDue();
        EXPECT_FALSE(Doc().Dirty()) << "the options are the database's, not the recipe's";
        EXPECT_NE(StoredNameCase(), stored) << "the style is stored all the same";
        stored = StoredNameCase();
    }
    window->DBView_RequestOpenDocument(applePie);
    // The streamed text is evaluated only when the check fails, so Last is asked for only when
    // there is a message.
    EXPECT_EQ(messages.Count(), 0) << messages.Last().text.toStdString();
    EXPECT_EQ(Doc().DocName(), QStringLiteral("Apple pie"));
}

TEST_F(MainWinLabelTest, DebugAllergenBoldingOpensTheDialogOverTheDocumentsPane)
{
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    auto* pane = qobject_cast<LabelIngredientsCtl*>(Doc().ui().IListPane);
    ASSERT_NE(pane, nullptr);
    pane->IlistNameBox()->setText(QStringLiteral("Pie"));
    pane->IngredientStatementBox()->setPlainText(QStringLiteral("apples, wheat flour"));
    QStringList listed;
    // The words come from both boxes, the name first: "Pie" and "apples, wheat flour" give Pie,
    // apples, wheat, flour, with the comma dropped. Escape then leaves the dialog, and the
    // statement must read as before.
    TestSupport::WhenShown<AllergenStatementDlg>([&listed](AllergenStatementDlg& dialog) {
        for (const auto& word : dialog.Model().Words())
            listed << word.text;
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    Pick("AllergenBoldingCmd");
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Pie"), QStringLiteral("apples"), QStringLiteral("wheat"),
                                   QStringLiteral("flour")}));
    EXPECT_EQ(pane->IngredientStatementBox()->toPlainText(), QStringLiteral("apples, wheat flour"));
    EXPECT_EQ(window->Command(QStringLiteral("AllergenBoldingCmd"))->text(), QStringLiteral("Allergen Bolding..."));
}

}  // namespace
