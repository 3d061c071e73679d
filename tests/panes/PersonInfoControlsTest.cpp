// The person details pane's entries: what each box takes from the keyboard,
// the sex, pregnancy and lactation rules, the RMR fields of the method,
// the focus selection, and the one deferred refresh after a burst of edits.

#include "panes/PersonInfo.h"

#include "controls/EntryNote.h"
#include "core/ControlInfo.h"
#include "platform/ControlPlacement.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test gets its own pane with no database control and feeds it keys, texts or events
// directly. Filtering, enabling, the BMI and the entry notes follow an edit at once and are
// checked straight after it. The other derived values wait for RefreshTimer, so those tests wait
// for DataChange. Where a test needs activities in the list, it adds them itself.
class PersonInfoControlsTest : public ::testing::Test
{
protected:
    // The pane is a member, so it is already constructed when this reset runs.
    void SetUp() override { TestSupport::ResetRuntime(); }

    // The const covers only the struct of pointers; the widgets behind them can still be changed.
    const PersonInfo::Controls& ui() const { return pane.ui(); }

    PersonInfo pane;
};

TEST_F(PersonInfoControlsTest, NumberBoxesTakeOnlyWhatANumberHolds)
{
    struct Case {
        // A pointer to member lets the table name a box without a pane; it is resolved against
        // this test's pane inside the loop.
        QLineEdit* PersonInfo::Controls::*box;
        const char* typed;
        const char* shown;
    };
    // Only the offending character is dropped and typing goes on after it: "1x7" gives 17. A first
    // point is taken and a second is not, so "170.5." ends as 170.5.
    for (const Case& c : {Case{&PersonInfo::Controls::Age, "25a", "25"},
                          Case{&PersonInfo::Controls::Age, "2.5", "2.5"},
                          Case{&PersonInfo::Controls::PHeight, "170.5.", "170.5"},
                          Case{&PersonInfo::Controls::PHeight, "1x7", "17"},
                          Case{&PersonInfo::Controls::Weight, "6.5.k", "6.5"}}) {
        SCOPED_TRACE(c.typed);
        QLineEdit* box = ui().*c.box;
        // Cases share boxes: without the clear, the second age would be typed after the first and
        // read 252.5.
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown));
    }
    // Editing keys must pass the filter. The age box still holds "2.5" from its last case, so one
    // character goes.
    QTest::keyClick(ui().Age, Qt::Key_Backspace);
    EXPECT_EQ(ui().Age->text(), QStringLiteral("2."));

    // The editable combo box follows the same rule: the second point is dropped and the zero after
    // it is kept, giving 55.00.
    QTest::keyClicks(ui().RMRBox, QStringLiteral("55.0.0"));
    EXPECT_EQ(ui().RMRBox->currentText(), QStringLiteral("55.00"));
}

TEST_F(PersonInfoControlsTest, ASexIsPickedByItsFirstLetterAndRulesPregnancyAndLactation)
{
    QTest::keyClick(ui().Sex, 'f');
    EXPECT_EQ(ui().Sex->currentText(), QStringLiteral("Female"));
    EXPECT_TRUE(ui().Pregnancy->isEnabled());
    EXPECT_TRUE(ui().IsLactating->isEnabled());
    EXPECT_TRUE(ui().ActivityCmd->isEnabled());
    EXPECT_EQ(ui().Pregnancy->currentText(), QStringLiteral("Not Pregnant"));

    QTest::keyClick(ui().Sex, 'x');
    EXPECT_EQ(ui().Sex->currentText(), QStringLiteral("Female")) << "a letter of no entry beeps and changes nothing";

    QTest::keyClick(ui().Pregnancy, 't');
    EXPECT_EQ(ui().Pregnancy->currentText(), QStringLiteral("Trimester 1"));
    // Gives the switch to Male something to undo: a chosen trimester and a ticked lactation box.
    ui().Pregnancy->setCurrentIndex(2);
    ui().IsLactating->setChecked(true);
    QTest::keyClick(ui().Sex, 'M');
    EXPECT_EQ(ui().Sex->currentText(), QStringLiteral("Male"));
    // An index of -1 means no entry is selected, which differs from the "Not Pregnant" a woman
    // starts with.
    EXPECT_EQ(ui().Pregnancy->currentIndex(), -1);
    EXPECT_FALSE(ui().Pregnancy->isEnabled());
    EXPECT_FALSE(ui().IsLactating->isChecked());
    EXPECT_FALSE(ui().IsLactating->isEnabled());
    EXPECT_TRUE(ui().ActivityCmd->isEnabled());
}

TEST_F(PersonInfoControlsTest, TheActivityTakesAProfileByFirstLetterOrAFactorOfSixCharacters)
{
    // The pane has no database to fill the list, so the profiles are added by hand.
    ui().EENAme->addItems({QStringLiteral("Light"), QStringLiteral("Moderate")});
    QTest::keyClick(ui().EENAme, 'm');
    EXPECT_EQ(ui().EENAme->currentText(), QStringLiteral("Moderate"));

    // Both the selection and the text are cleared, or the digits would meet the "Moderate" left by
    // the first part.
    ui().EENAme->setCurrentIndex(-1);
    ui().EENAme->setEditText(QString());
    QTest::keyClicks(ui().EENAme, QStringLiteral("1.55"));
    EXPECT_EQ(ui().EENAme->currentText(), QStringLiteral("1.55"));
    QTest::keyClicks(ui().EENAme, QStringLiteral("55"));
    EXPECT_EQ(ui().EENAme->currentText(), QStringLiteral("1.5555"));
    // The text is already six characters long, so the 5 and the x are refused and the point is
    // still added.
    QTest::keyClicks(ui().EENAme, QStringLiteral("5x."));
    EXPECT_EQ(ui().EENAme->currentText(), QStringLiteral("1.5555.")) << "past six characters only a point";
}

TEST_F(PersonInfoControlsTest, TheRMRFieldsShowOnlyForTheMeasuredMethod)
{
    // isVisible() is false for a child of a hidden parent, so the pane has to be shown for the
    // check to mean anything.
    pane.show();
    // Starting with 1 and returning to it checks that the fields appear, hide and appear again.
    for (const int method : {1, 0, 1}) {
        SCOPED_TRACE(method);
        ui().EnergyCalculationMethod->setCurrentIndex(method);
        EXPECT_EQ(ui().RMRLabel->isVisible(), method == 1);
        EXPECT_EQ(ui().RMRBox->isVisible(), method == 1);
    }
}

TEST_F(PersonInfoControlsTest, FocusSelectsTheWholeText)
{
    ui().Age->setText(QStringLiteral("42"));
    ui().PHeight->setText(QStringLiteral("170"));
    // The weight box is left empty, which covers the case with nothing to select.
    for (QLineEdit* box : {ui().Age, ui().PHeight, ui().Weight}) {
        box->deselect();
        // The event is sent straight to the box, so the test does not depend on the window being
        // active.
        QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(box, &focus);
        EXPECT_EQ(box->selectedText(), box->text()) << box->objectName().toStdString();
    }
}

TEST_F(PersonInfoControlsTest, EditsWithin200MsGiveOneDataChange)
{
    QSignalSpy changes(&pane, &PersonInfo::Change);
    QSignalSpy refreshed(&pane, &PersonInfo::DataChange);
    for (const char* weight : {"7", "70", "70.5"}) {
        // Compared with the count before the edit, not with a fixed number, so an edit may raise
        // Change more than once.
        const qsizetype before = changes.count();
        ui().Weight->setText(QString::fromLatin1(weight));
        EXPECT_GT(changes.count(), before) << "each edit raises Change";
    }
    EXPECT_TRUE(pane.Dirty());
    // The event loop has not run since the edits, so the timer is still pending whatever time they
    // took.
    EXPECT_TRUE(ui().RefreshTimer->isActive());
    EXPECT_EQ(ui().RefreshTimer->interval(), 200);
    ASSERT_TRUE(refreshed.wait(TestSupport::TimeLimitMs(5000)));
    // Twice the timer's interval, long enough for a second refresh to arrive if the burst had
    // queued one.
    QTest::qWait(400);
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_FALSE(ui().RefreshTimer->isActive());
}

TEST_F(PersonInfoControlsTest, WithoutReferenceValuesTheDerivedBoxesStayEmpty)
{
    QSignalSpy refreshed(&pane, &PersonInfo::DataChange);
    QTest::keyClick(ui().Sex, 'm');
    ui().Age->setText(QStringLiteral("30"));
    ui().Weight->setText(QStringLiteral("80"));
    ui().PHeight->setText(QStringLiteral("170"));
    // 80 / (1.70 x 1.70) = 27.7, shown as 28. It needs only weight and height, so it appears even
    // without reference values.
    EXPECT_EQ(ui().BMIBox->text(), QStringLiteral("28")) << "the BMI shows at once";
    ASSERT_TRUE(refreshed.wait(TestSupport::TimeLimitMs(5000)));
    // After the refresh, a value that cannot be computed is an empty text and not a zero with a
    // unit.
    EXPECT_EQ(ui().BMRBox->text(), QString());
    EXPECT_EQ(ui().EEBox->text(), QString());
    EXPECT_EQ(ui().EEFactorBox->text(), QString());
}

// A text that is no number, or a number out of the box's range, stays in
// the box with a note beside it that says why; the person keeps the last
// good entry, and leaving the box puts that entry back.
TEST_F(PersonInfoControlsTest, AnEntryThatIsNoNumberOrOutOfRangeIsNotTakenAndSaysWhy)
{
    struct Case {
        QLineEdit* PersonInfo::Controls::*box;
        const char* good;
        const char* bad;
        const char* note;
    };
    // The second weight ends in the letter O. The texts are set and not typed, because the key
    // filter would drop that letter before the check on the whole entry saw it.
    for (const Case& c : {Case{&PersonInfo::Controls::Weight, "70", "7O",
                               "The weight must be a number of kg from 0 to 700: \"7O\" is not taken, and the "
                               "weight stays 70."},
                          Case{&PersonInfo::Controls::Age, "75", "201",
                               "The age must be a number of years from 0 to 200: \"201\" is not taken, and the age "
                               "stays 75."},
                          Case{&PersonInfo::Controls::PHeight, "165.5", "1655",
                               "The height must be a number of cm from 0 to 300: \"1655\" is not taken, and the "
                               "height stays 165.5."}}) {
        SCOPED_TRACE(c.bad);
        QLineEdit* box = ui().*c.box;
        box->setText(QString::fromLatin1(c.good));
        // Taken after the good entry and before the bad one, so an equal summary later shows that
        // the person did not change.
        const QString summary = pane.PersonDetails();
        box->setText(QString::fromLatin1(c.bad));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.bad)) << "what was typed stays to be mended";
        EXPECT_EQ(EntryNote::Text(box), QString::fromUtf8(c.note));
        ASSERT_NE(EntryNote::Of(box), nullptr);
        // QRect's bottom() is y + height - 1, so one more is the first row beneath the box.
        EXPECT_EQ(EntryNote::Of(box)->y(), box->geometry().bottom() + 1) << "just below the box";
        EXPECT_EQ(pane.PersonDetails(), summary) << "the person keeps the good entry";
        // Raised by hand to stand for leaving the box, which needs no real focus.
        Q_EMIT box->editingFinished();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.good)) << "leaving the box puts it back";
        EXPECT_FALSE(EntryNote::Text(box).isEmpty()) << "and the note stays to say why";
        // An empty box counts as a good entry, so clearing it removes the note.
        box->clear();
        EXPECT_TRUE(EntryNote::Text(box).isEmpty()) << "the next good edit takes the note away";
    }
}

}  // namespace

namespace {

TEST_F(PersonInfoControlsTest, AResizeStretchesTheLinesAndLaysTheDateBoxOverTheAge)
{
    // The last width is less than the margin of 60: for a line starting at 0, 50 - 60 = -10, and
    // the line's width must stop at 0.
    for (const double width : {9000.0, 5000.0, 50.0}) {
        SCOPED_TRACE(width);
        pane.SetWidth(width);
        for (QFrame* line : {ui().Line1, ui().Line2, ui().Line3}) {
            const double left = ControlPlacement::Left(line);
            EXPECT_EQ(ControlPlacement::Width(line), std::max(0.0, width - 60 - left));
        }
        // The date box shares the age box's place and size, so it has to match again after each
        // resize.
        EXPECT_EQ(ControlPlacement::Geometry(ui().DOB), ControlPlacement::Geometry(ui().Age));
    }
}

TEST_F(PersonInfoControlsTest, TheBackgroundReachesTheDerivedBoxesAndTheActivityButton)
{
    // Red is in the lowest byte, so 0x00FFFF has red and green full and no blue: QColor(255, 255,
    // 0). Read with red first, it would be cyan.
    const int32_t yellow = 0x00FFFF;
    pane.SetBackColor(yellow);
    EXPECT_EQ(pane.BackColor(), yellow);
    // The list's type is spelled out because the boxes and the button are different classes, from
    // which no common element type would be deduced.
    for (QWidget* box : std::initializer_list<QWidget*>{ui().EEFactorBox, ui().BMRBox, ui().EEBox, ui().BMIBox,
                                                        ui().ActivityCmd})
        EXPECT_EQ(ControlInfo::BackColour(box), QColor(255, 255, 0)) << box->objectName().toStdString();
}

}  // namespace
