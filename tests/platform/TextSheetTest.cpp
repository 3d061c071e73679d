// Text files read as a spreadsheet opens them: tabs between cells, quoted
// cells, every kind of line end, the 8-bit code page unless a byte-order
// mark says otherwise, and the block's extent.

#include "platform/TextSheet.h"

#include "core/KvError.h"
#include "support/QStringPrinting.h"
#include "support/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct TextCase {
    // Becomes the last part of the test's name, so it may hold letters, digits and underscores
    // only and must differ from case to case.
    const char* name;
    // Built from a literal, the bytes end at the first zero byte. The UTF-16 case therefore gives
    // its length: 2 bytes of mark and 6 of text.
    QByteArray bytes;
    // Row, column, text; every other cell of rows 1 to 3 and columns 1 to 4 is empty.
    std::vector<std::tuple<int, int, QString>> cells;
};

class TextSheetCells : public ::testing::TestWithParam<TextCase> {};

// Looks at all twelve cells of the block, so text that lands in a wrong cell fails there as well
// as where it is missing.
TEST_P(TextSheetCells, ReadAsTheSpreadsheetOpensThem)
{
    const TextCase& c = GetParam();
    const SheetCells cells = TextSheet::FromBytes(c.bytes, 3, 4);
    for (int row = 1; row <= 3; ++row) {
        for (int column = 1; column <= 4; ++column) {
            QString expected;
            for (const auto& [r, k, text] : c.cells) {
                if (r == row && k == column)
                    expected = text;
            }
            EXPECT_EQ(cells.Cell(row, column), expected) << "row " << row << " column " << column;
        }
    }
}

// Rules worth keeping in mind: "\r\n" is one line end, so "a\rb\r\nc" has three rows; a quote
// opens a quoted cell only at the cell's start, so 5" stays text; and a doubled quote inside one
// is a single quote. The UTF-8 literal is split after its mark because a "C" following \xBF would
// be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    TextSheet, TextSheetCells,
    ::testing::Values(
        TextCase{"TabsAndLineFeeds", "PIF\t\tC1\nA2\tB2", {{1, 1, "PIF"}, {1, 3, "C1"}, {2, 1, "A2"}, {2, 2, "B2"}}},
        TextCase{"CarriageReturnsAlone", "a\rb\r\nc", {{1, 1, "a"}, {2, 1, "b"}, {3, 1, "c"}}},
        TextCase{"BlankLinesAreEmptyRows", "a\n\nc\n", {{1, 1, "a"}, {3, 1, "c"}}},
        TextCase{"BlanksAreKept", " a \t b", {{1, 1, " a "}, {1, 2, " b"}}},
        TextCase{"QuotedCellsKeepTabsLineBreaksAndQuotes",
                 "\"a\tb\"\t\"say \"\"hi\"\"\"\n\"two\nlines\"\tx",
                 {{1, 1, "a\tb"}, {1, 2, "say \"hi\""}, {2, 1, "two\nlines"}, {2, 2, "x"}}},
        TextCase{"AQuoteInsideACellIsText", "5\" pizza\tb", {{1, 1, "5\" pizza"}, {1, 2, "b"}}},
        TextCase{"DigitsStayTheTextTheyAre", "0093000001\t9300633000017\t1.50", {{1, 1, "0093000001"}, {1, 2, "9300633000017"}, {1, 3, "1.50"}}},
        TextCase{"Windows1252", "Cr\xE8me\t\x80 5\t\x93q\x94", {{1, 1, "Crème"}, {1, 2, "€ 5"}, {1, 3, "“q”"}}},
        TextCase{"Utf8WithItsMark", "\xEF\xBB\xBF" "Cr\xC3\xA8me\t\xE2\x82\xAC", {{1, 1, "Crème"}, {1, 2, "€"}}},
        TextCase{"Utf16WithItsMark", QByteArray("\xFF\xFE" "a\0\t\0\xE8\0", 8), {{1, 1, "a"}, {1, 2, "è"}}},
        TextCase{"CellsPastTheBlockAreDropped", "a\tb\tc\td\te\n1\n2\n3\n4", {{1, 1, "a"}, {1, 2, "b"}, {1, 3, "c"}, {1, 4, "d"}, {2, 1, "1"}, {3, 1, "2"}}}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(TextSheetExtent, RowsPastTheBlockAreNotedAndALongCellIsCut)
{
    // Text in row 4 starts in column 5 and "last" stands in row 5, so 5 is the last row with text
    // below the block. The blank line after it does not count.
    const SheetCells cells = TextSheet::FromBytes("a\nb\nc\n\t\t\t\tpast the columns\nlast\n\n", 3, 4);
    EXPECT_EQ(cells.LastRowBeyond(), 5) << "row 4 holds text only past column D";
    const SheetCells quiet = TextSheet::FromBytes("a\n\n\n\n\n", 3, 4);
    EXPECT_EQ(quiet.LastRowBeyond(), 0) << "blank lines hold nothing";
    // Of the 40000 characters, 32767 are kept.
    const SheetCells open = TextSheet::FromBytes("\"" + QByteArray(40000, 'x'), 3, 4);
    EXPECT_EQ(open.Cell(1, 1).size(), 32767) << "an unclosed quote runs to the end, as long as a cell holds";
}

TEST(TextSheetFiles, AFileThatCannotBeReadIsNamed)
{
    const QString missing = TestSupport::TempFolder() + QStringLiteral("/no such products.txt");
    try {
        // Read has to throw, so going on to the next line is itself the failure.
        TextSheet::Read(missing, 10, 10);
        ADD_FAILURE() << "a missing file was read";
    } catch (const KvError& error) {
        EXPECT_TRUE(error.Description().endsWith(missing)) << error.Description().toStdString();
    }
    const QString path = TestSupport::TempFolder() + QStringLiteral("/products.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The doubled line end leaves row 2 empty and the doubled tab leaves column 2 empty, which
    // puts ACME at row 3, column 3.
    file.write("PIF\r\n\r\n9300633000017\t\tACME");
    // Closing writes out what is still buffered before Read opens the file.
    file.close();
    const SheetCells cells = TextSheet::Read(path, 10, 3);
    EXPECT_EQ(cells.Cell(1, 1), QStringLiteral("PIF"));
    EXPECT_EQ(cells.Cell(3, 3), QStringLiteral("ACME"));
}

}  // namespace
