// SPDX-License-Identifier: LicenseRef-Proprietary
// Plans the renaming of 20,000 files on one core, as the rename window does for a large card: RAW
// and JPEG twins with their XMP sidecars from two camera bodies in folders of about 1,000 files,
// every folder listed, a stack of three rules (a name format with a capture date, the body tag and
// a counter per capture day; a letter-case change of the JPEG extensions; an insert for one body)
// and numbered collisions. The shoot crosses midnight, so the per-day counter starts again.
// Then 12,000 files of one folder formatted to one name, so that numbering the collisions is the
// whole work: past the 10,000 numbers tested the last files are reported as duplicates.
//   rename_preview [files]
#include "RenameEngine/RenamePreview.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace corvane;

namespace {

// The time this thread has run: on a busy machine it leaves out the time other processes took the core.
double threadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

Uuid ruleId(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", n);
    return *Uuid::parse(text);
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? static_cast<std::size_t>(std::atol(argv[1])) : 20'000;
    const char* extensions[] = {"CR3", "JPG", "CR3.xmp"};
    const auto start = platform::fromSeconds(1'714'856'400);  // 2024-05-04 21:00 UTC

    std::vector<RenameSubject> subjects;
    FolderContents contents;
    subjects.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t shot = i / 3;
        const std::size_t folderNumber = 100 + shot / 333;
        char folder[96];
        std::snprintf(folder, sizeof folder, "/media/photographer/EOS_DIGITAL/DCIM/%zuEOS5D", folderNumber);
        char base[32];
        std::snprintf(base, sizeof base, "IMG_%04zu", shot % 10'000);
        RenameSubject subject;
        subject.name = FileName(base, extensions[i % 3]);
        subject.folder = folder;
        subject.captureDate = start + std::chrono::seconds(static_cast<long>(shot) * 4);
        subject.metadata.emplace(MetadataKey::date, MetadataValue::date(*subject.captureDate));
        subject.cameraModel = "Canon EOS R5";
        subject.bodyTag = folderNumber % 2 ? "Secondo" : "Primo";
        contents[subject.folder].push_back(subject.name.fullName());
        subjects.push_back(std::move(subject));
    }
    // Files of an earlier session in the folders, outside the batch.
    for (auto& [folder, names] : contents) {
        for (int n = 1; n <= 20; ++n) names.push_back("OLD_" + std::to_string(n) + ".CR3");
    }

    NameFormat format;
    format.templateText = "{date:yyyyMMdd}_{body}_{counter:4}";
    format.counter.reset = CounterReset::perDay;
    RuleStack stack;
    stack.separators = {"_", "-", " "};
    stack.rules = {
        Rule{ruleId(1), RuleAction::format(format), {}, true},
        Rule{ruleId(2), RuleAction::operation(RenameOperation::ChangeExtensionCase{CaseStyle::lower}),
             {RuleCondition::kind({FileKind::image})}, true},
        Rule{ruleId(3), RuleAction::operation(RenameOperation::Insert{"Sposi_", InsertPosition::start()}),
             {RuleCondition::bodyTag("primo")}, true},
    };
    const TwinOptions twins{true, TwinOptions::defaultExtensions()};

    std::vector<double> runs;
    std::vector<double> cpuRuns;
    std::size_t renamed = 0;
    bool clean = true;
    std::string sample;
    for (int run = 0; run < 7; ++run) {
        const auto begin = std::chrono::steady_clock::now();
        const double cpuBegin = threadCpuMilliseconds();
        const RenamePreview preview = RenamePreview::build(subjects, stack, contents, twins, BatchOrder::captureTime,
                                                           RenameCalendar{}, "", DuplicatePolicy::addSuffix);
        runs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        cpuRuns.push_back(threadCpuMilliseconds() - cpuBegin);
        renamed = preview.renameCount();
        clean = !preview.hasErrors();
        sample = preview.items[count > 4 ? 4 : 0].newName.fullName() + ", " + preview.items.back().newName.fullName();
    }
    const double firstRun = runs.front();
    std::sort(runs.begin(), runs.end());
    std::sort(cpuRuns.begin(), cpuRuns.end());
    std::printf("%zu files in %zu folders through %zu rules: %zu renamed, %s (e.g. %s), median of %zu runs\n", count,
                contents.size(), stack.rules.size(), renamed, clean ? "no errors" : "ERRORS", sample.c_str(), runs.size());
    std::printf("fastest %.1f ms, slowest %.1f ms, first %.1f ms; median processor time %.1f ms\n", runs.front(),
                runs.back(), firstRun, cpuRuns[cpuRuns.size() / 2]);
    std::printf("result preview_20k_ms %.1f ms\n", runs[runs.size() / 2]);

    // One name for a whole card: every group but the first is numbered.
    const std::string cardFolder = "/media/photographer/EOS_DIGITAL/DCIM/100EOS5D";
    std::vector<RenameSubject> sameName;
    FolderContents cardContents;
    sameName.reserve(12'000);
    for (std::size_t i = 0; i < 12'000; ++i) {
        char base[32];
        std::snprintf(base, sizeof base, "IMG_%05zu", i);
        RenameSubject subject;
        subject.name = FileName(base, "JPG");
        subject.folder = cardFolder;
        subject.captureDate = start + std::chrono::seconds(static_cast<long>(i));
        cardContents[cardFolder].push_back(subject.name.fullName());
        sameName.push_back(std::move(subject));
    }
    NameFormat oneName;
    oneName.templateText = "Matrimonio";
    RuleStack oneNameStack;
    oneNameStack.separators = {"_", "-", " "};
    oneNameStack.rules = {Rule{ruleId(4), RuleAction::format(oneName), {}, true}};
    std::vector<double> suffixRuns;
    std::vector<double> suffixCpuRuns;
    std::size_t numbered = 0;
    std::size_t duplicates = 0;
    for (int run = 0; run < 5; ++run) {
        const auto begin = std::chrono::steady_clock::now();
        const double cpuBegin = threadCpuMilliseconds();
        const RenamePreview preview = RenamePreview::build(sameName, oneNameStack, cardContents, twins,
                                                           BatchOrder::captureTime, RenameCalendar{}, "",
                                                           DuplicatePolicy::addSuffix);
        suffixRuns.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        suffixCpuRuns.push_back(threadCpuMilliseconds() - cpuBegin);
        numbered = static_cast<std::size_t>(std::count_if(preview.items.begin(), preview.items.end(), [](const auto& item) {
            return item.newName.base.find('-') != std::string::npos;
        }));
        duplicates = static_cast<std::size_t>(std::count_if(preview.items.begin(), preview.items.end(),
                                                            [](const auto& item) { return !item.errors.empty(); }));
    }
    std::sort(suffixRuns.begin(), suffixRuns.end());
    std::sort(suffixCpuRuns.begin(), suffixCpuRuns.end());
    std::printf("%zu files to one name: %zu numbered, %zu past the last number tested; fastest %.1f ms, slowest %.1f ms, "
                "median processor time %.1f ms\n",
                sameName.size(), numbered, duplicates, suffixRuns.front(), suffixRuns.back(),
                suffixCpuRuns[suffixCpuRuns.size() / 2]);
    std::printf("result suffix_12k_ms %.1f ms\n", suffixRuns[suffixRuns.size() / 2]);
}
