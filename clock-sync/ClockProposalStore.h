// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "clock-sync/ClockRecords.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The kept result of each folder's clock analysis: one small JSON file per photo folder (named by
// `folderFileURL`) with the proposals, their evidence as file paths, the bodies ignored in that
// folder and the fingerprint of the file list the proposals came from.
//
// The file is one compact JSON object, "/" escaped as "\/":
//   {"files": fingerprint (absent when none), "proposals": [entry…], "dismissed": [body key…]}
//   entry    {"proposal": {"body", "reference", "estimate"}, "pairs": [[reference path, other path]…]}
//   estimate {"offset", "spread", "precise", "votes", "confirmed", "confidence" 0 low 1 medium 2 high,
//             "alternatives": [seconds…], "evidence": [{"reference", "other", "confirmed"}…]}
// Every key is required except "files"; readers take keys in any order and ignore unknown ones.
// Writing never reports a failure: the record then stays in the caller's memory only.
struct ClockProposalStore {
    struct Entry {
        ClockProposal proposal;
        std::vector<std::vector<std::string>> pairs;  // [reference photo path, other photo path] per evidence pair
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    struct Saved {
        std::optional<std::string> files;  // fingerprint of the analysed file list
        std::vector<Entry> proposals;
        std::vector<std::string> dismissed;  // ascending
        friend bool operator==(const Saved&, const Saved&) = default;
    };

    std::string directory;

    // Replaces the folder's file atomically, creating the directory first; failures are silent.
    void write(const Saved& saved, const std::string& folder) const;
    // The folder's record; the empty record when the file is missing, unreadable or damaged.
    Saved read(const std::string& folder) const;

    // Nothing when the record holds a number JSON cannot write (infinite, not a number).
    static std::optional<std::string> encode(const Saved& saved);
    static std::optional<Saved> decode(std::string_view text);
};

}  // namespace corvane
