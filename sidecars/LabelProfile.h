// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/Marks.h"
#include "platform/RawValue.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The vocabulary in which a colour label is written to xmp:Label: photo catalogues match that word
// against their own label names, which depend on their interface language.
enum class LabelProfile { lightroomEnglish, lightroomItalian };

std::string_view toRaw(LabelProfile profile);
template <>
std::optional<LabelProfile> fromRaw<LabelProfile>(std::string_view raw);

namespace LabelProfiles {

inline constexpr std::array<LabelProfile, 2> allCases = {LabelProfile::lightroomEnglish,
                                                         LabelProfile::lightroomItalian};

// The label name written for a colour: "Red" ... "Purple", or "Rossa" ... "Viola".
std::string_view labelName(LabelColor color, LabelProfile profile);

// The colour of one xmp:Label value in either vocabulary (blanks around it and case ignored; a few
// other common Italian spellings accepted), or nothing.
std::optional<LabelColor> labelColor(std::string_view label);

// The vocabulary that best explains the label values found in a folder's sidecars, or nothing when
// none of them is a label name. Ties go to English; the order of the values does not matter.
std::optional<LabelProfile> guess(const std::vector<std::string>& labels);

}  // namespace LabelProfiles
}  // namespace corvane
