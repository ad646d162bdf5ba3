// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <string>
#include <string_view>

namespace corvane::platform::XmlText {

// Character data of an XML document with its references replaced: the five named entities and
// numeric references ("&#233;", "&#xE9;"). Anything else that starts with "&" stays as written.
std::string decodeEntities(std::string_view text);

}  // namespace corvane::platform::XmlText
