// The keyword workbook format without a database: how the rows of a sheet
// become description names and markers, what the rows outside the format
// are told, how a keyword's descriptions are laid out in a workbook and
// named, and the clean-up of product texts.

#include "fooddescriptions/ImportEAN.h"
#include "fooddescriptions/ImportExportXLS.h"
#include "fooddescriptions/KeywordWorkbook.h"
#include "fooddescriptions/ProductFileRules.h"
#include "platform/SheetCells.h"
#include "platform/XlsxWriter.h"
#include "support/QStringPrinting.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using KeywordWorkbook::Marker;
using KeywordWorkbook::Row;

// A sheet from rows of cells, A first; "" leaves a cell empty.
SheetCells Sheet(const std::vector<std::vector<QString>>& rows)
{
    // The sheet has the full size that the reader expects however few rows a test gives, so what
    // is not set counts as empty cells.
    SheetCells cells(KeywordWorkbook::kReadRows, KeywordWorkbook::kReadColumns);
    for (size_t r = 0; r < rows.size(); ++r) {
        // Sheet rows and columns count from 1, the vectors from 0.
        for (size_t c = 0; c < rows[r].size(); ++c)
            cells.SetCell(static_cast<int>(r + 1), static_cast<int>(c + 1), rows[r][c]);
    }
    return cells;
}

// A row's cells: the terms from A, then the marker and what follows it in
// the columns given.
std::vector<QString> Cells(std::initializer_list<QString> terms, std::initializer_list<std::pair<int, QString>> more = {})
{
    // The list grows to the highest column asked for and the cells in between stay empty: "pear"
    // with a text in column 3 gives three cells with B blank. A column within the terms would
    // overwrite that term.
    std::vector<QString> cells(terms);
    for (const auto& [column, text] : more) {
        if (static_cast<int>(cells.size()) < column)
            cells.resize(static_cast<size_t>(column));
        cells[static_cast<size_t>(column - 1)] = text;
    }
    return cells;
}

// Reads a sheet as an import would see it, from row 1 to the last row with text, blank rows in
// between included. Row r of the sheet is entry r - 1 of the result.
std::vector<Row> ReadAll(const SheetCells& cells)
{
    // One reader serves the whole sheet because it carries the terms of the rows above. Rows
    // therefore have to be read in order from the top, and each call starts with nothing
    // remembered.
    KeywordWorkbook::RowReader reader;
    std::vector<Row> rows;
    for (int r = 1; r <= KeywordWorkbook::LastRow(cells); ++r)
        rows.push_back(reader.Read(cells, r));
    return rows;
}

// In row 2 the keyword is unchanged, the blank B takes "full cream" from above, and "skim" takes
// the place of "uht" in C.
TEST(KeywordRows, ABlankTermRepeatsTheOneAboveAndANewOneReplacesIt)
{
    const std::vector<Row> rows = ReadAll(Sheet({Cells({"milk", "full cream", "uht"}), Cells({"milk", "", "skim"})}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, QStringLiteral("milk,full cream,uht"));
    EXPECT_EQ(rows[1].name, QStringLiteral("milk,full cream,skim"));
    EXPECT_TRUE(rows[1].isNew);
    EXPECT_EQ(rows[0].marker, Marker::None);
    EXPECT_EQ(rows[0].DescriptionColumn(), 25) << "without a marker Y is the description";
}

TEST(KeywordRows, AStarredRowIsSkippedAndChangesNoRememberedTerm)
{
    // Had the starred row been remembered, the two blank cells of row 3 would bring "cheddar" into
    // its name. They reach past it to row 1 instead.
    const std::vector<Row> rows = ReadAll(Sheet({Cells({"milk", "full cream", "uht"}), Cells({"*cheese", "cheddar", "aged"}),
                                                 Cells({"", "", "skim"})}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[1].skipped);
    EXPECT_EQ(rows[2].name, QStringLiteral("milk,full cream,skim"));
}

TEST(KeywordRows, SkippedPhrasesStayOutOfTheNameInAnyCapitals)
{
    // A phrase that is left out of the name still fills its column. In row 2 the changed text in B
    // drops the "salted" that stood in C above, which leaves "chips" alone.
    const std::vector<Row> rows = ReadAll(Sheet({Cells({"chips", "Fat Added", "salted"}), Cells({"chips", "FAT NOT ADDED"}),
                                                 Cells({"soup", "with added salt", "tomato"})}));
    EXPECT_EQ(rows[0].name, QStringLiteral("chips,salted"));
    EXPECT_EQ(rows[1].name, QStringLiteral("chips"));
    EXPECT_EQ(rows[2].name, QStringLiteral("soup,tomato"));
    for (const char* phrase : {"fat added", "fat not added", "with added salt", "without added salt", "salt added",
                               "salt not added", "Salt Added"})
        EXPECT_TRUE(ImportExportXLS::IsSkippedTerm(QString::fromLatin1(phrase))) << phrase;
    // The whole text has to match. A part of a phrase, a blank in front or a comma behind makes it
    // an ordinary term, so the trimming has to happen before this call.
    for (const char* term : {"fat", "added salt", " fat added", "fat added,"})
        EXPECT_FALSE(ImportExportXLS::IsSkippedTerm(QString::fromLatin1(term))) << term;
}

// The other cells are found by their distance from the marker: the description one column before
// it, the user id two after, the mapping three after and the whole name four after.
TEST(KeywordRows, TheMarkerSetsTheDescriptionColumnAndTheCellsAfterIt)
{
    // "#" in T: S is the description, V the user id, W the mapping, X the whole name.
    const std::vector<Row> rows = ReadAll(Sheet({
        Cells({"milk", "skim"}, {{19, " A glass? "}, {20, "#"}, {21, "$$$"}, {22, " 4711 "}, {23, " 12:345 "}, {24, "milk,skim"}, {25, "Foods"}}),
        Cells({"bread", "rye"}, {{4, "toasted?"}, {5, "$new$"}, {7, "u1"}, {8, "12:9"}}),
        Cells({"apple", "raw"}, {{20, "$del$"}}),
        Cells({"pear"}, {{3, " $keep "}}),
    }));
    // With the marker in T (20) the description is in S (19), the id in V (22), the mapping in W
    // (23) and the whole name in X (24).
    EXPECT_EQ(rows[0].marker, Marker::Exported);
    EXPECT_EQ(rows[0].markerColumn, 20);
    EXPECT_EQ(rows[0].DescriptionColumn(), 19);
    EXPECT_EQ(rows[0].description, QStringLiteral(" A glass? ")) << "the description keeps its blanks";
    // Unlike the description, the user id and the mapping lose the blanks around them.
    EXPECT_EQ(rows[0].userId, QStringLiteral("4711"));
    EXPECT_EQ(rows[0].mapTo, QStringLiteral("12:345"));
    EXPECT_EQ(rows[0].wholeName, QStringLiteral("milk,skim"));
    EXPECT_TRUE(rows[0].BringsValues());
    // The same distances from a marker in E (5) give the description in D (4), the id in G (7) and
    // the mapping in H (8).
    EXPECT_EQ(rows[1].marker, Marker::New);
    EXPECT_EQ(rows[1].name, QStringLiteral("bread,rye")) << "D is the description, not a term";
    EXPECT_EQ(rows[1].description, QStringLiteral("toasted?"));
    EXPECT_EQ(rows[1].mapTo, QStringLiteral("12:9"));
    EXPECT_EQ(rows[2].marker, Marker::Deleted);
    EXPECT_FALSE(rows[2].Creates());
    EXPECT_EQ(rows[3].marker, Marker::Other) << "C is trimmed for the marker test";
    // The marker in C makes B the description column, so A is the one term column left in this
    // row.
    EXPECT_EQ(rows[3].DescriptionColumn(), 2);
    EXPECT_FALSE(rows[3].BringsValues());
    // A marker that is unknown, or that stands further left than the usual T, is no reason to
    // refuse a row.
    for (const Row& row : rows)
        EXPECT_TRUE(row.refusal.isEmpty()) << row.row << ": " << row.refusal.toStdString();
}

TEST(KeywordRows, OnlyANewKeywordOrTermMakesARowNew)
{
    // Row 4 is new through "uht" in C. Row 5 fills A and B alone, yet its name still ends in
    // "uht": neither cell differs from the one above except in capitals, and it takes a changed
    // term to drop those to its right.
    const std::vector<Row> rows = ReadAll(Sheet({Cells({"milk", "skim"}), Cells({"", "skim"}), Cells({"", "SKIM"}),
                                                 Cells({"", "", "uht"}), Cells({"Milk", "skim"})}));
    EXPECT_TRUE(rows[0].isNew);
    EXPECT_FALSE(rows[1].isNew) << "it only repeats the row above";
    EXPECT_FALSE(rows[2].isNew) << "a term in other capitals is the same term";
    EXPECT_TRUE(rows[3].isNew);
    EXPECT_EQ(rows[3].name, QStringLiteral("milk,skim,uht"));
    EXPECT_TRUE(rows[4].isNew) << "a keyword cell that is not empty";
    EXPECT_EQ(rows[4].name, QStringLiteral("milk,skim,uht")) << "the same keyword keeps the terms and its spelling";
}

TEST(KeywordRows, ARowOutsideTheFormatSaysWhy)
{
    std::vector<QString> seventeen{"k"};
    // With the keyword "k" in A, t2 to t17 make 17 terms, one more than a name may have.
    for (int i = 2; i <= 17; ++i)
        seventeen.push_back(QStringLiteral("t%1").arg(i));
    const std::vector<Row> rows = ReadAll(Sheet({
        Cells({"milk", "skim"}, {{20, "#"}, {24, "$new$"}}),
        seventeen,
        Cells({"milk", "#", "uht"}),
        Cells({"", "", "", "x"}),
    }));
    // Column 24 is X, four after the marker in T, where the whole name would otherwise stand.
    EXPECT_EQ(rows[0].extraFlagColumn, 24);
    EXPECT_EQ(rows[0].refusal, QStringLiteral("extra flags: a second marker in column X after the marker in T"));
    EXPECT_EQ(rows[1].termCount, 17);
    EXPECT_EQ(rows[1].refusal, QStringLiteral("more than 16 terms"));
    EXPECT_EQ(rows[2].refusal, QStringLiteral("a marker (\"#\") in the term column B"));
    // A refused row is remembered, unlike a starred one. Row 4 has "x" in D and takes A to C from
    // row 3, the "#" in B among them, so it is refused for the same reason.
    EXPECT_EQ(rows[3].refusal, rows[2].refusal) << "the marker above stands in its name too";

    // A new sheet is needed here, since in the one above a blank keyword cell would find a keyword
    // over it.
    const std::vector<Row> orphan = ReadAll(Sheet({Cells({"", "skim"})}));
    EXPECT_EQ(orphan[0].refusal, QStringLiteral("no keyword in column A or above it"));
}

TEST(KeywordRows, CommasInTheKeywordCellOrTheRowsOwnTermsAreNoted)
{
    // The terms of a name are joined by commas, so a comma inside a cell would read as one term
    // more. The three rows test the keyword cell, a term of the row itself, and two such texts
    // taken over from above.
    const std::vector<Row> rows =
        ReadAll(Sheet({Cells({"apple, raw", "peeled"}), Cells({"", "sliced, thin"}), Cells({"", "", "cored"})}));
    EXPECT_EQ(rows[0].commaTexts, QStringList{QStringLiteral("apple, raw")});
    EXPECT_EQ(rows[1].commaTexts, QStringList{QStringLiteral("sliced, thin")});
    EXPECT_TRUE(rows[2].commaTexts.isEmpty()) << "a term repeated from above is noted once, where it stands";
}

TEST(KeywordSheets, TheLastRowAndASheetCutShort)
{
    // The second row is empty and the third has text in Y alone. The last row is the lowest one
    // with text, not the one before the first gap.
    SheetCells cells = Sheet({Cells({"milk"}), {}, Cells({"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "y only"})});
    EXPECT_EQ(KeywordWorkbook::LastRow(cells), 3) << "any of A to Y counts";
    cells.SetCell(5, 26, QStringLiteral("Z counts for nothing"));
    EXPECT_EQ(KeywordWorkbook::LastRow(cells), 3);
    EXPECT_TRUE(KeywordWorkbook::SheetProblem(cells).isEmpty());
    // Text in row 2000, the last one read, cannot prove that more follows, so the message says
    // "may".
    cells.SetCell(2000, 1, QStringLiteral("x"));
    EXPECT_EQ(KeywordWorkbook::SheetProblem(cells),
              QStringLiteral("cell A2000 holds text: the sheet may go on past the 2,000 rows read"));
    SheetCells longer = Sheet({Cells({"milk"})});
    // Text in row 2400 leaves no doubt, and the message names the row that the sheet reaches.
    longer.SetCell(2400, 2, QStringLiteral("far"));
    EXPECT_EQ(KeywordWorkbook::SheetProblem(longer), QStringLiteral("the sheet goes on past the 2,000 rows read (to row 2400)"));
}

// ---- Export layout ---------------------------------------------------------------------------

TEST(KeywordExportLayout, EachDescriptionIsARowOfTermsThenItsMarkerIdMappingNameAndFolder)
{
    // "milk" with t2 to t16 is exactly 16 terms, the most that fit.
    QStringList sixteen{QStringLiteral("milk")};
    for (int i = 2; i <= 16; ++i)
        sixteen << QStringLiteral("t%1").arg(i);
    // The four cases are the keyword alone, the longest name that fits, a name that differs from
    // the keyword in capitals and has another folder, and a name that begins with the same letters
    // but has another keyword.
    const QList<KeywordWorkbook::Description> descriptions{
        {101, QStringLiteral("milk"), QStringLiteral("12:1"), QStringLiteral("Foods")},
        {102, sixteen.join(QLatin1Char(',')), QString(), QStringLiteral("Foods")},
        {103, QStringLiteral("Milk,skim"), QStringLiteral("12:2"), QStringLiteral("Old foods")},
        {104, QStringLiteral("milkshake,banana"), QString(), QStringLiteral("Foods")},
    };
    Xlsx::WorkbookWriter workbook(KeywordWorkbook::kExportSheets);
    QStringList refused;
    // The result is the number of rows written. "milkshake,banana" is passed over without being
    // listed as refused, since it belongs to another keyword.
    EXPECT_EQ(KeywordWorkbook::WriteSheet(workbook, QStringLiteral("milk"), descriptions, refused), 3);
    EXPECT_TRUE(refused.isEmpty());
    // Reads a row of the first sheet from A to Z. Z lies one past the last column used, so a text
    // written too far to the right would show up as well.
    const auto row = [&workbook](int r) {
        QStringList cells;
        for (int c = 1; c <= 26; ++c)
            cells << workbook.Cell(1, r, c);
        return cells;
    };
    // List positions are one less than the columns: 19 is T with the marker, 21 is V with the id,
    // 22 is W with the mapping, 23 is X with the name and 24 is Y with the folder.
    QStringList keywordAlone(26);
    keywordAlone[0] = QStringLiteral("milk");
    keywordAlone[19] = QStringLiteral("#");
    keywordAlone[20] = QStringLiteral("$$$");
    keywordAlone[21] = QStringLiteral("101");
    keywordAlone[22] = QStringLiteral("12:1");
    keywordAlone[23] = QStringLiteral("milk");
    keywordAlone[24] = QStringLiteral("Foods");
    EXPECT_EQ(row(1), keywordAlone) << "the keyword alone fills A only";
    const QStringList full = row(2);
    EXPECT_EQ(full.mid(0, 16), sixteen) << "16 terms fill A to P";
    EXPECT_EQ(full.mid(16, 3), (QStringList{QString(), QString(), QString()})) << "Q to S stay empty";
    EXPECT_EQ(full[19], QStringLiteral("#"));
    // The description in row 3 is itself stored in "Old foods", but the row carries the folder of
    // the first description.
    EXPECT_EQ(row(3)[24], QStringLiteral("Foods")) << "every row carries the first description's folder";
    EXPECT_EQ(row(4), QStringList(26)) << "milkshake is another keyword";
}

TEST(KeywordExportLayout, ADescriptionThatDoesNotFitIsLeftOutAndNamed)
{
    QStringList seventeen{QStringLiteral("milk")};
    for (int i = 2; i <= 17; ++i)
        seventeen << QStringLiteral("t%1").arg(i);
    Xlsx::WorkbookWriter workbook(KeywordWorkbook::kExportSheets);
    QStringList refused;
    // The first name has 17 terms, and the second has a term that an import would take for a
    // marker. Both are named in the refused list, and the call returns 1 for the one row written.
    EXPECT_EQ(KeywordWorkbook::WriteSheet(workbook, QStringLiteral("milk"),
                                          {{1, seventeen.join(QLatin1Char(',')), {}, QStringLiteral("Foods")},
                                           {2, QStringLiteral("milk,$special"), {}, QStringLiteral("Foods")},
                                           {3, QStringLiteral("milk,skim"), {}, QStringLiteral("Other")}},
                                          refused),
              1);
    EXPECT_EQ(refused, (QStringList{seventeen.join(QLatin1Char(',')) + QStringLiteral(": more than 16 terms"),
                                    QStringLiteral("milk,$special: a term reads as a marker (\"#\" or beginning with \"$\")")}));
    // Refused descriptions leave no gap: the third one goes into row 1.
    EXPECT_EQ(workbook.Cell(1, 1, 2), QStringLiteral("skim"));
    EXPECT_EQ(workbook.Cell(1, 1, 25), QStringLiteral("Other")) << "the folder of the first description written";
}

TEST(KeywordExportLayout, TheFileNameOfAKeyword)
{
    const QString done = TestSupport::TempFolder() + QStringLiteral("/review-done");
    const QString small = done + QStringLiteral("/small");
    QDir().mkpath(small);
    // Empty files are enough, as a name counts as taken when a file has it. One lies in the done
    // folder and one in its subfolder, to show that both are looked at.
    for (const QString& taken : {done + QStringLiteral("/milk.xlsx"), small + QStringLiteral("/tea_bag.xlsx")}) {
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const struct {
        const char* keyword;
        const char* doneFolder;
        const char* name;
    } cases[] = {{"a:b c", "", "a_b_c.xlsx"},    {"x/y\\z", "", "x_y_z.xlsx"}, {"milk", "done", "_milk.xlsx"},
                 {"tea bag", "done", "_tea_bag.xlsx"}, {"milk", "", "milk.xlsx"}, {"bread", "done", "bread.xlsx"}};
    for (const auto& c : cases) {
        const bool inReview = std::string(c.doneFolder) == "done";
        // Blanks, colons and both slashes become underscores. A name already taken in either
        // folder gets an underscore in front: "tea bag" turns into "tea_bag.xlsx", is found in the
        // subfolder and ends as "_tea_bag.xlsx". Without the folders "milk" keeps its plain name.
        EXPECT_EQ(KeywordWorkbook::FileName(QString::fromLatin1(c.keyword), inReview ? done : QString(),
                                            inReview ? small : QString()),
                  QString::fromLatin1(c.name))
            << c.keyword;
    }
    EXPECT_EQ(ImportExportXLS::KeywordOfName(QStringLiteral("apple,raw,peeled")), QStringLiteral("apple"));
    EXPECT_EQ(ImportExportXLS::KeywordOfName(QStringLiteral("apple")), QStringLiteral("apple"));
    // A name that begins with a comma has an empty keyword, not "raw".
    EXPECT_EQ(ImportExportXLS::KeywordOfName(QStringLiteral(",raw")), QString());
}

// ---- Product texts -----------------------------------------------------------------------------

TEST(ProductNames, CleanProductNameCutsPackSizesAndEmptiesASingleWord)
{
    // The single-word rule looks at the text as given, not at what is left of it: "Cheese" becomes
    // empty, while "Water 600ML 24" is cut down to the one word "Water" and keeps it.
    const std::pair<const char*, const char*> cases[] = {
        {"ORANGE JUICE BOTTLE 2L", "Orange juice"}, {"Water 600ML 24", "Water"}, {"Cheese", ""},
        {"Baked beans 420G", "Baked beans"},          {"Cola 375ML", "Cola"},    {"", ""}};
    for (const auto& [text, name] : cases)
        EXPECT_EQ(ImportExportXLS::CleanProductName(QString::fromLatin1(text)), QString::fromLatin1(name)) << text;
}

TEST(ProductNames, TheBaseProductNameOfAnEanProduct)
{
    // In each case the name ends before the first digit or opening bracket, without the blank in
    // front of it, and has just its first letter as a capital. "Pack of 6 cans" gives "Pack of",
    // and "(promo) pack" begins with a bracket, so nothing remains. A single word is kept here, as
    // "Rice" shows.
    const std::pair<const char*, const char*> cases[] = {
        {"COLA DRINK 375ML", "Cola drink"},
        {"CHOC BAR 6 x 20g", "Choc bar"},
        {"Water 1.5 LTR", "Water"},
        {"Orange Juice 2 Litre", "Orange juice"},
        {"Tomato Sauce (Squeeze) 500ml", "Tomato sauce"},
        {"LEMONADE 1.25L BOTTLE", "Lemonade"},
        {"Rice 500G 2", "Rice"},
        {"Flour 1KG", "Flour"},
        {"Pack of 6 cans", "Pack of"},
        {"A 5", "A"},
        {"(promo) pack", ""},
        {"COLA 1.25L", "Cola"},
        {"Cola 375ML", "Cola"},
    };
    for (const auto& [text, name] : cases)
        EXPECT_EQ(ImportEAN::GetBaseProductName(QString::fromLatin1(text)), QString::fromLatin1(name)) << text;
}

TEST(ProductFiles, TheMarkerAndTheRowsOfAProductFile)
{
    // Ten rows by 16 columns, with the product names in the last column, P. Row 1 has the marker
    // in A and row 2 the heading in P.
    SheetCells cells(10, 16);
    cells.SetCell(1, 1, QStringLiteral(" pif "));
    EXPECT_TRUE(ProductFileRules::IsProductFile(cells)) << "blanks and capitals aside";
    cells.SetCell(2, 16, QStringLiteral("Name"));
    cells.SetCell(3, 16, QStringLiteral("Cola 375ML"));
    // Row 4 stays empty on purpose: a gap does not end the file, so the last row is 5.
    cells.SetCell(5, 16, QStringLiteral("Water 600ML"));
    cells.SetCell(5, 1, QStringLiteral("9300000000005"));
    EXPECT_EQ(ProductFileRules::LastRowOf(cells, 16), 5);
    EXPECT_TRUE(ProductFileRules::FormatProblem(cells, 16, 5).isEmpty());
    // A code in A below the last name would belong to a product without a name, so it is reported
    // instead of being silently lost.
    cells.SetCell(6, 1, QStringLiteral("9300000000006"));
    EXPECT_EQ(ProductFileRules::FormatProblem(cells, 16, 5),
              QStringLiteral("column A holds \"9300000000006\" in row 6, past the last product name in column P (row 5)"));
    // The last row of the sheet serves to notice a file that is too long. With ten rows nine count
    // as read, and a name in the tenth means that the file goes on.
    SheetCells full(10, 16);
    full.SetCell(10, 16, QStringLiteral("one too many"));
    EXPECT_EQ(ProductFileRules::FormatProblem(full, 16, 10), QStringLiteral("the file goes on past the 9 rows read (to row 10)"));
    SheetCells headless(10, 16);
    headless.SetCell(1, 1, QStringLiteral("PIF"));
    headless.SetCell(3, 1, QStringLiteral("9300000000005"));
    // A last row of 0 stands for a file without any product name, and the message then says that
    // there is none instead of giving a row.
    EXPECT_EQ(ProductFileRules::FormatProblem(headless, 16, 0),
              QStringLiteral("column A holds \"9300000000005\" in row 3, past the last product name in column P (there is none)"));
}

}  // namespace
