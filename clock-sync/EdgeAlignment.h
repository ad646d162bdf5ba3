// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "clock-sync/GrayImage.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

// Whether two small photos show the same geometry, and how one is displaced against the other, by
// correlating their edge maps.
namespace corvane::EdgeAlignment {

// The best displacement between two maps, as fractions of the map's width and height: pixel (x, y)
// of the first map lines up with pixel (x − dx × width, y − dy × height) of the second. `score` is
// the correlation reached there (0...1), `zero` the correlation without displacement.
struct Shift {
    double dx = 0;
    double dy = 0;
    double score = 0;
    double zero = 0;
    friend bool operator==(const Shift&, const Shift&) = default;
};

// Counts the correlations that shift searches evaluate, to measure their cost. A trace installed
// on a thread (`Trace::Scope`) receives the counts of every shift search run there.
struct Trace {
    std::atomic<std::int64_t> correlations{0};

    static Trace* current();
    class Scope {
    public:
        explicit Scope(Trace* trace);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Trace* previous_;
    };
};

// The scales the overlap search tries, in this order.
inline const std::vector<double> overlapScales = {0.67, 0.8, 1.0, 1.25, 1.5};

// Gradient magnitudes of the interior pixels (central differences), blurred twice with the box
// blur; the border stays 0. A map of width or height 2 or less is all zeros.
GrayImage edgeMap(const GrayImage& image);

// Each pixel the mean of its 3 × 3 neighbourhood clipped to the image.
GrayImage boxBlur(const GrayImage& image);

// The best displacement of `b` against `a` (both edge maps, at least 16 × 16 and of equal size);
// nothing otherwise or when the calling task is cancelled.
std::optional<Shift> shift(const GrayImage& a, const GrayImage& b);
// `shift` of the two grey images' edge maps.
std::optional<Shift> shiftOfImages(const GrayImage& a, const GrayImage& b);

// How well the two edge maps line up, 0...1: the best correlation over the scales and over
// displacements up to a third of `a`'s sides.
double overlap(const GrayImage& a, const GrayImage& b, const std::vector<double>& scales);
// `overlap` of the two grey images' edge maps.
double overlapOfImages(const GrayImage& a, const GrayImage& b, const std::vector<double>& scales);

}  // namespace corvane::EdgeAlignment
