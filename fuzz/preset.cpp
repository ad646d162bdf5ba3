// SPDX-License-Identifier: LicenseRef-Proprietary
// Presets are documents people save, share and edit by hand: any bytes must either fail with a
// preset error or give a preset that writes back to a document reading as the same preset, whose
// text is then stable, without throwing, hanging or crashing.
#include "RenameEngine/Preset.h"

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
    return 0;
}
