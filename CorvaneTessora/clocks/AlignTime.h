// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/browsing/AlignRequest.h"
#include "RenameEngine/CameraBodies.h"
#include "photo-info/PhotoDetails.h"
#include "platform/Time.h"

#include <optional>
#include <string>
#include <variant>

namespace corvane {

// Both photos have a body key, the keys differ ignoring case, and both have a capture time.
bool canAlign(const std::optional<PhotoDetails>& a, const std::optional<PhotoDetails>& b);

// The capture time with its sub-second digits, as seconds since 1970 on the camera's own clock.
double alignSeconds(const PhotoDetails& details);

namespace AlignTime {

// The notice for two photos that cannot be aligned, in the user's language.
std::string problemText();

// The question for two photos (in grid order) with their details, named and timed by the table;
// the problem text when they cannot be aligned.
std::variant<AlignRequest, std::string> request(const std::optional<PhotoDetails>& a, const std::optional<PhotoDetails>& b,
                                                const CameraBodies& table);

}  // namespace AlignTime
}  // namespace corvane
