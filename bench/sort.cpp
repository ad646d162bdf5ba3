// SPDX-License-Identifier: LicenseRef-Proprietary
// Sorts 20,000 photos by capture time: 16,000 RAW files from four bodies, every fourth with a JPEG
// twin, two bodies with clock offsets, listed in file-name order. The sort runs on the main thread
// on every rearrangement of the shown photos, so its time is time the window cannot respond.
//   sort [photos]
#include "CorvaneTessora/browsing/PhotoSorter.h"
#include "RenameEngine/CameraBodies.h"
#include "photo-info/PhotoDetails.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

using namespace corvane;

int main(int argc, char** argv) {
    // The photo count comes from the first argument, or 20,000 without one.
    const std::size_t target = argc > 1 ? static_cast<std::size_t>(std::atol(argv[1])) : 20'000;
    // These four arrays are indexed by the same body number, 0 to 3: the model, serial and RAW
    // extension of one body.
    const char* models[] = {"ILCE-7M4", "ILCE-1", "Canon EOS R5", "NIKON Z 9"};
    const char* serials[] = {"4011111", "5022222", "023021000484", "6033333"};
    const char* extensions[] = {"ARW", "ARW", "CR3", "NEF"};

    std::vector<std::string> photos;
    std::unordered_map<std::string, PhotoDetails> details;
    std::mt19937 random(7);
    const auto start = platform::fromSeconds(1'714'000'000);
    // i counts shots, each giving one RAW file; every fourth shot also adds a JPEG twin with the
    // same details, unless the target is already reached. A target of 20,000 gives 4,000 groups of
    // five: 16,000 RAW files and 4,000 JPEGs.
    for (std::size_t i = 0; photos.size() < target; ++i) {
        const std::size_t body = random() % 4;
        char name[96];
        std::snprintf(name, sizeof name, "/home/photographer/Shoots/2024-05-04/IMG_%06zu", i);
        PhotoDetails d;
        // Shots are 2 s apart plus 0–4 s of jitter, so capture order can differ from name order:
        // shot 10 at 20 + 4 = 24 s comes after shot 11 at 22 + 0 = 22 s.
        d.captureDate = start + std::chrono::seconds(static_cast<long>(i) * 2 + static_cast<long>(random() % 5));
        d.subseconds = std::to_string(random() % 100);
        d.model = models[body];
        d.cameraSerial = serials[body];
        d.modified = *d.captureDate + std::chrono::minutes(3);
        const std::string raw = std::string(name) + "." + extensions[body];
        photos.push_back(raw);
        details.emplace(raw, d);
        if (i % 4 == 0 && photos.size() < target) {
            const std::string jpeg = std::string(name) + ".JPG";
            photos.push_back(jpeg);
            details.emplace(jpeg, d);
        }
    }
    // Two entries name the same body, by model ILCE-1 and by its serial 5022222. The three offsets
    // therefore fall on two of the four bodies.
    CameraBodies bodies;
    bodies.clockOffsets["ILCE-1"] = -3600;
    bodies.tags["5022222"] = "Second body";
    bodies.clockOffsets["5022222"] = 42;
    bodies.clockOffsets["Canon EOS R5"] = 17.5;
    // Every photo gets empty marks. The lookup gives null for paths outside details, but every
    // generated path has an entry there.
    const auto marks = [](const std::string&) { return Marks(); };
    const auto lookup = [&](const std::string& path) -> const PhotoDetails* {
        const auto it = details.find(path);
        return it == details.end() ? nullptr : &it->second;
    };

    std::vector<double> times;
    std::size_t checksum = 0;
    // Fifteen timed runs, sorted afterwards for the median and the best. Adding order.front() to
    // the checksum uses each result.
    for (int run = 0; run < 15; ++run) {
        const auto begin = std::chrono::steady_clock::now();
        const auto order = PhotoSorter::sort(photos, {PhotoSortKey::captureTime, true}, marks, bodies, lookup);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        checksum += order.front();
    }
    std::sort(times.begin(), times.end());
    // The twin count is taken as one in five, which matches the generation when the target is a
    // multiple of five.
    std::printf("%zu photos (%zu with a JPEG twin beside their RAW), 4 bodies, 3 clock offsets\n", photos.size(),
                photos.size() / 5);
    std::printf("capture time: median %.1f ms, best %.1f ms (target: at most 50 ms)\n", times[times.size() / 2], times.front());
    // Each other key is timed once, with no warm-up run of its own.
    for (const PhotoSortKey key : {PhotoSortKey::name, PhotoSortKey::body, PhotoSortKey::fileType}) {
        const auto begin = std::chrono::steady_clock::now();
        checksum += PhotoSorter::sort(photos, {key, false}, marks, bodies, lookup).front();
        std::printf("%s: %.1f ms\n", std::string(toRaw(key)).c_str(),
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    std::printf("(checksum %zu)\n", checksum);
    std::printf("result sort_20000 %.1f ms\n", times[times.size() / 2]);
    return 0;
}
