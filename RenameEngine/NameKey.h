// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace corvane {

// The key under which two file names count as the same name in one folder: the name canonically
// composed, then case-folded without a locale.
//
// Case is folded whatever the file system: most Linux file systems tell IMG_1.CR3 from img_1.cr3,
// but a memory card's FAT does not, and a batch planned on one disk may be carried out on another.
// Treating a case-only clash as a clash everywhere never lets a rename overwrite a file.
class NameKey {
public:
    explicit NameKey(std::string_view name);

    const std::string& value() const { return value_; }

    bool operator==(const NameKey&) const = default;

private:
    std::string value_;  // already composed, so plain byte equality is canonical equality
};

}  // namespace corvane

template <>
struct std::hash<corvane::NameKey> {
    std::size_t operator()(const corvane::NameKey& key) const noexcept { return std::hash<std::string>()(key.value()); }
};
