// SPDX-License-Identifier: LicenseRef-Proprietary
#include "navigator/Favorites.h"

#include "platform/Settings.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane {
namespace {

namespace fs = std::filesystem;
using Folders = std::vector<std::string>;

// A photo inside the card folder, the folder itself, a symlink to it and "card/." all share one
// folder key.
TEST(Favorites, AddsThePhotosFolderOnceWhateverTheSpelling) {
    testing::TempDir dir;
    const std::string card = dir.file("Card/DCIM/100MSDCF");
    fs::create_directories(card);
    const std::string photo = dir.write("Card/DCIM/100MSDCF/IMG_0001.ARW", "raw");
    fs::create_directory_symlink(card, dir.file("link"));
    auto settings = platform::Settings::inMemory();
    Favorites favorites(settings);
    favorites.add(photo);
    EXPECT_EQ(favorites.folders(), Folders{card});
    EXPECT_EQ(settings->strings(Favorites::defaultsKey), Folders{card});
    // Already there: nothing changes and nothing is written.
    settings->remove(Favorites::defaultsKey);
    for (const std::string& again : {photo, card, dir.file("link"), card + "/."}) favorites.add(again);
    EXPECT_EQ(favorites.folders(), Folders{card});
    EXPECT_FALSE(settings->contains(Favorites::defaultsKey));
    // A path that does not exist is added as it stands, standardized.
    favorites.add(dir.path() + "/gone/../missing/");
    EXPECT_EQ(favorites.folders(), (Folders{card, dir.file("missing")}));
}

TEST(Favorites, RemovesByTheFolderOfAFileAndAlwaysSaves) {
    testing::TempDir dir;
    fs::create_directories(dir.file("a"));
    const std::string photo = dir.write("a/p.jpg", "x");
    auto settings = platform::Settings::inMemory();
    // Stored by hand, so the constructor keeps both "/b" entries.
    settings->setStrings(Favorites::defaultsKey, {dir.file("a"), "/b", "/b"});  // written by hand: duplicates stay
    Favorites favorites(settings);
    EXPECT_EQ(favorites.folders().size(), 3u);
    // The photo stands for folder "a", whose entry goes; the duplicates are untouched.
    favorites.remove(photo);
    EXPECT_EQ(favorites.folders(), (Folders{"/b", "/b"}));
    settings->remove(Favorites::defaultsKey);
    // Nothing matches, yet the list is written again, as the check below shows.
    favorites.remove("/not-a-favourite");
    EXPECT_EQ(settings->strings(Favorites::defaultsKey), (Folders{"/b", "/b"}));
}

TEST(Favorites, MovesAsTheStandardListMove) {
    struct Move { std::set<std::size_t> from; std::size_t to; Folders expected; };
    // Traced: {2, 3} to 0 gives block C D, below 0, rest A B, at 0, so C D A B; {1} to 2 gives
    // below 1, at 1, so the list is unchanged.
    const Move moves[] = {
        {{0}, 3, {"B", "C", "A", "D"}}, {{2, 3}, 0, {"C", "D", "A", "B"}}, {{1}, 1, {"A", "B", "C", "D"}},
        {{1}, 2, {"A", "B", "C", "D"}}, {{0}, 4, {"B", "C", "D", "A"}},    {{3}, 1, {"A", "D", "B", "C"}},
    };
    for (const Move& move : moves) {
        auto settings = platform::Settings::inMemory();
        settings->setStrings(Favorites::defaultsKey, {"A", "B", "C", "D"});
        Favorites favorites(settings);
        favorites.move(move.from, move.to);
        EXPECT_EQ(favorites.folders(), move.expected) << move.to;
        EXPECT_EQ(settings->strings(Favorites::defaultsKey), move.expected);
    }
}

TEST(Favorites, AMalformedStoredValueReadsAsNone) {
    auto settings = platform::Settings::inMemory();
    // An object where a string array is expected loads as an empty list.
    ASSERT_TRUE(settings->setJson(Favorites::defaultsKey, R"({"a": 1})"));
    EXPECT_TRUE(Favorites(settings).folders().empty());
}

}  // namespace
}  // namespace corvane
