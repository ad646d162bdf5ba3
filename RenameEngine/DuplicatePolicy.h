// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/RenameJson.h"
#include "platform/RawValue.h"

#include <optional>
#include <string_view>

namespace corvane {

// What a preview does with new names that collide with each other or with files on disk.
enum class DuplicatePolicy {
    markError,  // report colliding names as errors
    addSuffix,  // move colliding twin groups to "-2", "-3", … after the base name
};

std::string_view toRaw(DuplicatePolicy policy);
template <>
std::optional<DuplicatePolicy> fromRaw<DuplicatePolicy>(std::string_view raw);

namespace RenameJson {
// The raw text; any other text (other letter case included) fails to read.
Value encode(DuplicatePolicy policy);
DuplicatePolicy readDuplicatePolicy(const Value& value, const CodingPath& path);
}  // namespace RenameJson

}  // namespace corvane
