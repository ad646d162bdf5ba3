// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Time.h"
#include "sidecars/SidecarPatch.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The application's one hierarchical keyword in a sidecar (for example "Corvane|HDR|HDR-0001" for
// the frames of a stack): kept in lr:hierarchicalSubject, with its last level in dc:subject, the two
// bags catalogues show keywords from. Every other keyword stays where it is. Text is edited in
// place, as for the marks. Pure functions, callable from any thread.
namespace corvane::SidecarKeywords {

using Range = SidecarPatch::Range;

// The root of the application's keywords; its own keywords begin with "Corvane|".
inline constexpr std::string_view root = "Corvane";

// Whether the keyword is the application's own (it begins with "Corvane|").
bool isOurs(std::string_view keyword);

// Keywords are compared case-sensitively, as canonically equivalent texts.
bool same(std::string_view a, std::string_view b);

// Prefixes whose namespace a new bag declares: dc and lr.
const std::map<std::string, std::string, std::less<>>& namespaces();

// The text with `keyword` as the application's only keyword (nothing removes it) and
// xmp:MetadataDate = `date` when anything changed. Without a text the packet template is used.
// Nothing when the text has no rdf:Description start tag, or it never closes. A keyword list is
// edited in place in whichever description holds it; one that can't be edited there (it stands
// outside the descriptions or runs past the end of its own, or has no bag to take the keyword) leaves
// the whole text as it was, and then `blocked`, when given, receives that list's name.
std::optional<std::string> apply(const std::optional<std::string>& keyword, platform::TimePoint date,
                                 const std::optional<std::string>& text, std::string* blocked = nullptr);

// The items of the property's rdf:Bag, decoded as SidecarMarks::property decodes values; empty when it has none.
std::vector<std::string> bagItems(std::string_view property, std::string_view text);

// The first item of lr:hierarchicalSubject that is the application's, or nothing.
std::optional<std::string> current(std::string_view text);

// Appends the item to the property's bag, creating the property (and its namespace) when missing.
// False when the property holds no bag to take it (a damaged sidecar): the text is left as it was.
bool addItem(std::string_view item, std::string_view property, std::string& text);

// Removes the first item equal to `item`, and the whole property when its bag is left empty.
void removeItem(std::string_view item, std::string_view property, std::string& text);

struct BagRange {
    Range element;                // from "<property>" to "</property>"
    std::optional<Range> content; // between "<rdf:Bag>" and "</rdf:Bag>", when there is such a bag
};
// The property's element (the first one, start tag without attributes) and its bag content.
std::optional<BagRange> bagRange(std::string_view property, std::string_view text);

// The end tag that closes the first rdf:Description, whose start tag ends at `tagEnd`, skipping
// nested descriptions; nothing when it is missing.
std::optional<Range> descriptionEnd(std::string_view text, std::size_t tagEnd);

// The last level of a keyword: the text after its last "|".
std::string_view leaf(std::string_view keyword);

}  // namespace corvane::SidecarKeywords
