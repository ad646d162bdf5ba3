// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Regex.h"

#include <string>

namespace corvane {

// The compiled expression of a pattern an operation carries. A batch runs the same few patterns on
// thousands of names, so each thread keeps its recent ones; the cache is small and bounded because
// the patterns come from users.
platform::Regex userRegex(const std::string& pattern, bool caseInsensitive);

}  // namespace corvane
