// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace corvane {

// The files that are one shot saved in several formats (twins: "IMG_1.ARW" and "img_1.jpg"), grouped
// by their path without extension, ignoring case. Each group maps its primary file (the first that is
// not a JPEG, HEIF, TIFF or PNG; else the group's first file) to the primary followed by the group's
// other files in the given order. A file without a twin maps to itself alone. The camera-clock
// analysis groups twins by the same rule.
std::unordered_map<std::string, std::vector<std::string>> siblingGroups(const std::vector<std::string>& files);

// The extensions (lower case) that never lead a twin group.
bool leadsNoTwinGroup(const std::string& path);

}  // namespace corvane
