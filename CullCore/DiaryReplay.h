// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/DiaryEntry.h"
#include "CullCore/FileIdentity.h"
#include "CullCore/Marks.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The diary folded line by line, in file order: for each photo it names, whether it was viewed
// and its last marks line (the last line wins). Filled on any thread; what the replay applies.
class DiaryReplay {
public:
    struct Photo {
        std::string path;
        bool viewed = false;
        bool marked = false;                   // has a marks line (after its last forgotten line)
        bool forgotten = false;                // a forgotten line came after its last marks line
        Marks marks;                           // of its last marks line
        std::optional<FileIdentity> identity;  // of that line, when it is a reject carrying one
        bool operator==(const Photo&) const = default;
    };

    // Folds one line in; a few lines may wait in a small batch until the next ones or `finish`.
    void add(const DiaryEntry& entry);
    // Folds the lines still waiting.
    void finish();
    // Folds in a replay of the lines that come after every line of this one: its photos follow in
    // its order, a photo marked there takes its last marks line, one forgotten there forgets its
    // marks, and viewed stays viewed.
    void absorb(DiaryReplay&& later);
    // The photos in the order the diary first names them, every line added folded in.
    std::vector<Photo>& photos() {
        finish();
        return photos_;
    }

private:
    struct Waiting {
        DiaryEntry entry;
        std::size_t hash = 0;
    };
    Photo& photo(std::string_view path, std::size_t hash);
    void fold(const DiaryEntry& entry, std::size_t hash);

    // A million lines name a few thousand photos in no particular order, so every line's
    // lookup would wait for memory: an open-addressed index of small slots (photo position + 1,
    // 0 free) beside each photo's hash, and lines folded in batches whose slots, photos and
    // paths are fetched ahead, all at once.
    std::vector<Photo> photos_;
    std::vector<std::size_t> hashes_;
    std::vector<std::uint32_t> slots_;
    std::array<Waiting, 16> waiting_;
    std::size_t waitingCount_ = 0;
};

}  // namespace corvane
