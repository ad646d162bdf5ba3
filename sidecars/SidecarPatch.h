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
// or it never closes.
std::optional<std::string> apply(const Marks& marks, LabelProfile profile, platform::TimePoint date,
                                 const std::optional<std::string>& text);

// The property's name as this packet spells it. A packet that binds the namespace of a known
// prefix (xmp, photoshop, xmpDM) only to another prefix, as older files bind the XMP namespace to
// "xap", keeps its properties under that prefix; otherwise the name is the one given.
std::string boundName(std::string_view name, std::string_view text);

// Sets the property ("prefix:name", under the prefix the packet binds: see boundName) to `value`,
// or removes it when `value` is nothing: its first attribute, else its first plain-text element; a
// missing property becomes a new attribute of the first rdf:Description (with a namespace
// declaration when the text before that start tag's end lacks one).
void setProperty(std::string_view name, const std::optional<std::string>& value, std::string& text);

// Declares the prefix on the first rdf:Description unless the text before the end of that start
// tag already declares it (on the element itself or on one enclosing it).
void addNamespace(std::string_view prefix, std::string_view uri, std::string& text);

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

// Text made safe for an attribute value or element content.
std::string escape(std::string_view value);

// "2024-05-01T10:00:00+02:00": the date in the machine's time zone, whole seconds, "Z" at offset 0.
std::string formatDate(platform::TimePoint date);

}  // namespace corvane::SidecarPatch
