// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Unicode.h"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

namespace corvane::platform::Unicode {
namespace {

// ICU's conversion puts U+FFFD in place of ill-formed UTF-8, so every later step works on
// well-formed UTF-16.
icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Returns the input unchanged when the normalizer could not be loaded or normalization fails, so
// callers always get some text back and never an empty result from an error.
icu::UnicodeString normalize(const icu::Normalizer2* normalizer, const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    if (!normalizer) return text;
    icu::UnicodeString out = normalizer->normalize(text, status);
    return U_SUCCESS(status) ? out : text;
}

// The normalizer is ICU's own shared instance and is never deleted here; a null return, when ICU
// cannot load its data, makes `normalize` pass the text through untouched.
const icu::Normalizer2* nfcInstance() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
    return U_SUCCESS(status) ? n : nullptr;
}
const icu::Normalizer2* nfdInstance() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFDInstance(status);
    return U_SUCCESS(status) ? n : nullptr;
}
const icu::Normalizer2* nfkcInstance() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* n = icu::Normalizer2::getNFKCInstance(status);
    return U_SUCCESS(status) ? n : nullptr;
}

// One collator per thread: cheap to clone, and no thread ever waits on another's comparison.
icu::Collator* numericCollator() {
    // Built on the first call in each thread and destroyed when that thread ends; the pointer
    // handed out is valid only on the calling thread.
    thread_local std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        // Under the C locale ICU picks "en_US_POSIX", whose collation puts every capital before every
        // small letter; a file browser never orders names that way, so that case takes the root order.
        icu::Locale locale = icu::Locale::getDefault();
        if (std::string_view(locale.getVariant()) == "POSIX") locale = icu::Locale::getRoot();
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(locale, status));
        // When the locale's collator cannot be created, the root collation is used instead.
        if (U_FAILURE(status) || !c) {
            status = U_ZERO_ERROR;
            c.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        }
        // If even the root collator fails, `c` stays null; `compareNumeric` and `numericSortKey`
        // then fall back to plain byte order.
        if (c) {
            status = U_ZERO_ERROR;
            // Numeric collation compares runs of digits by value, so "IMG_2" sorts before
            // "IMG_10". Tertiary strength still tells case and accents apart, so "a" and "A" sort
            // next to each other but not as equal.
            c->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
            c->setStrength(icu::Collator::TERTIARY);
        }
        return c;
    }();
    return collator.get();
}

}  // namespace

// ASCII text is its own composed and decomposed form.
std::string nfc(std::string_view text) {
    if (isAscii(text)) return std::string(text);
    return toUtf8(normalize(nfcInstance(), fromUtf8(text)));
}
std::string nfd(std::string_view text) {
    if (isAscii(text)) return std::string(text);
    return toUtf8(normalize(nfdInstance(), fromUtf8(text)));
}

// Has no ASCII shortcut and uses full folding, which can change the length: "ß" folds to "ss".
std::string foldCase(std::string_view text) {
    icu::UnicodeString s = fromUtf8(text);
    s.foldCase();
    return toUtf8(s);
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string lowercase(std::string_view text) {
    // For ASCII text the root locale's mapping is just A–Z to a–z, so the byte loop gives the same
    // result without ICU.
    if (isAscii(text)) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    icu::UnicodeString s = fromUtf8(text);
    // The root locale keeps the mapping the same in every locale: "I" always becomes "i", even
    // where a Turkish locale is set.
    s.toLower(icu::Locale::getRoot());
    return toUtf8(s);
}

std::string uppercase(std::string_view text) {
    if (isAscii(text)) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return out;
    }
    icu::UnicodeString s = fromUtf8(text);
    s.toUpper(icu::Locale::getRoot());
    return toUtf8(s);
}

// Decomposed text without its nonspacing marks (the accents of decomposed letters).
static icu::UnicodeString withoutNonspacingMarks(const icu::UnicodeString& decomposed) {
    icu::UnicodeString stripped;
    // Walks by code point. `char32At` reads a whole surrogate pair and `U16_LENGTH` steps over 1
    // or 2 units, so a mark above U+FFFF is judged as one character.
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK) stripped.append(c);
        i += U16_LENGTH(c);
    }
    return stripped;
}

// Folding comes first, then decomposition, so marks that the folding produces are stripped too.
// For example "É" folds to "é", decomposes to "e" followed by U+0301, loses the mark, and composes
// back to "e".
std::string foldCaseAndDiacritics(std::string_view text) {
    icu::UnicodeString s = fromUtf8(text);
    s.foldCase();
    icu::UnicodeString decomposed = normalize(nfdInstance(), s);
    const icu::UnicodeString stripped = withoutNonspacingMarks(decomposed);
    return toUtf8(normalize(nfcInstance(), stripped));
}

// Same as `foldCaseAndDiacritics` but without folding: "Å" decomposes to "A" followed by U+030A
// and comes back as "A".
std::string removeDiacritics(std::string_view text) {
    if (isAscii(text)) return std::string(text);
    icu::UnicodeString decomposed = normalize(nfdInstance(), fromUtf8(text));
    const icu::UnicodeString stripped = withoutNonspacingMarks(decomposed);
    return toUtf8(normalize(nfcInstance(), stripped));
}

std::string foldForSearch(std::string_view text) {
    icu::UnicodeString s = fromUtf8(text);
    s.foldCase();
    icu::UnicodeString decomposed = normalize(nfdInstance(), s);
    const icu::UnicodeString stripped = withoutNonspacingMarks(decomposed);
    // NFKC after stripping also maps compatibility forms, so the ligature "ﬁ" becomes "fi" and
    // fullwidth letters become ASCII.
    icu::UnicodeString folded = normalize(nfkcInstance(), stripped);
    folded.foldCase();  // NFKC can bring back capitals (fullwidth "Ａ" becomes "A")
    return toUtf8(folded);
}

int compareNumeric(std::string_view a, std::string_view b) {
    icu::Collator* collator = numericCollator();
    // Without a collator, names are ordered by their raw bytes, reduced to exactly -1, 0 or 1.
    if (!collator) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    UErrorCode status = U_ZERO_ERROR;
    // `compareUTF8` reads the UTF-8 bytes directly, with no conversion to UTF-16 for each
    // comparison.
    const UCollationResult r = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                     icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    // On a collation error the same byte-order result is returned, so callers always get -1, 0 or
    // 1.
    if (U_FAILURE(status)) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

std::string numericSortKey(std::string_view text) {
    icu::Collator* collator = numericCollator();
    if (!collator) return std::string(text);
    const icu::UnicodeString s = fromUtf8(text);
    // The first guess is four bytes per UTF-16 unit plus 16; a 5-unit name starts with a 36-byte
    // buffer.
    std::string key(static_cast<std::size_t>(s.length()) * 4 + 16, '\0');
    for (;;) {
        // The key ends with a zero byte, which the length includes.
        const int32_t length = collator->getSortKey(s, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
        // A length of zero means `getSortKey` failed; the raw text is then returned as the key.
        if (length <= 0) return std::string(text);
        // `getSortKey` reports the full length even when the buffer was too small. In that case
        // the buffer is resized to that length and the loop runs again, and the second pass fits.
        if (static_cast<std::size_t>(length) <= key.size()) {
            // Dropping the final zero byte keeps the keys comparable as ordinary strings.
            key.resize(static_cast<std::size_t>(length) - 1);
            return key;
        }
        key.resize(static_cast<std::size_t>(length));
    }
}

int compareScalars(std::string_view a, std::string_view b) {
    // UTF-8 byte order is code point order.
    const int r = nfc(a).compare(nfc(b));
    return r < 0 ? -1 : (r == 0 ? 0 : 1);
}

bool isValidUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    // A size that does not fit ICU's int32 length is reported as invalid rather than checked
    // partly.
    if (static_cast<std::size_t>(length) != bytes.size()) return false;
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        // `U8_NEXT` gives a negative value for any ill-formed sequence, including overlong forms,
        // surrogates and values past U+10FFFF.
        U8_NEXT(data, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

// Works on UTF-16 offsets. If no break iterator can be created, it falls back to counting UTF-16
// units, which can cut a cluster.
std::string prefixCharacters(std::string_view text, std::size_t count) {
    const icu::UnicodeString s = fromUtf8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !characters)
        return toUtf8(s.tempSubString(0, static_cast<int32_t>(std::min<std::size_t>(count, s.length()))));
    characters->setText(s);
    int32_t end = characters->first();
    // Each `next()` crosses one grapheme cluster. For "e", U+0301, "x" with `count` 1, `end` stops
    // after the mark, giving the accented "e"; when the text has fewer clusters, `DONE` ends the
    // loop with the whole text.
    for (std::size_t taken = 0; taken < count; ++taken) {
        const int32_t next = characters->next();
        if (next == icu::BreakIterator::DONE) break;
        end = next;
    }
    return toUtf8(s.tempSubString(0, end));
}

// A character above U+FFFF counts 2: a 4-byte emoji gives 2.
std::size_t utf16Length(std::string_view text) { return static_cast<std::size_t>(fromUtf8(text).length()); }

std::u32string scalars(std::string_view text) {
    std::u32string out;
    // Each scalar uses at least one byte, so the text's byte count is an upper bound on the number
    // of scalars.
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length;) {
        // U8_NEXT works on int32 indices; feed it one sequence (at most 4 bytes) at a time.
        const auto window = static_cast<int32_t>(std::min<std::size_t>(4, length - i));
        int32_t used = 0;
        UChar32 c;
        U8_NEXT(bytes + i, used, window, c);
        out.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
        // `used` is the number of bytes `U8_NEXT` consumed; taking at least 1 makes sure the loop
        // always moves forward.
        i += static_cast<std::size_t>(used > 0 ? used : 1);
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    uint8_t buffer[4];
    int32_t used = 0;
    // Surrogates and values past U+10FFFF are replaced first, because `U8_APPEND_UNSAFE` writes 1
    // to 4 bytes without checking; the 4-byte buffer holds the longest form.
    const UChar32 scalar = (c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF)) ? static_cast<UChar32>(c) : 0xFFFD;
    U8_APPEND_UNSAFE(buffer, used, scalar);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(used));
}

std::string utf8(std::u32string_view text) {
    std::string out;
    // One byte per scalar is reserved; non-ASCII text grows past that as needed.
    out.reserve(text.size());
    for (const char32_t c : text) appendUtf8(out, c);
    return out;
}

std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> out;
    if (text.empty()) return out;
    if (isAscii(text)) {
        // Every ASCII character is a cluster of its own, except a carriage return before a line feed.
        out.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            // "\r\n" forms a single cluster: "a\r\nb" gives "a", "\r\n" and "b".
            const std::size_t length = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            out.push_back(text.substr(i, length));
            // Together with the loop's increment, this skips the line feed already taken.
            i += length - 1;
        }
        return out;
    }
    UErrorCode status = U_ZERO_ERROR;
    // Created once per thread. If creation fails, `breaker` stays null for that thread's lifetime
    // and every call takes the byte-by-byte fallback.
    thread_local std::unique_ptr<icu::BreakIterator> breaker(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // The UText reads the UTF-8 bytes in place, so the iterator's boundaries are byte offsets into
    // `text`, and each cluster can be a view of `text` without copying.
    UText* input = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_FAILURE(status) || !breaker || !input) {
        if (input) utext_close(input);
        // Fallback: each byte becomes its own piece.
        for (std::size_t i = 0; i < text.size(); ++i) out.push_back(text.substr(i, 1));
        return out;
    }
    breaker->setText(input, status);
    int32_t start = breaker->first();
    for (int32_t end = breaker->next(); end != icu::BreakIterator::DONE; start = end, end = breaker->next())
        out.push_back(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
    // The iterator keeps a reference to the text; detach it before the text goes away.
    breaker->setText(icu::UnicodeString());
    utext_close(input);
    return out;
}

bool isWhiteSpace(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)); }

bool isControl(char32_t c) { return u_charType(static_cast<UChar32>(c)) == U_CONTROL_CHAR; }
bool isEmoji(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EMOJI); }
bool isEmojiPresentation(char32_t c) { return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EMOJI_PRESENTATION); }
// The tab has category Cc rather than Zs, so it is accepted by name.
bool isBlank(char32_t c) { return c == U'\t' || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR; }

bool isLetterOrNumber(char32_t c) {
    const auto scalar = static_cast<UChar32>(c);
    // The numeric type also accepts characters that are not alphabetic, such as fractions and
    // Roman numerals.
    return u_hasBinaryProperty(scalar, UCHAR_ALPHABETIC) ||
           u_getIntPropertyValue(scalar, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

namespace {

// The text without the characters that `drop` accepts at either end; malformed bytes count as content.
template <typename Drop>
std::string_view trimmed(std::string_view text, Drop drop) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // A text too long for ICU's int32 indices is returned untouched.
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) return text;
    const auto length = static_cast<int32_t>(text.size());
    int32_t begin = 0;
    while (begin < length) {
        int32_t next = begin;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        // Trimming stops at the first malformed byte or the first character `drop` keeps.
        if (c < 0 || !drop(static_cast<char32_t>(c))) break;
        begin = next;
    }
    int32_t end = length;
    while (end > begin) {
        int32_t previous = end;
        UChar32 c;
        // `U8_PREV` steps back one code point and never goes below `begin`. For example, " a "
        // with `trimBlanks` gives "a".
        U8_PREV(bytes, begin, previous, c);
        if (c < 0 || !drop(static_cast<char32_t>(c))) break;
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

}  // namespace

// Passing `isBlank` means line breaks at the ends stay.
std::string_view trimBlanks(std::string_view text) { return trimmed(text, isBlank); }

std::string_view trimWhitespace(std::string_view text) { return trimmed(text, isWhiteSpace); }

std::vector<std::string> splitWhitespace(std::string_view text) {
    std::vector<std::string> pieces;
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) return pieces;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    // -1 means the scan is not inside a piece. Malformed bytes count as non-white, so they join
    // the piece around them.
    int32_t start = -1;
    for (int32_t i = 0; i < length;) {
        const int32_t at = i;
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        const bool white = c >= 0 && isWhiteSpace(static_cast<char32_t>(c));
        if (white && start >= 0) {
            // For example " a  b" gives "a" and "b"; runs of white space give no empty pieces.
            pieces.emplace_back(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
            start = -1;
        } else if (!white && start < 0) {
            start = at;
        }
    }
    // A piece that runs to the end of the text has no white space to close it, so it is added
    // here.
    if (start >= 0) pieces.emplace_back(text.substr(static_cast<std::size_t>(start)));
    return pieces;
}

bool isNumeric(std::string_view text) {
    // An empty text is not numeric; a text too long for int32 indices is rejected.
    if (text.empty() || text.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // Any malformed byte, or any character with no numeric type, makes the whole text
        // non-numeric.
        if (c < 0 || u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) == U_NT_NONE) return false;
    }
    return true;
}

}  // namespace corvane::platform::Unicode
