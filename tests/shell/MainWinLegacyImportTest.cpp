// The main window's File > Import commands for the work of older formats:
// the version-1 documents wizard, a data-source file imported as documents,
// and the Orvalin data wizard, each after the pending changes.

#include "MainWinFixture.h"
#include "ImportOpeners.h"

#include "controls/DBCCToolOpeners.h"
#include "core/GlobalX.h"
#include "core/SettingsStore.h"
#include "core/WER.h"
#include "data/DatabaseTools.h"
#include "data/KvsTestFiles.h"
#include "import/ImportFromDataSourceDlg.h"
#include "import/ImportKVVersion1Wiz.h"
#include "import/ImportOrvalinDataWiz.h"
#include "support/ModalWindows.h"
#include "support/ScriptedFileDialogs.h"

#include <QMenu>
#include <QPushButton>

namespace {

// Fixture with the three import windows registered and the file dialogs scripted. A test queues
// its answers to messages and file dialogs, triggers the menu command, and then reads the messages
// or the database to see what happened.
class MainWinLegacyImportTest : public MainWinTestSupport::MainWinFixture {
protected:
    void SetUp() override
    {
        MainWinFixture::SetUp();
        ImportKVVersion1Wiz::Register();
        ImportFromDataSourceDlg::Register();
        ImportOrvalinDataWiz::Register();
    }
    void FillDatabase(MyDatabase& d) override
    {
        MainWinFixture::FillDatabase(d);
        d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType) VALUES (30, 'Food Record', 3, 2)"));
    }
    void TearDown() override
    {
        // The openers are registered for the whole process, so they are removed again before the
        // next fixture starts.
        MainWinTestSupport::ForgetImportOpeners();
        MainWinFixture::TearDown();
    }
    // Whether the command showed the window of the type (closed with Cancel).
    template <typename Window>
    bool Opens(const QString& command)
    {
        // The flag is set from inside the window's handler, which also closes the window so that
        // Trigger can return. A command that shows no such window leaves it false.
        bool shown = false;
        TestSupport::WhenShown<Window>([&shown](Window& w) {
            shown = true;
            QTest::mouseClick(w.CancelCmd(), Qt::LeftButton);
        });
        Trigger(command);
        return shown;
    }

    ScriptedFileDialogs dialogs;
};

TEST_F(MainWinLegacyImportTest, TheImportMenuOffersTheThreeOlderFormats)
{
    QMenu* import = window->Menu(QStringLiteral("mnuImport"));
    ASSERT_NE(import, nullptr);
    const struct {
        const char* command;
        const char* caption;
    } rows[] = {{"ImportVersion1Cmd", "Kalorvane Version &1 Documents..."},
                {"ImportDataSourceCmd", "Data Source File..."},
                {"ImportOrvalinCmd", "Orvalin Database..."}};
    for (const auto& row : rows) {
        QAction* action = window->Command(QString::fromLatin1(row.command));
        ASSERT_NE(action, nullptr) << row.command;
        // That the window knows the command does not prove that it hangs in this menu, so
        // membership is checked separately.
        EXPECT_TRUE(import->actions().contains(action)) << row.command;
        EXPECT_EQ(action->text(), QString::fromLatin1(row.caption));
    }
}

TEST_F(MainWinLegacyImportTest, TheVersion1CommandOpensTheWizard)
{
    SettingsStore::Write(QStringLiteral("Control Panel\\International"), QStringLiteral("iCountry"), QStringLiteral("61"));
    // A message may appear on the way to this wizard and is answered with Yes. The number of
    // messages is therefore left open, and only the "not available yet" text is ruled out.
    messages.Answer(GlobalX::MsgResult::Yes);
    EXPECT_TRUE(Opens<ImportKVVersion1Wiz>(QStringLiteral("ImportVersion1Cmd")));
    for (const auto& message : messages.Messages())
        EXPECT_FALSE(message.text.contains(QStringLiteral("is not available yet"))) << message.text.toStdString();
}

TEST_F(MainWinLegacyImportTest, TheOrvalinCommandOpensTheWizard)
{
    EXPECT_TRUE(Opens<ImportOrvalinDataWiz>(QStringLiteral("ImportOrvalinCmd")));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(MainWinLegacyImportTest, TheDataSourceCommandImportsTheFileChosen)
{
    // The file's base name matters: "Garden Foods.kvs" must come back as "Garden Foods" both in
    // the closing message and as the name of the folder that receives the documents.
    const QString kvs = TestSupport::TempFolder() + QStringLiteral("/Garden Foods.kvs");
    ASSERT_TRUE(KvsTestFiles::WriteFoods(kvs, false, 9, 1, [](kvsdrv& drv, int32_t i) {
        KvsTestFiles::PutFood(drv, i, QStringLiteral("Carrot"), 4501);
    }));
    // The command asks for its file while it runs, so the path is queued before the trigger.
    dialogs.Answer(kvs);
    Trigger(QStringLiteral("ImportDataSourceCmd"));
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), "Finished importing from Garden Foods.");
    // The folder is made by the import and its ID is not known here, so the document is found
    // through the folder's name.
    const auto rs = window->DB()->DBClass()->DB()->OpenRecordset(
        QStringLiteral("SELECT d.Name FROM Documents d, Folders f WHERE d.FolderID=f.ID AND f.Name='Garden Foods'"),
        DAOConst::dbOpenSnapshot);
    // Fatal, because the next line reads a field and needs a current row.
    ASSERT_FALSE(rs->IsEOF());
    EXPECT_EQ(rs->FieldValue(0).toString(), "Carrot");
    rs->CloseRS();
}

// A data-source file that an interrupted copy cut short, chosen in File >
// Import: one message names the file and why, no folder is made, nothing
// ends the program, and the window goes on.
TEST_F(MainWinLegacyImportTest, ADataSourceCutShortIsRefusedBeforeAFolderIsMade)
{
    const QString kvs = TestSupport::TempFolder() + QStringLiteral("/Cut foods.kvs");
    // QFile::copy does not overwrite, so a file left by an earlier run would make the copy fail.
    // Working on a copy also keeps the corpus file out of the import's reach.
    QFile::remove(kvs);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_SOURCE_DIR "/fuzz/corpus/kvs_file/foods-v7-cut-40"), kvs));
    // Shown here so that the isVisible check after the refusal means something.
    window->show();
    // Counts the folders afresh at each call. COUNT(*) gives a row even for an empty table, so no
    // end-of-file check is needed.
    const auto folders = [this] {
        const auto rs = window->DB()->DBClass()->DB()->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM Folders"),
                                                                     DAOConst::dbOpenSnapshot);
        const int count = rs->FieldValue(0).toInt();
        rs->CloseRS();
        return count;
    };
    const int before = folders();
    dialogs.Answer(kvs);
    Trigger(QStringLiteral("ImportDataSourceCmd"));
    ASSERT_EQ(messages.Count(), 1);
    const QString shown = TestSupport::Unwrapped(messages.Last().text);
    // The message must hold the full path followed by a full stop, so it starts with "Unable to
    // import from " and ends that sentence with "Cut foods.kvs.".
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Unable to import from ") + kvs + QLatin1Char('.'))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("file is damaged"))) << shown.toStdString();
    // The damage has to be noticed before the database is touched: a folder made first would stay
    // behind empty and raise the count.
    EXPECT_EQ(folders(), before) << "no folder is made";
    EXPECT_FALSE(WER::Terminating());
    EXPECT_TRUE(window->isVisible());
    // The program goes on: the next import is taken as usual.
    const QString whole = TestSupport::TempFolder() + QStringLiteral("/Whole foods.kvs");
    // The second import runs in the same window, so it fails if the refused one left the database
    // or the command in a state that blocks further work.
    ASSERT_TRUE(KvsTestFiles::WriteFoods(whole, false, 9, 1, [](kvsdrv& drv, int32_t i) {
        KvsTestFiles::PutFood(drv, i, QStringLiteral("Carrot"), 4501);
    }));
    dialogs.Answer(whole);
    Trigger(QStringLiteral("ImportDataSourceCmd"));
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), "Finished importing from Whole foods.");
    EXPECT_GT(folders(), before);
}

TEST_F(MainWinLegacyImportTest, EachCommandAsksAboutThePendingChangesFirst)
{
    ASSERT_NO_FATAL_FAILURE(OpenDirtyApplePie());
    for (const char* command : {"ImportVersion1Cmd", "ImportDataSourceCmd", "ImportOrvalinCmd"}) {
        // Each pass starts with an empty list, so the count of 1 belongs to this command alone.
        // Cancel keeps the changes pending, which is why the next command has to ask again.
        messages.Clear();
        messages.Answer(GlobalX::MsgResult::Cancel);
        Trigger(QString::fromLatin1(command));
        ASSERT_EQ(messages.Count(), 1) << command << ": only the question about the changes";
        // Cancel must stop the command before it gets as far as asking for a file.
        EXPECT_EQ(dialogs.Count(), 0) << command;
    }
}

}  // namespace
