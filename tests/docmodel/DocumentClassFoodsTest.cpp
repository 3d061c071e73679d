// The food-item rows: what a save stores in DocFoods (read back by the
// sqlite3 tool, so Null and "" stay apart) and what an open makes of the
// rows; the legacy layout's foods of the user's country; the cell-text
// sanitiser every writer of a row's text goes through.

#include "DocumentDatabase.h"
#include "core/DebugMod.h"
#include "core/SettingsStore.h"
#include "core/VariantArray.h"
#include "data/DataSources.h"
#include "data/KvsTestFiles.h"
#include "data/Server.h"
#include "data/kvsdrv.h"
#include "docmodel/FoodRowText.h"
#include "support/TempSourceFolders.h"

#include <QFile>
#include <QFileInfo>

#include <map>

using namespace DocModelTest;

namespace {

// Each test starts with document 700 open, based on template 57, in a database of its own folder.
// The data-source folders point at that same folder, so a source file a test writes there is found
// by the server. Rows go in through SetFoods or SaveRows, and are checked twice: as table columns
// through Stored, and as row texts through Reopened and Cell.
class DocumentFoodsTest : public DocumentDatabaseTest
{
protected:
    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        // The template row has to exist before AddDocument names it below. It is based on itself:
        // its ID and its BasedOnTemplateID are both 57.
        Open(3, [](MyDatabase& d) {
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                     "VALUES (57, 'Cake', 3, 57, 3)"));
        });
        DataSources::SetFolders(std::make_shared<TestSupport::TempSourceFolders>(QFileInfo(path).path()));
        // The refresh comes after SetFolders, so that the server works with the folders of this
        // test and not with those set before it.
        Server::Instance().Refresh();
        Server::Instance().DataSources().Setdbfolder(QFileInfo(path).path());
        AddDocument(700, QStringLiteral("Pie"), 10, 57);
        ASSERT_TRUE(OpenDoc(700));
    }
    void TearDown() override
    {
        // The folders and the server are shared by the whole process. They are put back before the
        // base class clears up, or the next test would begin with folders belonging to this one.
        DataSources::SetFolders(nullptr);
        Server::Instance().Refresh();
        DocumentDatabaseTest::TearDown();
    }

    // A row of cells 2 to 16: the cells given by number, the others "".
    static QString Row(const std::map<int, QString>& cells)
    {
        // Cell c lies at index c - 2 of the list, so cell 12 is at index 10. Cells left out of the
        // map still take their place as empty ones, which keeps the later cells at their numbers.
        QStringList row;
        for (int c = 2; c <= 16; ++c) {
            const auto found = cells.find(c);
            row.append(found == cells.end() ? QString() : found->second);
        }
        return FoodRowText::JoinCells(row);
    }

    // Element 0 holds the marker, element 1 a header row, and the food rows follow from element 2
    // on. A marker of "1" makes the save read the rows in the legacy layout; the empty default
    // means the grid's layout.
    void SetFoods(const QStringList& rows, const QString& marker = QString())
    {
        QVariantList items = {marker, QStringLiteral("Header\tRow")};
        for (const QString& row : rows)
            items.append(row);
        doc.SetDataProperty(QStringLiteral("Foods"), QVariant::fromValue(VariantArray(VariantKind::Text, 0, items)));
    }

    // ASSERT_TRUE leaves only this helper when the save fails. The calling test is marked as
    // failed but runs on, so its later expectations may fail too.
    void SaveRows(const QStringList& rows, const QString& marker = QString())
    {
        SetFoods(rows, marker);
        ASSERT_TRUE(Save());
    }

    // The tool prints one line per row with "|" between the columns, and Null as NULL. Ordering by
    // SeqNo puts the lines in the order of the rows saved.
    QString Stored(const QString& columns)
    {
        return Cli(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM DocFoods WHERE Id=700 ORDER BY SeqNo;"));
    }

    // The rows of the document opened again: elements 2 on of Foods.
    VariantArray Reopened()
    {
        // An EXPECT and not an ASSERT, because the ASSERT macros return without a value and can't
        // be used in a function that returns one.
        EXPECT_TRUE(OpenDoc(700));
        return doc.DataProperty(u"Foods").value<VariantArray>();
    }

    // The numbering matches Row: cell 2 is the first piece of the text. A cell beyond the end of
    // the row gives an empty string, so a missing cell and an empty one look alike here.
    static QString Cell(const QVariant& row, int c) { return row.toString().split(QLatin1Char('\t')).value(c - 2); }

    // A data source of one food in the database's folder, loaded.
    void InstallSource(int32_t id, int16_t revision, const QString& foodName, int32_t foodId)
    {
        // The file is named after the source's ID, so ID 12 gives source12.kvs. The server learns
        // of it at the refresh that follows, and the check of the revision at the end proves that
        // the file was found and read.
        kvsdrv drv;
        KvsTestFiles::NewDriver(drv, false);
        drv.SetID(id);
        drv.SetRevision(revision);
        drv.Alloc(1);
        KvsTestFiles::PutFood(drv, 0, foodName, foodId);
        ASSERT_TRUE(drv.WriteFile(QFileInfo(path).path() + QStringLiteral("/source") + QString::number(id) +
                                  QStringLiteral(".kvs")));
        Server::Instance().DataSources().Refresh();
        ASSERT_EQ(Server::Instance().DSRevision(id), revision);
    }

    // The legacy layout picks its data source by this setting, so a test sets it before it saves.
    static void SetCountry(const QString& code)
    {
        SettingsStore::Write(QStringLiteral("Control Panel\\International"), QStringLiteral("iCountry"), code);
    }

    static QString LogText()
    {
        // A log that can't be opened gives an empty text: a test that looks for a message then
        // fails, while one that expects a message to be absent passes. Pair the second kind with
        // the first.
        QFile log(DebugMod::LogFilePath());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
};

// An empty day or meal takes the value of the row above, which may itself have been carried: "Mon"
// over two empty cells is stored three times. The carried values are written to the table, so they
// are also there when the document is opened again.
TEST_F(DocumentFoodsTest, DaysAndMealsCarryDownOnlyOverEmptyCells)
{
    struct Case {
        const char* reason;
        QStringList days;
        QString stored;
    };
    const Case cases[] = {
        {"a day fills the empty cells below it", {QStringLiteral("Mon"), QString(), QString()},
         QStringLiteral("Mon\nMon\nMon")},
        {"blanks are carried as they are and stored as Null", {QStringLiteral("   "), QString()},
         QStringLiteral("NULL\nNULL")},
        {"nothing to carry into the first row", {QString(), QStringLiteral("Tue")}, QStringLiteral("NULL\nTue")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        QStringList rows;
        // The food name keeps each row from counting as empty. Without it the first row of the
        // last case would hold nothing typed and be left out, and the expected line for it would
        // be missing.
        for (const QString& day : c.days)
            rows.append(Row({{7, day}, {8, day.isEmpty() ? QString() : QStringLiteral("Lunch")},
                             {12, QStringLiteral("Apple")}}));
        SaveRows(rows);
        EXPECT_EQ(Stored(QStringLiteral("Day")), c.stored);
    }

    SaveRows({Row({{7, QStringLiteral("Mon")}, {8, QStringLiteral("Lunch")}}), Row({{12, QStringLiteral("Apple")}}),
              Row({{16, QStringLiteral("a note")}})});
    EXPECT_EQ(Stored(QStringLiteral("Meal")), QStringLiteral("Lunch\nLunch\nLunch"));
    const VariantArray foods = Reopened();
    // Three rows after the marker and the header make 4 the last index.
    ASSERT_EQ(foods.UBound(), 4);
    for (int32_t k = 2; k <= 4; ++k)
        EXPECT_EQ(Cell(foods.At(k), 7), QStringLiteral("Mon")) << k;
}

// The rows the grid shows are stored one after the other; a row that holds
// nothing typed (its weight cell apart, worked out again on opening) is
// left out, wherever it lies. A row of one cell typed is kept.
TEST_F(DocumentFoodsTest, EmptyRowsBetweenTheRowsShownAreNotStored)
{
    // Eleven rows go in and seven are stored, numbered 2 to 8 without gaps. Left out are the two
    // rows without cells, the one with a weight alone and the one whose cell 2 is "0". The row
    // whose note is two blanks counts as typed and is kept as number 6, although its columns come
    // out empty.
    SaveRows({Row({{12, QStringLiteral("Apple")}, {13, QStringLiteral("100 g")}}), Row({}), Row({{6, QStringLiteral("120")}}),
              Row({{2, QStringLiteral("0")}}), Row({{12, QStringLiteral("Pear")}}), Row({{9, QStringLiteral("10:00")}}),
              Row({{15, QStringLiteral("1D")}}), Row({{16, QStringLiteral("  ")}}), Row({{2, QStringLiteral("64")}}),
              Row({{4, QStringLiteral("1001")}}), Row({})});
    // In SQL, joining a text to Null gives Null, so without ifnull a single unset column would
    // blank the whole line.
    EXPECT_EQ(Stored(QStringLiteral("SeqNo || '|' || ifnull(FoodName, '') || '|' || ifnull(Time, '') || '|' || "
                                    "ifnull(Freq, '') || '|' || ifnull(Reserved1, '') || '|' || ifnull(FoodID, '')")),
              QStringLiteral("2|Apple||||\n3|Pear||||\n4||10:00|||\n5|||1D||\n6|||||\n7||||64|\n8|||||1001"));
    const VariantArray foods = Reopened();
    EXPECT_EQ(foods.UBound(), 8);
    EXPECT_EQ(Cell(foods.At(3), 12), QStringLiteral("Pear"));
}

// A key "12:345" is split at the colon into source 12 and food 345; a plain "678" is a document
// and leaves the source Null. Whatever can't be read as one of these, or doesn't fit 32 bits, is
// stored as Null in all three columns, and the row itself is kept.
TEST_F(DocumentFoodsTest, FoodKeysAreSplitIntoTheFoodColumns)
{
    SetCountry(QStringLiteral("61"));
    DebugMod::WriteLog(QStringLiteral("START"), true, true);
    struct Case {
        const char* reason;
        QString cell;
        QString stored;  // FoodID|fooddsid|FoodDSRevision
        QString opened;
    };
    const Case cases[] = {
        {"a data-source food of a source not installed", QStringLiteral("12:345"), QStringLiteral("345|12|0"),
         QStringLiteral("12:345")},
        {"a document of this database", QStringLiteral("678"), QStringLiteral("678|NULL|NULL"), QStringLiteral("678")},
        {"letters", QStringLiteral("abc"), QStringLiteral("NULL|NULL|NULL"), QString()},
        {"no food", QString(), QStringLiteral("NULL|NULL|NULL"), QString()},
        {"a colon with a part that is no whole number", QStringLiteral("12:x"), QStringLiteral("NULL|NULL|NULL"),
         QString()},
        {"a colon with a fraction", QStringLiteral("12:3.5"), QStringLiteral("NULL|NULL|NULL"), QString()},
        {"a number beyond 32 bits", QStringLiteral("99999999999"), QStringLiteral("NULL|NULL|NULL"), QString()},
    };
    QStringList rows;
    for (const Case& c : cases)
        rows.append(Row({{4, c.cell}, {12, QStringLiteral("Apple")}}));
    // What the save has to tell (the data-source folders this machine
    // lacks) shows once its transaction has ended, the rows then in the file.
    QStringList rowsWhenTold;
    // The hook runs while a message is being shown. The sqlite3 tool reads the file from outside,
    // so it sees the new rows only once the transaction has been committed; a message shown too
    // early would count 0 rows.
    messages.onShow = [&](const ScriptedMessages::Shown&) {
        rowsWhenTold << Cli(QStringLiteral("SELECT COUNT(*) FROM DocFoods WHERE Id=700;"));
    };
    SaveRows(rows);
    // The hook holds a reference to a local list and would also count rows for messages of the
    // later opening, so it is taken off as soon as the save is done.
    messages.onShow = nullptr;
    ASSERT_FALSE(rowsWhenTold.isEmpty()) << "the missing folders are told";
    EXPECT_EQ(rowsWhenTold.front(), QString::number(std::size(cases)));

    const QStringList stored = Stored(QStringLiteral("FoodID, FoodDSID, FoodDSRevision")).split(QLatin1Char('\n'));
    const VariantArray foods = Reopened();
    // The sizes must agree before the loop indexes the list by case.
    ASSERT_EQ(stored.size(), static_cast<qsizetype>(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].reason);
        EXPECT_EQ(stored[static_cast<qsizetype>(i)], cases[i].stored);
        EXPECT_EQ(Cell(foods.At(static_cast<int32_t>(i) + 2), 4), cases[i].opened);
    }
    const QString log = LogText();
    // Rows are named by their place in the array: "12:x" is the fifth case, index 4, and so row 6.
    EXPECT_TRUE(log.contains(QStringLiteral("The food key \"12:x\" of row 6 of document 700 is not a food key")));
    EXPECT_TRUE(log.contains(QStringLiteral("\"12:3.5\"")));
    // Letters without a colon are dropped without a message, unlike a broken key that has a colon.
    EXPECT_FALSE(log.contains(QStringLiteral("\"abc\"")));
}

TEST_F(DocumentFoodsTest, ADataSourceFoodRecordsTheRevisionOfItsInstalledSource)
{
    // Source 12 is installed with revision 7, which the save copies into the row. Source 13 is not
    // installed, so its row gets 0, not Null.
    InstallSource(12, 7, QStringLiteral("Milk, whole"), 345);
    SaveRows({Row({{4, QStringLiteral("12:345")}}), Row({{4, QStringLiteral("13:1")}})});
    EXPECT_EQ(Stored(QStringLiteral("FoodID, FoodDSID, FoodDSRevision")), QStringLiteral("345|12|7\n1|13|0"));
}

TEST_F(DocumentFoodsTest, RowsOpenInOrderWhateverTheirSequenceNumbers)
{
    // The rows are written out of order and with gaps in their numbers. On opening, SeqNo only
    // sorts them: number 9 becomes element 4, directly after number 5 at element 3.
    for (const auto& [seqNo, name] : {std::pair{9, "C"}, std::pair{2, "A"}, std::pair{5, "B"}})
        Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName, FoodDSID, Weight) VALUES (700, ?, ?, ?, ?)"),
                {seqNo, QString::fromLatin1(name), seqNo == 5 ? QVariant(12) : QVariant(), 12.5});
    const VariantArray foods = Reopened();
    ASSERT_EQ(foods.UBound(), 4);
    EXPECT_EQ(foods.At(0), QVariant(QString()));
    EXPECT_EQ(foods.At(1), QVariant(QString()));
    EXPECT_EQ(Cell(foods.At(2), 12), QStringLiteral("A"));
    EXPECT_EQ(Cell(foods.At(3), 12), QStringLiteral("B"));
    EXPECT_EQ(Cell(foods.At(4), 12), QStringLiteral("C"));
    EXPECT_EQ(Cell(foods.At(3), 4), QStringLiteral("12:"));  // a source without a food
    EXPECT_EQ(Cell(foods.At(2), 6), QStringLiteral("12.5"));  // a weight written elsewhere comes back
}

TEST_F(DocumentFoodsTest, ASavedRowOpensWithoutTheCellsThatAreNotStored)
{
    // The first row fills all fifteen cells to show which are lost. Cells 3, 6 and 14 are stored
    // as Null and open empty, and the note loses its trailing blank. In the second row "x" is no
    // number, so the retention factor becomes Null, yet the typed cell is enough to keep the row,
    // which then carries the day and meal.
    SaveRows({Row({{2, QStringLiteral("r1")}, {3, QStringLiteral("1515151819")}, {4, QStringLiteral("12:345")},
                   {5, QStringLiteral("7")}, {6, QStringLiteral("55")}, {7, QStringLiteral("Mon")},
                   {8, QStringLiteral("Lunch")}, {9, QStringLiteral("12:30")}, {10, QStringLiteral("Y")},
                   {11, QStringLiteral("Q1")}, {12, QStringLiteral("Apple")}, {13, QStringLiteral("2")},
                   {14, QStringLiteral(" cup")}, {15, QStringLiteral("3")}, {16, QStringLiteral("note ")}}),
              Row({{5, QStringLiteral("x")}})});
    EXPECT_EQ(Stored(QStringLiteral("Reserved2, RetentionFactorID, Weight, Qty, Reserved6, Note")),
              QStringLiteral("NULL|7|NULL|2|NULL|note\nNULL|NULL|NULL|NULL|NULL|NULL"));
    const VariantArray foods = Reopened();
    // An opened row ends with a tab after its last cell, which a row built by JoinCells does not.
    EXPECT_EQ(foods.At(2).toString(),
              QStringLiteral("r1\t\t12:345\t7\t\tMon\tLunch\t12:30\tY\tQ1\tApple\t2\t\t3\tnote\t"));
    EXPECT_EQ(foods.At(3).toString(), QStringLiteral("\t\t\t\t\tMon\tLunch\t\t\t\t\t\t\t\t\t"));
}

TEST_F(DocumentFoodsTest, TextsLongerThanTheirColumnsAreCut)
{
    // 60 letters are cut to 50 and 300 letters to 255.
    SaveRows({Row({{7, QString(60, QLatin1Char('d'))}, {12, QString(300, QLatin1Char('n')) + QStringLiteral("  ")}})});
    EXPECT_EQ(Stored(QStringLiteral("length(Day), length(FoodName)")), QStringLiteral("50|255"));
}

TEST_F(DocumentFoodsTest, TabsAndLineBreaksInACellBecomeBlanks)
{
    // Row already cleans the cells through JoinCells. A tab left inside a cell would split it in
    // two and move every later cell by one place. The line break pair turns into two blanks, one
    // for each character.
    SaveRows({Row({{12, QStringLiteral("a\tb")}, {16, QStringLiteral("line\r\nbreak")}})});
    EXPECT_EQ(Stored(QStringLiteral("FoodName, Note")), QStringLiteral("a b|line  break"));
    EXPECT_EQ(Cell(Reopened().At(2), 12), QStringLiteral("a b"));

    // Rows written by another program keep one cell per column.
    Execute(QStringLiteral("UPDATE DocFoods SET Note=?, Qty=? WHERE Id=700"),
            {QStringLiteral("x\ty\nz"), QStringLiteral("1\r2")});
    const QString row = Reopened().At(2).toString();
    // Fourteen tabs between the fifteen cells and one at the end. A larger count would mean that
    // the tab in the stored note had come through.
    EXPECT_EQ(row.count(QLatin1Char('\t')), 15);
    EXPECT_EQ(Cell(row, 16), QStringLiteral("x y z"));
    EXPECT_EQ(Cell(row, 13), QStringLiteral("1 2"));
}

TEST_F(DocumentFoodsTest, FoodsWithoutRowsWriteNoneAndOpenAsTwoEmptyElements)
{
    SaveRows({});
    EXPECT_EQ(Count(QStringLiteral("DocFoods"), QStringLiteral("Id=700")), 0);
    // The header text given to the save is not stored: both leading elements come back empty.
    EXPECT_EQ(Reopened(), VariantArray(VariantKind::Text, 0, {QString(), QString()}));

    // A new document from a wizard starts without the wizard's food items.
    AddDocument(800, QStringLiteral("@Wizard"), 10, 57);
    Execute(QStringLiteral("INSERT INTO DocFoods (Id, SeqNo, FoodName) VALUES (800, 2, 'Apple')"));
    // Opened as a new document, the array ends at index 1, marker and header alone; opened as
    // itself, the stored apple row follows at index 2.
    ASSERT_TRUE(OpenDoc(800, true));
    EXPECT_EQ(doc.DataProperty(u"Foods").value<VariantArray>().UBound(), 1);
    ASSERT_TRUE(OpenDoc(800, false));
    EXPECT_EQ(doc.DataProperty(u"Foods").value<VariantArray>().UBound(), 2);
}

// Rows are numbered from 2, so 32766 of them end at 32767, the largest signed 16-bit number. The
// 32767 rows tried here would need 32768.
TEST_F(DocumentFoodsTest, ADocumentOfMoreRowsThanTheTableNumbersIsRefusedWhole)
{
    SaveRows({Row({{12, QStringLiteral("Kept")}})});
    SetFoods(QStringList(32767, Row({{12, QStringLiteral("Apple")}})));
    // Messages of the first save are cleared, so that the count below belongs to the refused one.
    messages.Clear();
    EXPECT_FALSE(Save());
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_TRUE(messages.Last().text.contains(QStringLiteral("at most 32766"))) << messages.Last().text.toStdString();
    // The refusal leaves the rows of the earlier save in place, and the document stays modified,
    // so the user's changes are not taken for saved.
    EXPECT_EQ(Stored(QStringLiteral("FoodName")), QStringLiteral("Kept"));
    EXPECT_TRUE(doc.IsModified());
}

// ---- The legacy layout --------------------------------------------------------------------

TEST_F(DocumentFoodsTest, LegacyRowsMarkedAsReferenceFoodsTakeTheSourceOfTheUsersCountry)
{
    // The installed source knows "Apple" as food 55, yet a marked row keeps its own number 1234:
    // the mark decides before the name is looked up. Country 61 leads to source 1, 60 to source 4
    // and 33 to none. The mark is recognised with blanks around it, and the revision stays Null
    // even for the installed source.
    InstallSource(1, 1, QStringLiteral("Apple"), 55);
    struct Case {
        const char* country;
        QString stored;  // FoodID|fooddsid|FoodDSRevision
    };
    for (const Case& c : {Case{"61", QStringLiteral("1234|1|NULL")}, Case{"60", QStringLiteral("1234|4|NULL")},
                          Case{"33", QStringLiteral("1234|NULL|NULL")}}) {
        SCOPED_TRACE(c.country);
        SetCountry(QString::fromLatin1(c.country));
        SaveRows({Row({{3, QStringLiteral(" 1515151819 ")}, {4, QStringLiteral("1234")}, {12, QStringLiteral("Apple")}})},
                 QStringLiteral("1"));
        EXPECT_EQ(Stored(QStringLiteral("FoodID, FoodDSID, FoodDSRevision")), c.stored);
    }
}

TEST_F(DocumentFoodsTest, LegacyRowsWithoutTheMarkAreFoundByNameInTheSourceOfTheUsersCountry)
{
    InstallSource(1, 1, QStringLiteral("Apple"), 55);
    SetCountry(QStringLiteral("61"));
    // The first row has no mark, so its 1234 is dropped and the name, its trailing blank ignored,
    // finds food 55. The second is marked, but "x" is no number, so it too is found by name.
    // "Pear" is not in the source, and its key 9 is not kept either.
    SaveRows({Row({{4, QStringLiteral("1234")}, {12, QStringLiteral("Apple ")}}),
              Row({{3, QStringLiteral("1515151819")}, {4, QStringLiteral("x")}, {12, QStringLiteral("Apple")}}),
              Row({{4, QStringLiteral("9")}, {12, QStringLiteral("Pear")}})},
             QStringLiteral("1"));
    EXPECT_EQ(Stored(QStringLiteral("FoodID, FoodDSID")), QStringLiteral("55|1\n55|1\nNULL|NULL"));
}

TEST_F(DocumentFoodsTest, LegacyRowsKeepTheUnitBesideTheQuantity)
{
    SetCountry(QStringLiteral("33"));
    // Quantity and unit are joined exactly as they stand: "1" and " cup" give "1 cup", "1" and
    // "cup" give "1cup". No blank is put between them.
    SaveRows({Row({{13, QStringLiteral("1")}, {14, QStringLiteral(" cup")}}),
              Row({{13, QStringLiteral("1")}, {14, QStringLiteral("cup")}}),
              Row({{14, QStringLiteral("slice")}})},
             QStringLiteral("1"));
    EXPECT_EQ(Stored(QStringLiteral("Qty, Reserved6")), QStringLiteral("1 cup|NULL\n1cup|NULL\nslice|NULL"));
    SaveRows({Row({{13, QStringLiteral("1")}, {14, QStringLiteral(" cup")}})});
    EXPECT_EQ(Stored(QStringLiteral("Qty")), QStringLiteral("1"));  // the grid layout stores no unit
}

// ---- The sanitiser --------------------------------------------------------------------------

TEST(FoodRowTextTest, EveryCellIsMadeSafeForTheRowText)
{
    struct Case {
        const char* reason;
        QString cell;
        QString text;
    };
    // Just the tab, carriage return and line feed are replaced, each by one blank, so the text
    // keeps its length. Vertical tabs and no-break spaces don't disturb the row text and stay.
    for (const Case& c : {Case{"plain text is kept", QStringLiteral("Apple, raw"), QStringLiteral("Apple, raw")},
                          Case{"a tab", QStringLiteral("a\tb"), QStringLiteral("a b")},
                          Case{"a line break pair gives two blanks", QStringLiteral("a\r\nb"), QStringLiteral("a  b")},
                          Case{"a lone line feed", QStringLiteral("\na\n"), QStringLiteral(" a ")},
                          Case{"other white space is kept", QStringLiteral("a\vb\u00A0"), QStringLiteral("a\vb\u00A0")},
                          Case{"empty", QString(), QString()}}) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(FoodRowText::CellText(c.cell), c.text);
    }
    // Cells are cleaned first and joined after, so the tabs in the result are separators alone:
    // three cells, two tabs.
    EXPECT_EQ(FoodRowText::JoinCells({QStringLiteral("a\tb"), QString(), QStringLiteral("c\n")}),
              QStringLiteral("a b\t\tc "));
}

TEST(FoodRowTextTest, CellsAreTakenOffTheFrontOfARow)
{
    const QString row = QStringLiteral("a\t\tc");
    // The view doesn't own its characters, so the row must stay alive in a variable of its own
    // while cells are taken.
    QStringView rest(row);
    EXPECT_EQ(FoodRowText::TakeCell(rest), QStringLiteral("a"));
    // Each call moves the view past the cell and the tab behind it: after "a" the rest is "\tc",
    // which yields an empty cell and leaves "c".
    EXPECT_EQ(FoodRowText::TakeCell(rest), QString());
    EXPECT_EQ(FoodRowText::TakeCell(rest), QStringLiteral("c"));
    EXPECT_TRUE(rest.isEmpty());
    EXPECT_EQ(FoodRowText::TakeCell(rest), QString());  // past the end
}

}  // namespace
