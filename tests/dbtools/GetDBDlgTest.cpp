// The open and create database window: templates from the templates folder
// beside the test program, file dialogs and messages scripted.

#include "dbtools/GetDBDlg.h"

#include "controls/kvObjectsListBox.h"
#include "core/FileDialogService.h"
#include "core/GlobalX.h"
#include "core/Switches.h"
#include "core/Win32API.h"
#include "nutrition/NutrientDefinitions.h"
#include "platform/Cabinet.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/OldFoodDatabases.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/SqliteCli.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only GetDB and CreateDB give this text. GetDBTemplate has its own wording with a capital "No",
// so its test spells that out instead of using this constant.
const QString kNoTemplates = QStringLiteral("Configuration Error: no database templates are available.");

// Message texts may be broken over lines for display. Folding line ends and runs of blanks into
// single spaces lets a test compare the words without depending on where the lines break.
std::string SimplifiedText(const QString& shown)
{
    return QString(shown).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified().toStdString();
}

// Counts the times a window is shown.
class ShowCounter : public QObject {
public:
    // Counts show events, not windows: a window hidden and shown again counts twice, and 0 means
    // that it never appeared, not even for a moment.
    int shows = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        // False passes the event on, so the watched window behaves as it does without the filter.
        return false;
    }
};

// GetDB, CreateDB and GetDBTemplate return only when their windows are done, so a test queues
// everything beforehand: first the action for the chooser, then the answers for the file dialogs
// in the order they will be asked, and only then the call.
class GetDBDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // The templates folder is shared by all these tests, and the number of templates in it
        // decides whether the chooser appears. It must therefore start empty, or a leftover file
        // would change the outcome.
        QDir(GlobalX::GetTemplatesFolder()).removeRecursively();
        QDir().mkpath(GlobalX::GetTemplatesFolder());
        // The folder name joins the run's random seed and the test's name, for example
        // "getdb-0-OneClickOnStandardEnablesOK" in a run that is not shuffled. Tests thus do not
        // see each other's files.
        m_work = TestSupport::TempFolder() + QStringLiteral("/getdb-") +
                 QString::number(::testing::UnitTest::GetInstance()->random_seed()) + QLatin1Char('-') +
                 QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run with the same seed leaves a folder of the same name. It is emptied
        // because several tests compare the complete list of files in it.
        QDir(m_work).removeRecursively();
        QDir().mkpath(m_work);
    }
    void TearDown() override
    {
        // Some tests switch to the second product. The string is cleared here so that the next
        // test starts as the main product, which is what those without a SetProductString call
        // expect.
        SetProductString(QString());
        QDir(GlobalX::GetTemplatesFolder()).removeRecursively();
        TestSupport::ResetRuntime();
    }

    // A template in the templates folder, made from the shipped one, with the
    // description and server mark given (Null for none).
    static QString AddTemplate(const QString& fileName, const QVariant& description = QVariant(),
                               const QVariant& serverUrl = QStringLiteral("6-2"))
    {
        const QString path = GlobalX::GetTemplatesFolder() + QLatin1Char('/') + fileName;
        // QFile::copy does not overwrite, so a file name can be added only once until the
        // templates folder is emptied again.
        EXPECT_TRUE(QFile::copy(TestSupport::FoodDatabaseTemplatePath(4), path));
        // The copy takes over the permissions of its source, which may be read-only. The UPDATE
        // below needs a file its owner can write.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        auto db = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
        // The values are bound in the order of the question marks. A null QVariant is stored as
        // NULL, which is how a template without a description is made.
        db->Execute(QStringLiteral("UPDATE Properties SET Description = ?, ServerURL = ?"),
                    QVariantList{description, serverUrl});
        // Closed here so that the window under test finds a finished file that no one else holds
        // open.
        db->CloseDB();
        return path;
    }
    // The file is empty unless bytes are given. That is enough where only the name counts, and
    // with text as the bytes it makes a file that cannot be read as a database. It returns nothing
    // because ASSERT_TRUE can be used only in a void function.
    static void AddEmptyFile(const QString& fileName, const QByteArray& bytes = QByteArray())
    {
        QFile file(GlobalX::GetTemplatesFolder() + QLatin1Char('/') + fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Answers the chooser once it is shown: the action runs on the shown
    // window; a chooser that never shows fails the test.
    static void WhenChooserShows(GetDBDlg& dlg, std::function<void(GetDBDlg&)> action)
    {
        // A timer of 0 ms does not run here but in the next event loop, which is the one the
        // chooser runs while it waits. This is why it must be set before the blocking call. With
        // dlg as its context the timer is dropped if the window is destroyed first.
        QTimer::singleShot(0, &dlg, [&dlg, action] {
            // The event loop that runs the timer may belong to something other than the chooser.
            // Without this test the action would work on a hidden window and could pass by
            // mistake.
            if (!dlg.isVisible()) {
                ADD_FAILURE() << "the chooser was not shown";
                return;
            }
            action(dlg);
        });
    }
    static void ChooseAndOK(GetDBDlg& dlg, const QString& entry)
    {
        // The entry is captured by value, since the action runs after ChooseAndOK has returned.
        WhenChooserShows(dlg, [entry](GetDBDlg& shown) {
            auto* list = shown.DBTemplates();
            // Selects entry after entry until the text matches, so the tests need not know the
            // order of the list. With no match the last entry stays selected, and the check after
            // the loop reports it.
            for (int i = 0; i < list->ListCount(); ++i) {
                list->SetListIndex(i);
                if (list->Text() == entry)
                    break;
            }
            ASSERT_EQ(list->Text(), entry);
            shown.OKCmd()->click();
        });
    }

    // What an outside reader finds in the Properties row of a file.
    static QString PropertiesRow(const QString& path)
    {
        // SQLite's quote() keeps NULL apart from an empty text: a row without a description reads
        // NULL|'6-2', one with an empty description ''|'6-2'. Without it a single NULL would make
        // the whole joined result NULL.
        return TestSupport::SqliteCli(path,
                                      QStringLiteral("SELECT quote(Description) || '|' || quote(ServerURL) FROM Properties;"));
    }
    static QString LastDBFolder()
    {
        // The default is an empty string, so a setting that was never written reads as empty.
        // Tests use that to show that no folder was remembered.
        return Win32API::GetSetting(QStringLiteral("General"), QStringLiteral("LastDBFolder"), QString(),
                                    Win32API::VarType::String);
    }

    // GoogleTest builds a new fixture object for each test, so these members exist before SetUp
    // and outlive TearDown.
    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;
    // Working folder of the current test, without a slash at its end. New databases are saved
    // here, apart from the templates.
    QString m_work;
};

// ---- Templates ----------------------------------------------------------------------

struct TemplateFileCase {
    const char* name;
    QStringList files;
    // The entry as the list shows it: the file name without its extension.
    const char* entry;
    // File name with its extension in the letter case found on disk, or "" when no file fits the
    // entry.
    const char* expected;
};

// Where several files share a base name, the extension decides and not the order in which they
// were added: Cafe.KVT is created before Cafe.MVBT, yet Cafe.MVBT is the answer.
TEST_F(GetDBDlgTest, TheTemplateFileOfAnEntryIsTheFirstOfKVBTThenMVBTThenKVT)
{
    const TemplateFileCase cases[] = {
        {"KVBT before KVT", {"Diet.KVBT", "Diet.KVT"}, "Diet", "Diet.KVBT"},
        {"MVBT before KVT", {"Cafe.KVT", "Cafe.MVBT"}, "Cafe", "Cafe.MVBT"},
        {"letter case of the installed file kept", {"standard.kvt"}, "Standard", "standard.kvt"},
        {"MVT is no template file of an entry", {"Menu.MVT"}, "Menu", ""},
        {"no file of that name", {"Other.KVT"}, "Diet", ""},
    };
    for (const TemplateFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case. Otherwise the Diet.KVBT of the first case would still answer for
        // "Diet" in the last one, which expects nothing.
        QDir(GlobalX::GetTemplatesFolder()).removeRecursively();
        QDir().mkpath(GlobalX::GetTemplatesFolder());
        for (const QString& file : c.files)
            AddEmptyFile(file);
        // The lookup goes by name alone, so files without content are enough. QString treats a
        // null and an empty string as equal, so either one satisfies the cases with "".
        EXPECT_EQ(GetDBDlg::GetTemplateFileName(QString::fromUtf8(c.entry)), QString::fromUtf8(c.expected));
    }
}

struct TooFewCase {
    const char* name;
    bool secondProduct;
    const char* templateFile;  // "" for none
    bool create;               // CreateDB, else GetDB(True)
};

// The main product needs at least two templates for GetDB(True) and CreateDB, since one leaves
// nothing to choose. For the second product one is enough, as the next test shows, and only an
// empty folder is an error.
TEST_F(GetDBDlgTest, TooFewTemplatesAreAConfigurationErrorUnlessTheSecondProductHasOne)
{
    const TooFewCase cases[] = {
        {"no template, GetDB", false, "", false},
        {"no template, CreateDB", false, "", true},
        {"main product with one template, GetDB", false, "Diet.KVT", false},
        {"main product with one template, CreateDB", false, "Diet.KVT", true},
        {"second product without a template, GetDB", true, "", false},
    };
    for (const TooFewCase& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(GlobalX::GetTemplatesFolder()).removeRecursively();
        QDir().mkpath(GlobalX::GetTemplatesFolder());
        if (*c.templateFile)
            AddTemplate(QString::fromUtf8(c.templateFile));
        SetProductString(c.secondProduct ? QStringLiteral("MV") : QString());
        // The messages of the case before are dropped, so the count of 1 below belongs to this
        // case alone.
        messages.Clear();
        GetDBDlg dlg;
        ShowCounter counter;
        dlg.installEventFilter(&counter);
        // Only CreateDB is given this path. In the GetDB cases no file dialog is answered, so no
        // path exists at all.
        const QString target = m_work + QStringLiteral("/New.kvb");
        EXPECT_EQ(c.create ? dlg.CreateDB(target) : dlg.GetDB(true), QString());
        // An ASSERT, because the lines after it read the last message and need one to be there.
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(SimplifiedText(messages.Last().mainInstruction), SimplifiedText(kNoTemplates));
        EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Information);
        // Neither the chooser nor a file dialog came up: the templates are counted before the user
        // is asked anything.
        EXPECT_EQ(counter.shows, 0);
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_EQ(dialogs.Count(), 0);
    }
    // Checked once after all the cases, since a folder remembered by one of them would still be
    // there.
    EXPECT_EQ(LastDBFolder(), QString());
}

// GetDB(True) asks for the name and stamps the new file, while CreateDB is given the name and
// leaves the copy as it is. Both skip the chooser because there is just one template.
TEST_F(GetDBDlgTest, TheSecondProductCreatesFromItsOneTemplateWithoutTheWindow)
{
    SetProductString(QStringLiteral("MV"));
    AddTemplate(QStringLiteral("Cafe.MVBT"), QStringLiteral("Cafe menus"));
    {
        GetDBDlg dlg;
        ShowCounter counter;
        dlg.installEventFilter(&counter);
        // The answer has no extension. The method adds that of the template's kind, so "Lunch"
        // made from an .MVBT template becomes "Lunch.MVB".
        dialogs.Answer(m_work + QStringLiteral("/Lunch"));
        const QString created = dlg.GetDB(true);
        EXPECT_EQ(created, m_work + QStringLiteral("/Lunch.MVB"));
        EXPECT_EQ(dialogs.Last().filter, QStringLiteral("Menuvale Database (*.mvb)|*.mvb"));
        EXPECT_EQ(dialogs.Last().defaultExtension, QStringLiteral("MVB"));
        // The template held 'Cafe menus' and '6-2'. GetDB(True) clears the description, which
        // spoke of the template, and sets the server mark to '7-0'.
        EXPECT_EQ(PropertiesRow(created), QStringLiteral("NULL|'7-0'"));
        EXPECT_EQ(counter.shows, 0);
    }
    {
        GetDBDlg dlg;
        ShowCounter counter;
        dlg.installEventFilter(&counter);
        const QString created = dlg.CreateDB(m_work + QStringLiteral("/Dinner"));
        EXPECT_EQ(created, m_work + QStringLiteral("/Dinner.MVB"));
        // The same template through CreateDB keeps both of its values, so the stamping belongs to
        // GetDB alone.
        EXPECT_EQ(PropertiesRow(created), QStringLiteral("'Cafe menus'|'6-2'"));
        EXPECT_EQ(counter.shows, 0);
    }
    EXPECT_EQ(messages.Count(), 0);
}

// Unlike GetDB and CreateDB, this method accepts a single template in the main product too. It
// only returns a path and creates no database.
TEST_F(GetDBDlgTest, GetDBTemplateTakesASingleTemplateWithoutTheWindowInBothProducts)
{
    for (const bool secondProduct : {false, true}) {
        SCOPED_TRACE(secondProduct ? "second product" : "main product");
        SetProductString(secondProduct ? QStringLiteral("MV") : QString());
        QDir(GlobalX::GetTemplatesFolder()).removeRecursively();
        QDir().mkpath(GlobalX::GetTemplatesFolder());
        // An .MVBT file is used for both products: the main product also takes templates of the
        // other kind.
        const QString path = AddTemplate(QStringLiteral("Only.MVBT"));
        GetDBDlg dlg;
        ShowCounter counter;
        dlg.installEventFilter(&counter);
        EXPECT_EQ(dlg.GetDBTemplate(QStringLiteral("New Database"), QStringLiteral("Select:")), path);
        EXPECT_EQ(counter.shows, 0);
    }
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(GetDBDlgTest, GetDBTemplateWithoutTemplatesShowsTheTwoLineError)
{
    GetDBDlg dlg;
    EXPECT_EQ(dlg.GetDBTemplate(QStringLiteral("New Database"), QStringLiteral("Select:")), QString());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(SimplifiedText(messages.Last().mainInstruction),
              "Configuration Error: No database templates are available.");
    // The icon differs from the one for too few templates in GetDB and CreateDB, where it is
    // Information.
    EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Critical);
}

TEST_F(GetDBDlgTest, TheChooserShowsTheCallersCaptionAndTheSelectedTemplate)
{
    const QString diet = AddTemplate(QStringLiteral("Diet.KVT"), QStringLiteral("For diet records"));
    // A second template is needed, because with only one the chooser would not appear. It has no
    // description and is not selected.
    AddTemplate(QStringLiteral("Sports.KVT"));
    GetDBDlg dlg;
    WhenChooserShows(dlg, [](GetDBDlg& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Copy Database Properties"));
        EXPECT_EQ(shown.LBCaption()->text(), QStringLiteral("Copy database properties from:"));
        // The entries are Diet at 0 and Sports at 1. Selecting one must fill the description at
        // once, before OK is clicked.
        shown.DBTemplates()->SetListIndex(0);
        EXPECT_EQ(shown.DBDescription()->toPlainText(), QStringLiteral("For diet records"));
        TestSupport::SaveScreenshot(&shown, QStringLiteral("GetDBDlg"));
        shown.OKCmd()->click();
    });
    EXPECT_EQ(dlg.GetDBTemplate(QStringLiteral("Copy Database Properties"),
                                QStringLiteral("Copy database properties from:")),
              diet);
    // The window object lives on after the call, so hiding it is a step of its own that has to be
    // checked.
    EXPECT_FALSE(dlg.isVisible());
}

struct ChooserEndCase {
    const char* name;
    // Runs on the shown window with Sports already selected and must bring the chooser to its end.
    std::function<void(GetDBDlg&)> end;
    // Matters only for cases whose name starts with "Other", as no picker is opened in the rest.
    bool answersOther;  // the "Other..." picker is answered with a file
    bool expectOther;
};

TEST_F(GetDBDlgTest, OtherPicksTheTemplateAndCancelOrTheCloseBoxGiveNothing)
{
    AddTemplate(QStringLiteral("Diet.KVT"));
    AddTemplate(QStringLiteral("Sports.KVT"));
    // A database with the .kvb extension that is not in the list of the chooser. "Other..." takes
    // such a file as well as a real template.
    const QString other = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("other"), {},
                                                                QStringLiteral("Clinic.kvb"));
    const ChooserEndCase cases[] = {
        {"Other... closes the chooser as OK", [](GetDBDlg& d) { d.FindTemplateCmd()->click(); }, true, true},
        {"Cancel", [](GetDBDlg& d) { d.CancelCmd()->click(); }, false, false},
        {"close box", [](GetDBDlg& d) { d.close(); }, false, false},
        {"Other... cancelled keeps the chooser open, then Cancel",
         [](GetDBDlg& d) {
             d.FindTemplateCmd()->click();
             EXPECT_TRUE(d.isVisible());
             // A cancelled picker must not disturb the list: the entry selected before it opened
             // is still selected.
             EXPECT_EQ(d.DBTemplates()->Text(), QStringLiteral("Sports"));
             d.CancelCmd()->click();
         },
         false, false},
    };
    for (const ChooserEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        GetDBDlg dlg;
        // The case's name decides whether an answer is queued, so renaming a case can change what
        // it does. An empty answer stands for a cancelled picker, which the fourth case needs.
        if (QString::fromUtf8(c.name).startsWith(QLatin1String("Other")))
            dialogs.Answer(c.answersOther ? other : QString());
        WhenChooserShows(dlg, [&c](GetDBDlg& shown) {
            // Sports is selected in every case. The result must still be the picked file or
            // nothing, which shows that the selection counts only when OK is used.
            shown.DBTemplates()->SetListIndex(1);
            c.end(shown);
        });
        const QString result = dlg.GetDBTemplate(QStringLiteral("New Database"), QStringLiteral("Select:"));
        EXPECT_EQ(result, c.expectOther ? other : QString());
        // IsCancelled tells the caller why the path is empty: true after Cancel and the close box,
        // false once a file was picked.
        EXPECT_EQ(dlg.IsCancelled(), !c.expectOther);
    }
    // Two answers were queued, one for each case that opens the picker. None left over means that
    // each picker really opened.
    EXPECT_EQ(dialogs.PendingAnswers(), 0);
    EXPECT_EQ(dialogs.Last().title, QStringLiteral("Other Database Template"));
    EXPECT_EQ(dialogs.Last().filter,
              QStringLiteral("Kalorvane Template (*.kvt)|*.kvt|Kalorvane Database (*.kvb)|*.kvb|"
                             "Menuvale Database (*.mvb)|*.mvb|Menuvale Template (*.mvbt)|*.mvbt"));
}

TEST_F(GetDBDlgTest, TheDescriptionNamesTheTemplateOrSaysThereIsNone)
{
    AddTemplate(QStringLiteral("Diet.KVT"), QStringLiteral("For diet records"));
    AddTemplate(QStringLiteral("Plain.KVT"));
    // Has the extension of a template, but its content is text, so opening it as a database fails.
    AddEmptyFile(QStringLiteral("Broken.KVT"), QByteArray("This is no database file at all, only text."));
    EXPECT_EQ(GetDBDlg::TemplateDescription(QStringLiteral("Diet")), QStringLiteral("For diet records"));
    EXPECT_EQ(GetDBDlg::TemplateDescription(QStringLiteral("Plain")),
              QStringLiteral("The template \"Plain\" has no description."));
    // The failure comes back as the description itself and no exception reaches the caller. Only
    // the start is compared, since the rest depends on the database library.
    EXPECT_TRUE(GetDBDlg::TemplateDescription(QStringLiteral("Broken")).startsWith(
        QLatin1String("Unable to read description: ")));
    // An empty entry means that nothing is selected, and the general hint takes the place of a
    // description.
    EXPECT_EQ(GetDBDlg::TemplateDescription(QString()),
              QStringLiteral("Click on an item for more information.\n\n"
                             "To create a new database on your database server contact your system administrator."));
}

// Every template the program ships tells the chooser what it is for.
TEST_F(GetDBDlgTest, TheShippedTemplatesDescribeThemselves)
{
    // The rows are typed in by hand, so a template added to the program is covered only once it
    // has a row here. The words are a fragment, which leaves the rest of a description free to
    // change.
    const struct {
        const char* file;
        const char* entry;
        const char* words;
    } shipped[] = {
        {"Standard.kvt", "Standard", "food records"},
        {"Labelling.kvt", "Labelling", "labelling"},
        {"Menuvale.mvbt", "Menuvale", "menus and meal plans"},
    };
    for (const auto& t : shipped) {
        const QString path = GlobalX::GetTemplatesFolder() + QLatin1Char('/') + QString::fromLatin1(t.file);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Templates/") + QString::fromLatin1(t.file), path));
        const QString description = GetDBDlg::TemplateDescription(QString::fromLatin1(t.entry));
        EXPECT_TRUE(description.contains(QString::fromLatin1(t.words))) << t.entry << ": " << description.toStdString();
        // Guards against the stand-by sentence passing as a description: it contains the entry's
        // name and could by chance contain the words looked for.
        EXPECT_NE(description, GetDBDlg::NoDescriptionText(QString::fromLatin1(t.entry)));
    }
}

// ---- Create -------------------------------------------------------------------------

class GetDBDlgCreateTest : public GetDBDlgTest {
protected:
    void SetUp() override
    {
        // Must come first, because the base class empties the templates folder and would delete
        // the two templates added below.
        GetDBDlgTest::SetUp();
        // The description and the mark '6-2' are known values, so a test can tell a plain copy
        // from a database stamped as new, which shows NULL and '7-0'.
        AddTemplate(QStringLiteral("Diet.KVT"), QStringLiteral("For diet records"), QStringLiteral("6-2"));
        AddTemplate(QStringLiteral("Sports.KVT"));
    }
};

TEST_F(GetDBDlgCreateTest, ANewDatabaseIsStampedNewAndItsFolderRemembered)
{
    GetDBDlg dlg;
    ChooseAndOK(dlg, QStringLiteral("Diet"));
    dialogs.Answer(m_work + QStringLiteral("/Clinic Foods"));
    const QString created = dlg.GetDB(true);
    EXPECT_EQ(created, m_work + QStringLiteral("/Clinic Foods.KVB"));
    EXPECT_EQ(PropertiesRow(created), QStringLiteral("NULL|'7-0'"));
    // The stamp goes into the copy only. If it reached the template, the chooser would lose its
    // description from then on.
    EXPECT_EQ(PropertiesRow(GlobalX::GetTemplatesFolder() + QStringLiteral("/Diet.KVT")),
              QStringLiteral("'For diet records'|'6-2'"));
    // Remembered is the folder of the new file, without the file name and without a slash at the
    // end.
    EXPECT_EQ(LastDBFolder(), m_work);
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Last().title, QStringLiteral("Save New Database As"));
    EXPECT_EQ(dialogs.Last().kind, FileDialogRequest::Kind::SaveFile);
    EXPECT_EQ(dialogs.Last().filter, QStringLiteral("Kalorvane Database (*.kvb)|*.kvb"));
    EXPECT_EQ(dialogs.Last().defaultExtension, QStringLiteral("KVB"));
    EXPECT_EQ(messages.Count(), 0);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(GetDBDlgCreateTest, CreateDBCopiesTheTemplateAsItIs)
{
    GetDBDlg dlg;
    ChooseAndOK(dlg, QStringLiteral("Diet"));
    const QString created = dlg.CreateDB(m_work + QStringLiteral("/Start"));
    EXPECT_EQ(created, m_work + QStringLiteral("/Start.KVB"));
    EXPECT_EQ(PropertiesRow(created), QStringLiteral("'For diet records'|'6-2'"));
    // The caller named the path and the user chose no folder, so there is nothing to remember.
    EXPECT_EQ(LastDBFolder(), QString());
    EXPECT_EQ(dialogs.Count(), 0);
}

TEST_F(GetDBDlgCreateTest, ATakenNameIsAskedAgainAndCancelThenWritesNothing)
{
    const QString taken = m_work + QStringLiteral("/Taken.KVB");
    {
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Content that no database has, so overwriting the file even in part would show in the
        // comparison further down.
        file.write("mine");
    }
    GetDBDlg dlg;
    ChooseAndOK(dlg, QStringLiteral("Diet"));
    // Two answers for two Save dialogs: the first gives the taken name and is refused, the second
    // is cancelled and ends the loop of asking.
    dialogs.Answer(taken);
    dialogs.Cancel();
    EXPECT_EQ(dlg.GetDB(true), QString());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction), FileDialogService::TakenNameRefusal(taken)) << "the refusal names the file";
    EXPECT_EQ(messages.Last().icon(), GlobalX::MsgStyle::Critical);
    ASSERT_EQ(dialogs.Count(), 2);
    // The second dialog opens where the first one ended, with the refused name filled in, so the
    // user can alter it and need not type it anew.
    EXPECT_EQ(dialogs.Shown()[1].startFolder, m_work);
    EXPECT_EQ(dialogs.Shown()[1].fileName, QStringLiteral("Taken.KVB"));
    // The complete list of files also shows that no half-made or temporary copy was left behind.
    EXPECT_EQ(QDir(m_work).entryList(QDir::Files), QStringList{QStringLiteral("Taken.KVB")});
    QFile file(taken);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("mine"));
    EXPECT_EQ(LastDBFolder(), QString());

    messages.Clear();
    GetDBDlg second;
    ChooseAndOK(second, QStringLiteral("Diet"));
    // CreateDB has no dialog in which to ask again. It shows the same refusal once and gives up
    // with an empty path.
    EXPECT_EQ(second.CreateDB(taken), QString());
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction), FileDialogService::TakenNameRefusal(taken));
}

TEST_F(GetDBDlgCreateTest, ACopyThatFailsNamesThePathAndTheSystemsReason)
{
    // A folder this process may not write in; the superuser writes in any
    // folder of its own, so it is given the process folder of the kernel.
    QString folder = m_work + QStringLiteral("/locked");
    QDir().mkpath(folder);
    // Read and search rights without write: the folder can be listed, but no file can be created
    // in it.
    chmod(QFile::encodeName(folder).constData(), 0555);
    // Asks the system and does not compare user numbers, so it also holds where the rights come
    // from somewhere other than the superuser.
    if (access(QFile::encodeName(folder).constData(), W_OK) == 0)
        folder = QStringLiteral("/proc");
    const QString target = folder + QStringLiteral("/New Foods.KVB");
    GetDBDlg dlg;
    ChooseAndOK(dlg, QStringLiteral("Diet"));
    dialogs.Answer(target);
    EXPECT_EQ(dlg.GetDB(true), QString());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(SimplifiedText(messages.Last().mainInstruction), SimplifiedText(QStringLiteral("Unable to create database ") + target + '.'));
    // Only the system's reason is looked for, as the explanation may hold more words around it.
    EXPECT_NE(SimplifiedText(messages.Last().explanation).find("Permission denied"), std::string::npos)
        << SimplifiedText(messages.Last().explanation);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(LastDBFolder(), QString());
    // The path is written out again because the variable may name /proc by now. Without the write
    // right restored, a file inside could not be removed with the folder later.
    chmod(QFile::encodeName(m_work + QStringLiteral("/locked")).constData(), 0755);
}

TEST_F(GetDBDlgCreateTest, AFilePickedWithOtherIsTheSourceAndItsExtensionTheKind)
{
    const QString menus = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("other"), {},
                                                                QStringLiteral("Menus.MVB"));
    // An existing file whose extension is neither that of a database nor that of a template.
    const QString notes = m_work + QStringLiteral("/notes.txt");
    QFile(notes).open(QIODevice::WriteOnly);
    // An entry of the list is selected first, to show that the picked file takes precedence over
    // it.
    const auto pickOther = [](GetDBDlg& shown) {
        shown.DBTemplates()->SetListIndex(0);
        shown.FindTemplateCmd()->click();
    };
    {
        GetDBDlg dlg;
        WhenChooserShows(dlg, pickOther);
        // The answers are used in order: the first goes to the picker behind "Other...", the
        // second to the Save dialog.
        dialogs.Answer(menus);
        dialogs.Answer(m_work + QStringLiteral("/Cafe"));
        const QString created = dlg.GetDB(true);
        // The kind follows the picked file and not the product or the selected entry: the main
        // product with Diet.KVT selected still makes "Cafe.MVB" from Menus.MVB.
        EXPECT_EQ(created, m_work + QStringLiteral("/Cafe.MVB"));
        EXPECT_EQ(dialogs.Last().filter, QStringLiteral("Menuvale Database (*.mvb)|*.mvb"));
        EXPECT_EQ(PropertiesRow(created), QStringLiteral("NULL|'7-0'"));
        EXPECT_EQ(messages.Count(), 0);
    }
    {
        GetDBDlg dlg;
        WhenChooserShows(dlg, pickOther);
        dialogs.Answer(notes);
        EXPECT_EQ(dlg.GetDB(true), QString());
        ASSERT_EQ(messages.Count(), 1);
        EXPECT_EQ(SimplifiedText(messages.Last().mainInstruction), SimplifiedText(notes + QStringLiteral(" is not a database template.")));
        EXPECT_EQ(dialogs.PendingAnswers(), 0);
        // The last dialog was the picker, so the refusal came before the user was asked for a
        // name.
        EXPECT_EQ(dialogs.Last().title, QStringLiteral("Other Database Template"));
    }
}

// The way a command-line start makes a database of a new name: a file
// picked with "Other..." is its source as it is for File > New.
TEST_F(GetDBDlgCreateTest, CreateDBMakesTheDatabaseFromAFilePickedWithOther)
{
    const QString standard = m_work + QStringLiteral("/Standard copy.kvt");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KV_BINARY_DIR "/Templates/Standard.kvt"), standard));
    GetDBDlg dlg;
    // Nothing is selected here, so "Other..." has to work while OK is still disabled.
    WhenChooserShows(dlg, [](GetDBDlg& shown) { QTest::mouseClick(shown.FindTemplateCmd(), Qt::LeftButton); });
    dialogs.Answer(standard);
    const QString created = dlg.CreateDB(m_work + QStringLiteral("/client.kvb"));
    // A path that already has its extension is kept as typed, in lower case too. "client.kvb"
    // stays, while "Start" in the earlier test became "Start.KVB".
    EXPECT_EQ(created, m_work + QStringLiteral("/client.kvb"));
    EXPECT_EQ(messages.Count(), 0) << SimplifiedText(messages.Last().mainInstruction);
    const QString documents = QStringLiteral("SELECT ID, Name, FolderID FROM Documents ORDER BY ID");
    EXPECT_EQ(TestSupport::SqliteCli(created, documents), TestSupport::SqliteCli(standard, documents))
        << "made from the file picked, not from the list's template";
    EXPECT_EQ(TestSupport::SqliteCli(created, QStringLiteral("SELECT DBVersion FROM Properties")),
              QStringLiteral("19"));
}

QByteArray Md5(const QString& path)
{
    // The whole file goes into the digest, so a single changed byte gives another value. A file
    // that cannot be opened fails the test here.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5);
}

// A database of the program's first version picked as a template, through
// File > New and through a command-line start: the new database is of the
// current version, upgraded on a copy, its documents' rows those of the
// source; the source, read-only as a kept file is, is left byte for byte.
TEST_F(GetDBDlgCreateTest, AVersion1DatabasePickedAsATemplateGivesANewDatabaseOfTheCurrentVersion)
{
    struct Case {
        const char* how;
        bool commandLine;
    };
    // The upgrade reads the nutrient definitions that ship with the program.
    NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
    // The path is shared by the whole process. The guard puts it back however the test is left,
    // also when an ASSERT returns early.
    const auto shipped = qScopeGuard([] { NutrientDefinitions::SetPath(QString()); });
    for (const Case& c : {Case{"File > New", false}, Case{"a command-line start", true}}) {
        SCOPED_TRACE(c.how);
        // Each pass makes its own source, with rows of known numbers that are looked up again
        // after the upgrade.
        const QString old = TestSupport::NewOldFoodDatabase(1, QStringLiteral("old-template"), [](MyDatabase& db) {
            db.Execute(QStringLiteral("INSERT INTO Folders (ID, Name) VALUES (17, 'Soups')"));
            // Both documents lie in folder 17, so the upgrade has a link to keep and not just
            // rows.
            db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID) "
                                      "VALUES (10, 'Pea soup', 17, 2), (11, 'Stock', 17, 2)"));
            // Makes document 11 a food of document 10. A wrong renumbering would break this link
            // even if each row on its own survived.
            db.Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, Weight, FoodName, Qty, FoodID) "
                                      "VALUES (10, 1, 100, 'Stock', '100 g', 11)"));
        }, QStringLiteral("Soups.kvt"));
        // Set after the rows are written. From here on, an attempt to upgrade the file in place
        // would fail.
        QFile(old).setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        const QByteArray before = Md5(old);
        messages.Clear();
        GetDBDlg dlg;
        WhenChooserShows(dlg, [](GetDBDlg& shown) { QTest::mouseClick(shown.FindTemplateCmd(), Qt::LeftButton); });
        dialogs.Answer(old);
        const QString target = m_work + (c.commandLine ? QStringLiteral("/client.kvb") : QStringLiteral("/Soups.kvb"));
        QString created;
        // Only File > New asks for a name, so only there is a second answer queued. In the other
        // branch it would stay unused and be taken by the next dialog.
        if (c.commandLine) {
            created = dlg.CreateDB(target);
        } else {
            dialogs.Answer(target);
            created = dlg.GetDB(true);
        }
        ASSERT_EQ(created, target) << SimplifiedText(messages.Last().mainInstruction);
        EXPECT_EQ(TestSupport::SqliteCli(created, QStringLiteral("SELECT DBVersion FROM Properties")),
                  QStringLiteral("19"));
        // The same queries run against both files, so they may name only columns that exist in the
        // old version and in the current one. Documents and folders are limited to the rows added
        // above, as the files may hold others.
        for (const QString& rows :
             {QStringLiteral("SELECT ID, Name, FolderID FROM Documents WHERE ID IN (10, 11) ORDER BY ID"),
              QStringLiteral("SELECT ID, Name FROM Folders WHERE ID = 17"),
              QStringLiteral("SELECT Id, SeqNo, Weight, FoodName, Qty, FoodID FROM DocFoods ORDER BY Id, SeqNo")})
            EXPECT_EQ(TestSupport::SqliteCli(created, rows), TestSupport::SqliteCli(old, rows)) << rows.toStdString();
        // SQLite answers with the one word "ok" when it finds no damage, and otherwise with a list
        // of what it found.
        EXPECT_EQ(TestSupport::SqliteCli(created, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        EXPECT_EQ(Md5(old), before) << "the source is only read";
        // A journal or a working copy next to the source would show up here. The upgrade has to do
        // its work elsewhere.
        EXPECT_EQ(QDir(QFileInfo(old).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("Soups.kvt")})
            << "nothing left beside the source";
        EXPECT_EQ(QDir(m_work).entryList(QDir::Files), QStringList{QFileInfo(target).fileName()});
        // Removed so that the listing of the next pass holds only its own file: Soups.kvb in the
        // first pass, client.kvb in the second.
        QFile::remove(target);
    }
}

// Enter in the chooser with no kind selected leaves it open; the kind
// chosen next makes the database.
TEST_F(GetDBDlgCreateTest, EnterWithNothingSelectedLeavesTheChooserOpen)
{
    GetDBDlg dlg;
    WhenChooserShows(dlg, [this](GetDBDlg& shown) {
        QListWidget* list = shown.DBTemplates()->InnerList();
        list->setFocus();
        // Clears the selection, but an item can still be the current one in the list. The current
        // item alone must not count as a choice.
        list->clearSelection();
        // Enter is sent twice, to the list and then to the window itself, since each handles the
        // key in its own way.
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(&shown, Qt::Key_Return);
        EXPECT_TRUE(shown.isVisible()) << "no kind chosen: the chooser stays";
        // Passes with no message at all. If the window does tell the user something, it has to be
        // this sentence.
        for (const ScriptedMessages::Shown& told : messages.Messages())
            EXPECT_EQ(SimplifiedText(told.text),
                      "Choose the kind of database to create, or Other... to make it from a template file.");
        const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("Sports"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // The position of an item is given in the coordinates of the viewport, so the click goes
        // to the viewport and not to the list widget.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
        QTest::mouseClick(shown.OKCmd(), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.CreateDB(m_work + QStringLiteral("/Team")), m_work + QStringLiteral("/Team.KVB"));
}

TEST_F(GetDBDlgCreateTest, OKWaitsForASelectionAndADoubleClickActsAsOK)
{
    GetDBDlg dlg;
    // Checked before the window is shown: a new window starts with OK disabled and the general
    // hint in place of a description.
    EXPECT_FALSE(dlg.OKCmd()->isEnabled());
    EXPECT_TRUE(dlg.DBDescription()->toPlainText().startsWith(QLatin1String("Click on an item for more information.")));
    WhenChooserShows(dlg, [](GetDBDlg& shown) {
        shown.DBTemplates()->SetListIndex(1);
        EXPECT_TRUE(shown.OKCmd()->isEnabled());
        EXPECT_EQ(shown.DBDescription()->toPlainText(), QStringLiteral("The template \"Sports\" has no description."));
        // Sends the list's signal directly. OK is not clicked, so the double click alone has to
        // close the chooser and deliver the path.
        Q_EMIT shown.DBTemplates()->DblClick();
    });
    EXPECT_EQ(dlg.GetDBTemplate(QStringLiteral("New Database"), QStringLiteral("Select:")),
              GlobalX::GetTemplatesFolder() + QStringLiteral("/Sports.KVT"));
}

TEST_F(GetDBDlgTest, OneClickOnStandardEnablesOK)
{
    AddTemplate(QStringLiteral("Standard.KVT"));
    AddTemplate(QStringLiteral("Diet.KVT"));
    GetDBDlg dlg;
    WhenChooserShows(dlg, [](GetDBDlg& shown) {
        EXPECT_FALSE(shown.OKCmd()->isEnabled());
        QListWidget* list = shown.DBTemplates()->InnerList();
        const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("Standard"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // A real mouse click, where other tests set the index in code. One click must both select
        // the entry and enable OK.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
        EXPECT_TRUE(shown.OKCmd()->isEnabled());
        QTest::mouseClick(shown.OKCmd(), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.GetDBTemplate(QStringLiteral("New Database"), QStringLiteral("Select:")),
              GlobalX::GetTemplatesFolder() + QStringLiteral("/Standard.KVT"));
}

// ---- Open ---------------------------------------------------------------------------

TEST_F(GetDBDlgTest, OpenReturnsTheChosenFileAndRemembersItsFolder)
{
    const QString chosen = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("open"));
    // A folder other than that of the chosen file, so the start folder and the folder remembered
    // afterwards can be told apart.
    Win32API::SaveSetting(QStringLiteral("General"), QStringLiteral("LastDBFolder"), m_work);
    GetDBDlg dlg;
    dialogs.Answer(chosen);
    EXPECT_EQ(dlg.GetDB(false), chosen);
    EXPECT_EQ(dialogs.Last().title, QStringLiteral("Open Database"));
    EXPECT_EQ(dialogs.Last().kind, FileDialogRequest::Kind::OpenFile);
    EXPECT_EQ(dialogs.Last().startFolder, m_work);
    EXPECT_EQ(LastDBFolder(), GlobalX::GetFolderPart(chosen));

    // Put back because the first half replaced it. The cancelled dialog must leave exactly this
    // value.
    Win32API::SaveSetting(QStringLiteral("General"), QStringLiteral("LastDBFolder"), m_work);
    GetDBDlg cancelled;
    dialogs.Cancel();
    EXPECT_EQ(cancelled.GetDB(false), QString());
    EXPECT_EQ(LastDBFolder(), m_work);
    EXPECT_EQ(messages.Count(), 0);
}

// Before any database has been opened the dialog starts in the default
// database folder of the options, else in the installation's folder.
TEST_F(GetDBDlgTest, WithoutALastFolderOpenStartsInTheDefaultDatabaseFolder)
{
    // The first row has a folder set in the options, the second has none and falls back to the
    // default folder that Win32API gives.
    const struct {
        QString chosenInOptions;
        QString startFolder;
    } cases[] = {
        {m_work, m_work},
        {QString(), Win32API::GetDefaultFolder(nullptr)},
    };
    // A cancelled dialog leaves "LastDBFolder" unwritten.
    for (const auto& c : cases) {
        GlobalX::SetDefaultFolderPath(c.chosenInOptions);
        GetDBDlg dlg;
        dialogs.Cancel();
        EXPECT_EQ(dlg.GetDB(false), QString());
        EXPECT_EQ(dialogs.Last().startFolder, c.startFolder) << c.chosenInOptions.toStdString();
    }
    EXPECT_EQ(LastDBFolder(), QString());
}

TEST_F(GetDBDlgTest, ACabinetChosenToOpenGivesTheDatabaseItInstalls)
{
    const QString database = TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("cabinet"));
    const QString cab = m_work + QStringLiteral("/Clinic Foods.KVC");
    Cabinet cabinet;
    // The name inside the cabinet has a folder and a backslash, as installation cabinets use them.
    // The database to install is thus not at the top level.
    cabinet.AddFile(database, QStringLiteral("Databases\\Clinic Foods.KVB"));
    cabinet.Write(cab);
    const QString saved = m_work + QStringLiteral("/Saved Foods.KVB");
    struct Case {
        const char* name;
        QString saveAnswer;
        QString expected;
    };
    const Case cases[] = {
        {"database saved", saved, saved},
        {"Save dialog cancelled", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frees the name again, so that the file saved in one case cannot affect the next.
        QFile::remove(saved);
        // A value that no step of this test would write. If it is still there afterwards, nothing
        // was remembered.
        Win32API::SaveSetting(QStringLiteral("General"), QStringLiteral("LastDBFolder"), QStringLiteral("/elsewhere"));
        GetDBDlg dlg;
        // A cabinet leads to two dialogs: the first answer opens it, the second names the place
        // for the database inside. An empty second answer cancels the whole opening.
        dialogs.Answer(cab);
        dialogs.Answer(c.saveAnswer);
        EXPECT_EQ(dlg.GetDB(false), c.expected);
        // Choosing the cabinet is not enough to remember a folder. Only a saved database is, so
        // after a cancelled save "/elsewhere" remains.
        EXPECT_EQ(LastDBFolder(), c.expected.isEmpty() ? QStringLiteral("/elsewhere") : m_work);
    }
    EXPECT_EQ(dialogs.PendingAnswers(), 0);
}

TEST_F(GetDBDlgTest, TheOpenDialogOffersWhatTheProductOpens)
{
    // The filter is a row of pairs, each a label and its pattern divided by a bar. A pattern may
    // hold several extensions, as in "*.kvt;*.mvbt".
    EXPECT_EQ(GetDBDlg::OpenDatabaseFilter(),
              QStringLiteral("Kalorvane Database (*.kvb)|*.kvb|Menuvale Database (*.mvb)|*.mvb|"
                             "Kalorvane Cabinet File (*.kvc)|*.kvc|All Templates (*.kvt;*.mvbt)|*.kvt;*.mvbt|"
                             "All Files (*.*)|*.*"));
    // The second product offers its own databases only: no cabinets, no templates and no entry for
    // all files.
    SetProductString(QStringLiteral("MV"));
    EXPECT_EQ(GetDBDlg::OpenDatabaseFilter(), QStringLiteral("Menuvale Database (*.mvb)|*.mvb"));
    // For the main product the same picker offers four kinds of files. Here it is down to one, the
    // same as in the Open dialog.
    EXPECT_EQ(GetDBDlg::OtherTemplateFilter(), QStringLiteral("Menuvale Database (*.mvb)|*.mvb"));
    EXPECT_EQ(GetDBDlg::NewDatabaseFilter(false), QString());
}

}  // namespace
