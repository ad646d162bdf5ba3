// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/DiaryReplay.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace corvane {

// Finds or adds the photo for a path. The slot table is a power of two from 1024 up, so `hash &
// mask` picks a slot, and it is rebuilt from the stored hashes once photos fill half of it: with
// 512 photos in 1024 slots it grows to 2048 before the next lookup. Linear probing stops at the
// first free slot, where a new photo goes, and the returned reference lasts only until the next
// insertion grows `photos_`.
DiaryReplay::Photo& DiaryReplay::photo(std::string_view path, std::size_t hash) {
    if (slots_.empty() || photos_.size() * 2 >= slots_.size()) {
        // Grown at half full, so a probe stays short.
        slots_.assign(std::max<std::size_t>(1024, slots_.size() * 2), 0);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = 0; i < photos_.size(); ++i) {
            std::size_t slot = hashes_[i] & mask;
            while (slots_[slot]) slot = (slot + 1) & mask;
            slots_[slot] = static_cast<std::uint32_t>(i + 1);
        }
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    for (; slots_[slot]; slot = (slot + 1) & mask) {
        const std::size_t i = slots_[slot] - 1;
        // The stored hash is compared first, so most collisions are settled without comparing the
        // paths.
        if (hashes_[i] == hash && photos_[i].path == path) return photos_[i];
    }
    slots_[slot] = static_cast<std::uint32_t>(photos_.size() + 1);
    hashes_.push_back(hash);
    photos_.emplace_back().path = path;
    return photos_.back();
}

void DiaryReplay::add(const DiaryEntry& entry) {
    // Lines wait in a batch of 16, and the copy assignment reuses the waiting entry's strings.
    Waiting& waiting = waiting_[waitingCount_++];
    waiting.entry = entry;  // reuses the waiting entry's storage
    waiting.hash = std::hash<std::string_view>()(entry.path);
    // A prefetch is only a hint, so a slot table that grows before the batch folds does no harm.
    if (!slots_.empty()) __builtin_prefetch(&slots_[waiting.hash & (slots_.size() - 1)]);
    if (waitingCount_ == waiting_.size()) finish();
}

void DiaryReplay::finish() {
    // The count is reset before folding, so the batch is empty afterwards; the folds run in
    // arrival order, which keeps the last line of a path winning.
    const std::size_t count = waitingCount_;
    waitingCount_ = 0;
    if (!slots_.empty()) {
        // Fetch ahead what each lookup will read, so that the batch waits for memory once.
        const std::size_t mask = slots_.size() - 1;
        std::array<std::uint32_t, std::tuple_size_v<decltype(waiting_)>> first{};
        for (std::size_t k = 0; k < count; ++k) {
            first[k] = slots_[waiting_[k].hash & mask];
            if (first[k]) {
                __builtin_prefetch(&photos_[first[k] - 1]);
                __builtin_prefetch(&hashes_[first[k] - 1]);
            }
        }
        for (std::size_t k = 0; k < count; ++k)
            if (first[k]) __builtin_prefetch(photos_[first[k] - 1].path.data());
    }
    for (std::size_t k = 0; k < count; ++k) fold(waiting_[k].entry, waiting_[k].hash);
}

// Both sides are flushed first so that no waiting line is lost; an empty receiver simply takes the
// later replay whole.
void DiaryReplay::absorb(DiaryReplay&& later) {
    finish();
    later.finish();
    if (photos_.empty()) {
        *this = std::move(later);
        return;
    }
    for (std::size_t i = 0; i < later.photos_.size(); ++i) {
        Photo& from = later.photos_[i];
        Photo& into = photo(from.path, later.hashes_[i]);
        // Only a marks or forgotten state in the later replay overrides; a photo the later part
        // only viewed keeps its earlier marks, so earlier stars 3 with a later viewed line still
        // gives stars 3.
        into.viewed = into.viewed || from.viewed;
        if (from.marked) {
            into.marked = true;
            into.forgotten = false;
            into.marks = from.marks;
            into.identity = from.identity;
        } else if (from.forgotten) {
            into.marked = false;
            into.forgotten = true;
            into.marks = Marks::empty();
            into.identity.reset();
        }
    }
}

// A viewed line touches only the viewed bit, so it never undoes marks.
void DiaryReplay::fold(const DiaryEntry& entry, std::size_t hash) {
    Photo& photo = this->photo(entry.path, hash);
    if (entry.kind == DiaryEntry::Kind::viewed) {
        photo.viewed = true;
        return;
    }
    if (entry.kind == DiaryEntry::Kind::forgotten) {
        photo.marked = false;
        photo.forgotten = true;
        photo.marks = Marks::empty();
        photo.identity.reset();
        return;
    }
    photo.marked = true;  // the last line of a path wins
    photo.forgotten = false;
    photo.marks = entry.marks.value_or(Marks::empty());
    // A marks line without marks counts as empty marks, and an identity is kept only while the
    // flag is reject.
    photo.identity = photo.marks.flag == Flag::reject ? entry.identity : std::nullopt;
}

}  // namespace corvane
