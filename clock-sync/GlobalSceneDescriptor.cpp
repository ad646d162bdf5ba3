// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/SceneDescriptor.h"

#include "platform/ImageOps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>

namespace corvane {

namespace {

// Working size of the long and short side.
constexpr int longSide = 128, shortSide = 96;
constexpr int grid = 4, orientations = 8;
constexpr int layoutW = 8, layoutH = 6;
constexpr int chromaW = 4, chromaH = 3;

// Weights of the parts in the concatenation, and the scale of the distance (calibrated).
// Weights of the parts in the concatenation, and the one scale of the distance, calibrated on the
// scene samples (real panoramas, brackets, one scene shot twice, the eight places of one walk)
// and on copies of them changed as a second camera would change them: the largest same-moment
// distance and the smallest distance between different places then sit on either side of 0.6.
constexpr float fineWeight = 1.0f, coarseWeight = 1.0f, layoutWeight = 0.5f, chromaWeight = 0.3f, globalWeight = 1.0f, hueWeight = 0.5f;
constexpr float distanceScale = 0.88f;
// Equalisation: no grey level takes more than this many times its even share of the range.
constexpr float clipFactor = 2.0f;
// The side views: this share of the width (height) at the left and right (top and bottom).
constexpr double sideShare = 0.55;

struct Plane {
    int width = 0, height = 0;
    std::vector<float> v;
    float& at(int x, int y) { return v[static_cast<std::size_t>(y) * width + x]; }
    float at(int x, int y) const { return v[static_cast<std::size_t>(y) * width + x]; }
};

// The central part of the image with an aspect of at most 4:3 (or 3:4): two cameras framing one
// scene at 3:2 and 4:3 then see about the same field.
platform::Image centralPart(const platform::Image& image) {
    const int w = image.width(), h = image.height();
    int cw = w, ch = h;
    if (w * 3 > h * 4) cw = std::max(1, (h * 4 + 1) / 3);
    if (h * 3 > w * 4) ch = std::max(1, (w * 4 + 1) / 3);
    if (cw == w && ch == h) return image;
    platform::Image out = platform::Image::allocate(cw, ch, image.opaque());
    if (out.isNull()) return out;
    const int x0 = (w - cw) / 2, y0 = (h - ch) / 2;
    for (int y = 0; y < ch; ++y) std::memcpy(out.row(y), image.row(y0 + y) + 4 * x0, static_cast<std::size_t>(cw) * 4);
    return out;
}

// Luminance replaced by its rank among the image's pixels (0...1): any exposure or tone curve
// that keeps the order of grey levels gives the same plane.
Plane equalised(const Plane& luma) {
    constexpr int bins = 256;
    std::array<float, bins> histogram{};
    auto binOf = [](float y) { return std::clamp(static_cast<int>(y), 0, bins - 1); };
    for (const float y : luma.v) histogram[static_cast<std::size_t>(binOf(y))] += 1;
    const float total = static_cast<float>(luma.v.size());
    // A flat area (a clear sky) would have its noise stretched over the whole range: each grey
    // level may take only so much of the range, the rest is spread evenly.
    {
        const float limit = clipFactor * total / bins;
        float excess = 0;
        for (float& h : histogram) {
            if (h > limit) {
                excess += h - limit;
                h = limit;
            }
        }
        for (float& h : histogram) h += excess / bins;
    }
    std::array<float, bins> level{};
    float below = 0;
    for (int b = 0; b < bins; ++b) {
        level[static_cast<std::size_t>(b)] = (below + 0.5f * histogram[static_cast<std::size_t>(b)]) / total;
        below += histogram[static_cast<std::size_t>(b)];
    }
    Plane out = luma;
    for (float& y : out.v) {
        // Between the two neighbouring levels, so that a smooth ramp stays smooth.
        const float f = std::clamp(y - 0.5f, 0.0f, bins - 1.0f);
        const int b0 = static_cast<int>(f);
        const int b1 = std::min(b0 + 1, bins - 1);
        const float t = f - static_cast<float>(b0);
        y = level[static_cast<std::size_t>(b0)] * (1 - t) + level[static_cast<std::size_t>(b1)] * t;
    }
    return out;
}

Plane halved(const Plane& p) {
    Plane out{p.width / 2, p.height / 2, {}};
    out.v.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            out.at(x, y) = 0.25f * (p.at(2 * x, 2 * y) + p.at(2 * x + 1, 2 * y) + p.at(2 * x, 2 * y + 1) + p.at(2 * x + 1, 2 * y + 1));
        }
    }
    return out;
}

void normalise(float* values, std::size_t count, float floor = 1e-6f) {
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += static_cast<double>(values[i]) * values[i];
    const float norm = static_cast<float>(std::sqrt(sum));
    const float inverse = 1.0f / std::max(norm, floor);
    for (std::size_t i = 0; i < count; ++i) values[i] *= inverse;
}

// The unsigned orientation of a gradient, 0...π, to about 10⁻⁵ (a polynomial arctangent: the
// library's is the larger part of a print's time).
float orientationOf(float gx, float gy) {
    if (gy < 0) {
        gx = -gx;
        gy = -gy;
    }
    const float ax = std::fabs(gx);
    const float a = std::min(ax, gy) / std::max(ax, gy);
    const float s = a * a;
    float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
    if (gy > ax) r = 1.57079637f - r;
    if (gx < 0) r = 3.14159274f - r;
    return r;
}

// Orientation histograms of one plane on the grid, each pixel's gradient shared between the two
// nearest orientations and the four nearest cells; written to `out` (grid × grid × orientations).
void orientationHistograms(const Plane& p, float* out) {
    constexpr int cells = grid * grid * orientations;
    std::fill(out, out + cells, 0.0f);
    const float cellW = static_cast<float>(p.width) / grid, cellH = static_cast<float>(p.height) / grid;
    constexpr float binsPerRadian = orientations / 3.14159265358979f;
    for (int y = 1; y < p.height - 1; ++y) {
        const float fy = (static_cast<float>(y) + 0.5f) / cellH - 0.5f;
        const int y0 = static_cast<int>(std::floor(fy));
        const float wy1 = fy - static_cast<float>(y0), wy0 = 1 - wy1;
        for (int x = 1; x < p.width - 1; ++x) {
            const float gx = p.at(x + 1, y) - p.at(x - 1, y);
            const float gy = p.at(x, y + 1) - p.at(x, y - 1);
            const float magnitude = std::sqrt(gx * gx + gy * gy);
            if (magnitude <= 0) continue;
            const float angle = orientationOf(gx, gy);
            const float fb = angle * binsPerRadian - 0.5f;
            const int b0 = static_cast<int>(std::floor(fb));
            const float wb1 = fb - static_cast<float>(b0), wb0 = 1 - wb1;
            const int bin0 = (b0 + orientations) % orientations, bin1 = (b0 + 1 + orientations) % orientations;
            const float fx = (static_cast<float>(x) + 0.5f) / cellW - 0.5f;
            const int x0 = static_cast<int>(std::floor(fx));
            const float wx1 = fx - static_cast<float>(x0), wx0 = 1 - wx1;
            for (int dy = 0; dy < 2; ++dy) {
                const int cy = y0 + dy;
                if (cy < 0 || cy >= grid) continue;
                const float wy = dy ? wy1 : wy0;
                for (int dx = 0; dx < 2; ++dx) {
                    const int cx = x0 + dx;
                    if (cx < 0 || cx >= grid) continue;
                    const float w = magnitude * wy * (dx ? wx1 : wx0);
                    float* cell = out + (cy * grid + cx) * orientations;
                    cell[bin0] += w * wb0;
                    cell[bin1] += w * wb1;
                }
            }
        }
    }
    // Each cell against its own contrast, softened by the image's mean contrast so that a flat
    // cell (sky, a wall) does not blow its noise up to full weight.
    std::array<float, grid * grid> norms{};
    float mean = 0;
    for (int c = 0; c < grid * grid; ++c) {
        float sum = 0;
        for (int b = 0; b < orientations; ++b) sum += out[c * orientations + b] * out[c * orientations + b];
        norms[static_cast<std::size_t>(c)] = std::sqrt(sum);
        mean += norms[static_cast<std::size_t>(c)] / (grid * grid);
    }
    for (int c = 0; c < grid * grid; ++c) {
        const float inverse = 1.0f / (norms[static_cast<std::size_t>(c)] + 0.25f * mean + 1e-6f);
        for (int b = 0; b < orientations; ++b) out[c * orientations + b] *= inverse;
    }
    normalise(out, cells);
}

// Means of the plane over a w × h grid of cells.
void cellMeans(const Plane& p, int w, int h, float* out) {
    for (int cy = 0; cy < h; ++cy) {
        const int ya = cy * p.height / h, yb = (cy + 1) * p.height / h;
        for (int cx = 0; cx < w; ++cx) {
            const int xa = cx * p.width / w, xb = (cx + 1) * p.width / w;
            double sum = 0;
            for (int y = ya; y < yb; ++y) {
                for (int x = xa; x < xb; ++x) sum += p.at(x, y);
            }
            out[cy * w + cx] = static_cast<float>(sum / std::max(1, (yb - ya) * (xb - xa)));
        }
    }
}

// One view of the image (its central 4:3 part, or a zoomed centre of it) written to `out`.
bool describe(const platform::Image& part, float* out) {
    const bool portrait = part.height() > part.width();
    const int w = portrait ? shortSide : longSide, h = portrait ? longSide : shortSide;
    const platform::Image small = platform::ImageOps::resized(part, w, h);
    if (small.isNull()) return false;

    Plane luma{w, h, std::vector<float>(static_cast<std::size_t>(w) * h)};
    Plane red = luma, green = luma, blue = luma;
    double sumR = 0, sumG = 0, sumB = 0;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = small.row(y);
        for (int x = 0; x < w; ++x) {
            const float b = row[4 * x], g = row[4 * x + 1], r = row[4 * x + 2];
            luma.at(x, y) = 0.299f * r + 0.587f * g + 0.114f * b;
            red.at(x, y) = r;
            green.at(x, y) = g;
            blue.at(x, y) = b;
            sumR += r;
            sumG += g;
            sumB += b;
        }
    }

    const Plane fine = equalised(luma);
    constexpr int cells = grid * grid * orientations;
    orientationHistograms(fine, out);
    const Plane coarse = halved(fine);
    orientationHistograms(coarse, out + cells);
    float* layout = out + 2 * cells;
    cellMeans(fine, layoutW, layoutH, layout);
    const float layoutMean = std::accumulate(layout, layout + layoutW * layoutH, 0.0f) / (layoutW * layoutH);
    for (int i = 0; i < layoutW * layoutH; ++i) layout[i] -= layoutMean;
    normalise(layout, layoutW * layoutH);

    // Grey world: each channel divided by its mean, then log ratios against green.
    const double pixels = static_cast<double>(w) * h;
    const float meanR = static_cast<float>(sumR / pixels) + 1, meanG = static_cast<float>(sumG / pixels) + 1,
                meanB = static_cast<float>(sumB / pixels) + 1;
    float* hues = layout + layoutW * layoutH + 2 * chromaW * chromaH + orientations;
    std::fill(hues, hues + 16, 0.0f);
    for (std::size_t i = 0; i < luma.v.size(); ++i) {
        // Dark pixels carry mostly noise in their colour: their votes count by their brightness.
        // Bins of the log ratios at −0.3, 0 and 0.3, told by the ratios themselves.
        const float g = (green.v[i] + 1) / meanG;
        const float rg = (red.v[i] + 1) / meanR / g, bg = (blue.v[i] + 1) / meanB / g;
        const int hr = (rg >= 0.740818f) + (rg >= 1.0f) + (rg >= 1.349859f);
        const int hb = (bg >= 0.740818f) + (bg >= 1.0f) + (bg >= 1.349859f);
        hues[hr * 4 + hb] += luma.v[i];
    }
    for (int i = 0; i < 16; ++i) hues[i] = std::sqrt(hues[i]);
    normalise(hues, 16);
    // Chroma of each cell from its summed channels, which a few noisy dark pixels cannot swing.
    float* chroma = layout + layoutW * layoutH;
    std::vector<float> cellR(chromaW * chromaH), cellG(chromaW * chromaH), cellB(chromaW * chromaH);
    cellMeans(red, chromaW, chromaH, cellR.data());
    cellMeans(green, chromaW, chromaH, cellG.data());
    cellMeans(blue, chromaW, chromaH, cellB.data());
    for (int c = 0; c < chromaW * chromaH; ++c) {
        const float g = (cellG[c] + 1) / meanG;
        chroma[c] = std::log((cellR[c] + 1) / meanR / g);
        chroma[chromaW * chromaH + c] = std::log((cellB[c] + 1) / meanB / g);
    }
    float* global = chroma + 2 * chromaW * chromaH;
    std::fill(global, global + orientations, 0.0f);
    for (int c = 0; c < grid * grid; ++c)
        for (int b = 0; b < orientations; ++b) global[b] += out[c * orientations + b];
    normalise(global, orientations);

    for (int i = 0; i < cells; ++i) out[i] *= fineWeight;
    for (int i = cells; i < 2 * cells; ++i) out[i] *= coarseWeight;
    for (int i = 0; i < layoutW * layoutH; ++i) layout[i] *= layoutWeight;
    for (int i = 0; i < 2 * chromaW * chromaH; ++i) chroma[i] *= chromaWeight;
    for (int i = 0; i < orientations; ++i) global[i] *= globalWeight;
    for (int i = 0; i < 16; ++i) hues[i] *= hueWeight;
    return true;
}

constexpr int views_ = 6;
constexpr std::size_t viewLength = GlobalSceneDescriptor::length / views_;

float squaredDistance(const float* pa, const float* pb) {
    // Eight running sums let the additions overlap.
    float sums[8] = {};
    static_assert(viewLength % 8 == 0);
    for (std::size_t i = 0; i < viewLength; i += 8) {
        for (int k = 0; k < 8; ++k) {
            const float d = pa[i + k] - pb[i + k];
            sums[k] += d * d;
        }
    }
    float total = 0;
    for (const float s : sums) total += s;
    return total;
}

}  // namespace

namespace {

platform::Image cut(const platform::Image& image, double x, double y, double w, double h) {
    const int cw = std::max(16, static_cast<int>(w * image.width())), ch = std::max(16, static_cast<int>(h * image.height()));
    const int x0 = std::clamp(static_cast<int>(std::lround(x * image.width())), 0, image.width() - cw);
    const int y0 = std::clamp(static_cast<int>(std::lround(y * image.height())), 0, image.height() - ch);
    platform::Image out = platform::Image::allocate(cw, ch, image.opaque());
    if (out.isNull()) return out;
    for (int row = 0; row < ch; ++row) std::memcpy(out.row(row), image.row(y0 + row) + 4 * x0, static_cast<std::size_t>(cw) * 4);
    return out;
}

}  // namespace

std::optional<ScenePrint> GlobalSceneDescriptor::print(const platform::Image& image) const {
    if (image.isNull() || image.width() < 16 || image.height() < 16) return std::nullopt;
    const platform::Image part = centralPart(image);
    if (part.isNull()) return std::nullopt;
    ScenePrint result;
    result.values.assign(length, 0.0f);
    const platform::Image views[views_] = {part,
                                           cut(part, 0.1, 0.1, 0.8, 0.8),
                                           cut(part, 0, 0, sideShare, 1),
                                           cut(part, 1 - sideShare, 0, sideShare, 1),
                                           cut(part, 0, 0, 1, sideShare),
                                           cut(part, 0, 1 - sideShare, 1, sideShare)};
    for (int v = 0; v < views_; ++v) {
        if (views[v].isNull() || !describe(views[v], result.values.data() + v * viewLength)) return std::nullopt;
    }
    return result;
}

std::optional<float> GlobalSceneDescriptor::distance(const ScenePrint& a, const ScenePrint& b) const {
    if (a.values.size() != length || b.values.size() != length) return std::nullopt;
    const float* pa = a.values.data();
    const float* pb = b.values.data();
    auto view = [](const float* p, int v) { return p + v * viewLength; };
    float best = squaredDistance(pa, pb);
    // One camera may frame the moment tighter than the other.
    best = std::min({best, squaredDistance(view(pa, 1), pb), squaredDistance(pa, view(pb, 1))});
    // Or further to one side: the right part of one against the left part of the other, and so on.
    best = std::min({best, squaredDistance(view(pa, 3), view(pb, 2)), squaredDistance(view(pa, 2), view(pb, 3)),
                     squaredDistance(view(pa, 5), view(pb, 4)), squaredDistance(view(pa, 4), view(pb, 5))});
    return distanceScale * std::sqrt(best);
}

}  // namespace corvane
