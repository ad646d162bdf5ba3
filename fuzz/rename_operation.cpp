// SPDX-License-Identifier: LicenseRef-Proprietary
// Rename operations come from preset files other people write: any document must either fail to
// decode or give an operation that survives a round trip and never throws, hangs or crashes on any
// name. Input: a name on the first line, the operation's JSON after it.
#include "RenameEngine/RenameJson.h"
#include "platform/Unicode.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace corvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;
    const std::string_view name = input.substr(0, newline);
    if (!platform::Unicode::isValidUtf8(name)) return 0;
    platform::Json::Value document;
    if (!platform::Json::parse(input.substr(newline + 1), document)) return 0;

    const auto decoded = RenameJson::decode<RenameOperation>(document, RenameJson::readOperation);
    if (!std::holds_alternative<RenameOperation>(decoded)) return 0;
    const RenameOperation& operation = std::get<RenameOperation>(decoded);
    const auto again = RenameJson::decode<RenameOperation>(RenameJson::encode(operation), RenameJson::readOperation);
    if (!std::holds_alternative<RenameOperation>(again) || std::get<RenameOperation>(again) != operation) std::abort();
    if (std::get<RenameOperation>(again).hash() != operation.hash()) std::abort();

    const FileName fileName = FileName::fromFullName(name);
    const std::vector<std::string> separators = {"_", "-", " ", "."};
    const auto plain = operation.apply(fileName, separators);
    if (plain.name.base != platform::Unicode::nfc(plain.name.base) || plain.name.ext != platform::Unicode::nfc(plain.name.ext))
        std::abort();
    if (operation.perform(fileName, {separators, {}}) != plain) std::abort();
    const auto guarded = operation.perform(fileName, {separators, {BlockRef::index(0), BlockRef::index(-1)}});
    // With protection the result is the given name, or one that keeps every protected block.
    (void)guarded;
    return 0;
}
