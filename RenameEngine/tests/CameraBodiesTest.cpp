// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/CameraBodies.h"

#include <gtest/gtest.h>

using namespace corvane;
using Origin = CameraBodies::ClockOrigin;

namespace {
// Serial and model are added as text, and only when given.
RenameMetadata metadata(std::optional<std::string> serial, std::optional<std::string> model) {
    RenameMetadata m;
    if (serial) m.emplace(MetadataKey::serial, MetadataValue::text(*serial));
    if (model) m.emplace(MetadataKey::model, MetadataValue::text(*model));
    return m;
}
RenameSubject subjectWith(RenameMetadata m) {
    RenameSubject s;
    s.metadata = std::move(m);
    return s;
}
}  // namespace

// Lookups trim spaces, tabs and no-break spaces and ignore case, but keep line breaks. A blank key
// finds nothing, and an unknown body has offset 0.
TEST(CameraBodies, KeysMatchTrimmedOfBlanksAndLowerCased) {
    CameraBodies table;
    table.tags[" \tILCE-7M3 "] = "Main";
    EXPECT_EQ(table.tag("ilce-7m3"), "Main");
    table.tags["a7"] = "Second";
    EXPECT_EQ(table.tag("\u00a0A7\t"), "Second");  // a no-break space is a blank too
    EXPECT_EQ(table.tag("a7\n"), std::nullopt);     // line breaks are not trimmed
    EXPECT_EQ(table.tag("   "), std::nullopt);
    EXPECT_EQ(table.offset("unknown"), 0);

    // A non-blank trimmed serial wins over the model, with case kept. When both are blank or
    // absent there is no key.
    EXPECT_EQ(CameraBodies::bodyKey("   ", "  ILCE-1 "), "ILCE-1");
    EXPECT_EQ(CameraBodies::bodyKey(" 123 ", "ILCE-1"), "123");
    EXPECT_EQ(CameraBodies::bodyKey(" ", std::nullopt), std::nullopt);
    EXPECT_EQ(CameraBodies::bodyKey(std::nullopt, std::nullopt), std::nullopt);
    RenameMetadata numbers;
    // A serial stored as an integer is not used, so the key falls back to the model "X-T5".
    numbers.emplace(MetadataKey::serial, MetadataValue::integer(123));
    numbers.emplace(MetadataKey::model, MetadataValue::text("X-T5"));
    EXPECT_EQ(CameraBodies::metadataBodyKey(numbers), "X-T5");
}

// setClock drops every stored spelling that matches after trimming and case folding, such as "ABC
// ", then stores under the trimmed spelling "abc". Tags stay untouched.
TEST(CameraBodies, SetClockReplacesEverySpellingAndNeverStoresZero) {
    CameraBodies table;
    table.clockOffsets["ABC "] = 30;
    table.clockOrigins["ABC "] = Origin::proposal;
    table.tags["ABC "] = "kept";
    table.setClock("abc", 120, Origin::manual);
    EXPECT_EQ(table.clockOffsets, (std::map<std::string, double>{{"abc", 120}}));
    EXPECT_EQ(table.clockOrigins, (std::map<std::string, Origin>{{"abc", Origin::manual}}));
    EXPECT_EQ(table.tags.size(), 1u);
    // An offset of zero removes both the offset and its origin.
    table.setClock(" ABC\t", 0, Origin::manual);
    EXPECT_TRUE(table.clockOffsets.empty());
    EXPECT_TRUE(table.clockOrigins.empty());
    // A null origin stores the offset without any origin.
    table.setClock(" Model X ", -5, std::nullopt);
    EXPECT_EQ(table.clockOffsets, (std::map<std::string, double>{{"Model X", -5}}));
    EXPECT_TRUE(table.clockOrigins.empty());
}

// With an untagged serial, the offset comes from the model, and clockKey returns the stored
// spelling "ILCE-7M3".
TEST(CameraBodies, ClockKeyPrefersASerialTheTableKnows) {
    CameraBodies table;
    table.clockOffsets["ILCE-7M3"] = 3600;
    EXPECT_EQ(table.clockOffset("123", "ilce-7m3"), 3600);
    EXPECT_EQ(table.clockKey("123", "ilce-7m3"), "ILCE-7M3");  // the stored spelling
    table.tags["123"] = "Body A";
    // Once the serial is tagged it becomes the key, and its missing offset gives 0 instead of
    // falling back to the model.
    EXPECT_EQ(table.clockOffset("123", "ilce-7m3"), 0);  // the tagged serial has its own (absent) offset
    EXPECT_EQ(table.clockKey("123", "ilce-7m3"), std::nullopt);
    table.clockOffsets["123"] = -20;
    EXPECT_EQ(table.clockOffset(" 123 ", "ilce-7m3"), -20);
    table.clockOrigins["123"] = Origin::proposal;
    EXPECT_EQ(table.origin(*table.clockKey("123", std::nullopt)), Origin::proposal);
    EXPECT_EQ(table.clockOffset(std::nullopt, std::nullopt), 0);
    // tagForBody prefers the serial's tag and otherwise uses the model's tag, matched
    // case-insensitively ("x" finds "X").
    EXPECT_EQ(table.tagForBody("999", "x"), std::nullopt);
    table.tags["X"] = "model tag";
    EXPECT_EQ(table.tagForBody("999", "x"), "model tag");
    EXPECT_EQ(table.tagForBody("123", "x"), "Body A");
}

// The offset is the later time minus the earlier one, plus the third argument, rounded to whole
// seconds with halves away from zero: 2.5 gives 3, -2.5 gives -3 and 1.4 gives 1.
TEST(CameraBodies, AlignmentOffsetRoundsHalvesAwayFromZero) {
    const auto from = platform::fromSeconds(1000);
    EXPECT_EQ(CameraBodies::alignmentOffset(from, platform::fromSeconds(1002.5), 0), 3);
    EXPECT_EQ(CameraBodies::alignmentOffset(from, platform::fromSeconds(997.5), 0), -3);
    EXPECT_EQ(CameraBodies::alignmentOffset(from, from, 1.4), 1);
}

TEST(CameraBodies, KeepingOriginsAndApplyingChanges) {
    CameraBodies mine;
    mine.tags = {{"A", "a"}};
    mine.clockOffsets = {{"A", 10}, {"B", 20}};
    CameraBodies other;
    other.clockOffsets = {{"A", 10}, {"B", 25}, {"C", 5}};
    other.clockOrigins = {{"A", Origin::manual}, {"B", Origin::manual}, {"C", Origin::proposal}};
    // keepingOrigins keeps mine's tags and offsets, and takes the other's origin only where both
    // offsets agree. A (10 = 10) keeps manual, B (20 vs 25) loses it, and C is not in mine.
    const CameraBodies kept = mine.keepingOrigins(other);
    EXPECT_EQ(kept.tags, mine.tags);
    EXPECT_EQ(kept.clockOffsets, mine.clockOffsets);
    EXPECT_EQ(kept.clockOrigins, (std::map<std::string, Origin>{{"A", Origin::manual}}));

    CameraBodies base;
    base.tags = {{"T", "mine"}, {"U", "u"}};
    base.clockOffsets = {{"K", 1}, {"L", 2}};
    base.clockOrigins = {{"K", Origin::manual}, {"L", Origin::manual}};
    CameraBodies old, updated;
    old.tags = {{"T", "old"}, {"U", "u"}};
    updated.tags = {{"T", "old"}, {"V", "new"}};  // T unchanged, U removed, V added
    old.clockOffsets = {{"K", 1}, {"L", 2}};
    old.clockOrigins = {{"K", Origin::manual}};
    updated.clockOffsets = {{"K", 1}};  // L removed
    updated.clockOrigins = {{"K", Origin::proposal}};  // an origin change alone is not carried over
    // Only the differences between old and updated are applied to base. T did not change, so
    // base's "mine" stays; U and L are removed and V is added. K's origin change alone is not
    // carried over, so K stays manual.
    const CameraBodies merged = base.applyingChanges(old, updated);
    EXPECT_EQ(merged.tags, (std::map<std::string, std::string>{{"T", "mine"}, {"V", "new"}}));
    EXPECT_EQ(merged.clockOffsets, (std::map<std::string, double>{{"K", 1}}));
    EXPECT_EQ(merged.clockOrigins, (std::map<std::string, Origin>{{"K", Origin::manual}}));
}

TEST(CameraBodies, UntaggedBodiesAndSerials) {
    CameraBodies table;
    table.tags = {{"111", "tagged serial"}, {"Tagged Model", "t"}};
    const std::vector<RenameSubject> subjects = {
        subjectWith(metadata(" 222 ", "X")),         subjectWith(metadata("222", "X")),
        subjectWith(metadata("111", "X")),           subjectWith(metadata(std::nullopt, " Y ")),
        subjectWith(metadata(std::nullopt, "y")),    subjectWith(metadata("333", "tagged model")),
        subjectWith(metadata(" ", std::nullopt)),
    };
    // " 222 " and "222" merge into one body, as do " Y " and "y", which come out as the trimmed
    // "Y". Serial 111 is tagged, 333 counts as tagged through its model's tag, and a blank serial
    // with no model gives no body.
    EXPECT_EQ(table.untaggedBodies(subjects), (std::vector<std::string>{"222", "Y"}));
    // Only a tag on the serial itself counts here, so 333 is listed despite its tagged model.
    EXPECT_EQ(table.untaggedSerials(subjects), (std::vector<std::string>{"222", "333"}));
}

TEST(CameraBodies, MakeSubjectAppliesTheBodyClock) {
    CameraBodies table;
    table.clockOffsets["ILCE-1"] = 3600;
    const auto taken = platform::fromSeconds(1'700'000'000);
    RenameMetadata m = metadata("987", "  ILCE-1 ");
    m.emplace(MetadataKey::date, MetadataValue::date(taken));
    const RenameSubject subject = table.makeSubject(FileName::fromFullName("DSC1.ARW"), "/shoot", m);
    // The model's 3600 s offset moves both the capture date and the metadata date forward by one
    // hour.
    EXPECT_EQ(subject.captureDate, taken + std::chrono::hours(1));
    EXPECT_EQ(subject.metadata.at(MetadataKey::date), MetadataValue::date(taken + std::chrono::hours(1)));
    EXPECT_EQ(subject.cameraModel, "ILCE-1");
    // With no tag, bodyTag falls back to the trimmed model.
    EXPECT_EQ(subject.bodyTag, "ILCE-1");
    EXPECT_EQ(subject.folder, "/shoot");

    RenameMetadata numberDate = metadata("987", "ILCE-1");
    numberDate.emplace(MetadataKey::date, MetadataValue::number(5));
    const RenameSubject unchanged = table.makeSubject(FileName::fromFullName("DSC2.ARW"), "/shoot", numberDate);
    // A date given as a number is not a date: there is no capture date and the metadata is left
    // unchanged.
    EXPECT_EQ(unchanged.captureDate, std::nullopt);
    EXPECT_EQ(unchanged.metadata, numberDate);

    table.tags["987"] = "Left";
    // Tagging serial 987 makes its tag the bodyTag and makes the serial the clock key. The serial
    // has no offset, so the date is no longer moved.
    EXPECT_EQ(table.makeSubject(FileName::fromFullName("x.ARW"), "/", m).bodyTag, "Left");
    EXPECT_EQ(table.makeSubject(FileName::fromFullName("x.ARW"), "/", m).captureDate, taken);  // the tagged serial has no offset
    // A blank model gives no tag and an empty camera model.
    EXPECT_EQ(table.makeSubject(FileName::fromFullName("x.ARW"), "/", metadata(std::nullopt, "  ")).bodyTag, std::nullopt);
    EXPECT_EQ(table.makeSubject(FileName::fromFullName("x.ARW"), "/", metadata(std::nullopt, "  ")).cameraModel, "");
}
