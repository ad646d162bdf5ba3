// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/browsing/PhotoSorter.h"

#include "CorvaneTessora/browsing/SearchIndex.h"
#include "CorvaneTessora/browsing/SignedDurationText.h"
#include "RenameEngine/CameraBodies.h"
#include "photo-info/PhotoDetails.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <unordered_map>

namespace corvane::PhotoSorter {
namespace {

// The full path without its last extension.
std::string_view stem(std::string_view path, std::string_view extension) {
    // The extension comes without its dot, hence the extra character removed. "/a/IMG_1.CR3" with
    // "CR3" gives "/a/IMG_1"; an empty extension keeps the whole path.
    return extension.empty() ? path : path.substr(0, path.size() - extension.size() - 1);
}

// Seconds since the epoch as a double, so the fractions and offsets added later keep sub-second
// precision.
double seconds(platform::TimePoint time) { return std::chrono::duration<double>(time.time_since_epoch()).count(); }

// Lookups in the camera-bodies table normalise every stored key: done once per body, not per photo.
class BodyCache {
public:
    explicit BodyCache(const CameraBodies& bodies) : bodies_(bodies) {}

    double offset(const PhotoDetails& d) { return entry(d).offset; }
    const std::optional<std::string>& tag(const PhotoDetails& d) { return entry(d).tag; }

private:
    struct Entry {
        double offset = 0;
        std::optional<std::string> tag;
    };
    // The key holds a presence flag before each value, split by a unit separator. A missing serial
    // ("0") and an empty serial ("1") therefore stay apart.
    const Entry& entry(const PhotoDetails& d) {
        std::string key;
        key += d.cameraSerial ? '1' : '0';
        key += d.cameraSerial.value_or("");
        key += '\x1f';
        key += d.model ? '1' : '0';
        key += d.model.value_or("");
        auto [it, inserted] = cache_.try_emplace(std::move(key));
        // Only on a body's first appearance are the offset and tag looked up. The tag comes from
        // the serial first, then from the model when the serial gives none.
        if (inserted) {
            it->second.offset = bodies_.clockOffset(d.cameraSerial, d.model);
            it->second.tag = d.cameraSerial ? bodies_.tag(*d.cameraSerial) : std::nullopt;
            if (!it->second.tag && d.model) it->second.tag = bodies_.tag(*d.model);
        }
        // References to unordered_map elements survive later insertions and rehashes, so the
        // returned entry stays valid.
        return it->second;
    }
    const CameraBodies& bodies_;
    std::unordered_map<std::string, Entry> cache_;
};

// A group ready for comparing: texts replaced by their rank in the file browser's order, so that
// the sort compares numbers only.
struct Prepared {
    Group group;
    std::optional<double> key;
};

// Groups with a key come first in either direction. Keys are then compared in the chosen
// direction. Ties go to corrected time, always ascending, with timed groups first, and finally to
// the leading photo's input position. Leaders are distinct, so the order is strict.
bool preparedPrecedes(const Prepared& a, const Prepared& b, bool ascending) {
    if (a.key.has_value() != b.key.has_value()) return a.key.has_value();
    if (a.key && *a.key != *b.key) return ascending ? *a.key < *b.key : *a.key > *b.key;
    const auto& ta = a.group.time;
    const auto& tb = b.group.time;
    if (ta.has_value() != tb.has_value()) return ta.has_value();
    if (ta && *ta != *tb) return *ta < *tb;
    return a.group.members.front() < b.group.members.front();
}

}  // namespace

// Lowercase, without the dot. A photo with one of these extensions leads its group only when no
// other member may lead.
const std::set<std::string>& nonPrimaryExtensions() {
    static const std::set<std::string> extensions = {"jpg", "jpeg", "heic", "heif", "tif", "tiff", "png"};
    return extensions;
}

bool precedes(const Group& a, const Group& b, const PhotoOrder& order) {
    // The same shape as preparedPrecedes, but it compares primary values directly. A text against
    // a number never decides and falls through to time.
    if (a.primary.has_value() != b.primary.has_value()) return a.primary.has_value();
    if (a.primary && b.primary) {
        const auto* textA = std::get_if<std::string>(&*a.primary);
        const auto* textB = std::get_if<std::string>(&*b.primary);
        if (textA && textB) {
            const int compared = platform::Unicode::compareNumeric(*textA, *textB);
            if (compared != 0) return order.ascending ? compared < 0 : compared > 0;
        } else if (!textA && !textB) {
            const double x = std::get<double>(*a.primary), y = std::get<double>(*b.primary);
            if (x != y) return order.ascending ? x < y : x > y;
        }
    }
    if (a.time.has_value() != b.time.has_value()) return a.time.has_value();
    if (a.time && *a.time != *b.time) return *a.time < *b.time;
    return a.members.front() < b.members.front();
}

std::vector<std::size_t> sort(const std::vector<std::string>& photos, const PhotoOrder& order, const MarksReader& marks,
                              const CameraBodies& bodies, const DetailsLookup& details) {
    const auto& nonPrimary = nonPrimaryExtensions();

    // 1-2. Groups by path without extension, ignoring case; the first photo that may lead, leads.
    std::vector<Group> groups;
    // Parallel to groups: the extension of each group's current leader.
    std::vector<std::string> leadingExtensions;
    {
        std::unordered_map<std::string, std::size_t> byStem;
        byStem.reserve(photos.size());
        // led[g] tells whether group g's leader may lead. A first-seen JPEG stays leader only
        // until a photo that may lead arrives.
        std::vector<bool> led;
        for (std::size_t i = 0; i < photos.size(); ++i) {
            const std::string extension = platform::Paths::extension(photos[i]);
            const bool mayLead = !nonPrimary.count(platform::Unicode::lowercase(extension));
            // The stem is lowercased, so "a.jpg" then "A.CR3" form one group. The JPEG makes {0}
            // unled; the CR3 moves to the front as {1, 0}; a later "a.dng" is appended as {1, 0,
            // 2}.
            auto [it, inserted] = byStem.try_emplace(platform::Unicode::lowercase(stem(photos[i], extension)), groups.size());
            if (inserted) {
                groups.push_back({{i}, {}, {}});
                leadingExtensions.push_back(extension);
                led.push_back(mayLead);
                continue;
            }
            Group& group = groups[it->second];
            // Only the first photo that may lead takes the lead. Later ones, and every non-primary
            // photo, join at the back.
            if (mayLead && !led[it->second]) {
                group.members.insert(group.members.begin(), i);
                leadingExtensions[it->second] = extension;
                led[it->second] = true;
            } else {
                group.members.push_back(i);
            }
        }
    }

    // 3-5. The group's details, corrected time and value.
    BodyCache cache(bodies);
    std::vector<Prepared> prepared;
    prepared.reserve(groups.size());
    std::map<std::string, double> textRanks;  // filled below for text keys
    std::vector<std::optional<std::string>> texts;
    // Body and file type are text keys; they are ranked below so the sort compares numbers only.
    const bool textKey = order.key == PhotoSortKey::body || order.key == PhotoSortKey::fileType;
    if (textKey) texts.resize(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        Group& group = groups[g];
        const PhotoDetails* d = nullptr;
        // Details come from the first member, leader first, for which the lookup gives any. With
        // no lookup function, no group has details.
        for (const std::size_t member : group.members)
            if ((d = details ? details(photos[member]) : nullptr)) break;
        if (d && d->captureDate)
            group.time = seconds(*d->captureDate) + cache.offset(*d) + subsecondFraction(d->subseconds);
        const std::string& leading = photos[group.members.front()];
        switch (order.key) {
            case PhotoSortKey::captureTime:
                if (group.time) group.primary = *group.time;
                break;
            case PhotoSortKey::name:
                // Ranks groups by the leader's input position, so the name order follows the order
                // the photos were given in.
                group.primary = static_cast<double>(group.members.front());
                break;
            case PhotoSortKey::modified:
                if (d && d->modified) group.primary = seconds(*d->modified);
                break;
            case PhotoSortKey::body:
                if (d) {
                    // The body tag is preferred, then the model. Without either, the group has no
                    // key and sorts after every group with one.
                    if (const auto& tag = cache.tag(*d)) group.primary = *tag;
                    else if (d->model) group.primary = *d->model;
                }
                break;
            case PhotoSortKey::rating:
                // Rating always gives a value. Without a marks reader every group gets 0, and ties
                // fall to time.
                group.primary = static_cast<double>(marks ? marks(leading).stars : 0);
                break;
            case PhotoSortKey::fileType:
                // The leader's extension in upper case, e.g. "cr3" gives "CR3". An empty extension
                // still counts as a value.
                group.primary = platform::Unicode::uppercase(leadingExtensions[g]);
                break;
        }
        if (textKey && group.primary) {
            texts[g] = std::get<std::string>(*group.primary);
            // The map first serves as a set of distinct texts; the ranks are filled in below.
            textRanks.emplace(*texts[g], 0);
        }
        prepared.push_back({std::move(group), std::nullopt});
    }

    // Distinct texts ranked once in the file browser's order; texts that compare the same share a rank.
    if (textKey) {
        std::vector<const std::string*> distinct;
        for (const auto& [text, rank] : textRanks) distinct.push_back(&text);
        // The map is in byte order. Re-sorting by compareNumeric, stably, keeps that byte order
        // among texts that compare equal.
        std::stable_sort(distinct.begin(), distinct.end(), [](const std::string* a, const std::string* b) {
            return platform::Unicode::compareNumeric(*a, *b) < 0;
        });
        double rank = 0;
        for (std::size_t i = 0; i < distinct.size(); ++i) {
            // The rank rises only where neighbours compare different. Sorted t1, t2, t3 with t1
            // equal to t2 give ranks 0, 0, 1.
            if (i > 0 && platform::Unicode::compareNumeric(*distinct[i - 1], *distinct[i]) != 0) ++rank;
            textRanks[*distinct[i]] = rank;
        }
    }
    for (std::size_t g = 0; g < prepared.size(); ++g) {
        if (textKey) {
            // The text was copied into texts before the group was moved into prepared, which is
            // why the rank is read from there.
            if (texts[g]) prepared[g].key = textRanks[*texts[g]];
        } else if (prepared[g].group.primary) {
            prepared[g].key = std::get<double>(*prepared[g].group.primary);
        }
    }

    // 6-7. Sort the groups; flatten, leading photo first.
    std::sort(prepared.begin(), prepared.end(),
              [ascending = order.ascending](const Prepared& a, const Prepared& b) { return preparedPrecedes(a, b, ascending); });
    std::vector<std::size_t> positions;
    positions.reserve(photos.size());
    // Each group's members stay contiguous, leader first. The result is a permutation of the input
    // positions.
    for (const auto& p : prepared) positions.insert(positions.end(), p.group.members.begin(), p.group.members.end());
    return positions;
}

std::vector<std::size_t> sort(const std::vector<std::string>& photos, const PhotoOrder& order, const MarksReader& marks,
                              const CameraBodies& bodies, const SearchIndex& index) {
    // Only the index's cached details are used, so a photo not yet cached sorts as one without
    // details.
    return sort(photos, order, marks, bodies, [&index](const std::string& path) { return index.cachedDetails(path); });
}

}  // namespace corvane::PhotoSorter

