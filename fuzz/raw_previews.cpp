// SPDX-License-Identifier: LicenseRef-Proprietary
// Any bytes as a photo's head: the embedded-preview reader and the CR3 and RAF readers must answer
// an error or previews that lie inside the file, and the check for image data past the file's end
// an answer; none may crash, read outside the bytes or go on past the walks' bounds.
#include "MediaPreview/EmbeddedPreviews.h"
#include "MediaPreview/RawContainers.h"
#include "platform/ByteSource.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

using namespace corvane;

namespace {

void check(const Outcome<EmbeddedPreviews>& found, std::int64_t fileSize) {
    if (!found) return;
    const auto& jpegs = found->jpegs;
    if (jpegs.empty() || found->orientation < 1 || found->orientation > 8) std::abort();
    for (std::size_t i = 0; i < jpegs.size(); ++i) {
        if (jpegs[i].offset < 0 || jpegs[i].length <= 0 || jpegs[i].offset + jpegs[i].length > fileSize) std::abort();
        if (i > 0) {
            const auto& a = jpegs[i - 1];
            const auto& b = jpegs[i];
            if (a.length > b.length || (a.length == b.length && a.offset >= b.offset)) std::abort();  // sorted, no duplicates
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that any read past the bytes is a sanitizer report.
    std::unique_ptr<char[]> exact(new char[size ? size : 1]);
    std::memcpy(exact.get(), data, size);
    const std::string_view head(exact.get(), size);
    const auto length = static_cast<std::int64_t>(size);

    auto file = platform::ByteSource::fromBytes(std::string(head));
    check(EmbeddedPreviews::read(*file), length);

    // The same bytes as the head of a larger file, as the readers see a long photo.
    const std::int64_t declared = length + (size >= 3 ? (static_cast<std::int64_t>(data[size - 1]) << 16 | data[size - 2] << 8 | data[size - 3]) : 0);
    check(EmbeddedPreviews::parse(head, declared), declared);
    check(RawContainers::cr3Previews(head, declared), declared);
    check(RawContainers::rafPreview(head, declared), declared);
    const auto scan = EmbeddedPreviews::scanTIFF(head, declared);
    check(scan.result, declared);
    if (scan.needed < 0) std::abort();

    // The check for image data past the end reads only the head, whatever offsets it holds.
    RawContainers::imageDataCut(head, length);
    RawContainers::imageDataCut(head, declared);

    for (const auto& box : RawContainers::boxes(head, 0, declared))
        if (box.start < 0 || box.payload < box.start || box.end < box.payload || box.end > declared) std::abort();
    if (const auto o = RawContainers::jpegOrientation(head, 0); o && (*o < 1 || *o > 8)) std::abort();
    if (const auto o = RawContainers::tiffOrientation(head, 0); o && (*o < 1 || *o > 8)) std::abort();
    RawContainers::olympusPreview(head, size > 0 ? data[0] : 0);
    return 0;
}
