// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Unicode services on ICU. All texts are UTF-8.
namespace corvane::platform::Unicode {

std::string nfc(std::string_view text);   // canonical composition
std::string nfd(std::string_view text);   // canonical decomposition

// Case folding, diacritics removed (NFD without nonspacing marks) and width folded (NFKC of
// compatibility width forms): the folding of a search that ignores case, accents and width.
std::string foldForSearch(std::string_view text);
std::string foldCase(std::string_view text);   // full case folding only
bool isAscii(std::string_view text);           // every byte below 0x80
std::string lowercase(std::string_view text);  // locale-independent lower case
std::string uppercase(std::string_view text);  // locale-independent upper case
// Case folding with diacritics removed, canonically composed: a comparison that ignores case and
// accents but not width, without a locale.
std::string foldCaseAndDiacritics(std::string_view text);
// Diacritical marks removed from letters ("é" becomes "e", "Å" becomes "A"), letter case kept,
// canonically composed.
std::string removeDiacritics(std::string_view text);

// Orders names as the desktop's file browser does: the current locale's collation with numbers
// compared by value ("IMG_2" before "IMG_10"). Returns <0, 0 or >0. Thread-safe.
int compareNumeric(std::string_view a, std::string_view b);
// The collation key of `compareNumeric`: comparing two keys as byte strings orders the texts as
// `compareNumeric` does, so a long list is sorted with one key per name instead of a collator call
// per comparison.
std::string numericSortKey(std::string_view text);

// Orders by Unicode scalar values after canonical composition.
int compareScalars(std::string_view a, std::string_view b);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// The first `count` user-perceived characters (extended grapheme clusters) of the text; the whole
// text when it has no more. Invalid UTF-8 is read with replacement characters.
std::string prefixCharacters(std::string_view text, std::size_t count);

// Length of the text in UTF-16 code units (the offsets of text APIs that count UTF-16, such as ICU's).
std::size_t utf16Length(std::string_view text);

// The scalar values of UTF-8 text (each invalid byte gives U+FFFD), and back to UTF-8.
std::u32string scalars(std::string_view text);
std::string utf8(std::u32string_view scalars);
// Appends one scalar as UTF-8; a surrogate or a value past U+10FFFF becomes U+FFFD.
void appendUtf8(std::string& out, char32_t scalar);
// The user-perceived characters (extended grapheme clusters) of the text, in order.
std::vector<std::string_view> characters(std::string_view text);

// Properties of one scalar value.
bool isWhiteSpace(char32_t c);      // White_Space: blanks, tabs and every line break
bool isControl(char32_t c);           // general category Cc
bool isEmoji(char32_t c);             // the Emoji property
bool isEmojiPresentation(char32_t c); // Emoji_Presentation: shown as emoji by default
bool isBlank(char32_t c);           // a space separator (Zs) or the tab; never a line break
bool isLetterOrNumber(char32_t c);  // Alphabetic, or any numeric type

// The text without leading and trailing blanks (isBlank); line breaks stay.
std::string_view trimBlanks(std::string_view text);
// The text without leading and trailing white space (isWhiteSpace), line breaks included; malformed
// bytes count as content.
std::string_view trimWhitespace(std::string_view text);
// The non-empty pieces between white-space characters (isWhiteSpace), in order.
std::vector<std::string> splitWhitespace(std::string_view text);
// True when the text is not empty and every character has a Unicode numeric type (digits of any
// script, fractions, numerals).
bool isNumeric(std::string_view text);

}  // namespace corvane::platform::Unicode
