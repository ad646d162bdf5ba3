// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/ClockProposalStore.h"
#include "clock-sync/FolderFiles.h"
#include "platform/Files.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>

using namespace corvane;
using corvane::testing::TempDir;

namespace {

// One saved record holding a fingerprint of two files, one proposal and two dismissed bodies. The
// tests compare against a fresh copy, so every call must build the same value.
ClockProposalStore::Saved sample() {
    ClockProposalStore::Saved saved;
    saved.files = fileListFingerprint({"/shoot/a.jpg", "/shoot/b.jpg"});
    // Fractional values, a negative offset, two alternatives and evidence entries with both flag
    // values, so every kind of field goes through the JSON.
    ClockEstimate estimate{-3797, 1.5, true, 12, 4, ClockConfidence::high, {120, -60.5}, {{3, 17, true}, {5, 19, false}}};
    // One evidence list of two paths and one of a single path.
    saved.proposals.push_back({{"Canon EOS R6 7002002", "NIKON D7100 3001001", estimate}, {{"/shoot/a.jpg", "/shoot/b.jpg"}, {"/x/y.jpg"}}});
    saved.dismissed = {"Body A", "Body B"};
    return saved;
}

}  // namespace

TEST(ClockProposalStoreTest, WritesStrictJsonAndReadsItBack) {
    TempDir dir;
    // A nested directory with a space in its name that does not exist yet, so write has to create
    // it.
    const ClockProposalStore store{dir.path() + "/Clock Proposals/nested"};
    store.write(sample(), "/shoot");
    // This must be the same path that write chose for the folder.
    const std::string file = folderFileURL(store.directory, "/shoot");
    const auto bytes = platform::Files::readAll(file);
    ASSERT_TRUE(bytes);
    EXPECT_NE(bytes->find(R"("\/shoot\/a.jpg")"), std::string::npos);  // slashes escaped
    EXPECT_EQ(bytes->find('\n'), std::string::npos);                     // compact
    // Reading returns exactly what was written.
    EXPECT_EQ(store.read("/shoot"), sample());
    // A folder that was never written reads as the empty record, not as an error.
    EXPECT_EQ(store.read("/elsewhere"), ClockProposalStore::Saved{});
    // No fingerprint: written without the key, read back without one.
    auto saved = sample();
    // Without a fingerprint, the key is left out of the file rather than written as null.
    saved.files.reset();
    store.write(saved, "/shoot");
    EXPECT_EQ(platform::Files::readAll(file)->find("\"files\""), std::string::npos);
    EXPECT_EQ(store.read("/shoot"), saved);
}

TEST(ClockProposalStoreTest, OneFilePerStandardizedFolder) {
    const std::string file = folderFileURL("/store", "/photos/2024/shoot");
    // Dot segments, parent segments and a trailing slash are standardized before hashing, so these
    // paths all name the same file.
    EXPECT_EQ(folderFileURL("/store", "/photos/./2024/shoot"), file);
    EXPECT_EQ(folderFileURL("/store", "/photos/x/../2024/shoot/"), file);
    EXPECT_NE(folderFileURL("/store", "/photos/2024/other"), file);
    // SHA-256 of "/photos/2024/shoot", 64 lower-case hex digits, then ".json".
    EXPECT_EQ(file.size(), std::string("/store/").size() + 64 + 5);
    // The file name is the lower-case hex SHA-256 of the standardized folder path.
    EXPECT_EQ(folderFileURL("/store", "/a"), "/store/" + platform::Sha256::hex(platform::Sha256::of("/a")) + ".json");
}

TEST(ClockProposalStoreTest, FingerprintFollowsPathsOrderAndCount) {
    const std::vector<std::string> list = {"/s/a.jpg", "/s/b.jpg"};
    const std::string print = fileListFingerprint(list);
    // The paths are joined by newlines with no trailing newline, then hashed. Reordering the
    // paths, changing one of them or changing their count therefore changes the result.
    EXPECT_EQ(print, platform::Sha256::hex(platform::Sha256::of("/s/a.jpg\n/s/b.jpg")));
    EXPECT_NE(fileListFingerprint({"/s/b.jpg", "/s/a.jpg"}), print);
    EXPECT_NE(fileListFingerprint({"/s/a.jpg", "/s/c.jpg"}), print);
    EXPECT_NE(fileListFingerprint({"/s/a.jpg"}), print);
    EXPECT_NE(fileListFingerprint({"/s/a.jpg", "/s/b.jpg", "/s/c.jpg"}), print);
}

TEST(ClockProposalStoreTest, DamagedFilesReadAsEmpty) {
    // encode returns an optional; a sample with only finite numbers must encode.
    const std::string good = *ClockProposalStore::encode(sample());
    ASSERT_TRUE(ClockProposalStore::decode(good));
    // Replaces the first occurrence of a piece of the good text. The check fails loudly when the
    // piece is absent, so a change in key order or spelling cannot quietly leave a case undamaged.
    auto without = [&](const std::string& what, const std::string& with = "") {
        std::string text = good;
        const auto at = text.find(what);
        EXPECT_NE(at, std::string::npos) << what;
        return text.replace(at, what.size(), with);
    };
    // The truncated text loses its closing brace. Each of the other cases changes one value, and
    // confidence 3 lies outside the raw range.
    const std::string damaged[] = {
        "",
        "[]",
        good.substr(0, good.size() - 1),
        without("\"dismissed\":[\"Body A\",\"Body B\"],"),   // a required key missing
        without("\"confidence\":2", "\"confidence\":3"),        // unknown confidence
        without("\"confidence\":2", "\"confidence\":\"2\""),    // wrong type
        without("\"votes\":12", "\"votes\":12.5"),              // not an integer
        without("\"precise\":true", "\"precise\":1"),
        without("\"reference\":3", "\"reference\":null"),
        without("\"pairs\":[", "\"pairs\":[7,"),
    };
    // A single bad value makes decode reject the whole record.
    for (const auto& text : damaged) EXPECT_FALSE(ClockProposalStore::decode(text)) << text;
    // Unknown keys and any key order are fine; evidence lists of one or three paths are kept as read.
    const auto extra = ClockProposalStore::decode(R"({"zzz":1,"dismissed":[],"proposals":[{"pairs":[["\/a"],["\/a","\/b","\/c"]],"proposal":{"reference":"r","body":"b","estimate":{"evidence":[],"alternatives":[],"confidence":0,"confirmed":0,"votes":1,"precise":false,"spread":0,"offset":5}}}]})");
    ASSERT_TRUE(extra);
    // Path lists come back with the lengths they were read with; they are not forced into pairs.
    EXPECT_EQ(extra->proposals.at(0).pairs, (std::vector<std::vector<std::string>>{{"/a"}, {"/a", "/b", "/c"}}));
    EXPECT_EQ(extra->proposals.at(0).proposal.estimate.offset, 5);

    TempDir dir;
    const ClockProposalStore store{dir.path()};
    // The store directory is made by hand because no write has run yet to create it.
    ASSERT_TRUE(platform::Files::createDirectories(dir.path()).ok());
    std::FILE* f = std::fopen(folderFileURL(dir.path(), "/shoot").c_str(), "w");
    // The record without its dismissed key, written straight to the file that read will look for.
    std::fputs(damaged[3].c_str(), f);
    std::fclose(f);
    // A damaged file on disk reads as the empty record.
    EXPECT_EQ(store.read("/shoot"), ClockProposalStore::Saved{});
}

TEST(ClockProposalStoreTest, FailedWritesAreSilentAndKeepTheOldFile) {
    TempDir dir;
    const ClockProposalStore store{dir.path()};
    store.write(sample(), "/shoot");
    // A number JSON cannot hold: nothing is written, the old record stays.
    auto bad = sample();
    // A NaN spread makes encode fail.
    bad.proposals[0].proposal.estimate.spread = std::nan("");
    EXPECT_FALSE(ClockProposalStore::encode(bad));
    // write returns nothing; after the failed encode, the earlier file is left as it was.
    store.write(bad, "/shoot");
    EXPECT_EQ(store.read("/shoot"), sample());
    // A store whose directory cannot be made (a file is in the way) writes nothing and does not throw.
    const std::string blocked = dir.write("blocked", "x");
    const ClockProposalStore nowhere{blocked + "/sub"};
    nowhere.write(sample(), "/shoot");
    // Nothing was written there, so reading gives the empty record.
    EXPECT_EQ(nowhere.read("/shoot"), ClockProposalStore::Saved{});
}
