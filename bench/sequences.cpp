// SPDX-License-Identifier: LicenseRef-Proprietary
// The stack analysis's two metadata stages on one core: bracket detection over a synthetic folder
// of 20,000 shots (camera-tagged brackets, compensation series and manual exposure series among
// single frames, on two bodies), and the maker-note bracket reader over a shoot of 1,000 RAW files
// with a warm page cache.
//   sequences [FOLDER]   (without one, a folder is made with make-shoot --count 1000)
#include "MediaPreview/PhotoFolder.h"
#include "bench/ShootFolder.h"
#include "sequences/MakerNoteBracket.h"
#include "sequences/SequenceDetector.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace corvane;

namespace {

double seconds(const std::function<void()>& work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// A day of shooting: mostly single frames a few seconds apart with drifting exposures, every so
// often a camera bracket of 3, 5 or 7 tagged frames, a compensation series or a manual series.
std::vector<SequenceShot> syntheticFolder(int count) {
    std::mt19937 random(19);
    std::vector<SequenceShot> shots;
    shots.reserve(static_cast<std::size_t>(count));
    double time = 0;
    const auto base = [&](const std::string& body) {
        SequenceShot shot;
        shot.id = static_cast<int>(shots.size());
        shot.body = body;
        shot.time = time;
        shot.exposureTime = 1.0 / (60 << (random() % 4));
        shot.fNumber = 4 + static_cast<double>(random() % 3);
        shot.iso = 100 << (random() % 3);
        shot.focalLength = 24 + static_cast<double>(random() % 3) * 26;
        shot.whiteBalance = 0;
        shot.lens = "FE 24-105mm F4 G OSS";
        shot.exposureProgram = 3;
        shot.exposureMode = 0;
        shot.bias = 0;
        return shot;
    };
    while (static_cast<int>(shots.size()) < count) {
        const std::string body = random() % 5 == 0 ? "B" : "A";
        const int kind = static_cast<int>(random() % 20);
        if (kind == 0 || kind == 1) {  // a camera bracket
            const int length = 3 + 2 * static_cast<int>(random() % 3);
            for (int i = 0; i < length && static_cast<int>(shots.size()) < count; ++i) {
                SequenceShot shot = base(body);
                shot.bracket = BracketTag{i + 1, length, false};
                shot.exposureMode = 2;
                shots.push_back(shot);
                time += 0.3;
            }
        } else if (kind == 2) {  // a compensation series, centre first
            const double steps[] = {0, -1, 1, -2, 2};
            SequenceShot first = base(body);
            for (int i = 0; i < 5 && static_cast<int>(shots.size()) < count; ++i) {
                SequenceShot shot = first;
                shot.id = static_cast<int>(shots.size());
                shot.time = time;
                shot.bias = steps[i];
                shots.push_back(shot);
                time += 0.5;
            }
        } else if (kind == 3) {  // a manual series in thirds
            SequenceShot first = base(body);
            for (int i = 0; i < 7 && static_cast<int>(shots.size()) < count; ++i) {
                SequenceShot shot = first;
                shot.id = static_cast<int>(shots.size());
                shot.time = time;
                shot.exposureProgram = 1;
                shot.exposureTime = 1.0 / 250 * std::pow(2.0, i / 3.0);
                shots.push_back(shot);
                time += 0.6;
            }
        } else if (kind == 4) {  // a burst of identical frames
            SequenceShot first = base(body);
            for (int i = 0; i < 10 && static_cast<int>(shots.size()) < count; ++i) {
                SequenceShot shot = first;
                shot.id = static_cast<int>(shots.size());
                shot.time = time;
                shots.push_back(shot);
                time += 0.1;
            }
        } else {
            shots.push_back(base(body));
        }
        time += 1 + static_cast<double>(random() % 40);
    }
    std::shuffle(shots.begin(), shots.end(), random);  // the caller's order is not capture order
    return shots;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<SequenceShot> shots = syntheticFolder(20'000);
    std::size_t found = 0;
    double best = 1e300;
    for (int run = 0; run < 7; ++run) best = std::min(best, seconds([&] { found = SequenceDetector::detect(shots).size(); }));
    std::printf("detect: %zu shots, %zu brackets, best of 7 runs %.2f ms\n", shots.size(), found, best * 1000);

    const std::string folder = bench::shootFolder(argc, argv);
    if (folder.empty()) return 1;
    const auto listed = PhotoFolder::open(folder, false);
    if (!listed || listed->files.empty()) {
        std::fprintf(stderr, "no photos in %s\n", folder.c_str());
        return 1;
    }
    std::vector<std::string> files;
    for (const auto& file : listed->files) files.push_back(file);
    std::size_t tagged = 0;
    for (const auto& file : files) tagged += MakerNoteBracket::read(file).has_value();  // warms the page cache
    double readBest = 1e300;
    for (int run = 0; run < 5; ++run)
        readBest = std::min(readBest, seconds([&] {
                                for (const auto& file : files) (void)MakerNoteBracket::read(file);
                            }));
    const double rate = static_cast<double>(files.size()) / readBest;
    std::printf("bracket reads: %zu files (%zu with a tag), best of 5 runs %.2f ms\n", files.size(), tagged, readBest * 1000);

    std::printf("result detect_20k_ms %.2f ms\n", best * 1000);
    std::printf("result bracket_reads_per_s %.0f files/s\n", rate);
    return 0;
}
