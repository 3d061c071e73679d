// The keyword import into a food description database: the new "Foods"
// folder of each run, the descriptions a folder of workbooks makes (and
// those it must not), their mappings, the order of the walk, Stop, the rows
// and files outside the format, and a workbook another program wrote.

#include "KeywordBooksFixture.h"

#include "StudySourcesFixture.h"
#include "controls/ProgressBarEx.h"
#include "core/GlobalX.h"
#include "data/KvsTestFiles.h"
#include "support/FakeClock.h"
#include "support/LibreOffice.h"

#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace KeywordBooks;

// Adds one thing to the base fixture: data sources that a test installs are dropped again
// afterwards, so that none carries over into the next test. It runs for tests that installed none
// as well.
class KeywordImport : public KeywordBooksTest {
protected:
    void TearDown() override
    {
        // The sources go before the base tear-down because they were installed into the folder
        // that the base fixture provides.
        StudyTest::ForgetSources();
        KeywordBooksTest::TearDown();
    }
};

// The plain case: one row with "milk" in A and "skim" in B becomes the description "milk,skim" in
// a folder that the run itself adds beside those the database already has.
TEST_F(KeywordImport, ADatabaseWithoutFoodsGetsOneNewFoodsFolder)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith());
    WriteWorkbook(QStringLiteral("milk.xlsx"), {Terms({"milk", "skim"})});
    Import();
    EXPECT_EQ(Folders(), (QStringList{QStringLiteral("Database"), QStringLiteral("Deleted Items"),
                                      QStringLiteral("Foods"), QStringLiteral("Templates")}));
    // The fields of a Stored are name, folder, user id, description text, mapping and a number. In
    // these tests the number is 3 for a description imported without a mapping, 1 for one with a
    // mapping and -1 for one the test added itself.
    EXPECT_EQ(Descriptions(), (std::vector<Stored>{{"milk,skim", "Foods", "", "", "", 3}}));
    EXPECT_EQ(Win32API::GetSetting(ImportExportXLS::kSettingsSection, QStringLiteral("importxlsfolder_Study"), QString()),
              In())
        << "the folder is remembered for the database";
    // A run that leaves nothing out shows no message, and it must have closed each transaction it
    // opened by the time it returns.
    EXPECT_TRUE(Shown().isEmpty()) << Shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(db->DB()->TransactionDepth(), 0);
}

TEST_F(KeywordImport, ASecondImportArchivesTheFirstFoodsAndMakesOnlyWhatIsStillMissing)
{
    // The archive folder is named after the date and time, so the clock is held still; with the
    // real one the expected name could not be known.
    TestSupport::FakeClock clock;
    clock.today = QDate(2025, 3, 4);
    clock.timeOfDay = QTime(10, 20, 7);
    ASSERT_NO_FATAL_FAILURE(OpenWith());
    WriteWorkbook(QStringLiteral("milk.xlsx"), {Terms({"milk", "skim"}), Terms({"", "full cream"})});
    Import();
    // The same file is written again with one more row. The blank keyword cell of "soy" takes
    // "milk" from above, so the row names "milk,soy", the one description the first run did not
    // make.
    WriteWorkbook(QStringLiteral("milk.xlsx"), {Terms({"milk", "skim"}), Terms({"", "full cream"}), Terms({"", "soy"})});
    Import();
    // For 10:20:07 on 4 March 2025 the suffix is the short date followed by the seconds, "07". The
    // date goes through the system locale, so the expected text follows the settings of the
    // machine that runs the test.
    const QString archived = QStringLiteral("Foods_") + QLocale::system().toString(QDate(2025, 3, 4), QLocale::ShortFormat) +
                             QStringLiteral("07");
    // The descriptions of the first run stay in the renamed folder and still count as existing,
    // which is why the second run puts "milk,soy" alone into the new "Foods".
    EXPECT_EQ(Descriptions(), (std::vector<Stored>{{"milk,full cream", archived, "", "", "", 3},
                                                   {"milk,skim", archived, "", "", "", 3},
                                                   {"milk,soy", "Foods", "", "", "", 3}}));
    EXPECT_EQ(Folders().count(QStringLiteral("Foods")), 1);
}

TEST_F(KeywordImport, ADescriptionThatExistsInAnyFolderIsNotMadeAgainNorChanged)
{
    // Folder 40 is made here, while folder 2 is the "Deleted Items" that the database already has.
    // A name found there counts as existing just as one in "Reviewed" does.
    ASSERT_NO_FATAL_FAILURE(OpenWith([](MyDatabase& d) {
        AddFolder(d, 40, QStringLiteral("Reviewed"));
        AddDocument(d, 100, QStringLiteral("milk,skim"), 40);
        AddDocument(d, 101, QStringLiteral("bread,rye"), 2);
        AddDocument(d, 102, QStringLiteral("apple,raw"), 40);
    }));
    // Rows 1 and 2 bring texts and ids for names that exist, and nothing of them may arrive. Row 3
    // asks to delete an existing name and row 4 a missing one; neither has an effect. Row 5 has an
    // unknown marker, so its name is made, but the id in V and the mapping in W are dropped.
    WriteWorkbook(QStringLiteral("rows.xlsx"),
                  {Terms({"milk", "skim"}, {{4, "new text"}, {5, "$new$"}, {7, "u9"}}),
                   Terms({"bread", "rye"}, {{20, "#"}, {22, "77"}}),
                   Terms({"apple", "raw"}, {{20, "$del$"}}),
                   Terms({"apple", "baked"}, {{20, "$del$"}}),
                   Terms({"pear", "raw"}, {{20, "$other$"}, {22, "ignored id"}, {23, "12:1"}})});
    Import();
    EXPECT_EQ(Descriptions(), (std::vector<Stored>{{"apple,raw", "Reviewed", "", "", "", -1},
                                                   {"bread,rye", "Deleted Items", "", "", "", -1},
                                                   {"milk,skim", "Reviewed", "", "", "", -1},
                                                   {"pear,raw", "Foods", "", "", "", 3}}))
        << "a $del$ row creates and deletes nothing; another $ marker brings no id, text or mapping";
}

TEST_F(KeywordImport, AMappingNoLoadedDataSourceKnowsIsDroppedAndAKnownOneBringsItsMeasures)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith());
    // The source has the number 31 and holds one food with the key 5, so the mapping "31:5" finds
    // it. "31:99" names a food that the source lacks, and "not a key" is no mapping at all.
    ASSERT_NO_FATAL_FAILURE(StudyTest::InstallSources(folder, {{31, 1, [](kvsdrv& d) {
                                                                    KvsTestFiles::PutFood(d, 0, QStringLiteral("skim milk"), 5);
                                                                    KvsTestFiles::PutMeasures(d, 0, {QStringLiteral("cup")}, {250});
                                                                }}}));
    WriteWorkbook(QStringLiteral("milk.xlsx"), {Exported({"milk", "skim"}, QStringLiteral("501"), QStringLiteral("31:5"),
                                                         QStringLiteral("Which milk?")),
                                                Exported({"milk", "soy"}, QStringLiteral("502"), QStringLiteral("31:99")),
                                                Exported({"milk", "goat"}, QStringLiteral("503"), QStringLiteral("not a key"))});
    Import();
    // A dropped mapping does not cost the row anything else: "milk,goat" and "milk,soy" keep their
    // user ids 503 and 502 and are still made.
    EXPECT_EQ(Descriptions(), (std::vector<Stored>{{"milk,goat", "Foods", "503", "", "", 3},
                                                   {"milk,skim", "Foods", "501", "Which milk?", "31:5", 1},
                                                   {"milk,soy", "Foods", "502", "", "", 3}}));
    EXPECT_GE(Count(QStringLiteral("SELECT Count(*) FROM DocMeasures INNER JOIN Documents ON DocMeasures.ID = "
                                   "Documents.ID WHERE Documents.Name = 'milk,skim'")),
              1)
        << "the mapped food's measures come along";
}

TEST_F(KeywordImport, FilesOfTheFolderAreReadBeforeThoseOfItsSubfolders)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith());
    // Both workbooks name "milk,skim" with different texts. An existing name is not made again, so
    // the text that ends up stored tells which workbook was read first. "z.xlsx" sorts after "a",
    // so a walk purely by name would give the other text.
    WriteWorkbook(QStringLiteral("a/a.xlsx"), {Terms({"milk", "skim"}, {{4, "from the subfolder"}, {5, "$new$"}}),
                                               Terms({"tea"})});
    WriteWorkbook(QStringLiteral("z.xlsx"), {Terms({"milk", "skim"}, {{4, "from the folder"}, {5, "$new$"}})});
    WriteFile(QStringLiteral("notes.csv"), "milk,whole\n");
    WriteWorkbook(QStringLiteral("a/b/deep.xlsx"), {Terms({"water"})});
    Import();
    EXPECT_EQ(DescriptionOf(QStringLiteral("milk,skim")), QStringLiteral("from the folder"));
    // "water" comes from two levels down, so the walk goes on into subfolders of subfolders.
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("milk,skim"), QStringLiteral("tea"), QStringLiteral("water")}))
        << "a .csv file is passed over";
}

TEST_F(KeywordImport, StopDuringARowEndsTheWalkAndTheRunCommitsWhatItWrote)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith());
    WriteWorkbook(QStringLiteral("a.xlsx"), {Terms({"milk", "skim"}), Terms({"", "soy"})});
    WriteWorkbook(QStringLiteral("b.xlsx"), {Terms({"tea"})});
    // The window has to be on screen before the run starts, because the Stop button is clicked
    // while the run is going on.
    control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(control.get()));
    // The answer to the folder dialog and the click on Stop are both arranged beforehand, since
    // ImportXLSData does not return until the run is over.
    AnswerFolder(In());
    ClickStopDuringTheRun(*control);
    control->ImportXLSData();
    EXPECT_TRUE(control->IsStopped());
    // "soy" stands in the same workbook and "tea" in the next one, so their absence shows that
    // Stop ends both the rows of a sheet and the walk over the files.
    EXPECT_EQ(Names(), QStringList{QStringLiteral("milk,skim")}) << "the row under way is finished, no more";
    EXPECT_EQ(db->DB()->TransactionDepth(), 0);
    // A second connection is needed here: the one that did the import would see its own rows even
    // if they had not been committed.
    auto other = DAODBEngine::OpenDatabase(path, false, true, false, true, true);
    const auto rs = other->OpenRecordset(QStringLiteral("SELECT Name FROM Documents WHERE Name = 'milk,skim'"),
                                         DAOConst::dbOpenSnapshot);
    EXPECT_FALSE(rs->IsEOF()) << "committed: another connection sees it";
    rs->CloseRS();
    other->CloseDB();
}

TEST_F(KeywordImport, NoFolderGivenEndsTheRunWithNothingChanged)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith());
    WriteWorkbook(QStringLiteral("milk.xlsx"), {Terms({"milk"})});
    // A remembered folder is put in place first, so that the test can tell an unchanged setting
    // from one that was never written.
    Win32API::SaveSetting(ImportExportXLS::kSettingsSection, QStringLiteral("importxlsfolder_Study"), QStringLiteral("/kept"));
    // The second handler is set up inside the first, after the accept, so that it meets the dialog
    // that comes back once the wrong folder has been refused. Rejecting that one ends the run.
    TestSupport::WhenShown<QInputDialog>([](QInputDialog& dialog) {
        EXPECT_EQ(dialog.textValue(), QStringLiteral("/kept")) << "the last folder is offered";
        dialog.setTextValue(QStringLiteral("/no/such/folder"));
        dialog.accept();
        TestSupport::WhenShown<QInputDialog>([](QInputDialog& again) {
            EXPECT_EQ(again.textValue(), QStringLiteral("/no/such/folder"));
            again.reject();
        });
    });
    control->ImportXLSData();
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("invalid folder: /no/such/folder.")});
    // The new "Foods" folder may be made only after a usable folder is known; otherwise a
    // cancelled import would leave an empty one behind. For the same reason the refused path must
    // not replace the remembered one.
    EXPECT_EQ(Folders().count(QStringLiteral("Foods")), 0);
    EXPECT_EQ(Win32API::GetSetting(ImportExportXLS::kSettingsSection, QStringLiteral("importxlsfolder_Study"), QString()),
              QStringLiteral("/kept"));
}

TEST_F(KeywordImport, RowsAndFilesOutsideTheFormatAreLeftOutAndNamedAndTheRestIsImported)
{
    ASSERT_NO_FATAL_FAILURE(OpenWith());
    std::initializer_list<QString> seventeen{"k", "t2", "t3", "t4", "t5", "t6", "t7", "t8", "t9",
                                             "t10", "t11", "t12", "t13", "t14", "t15", "t16", "t17"};
    // Four of the five rows break a rule. The last name is "tea," and 120 letters, 124 characters
    // against a limit of 100. Row 4 stands among them to show that a refused row does not stop the
    // good ones.
    WriteWorkbook(QStringLiteral("rows.xlsx"), {Terms({"milk", "skim"}, {{20, "#"}, {24, "$new$"}}),
                                                Terms(seventeen),
                                                Terms({"milk", "$x$", "uht"}),
                                                Terms({"tea", "green"}),
                                                Terms({"tea", QString(120, u'g')})});
    // Text in row 2000, the last row read, makes the whole workbook doubtful, so not even "water"
    // from its first row is imported.
    std::vector<Row> long2000(2000);
    long2000[0] = Terms({"water"});
    long2000[1999] = Terms({"more water"});
    WriteWorkbook(QStringLiteral("long.xlsx"), long2000);
    WriteFile(QStringLiteral("old.xls"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    WriteFile(QStringLiteral("broken.xlsx"), "PK\x03\x04 not a workbook");
    Import();
    EXPECT_EQ(Names(), QStringList{QStringLiteral("tea,green")});
    EXPECT_EQ(LeftOut(),
              (QStringList{QStringLiteral("broken.xlsx: The file is not an .xlsx workbook (not a zip file): ") + In(QStringLiteral("broken.xlsx")),
                           QStringLiteral("long.xlsx: cell A2000 holds text: the sheet may go on past the 2,000 rows read"),
                           QStringLiteral("old.xls: an old binary workbook (.xls) is not readable here: save it as an .xlsx workbook"),
                           QStringLiteral("rows.xlsx: row 1: extra flags: a second marker in column X after the marker in T"),
                           QStringLiteral("rows.xlsx: row 2: more than 16 terms"),
                           QStringLiteral("rows.xlsx: row 3: a marker (\"$x$\") in the term column B"),
                           QStringLiteral("rows.xlsx: row 5: the name is longer than 100 characters")}));
    // The 7 stand for three files and four rows, gathered in a single message at the end instead
    // of one for each.
    ASSERT_EQ(messages.Count(), 1);
    const QString shown = TestSupport::Unwrapped(messages.Last().text);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("The import left out 7 file(s) or row(s)"))) << shown.toStdString();
    // The message gives the full path of the workbook, where the list of what was left out has the
    // file name alone.
    EXPECT_TRUE(shown.contains(In(QStringLiteral("rows.xlsx")) + QStringLiteral(": row 2: more than 16 terms")))
        << "the message names the file and row: " << shown.toStdString();
}

TEST_F(KeywordImport, AWorkbookLibreOfficeWroteImportsExactlyAsOneOfOurs)
{
    // The same rows reach two databases by two ways, once through the fixture's own workbook and
    // once through one that LibreOffice made, and the results must be equal.
    KV_SKIP_WITHOUT_LIBREOFFICE();
    // The reading rules in one sheet: an outline, a skipped row, a skipped
    // phrase, a deleted row, an exported row with its description in S.
    const std::vector<Row> rows{
        Terms({"milk", "full cream", "uht"}),
        Terms({"", "", "skim"}),
        Terms({"*milk", "ignored", "row"}),
        Terms({"", "", "Fat Added"}),
        Terms({"apple", "raw"}, {{20, "$del$"}}),
        Exported({"bread", "rye"}, QStringLiteral("4711"), QString(), QStringLiteral("Which bread?")),
    };
    // Each import gets its own database. In a shared one the second run would find all the names
    // in place and make nothing.
    ASSERT_NO_FATAL_FAILURE(OpenWith({}, QStringLiteral("Ours.kvb")));
    WriteWorkbook(QStringLiteral("ours.xlsx"), rows);
    Import();
    const std::vector<Stored> ours = Descriptions();

    // The same rows as comma-separated text, for LibreOffice to make a workbook of.
    QByteArray csv;
    for (const Row& row : rows) {
        // The last entry gives the highest column and so the length of the line; this needs the
        // cells of a row to be in column order. The "$del$" row has its marker in column 20 and
        // gets 20 cells, with C to S empty. An empty row has no last entry, hence the check.
        QStringList cells(row.empty() ? 0 : row.rbegin()->first);
        // Columns count from 1 and the list from 0. A text with a comma is put in quotes so that
        // it stays one cell.
        for (const auto& [column, text] : row)
            cells[column - 1] = text.contains(QLatin1Char(',')) ? QLatin1Char('"') + text + QLatin1Char('"') : text;
        csv += cells.join(QLatin1Char(',')).toUtf8() + "\n";
    }
    db->CloseDB();
    // The converted workbook goes into a folder of its own, so that the second import does not
    // read "ours.xlsx" too.
    const QString other = folder + QStringLiteral("/other");
    QDir().mkpath(other);
    QFile text(folder + QStringLiteral("/rows.csv"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(csv);
    // Closing writes the buffered text out before LibreOffice opens the file.
    text.close();
    QString error;
    ASSERT_FALSE(TestSupport::ConvertWithLibreOffice(text.fileName(), QStringLiteral("xlsx"), other, error).isEmpty())
        << error.toStdString();
    ASSERT_NO_FATAL_FAILURE(OpenWith({}, QStringLiteral("Theirs.kvb")));
    Import(other);
    EXPECT_EQ(Descriptions(), ours);
    // The fixed list is compared as well, because two equally wrong imports would still match each
    // other. Row 4 repeats "milk" and "full cream" and adds a phrase that is left out, which gives
    // "milk,full cream".
    EXPECT_EQ(ours, (std::vector<Stored>{{"bread,rye", "Foods", "4711", "Which bread?", "", 3},
                                         {"milk,full cream", "Foods", "", "", "", 3},
                                         {"milk,full cream,skim", "Foods", "", "", "", 3},
                                         {"milk,full cream,uht", "Foods", "", "", "", 3}}))
        << "the starred row changes nothing; Fat Added stays out of the name it brings";
}

}  // namespace
