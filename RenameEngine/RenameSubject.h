// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/FileKind.h"
#include "RenameEngine/FileName.h"
#include "RenameEngine/MetadataKey.h"
#include "RenameEngine/MetadataValue.h"
#include "platform/Time.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace corvane {

using RenameMetadata = std::unordered_map<MetadataKey, MetadataValue>;

// One file of a rename batch as the caller describes it: the renaming library never reads files,
// folders or metadata itself. A plain value; texts compare by canonical equivalence with case.
struct RenameSubject {
    FileName name;
    std::string folder;  // the path of the folder that holds the file
    std::optional<platform::TimePoint> captureDate;
    std::optional<std::string> cameraModel;
    std::optional<std::string> bodyTag;
    RenameMetadata metadata;

    FileKind kind() const { return fileKind(name.ext); }
    // `captureDate`, else a date value stored under `date` (a text or number there does not count).
    std::optional<platform::TimePoint> effectiveCaptureDate() const;

    bool operator==(const RenameSubject& other) const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::RenameSubject> {
    std::size_t operator()(const corvane::RenameSubject& subject) const noexcept;
};
