// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/NameCheck.h"
#include "RenameEngine/NameKey.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

using namespace corvane;

namespace {

// Sets the fields directly: the checks must see the name exactly as given, not composed.
FileName rawName(std::string base, std::string ext) {
    FileName name;
    name.base = std::move(base);
    name.ext = std::move(ext);
    return name;
}

std::string repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

}  // namespace

namespace corvane {
void PrintTo(const NameError& error, std::ostream* out) {
    *out << "NameError(" << static_cast<int>(error.kind) << ", " << error.bytes << ", \"" << error.existingName.str() << "\")";
}
}  // namespace corvane

TEST(NameCheck, ErrorsOfOneName) {
    using E = NameError;
    const std::string precomposedE = "\u00e9";  // two bytes in UTF-8
    struct Case {
        std::string base;
        std::string ext;
        std::vector<NameError> expected;
    } cases[] = {
        {"", "", {E::empty()}},
        {"", "jpg", {E::startsWithDot()}},
        {".profile", "", {E::startsWithDot()}},
        {"IMG_0001", "CR3", {}},
        {"a/b", "jpg", {E::invalidCharacters()}},
        {"a:b", "jpg", {E::invalidCharacters()}},
        {"a\tb", "jpg", {E::invalidCharacters()}},
        {"a\x7f" "b", "jpg", {E::invalidCharacters()}},
        {"a\u0085b", "jpg", {E::invalidCharacters()}},
        {"a", "j:pg", {E::invalidCharacters()}},
        {std::string("a\0b", 3), "", {E::invalidCharacters()}},
        // Format, separator and private-use characters are allowed.
        {"a\u200bb", "jpg", {}},
        {"\ufeffa", "jpg", {}},
        {"a\u2028b", "jpg", {}},
        {"a\ue000b", "jpg", {}},
        // Every check that applies, in order.
        {std::string(".").append(repeat("x", 293)).append(":b"), "jpg", {E::startsWithDot(), E::invalidCharacters(), E::tooLong(300)}},
        // Bytes are counted, not characters; the extension and its dot count.
        {repeat("x", 251), "jpg", {}},
        {repeat("x", 252), "jpg", {E::tooLong(256)}},
        {repeat("x", 255), "", {}},
        {repeat("x", 256), "", {E::tooLong(256)}},
        {repeat(precomposedE, 128), "", {E::tooLong(256)}},
        {repeat(precomposedE, 127), "", {}},
        {repeat("a", 200), "", {}},
        // Decomposed accents are checked as given: 128 × (e + U+0301) is 384 bytes.
        {repeat("e\u0301", 128), "", {E::tooLong(384)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameCheck::errors(rawName(c.base, c.ext)), c.expected) << c.base.substr(0, 20) << "." << c.ext;
    }
}

TEST(NameCheck, InvalidCharacterTest) {
    EXPECT_FALSE(NameCheck::containsInvalidCharacter(""));
    EXPECT_FALSE(NameCheck::containsInvalidCharacter("Caf\u00e9 \u2014 night"));
    EXPECT_FALSE(NameCheck::containsInvalidCharacter("\u00a0\u00ad"));  // no-break space, soft hyphen (Cf)
    EXPECT_TRUE(NameCheck::containsInvalidCharacter("\u009f"));        // last C1 control
    EXPECT_TRUE(NameCheck::containsInvalidCharacter("\x1f"));
    EXPECT_FALSE(NameCheck::containsInvalidCharacter("\\"));  // a backslash is a name character on Linux
}

TEST(NameError, EqualityAndHashFollowCaseAndValue) {
    EXPECT_NE(NameError::tooLong(256), NameError::tooLong(257));
    EXPECT_EQ(NameError::tooLong(256), NameError::tooLong(256));
    EXPECT_NE(NameError::existingFile("a.jpg"), NameError::existingFile("A.jpg"));
    EXPECT_EQ(NameError::existingFile("Caf\u00e9.jpg"), NameError::existingFile("Cafe\u0301.jpg"));
    EXPECT_EQ(NameError::existingFile("Caf\u00e9.jpg").hash(), NameError::existingFile("Cafe\u0301.jpg").hash());
    EXPECT_NE(NameError::empty(), NameError::duplicateInBatch());

    const std::unordered_set<NameError> all = {
        NameError::empty(),         NameError::startsWithDot(),    NameError::invalidCharacters(),
        NameError::tooLong(256),    NameError::tooLong(257),       NameError::duplicateInBatch(),
        NameError::existingFile("a.jpg"), NameError::existingFile("A.jpg"), NameError::invalidEncoding(),
    };
    EXPECT_EQ(all.size(), 9u);
}

// A name that is no valid UTF-8 is reported as such (after the other checks), and its key keeps the
// bytes so that two such names never collide through a shared replacement character.
TEST(NameCheck, NamesThatAreNotUtf8) {
    using E = NameError;
    EXPECT_EQ(NameCheck::errors(rawName("caf\xe9", "jpg")), std::vector<E>{E::invalidEncoding()});
    EXPECT_EQ(NameCheck::errors(rawName("a", "J\xc3")), std::vector<E>{E::invalidEncoding()});
    EXPECT_EQ(NameCheck::errors(rawName(".\xff:" + repeat("x", 300), "")),
              (std::vector<E>{E::startsWithDot(), E::invalidCharacters(), E::tooLong(303), E::invalidEncoding()}));
    EXPECT_TRUE(NameCheck::errors(rawName("\ufffd", "jpg")).empty());  // the replacement character itself is a letter like any
    EXPECT_NE(NameError::invalidEncoding(), NameError::invalidCharacters());

    EXPECT_EQ(NameKey("IMG_\xff.JPG").value(), "img_\xff.jpg");  // ASCII letters still fold
    EXPECT_EQ(NameKey("IMG_\xff.JPG"), NameKey("img_\xff.jpg"));
    EXPECT_NE(NameKey("\xff.jpg"), NameKey("\xfe.jpg"));
    EXPECT_NE(NameKey("\xff.jpg"), NameKey("\ufffd.jpg"));
}

TEST(NameKey, ComposesThenFoldsCase) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"Caf\u00e9.JPG", "Cafe\u0301.jpg", true},  // composition and case
        {"IMG_1.CR3", "img_1.cr3", true},          // a case-only clash counts as a clash
        {"IMG_1.jpg", "IMG_1 .jpg", false},         // spaces stay
        {"Cafe.jpg", "Caf\u00e9.jpg", false},       // accents stay
        {"\uff21.jpg", "A.jpg", false},             // widths stay
        {"Stra\u00dfe.jpg", "STRASSE.JPG", true},   // full folding, not simple lower case
        {"I.jpg", "\u0131.jpg", false},             // no Turkish rules: I folds to i, not dotless ı
        {"\u0130.jpg", "i\u0307.jpg", true},        // İ folds to i with a combining dot
        {"\u1e9e", "ss", true},                    // capital sharp s
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameKey(c.a) == NameKey(c.b), c.equal) << c.a << " / " << c.b;
        if (c.equal) {
            EXPECT_EQ(std::hash<NameKey>()(NameKey(c.a)), std::hash<NameKey>()(NameKey(c.b))) << c.a;
        }
    }
    EXPECT_EQ(NameKey("Caf\u00c9.JPG").value(), "caf\u00e9.jpg");
}
