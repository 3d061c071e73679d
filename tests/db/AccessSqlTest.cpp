/*
 * Checks how Access SQL is turned into SQLite SQL, mainly by comparing whole output strings, and
 * how the Access LIKE matcher decides. Two parameterised suites run tables of rows: one pairs a
 * statement with the exact text wanted from TranslateSQL, the other holds statements that
 * Translate must refuse with DaoErr::SyntaxError. The plain tests read further fields of the
 * Translation that Translate returns, such as the keyed query and the counter columns, and then
 * try deep nesting, unclosed CASEs and very long patterns. AccessTest::ErrorOf reduces a call to
 * an error number, compared with 0 where the statement has to be accepted. The tests share no
 * state and can run in any order.
 */
#include "db/AccessSql.h"

#include "AccessTestSupport.h"
#include "db/AccessFunctions.h"
#include "db/DaoErrors.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    // Streamed into the failure message. gtest has no printer for this struct and would show a
    // failing row as raw bytes, so this text is what identifies it.
    const char* why;
    const char* access;
    // Compared character for character, spacing included. Operands can carry blanks over from the
    // source: "3 - 10 ^ 2" gives "kv_sub(3,kv_pow( 10, 2))", with no blank after the first comma
    // and one before the 10. A harmless change of spacing in the translator therefore breaks rows
    // here.
    const char* sqlite;
};

// Needs no members, as the row is the whole input. The name is what ties the TEST_P body to the
// table of rows below.
class AccessSqlTranslation : public ::testing::TestWithParam<Case> {};

TEST_P(AccessSqlTranslation, GivesSqliteText)
{
    const Case& c = GetParam();
    // Both sides become UTF-8 std::string values, so the comparison is by content and gtest prints
    // a mismatch as readable text.
    EXPECT_EQ(AccessSql::TranslateSQL(QString::fromUtf8(c.access)).toStdString(), std::string(c.sqlite)) << c.why;
}

// SQLite yields 1 for a true comparison where Access has -1, so a comparison used as a value is
// negated, while one that merely decides a WHERE or WHEN stays as it is. A minus before a number
// literal belongs to the number: "-10 ^ 2" raises -10 to the power, but "-x ^ 2" negates the
// result. LIKE is kept when replacing * and ? is enough; a character list, a literal % or a bound
// pattern goes to MATCH with the pattern untouched. Two-digit years depend on their value: 99
// becomes 1999 and 29 becomes 2029.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccessSqlTranslation,
    ::testing::Values(
        Case{"a literal passes through unchanged", "SELECT 'Hello!;' AS X", "SELECT 'Hello!;' AS X"},
        Case{"bracketed names pass through", "SELECT [Food ID!] FROM [My Table]", "SELECT [Food ID!] FROM [My Table]"},
        Case{"Access SQL has no comments: -- is two minus signs", "SELECT 30--7 AS X", "SELECT kv_sub(30,-7) AS X"},
        Case{"a sign before a name is written apart from a minus", "SELECT a - -b FROM t",
             "SELECT kv_sub(a,kv_neg(b)) FROM t"},
        Case{"! between names is member access", "SELECT Foods!Name FROM Foods", "SELECT Foods.Name FROM Foods"},
        Case{"LIKE * and ? become % and _", "SELECT * FROM Foods WHERE Name LIKE 'app*'",
             "SELECT * FROM Foods WHERE Name LIKE 'app%'"},
        Case{"an asterisk outside LIKE multiplies", "SELECT * FROM t WHERE Qty = 2*3 AND Name LIKE 'a?c'",
             "SELECT * FROM t WHERE Qty = kv_mul(2,3) AND Name LIKE 'a_c'"},
        Case{"a pattern with a character list uses Access matching", "SELECT * FROM t WHERE Code LIKE '[a-c]#*'",
             "SELECT * FROM t WHERE Code MATCH '[a-c]#*'"},
        Case{"a literal % in a pattern is not a wildcard", "SELECT * FROM t WHERE Name LIKE '100%*'",
             "SELECT * FROM t WHERE Name MATCH '100%*'"},
        Case{"a bound pattern uses Access matching", "SELECT * FROM t WHERE Name LIKE ?",
             "SELECT * FROM t WHERE Name MATCH ?1"},
        Case{"True and False are -1 and 0", "SELECT * FROM t WHERE Flag=True OR Other = FALSE",
             "SELECT * FROM t WHERE Flag=-1 OR Other = 0"},
        Case{"a comparison used as a value is negated", "SELECT (Qty > 5) AS B, Sum(a = b) FROM t WHERE Qty > 5",
             "SELECT (-(Qty > 5)) AS B, Sum(-(a = b)) FROM t WHERE Qty > 5"},
        Case{"a condition's comparisons stay, its operands are values",
             "SELECT * FROM t WHERE (Qty > 5) = True AND NOT Flag OR x BETWEEN 1 AND 2",
             "SELECT * FROM t WHERE (-(Qty > 5)) = -1 AND NOT Flag OR x BETWEEN kv_lesser( 1, 2) COLLATE NOCASE "
             "AND kv_greater( 1, 2) COLLATE NOCASE"},
        Case{"NOT, IS NULL and logic as values", "SELECT NOT Flag, (Note IS NULL), (a OR b AND c) FROM t",
             "SELECT -(NOT Flag), (-(Note IS NULL)), (kv_or(a, kv_and(b, c))) FROM t"},
        Case{"the operands of Or as a value are values", "SELECT x > 1 OR y IS NULL AS B FROM t WHERE x > 1 OR y IS NULL",
             "SELECT kv_or(-(x > 1), -(y IS NULL)) AS B FROM t WHERE x > 1 OR y IS NULL"},
        Case{"a WHEN is a condition, a THEN a value",
             "SELECT CASE WHEN a > 1 THEN b < 2 ELSE 0 END FROM t",
             "SELECT CASE WHEN a > 1 THEN -(b < 2) ELSE 0 END FROM t"},
        Case{"an assigned comparison", "UPDATE t SET f = a > 1 WHERE a > 1",
             "UPDATE t SET f = -(a > 1) WHERE a > 1"},
        Case{"a comparison in a group after a minus", "SELECT a -(b > 1) FROM t", "SELECT kv_sub(a,(-(b > 1))) FROM t"},
        Case{"a date literal is stored date text", "SELECT * FROM t WHERE D > #3/7/2024 2:05 PM#",
             "SELECT * FROM t WHERE D > '2024-03-07 14:05:00'"},
        Case{"an ISO date literal", "SELECT * FROM t WHERE D = #2024-03-07#",
             "SELECT * FROM t WHERE D = '2024-03-07 00:00:00'"},
        Case{"a two-digit year", "SELECT * FROM t WHERE D = #1/2/99# OR D = #12/31/29#",
             "SELECT * FROM t WHERE D = '1999-01-02 00:00:00' OR D = '2029-12-31 00:00:00'"},
        Case{"double quotes make a text literal", "SELECT * FROM t WHERE Name = \"O'Brien\"",
             "SELECT * FROM t WHERE Name = 'O''Brien'"},
        Case{"a minus sign before a number literal is part of the number", "SELECT -10 ^ 2 AS X, 3 - 10 ^ 2 AS Y",
             "SELECT kv_pow(-10, 2) AS X, kv_sub(3,kv_pow( 10, 2)) AS Y"},
        Case{"before a name or a group the sign is negation, after ^", "SELECT -x ^ 2, -(10) ^ 2 FROM t",
             "SELECT kv_neg(kv_pow(x, 2)), kv_neg(kv_pow((10), 2)) FROM t"},
        Case{"& joins texts, Null counting as empty", "SELECT a & ',' & b FROM t",
             "SELECT kv_concat(a, ',', b) COLLATE NOCASE FROM t"},
        Case{"& binds looser than arithmetic", "SELECT a + 1 & 'x' AS y FROM t",
             "SELECT kv_concat(kv_add(a, 1), 'x') COLLATE NOCASE AS y FROM t"},
        Case{"Access's precedence: ^, sign, * and /, \\, Mod, + and -", "SELECT a + b Mod c \\ d * -e ^ 2 FROM t",
             "SELECT kv_add(a,kv_mod( b,kv_idiv( c,kv_mul( d,kv_neg(kv_pow(e, 2)))))) FROM t"},
        Case{"& binds tighter than comparison",
             "SELECT * FROM Documents WHERE Name & ',' LIKE 'a,*' ORDER BY Name",
             "SELECT * FROM Documents WHERE kv_concat(Name, ',') COLLATE NOCASE LIKE 'a,%' ORDER BY Name"},
        Case{"& inside a call's arguments", "UPDATE M SET Measure = '_' & Measure WHERE Id IN (SELECT Id FROM D)",
             "UPDATE M SET Measure = kv_concat('_', Measure) COLLATE NOCASE WHERE Id IN (SELECT Id FROM D)"},
        Case{"TOP n becomes LIMIT n", "SELECT TOP 5 Name FROM Foods ORDER BY Name",
             "SELECT Name FROM Foods ORDER BY Name LIMIT 5"},
        Case{"TOP in a sub-query", "SELECT * FROM a WHERE id IN (SELECT TOP 1 id FROM b ORDER BY x) AND y=1",
             "SELECT * FROM a WHERE id IN (SELECT id FROM b ORDER BY x LIMIT 1) AND y=1"},
        Case{"DELETE * FROM", "DELETE * FROM DocAnalyses WHERE DocID=?", "DELETE FROM DocAnalyses WHERE DocID=?1"},
        Case{"DELETE t.* through a join",
             "DELETE DocMeasures.* FROM DocMeasures INNER JOIN E ON (DocMeasures.Measure = E.Measure) AND "
             "(DocMeasures.Id = E.Id);",
             "DELETE FROM \"DocMeasures\" WHERE rowid IN (SELECT \"DocMeasures\".rowid FROM DocMeasures INNER JOIN E ON "
             "(DocMeasures.Measure = E.Measure) AND (DocMeasures.Id = E.Id))"},
        Case{"a multi-table UPDATE", "UPDATE DocFoods AS df, Documents AS d SET df!FoodID=d!ID, df!FoodDSID=Null "
                                     "WHERE df!FoodName=d!Name AND df!FoodId IS NULL;",
             "UPDATE DocFoods AS df SET FoodID =d.ID,FoodDSID =Null FROM Documents AS d WHERE (df.FoodName=d.Name "
             "AND df.FoodId IS NULL)"},
        Case{"a multi-table UPDATE whose alias has no AS",
             "UPDATE DocFoods f, Documents i, Documents d SET f.FoodID=i.ID WHERE f.FoodName=i.Name AND f.Id=d.Id",
             "UPDATE DocFoods AS f SET FoodID =i.ID FROM Documents i, Documents d WHERE (f.FoodName=i.Name AND "
             "f.Id=d.Id)"},
        Case{"an UPDATE through an inner join",
             "UPDATE DocFoods INNER JOIN Documents ON DocFoods.FoodID = Documents.ID SET DocFoods.FoodName = "
             "Documents.Name WHERE DocFoods.FoodDSID IS NULL",
             "UPDATE DocFoods SET FoodName = Documents.Name FROM Documents WHERE (DocFoods.FoodID = Documents.ID) "
             "AND (DocFoods.FoodDSID IS NULL)"},
        Case{"IsNull is a function", "SELECT IsNull(x) FROM t", "SELECT kv_isnull(x) FROM t"},
        Case{"Left and Right are functions", "SELECT Left(Name, 3), Right(Name, 2) FROM t",
             "SELECT kv_left(Name, 3), kv_right(Name, 2) FROM t"},
        Case{"Mod is the operator function", "SELECT a Mod 3 FROM t", "SELECT kv_mod(a, 3) FROM t"},
        Case{"positional parameters are numbered", "SELECT * FROM t WHERE a = ? AND b = ?",
             "SELECT * FROM t WHERE a = ?1 AND b = ?2"},
        Case{"one final semicolon is dropped", "DELETE FROM Foods;", "DELETE FROM Foods"},
        Case{"Text(50) is case-insensitive and limited",
             "CREATE TABLE Foods (ID LONG, Name TEXT(50) NOT NULL, Notes MEMO, Flag YESNO)",
             "CREATE TABLE Foods (\"ID\" LONG, \"Name\" TEXT(50) COLLATE NOCASE CONSTRAINT \"kvsize_Name\" CHECK "
             "(length(\"Name\") <= 50) NOT NULL, \"Notes\" LONGTEXT COLLATE NOCASE, \"Flag\" BOOLEAN NOT NULL "
             "DEFAULT 0)"},
        Case{"Jet's INTEGER is a Long, TEXT alone 255",
             "ALTER TABLE Foods ADD COLUMN Code INTEGER", "ALTER TABLE Foods ADD COLUMN \"Code\" LONG"},
        Case{"index options of Jet are dropped", "CREATE UNIQUE INDEX NameIdx ON Foods (Name) WITH DISALLOW NULL",
             "CREATE UNIQUE INDEX NameIdx ON Foods (Name)"},
        Case{"DROP INDEX ... ON table", "DROP INDEX NameIdx ON Foods", "DROP INDEX NameIdx"}));

TEST(AccessSqlTest, SelectOfOneTableIsKeyed)
{
    // The alias d and the "!" access are there on purpose: the added rowid has to be qualified by
    // the alias, while the table field has to hold the real name.
    const AccessSql::Translation t = AccessSql::Translate(QStringLiteral("SELECT d.*, d!Name AS N FROM Documents AS d WHERE d.ID > 5 ORDER BY Name"));
    EXPECT_TRUE(t.isSelect);
    EXPECT_EQ(t.table, QStringLiteral("Documents"));
    // The row id is appended after the written columns, so their positions do not shift, and the
    // WHERE and ORDER BY are kept.
    EXPECT_EQ(t.keyedSql, QStringLiteral("SELECT d.*, d.Name AS N, d.rowid AS kv_rowid FROM Documents AS d WHERE d.ID > 5 ORDER BY Name"));
    // Fetches one row again by its rowid. The rowid test replaces "d.ID > 5" instead of joining
    // it, so a row whose ID has since dropped to 3 is still found. The column list matches the
    // written one, without kv_rowid.
    EXPECT_EQ(t.lookupSql, QStringLiteral("SELECT d.*, d.Name AS N FROM Documents AS d WHERE d.rowid = :kv_rowid"));
}

TEST(AccessSqlTest, JoinsAndAggregatesAreNotKeyed)
{
    // In these shapes a result row need not stand for a single row of a single table: a join draws
    // on two tables, while an aggregate, DISTINCT or GROUP BY may fold several rows into one. No
    // one rowid could identify it.
    for (const char* sql : {"SELECT a.x FROM a, b", "SELECT Count(*) AS n FROM a", "SELECT DISTINCT x FROM a",
                            "SELECT x FROM a GROUP BY x", "SELECT a.x FROM a INNER JOIN b ON a.id = b.id"}) {
        const AccessSql::Translation t = AccessSql::Translate(QString::fromUtf8(sql));
        EXPECT_TRUE(t.isSelect) << sql;
        // An empty keyedSql together with a true isSelect is how a caller tells a query without a
        // key from a statement that is no query at all.
        EXPECT_TRUE(t.keyedSql.isEmpty()) << sql;
    }
}

TEST(AccessSqlTest, CounterColumnsAreReported)
{
    const AccessSql::Translation t =
        AccessSql::Translate(QStringLiteral("CREATE TABLE H (RevNum COUNTER NOT NULL, DocID LONG)"));
    // ASSERT, not EXPECT: it leaves the test when the list is empty, before counters[0] is read
    // out of range. The size of 1 also shows that the plain LONG column DocID is not reported.
    ASSERT_EQ(t.counters.size(), 1);
    EXPECT_EQ(t.counters[0].table, QStringLiteral("H"));
    EXPECT_EQ(t.counters[0].column, QStringLiteral("RevNum"));
    // NOT NULL is written just once in the source, on the counter column, so finding it anywhere
    // in the output would mean it had survived. On an ordinary column, such as Name TEXT(50) NOT
    // NULL in the table above, it is kept.
    EXPECT_FALSE(t.sql.contains(QStringLiteral("NOT NULL")));
}

// Has no field for an expected result, because each row must end in the same error number.
struct Refused {
    const char* why;
    const char* access;
};

class AccessSqlRefusal : public ::testing::TestWithParam<Refused> {};

TEST_P(AccessSqlRefusal, IsASyntaxError)
{
    // The lambda can call GetParam without capturing this because gtest declares it as a static
    // member.
    EXPECT_EQ(AccessTest::ErrorOf([] { AccessSql::Translate(QString::fromUtf8(GetParam().access)); }),
              DaoErr::SyntaxError)
        << GetParam().why;
}

// Several rows sit just beyond something the translation table accepts. One final semicolon is
// dropped, but a second statement after it is refused. "TOP 5" becomes "LIMIT 5", but a percentage
// has no such row count. An UPDATE may read several tables as long as it assigns to one; here both
// a.x and b.y are set. In #13/45/2020# the 45 can be no day, whichever order month and day are
// read in.
INSTANTIATE_TEST_SUITE_P(Cases, AccessSqlRefusal,
                         ::testing::Values(Refused{"an unclosed literal", "SELECT 'abc FROM t"},
                                           Refused{"an unclosed bracket", "SELECT [abc FROM t"},
                                           Refused{"a bad date", "SELECT * FROM t WHERE d = #13/45/2020#"},
                                           Refused{"two statements", "DELETE FROM a; DELETE FROM b"},
                                           Refused{"TOP n PERCENT", "SELECT TOP 10 PERCENT * FROM t"},
                                           Refused{"a dangling &", "SELECT a & FROM t"},
                                           Refused{"an assignment without =", "UPDATE M SET Measure"},
                                           Refused{"an assignment without = before another",
                                                   "UPDATE M SET Measure, Name = 'x'"},
                                           Refused{"an update of two tables",
                                                   "UPDATE a, b SET a.x = 1, b.y = 2"}));

TEST(AccessSqlTest, LikePatternsMatchAsAccessDoes)
{
    // Matching ignores case, # stands for one digit and ? for exactly one character, so "?" fails
    // on empty text while "*" matches it. Brackets make a wildcard literal, as in "[*]", and "!"
    // inverts a list. % has no special meaning. An unclosed bracket matches nothing and raises no
    // error: "[a" fails even on "a". In "*a*b" against "aaab" the first star can take nothing and
    // the second the remaining "aa".
    struct {
        const char* pattern;
        const char* text;
        bool matches;
    } cases[] = {
        {"app*", "Apple", true},       {"a?c", "ABC", true},        {"a?c", "abbc", false},
        {"#*", "7up", true},           {"#*", "up", false},         {"[a-c]*", "Banana", true},
        {"[!a-c]*", "Banana", false},  {"*[*]*", "a*b", true},      {"100%", "100%", true},
        {"*fried*", "Deep Fried Fish", true}, {"", "", true},       {"*", "", true},
        {"*a*b", "aaab", true},        {"a*b*c", "abxbxc", true},   {"a*b*c", "abxbx", false},
        {"*[abc", "a", false},         {"[a", "a", false},          {"*x", "", false},
        {"a*", "a", true},             {"?", "", false},            {"*#", "abc1", true},
    };
    // The pattern is the first argument and the text the second; both are strings, so swapping
    // them would still compile.
    for (const auto& c : cases)
        EXPECT_EQ(AccessFunctions::LikeMatches(QString::fromUtf8(c.pattern), QString::fromUtf8(c.text)), c.matches)
            << c.pattern << " ~ " << c.text;
}

TEST(AccessSqlTest, NestingBeyondTheLimitsIsASyntaxErrorNotAStackOverflow)
{
    // nested(2) gives "SELECT ((a & b = c)) FROM t". The innermost expression holds both an & and
    // a comparison used as a value, so both rewrites have to work at the full depth.
    const auto nested = [](int levels) {
        return QStringLiteral("SELECT ") + QString(levels, QLatin1Char('(')) + QStringLiteral("a & b = c") +
               QString(levels, QLatin1Char(')')) + QStringLiteral(" FROM t");
    };
    // The 20,000-level rows would exhaust the stack of an unbounded recursive parser, which would
    // kill the whole test program and not just fail one test. The row with 129 sits close to the
    // limit. Parentheses, NOT and CASE each get a row, as each nests in its own way.
    struct {
        const char* why;
        // A QString, unlike the char pointers of the other tables, because these statements are
        // built at run time.
        QString sql;
    } refused[] = {
        {"20,000 nested parentheses", nested(20000)},
        {"129 nested parentheses", nested(129)},
        {"20,000 NOTs", QStringLiteral("SELECT a FROM t WHERE ") + QStringLiteral("NOT ").repeated(20000) + QStringLiteral("a = 1")},
        {"20,000 nested CASEs", QStringLiteral("SELECT ") + QStringLiteral("CASE WHEN ").repeated(20000) + QStringLiteral("a") +
                                     QStringLiteral(" THEN 1 END").repeated(20000) + QStringLiteral(" FROM t")},
    };
    for (const auto& r : refused)
        EXPECT_EQ(AccessTest::ErrorOf([&] { AccessSql::Translate(r.sql); }), DaoErr::SyntaxError) << r.why;
    // The rewrite of "&" adds a level of its own.
    EXPECT_EQ(AccessTest::ErrorOf([&] { AccessSql::Translate(nested(100)); }), 0);
    // 200 NOTs have to pass although 129 parentheses are refused, so the two cannot be held to the
    // same count. Lowering the limit for NOT to that of parentheses would break this.
    EXPECT_EQ(AccessTest::ErrorOf([&] {
                  AccessSql::Translate(QStringLiteral("SELECT ") + QStringLiteral("NOT ").repeated(200) + QStringLiteral("a FROM t"));
              }),
              0);
}

TEST(AccessSqlTest, ACaseWithoutItsEndEndsTheTranslation)
{
    // Once read for ever: the unit of the inner CASE ended before it began.
    // The translation ends and gives the statement back as written, for
    // the engine to refuse.
    for (const char* sql : {"U CASE CASE", "SELECT CASE CASE FROM t", "SELECT CASE WHEN a THEN CASE"}) {
        // The text must come back unchanged and without an error, unlike an unclosed quote or
        // bracket, which is refused. If the translation did not end, the test would hang here
        // instead of failing.
        EXPECT_EQ(AccessSql::Translate(QString::fromUtf8(sql)).sql, QString::fromUtf8(sql));
        // The same text goes through the expression entry point too, which has to stop and hand it
        // back in the same way.
        EXPECT_EQ(AccessSql::TranslateExpression(QString::fromUtf8(sql)), QString::fromUtf8(sql));
    }
}

TEST(AccessSqlTest, ALongPatternOfStarsNeitherRecursesNorBacktracksForEver)
{
    // Each "*" once cost a level of recursion and every split of the text.
    const QString pattern = QStringLiteral("*a").repeated(200000) + QLatin1Char('b');
    // The text has exactly as many letters as the pattern has "*a" pairs, 200,000, so a match of
    // those pairs must leave every star empty.
    const QString text(200000, QLatin1Char('a'));
    // The pairs use up all of the text, leaving nothing for the final b. A matcher that tried each
    // way of sharing the letters among the stars before giving up would not finish in any useful
    // time.
    EXPECT_FALSE(AccessFunctions::LikeMatches(pattern, text));
    // Without the b the same pattern fits exactly, which shows that the refusal above comes from
    // the last letter and not from a cap on length.
    EXPECT_TRUE(AccessFunctions::LikeMatches(pattern.chopped(1), text));
}

}  // namespace
