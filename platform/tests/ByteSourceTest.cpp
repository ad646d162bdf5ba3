// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/ByteSource.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

using namespace corvane::platform;
using corvane::testing::TempDir;

namespace {

// Remembers every read that reaches it.
class Recording final : public ByteSource {
public:
    // Wraps an in-memory source and forwards every call to it, so the test can compare `reads`
    // with exactly the reads a caching layer above let through.
    explicit Recording(std::string bytes) : inner_(ByteSource::fromBytes(std::move(bytes))) {}
    std::int64_t size() const override { return inner_->size(); }
    std::int64_t readInto(std::int64_t offset, std::int64_t length, void* out) override {
        // Each call is logged with the offset and length asked for, before the inner source clamps
        // them.
        reads.push_back({offset, length});
        return inner_->readInto(offset, length, out);
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> reads;

private:
    std::shared_ptr<ByteSource> inner_;
};

}  // namespace

// A 10-byte file: read(8, 100) is clamped to "89", and a read at or past the end gives empty text
// rather than nothing. Only a negative offset, a missing path or a folder gives nothing at all.
TEST(ByteSource, FileReadsStopAtTheEnd) {
    TempDir dir;
    const auto file = ByteSource::openFile(dir.write("photo.bin", "0123456789"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 10);
    EXPECT_EQ(*file->read(2, 3), "234");
    EXPECT_EQ(*file->read(8, 100), "89");
    EXPECT_EQ(*file->read(10, 5), "");
    EXPECT_EQ(*file->read(50, 5), "");
    EXPECT_FALSE(file->read(-1, 5));
    EXPECT_FALSE(file->contiguous());
    EXPECT_FALSE(ByteSource::openFile(dir.path() + "/missing.bin"));
    EXPECT_FALSE(ByteSource::openFile(dir.path()));  // a folder is no photo
}

// Head limit 1500. The first read fetches 0..600. The read at 100 lies within it. The read of
// 0..1200 fetches only 600..1200. The read at 990..1010 is held. The read at 1400..1600 ends past
// the head, so the whole request goes to the file.
TEST(ByteSource, HeadCacheAnswersRepeatedHeadReadsFromMemory) {
    auto recording = std::make_shared<Recording>(std::string(1000, 'a') + std::string(1000, 'b'));
    const auto cached = ByteSource::headCached(recording, 1500);
    EXPECT_EQ(cached->read(0, 600)->size(), 600u);
    EXPECT_EQ(*cached->read(100, 10), std::string(10, 'a'));  // inside the head
    EXPECT_EQ(*cached->read(0, 1200), std::string(1000, 'a') + std::string(200, 'b'));  // only 600..1200 is new
    EXPECT_EQ(*cached->read(990, 20), std::string(10, 'a') + std::string(10, 'b'));
    EXPECT_EQ(*cached->read(1400, 200), std::string(200, 'b'));  // past the head: from the file
    // Three reads in all reach the file, in this order.
    const std::vector<std::pair<std::int64_t, std::int64_t>> expected = {{0, 600}, {600, 600}, {1400, 200}};
    EXPECT_EQ(recording->reads, expected);
}
