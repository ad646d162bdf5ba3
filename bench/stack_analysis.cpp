// SPDX-License-Identifier: LicenseRef-Proprietary
// The stack analysis of a 2,000-photo folder holding 40 camera brackets of five frames and 10
// panoramas of three, the way the stack model runs it when a folder opens with panoramas on: every
// RAW file's maker note read, the brackets and the panorama candidates found, the candidates'
// pictures decoded and compared. The RAW files come from make-shoot (real containers and maker
// notes); the panoramas are copies of the real Arches pan of the samples. The details, which the
// application's search index has read before the analysis runs, are read here beforehand too and
// then given the folder's rhythm: single frames 10 s apart whose exposure drifts from shot to shot
// (no panorama candidates among them), the bracket frames 0.5 s apart a stop apart, tagged 1...5
// (the tag reader still reads each file's real maker note first), and the pan frames 1 s apart.
//   stack_analysis [RAW FOLDER]   (without one, a folder is made with make-shoot --count 2000; a
//   smaller folder is used round and round)
#include "MediaPreview/DecoderSettings.h"
#include "MediaPreview/PhotoFolder.h"
#include "MediaPreview/PreviewDecoder.h"
#include "bench/ShootFolder.h"
#include "clock-sync/ParallelWork.h"
#include "clock-sync/VisionSceneComparer.h"
#include "platform/Files.h"
#include "platform/TimeZone.h"
#include "sequences/MakerNoteBracket.h"
#include "sequences/StackAnalysis.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace corvane;

namespace {

constexpr int photos = 2000;
constexpr int brackets = 40;
constexpr int bracketLength = 5;
constexpr int panoramas = 10;
constexpr int panoramaLength = 3;

double milliseconds(const std::function<void()>& work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string raws = bench::shootFolder(argc, argv, photos);
    if (raws.empty()) return 1;
    const auto listed = PhotoFolder::open(raws, false);
    const std::string arches = std::string(CORVANE_SAMPLES_DIR) + "/scenes/panorama/arches-nikon-d7000";
    std::vector<std::string> pan;
    for (const auto& entry : std::filesystem::directory_iterator(arches)) pan.push_back(entry.path().string());
    std::sort(pan.begin(), pan.end());
    if (!listed || listed->files.empty() || pan.size() != panoramaLength) {
        std::fprintf(stderr, "need RAW files in %s and the Arches pan in the samples\n", raws.c_str());
        return 1;
    }

    // The folder: RAW files, with a pan copied in after every 200th photo.
    const std::string folder = "/tmp/corvane-stack-analysis-" + std::to_string(photos);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<std::string> files;
    std::vector<bool> isPan;
    std::size_t raw = 0;
    for (int i = 0; static_cast<int>(files.size()) < photos; ++i) {
        if (i % 200 == 100 && i / 200 < panoramas) {
            for (std::size_t f = 0; f < pan.size(); ++f) {
                const std::string copy = folder + "/PANO" + std::to_string(i / 200) + "_" + std::to_string(f) + ".jpg";
                std::filesystem::copy_file(pan[f], copy);
                files.push_back(copy);
                isPan.push_back(true);
            }
            continue;
        }
        // A smaller folder given on the command line is used round and round, under new names.
        const std::string& source = listed->files[raw % listed->files.size()];
        const std::string link = folder + "/" + std::to_string(raw++) + "_" + std::filesystem::path(source).filename().string();
        std::filesystem::create_symlink(source, link);
        files.push_back(link);
        isPan.push_back(false);
    }

    std::vector<StackEntry> entries(files.size());
    const double readMs = milliseconds([&] {
        ParallelWork::forEach(files.size(), [&](std::size_t i) {
            entries[i] = {files[i], PhotoDetails::read(files[i], platform::TimeZone::utc())};
        });
    });

    // The folder's rhythm, and which RAW files the cameras tagged as bracket frames.
    std::map<std::string, BracketTag> tags;
    const auto start = platform::fromSeconds(1.7e9);
    double time = 0;
    int bracketsMade = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto& d = entries[i].details;
        if (!d) d = PhotoDetails{};
        if (isPan[i]) {
            d->cameraSerial = "pan body";
            time += 1;
        } else {
            d->cameraSerial = "body";
            d->fNumber = 5.6;
            d->iso = 200;
            d->exposureProgram = 3;
            d->exposureMode = 0;
            d->exposureBias.reset();
            const bool bracketFrame = i % 50 >= 30 && i % 50 < 30 + bracketLength && bracketsMade < brackets;
            if (bracketFrame) {
                const int position = static_cast<int>(i % 50) - 30 + 1;
                tags[files[i]] = BracketTag{position, bracketLength, false};
                d->exposureTime = 1.0 / 500 * (1 << (position - 1));
                d->exposureMode = 2;
                time += 0.5;
                if (position == bracketLength) ++bracketsMade;
            } else {
                d->exposureTime = 1.0 / (60 << (i % 4));  // drifts from shot to shot
                time += 10;
            }
        }
        d->captureDate = start + std::chrono::duration_cast<platform::Clock::duration>(std::chrono::duration<double>(time));
        d->subseconds.reset();
    }

    int tagReads = 0;
    double tagMs = 0;
    const StackAnalysis::TagReader readTag = [&](const std::string& file) -> std::optional<BracketTag> {
        ++tagReads;
        std::optional<BracketTag> real;
        tagMs += milliseconds([&] { real = MakerNoteBracket::read(file); });
        const auto found = tags.find(file);
        return found != tags.end() ? std::optional<BracketTag>(found->second) : real;
    };
    auto decoder = std::make_shared<PreviewDecoder>(std::make_shared<DecoderSettings>(true));
    std::shared_ptr<VisionSceneComparer> comparer;
    const StackAnalysis::SceneSource scenes = [&](const std::vector<std::string>& urls) -> std::shared_ptr<SceneComparing> {
        if (!comparer) comparer = std::make_shared<VisionSceneComparer>(scenePreviewLoader(urls, decoder), std::map<int, double>{});
        return comparer;
    };

    const auto memo = std::make_shared<StackMemo>();
    std::vector<PhotoStack> stacks;
    const double firstMs = milliseconds([&] { stacks = StackAnalysis::analyze(entries, {}, readTag, files, scenes, memo); });
    int hdr = 0, certain = 0, panos = 0;
    for (const auto& stack : stacks) {
        hdr += stack.kind == SequenceKind::hdr;
        certain += stack.origin == PhotoStack::Origin::certain;
        panos += stack.kind == SequenceKind::panorama;
    }
    const int firstReads = tagReads;
    const double againMs = milliseconds([&] { StackAnalysis::analyze(entries, {}, readTag, files, scenes, memo); });

    std::printf("details read beforehand on all cores: %.0f ms\n", readMs);
    std::printf("first analysis: %zu photos, %d maker notes read (%.0f ms), %d brackets (%d certain), %d panoramas: %.0f ms\n",
                entries.size(), firstReads, tagMs, hdr, certain, panos, firstMs);
    std::printf("again, unchanged folder: %d maker notes read: %.0f ms\n", tagReads - firstReads, againMs);
    std::filesystem::remove_all(folder);
    if (hdr != brackets || panos != panoramas) {
        std::fprintf(stderr, "expected %d brackets and %d panoramas\n", brackets, panoramas);
        return 1;
    }
    std::printf("result stack_analysis_2000_ms %.0f ms\n", firstMs);
    return 0;
}
