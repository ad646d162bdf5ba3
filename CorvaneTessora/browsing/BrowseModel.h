// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/CullFilter.h"
#include "photo-info/PhotoCriteria.h"

#include <QObject>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// The browse state of the main window, one for all tabs (switching tabs keeps the filter and the
// searches): the mark filter and its switch, the quick search, the advanced-search criteria, the
// pasted name list, and two request counters the menus raise. Main thread only; every setter
// compares before storing and tells its observers only of real changes.
class BrowseModel final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const CullFilter& filter() const { return filter_; }
    bool filterOn() const { return filterOn_; }
    const std::string& query() const { return query_; }
    const PhotoCriteria& criteria() const { return criteria_; }
    const std::vector<std::string>& names() const { return names_; }
    std::int64_t findRequests() const { return findRequests_; }
    std::int64_t quickSearchRequests() const { return quickSearchRequests_; }

    void setFilter(const CullFilter& filter);
    void setFilterOn(bool on);
    void setQuery(const std::string& query);
    void setCriteria(const PhotoCriteria& criteria);
    void setNames(const std::vector<std::string>& names);
    void requestFind();
    void requestQuickSearch();
    // The user's own step from a search field back to the photos (Return or Escape in the field):
    // whoever shows the photos gives them the keyboard. Nothing is stored.
    void requestPhotos();

    // The mark filter while it is on and restricts something, else none.
    std::optional<CullFilter> activeFilter() const;
    // Empties the filter's groups, turns it on, and clears the quick search, criteria and names.
    void clearFilter();
    // Whether anything hides photos: an active filter, a quick-search word, criteria or names.
    bool isNarrowing() const;

signals:
    void filterChanged();
    void queryChanged();
    void criteriaChanged();
    void namesChanged();
    void findRequested();
    void quickSearchRequested();
    void photosRequested();

private:
    CullFilter filter_;
    bool filterOn_ = true;
    std::string query_;
    PhotoCriteria criteria_;
    std::vector<std::string> names_;
    std::int64_t findRequests_ = 0;
    std::int64_t quickSearchRequests_ = 0;
};

}  // namespace corvane
