// The main window's database, tools and help commands: the properties
// dialog, compaction, the export, querying in Microsoft Access, the
// utilities window and the help topics, and the save question that comes
// first for most of them.

#include "MainWinFixture.h"

#include "controls/DBCCToolOpeners.h"
#include "controls/Wizard.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/DatabaseDialogs.h"
#include "dbtools/CompactAndRepairDlg.h"
#include "controls/Web.h"
#include "help/HTMLHelp.h"
#include "postprocessing/DBUtilsFrm.h"
#include "labelling/Documentor.h"
#include "labelling/PublishLabellingInfoWizard.h"
#include "labelling/PublishXMLDocumentsWizard.h"
#include "publishing/DataPublisherWiz.h"
#include "support/KvIni.h"
#include "support/MenuChoice.h"
#include "support/ModalWindows.h"
#include "support/RecordingLauncher.h"
#include "support/SqliteCli.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

using namespace MainWinTestSupport;

namespace {

// What the scripted properties dialog was asked, and its answer.
struct PropertiesScript {
    // The fixture holds this and each dialog writes into it, so what was recorded outlives the
    // dialog. A test may change cancel between two runs.
    bool cancel = true;
    int shown = 0;
    int32_t tab = 0;
    // Neither an empty string nor a likely group, so a test can tell that the command passed an
    // empty group from its passing none.
    QString group = QStringLiteral("unset");
    QWidget* owner = nullptr;
};

class ScriptedPropertiesDialog : public DatabaseDialogs::PropertiesDialog
{
public:
    // A new dialog is made for each opening, and all share the one script, so shown adds up over
    // several runs.
    explicit ScriptedPropertiesDialog(PropertiesScript& script) : m_script(script) {}
    void SetDB(DBClass&) override {}
    void SetCurrentTab(int32_t page) override { m_script.tab = page; }
    void SetCurrentNutrientGroup(const QString& group) override { m_script.group = group; }
    // Returns at once without an event loop; the command then goes on to ask Cancelled().
    void ShowModal(QWidget* owner) override
    {
        ++m_script.shown;
        m_script.owner = owner;
    }
    bool Cancelled() const override { return m_script.cancel; }

private:
    PropertiesScript& m_script;
};

class RecordingExportWizard : public DBCCToolOpeners::ControlWizard
{
public:
    // Only the owner of each run is kept: the list's length gives the number of exports and its
    // entries the window each was opened over.
    explicit RecordingExportWizard(QList<QWidget*>& owners) : m_owners(owners) {}
    void StartWizard(DBCC&, QWidget* owner) override { m_owners.append(owner); }
    // Reports every run as completed, so the caller takes the path that follows a finished export.
    bool Cancelled() const override { return false; }

private:
    QList<QWidget*>& m_owners;
};

class MainWinToolsTest : public MainWinFixture {
protected:
    // The last message as one line (the box wraps it with lone CRs).
    std::string Shown() const
    {
        // replace() changes a string in place, so it works on a copy and the recorded message
        // keeps its line breaks for other checks.
        return QString(messages.Last().mainInstruction).replace(QLatin1Char('\r'), QLatin1Char(' ')).toStdString();
    }
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the openers installed here lie
        // within the life of its window.
        MainWinFixture::SetUp();
        // Both openers capture this fixture and write into its members, so TearDown must remove
        // them before the fixture is destroyed.
        DatabaseDialogs::SetPropertiesDialogOpener(
            [this] { return std::make_unique<ScriptedPropertiesDialog>(properties); });
        DBCCToolOpeners::ExportAsAccessFileOpener::Set(
            [this] { return std::make_unique<RecordingExportWizard>(exportOwners); });
    }
    void TearDown() override
    {
        DatabaseDialogs::SetPropertiesDialogOpener({});
        DBCCToolOpeners::ExportAsAccessFileOpener::Set({});
        // The export test may leave this file behind; removing it when it is absent merely returns
        // false.
        QFile::remove(InProgramFolder("ExpTempl2K.mdb"));
        // An empty product string stands for the main product, which is what the other tests run
        // with.
        SetProductString(QString());
        MainWinFixture::TearDown();
    }

    static QString InProgramFolder(const char* name)
    {
        return GlobalX::GetAppFolder() + QLatin1Char('/') + QString::fromLatin1(name);
    }
    // One byte is enough, as the tests need the file to exist and not to be a usable template.
    // ASSERT_TRUE requires the function to return void.
    static void CreateFile(const QString& filePath)
    {
        QFile file(filePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    static QByteArray Bytes(const QString& filePath)
    {
        QFile file(filePath);
        // A file that cannot be opened gives an empty array, the same result as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The command chosen as a person chooses it: the Tools menu opened with
    // the mouse, then the command clicked.
    void ChooseFromToolsMenu(const QString& key) { TestSupport::ChooseFromToolsMenu(*window, key); }

    PropertiesScript properties;
    QList<QWidget*> exportOwners;
};

TEST_F(MainWinToolsTest, TheCommandsSitInTheirMenusWithTheirCaptionsAndShortcuts)
{
    // An empty shortcut becomes an empty QKeySequence, so those rows also check that the command
    // has no shortcut.
    struct Case {
        const char* key;
        const char* caption;
        const char* shortcut;
        const char* menu;
    };
    const Case cases[] = {
        {"FileDatabasePropertiesCmd", "Data&base Properties", "", "mnuFile"},
        {"ToolsCompactDatabase", "&Compact Database", "", "mnuTools"},
        {"ToolsExportMenu", "&Export", "", "mnuTools"},
        {"ToolsPublishLabellingInfoCmd", "Publish &Labelling Information...", "", "mnuTools"},
        {"ToolsQueryWithAccessCmd", "Query with Microsoft Access", "", "mnuTools"},
        {"Utilities", "DBUtils", "", "mnuTools"},
        {"HelpTopicsCmd", "&Help Topics", "F1", "mnuHelp"},
        {"ContactUsCmd", "Contact &Us...", "", "mnuHelp"},
        {"EmailSupportCmd", "E-&mail Technical Support...", "", "mnuHelp"},
        {"CheckForUpdatesCmd", "&Check for Updates...", "", "mnuHelp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QAction* command = window->Command(QString::fromLatin1(c.key));
        // Commands are looked up by key; a null result must end the test here, since the checks
        // below use the pointer.
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(command->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));
        EXPECT_TRUE(window->Menu(QString::fromLatin1(c.menu))->actions().contains(command));
    }
}

TEST_F(MainWinToolsTest, PublishLabellingInformationOpensItsPageInTheWizardFrame)
{
    // The wizard frame and the page are registered separately, and the command needs both: the
    // frame to show and the page to put in it.
    Wizard::Register();
    PublishLabellingInfoWizard::Register();
    bool shown = false;
    // The callback runs while the command is still busy with its modal frame, and its Cancel click
    // is what lets the command return.
    TestSupport::WhenShown<Wizard>([&](Wizard& frame) {
        // Set first, because the checks in this callback would be skipped without notice if the
        // frame never appeared; the test looks at this flag afterwards.
        shown = true;
        auto* page = qobject_cast<PublishLabellingInfoWizard*>(frame.Page());
        ASSERT_NE(page, nullptr);
        // The index counts from 0, so the page opens on its fourth pane.
        EXPECT_EQ(page->Panes()->currentIndex(), 3);
        // The proposed file stands beside the database and takes its name without the extension:
        // /data/food.mdb would give "/data/food labels.MDB".
        EXPECT_EQ(page->DestFileName()->text(),
                  QFileInfo(path).absolutePath() + QLatin1Char('/') + QFileInfo(path).completeBaseName() +
                      QStringLiteral(" labels.MDB"));
        QTest::mouseClick(frame.CancelCmd(), Qt::LeftButton);
    });
    QMenu* tools = window->Menu(QStringLiteral("mnuTools"));
    // popup() returns at once, unlike exec(), so the test can go on to choose the command with the
    // keyboard.
    tools->popup(window->mapToGlobal(QPoint(0, 0)));
    QAction* command = window->Command(QStringLiteral("ToolsPublishLabellingInfoCmd"));
    // Return runs the menu's active item, so the command is made active before the key is sent.
    tools->setActiveAction(command);
    QTest::keyClick(tools, Qt::Key_Return);
    EXPECT_TRUE(shown);
    for (const auto& message : messages.Messages())
        EXPECT_FALSE(message.text.contains(QStringLiteral("is not available yet")));
    EXPECT_EQ(messages.Count(), 0);
    // The registry is shared by the tests, so the page is taken out again; a later test then
    // starts without it.
    Wizard::UnregisterPage(QString::fromLatin1(DBCCToolOpeners::kPublishLabellingInfoPage));
}

// kv.ini beside the program switches the XML publisher on; start-up has
// read it by the time the main window builds its menus.
void ReadKvIni(const char* contents)
{
    // Null contents are used by the test below for the state without the switch. The result is
    // asserted, so a failed read is reported here rather than as a wrong menu.
    ASSERT_TRUE(TestSupport::ReadKvIni(TestSupport::TempFolder() + QStringLiteral("/mainwintools-kvini"), contents));
}

TEST_F(MainWinToolsTest, TheXmlPublisherIsOfferedWhereKvIniSwitchesItOnAndOpensItsPage)
{
    Wizard::Register();
    PublishXMLDocumentsWizard::Register();
    Documentor::Register();
    QAction* command = window->Command(QStringLiteral("XMLPublisherCmd"));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("&XML Publisher..."));
    // The command is in the menu from the start; what the switch changes is its visibility.
    EXPECT_TRUE(window->Menu(QStringLiteral("mnuTools"))->actions().contains(command));

    ReadKvIni(nullptr);
    // Reading the settings does not by itself update the menu, so a refresh follows each read
    // before the visibility is checked.
    window->RefreshMenus();
    EXPECT_FALSE(command->isVisible());
    EXPECT_FALSE(window->DB()->IsXMLPublisherInstalled());
    EXPECT_EQ(messages.Count(), 0);

    ReadKvIni("XmlPublisher=True\r\n");
    window->RefreshMenus();
    EXPECT_TRUE(command->isVisible());
    bool shown = false;
    TestSupport::WhenShown<Wizard>([&](Wizard& frame) {
        shown = true;
        auto* page = qobject_cast<PublishXMLDocumentsWizard*>(frame.Page());
        ASSERT_NE(page, nullptr);
        // Index 0 is the first pane, while the labelling page above opens on its fourth.
        EXPECT_EQ(page->Panes()->currentIndex(), 0);
        EXPECT_EQ(frame.windowTitle(), QStringLiteral("Kalorvane XML Publisher"));
        TestSupport::SaveScreenshot(&frame, QStringLiteral("MainWin-XMLPublisher"));
        QTest::mouseClick(frame.CancelCmd(), Qt::LeftButton);
    });
    QMenu* tools = window->Menu(QStringLiteral("mnuTools"));
    tools->popup(window->mapToGlobal(QPoint(0, 0)));
    tools->setActiveAction(command);
    QTest::keyClick(tools, Qt::Key_Return);
    EXPECT_TRUE(shown);
    for (const auto& message : messages.Messages()) {
        EXPECT_FALSE(message.text.contains(QStringLiteral("is not available yet")));
        EXPECT_FALSE(message.text.contains(QStringLiteral("Unable to configure XML publisher")));
    }
    EXPECT_EQ(messages.Count(), 0);
    // The switch would otherwise stay on for later tests, so the settings are read once more
    // without it.
    ReadKvIni(nullptr);
    // Documentor::Register has no counterpart here, so its opener is cleared directly.
    DBCCToolOpeners::XmlDocumentorOpener::Set({});
    Wizard::UnregisterPage(QString::fromLatin1(DBCCToolOpeners::kPublishXMLDocumentsPage));
}

TEST_F(MainWinToolsTest, CancelledPropertiesRepaintTheWindowWithoutRefreshingIt)
{
    // The refresh captions the window anew; a cancelled dialog leaves the
    // marker caption alone.
    window->setWindowTitle(QStringLiteral("marker"));
    properties.cancel = true;
    Trigger(QStringLiteral("FileDatabasePropertiesCmd"));
    EXPECT_EQ(properties.shown, 1);
    // The script starts with tab 0 and group "unset", so 1 and an empty group can only have been
    // set by the command.
    EXPECT_EQ(properties.tab, 1);
    EXPECT_EQ(properties.group, QString());
    // The owner must be the main window, so that the modal dialog stands over it.
    EXPECT_EQ(properties.owner, window.get());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("marker"));

    properties.cancel = false;
    Trigger(QStringLiteral("FileDatabasePropertiesCmd"));
    EXPECT_EQ(properties.shown, 2);
    // The marker is gone after an accepted dialog, which proves that the refresh ran; the next
    // check shows that a proper caption took its place.
    EXPECT_NE(window->windowTitle(), QStringLiteral("marker"));
    EXPECT_TRUE(window->windowTitle().endsWith(GlobalX::GetAppTitle()));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinToolsTest, NoToTheCompactionQuestionChangesNothingAndYesCompactsAndReopens)
{
    CompactAndRepairDlg::Register();
    // Holding a shared_ptr keeps the object alive, so the pointer comparison below cannot be
    // fooled by a new object at the same address.
    const std::shared_ptr<DBClass> held = window->DB()->DBClass();
    const QByteArray before = Bytes(path);

    messages.Answer(GlobalX::MsgResult::No);
    Trigger(QStringLiteral("ToolsCompactDatabase"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().title, QStringLiteral("Compact and Repair Database"));
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with these words. The whole text is printed on failure.
    EXPECT_EQ(Shown().rfind("Kalorvane is ready to compact and repair this database.", 0), 0u) << Shown();
    EXPECT_EQ(Bytes(path), before);
    EXPECT_FALSE(window->DB()->iserror());
    // After No the window must still hold the very same database object, not one closed and opened
    // again.
    EXPECT_EQ(window->DB()->DBClass(), held);
    EXPECT_NE(held->DB(), nullptr) << "the database stays open";

    messages.Answer(GlobalX::MsgResult::Yes);
    Trigger(QStringLiteral("ToolsCompactDatabase"));
    // A fatal report would set this flag, so it is checked before the state of the reopened
    // database.
    EXPECT_FALSE(WER::Terminating());
    EXPECT_FALSE(window->DB()->iserror()) << "open again after the compaction";
    EXPECT_EQ(window->DB()->databasepath(), path);
}

// Tools > Compact Database, chosen with the mouse, on a database whose file
// is read-only (mode 0444, which the window opens read-only): refused with
// the reason before anything is asked, the file byte for byte and its mode
// as they were, the database still open in the window.
TEST_F(MainWinToolsTest, CompactDatabaseOnAReadOnlyFileIsRefusedWithItsReason)
{
    CompactAndRepairDlg::Register();
    const QFileDevice::Permissions readOnly =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // The window is destroyed first, so its hold on the file ends before the mode changes; the new
    // window then meets the file already read-only.
    window.reset();
    ASSERT_TRUE(QFile::setPermissions(path, readOnly));
    const QByteArray before = Bytes(path);
    window = std::make_unique<MainWin>();
    window->resize(WindowSize());
    window->OpenDatabasePath(path);
    // Without this the refusal below could come from a window that has no database at all.
    ASSERT_EQ(window->DB()->databasepath(), path);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Drops whatever opening the database reported, so that the count of 1 belongs to the command.
    messages.Clear();
    ChooseFromToolsMenu(QStringLiteral("ToolsCompactDatabase"));
    ASSERT_EQ(messages.Count(), 1) << "the refusal, and no question";
    EXPECT_EQ(messages.Last().title, QStringLiteral("Compact and Repair Database"));
    // The carriage returns become spaces, and simplified() folds any double spaces this leaves, so
    // the sentence compares as one line.
    EXPECT_EQ(QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified(),
              QStringLiteral("The file ") + path +
                  QStringLiteral(" is read-only, so it cannot be compacted or repaired. Allow changes to the file first."));
    EXPECT_EQ(Bytes(path), before);
    // permissions() also reports what the current user may do, in flags that the expected mode
    // does not contain. With mode 0444 the mask drops ReadUser and leaves read for owner, group
    // and others.
    EXPECT_EQ(QFileInfo(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              readOnly);
    EXPECT_FALSE(window->DB()->iserror());
    EXPECT_FALSE(WER::Terminating());
    // The owner can write again, so the file can be changed or replaced after this test.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The paints of a window, each at its instant.
class PaintClock : public QObject
{
public:
    // The clock starts here and every time is counted from this moment, so LongestGap's end must
    // be taken from Elapsed() of the same object.
    explicit PaintClock(QWidget* window) : m_window(window)
    {
        m_clock.start();
        window->installEventFilter(this);
    }
    // The filter is taken off a window that must still exist, so this object has to go before the
    // window does.
    ~PaintClock() override { m_window->removeEventFilter(this); }
    // The longest time in milliseconds between two paints, or between the
    // start or the end and the paint nearest it.
    qint64 LongestGap(qint64 end) const
    {
        // Paints at 30, 80 and 300 with the end at 350 give gaps of 30, 50, 220 and 50, so the
        // result is 220. With no paints at all the result is the whole time up to end.
        qint64 longest = 0;
        qint64 last = 0;
        for (const qint64 at : m_paints) {
            longest = std::max(longest, at - last);
            last = at;
        }
        return std::max(longest, end - last);
    }
    qint64 Elapsed() const { return m_clock.elapsed(); }
    int Count() const { return static_cast<int>(m_paints.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The widget's own paint events are counted, not those of its children. The time is noted
        // as the event arrives, before the painting is done.
        if (watched == m_window && event->type() == QEvent::Paint)
            m_paints.push_back(m_clock.elapsed());
        // False passes the event on, so the window is still painted.
        return false;
    }

private:
    QWidget* m_window;
    QElapsedTimer m_clock;
    std::vector<qint64> m_paints;
};

// Tools > Compact Database, chosen with the mouse, on a database of a
// million and a half value rows, half of them deleted: while it runs the
// window is asked to repaint every 20 ms, as a window being uncovered is,
// and it paints throughout (a generous frame here: the large
// database's benchmark prints the figure), then says that the file was
// compacted, its rows all there.
TEST_F(MainWinToolsTest, CompactDatabaseKeepsTheWindowPaintingWhileItRuns)
{
    CompactAndRepairDlg::Register();
    // The window is closed before the test opens the same file through SQLite, so the rows are not
    // written behind an open database.
    window.reset();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        // Forty numbers share an Id through integer division: 40 to 79 all give 100001. The DELETE
        // takes every even Id, so 100001 stays and 100002 goes, leaving much free space to
        // compact.
        ASSERT_EQ(sqlite3_exec(db,
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500000) "
                               "INSERT INTO DocNutrients (Id, Nutrient, Value) "
                               "SELECT 100000 + i / 40, 'Nutrient ' || (i % 40), i * 0.5 FROM n; "
                               "DELETE FROM DocNutrients WHERE Id % 2 = 0;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // Count and sum are taken after the deletion and compared again at the end; together they
    // would show lost, repeated or altered rows.
    const QString rowsBefore = TestSupport::SqliteCli(path, QStringLiteral("SELECT count(*), sum(Value) FROM DocNutrients"));
    window = std::make_unique<MainWin>();
    window->resize(WindowSize());
    window->OpenDatabasePath(path);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    messages.Clear();
    // The answer is queued ahead, because the question appears while the command below is running.
    messages.Answer(GlobalX::MsgResult::Yes);
    // The window system's requests come from outside the window's thread.
    std::atomic<bool> over{false};
    QWidget* shown = window.get();
    std::thread uncover([&over, shown] {
        while (!over) {
            // Widgets may be touched only in their own thread, so the call is queued there. It
            // runs when that thread handles events; if the compaction blocked it, no paint would
            // be counted.
            QMetaObject::invokeMethod(shown, [shown] { shown->update(); }, Qt::QueuedConnection);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    // Built just before the command is chosen, so the time before the compaction starts adds
    // little to the first gap.
    const PaintClock paints(window.get());
    ChooseFromToolsMenu(QStringLiteral("ToolsCompactDatabase"));
    // Read before the helper thread is joined, since waiting for its last sleep would lengthen the
    // final gap.
    const qint64 took = paints.Elapsed();
    // Must come before join(), which otherwise would never return.
    over = true;
    uncover.join();
    const qint64 longest = paints.LongestGap(took);
    std::printf("Compact Database of %s: %lld ms, %d paints, longest time without one %lld ms\n",
                qPrintable(rowsBefore), static_cast<long long>(took), paints.Count(), static_cast<long long>(longest));
    ASSERT_EQ(messages.Count(), 2) << "the question, then the outcome";
    EXPECT_TRUE(messages.Last().mainInstruction.contains(QStringLiteral("has been compacted and repaired.")))
        << messages.Last().mainInstruction.toStdString();
    // The two limits complement each other: this one catches a single long freeze, the next one a
    // window that paints too seldom overall.
    EXPECT_LE(longest, 400);
    // At least one paint for every 200 ms on average, so a run of 3000 ms needs 15. Division
    // rounds down, and a run under 200 ms needs none.
    EXPECT_GE(paints.Count(), took / 200);
    EXPECT_EQ(TestSupport::SqliteCli(path, QStringLiteral("SELECT count(*), sum(Value) FROM DocNutrients")), rowsBefore);
    EXPECT_FALSE(window->DB()->iserror());
}

TEST_F(MainWinToolsTest, CancelAtTheSaveQuestionEndsEachCommandThatSavesFirst)
{
    // These four commands ask about unsaved changes before doing their own work.
    const char* const commands[] = {"FileDatabasePropertiesCmd", "ToolsCompactDatabase", "ToolsExportMenu",
                                    "ToolsQueryWithAccessCmd"};
    for (const char* key : commands) {
        SCOPED_TRACE(key);
        // Each command gets a freshly changed document, so one command's outcome cannot hide the
        // question in the next round.
        OpenDirtyApplePie();
        messages.Clear();
        messages.Answer(GlobalX::MsgResult::Cancel);
        Trigger(QString::fromLatin1(key));
        // For the compaction this also means that its own question was not reached, as that would
        // have been a second message.
        ASSERT_EQ(messages.Count(), 1) << "only the save question";
        EXPECT_EQ(messages.Last().text, QStringLiteral("Save Changes to Apple pie?"));
        // Cancel neither saves the changes nor throws them away.
        EXPECT_TRUE(doc().Dirty());
    }
    // Checked after the loop, over all four commands: neither the properties dialog nor the export
    // wizard was opened.
    EXPECT_EQ(properties.shown, 0);
    EXPECT_TRUE(exportOwners.isEmpty());
}

TEST_F(MainWinToolsTest, UtilitiesAndHelpAskNothingAboutUnsavedChanges)
{
    OpenDirtyApplePie();
    messages.Clear();
    Trigger(QStringLiteral("Utilities"));
    Trigger(QStringLiteral("HelpTopicsCmd"));
    // With the document changed, a command that saves first would have asked here.
    EXPECT_EQ(messages.Count(), 0) << "no question about the unsaved document";
    EXPECT_TRUE(doc().Dirty());
}

TEST_F(MainWinToolsTest, UtilitiesShowsTheUtilitiesWindowModelessOverTheOpenDatabase)
{
    Trigger(QStringLiteral("Utilities"));
    // The trigger has returned while the window is still open, as a modeless window allows, so it
    // can be found among the main window's children.
    const QList<DBUtilsFrm*> windows = window->findChildren<DBUtilsFrm*>();
    ASSERT_EQ(windows.size(), 1);
    // The utilities window works on the same database object as the main window, not on a second
    // connection to the file.
    EXPECT_EQ(windows.first()->Database(), window->DB()->DBClass());
    EXPECT_TRUE(windows.first()->isVisible());
    EXPECT_FALSE(windows.first()->isModal());
    EXPECT_EQ(windows.first()->parentWidget(), window.get());
    // The window of the steps: a plain database gets the one entry, and no
    // line says that anything is missing.
    ASSERT_EQ(windows.first()->List()->count(), 1);
    EXPECT_EQ(windows.first()->List()->item(0)->text(), QStringLiteral("- ImportExportCmd"));
    for (const QLabel* label : windows.first()->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains(QStringLiteral("is not available yet"))) << label->text().toStdString();
    TestSupport::SaveScreenshot(windows.first(), QStringLiteral("MainWin-DBUtils"));
    windows.first()->close();
}

TEST_F(MainWinToolsTest, ToolsDBUtilsChosenWithTheMouseOpensTheStepList)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QMenuBar* bar = window->menuBar();
    QMenu* tools = window->Menu(QStringLiteral("mnuTools"));
    QAction* command = window->Command(QStringLiteral("Utilities"));
    ASSERT_NE(tools, nullptr);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("DBUtils"));
    // The menu bar knows where its titles are drawn, so the click goes to the middle of the Tools
    // title.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(tools->menuAction()).center());
    // The popup has to be on the screen before its item is clicked.
    ASSERT_TRUE(QTest::qWaitFor([tools] { return tools->isVisible(); }));
    QTest::mouseClick(tools, Qt::LeftButton, Qt::NoModifier, tools->actionGeometry(command).center());

    const QList<DBUtilsFrm*> windows = window->findChildren<DBUtilsFrm*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows.first()->isVisible());
    ASSERT_EQ(windows.first()->List()->count(), 1);
    EXPECT_EQ(windows.first()->List()->item(0)->text(), QStringLiteral("- ImportExportCmd"));
    windows.first()->close();
}

TEST_F(MainWinToolsTest, PublishAsDataSourceOpensTheWizardOnTheOpenDatabase)
{
    // Registers the wizard as the command's opener; the last line of the test takes it out again.
    DataPublisherWiz::Register();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QMenuBar* bar = window->menuBar();
    QMenu* tools = window->Menu(QStringLiteral("mnuTools"));
    QAction* command = window->Command(QStringLiteral("ToolsPublishDataSourceCmd"));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("&Publish As Kalorvane Data Source"));
    QString shownFor;
    // Once the wizard shows, its Cancel pressed.
    TestSupport::WhenShown<DataPublisherWiz>([&](DataPublisherWiz& wizard) {
        // Caption and page are joined in one string, so a single comparison checks both, and an
        // empty string shows that the wizard never appeared.
        shownFor = wizard.windowTitle() + QLatin1Char('|') + QString::number(wizard.CurrentPage());
        QTest::mouseClick(wizard.CancelCmd, Qt::LeftButton);
    });
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(tools->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([tools] { return tools->isVisible(); }));
    // This click returns once the wizard has been cancelled by the callback above, so shownFor is
    // filled when it is compared.
    QTest::mouseClick(tools, Qt::LeftButton, Qt::NoModifier, tools->actionGeometry(command).center());
    EXPECT_EQ(shownFor, QStringLiteral("Publish Kalorvane Database|3"));
    EXPECT_TRUE(messages.Messages().empty());
    DatabaseTools::DataPublisherOpener::Set({});
}

TEST_F(MainWinToolsTest, TheExportRunsTheWizardOverTheWindowFromTheMenuAndTheStressTest)
{
    Trigger(QStringLiteral("ToolsExportMenu"));
    window->TestAction(QStringLiteral("ExportData"));
    // The menu and the stress test each add one entry, both with the main window as owner.
    EXPECT_EQ(exportOwners, (QList<QWidget*>{window.get(), window.get()}));

    // Without a database the stress test's export and properties do nothing.
    window->DB()->Setdatabasepath(QString());
    window->TestAction(QStringLiteral("ExportData"));
    window->TestAction(QStringLiteral("DatabaseProperties"));
    // Still the two runs from before; neither call added one.
    EXPECT_EQ(exportOwners.size(), 2);
    EXPECT_EQ(properties.shown, 0);
    EXPECT_EQ(messages.Count(), 0);
    window->DB()->Setdatabasepath(path);

    window->TestAction(QStringLiteral("DatabaseProperties"));
    // The first showing in this test, once the database is bound again; the call without one was
    // not counted.
    EXPECT_EQ(properties.shown, 1);
    EXPECT_TRUE(MainWin::TestActions().contains(QStringLiteral("DatabaseProperties")));
    EXPECT_TRUE(MainWin::TestActions().contains(QStringLiteral("ExportData")));
}

TEST_F(MainWinToolsTest, ExportShowsOnlyInTheMainProductWithItsTemplateInTheProgramFolder)
{
    struct Case {
        const char* name;
        bool menuvale;
        bool templatePresent;
        bool visible;
    };
    // The first and third cases both have the template and differ in product alone, so a visible
    // command in the third would mean that the product is ignored.
    const Case cases[] = {
        {"main product with the template", false, true, true},
        {"main product without it", false, false, false},
        {"second product with the template", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetProductString(c.menuvale ? QStringLiteral("MV") : QString());
        // The template from the case before would still be there: the first case creates it and
        // the second must run without it.
        QFile::remove(InProgramFolder("ExpTempl2K.mdb"));
        if (c.templatePresent)
            CreateFile(InProgramFolder("ExpTempl2K.mdb"));
        // Visibility is worked out at the refresh, so it comes after both the product and the file
        // have been set.
        window->RefreshMenus();
        EXPECT_EQ(window->Command(QStringLiteral("ToolsExportMenu"))->isVisible(), c.visible);
    }
}

// A desktop without a browser: Technical Support says it could not open the
// support page and where that page is.
TEST_F(MainWinToolsTest, TechnicalSupportWithoutABrowserSaysWhatHappened)
{
    TestSupport::RecordingLauncher launcher;
    // The launcher notes the address it is asked to open and reports failure, as a desktop without
    // a browser would.
    launcher.succeeds = false;
    Trigger(QStringLiteral("TechSupportCmd"));
    ASSERT_EQ(launcher.opened.size(), 1);
    ASSERT_EQ(messages.Count(), 1);
    // The expected text is built from the address that was really requested, so the test does not
    // depend on where the support page lies.
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Unable to open ") + launcher.opened[0] + QLatin1Char('.'));
    EXPECT_TRUE(launcher.opened[0].endsWith(QStringLiteral("/support.html")));
    EXPECT_TRUE(messages.Last().explanation.contains(QStringLiteral("web browser")));
}

TEST_F(MainWinToolsTest, QueryWithAccessTellsTheUserThatAccessIsNotHere)
{
    TestSupport::RecordingLauncher launcher;
    Trigger(QStringLiteral("ToolsQueryWithAccessCmd"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Shown(), "Querying the database in Microsoft Access is not available: Microsoft Access does not run on "
                       "this system.");
    // The refusal must come without any attempt to start a program.
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(MainWinToolsTest, HelpTopicsOpensTheShippedHelpAndTellsAChangeOfKind)
{
    const QString help = HTMLHelp::ContentsPage(QStringLiteral("kalorvane"));
    // The window's help path is the contents page of this help, which is also what gets stored as
    // the last help below.
    EXPECT_EQ(window->HelpFilePath(), help);
    Trigger(QStringLiteral("HelpTopicsCmd"));
    EXPECT_EQ(messages.Count(), 0) << "the first help shown needs no word";
    ASSERT_EQ(window->findChildren<HTMLHelpWindow*>().size(), 1);
    // The document in front is the fixture's recipe: its page of the help.
    EXPECT_EQ(window->findChild<HTMLHelpWindow*>()->Pane()->LastAddress(),
              window->DocWindow()->DocC() ? QStringLiteral(":/help/kalorvane/recipes.htm") : help);
    // The contents page is stored even though the window shows the page for the recipe, so it is
    // the kind of help that is remembered, not the page.
    EXPECT_EQ(Win32API::GetSetting(QStringLiteral("Help"), QStringLiteral("LastHelp"), QString()), help);

    // Puts another help in the setting, so the next showing finds a change of kind, which is what
    // brings the message.
    Win32API::SaveSetting(QStringLiteral("Help"), QStringLiteral("LastHelp"),
                          HTMLHelp::ContentsPage(QStringLiteral("kalorvane-surveys")));
    // Called directly this time; the message must name both helps, the one now shown first.
    window->ShowHelpTopics();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(Shown(), "This database has help of its own: Kalorvane is shown in place of Kalorvane Surveys.");
    EXPECT_EQ(window->findChildren<HTMLHelpWindow*>().size(), 1) << "the help window is reused";
    window->findChild<HTMLHelpWindow*>()->close();
}

TEST_F(MainWinToolsTest, TheProceduresWithoutEffectChangeNothing)
{
    // A changed document makes side effects visible: a save question would raise a message, and a
    // reload or save would alter the document or its changed state.
    OpenDirtyApplePie();
    messages.Clear();
    const QString title = window->windowTitle();
    // The three procedures are called directly, and the checks after them cover messages,
    // document, unsaved changes and caption together.
    window->FileDatabaseCmd_Click();
    window->FilePublish_Click();
    window->FoodItemOpenCmd_Click();
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(doc().docid(), kApplePie);
    EXPECT_TRUE(doc().Dirty());
    EXPECT_EQ(window->windowTitle(), title);
}

}  // namespace
