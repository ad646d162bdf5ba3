// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane::platform::IccProfile {

// The profile's name: the text of its description tag ("sRGB IEC61966-2.1", "Display P3"), from a
// version 2 text description or a version 4 multi-localized text (English preferred), trimmed.
// Nothing for bytes that are not a profile or have no readable description. Never reads past `bytes`.
std::optional<std::string> description(std::string_view bytes);

}  // namespace corvane::platform::IccProfile
