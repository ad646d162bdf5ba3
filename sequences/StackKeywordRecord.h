// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// What the stack keywords of one photo folder look like in its sidecars, as the program last sent
// them: the keyword of each photo file, and the lowest number a new stack of each kind may take.
// Kept so that a stack keeps its number across syncs and the program can take back exactly the
// keywords it wrote.
struct StackKeywordRecord {
    std::map<std::string, std::string> written;  // photo path → keyword last sent to its sidecar
    std::map<std::string, std::int64_t> next;    // kind ("hdr", "panorama") → lowest free number
    // photo path → the keyword its sidecar carried before the current one, or before it lost it:
    // a stack that comes back (an undone split or merge) takes its keyword back from here.
    std::map<std::string, std::string> previous;

    bool operator==(const StackKeywordRecord&) const = default;

    // {"next": {...}, "previous": {...}, "written": {...}}: compact JSON, "previous" only when it
    // holds anything.
    std::string encoded() const;
    // Nothing unless the text is a JSON object with both keys, "written" mapping texts to texts and
    // "next" texts to integers; "previous", when present, maps texts to texts too.
    static std::optional<StackKeywordRecord> decode(std::string_view text);
};

}  // namespace corvane
