// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/BatchOrder.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace corvane;

namespace {

// Subjects go in folder "/a" and stay undated unless seconds are given.
RenameSubject subject(const char* name, std::optional<int> seconds = std::nullopt, const char* folder = "/a") {
    RenameSubject s;
    s.name = FileName::fromFullName(name);
    s.folder = folder;
    if (seconds) s.captureDate = platform::TimePoint(std::chrono::seconds(*seconds));
    return s;
}

}  // namespace

TEST(BatchOrder, Orders) {
    // Every order maps an empty batch to nothing and a single file to index 0.
    for (const auto order : {BatchOrder::asGiven, BatchOrder::name, BatchOrder::captureTime}) {
        EXPECT_TRUE(batchOrder(order, {}).empty());
        EXPECT_EQ(batchOrder(order, {subject("x.jpg")}), std::vector<std::size_t>{0});
    }
    const std::vector<RenameSubject> names = {subject("IMG_10.jpg"), subject("img_3.JPG"), subject("IMG_2.jpg"),
                                              subject("IMG_2.jpg", std::nullopt, "/b")};
    // The name order compares case-insensitively and by number value: both IMG_2 entries come
    // before img_3, which comes before IMG_10. The two equal IMG_2 names, in different folders,
    // keep their index order.
    EXPECT_EQ(batchOrder(BatchOrder::name, names), (std::vector<std::size_t>{2, 3, 1, 0}));
    EXPECT_EQ(batchOrder(BatchOrder::asGiven, names), (std::vector<std::size_t>{0, 1, 2, 3}));

    RenameSubject byMetadata = subject("m.jpg");
    // A date in the metadata counts as the capture time, so 50 s puts index 4 first.
    byMetadata.metadata.emplace(MetadataKey::date, MetadataValue::date(platform::TimePoint(std::chrono::seconds(50))));
    RenameSubject textDate = subject("a_text.jpg");
    // A date given as text does not count as a date, so this subject sorts with the undated ones.
    textDate.metadata.emplace(MetadataKey::date, MetadataValue::text("yesterday"));
    const std::vector<RenameSubject> dated = {subject("z_undated.jpg"), subject("b.jpg", 100), textDate,
                                              subject("a.jpg", 100), byMetadata};
    // Dated first by instant (ties by name), undated last in name order.
    EXPECT_EQ(batchOrder(BatchOrder::captureTime, dated), (std::vector<std::size_t>{4, 3, 1, 2, 0}));
}
