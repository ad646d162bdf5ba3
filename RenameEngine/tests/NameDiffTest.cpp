// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/NameDiff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace corvane;

namespace {

// Pieces written as "kind:text" joined by " | ", kinds s, r and a; texts compared byte for byte,
// so a test sees which spelling of an accent a piece carries.
std::string show(const std::vector<DiffPiece>& pieces) {
    std::string out;
    for (const auto& piece : pieces) {
        if (!out.empty()) out += " | ";
        out += piece.kind == DiffPiece::Kind::same ? "s:" : piece.kind == DiffPiece::Kind::removed ? "r:" : "a:";
        out += piece.text.str();
    }
    return out;
}

}  // namespace

TEST(NameDiff, PiecesOfBothSides) {
    struct Case {
        const char* oldText;
        const char* newText;
        const char* oldSide;
        const char* newSide;
    } cases[] = {
        {"", "", "", ""},
        {"", "abc", "", "a:abc"},
        {"abc", "", "r:abc", ""},
        {"IMG_1.jpg", "IMG_1.jpg", "s:IMG_1.jpg", "s:IMG_1.jpg"},
        {"Caf\u00e9", "Cafe\u0301", "s:Caf\u00e9", "s:Caf\u00e9"},  // canonically equal; the old spelling kept
        {"JPG", "jpg", "r:JPG", "a:jpg"},  // case matters
        {"a.JPG", "a.jpg", "r:a.JPG", "a:a.jpg"},  // a two-character kept run before a change is shown as changed
        {"ab", "ac", "r:ab", "a:ac"},
        {"IMG_1.jpg", "IMG_2.jpg", "s:IMG_ | r:1 | s:.jpg", "s:IMG_ | a:2 | s:.jpg"},
        {"DSC_12.jpg", "DSC_13.jpg", "s:DSC_1 | r:2 | s:.jpg", "s:DSC_1 | a:3 | s:.jpg"},
        {"a12.jpg", "a22.jpg", "r:a12 | s:.jpg", "a:a22 | s:.jpg"},
        {"1ab", "2ab", "r:1 | s:ab", "a:2 | s:ab"},
        {"photo.jpg", "photo-2.jpg", "s:photo.jpg", "s:photo | a:-2 | s:.jpg"},
        {"xabcy", "zabcw", "r:x | s:abc | r:y", "a:z | s:abc | a:w"},
        {"IMG_0001.CR2", "Trip_0001.CR2", "r:IMG | s:_0001.CR2", "a:Trip | s:_0001.CR2"},
        {"cafe\u0301", "caf\u00e9!", "s:cafe\u0301", "s:cafe\u0301 | a:!"},
        // Only the last dot of a closing run counts: here it stands at index 3 and the run stays kept.
        {"x1.a.b", "y1.a.b", "r:x | s:1.a.b", "a:y | s:1.a.b"},
        // Emoji sequences and accented letters move as whole characters.
        {"\U0001F44D\U0001F3FD trip", "\U0001F44D trip", "r:\U0001F44D\U0001F3FD | s: trip", "a:\U0001F44D | s: trip"},
    };
    for (const auto& c : cases) {
        const auto [oldSide, newSide] = NameDiff::diff(c.oldText, c.newText);
        EXPECT_EQ(show(oldSide), c.oldSide) << c.oldText << " -> " << c.newText;
        EXPECT_EQ(show(newSide), c.newSide) << c.oldText << " -> " << c.newText;
    }
}

TEST(NameDiff, SidesSpellTheirTexts) {
    const std::pair<const char*, const char*> pairs[] = {
        {"IMG_0042.CR2", "2026-12-14_Milano_0042.CR2"},
        {"DSC00001.ARW", "dsc00001.arw"},
        {"a.b.c.d", "d.c.b.a"},
        {"\u00e9t\u00e9 2026.jpg", "ete 2026.jpg"},
    };
    for (const auto& [oldText, newText] : pairs) {
        const auto [oldSide, newSide] = NameDiff::diff(oldText, newText);
        std::string joinedOld;
        std::string joinedNew;
        for (const auto& piece : oldSide) {
            EXPECT_NE(piece.kind, DiffPiece::Kind::added);
            joinedOld += piece.text.str();
        }
        for (const auto& piece : newSide) {
            EXPECT_NE(piece.kind, DiffPiece::Kind::removed);
            joinedNew += piece.text.str();
        }
        EXPECT_EQ(joinedOld, oldText);
        EXPECT_EQ(joinedNew, newText);
        for (std::size_t k = 1; k < oldSide.size(); ++k) EXPECT_NE(oldSide[k].kind, oldSide[k - 1].kind) << oldText;
        for (std::size_t k = 1; k < newSide.size(); ++k) EXPECT_NE(newSide[k].kind, newSide[k - 1].kind) << newText;
    }
}

// Texts far past any file name give a plain whole change instead of a table that does not fit in
// memory; names and texts of some hundreds of characters still get the exact difference.
TEST(NameDiff, HugeTextsAreOneWholeChange) {
    const std::string huge(20'000'000, 'a');
    const std::string other = huge + "b";
    const auto [oldSide, newSide] = NameDiff::diff(huge, other);
    ASSERT_EQ(oldSide.size(), 1u);
    EXPECT_EQ(oldSide[0].kind, DiffPiece::Kind::removed);
    EXPECT_EQ(oldSide[0].text.str().size(), huge.size());
    ASSERT_EQ(newSide.size(), 1u);
    EXPECT_EQ(newSide[0].kind, DiffPiece::Kind::added);
    EXPECT_EQ(newSide[0].text.str(), other);
    const auto [emptyOld, hugeNew] = NameDiff::diff("", huge);
    EXPECT_TRUE(emptyOld.empty());
    ASSERT_EQ(hugeNew.size(), 1u);
    EXPECT_EQ(hugeNew[0].kind, DiffPiece::Kind::added);
    const auto [shortOld, longNew] = NameDiff::diff("IMG_1.jpg", huge);
    EXPECT_EQ(show(shortOld), "r:IMG_1.jpg");
    EXPECT_EQ(longNew.size(), 1u);

    const std::string longName = std::string(900, 'x') + "1" + std::string(900, 'y');
    const std::string changed = std::string(900, 'x') + "2" + std::string(900, 'y');
    const auto [exactOld, exactNew] = NameDiff::diff(longName, changed);
    EXPECT_EQ(show(exactOld), "s:" + std::string(900, 'x') + " | r:1 | s:" + std::string(900, 'y'));
    EXPECT_EQ(show(exactNew), "s:" + std::string(900, 'x') + " | a:2 | s:" + std::string(900, 'y'));
}

// Bytes that are no valid UTF-8 are characters of their own, compared byte for byte.
TEST(NameDiff, BytesThatAreNotUtf8DifferByByte) {
    const auto [oldSide, newSide] = NameDiff::diff("photo_\xff.jpg", "photo_\xfe.jpg");
    EXPECT_EQ(show(oldSide), "s:photo_ | r:\xff | s:.jpg");
    EXPECT_EQ(show(newSide), "s:photo_ | a:\xfe | s:.jpg");
}
