/*
 * Tests the window routines of GlobalX on real Qt widgets, most of which are never shown.
 * ArrangeForm places and colours tab pages, ShowTabFrame picks the visible ones and ApplyFormStyle
 * puts in the product title, the fonts and the final size. These routines find their controls by
 * object name, tag and type, so the tests build forms with exactly those names. The hourglass
 * count, the theme switch and the product string are shared by the whole process, and the fixture
 * resets state around each test.
 */
#include "core/ControlInfo.h"
#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/NamedControls.h"
#include "core/Switches.h"
#include "core/UxThemeMod.h"
#include "support/RecordingLauncher.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace fakes {
// A command-link list as the styling routines see it: its two texts are properties.
class CommandLinkList : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString MainInstructions READ MainInstructions WRITE SetMainInstructions)
    Q_PROPERTY(QString SecondaryInstructions READ SecondaryInstructions WRITE SetSecondaryInstructions)
public:
    using QWidget::QWidget;
    // The class exists only in this test, so the styling code can reach these texts solely through
    // the property names declared above. Renaming a property would cut that link without a compile
    // error.
    QString MainInstructions() const { return m_main; }
    void SetMainInstructions(const QString& text) { m_main = text; }
    QString SecondaryInstructions() const { return m_secondary; }
    void SetSecondaryInstructions(const QString& text) { m_secondary = text; }

private:
    QString m_main;
    QString m_secondary;
};
}  // namespace fakes

namespace {

using TestSupport::AddNamed;

// The frames share one object name and are told apart by index, while the tag decides which tab
// shows them. The box border is there so that a test can see it being removed.
QFrame* AddFrame(QWidget* form, int index, const QString& tag)
{
    auto* frame = AddNamed<QFrame>(form, QStringLiteral("TabFrames"));
    frame->setFrameShape(QFrame::Box);
    ControlInfo::SetIndex(frame, index);
    ControlInfo::SetTag(frame, tag);
    return frame;
}

// A tabbed dialog as the options windows are built: a strip "Tabs" and pages
// "TabFrames" tagged with their tab's caption.
struct TabbedForm {
    // Owns the strip and the frames as child widgets; the pointers below are valid as long as this
    // member lives.
    QWidget form;
    QTabWidget* tabs;
    QList<QFrame*> frames;

    // Frames are children of the form and not of the tab widget, whose own pages stay empty. That
    // is why switching tabs does not change the frames until ShowTabFrame is called.
    explicit TabbedForm(const QStringList& frameTags)
    {
        form.setObjectName(QStringLiteral("OptionsFrm"));
        form.resize(400, 300);
        tabs = AddNamed<QTabWidget>(&form, QStringLiteral("Tabs"));
        // ThemedPagesLieOnTheStripInTheLightPageColour works out the expected page rectangle from
        // these numbers.
        tabs->setGeometry(10, 10, 300, 200);
        tabs->addTab(new QWidget, QStringLiteral("General"));
        tabs->addTab(new QWidget, QStringLiteral("Files"));
        for (int i = 0; i < frameTags.size(); ++i)
            frames.append(AddFrame(&form, i, frameTags[i]));
    }
};

}  // namespace

class GlobalXFormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        GlobalX::SetThemeActive(false);
        // The hourglass count is global, and the third argument resets it. A real widget is needed
        // because a call with a null form is ignored.
        QWidget any;
        GlobalX::SetHourglass(&any, false, true);
    }
    void TearDown() override
    {
        TestSupport::ResetRuntime();
        GlobalX::SetThemeActive(false);
    }
    TestSupport::RecordingLauncher launcher;
};

// ---- Hourglass --------------------------------------------------------------

TEST_F(GlobalXFormsTest, TwoHourglassOnsAndOneOffStayBusyAndResetReturnsToNormal)
{
    QWidget form;
    GlobalX::SetHourglass(&form, true, false);
    GlobalX::SetHourglass(&form, true, false);
    GlobalX::SetHourglass(&form, false, false);
    // The calls nest: 0, 1, 2, then back to 1, so the cursor must still show that the program is
    // busy.
    EXPECT_EQ(GlobalX::HourglassCount(), 1);
    EXPECT_EQ(form.cursor().shape(), Qt::WaitCursor);

    GlobalX::SetHourglass(&form, false, true);
    EXPECT_EQ(GlobalX::HourglassCount(), 0);
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(GlobalXFormsTest, HourglassEndsWithTheOutermostRequest)
{
    QWidget form;
    GlobalX::SetHourglass(&form, true, false);
    GlobalX::SetHourglass(&form, true, false);
    GlobalX::SetHourglass(&form, false, false);
    GlobalX::SetHourglass(&form, false, false);
    // The count runs 1, 2, 1, 0, and only the last step gives the normal cursor back.
    EXPECT_EQ(GlobalX::HourglassCount(), 0);
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(GlobalXFormsTest, HourglassEndWithoutStartStaysAtZero)
{
    QWidget form;
    GlobalX::SetHourglass(&form, false, false);
    // If the count fell to -1, the next start would bring it only to 0 and the wait cursor would
    // not appear.
    EXPECT_EQ(GlobalX::HourglassCount(), 0);
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
    GlobalX::SetHourglass(nullptr, true, false);
    // A null form must not be counted, or a later matching pair would leave the program busy.
    EXPECT_EQ(GlobalX::HourglassCount(), 0);
}

// ---- Window finishing --------------------------------------------------------

TEST_F(GlobalXFormsTest, FormStyleBringsInTheRunningProductsTitle)
{
    SetProductString(QStringLiteral("MV"));
    QWidget form;
    form.setWindowTitle(QStringLiteral("Kalorvane Options"));
    // The lower-case spelling is replaced as well, so the search ignores case, and the new title
    // comes in with its own capital.
    AddNamed<QLabel>(&form, QStringLiteral("Label1"))->setText(QStringLiteral("Welcome to kalorvane"));
    AddNamed<QLineEdit>(&form, QStringLiteral("Text1"))->setText(QStringLiteral("Kalorvane database"));
    // Push buttons are left out of the replacement: this caption must come through unchanged.
    AddNamed<QPushButton>(&form, QStringLiteral("Cmd"))->setText(QStringLiteral("About Kalorvane"));
    auto* links = AddNamed<fakes::CommandLinkList>(&form, QStringLiteral("Links"));
    links->SetMainInstructions(QStringLiteral("Start Kalorvane"));
    links->SetSecondaryInstructions(QStringLiteral("Kalorvane can open a database"));

    GlobalX::ApplyFormStyle(&form);
    GlobalX::ApplyFormStyle(&form);  // nothing left to replace the second time

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Menuvale Options"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Welcome to Menuvale"));
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), QStringLiteral("Menuvale database"));
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("Cmd"))->text(), QStringLiteral("About Kalorvane"));
    EXPECT_EQ(links->MainInstructions(), QStringLiteral("Start Menuvale"));
    EXPECT_EQ(links->SecondaryInstructions(), QStringLiteral("Menuvale can open a database"));
}

TEST_F(GlobalXFormsTest, FormStyleFitsTheClientAreaToBottom)
{
    QWidget form;
    form.resize(500, 400);
    AddNamed<QWidget>(&form, QStringLiteral("Bottom"))->setGeometry(10, 20, 100, 30);
    GlobalX::ApplyFormStyle(&form);
    // The form ends at the far corner of "Bottom": 10 + 100 = 110 wide and 20 + 30 = 50 high,
    // whatever size it had before.
    EXPECT_EQ(form.size(), QSize(110, 50));
}

TEST_F(GlobalXFormsTest, FormWithoutBottomKeepsItsDesignedSize)
{
    QWidget form;
    form.resize(500, 400);
    GlobalX::ApplyFormStyle(&form);
    EXPECT_EQ(form.size(), QSize(500, 400));

    // The tabbed form has no control named "Bottom" either, so arranging its pages must leave the
    // 400 by 300 in place.
    TabbedForm dialog({QStringLiteral("General")});
    GlobalX::ArrangeForm(&dialog.form);
    EXPECT_EQ(dialog.form.size(), QSize(400, 300));
}

// ---- Tab pages ----------------------------------------------------------------

TEST_F(GlobalXFormsTest, PagesAreShownByTheSelectedTabsCaption)
{
    // The third tag differs from the first only in case and the fourth matches no tab. Frames are
    // matched by caption, so their index plays no part.
    TabbedForm dialog({QStringLiteral("General"), QStringLiteral("Files"), QStringLiteral("GENERAL"),
                       QStringLiteral("Other")});
    dialog.tabs->setCurrentIndex(0);
    GlobalX::ShowTabFrame(&dialog.form);
    // isHidden() gives the frame's own state. isVisible() would be false throughout, since the
    // form itself is not shown.
    EXPECT_FALSE(dialog.frames[0]->isHidden());
    EXPECT_TRUE(dialog.frames[1]->isHidden());
    EXPECT_FALSE(dialog.frames[2]->isHidden()) << "a second frame of the same tag shows too";
    EXPECT_TRUE(dialog.frames[3]->isHidden()) << "a tag of no tab is never shown";

    dialog.tabs->setCurrentIndex(1);
    GlobalX::ShowTabFrame(&dialog.form);
    EXPECT_TRUE(dialog.frames[0]->isHidden());
    EXPECT_FALSE(dialog.frames[1]->isHidden());
    EXPECT_TRUE(dialog.frames[2]->isHidden());
    EXPECT_TRUE(dialog.frames[3]->isHidden());
}

TEST_F(GlobalXFormsTest, PagesNeedTheStripAndTheFrames)
{
    // The form has neither the strip nor the frames. Both routines have the same signature, so one
    // loop can check that each throws and does not return quietly.
    QWidget bare;
    for (auto* routine : {&GlobalX::ShowTabFrame, &GlobalX::LayoutTabFrames}) {
        try {
            routine(&bare);
            ADD_FAILURE() << "expected error 730";
        } catch (const KvError& e) {
            EXPECT_EQ(e.Number(), 730);
        }
    }
}

TEST_F(GlobalXFormsTest, ThemedPagesLieOnTheStripInTheLightPageColour)
{
    GlobalX::SetThemeActive(true);
    TabbedForm dialog({QStringLiteral("General"), QStringLiteral("Files")});
    auto* label = AddNamed<QLabel>(dialog.frames[0], QStringLiteral("Caption"));
    // A read-only text box in the form's colour serves as a label, so it has to follow the page
    // colour. The colour is set by hand here because a line edit normally has a background of its
    // own.
    auto* locked = AddNamed<QLineEdit>(dialog.frames[0], QStringLiteral("Locked"));
    locked->setReadOnly(true);
    QPalette formColoured = locked->palette();
    formColoured.setColor(locked->backgroundRole(), ControlInfo::BackColour(&dialog.form));
    locked->setPalette(formColoured);
    auto* editable = AddNamed<QLineEdit>(dialog.frames[0], QStringLiteral("Editable"));
    auto* button = AddNamed<QPushButton>(dialog.frames[0], QStringLiteral("Cmd"));
    // Sits one container deeper than the other controls, to show that the recolouring stops at the
    // frame's direct children.
    auto* nested = AddNamed<QLabel>(AddNamed<QWidget>(dialog.frames[1], QStringLiteral("Panel")), QStringLiteral("Inner"));

    GlobalX::ArrangeForm(&dialog.form);

    const QColor light = GlobalX::ToQColor(GlobalX::kLightPageColour);
    // The form is never laid out on screen before this point, so the bar's size hint is used for
    // its height.
    const int barHeight = dialog.tabs->tabBar()->sizeHint().height();
    for (QFrame* frame : dialog.frames) {
        // A page covers the strip below the tab bar. With a bar 30 high the strip at (10, 10), 300
        // by 200, gives a page at (10, 40), 300 by 170.
        EXPECT_EQ(frame->geometry(), QRect(10, 10 + barHeight, 300, 200 - barHeight));
        EXPECT_EQ(ControlInfo::BackColour(frame), light);
        EXPECT_EQ(frame->frameShape(), QFrame::NoFrame);
    }
    EXPECT_EQ(ControlInfo::BackColour(label), light);
    EXPECT_EQ(ControlInfo::BackColour(locked), light);
    EXPECT_NE(ControlInfo::BackColour(editable), light) << "a text box the user types in keeps its colour";
    // Qt sets this attribute when a widget is given a palette of its own, so false shows that the
    // button was left alone and not merely given an equal colour.
    EXPECT_FALSE(button->testAttribute(Qt::WA_SetPalette));
    EXPECT_FALSE(nested->testAttribute(Qt::WA_SetPalette)) << "controls in a nested container are not touched";
    dialog.tabs->setCurrentIndex(0);
    GlobalX::ShowTabFrame(&dialog.form);
    TestSupport::SaveScreenshot(&dialog.form, QStringLiteral("GlobalXForms_ThemedTabPages"));
}

TEST_F(GlobalXFormsTest, WithoutStylesPagesTakeTheWindowColourAndNoFontChanges)
{
    TabbedForm dialog({QStringLiteral("General")});
    // With styles on this name would bring the main instruction font and colour, so an unchanged
    // label shows that the theme switch really holds them back.
    auto* label = AddNamed<QLabel>(dialog.frames[0], QStringLiteral("MAININSTRUCTION"));
    const QFont before = label->font();

    GlobalX::ArrangeForm(&dialog.form);
    GlobalX::ApplyFormStyle(&dialog.form);

    EXPECT_EQ(ControlInfo::BackColour(dialog.frames[0]), ControlInfo::BackColour(&dialog.form));
    EXPECT_FALSE(label->testAttribute(Qt::WA_SetPalette));
    // Like the palette attribute, this one records whether a font was set on the label itself,
    // which comparing fonts alone would miss.
    EXPECT_FALSE(label->testAttribute(Qt::WA_SetFont));
    EXPECT_EQ(label->font(), before);
}

// ---- Theme fonts -------------------------------------------------------------

TEST_F(GlobalXFormsTest, ThemeFontsGiveTheDialogFaceAndTheInstructionStyles)
{
    GlobalX::SetThemeActive(true);
    QWidget form;
    auto* plain = AddNamed<QLabel>(&form, QStringLiteral("Plain"));
    auto* locked = AddNamed<QLabel>(&form, QStringLiteral("Locked"));
    // The tag is recognised in any mix of case; this test and the one in GlobalXColoursTest use
    // three spellings.
    ControlInfo::SetTag(locked, QStringLiteral("lockfont"));
    QFont designed(QStringLiteral("Designed Face"), 14);
    locked->setFont(designed);
    auto* main = AddNamed<QLabel>(&form, QStringLiteral("MainInstruction"));
    // Large and bold on purpose: the instruction style must replace both size and weight, not only
    // the face.
    main->setFont(QFont(QStringLiteral("Designed Face"), 20, QFont::Bold));
    auto* secondary = AddNamed<QLineEdit>(&form, QStringLiteral("Second"));
    // The secondary style can be asked for by tag, as here, or by object name, as on the next
    // control.
    ControlInfo::SetTag(secondary, QStringLiteral("SECONDARYINSTRUCTION"));
    auto* lockedSecondary = AddNamed<QLabel>(&form, QStringLiteral("SecondaryInstruction"));
    // The lock keeps a plain control's face, but here the object name asks for the secondary
    // style, and that wins over the lock.
    ControlInfo::SetTag(lockedSecondary, QStringLiteral("LOCKFONT"));
    auto* check = AddNamed<QCheckBox>(&form, QStringLiteral("Check"));
    // Red cannot be the form's colour by chance, so the last check proves that the check box was
    // recoloured to match its form.
    ControlInfo::SetBackColour(check, Qt::red);

    GlobalX::ApplyFormStyle(&form);

    // The number passed to UIFontName picks the face: 5 for the dialog, 1 for the main instruction
    // and 2 for the secondary one.
    const QString dialogFace = UxThemeMod::UIFontName(5);
    EXPECT_EQ(form.font().family(), dialogFace);
    EXPECT_EQ(plain->font().family(), dialogFace);
    EXPECT_EQ(locked->font().family(), QStringLiteral("Designed Face")) << "LOCKFONT keeps its face";
    EXPECT_EQ(locked->font().pointSize(), 14);

    EXPECT_EQ(main->font().family(), UxThemeMod::UIFontName(1));
    EXPECT_EQ(main->font().pointSize(), 12);
    EXPECT_FALSE(main->font().bold());
    EXPECT_EQ(main->palette().color(QPalette::WindowText), QColor(0, 51, 153));

    for (QWidget* second : {static_cast<QWidget*>(secondary), static_cast<QWidget*>(lockedSecondary)}) {
        EXPECT_EQ(second->font().family(), UxThemeMod::UIFontName(2)) << second->objectName().toStdString();
        EXPECT_EQ(second->font().pointSize(), 9);
        // The role checked is Text for the label as well as the line edit, although a label
        // normally draws with WindowText.
        EXPECT_EQ(second->palette().color(QPalette::Text), QColor(0, 0, 0));
    }
    EXPECT_EQ(ControlInfo::BackColour(check), ControlInfo::BackColour(&form));
}

// ---- Loaded windows and small helpers ------------------------------------------

TEST_F(GlobalXFormsTest, LoadedWindowsAreFoundByNameIgnoringCase)
{
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("OptionsFrm"));
    // The window has not been shown, so loaded means that it exists, not that it can be seen.
    EXPECT_TRUE(GlobalX::IsFormLoaded(QStringLiteral("optionsfrm")));
    EXPECT_EQ(GlobalX::GetLoadedForm(QStringLiteral("OPTIONSFRM")), window);
    // Deleting the window is enough for it to stop counting as loaded; no separate call takes it
    // off a list.
    delete window;
    EXPECT_FALSE(GlobalX::IsFormLoaded(QStringLiteral("OptionsFrm")));
    EXPECT_EQ(GlobalX::GetLoadedForm(QStringLiteral("OptionsFrm")), nullptr);
}

TEST_F(GlobalXFormsTest, SelectingAllTextSelectsTheWholeTextOfTextControls)
{
    QWidget form;
    auto* line = AddNamed<QLineEdit>(&form, QStringLiteral("Line"));
    line->setText(QStringLiteral("apple pie"));
    auto* plain = AddNamed<QPlainTextEdit>(&form, QStringLiteral("Plain"));
    plain->setPlainText(QStringLiteral("two\nlines"));
    auto* button = AddNamed<QPushButton>(&form, QStringLiteral("Cmd"));

    GlobalX::SelectAllText(line);
    EXPECT_EQ(line->selectionStart(), 0);
    EXPECT_EQ(line->selectedText(), QStringLiteral("apple pie"));
    GlobalX::HighlightText(plain);
    // The line break counts as one character: 3 + 1 + 5 = 9. Qt hands it back as a paragraph
    // separator and not as a newline, so the size is compared and not the text.
    EXPECT_EQ(plain->textCursor().selectedText().size(), 9);
    // A button has no text to select, and the call after it gets no control at all; both must
    // simply return.
    GlobalX::SelectAllText(button);
    GlobalX::HighlightText(nullptr);
}

TEST_F(GlobalXFormsTest, TheParentFormOfANestedControlIsItsWindow)
{
    QWidget form;
    auto* frame = AddNamed<QFrame>(&form, QStringLiteral("Frame1"));
    auto* text = AddNamed<QLineEdit>(frame, QStringLiteral("Text1"));
    // A timer is not a widget and has no window() to ask, so the form has to be found by going up
    // through its parents.
    auto* timer = new QTimer(frame);
    EXPECT_EQ(GlobalX::GetParentForm(text), &form);
    EXPECT_EQ(GlobalX::GetParentForm(timer), &form);
    EXPECT_EQ(GlobalX::GetParentForm(&form), &form);
    EXPECT_EQ(GlobalX::GetParentForm(nullptr), nullptr);
    // The way up ends without reaching a widget, so the answer is null and callers have to allow
    // for it.
    QObject loose;
    EXPECT_EQ(GlobalX::GetParentForm(&loose), nullptr);
}

TEST_F(GlobalXFormsTest, CheckBoxValues)
{
    QCheckBox box;
    // Three states are needed to reach the greyed one, which must read as false although the box
    // is not unchecked.
    box.setTristate(true);
    box.setCheckState(Qt::PartiallyChecked);
    EXPECT_FALSE(GlobalX::GetCheckBoxValue(&box)) << "greyed reads False";
    GlobalX::SetCheckBoxValue(&box, true);
    EXPECT_EQ(box.checkState(), Qt::Checked);
    EXPECT_TRUE(GlobalX::GetCheckBoxValue(&box));

    // A handler that undoes the first change: the value is set once more.
    int changes = 0;
    // The box starts checked. Clearing it is change 1, which this handler undoes, making change 2.
    // Because the value did not hold, SetCheckBoxValue sets it again, and change 3 stays since the
    // handler acts only on the first. Setting it just once would leave the box checked.
    QObject::connect(&box, &QCheckBox::stateChanged, [&](int) {
        if (++changes == 1)
            box.setCheckState(Qt::Checked);
    });
    GlobalX::SetCheckBoxValue(&box, false);
    EXPECT_EQ(box.checkState(), Qt::Unchecked);
}

TEST_F(GlobalXFormsTest, NoteColumnIsNeverHidden) { EXPECT_FALSE(GlobalX::IsNoteColumnHidden()); }

#include "GlobalXFormsTest.moc"
