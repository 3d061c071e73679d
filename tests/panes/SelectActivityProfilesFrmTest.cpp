// The activity level dialog: which level it selects on opening, what it
// returns after OK, Cancel and the close box, the example day it shows for
// a level and gender, and its refusal without reference values or levels.

#include "panes/SelectActivityProfilesFrm.h"

#include "core/WER.h"
#include "support/ModalWindows.h"
#include "panes/PersonInfo.h"
#include "panes/PersonReferenceFile.h"
#include "grid/window/SuiteDatabase.h"
#include "nutrition/ReferenceSource.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using TestSupport::kNutrientDefinitionsPath;

// Long messages come wrapped at a blank.
using TestSupport::Unwrapped;

// Drives the activity level dialog through its real widgets, with one database shared by the
// suite. Choose registers a step, calls ShowFrm and returns the level ShowFrm left in its in-out
// argument; the step runs while the dialog is open and has to close it. Refused covers the
// opposite case, where ShowFrm must come back without a window. One test goes through the
// PersonInfo pane's button instead, to see what the pane does with the answer. Since the database
// outlives each test, one that alters the reference file has to write it back and refresh.
class SelectActivityProfilesFrmTest : public ::testing::Test
{
protected:
    // The suite's own reference-values file.
    static inline const QString kReferenceName = QStringLiteral("ActivityDialogTest");

    // The reference file is written before the database is opened, because the callback below
    // stores its name in the database.
    static void SetUpTestSuite()
    {
        TestSupport::WritePersonReferenceFile(kReferenceName);
        // The callback puts the file's name into Properties as a bound parameter. The check after
        // it proves that a reference source came of this.
        ASSERT_TRUE(TestSupport::OpenSuiteDatabase(database, dbcc, kNutrientDefinitionsPath, QStringLiteral("activities"),
                                                   [](MyDatabase& db) {
                                                       db.Execute(QStringLiteral(
                                                           "UPDATE Properties SET RefDataSourcePathName=?"),
                                                                  QVariantList{kReferenceName});
                                                   }));
        // A later test calls Refresh through this pointer, so the suite stops here when it is
        // null.
        ASSERT_NE(database->ReferenceSource(), nullptr);
    }
    static void TearDownTestSuite() { TestSupport::CloseSuiteDatabase(database, dbcc); }
    void SetUp() override { TestSupport::ResetRuntime(); }

    // findChild goes by object name and type and gives null when either differs. Callers
    // dereference the result at once, so renaming a widget in the form breaks the tests here.
    static QListWidget* List(SelectActivityProfilesFrm& dlg) { return dlg.findChild<QListWidget*>(QStringLiteral("List")); }
    static QTableWidget* Grid(SelectActivityProfilesFrm& dlg) { return dlg.findChild<QTableWidget*>(QStringLiteral("Grid")); }
    static QString Heading(SelectActivityProfilesFrm& dlg)
    {
        return dlg.findChild<QLabel*>(QStringLiteral("ProfileLabel"))->text();
    }
    // click() does nothing on a disabled button, so a step that relies on it to close the dialog
    // needs that button enabled.
    static void Click(SelectActivityProfilesFrm& dlg, const char* button)
    {
        dlg.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
    // QTableWidget::item gives null for a cell that was never set, so the dialog has to fill all
    // columns of a row read here, even those without text.
    static QStringList Row(QTableWidget* grid, int row)
    {
        QStringList cells;
        for (int column = 0; column < grid->columnCount(); ++column)
            cells << grid->item(row, column)->text();
        return cells;
    }

    // Opens the dialog for a woman at level, lets step act on it, and
    // answers the level it returned.
    static QString Choose(const QString& level, const std::function<void(SelectActivityProfilesFrm&)>& step)
    {
        SelectActivityProfilesFrm dlg;
        // Registered before ShowFrm, which does not return until the dialog is closed; afterwards
        // there would be no open dialog to act on.
        TestSupport::WhenShown<SelectActivityProfilesFrm>(step);
        // A copy, because ShowFrm takes the level by reference and writes its answer over it.
        QString chosen = level;
        dlg.ShowFrm(database, QStringLiteral("Female"), chosen, nullptr);
        return chosen;
    }

    // Opens the dialog where it must refuse; fails when a window shows.
    static QString Refused(const std::shared_ptr<DBClass>& db)
    {
        SelectActivityProfilesFrm dlg;
        QTimer guard;
        guard.setSingleShot(true);
        // With the dialog as context object the connection ends with it. The timeout needs a
        // running event loop, so it fires if ShowFrm opens the dialog and waits. Rejecting then
        // ends that wait, and the run goes on with a failure instead of hanging.
        QObject::connect(&guard, &QTimer::timeout, &dlg, [&dlg] {
            ADD_FAILURE() << "the dialog was shown";
            dlg.reject();
        });
        guard.start(3000);
        // Starts as a real level, so that an empty result shows ShowFrm cleared it and did not
        // merely leave it alone.
        QString level = QStringLiteral("Light");
        dlg.ShowFrm(db, QStringLiteral("Female"), level, nullptr);
        return level;
    }

    // Opened once in SetUpTestSuite and closed in TearDownTestSuite. Changes made by one test are
    // seen by the next.
    static inline std::shared_ptr<DBClass> database;
    static inline DBCC* dbcc = nullptr;
    // GoogleTest builds a new fixture for each test, so Count() covers the messages of one test.
    ScriptedMessages messages;
};

TEST_F(SelectActivityProfilesFrmTest, OpeningSelectsTheLevelOrElseTheFirst)
{
    struct Case {
        const char* why;
        const char* current;
        const char* selected;
    };
    for (const Case c : {Case{"a name differing only in case selects the listed name", "mODERATE", "Moderate"},
                         Case{"no level selects the first", "", "Light"},
                         Case{"an unknown level selects the first", "Brisk", "Light"}}) {
        SCOPED_TRACE(c.why);
        QString seen;
        // The step notes the selection before it presses OK, so a wrong opening selection can be
        // told from a wrong return value.
        const QString chosen = Choose(QString::fromLatin1(c.current), [&seen](SelectActivityProfilesFrm& dlg) {
            // All four levels are listed, including one that has no example day for this gender.
            EXPECT_EQ(List(dlg)->count(), 4);
            seen = List(dlg)->currentItem()->text();
            Click(dlg, "OKCmd");
        });
        EXPECT_EQ(seen, QString::fromLatin1(c.selected));
        EXPECT_EQ(chosen, QString::fromLatin1(c.selected)) << "OK returns the selected name";
    }
}

TEST_F(SelectActivityProfilesFrmTest, CancelAndTheCloseBoxReturnNothing)
{
    struct Case {
        const char* why;
        std::function<void(SelectActivityProfilesFrm&)> close;
    };
    // Three ways out that must end alike: the button, closing the window, and Escape, which
    // QDialog turns into a reject.
    for (const Case& c : {Case{"Cancel", [](SelectActivityProfilesFrm& dlg) { Click(dlg, "CancelCmd"); }},
                          Case{"the close box", [](SelectActivityProfilesFrm& dlg) { dlg.close(); }},
                          Case{"Escape", [](SelectActivityProfilesFrm& dlg) { QTest::keyClick(&dlg, Qt::Key_Escape); }}}) {
        SCOPED_TRACE(c.why);
        bool cancelled = false;
        const QString chosen = Choose(QStringLiteral("Moderate"), [&](SelectActivityProfilesFrm& dlg) {
            // Moves from Moderate to Light first. A dialog that returned the old level or the new
            // selection would both be caught, since the answer has to be empty.
            List(dlg)->setCurrentRow(0);
            c.close(dlg);
            // Read inside the step, because the dialog is local to Choose and is gone once Choose
            // returns.
            cancelled = dlg.IsCancelled();
        });
        EXPECT_EQ(chosen, QString());
        EXPECT_TRUE(cancelled);
    }
}

TEST_F(SelectActivityProfilesFrmTest, ThePaneTakesTheChosenLevelAndKeepsItsOwnOnCancel)
{
    struct Case {
        const char* why;
        std::function<void(SelectActivityProfilesFrm&)> step;
        const char* activity;
    };
    for (const Case& c : {Case{"OK takes the level chosen",
                               [](SelectActivityProfilesFrm& dlg) {
                                   List(dlg)->setCurrentRow(0);
                                   Click(dlg, "OKCmd");
                               },
                               "Light"},
                          Case{"Cancel keeps the pane's",
                               [](SelectActivityProfilesFrm& dlg) {
                                   List(dlg)->setCurrentRow(0);
                                   Click(dlg, "CancelCmd");
                               },
                               "Moderate"},
                          Case{"the close box keeps the pane's",
                               [](SelectActivityProfilesFrm& dlg) {
                                   List(dlg)->setCurrentRow(0);
                                   dlg.close();
                               },
                               "Moderate"}}) {
        SCOPED_TRACE(c.why);
        PersonInfo person;
        person.SetDB(dbcc);
        QComboBox* sex = person.ui().Sex;
        QComboBox* activity = person.ui().EENAme;
        sex->setCurrentIndex(sex->findText(QStringLiteral("Female")));
        // findText gives -1 for a missing entry, which would clear the box. The check on the
        // dialog's opening level below would then fail.
        activity->setCurrentIndex(activity->findText(QStringLiteral("Moderate")));
        TestSupport::WhenShown<SelectActivityProfilesFrm>([&c](SelectActivityProfilesFrm& dlg) {
            EXPECT_EQ(List(dlg)->currentItem()->text(), QStringLiteral("Moderate")) << "opens on the pane's level";
            c.step(dlg);
        });
        // The click returns after the dialog has closed, so the box can be read on the next line.
        // A cancelled dialog hands back an empty name, and the pane must not take that over as its
        // level.
        person.ui().ActivityCmd->click();
        EXPECT_EQ(activity->currentText(), QString::fromLatin1(c.activity));
    }
}

TEST_F(SelectActivityProfilesFrmTest, ALevelShowsItsExampleDayForTheGender)
{
    Choose(QStringLiteral("Light"), [](SelectActivityProfilesFrm& dlg) {
        EXPECT_EQ(Heading(dlg), QStringLiteral("Example activity profile for Light (Female)"));
        QTableWidget* grid = Grid(dlg);
        // One row of headings and two activities. The headings are ordinary cells in row 0, so the
        // data starts at row 1.
        ASSERT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(Row(grid, 0), (QStringList{QStringLiteral("Activity"), QStringLiteral("Duration"),
                                             QStringLiteral("Description")}));
        // The line break and blank at the end belong to the cell's text and are compared as they
        // stand.
        EXPECT_EQ(Row(grid, 1), (QStringList{QStringLiteral("Sleeping"), QStringLiteral("8 hours"),
                                             QStringLiteral("in bed\r\n ")}));
        EXPECT_EQ(Row(grid, 2), (QStringList{QStringLiteral("Walking"), QStringLiteral("2 hours"),
                                             QStringLiteral("at 5 km/h\r\n ")}));
        TestSupport::SaveScreenshot(&dlg, QStringLiteral("SelectActivityProfilesFrm"));

        // Changing the row updates heading and grid within the call, so both can be checked at
        // once.
        List(dlg)->setCurrentRow(1);
        EXPECT_EQ(Heading(dlg), QStringLiteral("Example activity profile for Moderate (Female)"));
        // Index 1 is the Duration column. Light has 8 hours here, so the new figure shows that the
        // grid was refilled.
        EXPECT_EQ(Row(grid, 1)[1], QStringLiteral("7.5 hours"));

        // Nobody has a sedentary example day.
        List(dlg)->setCurrentRow(2);
        EXPECT_EQ(grid->rowCount(), 0);
        // A level without an example day empties the grid, but the heading stays at the last level
        // that had one.
        EXPECT_EQ(Heading(dlg), QStringLiteral("Example activity profile for Moderate (Female)"));
        Click(dlg, "OKCmd");
    });
}

TEST_F(SelectActivityProfilesFrmTest, WithoutReferenceValuesOrLevelsItSaysSoAndShowsNothing)
{
    const QString refusal = QStringLiteral("No activities are available: Kalorvane may not be configured properly.");
    EXPECT_EQ(Refused(std::make_shared<DBClass>()), QString()) << "a database without reference values";
    // Asserted, because Last() below needs a message to read.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Unwrapped(messages.Last().mainInstruction), refusal);

    // False writes the file without activity levels. Refresh makes the open source take up the
    // change.
    TestSupport::WritePersonReferenceFile(kReferenceName, false);
    database->ReferenceSource()->Refresh();
    EXPECT_EQ(Refused(database), QString()) << "reference values without activity levels";
    // The full file goes back before the assertion on the count, since a failing ASSERT leaves the
    // test and later tests would find no levels.
    TestSupport::WritePersonReferenceFile(kReferenceName);
    database->ReferenceSource()->Refresh();
    // Two, because the first refusal's message is still counted.
    ASSERT_EQ(messages.Count(), 2);
    EXPECT_EQ(Unwrapped(messages.Last().mainInstruction), refusal);
}

TEST_F(SelectActivityProfilesFrmTest, AMissingDatabaseIsAnInternalError)
{
    SelectActivityProfilesFrm dlg;
    QString level;
    // Under test the end of the process arrives as the exception ProcessEnded, so the signature
    // can still be read afterwards. Just its ending is compared.
    EXPECT_THROW(dlg.ShowFrm(nullptr, QStringLiteral("Male"), level, nullptr), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("-A-AP983498"))) << WER::Signature().toStdString();
}

}  // namespace
