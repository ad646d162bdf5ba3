// SPDX-License-Identifier: LicenseRef-Proprietary
// Reads PhotoDetails for every file of a shoot folder, on one thread and on all threads, beside a
// bare loop that only opens each file with exiv2 and reads its metadata: what the search index
// costs when a folder is opened, and what our layer adds to exiv2.
//   details [FOLDER]   (without one, a folder is made with make-shoot --count 1000 --twins 4)
#include "photo-info/PhotoDetails.h"
#include "platform/ImageMetadata.h"
#include "platform/SystemInfo.h"
#include "platform/TimeZone.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace corvane;
namespace fs = std::filesystem;

namespace {

double timed(const std::function<void()>& work) {
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// The best of `runs` (the least disturbed by the rest of the machine), in files per second.
double rate(std::size_t files, int runs, const std::function<void()>& work) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) best = std::min(best, timed(work));
    return static_cast<double>(files) / best;
}

std::size_t bytesOf(const PhotoDetails& d) {
    std::size_t bytes = sizeof d;
    for (const auto& group : d.all) {
        bytes += sizeof group + group.name.capacity();
        for (const auto& field : group.fields) bytes += sizeof field + field.key.capacity() + field.value.capacity();
    }
    return bytes;
}

// How many cores this machine gives a pure computation right now: the ceiling for any speed-up on
// all threads (other programs may be using some).
double parallelCapacity(unsigned threads) {
    const auto spin = [] {
        volatile double x = 0;
        for (long i = 0; i < 50'000'000; ++i) x = x + 1e-9;
    };
    const double one = timed(spin);
    const double all = timed([&] {
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < threads; ++t) workers.emplace_back(spin);
        for (auto& worker : workers) worker.join();
    });
    return threads * one / all;
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    std::string made;
    if (argc > 1) {
        folder = argv[1];
    } else {
        char pattern[] = "/tmp/corvane-bench-details-XXXXXX";
        if (!::mkdtemp(pattern)) return 2;
        made = folder = pattern;
        const std::string command = std::string("'") + CORVANE_TOOLS_DIR + "/make-shoot' '" + folder + "' --count 1000 --twins 4 > /dev/null";
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "details: make-shoot failed\n");
            return 2;
        }
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    if (files.empty()) return 2;

    platform::ImageMetadata::prepareExiv2();
    const auto zone = platform::TimeZone::current();
    // Warm the page cache: the figures are about reading metadata, not about the disk.
    for (const auto& file : files) (void)platform::ImageMetadata::read(file);

    const int runs = 3;
    const double bare = rate(files.size(), runs, [&] {
        for (const auto& file : files) {
            try {
                auto image = Exiv2::ImageFactory::open(file);
                image->readMetadata();
            } catch (...) {
            }
        }
    });
    std::size_t read = 0, bytes = 0;
    const double one = rate(files.size(), runs, [&] {
        read = bytes = 0;
        for (const auto& file : files) {
            if (auto details = PhotoDetails::read(file, zone)) {
                ++read;
                bytes += bytesOf(*details);
            }
        }
    });
    const unsigned threads = platform::SystemInfo::processorCount();
    const double capacity = parallelCapacity(threads);
    const double all = rate(files.size(), runs, [&] {
        std::atomic<std::size_t> next = 0;
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < threads; ++t)
            workers.emplace_back([&] {
                for (std::size_t i; (i = next++) < files.size();) (void)PhotoDetails::read(files[i], zone);
            });
        for (auto& worker : workers) worker.join();
    });

    if (!made.empty()) fs::remove_all(made);
    std::printf("folder: %zu files, %zu read into details (%.1f KB of details each)\n", files.size(), read,
                static_cast<double>(bytes) / static_cast<double>(std::max<std::size_t>(read, 1)) / 1024);
    std::printf("bare exiv2 loop, one thread: %.0f files/s\n", bare);
    std::printf("PhotoDetails, one thread:    %.0f files/s (target: at least 0.9 x exiv2)\n", one);
    std::printf("PhotoDetails, %u threads:     %.0f files/s = %.1f x one thread (target: at least 5 x on 8 cores)\n",
                threads, all, all / one);
    std::printf("(a pure computation ran %.1f x faster on %u threads than on one during this run)\n", capacity, threads);
    std::printf("result details_one_core %.0f files/s\n", one);
    std::printf("result details_vs_exiv2 %.3f\n", one / bare);
    std::printf("result details_all_cores %.0f files/s\n", all);
    return 0;
}
