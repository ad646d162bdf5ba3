// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/browsing/PhotoOrder.h"
#include "CullCore/Marks.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace corvane {

struct CameraBodies;
struct PhotoDetails;
class SearchIndex;

// The order of a tab's photos. The files of one shot (a RAW and the JPEG, HEIC, TIFF or PNG written
// beside it under the same name) form one group that moves as a whole, RAW first, sorted on the
// leading photo's details; capture times are corrected by each body's clock offset so that the
// photos of several cameras interleave as they were really taken. Runs on the main thread on every
// rearrangement: it reads details only from memory, never from files.
namespace PhotoSorter {

using Value = std::variant<double, std::string>;

struct Group {
    std::vector<std::size_t> members;  // positions in the given list, the leading photo first
    std::optional<Value> primary;      // the value sorted on; none when the group has none for the key
    std::optional<double> time;        // corrected capture time in seconds since 1970

    bool operator==(const Group&) const = default;
};

// Details of a photo already in memory, or nullptr.
using DetailsLookup = std::function<const PhotoDetails*(const std::string& path)>;
using MarksReader = std::function<Marks(const std::string& path)>;

// Lower-case extensions that never lead a group: jpg, jpeg, heic, heif, tif, tiff, png.
const std::set<std::string>& nonPrimaryExtensions();

// Every position 0...count-1 once, in the new order.
std::vector<std::size_t> sort(const std::vector<std::string>& photos, const PhotoOrder& order, const MarksReader& marks,
                              const CameraBodies& bodies, const DetailsLookup& details);
std::vector<std::size_t> sort(const std::vector<std::string>& photos, const PhotoOrder& order, const MarksReader& marks,
                              const CameraBodies& bodies, const SearchIndex& index);

// The strict order of two groups: missing values last in both directions; texts by the file
// browser's comparison, numbers by value, in the tab's direction; ties by corrected capture time
// (always ascending, missing last); then by the leading photo's position.
bool precedes(const Group& a, const Group& b, const PhotoOrder& order);

}  // namespace PhotoSorter
}  // namespace corvane
