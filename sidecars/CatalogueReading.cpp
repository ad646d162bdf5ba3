// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/CatalogueReading.h"

#include "platform/XmpToolkit.h"
#include "sidecars/SidecarKeywords.h"
#include "sidecars/SidecarMarks.h"
#include "sidecars/SidecarPatch.h"

#include <algorithm>
#include <array>

namespace corvane::CatalogueReading {
namespace {

// The properties read, by the names the rest of the sidecar code uses.
constexpr std::array<std::string_view, 6> names = {"xmp:Rating",  "xmp:Label",  "photoshop:LabelColor",
                                                   "xmpDM:pick", "lr:hierarchicalSubject", "dc:subject"};

platform::XmpToolkit::PropertyName byNamespace(std::string_view name) {
    const std::size_t colon = name.find(':');
    const std::string_view prefix = name.substr(0, colon);
    auto known = SidecarPatch::namespaces().find(prefix);
    if (known == SidecarPatch::namespaces().end()) known = SidecarKeywords::namespaces().find(prefix);
    return {known->second, std::string(name.substr(colon + 1))};
}

bool contains(const std::vector<std::string>& items, std::string_view item) {
    return std::any_of(items.begin(), items.end(), [&](const std::string& i) { return SidecarKeywords::same(i, item); });
}

// Whether the reading holds the marks as the patch writes them. A -1 rating of another catalogue
// stays while the photo stays rejected, and reads as 0 stars.
bool holdsMarks(const Reading& reading, const Marks& marks) {
    const Marks read = reading.marks.value_or(Marks::empty());
    return read.color == marks.color && read.flag == marks.flag &&
           (read.stars == marks.stars || (marks.flag == Flag::reject && read.stars == 0));
}

bool holdsKeyword(const Reading& reading, const std::optional<std::string>& keyword) {
    if (!keyword) return std::none_of(reading.hierarchical.begin(), reading.hierarchical.end(), SidecarKeywords::isOurs);
    return contains(reading.hierarchical, *keyword) && contains(reading.flat, SidecarKeywords::leaf(*keyword));
}

}  // namespace

std::optional<Reading> read(std::string_view text) {
    std::vector<platform::XmpToolkit::PropertyName> asked;
    for (const std::string_view name : names) asked.push_back(byNamespace(name));
    const auto values = platform::XmpToolkit::read(text, asked);
    if (!values) return std::nullopt;
    const auto value = [&](std::string_view name) -> const std::vector<std::string>& {
        return (*values)[static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin())];
    };
    Reading reading;
    reading.marks = SidecarMarks::fromProperties([&](std::string_view name) -> std::optional<std::string> {
        const std::vector<std::string>& found = value(name);
        if (found.size() != 1) return std::nullopt;  // absent, or a list where a single value belongs
        return found.front();
    });
    reading.hierarchical = value("lr:hierarchicalSubject");
    reading.flat = value("dc:subject");
    return reading;
}

std::optional<std::string> refusal(std::string_view original, std::string_view patched, const std::optional<Marks>& marks,
                                   const std::optional<std::optional<std::string>>& keyword) {
    // The patched text is read first: it nearly always passes, and then the original needs no reading.
    const auto now = read(patched);
    if (now && (!marks || holdsMarks(*now, *marks)) && (!keyword || holdsKeyword(*now, *keyword))) return std::nullopt;
    if (!read(original)) return std::nullopt;
    if (!now) return "the XMP toolkit refuses it";
    return marks && !holdsMarks(*now, *marks) ? "the XMP toolkit reads other marks in it"
                                              : "the XMP toolkit reads another keyword in it";
}

}  // namespace corvane::CatalogueReading
