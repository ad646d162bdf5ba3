// SPDX-License-Identifier: LicenseRef-Proprietary
#include "photo-info/PhotoDetails.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvane;
using platform::Properties;
using platform::PropertyList;
using platform::PropertyValue;
using Group = PhotoDetails::Group;

namespace {
// Wraps a property map as a dictionary value, which `groups` turns into its own group.
PropertyValue dict(Properties properties) { return PropertyValue::dictionary(std::move(properties)); }
}  // namespace

TEST(PhotoDetailsGroups, ImageGroupFirstThenDictionariesInKeyOrder) {
    // Keys are given out of order. The expected result has "Image" first with its keys sorted,
    // then the dictionaries by key with braces removed; the empty {IPTC} is dropped, and a
    // one-element list shows as its element.
    const Properties properties = {
        {"{TIFF}", dict({{"Make", "Sony"}})},
        {"PixelWidth", 6000},
        {"{Exif}", dict({{"ISOSpeedRatings", PropertyList{100}}, {"ExposureTime", 0.004}})},
        {"Depth", 8},
        {"{IPTC}", dict({})},
    };
    const std::vector<Group> expected = {
        {"Image", {{"Depth", "8"}, {"PixelWidth", "6000"}}},
        {"Exif", {{"ExposureTime", "0.004"}, {"ISOSpeedRatings", "100"}}},
        {"TIFF", {{"Make", "Sony"}}},
    };
    EXPECT_EQ(PhotoDetails::groups(properties), expected);
}

TEST(PhotoDetailsGroups, NestedDictionariesFlattenWithDottedPaths) {
    const Properties properties = {
        {"{MakerX}", dict({{"A", dict({{"B", 1}})}, {"Empty", dict({{"Raw", PropertyValue::other()}})}})},
    };
    // "Empty" holds only a value without display text, so it contributes nothing and only the
    // dotted "A.B" remains.
    EXPECT_EQ(PhotoDetails::groups(properties), (std::vector<Group>{{"MakerX", {{"A.B", "1"}}}}));
}

TEST(PhotoDetailsGroups, KeysSortByCodePointsCapitalsFirst) {
    const Properties properties = {{"depth", 1}, {"Depth", 2}, {"DPIHeight", 3}, {"Zeta", 4}};
    const auto groups = PhotoDetails::groups(properties);
    ASSERT_EQ(groups.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& field : groups[0].fields) keys.push_back(field.key);
    // Code point order puts every capital before lower case, and "DPIHeight" before "Depth"
    // because 'P' precedes 'e'.
    EXPECT_EQ(keys, (std::vector<std::string>{"DPIHeight", "Depth", "Zeta", "depth"}));
}

// Each value is placed alone under key "K". −0.0 shows as "0", 1e15 is the smallest whole number
// given in exponent form, and list elements without text are skipped.
TEST(PhotoDetailsGroups, DisplayTexts) {
    struct Case {
        PropertyValue value;
        std::optional<std::string> text;
    } cases[] = {
        {3, "3"},
        {-2.0, "-2"},
        {-0.0, "0"},
        {0.004, "0.004"},
        {2.8, "2.8"},
        {1e15, "1e+15"},
        {123456789012345.0, "123456789012345"},
        {1.0 / 3, "0.3333333333333333"},
        {"  padded\n", "padded"},
        {" \t", std::nullopt},
        {PropertyList{1, "  ", "two", PropertyValue::other()}, "1, two"},
        {PropertyList{" "}, std::nullopt},
        {PropertyValue::other(), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto groups = PhotoDetails::groups({{"K", c.value}});
        // A value without display text leaves no "Image" group at all, rather than an empty one.
        if (!c.text) {
            EXPECT_TRUE(groups.empty());
            continue;
        }
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].fields, (std::vector<PhotoDetails::Field>{{"K", *c.text}}));
    }
}
