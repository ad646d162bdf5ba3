// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/ClockRecords.h"
#include "clock-sync/ClockVotes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace corvane;
using nlohmann::json;

TEST(ClockPeakJsonTest, WritesTheFiveKeysAndReadsThemBack) {
    std::vector<ClockVote> votes;
    // Four votes of weight 1, three of them close together, so the computed peak is a precise one
    // with three votes.
    for (const double offset : {100.0, 101.0, 104.0, 300.0}) votes.push_back({offset, 1, 0, 1, 0.1f});
    const ClockPeak made = ClockVotes::peak(ClockVotes::inVoteOrder(votes));
    // A computed peak, one with a negative offset and a fractional weight and spread, and a
    // default-built one must all survive a round trip.
    for (const ClockPeak& peak : {made, ClockPeak{-3797, 2.75, 12, 0.125, false}, ClockPeak{}}) {
        const auto text = ClockPeak::encode(peak);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->find('\n'), std::string::npos);  // compact, like the module's other records
        const json object = json::parse(*text);
        // Exactly the five keys are written, with nothing extra.
        EXPECT_EQ(object.size(), 5u);
        EXPECT_EQ(object.at("votes").get<int>(), peak.votes);
        EXPECT_EQ(object.at("precise").get<bool>(), peak.precise);
        // The document is printed when the round trip gives a different peak.
        EXPECT_EQ(ClockPeak::decode(*text), peak) << *text;
    }
    // Keys in any order, unknown keys ignored, whole numbers spelt either way for the doubles.
    EXPECT_EQ(ClockPeak::decode(R"({"precise":true,"spread":1,"votes":3,"weight":3.0,"offset":101,"note":"x"})"),
              (ClockPeak{101, 3, 3, 1, true}));
}

TEST(ClockPeakJsonTest, AnythingMissingOrMistypedReadsAsNothing) {
    const json valid = {{"offset", 101}, {"weight", 3}, {"votes", 3}, {"spread", 1}, {"precise", true}};
    // Empty text, text that is not JSON, an array, null, and an object holding only the offset all
    // fail to read.
    std::vector<std::string> documents = {"", "not json", "[1]", "null", R"({"offset":101})"};
    // For each key, one document lacks it and another has it as null; either one makes the whole
    // record unreadable.
    for (const char* key : {"offset", "weight", "votes", "spread", "precise"}) {
        json without = valid;
        without.erase(key);
        documents.push_back(without.dump());
        json nulled = valid;
        nulled[key] = nullptr;
        documents.push_back(nulled.dump());
    }
    // Each key is given a wrong type: a string offset, a boolean weight, a fractional vote count,
    // 2^32 votes (too large for a 32-bit int), an array spread, and the number 1 in place of a
    // boolean.
    for (const auto& [key, value] : std::vector<std::pair<const char*, json>>{
             {"offset", "101"}, {"weight", true}, {"votes", 2.5}, {"votes", 4294967296LL}, {"spread", json::array()},
             {"precise", 1}}) {
        json changed = valid;
        changed[key] = value;
        documents.push_back(changed.dump());
    }
    // No partial record comes back for any of these documents.
    for (const auto& document : documents) EXPECT_EQ(ClockPeak::decode(document), std::nullopt) << document;

    // JSON has no infinity or not-a-number.
    EXPECT_EQ(ClockPeak::encode(ClockPeak{std::numeric_limits<double>::infinity(), 1, 1, 0, false}), std::nullopt);
    // A not-a-number spread is refused for the same reason as the infinite offset.
    EXPECT_EQ(ClockPeak::encode(ClockPeak{0, 1, 1, std::nan(""), false}), std::nullopt);
}
