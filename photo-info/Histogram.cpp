// SPDX-License-Identifier: LicenseRef-Proprietary
#include "photo-info/Histogram.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvane {
namespace {

// At most this many image pixels per side of a sample pixel are averaged: enough to smooth a
// reduction, and it bounds the work for an image of any size.
constexpr int maxTapsPerSide = 4;

// Builds the histogram from a reduced sample of the image. spans splits each axis into as many
// contiguous ranges as the sample has pixels, taps picks at most four evenly spaced positions in
// each range, and make averages the image pixels at those positions into one sample pixel before
// counting its red, green, blue and luma. Clip shares are counts over the number of sample pixels.
struct Span {
    int begin = 0;
    int end = 0;
};

std::vector<Span> spans(int source, int target) {
    std::vector<Span> out(static_cast<std::size_t>(target));
    for (int i = 0; i < target; ++i) {
        // Integer division covers 0..source without gaps, e.g. 10 pixels into 4 spans gives [0,2),
        // [2,5), [5,7), [7,10); an end equal to its begin is pushed one further so no span is
        // empty.
        const auto begin = static_cast<int>(static_cast<std::int64_t>(i) * source / target);
        auto end = static_cast<int>(static_cast<std::int64_t>(i + 1) * source / target);
        out[static_cast<std::size_t>(i)] = {begin, std::max(end, begin + 1)};
    }
    return out;
}

// Up to maxTapsPerSide positions spread evenly over a span.
int taps(const Span& span, int (&at)[maxTapsPerSide]) {
    const int length = span.end - span.begin;
    const int count = std::min(length, maxTapsPerSide);
    // Each tap sits at the middle of one of count equal parts: a span of length 10 gives offsets
    // 1, 3, 6 and 8.
    for (int k = 0; k < count; ++k) at[k] = span.begin + static_cast<int>((2 * k + 1) * static_cast<std::int64_t>(length) / (2 * count));
    return count;
}

}  // namespace

std::optional<Histogram> Histogram::make(const platform::Image& image, int largestSide) {
    const int longSide = image.longSide();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0 || largestSide <= 0) return std::nullopt;
    // The scale never exceeds 1, so a 6000 by 4000 image at side 256 samples 256 by 171 pixels,
    // and a smaller image keeps its size.
    const double scale = std::min(1.0, static_cast<double>(largestSide) / longSide);
    const int w = std::max(1, static_cast<int>(std::round(image.width() * scale)));
    const int h = std::max(1, static_cast<int>(std::round(image.height() * scale)));
    const std::vector<Span> columns = spans(image.width(), w);
    const std::vector<Span> rows = spans(image.height(), h);

    Histogram histogram;
    std::int64_t highlights = 0, shadows = 0;
    for (const Span& row : rows) {
        int ys[maxTapsPerSide];
        const int ny = taps(row, ys);
        for (const Span& column : columns) {
            int xs[maxTapsPerSide];
            const int nx = taps(column, xs);
            unsigned sum[3] = {0, 0, 0};  // red, green, blue
            for (int j = 0; j < ny; ++j) {
                const std::uint8_t* line = image.row(ys[j]);
                for (int i = 0; i < nx; ++i) {
                    const std::uint8_t* p = line + static_cast<std::size_t>(xs[i]) * 4;
                    // An opaque image ignores the alpha byte; bytes run blue, green, red, alpha,
                    // so p[2] is red.
                    const unsigned alpha = image.opaque() ? 255u : p[3];
                    if (alpha == 255) {
                        sum[0] += p[2];
                        sum[1] += p[1];
                        sum[2] += p[0];
                    } else if (alpha > 0) {
                        // Undoes premultiplication with rounding, e.g. 64 at alpha 128 gives 128;
                        // fully transparent pixels add nothing yet still count in n, pulling the
                        // average toward black.
                        sum[0] += std::min(255u, (p[2] * 255u + alpha / 2) / alpha);
                        sum[1] += std::min(255u, (p[1] * 255u + alpha / 2) / alpha);
                        sum[2] += std::min(255u, (p[0] * 255u + alpha / 2) / alpha);
                    }
                }
            }
            const unsigned n = static_cast<unsigned>(nx * ny);
            const unsigned r = (sum[0] + n / 2) / n, g = (sum[1] + n / 2) / n, b = (sum[2] + n / 2) / n;
            ++histogram.red[r];
            ++histogram.green[g];
            ++histogram.blue[b];
            const double y = 0.7152 * g + 0.2126 * r + 0.0722 * b;
            // The weights sum to 1, so the cap only guards rounding at the top.
            const auto luma = std::min<long>(255, std::lround(y));
            ++histogram.luma[static_cast<std::size_t>(luma)];
            if (luma >= 254)
                ++highlights;
            else if (luma <= 1)
                ++shadows;
        }
    }
    const double total = static_cast<double>(w) * h;
    histogram.clippedHighlights = static_cast<double>(highlights) / total;
    histogram.clippedShadows = static_cast<double>(shadows) / total;
    return histogram;
}

}  // namespace corvane
