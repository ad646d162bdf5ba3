// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/LabelProfile.h"

#include "platform/Unicode.h"

#include <map>

namespace corvane {

std::string_view toRaw(LabelProfile profile) {
    // Any profile other than Italian gives the English text, and fromRaw reverses this by exact,
    // case-sensitive comparison.
    return profile == LabelProfile::lightroomItalian ? "lightroomItalian" : "lightroomEnglish";
}

template <>
std::optional<LabelProfile> fromRaw<LabelProfile>(std::string_view raw) {
    // Unknown or differently cased text yields nothing.
    for (LabelProfile profile : LabelProfiles::allCases)
        if (toRaw(profile) == raw) return profile;
    return std::nullopt;
}

namespace LabelProfiles {
namespace {

// labelName indexes these by the colour's enum value, and colorIn maps an index to allLabelColors,
// so both arrays must follow that order.
constexpr std::array<std::string_view, 5> english = {"Red", "Yellow", "Green", "Blue", "Purple"};
constexpr std::array<std::string_view, 5> italian = {"Rossa", "Gialla", "Verde", "Blu", "Viola"};

const std::array<std::string_view, 5>& names(LabelProfile profile) {
    return profile == LabelProfile::lightroomItalian ? italian : english;
}

// Accepted when reading, never written.
const std::map<std::string, LabelColor, std::less<>>& aliases() {
    static const std::map<std::string, LabelColor, std::less<>> table = {
        {"rosso", LabelColor::red}, {"giallo", LabelColor::yellow}, {"purple", LabelColor::purple}};
    return table;
}

// Trims, lowercases, then composes, so " ROSSA " becomes "rossa", which matches the lowercased
// table names and the alias keys.
std::string normalize(std::string_view label) {
    return platform::Unicode::nfc(platform::Unicode::lowercase(platform::Unicode::trimBlanks(label)));
}

std::optional<LabelColor> colorIn(const std::string& word, LabelProfile profile) {
    const auto& table = names(profile);
    for (std::size_t i = 0; i < table.size(); ++i)
        if (word == platform::Unicode::lowercase(table[i])) return allLabelColors[i];
    return std::nullopt;
}

}  // namespace

std::string_view labelName(LabelColor color, LabelProfile profile) {
    return names(profile)[static_cast<std::size_t>(color)];
}

std::optional<LabelColor> labelColor(std::string_view label) {
    const std::string word = normalize(label);
    for (LabelProfile profile : allCases)
        if (const auto color = colorIn(word, profile)) return color;
    if (const auto alias = aliases().find(word); alias != aliases().end()) return alias->second;
    return std::nullopt;
}

std::optional<LabelProfile> guess(const std::vector<std::string>& labels) {
    std::map<LabelProfile, int> votes;
    // A label counts once for each vocabulary it fits. For example, "Rossa", "giallo" and "Red"
    // give Italian 2 and English 1.
    for (const std::string& label : labels) {
        const std::string word = normalize(label);
        for (LabelProfile profile : allCases)
            if (colorIn(word, profile)) ++votes[profile];
        // Italian users write the masculine forms too; "purple" is English and votes for nobody.
        if (word != "purple" && aliases().contains(word)) ++votes[LabelProfile::lightroomItalian];
    }
    std::optional<LabelProfile> best;
    // Starting at zero with a strict greater-than, a list holding no label name leaves best empty,
    // and a tie keeps English, which comes first.
    int most = 0;
    // Case order is raw-value text order, so the first profile with the most votes wins ties.
    for (LabelProfile profile : allCases) {
        const auto found = votes.find(profile);
        if (found != votes.end() && found->second > most) {
            best = profile;
            most = found->second;
        }
    }
    return best;
}

}  // namespace LabelProfiles
}  // namespace corvane
