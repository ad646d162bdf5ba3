// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/PreviewCache.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace corvane {

// A preview costing more than the whole budget returns before anything changes, so an older
// preview stored under the same key stays.
void PreviewCache::insert(const DecodedPreview& preview, const PreviewKey& key) {
    const std::int64_t cost = preview.byteCost();
    if (cost > budgetBytes_) return;
    std::lock_guard guard(lock_);
    // Removing the old entry first keeps used_ and recency_ from counting it twice.
    remove(key);
    ++tick_;
    entries_[key] = Entry{preview, tick_};
    recency_.emplace(tick_, key);
    levels_[key.url].insert(key.level);
    used_ += cost;
    // The new entry holds the newest tick, so it is evicted last. Since its cost is within the
    // budget, it survives once the older entries are gone.
    evict(budgetBytes_);
}

std::optional<DecodedPreview> PreviewCache::preview(const PreviewKey& key) {
    std::lock_guard guard(lock_);
    return lookup(key);
}

std::optional<DecodedPreview> PreviewCache::best(const std::string& url, PreviewLevel limit) {
    std::optional<PreviewLevel> level;
    {
        std::lock_guard guard(lock_);
        const auto found = levels_.find(url);
        if (found == levels_.end()) return std::nullopt;
        // The levels are ordered: the last one not above the limit is the highest.
        const auto above = found->second.upper_bound(limit);
        if (above == found->second.begin()) return std::nullopt;
        level = *std::prev(above);
    }
    // The entry may be evicted between the two steps; each step keeps the cache consistent.
    std::lock_guard guard(lock_);
    // Returns none when the entry was evicted between the two locks.
    return lookup(PreviewKey{url, *level});
}

bool PreviewCache::forgetChanged(const std::string& url, const std::optional<FileStamp>& now) {
    std::lock_guard guard(lock_);
    const auto found = levels_.find(url);
    if (found == levels_.end()) return false;
    std::vector<PreviewLevel> stale;
    for (const PreviewLevel level : found->second)
        if (entries_.at(PreviewKey{url, level}).preview.stamp != now) stale.push_back(level);
    for (const PreviewLevel level : stale) remove(PreviewKey{url, level});
    return !stale.empty();
}

void PreviewCache::trim(std::int64_t bytes) {
    std::lock_guard guard(lock_);
    // A negative value is clamped to 0, which empties the cache.
    evict(std::max<std::int64_t>(0, bytes));
}

std::int64_t PreviewCache::usedBytes() const {
    std::lock_guard guard(lock_);
    return used_;
}

std::size_t PreviewCache::count() const {
    std::lock_guard guard(lock_);
    return entries_.size();
}

std::int64_t PreviewCache::viewerBudget(std::uint64_t physicalMemory) {
    constexpr std::uint64_t limit = std::uint64_t{32} << 30;
    // 16 GiB gives 4 GiB. Exactly 32 GiB, or more, gives 8 GiB.
    return physicalMemory < limit ? static_cast<std::int64_t>(physicalMemory / 4) : std::int64_t{8} << 30;
}

std::optional<DecodedPreview> PreviewCache::lookup(const PreviewKey& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    // The node is re-keyed and reinserted rather than copied. Ticks only grow, so the new key
    // cannot collide.
    auto node = recency_.extract(found->second.tick);
    found->second.tick = ++tick_;
    node.key() = tick_;
    recency_.insert(std::move(node));
    return found->second.preview;
}

void PreviewCache::remove(const PreviewKey& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return;
    // Subtracts the stored preview's cost, the same amount insert added.
    used_ -= found->second.preview.byteCost();
    recency_.erase(found->second.tick);
    entries_.erase(found);
    const auto levels = levels_.find(key.url);
    if (levels != levels_.end()) {
        levels->second.erase(key.level);
        if (levels->second.empty()) levels_.erase(levels);
    }
}

void PreviewCache::evict(std::int64_t limit) {
    while (used_ > limit && !recency_.empty()) {
        // The key is copied because remove erases the recency node it lives in.
        const PreviewKey oldest = recency_.begin()->second;
        remove(oldest);
    }
}

}  // namespace corvane
