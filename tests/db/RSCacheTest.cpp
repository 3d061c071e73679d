#include "db/RSCache.h"

#include "AccessTestSupport.h"
#include "core/Switches.h"
#include "core/WER.h"
#include "db/StatementCounter.h"
#include "support/RecordingLauncher.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using AccessTest::ErrorOf;

class RSCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        db = AccessTest::NewDatabase();
        db->Execute(QStringLiteral("CREATE TABLE R (Pos LONG, DocID LONG, Name TEXT(20), Amount SINGLE, Made DATETIME, "
                                   "Flag BOOLEAN, Notes MEMO)"));
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    void AddIds(std::initializer_list<QVariant> ids)
    {
        int pos = 0;
        for (const QVariant& id : ids)
            db->Execute(QStringLiteral("INSERT INTO R (Pos, DocID, Name) VALUES (?, ?, ?)"),
                        {++pos, id, QStringLiteral("row%1").arg(pos)});
    }
    void Bind(bool indexed = true)
    {
        cache.Init2(db, QStringLiteral("SELECT DocID, Name, Amount, Made, Flag, Notes FROM R ORDER BY Pos"), indexed);
    }
    struct Run {
        int32_t start, count, end;
        bool operator==(const Run&) const = default;
    };
    Run Find(int32_t id)
    {
        Run run{};
        cache.FindStart(id, run.start, run.count, run.end);
        return run;
    }

    // Rows of ids 2 (two), 3, 5 (three), 8, 9, 11, 12 (two) and 15 behind
    // an index, read whole by reference.
    void AddRangedRows()
    {
        db->Execute(QStringLiteral("CREATE INDEX RDoc ON R (DocID, Pos)"));
        AddIds({2, 2, 3, 5, 5, 5, 8, 9, 11, 12, 12, 15});
        reference.Init2(db, kWhole, true);
    }
    // The cache reading the rows by id, and the next ids with them.
    void BindRanged()
    {
        cache.Init2(db, kWhole, true, QStringLiteral("SELECT DocID, Name FROM R WHERE DocID=? ORDER BY DocID, Pos"),
                    QStringLiteral("SELECT DocID, Name FROM R WHERE DocID>=? ORDER BY DocID, Pos"));
    }
    // The cache's run of id holds the rows the whole query has for it.
    void ExpectRowsOfWhole(int32_t id, const Run& found, const char* name = "")
    {
        Run expected{};
        reference.FindStart(id, expected.start, expected.count, expected.end);
        ASSERT_EQ(found.count, expected.count) << name << " " << id;
        if (found.count == 0)
            EXPECT_EQ(found, (Run{-1, 0, -1})) << name << " " << id;
        for (int32_t i = 0; i < found.count; ++i)
            EXPECT_EQ(cache.value(found.start + i, QStringLiteral("Name")),
                      reference.value(expected.start + i, QStringLiteral("Name")))
                << name << " " << id;
    }

    const QString kWhole = QStringLiteral("SELECT DocID, Name FROM R ORDER BY DocID, Pos");
    std::shared_ptr<MyDatabase> db;
    RSCache cache;
    RSCache reference;
};

TEST_F(RSCacheTest, FindStartGivesTheRunOfAnId)
{
    AddIds({5, 5, 7});
    Bind();
    struct Case {
        int32_t id;
        Run run;
    } cases[] = {{5, {0, 2, 1}}, {7, {2, 1, 2}}, {6, {-1, 0, -1}}};
    for (const Case& c : cases)
        EXPECT_EQ(Find(c.id), c.run) << c.id;
    EXPECT_EQ(cache.Count(), 3);
    EXPECT_EQ(cache.value(1, QStringLiteral("name")).toString(), QStringLiteral("row2")) << "names ignore case";
}

TEST_F(RSCacheTest, IdsNotConsecutiveAreADuplicateKey)
{
    AddIds({5, 7, 5});
    Bind();
    EXPECT_EQ(ErrorOf([&] { cache.Count(); }), 457);
    EXPECT_EQ(ErrorOf([&] { cache.value(0, QStringLiteral("Name")); }), 91) << "the cache stays not loaded";
}

TEST_F(RSCacheTest, FirstRowIdMinusOneHasNoKey)
{
    AddIds({-1, 3});
    Bind();
    EXPECT_EQ(Find(-1), (Run{-1, 0, -1}));
    EXPECT_EQ(Find(3), (Run{1, 1, 1}));
}

TEST_F(RSCacheTest, EmptyResult)
{
    Bind();
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(Find(1), (Run{-1, 0, -1}));
    EXPECT_EQ(ErrorOf([&] { cache.value(0, QStringLiteral("Name")); }), 91);
}

TEST_F(RSCacheTest, RequerySeesRowsAddedMeanwhile)
{
    AddIds({1, 2});
    Bind();
    EXPECT_EQ(cache.Count(), 2);
    db->Execute(QStringLiteral("INSERT INTO R (Pos, DocID) VALUES (3, 9)"));
    EXPECT_EQ(cache.Count(), 2) << "a snapshot until Requery";
    cache.Requery();
    EXPECT_EQ(cache.Count(), 3);
    EXPECT_EQ(Find(9), (Run{2, 1, 2}));
}

TEST_F(RSCacheTest, ValuesKeepTheirTypesAndNulls)
{
    const QDateTime made(QDate(2023, 12, 31), QTime(23, 59, 58));
    db->Execute(QStringLiteral("INSERT INTO R VALUES (1, 4, 'Ä text', 2.5, ?, -1, ?)"), {made, QString(300, QLatin1Char('n'))});
    db->Execute(QStringLiteral("INSERT INTO R (Pos, DocID) VALUES (2, 4)"));
    Bind();
    EXPECT_EQ(cache.Count(), 2) << "value reads only what FindStart or Count loaded";
    EXPECT_EQ(cache.value(0, QStringLiteral("DocID")), QVariant(4));
    EXPECT_EQ(cache.value(0, QStringLiteral("Name")), QVariant(QStringLiteral("Ä text")));
    EXPECT_EQ(cache.value(0, QStringLiteral("Amount")), QVariant(2.5f));
    EXPECT_EQ(cache.value(0, QStringLiteral("Made")), QVariant(made));
    EXPECT_EQ(cache.value(0, QStringLiteral("Flag")), QVariant(true));
    EXPECT_EQ(cache.value(0, QStringLiteral("Notes")).toString().size(), 300);
    for (const char* column : {"Name", "Amount", "Made", "Notes"})
        EXPECT_TRUE(cache.value(1, QString::fromLatin1(column)).isNull()) << column;
    EXPECT_EQ(cache.value(1, QStringLiteral("Flag")), QVariant(false));
}

// A reader of many rows finds a column once and reads its cells by number:
// every cell reads as it reads by name, and numbers come without a variant
// only from a column that keeps them apart.
TEST_F(RSCacheTest, CellsReadByColumnNumberAsByName)
{
    const QDateTime made(QDate(2023, 12, 31), QTime(23, 59, 58));
    db->Execute(QStringLiteral("INSERT INTO R VALUES (1, 4, 'Ä text', 2.5, ?, -1, 'n')"), {made});
    db->Execute(QStringLiteral("INSERT INTO R (Pos, DocID) VALUES (2, 4)"));
    Bind();
    const QStringList names = {"DocID", "Name", "Amount", "Made", "Flag", "Notes"};
    for (const QString& name : names) {
        const int column = cache.ColumnIndex(name.toLower());
        ASSERT_EQ(column, names.indexOf(name)) << name.toStdString();
        for (int32_t row = 0; row < 2; ++row)
            EXPECT_EQ(cache.valueAt(row, column), cache.value(row, name)) << name.toStdString() << " " << row;
    }
    EXPECT_EQ(cache.ColumnIndex(QStringLiteral("Nope")), -1);

    struct Case {
        int32_t row;
        int column;
        RSCache::Number kind;
        double number;
    };
    const Case cases[] = {
        {0, 0, RSCache::Number::Whole, 4.0},  {0, 2, RSCache::Number::Real, 2.5},
        {1, 2, RSCache::Number::Null, 0.0},   {0, 1, RSCache::Number::Other, 0.0},
        {1, 1, RSCache::Number::Null, 0.0},   {0, 3, RSCache::Number::Other, 0.0},
        {0, 4, RSCache::Number::Other, 0.0},  {2, 0, RSCache::Number::Other, 0.0},
        {-1, 0, RSCache::Number::Other, 0.0}, {0, -1, RSCache::Number::Other, 0.0},
        {0, 6, RSCache::Number::Other, 0.0},
    };
    for (const Case& c : cases) {
        double number = 0.0;
        EXPECT_EQ(cache.NumberAt(c.row, c.column, number), c.kind) << c.row << " " << c.column;
        if (c.kind == RSCache::Number::Whole || c.kind == RSCache::Number::Real)
            EXPECT_EQ(number, c.number) << c.row << " " << c.column;
    }
}

// A column whose stored values do not all fit its type keeps variants: its
// numbers are read with valueAt, and its Nulls are still known.
TEST_F(RSCacheTest, NumbersOfAColumnOfMixedValuesAreReadAsVariants)
{
    db->Execute(QStringLiteral("INSERT INTO R (Pos, DocID, Amount) VALUES (1, 4, 2.5)"));
    db->Execute(QStringLiteral("INSERT INTO R (Pos, DocID, Amount) VALUES (2, 4, 'much')"));
    db->Execute(QStringLiteral("INSERT INTO R (Pos, DocID) VALUES (3, 4)"));
    Bind();
    const int amount = cache.ColumnIndex(QStringLiteral("Amount"));
    double number = 0.0;
    EXPECT_EQ(cache.NumberAt(0, amount, number), RSCache::Number::Other);
    EXPECT_EQ(cache.valueAt(0, amount).toFloat(), 2.5f);
    EXPECT_EQ(cache.NumberAt(1, amount, number), RSCache::Number::Other);
    EXPECT_EQ(cache.valueAt(1, amount), cache.value(1, QStringLiteral("Amount")));
    EXPECT_EQ(cache.NumberAt(2, amount, number), RSCache::Number::Null);
}

// A cache with a keyed query reads the rows of each id asked for alone, each
// cell as the whole query has it, however many ids it is asked for.
TEST_F(RSCacheTest, AKeyedQueryReadsEachIdAsTheWholeQueryHasIt)
{
    db->Execute(QStringLiteral("CREATE INDEX RDoc ON R (DocID)"));
    const QDateTime made(QDate(2023, 12, 31), QTime(23, 59, 58));
    db->Execute(QStringLiteral("INSERT INTO R VALUES (1, 4, 'Ä text', 2.5, ?, -1, 'n')"), {made});
    db->Execute(QStringLiteral("INSERT INTO R (Pos, DocID, Amount) VALUES (2, 4, 0.25)"));
    db->Execute(QStringLiteral("INSERT INTO R (Pos, DocID, Name) VALUES (3, 7, 'seven')"));
    db->Execute(QStringLiteral("INSERT INTO R (Pos, DocID, Flag) VALUES (4, 9, -1)"));
    const QString whole = QStringLiteral("SELECT DocID, Name, Amount, Made, Flag, Notes FROM R ORDER BY DocID, Pos");
    RSCache reference;
    reference.Init2(db, whole, true);
    cache.Init2(db, whole, true,
                QStringLiteral("SELECT DocID, Name, Amount, Made, Flag, Notes FROM R WHERE DocID=? ORDER BY DocID, Pos"));
    const QStringList names = {"DocID", "Name", "Amount", "Made", "Flag", "Notes"};
    uint64_t generation = 0;
    for (const int32_t id : {9, 4, 5, 7, 4}) {
        Run keyed = Find(id);
        Run expected{};
        reference.FindStart(id, expected.start, expected.count, expected.end);
        ASSERT_EQ(keyed.count, expected.count) << id;
        for (int32_t i = 0; i < keyed.count; ++i)
            for (const QString& name : names)
                EXPECT_EQ(cache.valueAt(keyed.start + i, cache.ColumnIndex(name)),
                          reference.value(expected.start + i, name))
                    << id << " " << name.toStdString();
        EXPECT_NE(cache.Generation(), 0U);
        if (generation != 0)
            EXPECT_EQ(cache.Generation(), generation) << "the rows read stay where they are";
        generation = cache.Generation();
    }
    EXPECT_FALSE(cache.IsLoadedWhole());
    EXPECT_EQ(cache.Count(), 4) << "the whole query, for a count";
    EXPECT_TRUE(cache.IsLoadedWhole());
    EXPECT_NE(cache.Generation(), generation);
    EXPECT_EQ(Find(7), (Run{2, 1, 2}));

    // Many ids: each read by the one statement kept prepared, none of them
    // making the cache read the whole query.
    cache.Requery();
    StatementCounter counter;
    for (int32_t id = 100; id < 1100; ++id)
        EXPECT_EQ(Find(id).count, 0);
    generation = cache.Generation();
    EXPECT_EQ(Find(4), (Run{0, 2, 1}));
    EXPECT_EQ(Find(9).count, 1);
    EXPECT_EQ(cache.Generation(), generation);
    EXPECT_FALSE(cache.IsLoadedWhole());
    EXPECT_EQ(counter.Containing(QStringLiteral("DocID")), 0) << counter.Statements().join(QLatin1Char('\n')).toStdString();
}

// Rows read by id stay until they pass the bound, of cells or of ids; a
// trim then lets them go, and the ids asked for next are read again, giving
// what they gave before under the same generation.
TEST_F(RSCacheTest, ATrimLetsGoOfTheRowsReadByIdPastTheBound)
{
    db->Execute(QStringLiteral("CREATE INDEX RDoc ON R (DocID)"));
    AddIds({4, 4, 7, 9});
    cache.Init2(db, QStringLiteral("SELECT DocID, Name FROM R ORDER BY DocID, Pos"), true,
                QStringLiteral("SELECT DocID, Name FROM R WHERE DocID=? ORDER BY DocID, Pos"));
    struct Case {
        const char* name;
        size_t cells, ids;
        std::vector<int32_t> read;
        bool trimmed;
    } cases[] = {
        {"WithinBothBounds", 6, 3, {5, 7, 4}, false},
        {"PastTheCells", 5, 10, {4, 7, 9}, true},
        {"PastTheIds", 100, 2, {5, 6, 7}, true},
    };
    for (const Case& c : cases) {
        cache.Requery();
        cache.SetHeldBound(c.cells, c.ids);
        for (const int32_t id : c.read)
            Find(id);
        const uint64_t generation = cache.Generation();
        const Run before = Find(c.read.front());
        cache.Trim();
        EXPECT_EQ(cache.Generation(), generation) << c.name;
        const Run after = Find(c.read.back());
        EXPECT_EQ(after.start == 0, c.trimmed) << c.name << ": the rows held went and the last id came first";
        EXPECT_EQ(Find(c.read.front()).count, before.count) << c.name;
        EXPECT_EQ(cache.Generation(), generation) << c.name;
    }
    EXPECT_EQ(cache.value(Find(9).start, QStringLiteral("Name")), QVariant(QStringLiteral("row4")));

    // Rows of the whole query are never trimmed.
    cache.SetHeldBound(1, 1);
    EXPECT_EQ(cache.Count(), 4);
    const uint64_t whole = cache.Generation();
    cache.Trim();
    EXPECT_TRUE(cache.IsLoadedWhole());
    EXPECT_EQ(cache.Generation(), whole);
}

// A trim keeps the columns for the next rows of the same query, unless the
// table was made again with other types meanwhile: a number then reads as
// a number, as a cache reading the table anew reads it.
TEST_F(RSCacheTest, ATrimmedCacheReadsTheNextRowsAsTheTableNowDeclaresThem)
{
    db->Execute(QStringLiteral("CREATE INDEX RDoc ON R (DocID)"));
    AddIds({4, 7, 9});
    cache.Init2(db, QStringLiteral("SELECT DocID, Name FROM R ORDER BY DocID, Pos"), true,
                QStringLiteral("SELECT DocID, Name FROM R WHERE DocID=? ORDER BY DocID, Pos"));
    cache.SetHeldBound(2, 1);
    struct Case {
        const char* name;
        bool remade;
        int32_t id;
        QVariant expected;
    } cases[] = {
        {"TheSameTable", false, 7, QVariant(QStringLiteral("row2"))},
        {"AnotherIdOfIt", false, 9, QVariant(QStringLiteral("row3"))},
        {"MadeAgainWithNumbers", true, 4, QVariant(41)},
    };
    for (const Case& c : cases) {
        Find(4);
        cache.Trim();
        if (c.remade) {
            db->Execute(QStringLiteral("DROP TABLE R"));
            db->Execute(QStringLiteral("CREATE TABLE R (Pos LONG, DocID LONG, Name LONG)"));
            db->Execute(QStringLiteral("CREATE INDEX RDoc ON R (DocID)"));
            db->Execute(QStringLiteral("INSERT INTO R (Pos, DocID, Name) VALUES (1, 4, 41)"));
        }
        const Run found = Find(c.id);
        ASSERT_EQ(found.count, 1) << c.name;
        EXPECT_EQ(cache.value(found.start, QStringLiteral("Name")), c.expected) << c.name;
    }
}

// A cache given a range query too reads, for ids asked in ascending order,
// the rows of the next ids with the one it is asked for; in any order each
// id gives the rows the whole query has for it, an id of no rows none.
TEST_F(RSCacheTest, ARangeQueryReadsTheNextIdsAsTheWholeQueryHasThem)
{
    AddRangedRows();
    struct Case {
        const char* name;
        std::vector<int32_t> asked;
    } cases[] = {
        {"Ascending", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"AscendingWithGaps", {2, 5, 9, 12, 15, 20}},
        {"Descending", {16, 15, 12, 9, 8, 5, 3, 2, 1}},
        {"Scattered", {9, 2, 15, 3, 12, 5, 8, 11, 4}},
        {"AgainAndAgain", {5, 5, 2, 5, 12, 12, 3}},
    };
    for (const Case& c : cases) {
        BindRanged();
        for (const int32_t id : c.asked)
            ExpectRowsOfWhole(id, Find(id), c.name);
        EXPECT_FALSE(cache.IsLoadedWhole()) << c.name;
    }

    // In order, the rows of the next ids came with those asked for: rows
    // deleted meanwhile are still held, until the rows are read again.
    // Each read takes twice the ids of the one before: 2; 3 and 5; then
    // 8, 9, 11 and 12.
    cache.Requery();
    EXPECT_EQ(Find(2).count, 2);
    EXPECT_EQ(Find(3).count, 1);
    EXPECT_EQ(Find(5).count, 3);
    EXPECT_EQ(Find(8).count, 1);
    db->Execute(QStringLiteral("DELETE FROM R WHERE DocID IN (11, 12)"));
    EXPECT_EQ(Find(10).count, 0);
    EXPECT_EQ(Find(11).count, 1) << "read with 8";
    EXPECT_EQ(Find(12).count, 2) << "read with 8";
    cache.Requery();
    EXPECT_EQ(Find(12).count, 0);
}

// A read that runs out of rows shows that no id from the one it started at
// up has any: ids asked for later above it, in any order (the foods of a
// database's recipes, which hold no items), are answered without a read,
// from what the file held then, until the rows are read again.
TEST_F(RSCacheTest, IdsAboveAReadThatRanOutOfRowsHaveNoneWithoutARead)
{
    AddRangedRows();
    BindRanged();
    ExpectRowsOfWhole(9, Find(9));
    ExpectRowsOfWhole(16, Find(16));
    // Rows added after the read that ran out are not seen by ids above it,
    // asked after a read of other ids...
    db->Execute(QStringLiteral("INSERT INTO R (Pos, DocID, Name) VALUES (20, 20, 'twenty'), (30, 30, 'thirty')"));
    ExpectRowsOfWhole(3, Find(3));
    for (const int32_t id : {30, 20, 17})
        EXPECT_EQ(Find(id), (Run{-1, 0, -1})) << id;
    // ...while ids below it are read as ever, and one of them that runs out
    // of rows too lowers the bound.
    ExpectRowsOfWhole(15, Find(15));
    ExpectRowsOfWhole(12, Find(12));
    EXPECT_EQ(Find(16).count, 0);
    EXPECT_FALSE(cache.IsLoadedWhole());
    // Read again, the rows added are there.
    cache.Requery();
    EXPECT_EQ(Find(30).count, 1);
    EXPECT_EQ(cache.value(Find(30).start, QStringLiteral("Name")), QVariant(QStringLiteral("thirty")));
    EXPECT_EQ(Find(20).count, 1);
    EXPECT_EQ(Find(17).count, 0);
    ExpectRowsOfWhole(12, Find(12));
}

// A caller that keeps what it read of some ids says which: a read ahead
// stops before the first of them, and the ids it asks for still give the
// rows the whole query has; an id held is read when asked for all the same.
TEST_F(RSCacheTest, AReadAheadLeavesTheIdsTheCallerHoldsUnread)
{
    AddRangedRows();
    BindRanged();
    const RSCache::HeldIds held = [](int32_t id) { return id == 5 || id == 11; };
    const auto expectRows = [&](int32_t id, const Run& found) { ExpectRowsOfWhole(id, found); };
    // The rows come one after another as they are read: 2 alone; 3 (5 is
    // held); 8 and 9 (11 is held); then 12 and 15.
    struct Case {
        int32_t id;
        int32_t start;
    } cases[] = {{2, 0}, {3, 2}, {8, 3}, {9, 4}, {12, 5}, {15, 7}};
    for (const Case& c : cases) {
        Run found{};
        cache.FindStart(c.id, found.start, found.count, found.end, held);
        expectRows(c.id, found);
        EXPECT_EQ(found.start, c.start) << c.id;
    }
    // Asked for, a held id is read after the others.
    for (const int32_t id : {5, 11}) {
        Run found{};
        cache.FindStart(id, found.start, found.count, found.end, held);
        expectRows(id, found);
        EXPECT_GE(found.start, 8) << id;
    }
    EXPECT_FALSE(cache.IsLoadedWhole());
    // Right after a read that stopped before it, a held id is no id of no rows.
    cache.Requery();
    for (const int32_t id : {2, 3, 5}) {
        Run found{};
        cache.FindStart(id, found.start, found.count, found.end, held);
        expectRows(id, found);
    }
}

// A reader that keeps the rows in a form of its own is handed them as they
// are read, none held: each id's rows as the whole query has them, its
// cells as the columns hold them, the next ids with it when asked in order;
// a reader that stops the read has it read nothing.
TEST_F(RSCacheTest, RowsHandedOverAreThoseTheWholeQueryHas)
{
    AddRangedRows();
    db->Execute(QStringLiteral("UPDATE R SET Amount=0.1 WHERE Pos=1"));
    db->Execute(QStringLiteral("UPDATE R SET Name=NULL WHERE Pos=4"));
    cache.Init2(db, kWhole, true, QStringLiteral("SELECT DocID, Name, Amount FROM R WHERE DocID=? ORDER BY DocID, Pos"),
                QStringLiteral("SELECT DocID, Name, Amount FROM R WHERE DocID>=? ORDER BY DocID, Pos"));
    struct Taker : RSCache::RowTaker {
        QStringList columns;
        std::map<int32_t, QStringList> names;
        std::map<int32_t, std::vector<double>> amounts;
        bool stop = false;
        void Columns(const QStringList& given) override { columns = given; }
        bool Take(int32_t id, const RSCache::StreamRow& row) override
        {
            EXPECT_EQ(row.Count(), 3);
            const RSCache::StreamCell cells[] = {row.Cell(0), row.Cell(1), row.Cell(2)};
            EXPECT_EQ(cells[0].kind, RSCache::Number::Whole);
            EXPECT_EQ(cells[0].number, id);
            names[id] << (cells[1].kind == RSCache::Number::Null ? QStringLiteral("(null)")
                                                                 : QString::fromUtf8(cells[1].text, cells[1].bytes));
            if (cells[2].kind == RSCache::Number::Real)
                amounts[id].push_back(cells[2].number);
            return !stop;
        }
        void Restart() override
        {
            names.clear();
            amounts.clear();
        }
    };
    const auto wholeNames = [&](int32_t id) {
        QStringList names;
        int32_t start = -1, count = 0, end = -1;
        reference.FindStart(id, start, count, end);
        for (int32_t r = 0; r < count; ++r) {
            const QVariant name = reference.value(start + r, QStringLiteral("Name"));
            names << (name.isNull() ? QStringLiteral("(null)") : name.toString());
        }
        return names;
    };
    const auto expectAsWhole = [&](std::initializer_list<int32_t> asked, const char* name) {
        Taker taker;
        int64_t from = 0, end = 0;
        for (const int32_t id : asked) {
            if (id < from || id >= end) {
                taker = Taker();
                ASSERT_TRUE(cache.StreamFrom(id, RSCache::HeldIds(), taker, from, end)) << name << " " << id;
                EXPECT_EQ(taker.columns, (QStringList{"DocID", "Name", "Amount"}));
                EXPECT_EQ(from, id) << name;
            }
            EXPECT_EQ(taker.names[id], wholeNames(id)) << name << " " << id;
        }
    };
    expectAsWhole({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, "ascending");
    expectAsWhole({16, 15, 12, 9, 8, 5, 3, 2, 1}, "descending");
    expectAsWhole({9, 2, 15, 3, 12, 5, 8, 11, 4}, "scattered");
    EXPECT_FALSE(cache.IsLoadedWhole());

    // A single keeps its rounding; the ids read ahead double each time.
    Taker taker;
    int64_t from = 0, end = 0;
    cache.Requery();
    ASSERT_TRUE(cache.StreamFrom(2, RSCache::HeldIds(), taker, from, end));
    EXPECT_EQ(taker.amounts[2], std::vector<double>{static_cast<double>(0.1f)});
    EXPECT_EQ(end, 3);
    ASSERT_TRUE(cache.StreamFrom(3, RSCache::HeldIds(), taker, from, end));
    EXPECT_EQ(end, 8) << "3 and 5";
    Taker stopping;
    stopping.stop = true;
    EXPECT_FALSE(cache.StreamFrom(8, RSCache::HeldIds(), stopping, from, end));
    EXPECT_TRUE(stopping.names.empty());
}

// A keyed query that no index serves reads the whole table for every id:
// the next id reads the whole query once instead.
TEST_F(RSCacheTest, AKeyedQueryWithoutAnIndexReadsTheWholeQueryAtTheNextId)
{
    AddIds({4, 4, 7});
    // A range query no index serves either is not read.
    for (const QString& range :
         {QString(), QStringLiteral("SELECT DocID, Name FROM R WHERE DocID>=? ORDER BY DocID, Pos")}) {
        cache.Init2(db, QStringLiteral("SELECT DocID, Name FROM R ORDER BY DocID, Pos"), true,
                    QStringLiteral("SELECT DocID, Name FROM R WHERE DocID=? ORDER BY DocID, Pos"), range);
        EXPECT_EQ(Find(7).count, 1);
        EXPECT_FALSE(cache.IsLoadedWhole());
        EXPECT_EQ(Find(4), (Run{0, 2, 1}));
        EXPECT_TRUE(cache.IsLoadedWhole());
    }
}

TEST_F(RSCacheTest, ValueOutsideTheRowsOrColumns)
{
    AddIds({1});
    Bind();
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_EQ(ErrorOf([&] { cache.value(-1, QStringLiteral("Name")); }), 9);
    {
        TestSupport::RecordingLauncher launcher;
        EXPECT_THROW(cache.value(1, QStringLiteral("Name")), TestSupport::ProcessEnded);
        EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("A-RS8273827348")));
    }
    TestSupport::ResetRuntime();
    {
        TestSupport::RecordingLauncher launcher;
        EXPECT_THROW(cache.value(0, QStringLiteral("Nope")), TestSupport::ProcessEnded);
        EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-RS8237872")));
    }
    TestSupport::ResetRuntime();
    SwitchSet switches;
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    EXPECT_EQ(cache.value(0, QStringLiteral("Nope")), QVariant(1)) << "column 0 on a developer's machine";
}

TEST_F(RSCacheTest, CacheWithoutKeyIndexHasNoFindStart)
{
    AddIds({1});
    Bind(false);
    EXPECT_EQ(cache.Count(), 1);
    int32_t start = 0, count = 0, end = 0;
    EXPECT_EQ(ErrorOf([&] { cache.FindStart(1, start, count, end); }), 91);
}

TEST_F(RSCacheTest, NullIdMeansCorruptDatabase)
{
    AddIds({1, QVariant()});
    Bind();
    ScriptedMessages messages;
    TestSupport::RecordingLauncher launcher;
    EXPECT_THROW(cache.Count(), TestSupport::ProcessEnded);
    EXPECT_TRUE(WER::Signature().endsWith(QStringLiteral("F-RSC872871")));
    ASSERT_GE(messages.Count(), 1);
    QString shown = messages.Messages().front().text;
    shown.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    EXPECT_TRUE(shown.contains(QStringLiteral("appears corrupt and must be closed"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Row:1"))) << shown.toStdString();
}

}  // namespace
