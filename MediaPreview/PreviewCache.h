// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "MediaPreview/DecodedPreview.h"
#include "MediaPreview/FileStamp.h"
#include "MediaPreview/PreviewKey.h"
#include "MediaPreview/PreviewLevel.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace corvane {

// Decoded previews kept in memory, so that stepping back to a photo or scrolling the grid back
// shows it at once: a least-recently-used store bounded by a byte budget that counts 4 bytes per
// pixel. Besides the exact lookup it answers with the best preview of a photo not above a level,
// so a caller can show the best it already holds. Every operation may be called from any thread;
// the lock is held for map work only, never while an image is decoded.
class PreviewCache {
public:
    explicit PreviewCache(std::int64_t budgetBytes) : budgetBytes_(budgetBytes) {}
    PreviewCache(const PreviewCache&) = delete;
    PreviewCache& operator=(const PreviewCache&) = delete;

    // Stores the preview under the key, replacing what was there, then evicts the least recently
    // used previews down to the budget. A preview larger than the whole budget is not stored (and
    // nothing is evicted for it).
    void insert(const DecodedPreview& preview, const PreviewKey& key);
    // The stored preview; a hit counts as a use.
    std::optional<DecodedPreview> preview(const PreviewKey& key);
    // The stored preview of the photo with the highest level not above `limit`; a hit counts as a use.
    std::optional<DecodedPreview> best(const std::string& url, PreviewLevel limit);
    // Drops every preview of the photo that was read from another version of its file than the one
    // stamped `now` (what the file looks like at this moment; none when it is gone). True when one
    // was dropped: the photo is to be read again.
    bool forgetChanged(const std::string& url, const std::optional<FileStamp>& now);
    // Evicts until at most max(0, bytes) remain.
    void trim(std::int64_t bytes);

    std::int64_t usedBytes() const;
    std::int64_t budgetBytes() const { return budgetBytes_; }
    std::size_t count() const;

    // The viewer's budget for a machine with `physicalMemory` bytes: a quarter of it below 32 GiB,
    // else 8 GiB.
    static std::int64_t viewerBudget(std::uint64_t physicalMemory);

private:
    struct Entry {
        DecodedPreview preview;
        std::uint64_t tick = 0;
    };

    // Lock held.
    std::optional<DecodedPreview> lookup(const PreviewKey& key);
    void remove(const PreviewKey& key);
    void evict(std::int64_t limit);

    const std::int64_t budgetBytes_;
    mutable std::mutex lock_;
    std::unordered_map<PreviewKey, Entry> entries_;
    // For each photo, the levels it has in `entries_`; a photo with none left is removed.
    std::unordered_map<std::string, std::set<PreviewLevel>> levels_;
    // The keys by the tick of their last use: eviction takes the oldest first. Ticks are unique.
    std::map<std::uint64_t, PreviewKey> recency_;
    std::int64_t used_ = 0;
    std::uint64_t tick_ = 0;
};

}  // namespace corvane
