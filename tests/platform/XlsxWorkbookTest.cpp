// Spreadsheet workbooks: what the program writes reads back cell for cell
// and opens in another spreadsheet program, a workbook another program
// wrote reads as that program shows it, and a damaged one is refused with
// a message naming the file.

#include "platform/XlsxReader.h"
#include "platform/XlsxWriter.h"

#include "core/KvError.h"
#include "platform/DocxPackage.h"
#include "platform/ZipParts.h"
#include "support/LibreOffice.h"
#include "support/PeerTools.h"
#include "support/QStringPrinting.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Works in a folder made for the test. Some tests list the whole folder to find leftovers, so
// helper files that are not under test go elsewhere.
class XlsxWorkbookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = TestSupport::NewTestFolder(QStringLiteral("xlsx"));
    }
    QString PathOf(const QString& name) const { return folder + QLatin1Char('/') + name; }
    static QString ErrorText(const std::function<void()>& call) { return TestSupport::ErrorDescriptionOf(call); }
    QString folder;
};

// The parts of a zip, as name -> bytes.
QMap<QString, QByteArray> PartsOf(const QByteArray& zip)
{
    // Keyed by name, so tests can take out, replace or look up one part without regard to its
    // place in the zip.
    QMap<QString, QByteArray> parts;
    for (const ZipParts::Part& part : ZipParts::Read(zip, {64 << 20, 1000}).parts)
        parts.insert(part.name, part.data);
    return parts;
}

// A zip of the parts (through the document layer's package writer, which
// adds content types of its own).
QByteArray Zip(const QMap<QString, QByteArray>& parts)
{
    Docx::Package package;
    package.SetDefault(QStringLiteral("xml"), QStringLiteral("application/xml"));
    package.SetDefault(QStringLiteral("rels"), Docx::kTypeRelationships);
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        // The package writes this part itself, and passing the old one on as well would give the
        // zip two of them.
        if (it.key() != QLatin1String("[Content_Types].xml"))
            package.SetPart(it.key(), it.value());
    }
    return package.ToBytes();
}

// The writer saves only to a path, so the bytes take a detour through a file with a fixed name,
// which each call writes over. The one text cell matters: it makes the workbook depend on its
// shared strings.
QByteArray OneSheetWorkbook()
{
    Xlsx::WorkbookWriter writer(1);
    writer.SetCell(1, 1, 1, QStringLiteral("milk"));
    QString path = TestSupport::TempFolder() + QStringLiteral("/one-sheet.xlsx");
    writer.Save(path);
    return TestSupport::FileBytes(path);
}

// One sheet whose sheetData is the given XML, beside shared strings "s0", "s1".
QByteArray WorkbookWithSheetData(const QByteArray& sheetData)
{
    // Starts from a sound workbook and swaps two parts, so whatever the reader then objects to
    // comes from the sheet data given.
    QMap<QString, QByteArray> parts = PartsOf(OneSheetWorkbook());
    parts[QStringLiteral("xl/worksheets/sheet1.xml")] =
        "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData>" + sheetData + "</sheetData></worksheet>";
    // The second string is split into two runs with a phonetic hint after them. It must read as
    // "s1": runs joined, hint left out.
    parts[QStringLiteral("xl/sharedStrings.xml")] =
        "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<si><t>s0</t></si><si><r><t>s</t></r><r><t>1</t></r><rPh><t>phonetic</t></rPh></si></sst>";
    return Zip(parts);
}

TEST_F(XlsxWorkbookTest, AWorkbookOfOursReadsBackCellForCell)
{
    Xlsx::WorkbookWriter writer(3);
    // Each text has a way of getting lost: blanks at the ends, accents, zeros in front that a
    // number would drop, great length, a control character XML cannot hold, and a literal
    // "_x0041_" that must not come back as "A".
    const QString texts[] = {QStringLiteral("milk"), QStringLiteral(" full cream "), QStringLiteral("Crème brûlée"),
                             QStringLiteral("$$$"), QStringLiteral("#"), QStringLiteral("0012"), QString(2000, u'x'),
                             QStringLiteral("a\u0007bell_x0041_")};
    // Text i goes to row i + 1 and column i + 1, so off the diagonal, as at row 1, column 2, the
    // cells stay empty.
    for (int i = 0; i < 8; ++i)
        writer.SetCell(1, i + 1, i + 1, texts[i]);
    // Lies below the 2000 rows asked for later: its text must be left out, but its row number
    // reported.
    writer.SetCell(1, 2500, 1, QStringLiteral("far down"));
    writer.SetCell(3, 1, 1, QStringLiteral("third"));
    writer.Save(PathOf(QStringLiteral("ours.xlsx")));

    const Xlsx::Workbook workbook = Xlsx::Workbook::Read(PathOf(QStringLiteral("ours.xlsx")));
    ASSERT_EQ(workbook.SheetCount(), 3);
    EXPECT_EQ(workbook.SheetName(1), QStringLiteral("Sheet1"));
    EXPECT_EQ(workbook.SheetName(3), QStringLiteral("Sheet3"));
    const SheetCells cells = workbook.Cells(1, 2000, 37);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(cells.Cell(i + 1, i + 1), texts[i]) << i;
    EXPECT_EQ(cells.Cell(1, 2), QString());
    EXPECT_EQ(cells.Cell(2500, 1), QString()) << "below the block asked for";
    EXPECT_EQ(cells.LastRowBeyond(), 2500) << "but the block knows the sheet goes on";
    // Nothing was written to the second sheet, yet it exists and reads as empty.
    EXPECT_EQ(workbook.Cells(2, 2000, 37).Cell(1, 1), QString());
    EXPECT_EQ(workbook.Cells(3, 1, 1).Cell(1, 1), QStringLiteral("third"));
    // Hidden files are listed too, since a temporary file may have a name starting with a dot.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).contains(QStringLiteral("ours.xlsx")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file is left";
    EXPECT_TRUE(QFile::permissions(PathOf(QStringLiteral("ours.xlsx"))) & QFile::ReadOther)
        << "a new workbook is readable as the desktop's files are";
}

TEST_F(XlsxWorkbookTest, CellsOfEveryKindReadAsTheSpreadsheetShowsThem)
{
    // In L1, "_x0007_" is the bell and "_x005F_" an underscore. The "x0041_" after that underscore
    // must not be decoded again, and "_x00zz_" has no hex digits and stays as it is.
    const QByteArray data =
        "<row r=\"1\">"
        "<c r=\"A1\" t=\"s\"><v>0</v></c>"
        "<c r=\"B1\" t=\"s\"><v>1</v></c>"
        "<c r=\"C1\" t=\"inlineStr\"><is><t>inline</t></is></c>"
        "<c r=\"D1\" t=\"b\"><v>1</v></c>"
        "<c r=\"E1\" t=\"str\"><f>A1</f><v>formula text</v></c>"
        "<c r=\"F1\"><v>5000</v></c>"
        "<c r=\"G1\" t=\"n\"><v>1.5</v></c>"
        "<c r=\"H1\"><v>0.30000000000000004</v></c>"
        "<c r=\"I1\"><v>1E+20</v></c>"
        "<c r=\"J1\" t=\"e\"><v>#N/A</v></c>"
        "<c r=\"K1\"/>"
        "<c r=\"L1\" t=\"inlineStr\"><is><t>_x0007_bell_x005F_x0041__x00zz_</t></is></c>"
        "</row>"
        // Rows and cells that leave out their references follow the ones before.
        "<row><c><v>7</v></c><c t=\"s\"><v>0</v></c></row>"
        "<row r=\"9\"><c r=\"AK9\" t=\"inlineStr\"><is><t>last column</t></is></c>"
        "<c r=\"AL9\" t=\"inlineStr\"><is><t>past the block</t></is></c></row>";
    // The block ends at column 37, which is AK, so the text in AL9 is dropped. The file name given
    // with the bytes serves the error messages.
    const SheetCells cells =
        Xlsx::Workbook::FromBytes(WorkbookWithSheetData(data), QStringLiteral("kinds.xlsx")).Cells(1, 2000, 37);
    // H1 holds 0.30000000000000004 and is expected as "0.3", without the noise of binary
    // fractions, while 1E+20 keeps its exponent. The boolean 1 reads as "True" and the error cell
    // as its own text.
    const struct {
        int row, column;
        const char* text;
    } expected[] = {{1, 1, "s0"},           {1, 2, "s1"},    {1, 3, "inline"}, {1, 4, "True"},
                    {1, 5, "formula text"}, {1, 6, "5000"},  {1, 7, "1.5"},    {1, 8, "0.3"},
                    {1, 9, "1E+20"},        {1, 10, "#N/A"}, {1, 11, ""},      {1, 12, "\abell_x0041__x00zz_"},
                    {2, 1, "7"},
                    {2, 2, "s0"},           {9, 37, "last column"},            {9, 38, ""}};
    for (const auto& e : expected)
        EXPECT_EQ(cells.Cell(e.row, e.column), QString::fromUtf8(e.text)) << Xlsx::ColumnName(e.column).toStdString() << e.row;
}

TEST_F(XlsxWorkbookTest, AWorkbookLibreOfficeWroteReadsItsTextAndNumbers)
{
    // Skips the test on a machine without LibreOffice instead of failing it.
    KV_SKIP_WITHOUT_LIBREOFFICE();
    QFile csv(PathOf(QStringLiteral("rows.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("milk,full cream,uht,,#,$$$,5000\n"
              "milk,,skim,1.5,$new$,,0012\n");
    // The file has to be complete on disk before another process reads it.
    csv.close();
    QString error;
    const QString converted = TestSupport::ConvertWithLibreOffice(csv.fileName(), QStringLiteral("xlsx"), folder, error);
    // Nothing below makes sense without a converted file, so the converter's own message is shown
    // and the test ends.
    ASSERT_FALSE(converted.isEmpty()) << error.toStdString();
    const Xlsx::Workbook workbook = Xlsx::Workbook::Read(converted);
    ASSERT_GE(workbook.SheetCount(), 1);
    const SheetCells cells = workbook.Cells(1, 2000, 37);
    EXPECT_EQ(cells.Cell(1, 1), QStringLiteral("milk"));
    EXPECT_EQ(cells.Cell(1, 2), QStringLiteral("full cream"));
    EXPECT_EQ(cells.Cell(1, 4), QString());
    EXPECT_EQ(cells.Cell(1, 5), QStringLiteral("#"));
    EXPECT_EQ(cells.Cell(1, 6), QStringLiteral("$$$"));
    EXPECT_EQ(cells.Cell(1, 7), QStringLiteral("5000"));
    EXPECT_EQ(cells.Cell(2, 2), QString());
    EXPECT_EQ(cells.Cell(2, 4), QStringLiteral("1.5"));
    EXPECT_EQ(cells.Cell(2, 5), QStringLiteral("$new$"));
    EXPECT_EQ(cells.Cell(2, 7), QStringLiteral("12")) << "the spreadsheet made a number of it";
}

TEST_F(XlsxWorkbookTest, LibreOfficeReadsTheWorkbookWeWrite)
{
    KV_SKIP_WITHOUT_LIBREOFFICE();
    Xlsx::WorkbookWriter writer(3);
    writer.SetCell(1, 1, 1, QStringLiteral("milk"));
    writer.SetCell(1, 1, 20, QStringLiteral("#"));
    writer.SetCell(1, 2, 2, QStringLiteral("Crème"));
    writer.Save(PathOf(QStringLiteral("ours.xlsx")));
    QString error;
    // The numbers are settings of the CSV filter: character 44, the comma, between fields,
    // character 34, the double quote, around text, and 76 for UTF-8, which is how the result is
    // decoded below.
    const QString converted =
        TestSupport::ConvertWithLibreOffice(PathOf(QStringLiteral("ours.xlsx")),
                                            QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), folder, error);
    ASSERT_FALSE(converted.isEmpty()) << error.toStdString();
    const QStringList lines = QString::fromUtf8(TestSupport::FileBytes(converted)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The line end after the last row would give a third, empty line, which SkipEmptyParts leaves
    // out.
    ASSERT_EQ(lines.size(), 2);
    const QStringList first = lines[0].trimmed().split(QLatin1Char(','));
    const QStringList second = lines[1].trimmed().split(QLatin1Char(','));
    ASSERT_EQ(first.size(), 20);
    EXPECT_EQ(first[0], QStringLiteral("milk"));
    EXPECT_EQ(first[19], QStringLiteral("#"));
    // value gives an empty string when the field is missing, so a short line fails the check
    // instead of ending the program.
    EXPECT_EQ(second.value(1), QStringLiteral("Crème"));
}

TEST_F(XlsxWorkbookTest, APageSetupAndFittedColumnsAreWrittenIntoTheSheet)
{
    Xlsx::WorkbookWriter writer(1);
    writer.SetCell(1, 1, 1, QStringLiteral("a"));
    writer.SetCell(1, 2, 1, QStringLiteral("a much longer text"));
    writer.SetCell(1, 1, 3, QStringLiteral("c"));
    writer.AutoFitColumns(1);
    EXPECT_GT(writer.ColumnWidth(1, 1), writer.ColumnWidth(1, 3)) << "as wide as the longest text";
    // A width of 0 means that none has been set.
    EXPECT_EQ(writer.ColumnWidth(1, 2), 0) << "an empty column keeps the default width";
    Xlsx::WorkbookWriter::PageSetup setup;
    setup.landscape = true;
    setup.paperSize = 9;
    // One page across and one down put the whole sheet on a single page. The two counts take
    // effect only with the fitToPage flag, which is why the XML is searched for it below.
    setup.fitToWide = 1;
    setup.fitToTall = 1;
    writer.SetPageSetup(1, setup);
    writer.Save(PathOf(QStringLiteral("page.xlsx")));
    // Looks at the sheet's XML itself, since these settings are no cell text that could be read
    // back through Cells.
    const QByteArray sheet = PartsOf(TestSupport::FileBytes(PathOf(QStringLiteral("page.xlsx"))))
                                 .value(QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains("<pageSetUpPr fitToPage=\"1\"/>")) << sheet.constData();
    EXPECT_TRUE(sheet.contains("paperSize=\"9\"")) << sheet.constData();
    EXPECT_TRUE(sheet.contains("orientation=\"landscape\"")) << sheet.constData();
    EXPECT_TRUE(sheet.contains("<col min=\"1\" max=\"1\"")) << sheet.constData();
}

TEST_F(XlsxWorkbookTest, ASaveThatFailsLeavesTheEarlierWorkbookWhole)
{
    const QString path = PathOf(QStringLiteral("kept.xlsx"));
    Xlsx::WorkbookWriter first(1);
    first.SetCell(1, 1, 1, QStringLiteral("earlier"));
    first.Save(path);
    const QByteArray before = TestSupport::FileBytes(path);

    Xlsx::WorkbookWriter second(1);
    // The text is longer than the 32767 characters a cell can hold. SetCell still takes it, and
    // Save is the call that fails.
    second.SetCell(1, 1, 1, QString(40000, u'x'));
    const QString error = ErrorText([&] { second.Save(path); });
    // The message has to name both the file and the cell at fault.
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("A1"))) << error.toStdString();
    EXPECT_EQ(TestSupport::FileBytes(path), before);
    // Comparing the whole list shows two things: the earlier file is still there, and the failed
    // save left no other file.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kept.xlsx")});
    // A row past the limit is refused by SetCell at once, unlike the long text above.
    EXPECT_TRUE(ErrorText([&] { first.SetCell(1, Xlsx::kMaxRow + 1, 1, QStringLiteral("x")); })
                    .contains(QStringLiteral("past the sheet's limits")));
}

TEST_F(XlsxWorkbookTest, ADamagedWorkbookIsRefusedNamingTheFileAndTheDamage)
{
    const QMap<QString, QByteArray> good = PartsOf(OneSheetWorkbook());
    // Works on a copy, so taking a part out for one case leaves the others their full workbook.
    const auto without = [&good](const char* part) {
        QMap<QString, QByteArray> parts = good;
        parts.remove(QLatin1String(part));
        return Zip(parts);
    };
    const struct {
        const char* name;
        QByteArray bytes;
        // Only a piece of the message. The file name at its end is checked separately for each
        // case.
        const char* expected;
    } cases[] = {
        {"not a zip", QByteArray("PK\x03\x04 this is no zip"), "not an .xlsx workbook (not a zip file)"},
        {"a zip without a workbook", without("xl/workbook.xml"), "it has no workbook part"},
        {"string cells without shared strings", without("xl/sharedStrings.xml"), "no shared strings"},
        {"a string index past the shared strings", WorkbookWithSheetData("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>"),
         "names a shared string the workbook does not have"},
        {"a column past XFD", WorkbookWithSheetData("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"),
         "The cell reference \"XFE1\" is past the sheet's limits"},
        {"a row past 1048576", WorkbookWithSheetData("<row r=\"1048577\"><c r=\"A1048577\"><v>1</v></c></row>"),
         "row number is past the sheet's limits"},
        {"a reference that is no reference", WorkbookWithSheetData("<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>"),
         "is past the sheet's limits"},
        {"a number cell of text", WorkbookWithSheetData("<row r=\"1\"><c r=\"A1\"><v>twelve</v></c></row>"),
         "A number cell holds no number"},
        {"a sheet that is not XML", WorkbookWithSheetData("<row r=\"1\"><c r=\"A1\"><v>1</v></row>"), "is not XML"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening and reading the cells are both inside the call, so the damage may be noticed at
        // either step.
        const QString error = ErrorText([&] {
            const Xlsx::Workbook workbook = Xlsx::Workbook::FromBytes(c.bytes, QStringLiteral("damaged.xlsx"));
            workbook.Cells(1, 2000, 37);
        });
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << error.toStdString();
        EXPECT_TRUE(error.endsWith(QStringLiteral(": damaged.xlsx"))) << error.toStdString();
    }
    try {
        // Caught by hand because ErrorText returns the description alone, and here the error's
        // number and source are what count.
        Xlsx::Workbook::Read(PathOf(QStringLiteral("missing.xlsx")));
        ADD_FAILURE() << "a missing file opened";
    } catch (const KvError& error) {
        EXPECT_EQ(error.Number(), Xlsx::ErrNum::Damaged);
        EXPECT_EQ(error.Source(), Xlsx::kErrorSource);
    }
}

// Columns count in letters from A = 1 with no zero: AK is 1 * 26 + 11 = 37, and the last one, XFD,
// is 24 * 676 + 6 * 26 + 4 = 16384.
TEST(XlsxColumns, NamesAndNumbersOfColumns)
{
    const struct {
        const char* name;
        int number;
    } cases[] = {{"A", 1}, {"Z", 26}, {"AA", 27}, {"AK", 37}, {"AP", 42}, {"AQ", 43}, {"XFD", 16384}};
    for (const auto& c : cases) {
        EXPECT_EQ(Xlsx::ColumnNumber(QString::fromLatin1(c.name)), c.number) << c.name;
        EXPECT_EQ(Xlsx::ColumnName(c.number), QString::fromLatin1(c.name)) << c.number;
    }
    EXPECT_EQ(Xlsx::ColumnNumber(QStringLiteral("ak")), 37) << "capitals aside";
    // The answer 0 stands for "no column", which is free because columns start at 1. XFE would be
    // 16385, one past the last, and "A1" is a cell, not a column.
    for (const char* none : {"", "XFE", "AAAA", "A1", "É"})
        EXPECT_EQ(Xlsx::ColumnNumber(QString::fromUtf8(none)), 0) << none;
}

}  // namespace
