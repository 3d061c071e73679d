// The in-cell lists' room, widths and entries with no window.

#include "grid/editing/FoodItemsLists.h"

#include <gtest/gtest.h>

namespace {

using L = FoodItemsLists;

// The minimum is the given width plus 400 in both cases, 1900 and 3000. The preferred width is no
// such fixed addition: it grows by 600 while the given width grows by 1100, so one width alone
// would not pin the rule down.
TEST(InCellLists, AMeasuresListOf1500TwipsIsPlacedAt3440WithAtLeast1900)
{
    L::Widths widths = L::MeasuresListWidths(1500);
    EXPECT_EQ(widths.preferred, 3440);
    EXPECT_EQ(widths.minimum, 1900);
    widths = L::MeasuresListWidths(2600);
    EXPECT_EQ(widths.preferred, 4040);
    EXPECT_EQ(widths.minimum, 3000);
}

// The arguments are the top row and the row just past the bottom, so (1, 21) is 20 rows and gives
// 15 lines. (1, 60) is 59 rows, whose three quarters exceed 44 and are cut to 25.
TEST(InCellLists, AListTakesThreeQuartersOfTheRowsOnScreenUpTo25)
{
    EXPECT_EQ(L::ListRoomLines(1, 3), 2);  // 1.5 goes to 2
    EXPECT_EQ(L::ListRoomLines(1, 2), 1);  // 0.75
    EXPECT_EQ(L::ListRoomLines(1, 21), 15);
    EXPECT_EQ(L::ListRoomLines(1, 60), 25);
}

TEST(InCellLists, TheGridGrowsAndScrollsOnlyWhereTheListLacksRoom)
{
    const struct {
        const char* what;
        // The rows in sight run from the edited row to bottom. Row 11 with bottom 21 has ten,
        // which is enough; row 12 has nine, so row 12 + 15 = 27 must be shown.
        int32_t editRow, rows, top, bottom;
        // Here 0 means no growth and -1 no scrolling. A list of 15 lines at row 45 needs row 60,
        // one past the last row of a 60-row grid, so the grid grows to 45 + 25 = 70. On the short
        // screen 8 rows allow 6 lines, and with four rows in sight row 5 + 6 = 11 is shown.
        int32_t growTo, showRow;
    } cases[] = {
        // 20 rows on screen: 15 lines, of which 10 must be in sight.
        {"room in sight and in the grid", 3, 60, 1, 21, 0, -1},
        {"ten rows in sight are enough", 11, 60, 1, 21, 0, -1},
        {"too near the bottom of the screen", 12, 60, 1, 21, 0, 27},
        {"the grid too short, the rows in sight enough", 50, 60, 40, 60, 75, -1},
        {"the grid exactly one row short", 45, 60, 40, 60, 70, -1},
        {"the grid too short and the cell near the bottom", 55, 60, 40, 60, 80, 70},
        {"a short screen needs its three quarters", 5, 60, 1, 9, 0, 11},
    };
    for (const auto& c : cases) {
        const L::Room room = L::RoomBelow(c.editRow, c.rows, c.top, c.bottom);
        EXPECT_EQ(room.growTo, c.growTo) << c.what;
        EXPECT_EQ(room.showRow, c.showRow) << c.what;
    }
}

TEST(InCellLists, TheFoodListIsAHundredAndTwentyFiveSmallLettersWideAndFortyCapitalsAtLeast)
{
    // The first argument is the small letter's width and the second the capital's: 125 * 90 =
    // 11250 and 40 * 120.5 = 4820.
    const L::Widths widths = L::FoodListWidths(90.0f, 120.5f);
    EXPECT_EQ(widths.preferred, 11250);
    EXPECT_EQ(widths.minimum, 4820);
}

TEST(InCellLists, TheFoodListSearchesDataSourcesOnlyWhereTheDocumentAllowsThem)
{
    EXPECT_EQ(L::FoodSearchIncludeStatus(true), 0);
    EXPECT_EQ(L::FoodSearchIncludeStatus(false), 128);
}

// A leading semicolon is removed together with the base, but stays when there is no base to drop.
// A leading equals sign also leaves the base out, yet remains in the text.
TEST(InCellLists, AListsChoiceIsTypedWithItsBaseAndABlankAfterIt)
{
    const struct {
        const char* what;
        const char* value;
        const char* base;
        const char* text;
    } cases[] = {
        {"blanks become underscores", "white bread", "", "white_bread "},
        {"the base goes first", "ham", "sandwich_", "sandwich_ham "},
        {"a semicolon drops the base", ";x", "sandwich_", "x "},
        {"a semicolon without a base stays", ";x", "", ";x "},
        {"an equals sign ignores the base", "=toast", "sandwich_", "=toast "},
        {"a value of words after a base", "rye bread", "sandwich_", "sandwich_rye_bread "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(L::FoodListEntry(QString::fromLatin1(c.value), QString::fromLatin1(c.base)),
                  QString::fromLatin1(c.text))
            << c.what;
    // The shown form follows the same base and semicolon rules as FoodListEntry but keeps the
    // blanks inside the name, which the typed form turns into underscores.
    EXPECT_EQ(L::ShownFoodListEntry(QStringLiteral("regular and quick,"), QStringLiteral("oats,")),
              QStringLiteral("oats,regular and quick, "))
        << "the box shows the name as stored";
    EXPECT_EQ(L::ShownFoodListEntry(QStringLiteral(";rye bread"), QStringLiteral("oats,")), QStringLiteral("rye bread "));
    EXPECT_EQ(L::WithQuickListWord(QStringLiteral("ham"), QStringLiteral("sliced")), QStringLiteral("ham sliced"));
}

TEST(InCellLists, ACalendarDayIsWrittenInEnglishWhateverTheLocale)
{
    // The default locale belongs to the whole process, so it is kept here and put back at the end.
    // The checks in between are EXPECTs, which do not leave the function before that happens.
    const QLocale before;
    // German writes both tested months differently, so a month name taken from the default locale
    // would fail the test.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(L::CalendarDayText(QDate(2026, 3, 5)), QStringLiteral("5 Mar 2026"));
    EXPECT_EQ(L::CalendarDayText(QDate(2026, 12, 31)), QStringLiteral("31 Dec 2026"));
    QLocale::setDefault(before);
}

}  // namespace
