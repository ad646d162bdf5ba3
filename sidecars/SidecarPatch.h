// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/Marks.h"
#include "platform/Regex.h"
#include "platform/Time.h"
#include "sidecars/LabelProfile.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Writes marks into an XMP packet by editing its text in place. Other tools' properties, their
// order, indentation, line breaks and comments stay byte for byte: the packet is never parsed into a
// tree and serialised again, because catalogues keep data there that a round trip could lose or
// reorder. Positions are byte offsets into UTF-8 text. Pure functions, callable from any thread.
namespace corvane::SidecarPatch {

using Range = platform::Regex::Range;

// The packet of a new sidecar: an empty, self-closing rdf:Description declaring xmp and photoshop.
extern const std::string_view packetTemplate;

// Prefixes whose namespace a new property declares when the packet does not: xmp, photoshop, xmpDM.
const std::map<std::string, std::string, std::less<>>& namespaces();

// The text with the marks written: xmp:Rating, xmp:Label (in the profile's words),
// photoshop:LabelColor, xmpDM:pick, xmpDM:good and xmp:MetadataDate = `date`. Without a colour the
// two label properties go only when they hold a colour name (in either profile); other labels stay.
// Without a text the template is patched. Nothing when the text has no rdf:Description start tag,
// or it never closes. When `blocked` is given, it receives the first mark property that a
// description also holds in a form the patch can't edit (an element with attributes or markup):
// readers would still find that value, so the text must not be written as holding the marks.
std::optional<std::string> apply(const Marks& marks, LabelProfile profile, platform::TimePoint date,
                                 const std::optional<std::string>& text, std::string* blocked = nullptr);

// The property's name as this packet spells it. A packet that binds the namespace of a known
// prefix (xmp, photoshop, xmpDM) only to another prefix, as older files bind the XMP namespace to
// "xap", keeps its properties under that prefix; otherwise the name is the one given.
std::string boundName(std::string_view name, std::string_view text);

// Sets the property ("prefix:name", under the prefix the packet binds: see boundName) to `value`,
// or removes it when `value` is nothing, wherever readers find it (see occurrences): every attribute
// and every plain-text element of it. A missing property becomes a new attribute of the first
// rdf:Description (with a namespace declaration when the text before that start tag's end lacks
// one). False when a description also holds the property in a form that can't be edited: readers
// may then still see another value.
bool setProperty(std::string_view name, const std::optional<std::string>& value, std::string& text);

// Declares the prefix on the first rdf:Description unless the text before the end of that start
// tag already declares it (on the element itself or on one enclosing it).
void addNamespace(std::string_view prefix, std::string_view uri, std::string& text);

// Tags as XML lets them be written: any blanks (space, tab, CR, LF) may stand before the ">" or
// "/>" that ends a tag, in start and end tags alike. A tag found without them would leave a property
// unseen, and the patch would add it a second time: well-formed XML, but a packet the XMP toolkit
// refuses whole.

inline bool isXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Patterns of the rdf:Description start tag's beginning, and of that or its end tag.
extern const std::string_view descriptionStart;
extern const std::string_view descriptionTags;

// The position just past the ">" of the tag at `at` when it is `tag` ("<rdf:Bag", "</rdf:Bag")
// followed by nothing but blanks and ">"; nothing otherwise.
std::optional<std::size_t> plainTagEnd(std::string_view text, std::size_t at, std::string_view tag);

// The first such tag that starts at `from` or later and ends by `to`.
std::optional<Range> findPlainTag(std::string_view text, std::string_view tag, std::size_t from,
                                  std::size_t to = std::string_view::npos);

// The end of the start tag that begins with the "<" at `at`: the position of its closing ">", or of
// the "/" of "/>". Quoted attribute values may hold ">". Nothing when there is no "<" at `at` or
// the tag never closes.
std::optional<std::size_t> startTagEnd(std::string_view text, std::size_t at);

// The range widened to its whole line (blanks around it and the line break, a line feed or CR LF)
// when it stands alone on that line; otherwise the range itself.
Range wholeLines(std::string_view text, Range range);

// The line break to write for a line that starts at `lineStart`: the one ending the line before
// it, else the text's first, else a line feed. A CRLF sidecar stays CRLF throughout.
std::string_view lineBreak(std::string_view text, std::size_t lineStart);

// True when the text before `position` declares the prefix ("xmlns:prefix=").
bool declaresNamespace(std::string_view text, std::string_view prefix, std::size_t position);

// Where new attributes go in the start tag [tagStart, tagEnd): right after its last namespace
// declaration, or right after "<rdf:Description" when it has none.
std::size_t namespaceInsertionPoint(std::string_view text, std::size_t tagStart, std::size_t tagEnd);

// The first rdf:Description start tag: where its "<" is and where it ends (as startTagEnd).
struct StartTag {
    std::size_t start = 0;
    std::size_t end = 0;
};
std::optional<StartTag> firstDescription(std::string_view text);

// An rdf:Description that stands in no other: the resource the packet describes, whose properties
// readers take. Its start tag ends at `tag.end` (as startTagEnd); `end` is its end tag, nothing when
// it is self-closing or never closed (then it has no content). `nested` are the descriptions inside
// it, from their "<" to the end of their end tag (their start tag when self-closing): other
// resources, whose properties are not the photo's.
struct Description {
    StartTag tag;
    std::optional<Range> end;
    std::vector<Range> nested;
    // Whether `position` lies in the content, outside every nested description.
    bool holds(std::size_t position) const;
};
// Every such description, in text order; comments are skipped. A start tag that never closes ends
// the list.
std::vector<Description> descriptions(std::string_view text);

// Where readers find a property (its name as the packet spells it): attributes inside the start
// tags of the descriptions, and elements in their content. An attribute's value is the text between
// its quotes; an element's is its text (empty for an empty element, "<name/>"), and nothing when it
// holds markup or has attributes. In text order.
struct Occurrence {
    Range whole;                 // the attribute from its name to its closing quote; the element
    std::optional<Range> value;  // nothing: an element this patch can't read or edit
    char quote = 0;              // the attribute's quote; 0 for an element
};
std::vector<Occurrence> occurrences(std::string_view boundName, std::string_view text);

// Text made safe for an attribute value or element content.
std::string escape(std::string_view value);

// "2024-05-01T10:00:00+02:00": the date in the machine's time zone, whole seconds, "Z" at offset 0.
std::string formatDate(platform::TimePoint date);

}  // namespace corvane::SidecarPatch
