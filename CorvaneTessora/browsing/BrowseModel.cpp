// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/browsing/BrowseModel.h"

#include "photo-info/PhotoSearch.h"

namespace corvane {

// Like every setter here, this returns early on an equal value, so the signal fires only on a real
// change.
void BrowseModel::setFilter(const CullFilter& filter) {
    if (filter == filter_) return;
    filter_ = filter;
    emit filterChanged();
}

void BrowseModel::setFilterOn(bool on) {
    if (on == filterOn_) return;
    filterOn_ = on;
    emit filterChanged();
}

void BrowseModel::setQuery(const std::string& query) {
    if (query == query_) return;
    query_ = query;
    emit queryChanged();
}

void BrowseModel::setCriteria(const PhotoCriteria& criteria) {
    if (criteria == criteria_) return;
    criteria_ = criteria;
    emit criteriaChanged();
}

void BrowseModel::setNames(const std::vector<std::string>& names) {
    if (names == names_) return;
    names_ = names;
    emit namesChanged();
}

// The counter rises and the signal fires on every call, even when nothing else changed, so
// repeated requests stay distinguishable.
void BrowseModel::requestFind() {
    ++findRequests_;
    emit findRequested();
}

void BrowseModel::requestQuickSearch() {
    ++quickSearchRequests_;
    emit quickSearchRequested();
}

void BrowseModel::requestPhotos() { emit photosRequested(); }

std::optional<CullFilter> BrowseModel::activeFilter() const {
    // A filter that is off and one that is on but empty both yield none, so callers test a single
    // value.
    if (!filterOn_ || filter_.isEmpty()) return std::nullopt;
    return filter_;
}

void BrowseModel::clearFilter() {
    // Each setter emits only if its value differed, so clearing state that is already clear emits
    // nothing.
    setFilter(CullFilter{});
    setFilterOn(true);
    setQuery({});
    setCriteria(PhotoCriteria{});
    setNames({});
}

bool BrowseModel::isNarrowing() const {
    // A query from which PhotoSearch::words takes no word does not count as narrowing.
    return activeFilter().has_value() || !PhotoSearch::words(query_).empty() || !criteria_.isEmpty() ||
           !names_.empty();
}

}  // namespace corvane
