#include "core/IdMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace {

// Every id a file may hold as a document's, the ends of the range and ids a
// step of a power of two apart (which fall on one home slot under a plain
// modulo) among them.
TEST(IdMapTest, HoldsEveryIdOnceAndFindsNoOther)
{
    const int32_t ids[] = {0,
                           1,
                           -1,
                           100001,
                           std::numeric_limits<int32_t>::min(),
                           std::numeric_limits<int32_t>::max(),
                           1 << 20,
                           2 << 20,
                           3 << 20,
                           1000000,
                           2000000};
    IdMap<std::string> map;
    for (const int32_t id : ids) {
        const auto [value, added] = map.emplace(id, std::to_string(id));
        EXPECT_TRUE(added) << id;
        EXPECT_EQ(*value, std::to_string(id));
    }
    EXPECT_EQ(map.size(), std::size(ids));
    for (const int32_t id : ids) {
        ASSERT_NE(map.find(id), nullptr) << id;
        EXPECT_EQ(*map.find(id), std::to_string(id));
        // A second emplace keeps the first value.
        const auto [value, added] = map.emplace(id, std::string("other"));
        EXPECT_FALSE(added) << id;
        EXPECT_EQ(*value, std::to_string(id));
    }
    EXPECT_EQ(map.size(), std::size(ids));
    for (const int32_t absent : {2, -2, 100002, 4 << 20, std::numeric_limits<int32_t>::min() + 1})
        EXPECT_FALSE(map.contains(absent)) << absent;
}

// Against std::map over a whole run's worth of ids in a random order, with
// the growths on the way; operator[] writes over what is held.
TEST(IdMapTest, AgreesWithAnOrderedMapThroughItsGrowths)
{
    std::mt19937 random(204);
    std::uniform_int_distribution<int32_t> anyId(-5000, 300000);
    IdMap<int> map;
    std::map<int32_t, int> reference;
    for (int i = 0; i < 100000; ++i) {
        const int32_t id = anyId(random);
        if (i % 3 == 0) {
            map[id] = i;
            reference[id] = i;
        } else {
            map.emplace(id, i);
            reference.emplace(id, i);
        }
    }
    EXPECT_EQ(map.size(), reference.size());
    for (int32_t id = -5000; id <= 300000; ++id) {
        const auto found = reference.find(id);
        const int* held = map.find(id);
        if (found == reference.end()) {
            EXPECT_EQ(held, nullptr) << id;
        } else {
            ASSERT_NE(held, nullptr) << id;
            EXPECT_EQ(*held, found->second) << id;
        }
    }
}

TEST(IdMapTest, ClearLetsEveryValueGoAndTheMapIsUsedAgain)
{
    IdMap<std::shared_ptr<int>> map;
    auto value = std::make_shared<int>(7);
    map.emplace(5, value);
    map.emplace(6, value);
    EXPECT_EQ(value.use_count(), 3);
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(value.use_count(), 1);
    EXPECT_EQ(map.find(5), nullptr);
    map.emplace(5, value);
    ASSERT_NE(map.find(5), nullptr);
    EXPECT_EQ(**map.find(5), 7);
    // Moved whole, as a calculation hands its newer half over to the older.
    IdMap<std::shared_ptr<int>> older = std::move(map);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find(5), nullptr);
    map.emplace(8, value);
    EXPECT_EQ(map.size(), 1u);
    ASSERT_NE(older.find(5), nullptr);
    EXPECT_EQ(older.size(), 1u);
}

}  // namespace
