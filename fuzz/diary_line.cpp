// SPDX-License-Identifier: LicenseRef-Proprietary
// A damaged diary line must never crash the launch replay, and the direct line parser must decide
// exactly as the general JSON decoder does.
#include "CullCore/DiaryEntry.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    if (line.find('\n') != std::string_view::npos) return 0;  // the reader splits lines before decoding
    const auto fast = corvane::DiaryEntry::decode(line);
    const auto general = corvane::DiaryEntry::decodeGeneral(line);
    if (fast != general) std::abort();
    if (fast) {
        // What decodes encodes to a line that decodes to the same entry.
        const auto again = corvane::DiaryEntry::decode(fast->encode());
        if (!again || *again != *fast) std::abort();
    }
    return 0;
}
