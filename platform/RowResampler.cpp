// SPDX-License-Identifier: LicenseRef-Proprietary
// The streaming row resampler: rows go in as the decoder makes them and come out resized, with
// kernels chosen for the machine at run time (AVX2). AVX-512 kernels were slower here: heavy AVX-512
// arithmetic lowers the core's clock for a while after it, and the decoder whose rows are being
// resampled runs between the calls at that lower clock.
#include "platform/ImageOps.h"
#include "platform/ImageResampling.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace corvane::platform::ImageOps {
using namespace resampling;

namespace {

#if defined(__x86_64__)
// The row resampler's kernels on machines with AVX2, chosen at run time: weights of 6 bits (adding
// up to 64, so flat areas keep their value exactly) multiplied with the pixel bytes by one
// instruction, eight pixels at a time. A decoder's rows come out of it almost as fast as they are
// read.
constexpr int fastWeightBits = 6;

std::vector<int> fastWeights(const Taps& taps, int position);

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// One output row from input rows taken two at a time; `pairs` holds each pair's two weights as the
// low and high byte (an odd last row is paired with itself at weight 0).
__attribute__((target("avx2"))) void verticalRowFast(const std::uint8_t* const* rows, const std::int16_t* pairs, int pairCount,
                                                      std::uint8_t* out, std::size_t bytes) {
    const __m256i round = _mm256_set1_epi16(1 << (15 - fastWeightBits));
    std::size_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        __m256i low = _mm256_setzero_si256(), high = _mm256_setzero_si256();
        for (int p = 0; p < pairCount; ++p) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[2 * p] + i));
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[2 * p + 1] + i));
            const __m256i w = _mm256_set1_epi16(pairs[p]);
            low = _mm256_add_epi16(low, _mm256_maddubs_epi16(_mm256_unpacklo_epi8(a, b), w));
            high = _mm256_add_epi16(high, _mm256_maddubs_epi16(_mm256_unpackhi_epi8(a, b), w));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            _mm256_packus_epi16(_mm256_mulhrs_epi16(low, round), _mm256_mulhrs_epi16(high, round)));
    }
    for (; i < bytes; ++i) {
        int sum = 1 << (fastWeightBits - 1);
        for (int p = 0; p < pairCount; ++p) {
            sum += rows[2 * p][i] * static_cast<std::int8_t>(pairs[p] & 0xFF);
            sum += rows[2 * p + 1][i] * static_cast<std::int8_t>(pairs[p] >> 8);
        }
        out[i] = static_cast<std::uint8_t>(std::clamp(sum >> fastWeightBits, 0, 255));
    }
}

// One output row from an input row whose output pixels each cover at most four input pixels:
// `weights` holds 16 bytes per output pixel, its four taps repeated for the four channels. The input
// row may be read up to 16 bytes past its end.
__attribute__((target("avx2"))) inline __m256i horizontalPair(const std::uint8_t* src, const int* first, const std::uint8_t* weights,
                                                              int a, int b) {
    const __m256i order = _mm256_setr_epi8(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10,
                                           14, 3, 7, 11, 15);
    const __m256i pixels = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + static_cast<std::ptrdiff_t>(first[a]) * 4))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + static_cast<std::ptrdiff_t>(first[b]) * 4)), 1);
    const __m256i w = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + static_cast<std::ptrdiff_t>(a) * 16))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + static_cast<std::ptrdiff_t>(b) * 16)), 1);
    // Per pixel: the channel bytes of the four taps side by side, multiplied and summed by pairs.
    return _mm256_maddubs_epi16(_mm256_shuffle_epi8(pixels, order), w);
}

void horizontalTail(const std::uint8_t* src, std::uint8_t* out, int from, int width, const int* first, const std::uint8_t* weights) {
    for (int x = from; x < width; ++x) {
        const std::uint8_t* p = src + static_cast<std::ptrdiff_t>(first[x]) * 4;
        const std::uint8_t* w = weights + static_cast<std::ptrdiff_t>(x) * 16;
        for (int c = 0; c < 4; ++c) {
            int sum = 1 << (fastWeightBits - 1);
            for (int k = 0; k < 4; ++k) sum += p[k * 4 + c] * static_cast<std::int8_t>(w[k]);
            out[x * 4 + c] = static_cast<std::uint8_t>(std::clamp(sum >> fastWeightBits, 0, 255));
        }
    }
}

__attribute__((target("avx2"))) void horizontalRowFast(const std::uint8_t* src, std::uint8_t* out, int width, const int* first,
                                                        const std::uint8_t* weights) {
    const __m256i round = _mm256_set1_epi16(1 << (15 - fastWeightBits));
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        // Lanes hold pixels x..x+3 and x+4..x+7, so that the packing below keeps them in order.
        const __m256i m0 = horizontalPair(src, first, weights, x, x + 4);
        const __m256i m1 = horizontalPair(src, first, weights, x + 1, x + 5);
        const __m256i m2 = horizontalPair(src, first, weights, x + 2, x + 6);
        const __m256i m3 = horizontalPair(src, first, weights, x + 3, x + 7);
        const __m256i p01 = _mm256_mulhrs_epi16(_mm256_hadd_epi16(m0, m1), round);
        const __m256i p23 = _mm256_mulhrs_epi16(_mm256_hadd_epi16(m2, m3), round);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + static_cast<std::ptrdiff_t>(x) * 4), _mm256_packus_epi16(p01, p23));
    }
    horizontalTail(src, out, x, width, first, weights);
}

}  // namespace

// Named rather than anonymous: the resampler's state holds these tables.
namespace resampling {

// Mild reductions (a DCT-scaled row brought down by a few percent to its exact size): the taps of
// a group of 8 output pixels all lie within 16 input pixels from the group's first tap, so the
// pixels of each tap are picked out of two registers by a permute instead of being loaded one by one. `groups` holds per group its first input pixel, then the tap
// indices (`lanes` per tap, `taps` of them, relative to it); `groupWeights` per group and pair of
// taps two vectors of weight bytes, laid out as the byte unpacking orders the pixels.
struct WindowTable {
    int taps = 0;   // 2 or 4; 0 when the reduction is too strong for it
    int lanes = 0;  // output pixels per group
    std::vector<std::int32_t> groups;        // (1 + lanes * taps) per group
    std::vector<std::uint8_t> groupWeights;  // lanes * 4 * taps per group
};
}  // namespace resampling

namespace {

__attribute__((target("avx2"))) void horizontalRowWindow(const std::uint8_t* src, std::uint8_t* out, int width, const WindowTable& table,
                                                          const int* first, const std::uint8_t* weights) {
    const __m256i round = _mm256_set1_epi16(1 << (15 - fastWeightBits));
    const __m256i seven = _mm256_set1_epi32(7);
    const int pairs = table.taps / 2;
    const std::size_t groupInts = 1 + 8 * static_cast<std::size_t>(table.taps);
    const int groups = width / 8;
    for (int g = 0; g < groups; ++g) {
        const std::int32_t* entry = &table.groups[static_cast<std::size_t>(g) * groupInts];
        const std::uint8_t* p = src + static_cast<std::ptrdiff_t>(entry[0]) * 4;
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        const std::uint8_t* w = &table.groupWeights[static_cast<std::size_t>(g) * 32 * static_cast<std::size_t>(table.taps)];
        __m256i sumLow = _mm256_setzero_si256(), sumHigh = _mm256_setzero_si256();
        for (int pair = 0; pair < pairs; ++pair) {
            __m256i tap[2];
            for (int t = 0; t < 2; ++t) {
                const __m256i index = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(entry + 1 + 8 * (2 * pair + t)));
                tap[t] = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, index), _mm256_permutevar8x32_epi32(high, index),
                                            _mm256_cmpgt_epi32(index, seven));
            }
            const __m256i wLow = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + 64 * pair));
            const __m256i wHigh = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w + 64 * pair + 32));
            sumLow = _mm256_add_epi16(sumLow, _mm256_maddubs_epi16(_mm256_unpacklo_epi8(tap[0], tap[1]), wLow));
            sumHigh = _mm256_add_epi16(sumHigh, _mm256_maddubs_epi16(_mm256_unpackhi_epi8(tap[0], tap[1]), wHigh));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + static_cast<std::ptrdiff_t>(g) * 32),
                            _mm256_packus_epi16(_mm256_mulhrs_epi16(sumLow, round), _mm256_mulhrs_epi16(sumHigh, round)));
    }
    horizontalTail(src, out, groups * 8, width, first, weights);
}

// The window table for a row of `inW` pixels reduced by `taps` in groups of `lanes` output pixels,
// or an empty one (taps 0) when some group reaches beyond twice as many input pixels.
WindowTable makeWindowTable(const Taps& taps, int inW, int lanes) {
    WindowTable table;
    const int most = *std::max_element(taps.count.begin(), taps.count.end());
    if (most > 4) return table;
    const int tapCount = most <= 2 ? 2 : 4;
    const int outW = static_cast<int>(taps.first.size());
    const int groups = outW / lanes;
    const std::size_t groupInts = 1 + static_cast<std::size_t>(lanes) * static_cast<std::size_t>(tapCount);
    const std::size_t groupBytes = static_cast<std::size_t>(lanes) * 4 * static_cast<std::size_t>(tapCount);
    table.groups.assign(static_cast<std::size_t>(groups) * groupInts, 0);
    table.groupWeights.assign(static_cast<std::size_t>(groups) * groupBytes, 0);
    for (int g = 0; g < groups; ++g) {
        std::int32_t* entry = &table.groups[static_cast<std::size_t>(g) * groupInts];
        const int base = taps.first[static_cast<std::size_t>(g) * static_cast<std::size_t>(lanes)];
        entry[0] = base;
        std::uint8_t* w = &table.groupWeights[static_cast<std::size_t>(g) * groupBytes];
        for (int j = 0; j < lanes; ++j) {
            const int x = g * lanes + j;
            const auto weights = fastWeights(taps, x);
            const int firstTap = taps.first[static_cast<std::size_t>(x)];
            // Unpacking bytes within each 128-bit lane of four pixels puts pixels 0 and 1 of it in the
            // low vector and 2 and 3 in the high one, eight bytes each.
            const int half = (j & 2) ? lanes * 4 : 0;
            const int offset = (j / 4) * 16 + (j & 1) * 8;
            for (int t = 0; t < tapCount; ++t) {
                const int k = std::min<int>(t, static_cast<int>(weights.size()) - 1);
                const int index = firstTap + k - base;
                if (index < 0 || index >= 2 * lanes || firstTap + k >= inW) return {};
                entry[1 + lanes * t + j] = index;
                const std::uint8_t weight = t < static_cast<int>(weights.size()) ? static_cast<std::uint8_t>(weights[static_cast<std::size_t>(t)]) : 0;
                for (int c = 0; c < 4; ++c) w[static_cast<std::size_t>(lanes) * 8 * static_cast<std::size_t>(t / 2) + half + offset + c * 2 + t % 2] = weight;
            }
        }
    }
    table.taps = tapCount;
    table.lanes = lanes;
    return table;
}
#else
bool hasAvx2() { return false; }
#endif

// The taps of one output position in 6 bits, adding up to exactly 64.
std::vector<int> fastWeights(const Taps& taps, int position) {
    const std::int32_t* w = &taps.weights[static_cast<std::size_t>(position) * static_cast<std::size_t>(taps.stride)];
    const int count = taps.count[static_cast<std::size_t>(position)];
    std::vector<int> out(static_cast<std::size_t>(count));
    int sum = 0, biggest = 0;
    for (int k = 0; k < count; ++k) {
        out[static_cast<std::size_t>(k)] = (w[k] + (1 << (weightBits - 7))) >> (weightBits - 6);
        sum += out[static_cast<std::size_t>(k)];
        if (out[static_cast<std::size_t>(k)] > out[static_cast<std::size_t>(biggest)]) biggest = k;
    }
    out[static_cast<std::size_t>(biggest)] += 64 - sum;
    return out;
}


}  // namespace

namespace resampling {
// Everything a resampler of one geometry computes before its first row: the taps and the fast
// kernels' tables. Photos of one camera share their geometry, so each thread keeps the last few.
struct ResamplerTables {
    int inW = 0, inH = 0, outW = 0, outH = 0;
    Taps h, v;
    // An axis whose taps are all single pixels: its rows are picked whole (`v`), its pixels copied
    // in runs of neighbours (`h`).
    bool pickRows = false;
    struct Run {
        int from, to, count;  // input pixel, output pixel, pixels
    };
    std::vector<Run> runs;  // when every output pixel is a single input pixel
    // The fast kernels' tables: per output row its weight pairs, per output pixel its 16 weight bytes.
    bool fastVertical = false, fastHorizontal = false;
    std::vector<std::int16_t> pairs;  // `pairStride` per output row
    int pairStride = 0;
    std::vector<std::uint8_t> columnWeights;
#if defined(__x86_64__)
    WindowTable window;  // taps 0 when the reduction is too strong for it
#endif
};
}  // namespace resampling

namespace {

std::shared_ptr<const ResamplerTables> makeTables(int inW, int inH, int outW, int outH) {
    auto t = std::make_shared<ResamplerTables>();
    t->inW = inW;
    t->inH = inH;
    t->outW = outW;
    t->outH = outH;
    t->h = makeTaps(inW, outW);
    t->v = makeTaps(inH, outH);
    const auto single = [](const Taps& taps) { return std::all_of(taps.count.begin(), taps.count.end(), [](int n) { return n == 1; }); };
    t->pickRows = single(t->v);
    if (single(t->h)) {
        for (int x = 0; x < outW; ++x) {
            const int from = t->h.first[static_cast<std::size_t>(x)];
            if (!t->runs.empty() && t->runs.back().from + t->runs.back().count == from) ++t->runs.back().count;
            else t->runs.push_back({from, x, 1});
        }
    }
    if (hasAvx2()) {
        if (!t->pickRows) {
            t->fastVertical = true;
            t->pairStride = (t->v.stride + 1) / 2;
            t->pairs.assign(static_cast<std::size_t>(outH) * static_cast<std::size_t>(t->pairStride), 0);
            for (int y = 0; y < outH; ++y) {
                const auto w = fastWeights(t->v, y);
                for (std::size_t k = 0; k < w.size(); k += 2) {
                    const int low = w[k], high = k + 1 < w.size() ? w[k + 1] : 0;
                    t->pairs[static_cast<std::size_t>(y) * static_cast<std::size_t>(t->pairStride) + k / 2] =
                        static_cast<std::int16_t>((high << 8) | low);
                }
            }
        }
        t->fastHorizontal = t->runs.empty() && *std::max_element(t->h.count.begin(), t->h.count.end()) <= 4;
        if (t->fastHorizontal) {
            t->columnWeights.assign(static_cast<std::size_t>(outW) * 16, 0);
            for (int x = 0; x < outW; ++x) {
                const auto w = fastWeights(t->h, x);
                for (int c = 0; c < 4; ++c)
                    for (std::size_t k = 0; k < w.size(); ++k)
                        t->columnWeights[static_cast<std::size_t>(x) * 16 + static_cast<std::size_t>(c) * 4 + k] = static_cast<std::uint8_t>(w[k]);
            }
#if defined(__x86_64__)
            t->window = makeWindowTable(t->h, inW, 8);
#endif
        }
    }
    return t;
}

std::shared_ptr<const ResamplerTables> tablesFor(int inW, int inH, int outW, int outH) {
    constexpr std::size_t kept = 4;
    thread_local std::vector<std::shared_ptr<const ResamplerTables>> recent;
    for (auto it = recent.begin(); it != recent.end(); ++it) {
        const auto& t = **it;
        if (t.inW == inW && t.inH == inH && t.outW == outW && t.outH == outH) {
            auto found = *it;
            recent.erase(it);
            recent.insert(recent.begin(), found);
            return found;
        }
    }
    auto made = makeTables(inW, inH, outW, outH);
    recent.insert(recent.begin(), made);
    if (recent.size() > kept) recent.pop_back();
    return made;
}

}  // namespace

struct RowResampler::State {
    int inW, inH, outW, outH;
    std::shared_ptr<const ResamplerTables> tables;
    int ringRows;
    std::vector<std::uint8_t> ring;    // the last `ringRows` input rows, row r at r % ringRows
    std::vector<std::uint8_t> middle;  // one output row's vertical pass, inW pixels wide
    std::vector<const std::uint8_t*> rows;
    int read = 0;                      // input rows pushed
    int made = 0;                      // output rows made

    std::size_t slotBytes = 0;         // a row's room in the ring
    std::uint8_t* ringStart = nullptr;  // the ring's first row

    std::uint8_t* slot(int r) { return ringStart + static_cast<std::size_t>(r % ringRows) * slotBytes; }

    void vertical(int y, std::uint8_t* out) {
        const ResamplerTables& t = *tables;
        const int first = t.v.first[static_cast<std::size_t>(y)];
        const int count = t.v.count[static_cast<std::size_t>(y)];
        const std::size_t bytes = static_cast<std::size_t>(inW) * 4;
#if defined(__x86_64__)
        if (t.fastVertical) {
            const int pairCount = (count + 1) / 2;
            for (int k = 0; k < 2 * pairCount; ++k) rows[static_cast<std::size_t>(k)] = slot(first + std::min(k, count - 1));
            const std::int16_t* w = &t.pairs[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.pairStride)];
            verticalRowFast(rows.data(), w, pairCount, out, bytes);
            return;
        }
#endif
        for (int k = 0; k < count; ++k) rows[static_cast<std::size_t>(k)] = slot(first + k);
        verticalRow(rows.data(), &t.v.weights[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.v.stride)], count, out, bytes);
    }

    void horizontal(const std::uint8_t* in, std::uint8_t* out) {
        const ResamplerTables& t = *tables;
        if (!t.runs.empty()) {
            for (const auto& run : t.runs)
                std::memcpy(out + static_cast<std::ptrdiff_t>(run.to) * 4, in + static_cast<std::ptrdiff_t>(run.from) * 4,
                            static_cast<std::size_t>(run.count) * 4);
            return;
        }
#if defined(__x86_64__)
        if (t.window.taps > 0) {
            horizontalRowWindow(in, out, outW, t.window, t.h.first.data(), t.columnWeights.data());
            return;
        }
        if (t.fastHorizontal) {
            horizontalRowFast(in, out, outW, t.h.first.data(), t.columnWeights.data());
            return;
        }
#endif
        horizontalRow(in, out, outW, t.h);
    }
};

RowResampler::RowResampler(int inWidth, int inHeight, int outWidth, int outHeight) : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.inW = std::max(inWidth, 1);
    s.inH = std::max(inHeight, 1);
    s.outW = std::max(outWidth, 1);
    s.outH = std::max(outHeight, 1);
    s.tables = tablesFor(s.inW, s.inH, s.outW, s.outH);
    // An output row covers at most `stride` input rows, the last of which has just arrived, and the
    // decoder may write `rowsAhead` rows past it. The fast
    // kernels read up to 128 bytes past a row (32 pixels from a group's first tap): the ring and the
    // middle row have that much to spare.
    s.ringRows = s.tables->v.stride + 1 + rowsAhead;
    // Rows start 4 bytes past a cache line: libjpeg-turbo writes rows that start on a 32-byte
    // boundary with streaming stores, which send them to memory just before they are read here.
    s.slotBytes = (static_cast<std::size_t>(s.inW) * 4 + 63) / 64 * 64;
    s.ring.resize(static_cast<std::size_t>(s.ringRows) * s.slotBytes + 64 + 128);
    s.ringStart = s.ring.data() + (68 - reinterpret_cast<std::uintptr_t>(s.ring.data()) % 64) % 64;
    s.middle.resize(static_cast<std::size_t>(s.inW) * 4 + 128);
    s.rows.resize(static_cast<std::size_t>(s.tables->v.stride) + 1);
}

RowResampler::~RowResampler() = default;

std::uint8_t* RowResampler::nextRow(int ahead) { return state_->slot(state_->read + std::clamp(ahead, 0, rowsAhead - 1)); }

int RowResampler::rowsMade() const { return state_->made; }

int RowResampler::pushRow(const std::function<std::uint8_t*(int y)>& target) {
    State& s = *state_;
    if (s.read >= s.inH) return 0;
    ++s.read;
    int made = 0;
    const ResamplerTables& t = *s.tables;
    while (s.made < s.outH) {
        const int y = s.made;
        const int first = t.v.first[static_cast<std::size_t>(y)];
        const int count = t.v.count[static_cast<std::size_t>(y)];
        if (first + count > s.read) break;
        std::uint8_t* out = target(y);
        if (s.inH == s.outH || t.pickRows) {
            // Rows stay rows, or are picked whole: only the horizontal pass.
            if (s.inW == s.outW) std::memcpy(out, s.slot(first), static_cast<std::size_t>(s.inW) * 4);
            else s.horizontal(s.slot(first), out);
        } else if (s.inW == s.outW) {
            s.vertical(y, out);
        } else {
            s.vertical(y, s.middle.data());
            s.horizontal(s.middle.data(), out);
        }
        ++s.made;
        ++made;
    }
    return made;
}

}  // namespace corvane::platform::ImageOps
