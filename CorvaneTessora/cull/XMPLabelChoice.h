// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/RawValue.h"
#include "sidecars/LabelProfile.h"

#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace corvane {

namespace platform { class Settings; }

// The setting "Color label names in XMP": which words colour labels are written with. Stored under
// "xmpLabelNames" by its raw text.
enum class XMPLabelChoice { automatic, lightroomEnglish, lightroomItalian };

inline constexpr std::array<XMPLabelChoice, 3> allXMPLabelChoices = {
    XMPLabelChoice::automatic, XMPLabelChoice::lightroomEnglish, XMPLabelChoice::lightroomItalian};

std::string_view toRaw(XMPLabelChoice choice);
template <>
std::optional<XMPLabelChoice> fromRaw<XMPLabelChoice>(std::string_view raw);  // exactly the three texts

namespace XMPLabelChoices {

inline constexpr const char* settingsKey = "xmpLabelNames";

// "Automatic", "Lightroom in English", "Lightroom in Italian", in the user's language.
QString title(XMPLabelChoice choice);
// The stored choice; automatic when absent or not one of the three texts.
XMPLabelChoice read(const platform::Settings& settings);

}  // namespace XMPLabelChoices
}  // namespace corvane
