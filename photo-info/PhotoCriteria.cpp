// SPDX-License-Identifier: LicenseRef-Proprietary
#include "photo-info/PhotoCriteria.h"

#include "photo-info/PhotoDetails.h"
#include "platform/Unicode.h"

#include <cmath>

namespace corvane {
namespace {

// Decides whether a photo's details satisfy the advanced search. Text criteria match by substring
// after both sides are folded for case and diacritics, and each range criterion applies only when
// one of its bounds is set. isEmpty tells whether any criterion is active at all.
bool contains(const std::string& haystack, const std::string& needle) {
    using platform::Unicode::foldCaseAndDiacritics;
    return foldCaseAndDiacritics(haystack).find(foldCaseAndDiacritics(needle)) != std::string::npos;
}

}  // namespace

bool PhotoCriteria::isEmpty() const {
    return platform::Unicode::trimBlanks(camera).empty() && platform::Unicode::trimBlanks(lens).empty() && !from && !to &&
           !isoMin && !isoMax && !focalMin && !focalMax;
}

bool PhotoCriteria::matches(const PhotoDetails* details) const {
    // With no active criterion every photo passes, even one whose details are missing.
    if (isEmpty()) return true;
    if (!details) return false;
    if (const std::string wanted(platform::Unicode::trimBlanks(camera)); !wanted.empty()) {
        std::string haystack = details->make.value_or("");
        // Make and model are joined with one space, so a search spanning both can match.
        if (details->model) haystack += (haystack.empty() ? "" : " ") + *details->model;
        if (!contains(haystack, wanted)) return false;
    }
    if (const std::string wanted(platform::Unicode::trimBlanks(lens)); !wanted.empty()) {
        if (!contains(details->lens.value_or(""), wanted)) return false;
    }
    if (from || to) {
        if (!details->captureDate) return false;
        if (from && *details->captureDate < *from) return false;
        if (to && *details->captureDate > *to) return false;
    }
    if (isoMin || isoMax) {
        if (!details->iso) return false;
        if (isoMin && *details->iso < *isoMin) return false;
        if (isoMax && *details->iso > *isoMax) return false;
    }
    if (focalMin || focalMax) {
        // A non-finite focal length counts as absent.
        if (!details->focalLength || !std::isfinite(*details->focalLength)) return false;
        if (focalMin && *details->focalLength < *focalMin) return false;
        if (focalMax && *details->focalLength > *focalMax) return false;
    }
    return true;
}

}  // namespace corvane
