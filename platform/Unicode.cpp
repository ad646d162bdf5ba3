// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Unicode.h"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace corvane::platform::Unicode {
namespace {

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

icu::UnicodeString normalize(const icu::Normalizer2* normalizer, const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    if (!normalizer) return text;
    icu::UnicodeString out = normalizer->normalize(text, status);
    return U_SUCCESS(status) ? out : text;
}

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
    thread_local std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        // Under the C locale ICU picks "en_US_POSIX", whose collation puts every capital before every
        // small letter; a file browser never orders names that way, so that case takes the root order.
        icu::Locale locale = icu::Locale::getDefault();
        if (std::string_view(locale.getVariant()) == "POSIX") locale = icu::Locale::getRoot();
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status) || !c) {
            status = U_ZERO_ERROR;
            c.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        }
        if (c) {
            status = U_ZERO_ERROR;
            c->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
            c->setStrength(icu::Collator::TERTIARY);
        }
        return c;
    }();
    return collator.get();
}

}  // namespace

std::string nfc(std::string_view text) { return toUtf8(normalize(nfcInstance(), fromUtf8(text))); }
std::string nfd(std::string_view text) { return toUtf8(normalize(nfdInstance(), fromUtf8(text))); }

std::string foldCase(std::string_view text) {
    icu::UnicodeString s = fromUtf8(text);
    s.foldCase();
    return toUtf8(s);
}

std::string lowercase(std::string_view text) {
    icu::UnicodeString s = fromUtf8(text);
    s.toLower(icu::Locale::getRoot());
    return toUtf8(s);
}

std::string foldForSearch(std::string_view text) {
    icu::UnicodeString s = fromUtf8(text);
    s.foldCase();
    icu::UnicodeString decomposed = normalize(nfdInstance(), s);
    icu::UnicodeString stripped;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        if (u_charType(c) != U_NON_SPACING_MARK) stripped.append(c);
        i += U16_LENGTH(c);
    }
    icu::UnicodeString folded = normalize(nfkcInstance(), stripped);
    folded.foldCase();  // NFKC can bring back capitals (fullwidth "Ａ" becomes "A")
    return toUtf8(folded);
}

int compareNumeric(std::string_view a, std::string_view b) {
    icu::Collator* collator = numericCollator();
    if (!collator) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                     icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

int compareScalars(std::string_view a, std::string_view b) {
    // UTF-8 byte order is code point order.
    const int r = nfc(a).compare(nfc(b));
    return r < 0 ? -1 : (r == 0 ? 0 : 1);
}

bool isValidUtf8(std::string_view bytes) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const auto length = static_cast<int32_t>(bytes.size());
    if (static_cast<std::size_t>(length) != bytes.size()) return false;
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(data, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

std::string prefixCharacters(std::string_view text, std::size_t count) {
    const icu::UnicodeString s = fromUtf8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !characters)
        return toUtf8(s.tempSubString(0, static_cast<int32_t>(std::min<std::size_t>(count, s.length()))));
    characters->setText(s);
    int32_t end = characters->first();
    for (std::size_t taken = 0; taken < count; ++taken) {
        const int32_t next = characters->next();
        if (next == icu::BreakIterator::DONE) break;
        end = next;
    }
    return toUtf8(s.tempSubString(0, end));
}

std::size_t utf16Length(std::string_view text) { return static_cast<std::size_t>(fromUtf8(text).length()); }

}  // namespace corvane::platform::Unicode
