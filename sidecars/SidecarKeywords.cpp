// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/SidecarKeywords.h"

#include "platform/Regex.h"
#include "platform/Unicode.h"
#include "platform/XmlText.h"
#include "sidecars/SidecarMarks.h"

#include <algorithm>

namespace corvane::SidecarKeywords {
namespace {

constexpr std::string_view hierarchical = "lr:hierarchicalSubject";
constexpr std::string_view flat = "dc:subject";
constexpr std::string_view bagOpen = "<rdf:Bag";
constexpr std::string_view bagClose = "</rdf:Bag";

const platform::Regex& itemPattern() {
    static const platform::Regex pattern(R"(<rdf:li[ \t\r\n]*>([^<]*)</rdf:li[ \t\r\n]*>)");
    return pattern;
}

bool contains(const std::vector<std::string>& items, std::string_view item) {
    return std::any_of(items.begin(), items.end(), [&](const std::string& i) { return same(i, item); });
}

std::size_t lineStart(std::string_view text, std::size_t position) {
    const std::size_t lineFeed = position == 0 ? std::string_view::npos : text.rfind('\n', position - 1);
    return lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
}

bool onlyBlanks(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string_view leadingBlanks(std::string_view line) {
    std::size_t n = 0;
    while (n < line.size() && (line[n] == ' ' || line[n] == '\t')) ++n;
    return line.substr(0, n);
}

// Whether the text that ends at `end` ends with a "<rdf:Bag>" start tag (blanks allowed before its ">").
bool followsBagOpen(std::string_view text, std::size_t end) {
    if (end == 0 || text[end - 1] != '>') return false;
    std::size_t nameEnd = end - 1;
    while (nameEnd > 0 && SidecarPatch::isXmlBlank(text[nameEnd - 1])) --nameEnd;
    return nameEnd >= bagOpen.size() && text.substr(nameEnd - bagOpen.size(), bagOpen.size()) == bagOpen;
}

// A new property with a one-item bag, added at the end of the first rdf:Description.
void addProperty(std::string_view itemText, std::string_view property, std::string& text) {
    const std::string_view prefix = property.substr(0, property.find(':'));
    if (const auto known = namespaces().find(prefix); known != namespaces().end())
        SidecarPatch::addNamespace(prefix, known->second, text);

    auto tag = SidecarPatch::firstDescription(text);
    if (!tag) return;
    const std::string indentation(leadingBlanks(std::string_view(text).substr(lineStart(text, tag->start))));
    const std::string lf(SidecarPatch::lineBreak(text, lineStart(text, tag->start)));
    if (text[tag->end] == '/') {
        // A self-closing description opens up to take the property.
        text.replace(tag->end, 2, ">" + lf + indentation + "</rdf:Description>");
        tag = SidecarPatch::firstDescription(text);
        if (!tag) return;
    }
    const auto end = descriptionEnd(text, tag->end);
    if (!end) return;

    const std::string inner = indentation + " ";
    const std::string name(property);
    const std::string block = inner + "<" + name + ">" + lf + inner + " <rdf:Bag>" + lf + inner + "  " +
                              std::string(itemText) + lf + inner + " </rdf:Bag>" + lf + inner + "</" + name + ">" + lf;
    const std::size_t start = lineStart(text, end->begin);
    if (onlyBlanks(std::string_view(text).substr(start, end->begin - start)))
        text.insert(start, block);
    else
        text.insert(end->begin, lf + block);
}

// A bag property written as one self-closing rdf:Bag element.
std::optional<Range> emptyBag(const BagRange& range, std::string_view searched) {
    static const platform::Regex pattern(R"(<rdf:Bag[ \t\r\n]*/>)");
    const auto bag = pattern.search(searched, range.element.begin, range.element.end);
    return bag ? std::optional<Range>(bag->whole) : std::nullopt;
}

// The keyword list that can't be edited where it stands, or nothing. A list is written into in the
// description that holds it, whichever that is: catalogues and exiftool write one description per
// namespace. One that stands outside every description (or in a nested one, another resource) is
// no keyword list to readers, and one that runs past its description's end is damaged: written
// into, the keyword would land where readers don't look, while the next write would find the list
// somewhere else. When a keyword is to be added, a list must also hold a bag to take it.
std::optional<std::string> unwritable(bool adding, std::string_view text) {
    const std::vector<SidecarPatch::Description> descriptions = SidecarPatch::descriptions(text);
    std::string storage;
    const std::string_view searched = SidecarMarks::withoutComments(text, storage);
    for (const std::string_view property : {hierarchical, flat}) {
        const auto range = bagRange(property, text);
        if (!range) continue;
        const auto own = std::find_if(descriptions.begin(), descriptions.end(), [&](const SidecarPatch::Description& d) {
            return d.holds(range->element.begin);
        });
        if (own == descriptions.end() || range->element.end > own->end->begin) return std::string(property);
        if (adding && !range->content && !emptyBag(*range, searched)) return std::string(property);
    }
    return std::nullopt;
}

}  // namespace

bool same(std::string_view a, std::string_view b) {
    return a == b || platform::Unicode::nfc(a) == platform::Unicode::nfc(b);
}

bool isOurs(std::string_view keyword) {
    return keyword.size() > root.size() && keyword.starts_with(root) && keyword[root.size()] == '|';
}

const std::map<std::string, std::string, std::less<>>& namespaces() {
    static const std::map<std::string, std::string, std::less<>> table = {
        {"dc", "http://purl.org/dc/elements/1.1/"},
        {"lr", "http://ns.adobe.com/lightroom/1.0/"},
    };
    return table;
}

std::string_view leaf(std::string_view keyword) {
    const std::size_t bar = keyword.rfind('|');
    return bar == std::string_view::npos ? keyword : keyword.substr(bar + 1);
}

std::optional<BagRange> bagRange(std::string_view property, std::string_view original) {
    std::string storage;
    const std::string_view text = SidecarMarks::withoutComments(original, storage);
    // The first shortest run from a "<property>" start tag to the next "</property>" end tag, then
    // inside it from just after a "<rdf:Bag>" to just before the next "</rdf:Bag>", each tag with
    // any blanks before its ">": what the patterns <p\s*>[\s\S]*?</p\s*> and
    // (?<=<rdf:Bag\s*>)[\s\S]*?(?=</rdf:Bag\s*>) find, found by plain searches. A regular-expression
    // engine retries the lazy run from every start tag, which takes minutes on a damaged sidecar
    // full of unclosed tags; when the first start tag has no end tag after it, no later one has.
    const auto start = SidecarPatch::findPlainTag(text, std::string(1, '<').append(property), 0);
    if (!start) return std::nullopt;
    const auto end = SidecarPatch::findPlainTag(text, std::string("</").append(property), start->end);
    if (!end) return std::nullopt;
    BagRange range{{start->begin, end->end}, std::nullopt};

    // The look-behind may see the text before the element, as the pattern's may.
    std::optional<std::size_t> contentStart;
    if (followsBagOpen(text, start->begin))
        contentStart = start->begin;
    else if (const auto bag = SidecarPatch::findPlainTag(text, bagOpen, start->begin, range.element.end))
        contentStart = bag->end;
    if (contentStart) {
        if (const auto close = SidecarPatch::findPlainTag(text, bagClose, *contentStart, range.element.end))
            range.content = Range{*contentStart, close->begin};
    }
    return range;
}

std::vector<std::string> bagItems(std::string_view property, std::string_view text) {
    std::vector<std::string> items;
    const auto range = bagRange(property, text);
    if (!range || !range->content) return items;
    std::string storage;
    const std::string_view searched = SidecarMarks::withoutComments(text, storage);
    for (const auto& match : itemPattern().searchAll(searched, range->content->begin, range->content->end))
        items.push_back(platform::XmlText::decodeEntities(match.group(text, 1)));
    return items;
}

std::optional<std::string> current(std::string_view text) {
    for (std::string& item : bagItems(hierarchical, text))
        if (isOurs(item)) return std::move(item);
    return std::nullopt;
}

std::optional<Range> descriptionEnd(std::string_view original, std::size_t tagEnd) {
    std::string storage;
    const std::string_view text = SidecarMarks::withoutComments(original, storage);
    static const platform::Regex tags(SidecarPatch::descriptionTags);
    int depth = 1;
    for (const auto& match : tags.searchAll(text, tagEnd)) {
        if (text[match.whole.begin + 1] == '/') {
            if (--depth == 0) return match.whole;
        } else {
            const auto end = SidecarPatch::startTagEnd(text, match.whole.begin);
            if (!(end && text[*end] == '/')) ++depth;
        }
    }
    return std::nullopt;
}

bool addItem(std::string_view item, std::string_view property, std::string& text) {
    const std::string itemText = "<rdf:li>" + SidecarPatch::escape(item) + "</rdf:li>";
    const auto range = bagRange(property, text);
    if (!range) {
        addProperty(itemText, property, text);
        return true;
    }
    std::string storage;
    const std::string_view searched = SidecarMarks::withoutComments(text, storage);
    if (range->content) {
        const auto bagEnd = SidecarPatch::findPlainTag(searched, bagClose, range->content->end, range->element.end);
        if (!bagEnd) return false;
        const std::size_t close = bagEnd->begin;
        const std::size_t start = lineStart(text, close);
        const std::string_view before = std::string_view(text).substr(start, close - start);
        // A bag laid out one item per line gets the new item on a line of its own, one space deeper
        // than the bag's end tag; a bag written on one line gets it in line.
        if (onlyBlanks(before))
            text.insert(start, std::string(before) + " " + itemText + std::string(SidecarPatch::lineBreak(text, start)));
        else
            text.insert(close, itemText);
        return true;
    }
    const auto bag = emptyBag(*range, searched);
    if (!bag) return false;
    text.replace(bag->begin, bag->size(), "<rdf:Bag>" + itemText + "</rdf:Bag>");
    return true;
}

void removeItem(std::string_view item, std::string_view property, std::string& text) {
    const auto range = bagRange(property, text);
    if (!range || !range->content) return;
    bool removed = false;
    std::string storage;
    const std::string_view searched = SidecarMarks::withoutComments(text, storage);
    for (const auto& match : itemPattern().searchAll(searched, range->content->begin, range->content->end)) {
        if (!same(platform::XmlText::decodeEntities(match.group(text, 1)), item)) continue;
        const Range line = SidecarPatch::wholeLines(text, match.whole);
        text.erase(line.begin, line.size());
        removed = true;
        break;
    }
    if (!removed) return;
    const auto after = bagRange(property, text);
    if (!after) return;
    // A comment left in the bag keeps the property, so no comment is ever removed with it.
    if (std::string_view(text).substr(after->element.begin, after->element.size()).find("<rdf:li") ==
        std::string_view::npos) {
        const Range line = SidecarPatch::wholeLines(text, after->element);
        text.erase(line.begin, line.size());
    }
}

std::optional<std::string> apply(const std::optional<std::string>& keyword, platform::TimePoint date,
                                 const std::optional<std::string>& original, std::string* blocked) {
    std::string text = original ? *original : std::string(SidecarPatch::packetTemplate);
    if (!SidecarPatch::firstDescription(text)) return std::nullopt;

    std::vector<std::string> old;
    for (std::string& item : bagItems(hierarchical, text))
        if (isOurs(item)) old.push_back(std::move(item));
    const bool unchanged = keyword ? old.size() == 1 && same(old.front(), *keyword) : old.empty();
    if (unchanged && (!keyword || contains(bagItems(flat, text), leaf(*keyword)))) return text;

    // Both lists change together or not at all: a keyword in one list only reads differently in
    // each catalogue, and a lone last level would pass for the photo's own keyword.
    if (const auto refused = unwritable(keyword.has_value(), text)) {
        if (blocked) *blocked = *refused;
        return text;
    }

    for (const std::string& previous : old) {
        if (keyword && same(previous, *keyword)) continue;
        removeItem(previous, hierarchical, text);
        if (keyword && same(leaf(previous), leaf(*keyword))) continue;
        // Another keyword (of any origin) with the same last level still needs it in dc:subject.
        const auto remaining = bagItems(hierarchical, text);
        const bool shared = std::any_of(remaining.begin(), remaining.end(),
                                        [&](const std::string& i) { return same(leaf(i), leaf(previous)); });
        if (!shared) removeItem(std::string(leaf(previous)), flat, text);
    }

    if (keyword) {
        if (!contains(bagItems(hierarchical, text), *keyword)) addItem(*keyword, hierarchical, text);
        const std::string last(leaf(*keyword));
        if (!contains(bagItems(flat, text), last)) addItem(last, flat, text);
    }
    // What was written must read back: otherwise the next write would find the lists elsewhere.
    const std::optional<std::string> now = current(text);
    if (keyword ? !(now && same(*now, *keyword) && contains(bagItems(flat, text), leaf(*keyword))) : now.has_value()) {
        if (blocked) *blocked = std::string(keyword && now && same(*now, *keyword) ? flat : hierarchical);
        return original ? *original : std::string(SidecarPatch::packetTemplate);
    }

    SidecarPatch::setProperty("xmp:MetadataDate", SidecarPatch::formatDate(date), text);
    return text;
}

}  // namespace corvane::SidecarKeywords
