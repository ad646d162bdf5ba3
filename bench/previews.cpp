// SPDX-License-Identifier: LicenseRef-Proprietary
// Preview decoding speed on one core: per photo and level, the median time of a whole decode
// (reading the file, parsing its container, decoding, turning) beside a bare TurboJPEG decode of
// the same embedded stream at the same scale, already in memory, into the same kind of buffer.
// Photos whose container orientation is 1 also run as a turned copy (orientation 6 patched into a
// temporary copy), reported apart: turning is a pass of its own.
// HEIF files (the samples' heic folder) are measured first, on every core, since libheif decodes
// the tiles of a large image in parallel: the slowest 180-pixel thumbnail of a file with a thumbnail
// item, and the full decode of the largest file that decodes beside a bare libheif decode of it.
//   previews [--no-heif] [folder or file ...]     (default: the samples' raw folder)
#include "MediaPreview/EmbeddedPreviews.h"
#include "MediaPreview/PreviewDecoder.h"
#include "platform/ByteSource.h"
#include "platform/Files.h"
#include "platform/Image.h"

#include <libheif/heif.h>
#include <sched.h>
#include <stdlib.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace corvane;

namespace {

double millisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The medians of two pieces of work run in turns (at least `fewest` runs each, more for quick work,
// about two seconds in all), so that a busy machine slows both alike.
std::pair<double, double> medians(const std::function<void()>& ours, const std::function<void()>& bare, int fewest = 9) {
    const double first = millisecondsOf(ours);  // warming up, not counted
    millisecondsOf(bare);
    std::vector<double> a, b;
    const int runs = std::clamp(static_cast<int>(1000 / std::max(first, 0.01)), fewest, 101);
    // Alternating which goes first, so neither always finds the caches as the other left them.
    while (static_cast<int>(a.size()) < runs) {
        if (a.size() % 2) {
            a.push_back(millisecondsOf(ours));
            b.push_back(millisecondsOf(bare));
        } else {
            b.push_back(millisecondsOf(bare));
            a.push_back(millisecondsOf(ours));
        }
    }
    return {median(a), median(b)};
}

struct Stream {
    std::string bytes;
    int width = 0, height = 0;
    int longSide() const { return std::max(width, height); }
};

Stream readStream(const std::string& path, const EmbeddedJPEG& jpeg, tjhandle handle) {
    Stream stream;
    auto file = platform::ByteSource::openFile(path);
    stream.bytes = file->read(jpeg.offset, jpeg.length).value_or("");
    int subsampling = 0, colorspace = 0;
    tjDecompressHeader3(handle, reinterpret_cast<const unsigned char*>(stream.bytes.data()), stream.bytes.size(), &stream.width,
                        &stream.height, &subsampling, &colorspace);
    return stream;
}

// The scale TurboJPEG decodes at for a side: the smallest factor that keeps the long side at least it.
tjscalingfactor scaleFor(const Stream& stream, int side) {
    tjscalingfactor best{1, 1};
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    for (int i = 0; i < count; ++i) {
        const auto& f = factors[i];
        if (f.num <= f.denom && TJSCALED(stream.longSide(), f) >= side && f.num * best.denom < best.num * f.denom) best = f;
    }
    return best;
}

void bareDecode(const Stream& stream, tjscalingfactor scale, tjhandle handle) {
    const int w = TJSCALED(stream.width, scale), h = TJSCALED(stream.height, scale);
    platform::Image image = platform::Image::allocate(w, h);
    tjDecompress2(handle, reinterpret_cast<const unsigned char*>(stream.bytes.data()), stream.bytes.size(), image.data(), w,
                  static_cast<int>(image.stride()), h, TJPF_BGRX, 0);
}

// A copy of a TIFF-based file with its first directory's Orientation set to 6, or "" when it has none.
std::string turnedCopy(const std::string& path, const std::string& folder) {
    auto bytes = platform::Files::readAll(path);
    if (!bytes || bytes->size() < 8 || (bytes->compare(0, 2, "II") != 0 && bytes->compare(0, 2, "MM") != 0)) return {};
    const bool big = (*bytes)[0] == 'M';
    auto u = [&](std::size_t at, int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | static_cast<std::uint8_t>((*bytes)[at + (big ? i : n - 1 - i)]);
        return v;
    };
    const std::size_t ifd = u(4, 4);
    if (ifd + 2 > bytes->size()) return {};
    for (std::uint32_t i = 0, n = u(ifd, 2); i < n && ifd + 2 + 12 * i + 12 <= bytes->size(); ++i) {
        const std::size_t entry = ifd + 2 + 12 * i;
        if (u(entry, 2) != 274) continue;
        (*bytes)[entry + 8] = big ? 0 : 6;
        (*bytes)[entry + 9] = big ? 6 : 0;
        const std::string copy = folder + "/" + std::filesystem::path(path).filename().string();
        FILE* out = std::fopen(copy.c_str(), "wb");
        std::fwrite(bytes->data(), 1, bytes->size(), out);
        std::fclose(out);
        return copy;
    }
    return {};
}

// The worst ratio of each level over the photos that count, upright and turned apart, and the
// slowest 180-pixel thumbnail, of all photos and of the Nikon ones.
struct Worst {
    static constexpr int levels = 5;
    double upright[levels] = {};
    double turned[levels] = {};
    double thumbnail = 0;
    double nefThumbnail = 0;  // the same over the Nikon files alone, whose 24 MP frame the figure was set for
};

// The name of each level's result line, in the order `measure` lists the levels.
constexpr const char* levelResultNames[Worst::levels] = {"thumbnail", "small", "screen", "screen_off", "full"};

void measure(const std::string& path, const std::string& label, bool turned, tjhandle handle, Worst& worst) {
    const auto previews = EmbeddedPreviews::read(path);
    if (!previews) {
        std::printf("%-34s no embedded preview (%s)\n", label.c_str(), describe(previews.error()));
        return;
    }
    const auto settingsOn = std::make_shared<DecoderSettings>(true);
    const auto settingsOff = std::make_shared<DecoderSettings>(false);
    const PreviewDecoder on(settingsOn), off(settingsOff);

    const Stream largest = readStream(path, *previews->largest(), handle);
    if (largest.longSide() == 0) {
        std::printf("%-34s largest embedded stream does not decode\n", label.c_str());
        return;
    }
    Stream mid = readStream(path, previews->firstOfAtLeast(50000).value_or(*previews->largest()), handle);
    const Stream& thumbnailStream = mid.longSide() >= 180 ? mid : largest;
    // Previews under one megapixel are listed but not counted in the ratios: for them the fixed cost
    // of opening a file outweighs the decode.
    const bool counts = static_cast<double>(largest.width) * largest.height >= 1e6;

    struct Level {
        const char* name;
        PreviewLevel level;
        const PreviewDecoder* decoder;
        const Stream* stream;
        tjscalingfactor scale;
    };
    const int factor = PreviewDecoder::subsampleFactor(largest.longSide(), 2880);
    const Level levels[] = {
        {"thumbnail(180)", PreviewLevel::thumbnail(180), &on, &thumbnailStream, scaleFor(thumbnailStream, 180)},
        {"small", PreviewLevel::small(), &on, &mid, mid.longSide() <= 1616 ? tjscalingfactor{1, 1} : scaleFor(mid, 1616)},
        {"screen(2880) accelerator on", PreviewLevel::screen(2880), &on, &largest, tjscalingfactor{1, factor}},
        {"screen(2880) accelerator off", PreviewLevel::screen(2880), &off, &largest, scaleFor(largest, 2880)},
        {"full", PreviewLevel::full(), &on, &largest, tjscalingfactor{1, 1}},
    };
    for (int index = 0; index < Worst::levels; ++index) {
        const Level& level = levels[index];
        if (!level.decoder->decode(path, level.level)) {
            std::printf("%-34s %-30s unreadable\n", label.c_str(), level.name);
            continue;
        }
        const auto [ours, bare] = medians([&] { level.decoder->decode(path, level.level); },
                                          [&] { bareDecode(*level.stream, level.scale, handle); });
        const double ratio = ours / bare;
        std::printf("%-34s %-30s %9.2f ms  bare %9.2f ms  ratio %5.2f%s\n", label.c_str(), level.name, ours, bare, ratio,
                    counts ? "" : "  (small preview, not counted)");
        if (level.level == PreviewLevel::thumbnail(180)) {
            worst.thumbnail = std::max(worst.thumbnail, ours);
            std::string lower = std::filesystem::path(path).filename().string();
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (lower.find("nef") != std::string::npos) worst.nefThumbnail = std::max(worst.nefThumbnail, ours);
        }
        if (!counts) continue;
        double& figure = turned ? worst.turned[index] : worst.upright[index];
        figure = std::max(figure, ratio);
    }
}

// libheif on its own: the file read, the primary image decoded to 8-bit RGB.
bool bareHeifDecode(const std::string& path) {
    heif_context* context = heif_context_alloc();
    bool decoded = false;
    heif_image_handle* handle = nullptr;
    if (heif_context_read_from_file(context, path.c_str(), nullptr).code == heif_error_Ok &&
        heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok) {
        heif_image* image = nullptr;
        decoded = heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr).code == heif_error_Ok;
        if (image) heif_image_release(image);
        heif_image_handle_release(handle);
    }
    heif_context_free(context);
    return decoded;
}

struct HeifFigures {
    double thumbnailMs = 0;  // the slowest 180-pixel thumbnail of a file with a thumbnail item
    double fullRatio = 0;    // the full decode of the largest file that decodes, against bare libheif
};

HeifFigures measureHeif(const std::string& folder) {
    HeifFigures figures;
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    const PreviewDecoder decoder(std::make_shared<DecoderSettings>(true));
    std::string largest;
    std::int64_t largestPixels = 0;
    for (const auto& path : files) {
        heif_context* context = heif_context_alloc();
        heif_image_handle* handle = nullptr;
        int thumbnails = 0;
        std::int64_t pixels = 0;
        if (heif_context_read_from_file(context, path.c_str(), nullptr).code == heif_error_Ok &&
            heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok) {
            thumbnails = heif_image_handle_get_number_of_thumbnails(handle);
            pixels = static_cast<std::int64_t>(heif_image_handle_get_width(handle)) * heif_image_handle_get_height(handle);
            heif_image_handle_release(handle);
        }
        heif_context_free(context);
        const std::string name = std::filesystem::path(path).filename().string();
        if (pixels == 0) continue;
        if (pixels > largestPixels && bareHeifDecode(path)) {
            largest = path;
            largestPixels = pixels;
        }
        if (thumbnails == 0) {
            std::printf("%-34s no thumbnail item\n", name.c_str());
            continue;
        }
        const auto [ours, bare] = medians([&] { decoder.decode(path, PreviewLevel::thumbnail(180)); }, [] {});
        (void)bare;
        std::printf("%-34s %-30s %9.2f ms\n", name.c_str(), "thumbnail(180)", ours);
        figures.thumbnailMs = std::max(figures.thumbnailMs, ours);
    }
    if (!largest.empty()) {
        // A large camera frame takes seconds: three runs each.
        const auto [ours, bare] = medians([&] { decoder.decode(largest, PreviewLevel::full()); }, [&] { bareHeifDecode(largest); }, 3);
        figures.fullRatio = ours / bare;
        std::printf("%-34s %-30s %9.2f ms  bare %9.2f ms  ratio %5.2f\n", std::filesystem::path(largest).filename().string().c_str(), "full",
                    ours, bare, figures.fullRatio);
    }
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> inputs(argv + 1, argv + argc);
    // --no-heif: the JPEG previews alone (for profiling them).
    const auto noHeif = std::find(inputs.begin(), inputs.end(), "--no-heif");
    const bool heifToo = noHeif == inputs.end();
    if (!heifToo) inputs.erase(noHeif);
    const HeifFigures heif = heifToo ? measureHeif(std::string(CORVANE_SAMPLES_DIR) + "/heic") : HeifFigures{};

    // One core: the decoder's own overhead, not the machine's parallelism.
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0) {
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &cpus)) {
                CPU_ZERO(&cpus);
                CPU_SET(cpu, &cpus);
                sched_setaffinity(0, sizeof cpus, &cpus);
                break;
            }
    }
    if (inputs.empty()) inputs.push_back(std::string(CORVANE_SAMPLES_DIR) + "/raw");
    std::vector<std::string> files;
    for (const auto& input : inputs) {
        std::error_code error;
        if (std::filesystem::is_directory(input, error)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(input, error))
                if (entry.is_regular_file()) files.push_back(entry.path().string());
        } else if (std::filesystem::is_regular_file(input, error)) {
            files.push_back(input);
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "no photos found in the folders given\n");
        return 2;
    }
    char folder[] = "/tmp/corvane-bench-previews-XXXXXX";
    if (!::mkdtemp(folder)) return 2;

    tjhandle handle = tjInitDecompress();
    Worst worst;
    for (const auto& file : files) {
        const std::string name = std::filesystem::path(file).filename().string();
        measure(file, name, false, handle, worst);
        const auto previews = EmbeddedPreviews::read(file);
        if (previews && previews->orientation == 1) {
            const std::string turned = turnedCopy(file, folder);
            if (!turned.empty()) measure(turned, name + " (turned)", true, handle, worst);
        }
    }
    tjDestroy(handle);
    std::filesystem::remove_all(folder);

    // Each level on its own line, upright and turned, so that a regression of one shows at once.
    // `screen` is the accelerator's subsampled decode, `screen_off` the scaled one.
    for (int index = 0; index < Worst::levels; ++index)
        std::printf("result %s_ratio %.3f\n", levelResultNames[index], worst.upright[index]);
    for (int index = 0; index < Worst::levels; ++index)
        std::printf("result rotated_%s_ratio %.3f\n", levelResultNames[index], worst.turned[index]);
    // The figure of earlier runs: the worst turned screen (accelerator on) and full decode.
    std::printf("result rotated_ratio %.3f\n", std::max(worst.turned[2], worst.turned[4]));
    std::printf("result thumb180_ms %.2f ms\n", worst.thumbnail);
    std::printf("result thumb180_nef_ms %.2f ms\n", worst.nefThumbnail);
    if (heifToo) {
        std::printf("result heic_thumb_ms %.2f ms\n", heif.thumbnailMs);
        std::printf("result heif_full_ratio %.3f\n", heif.fullRatio);
    }
    return 0;
}
