// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "clock-sync/ClockRecords.h"
#include "photo-info/PhotoDetails.h"
#include "platform/RawValue.h"

#include <QString>

#include <optional>
#include <string>

namespace corvane {

// One camera body among a shown folder's photos: its key, the details of its first counted photo
// and how many photos were counted.
struct ClockBody {
    std::string key;
    PhotoDetails details;
    int count = 0;
    bool operator==(const ClockBody&) const = default;
};

// One line of the Camera Clocks table: a body with its proposal and its stored offset.
struct ClockRow {
    // Who stored the confirmed offset; `velisto`: stored without an origin, by the sibling application.
    enum class Origin { none, manual, proposal, velisto };

    std::string key;
    std::string name;
    int count = 0;
    bool isReference = false;
    std::optional<ClockProposal> proposal;
    std::optional<double> proposed;   // the absolute offset the proposal suggests, whole seconds
    std::optional<double> confirmed;  // the offset stored in the camera-bodies table
    Origin origin = Origin::none;
    std::optional<std::string> referenceName;
    bool operator==(const ClockRow&) const = default;

    static QString title(Origin origin);
    static QString title(ClockConfidence confidence);
};

std::string_view toRaw(ClockRow::Origin origin);
template <>
std::optional<ClockRow::Origin> fromRaw<ClockRow::Origin>(std::string_view raw);

}  // namespace corvane
