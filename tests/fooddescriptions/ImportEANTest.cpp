// "Manage EAN Data" driven through its buttons: the product text files of a
// folder into Products, the base products and their product codes, the
// brand file, Stop, the commands shut while one runs, and the two commands
// that reach outside (the brand finder, Microsoft Access).

#include "fooddescriptions/ImportEAN.h"

#include "controls/ProgressBarEx.h"
#include "core/GlobalX.h"
#include "core/Win32API.h"
#include "data/BrandDS.h"
#include "db/MyDatabase.h"
#include "db/MyRecordset.h"
#include "imaging/FindBrandsDlg2.h"
#include "support/ModalWindows.h"
#include "support/QStringPrinting.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMessages.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Drives the import window by clicking its buttons and then checks the database, the files and the
// messages left behind. Each test gets a new reference database in its own folder, and a saved
// setting tells the window where it is. The helpers open that database and close it again within
// one call, so a test can seed rows, click, and read the rows back. Answers to prompts and folder
// dialogs have to be queued before the click, because a command runs to its end inside the click.
class ImportEANTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        folder = TestSupport::NewTestFolder(QStringLiteral("ean"));
        QDir().mkpath(folder + QStringLiteral("/products"));
        reference = folder + QStringLiteral("/Brands.mdb");
        DAODBEngine::CreateDatabase(reference);
        auto d = DAODBEngine::OpenDatabase(reference);
        // The brand column holds six characters, which is what makes the cut from FIZZYPOP to
        // FIZZYP visible.
        d->Execute(QStringLiteral("CREATE TABLE Products (GTIN TEXT(20), Name TEXT(100), company TEXT(50), "
                                  "brand TEXT(6), UnspcDescription TEXT(50))"));
        d->Execute(QStringLiteral("CREATE TABLE Categories (CategoryID LONG, EANName TEXT(50))"));
        d->Execute(QStringLiteral("CREATE TABLE BaseProducts (id LONG, Name TEXT(100), Brand TEXT(50), CategoryID LONG)"));
        // ProductCode is the primary key, so a code can stand here once; the compile has to leave
        // a code already present alone.
        d->Execute(QStringLiteral("CREATE TABLE EANProductCodes (ProductCode TEXT(20) NOT NULL, baseproductid LONG, "
                                  "CONSTRAINT PrimaryKey PRIMARY KEY (ProductCode))"));
        d->CloseDB();
        Win32API::SaveSetting(ImportEAN::kSettingsSection, ImportEAN::kDatabaseKey, reference);
        QFile::remove(ImportEAN::BrandFilePath());
        tool = std::make_unique<ImportEAN>();
        tool->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tool.get()));
    }
    // The window goes first, while the settings, messages and dialogs it was used with still
    // exist; the file and runtime state follow.
    void TearDown() override
    {
        tool.reset();
        QFile::remove(ImportEAN::BrandFilePath());
        TestSupport::ResetRuntime();
    }

    void Execute(const QString& sql, const QVariantList& values = {})
    {
        auto d = DAODBEngine::OpenDatabase(reference);
        d->Execute(sql, values);
        d->CloseDB();
    }
    // Gives each record as one string, its cells joined with bars; an empty cell leaves nothing
    // between two bars, as in 9300000000004||B|B. Without an ORDER BY the rows come as the engine
    // yields them, and the expected lists depend on that order.
    QStringList Rows(const QString& sql)
    {
        auto d = DAODBEngine::OpenDatabase(reference);
        const auto rs = d->OpenRecordset(sql, DAOConst::dbOpenSnapshot);
        QStringList rows;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->FieldCount(); ++i)
                cells << rs->FieldValue(i).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        rs->CloseRS();
        d->CloseDB();
        return rows;
    }
    // A product file: "PIF" (or the marker given) in A1, a heading row,
    // then one line a product: GTIN (A), company (C), brand (L), name (P).
    void WriteProducts(const QString& relative, const std::vector<std::array<QString, 4>>& products,
                       const QByteArray& marker = "PIF")
    {
        // The tabs put each heading over its column: GTIN at index 0 (A), Company at 2 (C), Brand
        // at 11 (L), Name at 15 (P). Marker and heading take rows 1 and 2, so the first product is
        // in row 3.
        QByteArray text = marker + "\r\nGTIN\t\tCompany\t\t\t\t\t\t\t\t\tBrand\t\t\t\tName\r\n";
        for (const auto& p : products) {
            QStringList cells(16);
            cells[0] = p[0];
            cells[2] = p[1];
            cells[11] = p[2];
            cells[15] = p[3];
            text += cells.join(QLatin1Char('\t')).toUtf8() + "\r\n";
        }
        const QString path = folder + QStringLiteral("/products/") + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The three bytes are the UTF-8 byte order mark, so the reader has to step over them
        // before it can find PIF. The file is opened without the text flag, which keeps the line
        // ends as built.
        file.write("\xEF\xBB\xBF" + text);
    }
    // Runs "Import EAN TXT" on the products folder, answering Yes.
    void ImportProducts()
    {
        messages.Answer(GlobalX::MsgResult::Yes);
        dialogs.Answer(folder + QStringLiteral("/products"));
        QTest::mouseClick(tool->StartImportEANCmd(), Qt::LeftButton);
    }
    void Click(QPushButton* button, int answer = GlobalX::MsgResult::Yes)
    {
        messages.Answer(answer);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The step runs at the first moment a command lets events through.
    void WhenRunning(std::function<void()> step, int attemptsLeft = 1000)
    {
        // A zero timer fires on a later turn of the event loop. While no command runs it sets
        // itself again with one attempt fewer; when they are used up it gives up silently, so a
        // test has to check something that step leaves behind. The window is the timer's context,
        // so destroying it drops a pending call.
        QTimer::singleShot(0, tool.get(), [this, step, attemptsLeft] {
            if (tool->IsRunning())
                step();
            else if (attemptsLeft > 0)
                WhenRunning(step, attemptsLeft - 1);
        });
    }
    QStringList Shown() const
    {
        QStringList shown;
        for (const auto& m : messages.Messages())
            shown << TestSupport::Unwrapped(m.text);
        return shown;
    }

    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    ScriptedFileDialogs dialogs;
    QString folder;
    QString reference;
    std::unique_ptr<ImportEAN> tool;
};

TEST_F(ImportEANTest, TheProductTextFilesOfTheFolderGoIntoProductsTheFirstRowOfAGtinWinning)
{
    // This row must be gone after the import: Products is emptied and filled anew, not added to.
    Execute(QStringLiteral("INSERT INTO Products (GTIN, Name) VALUES ('1', 'from before')"));
    WriteProducts(QStringLiteral("a.TXT"), {{{"9300000000001", "Acme", "ACME", "Cola 375ML"}},
                                            {{"9300000000002", "Acme", "FIZZYPOP", "Lemonade 1.25L"}},
                                            {{"9300000000001", "Other", "OTHER", "Cola again"}}});
    // Repeats are found across files as well: 9300000000001 from a.TXT wins over the one here. The
    // marker is also accepted in small letters.
    WriteProducts(QStringLiteral("b.txt"), {{{"9300000000001", "B", "B", "Cola from b"}},
                                            {{"93\"0000000003", "B", "B", "Quoted GTIN"}},
                                            {{"9300000000004", "B", "B", ""}},
                                            {{"9300000000005", "B", "B", "Water 600ML"}}},
                  "pif");
    WriteProducts(QStringLiteral("c.csv"), {{{"9300000000009", "C", "C", "Not read"}}});
    WriteProducts(QStringLiteral("d.txt"), {{{"9300000000010", "D", "D", "No marker"}}}, "PRODUCTS");
    ImportProducts();
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("ready to import from text files.")});
    EXPECT_EQ(dialogs.Last().kind, FileDialogRequest::Kind::PickFolder);
    EXPECT_EQ(Rows(QStringLiteral("SELECT GTIN, Name, company, brand FROM Products")),
              (QStringList{QStringLiteral("9300000000001|Cola 375ML|Acme|ACME"),
                           QStringLiteral("9300000000002|Lemonade 1.25L|Acme|FIZZYP"),
                           QStringLiteral("93\"0000000003|Quoted GTIN|B|B"),
                           QStringLiteral("9300000000004||B|B"),
                           QStringLiteral("9300000000005|Water 600ML|B|B")}))
        << "the same GTIN twice keeps the first row; a brand longer than its column is cut to its size; a "
           "blank row between names is read like the others";
    EXPECT_EQ(tool->Progress()->Max(), 4) << "every file of the folder counts, c.csv too";
    EXPECT_FALSE(tool->Progress()->isVisible());
    EXPECT_EQ(Win32API::GetSetting(ImportEAN::kSettingsSection, ImportEAN::kFolderKey, QString()),
              folder + QStringLiteral("/products"));

    // The folder last chosen is offered again; No changes nothing.
    Click(tool->StartImportEANCmd(), GlobalX::MsgResult::No);
    EXPECT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) FROM Products")), QStringList{QStringLiteral("5")});
    messages.Answer(GlobalX::MsgResult::Yes);
    // Yes to the prompt, then no folder: the five rows are still there, so the table is not
    // emptied before a folder is chosen.
    dialogs.Cancel();
    QTest::mouseClick(tool->StartImportEANCmd(), Qt::LeftButton);
    EXPECT_EQ(dialogs.Last().startFolder, folder + QStringLiteral("/products"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) FROM Products")), QStringList{QStringLiteral("5")});
}

TEST_F(ImportEANTest, AFileOutsideItsFormatIsLeftOutWholeAndNamed)
{
    // The good product is in row 3 and the nameless one in row 4, with no name below it, so its
    // GTIN lies past the last name. In the test above a nameless row had a named one below it and
    // was accepted.
    WriteProducts(QStringLiteral("a.txt"), {{{"9300000000001", "Acme", "ACME", "Cola 375ML"}},
                                            {{"9300000000002", "Acme", "ACME", ""}}});
    // 9998 products after the marker and heading rows end in row 10000, one more than the 9999
    // rows that are read.
    std::vector<std::array<QString, 4>> many(9998, {{"9300000000003", "Big", "BIG", "Water"}});
    WriteProducts(QStringLiteral("b.txt"), many);
    WriteProducts(QStringLiteral("c.txt"), {{{"9300000000004", "C", "C", "Tea 100G"}}});
    ImportProducts();
    // The valid row 3 of a.txt is missing too: one bad row costs the whole file. c.txt is still
    // read after two files have failed.
    EXPECT_EQ(Rows(QStringLiteral("SELECT GTIN FROM Products")), QStringList{QStringLiteral("9300000000004")});
    ASSERT_EQ(messages.Count(), 2);
    const QString shown = TestSupport::Unwrapped(messages.Last().text);
    EXPECT_TRUE(shown.contains(folder + QStringLiteral("/products/a.txt: column A holds \"9300000000002\" in row 4, "
                                                       "past the last product name in column P (row 3)")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(folder + QStringLiteral("/products/b.txt: the file goes on past the 9999 rows read (to row 10000)")))
        << shown.toStdString();
}

TEST_F(ImportEANTest, StopEndsTheImportAndAnImportAfterItStartsAfresh)
{
    WriteProducts(QStringLiteral("a.txt"), {{{"1", "A", "A", "One"}}, {{"2", "A", "A", "Two"}}});
    WriteProducts(QStringLiteral("b.txt"), {{{"3", "B", "B", "Three"}}});
    messages.Answer(GlobalX::MsgResult::Yes);
    dialogs.Answer(folder + QStringLiteral("/products"));
    QStringList enabledDuringTheRun;
    // Runs inside the click below, while the import lets events through, so the locals captured by
    // reference are still alive.
    WhenRunning([&] {
        for (QPushButton* button : {tool->OpenMdbCmd(), tool->CompileBaseProductsCmd(), tool->TestCmd(),
                                    tool->CompileCmd(), tool->StartImportEANCmd(), tool->StopCmd()})
            if (button->isEnabled())
                enabledDuringTheRun << button->text();
        QTest::mouseClick(tool->StopCmd(), Qt::LeftButton);
    });
    QTest::mouseClick(tool->StartImportEANCmd(), Qt::LeftButton);
    EXPECT_EQ(enabledDuringTheRun, QStringList{QStringLiteral("Stop")}) << "one command at a time";
    // The flag outlives the run it ended, so the next import has to clear it before it reads
    // anything.
    EXPECT_TRUE(tool->IsStopped());
    EXPECT_TRUE(Rows(QStringLiteral("SELECT GTIN FROM Products")).isEmpty())
        << "pressed as the first file opens: no row of it is read, and no further file";
    EXPECT_FALSE(tool->ProgressBar2()->isVisible());
    EXPECT_TRUE(tool->StartImportEANCmd()->isEnabled());

    ImportProducts();
    EXPECT_EQ(Rows(QStringLiteral("SELECT GTIN FROM Products")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}))
        << "the Stop of the import before ends nothing of this one";
}

TEST_F(ImportEANTest, CompileBaseGroupsTheProductsOfKnownCategoriesUnderTheirBaseNames)
{
    Execute(QStringLiteral("INSERT INTO Categories (CategoryID, EANName) VALUES (4, 'Soft drinks'), (5, 'Colas')"));
    // 'Cola 375ML' and 'COLA 1.25L' lose their sizes and then differ in letter case alone, so they
    // share base 1, with brand X and category 4 taken from 931. '(promo) pack' has no size to lose
    // and becomes base 2. 934 and 935 match no EANName and give neither a base nor a code.
    Execute(QStringLiteral("INSERT INTO Products (GTIN, Name, brand, UnspcDescription) VALUES "
                           "('931', 'Cola 375ML', 'X', 'Soft drinks'), ('932', 'COLA 1.25L', 'Y', 'Colas'), "
                           "('933', '(promo) pack', 'Z', 'Colas'), ('934', 'Mystery', 'W', 'Unknown'), "
                           "('935', 'Nothing', 'V', NULL)"));
    // Old bases are replaced and the ids start at 1 again, while the code seeded next keeps its
    // base id.
    Execute(QStringLiteral("INSERT INTO BaseProducts (id, Name) VALUES (77, 'old base')"));
    Execute(QStringLiteral("INSERT INTO EANProductCodes (ProductCode, baseproductid) VALUES ('933', 77)"));
    Click(tool->CompileBaseProductsCmd());
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("ready to compile base products.")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT id, Name, Brand, CategoryID FROM BaseProducts ORDER BY id")),
              (QStringList{QStringLiteral("1|Cola|X|4"), QStringLiteral("2|(promo) pack|Z|5")}))
        << "one base product Cola, id 1, of the first product's brand and category";
    EXPECT_EQ(Rows(QStringLiteral("SELECT ProductCode, baseproductid FROM EANProductCodes ORDER BY ProductCode")),
              (QStringList{QStringLiteral("931|1"), QStringLiteral("932|1"), QStringLiteral("933|77")}))
        << "two product codes point at 1; a code the table holds stays as it was";

    // No product of a known category: nothing is compiled, nothing emptied.
    Execute(QStringLiteral("DELETE FROM Categories"));
    messages.Clear();
    Click(tool->CompileBaseProductsCmd());
    EXPECT_EQ(Shown().value(1), QStringLiteral("No product of Products has a category of Categories (UnspcDescription "
                                               "matching EANName): \"Compile BASE\" changed nothing."));
    // The two bases of the first compile are still there, so the check for matching products comes
    // before the table is emptied.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) FROM BaseProducts")), QStringList{QStringLiteral("2")});
}

TEST_F(ImportEANTest, CompileEanWritesTheBaseProductsAsABrandFileAndAnEmptyTableWritesNone)
{
    Execute(QStringLiteral("INSERT INTO BaseProducts (id, Name, Brand) VALUES (1, 'Cola', 'X'), (2, 'Lemonade', 'Y')"));
    Click(tool->CompileCmd());
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("ready to compile KVP file...")});
    BrandDS brands;
    // Loads the file back through BrandDS, whose entries count from 1: entry 1 is Cola, entry 2
    // has id 2.
    brands.Init(ImportEAN::BrandFilePath(), false, true);
    ASSERT_EQ(brands.Count(), 2);
    EXPECT_EQ(brands.BrandNames(1), QStringLiteral("Cola"));
    EXPECT_EQ(brands.BrandIDs(2), 2);
    EXPECT_EQ(QDir(QFileInfo(ImportEAN::BrandFilePath()).absolutePath()).entryList(QDir::Files),
              QStringList{QStringLiteral("brands.kvp")})
        << "no other file is left beside it";
    QFile file(ImportEAN::BrandFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Kept to compare with the file after the second compile. The file is closed right away, so
    // the command finds it free and the same QFile can be opened again below.
    const QByteArray written = file.readAll();
    file.close();

    Execute(QStringLiteral("DELETE FROM BaseProducts"));
    messages.Clear();
    Click(tool->CompileCmd());
    EXPECT_EQ(Shown().value(1), QStringLiteral("BaseProducts has no rows: \"Compile EAN\" wrote no brand file."));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written) << "the brand file of the last compile stays whole";
}

TEST_F(ImportEANTest, AMissingReferenceDatabaseIsToldAndChangesNothing)
{
    // Set after the window was made and still followed, so the path is read when a command runs,
    // not on construction.
    Win32API::SaveSetting(ImportEAN::kSettingsSection, ImportEAN::kDatabaseKey, folder + QStringLiteral("/none.mdb"));
    Click(tool->CompileBaseProductsCmd());
    const QString shown = Shown().value(1);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("The brands reference database is missing: ") + folder +
                                 QStringLiteral("/none.mdb.")))
        << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Its place is the setting \"BrandsDatabase\" of the section \"ImportEAN\".")))
        << shown.toStdString();
    // The buttons are shut while a command runs, so leaving early on an error has to open them
    // again.
    EXPECT_TRUE(tool->CompileBaseProductsCmd()->isEnabled());
}

TEST_F(ImportEANTest, OpenMdbSaysAccessIsMissingAndTestShowsTheBrandFinder)
{
    TestSupport::RecordingLauncher launcher;
    QTest::mouseClick(tool->OpenMdbCmd(), Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringList{QStringLiteral("Unable to find Microsoft Access on this computer.")});
    EXPECT_TRUE(launcher.started.isEmpty());
    // The checks in the callback would be skipped without a trace if the finder never opened; this
    // flag turns that into a failure.
    bool shown = false;
    // Set up before the click, because the modal finder holds the click until its Cancel button is
    // pressed.
    TestSupport::WhenShown<FindBrandsDlg2>([&shown](FindBrandsDlg2& finder) {
        shown = true;
        EXPECT_TRUE(finder.isModal());
        QTest::mouseClick(finder.CancelCmd(), Qt::LeftButton);
    });
    QTest::mouseClick(tool->TestCmd(), Qt::LeftButton);
    EXPECT_TRUE(shown);
}

}  // namespace
