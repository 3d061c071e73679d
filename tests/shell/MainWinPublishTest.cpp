// Publishing with Word from the main window: the Tools menu item and the
// toolbar key "Publish" bind the open recipe to a new .docx in the Word
// publisher's tool window, the Debug menu's template commands open a
// template for it, and closing the main window ends the tool window.

#include "MainWinSampleFixture.h"

#include "core/Switches.h"
#include "documents/Word97Publisher.h"
#include "platform/DocxSession.h"
#include "platform/DocxView.h"
#include "publishing/NewPublishedDocumentDlg.h"
#include "publishing/Word97PublisherToolWindow.h"
#include "support/ModalWindows.h"
#include "support/ScriptedFileDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Drives publishing through the main window's own commands and then inspects three things: the
// publisher's tool window, the running document session and the main window's state. A test first
// queues the answer to the dialog it expects, then triggers the command, then reads the results
// through Tool() and DocxSession::Running(). The session and the loaded publisher are static state
// shared by all tests in the process, so tear-down ends both before the base fixture goes.
class MainWinPublishTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        MainWinSampleFixture::SetUp();
        Word97PublisherToolWindow::Register();
        // Each test gets a folder ending in its own name, such as
        // publish-ToolbarKeyPublishPublishesTheSameWay. It is emptied first, so documents left by
        // an earlier run cannot be met again.
        folder = TestSupport::TempFolder() + QStringLiteral("/publish-") +
                 QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
    }
    void TearDown() override
    {
        // Running() is null when no session is up, hence the check. The session quits first, then
        // the publisher is unloaded and its factory emptied.
        if (DocxSession* session = DocxSession::Running())
            session->Quit();
        Word97Publisher::Unload();
        Word97Publisher::SetFactory({});
        MainWinSampleFixture::TearDown();
    }
    // Call this before the command that shows the dialog: it only arms the handler. The path is
    // captured by value because the handler runs after this function has returned.
    void AnswerNewDocument(const QString& path)
    {
        TestSupport::WhenShown<NewPublishedDocumentDlg>([path](NewPublishedDocumentDlg& dialog) {
            dialog.FileBox()->setText(path);
            dialog.OKButton()->click();
        });
    }
    // Null both when no publisher is loaded and when the loaded one is of another type, so a
    // non-null check covers both.
    Word97PublisherToolWindow* Tool() const { return dynamic_cast<Word97PublisherToolWindow*>(Word97Publisher::Loaded()); }

    QString folder;
};

TEST_F(MainWinPublishTest, ToolsPublishWithWordBindsTheSavedRecipeToANewDocx)
{
    Open(applePie);
    window->show();
    AnswerNewDocument(folder + QStringLiteral("/Apple pie.docx"));
    // Sent by hand, as opening the menu would send it, so the item's text is read as a user would
    // see it.
    Q_EMIT window->Menu(QStringLiteral("mnuTools"))->aboutToShow();
    QAction* item = window->Command(QStringLiteral("Word97PublishCmd"));
    ASSERT_EQ(item->text(), QStringLiteral("Publish with Microsoft Word"));
    item->trigger();

    Word97PublisherToolWindow* tool = Tool();
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->isVisible());
    ASSERT_EQ(tool->C.size(), 20);
    EXPECT_EQ(tool->C.first()->text(), QStringLiteral("Name"));
    EXPECT_TRUE(tool->C.first()->isEnabled());
    EXPECT_EQ(messages.Count(), 0) << "nothing is refused";
    ASSERT_NE(DocxSession::Running(), nullptr);
    EXPECT_EQ(DocxSession::Running()->ActiveDocument()->FullName(), folder + QStringLiteral("/Apple pie.docx"));
    // The window state is a set of flags, so one bit is tested rather than the whole value.
    EXPECT_TRUE(window->windowState() & Qt::WindowMinimized) << "the main window makes room";

    // The main window ends the tool window as it closes, and comes back.
    window->close();
    EXPECT_EQ(Word97Publisher::Loaded(), nullptr);
}

// The document's own Close ends publishing: the main window, minimised to
// make room, comes back as it was, and publishing again opens a document.
TEST_F(MainWinPublishTest, ClosingThePublishedDocumentGivesTheMainWindowBackAndAgainPublishes)
{
    Open(applePie);
    window->showMaximized();
    AnswerNewDocument(folder + QStringLiteral("/First.docx"));
    window->ToolBar_ButtonClick(QStringLiteral("Publish"));
    ASSERT_NE(Tool(), nullptr);
    ASSERT_TRUE(window->windowState() & Qt::WindowMinimized);
    QTest::mouseClick(DocxSession::Running()->View()->CloseButton(), Qt::LeftButton);
    // Runs the event loop while polling, since the tool window need not be gone by the time the
    // click returns.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Tool() == nullptr; }));
    EXPECT_FALSE(window->windowState() & Qt::WindowMinimized) << "the main window stays minimised";
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized) << "as it was before publishing";

    AnswerNewDocument(folder + QStringLiteral("/Second.docx"));
    window->ToolBar_ButtonClick(QStringLiteral("Publish"));
    ASSERT_NE(Tool(), nullptr);
    EXPECT_TRUE(Tool()->isVisible());
    EXPECT_TRUE(Tool()->C.first()->isEnabled());
    ASSERT_NE(DocxSession::Running()->ActiveDocument(), nullptr);
    EXPECT_EQ(DocxSession::Running()->ActiveDocument()->FullName(), folder + QStringLiteral("/Second.docx"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinPublishTest, ToolbarKeyPublishPublishesTheSameWay)
{
    Open(fruitSalad);
    AnswerNewDocument(folder + QStringLiteral("/Fruit salad.docx"));
    window->ToolBar_ButtonClick(QStringLiteral("Publish"));
    ASSERT_NE(Tool(), nullptr);
    // The variable holds the recipe's name, without the folder or the .docx ending of the file.
    EXPECT_EQ(DocxSession::Running()->ActiveDocument()->VariableValue(QStringLiteral("DOCNAME")), QStringLiteral("Fruit salad"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinPublishTest, DebugMenuCreatesAWordTemplateForThePublisher)
{
    // The flags are changed on a copy and set before the window is built again. The old window is
    // reset first, because assigning directly would construct the new one while the old one still
    // existed.
    SwitchSet flags = SwitchFlags::Current();
    flags.devEnv = true;
    SwitchFlags::Set(flags);
    window.reset();
    window = std::make_unique<MainWin>();
    window->Init(sample);
    Open(applePie);
    QMenu* debug = window->Menu(QStringLiteral("mnuDebug"));
    ASSERT_NE(debug, nullptr);
    EXPECT_TRUE(debug->menuAction()->isVisible());
    ScriptedFileDialogs dialogs;
    dialogs.Answer(folder + QStringLiteral("/Menu.dotx"));
    QAction* create = window->Command(QStringLiteral("CreateWordTemplateCmd"));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->text(), QStringLiteral("Create Word Template"));
    create->trigger();
    ASSERT_NE(Tool(), nullptr);
    const DocxDocumentPtr menu = DocxSession::Running()->ActiveDocument();
    EXPECT_EQ(menu->Type(), DocxDocument::kTypeTemplate);
    EXPECT_EQ(menu->FullName(), folder + QStringLiteral("/Menu.dotx"));
    EXPECT_TRUE(Tool()->isVisible());
    Tool()->C.first()->click();
    // Clicking the first field inserts its variable name in angle brackets and a space; the \r is
    // the end of the paragraph.
    EXPECT_EQ(menu->Content().Text(), QStringLiteral("<DOCNAME> \r"));

    // Cancelling the file dialog of the other command opens nothing more.
    Word97Publisher::Unload();
    // With the publisher already unloaded, a null Loaded() after the command shows that the
    // cancelled dialog loaded none.
    dialogs.Cancel();
    window->Command(QStringLiteral("ModifyWordTemplateCmd"))->trigger();
    EXPECT_EQ(Word97Publisher::Loaded(), nullptr);
}

}  // namespace
