// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/FileKind.h"
#include "RenameEngine/FileName.h"
#include "RenameEngine/MetadataKey.h"
#include "RenameEngine/MetadataValue.h"
#include "RenameEngine/RenameSubject.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvane;

namespace {

// Subjects built here share the folder "/card", so only the name can tell them apart until a test
// changes the folder.
RenameSubject renamedSubject(std::string_view fullName) {
    RenameSubject subject;
    subject.name = FileName::fromFullName(fullName);
    subject.folder = "/card";
    return subject;
}

}  // namespace

TEST(FileName, ParsingFullNames) {
    struct Case {
        const char* full;
        const char* base;
        const char* ext;
    } cases[] = {
        {"IMG_0042.CR2.xmp", "IMG_0042", "CR2.xmp"},
        {"IMG_0042.JPG.XMP", "IMG_0042", "JPG.XMP"},
        {"clip.gif.xmp", "clip.gif", "xmp"},
        {"notes.txt.xmp", "notes.txt", "xmp"},
        {".CR2.xmp", ".CR2", "xmp"},
        {"a.jpg.CR2.xmp", "a.jpg", "CR2.xmp"},
        {".hidden", ".hidden", ""},
        {"README", "README", ""},
        {"ends.", "ends.", ""},
        {"a.b.c", "a.b", "c"},
        {"photo.x\u0301", "photo", "x\u0301"},
        {"name.\u0301x", "name.\u0301x", ""},  // a dot carrying an accent is no dot of its own
    };
    for (const auto& c : cases) {
        const FileName name = FileName::fromFullName(c.full);
        EXPECT_EQ(name.base, c.base) << c.full;
        EXPECT_EQ(name.ext, c.ext) << c.full;
    }
    // The joined "CR2.xmp" extension is what marks the file as a sidecar rather than a raw image.
    EXPECT_EQ(fileKind(FileName::fromFullName("IMG_0042.CR2.xmp").ext), FileKind::sidecar);
}

TEST(FileName, CanonicalEquivalenceAndFullName) {
    const FileName decomposed = FileName::fromFullName("Cafe\u0301.jpg");
    // fromFullName stores the composed form, so both spellings end up with the same base bytes.
    const FileName composed = FileName::fromFullName("Caf\u00e9.jpg");
    EXPECT_EQ(decomposed, composed);
    EXPECT_EQ(decomposed.base, "Caf\u00e9");  // stored composed
    EXPECT_EQ(std::hash<FileName>()(decomposed), std::hash<FileName>()(composed));
    FileName assigned;
    // Assigning the field directly keeps the decomposed bytes, yet equality and hashing still
    // treat the name as equal to the composed one.
    assigned.base = "Cafe\u0301";  // kept as given, still equal
    assigned.ext = "jpg";
    EXPECT_EQ(assigned.base, "Cafe\u0301");
    EXPECT_EQ(assigned, composed);
    // Extensions compare with their case, so "JPG" and "jpg" name different files.
    EXPECT_NE(FileName("a", "JPG"), FileName("a", "jpg"));
    // With an empty extension, fullName adds no dot.
    EXPECT_EQ(FileName("x", "").fullName(), "x");
    EXPECT_EQ(FileName("IMG_1", "CR2.xmp").fullName(), "IMG_1.CR2.xmp");
    EXPECT_EQ(FileName::mediaExtensions().size(), 37u);
}

// Memory cards and old archives hold names in Latin-1 or broken UTF-8: read with replacement
// characters they would name other files, so their bytes stay exactly as they are.
TEST(FileName, NamesThatAreNotUtf8KeepTheirBytes) {
    struct Case {
        std::string full;
        std::string base;
        std::string ext;
    } cases[] = {
        {"caf\xe9.jpg", "caf\xe9", "jpg"},                 // Latin-1 é
        {"IMG_\xff\xfe.CR2.xmp", "IMG_\xff\xfe", "CR2.xmp"},  // double extension still found
        {"photo.J\xc3G", "photo", "J\xc3G"},               // a truncated sequence in the extension
        {"\xed\xa0\x80x.tif", "\xed\xa0\x80x", "tif"},     // an encoded surrogate
        {"Cafe\xcc\x81\xff.jpg", "Cafe\xcc\x81\xff", "jpg"}, // a valid decomposed é beside a bad byte: not composed
    };
    for (const auto& c : cases) {
        const FileName parsed = FileName::fromFullName(c.full);
        EXPECT_EQ(parsed.base, c.base) << c.full;
        EXPECT_EQ(parsed.ext, c.ext) << c.full;
        EXPECT_EQ(parsed.fullName(), c.full);
        // Building from the parts must give back the same bytes and compare and hash equal to the
        // parsed name, so invalid UTF-8 is never composed or replaced.
        const FileName built(c.base, c.ext);
        EXPECT_EQ(built.base, c.base);
        EXPECT_EQ(built, parsed);
        EXPECT_EQ(std::hash<FileName>()(built), std::hash<FileName>()(parsed));
    }
    // Two different bytes are two different names, and neither is the replacement character.
    EXPECT_NE(FileName("\xff", "jpg"), FileName("\xfe", "jpg"));
    // Invalid bytes are not turned into U+FFFD for comparison, so they stay distinct from the real
    // replacement character.
    EXPECT_NE(FileName("\xff", "jpg"), FileName("\ufffd", "jpg"));
    RenameSubject a = renamedSubject("\xff.jpg");
    RenameSubject b = renamedSubject("\xfe.jpg");
    EXPECT_NE(a, b);
    // With equal names, the folder alone must still tell the subjects apart, and it too is
    // compared byte for byte when it is not UTF-8.
    b.name = a.name;
    b.folder = "/card/\xfe";
    a.folder = "/card/\xff";
    EXPECT_NE(a, b);
}

TEST(FileKind, ExtensionsAndRawValues) {
    struct Case {
        const char* extension;
        FileKind kind;
    } cases[] = {{"JPEG", FileKind::image}, {".jpeg", FileKind::image}, {"..jpeg", FileKind::image},
                 {"mp3", FileKind::audio},  {"M2TS", FileKind::video},  {"doc", FileKind::other},
                 {"CR2.xmp", FileKind::sidecar}, {"tar.gz", FileKind::other}, {"", FileKind::other},
                 {"...", FileKind::other},  {"jpg.", FileKind::image},  {"GPR", FileKind::raw}};
    for (const auto& c : cases) EXPECT_EQ(fileKind(c.extension), c.kind) << c.extension;
    std::size_t total = 0;
    std::set<std::string> all;
    for (const auto& [kind, extensions] : fileKindExtensionLists()) {
        total += extensions.size();
        all.insert(extensions.begin(), extensions.end());
    }
    // The count of all entries equals the count of distinct ones, so no extension appears twice in
    // the lists.
    EXPECT_EQ(total, all.size());  // no extension in two lists
    for (const FileKind kind : allFileKinds) EXPECT_EQ(fromRaw<FileKind>(toRaw(kind)), kind);
    // Raw names are case-sensitive: "Raw" does not read as the raw kind.
    EXPECT_EQ(fromRaw<FileKind>("Raw"), std::nullopt);
}

TEST(MetadataKeyAndValue, RawValuesAndEquality) {
    // The key list has 26 entries, and each key's raw name reads back to that key.
    EXPECT_EQ(allMetadataKeys.size(), 26u);
    for (const MetadataKey key : allMetadataKeys) EXPECT_EQ(fromRaw<MetadataKey>(toRaw(key)), key);
    EXPECT_EQ(fromRaw<MetadataKey>("Date"), std::nullopt);
    EXPECT_EQ(toRaw(MetadataKey::pages), "pages");

    // Values of different kinds never compare equal, even when they hold the same number.
    EXPECT_NE(MetadataValue::integer(5), MetadataValue::number(5.0));
    EXPECT_NE(MetadataValue::text("5"), MetadataValue::integer(5));
    // Numbers follow IEEE comparison: NaN is not equal to itself, while 0.0 and -0.0 are equal and
    // must therefore hash alike.
    EXPECT_NE(MetadataValue::number(NAN), MetadataValue::number(NAN));
    EXPECT_EQ(MetadataValue::number(0.0), MetadataValue::number(-0.0));
    EXPECT_EQ(std::hash<MetadataValue>()(MetadataValue::number(0.0)), std::hash<MetadataValue>()(MetadataValue::number(-0.0)));
    // Text compares under canonical equivalence but keeps case, so "A" and "a" differ.
    EXPECT_EQ(MetadataValue::text("e\u0301"), MetadataValue::text("\u00e9"));
    EXPECT_EQ(std::hash<MetadataValue>()(MetadataValue::text("e\u0301")), std::hash<MetadataValue>()(MetadataValue::text("\u00e9")));
    EXPECT_NE(MetadataValue::text("A"), MetadataValue::text("a"));
}

TEST(RenameSubject, EffectiveCaptureDate) {
    const platform::TimePoint when = platform::fromSeconds(1'700'000'000);
    RenameSubject subject;
    subject.name = FileName::fromFullName("IMG_1.CR3");
    // kind comes from the extension, and "CR3" is a raw format.
    EXPECT_EQ(subject.kind(), FileKind::raw);
    EXPECT_EQ(subject.effectiveCaptureDate(), std::nullopt);
    subject.metadata.emplace(MetadataKey::date, MetadataValue::text("2024:01:01"));
    // A date held as text is not parsed, so the subject stays undated.
    EXPECT_EQ(subject.effectiveCaptureDate(), std::nullopt);
    subject.metadata.insert_or_assign(MetadataKey::date, MetadataValue::date(when));
    EXPECT_EQ(subject.effectiveCaptureDate(), when);
    subject.captureDate = when + std::chrono::hours(1);
    // The capture date, when set, takes precedence over the date metadata.
    EXPECT_EQ(subject.effectiveCaptureDate(), when + std::chrono::hours(1));

    RenameSubject other = subject;
    other.folder = "/a/e\u0301";
    subject.folder = "/a/\u00e9";
    // Folders compare and hash under canonical equivalence, and bodyTag is part of equality.
    EXPECT_EQ(subject, other);
    EXPECT_EQ(std::hash<RenameSubject>()(subject), std::hash<RenameSubject>()(other));
    other.bodyTag = "A";
    EXPECT_NE(subject, other);
}
