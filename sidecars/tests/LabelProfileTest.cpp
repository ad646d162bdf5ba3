// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/LabelProfile.h"

#include <gtest/gtest.h>

using namespace corvane;

// Labels are read with blanks trimmed at both ends (Unicode space separators included, line breaks
// not) and with case ignored. Either vocabulary is accepted, plus aliases such as "Rosso";
// anything else reads as no colour.
TEST(LabelProfile, ReadsEitherVocabularyAndTheAliases) {
    struct Row {
        const char* label;
        std::optional<LabelColor> color;
    };
    const Row rows[] = {
        {"  Rossa\t", LabelColor::red},
        {"VIOLA", LabelColor::purple},
        {"Rosso", LabelColor::red},   // alias
        {"giallo", LabelColor::yellow},
        {"purple", LabelColor::purple},
        {"Purple", LabelColor::purple},
        {"Blu", LabelColor::blue},
        {"green", LabelColor::green},
        {"\u00A0Verde\u2003", LabelColor::green},  // Unicode space separators are blanks too
        {"Review", std::nullopt},
        {"", std::nullopt},
        {"Red\n", std::nullopt},  // line breaks are not trimmed
        {"Gialllo", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(LabelProfiles::labelColor(row.label), row.color) << row.label;
}

TEST(LabelProfile, WritesTheCatalogueNames) {
    // Names are written in each profile's own vocabulary; the Italian one writes "Gialla" even
    // though reading also accepts "giallo".
    EXPECT_EQ(LabelProfiles::labelName(LabelColor::yellow, LabelProfile::lightroomItalian), "Gialla");
    EXPECT_EQ(LabelProfiles::labelName(LabelColor::purple, LabelProfile::lightroomItalian), "Viola");
    EXPECT_EQ(LabelProfiles::labelName(LabelColor::red, LabelProfile::lightroomEnglish), "Red");
    EXPECT_EQ(LabelProfiles::labelName(LabelColor::blue, LabelProfile::lightroomEnglish), "Blue");
    // Every written name reads back as its colour.
    for (LabelProfile profile : LabelProfiles::allCases)
        for (LabelColor color : allLabelColors)
            EXPECT_EQ(LabelProfiles::labelColor(LabelProfiles::labelName(color, profile)), color);

    // Raw names match case exactly, so "LightroomEnglish" with a capital L reads as nothing.
    EXPECT_EQ(fromRaw<LabelProfile>("lightroomItalian"), LabelProfile::lightroomItalian);
    EXPECT_EQ(toRaw(LabelProfile::lightroomEnglish), "lightroomEnglish");
    EXPECT_EQ(fromRaw<LabelProfile>("LightroomEnglish"), std::nullopt);
}

// The profile whose names most of the labels match wins; for example, {"Red", "rosso", "Verde"}
// gives Italian two to one. A tie goes to English in either order, and labels with no colour name
// give nullopt.
TEST(LabelProfile, GuessesTheFolderVocabulary) {
    using Labels = std::vector<std::string>;
    struct Row {
        Labels labels;
        std::optional<LabelProfile> profile;
    };
    const Row rows[] = {
        {{}, std::nullopt},
        {{"Review", "NoColor"}, std::nullopt},
        {{"Red", "Rossa"}, LabelProfile::lightroomEnglish},  // tie
        {{"Rossa", "Red"}, LabelProfile::lightroomEnglish},  // order does not matter
        {{"Red", "rosso", "Verde"}, LabelProfile::lightroomItalian},
        {{"rosso"}, LabelProfile::lightroomItalian},
        {{"purple"}, LabelProfile::lightroomEnglish},
        {{"Viola", "Viola", "Blue"}, LabelProfile::lightroomItalian},
    };
    // PrintToString puts the whole label list into the failure message.
    for (const Row& row : rows) EXPECT_EQ(LabelProfiles::guess(row.labels), row.profile) << ::testing::PrintToString(row.labels);
}
