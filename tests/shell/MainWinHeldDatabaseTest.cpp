// Another program on the open database, as users meet one on a share: the
// sqlite3 program holding a write transaction ("BEGIN IMMEDIATE"), or a
// program committing a row every 3 ms. Each command a user reaches in the
// main window is tried while the file is held: the open, Ctrl+S after an
// edit, switching documents and Quit with Yes to save, Compact Database (also
// beside the writer) and the XML Publisher. None ends the program; a refusal names the file and the
// hold; every edit stays in the open document, and the command again after
// the hold ends saves it; nothing reaches the file while it is held. The
// open and forty opens run beside the writer too.

#include "shell/MainWinSampleFixture.h"

#include "controls/DocWhereUsedCtl.h"
#include "controls/TextBox2.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "labelling/EditLabelsUserControl.h"
#include "labelling/LabelForm.h"
#include "shell/DBView.h"
#include "shell/DocumentsView.h"
#include "support/OtherProgram.h"
#include "support/PaintGaps.h"
#include "support/SqliteCli.h"

#include <QAction>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QStatusBar>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

#include <functional>

// A namespace of its own: the shell's tests build in unity batches.
namespace MainWinHeldDatabaseTests {

using GlobalX::MsgResult::Cancel;
using GlobalX::MsgResult::Retry;
using GlobalX::MsgResult::Yes;

enum class Command { Open, CtrlS, SwitchDocument, Quit, Compact, XmlPublisher, LabelOptions };
enum class Other { Holding, Writing };

struct HeldCase {
    const char* name;
    Command command;
    Other other;
};

QByteArray Md5(const QString& path)
{
    return QCryptographicHash::hash(TestSupport::FileBytes(path), QCryptographicHash::Md5).toHex();
}

class MainWinHeldDatabaseTest : public MainWinSampleFixture, public ::testing::WithParamInterface<HeldCase> {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            GTEST_SKIP() << "the sqlite3 program is not installed";
        MainWinSampleFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        Show();
        messages.Clear();
    }
    void TearDown() override
    {
        writer.reset();
        holder.reset();
        MainWinSampleFixture::TearDown();
    }

    void Show()
    {
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The other program starts on the file.
    void Start(Other other)
    {
        if (other == Other::Holding) {
            holder = std::make_unique<TestSupport::OtherProgram>(sample);
            ASSERT_TRUE(holder->Started());
            ASSERT_TRUE(holder->Hold());
            held = Md5(sample);
        } else {
            writer = std::make_unique<TestSupport::CommittingWriter>(sample);
            if (!window)
                ASSERT_TRUE(QTest::qWaitFor([this] { return writer->Commits() > 5; }, 5000));
        }
    }
    void EndHold()
    {
        if (holder) {
            EXPECT_EQ(Md5(sample), held) << "the file was written while it was held";
            ASSERT_TRUE(holder->Release());
        }
    }
    // Apple pie open, " crumble" typed at the end of its name.
    void Edit()
    {
        ASSERT_NO_FATAL_FAILURE(Open(applePie));
        ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" crumble")));
    }
    void ExpectEditKept()
    {
        EXPECT_FALSE(window->IsUnloaded());
        EXPECT_TRUE(Doc().Dirty());
        EXPECT_EQ(Doc().ui().NameBox->text(), QStringLiteral("Apple pie crumble"));
        EXPECT_EQ(Doc().docid(), applePie);
    }
    // Read once the writer has stopped: a writer waiting for the window's
    // read keeps new readers out meanwhile.
    QString StoredName()
    {
        if (writer)
            writer->Stop();
        return TestSupport::SqliteCli(sample, QStringLiteral("SELECT Name FROM Documents WHERE ID = %1").arg(applePie));
    }
    QString Held() const { return MyDatabase::HeldRefusal(sample); }
    // The save's question while the file is held: which document, which
    // file and the hold.
    void ExpectAskedToRetry(size_t at)
    {
        ASSERT_GT(messages.Messages().size(), at);
        const ScriptedMessages::Shown& asked = messages.Messages()[at];
        EXPECT_EQ(TestSupport::Unwrapped(asked.mainInstruction).simplified(),
                  QStringLiteral("The changes to Apple pie crumble cannot be saved now."));
        EXPECT_TRUE(TestSupport::Unwrapped(asked.explanation).simplified().startsWith(Held()))
            << asked.explanation.toStdString();
        EXPECT_EQ(asked.buttons(), GlobalX::MsgStyle::RetryCancel);
    }
    // Apple pie edited, then the command while the sqlite3 program holds
    // the file (Yes first to "Save Changes" when the command asks it): the
    // hold's question, Cancel, the edit kept; Retry while still held asks
    // again; once the hold has ended the command again saves.
    void RefusedWhileHeldThenDone(const std::function<void()>& command, bool asksToSave)
    {
        ASSERT_NO_FATAL_FAILURE(Edit());
        ASSERT_NO_FATAL_FAILURE(Start(Other::Holding));
        const size_t asked = asksToSave ? 1 : 0;
        for (const int answer : {Cancel, Retry}) {
            messages.Clear();
            if (asksToSave)
                messages.Answer(Yes);
            messages.Answer(answer);
            if (answer == Retry)
                messages.Answer(Cancel);
            command();
            ASSERT_NO_FATAL_FAILURE(ExpectAskedToRetry(asked));
            if (answer == Retry)
                ASSERT_NO_FATAL_FAILURE(ExpectAskedToRetry(asked + 1));
            ExpectEditKept();
            EXPECT_TRUE(window->windowTitle().contains(MainWin::kInUseMark)) << window->windowTitle().toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(EndHold());
        messages.Clear();
        if (asksToSave)
            messages.Answer(Yes);
        command();
    }
    // Apple pie edited, then the command while a program commits a row
    // every 3 ms (Yes first to "Save Changes" when the command asks it):
    // the save waits the other program's commits out and goes through,
    // asking nothing more, and the other program goes on committing.
    void SavedBesideAWriter(const std::function<void()>& command, bool asksToSave)
    {
        ASSERT_NO_FATAL_FAILURE(Edit());
        ASSERT_NO_FATAL_FAILURE(Start(Other::Writing));
        const int before = writer->Commits();
        messages.Clear();
        if (asksToSave)
            messages.Answer(Yes);
        command();
        EXPECT_EQ(messages.Count(), asksToSave ? 1 : 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return writer->Commits() > before + 5; }, 10000))
            << "the other program could not commit beside the window";
        EXPECT_EQ(StoredName(), QStringLiteral("Apple pie crumble"));
    }
    // Compact Database while a program commits a row every 3 ms: the
    // command waits the commits out, asks its question, compacts and opens
    // the database again; the other program commits before and after (it
    // waits while the file is compacted).
    void CompactedBesideAWriter()
    {
        ASSERT_NO_FATAL_FAILURE(Start(Other::Writing));
        ASSERT_TRUE(QTest::qWaitFor([&] { return writer->Commits() > 20; }, 5000));
        messages.Clear();
        messages.SetDefaultAnswer(Yes);
        const QFileInfo before(sample);
        window->Command(QStringLiteral("ToolsCompactDatabase"))->trigger();
        for (const ScriptedMessages::Shown& shown : messages.Messages())
            EXPECT_FALSE(shown.text.contains(QStringLiteral("in use"))) << TestSupport::Unwrapped(shown.text).toStdString();
        EXPECT_FALSE(window->DB()->iserror());
        const int after = writer->Commits();
        EXPECT_TRUE(QTest::qWaitFor([&] { return writer->Commits() > after + 20; }, 10000))
            << "the other program could not commit after the compaction";
        writer->Stop();
        EXPECT_EQ(writer->Failures(), QString());
        EXPECT_NE(TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM OtherProgramTicks")), QStringLiteral("0"));
    }
    void Key(Qt::Key key)
    {
        window->activateWindow();
        QTest::keyClick(window.get(), key, Qt::ControlModifier);
        QApplication::processEvents();
    }
    void ExpectNothingCorruptOrFatal()
    {
        EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
        EXPECT_EQ(WER::CrashLogPath(), QString());
        for (const ScriptedMessages::Shown& shown : messages.Messages()) {
            EXPECT_FALSE(shown.text.contains(QStringLiteral("corrupt"))) << shown.text.toStdString();
            EXPECT_FALSE(shown.text.contains(QStringLiteral("close Kalorvane"))) << shown.text.toStdString();
        }
        if (writer) {
            writer->Stop();
            EXPECT_FALSE(writer->Failures().contains(QStringLiteral("disk I/O"))) << writer->Failures().toStdString();
        }
        EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    }

    std::unique_ptr<TestSupport::OtherProgram> holder;
    std::unique_ptr<TestSupport::CommittingWriter> writer;
    QByteArray held;
};

TEST_P(MainWinHeldDatabaseTest, TheCommandKeepsEveryEditAndNamesTheFileAndTheHold)
{
    const HeldCase& c = GetParam();
    switch (c.command) {
    case Command::Open: {
        window.reset();
        ASSERT_NO_FATAL_FAILURE(Start(c.other));
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        ASSERT_NO_FATAL_FAILURE(Show());
        EXPECT_FALSE(window->DB()->iserror());
        EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
        ASSERT_NO_FATAL_FAILURE(Open(applePie));
        EXPECT_EQ(Doc().DocName(), QStringLiteral("Apple pie"));
        if (c.other == Other::Holding)
            EXPECT_TRUE(window->windowTitle().contains(MainWin::kInUseMark)) << window->windowTitle().toStdString();
        ASSERT_NO_FATAL_FAILURE(EndHold());
        // The title says the state of now: the hold's end takes its mark
        // away without a save or another open.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->windowTitle().contains(MainWin::kInUseMark); }, 5000))
            << window->windowTitle().toStdString();
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Apple pie - Sample - ") + GlobalX::GetAppTitle());
        break;
    }
    case Command::CtrlS:
        if (c.other == Other::Writing) {
            ASSERT_NO_FATAL_FAILURE(SavedBesideAWriter([this] { Key(Qt::Key_S); }, false));
            break;
        }
        ASSERT_NO_FATAL_FAILURE(RefusedWhileHeldThenDone([this] { Key(Qt::Key_S); }, false));
        EXPECT_FALSE(Doc().Dirty());
        EXPECT_FALSE(window->windowTitle().contains(MainWin::kInUseMark)) << window->windowTitle().toStdString();
        EXPECT_EQ(StoredName(), QStringLiteral("Apple pie crumble"));
        break;
    case Command::SwitchDocument:
        // Fruit salad asked for from the database's list, Apple pie's edit
        // unsaved: Yes to "Save Changes", then the hold's question.
        if (c.other == Other::Writing)
            ASSERT_NO_FATAL_FAILURE(
                SavedBesideAWriter([this] { window->DBView_RequestOpenDocument(fruitSalad); }, true));
        else
            ASSERT_NO_FATAL_FAILURE(
                RefusedWhileHeldThenDone([this] { window->DBView_RequestOpenDocument(fruitSalad); }, true));
        EXPECT_EQ(Doc().docid(), fruitSalad);
        EXPECT_EQ(StoredName(), QStringLiteral("Apple pie crumble"));
        break;
    case Command::Quit:
        if (c.other == Other::Writing)
            ASSERT_NO_FATAL_FAILURE(SavedBesideAWriter([this] { Key(Qt::Key_Q); }, true));
        else
            ASSERT_NO_FATAL_FAILURE(RefusedWhileHeldThenDone([this] { Key(Qt::Key_Q); }, true));
        EXPECT_TRUE(window->IsUnloaded());
        EXPECT_EQ(StoredName(), QStringLiteral("Apple pie crumble"));
        break;
    case Command::Compact: {
        if (c.other == Other::Writing) {
            ASSERT_NO_FATAL_FAILURE(CompactedBesideAWriter());
            break;
        }
        ASSERT_NO_FATAL_FAILURE(Start(c.other));
        messages.Clear();
        window->Command(QStringLiteral("ToolsCompactDatabase"))->trigger();
        ASSERT_EQ(messages.Count(), 1) << "refused before anything is asked";
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(),
                  TestSupport::Unwrapped(DBClass::RefusalMessage(QStringLiteral("Compacting the database"), Held()))
                      .simplified());
        EXPECT_FALSE(window->DB()->iserror());
        ASSERT_NO_FATAL_FAILURE(EndHold());
        break;
    }
    case Command::LabelOptions: {
        // The label window's Label Options store the database's own
        // settings as each is changed: refused before the dialog opens.
        ASSERT_NO_FATAL_FAILURE(Open(applePie));
        window->Command(QStringLiteral("ViewReports"))->trigger();
        LabelForm* label = window->LabelWin();
        ASSERT_NE(label, nullptr);
        ASSERT_NO_FATAL_FAILURE(Start(c.other));
        messages.Clear();
        QTest::mouseClick(label->EditLabels()->ui().AdvancedCmd, Qt::LeftButton);
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(),
                  TestSupport::Unwrapped(DBClass::RefusalMessage(QStringLiteral("Changing the label options"), Held()))
                      .simplified());
        ASSERT_NO_FATAL_FAILURE(EndHold());
        break;
    }
    case Command::XmlPublisher: {
        ASSERT_NO_FATAL_FAILURE(Start(c.other));
        messages.Clear();
        window->Command(QStringLiteral("XMLPublisherCmd"))->trigger();
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(),
                  TestSupport::Unwrapped(DBClass::RefusalMessage(QStringLiteral("Publishing documents as XML"), Held()))
                      .simplified());
        ASSERT_NO_FATAL_FAILURE(EndHold());
        break;
    }
    }
    ExpectNothingCorruptOrFatal();
}

// Ctrl+S on a file another program holds: from the key to the question
// the window paints whatever it is asked to (no gap of 200 ms over the
// whole step), its status line says at once that it waits for another
// program, the question comes within the retry policy's 5 seconds, and the
// edit is kept.
TEST_F(MainWinHeldDatabaseTest, ASaveOntoAHeldFilePaintsThroughTheWaitAndSaysItWaits)
{
    ASSERT_NO_FATAL_FAILURE(Edit());
    ASSERT_NO_FATAL_FAILURE(Start(Other::Holding));
    messages.Clear();
    messages.Answer(Cancel);
    QStringList said;
    size_t askedBeforeTheNotice = 0;
    QObject::connect(window->statusBar(), &QStatusBar::messageChanged, window.get(), [&](const QString& text) {
        if (!text.isEmpty() && said.isEmpty())
            askedBeforeTheNotice = messages.Messages().size();
        if (!text.isEmpty())
            said << text;
    });
    TestSupport::PaintGaps gaps(window.get());
    QElapsedTimer clock;
    clock.start();
    const qint64 longest = gaps.Longest([this] { Key(Qt::Key_S); });
    const qint64 took = clock.elapsed();
    ASSERT_NO_FATAL_FAILURE(ExpectAskedToRetry(0));
    EXPECT_LT(longest, 200) << gaps.paints << " paints in " << took << " ms";
    EXPECT_LT(took, 5000);
    EXPECT_TRUE(said.contains(QStringLiteral("Waiting for another program to finish with the database...")))
        << said.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(askedBeforeTheNotice, 0u) << "said before the question";
    ExpectEditKept();
    ASSERT_NO_FATAL_FAILURE(EndHold());
}

INSTANTIATE_TEST_SUITE_P(
    CommandsBesideAnotherProgram, MainWinHeldDatabaseTest,
    ::testing::Values(HeldCase{"OpenWhileHeld", Command::Open, Other::Holding},
                      HeldCase{"OpenWhileWritten", Command::Open, Other::Writing},
                      HeldCase{"CtrlSWhileHeld", Command::CtrlS, Other::Holding},
                      HeldCase{"CtrlSWhileWritten", Command::CtrlS, Other::Writing},
                      HeldCase{"SwitchWithYesWhileHeld", Command::SwitchDocument, Other::Holding},
                      HeldCase{"SwitchWithYesWhileWritten", Command::SwitchDocument, Other::Writing},
                      HeldCase{"QuitWithYesWhileHeld", Command::Quit, Other::Holding},
                      HeldCase{"QuitWithYesWhileWritten", Command::Quit, Other::Writing},
                      HeldCase{"CompactWhileHeld", Command::Compact, Other::Holding},
                      HeldCase{"CompactWhileWritten", Command::Compact, Other::Writing},
                      HeldCase{"XmlPublisherWhileHeld", Command::XmlPublisher, Other::Holding},
                      HeldCase{"LabelOptionsWhileHeld", Command::LabelOptions, Other::Holding}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

// Forty opens of the sample beside a program committing every 3 ms: each
// opens, none is told the file is corrupt, and the other program meets no
// error.
// A switch refused: Scrambled eggs open and renamed, the file held, Tomato
// and cucumber salad clicked in the database's list, Yes to "Save Changes"
// and Cancel at the hold. The eggs stay open with their edit, and the list
// and the where-used pane show them again, not the salad the click chose.
TEST_F(MainWinHeldDatabaseTest, ARefusedSwitchLeavesTheListAndTheWhereUsedPaneOnTheOpenDocument)
{
    const int32_t eggs = window->DB()->docid(QStringLiteral("Scrambled eggs"));
    const int32_t salad = window->DB()->docid(QStringLiteral("Tomato and cucumber salad"));
    ASSERT_GT(eggs, 0);
    ASSERT_GT(salad, 0);
    const QString folder = TestSupport::SqliteCli(sample, QStringLiteral("SELECT FolderID FROM Documents WHERE ID = %1").arg(eggs));
    ASSERT_EQ(folder, TestSupport::SqliteCli(sample, QStringLiteral("SELECT FolderID FROM Documents WHERE ID = %1").arg(salad)))
        << "both in one folder's list";
    auto* pane = window->findChild<DBView*>();
    ASSERT_NE(pane, nullptr);
    DocumentsView* list = pane->Documents();
    pane->Setfolderid(folder.toInt());
    if (list->IsRefreshScheduled())
        list->Timer_Timer();
    while (list->IsLoading())
        list->LoadDocListTimer_Timer();
    QApplication::processEvents();
    // A click on a row of the list, as the user opens a document.
    const auto click = [&](int32_t id) {
        const int row = list->RowOfDocument(id);
        ASSERT_GE(row, 0);
        QTest::mouseClick(list->Docs()->viewport(), Qt::LeftButton, {}, list->ItemRect(row).center());
        QApplication::processEvents();
    };
    // What the where-used pane shows once its refresh has run.
    DocWhereUsedCtl* whereUsed = pane->WhereUsedCtl();
    const auto whereUsedShows = [&] {
        whereUsed->Timer_Timer();
        QTreeWidget* tree = whereUsed->Docs();
        return tree->topLevelItemCount() > 0 ? tree->topLevelItem(0)->text(0) : QString();
    };
    ASSERT_NO_FATAL_FAILURE(click(eggs));
    ASSERT_EQ(Doc().docid(), eggs) << "the click opens the document";
    ASSERT_EQ(whereUsedShows(), QStringLiteral("Scrambled eggs is used in:"));
    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" on toast")));
    ASSERT_NO_FATAL_FAILURE(Start(Other::Holding));
    messages.Clear();
    messages.Answer(Yes);
    messages.Answer(Cancel);
    ASSERT_NO_FATAL_FAILURE(click(salad));
    ASSERT_EQ(messages.Count(), 2) << "Save Changes, then the hold's question";
    EXPECT_EQ(TestSupport::Unwrapped(messages.Messages()[1].mainInstruction).simplified(),
              QStringLiteral("The changes to Scrambled eggs on toast cannot be saved now."));
    EXPECT_EQ(Doc().docid(), eggs);
    EXPECT_EQ(Doc().ui().NameBox->text(), QStringLiteral("Scrambled eggs on toast"));
    EXPECT_TRUE(Doc().Dirty());
    const int shown = list->CurrentIndex() - 1;
    ASSERT_GE(shown, 0);
    EXPECT_EQ(list->ItemText(shown), QStringLiteral("Scrambled eggs")) << "the list on the open document";
    EXPECT_EQ(list->Docs()->selectionModel()->selectedIndexes().size(), 1);
    EXPECT_EQ(whereUsedShows(), QStringLiteral("Scrambled eggs is used in:"));
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("HeldDatabase-RefusedSwitch"));
    ASSERT_NO_FATAL_FAILURE(EndHold());
    Doc().SetDirty(false);
    ExpectNothingCorruptOrFatal();
}

// The same refused switch with the list searched: "apple" typed in Search,
// Day of eating open and renamed, the file held, Apple pie clicked,
// Yes and Cancel. The list, which does not show Day of eating, holds Apple
// pie no longer, and the where-used pane shows what it shows for Day of
// eating, not Apple pie's uses, before and after the search is cleared.
TEST_F(MainWinHeldDatabaseTest, ARefusedSwitchFromASearchedListLeavesThePanesOnTheOpenDocument)
{
    const int32_t day = window->DB()->docid(QStringLiteral("Day of eating"));
    ASSERT_GT(day, 0);
    auto* pane = window->findChild<DBView*>();
    ASSERT_NE(pane, nullptr);
    DocumentsView* list = pane->Documents();
    const auto load = [&] {
        if (list->IsRefreshScheduled())
            list->Timer_Timer();
        while (list->IsLoading())
            list->LoadDocListTimer_Timer();
        QApplication::processEvents();
    };
    DocWhereUsedCtl* whereUsed = pane->WhereUsedCtl();
    const auto whereUsedShows = [&] {
        whereUsed->Timer_Timer();
        QTreeWidget* tree = whereUsed->Docs();
        return tree->topLevelItemCount() > 0 ? tree->topLevelItem(0)->text(0) : QString();
    };
    ASSERT_NO_FATAL_FAILURE(Open(day));
    // A food record is used in nothing: its where-used pane is empty.
    const QString dayIsUsedIn = whereUsedShows();
    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" two")));
    QLineEdit* search = pane->SearchBox()->InnerBox();
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::keyClicks(search, QStringLiteral("apple"));
    load();
    const int pie = list->RowOfDocument(applePie);
    ASSERT_GE(pie, 0) << "the search finds Apple pie";
    ASSERT_LT(list->RowOfDocument(day), 0) << "and not Day of eating";
    ASSERT_NO_FATAL_FAILURE(Start(Other::Holding));
    messages.Clear();
    messages.Answer(Yes);
    messages.Answer(Cancel);
    QTest::mouseClick(list->Docs()->viewport(), Qt::LeftButton, {}, list->ItemRect(pie).center());
    QApplication::processEvents();
    ASSERT_EQ(messages.Count(), 2) << "Save Changes, then the hold's question";
    EXPECT_EQ(Doc().docid(), day);
    EXPECT_TRUE(Doc().Dirty());
    EXPECT_EQ(pane->docid(), -1) << "Apple pie is no longer the list's choice";
    EXPECT_TRUE(list->Docs()->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(whereUsedShows(), dayIsUsedIn) << "not \"Apple pie is used in:\"";
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("HeldDatabase-RefusedSwitch-Searched"));

    pane->SearchBox()->SetText(QString());
    load();
    EXPECT_NE(pane->docid(), applePie);
    EXPECT_EQ(whereUsedShows(), dayIsUsedIn);
    ASSERT_NO_FATAL_FAILURE(EndHold());
    Doc().SetDirty(false);
    ExpectNothingCorruptOrFatal();
}

TEST_F(MainWinHeldDatabaseTest, FortyOpensBesideAWriterAreNeverCorrupt)
{
    window.reset();
    ASSERT_NO_FATAL_FAILURE(Start(Other::Writing));
    int opened = 0;
    for (int i = 0; i < 40; ++i) {
        DBClass db;
        if (db.OpenDB2(sample))
            ++opened;
        db.CloseDB();
    }
    EXPECT_EQ(opened, 40);
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    ExpectNothingCorruptOrFatal();
}

}  // namespace MainWinHeldDatabaseTests
