// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/SidecarPatch.h"

#include "platform/Unicode.h"
#include "sidecars/PropertyPattern.h"
#include "sidecars/SidecarMarks.h"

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

std::string quotedValue(std::string_view value) {
    std::string out(1, '"');
    out.append(value);
    out += '"';
    return out;
}

}  // namespace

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

std::optional<StartTag> firstDescription(std::string_view text) {
    std::string storage;
    const std::string_view searched = SidecarMarks::withoutComments(text, storage);
    const std::size_t start = searched.find(descriptionOpen);
    if (start == std::string_view::npos) return std::nullopt;
    const auto end = startTagEnd(searched, start);
    if (!end) return std::nullopt;
    return StartTag{start, *end};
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

void setProperty(std::string_view givenName, const std::optional<std::string>& value, std::string& text) {
    const std::string name = boundName(givenName, text);
    const std::string literal = platform::Regex::escape(name);
    // As when reading: a value runs to its closing quote without crossing "<", so a damaged sidecar's
    // stray quote never makes the replacement swallow the tags up to some later quote.
    const bool asked = name == givenName;
    const PropertyPattern attribute(R"((?<=\s))" + literal + R"(\s*=\s*("[^"<]*"|'[^'<]*'))", asked);
    std::string storage;
    const std::string_view searched = SidecarMarks::withoutComments(text, storage);
    if (const auto match = attribute->search(searched)) {
        const Range found = match->whole;
        if (!value) {
            const std::size_t start = whitespaceStart(text, found.begin);
            text.erase(start, found.end - start);
        } else {
            // Keep the quote style the file already uses for this attribute.
            const char quote = text[found.end - 1] == '\'' ? '\'' : '"';
            text.replace(found.begin, found.size(), std::string(name) + "=" + quote + escape(*value) + quote);
        }
        return;
    }

    const PropertyPattern element("<" + literal + ">[^<]*</" + literal + ">", asked);
    if (const auto match = element->search(searched)) {
        if (!value) {
            const Range line = wholeLines(text, match->whole);
            text.erase(line.begin, line.size());
        } else {
            const std::string tag(name);
            text.replace(match->whole.begin, match->whole.size(), "<" + tag + ">" + escape(*value) + "</" + tag + ">");
        }
        return;
    }

    if (!value) return;
    const auto tag = firstDescription(text);
    if (!tag) return;
    const std::string gap = separator(text, *tag);
    // The namespace is the one of the prefix asked for, declared under the prefix the packet uses.
    const std::string_view prefix = std::string_view(name).substr(0, name.find(':'));
    std::string insertion;
    if (const auto known = namespaces().find(givenName.substr(0, givenName.find(':')));
        known != namespaces().end() && !declares(text, prefix, tag->end, asked))
        insertion += gap + "xmlns:" + std::string(prefix) + "=" + quotedValue(known->second);
    insertion += gap + std::string(name) + "=" + quotedValue(escape(*value));
    text.insert(namespaceInsertionPoint(text, tag->start, tag->end), insertion);
}

std::optional<std::string> apply(const Marks& marks, LabelProfile profile, platform::TimePoint date,
                                 const std::optional<std::string>& original) {
    std::string text = original ? *original : std::string(packetTemplate);
    if (!firstDescription(text)) return std::nullopt;

    // A -1 rating is how some catalogues say "rejected"; it stays while the photo stays rejected.
    if (const auto rating = SidecarMarks::property("xmp:Rating", text)) {
        if (!(marks.flag == Flag::reject && platform::Unicode::trimBlanks(*rating) == "-1"))
            setProperty("xmp:Rating", std::to_string(marks.stars), text);
    } else if (marks.stars > 0) {
        setProperty("xmp:Rating", std::to_string(marks.stars), text);
    }

    if (marks.color) {
        setProperty("xmp:Label", std::string(LabelProfiles::labelName(*marks.color, profile)), text);
        setProperty("photoshop:LabelColor", std::string(toRaw(*marks.color)), text);
    } else {
        // Only a colour name of ours is cleared: another program's label ("Review", "To Do") is
        // part of its own workflow and stays.
        for (std::string_view name : {"xmp:Label", "photoshop:LabelColor"}) {
            const auto label = SidecarMarks::property(name, text);
            if (label && LabelProfiles::labelColor(*label)) setProperty(name, std::nullopt, text);
        }
    }

    // An unflagged photo writes no pick unless the sidecar already has one to clear.
    if (marks.flag != Flag::none || SidecarMarks::property("xmpDM:pick", text)) {
        setProperty("xmpDM:pick", std::to_string(toRaw(marks.flag)), text);
        std::optional<std::string> good;
        if (marks.flag == Flag::pick) good = "true";
        if (marks.flag == Flag::reject) good = "false";
        setProperty("xmpDM:good", good, text);
    }

    setProperty("xmp:MetadataDate", formatDate(date), text);
    return text;
}

}  // namespace corvane::SidecarPatch
