// The help of the main tasks as a user reaches it: F1 pressed in the window
// of a task opens that task's page, on the sample: the apple pie and its
// label, the food record, the recall interview, the USDA import window and
// the data publisher. View > Dynamic Help shows the page of the document in
// front and follows the next one opened.

#include "MainWinSampleFixture.h"

#include "controls/Web.h"
#include "core/Switches.h"
#include "data/DatabaseTools.h"
#include "help/DynamicHelpFrm.h"
#include "help/DynamicHelpUC.h"
#include "help/HTMLHelp.h"
#include "import/ImportUSDAStandardReferenceFrm.h"
#include "labelling/LabelForm.h"
#include "publishing/DataPublisherWiz.h"
#include "support/ModalWindows.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>

namespace {

class HelpPagesTest : public MainWinSampleFixture {
protected:
    void ShowWindow(QWidget* shown)
    {
        shown->show();
        shown->activateWindow();
        QApplication::setActiveWindow(shown);
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));
    }
    // F1 where the window's keys go: its focus widget, else the window.
    static void PressF1In(QWidget* shown)
    {
        QWidget* focus = shown->focusWidget();
        QTest::keyClick(focus ? focus : shown, Qt::Key_F1);
    }
    // The title of the page the help window of owner's window shows; ""
    // when none.
    static QString HelpShownBy(const QWidget* owner)
    {
        const auto* help = owner->window()->findChild<HTMLHelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
        return help && help->isVisible() ? help->Pane()->Browser()->documentTitle() : QString();
    }
    static void CloseHelpOf(QWidget* owner)
    {
        if (auto* help = owner->window()->findChild<HTMLHelpWindow*>(QString(), Qt::FindDirectChildrenOnly))
            help->close();
    }
};

TEST_F(HelpPagesTest, F1InEachTasksWindowOpensItsPage)
{
    window->resize(1200, 760);
    ASSERT_NO_FATAL_FAILURE(ShowWindow(window.get()));
    struct Case {
        const char* document;
        const char* title;
    };
    for (const Case& c : {Case{"Apple pie", "A recipe and its label"},
                          Case{"Day of eating", "A food record against reference values"},
                          Case{"24 hour recall", "A 24-hour recall"}}) {
        SCOPED_TRACE(c.document);
        Open(window->DB()->docid(QString::fromLatin1(c.document)));
        window->activateWindow();
        QTest::keyClick(window.get(), Qt::Key_F1);
        EXPECT_EQ(HelpShownBy(window.get()), QString::fromLatin1(c.title));
        TestSupport::SaveScreenshot(window->findChild<HTMLHelpWindow*>(), QStringLiteral("HelpPage-") +
                                                                                QString::fromLatin1(c.document));
        CloseHelpOf(window.get());
    }

    // The label of the apple pie.
    Open(applePie);
    window->Command(QStringLiteral("ViewReports"))->trigger();
    LabelForm* label = window->LabelWin();
    ASSERT_NE(label, nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowWindow(label));
    PressF1In(label);
    EXPECT_EQ(HelpShownBy(label), QStringLiteral("A recipe and its label"));
    CloseHelpOf(label);
    window->Command(QStringLiteral("ViewReports"))->trigger();

    // The import window of a composition table.
    ImportUSDAStandardReferenceFrm import(window.get());
    import.setModal(false);
    ASSERT_NO_FATAL_FAILURE(ShowWindow(&import));
    PressF1In(&import);
    EXPECT_EQ(HelpShownBy(&import), QStringLiteral("Importing a composition table"));
    CloseHelpOf(&import);
    import.hide();

    // The data publisher, shown from the Tools menu.
    DataPublisherWiz::Register();
    QString published;
    TestSupport::WhenShown<DataPublisherWiz>([&](DataPublisherWiz& wizard) {
        PressF1In(&wizard);
        published = HelpShownBy(&wizard);
        CloseHelpOf(&wizard);
        QTest::mouseClick(wizard.CancelCmd, Qt::LeftButton);
    });
    window->Command(QStringLiteral("ToolsPublishDataSourceCmd"))->trigger();
    EXPECT_EQ(published, QStringLiteral("Publishing"));
    DatabaseTools::DataPublisherOpener::Set({});
    EXPECT_EQ(messages.Count(), 0) << messages.Last().mainInstruction.toStdString();
}

// The reader leaves a page as any window that only shows: Escape in the
// help window, wherever its focus stands, closes it and the document
// window takes the keys again.
TEST_F(HelpPagesTest, EscapeClosesTheHelpWindow)
{
    window->resize(1200, 760);
    ASSERT_NO_FATAL_FAILURE(ShowWindow(window.get()));
    Open(applePie);
    window->activateWindow();
    QTest::keyClick(window.get(), Qt::Key_F1);
    auto* help = window->findChild<HTMLHelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(help, nullptr);
    ASSERT_NO_FATAL_FAILURE(ShowWindow(help));
    EXPECT_EQ(HelpShownBy(window.get()), QStringLiteral("A recipe and its label"));
    QTest::mouseClick(help->Pane()->Browser()->viewport(), Qt::LeftButton);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_EQ(focus->window(), help) << "the keys go to the help window";
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(HelpShownBy(window.get()), QString());
}

TEST_F(HelpPagesTest, F1InTheRecallInterviewOpensTheRecallsPage)
{
    window.reset();
    SetIs24HourRecallMode(true);
    MainWin interview;
    interview.resize(1200, 760);
    ASSERT_NO_FATAL_FAILURE(ShowWindow(&interview));
    interview.Init(sample);
    ASSERT_TRUE(interview.DocWindow()->IsInterviewMode());
    interview.activateWindow();
    QTest::keyClick(&interview, Qt::Key_F1);
    EXPECT_EQ(HelpShownBy(&interview), QStringLiteral("A 24-hour recall"));
    CloseHelpOf(&interview);
    SetIs24HourRecallMode(false);
}

TEST_F(HelpPagesTest, DynamicHelpShowsThePageOfTheDocumentInFront)
{
    window->resize(1200, 760);
    window->show();
    Open(applePie);
    window->Command(QStringLiteral("ViewDynamicHelp"))->trigger();
    DynamicHelpFrm* help = window->DynamicHelpWin();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    Web* page = help->Pane()->WebPane();
    EXPECT_EQ(help->Pane()->TabStrip()->currentIndex(), 0);
    EXPECT_EQ(page->Browser()->documentTitle(), QStringLiteral("A recipe and its label"));
    TestSupport::SaveScreenshot(help, QStringLiteral("DynamicHelpOnTheApplePie"));
    Open(window->DB()->docid(QStringLiteral("Day of eating")));
    EXPECT_EQ(page->Browser()->documentTitle(), QStringLiteral("A food record against reference values"));
    window->Command(QStringLiteral("ViewDynamicHelp"))->trigger();
    EXPECT_EQ(window->DynamicHelpWin(), nullptr);
}

}  // namespace
