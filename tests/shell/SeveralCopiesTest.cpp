// Several users on one database file: this window and a second copy of the
// program (the built program, with a window of its own) open the same copy
// of the sample, another program writes beside them, and each copy saves
// and sees what the others wrote. Between events a window holds nothing on
// the file: /proc/locks shows no lock of either copy, and another
// program's INSERT commits at once. Two programs of the test's own, each a
// process with a window, walk the same file under an X server of their
// own (or offscreen); the window paints while a save waits out another
// program's hold, and labelling publishing goes through beside a writer.

#include "shell/MainWinSampleFixture.h"

#include "controls/DBCCToolOpeners.h"
#include "controls/OLEDragDropObject.h"
#include "controls/kvObjectsComboDropDownListBox.h"
#include "controls/Wizard.h"
#include "core/Win32API.h"
#include "dbtools/CompactAndRepairDlg.h"
#include "core/WER.h"
#include "data/DatabaseTools.h"
#include "data/DatabaseDialogs.h"
#include "db/MyDatabase.h"
#include "dbtools/DBPropertiesDlg.h"
#include "controls/kvObjectsSelListBox.h"
#include "labelling/PublishLabellingInfoWizard.h"
#include "publishing/DataPublisherWiz.h"
#include "shell/DBView.h"
#include "shell/DocumentsView.h"
#include "shell/FoldersView.h"
#include "support/ModalWindows.h"
#include "support/OtherProgram.h"
#include "support/PeerProgram.h"
#include "support/SqliteCli.h"
#include "support/XFocus.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QProcess>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

// A namespace of its own: the shell's tests build in unity batches.
namespace SeveralCopiesTests {

using GlobalX::MsgResult::Yes;
using GlobalX::MsgResult::No;

// Names the file the second program of a pair opens.
constexpr const char* kSharedFileVariable = "KV_TEST_SHARED_FILE";
// Starts each line the second program of a pair answers with.
constexpr const char* kAnswerMark = "PEER ";

// The locks a process holds on the file's inode now, from /proc/locks.
int LocksHeldBy(qint64 pid, const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray suffix = ':' + QByteArray::number(qulonglong(info.st_ino));
    int held = 0;
    for (const QByteArray& line : locks.readAll().split('\n')) {
        // "1: POSIX ADVISORY READ <pid> <major>:<minor>:<inode> <start> <end>"
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[4] == QByteArray::number(pid) && fields[5].endsWith(suffix))
            ++held;
    }
    return held;
}


// The crash reports under a folder, named after the program's first six
// letters.
QStringList CrashReports(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, {QStringLiteral("kalorv*.LOG")}, QDir::Files | QDir::CaseSensitive,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// How long another program's "INSERT" with a 3 s wait took, in ms; -1
// when it failed.
qint64 TimedInsert(const QString& path, int n)
{
    QElapsedTimer timer;
    timer.start();
    const QString failed = TestSupport::SqliteCliChange(
        path, QStringLiteral("CREATE TABLE IF NOT EXISTS OtherCopy (N INTEGER); INSERT INTO OtherCopy VALUES (%1);").arg(n));
    return failed.isEmpty() ? timer.elapsed() : -1;
}

class SeveralCopiesTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            GTEST_SKIP() << "the sqlite3 program is not installed";
        if (!QFile::exists(QStringLiteral("/proc/locks")))
            GTEST_SKIP() << "no /proc/locks";
        MainWinSampleFixture::SetUp();
        // The second program of a pair opens the file the first one opened.
        if (const QString shared = qEnvironmentVariable(kSharedFileVariable); !shared.isEmpty())
            sample = shared;
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        messages.Clear();
    }
    void TearDown() override
    {
        if (other.state() != QProcess::NotRunning) {
            other.kill();
            other.waitForFinished();
        }
        MainWinSampleFixture::TearDown();
    }

    // The second copy of the program, with its window, on the same file;
    // true once its window lists the documents (a question at its open
    // would stop it before that).
    bool StartSecondCopy()
    {
        otherCache = TestSupport::TempFolder() + QStringLiteral("/second-copy-cache");
        QDir(otherCache).removeRecursively();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), TestSupport::TempFolder() + QStringLiteral("/second-copy-config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), otherCache);
        other.setProcessEnvironment(environment);
        other.start(QStringLiteral(KV_BINARY_DIR "/kalorvane"), {QStringLiteral("-log"), sample});
        if (!other.waitForStarted())
            return false;
        const QString log = otherCache + QStringLiteral("/kalorvane/logs/Kalorvane.log");
        return QTest::qWaitFor(
            [&] {
                QFile file(log);
                return file.open(QIODevice::ReadOnly) && file.readAll().contains("REFRESH Docs=");
            },
            TestSupport::TimeLimitMs(60000));
    }
    // The document of that name clicked in the list, which then has the
    // focus; false when it is not listed.
    static bool ClickInTheList(QListView* docs, const QString& name)
    {
        const QAbstractItemModel* model = docs->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data(Qt::DisplayRole).toString() == name) {
                QTest::mouseClick(docs->viewport(), Qt::LeftButton, {}, docs->visualRect(model->index(row, 0)).center());
                docs->setFocus();
                return true;
            }
        return false;
    }
    // The names the document list shows.
    QStringList ListedNames()
    {
        QStringList names;
        const QAbstractItemModel* model = window->NavigationPane()->Documents()->Docs()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data(Qt::DisplayRole).toString();
        return names;
    }
    // The window loses its activation to another window and gets it back,
    // as a user comes back to it.
    void ComeBackToTheWindow() { TestSupport::ComeBackToTheWindow(*window); }
    // Ctrl+S after coming back to the window, answered by no question.
    void SaveAskingNothing()
    {
        messages.Clear();
        ComeBackToTheWindow();
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    }
    // "name|folder" of the document as the file holds it; empty when its row is gone.
    QString StoredNameAndFolder(int32_t id) const
    {
        return TestSupport::SqliteCli(sample,
                                      QStringLiteral("SELECT Name || '|' || FolderID FROM Documents WHERE ID = %1").arg(id));
    }
    // Clicks the folder in the navigation pane's tree; false when it is not there.
    bool ShowFolder(int32_t id)
    {
        FoldersView* folders = window->NavigationPane()->Folders();
        QTreeWidgetItem* node = folders->getNode(FoldersView::KeyFromId(id));
        if (!node)
            return false;
        QTest::mouseClick(folders->Tree()->viewport(), Qt::LeftButton, {}, folders->Tree()->visualItemRect(node).center());
        return true;
    }
    // Whether the list shows the document (by its name, its folder after it).
    bool Lists(const QString& name)
    {
        const QStringList names = ListedNames();
        return std::any_of(names.cbegin(), names.cend(), [&](const QString& shown) {
            return shown == name || shown.startsWith(name + QStringLiteral(" ["));
        });
    }
    QString StoredName(int32_t id)
    {
        return TestSupport::SqliteCli(sample, QStringLiteral("SELECT Name FROM Documents WHERE ID = %1").arg(id));
    }

    QProcess other;
    QString otherCache;
};

// Both copies open the file without a question; idle, neither holds a lock
// on it, and another program's INSERT with a 3 s wait commits at once, ten
// times of ten; this window's Ctrl+S saves beside the other copy, which
// goes on running without a crash report.
TEST_F(SeveralCopiesTest, TwoCopiesOpenOneFileAndNeitherHoldsItBetweenEvents)
{
    ASSERT_TRUE(StartSecondCopy()) << "the second copy did not list the documents: it was asked something or failed";
    QCoreApplication::processEvents();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return LocksHeldBy(other.processId(), sample) == 0 && LocksHeldBy(QCoreApplication::applicationPid(), sample) == 0; },
        2000))
        << "locks of the second copy " << LocksHeldBy(other.processId(), sample) << ", of this one "
        << LocksHeldBy(QCoreApplication::applicationPid(), sample);
    int quick = 0;
    QStringList took;
    for (int n = 1; n <= 10; ++n) {
        const qint64 ms = TimedInsert(sample, n);
        took << QString::number(ms);
        if (ms >= 0 && ms < 1000)
            ++quick;
    }
    EXPECT_EQ(quick, 10) << "ms of each INSERT: " << took.join(QLatin1Char(' ')).toStdString();
    std::fprintf(stderr, "INSERT beside two idle copies, ms: %s\n", qPrintable(took.join(QLatin1Char(' '))));
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM OtherCopy")), QStringLiteral("10"));

    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" crumble")));
    messages.Clear();
    window->activateWindow();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_FALSE(Doc().Dirty());
    EXPECT_EQ(StoredName(applePie), QStringLiteral("Apple pie crumble"));
    EXPECT_EQ(other.state(), QProcess::Running) << "the second copy ended";
    EXPECT_EQ(CrashReports(otherCache), QStringList());
    EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
}

// A document another copy added (a copy of Apple pie named "Plum tart",
// with the database's update ID changed as every copy changes it) shows in
// the list when the user comes back to the window; before that the list is
// as it was.
TEST_F(SeveralCopiesTest, ADocumentAnotherCopyAddedShowsWhenTheWindowIsActivated)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lists(QStringLiteral("Apple pie")); }, 10000))
        << ListedNames().join(QStringLiteral(", ")).toStdString();
    ComeBackToTheWindow();
    ASSERT_FALSE(Lists(QStringLiteral("Plum tart")));
    ASSERT_EQ(TestSupport::SqliteCliChange(
                  sample, QStringLiteral("CREATE TEMP TABLE d AS SELECT * FROM Documents WHERE ID = %1;"
                                         "UPDATE d SET ID = 990001, Name = 'Plum tart';"
                                         "INSERT INTO Documents SELECT * FROM d;"
                                         "UPDATE Properties SET UpdateID = 424242;")
                              .arg(applePie)),
              QString());
    QTest::qWait(50);
    EXPECT_FALSE(Lists(QStringLiteral("Plum tart")));
    ComeBackToTheWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Lists(QStringLiteral("Plum tart")); }, 5000))
        << ListedNames().join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(Lists(QStringLiteral("Apple pie")));
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
}

// The file's md5, as md5sum tells it.
QByteArray Md5(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex();
}

// The lock file beside the sample names each copy that has it open. With
// a second copy of the program open on the file, Tools > Compact Database,
// Yes asks the question of a file that cannot be had alone, naming the
// other copy (its user and process); No changes nothing. The second copy
// ends; Compact, Yes compacts without the question. A second copy killed
// with SIGKILL leaves its entry: the next look at the file recognises it as
// stale, removes it, and Compact goes through.
TEST_F(SeveralCopiesTest, CompactWithASecondCopyOpenAsksNamingItAndGoesThroughOnceItHasGone)
{
    CompactAndRepairDlg::Register();
    const QString lockFile = sample + QStringLiteral(".ldb");
    const auto lockText = [&] {
        QFile file(lockFile);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    EXPECT_TRUE(lockText().contains(QStringLiteral("\n%1 ").arg(QCoreApplication::applicationPid())))
        << lockText().toStdString();
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "the second copy killed" : "the second copy ended");
        ASSERT_TRUE(StartSecondCopy()) << "the second copy did not list the documents";
        const QString otherPid = QString::number(other.processId());
        ASSERT_TRUE(lockText().contains(QStringLiteral("\n%1 ").arg(otherPid))) << lockText().toStdString();
        const QByteArray before = Md5(sample);
        messages.Clear();
        messages.Answer(Yes);
        messages.Answer(GlobalX::MsgResult::No);
        window->Command(QStringLiteral("ToolsCompactDatabase"))->trigger();
        ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
        ASSERT_EQ(messages.Count(), 2) << TestSupport::Unwrapped(messages.Last().text).toStdString();
        const QString asked = TestSupport::Unwrapped(messages.Last().text);
        EXPECT_TRUE(asked.startsWith(QStringLiteral(
            "This database cannot opened for exclusive access at this time. You need to ask other users to close "
            "this database. try again?")))
            << asked.toStdString();
        EXPECT_TRUE(asked.contains(Win32API::GetUserName() + QStringLiteral(" on ")));
        EXPECT_TRUE(asked.contains(QStringLiteral("(process ") + otherPid + QLatin1Char(')'))) << asked.toStdString();
        EXPECT_EQ(Md5(sample), before);
        EXPECT_FALSE(window->DB()->iserror());

        if (killed) {
            other.kill();
            ASSERT_TRUE(other.waitForFinished());
            EXPECT_TRUE(lockText().contains(QStringLiteral("\n%1 ").arg(otherPid)))
                << "the killed copy's entry stays until it is looked at";
        } else {
            other.terminate();
            ASSERT_TRUE(other.waitForFinished());
        }
        messages.Clear();
        messages.Answer(Yes);
        window->Command(QStringLiteral("ToolsCompactDatabase"))->trigger();
        ASSERT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
        ASSERT_EQ(messages.Count(), 2) << TestSupport::Unwrapped(messages.Last().text).toStdString();
        EXPECT_TRUE(messages.Last().mainInstruction.contains(QStringLiteral("has been compacted and repaired.")))
            << messages.Last().mainInstruction.toStdString();
        EXPECT_FALSE(window->DB()->iserror());
        EXPECT_FALSE(lockText().contains(QStringLiteral("\n%1 ").arg(otherPid))) << lockText().toStdString();
        EXPECT_TRUE(lockText().contains(QStringLiteral("\n%1 ").arg(QCoreApplication::applicationPid())));
    }
}

// Apple pie edited here while another copy saves it too (its row renamed
// "Apple pie by Ann", stamped, and the update ID changed, as that copy's
// save leaves it): Ctrl+S asks before writing over the other save. No keeps
// the edit here unsaved and the other copy's row as it was; Ctrl+S again
// asks again, and Yes stores this edit. The next save of this copy's own
// asks nothing.
TEST_F(SeveralCopiesTest, TheLaterSaveOfADocumentBothCopiesChangedAsksFirst)
{
    using GlobalX::MsgResult::No;
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" crumble")));
    ASSERT_EQ(TestSupport::SqliteCliChange(
                  sample, QStringLiteral("UPDATE Documents SET Name = 'Apple pie by Ann', DateLastModified = "
                                         "'2026-12-31 10:00:00', UserName = 'ann' WHERE ID = %1;"
                                         "UPDATE Properties SET UpdateID = 515151;")
                              .arg(applePie)),
              QString());
    const auto save = [&](int answer) {
        messages.Clear();
        messages.Answer(answer);
        window->activateWindow();
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QTest::qWait(20);
    };
    save(No);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text)
                    .contains(QStringLiteral("The document Apple pie crumble was saved by another user after you opened it.")))
        << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_EQ(StoredName(applePie), QStringLiteral("Apple pie by Ann"));
    EXPECT_TRUE(Doc().Dirty());
    EXPECT_EQ(Doc().ui().NameBox->text(), QStringLiteral("Apple pie crumble"));

    save(Yes);
    EXPECT_EQ(messages.Count(), 1) << "asked again";
    EXPECT_EQ(StoredName(applePie), QStringLiteral("Apple pie crumble"));
    EXPECT_FALSE(Doc().Dirty());

    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" tart")));
    messages.Clear();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_EQ(StoredName(applePie), QStringLiteral("Apple pie crumble tart"));
    EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
}

// Apple pie saved here, then saved twice by another copy within the same
// second as this save (its first food's weight changed each time, its
// stamp left in that second as a save there writes it): the stamp, stored
// to the second, says nothing, yet Ctrl+S here asks before writing over
// them. No keeps the other copy's rows; Yes stores this edit.
TEST_F(SeveralCopiesTest, TwoSavesOfAnotherCopyWithinTheSecondOfThisOneAreNoticed)
{
    using GlobalX::MsgResult::No;
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" crumble")));
    window->activateWindow();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    const QString firstFood = QStringLiteral("(SELECT min(SeqNo) FROM DocFoods WHERE Id = %1)").arg(applePie);
    const QString weight = QStringLiteral("SELECT Weight FROM DocFoods WHERE Id = %1 AND SeqNo = %2").arg(applePie).arg(firstFood);
    const QString stamp = TestSupport::SqliteCli(sample, QStringLiteral("SELECT DateLastModified FROM Documents WHERE ID = %1").arg(applePie));
    const QString ours = TestSupport::SqliteCli(sample, weight);
    for (const char* theirs : {"123.5", "124.5"})
        ASSERT_EQ(TestSupport::SqliteCliChange(
                      sample, QStringLiteral("UPDATE DocFoods SET Weight = %1 WHERE Id = %2 AND SeqNo = %3;"
                                             "UPDATE Documents SET DateLastModified = '%4' WHERE ID = %2;"
                                             "UPDATE Properties SET UpdateID = UpdateID + 1;")
                                  .arg(QLatin1String(theirs))
                                  .arg(applePie)
                                  .arg(firstFood, stamp)),
                  QString());
    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" tart")));
    for (int answer : {No, Yes}) {
        messages.Clear();
        messages.Answer(answer);
        window->activateWindow();
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(messages.Count(), 1) << "not asked";
        EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text)
                        .contains(QStringLiteral("The document Apple pie crumble tart was saved by another user after you opened it.")))
            << TestSupport::Unwrapped(messages.Last().text).toStdString();
        if (answer == No) {
            EXPECT_EQ(TestSupport::SqliteCli(sample, weight), QStringLiteral("124.5"));
            EXPECT_EQ(StoredName(applePie), QStringLiteral("Apple pie crumble"));
            EXPECT_TRUE(Doc().Dirty());
        }
    }
    EXPECT_EQ(StoredName(applePie), QStringLiteral("Apple pie crumble tart"));
    EXPECT_EQ(TestSupport::SqliteCli(sample, weight), ours);
    EXPECT_FALSE(Doc().Dirty());
    EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
}

// Beside a program committing a row every 3 ms: Ctrl+S, a switch to Fruit
// salad by a double-click in the list with Yes to saving, and Quit with Yes
// go through within 5 s each, saving the edit, and the other program
// commits before, while and after the window writes.
TEST_F(SeveralCopiesTest, BesideAWriterTheWindowSavesAndTheWriterGoesOnCommitting)
{
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    TestSupport::CommittingWriter writer(sample);
    ASSERT_TRUE(QTest::qWaitFor([&] { return writer.Commits() > 20; }, 5000)) << "the writer could not commit beside the idle window";
    const auto press = [this](Qt::Key key) { return [this, key] { QTest::keyClick(window.get(), key, Qt::ControlModifier); }; };
    const auto switchToFruitSalad = [this] {
        DocumentsView* list = window->NavigationPane()->Documents();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->IsBusy() && list->RowOfDocument(fruitSalad) >= 0; }, 5000))
            << "Fruit salad is listed beside Apple pie";
        const int shown = list->RowOfDocument(fruitSalad);
        list->ScrollToItem(shown);
        const QPoint at = list->ItemRect(shown).center();
        QTest::mouseClick(list->Docs()->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        QTest::mouseDClick(list->Docs()->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };
    struct Step {
        const char* name;
        const char* typed;
        int32_t edited;
        std::function<void()> act;
        bool asks;
    };
    const Step steps[] = {{"Ctrl+S", " crumble", applePie, press(Qt::Key_S), false},
                          {"Switching with Yes", " pie", applePie, switchToFruitSalad, true},
                          {"Quit with Yes", " tart", fruitSalad, press(Qt::Key_Q), true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QString::fromLatin1(step.typed)));
        const QString expected = Doc().ui().NameBox->text();
        messages.Clear();
        if (step.asks)
            messages.Answer(Yes);
        const int before = writer.Commits();
        QElapsedTimer timer;
        timer.start();
        window->activateWindow();
        ASSERT_NO_FATAL_FAILURE(step.act());
        const qint64 took = timer.elapsed();
        const int during = writer.Commits() - before;
        EXPECT_LT(took, 5000);
        EXPECT_EQ(messages.Count(), step.asks ? 1 : 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
        const int afterStart = writer.Commits();
        EXPECT_TRUE(QTest::qWaitFor([&] { return writer.Commits() > afterStart + 20; }, 5000))
            << "the writer stopped committing after the window wrote";
        std::fprintf(stderr, "%s: %lld ms; writer commits before %d, during %d, after %d\n", step.name,
                     static_cast<long long>(took), before, during, writer.Commits() - afterStart);
        EXPECT_EQ(StoredName(step.edited), expected);
    }
    EXPECT_TRUE(window->IsUnloaded());
    writer.Stop();
    EXPECT_EQ(writer.Failures(), QString());
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

// Tools > Publish Labelling Information on the sample beside a program
// committing a row every 3 ms: the wizard, clicked through to its end,
// publishes the documents it records in the open database, and the other
// program commits before, while and after the run.
TEST_F(SeveralCopiesTest, LabellingPublishedFromTheWindowBesideAWriterPublishesAndTheWriterGoesOn)
{
    Wizard::Register();
    PublishLabellingInfoWizard::Register();
    TestSupport::CommittingWriter writer(sample);
    ASSERT_TRUE(QTest::qWaitFor([&] { return writer.Commits() > 20; }, 5000)) << "the writer could not commit beside the idle window";
    const QString destination = QFileInfo(sample).absolutePath() + QStringLiteral("/Sample labels.MDB");
    int before = 0;
    int during = 0;
    qint64 took = 0;
    QString finished;
    TestSupport::WhenShown<Wizard>([&](Wizard& frame) {
        auto* page = qobject_cast<PublishLabellingInfoWizard*>(frame.Page());
        ASSERT_NE(page, nullptr);
        // The sample ticks no folder: the user ticks Recipes.
        QListWidget* folders = page->FoldersToPublish()->InnerList();
        const QList<QListWidgetItem*> recipes = folders->findItems(QStringLiteral("Recipes"), Qt::MatchExactly);
        ASSERT_EQ(recipes.size(), 1);
        const QRect row = folders->visualItemRect(recipes.front());
        QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 4, row.center().y()));
        QTest::keyClick(folders, Qt::Key_Space);
        ASSERT_EQ(recipes.front()->checkState(), Qt::Checked);
        before = writer.Commits();
        QElapsedTimer timer;
        timer.start();
        for (int click = 0; click < 4 && frame.CurrentState() != Wizard::Finished; ++click)
            QTest::mouseClick(frame.NextCmd(), Qt::LeftButton);
        took = timer.elapsed();
        during = writer.Commits() - before;
        finished = page->FinishedText()->text();
        EXPECT_EQ(frame.CurrentState(), Wizard::Finished);
        // Finish.
        QTest::mouseClick(frame.NextCmd(), Qt::LeftButton);
    });
    QMenu* tools = window->Menu(QStringLiteral("mnuTools"));
    tools->popup(window->mapToGlobal(QPoint(0, 0)));
    tools->setActiveAction(window->Command(QStringLiteral("ToolsPublishLabellingInfoCmd")));
    QTest::keyClick(tools, Qt::Key_Return);
    EXPECT_EQ(finished, QStringLiteral("Finished publishing data."));
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    const int afterStart = writer.Commits();
    EXPECT_TRUE(QTest::qWaitFor([&] { return writer.Commits() > afterStart + 20; }, 5000))
        << "the writer stopped committing after the run";
    std::fprintf(stderr, "labelling published beside a writer in %lld ms; writer commits before %d, during %d, after %d\n",
                 static_cast<long long>(took), before, during, writer.Commits() - afterStart);
    writer.Stop();
    EXPECT_EQ(writer.Failures(), QString());
    ASSERT_TRUE(QFile::exists(destination));
    const QString published = TestSupport::SqliteCli(destination, QStringLiteral("SELECT count(*) FROM kv_labels"));
    // Every document of the ticked folder, counted in the file.
    EXPECT_EQ(published, TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM Documents d JOIN Folders f ON "
                                                                       "d.FolderID = f.ID WHERE f.Name = 'Recipes'")));
    EXPECT_GT(published.toInt(), 0) << published.toStdString();
    EXPECT_EQ(published, TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM kv_labels")));
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    Wizard::UnregisterPage(QString::fromLatin1(DBCCToolOpeners::kPublishLabellingInfoPage));
}

// A widget in the window that asks to be painted again each time it is
// painted, as a busy indicator does: the times of its paints show how long
// the window went without painting.
class PaintProbe : public QWidget {
public:
    explicit PaintProbe(QWidget* parent) : QWidget(parent) { clock.start(); }
    std::vector<qint64> paints;
    QElapsedTimer clock;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), paints.size() % 2 ? Qt::darkGreen : Qt::darkBlue);
        paints.push_back(clock.elapsed());
        update();
    }
};

// Another program holds the file's writer lock for about a second while
// Ctrl+S is pressed: the save waits it out and goes through after, and the
// window goes on painting meanwhile, never more than 200 ms without.
TEST_F(SeveralCopiesTest, TheWindowPaintsWhileASaveWaitsOutAnotherProgramsCommit)
{
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    auto* probe = new PaintProbe(window.get());
    probe->setGeometry(0, 0, 16, 16);
    probe->show();
    probe->raise();
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe->paints.size() > 3; }, 5000)) << "the probe does not paint";
    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" crumble")));
    std::atomic<bool> held{false};
    std::atomic<int> committed{-1};
    const QByteArray path = QFile::encodeName(sample);
    std::thread other([&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        held = sqlite3_exec(db, "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS OtherHold (N INTEGER); INSERT INTO OtherHold VALUES (1);",
                            nullptr, nullptr, nullptr) == SQLITE_OK;
        if (held) {
            // The other program's own work, which keeps the file that long.
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            committed = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_close_v2(db);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.load(); }, 5000));
    messages.Clear();
    window->activateWindow();
    const qint64 start = probe->clock.elapsed();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    const qint64 end = probe->clock.elapsed();
    other.join();
    EXPECT_EQ(committed.load(), SQLITE_OK) << "the other program's commit failed";
    EXPECT_GE(end - start, 500) << "the save did not wait for the other program";
    EXPECT_LT(end - start, 5000);
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_EQ(StoredName(applePie), QStringLiteral("Apple pie crumble"));
    EXPECT_FALSE(Doc().Dirty());
    qint64 last = start;
    qint64 longest = 0;
    int during = 0;
    for (const qint64 at : probe->paints)
        if (at > start && at <= end) {
            longest = std::max(longest, at - last);
            last = at;
            ++during;
        }
    longest = std::max(longest, end - last);
    std::fprintf(stderr, "Ctrl+S beside a hold of 1 s: %lld ms, %d paints, the longest time without one %lld ms\n",
                 static_cast<long long>(end - start), during, static_cast<long long>(longest));
    EXPECT_LT(longest, 200);
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM OtherHold")), QStringLiteral("1"));
}

// One copy alone: Apple pie open, the sample published as a data source
// from the Tools menu to its end (the run marks the published documents'
// rows), then Apple pie edited and saved: no question, the edit stored and
// the publishing marks kept.
TEST_F(SeveralCopiesTest, ThisCopysOwnPublishingRunIsNoOtherUsersSave)
{
    ASSERT_EQ(TestSupport::SqliteCliChange(sample, QStringLiteral("UPDATE Folders SET IsPublished = 1 WHERE ID = 101")),
              QString());
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    DataPublisherWiz::Register();
    messages.Clear();
    messages.SetDefaultAnswer(Yes);
    bool shown = false;
    TestSupport::WhenShown<DataPublisherWiz>([&](DataPublisherWiz& wizard) {
        shown = true;
        for (int page = 0; page < 4 && wizard.isVisible(); ++page)
            QTest::mouseClick(wizard.NextBtn, Qt::LeftButton);
    });
    window->Command(QStringLiteral("ToolsPublishDataSourceCmd"))->trigger();
    DatabaseTools::DataPublisherOpener::Set({});
    ASSERT_TRUE(shown);
    ASSERT_GE(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(QStringLiteral("successfully published")))
        << TestSupport::Unwrapped(messages.Last().text).toStdString();
    ASSERT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT IsPublished <> 0, LastPublishRevisionNo IS NOT NULL "
                                                            "FROM Documents WHERE ID = %1")
                                                 .arg(applePie)),
              QStringLiteral("1|1"))
        << "the run did not mark Apple pie";

    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" crumble")));
    messages.Clear();
    ComeBackToTheWindow();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_FALSE(Doc().Dirty());
    EXPECT_EQ(StoredName(applePie), QStringLiteral("Apple pie crumble"));
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT IsPublished <> 0 FROM Documents WHERE ID = %1")
                                                 .arg(applePie)),
              QStringLiteral("1"));
}

// This window's own rename of the open, edited Apple pie in its list, and
// its own move of it to Deleted Items: the save after each asks nothing
// and keeps them (the list's name, the Deleted Items folder), storing the
// edit.
TEST_F(SeveralCopiesTest, ThisCopysOwnRenameAndDeleteOfTheOpenDocumentAskNothingAtItsSave)
{
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" crumble")));
    QListView* docs = window->NavigationPane()->Documents()->Docs();
    ASSERT_TRUE(ShowFolder(101));
    const auto click = [&](const QString& name) { return ClickInTheList(docs, name); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return click(QStringLiteral("Apple pie")); }, 5000))
        << ListedNames().join(QStringLiteral(", ")).toStdString();
    QTest::keyClick(docs, Qt::Key_F2);
    auto* editor = docs->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Apple pie deep"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT Name FROM Documents WHERE ID = %1").arg(applePie)),
              QStringLiteral("Apple pie deep"));
    SaveAskingNothing();
    EXPECT_EQ(StoredNameAndFolder(applePie), QStringLiteral("Apple pie deep|101"));

    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" dish")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return click(QStringLiteral("Apple pie deep")); }, 5000))
        << ListedNames().join(QStringLiteral(", ")).toStdString();
    messages.Clear();
    messages.Answer(Yes);
    QTest::keyClick(docs, Qt::Key_Delete);
    ASSERT_EQ(messages.Count(), 1);
    ASSERT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT FolderID FROM Documents WHERE ID = %1").arg(applePie)),
              QStringLiteral("2"));
    SaveAskingNothing();
    EXPECT_EQ(StoredNameAndFolder(applePie), QStringLiteral("Apple pie deep dish|2"));
    EXPECT_FALSE(Doc().Dirty());
}

// This window's own delete for good of the open, edited Apple pie (Delete
// in its list, then Delete in Deleted Items: "You cannot undo this
// action"): Ctrl+S asks in the user's own words; No re-creates nothing and
// keeps the edit, a later Ctrl+S answered Yes stores it again under its id
// in Recipes.
TEST_F(SeveralCopiesTest, ThisCopysOwnDeleteForGoodOfTheOpenDocumentIsAskedAboutAtItsSave)
{
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" crumble")));
    QListView* docs = window->NavigationPane()->Documents()->Docs();
    const auto click = [&](const QString& name) { return ClickInTheList(docs, name); };
    const auto stored = [&] { return StoredNameAndFolder(applePie); };
    const QString rows =
        TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM DocFoods WHERE ID = %1").arg(applePie));
    // Apple pie picked in the folder's list and deleted with the Delete key, Yes to the question.
    const auto deleteFrom = [&](int32_t folder) {
        ASSERT_TRUE(ShowFolder(folder));
        ASSERT_TRUE(QTest::qWaitFor([&] { return click(QStringLiteral("Apple pie")); }, 5000))
            << ListedNames().join(QStringLiteral(", ")).toStdString();
        messages.Clear();
        messages.Answer(Yes);
        QTest::keyClick(docs, Qt::Key_Delete);
        ASSERT_EQ(messages.Count(), 1);
    };
    ASSERT_NO_FATAL_FAILURE(deleteFrom(101));
    ASSERT_EQ(stored(), QStringLiteral("Apple pie|2"));
    ASSERT_NO_FATAL_FAILURE(deleteFrom(2));
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(QStringLiteral("You cannot undo this action")))
        << TestSupport::Unwrapped(messages.Last().text).toStdString();
    ASSERT_EQ(stored(), QString());

    const QString asked = QStringLiteral("You deleted the document Apple pie permanently after you opened it. Save it "
                                         "again as a new document in Recipes?");
    messages.Clear();
    messages.Answer(No);
    ComeBackToTheWindow();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(asked))
        << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_EQ(stored(), QString()) << "re-created unasked";
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM DocFoods WHERE ID = %1").arg(applePie)),
              QStringLiteral("0"));
    EXPECT_TRUE(Doc().Dirty());

    messages.Clear();
    messages.Answer(Yes);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(asked));
    EXPECT_EQ(stored(), QStringLiteral("Apple pie crumble|101"));
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM DocFoods WHERE ID = %1").arg(applePie)),
              rows);
    EXPECT_FALSE(Doc().Dirty());
    messages.Clear();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
}

// Two programs on one copy of the sample, each a process with its own
// window driven by key and mouse events inside it: this test's window (A)
// and the same test program started again as the second (B), which does
// what A asks line by line on its standard input and answers on its
// output. Under the X server of the suite's x11 entry both windows are on
// it; elsewhere both are offscreen.
class SeveralProgramsTest : public SeveralCopiesTest {
protected:
    void TearDown() override
    {
        peer.End();
        SeveralCopiesTest::TearDown();
    }

    bool StartPeer()
    {
        peerCache = TestSupport::TempFolder() + QStringLiteral("/peer-cache");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kSharedFileVariable), sample);
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), peerCache);
        return peer.Start(environment, QStringLiteral("SeveralProgramsTest.DISABLED_SecondProgramDoesWhatTheFirstAsks"));
    }
    // B's next answer; empty when it gave none in time or ended.
    QString NextAnswer(int ms = 20000) { return peer.NextAnswer(ms); }
    QString Ask(const QString& request) { return peer.Ask(request, 20000); }
    void Save(int answer)
    {
        messages.Clear();
        if (answer != 0)
            messages.Answer(answer);
        // A modal dialog closed just before leaves no window active here.
        ComeBackToTheWindow();
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    }
    // B's lines of requests: each runs on its window and answers one line.
    void Serve()
    {
        std::string line;
        while (std::getline(std::cin, line)) {
            const QString request = QString::fromStdString(line);
            const QString word = request.section(QLatin1Char(' '), 0, 0);
            const QString rest = request.section(QLatin1Char(' '), 1);
            QString answer = QStringLiteral("ok");
            if (word == QLatin1String("lists")) {
                ComeBackToTheWindow();
                answer = QTest::qWaitFor([&] { return Lists(rest); }, 5000)
                             ? QStringLiteral("yes")
                             : QStringLiteral("no; it lists ") + ListedNames().join(QStringLiteral(", "));
            } else if (word == QLatin1String("open")) {
                Open(rest.toInt());
            } else if (word == QLatin1String("type")) {
                TypeAtEndOfName(QLatin1Char(' ') + rest);
            } else if (word == QLatin1String("save")) {
                Save(0);
                answer = QStringLiteral("asked %1").arg(messages.Count());
            } else if (word == QLatin1String("save-answer")) {
                // The question's words on one line, after the count.
                Save(rest.toInt());
                answer = QStringLiteral("asked %1").arg(messages.Count());
                if (messages.Count() > 0)
                    answer += QStringLiteral(": ") + TestSupport::Unwrapped(messages.Last().text).simplified();
            } else if (word == QLatin1String("properties-description")) {
                // File > Database Properties: the text typed at the end of
                // the description, then OK.
                messages.Clear();
                AppendToPropertiesDescription(QLatin1Char(' ') + rest);
                answer = QStringLiteral("asked %1").arg(messages.Count());
            } else if (word == QLatin1String("quit")) {
                Answer(QStringLiteral("bye"));
                return;
            }
            Answer(answer);
        }
    }
    static void Answer(const QString& answer)
    {
        std::cout << kAnswerMark << answer.toStdString() << std::endl;
    }

    // File > Database Properties; the text typed at the end of the
    // description and OK clicked.
    void AppendToPropertiesDescription(const QString& text)
    {
        // The reference data the dialog's Advanced page names.
        ShipReferenceValues();
        DBPropertiesDlg::Register();
        TestSupport::WhenShown<DBPropertiesDlg>([&](DBPropertiesDlg& dialog) {
            TypeAtEndOfDescription(dialog, text);
            QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
        });
        window->Command(QStringLiteral("FileDatabasePropertiesCmd"))->trigger();
        DatabaseDialogs::SetPropertiesDialogOpener({});
    }
    static void TypeAtEndOfDescription(DBPropertiesDlg& dialog, const QString& text)
    {
        QTest::mouseClick(dialog.DescriptionBox()->viewport(), Qt::LeftButton);
        QTest::keyClick(dialog.DescriptionBox(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(dialog.DescriptionBox(), text);
        if (!dialog.OKCmd()->isEnabled())
            dialog.SetChanged(true);
    }
    // This window's folder tree shows the folder's documents, as a click
    // on it does.
    void ShowFolder(int32_t folderId)
    {
        FoldersView* folders = window->NavigationPane()->Folders();
        QTreeWidgetItem* node = folders->getNode(FoldersView::KeyFromId(folderId));
        ASSERT_NE(node, nullptr) << folderId;
        folders->Tree()->scrollToItem(node);
        QTest::mouseClick(folders->Tree()->viewport(), Qt::LeftButton, {},
                          folders->Tree()->visualItemRect(node).center());
        QTest::qWait(50);
    }
    // The listed document of that name clicked in this window's list.
    void ClickListed(const QString& name)
    {
        QListView* docs = window->NavigationPane()->Documents()->Docs();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Lists(name); }, 5000)) << ListedNames().join(QStringLiteral(", ")).toStdString();
        const QAbstractItemModel* model = docs->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            const QString shown = index.data(Qt::DisplayRole).toString();
            if (shown == name || shown.startsWith(name + QStringLiteral(" ["))) {
                docs->scrollTo(index);
                QTest::mouseClick(docs->viewport(), Qt::LeftButton, {}, docs->visualRect(index).center());
                docs->setFocus();
                return;
            }
        }
        FAIL() << "not listed: " << name.toStdString();
    }

    TestSupport::PeerProgram peer{kAnswerMark};
    QString peerCache;
};

// B's side of the walk below: it tells A once its window lists the
// documents and how many questions its open asked, then serves A's
// requests until A says quit.
TEST_F(SeveralProgramsTest, DISABLED_SecondProgramDoesWhatTheFirstAsks)
{
    if (qEnvironmentVariableIsEmpty(kSharedFileVariable))
        GTEST_SKIP() << "runs only as the second program of SeveralProgramsTest";
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lists(QStringLiteral("Apple pie")); }, 10000));
    Answer(QStringLiteral("ready %1").arg(messages.Count()));
    Serve();
    EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
}

// Both open the file without a question; A adds a recipe and saves, and B
// lists it once its window is activated again; B edits Apple pie and
// saves, then A, which had it open all along, edits and saves it: A is
// asked, No keeps B's row as B saved it and A's edit unsaved, Yes stores
// A's. Neither program ends before it is told to, and B ends without a
// failure or a crash report.
TEST_F(SeveralProgramsTest, TwoProgramsOnOneFileEachSaveAndTheLaterSaveOfOneDocumentAsks)
{
    using GlobalX::MsgResult::No;
    std::fprintf(stderr, "two programs on the %s platform\n", qPrintable(QGuiApplication::platformName()));
    QElapsedTimer walk;
    walk.start();
    ASSERT_TRUE(StartPeer());
    ASSERT_EQ(NextAnswer(60000), QStringLiteral("ready 0")) << "B was asked something at its open, or failed:\n"
                                                            << peer.readAllStandardError().toStdString();
    ASSERT_EQ(messages.Count(), 0);

    ASSERT_NE(NewDocumentItem(QStringLiteral("Recipe")), nullptr);
    NewDocumentItem(QStringLiteral("Recipe"))->trigger();
    QApplication::processEvents();
    TestSupport::WhenShown<OpenSaveAsDialog>([](OpenSaveAsDialog& dialog) {
        QTest::keyClick(dialog.NameBox(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.NameBox(), QStringLiteral("Plum tart"));
        QTest::keyClick(dialog.NameBox(), Qt::Key_Return);
    });
    Save(0);
    ASSERT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    ASSERT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM Documents WHERE Name = 'Plum tart'")),
              QStringLiteral("1"));
    EXPECT_EQ(Ask(QStringLiteral("lists Plum tart")), QStringLiteral("yes")) << "B does not list A's new recipe";

    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    EXPECT_EQ(Ask(QStringLiteral("open %1").arg(applePie)), QStringLiteral("ok"));
    EXPECT_EQ(Ask(QStringLiteral("type by Ben")), QStringLiteral("ok"));
    EXPECT_EQ(Ask(QStringLiteral("save")), QStringLiteral("asked 0"));
    EXPECT_EQ(StoredName(applePie), QStringLiteral("Apple pie by Ben"));

    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" by Ann")));
    Save(No);
    ASSERT_EQ(messages.Count(), 1) << "A was not asked; stored " << StoredName(applePie).toStdString() << ", A dirty " << Doc().Dirty();
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text)
                    .contains(QStringLiteral("The document Apple pie by Ann was saved by another user after you opened it.")))
        << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_EQ(StoredName(applePie), QStringLiteral("Apple pie by Ben"));
    EXPECT_TRUE(Doc().Dirty());
    Save(Yes);
    EXPECT_EQ(messages.Count(), 1);
    EXPECT_EQ(StoredName(applePie), QStringLiteral("Apple pie by Ann"));
    EXPECT_FALSE(Doc().Dirty());

    EXPECT_EQ(peer.state(), QProcess::Running) << "B ended";
    EXPECT_EQ(Ask(QStringLiteral("quit")), QStringLiteral("bye"));
    ASSERT_TRUE(peer.waitForFinished(TestSupport::TimeLimitMs(20000)));
    EXPECT_EQ(peer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardOutput().toStdString() << peer.readAllStandardError().toStdString();
    EXPECT_EQ(CrashReports(peerCache), QStringList());
    EXPECT_EQ(CrashReports(TestSupport::TempFolder()), QStringList());
    EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    std::fprintf(stderr, "the walk of two programs took %lld ms\n", static_cast<long long>(walk.elapsed()));
}

// Two programs on one file, for each of a delete, a move to Deleted Items
// (a drop on its folder), a delete for good and a rename by A of a
// document B has open and has edited: B's Ctrl+S asks in words saying what
// A did; No keeps A's change (the row's folder, its name, the row gone) and
// B's edit unsaved; Yes then stores B's edit, putting the document back or
// saving it again. Nothing is written back or made again unasked.
TEST_F(SeveralProgramsTest, ADeleteMoveOrRenameByOneProgramIsAskedAboutByTheOthersSave)
{
    using GlobalX::MsgResult::No;
    const int32_t recipes = 101;
    const int32_t deletedItems = window->DB()->DeletedItemsFolderID();
    const int32_t scrambledEggs = window->DB()->docid(QStringLiteral("Scrambled eggs"));
    const int32_t tomatoSalad = window->DB()->docid(QStringLiteral("Tomato and cucumber salad"));
    ASSERT_GT(scrambledEggs, 0);
    ASSERT_GT(tomatoSalad, 0);
    ASSERT_EQ(deletedItems, 2);
    const auto row = [&](int32_t id) { return StoredNameAndFolder(id); };
    const auto pressDelete = [&](const QString& name) {
        ClickListed(name);
        messages.Clear();
        messages.Answer(Yes);
        QTest::keyClick(window->NavigationPane()->Documents()->Docs(), Qt::Key_Delete);
        EXPECT_EQ(messages.Count(), 1);
    };
    struct Case {
        const char* what;
        int32_t id;
        QString name;
        std::function<void()> byA;
        const char* asked;
        QString afterNo;   // Name|FolderID, empty: no row
        QString afterYes;
    };
    const std::vector<Case> cases = {
        {"delete", scrambledEggs, QStringLiteral("Scrambled eggs"),
         [&] {
             ShowFolder(recipes);
             pressDelete(QStringLiteral("Scrambled eggs"));
         },
         "The document Scrambled eggs was deleted by another user after you opened it: it is now in Deleted Items. "
         "Save your changes and put it back in Recipes?",
         QStringLiteral("Scrambled eggs|2"), QStringLiteral("Scrambled eggs by Ben|101")},
        {"move to Deleted Items", fruitSalad, QStringLiteral("Fruit salad"),
         [&] {
             OLEDragDropObject payload;
             payload.Setdbpath(sample);
             payload.Add(QString::number(fruitSalad));
             QMimeData data;
             payload.ToMimeData(data);
             FoldersView* folders = window->NavigationPane()->Folders();
             const QPoint at =
                 folders->Tree()->visualItemRect(folders->getNode(FoldersView::KeyFromId(deletedItems))).center();
             folders->Tree_OLEDragOver(&data, Qt::LeftButton, at);
             EXPECT_EQ(folders->Tree_OLEDragDrop(&data, at), Qt::MoveAction);
         },
         "The document Fruit salad was deleted by another user after you opened it: it is now in Deleted Items.",
         QStringLiteral("Fruit salad|2"), QStringLiteral("Fruit salad by Ben|101")},
        {"delete for good", tomatoSalad, QStringLiteral("Tomato and cucumber salad"),
         [&] {
             ShowFolder(deletedItems);
             pressDelete(QStringLiteral("Tomato and cucumber salad"));
         },
         "The document Tomato and cucumber salad was deleted permanently by another user after you opened it. Save "
         "it again as a new document in Database?",
         QString(), QStringLiteral("Tomato and cucumber salad by Ben|-1")},
        {"rename", applePie, QStringLiteral("Apple pie"),
         [&] {
             ShowFolder(recipes);
             ClickListed(QStringLiteral("Apple pie"));
             QListView* docs = window->NavigationPane()->Documents()->Docs();
             QTest::keyClick(docs, Qt::Key_F2);
             auto* editor = docs->viewport()->findChild<QLineEdit*>();
             ASSERT_NE(editor, nullptr) << "no editor on F2";
             editor->setText(QStringLiteral("Apple pie Ann"));
             QTest::keyClick(editor, Qt::Key_Return);
             QCoreApplication::processEvents();
         },
         "The document Apple pie was renamed Apple pie Ann by another user after you opened it. Save your changes "
         "under the name you gave it, Apple pie by Ben?",
         QStringLiteral("Apple pie Ann|101"), QStringLiteral("Apple pie by Ben|101")},
    };

    ASSERT_TRUE(StartPeer());
    ASSERT_EQ(NextAnswer(60000), QStringLiteral("ready 0")) << peer.readAllStandardError().toStdString();
    // The document A deletes for good lies in Deleted Items before B opens it.
    ShowFolder(recipes);
    pressDelete(QStringLiteral("Tomato and cucumber salad"));
    ASSERT_EQ(row(tomatoSalad), QStringLiteral("Tomato and cucumber salad|2"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Ask(QStringLiteral("open %1").arg(c.id)), QStringLiteral("ok"));
        EXPECT_EQ(Ask(QStringLiteral("type by Ben")), QStringLiteral("ok"));
        ComeBackToTheWindow();
        c.byA();
        const QString afterA = row(c.id);
        const QString no = Ask(QStringLiteral("save-answer %1").arg(No));
        EXPECT_TRUE(no.startsWith(QStringLiteral("asked 1: "))) << no.toStdString();
        EXPECT_TRUE(no.contains(QString::fromUtf8(c.asked))) << no.toStdString();
        EXPECT_EQ(row(c.id), c.afterNo);
        EXPECT_EQ(row(c.id), afterA);
        const QString yes = Ask(QStringLiteral("save-answer %1").arg(Yes));
        EXPECT_TRUE(yes.startsWith(QStringLiteral("asked 1: "))) << yes.toStdString();
        EXPECT_EQ(row(c.id), c.afterYes);
    }
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM Documents WHERE DateCreated IS NULL "
                                                            "AND Name LIKE 'Tomato%'")),
              QStringLiteral("0"));
    EXPECT_EQ(Ask(QStringLiteral("quit")), QStringLiteral("bye"));
    ASSERT_TRUE(peer.waitForFinished(TestSupport::TimeLimitMs(20000)));
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardOutput().toStdString() << peer.readAllStandardError().toStdString();
    EXPECT_EQ(CrashReports(peerCache), QStringList());
    EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
}

// Two programs with File > Database Properties open on one file. A's
// dialog is open while B appends " Shared by Ann." to the description and
// clicks OK; A changes only "Start up with" and clicks OK: both changes are
// in the file, asking nothing, and no local-copies folder or template is
// stored that nobody chose. Then both change the description: B's OK
// first, A's later OK asks, and No keeps B's text.
TEST_F(SeveralProgramsTest, DatabasePropertiesOfTwoProgramsKeepEachOthersFieldsAndTheLaterOKOfOneFieldAsks)
{
    using GlobalX::MsgResult::No;
    const QString properties =
        QStringLiteral("SELECT Description, StartUpTemplateID, DefaultLocalDocFolder, DefaultLocalDocTemplate FROM Properties");
    const QString original = TestSupport::SqliteCli(sample, QStringLiteral("SELECT Description FROM Properties"));
    ASSERT_TRUE(StartPeer());
    ASSERT_EQ(NextAnswer(60000), QStringLiteral("ready 0")) << peer.readAllStandardError().toStdString();
    ASSERT_NO_FATAL_FAILURE(ShipReferenceValues());
    DBPropertiesDlg::Register();

    QString byB;
    TestSupport::WhenShown<DBPropertiesDlg>([&](DBPropertiesDlg& dialog) {
        byB = Ask(QStringLiteral("properties-description Shared by Ann."));
        QComboBox* startUp = dialog.StartUpTemplateID()->Combo();
        startUp->setCurrentIndex(startUp->findText(QStringLiteral("Food")));
        if (!dialog.OKCmd()->isEnabled())
            dialog.SetChanged(true);
        QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
    });
    messages.Clear();
    window->Command(QStringLiteral("FileDatabasePropertiesCmd"))->trigger();
    EXPECT_EQ(byB, QStringLiteral("asked 0"));
    EXPECT_EQ(messages.Count(), 0) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_EQ(TestSupport::SqliteCli(sample, properties), original + QStringLiteral(" Shared by Ann.|1||"));

    TestSupport::WhenShown<DBPropertiesDlg>([&](DBPropertiesDlg& dialog) {
        byB = Ask(QStringLiteral("properties-description Checked by Ben."));
        TypeAtEndOfDescription(dialog, QStringLiteral(" Mine."));
        messages.Answer(No);
        QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton);
    });
    messages.Clear();
    window->Command(QStringLiteral("FileDatabasePropertiesCmd"))->trigger();
    EXPECT_EQ(byB, QStringLiteral("asked 0"));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text)
                    .startsWith(QStringLiteral("Another user changed \"Description\" in these properties after you "
                                               "opened them.")))
        << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_EQ(TestSupport::SqliteCli(sample, properties),
              original + QStringLiteral(" Shared by Ann. Checked by Ben.|1||"));
    DatabaseDialogs::SetPropertiesDialogOpener({});

    EXPECT_EQ(Ask(QStringLiteral("quit")), QStringLiteral("bye"));
    ASSERT_TRUE(peer.waitForFinished(TestSupport::TimeLimitMs(20000)));
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardOutput().toStdString() << peer.readAllStandardError().toStdString();
    EXPECT_FALSE(WER::Terminating()) << WER::Signature().toStdString();
}

}  // namespace SeveralCopiesTests
