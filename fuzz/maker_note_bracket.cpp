// SPDX-License-Identifier: LicenseRef-Proprietary
// The bracket reader walks TIFF directories, ISO boxes and maker notes of files from memory cards:
// a damaged or hostile file must never make it read out of bounds, loop, or answer a frame before
// the first.
#include "sequences/MakerNoteBracket.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane;
    const auto file = platform::ByteSource::fromBytes(std::string(reinterpret_cast<const char*>(data), size));
    if (const auto tag = MakerNoteBracket::read(file)) {
        if (tag->position < 1 || (tag->length && (*tag->length < 2 || *tag->length > 16))) std::abort();
    }
    // The readers of every maker over the same bytes, as if a maker note started at the beginning.
    if (const auto view = TIFF::open(file, 0)) {
        (void)MakerNoteBracket::sony(*view, 0);
        (void)MakerNoteBracket::panasonic(*view, 0);
        (void)MakerNoteBracket::canon(*view, view->firstIFD);
    }
    (void)MakerNoteBracket::fujifilm(file, 0);
    (void)MakerNoteBracket::olympus(file, 0);
    for (const auto& box : MakerNoteBracket::boxes(*file, 0, file->size()))
        if (box.payload > box.end || box.end > file->size()) std::abort();
    return 0;
}
