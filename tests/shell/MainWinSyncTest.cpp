// The main window's synchronisation: the menu of a database linked to an
// outside system, the synchronisation that follows opening it, the stored
// automatic update, and the Sync commands of a server database.

#include "shell/MainWin.h"

#include "RecordingLink.h"

#include "ShellTestIds.h"
#include "controls/DBCC.h"
#include "controls/DBCCToolOpeners.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "data/DBClass.h"
#include "data/DatabaseDialogs.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "dbtools/SaveToWebDlg.h"
#include "documents/KalorvaneCC1.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ModalWindows.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QMenu>

namespace {

// Section and key of the stored automatic update setting. The tests write it directly and read it
// back to see what the menu's toggle stored.
const QString kGeneral = QStringLiteral("General");
const QString kAutoSynchronise = QStringLiteral("AutoSynchronise");
// The message the server commands end with on a plain file database. Meeting it shows that a
// command got past its own questions and dialogs and reached the database.
const QString kNoWebDatabases = QStringLiteral("Web databases are not available in this version of Kalorvane.");

// Fixture that opens a real main window on a copied template database while its recorders collect
// the messages shown and the synchronisations asked for. A test normally builds a database with
// DatabaseBeside, opens it with Start, triggers menu commands by key and then reads the recorders.
class MainWinSyncTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // The path is process-wide state, so TearDown empties it again.
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
    }
    void TearDown() override
    {
        // The window goes first, while the definitions path it was opened with is still set.
        Close();
        NutrientDefinitions::SetPath(QString());
        Server::Instance().Refresh();
        TestSupport::ResetRuntime();
    }

    // A food database with the document "Apple pie", alone in its folder
    // with these files beside it.
    static QString DatabaseBeside(const QStringList& files)
    {
        // The callback fills the copy before any window opens it. The document gets the fixed
        // number kApplePie, so tests can open it or look it up without a query.
        const QString path = TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("mainwinsync"), [](MyDatabase& d) {
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                     "VALUES (?, 'Apple pie', 1, 2, 1)"),
                      QVariantList{ShellTestIds::kApplePie});
        });
        for (const QString& file : files) {
            // The marker is an empty file: opening it for writing creates it, and it closes at the
            // end of each pass. Its name alone decides which link is recognised, so KHDATA.MDB
            // beside the database leads to the KitchenHand menu.
            QFile marker(QFileInfo(path).absolutePath() + QLatin1Char('/') + file);
            // EXPECT and not ASSERT, because a fatal assertion can only stand in a function
            // returning void.
            EXPECT_TRUE(marker.open(QIODevice::WriteOnly)) << file.toStdString();
        }
        return path;
    }
    // A new main window, initialised on the database as at start-up.
    void Start(const QString& path)
    {
        // Closing first lets a test call Start repeatedly, as the table of link cases does, with
        // one window alive at a time.
        Close();
        window = std::make_unique<MainWin>();
        window->Init(path);
        ASSERT_EQ(window->DB()->databasepath(), path);
    }
    void Close()
    {
        // The database path is cleared while the window still exists, and only then is the window
        // destroyed. Without a window nothing happens, so a test may close early and TearDown can
        // still call this.
        if (window)
            window->DB()->Setdatabasepath(QString());
        window.reset();
    }

    // The key must name an existing command, since Trigger and IsShown use the result without a
    // null check.
    QAction* Item(const char* key) const { return window->Command(QString::fromLatin1(key)); }
    void Trigger(const char* key) const { Item(key)->trigger(); }
    QMenu* SynchroniseMenu() const { return window->Menu(QStringLiteral("SynchroniseMenu")); }
    // This reads the action's own visible flag, so it answers even though most tests never show
    // the window.
    bool IsShown(const char* key) const { return Item(key)->isVisible(); }
    // The last message as the user reads it: the box wraps long lines with
    // lone line breaks and puts the caller's own breaks on one line.
    QString LastMessage() const
    {
        // The replacement works on a copy, so the recorded message keeps its line breaks. A break
        // between two words becomes one space, which lets the tests compare against a single-line
        // text.
        return QString(messages.Last().mainInstruction).replace(QLatin1Char('\r'), QLatin1Char(' '));
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    // Holds one entry per synchronisation, in order: true for a full update, false for the
    // ordinary one that opening or Update Now runs.
    RecordingLink link;
    // Declared last and therefore destroyed first, before the recorders above it.
    std::unique_ptr<MainWin> window;
};

TEST_F(MainWinSyncTest, AKitchenHandDatabaseIsSynchronisedOnceRightAfterOpening)
{
    // No "AutoSynchronise" setting: the automatic update is on.
    const QString path = DatabaseBeside({QStringLiteral("KHDATA.MDB")});
    // Two separate routes to an open database. The second never calls Init, so synchronising in
    // only one of them would fail under that route's name.
    const std::pair<const char*, std::function<void()>> openings[] = {
        {"Init at start-up", [&] { Start(path); }},
        {"OpenDatabaseFile from the File menu",
         [&] {
             Close();
             window = std::make_unique<MainWin>();
             window->OpenDatabaseFile(path);
         }},
    };
    for (const auto& [name, open] : openings) {
        // Emptied for each route, so the single entry expected below belongs to this opening and a
        // second synchronisation would show.
        link.synchronisations.clear();
        open();
        EXPECT_EQ(link.synchronisations, QList<bool>{false}) << name;
        EXPECT_EQ(SynchroniseMenu()->title(), QStringLiteral("&Synchronise with KitchenHand")) << name;
        EXPECT_TRUE(SynchroniseMenu()->menuAction()->isVisible()) << name;
        EXPECT_TRUE(IsShown("SynchroniseUpdateNowCmd")) << name;
        EXPECT_TRUE(IsShown("SynchroniseUpdateAllCmd")) << name;
        EXPECT_TRUE(IsShown("SynchroniseAutoToggle")) << name;
        EXPECT_TRUE(Item("SynchroniseAutoToggle")->isChecked()) << name;
        // SyncMenu, for server databases, is a different menu from SynchroniseMenu, for linked
        // ones. A linked file database shows only the latter.
        EXPECT_FALSE(window->Menu(QStringLiteral("SyncMenu"))->menuAction()->isVisible()) << name << ": a file database";
    }
    EXPECT_EQ(messages.Count(), 0);
    window->show();
    TestSupport::SaveScreenshot(window.get(), QStringLiteral("MainWinSynchroniseWithKitchenHand"));
}

TEST_F(MainWinSyncTest, WhatTheLinkAllowsDecidesTheMenuAndTheSynchronisationOnOpening)
{
    // One row per situation. The last field is both the number of synchronisations on opening, 0
    // or 1, and, where the menu shows, whether the toggle must be ticked.
    struct Case {
        const char* name;
        QStringList files;
        const char* autoSynchronise;  // the stored setting; null for none
        bool menu;
        const char* title;
        bool automaticItems;
        int synchronisedOnOpening;
    };
    // The order of the rows matters because the settings last for the whole test. The first two
    // run with nothing stored, which counts as on, and still must not synchronise. The last runs
    // with "True" left from the row before it, so its 0 comes from the absent marker and not from
    // the setting.
    const Case cases[] = {
        {"B-Pix's marker alone", {"BPix.MDB"}, nullptr, true, "&Synchronise with B-Pix", false, 0},
        {"CaterWare", {"Caterd97.MDB"}, nullptr, true, "&Synchronise with CaterWare", false, 0},
        {"KitchenHand with the automatic update off", {"KHDATA.MDB"}, "False", true,
         "&Synchronise with KitchenHand", true, 0},
        {"KitchenHand with the automatic update on", {"KHDATA.MDB"}, "True", true,
         "&Synchronise with KitchenHand", true, 1},
        {"no marker", {}, nullptr, false, "", false, 0},
    };
    for (const Case& c : cases) {
        if (c.autoSynchronise)
            Win32API::SaveSetting(kGeneral, kAutoSynchronise, QString::fromLatin1(c.autoSynchronise));
        link.synchronisations.clear();
        Start(DatabaseBeside(c.files));
        EXPECT_EQ(link.synchronisations.size(), c.synchronisedOnOpening) << c.name;
        EXPECT_EQ(SynchroniseMenu()->menuAction()->isVisible(), c.menu) << c.name;
        EXPECT_EQ(IsShown("SynchroniseSep"), c.menu) << c.name;
        EXPECT_EQ(IsShown("MapIngredientsCmd"), c.menu) << c.name;
        // Without a menu its title and items mean nothing, so the remaining checks are skipped.
        if (!c.menu)
            continue;
        EXPECT_EQ(SynchroniseMenu()->title(), QString::fromLatin1(c.title)) << c.name;
        EXPECT_TRUE(IsShown("SynchroniseUpdateAllCmd")) << c.name;
        EXPECT_EQ(IsShown("SynchroniseUpdateNowCmd"), c.automaticItems) << c.name;
        EXPECT_EQ(IsShown("SynchroniseSep01"), c.automaticItems) << c.name;
        EXPECT_EQ(IsShown("SynchroniseAutoToggle"), c.automaticItems) << c.name;
        // For B-Pix and CaterWare the toggle is unticked although the missing setting reads as on:
        // the tick needs a link that offers the automatic update as well as the setting.
        EXPECT_EQ(Item("SynchroniseAutoToggle")->isChecked(), c.synchronisedOnOpening == 1) << c.name;
    }
}

TEST_F(MainWinSyncTest, AReadOnlyLinkedDatabaseShowsNoSynchroniseMenu)
{
    // With the automatic update off the opening does not synchronise, yet the menu still shows.
    // The menu's disappearance below is then due to the read-only connection alone.
    Win32API::SaveSetting(kGeneral, kAutoSynchronise, QStringLiteral("False"));
    const QString path = DatabaseBeside({QStringLiteral("KHDATA.MDB")});
    Start(path);
    ASSERT_TRUE(SynchroniseMenu()->menuAction()->isVisible());
    // The connection opened again for reading only, as a file the user may
    // not write is opened.
    const auto db = window->DB()->DBClass();
    db->CloseDB();
    bool reopened = false;
    db->OpenConnection(path, reopened, false, false, true);
    ASSERT_TRUE(window->DB()->IsReadOnly());
    // The connection was swapped without the window's commands, so the menus are refreshed by hand
    // to take in the new state.
    window->RefreshMenus();
    EXPECT_FALSE(SynchroniseMenu()->menuAction()->isVisible());
}

// A food database linked to KitchenHand whose file is marked read-only, as
// an administrator who may write any file meets it too: the open does not
// synchronise (which could only fail, at every open), the menu offers no
// synchronisation, the command says why it cannot run, and the file is
// left as it was.
TEST_F(MainWinSyncTest, AReadOnlyLinkedDatabaseOpensWithoutAnErrorAndSynchroniseSaysWhyItCannotRun)
{
    LinkAppClass::Register();
    const QString path = DatabaseBeside({QStringLiteral("KHDATA.MDB")});
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const auto bytes = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Taken before the window opens the file, so anything the opening itself wrote would show as a
    // difference.
    const QByteArray before = bytes();
    Start(path);
    EXPECT_EQ(messages.Count(), 0) << "no error box at the open";
    EXPECT_TRUE(window->DB()->IsReadOnly());
    EXPECT_FALSE(SynchroniseMenu()->menuAction()->isVisible());

    // The handler is called directly because the menu that offers it is hidden. No message came at
    // the opening, so the single one counted next is the command's.
    window->SynchroniseUpdateNowCmd_Click();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(LastMessage(), QStringLiteral("The food database ") + path +
                                 QStringLiteral(" is read-only: it cannot take the changes of the linked database ") +
                                 QFileInfo(path).absolutePath() + QStringLiteral("/KHDATA.MDB."));
    // The window is closed before the second reading, so a write made while closing would be
    // caught too.
    Close();
    EXPECT_EQ(bytes(), before) << "nothing was written to the file";
    // Write permission returns only after the comparison. On Windows a read-only file cannot be
    // deleted until then.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(MainWinSyncTest, UpdateNowAndUpdateAllSynchroniseAndNewIngredientsAreToldOnce)
{
    // B-Pix does not synchronise on opening, so the record starts empty and holds just what the
    // commands below do.
    Start(DatabaseBeside({QStringLiteral("BPix.MDB")}));
    ASSERT_TRUE(link.synchronisations.isEmpty());
    Trigger("SynchroniseUpdateAllCmd");
    Trigger("SynchroniseUpdateNowCmd");
    // In the order triggered: Update All passes true, Update Now false.
    EXPECT_EQ(link.synchronisations, (QList<bool>{true, false}));
    EXPECT_EQ(messages.Count(), 0) << "nothing new to map";

    // From here the recording link reports new ingredients, and one run must bring exactly one
    // message.
    link.addsNewIngredients = true;
    Trigger("SynchroniseUpdateAllCmd");
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(LastMessage(), QStringLiteral("New Ingredients have been added. To map each ingredient to a suitable "
                                            "food: from the Tools menu click Map Ingredients To Foods."));
    // The ampersand marks the menu's shortcut letter and is removed before comparing, since the
    // message has none.
    EXPECT_EQ(window->Command(QStringLiteral("MapIngredientsCmd"))->text().remove(QLatin1Char('&')),
              QStringLiteral("Map Ingredients To Foods"))
        << "the message names the command as the menu does";
    EXPECT_EQ(messages.Last().title, GlobalX::GetAppTitle()) << "no title of its own";
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor) << "the busy pointer ends with the run";
}

TEST_F(MainWinSyncTest, TogglingTheAutomaticUpdateTwiceLeavesTheStoredValueAsItWas)
{
    // Nothing is stored yet, so this opening synchronises once. That is the single entry checked
    // at the end of the test.
    Start(DatabaseBeside({QStringLiteral("KHDATA.MDB")}));
    // Missing first: the setting stands for True until something is stored.
    for (const char* start : {static_cast<const char*>(nullptr), "False", "True"}) {
        const QString name = start ? QString::fromLatin1(start) : QStringLiteral("missing");
        if (start)
            Win32API::SaveSetting(kGeneral, kAutoSynchronise, QString::fromLatin1(start));
        // The third argument is the value for a missing setting, so the three starts read as on,
        // off and on.
        const bool on = Win32API::GetBoolSetting(kGeneral, kAutoSynchronise, true);
        EXPECT_EQ(on, !start || QLatin1String(start) == QLatin1String("True")) << name.toStdString();
        // The setting was written behind the window's back, and the tick follows it only after a
        // refresh.
        window->RefreshMenus();
        ASSERT_EQ(Item("SynchroniseAutoToggle")->isChecked(), on) << name.toStdString();

        Trigger("SynchroniseAutoToggle");
        EXPECT_EQ(Item("SynchroniseAutoToggle")->isChecked(), !on) << name.toStdString();
        EXPECT_EQ(Win32API::GetBoolSetting(kGeneral, kAutoSynchronise, true), !on) << name.toStdString();
        EXPECT_EQ(window->IsAutoSynchronise(), !on) << name.toStdString();

        Trigger("SynchroniseAutoToggle");
        EXPECT_EQ(Item("SynchroniseAutoToggle")->isChecked(), on) << name.toStdString();
        EXPECT_EQ(Win32API::GetBoolSetting(kGeneral, kAutoSynchronise, true), on) << name.toStdString();
        // Starting from "missing", two toggles leave a value stored, so only its meaning can be
        // compared. From "False" or "True" the stored text itself must come back, not just an
        // equivalent.
        if (start) {
            EXPECT_EQ(Win32API::GetSetting(kGeneral, kAutoSynchronise, QString()), QString::fromLatin1(start))
                << name.toStdString();
        }
    }
    // Six toggles have run by now, three of them switching the update on, and none added a
    // synchronisation.
    EXPECT_EQ(link.synchronisations, QList<bool>{false}) << "the toggle only stores; the open synchronised once";
}

TEST_F(MainWinSyncTest, OnlyCommitAsksAboutUnsavedChangesOfTheOpenDocument)
{
    Start(DatabaseBeside({}));
    bool success = false;
    window->OpenDocument(ShellTestIds::kApplePie, success);
    ASSERT_TRUE(success);
    // Unsaved changes are what would provoke the question. The flag must still be set after each
    // command, as none of them may save or discard the changes.
    window->DocWindow()->SetDirty(true);
    // An unexpected question fails the test; each command reaches the
    // database, which has no server to talk to.
    for (const char* key : {"SyncUpdateCmd", "SyncResolveConflictsCmd", "SyncRebuildCacheCmd"}) {
        messages.Clear();
        Trigger(key);
        ASSERT_EQ(messages.Count(), 1) << key;
        EXPECT_EQ(LastMessage(), kNoWebDatabases) << key;
        EXPECT_TRUE(window->DocWindow()->Dirty()) << key;
    }

    messages.Clear();
    // The answer is queued before the trigger because the question is asked while the command
    // runs.
    messages.Answer(GlobalX::MsgResult::Cancel);
    Trigger("SyncCommitCmd");
    // Had the commit gone on after Cancel, the message about web databases would have made the
    // count two.
    ASSERT_EQ(messages.Count(), 1) << "cancelled at the question: no commit";
    EXPECT_EQ(LastMessage(), QStringLiteral("Save Changes to Apple pie?"));
    EXPECT_TRUE(window->DocWindow()->Dirty());
}

TEST_F(MainWinSyncTest, CommitShowsTheCommitDialogAndMarksTheTickedDocument)
{
    const QString path = TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("mainwinsync"), [](MyDatabase& d) {
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                 "VALUES (?, 'Apple pie', 1, 2, 1)"),
                  QVariantList{ShellTestIds::kApplePie});
        // The document lies in folder 1, so this row supplies the second half of the list text
        // "Apple pie - Documents".
        d.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (1, 'Documents')"));
        // The table that takes the commit marks. It starts without rows, so a mark found at the
        // end was made by this commit.
        d.Execute(QStringLiteral("CREATE TABLE DocumentsEx (DocId LONG, IsModifiedByClient LONG, IsRequestCommit LONG)"));
    });
    Start(path);
    SaveToWebDlg::Register();
    QStringList listed;
    // Set up before the command is triggered, since it acts on the dialog while the command is
    // still running. It notes the list, ticks the one document and confirms with a real click.
    TestSupport::WhenShown<SaveToWebDlg>([&listed](SaveToWebDlg& shown) {
        QListWidget* list = shown.SaveList();
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        const QList<QListWidgetItem*> pie = list->findItems(QStringLiteral("Apple pie - Documents"), Qt::MatchExactly);
        ASSERT_EQ(pie.size(), 1);
        pie.first()->setCheckState(Qt::Checked);
        QTest::mouseClick(shown.OKCmd(), Qt::LeftButton);
    });
    messages.Clear();
    Trigger("SyncCommitCmd");
    // The opener is process-wide, so it is emptied before the checks, where a failed one could end
    // the test early.
    DatabaseDialogs::SetSaveToWebDialogOpener({});
    EXPECT_TRUE(listed.contains(QStringLiteral("Apple pie - Documents")));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(LastMessage(), kNoWebDatabases);
    // The commit stops for want of a server, but the mark made before that stays in the database.
    // Exactly one row must carry it, so ticking one document marks no other.
    const auto rs = window->DB()->OpenRecordset(
        QStringLiteral("SELECT DocId FROM DocumentsEx WHERE IsRequestCommit=1"), 0);
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->FValueLng(QStringLiteral("DocId"), 0), ShellTestIds::kApplePie);
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());
    rs->CloseRS();
}

// The mapping window as the tests see it: what it was bound to and whether
// it was shown.
class RecordingMapping : public DBCCToolOpeners::IngredientMappingWindow
{
public:
    // The log belongs to the test and is held by reference, because the opener hands this window
    // over to its caller and the entries must outlive it.
    explicit RecordingMapping(QStringList& log) : m_log(log) {}
    // Logging the path shows that the window was bound to the open database, not merely created.
    void Init(DBCC& databaseControl) override { m_log.append(QStringLiteral("Init ") + databaseControl.databasepath()); }
    void ShowModal() override { m_log.append(QStringLiteral("ShowModal")); }

private:
    QStringList& m_log;
};

TEST_F(MainWinSyncTest, MapIngredientsShowsTheMappingWindowForTheOpenDatabase)
{
    const QString path = DatabaseBeside({QStringLiteral("BPix.MDB")});
    Start(path);
    QStringList log;
    DBCCToolOpeners::IngredientMappingOpener::Set([&log] { return std::make_unique<RecordingMapping>(log); });
    Trigger("MapIngredientsCmd");
    // Emptied at once, because the factory refers to this test's local log and must not be called
    // after the test ends.
    DBCCToolOpeners::IngredientMappingOpener::Set({});
    // The order counts: the window has to be bound to its database before it is shown.
    EXPECT_EQ(log, (QStringList{QStringLiteral("Init ") + path, QStringLiteral("ShowModal")}));
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor) << "the busy pointer ends with the refresh";
}

}  // namespace
