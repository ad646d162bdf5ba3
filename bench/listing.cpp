// SPDX-License-Identifier: LicenseRef-Proprietary
// Listing a folder's photos: a flat folder of 20,000 photo files and a tree five folders deep
// holding 20,000 photo files, both made of empty files under a temporary folder. Prints the median
// of several listings of each (the file system's caches warm, as when a folder is opened again).
//   listing [count]     (default 20000)
#include "MediaPreview/PhotoFolder.h"
#include "platform/Files.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace corvane;

namespace {

// Camera-like names: several bodies' patterns and extensions, numbers of varying width.
std::string photoName(int i) {
    static const char* const patterns[] = {"IMG_%04d.CR3", "DSC_%04d.NEF", "_MG_%04d.JPG", "DSC%05d.ARW", "P%07d.RW2"};
    char name[64];
    std::snprintf(name, sizeof name, patterns[i % 5], i);
    return name;
}

void touch(const std::string& path) { std::ofstream(path, std::ios::binary); }

double medianMilliseconds(const std::string& folder, bool tree, std::size_t expected) {
    std::vector<double> times;
    for (int run = 0; run < 9; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const auto listed = PhotoFolder::open(folder, tree);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!listed || listed->files.size() != expected) {
            std::fprintf(stderr, "listing found %zu photos, expected %zu\n", listed ? listed->files.size() : 0, expected);
            std::exit(1);
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
    char pattern[] = "/tmp/corvane-listing-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    const std::string root = pattern;
    const std::string flat = root + "/flat", tree = root + "/tree";

    (void)platform::Files::createDirectories(flat);
    for (int i = 0; i < count; ++i) touch(flat + "/" + photoName(i));
    touch(flat + "/notes.txt");

    // Five levels of three folders each (243 leaf folders); the photos go round the leaves.
    std::vector<std::string> leaves = {tree};
    for (int depth = 0; depth < 5; ++depth) {
        std::vector<std::string> next;
        for (const auto& folder : leaves) {
            for (int k = 1; k <= 3; ++k) next.push_back(folder + "/Day " + std::to_string(k));
        }
        leaves = std::move(next);
    }
    for (const auto& leaf : leaves) (void)platform::Files::createDirectories(leaf);
    for (int i = 0; i < count; ++i) touch(leaves[static_cast<std::size_t>(i) % leaves.size()] + "/" + photoName(i));

    const double flatMs = medianMilliseconds(flat, false, static_cast<std::size_t>(count));
    const double treeMs = medianMilliseconds(tree, true, static_cast<std::size_t>(count));
    std::printf("flat folder of %d photos: %.1f ms\n", count, flatMs);
    std::printf("tree of %zu folders, 5 deep, %d photos: %.1f ms\n", leaves.size(), count, treeMs);
    std::filesystem::remove_all(root);
    std::printf("result listing_tree_ms %.1f\n", treeMs);
    std::printf("result listing_flat_ms %.1f\n", flatMs);
    return 0;
}
