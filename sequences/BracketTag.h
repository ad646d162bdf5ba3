// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Json.h"

#include <cstdint>
#include <optional>

namespace corvane {

// Which frame of an exposure bracket a photo is, as its camera's maker note records it.
struct BracketTag {
    std::int64_t position = 1;       // counted from 1
    std::optional<int> length;       // the bracket's number of frames, when the camera records it
    // The maker's fields are not proven on real files: such a camera bracket is only probable.
    bool experimental = false;

    bool operator==(const BracketTag&) const = default;

    // {"position", "length" (only when known), "experimental"}.
    platform::Json::Value toJson() const;
    // Nothing when "position" or "experimental" is missing or of the wrong type.
    static std::optional<BracketTag> fromJson(const platform::Json::Value& value);
};

}  // namespace corvane
