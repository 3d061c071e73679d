// The window that chooses a source food database and its folders: the
// refusals, the folder list, the "Import" button and the folder set it
// hands to the copy, driven with the mouse in the shown window.

#include "DatabaseImportFixture.h"

#include "controls/DBCC.h"
#include "import/ImportFromKalorvaneDatabaseFrm.h"
#include "support/FakeAccessFiles.h"
#include "support/LaterFoodDatabases.h"
#include "support/ModalWindows.h"
#include "support/PeerTools.h"
#include "support/TestEnvironment.h"
#include "support/UserFileKinds.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

namespace {

using DatabaseImportSupport::AddDocument;
using DatabaseImportSupport::AddFolder;

// Drives the chooser as a user would. A test builds a source file, registers with WhenShown what
// is to be done in the window, and then calls Import, which returns once the callback has closed
// the window by a click on Import or Cancel. What was handed over, copied and told is checked
// after that.
class ChooserTest : public DatabaseImportSupport::DatabaseImportFixture
{
protected:
    void TearDown() override
    {
        // The opener is static, so one set during a test would last into the next. An empty one is
        // put back before the base fixture takes down its own part.
        DBCCToolOpeners::DatabaseImportOpener::Set({});
        DatabaseImportFixture::TearDown();
    }
    static QString TextFile(const QString& fileName)
    {
        const QString path = TestSupport::NewFoodDatabasePath(QStringLiteral("notdb"), fileName);
        // QFile's destructor closes the file as the function returns, so the text is written out
        // before the caller uses the path.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("This is no database at all, only some text.\n");
        return path;
    }
    // Clicks the tick box of the folder list's row.
    static void Tick(QListWidget* list, int row)
    {
        // visualItemRect answers in the coordinates of the viewport, so the click below goes to
        // the viewport and not to the list itself.
        const QRect rect = list->visualItemRect(list->item(row));
        // Ten pixels in from the row's left edge lies the tick box. The click toggles it, so a
        // second Tick on the same row takes the tick away, and it also makes the row current.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 10, rect.center().y()));
    }
    static QStringList Items(QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // A source with the folders Fruit, Soups, _Old and Breads, and a document in Soups.
    static QString FourFolders()
    {
        // The IDs run against the names: in name order the listed folders are Breads 103, Fruit
        // 102 and Soups 100. Pea soup is likewise added before Leek soup, so a list in ID order
        // cannot pass for one in name order. _Old is expected to stay out of the list.
        return Source([](MyDatabase& d) {
            AddFolder(d, 100, QStringLiteral("Soups"));
            AddFolder(d, 101, QStringLiteral("_Old"));
            AddFolder(d, 102, QStringLiteral("Fruit"));
            AddFolder(d, 103, QStringLiteral("Breads"));
            AddDocument(d, 500, QStringLiteral("Pea soup"), 100);
            AddDocument(d, 501, QStringLiteral("Leek soup"), 100);
        });
    }
};

// One refused file. The name selects how the file is made and also becomes the name of the test;
// explanation is the text expected after the main instruction.
struct RefusalCase {
    const char* name;
    const char* explanation;
};

class ChooserRefusalTest : public ChooserTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(ChooserRefusalTest, RefusedFileIsToldAndTheWindowNotShown)
{
    const std::string kind = GetParam().name;
    QString path;
    // The first two cases hold the same text under different endings, and the ending decides the
    // sentence: .kvb is told as not a valid database, .txt as not a database. The remaining case,
    // OtherType, is a real food database whose version and edition numbers are rewritten, so it is
    // refused for its type and not for its contents.
    if (kind == "NotADatabaseKvb")
        path = TextFile(QStringLiteral("x.kvb"));
    else if (kind == "NotADatabaseTxt")
        path = TextFile(QStringLiteral("x.txt"));
    else
        path = TestSupport::CopyFoodDatabaseTemplate(
            4, QStringLiteral("dbsource"),
            [](MyDatabase& d) { TestSupport::SetVersionAndEdition(d, 19, 2); },
            QStringLiteral("x.kvb"));
    ImportFromKalorvaneDatabaseFrm window;
    window.Import(nullptr, *db, path);
    EXPECT_FALSE(window.WasShown());
    // Asserted and not just expected, since the next line reads the last message and needs one to
    // be there.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Unable to import data."));
    // Refusal gives the whole text as one string: the instruction, two line breaks and the
    // explanation. The compare is exact, down to the blank that ends two of the explanations.
    EXPECT_EQ(ImportFromKalorvaneDatabaseFrm::Refusal(*db, path),
              QStringLiteral("Unable to import data.\r\n\r\n") + QString::fromLatin1(GetParam().explanation));
}

INSTANTIATE_TEST_SUITE_P(
    Files, ChooserRefusalTest,
    ::testing::Values(
        RefusalCase{"NotADatabaseKvb", "The file 'x' does not appear to be a valid Kalorvane database. "},
        RefusalCase{"NotADatabaseTxt", "The file 'x' does not appear to be a Kalorvane database. "},
        RefusalCase{"OtherType", "The database 'x' was based on a different database type. Documents can be "
                                 "imported from a database of the same type as this one, and from a standard "
                                 "database into a labelling database."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// A copy of the sample as users have it damaged, or kept to itself by
// another program: the import tells it in the sentence the window's open
// uses, before the window lists a folder of it, and leaves its bytes as
// they were.
struct FileStateCase {
    // Looked up by UserFileKindNamed, so it must be spelled as that list spells it, blanks
    // included.
    const char* kind;
    const char* told;  // the explanation's start; %1 the file's path
};

class ChooserFileStateTest : public ChooserTest, public ::testing::WithParamInterface<FileStateCase>
{
};

TEST_P(ChooserFileStateTest, TheFileIsToldAsTheWindowsOpenTellsItBeforeAnyList)
{
    const TestSupport::UserFileKind& kind = TestSupport::UserFileKindNamed(GetParam().kind);
    const QString path = TestSupport::NewFoodDatabasePath(QStringLiteral("state"), QStringLiteral("Given.kvb"));
    // Handed to MakeKindAt for the kind that another program keeps open; for a kind without such a
    // program it may stay empty.
    std::unique_ptr<TestSupport::OtherProgram> holder;
    // A fatal failure inside a helper ends just the helper. This macro ends the test as well, so
    // the import is not tried on a file that was not made.
    ASSERT_NO_FATAL_FAILURE(TestSupport::MakeKindAt(kind, path, holder));
    // Taken after the file has been damaged or held, so the compare at the end is with the file as
    // the user gave it, not with the sample it was made from.
    const QByteArray before = TestSupport::FileMd5(path);
    ImportFromKalorvaneDatabaseFrm window;
    window.Import(nullptr, *db, path);
    // Let go only after Import has returned, so the file is still held while the import tries to
    // open it. Resetting an empty pointer does nothing.
    holder.reset();
    EXPECT_FALSE(window.WasShown()) << "no folder of it listed";
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Last().mainInstruction, QStringLiteral("Unable to import data."));
    // The sentence's words, whatever lines the message box breaks it into.
    const auto words = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); };
    const QString told = QString::fromUtf8(GetParam().told).arg(path);
    // Both sides lose all white space, the path's included, since a line break may fall inside the
    // path too. The explanation may go on after the expected sentence, so only its start is
    // compared.
    EXPECT_TRUE(words(messages.Last().explanation).startsWith(words(told))) << messages.Last().explanation.toStdString();
    EXPECT_EQ(TestSupport::FileMd5(path), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ChooserFileStateTest,
    ::testing::Values(FileStateCase{"damaged page", "The database %1 is damaged: part of the file cannot be read."},
                      FileStateCase{"damaged row", "The database %1 is damaged: part of the file cannot be read."},
                      FileStateCase{"truncated", "The database %1 is damaged: part of the file cannot be read."},
                      FileStateCase{"held exclusively by another program",
                                    "The database %1 is in use by another program: close it there and try again."}),
    [](const ::testing::TestParamInfo<FileStateCase>& info) {
        // GoogleTest allows no blanks in a test's name, so "damaged page" becomes "damaged_page".
        std::string name = info.param.kind;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST_F(ChooserTest, OrdinaryFoldersAreListedAndImportFollowsTheTicks)
{
    const QString path = FourFolders();
    ImportFromKalorvaneDatabaseFrm window;
    // Registered before Import is called, because Import does not come back until the window is
    // closed and the test could not act on it from below.
    TestSupport::WhenShown<ImportFromKalorvaneDatabaseFrm>([](ImportFromKalorvaneDatabaseFrm& w) {
        // Templates and Deleted Items are folders of other types.
        EXPECT_EQ(Items(w.ImportFromFolders()),
                  (QStringList{QStringLiteral("Breads"), QStringLiteral("Fruit"), QStringLiteral("Soups")}));
        // Nothing is ticked yet, so there is nothing to import; the label is empty because no
        // folder's contents are shown.
        EXPECT_FALSE(w.ImportCmd()->isEnabled());
        EXPECT_EQ(w.DocumentsLabel()->text(), QString());
        // Row 2 is Soups. The one click ticks the folder, which enables the button, and makes the
        // row current, which fills the label and the document list.
        Tick(w.ImportFromFolders(), 2);
        EXPECT_TRUE(w.ImportCmd()->isEnabled());
        EXPECT_EQ(w.DocumentsLabel()->text(), QStringLiteral("Contents of Soups:"));
        EXPECT_EQ(Items(w.FromDocuments()), (QStringList{QStringLiteral("Leek soup"), QStringLiteral("Pea soup")}));
        // The second click takes the tick away again, and the button must follow it back to
        // disabled.
        Tick(w.ImportFromFolders(), 2);
        EXPECT_FALSE(w.ImportCmd()->isEnabled());
        TestSupport::SaveScreenshot(&w, QStringLiteral("ImportFromKalorvaneDatabaseFrm"));
        // Closes the window; the call of Import below waits for this.
        QTest::mouseClick(w.CancelCmd(), Qt::LeftButton);
    });
    window.Import(nullptr, *db, path);
    EXPECT_TRUE(window.WasShown());
    EXPECT_EQ(window.HandedFolders().Count(), 0);
}

TEST_F(ChooserTest, ThreeTickedFoldersAreHandedInListOrderAndCopied)
{
    const QString path = FourFolders();
    // The new database already holds documents of its own, so the import is measured by the
    // difference.
    const int documentsBefore = Column(QStringLiteral("SELECT ID FROM Documents")).size();
    ImportFromKalorvaneDatabaseFrm window;
    TestSupport::WhenShown<ImportFromKalorvaneDatabaseFrm>([](ImportFromKalorvaneDatabaseFrm& w) {
        // Aimed at the box at the left end of the control, halfway down its height.
        QTest::mouseClick(w.AllFolderCB(), Qt::LeftButton, {}, QPoint(5, w.AllFolderCB()->height() / 2));
        // Ticking all folders also makes the first row current, so the contents of Breads are
        // shown without a click on the list.
        EXPECT_EQ(w.ImportFromFolders()->currentRow(), 0);
        EXPECT_EQ(w.DocumentsLabel()->text(), QStringLiteral("Contents of Breads:"));
        QTest::mouseClick(w.ImportCmd(), Qt::LeftButton);
    });
    window.Import(nullptr, *db, path);
    const ImportIdList& handed = window.HandedFolders();
    ASSERT_EQ(handed.Count(), 3);
    // The keys come in the order of the list, by name, and not by ID. Folder 101, _Old, is
    // missing: "all folders" means all that are listed.
    EXPECT_EQ((QList<int32_t>{handed.KeyAt(0), handed.KeyAt(1), handed.KeyAt(2)}), (QList<int32_t>{103, 102, 100}));
    EXPECT_EQ(handed.ItemAt(0), 103);
    // Joined by the folder's name, since the ID the folder was given in the target is not known
    // here.
    EXPECT_EQ(Column(QStringLiteral("SELECT d.Name FROM Documents d, Folders f WHERE d.FolderID=f.ID AND f.Name='Soups' "
                                    "ORDER BY d.Name")),
              (QStringList{QStringLiteral("Leek soup"), QStringLiteral("Pea soup")}));
    // The end says that it ended: from where, to where, how much.
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
              QStringLiteral("The import from ") + path + QStringLiteral(" has ended."));
    // The two soups and the template they are based on.
    const int added = Column(QStringLiteral("SELECT ID FROM Documents")).size() - documentsBefore;
    ASSERT_EQ(added, 3);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().explanation),
              QStringLiteral("Added to ") + db->databasepath() + QStringLiteral(": 3 documents from 3 folders."));
}

// A file of an earlier version is not refused: once the user agrees, its
// documents are read from a copy upgraded to the current version, and the
// file itself is left as it was.
TEST_F(ChooserTest, AnEarlierVersionIsReadFromAnUpgradedCopyOnceTheUserAgrees)
{
    const QString path = TestSupport::CopyFoodDatabaseTemplate(
        4, QStringLiteral("dbsource"),
        [](MyDatabase& d) {
            AddFolder(d, 100, QStringLiteral("Soups"));
            AddDocument(d, 500, QStringLiteral("Pea soup"), 100);
            // Lowered last, after the folder and the document are in, so that AddFolder and
            // AddDocument work on the template at the version it came with.
            TestSupport::SetVersionAndEdition(d, 18, 4);
        },
        QStringLiteral("x.kvb"));
    // Read after the rows and the version number are in place, so any difference found at the end
    // comes from the import.
    const QByteArray before = TestSupport::FileBytes(path);
    // An earlier version is a matter for a question, not a refusal, so the refusal text is empty
    // for a file that still needs the user's Yes.
    EXPECT_TRUE(ImportFromKalorvaneDatabaseFrm::Refusal(*db, path).isEmpty());
    // The question comes before the window is shown, so the answer must be waiting before Import
    // is called.
    messages.Answer(GlobalX::MsgResult::Yes);
    ImportFromKalorvaneDatabaseFrm window;
    TestSupport::WhenShown<ImportFromKalorvaneDatabaseFrm>([](ImportFromKalorvaneDatabaseFrm& w) {
        EXPECT_EQ(Items(w.ImportFromFolders()), QStringList{QStringLiteral("Soups")});
        Tick(w.ImportFromFolders(), 0);
        QTest::mouseClick(w.ImportCmd(), Qt::LeftButton);
    });
    window.Import(nullptr, *db, path);
    // The question is the first message. The message that ends the import may follow it, hence at
    // least one and the look at the front of the list.
    ASSERT_GE(messages.Count(), 1);
    const auto& asked = messages.Messages().front();
    EXPECT_EQ(TestSupport::Unwrapped(asked.mainInstruction),
              QStringLiteral("The database 'x' was created using an earlier version of Kalorvane."));
    // simplified turns each run of white space into one blank, so line breaks between paragraphs
    // do not matter. The text may go on after these sentences.
    EXPECT_TRUE(TestSupport::Unwrapped(asked.explanation).simplified().startsWith(
        QStringLiteral("Kalorvane can import from a copy of 'x' upgraded to the current version; 'x' itself is not "
                       "changed.")))
        << asked.explanation.toStdString();
    EXPECT_TRUE(window.WasShown());
    EXPECT_EQ(Column(QStringLiteral("SELECT d.Name FROM Documents d, Folders f WHERE d.FolderID=f.ID AND f.Name='Soups'")),
              QStringList{QStringLiteral("Pea soup")});
    EXPECT_EQ(TestSupport::FileBytes(path), before) << "the chosen file is only read";
}

TEST_F(ChooserTest, ACancelledChooserCopiesNothingAndSaysNothing)
{
    const QString path = FourFolders();
    ImportFromKalorvaneDatabaseFrm window;
    TestSupport::WhenShown<ImportFromKalorvaneDatabaseFrm>(
        [](ImportFromKalorvaneDatabaseFrm& w) { QTest::mouseClick(w.CancelCmd(), Qt::LeftButton); });
    window.Import(nullptr, *db, path);
    // A finished import ends with a message, as the test of the three ticked folders shows. A
    // cancelled one must not claim an end.
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(ChooserTest, ASourceInAccessFormatIsReadThroughItsCopy)
{
    // A food database of the program's earlier Windows versions is an Access file.
    TestSupport::FakeAccessFiles access;
    const QString path = TestSupport::TempFolder() + QStringLiteral("/Earlier.kvb");
    // The Access file stands for the same source as in the tests above, so the list and the copied
    // soups must come out exactly as they do there.
    access.Write(path, FourFolders());
    ImportFromKalorvaneDatabaseFrm window;
    TestSupport::WhenShown<ImportFromKalorvaneDatabaseFrm>([](ImportFromKalorvaneDatabaseFrm& w) {
        EXPECT_EQ(Items(w.ImportFromFolders()),
                  (QStringList{QStringLiteral("Breads"), QStringLiteral("Fruit"), QStringLiteral("Soups")}));
        // Row 2 is Soups again, so both documents of the source are copied through the Access path
        // and not just listed.
        Tick(w.ImportFromFolders(), 2);
        QTest::mouseClick(w.ImportCmd(), Qt::LeftButton);
    });
    window.Import(nullptr, *db, path);
    EXPECT_EQ(Column(QStringLiteral("SELECT d.Name FROM Documents d, Folders f WHERE d.FolderID=f.ID AND f.Name='Soups' "
                                    "ORDER BY d.Name")),
              (QStringList{QStringLiteral("Leek soup"), QStringLiteral("Pea soup")}));
}

TEST_F(ChooserTest, DatabaseControlOpensTheChooser)
{
    // Makes the window known to the database control, which is then asked for it below; the test
    // itself makes no window.
    ImportFromKalorvaneDatabaseFrm::Register();
    const QString path = FourFolders();
    bool shown = false;
    // The flag is the proof that a window came up. If none did, the callback would not run and its
    // Cancel click would not be missed.
    TestSupport::WhenShown<ImportFromKalorvaneDatabaseFrm>([&shown](ImportFromKalorvaneDatabaseFrm& w) {
        shown = true;
        QTest::mouseClick(w.CancelCmd(), Qt::LeftButton);
    });
    const auto source = OpenSource(path);
    control.ImportFromKalorvaneDatabase(nullptr, source);
    // The test opened the source itself, so it also closes it once the control has returned.
    source->CloseDB();
    EXPECT_TRUE(shown);
    // The control must have found the registered window, so no message may say that the tool is
    // not available yet.
    for (const auto& message : messages.Messages())
        EXPECT_FALSE(message.text.contains(QStringLiteral("is not available yet"))) << message.text.toStdString();
}

}  // namespace
