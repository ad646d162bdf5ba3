// SPDX-License-Identifier: LicenseRef-Proprietary
// Any text, however damaged, read as a sidecar, checked for well-formedness or patched with marks
// and a keyword: no crash, no sanitizer report, a second pass with the same marks, keyword and date
// changes nothing, a well-formed text stays well-formed, and one the XMP toolkit reads stays one it
// reads, with the marks and keyword written.
#include "platform/Regex.h"
#include "platform/Time.h"
#include "sidecars/CatalogueReading.h"
#include "sidecars/SidecarKeywords.h"
#include "sidecars/SidecarMarks.h"
#include "sidecars/SidecarPatch.h"
#include "sidecars/WellFormedXml.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace corvane;

namespace {

std::size_t count(std::string_view text, std::string_view needle) {
    std::size_t n = 0;
    for (std::size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// The patch edits the first occurrence of a property only (as the rules ask), so a text that names
// a mark property twice may change again on a second pass: the second occurrence moves up.
// The names are counted as the packet spells them (the XMP namespace may be bound to "xap").
bool marksOnce(std::string_view text) {
    for (std::string_view asked : {"xmp:Rating", "xmp:Label", "photoshop:LabelColor", "xmpDM:pick", "xmpDM:good",
                                   "xmp:MetadataDate"}) {
        const std::string name = SidecarPatch::boundName(asked, text);
        if (count(text, name) - count(text, "</" + name) > 1) return false;  // an element names it twice
    }
    return true;
}

// The keyword bags are found by the shortest run from a start tag to the next end tag of the same
// name, and the bag inside by the shortest run between <rdf:Bag> and </rdf:Bag>. When those tags are
// repeated or unbalanced, an end tag added by the first pass can pair with another start tag and
// show the second pass a different bag. The same happens when one keyword property sits inside the
// other's bag, or when the first rdf:Description (where new bags go, and which a property removed
// whole would take with it) starts inside a keyword property.
bool bagsPlain(std::string_view text) {
    const auto description = SidecarPatch::firstDescription(text);
    std::size_t begin[2] = {0, 0};
    std::size_t end[2] = {0, 0};
    int present = 0;
    for (std::string_view name : {"dc:subject", "lr:hierarchicalSubject"}) {
        const std::string open = "<" + std::string(name);
        const std::string close = "</" + std::string(name) + ">";
        if (count(text, open) > 1 || count(text, open) != count(text, close)) return false;
        const std::size_t opened = text.find(open);
        const std::size_t closed = text.find(close);
        if (opened == std::string_view::npos) continue;
        if (opened > closed) return false;
        if (description && opened < description->start && description->start < closed) return false;
        begin[present] = opened;
        end[present++] = closed;
    }
    if (present == 2 && begin[0] < end[1] && begin[1] < end[0]) return false;
    return count(text, "<rdf:Bag") == count(text, "</rdf:Bag>") + count(text, "<rdf:Bag/>");
}

// A quoted value is read up to the next quote of its kind. In a start tag that is not a plain list
// of name="value" attributes (a quote lost or doubled), a value can take in the next attribute's
// name, so the first pass edits or removes across attribute boundaries, and new attributes can land
// inside what a pattern reads as a value: the second pass then reads the text differently.
// Checked in one pass over the text, so that a large input costs linear time.
bool tagsPlain(std::string_view text) {
    const auto nameStart = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    const auto nameChar = [&](char c) {
        return nameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ':' || c == '-';
    };
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const std::size_t n = text.size();
    for (std::size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
        std::size_t j = i + 1;
        if (j >= n || !nameStart(text[j])) continue;
        while (j < n && nameChar(text[j])) ++j;
        for (;;) {
            std::size_t k = j;
            while (k < n && space(text[k])) ++k;
            if (k < n && text[k] == '>') break;
            if (k + 1 < n && text[k] == '/' && text[k + 1] == '>') break;
            if (k == j || k >= n || !nameStart(text[k])) return false;
            while (k < n && nameChar(text[k])) ++k;
            while (k < n && space(text[k])) ++k;
            if (k >= n || text[k] != '=') return false;
            ++k;
            while (k < n && space(text[k])) ++k;
            if (k >= n || (text[k] != '"' && text[k] != '\'')) return false;
            const char quote = text[k];
            const std::size_t close = text.find_first_of(quote == '"' ? "\"<" : "'<", k + 1);
            if (close == std::string_view::npos || text[close] != quote) return false;
            j = close + 1;
        }
        i = j;
    }
    return true;
}

// The keyword bags are found with plain searches; they must find what the shortest-run patterns
// find outside comments. (Short texts only: the patterns themselves take quadratic time on unclosed
// tags. A look-behind must be bounded, so texts with a run of more blanks than it takes are left out.)
void compareBagRanges(std::string_view original) {
    constexpr std::size_t blanksBehind = 64;
    static const platform::Regex bagContent("(?<=<rdf:Bag[ \\t\\r\\n]{0," + std::to_string(blanksBehind) +
                                            R"(}>)[\s\S]*?(?=</rdf:Bag[ \t\r\n]*>))");
    std::size_t run = 0;
    for (const char c : original) {
        run = SidecarPatch::isXmlBlank(c) ? run + 1 : 0;
        if (run > blanksBehind) return;
    }
    std::string storage;
    const std::string_view text = SidecarMarks::withoutComments(original, storage);
    for (std::string_view property : {"dc:subject", "lr:hierarchicalSubject"}) {
        const std::string p = platform::Regex::escape(property);
        const auto element =
            platform::Regex::cached("<" + p + R"([ \t\r\n]*>[\s\S]*?</)" + p + R"([ \t\r\n]*>)").search(text);
        const auto found = SidecarKeywords::bagRange(property, original);
        if (element.has_value() != found.has_value()) std::abort();
        if (!element) continue;
        const auto content = bagContent.search(text, element->whole.begin, element->whole.end);
        if (found->element != element->whole) std::abort();
        if (content.has_value() != found->content.has_value()) std::abort();
        if (content && *found->content != content->whole) std::abort();
    }
}

// Comments are skipped by every search. A removal that joins "<!-" and "-" (or "--" and ">") makes
// a comment delimiter that was not there, and the second pass then skips a different part.
bool sameComments(std::string_view text, std::string_view once) {
    return count(text, "<!--") == count(once, "<!--") && count(text, "-->") == count(once, "-->");
}

// The patch finds tags by their text; XML hides what stands in CDATA sections, processing
// instructions and a document type declaration, so an edit of a "tag" there can break the file. The
// writer checks what it would write and refuses that; everywhere else the edits keep it well-formed.
bool noHiddenMarkup(std::string_view text) {
    if (text.find("<![CDATA[") != std::string_view::npos || text.find("<!DOCTYPE") != std::string_view::npos) return false;
    for (std::size_t at = text.find("<?"); at != std::string_view::npos;) {
        const std::size_t end = text.find("?>", at + 2);
        if (text.substr(at + 2, end == std::string_view::npos ? std::string_view::npos : end - at - 2).find('<') !=
            std::string_view::npos)
            return false;
        if (end == std::string_view::npos) break;
        at = text.find("<?", end + 2);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The whole input is the text, so that real sidecars serve as seeds as they are; its last byte
    // and its length choose the marks and the keyword.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const unsigned choice = size ? data[size - 1] : 0;
    const std::optional<LabelColor> color =
        choice / 6 % 6 == 0 ? std::nullopt : std::optional<LabelColor>(allLabelColors[choice / 6 % 6 - 1]);
    const Marks marks(choice % 6, color, static_cast<Flag>(static_cast<int>(choice / 36 % 3) - 1));
    const LabelProfile profile = choice / 108 % 2 ? LabelProfile::lightroomItalian : LabelProfile::lightroomEnglish;
    static const std::optional<std::string> keywords[] = {std::nullopt, "Corvane|HDR|HDR-0001",
                                                          "Corvane|Pano|PANO-0002", "Corvane|A&B|<\"x'>"};
    const std::optional<std::string>& keyword = keywords[size % 4];
    static const platform::TimePoint date = *platform::Iso8601::parse("2024-05-01T08:00:00Z");

    // The writer patches only well-formed sidecars, and writes only well-formed results.
    const bool wellFormed = WellFormedXml::check(text) && noHiddenMarkup(text);
    const auto keepsWellFormed = [&](const std::optional<std::string>& result) {
        if (wellFormed && result && !WellFormedXml::check(*result)) std::abort();
    };
    (void)SidecarMarks::read(text);
    (void)SidecarMarks::label(text);
    if (size < 4096) compareBagRanges(text);

    const auto holdsMarks = [&](const std::optional<Marks>& found) {
        const Marks read = found.value_or(Marks());
        // A -1 rating of another catalogue stays while the photo stays rejected, and reads as 0 stars.
        return read.color == marks.color && read.flag == marks.flag &&
               (read.stars == marks.stars || (marks.flag == Flag::reject && read.stars == 0));
    };

    // A text the patch refuses (`blocked`) is not written, so only what it accepts must settle.
    const auto marked = [&](const std::string& from) -> std::optional<std::string> {
        std::string blocked;
        auto result = SidecarPatch::apply(marks, profile, date, from, &blocked);
        // What the writer would write reads back as written: it patches only a well-formed sidecar
        // and writes only a well-formed result (and so only UTF-8). On text that is no XML the
        // patch may still leave what readers cannot take, which no file ever receives.
        if (result && blocked.empty() && WellFormedXml::check(from) && WellFormedXml::check(*result) &&
            !holdsMarks(SidecarMarks::read(*result)))
            std::abort();
        if (blocked.empty()) keepsWellFormed(result);
        return blocked.empty() ? result : std::nullopt;
    };
    const auto keyworded = [&](const std::string& from) -> std::optional<std::string> {
        std::string blocked;
        auto result = SidecarKeywords::apply(keyword, date, from, &blocked);
        if (result && blocked.empty() && SidecarKeywords::current(*result) != keyword) std::abort();
        if (blocked.empty()) keepsWellFormed(result);
        return result;
    };
    if (const auto once = marked(text)) {
        const auto twice = marked(*once);
        // What could be patched once can be patched again, to the same text.
        if ((!twice || *twice != *once) && marksOnce(text) && tagsPlain(text) && sameComments(text, *once)) std::abort();
    }
    const bool plain = marksOnce(text) && tagsPlain(text);
    if (const auto once = keyworded(text)) {
        const auto twice = keyworded(*once);
        if ((!twice || *twice != *once) && plain && bagsPlain(text) && sameComments(text, *once)) std::abort();
    }
    // Marks and keyword together, as the writer applies them to one sidecar.
    const auto both = [&](const std::string& from) -> std::optional<std::string> {
        const auto withMarks = marked(from);
        return withMarks ? keyworded(*withMarks) : std::nullopt;
    };
    if (const auto once = both(text)) {
        const auto twice = both(*once);
        if ((!twice || *twice != *once) && plain && bagsPlain(text) && sameComments(text, *once)) std::abort();
    }

    // A sidecar that the XMP toolkit reads, and with it the catalogues built on it, stays one it
    // reads after every patch the writer would make, and reads there what was written: the marks,
    // the keyword, or both, as the writer applies them (the marks first; a keyword list that can't
    // be written leaves the marks alone to be written).
    if (wellFormed && CatalogueReading::read(text)) {
        const auto keepsReading = [&](const std::optional<std::string>& result, bool withMarks, bool withKeyword) {
            if (!result || !WellFormedXml::check(*result)) return;  // the writer writes no such text
            const auto after = CatalogueReading::read(*result);
            if (!after) std::abort();
            if (withMarks && !holdsMarks(after->marks)) std::abort();
            if (!withKeyword) return;
            const auto has = [](const std::vector<std::string>& items, std::string_view item) {
                return std::any_of(items.begin(), items.end(), [&](const std::string& i) { return SidecarKeywords::same(i, item); });
            };
            const bool held = keyword ? has(after->hierarchical, *keyword) && has(after->flat, SidecarKeywords::leaf(*keyword))
                                      : std::none_of(after->hierarchical.begin(), after->hierarchical.end(), SidecarKeywords::isOurs);
            if (!held) std::abort();
        };
        std::string blocked;
        const auto withMarks = SidecarPatch::apply(marks, profile, date, text, &blocked);
        if (blocked.empty()) {
            keepsReading(withMarks, true, false);
            if (withMarks) {
                const auto withBoth = SidecarKeywords::apply(keyword, date, *withMarks, &blocked);
                keepsReading(withBoth, true, blocked.empty());
            }
        }
        blocked.clear();
        const auto withKeyword = SidecarKeywords::apply(keyword, date, text, &blocked);
        if (blocked.empty()) keepsReading(withKeyword, false, true);
    }
    return 0;
}
