// SPDX-License-Identifier: LicenseRef-Proprietary
// Reads sidecars the way the sidecar writer checks a patch before it replaces one: through the XMP
// toolkit, one reading at a time. On one thread, as the writer reads, and on two at once, where
// readings wait for each other (the toolkit reads one packet at a time for the whole process).
// The sidecars are the sample catalogues' ones when they are there, and the application's own.
//   catalogue_reading [rounds]
#include "sidecars/CatalogueReading.h"
#include "sidecars/SidecarPatch.h"
#include "platform/Files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace corvane;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> sidecars() {
    std::vector<std::string> texts{std::string(SidecarPatch::packetTemplate)};
    std::error_code error;
    for (fs::recursive_directory_iterator it(std::string(CORVANE_SAMPLES_DIR) + "/xmp", error), end; !error && it != end;
         it.increment(error))
        if (it->path().extension() == ".xmp")
            if (auto text = platform::Files::readAll(it->path().string())) texts.push_back(std::move(*text));
    return texts;
}

// Microseconds per reading over `rounds` passes through every text, on each of `threads` threads.
double perReading(const std::vector<std::string>& texts, int rounds, int threads) {
    const auto begin = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int r = 0; r < rounds; ++r)
                for (const std::string& text : texts) (void)CatalogueReading::read(text);
        });
    for (std::thread& worker : workers) worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return seconds * 1e6 / (static_cast<double>(rounds) * static_cast<double>(texts.size()) * threads);
}

double median(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 300;
    const std::vector<std::string> texts = sidecars();
    // Also the toolkit's set-up and the namespaces it registers, before anything is timed.
    const auto readable =
        std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return CatalogueReading::read(t).has_value(); });
    std::vector<double> one, two;
    for (int run = 0; run < 7; ++run) {
        one.push_back(perReading(texts, rounds, 1));
        two.push_back(perReading(texts, rounds, 2));
    }
    std::printf("%zu sidecars (%td read by the toolkit), %d rounds, median of %zu runs\n", texts.size(), readable, rounds,
                one.size());
    std::printf("two threads at once: %.1f us a reading of the whole process's time\n", median(two));
    std::printf("result catalogue_reading_us %.1f us\n", median(one));
}
