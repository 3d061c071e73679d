// The labelling publishing page inside the wizard frame, moved through its
// panes with the frame's buttons: its settings and defaults, the checks of
// the destination, the change report, and the run.

#include "labelling/PublishLabellingInfoWizard.h"

#include "controls/ProgressBarEx.h"
#include "controls/TextReportWindow.h"
#include "controls/Wizard.h"
#include "controls/kvObjectsSelListBox.h"
#include "core/ClockTimer.h"
#include "core/GlobalX.h"
#include "core/WorkBeside.h"
#include "labelling/LabellingDialogs.h"
#include "docmodel/DocumentCalculation.h"
#include "labelling/LabelPublishingFixture.h"
#include "support/ShownEstimates.h"
#include "support/FakeClock.h"
#include "support/LongFile.h"
#include "support/DamagedPages.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedFileDialogs.h"

#include <QDir>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace LabelPublishingTest {
namespace {

// Calls back at each event of one type a widget receives.
class EventWatch : public QObject {
public:
    EventWatch(QObject* watched, QEvent::Type type, std::function<void()> call)
        : m_type(type), m_call(std::move(call))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            m_call();
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_call;
};

class PublishLabellingInfoWizardTest : public PublishingPageTestBase<PublishLabellingInfoWizard> {
protected:
    QString Folder() const { return QFileInfo(path).absolutePath(); }
    // An earlier publication: a row in the open database's record and in a
    // label database of the default name beside it, whose path is returned.
    QString EarlierPublication()
    {
        db->CreateLabelInfoTables(*db->DB(), false);
        Execute(QStringLiteral("DELETE FROM kv_labels"));
        Execute(QStringLiteral("DELETE FROM kv_labelnutrients"));
        Execute(QStringLiteral("INSERT INTO kv_labels (DocID, DocName) VALUES (1, 'Earlier')"));
        Execute(QStringLiteral("INSERT INTO kv_labelnutrients (DocID, NutrientName) VALUES (1, 'Earlier')"));
        const QString mdb = Folder() + QStringLiteral("/Foods labels.MDB");
        QFile::remove(mdb);
        auto earlier = NewDestination();
        earlier->Execute(QStringLiteral("INSERT INTO kv_labels (DocID, DocName) VALUES (1, 'Earlier')"));
        earlier->CloseDB();
        return mdb;
    }

    void Untick(const QString& folderName)
    {
        QListWidget* list = page->FoldersToPublish()->InnerList();
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == folderName)
                page->FoldersToPublish()->SetSelected(static_cast<int16_t>(i), false);
    }

    // From the folders' pane to the ready pane, the tab files' format
    // clicked on the way when asked.
    void ToReadyPane(bool tabFiles)
    {
        Next();
        if (tabFiles)
            QTest::mouseClick(page->OptionTabFiles(), Qt::LeftButton, {}, QPoint(8, page->OptionTabFiles()->height() / 2));
        Next(2);
    }

    // Dairy's tick as another program reads it from the file: -1 while the
    // file's lock is held.
    int DairyTickOnDisk() const
    {
        sqlite3* other = nullptr;
        int tick = -1;
        if (sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            const QByteArray sql = QStringLiteral("SELECT IsPublishedForLabels <> 0 FROM Folders WHERE ID = %1").arg(kDairy).toUtf8();
            if (sqlite3_prepare_v2(other, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
                tick = sqlite3_column_int(stmt, 0);
            sqlite3_finalize(stmt);
        }
        sqlite3_close(other);
        return tick;
    }

    QString Setting(const char* key) { return db->GetUserSetting(QStringLiteral("PLI"), QString::fromLatin1(key), QStringLiteral("<none>")); }

    TestSupport::RecordingLauncher launcher;
};

TEST_F(PublishLabellingInfoWizardTest, WithNothingStoredTheAccessFormatAndDefaultPathsAreChosen)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    Screenshot("PublishLabellingInfoWizard-folders");
    EXPECT_EQ(Pane(), 3);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Publish Labelling Information"));
    EXPECT_TRUE(page->OptionMSAccess()->isChecked());
    EXPECT_FALSE(page->OptionTabFiles()->isChecked());
    EXPECT_TRUE(page->Access2000Btn()->isChecked());
    EXPECT_FALSE(page->Access97Btn()->isChecked());
    EXPECT_EQ(page->DestFileName()->text(), Folder() + QStringLiteral("/Foods labels.MDB"));
    EXPECT_EQ(page->FolderPath()->text(), Folder() + QStringLiteral("/Foods labels"));
    // The folders' flags decide the ticks.
    QListWidget* list = page->FoldersToPublish()->InnerList();
    QStringList ticked;
    for (int i = 0; i < list->count(); ++i)
        if (page->FoldersToPublish()->Selected(static_cast<int16_t>(i)))
            ticked << list->item(i)->text();
    EXPECT_EQ(ticked, (QStringList{QStringLiteral("Bakery"), QStringLiteral("Dairy")}));
    Next();
    Screenshot("PublishLabellingInfoWizard-format");
    Next();
    Screenshot("PublishLabellingInfoWizard-destination");
    Next();
    Screenshot("PublishLabellingInfoWizard-ready");
    EXPECT_EQ(Pane(), 6);
}

TEST_F(PublishLabellingInfoWizardTest, BothFormatsStoredFalseStopsOnTheFormatPane)
{
    db->SaveUserSettingBoolean(QStringLiteral("PLI"), QStringLiteral("LabelPublishingMSAccess"), false);
    db->SaveUserSettingBoolean(QStringLiteral("PLI"), QStringLiteral("LabelPublishingTabFiles"), false);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(page->OptionMSAccess()->isChecked());
    EXPECT_FALSE(page->OptionTabFiles()->isChecked());
    Next(2);
    EXPECT_EQ(Pane(), 4);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Must select export option."));
}

TEST_F(PublishLabellingInfoWizardTest, TheDestinationIsCheckedBeforeTheReadyPane)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    Next(2);
    ASSERT_EQ(Pane(), 5);
    SetText(page->DestFileName(), QStringLiteral("   "));
    Next();
    EXPECT_EQ(Pane(), 5);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Path required."));
    SetText(page->DestFileName(), Folder() + QStringLiteral("/missing/labels.MDB"));
    Next();
    EXPECT_EQ(Pane(), 5);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Folder does not exist."));
    // Tab files: a missing folder whose parent exists is taken; the run
    // makes it.
    QTest::mouseClick(frame->BackCmd(), Qt::LeftButton);
    QTest::mouseClick(page->OptionTabFiles(), Qt::LeftButton, {}, QPoint(8, page->OptionTabFiles()->height() / 2));
    EXPECT_TRUE(page->OptionTabFiles()->isChecked());
    Next();
    const QString tabs = Folder() + QStringLiteral("/new tabs");
    SetText(page->FolderPath(), tabs);
    Screenshot("PublishLabellingInfoWizard-tabfiles");
    Next();
    EXPECT_EQ(Pane(), 6);
    EXPECT_FALSE(QFileInfo::exists(tabs));
    EXPECT_EQ(messages.Count(), 2) << Shown();
    Next();
    EXPECT_EQ(Pane(), 8);
    EXPECT_TRUE(QFileInfo(tabs).isDir());
    EXPECT_TRUE(QFileInfo::exists(tabs + QStringLiteral("/Labels.TAB")));
}

// The destination's Browse... with "*.MDB" typed as the name: the dialog
// shows again filtered by it, the box takes only a real name, and the run
// writes no file named by the pattern.
TEST_F(PublishLabellingInfoWizardTest, APatternTypedInTheDestinationDialogIsNoFileName)
{
    ScriptedFileDialogs dialogs;
    ASSERT_NO_FATAL_FAILURE(Open());
    Next(2);
    ASSERT_EQ(Pane(), 5);
    const QString proposed = page->DestFileName()->text();
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "then a name" : "then Cancel");
        dialogs.Answer(Folder() + QStringLiteral("/*.MDB"));
        dialogs.Answer(named ? Folder() + QStringLiteral("/Chosen labels.MDB") : QString());
        QTest::mouseClick(page->DestFileBrowse(), Qt::LeftButton);
        EXPECT_EQ(dialogs.PendingAnswers(), 0);
        EXPECT_TRUE(dialogs.Last().filter.startsWith(QStringLiteral("*.MDB|*.MDB|Microsoft Access database (*.MDB)|")))
            << dialogs.Last().filter.toStdString();
        EXPECT_EQ(page->DestFileName()->text(), named ? Folder() + QStringLiteral("/Chosen labels.MDB") : proposed);
    }
    Next(2);
    EXPECT_EQ(Pane(), 8);
    EXPECT_TRUE(QFileInfo(Folder() + QStringLiteral("/Chosen labels.MDB")).isFile());
    EXPECT_EQ(QDir(Folder()).entryList({QStringLiteral("*[*?]*")}, QDir::AllEntries | QDir::Hidden), QStringList());
    EXPECT_EQ(messages.Count(), 0) << Shown();
}

TEST_F(PublishLabellingInfoWizardTest, AnExistingDestinationDisablesTheDatabaseVersion)
{
    TestSupport::FakeClock clock;
    ASSERT_NO_FATAL_FAILURE(Open());
    Next(2);
    clock.Advance(1.0);
    page->FileExistsTimer()->FireIfDue();
    EXPECT_TRUE(page->VersionFrame()->isEnabled());
    SetText(page->DestFileName(), path);
    // The check runs 200 ms after the last change.
    EXPECT_TRUE(page->FileExistsTimer()->IsActive());
    clock.Advance(0.199);
    EXPECT_FALSE(page->FileExistsTimer()->FireIfDue());
    EXPECT_TRUE(page->VersionFrame()->isEnabled());
    clock.Advance(0.001);
    EXPECT_TRUE(page->FileExistsTimer()->FireIfDue());
    EXPECT_FALSE(page->VersionFrame()->isEnabled());
    EXPECT_FALSE(page->Access2000Btn()->isEnabled());
    EXPECT_FALSE(page->Access97Btn()->isEnabled());
    EXPECT_FALSE(page->FileExistsTimer()->IsActive());
    SetText(page->DestFileName(), Folder() + QStringLiteral("/New labels.MDB"));
    clock.Advance(0.2);
    EXPECT_TRUE(page->FileExistsTimer()->FireIfDue());
    EXPECT_TRUE(page->VersionFrame()->isEnabled());
    EXPECT_TRUE(page->Access97Btn()->isEnabled());
}

TEST_F(PublishLabellingInfoWizardTest, ShowChangesWithoutLabelTablesSaysTheDatabaseWasNotPublished)
{
    Execute(QStringLiteral("DROP TABLE kv_labels"));
    ASSERT_NO_FATAL_FAILURE(Open());
    QTest::mouseClick(page->CommandShowChanges(), Qt::LeftButton);
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text),
              QStringLiteral("This database has not been published using Kalorvane version 3.02 or later."));
    EXPECT_TRUE(launcher.opened.isEmpty());
}

// The report lies where the user finds it again, one file for the
// database that each comparison writes anew: beside the database, or in
// the program's data folder where the database's folder takes no such file
// (a folder of its name stands there). Nothing is left in the temporary
// folder.
TEST_F(PublishLabellingInfoWizardTest, ShowChangesWritesOneReportWhereTheUserFindsItAgain)
{
    const QString name = QFileInfo(path).completeBaseName() + QStringLiteral(" label changes.TXT");
    struct Case {
        const char* name;
        bool besideTakesNoFile;
        QString folder;
    };
    for (const Case& c : {Case{"beside the database", false, Folder()},
                          Case{"in the data folder", true, GlobalX::GetDataFolder()}}) {
        SCOPED_TRACE(c.name);
        if (c.besideTakesNoFile) {
            QFile::remove(Folder() + QLatin1Char('/') + name);
            ASSERT_TRUE(QDir().mkpath(Folder() + QLatin1Char('/') + name));
        }
        const QStringList temporaryBefore = QDir(GlobalX::GetTempFolder()).entryList(QDir::Files);
        launcher.opened.clear();
        ASSERT_NO_FATAL_FAILURE(Open());
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(page->CommandShowChanges(), Qt::LeftButton);
        const QString report = c.folder + QLatin1Char('/') + name;
        EXPECT_EQ(launcher.opened, (QStringList{report, report}));
        const QList<QByteArray> lines = FileBytes(report).split('\n');
        EXPECT_EQ(lines.first(), QByteArray("LABELLING CHANGES SINCE LAST PUBLISHED\r"));
        // Never published: every document of the marked folders is new.
        EXPECT_TRUE(lines.contains(QByteArray("Cheese scone (Bakery):\r")));
        EXPECT_EQ(QDir(GlobalX::GetTempFolder()).entryList(QDir::Files), temporaryBefore);
        EXPECT_EQ(messages.Count(), 0) << Shown();
        frame.reset();
    }
}

// On a database file as large as those whose reads take long, the
// comparison runs beside the window: the report is the small file's, line
// for line, and the bar is hidden again when it opens.
TEST_F(PublishLabellingInfoWizardTest, ShowChangesOnALargeFileWritesTheSameReport)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    QTest::mouseClick(page->CommandShowChanges(), Qt::LeftButton);
    ASSERT_EQ(launcher.opened.size(), 1);
    const QByteArray small = FileBytes(launcher.opened.first());
    frame.reset();
    launcher.opened.clear();

    db->CloseDB();
    ASSERT_TRUE(TestSupport::PadPastLongFileSize(path));
    ASSERT_GE(QFileInfo(path).size(), WorkBeside::kLongFileBytes);
    ASSERT_TRUE(db->OpenDB2(path));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    QTest::mouseClick(page->CommandShowChanges(), Qt::LeftButton);
    ASSERT_EQ(launcher.opened.size(), 1);
    const QByteArray large = FileBytes(launcher.opened.first());
    // The report names the database it compared, the same file both times;
    // its third line is the time of the run.
    QList<QByteArray> smallLines = small.split('\n');
    QList<QByteArray> largeLines = large.split('\n');
    ASSERT_GT(smallLines.size(), 3);
    ASSERT_EQ(largeLines.size(), smallLines.size());
    EXPECT_TRUE(largeLines.at(2).startsWith("Date: "));
    smallLines.removeAt(2);
    largeLines.removeAt(2);
    EXPECT_EQ(largeLines, smallLines);
    EXPECT_TRUE(largeLines.contains(QByteArray("Cheese scone (Bakery):\r")));
    EXPECT_EQ(messages.Count(), 0) << Shown();
    const auto* bar = frame->findChild<QWidget*>(QStringLiteral("ShowChangesProgressBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isHidden());
}

// A desktop with no program for text files: the report is written whole
// and shown in a window of the program, which says where its file lies; no
// message stands in the way.
TEST_F(PublishLabellingInfoWizardTest, ShowChangesWithoutATextViewerShowsTheReportInAWindow)
{
    launcher.opensFiles = false;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    QTest::mouseClick(page->CommandShowChanges(), Qt::LeftButton);
    ASSERT_EQ(launcher.opened.size(), 1);
    const QString report = launcher.opened.first();
    EXPECT_EQ(FileBytes(report).split('\n').first(), QByteArray("LABELLING CHANGES SINCE LAST PUBLISHED\r"));
    EXPECT_EQ(messages.Count(), 0) << Shown();
    TextReportWindow* shown = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<TextReportWindow*>(window); candidate && candidate->isVisible())
            shown = candidate;
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
    Screenshot("PublishLabellingInfoWizard-changes-window");
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Changes Since Last Published"));
    EXPECT_EQ(shown->PathLabel()->text(), QStringLiteral("Saved in ") + QDir::toNativeSeparators(report));
    const QStringList lines = shown->Text()->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.first(), QStringLiteral("LABELLING CHANGES SINCE LAST PUBLISHED"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Cheese scone (Bakery):")));
    EXPECT_TRUE(shown->Text()->isReadOnly());
    QTest::mouseClick(shown->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(PublishLabellingInfoWizardTest, ARunPublishesStoresTheSettingsAndOffersNoAccess)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    Untick(QStringLiteral("Dairy"));
    Next(4);
    ASSERT_EQ(Pane(), 8);
    Screenshot("PublishLabellingInfoWizard-finished");
    EXPECT_EQ(page->FinishedText()->text(), QStringLiteral("Finished publishing data."));
    EXPECT_TRUE(page->ViewResultsCmd()->isVisible());
    EXPECT_EQ(frame->CurrentState(), Wizard::Finished);
    auto destination = DAODBEngine::OpenDatabase(Folder() + QStringLiteral("/Foods labels.MDB"), false, true, false, true, false);
    ASSERT_TRUE(destination);
    EXPECT_EQ(Column(*destination, QStringLiteral("SELECT * FROM kv_labels ORDER BY DocName"), QStringLiteral("DocName")),
              (QStringList{QStringLiteral("Apple pie"), QStringLiteral("Cheese scone")}));
    destination->CloseDB();
    // The open database keeps the record of what was published.
    EXPECT_EQ(Column(*db->DB(), QStringLiteral("SELECT * FROM kv_labels ORDER BY DocName"), QStringLiteral("DocName")).size(), 2);
    EXPECT_FALSE(db->FolderIsPublishedForLabels(kDairy));
    EXPECT_EQ(Setting("LabelPublishingDestPath"), Folder() + QStringLiteral("/Foods labels.MDB"));
    EXPECT_EQ(Setting("LabelPublishingFolderPath"), Folder() + QStringLiteral("/Foods labels"));
    EXPECT_TRUE(db->GetUserSettingBoolean(QStringLiteral("PLI"), QStringLiteral("LabelPublishingMSAccess"), false));
    EXPECT_FALSE(db->GetUserSettingBoolean(QStringLiteral("PLI"), QStringLiteral("LabelPublishingTabFiles"), true));
    EXPECT_TRUE(db->GetUserSettingBoolean(QStringLiteral("PLI"), QStringLiteral("Access2000"), false));
    EXPECT_FALSE(db->GetUserSettingBoolean(QStringLiteral("PLI"), QStringLiteral("Access97"), true));
    QTest::mouseClick(page->ViewResultsCmd(), Qt::LeftButton);
    ASSERT_EQ(messages.Count(), 1) << Shown();
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("Unable to find Microsoft Access on this computer."));
    EXPECT_TRUE(frame->isVisible());
}

// On a database file as large as those whose reads take long, the count,
// the destination's tables, the run and the settings are made beside the
// window: each format publishes the same rows, records them and stores the
// settings as on a small file.
TEST_F(PublishLabellingInfoWizardTest, OnALargeFileEachFormatPublishesRecordsAndStoresTheSettings)
{
    db->CloseDB();
    ASSERT_TRUE(TestSupport::PadPastLongFileSize(path));
    ASSERT_GE(QFileInfo(path).size(), WorkBeside::kLongFileBytes);
    ASSERT_TRUE(db->OpenDB2(path));
    struct Case {
        const char* format;
        bool tabFiles;
    };
    for (const Case& c : {Case{"access", false}, Case{"tab files", true}}) {
        SCOPED_TRACE(c.format);
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        Untick(QStringLiteral("Dairy"));
        ToReadyPane(c.tabFiles);
        Next();
        ASSERT_EQ(Pane(), 8) << Shown();
        EXPECT_EQ(page->FinishedText()->text(), QStringLiteral("Finished publishing data."));
        const QStringList published{QStringLiteral("Apple pie"), QStringLiteral("Cheese scone")};
        EXPECT_EQ(Column(*db->DB(), QStringLiteral("SELECT * FROM kv_labels ORDER BY DocName"), QStringLiteral("DocName")),
                  published);
        if (c.tabFiles) {
            const QList<QByteArray> lines = FileBytes(Folder() + QStringLiteral("/Foods labels/Labels.TAB")).split('\n');
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QByteArray& l) { return l.contains("Apple pie"); }));
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QByteArray& l) { return l.contains("Cheese scone"); }));
        } else {
            auto destination = DAODBEngine::OpenDatabase(Folder() + QStringLiteral("/Foods labels.MDB"), false, true,
                                                         false, true, false);
            ASSERT_TRUE(destination);
            EXPECT_EQ(Column(*destination, QStringLiteral("SELECT * FROM kv_labels ORDER BY DocName"),
                             QStringLiteral("DocName")),
                      published);
            destination->CloseDB();
        }
        EXPECT_EQ(db->GetUserSettingBoolean(QStringLiteral("PLI"), QStringLiteral("LabelPublishingTabFiles"), !c.tabFiles),
                  c.tabFiles);
        EXPECT_EQ(Setting("LabelPublishingFolderPath"), Folder() + QStringLiteral("/Foods labels"));
        frame.reset();
    }
}

// On such a file the run goes beside the window; an engine error it meets
// there (the record's table refuses its rows: a trigger of another program
// names a table the file lacks) is told by the window once the run has
// ended, naming the engine's error: the label database delivered stays,
// and the record the next change report compares with is as it was.
TEST_F(PublishLabellingInfoWizardTest, OnALargeFileAnEngineErrorOfTheRunIsToldAndLosesNothing)
{
    const QString mdb = EarlierPublication();
    db->CloseDB();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const int made = sqlite3_exec(other, "CREATE TRIGGER kv_refuses BEFORE INSERT ON kv_labels BEGIN "
                                         "INSERT INTO kv_nowhere VALUES (1); END", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(made, SQLITE_OK);
    ASSERT_TRUE(TestSupport::PadPastLongFileSize(path));
    ASSERT_GE(QFileInfo(path).size(), WorkBeside::kLongFileBytes);
    ASSERT_TRUE(db->OpenDB2(path));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    ToReadyPane(false);
    Next();
    ASSERT_EQ(messages.Count(), 1) << Shown();
    const QString shown = TestSupport::Unwrapped(messages.Last().text);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Labelling information was published to: ") + mdb))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Updating the current database ") + path + QStringLiteral(" failed: ")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("'kv_nowhere'"))) << shown.toStdString();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(Column(*db->DB(), QStringLiteral("SELECT * FROM kv_labels"), QStringLiteral("DocName")),
              QStringList{QStringLiteral("Earlier")});
    auto destination = DAODBEngine::OpenDatabase(mdb, false, true, false, true, false);
    ASSERT_TRUE(destination);
    EXPECT_EQ(Column(*destination, QStringLiteral("SELECT * FROM kv_labels ORDER BY DocName"), QStringLiteral("DocName")),
              (QStringList{QStringLiteral("Apple pie"), QStringLiteral("Cheese scone"), QStringLiteral("Milk")}));
    destination->CloseDB();
}

// The first run of a session on such a file, in each format: the read of
// the whole file that its first write (the folders' ticks) makes goes
// beside the window, so a repaint asked for as Next is clicked is made
// before the tick is stored: what another program reads in the file tells
// whether the write had come.
TEST_F(PublishLabellingInfoWizardTest, OnALargeFileTheFirstRunOfASessionPaintsBeforeItsFirstWrite)
{
    struct Case {
        const char* format;
        bool tabFiles;
    };
    db->CloseDB();
    ASSERT_TRUE(TestSupport::PadPastLongFileSize(path));
    ASSERT_GE(QFileInfo(path).size(), WorkBeside::kLongFileBytes);
    for (const Case& c : {Case{"access", false}, Case{"tab files", true}}) {
        SCOPED_TRACE(c.format);
        ASSERT_TRUE(db->OpenDB2(path));
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        // Dairy is ticked in the file at each case's start.
        QListWidget* list = page->FoldersToPublish()->InnerList();
        for (int i = 0; i < list->count(); ++i)
            page->FoldersToPublish()->SetSelected(static_cast<int16_t>(i), list->item(i)->text() != QLatin1String("Dairy"));
        ToReadyPane(c.tabFiles);
        ASSERT_EQ(Pane(), 6);
        // As the window system asks when another window moves over it.
        bool paintedBeforeTheWrite = false;
        QString words;
        bool barShown = false;
        QMetaObject::invokeMethod(frame.get(), [&] {
            paintedBeforeTheWrite = DairyTickOnDisk() == 1;
            words = page->findChild<QLineEdit*>(QStringLiteral("Msg"))->text();
            barShown = page->findChild<QWidget*>(QStringLiteral("Progress"))->isVisible();
            frame->repaint();
        }, Qt::QueuedConnection);
        Next();
        ASSERT_EQ(Pane(), 8) << Shown();
        EXPECT_TRUE(paintedBeforeTheWrite);
        EXPECT_EQ(words, QStringLiteral("Checking the database...")) << "the check's words from the click";
        EXPECT_TRUE(barShown);
        EXPECT_EQ(DairyTickOnDisk(), 0);
        frame.reset();
        db->SetFolderIsPublishedForLabels(kDairy, true);
        db->CloseDB();
    }
}

// Stop pressed while the first run of a session checks a large file ends
// the run before anything is written (the check itself is asked at each of
// its ticks, MyDatabaseTest holds what a stopped one answers): the file's
// record and the folders' flags are as they were, and the message says so.
TEST_F(PublishLabellingInfoWizardTest, StopDuringTheCheckOfALargeFileWritesNothing)
{
    EarlierPublication();
    db->CloseDB();
    ASSERT_TRUE(TestSupport::PadPastLongFileSize(path));
    ASSERT_TRUE(db->OpenDB2(path));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    Untick(QStringLiteral("Dairy"));
    ToReadyPane(true);
    ASSERT_EQ(Pane(), 6);
    ASSERT_TRUE(db->DB()->ChecksBeforeWrites());
    const QByteArray before = FileBytes(path);
    // Pressed as the check begins, the window taking clicks meanwhile.
    QMetaObject::invokeMethod(frame.get(), [this] { QTest::mouseClick(frame->CancelCmd(), Qt::LeftButton); },
                              Qt::QueuedConnection);
    frame->IsCancel();
    Next();
    EXPECT_FALSE(frame->isVisible());
    ASSERT_EQ(messages.Count(), 1) << Shown();
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).startsWith(QStringLiteral("Publishing was stopped.")));
    EXPECT_TRUE(TestSupport::Unwrapped(messages.Last().text).contains(LabellingDialogs::EarlierPublicationStands()));
    frame.reset();
    EXPECT_EQ(FileBytes(path), before) << "nothing written";
    EXPECT_TRUE(db->FolderIsPublishedForLabels(kDairy));
}

TEST_F(PublishLabellingInfoWizardTest, StopDuringTheRunClosesTheFrameAndStoresNoSetting)
{
    TestSupport::FakeClock clock;
    ASSERT_NO_FATAL_FAILURE(Open());
    Next(3);
    ASSERT_EQ(Pane(), 6);
    frame->IsCancel();
    clock.Advance(1.0);
    QTimer::singleShot(0, frame.get(), [this] {
        Screenshot("PublishLabellingInfoWizard-progress");
        QTest::mouseClick(frame->CancelCmd(), Qt::LeftButton);
    });
    Next();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(frame->CurrentState(), Wizard::CloseNextDisabled);
    EXPECT_EQ(Setting("LabelPublishingDestPath"), QStringLiteral("<none>"));
}

// One run writes the destination and the open database's record of the
// publication: Stop once a document is written leaves both, and the tab
// files, as an earlier publication left them.
TEST_F(PublishLabellingInfoWizardTest, StopDuringTheRunLeavesTheDestinationTheFilesAndTheRecordAsTheyWere)
{
    struct Case {
        const char* format;
        bool tabFiles;
    };
    for (const Case& c : {Case{"access", false}, Case{"tab files", true}}) {
        SCOPED_TRACE(c.format);
        const QString mdb = EarlierPublication();
        const QString tabs = Folder() + QStringLiteral("/Foods labels");
        ASSERT_TRUE(QDir().mkpath(tabs));
        for (const QString& name : {QStringLiteral("Labels.TAB"), QStringLiteral("LabelNutrients.TAB")}) {
            QFile file(tabs + QLatin1Char('/') + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("earlier\r\n");
        }
        TestSupport::FakeClock clock;
        ASSERT_TRUE(db->FolderIsPublishedForLabels(kDairy));
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        // Dairy unticked for this run: its flag in the file stays as it was.
        Untick(QStringLiteral("Dairy"));
        ToReadyPane(c.tabFiles);
        ASSERT_EQ(Pane(), 6);
        // Stop is pressed once the bar has moved past the first document.
        auto* bar = page->findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
        ASSERT_NE(bar, nullptr);
        bool stopped = false;
        EventWatch watch(bar, QEvent::Paint, [&] {
            if (stopped || bar->value() < 1)
                return;
            stopped = true;
            clock.Advance(1.0);
            QTimer::singleShot(0, frame.get(), [this] { QTest::mouseClick(frame->CancelCmd(), Qt::LeftButton); });
        });
        frame->IsCancel();
        Next();
        EXPECT_TRUE(stopped);
        EXPECT_FALSE(frame->isVisible());
        EXPECT_EQ(Column(*db->DB(), QStringLiteral("SELECT * FROM kv_labels"), QStringLiteral("DocName")),
                  QStringList{QStringLiteral("Earlier")});
        EXPECT_EQ(Column(*db->DB(), QStringLiteral("SELECT * FROM kv_labelnutrients"), QStringLiteral("NutrientName")),
                  QStringList{QStringLiteral("Earlier")});
        auto destination = DAODBEngine::OpenDatabase(mdb, false, true, false, true, false);
        ASSERT_TRUE(destination);
        EXPECT_EQ(Column(*destination, QStringLiteral("SELECT * FROM kv_labels"), QStringLiteral("DocName")),
                  QStringList{QStringLiteral("Earlier")});
        destination->CloseDB();
        EXPECT_EQ(FileBytes(tabs + QStringLiteral("/Labels.TAB")), QByteArray("earlier\r\n"));
        EXPECT_EQ(FileBytes(tabs + QStringLiteral("/LabelNutrients.TAB")), QByteArray("earlier\r\n"));
        EXPECT_EQ(Setting("LabelPublishingDestPath"), QStringLiteral("<none>"));
        EXPECT_TRUE(db->FolderIsPublishedForLabels(kDairy)) << "the folders' flags as they were";
        EXPECT_TRUE(db->FolderIsPublishedForLabels(kBakery));
        frame.reset();
    }
}

// While the run reads and publishes, the open database is in no
// transaction of the run's: another program reads it at any document (the
// run's transaction, which spans the label database alone, would hold it
// whole), and the record is copied in at the end, in both formats.
TEST_F(PublishLabellingInfoWizardTest, TheRunHoldsNoTransactionOnTheOpenDatabase)
{
    for (const bool tabFiles : {false, true}) {
        SCOPED_TRACE(tabFiles ? "tab files" : "access");
        EarlierPublication();
        ASSERT_NO_FATAL_FAILURE(Open());
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        std::vector<int> answers;
        std::vector<int> outside;
        page->SetLabelObserver([&] {
            answers.push_back(sqlite3_exec(other, "SELECT count(*) FROM Folders", nullptr, nullptr, nullptr));
            outside.push_back(sqlite3_get_autocommit(db->DB()->ThisDAODatabase()));
        });
        ToReadyPane(tabFiles);
        ASSERT_EQ(Pane(), 6);
        Next();
        ASSERT_EQ(Pane(), 8) << Shown();
        sqlite3_close(other);
        EXPECT_EQ(page->FinishedText()->text(), QStringLiteral("Finished publishing data."));
        ASSERT_FALSE(answers.empty());
        EXPECT_EQ(answers, std::vector<int>(answers.size(), SQLITE_OK));
        EXPECT_EQ(outside, std::vector<int>(outside.size(), 1));
        const QStringList record =
            Column(*db->DB(), QStringLiteral("SELECT * FROM kv_labels ORDER BY DocName"), QStringLiteral("DocName"));
        EXPECT_EQ(record, (QStringList{QStringLiteral("Apple pie"), QStringLiteral("Cheese scone"), QStringLiteral("Milk")}));
        frame.reset();
    }
}

// The bar fills as documents are done, and its line names the document.
TEST_F(PublishLabellingInfoWizardTest, TheProgressBarFillsByDocumentsDoneAndNamesTheDocument)
{
    TestSupport::FakeClock clock;
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    Next(3);
    ASSERT_EQ(Pane(), 6);
    auto* bar = page->findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    auto* progress = page->findChild<ProgressBarEx*>(QStringLiteral("Progress"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(progress, nullptr);
    struct Seen {
        int value;
        int height;
        QString status;
    };
    std::vector<Seen> seen;
    bool shot = false;
    EventWatch watch(bar, QEvent::Paint, [&] {
        // A second passes between documents, so the line is renewed each time.
        clock.Advance(1.1);
        seen.push_back({bar->value(), bar->height(), progress->StatusText()});
        if (bar->value() == 1 && !shot) {
            shot = true;
            QTimer::singleShot(0, frame.get(), [this] { Screenshot("PublishLabellingInfoWizard-progress-filled"); });
        }
    });
    Next();
    ASSERT_EQ(Pane(), 8);
    // Three product documents, in name order: Apple pie, Cheese scone, Milk.
    EXPECT_EQ(bar->maximum(), 3);
    std::vector<int> values;
    QStringList statuses;
    for (const Seen& s : seen) {
        EXPECT_GE(s.height, 10) << "the bar has room to fill";
        if (values.empty() || values.back() != s.value)
            values.push_back(s.value);
        if (!s.status.isEmpty() && !statuses.contains(s.status))
            statuses << s.status;
    }
    // Emptied again once the run is done.
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3, 0})) << statuses.join(QStringLiteral(" | ")).toStdString();
    // The estimate goes by the pace of the documents after the first.
    for (const char* start : {"33% Apple pie.", "67% Cheese scone. (", "100% Milk."})
        EXPECT_TRUE(std::any_of(statuses.begin(), statuses.end(),
                                [start](const QString& s) { return s.startsWith(QLatin1String(start)); }))
            << start << ": " << statuses.join(QStringLiteral(" | ")).toStdString();
}

// The calculation of the documents a large run sums first, each taking its
// time on the fake clock before the database's own calculation; the labels
// that follow read the sums it kept, so it takes no time of its own once
// they begin (a label's time is its own).
class TimedCalculation : public DocumentCalculation {
public:
    TimedCalculation(TestSupport::FakeClock& clock, const double& seconds)
        : m_inner(DocumentCalculation::Instance()), m_clock(clock), m_seconds(seconds)
    {
        DocumentCalculation::SetInstance(this);
    }
    ~TimedCalculation() override { DocumentCalculation::SetInstance(nullptr); }
    TimedCalculation(const TimedCalculation&) = delete;
    TimedCalculation& operator=(const TimedCalculation&) = delete;

    void Calculate(DBClass& db, const CompositionRef& c, const QString& docKey, int16_t& errorCode) override
    {
        m_clock.Advance(m_seconds);
        m_inner.Calculate(db, c, docKey, errorCode);
    }

private:
    DocumentCalculation& m_inner;
    TestSupport::FakeClock& m_clock;
    const double& m_seconds;
};

// A run of a thousand products, which sums every document first and then
// labels each, with the clock advanced by each as a run of 5,000 recipes
// over 100,000 foods takes them (4 s for the sums, 4 s for the labels),
// twenty times over so that the estimate, renewed once a second, is renewed
// often: the line beneath the bar says how long is left within half of the
// time truly left at 20, 40, 60 and 80 % of the bar, and from its first
// estimate on (to the last two seconds, which whole seconds cannot tell
// within half).
TEST_F(PublishLabellingInfoWizardTest, TheEstimateOfALargeRunIsWithinHalfOfTheTimeLeftAsTheBarFills)
{
    for (int32_t id = 5000; id < 5997; ++id)
        Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon) "
                               "VALUES (?, ?, ?, 1, 1, 1)"),
                {id, QStringLiteral("Scone %1").arg(id), kBakery});
    constexpr double kEach = 20.0 * 4.0 / 5000;
    double sumTime = kEach;
    TestSupport::FakeClock clock;
    TimedCalculation calculation(clock, sumTime);
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    page->SetLabelObserver([&clock, &sumTime] {
        sumTime = 0;
        clock.Advance(kEach);
    });
    Next(3);
    ASSERT_EQ(Pane(), 6);
    auto* bar = page->findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    auto* status = page->findChild<QLabel*>(QStringLiteral("Status"));
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(status, nullptr);
    std::vector<TestSupport::ShownEstimate> shown;
    QObject::connect(bar, &QProgressBar::valueChanged, page, [&](int value) {
        if (value > 0)
            shown.push_back({double(value) / bar->maximum(), status->text(), clock.Now()});
    });
    Next();
    ASSERT_EQ(Pane(), 8);
    EXPECT_EQ(bar->maximum(), 2000) << "the sums, then the labels";
    const double end = clock.Now();
    TestSupport::ExpectEstimatesWithinHalf(shown, end);
}

TEST_F(PublishLabellingInfoWizardTest, ADestinationHeldElsewhereIsAskedForUntilTheUserGivesUp)
{
    const QString destination = Folder() + QStringLiteral("/Foods labels.MDB");
    NewDestination()->CloseDB();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(destination.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_NO_FATAL_FAILURE(Open());
    Untick(QStringLiteral("Dairy"));
    messages.Answer(GlobalX::MsgResult::Yes);
    messages.Answer(GlobalX::MsgResult::No);
    Next(4);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(messages.Count(), 2);
    for (const auto& shown : messages.Messages()) {
        EXPECT_EQ(TestSupport::Unwrapped(shown.mainInstruction),
                  QStringLiteral("Unable to open database: The database ") + destination +
                      QStringLiteral(" is in use by another program: close it there and try again."));
        EXPECT_EQ(shown.explanation, QStringLiteral("Try again?"));
    }
    EXPECT_EQ(Pane(), 8);
    EXPECT_EQ(page->FinishedText()->text(), QStringLiteral("Labelling information was not published."));
    EXPECT_FALSE(page->ViewResultsCmd()->isVisible());
    EXPECT_TRUE(db->FolderIsPublishedForLabels(kDairy)) << "nothing published: the folders' flags as they were";
    EXPECT_EQ(Setting("LabelPublishingDestPath"), QStringLiteral("<none>"));
}

// A label database that is no database of ours (an Access file of another
// program, a text file) or a damaged one: the run says so in the sentence
// the window's open uses, once and with no question (no second try mends
// it), publishes nothing and leaves the file's bytes as they were.
TEST_F(PublishLabellingInfoWizardTest, AForeignOrDamagedDestinationIsToldInTheWindowsSentenceWithNoQuestion)
{
    const QString destination = Folder() + QStringLiteral("/Foods labels.MDB");
    const struct {
        const char* kind;
        std::function<void()> make;
        QString told;
    } cases[] = {
        {"an Access file of another program",
         [&] {
             ASSERT_TRUE(QFile::copy(QStringLiteral(KV_SOURCE_DIR "/tests/db/DateTestDatabase.mdb"), destination));
         },
         QStringLiteral("The file ") + destination + QStringLiteral(" is not a Kalorvane database.")},
        {"a text file",
         [&] {
             QFile file(destination);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("DocID,DocName\r\n1,Earlier\r\n");
         },
         QStringLiteral("The file ") + destination + QStringLiteral(" is not a Kalorvane database.")},
        {"a damaged label database",
         [&] {
             NewDestination()->CloseDB();
             TestSupport::DamageFirstPage(destination, QStringLiteral("kv_labels"));
         },
         QStringLiteral("The database ") + destination + QStringLiteral(" is damaged: part of the file cannot be read.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QFile::remove(destination);
        ASSERT_NO_FATAL_FAILURE(c.make());
        QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = FileBytes(destination);
        messages.Clear();
        messages.SetDefaultAnswer(GlobalX::MsgResult::Yes);
        ASSERT_NO_FATAL_FAILURE(Open());
        Untick(QStringLiteral("Dairy"));
        Next(4);
        ASSERT_EQ(messages.Count(), 1) << Shown();
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
                  QStringLiteral("Unable to open database: ") + c.told);
        EXPECT_EQ(messages.Last().explanation, QString()) << "nothing is asked";
        EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Critical);
        EXPECT_EQ(page->FinishedText()->text(), QStringLiteral("Labelling information was not published."));
        EXPECT_TRUE(db->FolderIsPublishedForLabels(kDairy)) << "nothing published: the folders' flags as they were";
        EXPECT_EQ(FileBytes(destination), before);
        frame.reset();
    }
}

// The ticks the list shows are the folders' stored flags, again after a
// page closed with other ticks; a click on a tick's box clears it on screen.
TEST_F(PublishLabellingInfoWizardTest, TheTicksShownAreTheStoredFlagsAndAClickTogglesWhatIsShown)
{
    for (int opening = 1; opening <= 2; ++opening) {
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        QListWidget* list = page->FoldersToPublish()->InnerList();
        ASSERT_EQ(list->count(), 4);
        for (int i = 0; i < list->count(); ++i) {
            const bool stored = db->FolderIsPublishedForLabels(page->FoldersToPublish()->ItemData(static_cast<int16_t>(i)).toInt());
            EXPECT_EQ(list->item(i)->checkState() == Qt::Checked, stored) << list->item(i)->text().toStdString() << " " << opening;
        }
        // Bakery's tick, clicked: the box shows it gone and the run would take it so.
        QListWidgetItem* bakery = list->findItems(QStringLiteral("Bakery"), Qt::MatchExactly).value(0);
        ASSERT_NE(bakery, nullptr);
        ASSERT_EQ(bakery->checkState(), Qt::Checked);
        const QRect rect = list->visualItemRect(bakery);
        const int box = list->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + 3 + box / 2, rect.center().y()));
        EXPECT_EQ(bakery->checkState(), Qt::Unchecked) << opening;
        EXPECT_FALSE(page->FoldersToPublish()->Selected(static_cast<int16_t>(list->row(bakery))));
        Screenshot("PublishLabellingInfoWizard-ticks");
        // Closed before a run, the page leaves the flags as they were.
        frame.reset();
        EXPECT_TRUE(db->FolderIsPublishedForLabels(kBakery));
    }
}

// A run that publishes nothing writes nothing: the earlier destination, tab
// files and record stay as they were, and no folder is made.
TEST_F(PublishLabellingInfoWizardTest, ARunThatPublishesNothingWritesNothingAndSaysSo)
{
    struct Case {
        const char* name;
        bool tabFiles;
        // A folder ticked that holds no product, or none at all.
        bool emptyFolderTicked;
        bool earlierFiles;
    };
    const Case cases[] = {
        {"access, a folder without products", false, true, false},
        {"tab files, a folder without products", true, true, true},
        {"tab files, a folder without products, no earlier files", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString mdb = EarlierPublication();
        const QByteArray mdbBefore = FileBytes(mdb);
        const QString tabs = Folder() + QStringLiteral("/Foods labels");
        QDir(tabs).removeRecursively();
        if (c.earlierFiles) {
            ASSERT_TRUE(QDir().mkpath(tabs));
            QFile file(tabs + QStringLiteral("/Labels.TAB"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("earlier\r\n");
        }
        ASSERT_NO_FATAL_FAILURE(Open());
        QListWidget* list = page->FoldersToPublish()->InnerList();
        for (int i = 0; i < list->count(); ++i)
            page->FoldersToPublish()->SetSelected(static_cast<int16_t>(i),
                                                  c.emptyFolderTicked && list->item(i)->text() == QStringLiteral("Database"));
        Next();
        QRadioButton* format = c.tabFiles ? page->OptionTabFiles() : page->OptionMSAccess();
        QTest::mouseClick(format, Qt::LeftButton, {}, QPoint(8, format->height() / 2));
        ASSERT_TRUE(format->isChecked());
        Next(3);
        ASSERT_EQ(Pane(), 8);
        EXPECT_EQ(page->FinishedText()->text(), LabellingDialogs::NothingPublished(c.emptyFolderTicked));
        EXPECT_TRUE(page->FinishedText()->text().startsWith(QStringLiteral("Nothing was published")));
        EXPECT_FALSE(page->ViewResultsCmd()->isVisible()) << "nothing written, nothing to view";
        EXPECT_FALSE(db->FolderIsPublishedForLabels(kBakery));
        EXPECT_FALSE(db->FolderIsPublishedForLabels(kDairy));
        EXPECT_EQ(FileBytes(mdb), mdbBefore);
        EXPECT_EQ(Column(*db->DB(), QStringLiteral("SELECT * FROM kv_labels"), QStringLiteral("DocName")),
                  QStringList{QStringLiteral("Earlier")});
        EXPECT_EQ(Column(*db->DB(), QStringLiteral("SELECT * FROM kv_labelnutrients"), QStringLiteral("NutrientName")),
                  QStringList{QStringLiteral("Earlier")});
        if (c.earlierFiles) {
            EXPECT_EQ(FileBytes(tabs + QStringLiteral("/Labels.TAB")), QByteArray("earlier\r\n"));
            EXPECT_FALSE(QFileInfo::exists(tabs + QStringLiteral("/LabelNutrients.TAB")));
        } else {
            EXPECT_FALSE(QFileInfo::exists(tabs)) << "no folder is made";
        }
        frame.reset();
        // The next page starts from ticks of its own.
        db->SetFolderIsPublishedForLabels(kBakery, true);
        db->SetFolderIsPublishedForLabels(kDairy, true);
    }
}

// With no folder ticked, Next on the folders says at once that there is
// nothing to publish (no check of the file, no read of its documents) and
// the wizard stays there: it never shows "ready to publish" with nothing to
// publish, and the database, the earlier publication and the flags stay as
// they were. Ticking a folder then lets it go on.
TEST_F(PublishLabellingInfoWizardTest, WithNoFolderTickedNextSaysAtOnceThatThereIsNothingToPublish)
{
    const QString mdb = EarlierPublication();
    const QByteArray mdbBefore = FileBytes(mdb);
    const QByteArray before = FileBytes(path);
    ASSERT_NO_FATAL_FAILURE(Open());
    QListWidget* list = page->FoldersToPublish()->InnerList();
    for (int i = 0; i < list->count(); ++i)
        page->FoldersToPublish()->SetSelected(static_cast<int16_t>(i), false);
    Next();
    EXPECT_EQ(Pane(), 3);
    ASSERT_EQ(messages.Count(), 1) << Shown();
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), LabellingDialogs::NoFolderTicked());
    EXPECT_TRUE(messages.Last().text.startsWith(QStringLiteral("Nothing to publish")));
    EXPECT_TRUE(db->FolderIsPublishedForLabels(kBakery));
    EXPECT_TRUE(db->FolderIsPublishedForLabels(kDairy));
    EXPECT_EQ(FileBytes(mdb), mdbBefore);
    EXPECT_EQ(FileBytes(path), before) << "nothing written";
    page->FoldersToPublish()->SetSelected(0, true);
    Next();
    EXPECT_EQ(Pane(), 4);
    EXPECT_EQ(messages.Count(), 1);
}

// The publication is in place when the open database's record of it is
// refused, to tab files and to a label database alike: the last pane names
// what was published and the step, the publication stays (the label
// database's rows committed before the record's were rolled back) and the
// record is as it was.
TEST_F(PublishLabellingInfoWizardTest, ARefusedRecordAfterThePublicationWasWrittenNamesItAndTheStep)
{
    struct Case {
        const char* format;
        bool tabFiles;
    };
    db->CreateLabelInfoTables(*db->DB(), false);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "INSERT INTO kv_labels (DocID, DocName) VALUES (1, 'Earlier');"
                           "CREATE TRIGGER refuse BEFORE INSERT ON kv_labels BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    for (const Case& c : {Case{"tab files", true}, Case{"access", false}}) {
        SCOPED_TRACE(c.format);
        messages.Clear();
        const QString tabs = Folder() + QStringLiteral("/Foods labels");
        const QString mdb = Folder() + QStringLiteral("/Foods labels.MDB");
        ASSERT_NO_FATAL_FAILURE(Open());
        ToReadyPane(c.tabFiles);
        Next();
        ASSERT_EQ(Pane(), 8);
        Screenshot(c.tabFiles ? "PublishLabellingInfoWizard-partly" : "PublishLabellingInfoWizard-partly-access");
        const QString published = c.tabFiles ? tabs + QStringLiteral("/Labels.TAB\n") + tabs +
                                                   QStringLiteral("/LabelNutrients.TAB\n")
                                             : mdb + QStringLiteral("\n");
        const QString text = page->FinishedText()->text();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Labelling information was published to:\n") + published +
                                    QStringLiteral("\nUpdating the current database ") + path +
                                    QStringLiteral(" failed: ")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("refused"))) << text.toStdString();
        EXPECT_TRUE(page->Published());
        ASSERT_EQ(messages.Count(), 1) << Shown();
        // The message shows the page's paragraphs, each apart.
        const QString shown = TestSupport::Unwrapped(messages.Last().text).simplified();
        for (const QString& paragraph : text.split(QStringLiteral("\n\n")))
            EXPECT_TRUE(shown.contains(paragraph.simplified())) << paragraph.toStdString() << "\n" << Shown();
        EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("\r\n\r\nUpdating the current database "))) << Shown();
        if (c.tabFiles) {
            EXPECT_EQ(FileBytes(tabs + QStringLiteral("/Labels.TAB")).count('\n'), 4);
        } else {
            auto destination = DAODBEngine::OpenDatabase(mdb, false, true, false, true, false);
            ASSERT_TRUE(destination);
            EXPECT_EQ(Column(*destination, QStringLiteral("SELECT * FROM kv_labels ORDER BY DocName"), QStringLiteral("DocName")),
                      (QStringList{QStringLiteral("Apple pie"), QStringLiteral("Cheese scone"), QStringLiteral("Milk")}));
            destination->CloseDB();
        }
        EXPECT_EQ(Column(*db->DB(), QStringLiteral("SELECT * FROM kv_labels"), QStringLiteral("DocName")),
                  QStringList{QStringLiteral("Earlier")});
        frame.reset();
    }
}

}  // namespace
}  // namespace LabelPublishingTest
