// A copy of the sample database its user may only read (mode 0444, as a
// shared copy arrives), opened in the main window as the user opens it, and
// every command a user reaches that would write to it: View > Label on each
// recipe, File > Print Preview and Print to the PDF printer on a document of
// each kind, both Publish commands of the Tools menu, a USDA import, the
// open's repair of a damaged copy, and a recipe typed into and then Ctrl+Q.
// None ends the program; each writes nothing to the file (its bytes and its
// inode as they were) and says why it is refused, or asks first.

#include "shell/MainWinSampleFixture.h"

#include "core/ClockTimer.h"
#include "core/FileDialogService.h"
#include "core/WER.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "grid/rows/FoodItemsModel.h"
#include "controls/KVTabStrip.h"
#include "grid/window/FooditemsArray.h"
#include "labelling/EditLabelsUserControl.h"
#include "labelling/LabelForm.h"
#include "labelling/LabelIngredientsCtl.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "platform/Printers.h"
#include "reports/KVPrinter.h"
#include "reports/KVReportsCtl.h"
#include "reports/PrintDlg.h"
#include "support/DamagedPages.h"
#include "support/FakeClock.h"
#include "support/MenuChoice.h"
#include "support/ModalWindows.h"
#include "support/PeerTools.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedPrinters.h"
#include "support/SqliteCli.h"

#include <QAction>
#include <QCryptographicHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>

// A namespace of its own: the shell's tests build in unity batches.
namespace MainWinReadOnlyDatabaseTests {

constexpr QFileDevice::Permissions kReadOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// What a file is on the disk: its bytes' digest and its inode (a file
// replaced by another of the same bytes is no longer the user's file).
struct FileState {
    QByteArray md5;
    ino_t inode = 0;
    bool operator==(const FileState&) const = default;
};

FileState StateOf(const QString& path)
{
    FileState state;
    state.md5 = QCryptographicHash::hash(TestSupport::FileBytes(path), QCryptographicHash::Md5).toHex();
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        state.inode = info.st_ino;
    return state;
}

class MainWinReadOnlyDatabaseTest : public MainWinSampleFixture {
protected:
    void SetUp() override
    {
        LabelIngredientsCtl::Register();
        MainWinSampleFixture::SetUp();
        Printers::SetSource(Printers::FromQueues({}, {}, {}, QString()));
        // The window made again on the file made read-only, as its user has it.
        window.reset();
        ASSERT_NO_FATAL_FAILURE(ReopenReadOnly());
        ASSERT_TRUE(window->DB()->IsReadOnly());
        ASSERT_TRUE(window->windowTitle().contains(MainWin::kReadOnlyMark)) << window->windowTitle().toStdString();
        messages.Clear();
    }
    // The sample made read-only and the window made again on it, shown;
    // before holds the file as it was then. The window is closed already.
    void ReopenReadOnly()
    {
        ASSERT_TRUE(QFile::setPermissions(sample, kReadOnly));
        before = StateOf(sample);
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->resize(1200, 760);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        Printers::SetSource(std::nullopt);
        MainWinSampleFixture::TearDown();
        LabelIngredientsPane::SetFactory({});
        QFile::setPermissions(sample, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Nothing ended the program and nothing reached the file.
    void ExpectUntouched(const char* after)
    {
        EXPECT_FALSE(WER::Terminating()) << after << ": " << WER::Signature().toStdString();
        EXPECT_EQ(WER::CrashLogPath(), QString()) << after;
        EXPECT_TRUE(StateOf(sample) == before) << after << ": the file was written";
    }
    // The documents of a folder of the sample, by id, from the file itself.
    QList<int32_t> DocumentsOf(const QString& folder) const
    {
        QList<int32_t> ids;
        for (const QString& id :
             TestSupport::SqliteCli(sample, QStringLiteral("SELECT d.ID FROM Documents d JOIN Folders f ON f.ID = "
                                                           "d.FolderID WHERE f.Name = '%1' ORDER BY d.ID")
                                                .arg(folder))
                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            ids << id.toInt();
        return ids;
    }
    // The command picked from its menu with the mouse, as a user picks it.
    void PickFromMenu(const QString& menuName, const QString& key)
    {
        TestSupport::ChooseFromMenu(*window, menuName, key);
        QApplication::processEvents();
    }
    // The window made again on the file given back its write permission.
    void ReopenWritable()
    {
        window.reset();
        ASSERT_TRUE(QFile::setPermissions(sample, QFile::ReadOwner | QFile::WriteOwner));
        ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_FALSE(window->DB()->IsReadOnly());
    }
    // The one message shown since the last Clear, its lines as blanks.
    QString Told() const
    {
        EXPECT_EQ(messages.Count(), 1);
        return messages.Count() == 0 ? QString() : TestSupport::Unwrapped(messages.Last().text).simplified();
    }
    QString Refusal() const
    {
        return QStringLiteral("The database ") + sample + QStringLiteral(" is read-only: its file allows no changes.");
    }
    QString Refused(const QString& what) const
    {
        return TestSupport::Unwrapped(DBClass::RefusalMessage(what, Refusal())).simplified();
    }

    FileState before;
    TestSupport::FakeClock clock;
    ScriptedPrinters printers;
    ScriptedFileDialogs dialogs;
};

// The label of each recipe, the sample as it ships and with its label
// settings row missing, as an older file's may be: the settings are read
// from the columns' defaults in memory.
TEST_F(MainWinReadOnlyDatabaseTest, ViewLabelOnEveryRecipeShowsItsLabelAndWritesNothing)
{
    const QList<int32_t> recipes = DocumentsOf(QStringLiteral("Recipes"));
    ASSERT_GE(recipes.size(), 5);
    for (const bool rowMissing : {false, true}) {
        SCOPED_TRACE(rowMissing ? "without its settings row" : "as shipped");
        if (rowMissing) {
            window.reset();
            ASSERT_TRUE(QFile::setPermissions(sample, QFile::ReadOwner | QFile::WriteOwner));
            sqlite3* file = nullptr;
            ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(sample).constData(), &file, SQLITE_OPEN_READWRITE, nullptr),
                      SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(file, "DELETE FROM LabelProperties", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(file);
            ASSERT_TRUE(QFile::setPermissions(sample, kReadOnly));
            before = StateOf(sample);
            ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        }
        for (const int32_t id : recipes) {
            SCOPED_TRACE(id);
            ASSERT_NO_FATAL_FAILURE(Open(id));
            PickFromMenu(QStringLiteral("mnuView"), QStringLiteral("ViewReports"));
            LabelForm* label = window->LabelWin();
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->isVisible());
            clock.Advance(0.4);
            label->Reports()->KVPrinterScreen()->UpdateTimer()->FireIfDue();
            QApplication::processEvents();
            EXPECT_EQ(label->windowTitle(), Doc().DocName() + QStringLiteral(" label"));
            ExpectUntouched("the label shown");
            window->Command(QStringLiteral("ViewReports"))->trigger();
        }
        EXPECT_EQ(messages.Count(), 0) << messages.Last().text.toStdString();
    }
    EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT count(*) FROM LabelProperties")),
              QStringLiteral("0"));
}

TEST_F(MainWinReadOnlyDatabaseTest, PrintPreviewAndPrintToPdfOfEachKindOfDocumentWriteNothing)
{
    const QString pdfFolder = TestSupport::NewTestFolder(QStringLiteral("read-only-printed"));
    Printers::SetSpooler({});
    struct Case {
        const char* kind;
        int32_t id;
    };
    const QList<int32_t> foods = DocumentsOf(QStringLiteral("Foods"));
    ASSERT_FALSE(foods.isEmpty());
    for (const Case& c : {Case{"a food", foods.front()}, Case{"a recipe", applePie},
                          Case{"the 24 hour recall", window->DB()->docid(QStringLiteral("24 hour recall"))},
                          Case{"a food record", window->DB()->docid(QStringLiteral("Day of eating"))},
                          Case{"a diet history", window->DB()->docid(QStringLiteral("Usual diet"))}}) {
        SCOPED_TRACE(c.kind);
        ASSERT_GT(c.id, 0);
        ASSERT_NO_FATAL_FAILURE(Open(c.id));
        PickFromMenu(QStringLiteral("mnuFile"), QStringLiteral("PrintpreviewCmd"));
        EXPECT_TRUE(window->Command(QStringLiteral("PrintpreviewCmd"))->isChecked());
        EXPECT_GE(window->ReportControl()->PreviewWidget()->PageCount(), 1);
        ExpectUntouched("the preview");
        window->Command(QStringLiteral("PrintpreviewCmd"))->trigger();

        const QString pdf = pdfFolder + QLatin1Char('/') + QString::number(c.id) + QStringLiteral(".pdf");
        dialogs.Answer(pdf);
        TestSupport::WhenShown<PrintDlg>([](PrintDlg& dialog) { QTest::mouseClick(dialog.OKCmd(), Qt::LeftButton); });
        PickFromMenu(QStringLiteral("mnuFile"), QStringLiteral("PrintCmd"));
        EXPECT_TRUE(TestSupport::FileBytes(pdf).startsWith("%PDF-"));
        ExpectUntouched("printed to the PDF printer");
    }
    EXPECT_EQ(messages.Count(), 0) << messages.Last().text.toStdString();
}

TEST_F(MainWinReadOnlyDatabaseTest, BothPublishCommandsAndAUsdaImportAreRefusedWithTheReason)
{
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    struct Case {
        const char* menu;
        const char* key;
        QString what;
    };
    for (const Case& c :
         {Case{"mnuTools", "ToolsPublishDataSourceCmd", DBClass::kPublishingAsDataSource},
          Case{"mnuTools", "ToolsPublishLabellingInfoCmd", DBClass::kPublishingLabellingInformation},
          Case{"mnuFile", "ImportUSDACmd", QStringLiteral("Importing a USDA Standard Reference release")}}) {
        SCOPED_TRACE(c.key);
        messages.Clear();
        if (QByteArray(c.key) == "ImportUSDACmd")
            window->Command(QString::fromLatin1(c.key))->trigger();
        else
            PickFromMenu(QString::fromLatin1(c.menu), QString::fromLatin1(c.key));
        EXPECT_EQ(Told(), Refused(c.what));
        EXPECT_EQ(messages.PendingAnswers(), 0) << "nothing was asked";
        EXPECT_EQ(dialogs.Count(), 0) << "no file was asked for";
        ExpectUntouched(c.key);
        EXPECT_EQ(QDir(QFileInfo(sample).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("Sample.kvb")})
            << "no backup, no published file";
    }
}

// The label window's Label Options change the database's own settings, and
// Save and Save As store the document there: each says why it cannot, and
// Save offers a copy of the database instead (cancelled here).
TEST_F(MainWinReadOnlyDatabaseTest, LabelOptionsAndSaveSayWhyTheyCannotChangeTheDatabase)
{
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    window->Command(QStringLiteral("ViewReports"))->trigger();
    LabelForm* label = window->LabelWin();
    ASSERT_NE(label, nullptr);
    QTest::mouseClick(label->EditLabels()->ui().AdvancedCmd, Qt::LeftButton);
    EXPECT_EQ(Told(), Refused(QStringLiteral("Changing the label options")));
    window->Command(QStringLiteral("ViewReports"))->trigger();
    // Unedited, the pie has no changes to keep in a copy: Save and Save As
    // say why the database takes none, and ask nothing.
    for (const char* key : {"SaveCmd", "SaveAsCmd"}) {
        SCOPED_TRACE(key);
        messages.Clear();
        PickFromMenu(QStringLiteral("mnuFile"), QString::fromLatin1(key));
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(),
                  QStringLiteral("Apple pie cannot be saved in this database. ") + Refusal());
        EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Information);
        EXPECT_EQ(dialogs.Count(), 0);
    }
    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" crumble")));
    for (const char* key : {"SaveCmd", "SaveAsCmd"}) {
        SCOPED_TRACE(std::string(key) + " after an edit");
        messages.Clear();
        messages.Answer(GlobalX::MsgResult::Cancel);
        PickFromMenu(QStringLiteral("mnuFile"), QString::fromLatin1(key));
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().explanation).simplified(),
                  Refusal() + QStringLiteral(" Save a copy of the database with the changes in it?"));
        EXPECT_EQ(dialogs.Count(), 0);
    }
    ExpectUntouched("label options and save");
}

// A damaged copy at 0444 opened from File > Open: the repair would replace
// the file, so it is not offered; the user is told why, and the window
// goes on with the database it had.
TEST_F(MainWinReadOnlyDatabaseTest, TheOpensRepairOfADamagedReadOnlyCopyIsNotOfferedAndTheFileStays)
{
    const QString folder = TestSupport::NewTestFolder(QStringLiteral("read-only-damaged"));
    const QString damaged = folder + QStringLiteral("/Damaged.kvb");
    ASSERT_TRUE(QFile::copy(sample, damaged));
    QFile::setPermissions(damaged, QFile::ReadOwner | QFile::WriteOwner);
    TestSupport::DamageFirstPage(damaged, QStringLiteral("Documents"));
    ASSERT_TRUE(QFile::setPermissions(damaged, kReadOnly));
    const FileState damagedBefore = StateOf(damaged);
    dialogs.Answer(damaged);
    window->Command(QStringLiteral("OpenDBCmd"))->trigger();
    EXPECT_EQ(dialogs.PendingAnswers(), 0);
    ASSERT_GE(messages.Count(), 1);
    bool told = false;
    for (const ScriptedMessages::Shown& shown : messages.Messages()) {
        const QString text = TestSupport::Unwrapped(shown.text).simplified();
        EXPECT_FALSE(text.contains(DAODBEngine::kRecoverQuestion)) << text.toStdString();
        told = told || text.contains(DAODBEngine::ReadOnlyRepairRefusal(damaged));
    }
    EXPECT_TRUE(told) << TestSupport::Unwrapped(messages.Last().text).toStdString();
    EXPECT_TRUE(StateOf(damaged) == damagedBefore) << "the damaged file was replaced";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Damaged.kvb")});
    ExpectUntouched("the damaged copy refused");
    EXPECT_FALSE(window->IsUnloaded());
}

// A recipe's name typed into, then Ctrl+Q: the program says the changes
// cannot be saved and why, and offers a copy of the database to keep them.
// Cancel goes back to them; No quits with them unsaved, as the user said;
// Yes writes the copy, made as the user's umask makes files, with the
// changes in it, the read-only file left as it was.
TEST_F(MainWinReadOnlyDatabaseTest, TypingThenCtrlQAsksWithTheReasonAndOffersACopyOfTheDatabase)
{
    const QString copyFolder = TestSupport::NewTestFolder(QStringLiteral("read-only-copy"));
    const QString copy = copyFolder + QStringLiteral("/Sample copy.kvb");
    struct Case {
        const char* why;
        int answer;
        bool quits;
    };
    for (const Case& c : {Case{"Cancel goes back", GlobalX::MsgResult::Cancel, false},
                          Case{"Yes keeps them in a copy", GlobalX::MsgResult::Yes, true},
                          Case{"No drops them as the user said", GlobalX::MsgResult::No, true}}) {
        SCOPED_TRACE(c.why);
        if (!window || window->IsUnloaded()) {
            ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        }
        ASSERT_NO_FATAL_FAILURE(Open(applePie));
        ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" crumble")));
        messages.Clear();
        messages.Answer(c.answer);
        if (c.answer == GlobalX::MsgResult::Yes)
            dialogs.Answer(copy);
        const mode_t mask = ::umask(077);
        window->activateWindow();
        QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
        ::umask(mask);
        ASSERT_GE(messages.Count(), 1);
        const ScriptedMessages::Shown& asked = messages.Messages().front();
        EXPECT_EQ(TestSupport::Unwrapped(asked.mainInstruction).simplified(),
                  QStringLiteral("The changes to Apple pie crumble cannot be saved in this database."));
        EXPECT_EQ(TestSupport::Unwrapped(asked.explanation).simplified(),
                  Refusal() + QStringLiteral(" Save a copy of the database with the changes in it?"));
        EXPECT_EQ(window->IsUnloaded(), c.quits);
        ExpectUntouched(c.why);
        if (c.answer != GlobalX::MsgResult::Yes)
            continue;
        EXPECT_EQ(dialogs.Last().title, QStringLiteral("Save Database As"));
        EXPECT_EQ(TestSupport::SqliteCli(copy, QStringLiteral("SELECT Name FROM Documents WHERE ID = %1").arg(applePie)),
                  QStringLiteral("Apple pie crumble"));
        EXPECT_EQ(TestSupport::SqliteCli(sample, QStringLiteral("SELECT Name FROM Documents WHERE ID = %1").arg(applePie)),
                  QStringLiteral("Apple pie"));
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600U) << "a new file under umask 077";
        EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text).simplified(),
                  QStringLiteral("The changes to Apple pie crumble are saved in the new database ") + copy +
                      QStringLiteral("; ") + sample + QStringLiteral(" is as it was."));
    }
}

// Commands that leave the open document ask about its changes only when
// there are any: the sample's documents opened unedited on the read-only
// file, then File > New > Recipe, ask nothing and the new recipe opens; an
// edit then asks once, with the reason.
TEST_F(MainWinReadOnlyDatabaseTest, ANewDocumentAfterAnUneditedOneAsksNothing)
{
    for (const bool labelShown : {false, true}) {
        for (const int32_t id : DocumentsOf(QStringLiteral("Recipes"))) {
            SCOPED_TRACE(std::to_string(id) + (labelShown ? " with its label shown" : ""));
            ASSERT_NO_FATAL_FAILURE(Open(id));
            if (labelShown) {
                PickFromMenu(QStringLiteral("mnuView"), QStringLiteral("ViewReports"));
                clock.Advance(0.4);
                ASSERT_NE(window->LabelWin(), nullptr);
                window->LabelWin()->Reports()->KVPrinterScreen()->UpdateTimer()->FireIfDue();
                QApplication::processEvents();
            }
            messages.Clear();
            NewDocumentItem(QStringLiteral("Recipe"))->trigger();
            QApplication::processEvents();
            EXPECT_EQ(messages.Count(), 0) << (messages.Count() ? messages.Last().mainInstruction.toStdString() : "");
            EXPECT_TRUE(window->DocWindow()->DocC()->isnew()) << "the new recipe is open";
            if (labelShown && window->LabelWin() && window->LabelWin()->isVisible())
                window->Command(QStringLiteral("ViewReports"))->trigger();
        }
    }
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    ASSERT_NO_FATAL_FAILURE(TypeAtEndOfName(QStringLiteral(" crumble")));
    messages.Clear();
    messages.Answer(GlobalX::MsgResult::Cancel);
    NewDocumentItem(QStringLiteral("Recipe"))->trigger();
    QApplication::processEvents();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction).simplified(),
              QStringLiteral("The changes to Apple pie crumble cannot be saved in this database."));
    ExpectUntouched("new documents");
}

// The copy's dialog answered with a file that is there: the dialog asks no
// question it will not honour, it says why the name is refused, naming the
// file, and shows again; the file keeps its bytes and the copy goes under
// the next name.
TEST_F(MainWinReadOnlyDatabaseTest, ACopyOntoAFileThatIsThereIsRefusedByNameAndTheDialogShowsAgain)
{
    const QString copyFolder = TestSupport::NewTestFolder(QStringLiteral("read-only-copy-taken"));
    const QString taken = copyFolder + QStringLiteral("/Sample copy.kvb");
    const QString copy = copyFolder + QStringLiteral("/Sample second copy.kvb");
    {
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone's database");
    }
    const FileState takenBefore = StateOf(taken);
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    QLineEdit* name = Doc().ui().NameBox;
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, QStringLiteral(" crumble"));
    messages.Clear();
    messages.Answer(GlobalX::MsgResult::Yes);
    dialogs.Answer(taken);
    dialogs.Answer(copy);
    window->activateWindow();
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);

    ASSERT_EQ(dialogs.Count(), 2);
    EXPECT_EQ(dialogs.Shown()[1].startFolder, copyFolder) << "shown again where the taken file is";
    EXPECT_EQ(dialogs.Shown()[1].fileName, QStringLiteral("Sample copy.kvb"));
    QStringList told;
    for (const ScriptedMessages::Shown& shown : messages.Messages())
        told << TestSupport::Unwrapped(shown.mainInstruction + QLatin1Char(' ') + shown.text).simplified();
    EXPECT_TRUE(told.filter(QStringLiteral("replace")).isEmpty()) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(told.filter(FileDialogService::TakenNameRefusal(taken)).size(), 1) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(StateOf(taken) == takenBefore) << "the file that was there keeps its bytes";
    EXPECT_EQ(TestSupport::SqliteCli(copy, QStringLiteral("SELECT Name FROM Documents WHERE ID = %1").arg(applePie)),
              QStringLiteral("Apple pie crumble"));
    EXPECT_TRUE(window->IsUnloaded()) << "the changes are kept in the copy and the program ends as asked";
    ExpectUntouched("a copy onto a taken name");
}

// A copy the user may write that another program holds for its own write:
// publishing is refused with that reason, and nothing is written.
TEST_F(MainWinReadOnlyDatabaseTest, PublishingADatabaseAnotherProgramHoldsIsRefusedWithTheReason)
{
    ASSERT_NO_FATAL_FAILURE(ReopenWritable());
    ASSERT_NO_FATAL_FAILURE(Open(applePie));
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(sample).constData(), &holder, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    before = StateOf(sample);
    messages.Clear();
    PickFromMenu(QStringLiteral("mnuTools"), QStringLiteral("ToolsPublishDataSourceCmd"));
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(Told(), TestSupport::Unwrapped(DBClass::RefusalMessage(
                                                 DBClass::kPublishingAsDataSource,
                                                 QStringLiteral("The database ") + sample +
                                                     QStringLiteral(" is in use by another program: close it there "
                                                                    "and try again.")))
                          .simplified());
    ExpectUntouched("held by another program");
    EXPECT_FALSE(window->DB()->IsReadOnly()) << "the caption's state is the file's own";
}

// Viewing the labels of a copy the user may write leaves it byte for byte
// as it was: the shipped sample holds the label settings row.
TEST_F(MainWinReadOnlyDatabaseTest, ViewingLabelsOfAWritableCopyWritesNothingEither)
{
    ASSERT_NO_FATAL_FAILURE(ReopenWritable());
    // What the window's open itself stores is not the label's doing.
    window.reset();
    before = StateOf(sample);
    ASSERT_NO_FATAL_FAILURE(RemakeWithRuntime());
    window->show();
    for (const int32_t id : DocumentsOf(QStringLiteral("Recipes"))) {
        SCOPED_TRACE(id);
        ASSERT_NO_FATAL_FAILURE(Open(id));
        window->Command(QStringLiteral("ViewReports"))->trigger();
        ASSERT_NE(window->LabelWin(), nullptr);
        clock.Advance(0.4);
        window->LabelWin()->Reports()->KVPrinterScreen()->UpdateTimer()->FireIfDue();
        window->Command(QStringLiteral("ViewReports"))->trigger();
    }
    window.reset();
    EXPECT_TRUE(StateOf(sample) == before);
}

}  // namespace MainWinReadOnlyDatabaseTests

namespace MainWinReadOnlyDatabaseTests {

// A cell of Apple pie's first row opened with F2 and closed with Enter, as a
// user looks at an entry and goes on, each shown column in turn, on the file
// made read-only with UpdateID not 0: the pie keeps no change, File > New >
// Recipe asks nothing and opens the new recipe, and the file is untouched.
TEST_F(MainWinReadOnlyDatabaseTest, ACellOpenedAndClosedWithNothingTypedLeavesNothingToSave)
{
    window.reset();
    ASSERT_TRUE(QFile::setPermissions(sample, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_EQ(TestSupport::SqliteCliChange(sample, QStringLiteral("UPDATE Properties SET UpdateID = 4711;")), QString());
    ASSERT_NO_FATAL_FAILURE(ReopenReadOnly());
    const QString storedRows = QStringLiteral("SELECT SeqNo, FoodName, Qty, FoodID FROM DocFoods WHERE Id = %1 ORDER BY SeqNo")
                                   .arg(applePie);
    const QString rowsBefore = TestSupport::SqliteCli(sample, storedRows);
    int walked = 0;
    for (int32_t col = FoodItemsModel::kNoteCol; col >= FoodItemsModel::kDayCol; --col) {
        ASSERT_NO_FATAL_FAILURE(Open(applePie));
        FooditemsArray& items = *window->DocWindow()->FoodItemsGrid();
        GridView* view = items.FoodItemsGrid();
        // The grid's tab, which the new recipe of the last round left.
        QTabBar* tabs = window->DocWindow()->ui().TabStrip->Tabs();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QStringLiteral("Ingredients"))
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(i).center());
        QApplication::processEvents();
        ASSERT_TRUE(view->isVisible());
        if (view->Grid().ColHidden(col) || view->Grid().ColWidth(col) <= 0)
            continue;
        SCOPED_TRACE(col);
        const QString shown = view->Grid().TextMatrix(1, col);
        view->Grid().ShowCell(1, col);
        QApplication::processEvents();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->viewport()->mapFrom(view, view->CellRect(1, col).center()));
        QApplication::processEvents();
        ASSERT_EQ(view->Grid().Col(), col);
        QTest::keyClick(view, Qt::Key_F2);
        QApplication::processEvents();
        QLineEdit* box = items.FIGridEditCtrl();
        const bool opened = QTest::qWaitFor([box] { return box->isVisible(); }, 2000);
        ASSERT_TRUE(opened) << "F2 opens the cell's box";
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        if (box->isVisible())
            QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(view->Grid().TextMatrix(1, col), shown) << "the cell as it was";
        EXPECT_FALSE(window->DocWindow()->Dirty()) << "nothing was typed";
        messages.Clear();
        NewDocumentItem(QStringLiteral("Recipe"))->trigger();
        QApplication::processEvents();
        EXPECT_EQ(messages.Count(), 0) << (messages.Count() ? messages.Last().mainInstruction.toStdString() : "");
        EXPECT_TRUE(window->DocWindow()->DocC()->isnew()) << "the new recipe is open";
        ++walked;
    }
    EXPECT_GE(walked, 2) << "at least the Food and Quantity columns show";
    EXPECT_EQ(TestSupport::SqliteCli(sample, storedRows), rowsBefore);
    ExpectUntouched("cells opened and closed");
}

}  // namespace MainWinReadOnlyDatabaseTests
