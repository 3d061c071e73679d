// The rules that read the product list's find box and date box, and the
// name pattern the find text becomes.

#include "imaging/ProductListQuery.h"

#include <gtest/gtest.h>

namespace {

TEST(ProductListQueryTest, TheDateBoxTakesDayMonthAndAFourDigitYear)
{
    // Both separators have to be the same sign: 5/3/2026 and 05-03-2026 pass with or without
    // leading zeros, 5-3/2026 does not. The day must also exist, so 31/2/2026 fails although its
    // shape is right, while 29/2/2024 passes as a leap day.
    const struct {
        const char* text;
        bool full;
    } cases[] = {
        {"5/3/2026", true},  {"05-03-2026", true}, {"5/3/26", false},      {"2026-03-05", false},
        {"31/2/2026", false}, {"5/3", false},      {"a/3/2026", false},    {"", false},
        {"5-3/2026", false},  {"29/2/2024", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ProductListQuery::IsFullDate(QString::fromLatin1(c.text)), c.full);
    }
    // QDate takes year, month, day, so this pins the reading as 5 March and not 3 May.
    EXPECT_EQ(ProductListQuery::FullDate(QStringLiteral("5/3/2026")), QDate(2026, 3, 5));
}

TEST(ProductListQueryTest, TheFindTextsPatternHasWildcardsOnlyAroundIt)
{
    // The text is trimmed first. One character gets a star after it alone, so "b" matches names
    // that begin with it; longer text gets a star at both ends and in place of each inner blank. A
    // typed *, ?, # or [ is put in brackets to match itself: "a*b?c#" becomes "*a[*]b[?]c[#]*".
    const struct {
        const char* text;
        const char* pattern;
    } cases[] = {
        {"b", "b*"},
        {"bread roll", "*bread*roll*"},
        {"O'Brien's", "*O'Brien's*"},
        {"[", "[[]*"},
        {"50%", "*50%*"},
        {"a*b?c#", "*a[*]b[?]c[#]*"},
        {"  milk  ", "*milk*"},
        {"Cheese @", "*Cheese*@*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ProductListQuery::NamePattern(QString::fromUtf8(c.text)), QString::fromUtf8(c.pattern));
    }
}

TEST(ProductListQueryTest, TheFindBoxAsksForANumberANameOrACommand)
{
    // A sign makes the text a name, so "-1" is no number. "$$" needs something after it to be a
    // command; alone it stays a name.
    const struct {
        const char* text;
        bool byNumber;
        double number;
        const char* name;
        const char* command;
    } cases[] = {
        {"12", true, 12, "12", ""},        {"0093", true, 93, "0093", ""},  {"-1", false, 0, "-1", ""},
        {"$$x", false, 0, "", "x"},        {"$$", false, 0, "$$", ""},      {"bread", false, 0, "bread", ""},
        {" 9300000 ", true, 9300000, "9300000", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ProductListQuery::Find find = ProductListQuery::ReadFindText(QString::fromLatin1(c.text));
        EXPECT_EQ(find.byNumber, c.byNumber);
        if (c.byNumber)
            EXPECT_EQ(find.number, c.number);
        else
            EXPECT_EQ(find.nameText, QString::fromLatin1(c.name));
        EXPECT_EQ(find.commandText, QString::fromLatin1(c.command));
    }
    EXPECT_EQ(ProductListQuery::NumberText(12.0), QStringLiteral("12"));
    // Thirteen digits must come out in full, without an exponent. A double holds whole numbers of
    // this size exactly.
    EXPECT_EQ(ProductListQuery::NumberText(9300000000011.0), QStringLiteral("9300000000011"));
}

TEST(ProductListQueryTest, EveryValueIsBound)
{
    ProductListQuery::Filters filters;
    filters.findText = QStringLiteral("x' OR 1=1 --");
    filters.foodGroupId = 5;
    filters.status = 1;
    filters.photoDate = QDate(2026, 3, 5);
    // The view is worked into the filters themselves, so this has to come before the statement is
    // built.
    ProductListQuery::ApplyView(4, filters);
    const ProductListQuery::Statement s = ProductListQuery::Filtered(filters, QStringLiteral("A'U"));
    EXPECT_FALSE(s.sql.contains(QLatin1String("OR 1=1")));
    EXPECT_FALSE(s.sql.contains(QLatin1String("A'U")));
    // The order counts: each value must stand where its placeholder stands in the SQL. The date is
    // bound as yyyymmdd text.
    EXPECT_EQ(s.values, (QVariantList{5, QStringLiteral("A'U"), 1, 6, QStringLiteral("*x'*OR*1=1*--*"),
                                      QStringLiteral("20260305")}));
}

}  // namespace
