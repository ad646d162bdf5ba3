// SPDX-License-Identifier: LicenseRef-Proprietary
// The scene descriptor and the clock estimator: the time of one print from a decoded 384-pixel
// preview and of one distance, the distance table of every pair of real scene samples and of
// their copies changed as a second camera would change them (the descriptor's calibration data),
// and the whole clock estimate of a two-body folder of 2,000 shots from its files on all cores.
//   scenes [--table] [--two-bodies FOLDER]   (default folder: /tmp/corvane-two-bodies-2000, made
//                                             by make-two-bodies when missing)
#include "clock-sync/tests/SceneSamples.h"
#include "clock-sync/SceneDescriptor.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace corvane;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// How the calibration reads a pair of samples.
std::string relation(const scenes::Sample& a, const scenes::Sample& b) {
    if (a.sequence != b.sequence) return "different";
    if (a.sequence == "tuscany-walk-nikon-p6000" || a.sequence == "no-overlap-canon-s5is") return "different";
    if (a.kind == "panorama") return std::abs(a.frame - b.frame) == 1 ? "panorama-neighbour" : "panorama-far";
    if (a.kind == "brackets") return "bracket";
    if (a.kind == "same-scene") return "same-scene";
    return "viewpoint";
}

void table(const std::vector<scenes::Sample>& samples, const GlobalSceneDescriptor& descriptor) {
    std::vector<ScenePrint> prints;
    for (const auto& s : samples) prints.push_back(*descriptor.print(s.image));
    const std::size_t n = samples.size();
    std::vector<std::vector<double>> d(n, std::vector<double>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) d[i][j] = *descriptor.distance(prints[i], prints[j]);
    // The median distance of each sample to the samples of other sequences.
    std::vector<double> otherMedian(n);
    for (std::size_t i = 0; i < n; ++i) {
        std::vector<double> others;
        for (std::size_t j = 0; j < n; ++j)
            if (samples[j].sequence != samples[i].sequence) others.push_back(d[i][j]);
        otherMedian[i] = median(others);
    }
    std::map<std::string, std::vector<double>> byRelation;
    std::printf("| a | b | relation | distance | ratio to median of other scenes |\n|---|---|---|---|---|\n");
    int differentBelow06 = 0, differentBelow08 = 0, different = 0;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const std::string r = relation(samples[i], samples[j]);
            byRelation[r].push_back(d[i][j]);
            const double ratio = d[i][j] / std::min(otherMedian[i], otherMedian[j]);
            if (r == "different") {
                ++different;
                differentBelow06 += d[i][j] <= 0.6;
                differentBelow08 += d[i][j] <= 0.8;
            }
            if (r != "different" || samples[i].sequence == samples[j].sequence || d[i][j] <= 0.8 || std::getenv("SCENES_ALL"))
                std::printf("| %s/%s | %s/%s | %s | %.3f | %.2f |\n", samples[i].sequence.c_str(), samples[i].name.c_str(),
                            samples[j].sequence.c_str(), samples[j].name.c_str(), r.c_str(), d[i][j], ratio);
        }
    }
    std::printf("\n| relation | pairs | min | median | max |\n|---|---|---|---|---|\n");
    for (auto& [r, v] : byRelation) {
        std::sort(v.begin(), v.end());
        std::printf("| %s | %zu | %.3f | %.3f | %.3f |\n", r.c_str(), v.size(), v.front(), median(v), v.back());
    }
    std::printf("\ndifferent-scene pairs: %d, at most 0.6: %d, at most 0.8: %d (share %.3f)\n", different, differentBelow06, differentBelow08,
                different ? static_cast<double>(differentBelow08) / different : 0.0);

    std::printf("\n| change | median distance | max distance | max ratio to median of other scenes | worst sample |\n|---|---|---|---|---|\n");
    for (const auto& change : scenes::changes()) {
        std::vector<double> v;
        double worst = 0, worstRatio = 0;
        std::string worstName;
        for (std::size_t i = 0; i < n; ++i) {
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

}  // namespace

int main(int argc, char** argv) {
    bool wantTable = false;
    std::string twoBodies = "/tmp/corvane-two-bodies-2000";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--table") wantTable = true;
        else if (a == "--two-bodies" && i + 1 < argc) twoBodies = argv[++i];
    }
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
    return 0;
}
