// SPDX-License-Identifier: LicenseRef-Proprietary
// The scene descriptor and the clock estimator: the time of one print from a decoded 384-pixel
// preview and of one distance, the distance table of every pair of real scene samples and of
// their copies changed as a second camera would change them (the descriptor's calibration data),
// and the whole clock estimate of a two-body folder of 2,000 shots from its files on all cores.
//   scenes [--table] [--shoot FOLDER ...] [--two-bodies FOLDER]
// --table prints the calibration tables, --shoot the proposals for make-two-bodies shoots; the
// 2,000-shot folder defaults to /tmp/corvane-two-bodies-2000, made from make-two-bodies when missing.
#include "clock-sync/ClockEstimator.h"
#include "clock-sync/SceneDescriptor.h"
#include "clock-sync/VisionSceneComparer.h"
#include "clock-sync/tests/SceneSamples.h"
#include "clock-sync/tests/TwoBodies.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace corvane;
using Clock = std::chrono::steady_clock;

namespace {

// Milliseconds on the steady clock since start, kept as a double so that per-sample print times
// below a millisecond still register.
double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Takes the vector by value, so sorting never reorders the caller's data; an empty vector gives 0.
// For an even size it returns the upper middle value, not an average: {3, 1, 2, 4} sorts to {1, 2,
// 3, 4} and index 2 gives 3.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// How the calibration reads a pair of samples.
std::string relation(const scenes::Sample& a, const scenes::Sample& b) {
    // Samples of different sequences are always counted as different scenes.
    if (a.sequence != b.sequence) return "different";
    // Within these two sequences, even pairs of frames are counted as different scenes.
    if (a.sequence == "tuscany-walk-nikon-p6000" || a.sequence == "no-overlap-canon-s5is") return "different";
    // Only a's kind is read. Frames whose numbers differ by exactly one are neighbours: frames 2
    // and 3 give panorama-neighbour, frames 1 and 3 give panorama-far.
    if (a.kind == "panorama") return std::abs(a.frame - b.frame) == 1 ? "panorama-neighbour" : "panorama-far";
    if (a.kind == "brackets") return "bracket";
    if (a.kind == "same-scene") return "same-scene";
    return "viewpoint";
}

// Prints three markdown tables: every pair with its relation, a summary per relation, and how far
// each change in scenes::changes() moves a sample's print. Each print() and distance() result is
// dereferenced without a check. The full n×n matrix is filled, including the diagonal and both
// orders, although only the upper triangle is printed.
void table(const std::vector<scenes::Sample>& samples, const GlobalSceneDescriptor& descriptor) {
    std::vector<ScenePrint> prints;
    for (const auto& s : samples) prints.push_back(*descriptor.print(s.image));
    const std::size_t n = samples.size();
    std::vector<std::vector<double>> d(n, std::vector<double>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) d[i][j] = *descriptor.distance(prints[i], prints[j]);
    // The median distance of each sample to the samples of other sequences.
    std::vector<double> otherMedian(n);
    // This median is the reference for every ratio below.
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<double> others;
        for (std::size_t j = 0; j < n; ++j)
            if (samples[j].sequence != samples[i].sequence) others.push_back(d[i][j]);
        otherMedian[i] = median(others);
    }
    std::map<std::string, std::vector<double>> byRelation;
    std::printf("| a | b | relation | distance | ratio to median of other scenes |\n|---|---|---|---|---|\n");
    // Each comparison adds 1 or 0, so these count different-scene pairs at or under each distance.
    int differentBelow06 = 0, differentBelow08 = 0, different = 0;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const std::string r = relation(samples[i], samples[j]);
            byRelation[r].push_back(d[i][j]);
            // Divides by the smaller of the two reference medians, which gives the larger ratio: a
            // distance of 0.4 with medians 0.9 and 0.8 gives 0.5.
            const double ratio = d[i][j] / std::min(otherMedian[i], otherMedian[j]);
            if (r == "different") {
                ++different;
                differentBelow06 += d[i][j] <= 0.6;
                differentBelow08 += d[i][j] <= 0.8;
            }
            // Every related pair is printed, as are different pairs from within one sequence (the
            // two sequences listed in relation) and different-scene pairs at or under 0.8. Setting
            // SCENES_ALL prints every pair.
            if (r != "different" || samples[i].sequence == samples[j].sequence || d[i][j] <= 0.8 || std::getenv("SCENES_ALL"))
                std::printf("| %s/%s | %s/%s | %s | %.3f | %.2f |\n", samples[i].sequence.c_str(), samples[i].name.c_str(),
                            samples[j].sequence.c_str(), samples[j].name.c_str(), r.c_str(), d[i][j], ratio);
        }
    }
    // The map iterates relations in alphabetical order. Each vector holds at least one distance,
    // since it is created only by a push_back, so front() and back() give the minimum and maximum
    // after the sort.
    std::printf("\n| relation | pairs | min | median | max |\n|---|---|---|---|---|\n");
    for (auto& [r, v] : byRelation) {
        std::sort(v.begin(), v.end());
        std::printf("| %s | %zu | %.3f | %.3f | %.3f |\n", r.c_str(), v.size(), v.front(), median(v), v.back());
    }
    // The share is the fraction of different-scene pairs at or under 0.8; it is guarded so that
    // zero such pairs print 0.
    std::printf("\ndifferent-scene pairs: %d, at most 0.6: %d, at most 0.8: %d (share %.3f)\n", different, differentBelow06, differentBelow08,
                different ? static_cast<double>(differentBelow08) / different : 0.0);

    std::printf("\n| change | median distance | max distance | max ratio to median of other scenes | worst sample |\n|---|---|---|---|---|\n");
    for (const auto& change : scenes::changes()) {
        std::vector<double> v;
        double worst = 0, worstRatio = 0;
        std::string worstName;
        for (std::size_t i = 0; i < n; ++i) {
            // The changed image's print is compared with the unchanged sample's print from the
            // first loop. The ratio uses that sample's median distance to other sequences.
            const auto p = descriptor.print(change.apply(samples[i].image));
            const double dist = *descriptor.distance(prints[i], *p);
            v.push_back(dist);
            worstRatio = std::max(worstRatio, dist / otherMedian[i]);
            if (dist > worst) {
                worst = dist;
                worstName = samples[i].sequence + "/" + samples[i].name;
            }
        }
        std::printf("| %s | %.3f | %.3f | %.2f | %s |\n", change.name.c_str(), median(v), worst, worstRatio, worstName.c_str());
    }
}

// A two-body folder of at least 2,000 shots: one make-two-bodies shoot copied again and again, each
// copy's clocks (both bodies) moved on by 16 hours, more than the largest offset the estimator
// considers, so that copies never pair with each other.
bool makeLargeFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    // The base shoot is made only when its folder is missing, so later builds reuse it.
    const std::string base = folder + "-base";
    if (!fs::is_directory(base) && !twobodies::make(base, 3797)) return false;
    const auto shoot = twobodies::read(base);
    if (shoot.files.empty()) return false;
    fs::create_directories(folder);
    // Ceiling division gives enough copies for 2,000 files: 1,000 files give (2000 + 999) / 1000 =
    // 2 copies, and 300 files give 7.
    const int copies = static_cast<int>((2000 + shoot.files.size() - 1) / shoot.files.size());
    for (int k = 0; k < copies; ++k) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "c%02d", k);
        const std::string sub = folder + "/" + prefix;
        fs::create_directories(sub);
        // The cNN prefix keeps names unique across copies, and overwriting lets a rerun go over
        // files that are already there.
        for (const auto& file : shoot.files) fs::copy_file(file, sub + "/" + prefix + "_" + fs::path(file).filename().string(), fs::copy_options::overwrite_existing);
        // Copy 0 keeps its capture times. Copy k is shifted by 16·k hours, so c03 moves by 48
        // hours.
        if (k == 0) continue;
        // exiftool's shift syntax is years:months:days hours:minutes:seconds, so only the hours
        // field moves.
        const std::string shift = "-DateTimeOriginal+=0:0:0 " + std::to_string(16 * k) + ":0:0";
        std::vector<std::string> arguments = {"exiftool", "-q", "-overwrite_original", shift, sub};
        std::vector<char*> argv;
        for (auto& a : arguments) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        int status = 0;
        // exiftool is found on PATH and waited for. Failure to spawn, an abnormal exit or a
        // nonzero status makes the whole build return false.
        if (::posix_spawnp(&child, "exiftool", nullptr, nullptr, argv.data(), environ) != 0 || ::waitpid(child, &status, 0) != child ||
            !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return false;
    }
    return true;
}

// Merges every copy folder into one shoot. Folders are read in sorted name order (c00, c01, …),
// and each shot id is offset by the number of files already gathered. This keeps ids equal to
// positions in all.files whenever they were positions in the copy's own file list.
twobodies::Shoot readLargeFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    twobodies::Shoot all;
    std::vector<std::string> subs;
    // Only subdirectories are read; loose files at the top level are ignored.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_directory()) subs.push_back(entry.path().string());
    std::sort(subs.begin(), subs.end());
    for (const auto& sub : subs) {
        auto part = twobodies::read(sub);
        const int first = static_cast<int>(all.files.size());
        for (auto shot : part.shots) {
            shot.id += first;
            all.shots.push_back(shot);
        }
        all.files.insert(all.files.end(), part.files.begin(), part.files.end());
    }
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    bool wantTable = false;
    std::vector<std::string> shoots;
    std::string twoBodies = "/tmp/corvane-two-bodies-2000";
    // Unknown arguments, and a flag given without a value, are silently ignored.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--table") wantTable = true;
        else if (a == "--two-bodies" && i + 1 < argc) twoBodies = argv[++i];
        else if (a == "--shoot" && i + 1 < argc) shoots.push_back(argv[++i]);
    }
    // The proposals for make-two-bodies shoots, as they are.
    for (const auto& folder : shoots) {
        const auto shoot = twobodies::read(folder);
        const auto start = Clock::now();
        // The timer starts before the comparer is built, so its set-up counts toward the reported
        // time.
        VisionSceneComparer comparer(scenePreviewLoader(shoot.files, std::make_shared<PreviewDecoder>(std::make_shared<DecoderSettings>(true))), {});
        const auto proposals = ClockProposals::propose(shoot.shots, ClockEstimator{}, comparer);
        std::printf("%s: %zu shots, %.0f ms, %zu proposals\n", folder.c_str(), shoot.shots.size(), msSince(start), proposals.size());
        for (const auto& p : proposals) {
            std::printf("  %s against %s: offset %+.0f s, spread %.1f s, precise %d, %d votes, %d confirmed, confidence %lld, alternatives",
                        p.body.c_str(), p.reference.c_str(), p.estimate.offset, p.estimate.spread, p.estimate.precise, p.estimate.votes,
                        p.estimate.confirmed, static_cast<long long>(toRaw(p.estimate.confidence)));
            for (const double a : p.estimate.alternatives) std::printf(" %+.0f", a);
            std::printf("\n");
        }
    }
    // When --shoot is given, only the proposals are printed and every timing below is skipped.
    if (!shoots.empty()) return 0;

    const auto samples = scenes::loadScenes();
    if (samples.empty()) {
        std::fprintf(stderr, "no scene samples under %s\n", scenes::scenesFolder().c_str());
        return 1;
    }
    const GlobalSceneDescriptor descriptor;
    if (wantTable) {
        table(samples, descriptor);
        return 0;
    }

    // One print from a decoded 384-pixel preview, on one core: the median over the samples.
    std::vector<double> printTimes;
    std::vector<ScenePrint> prints;
    // Each sample is timed in three rounds. Prints are kept from the first round only, so prints
    // holds exactly one print per sample.
    for (int round = 0; round < 3; ++round) {
        for (const auto& sample : samples) {
            const auto start = Clock::now();
            auto print = descriptor.print(sample.image);
            printTimes.push_back(msSince(start));
            if (round == 0) prints.push_back(std::move(*print));
        }
    }
    const double printMs = median(printTimes);

    // One distance: every pair of samples, many times over.
    constexpr int rounds = 200;
    // Summing every distance into a printed checksum keeps the distance calls from being dropped
    // as unused.
    float sink = 0;
    const auto distanceStart = Clock::now();
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < prints.size(); ++i)
            for (std::size_t j = 0; j < prints.size(); ++j) sink += *descriptor.distance(prints[i], prints[j]);
    // Nanoseconds per call are the total milliseconds × 1e6 over rounds·n². With 20 prints, 200
    // rounds make 80,000 calls, so 40 ms gives 500 ns.
    const double distanceNs = msSince(distanceStart) * 1e6 / (static_cast<double>(rounds) * prints.size() * prints.size());
    std::printf("scene print: median %.2f ms over %zu samples; distance %.0f ns (checksum %.1f)\n", printMs, samples.size(), distanceNs, sink);

    // The whole clock analysis of a two-body folder of 2,000 shots, from the files (capture times
    // read beforehand, as the application has them from its details index).
    double estimateMs = -1;
    // The folder is built only when it is missing. If building fails, that is only reported, and
    // the read below still runs.
    if (!std::filesystem::is_directory(twoBodies)) {
        std::fprintf(stderr, "making %s with make-two-bodies...\n", twoBodies.c_str());
        if (!makeLargeFolder(twoBodies)) std::fprintf(stderr, "could not make %s\n", twoBodies.c_str());
    }
    const auto shoot = readLargeFolder(twoBodies);
    // Below 2,000 shots no estimate is made, and estimate_2000_ms is printed as -1.
    if (shoot.shots.size() >= 2000) {
        const auto start = Clock::now();
        VisionSceneComparer comparer(scenePreviewLoader(shoot.files, std::make_shared<PreviewDecoder>(std::make_shared<DecoderSettings>(true))), {});
        const auto proposals = ClockProposals::propose(shoot.shots, ClockEstimator{}, comparer);
        // Clearing the comparer's images happens inside the timed span.
        comparer.clearImages();
        estimateMs = msSince(start);
        std::printf("two-body folder of %zu shots: %zu prints made, %.0f ms\n", shoot.shots.size(), static_cast<std::size_t>(comparer.printCount()), estimateMs);
        for (const auto& p : proposals) {
            std::printf("  %s against %s: offset %+.0f s, %d votes, %d confirmed, confidence %lld\n", p.body.c_str(), p.reference.c_str(),
                        p.estimate.offset, p.estimate.votes, p.estimate.confirmed, static_cast<long long>(toRaw(p.estimate.confidence)));
        }
    } else {
        std::fprintf(stderr, "no two-body folder of 2,000 shots at %s\n", twoBodies.c_str());
    }
    std::printf("result print_ms %.2f ms\n", printMs);
    std::printf("result distance_ns %.0f ns\n", distanceNs);
    std::printf("result estimate_2000_ms %.0f ms\n", estimateMs);
    return 0;
}
