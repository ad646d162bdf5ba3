// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/SidecarMarks.h"

#include "platform/Regex.h"
#include "platform/XmlText.h"
#include "sidecars/LabelProfile.h"
#include "sidecars/SidecarPatch.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace corvane::SidecarMarks {
// Copies the text only when it holds a comment, so positions always match the original. For
// example, in "a<!--x-->b" the "<" at 1 stays, bytes 2 to 8 become 0x01, and "a" and "b" keep
// their places.
std::string_view withoutComments(std::string_view text, std::string& storage) {
    constexpr std::string_view open = "<!--", close = "-->";
    std::size_t start = text.find(open);
    if (start == std::string_view::npos) return text;
    storage.assign(text);
    while (start != std::string_view::npos) {
        // The search for "-->" starts after the whole "<!--", so in "<!-->" the dashes of the
        // opening never close it.
        const std::size_t closing = text.find(close, start + open.size());
        const std::size_t end = closing == std::string_view::npos ? text.size() : closing + close.size();
        std::fill(storage.begin() + static_cast<std::ptrdiff_t>(start + 1), storage.begin() + static_cast<std::ptrdiff_t>(end), '\x01');
        // Searching the original from the comment's end means a "<!--" inside a comment opens
        // nothing new.
        start = text.find(open, end);
    }
    return storage;
}

std::optional<std::string> property(std::string_view name, std::string_view text) {
    // Only where readers take properties from: the descriptions' start tags and their content. The
    // same words in an element's text, in another tag or in a nested resource are no mark.
    const std::vector<SidecarPatch::Occurrence> found = SidecarPatch::occurrences(SidecarPatch::boundName(name, text), text);
    // Three passes in quote order rank double-quoted attributes first, then single-quoted ones,
    // then element text (quote 0). Occurrences without a readable value are skipped in every pass.
    for (const char form : {'"', '\'', '\0'})
        for (const SidecarPatch::Occurrence& occurrence : found)
            if (occurrence.value && occurrence.quote == form)
                return platform::XmlText::decodeEntities(text.substr(occurrence.value->begin, occurrence.value->size()));
    return std::nullopt;
}

std::optional<std::int64_t> integer(std::string_view value) {
    std::string_view digits = platform::Unicode::trimBlanks(value);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // A lone sign, such as "-", is no number.
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    // Parse with the sign attached, so that the most negative number still fits.
    std::string signedDigits(negative ? 1 : 0, '-');
    signedDigits.append(digits);
    std::int64_t number = 0;
    // from_chars reports a value out of range, such as 20 digits, and that gives nothing rather
    // than a wrapped value.
    const auto [end, error] = std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), number);
    if (error != std::errc() || end != signedDigits.data() + signedDigits.size()) return std::nullopt;
    return number;
}

std::optional<std::string> label(std::string_view bytes) {
    if (!platform::Unicode::isValidUtf8(bytes)) return std::nullopt;
    return property("xmp:Label", bytes);
}

std::optional<Marks> read(std::string_view bytes) {
    // Invalid UTF-8 gives no marks before any property is searched.
    if (!platform::Unicode::isValidUtf8(bytes)) return std::nullopt;
    return fromProperties([&](std::string_view name) { return property(name, bytes); });
}

std::optional<Marks> fromProperties(const std::function<std::optional<std::string>(std::string_view name)>& value) {
    const auto ratingText = value("xmp:Rating");
    const auto rating = ratingText ? integer(*ratingText) : std::nullopt;
    const auto labelText = value("xmp:Label");
    const auto colorWord = value("photoshop:LabelColor");
    const auto pickText = value("xmpDM:pick");
    const auto pick = pickText ? integer(*pickText) : std::nullopt;
    // A rating or pick that is present but not a whole number counts as absent here, so a sidecar
    // holding only "xmp:Rating=abc" gives no marks.
    if (!rating && !labelText && !colorWord && !pick) return std::nullopt;

    Marks marks;
    // Out-of-range ratings are clamped: 7 gives 5 stars, and -1 gives 0 stars.
    marks.stars = rating ? std::clamp<std::int64_t>(*rating, 0, 5) : 0;
    // The colour word is language-neutral, so it wins; a catalogue's label name is the fallback.
    if (colorWord) marks.color = fromRaw<LabelColor>(platform::Unicode::lowercase(*colorWord));
    // The label name is consulted only when the colour word is missing or yields no colour.
    if (!marks.color && labelText) marks.color = LabelProfiles::labelColor(*labelText);
    const std::int64_t pickValue = pick.value_or(0);
    // Any other pick value, such as 0 or 2, leaves the flag unchanged.
    if (pickValue == -1) marks.flag = Flag::reject;
    if (pickValue == 1) marks.flag = Flag::pick;
    // Some catalogues mark a reject as the rating -1.
    if (rating.value_or(0) == -1) marks.flag = Flag::reject;
    return marks;
}

}  // namespace corvane::SidecarMarks
