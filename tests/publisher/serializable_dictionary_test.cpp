// The framework's sample containers: what they keep and how they travel as JSON.
#include <gtest/gtest.h>

#include "publisher/serializable_dictionary.hpp"

namespace {

using veltrix::TestDictionary;
using veltrix::TestLookup;

TEST(SerializableDictionary, KeepsFirstOrderReplacesInPlaceAndComesBackFromJson) {
    TestDictionary d;
    d.Set("b", 2);
    d.Set("a", 1);
    d.Set("b", 3);
    EXPECT_EQ(d.ToJson().dump(), R"({"keys":["b","a"],"values":[3,1]})");
    TestDictionary back;
    back.FromJson(d.ToJson());
    EXPECT_EQ(back.Entries(), d.Entries());
    ASSERT_NE(back.Find("a"), nullptr);
    EXPECT_EQ(*back.Find("a"), 1);
    EXPECT_EQ(back.Find("c"), nullptr);
}

TEST(SerializableDictionary, ReadingTakesOnlyWholePairsOfTheRightKind) {
    struct Case {
        const char* json;
        std::size_t count;
    };
    const Case cases[] = {
        {R"({"keys":["a","b","c"],"values":[1,2]})", 2},      // a value short
        {R"({"keys":["a","b"],"values":[1,"two"]})", 1},      // a value of the wrong kind
        {R"({"keys":["a","a"],"values":[1,2]})", 1},          // a key twice: its last value
        {R"({"keys":"a","values":[1]})", 0},
        {R"([1,2])", 0},
    };
    for (const Case& c : cases) {
        TestDictionary d;
        d.Set("old", 9);
        d.FromJson(*eng::parse_json(c.json));
        EXPECT_EQ(d.Count(), c.count) << c.json;
        EXPECT_EQ(d.Find("old"), nullptr) << c.json;
    }
}

TEST(SerializableLookup, GathersSeveralValuesPerKey) {
    TestLookup l;
    l.Add("a", 1);
    l.Add("b", 5);
    l.Add("a", 2);
    EXPECT_EQ(l.Get("a"), (std::vector<int>{1, 2}));
    EXPECT_TRUE(l.Get("z").empty());
    EXPECT_EQ(l.ToJson().dump(), R"({"keys":["a","b"],"values":[[1,2],[5]]})");
    TestLookup back;
    back.FromJson(*eng::parse_json(R"({"keys":["a","b","a"],"values":[[1,"x"],[5],[2]]})"));
    EXPECT_EQ(back.Get("a"), (std::vector<int>{1, 2}));
    EXPECT_EQ(back.Get("b"), (std::vector<int>{5}));
}

}  // namespace
