// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/CullFilter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace corvane;

namespace {

// Every star count here lies within 0 to 5, so clamping by the constructor changes none of them.
const Marks unmarked;
const Marks fiveStarPick(5, std::nullopt, Flag::pick);
const Marks fiveStars(5, std::nullopt, Flag::none);
const Marks redLabel(0, LabelColor::red, Flag::none);
const Marks blueLabel(2, LabelColor::blue, Flag::none);
const Marks rejected(0, std::nullopt, Flag::reject);
const Marks twoStarPick(2, std::nullopt, Flag::pick);

// A row pairs a filter with marks and the result each must give; the name labels a failure.
struct Row {
    const char* name;
    CullFilter filter;
    std::vector<std::pair<Marks, bool>> expectations;
};

}  // namespace

// The aggregate order is stars, colours, noColor, flags. The rows expect any listed value to pass
// within a group, every non-empty group to hold across groups, and an empty group not to restrict.
TEST(CullFilter, GroupsOrWithinAndAcross) {
    const Row rows[] = {
        {"empty filter shows everything", {}, {{unmarked, true}, {fiveStarPick, true}, {rejected, true}, {blueLabel, true}}},
        {"5 stars and pick", {{5}, {}, false, {Flag::pick}}, {{fiveStarPick, true}, {fiveStars, false}, {twoStarPick, false}}},
        {"red only", {{}, {LabelColor::red}, false, {}}, {{redLabel, true}, {unmarked, false}, {blueLabel, false}}},
        {"red or no colour", {{}, {LabelColor::red}, true, {}}, {{redLabel, true}, {unmarked, true}, {blueLabel, false}}},
        {"no colour only", {{}, {}, true, {}}, {{redLabel, false}, {unmarked, true}, {fiveStarPick, true}, {blueLabel, false}}},
        {"0 stars includes unmarked", {{0}, {}, false, {}}, {{unmarked, true}, {redLabel, true}, {blueLabel, false}}},
        {"flag none", {{}, {}, false, {Flag::none}}, {{unmarked, true}, {blueLabel, true}, {rejected, false}, {twoStarPick, false}}},
        {"2 or 5 stars, pick or reject", {{2, 5}, {}, false, {Flag::pick, Flag::reject}},
         {{twoStarPick, true}, {fiveStarPick, true}, {fiveStars, false}, {rejected, false}}},
    };
    for (const Row& row : rows) {
        // Marks the constructor made with 0 stars, such as redLabel, pass a {0} star group like
        // unmarked does.
        for (const auto& [marks, expected] : row.expectations)
            EXPECT_EQ(row.filter.matches(marks), expected) << row.name << " stars " << marks.stars;
    }
    // A default filter is empty and matches everything.
    EXPECT_TRUE(CullFilter{}.isEmpty());
    // noColor alone makes the filter non-empty, even with every list empty.
    EXPECT_FALSE((CullFilter{{}, {}, true, {}}).isEmpty());
}

TEST(CullFilter, JsonRoundTripAndStrictDecoding) {
    // The lists are given out of order, and the decode below lists them in yet another order, yet
    // both compare equal to this filter.
    const CullFilter filter{{0, 5}, {LabelColor::blue, LabelColor::red}, true, {Flag::reject, Flag::pick}};
    const auto back = cullFilterFromJson(toJson(filter));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, filter);

    // Arrays in any order; every key required; unknown colours and flags fail.
    EXPECT_EQ(cullFilterFromJson(nlohmann::json::parse(
                  R"({"stars":[5,0],"colors":["red","blue"],"noColor":true,"flags":[1,-1]})")),
              filter);
    // The inputs fail in turn for a missing "flags" key, the unknown colour "orange", flag 2, and
    // a noColor that is text instead of a boolean.
    for (const char* bad : {R"({"stars":[],"colors":[],"noColor":false})",
                            R"({"stars":[],"colors":["orange"],"noColor":false,"flags":[]})",
                            R"({"stars":[],"colors":[],"noColor":false,"flags":[2]})",
                            R"({"stars":[],"colors":[],"noColor":"no","flags":[]})"})
        EXPECT_FALSE(cullFilterFromJson(nlohmann::json::parse(bad))) << bad;
}
