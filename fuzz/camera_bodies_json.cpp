// SPDX-License-Identifier: LicenseRef-Proprietary
// The camera-bodies file is written by another program too: whatever it holds must never crash a
// reader, and a table that decodes must encode to text that decodes to the same table.
#include "RenameEngine/CameraBodies.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto table = corvane::CameraBodies::decode(text);
    if (!table) return 0;
    const auto again = corvane::CameraBodies::decode(table->encoded());
    if (!again || *again != *table) std::abort();
    // Lookups normalise every stored key: any key, however odd, must be safe to look up.
    for (const auto& [key, tag] : table->tags) (void)table->clockOffset(key, tag);
    return 0;
}
