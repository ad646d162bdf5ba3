// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/EdgeAlignment.h"

#include "clock-sync/TaskCancellation.h"

#include <cmath>
#include <cstdlib>

namespace corvane::EdgeAlignment {

namespace {

// Each thread has its own installed trace, so counts from searches on different threads never mix;
// Scope swaps this pointer and puts the previous one back.
thread_local Trace* currentTrace = nullptr;

// Running sums of a correlation between sample pairs (a from the first map, b from the second).
struct Sums {
    // n counts the sample pairs; the other sums feed the means, variances and covariance in score.
    double n = 0, a = 0, b = 0, aa = 0, bb = 0, ab = 0;
    void add(double x, double y) {
        n += 1;
        a += x;
        b += y;
        aa += x * x;
        bb += y * y;
        ab += x * y;
    }
    // Pearson's r when there are at least `minimum` samples and both sides vary; 0 otherwise and for r < 0.
    double score(double minimum) const {
        // The n == 0 test also guards the divisions below when `minimum` is 0 or negative.
        if (n < minimum || n == 0) return 0;
        const double meanA = a / n, meanB = b / n;
        const double varA = aa / n - meanA * meanA;
        const double varB = bb / n - meanB * meanB;
        // Variance is computed as mean of squares minus squared mean, so a flat side can come out
        // near zero or slightly negative; such a side yields 0 instead of a division by a tiny
        // root.
        if (varA <= 0.001 || varB <= 0.001) return 0;
        const double r = (ab / n - meanA * meanB) / std::sqrt(varA * varB);
        return r >= 0 ? r : 0;  // also 0 for not a number
    }
};

struct Grid {
    int step = 2;
    double points = 0;  // G
};

Grid gridOf(const GrayImage& map) {
    Grid grid;
    // Narrow maps sample every second pixel; wider ones about 64 columns, e.g. width 256 gives
    // step 4.
    grid.step = map.width < 128 ? 2 : map.width / 64;
    // G serves as the scale for the minimum sample count, e.g. 16 × 16 at step 2 gives 8 × 8 = 64.
    grid.points = static_cast<double>((map.width - 2) / grid.step + 1) * ((map.height - 2) / grid.step + 1);
    return grid;
}

// Correlation of a(x, y) with b(x − dx, y − dy) over the grid points where both exist.
double shiftedScore(const GrayImage& a, const GrayImage& b, int step, int dx, int dy, double minimum) {
    Sums sums;
    // y and y − dy must both lie in 1...height − 2; with dy = 4 and height 20, y runs 5...18 and
    // b's rows 1...14. Only a's sizes are read, so b must be as large, which shift checks.
    const int yEnd = std::min(a.height - 2, a.height - 2 + dy);
    const int xEnd = std::min(a.width - 2, a.width - 2 + dx);
    for (int y = std::max(1, 1 + dy); y <= yEnd; y += step) {
        const float* rowA = &a.pixels[static_cast<std::size_t>(y) * a.width];
        const float* rowB = &b.pixels[static_cast<std::size_t>(y - dy) * b.width];
        for (int x = std::max(1, 1 + dx); x <= xEnd; x += step) sums.add(rowA[x], rowB[x - dx]);
    }
    // A large displacement leaves few overlapping samples; below `minimum` it scores 0 and cannot
    // win on a lucky small overlap.
    return sums.score(minimum);
}

struct Best {
    // Any real score (at least 0) beats −1, so the first displacement tried always becomes the
    // best.
    double score = -1;
    int dxStep = 0;
    int dyStep = 0;
};

// One exhaustive search over displacements up to the reaches; false when cancelled.
bool search(const GrayImage& a, const GrayImage& b, int step, double minimum, int reachX, int reachY, Best& best, std::int64_t& count) {
    if (TaskCancellation::isCancelled()) return false;
    // Reaches are in pixels; displacements are whole grid steps so both maps are sampled on the
    // grid.
    const int xr = reachX / step, yr = reachY / step;
    for (int dyStep = -yr; dyStep <= yr; ++dyStep) {
        for (int dxStep = -xr; dxStep <= xr; ++dxStep) {
            ++count;
            const double s = shiftedScore(a, b, step, dxStep * step, dyStep * step, minimum);
            // Equal scores prefer the smaller displacement, then the one met first.
            if (s > best.score + 1e-9 ||
                (std::fabs(s - best.score) <= 1e-9 && std::abs(dxStep) + std::abs(dyStep) < std::abs(best.dxStep) + std::abs(best.dyStep))) {
                best = {s, dxStep, dyStep};
            }
        }
        if (TaskCancellation::isCancelled()) return false;
    }
    return true;
}

}  // namespace

// Null when no Scope is active on this thread.
Trace* Trace::current() { return currentTrace; }

// Scopes nest: each remembers the trace it replaced and restores it on destruction.
Trace::Scope::Scope(Trace* trace) : previous_(currentTrace) { currentTrace = trace; }

Trace::Scope::~Scope() { currentTrace = previous_; }

GrayImage boxBlur(const GrayImage& image) {
    const int w = image.width, h = image.height;
    std::vector<float> out(image.pixels.size());
    for (int y = 0; y < h; ++y) {
        const int y0 = std::max(0, y - 1), y1 = std::min(h - 1, y + 1);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::max(0, x - 1), x1 = std::min(w - 1, x + 1);
            float sum = 0;
            for (int yy = y0; yy <= y1; ++yy) {
                for (int xx = x0; xx <= x1; ++xx) sum += image.at(xx, yy);
            }
            // Divides by the pixels actually summed: 4 at a corner, 6 on an edge, 9 inside.
            out[static_cast<std::size_t>(y) * w + x] = sum / static_cast<float>((y1 - y0 + 1) * (x1 - x0 + 1));
        }
    }
    return GrayImage(w, h, std::move(out));
}

GrayImage edgeMap(const GrayImage& image) {
    const int w = image.width, h = image.height;
    GrayImage map(w, h, std::vector<float>(image.pixels.size(), 0.0f));
    // Too small for central differences: the map stays all zeros.
    if (w <= 2 || h <= 2) return map;
    for (int y = 1; y <= h - 2; ++y) {
        for (int x = 1; x <= w - 2; ++x) {
            const float gx = image.at(x + 1, y) - image.at(x - 1, y);
            const float gy = image.at(x, y + 1) - image.at(x, y - 1);
            map.pixels[static_cast<std::size_t>(y) * w + x] = std::sqrt(gx * gx + gy * gy);
        }
    }
    // The two blurs widen edges, so slightly misaligned edges still correlate.
    return boxBlur(boxBlur(map));
}

std::optional<Shift> shift(const GrayImage& a, const GrayImage& b) {
    if (a.width < 16 || a.height < 16 || a.width != b.width || a.height != b.height) return std::nullopt;
    if (TaskCancellation::isCancelled()) return std::nullopt;
    const Grid grid = gridOf(a);
    // At least 18 % of the grid points must overlap for a displacement to score.
    const double minimum = 0.18 * grid.points;
    // Starts at 1 for the zero-displacement correlation just below.
    std::int64_t count = 1;
    const double zero = shiftedScore(a, b, grid.step, 0, 0, minimum);
    std::optional<Shift> result;
    // Already aligned: the search is skipped and score equals zero.
    if (zero > 0.85) {
        result = Shift{0, 0, zero, zero};
    } else {
        Best best;
        // A panorama moves mostly along one axis: a long horizontal reach with a short vertical
        // one, then the other way round.
        if (search(a, b, grid.step, minimum, static_cast<int>(0.8 * a.width), static_cast<int>(0.15 * a.height), best, count) &&
            search(a, b, grid.step, minimum, static_cast<int>(0.15 * a.width), static_cast<int>(0.8 * a.height), best, count)) {
            // Back to fractions of the size: dxStep 5 at step 2 on width 64 gives 10 / 64 =
            // 0.15625.
            result = Shift{static_cast<double>(best.dxStep) * grid.step / a.width, static_cast<double>(best.dyStep) * grid.step / a.height,
                           best.score >= 0 ? best.score : 0, zero};
        }
    }
    // Added also when a search was cancelled and no result is returned.
    if (Trace* trace = Trace::current()) trace->correlations += count;
    return result;
}

std::optional<Shift> shiftOfImages(const GrayImage& a, const GrayImage& b) {
    // Checked before building edge maps so unusable input costs no blurring.
    if (a.width < 16 || a.height < 16 || a.width != b.width || a.height != b.height) return std::nullopt;
    if (TaskCancellation::isCancelled()) return std::nullopt;
    return shift(edgeMap(a), edgeMap(b));
}

double overlap(const GrayImage& a, const GrayImage& b, const std::vector<double>& scales) {
    if (scales.empty() || a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0) return 0;
    const Grid grid = gridOf(a);
    const int step = grid.step;
    // Stricter than shift: 30 % of the grid points must land inside b.
    const double minimum = 0.3 * grid.points;
    const int xr = (a.width / 3) / step, yr = (a.height / 3) / step;
    std::vector<int> columns, rows;  // the grid points of a
    for (int x = 1; x <= a.width - 2; x += step) columns.push_back(x);
    for (int y = 1; y <= a.height - 2; y += step) rows.push_back(y);
    // Where each grid column (row) of a lands in b for one scale and displacement; −1 outside b.
    std::vector<int> columnMap(columns.size()), rowMap(rows.size());
    auto mapInto = [](const std::vector<int>& coordinates, int displacement, double scale, int limit, std::vector<int>& out) {
        for (std::size_t i = 0; i < coordinates.size(); ++i) {
            // Truncation maps a coordinate back into b: 41 with displacement 4 at scale 1.25 gives
            // 37 / 1.25 = 29.6, so 29. Only b's interior 1...limit − 2 is kept.
            const int mapped = static_cast<int>(std::trunc((coordinates[i] - displacement) / scale));
            out[i] = mapped > 0 && mapped < limit - 1 ? mapped : -1;
        }
    };
    double best = 0;
    for (const double k : scales) {
        // Converts the scale to b's pixel units; for maps of equal width e equals k.
        const double e = k * a.width / b.width;
        for (int dyStep = -yr; dyStep <= yr; ++dyStep) {
            // Rows depend only on dy, so they are mapped once per row of displacements; columns
            // are remapped for each dx.
            mapInto(rows, dyStep * step, e, b.height, rowMap);
            for (int dxStep = -xr; dxStep <= xr; ++dxStep) {
                mapInto(columns, dxStep * step, e, b.width, columnMap);
                Sums sums;
                for (std::size_t r = 0; r < rows.size(); ++r) {
                    if (rowMap[r] < 0) continue;
                    const float* rowA = &a.pixels[static_cast<std::size_t>(rows[r]) * a.width];
                    const float* rowB = &b.pixels[static_cast<std::size_t>(rowMap[r]) * b.width];
                    for (std::size_t c = 0; c < columns.size(); ++c) {
                        if (columnMap[c] >= 0) sums.add(rowA[columns[c]], rowB[columnMap[c]]);
                    }
                }
                // Starting from 0 and taking the maximum keeps the result in 0...1, and 0 when
                // nothing overlaps enough.
                best = std::max(best, sums.score(minimum));
            }
        }
    }
    return best;
}

double overlapOfImages(const GrayImage& a, const GrayImage& b, const std::vector<double>& scales) {
    // No size check here: overlap accepts maps of different sizes.
    return overlap(edgeMap(a), edgeMap(b), scales);
}

}  // namespace corvane::EdgeAlignment
