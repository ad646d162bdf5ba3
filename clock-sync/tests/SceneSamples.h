// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once
// The real scene photographs of the samples (panoramas, brackets, one scene twice, viewpoint
// series, the eight places of one walk), decoded as the comparer sees them (upright, 384 pixels),
// and the changes a second camera makes to one moment, applied to them. Shared by the descriptor's
// tests and the scenes benchmark.

#include "MediaPreview/PreviewDecoder.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/ImageOps.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace corvane::scenes {

struct Sample {
    std::string kind;      // "panorama", "brackets", "same-scene", "viewpoint"
    std::string sequence;  // the sequence folder
    std::string name;      // file name
    int frame = 0;         // position in its sequence (name order)
    platform::Image image;
};

// The grey frames of the viewpoint series are binary PGM, which no photo decoder reads.
inline platform::Image readPgm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, maxValue = 0;
    // Header fields separated by white space, with "#" comments to the end of their line.
    auto field = [&in]() {
        std::string token;
        while (in >> token && token[0] == '#') std::getline(in, token);
        return token;
    };
    magic = field();
    try {
        w = std::stoi(field());
        h = std::stoi(field());
        maxValue = std::stoi(field());
    } catch (...) {
        return {};
    }
    in.get();
    if (magic != "P5" || w <= 0 || h <= 0 || maxValue != 255) return {};
    std::vector<unsigned char> grey(static_cast<std::size_t>(w) * h);
    in.read(reinterpret_cast<char*>(grey.data()), static_cast<std::streamsize>(grey.size()));
    platform::Image image = platform::Image::allocate(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char v = grey[static_cast<std::size_t>(y) * w + x];
            unsigned char* p = image.row(y) + 4 * x;
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    }
    return platform::ImageOps::scaledToFit(image, 384);
}

inline std::string scenesFolder() { return std::string(CORVANE_SAMPLES_DIR) + "/scenes"; }

// Every scene sample, sequences and frames in name order.
inline std::vector<Sample> loadScenes() {
    std::vector<Sample> samples;
    const std::string root = scenesFolder();
    if (!std::filesystem::is_directory(root)) return samples;
    const PreviewDecoder decoder(std::make_shared<DecoderSettings>(true));
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".jpg" || extension == ".JPG" || extension == ".pgm")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        Sample sample;
        sample.kind = file.parent_path().parent_path().filename().string();
        sample.sequence = file.parent_path().filename().string();
        sample.name = file.filename().string();
        if (file.extension() == ".pgm") {
            sample.image = readPgm(file.string());
        } else if (auto decoded = decoder.decode(file.string(), PreviewLevel::thumbnail(384))) {
            sample.image = decoded->image;
        }
        if (sample.image.isNull()) continue;
        if (!samples.empty() && samples.back().sequence == sample.sequence) sample.frame = samples.back().frame + 1;
        samples.push_back(std::move(sample));
    }
    return samples;
}

// --- What a second camera changes -------------------------------------------------------------

inline platform::Image crop(const platform::Image& image, double x, double y, double w, double h) {
    const int x0 = static_cast<int>(x * image.width()), y0 = static_cast<int>(y * image.height());
    const int cw = std::max(1, static_cast<int>(w * image.width())), ch = std::max(1, static_cast<int>(h * image.height()));
    platform::Image out = platform::Image::allocate(cw, ch);
    for (int row = 0; row < ch; ++row) std::memcpy(out.row(row), image.row(y0 + row) + 4 * x0, static_cast<std::size_t>(cw) * 4);
    return out;
}

// Every colour value through a function of (value 0...1, channel 0 blue, 1 green, 2 red).
template <typename F>
platform::Image mapped(const platform::Image& image, F f) {
    platform::Image out = platform::Image::allocate(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* in = image.row(y);
        std::uint8_t* o = out.row(y);
        for (int x = 0; x < image.width(); ++x) {
            for (int c = 0; c < 3; ++c) o[4 * x + c] = static_cast<std::uint8_t>(std::clamp(std::lround(255 * f(in[4 * x + c] / 255.0, c)), 0L, 255L));
            o[4 * x + 3] = 255;
        }
    }
    return out;
}

// Exposure changed by `stops` in linear light (sRGB approximated by a 2.2 power), clipped.
inline platform::Image exposure(const platform::Image& image, double stops) {
    const double factor = std::pow(2.0, stops);
    return mapped(image, [&](double v, int) { return std::pow(std::min(1.0, std::pow(v, 2.2) * factor), 1 / 2.2); });
}

// A warm or cool rendering: red and blue gains as another camera's white balance would give.
inline platform::Image colourCast(const platform::Image& image, double red, double blue) {
    return mapped(image, [&](double v, int c) { return std::min(1.0, v * (c == 2 ? red : c == 0 ? blue : 1.0)); });
}

inline platform::Image noisy(const platform::Image& image, double sigma, unsigned seed = 1) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, sigma / 255);
    return mapped(image, [&](double v, int) { return v + noise(random); });
}

// Brighter and less saturated, as make-two-bodies renders its second body.
inline platform::Image brighterPaler(const platform::Image& image, double brightness, double saturation) {
    platform::Image out = platform::Image::allocate(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* in = image.row(y);
        std::uint8_t* o = out.row(y);
        for (int x = 0; x < image.width(); ++x) {
            const double grey = 0.114 * in[4 * x] + 0.587 * in[4 * x + 1] + 0.299 * in[4 * x + 2];
            for (int c = 0; c < 3; ++c) {
                const double v = (grey + (in[4 * x + c] - grey) * saturation) * brightness;
                o[4 * x + c] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            }
            o[4 * x + 3] = 255;
        }
    }
    return out;
}

inline platform::Image jpegRoundTrip(const platform::Image& image, int quality) {
    tjhandle compressor = tjInitCompress();
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    tjCompress2(compressor, image.data(), image.width(), 0, image.height(), TJPF_BGRA, &bytes, &size, TJSAMP_420, quality, 0);
    tjDestroy(compressor);
    platform::Image out = platform::Image::allocate(image.width(), image.height());
    tjhandle decompressor = tjInitDecompress();
    tjDecompress2(decompressor, bytes, size, out.data(), image.width(), 0, image.height(), TJPF_BGRA, 0);
    tjDestroy(decompressor);
    tjFree(bytes);
    return out;
}

// The preview of a camera with a smaller image: down to `side`, then up again to 384 as a
// preview decoder would not (it never enlarges): kept small.
inline platform::Image lowResolution(const platform::Image& image, int side) { return platform::ImageOps::scaledToFit(image, side); }

struct Change {
    std::string name;
    platform::Image (*apply)(const platform::Image&);
};

// The changes between two cameras shooting one moment, one at a time and all together.
inline const std::vector<Change>& changes() {
    static const std::vector<Change> list = {
        {"crop 90% centre", [](const platform::Image& i) { return crop(i, 0.05, 0.05, 0.9, 0.9); }},
        {"crop 80% centre", [](const platform::Image& i) { return crop(i, 0.1, 0.1, 0.8, 0.8); }},
        {"crop 85% corner", [](const platform::Image& i) { return crop(i, 0.0, 0.0, 0.85, 0.85); }},
        {"crop to 4:3", [](const platform::Image& i) { return crop(i, 1.0 / 18, 0, 8.0 / 9, 1); }},
        {"exposure +1 EV", [](const platform::Image& i) { return exposure(i, 1); }},
        {"exposure -1 EV", [](const platform::Image& i) { return exposure(i, -1); }},
        {"warm white balance", [](const platform::Image& i) { return colourCast(i, 1.15, 0.85); }},
        {"noise sigma 8", [](const platform::Image& i) { return noisy(i, 8); }},
        {"JPEG quality 30", [](const platform::Image& i) { return jpegRoundTrip(i, 30); }},
        {"scale to 160 px", [](const platform::Image& i) { return lowResolution(i, 160); }},
        {"second body", [](const platform::Image& i) {
             platform::Image c = crop(i, 0.1, 0.1, 0.8, 0.8);
             if (c.width() * 3 > c.height() * 4) c = crop(c, (1 - c.height() * 4.0 / 3 / c.width()) / 2, 0, c.height() * 4.0 / 3 / c.width(), 1);
             return jpegRoundTrip(noisy(brighterPaler(c, 1.18, 0.85), 4), 85);
         }},
    };
    return list;
}

}  // namespace corvane::scenes
