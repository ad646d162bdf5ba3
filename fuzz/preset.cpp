// SPDX-License-Identifier: LicenseRef-Proprietary
// Presets are documents people save, share and edit by hand: any bytes must either fail with a
// preset error or give a preset that writes back to a document reading as the same preset, whose
// text is then stable, and whose stack runs over a small batch, without throwing, hanging or
// crashing.
#include "RenameEngine/Preset.h"
#include "platform/Time.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto decoded = Preset::decode(input);
    if (const auto* error = std::get_if<PresetError>(&decoded)) {
        if (error->kind == PresetError::Kind::unsupportedVersion && error->version <= Preset::currentSchemaVersion) std::abort();
        return 0;
    }
    const Preset& preset = std::get<Preset>(decoded);
    if (preset.schemaVersion > Preset::currentSchemaVersion) std::abort();
    const std::string text = Preset::encode(preset);
    const auto again = Preset::decode(text);
    if (!std::holds_alternative<Preset>(again)) std::abort();
    const Preset& reread = std::get<Preset>(again);
    if (reread != preset || reread.hash() != preset.hash()) std::abort();
    if (Preset::encode(reread) != text) std::abort();

    static const std::vector<RenameSubject> batch = [] {
        std::vector<RenameSubject> subjects(3);
        subjects[0].name = FileName::fromFullName("IMG_0042.CR3");
        subjects[0].folder = "/shoot/a";
        subjects[0].captureDate = platform::Iso8601::parse("2024-05-01T23:59:59Z");
        subjects[0].cameraModel = "Canon EOS R5";
        subjects[0].bodyTag = "A";
        subjects[1].name = FileName::fromFullName("IMG_0042.CR3.xmp");
        subjects[1].folder = "/shoot/a";
        subjects[2].name = FileName::fromFullName("caf\u00e9 _ 7.JPG");
        subjects[2].folder = "/shoot/b";
        subjects[2].captureDate = platform::Iso8601::parse("2024-05-02T03:00:00Z");
        return subjects;
    }();
    static const RuleStack::ExistingNames existing = {{"/shoot/a", {"IMG_0041", "2024-05-01_0007"}}};
    const auto run = preset.stack.apply(batch, RenameCalendar{}, "", existing, 2);
    if (run.results.size() != batch.size() || run.steps.size() != preset.stack.rules.size()) std::abort();
    for (const auto& result : run.results) {
        if (result.changedBy.size() > preset.stack.rules.size()) std::abort();
        for (const auto& id : result.changedExtensionBy)
            if (std::find(result.changedBy.begin(), result.changedBy.end(), id) == result.changedBy.end()) std::abort();
    }
    return 0;
}
