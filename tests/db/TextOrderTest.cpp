// The rows a caller sorts itself with TextOrder come in the order the
// engine's ORDER BY gives the same rows: checked against the engine itself
// on a text column as the access layer makes one.

#include "db/TextOrder.h"

#include "AccessTestSupport.h"
#include "db/MyRecordset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

class TextOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        db = AccessTest::NewDatabase();
        db->Execute(QStringLiteral("CREATE TABLE T (Pos LONG, Name TEXT(100))"));
    }
    void TearDown() override { TestSupport::ResetRuntime(); }

    void Add(const std::vector<QVariant>& names)
    {
        db->BeginTrans();
        for (const QVariant& name : names)
            db->Execute(QStringLiteral("INSERT INTO T (Pos, Name) VALUES (?, ?)"), {++pos, name});
        db->CommitTrans();
    }
    // The positions of the rows as a query reads them.
    std::vector<int32_t> Positions(const QString& sql, std::vector<QVariant>* names = nullptr)
    {
        std::vector<int32_t> positions;
        const auto rs = db->OpenRecordset(sql, DAOConst::dbOpenSnapshot);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            positions.push_back(rs->FieldValue(0).toInt());
            if (names)
                names->push_back(rs->FieldValue(1));
        }
        rs->CloseRS();
        return positions;
    }
    // The rows read in their own order and sorted by TextOrder, beside
    // the engine's ORDER BY.
    void ExpectTheEnginesOrder(const char* what)
    {
        std::vector<QVariant> names;
        const std::vector<int32_t> read = Positions(QStringLiteral("SELECT Pos, Name FROM T ORDER BY Pos"), &names);
        std::vector<int32_t> sorted;
        for (const int32_t at : TextOrder::StableOrder(names))
            sorted.push_back(read[static_cast<size_t>(at)]);
        EXPECT_EQ(sorted, Positions(QStringLiteral("SELECT Pos, Name FROM T ORDER BY Name"))) << what;
    }

    std::shared_ptr<MyDatabase> db;
    int pos = 0;
};

TEST_F(TextOrderTest, TextsSortAsTheEngineSortsThem)
{
    struct Case {
        const char* what;
        std::vector<QVariant> names;
    } cases[] = {
        {"letter case ignored, equal texts in the order read",
         {QStringLiteral("apple"), QStringLiteral("Apple"), QStringLiteral("APPLE"), QStringLiteral("banana"),
          QStringLiteral("apple"), QStringLiteral("Äpfel"), QStringLiteral("äpfel"), QStringLiteral("zebra")}},
        {"Null first, then the empty text, then blanks",
         {QStringLiteral("b"), QVariant(), QString(""), QStringLiteral(" "), QVariant(), QStringLiteral("a")}},
        {"shorter before longer, punctuation by its code",
         {QStringLiteral("ab"), QStringLiteral("a"), QStringLiteral("abc"), QStringLiteral("a,b"), QStringLiteral("a b"),
          QStringLiteral("a_b"), QStringLiteral("a[b"), QStringLiteral("A]B"), QStringLiteral("a`b")}},
        {"beyond ASCII by code point, above U+FFFF too",
         {QString::fromUtf8("\u212Aale"), QStringLiteral("kale"), QString::fromUtf8("\U0001F34E apple"),
          QString::fromUtf8("\uFF21 wide A"), QString::fromUtf8("\uE000 private"), QString::fromUtf8("\u00E9clair"),
          QStringLiteral("eclair"), QString::fromUtf8("\u0100")}},
    };
    for (const Case& c : cases) {
        db->Execute(QStringLiteral("DELETE FROM T"));
        Add(c.names);
        ExpectTheEnginesOrder(c.what);
    }
}

// Thousands of names sharing long beginnings, as a food table's brands and
// sizes give them, each many times in other letter cases.
TEST_F(TextOrderTest, ManyNamesOfLongSharedBeginningsSortAsTheEngineSortsThem)
{
    const QStringList foods{QStringLiteral("Butter,salted"), QStringLiteral("Butter,whipped,with salt"),
                            QStringLiteral("Cheese,cheddar"), QStringLiteral("Cheese,cheddar,sharp")};
    const QStringList brands{QStringLiteral("Acme"), QStringLiteral("acme"), QStringLiteral("Brindle"),
                             QStringLiteral("BRINDLE")};
    const QStringList sizes{QStringLiteral("250 g"), QStringLiteral("1 kg"), QStringLiteral("250 G"),
                            QStringLiteral("12 pack"), QString()};
    std::vector<QVariant> names;
    std::mt19937 random(7);
    for (int i = 0; i < 3000; ++i)
        names.push_back(foods[random() % foods.size()] + QLatin1Char(',') + brands[random() % brands.size()] +
                        QLatin1Char(',') + sizes[random() % sizes.size()]);
    Add(names);
    ExpectTheEnginesOrder("generated names");

    // The first rows of that order alone and its last, the others as read
    // between them.
    const std::vector<int32_t> whole = TextOrder::StableOrder(names);
    for (const size_t count : {size_t{0}, size_t{1}, size_t{256}, names.size() - 1, names.size(), names.size() + 1}) {
        const std::vector<int32_t> first = TextOrder::FirstInOrder(names, count);
        const size_t sorted = std::min(count, names.size());
        const bool lastApart = count > 0 && names.size() > count + 1;
        ASSERT_EQ(first.size(), names.size()) << count;
        EXPECT_TRUE(std::equal(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(sorted), whole.begin())) << count;
        EXPECT_TRUE(std::is_sorted(first.begin() + static_cast<std::ptrdiff_t>(sorted), first.end() - (lastApart ? 1 : 0)))
            << count;
        if (lastApart)
            EXPECT_EQ(first.back(), whole.back()) << count;
    }
}

}  // namespace
