// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/SidecarPatch.h"

#include "platform/Unicode.h"
#include "sidecars/PropertyPattern.h"
#include "sidecars/SidecarMarks.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace corvane::SidecarPatch {
namespace {

constexpr std::string_view descriptionOpen = "<rdf:Description";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The start of the white space (any Unicode white space, line breaks included) that ends at `end`.
std::size_t whitespaceStart(std::string_view text, std::size_t end) {
    while (end > 0) {
        std::size_t start = end - 1;
        // Step back over UTF-8 continuation bytes to the first byte of the previous character.
        while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        const std::u32string previous = platform::Unicode::scalars(text.substr(start, end - start));
        if (previous.size() != 1 || !platform::Unicode::isWhiteSpace(previous.front())) break;
        end = start;
    }
    return end;
}

// How a new attribute is set apart in the start tag: on a line of its own, indented like the tag's
// last line, when the tag spans lines; else by one space.
std::string separator(std::string_view text, const StartTag& tag) {
    const std::string_view tagText = text.substr(tag.start, tag.end - tag.start);
    const std::size_t lastBreak = tagText.rfind('\n');
    if (lastBreak == std::string_view::npos) return " ";
    std::size_t blanks = lastBreak + 1;
    while (blanks < tagText.size() && isBlank(tagText[blanks])) ++blanks;
    std::string gap = lastBreak > 0 && tagText[lastBreak - 1] == '\r' ? "\r\n" : "\n";
    gap.append(tagText.substr(lastBreak + 1, blanks - lastBreak - 1));
    return gap;
}

// Whether the text before `position` declares the prefix; `keep` as for PropertyPattern.
bool declares(std::string_view text, std::string_view prefix, std::size_t position, bool keep) {
    const PropertyPattern declaration("xmlns:" + platform::Regex::escape(prefix) + R"(\s*=)", keep);
    std::string storage;
    return declaration->search(SidecarMarks::withoutComments(text, storage), 0, position).has_value();
}

struct Attribute {
    Range name;
    Range whole;  // from the name to the closing quote
    Range value;  // between the quotes
};

// The attributes of a start tag, read as XML writes them: blanks, a name, "=", a quoted value. The
// reading stops where the tag stops reading so (a lost quote, a value holding "<"): text there may
// only look like an attribute.
std::vector<Attribute> attributes(std::string_view text, const StartTag& tag) {
    std::vector<Attribute> found;
    std::size_t at = tag.start + 1;
    while (at < tag.end && !isXmlBlank(text[at])) ++at;  // the element's name
    while (at < tag.end) {
        const std::size_t blanks = at;
        while (at < tag.end && isXmlBlank(text[at])) ++at;
        if (at == blanks || at >= tag.end) break;
        const std::size_t nameStart = at;
        while (at < tag.end && !isXmlBlank(text[at]) && text[at] != '=') ++at;
        const Range name{nameStart, at};
        while (at < tag.end && isXmlBlank(text[at])) ++at;
        if (name.size() == 0 || at >= tag.end || text[at] != '=') break;
        ++at;
        while (at < tag.end && isXmlBlank(text[at])) ++at;
        if (at >= tag.end || (text[at] != '"' && text[at] != '\'')) break;
        const std::size_t closing = text.find(text[at], at + 1);
        if (closing == std::string_view::npos || closing >= tag.end) break;
        const Range value{at + 1, closing};
        if (text.substr(value.begin, value.size()).find('<') != std::string_view::npos) break;
        found.push_back({name, {nameStart, closing + 1}, value});
        at = closing + 1;
    }
    return found;
}

std::string quotedValue(std::string_view value) {
    std::string out(1, '"');
    out.append(value);
    out += '"';
    return out;
}

}  // namespace

const std::string_view descriptionStart = R"(<rdf:Description(?=[ \t\r\n/>]))";
const std::string_view descriptionTags = R"(<rdf:Description(?=[ \t\r\n/>])|</rdf:Description[ \t\r\n]*>)";

const std::string_view packetTemplate =
    "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" x:xmptk=\"Corvane Tessora\">\n"
    " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
    "  <rdf:Description rdf:about=\"\"\n"
    "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
    "    xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\"/>\n"
    " </rdf:RDF>\n"
    "</x:xmpmeta>\n"
    "<?xpacket end=\"w\"?>\n";

const std::map<std::string, std::string, std::less<>>& namespaces() {
    static const std::map<std::string, std::string, std::less<>> table = {
        {"xmp", "http://ns.adobe.com/xap/1.0/"},
        {"photoshop", "http://ns.adobe.com/photoshop/1.0/"},
        {"xmpDM", "http://ns.adobe.com/xmp/1.0/DynamicMedia/"},
    };
    return table;
}

std::string escape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string formatDate(platform::TimePoint date) {
    const std::time_t seconds = static_cast<std::time_t>(platform::floorSeconds(date));
    std::tm local{};
    if (!::localtime_r(&seconds, &local)) return platform::Iso8601::format(date);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string text = buffer;
    const long offset = local.tm_gmtoff;
    if (offset == 0) return text + "Z";
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    std::snprintf(buffer, sizeof buffer, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return text + buffer;
}

std::optional<std::size_t> startTagEnd(std::string_view text, std::size_t at) {
    if (at >= text.size() || text[at] != '<') return std::nullopt;
    char quote = 0;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return (i - 1 > at && text[i - 1] == '/') ? i - 1 : i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> plainTagEnd(std::string_view text, std::size_t at, std::string_view tag) {
    if (text.substr(at, tag.size()) != tag) return std::nullopt;
    std::size_t end = at + tag.size();
    while (end < text.size() && isXmlBlank(text[end])) ++end;
    if (end >= text.size() || text[end] != '>') return std::nullopt;
    return end + 1;
}

std::optional<Range> findPlainTag(std::string_view text, std::string_view tag, std::size_t from, std::size_t to) {
    to = std::min(to, text.size());
    // The blanks after one hit hold no "<", so no later hit starts among them: linear in the text.
    for (std::size_t at = text.find(tag, from); at != std::string_view::npos && at + tag.size() < to;
         at = text.find(tag, at + 1)) {
        const auto end = plainTagEnd(text, at, tag);
        if (end && *end <= to) return Range{at, *end};
    }
    return std::nullopt;
}

std::optional<StartTag> firstDescription(std::string_view text) {
    // Found as descriptions() finds them, so that what is added here is where readers look.
    static const platform::Regex open(descriptionStart);
    std::string storage;
    const std::string_view searched = SidecarMarks::withoutComments(text, storage);
    const auto match = open.search(searched);
    if (!match) return std::nullopt;
    const auto end = startTagEnd(searched, match->whole.begin);
    if (!end) return std::nullopt;
    return StartTag{match->whole.begin, *end};
}

bool Description::holds(std::size_t position) const {
    if (!end || position <= tag.end || position >= end->begin) return false;
    return std::none_of(nested.begin(), nested.end(),
                        [&](const Range& inner) { return inner.begin <= position && position < inner.end; });
}

std::vector<Description> descriptions(std::string_view original) {
    static const platform::Regex tags(descriptionTags);
    std::string storage;
    const std::string_view text = SidecarMarks::withoutComments(original, storage);
    std::vector<Description> found;
    std::vector<std::size_t> open;  // the starts of the descriptions not closed yet, outermost first
    std::size_t after = 0;          // the end of the last start tag: nothing inside it is a tag
    for (const auto& match : tags.searchAll(text)) {
        const std::size_t at = match.whole.begin;
        if (at < after) continue;
        if (text[at + 1] == '/') {
            if (open.empty()) continue;  // an end tag without its start: nothing to close
            const std::size_t start = open.back();
            open.pop_back();
            if (open.empty()) found.back().end = match.whole;
            else found.back().nested.push_back({start, match.whole.end});
            continue;
        }
        const auto end = startTagEnd(text, at);
        if (!end) break;
        after = *end + 1;
        const bool selfClosing = text[*end] == '/';
        if (open.empty()) {
            found.push_back(Description{{at, *end}, std::nullopt, {}});
            if (!selfClosing) open.push_back(at);
        } else if (selfClosing) {
            found.back().nested.push_back({at, *end + 2});
        } else {
            open.push_back(at);
        }
    }
    return found;
}

std::vector<Occurrence> occurrences(std::string_view name, std::string_view original) {
    std::vector<Occurrence> found;
    if (name.empty()) return found;
    std::string storage;
    const std::string_view text = SidecarMarks::withoutComments(original, storage);
    const std::string open = std::string(1, '<').append(name);
    const std::string close = std::string("</").append(name);
    for (const Description& description : descriptions(original)) {
        for (const Attribute& attribute : attributes(text, description.tag))
            if (text.substr(attribute.name.begin, attribute.name.size()) == name)
                found.push_back({attribute.whole, attribute.value, text[attribute.whole.end - 1]});
        if (!description.end) continue;
        // Searched up to the description's end only: a packet of many descriptions costs linear time.
        const std::string_view within = text.substr(0, description.end->begin);
        for (std::size_t at = within.find(open, description.tag.end); at != std::string_view::npos;
             at = within.find(open, at + 1)) {
            const std::size_t nameEnd = at + open.size();
            const char next = text[nameEnd];
            if (!(next == '>' || next == '/' || isXmlBlank(next))) continue;  // a longer name
            if (!description.holds(at)) continue;
            const auto tagEnd = startTagEnd(text, at);
            if (!tagEnd) {
                found.push_back({{at, nameEnd}, std::nullopt, 0});
                continue;
            }
            std::size_t afterName = nameEnd;
            while (afterName < *tagEnd && isXmlBlank(text[afterName])) ++afterName;
            if (afterName == *tagEnd) {  // no attributes
                if (text[*tagEnd] == '/') {
                    // An empty element: its value is the empty text.
                    found.push_back({{at, *tagEnd + 2}, Range{*tagEnd, *tagEnd}, 0});
                    at = *tagEnd;
                    continue;
                }
                const std::size_t textEnd = text.find('<', *tagEnd + 1);
                if (textEnd != std::string_view::npos) {
                    if (const auto closeEnd = plainTagEnd(text, textEnd, close)) {
                        found.push_back({{at, *closeEnd}, Range{*tagEnd + 1, textEnd}, 0});
                        at = textEnd;
                        continue;
                    }
                }
            }
            found.push_back({{at, *tagEnd + 1}, std::nullopt, 0});
        }
    }
    return found;
}

Range wholeLines(std::string_view text, Range range) {
    std::size_t start = range.begin;
    while (start > 0 && isBlank(text[start - 1])) --start;
    std::size_t end = range.end;
    while (end < text.size() && isBlank(text[end])) ++end;
    if (start == 0 || text[start - 1] == '\n') {
        if (end < text.size() && text[end] == '\n') return {start, end + 1};
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') return {start, end + 2};
    }
    return range;
}

std::string_view lineBreak(std::string_view text, std::size_t lineStart) {
    std::size_t lineFeed = lineStart > 0 && text[lineStart - 1] == '\n' ? lineStart - 1 : text.find('\n');
    if (lineFeed == std::string_view::npos) return "\n";
    return lineFeed > 0 && text[lineFeed - 1] == '\r' ? "\r\n" : "\n";
}

bool declaresNamespace(std::string_view text, std::string_view prefix, std::size_t position) {
    return declares(text, prefix, position, true);
}

std::size_t namespaceInsertionPoint(std::string_view text, std::size_t tagStart, std::size_t tagEnd) {
    static const platform::Regex declaration(R"(\sxmlns:[A-Za-z0-9_.-]+\s*=\s*("[^"]*"|'[^']*'))");
    std::size_t point = tagStart + descriptionOpen.size();
    std::string storage;
    for (const auto& match : declaration.searchAll(SidecarMarks::withoutComments(text, storage), tagStart, tagEnd))
        point = match.whole.end;
    return point;
}

void addNamespace(std::string_view prefix, std::string_view uri, std::string& text) {
    const auto tag = firstDescription(text);
    if (!tag || declaresNamespace(text, prefix, tag->end)) return;
    const std::string insertion = separator(text, *tag) + "xmlns:" + std::string(prefix) + "=" + quotedValue(uri);
    text.insert(namespaceInsertionPoint(text, tag->start, tag->end), insertion);
}

std::string boundName(std::string_view name, std::string_view text) {
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos) return std::string(name);
    const std::string_view prefix = name.substr(0, colon);
    const auto known = namespaces().find(prefix);
    if (known == namespaces().end() || text.find(known->second) == std::string_view::npos) return std::string(name);

    static const platform::Regex declaration(R"re(xmlns:([A-Za-z_][A-Za-z0-9_.-]*)\s*=\s*(?:"([^"<]*)"|'([^'<]*)'))re");
    std::string storage;
    const std::string_view searched = SidecarMarks::withoutComments(text, storage);
    std::optional<std::string_view> other;
    for (const auto& match : declaration.searchAll(searched)) {
        const std::string_view uri = match.groups[1] ? match.group(searched, 2) : match.group(searched, 3);
        if (uri != known->second) continue;
        const std::string_view bound = match.group(searched, 1);
        if (bound == prefix) return std::string(name);
        // Names beginning with "xml" are reserved by XML itself: never a prefix for properties.
        if (platform::Unicode::lowercase(bound.substr(0, 3)) == "xml") continue;
        if (!other) other = bound;
    }
    return other ? std::string(*other).append(name.substr(colon)) : std::string(name);
}

bool setProperty(std::string_view givenName, const std::optional<std::string>& value, std::string& text) {
    const std::string name = boundName(givenName, text);
    const bool asked = name == givenName;
    // Every place readers take the property from gets the value: a reader that meets it twice keeps
    // one of them, not always the first. From the last, so that earlier positions stay valid.
    const std::vector<Occurrence> found = occurrences(name, text);
    bool editable = true;
    bool edited = false;
    for (auto occurrence = found.rbegin(); occurrence != found.rend(); ++occurrence) {
        if (!occurrence->value) {
            editable = false;
            continue;
        }
        edited = true;
        const Range whole = occurrence->whole;
        if (occurrence->quote) {
            if (!value) {
                const std::size_t start = whitespaceStart(text, whole.begin);
                text.erase(start, whole.end - start);
            } else {
                // Keep the quote style the file already uses for this attribute.
                const char quote = occurrence->quote;
                text.replace(whole.begin, whole.size(), name + "=" + quote + escape(*value) + quote);
            }
        } else if (!value) {
            const Range line = wholeLines(text, whole);
            text.erase(line.begin, line.size());
        } else if (text[whole.end - 2] == '/') {
            // An empty element ("<name/>") opens up to hold the value.
            text.replace(whole.begin, whole.size(), "<" + name + ">" + escape(*value) + "</" + name + ">");
        } else {
            // Only the text changes: the element's tags stay as the file writes them.
            text.replace(occurrence->value->begin, occurrence->value->size(), escape(*value));
        }
    }
    if (edited || !value) return editable;

    const auto tag = firstDescription(text);
    if (!tag) return editable;
    const std::string gap = separator(text, *tag);
    // The namespace is the one of the prefix asked for, declared under the prefix the packet uses.
    const std::string_view prefix = std::string_view(name).substr(0, name.find(':'));
    std::string insertion;
    if (const auto known = namespaces().find(givenName.substr(0, givenName.find(':')));
        known != namespaces().end() && !declares(text, prefix, tag->end, asked))
        insertion += gap + "xmlns:" + std::string(prefix) + "=" + quotedValue(known->second);
    insertion += gap + std::string(name) + "=" + quotedValue(escape(*value));
    text.insert(namespaceInsertionPoint(text, tag->start, tag->end), insertion);
    return editable;
}

std::optional<std::string> apply(const Marks& marks, LabelProfile profile, platform::TimePoint date,
                                 const std::optional<std::string>& original, std::string* blocked) {
    std::string text = original ? *original : std::string(packetTemplate);
    if (!firstDescription(text)) return std::nullopt;
    // What was set must read back as set: a damaged start tag (a lost quote) can hide a new
    // attribute from every reader, ours included.
    const auto set = [&](std::string_view name, const std::optional<std::string>& value) {
        const bool editable = setProperty(name, value, text);
        if ((!editable || SidecarMarks::property(name, text) != value) && blocked && blocked->empty())
            *blocked = boundName(name, text);
    };

    // A -1 rating is how some catalogues say "rejected"; it stays while the photo stays rejected.
    if (const auto rating = SidecarMarks::property("xmp:Rating", text)) {
        if (!(marks.flag == Flag::reject && platform::Unicode::trimBlanks(*rating) == "-1"))
            set("xmp:Rating", std::to_string(marks.stars));
    } else if (marks.stars > 0) {
        set("xmp:Rating", std::to_string(marks.stars));
    }

    if (marks.color) {
        set("xmp:Label", std::string(LabelProfiles::labelName(*marks.color, profile)));
        set("photoshop:LabelColor", std::string(toRaw(*marks.color)));
    } else {
        // Only a colour name of ours is cleared: another program's label ("Review", "To Do") is
        // part of its own workflow and stays.
        for (std::string_view name : {"xmp:Label", "photoshop:LabelColor"}) {
            const auto label = SidecarMarks::property(name, text);
            if (label && LabelProfiles::labelColor(*label)) set(name, std::nullopt);
        }
    }

    // An unflagged photo writes no pick unless the sidecar already has one to clear.
    if (marks.flag != Flag::none || SidecarMarks::property("xmpDM:pick", text)) {
        set("xmpDM:pick", std::to_string(toRaw(marks.flag)));
        std::optional<std::string> good;
        if (marks.flag == Flag::pick) good = "true";
        if (marks.flag == Flag::reject) good = "false";
        set("xmpDM:good", good);
    }

    setProperty("xmp:MetadataDate", formatDate(date), text);
    return text;
}

}  // namespace corvane::SidecarPatch
