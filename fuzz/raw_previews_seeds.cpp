// SPDX-License-Identifier: LicenseRef-Proprietary
// Writes the seed corpus of the raw_previews fuzz target: small synthesized containers of every
// kind the readers know, and the first 64 KiB of each real camera file when the samples are present.
//   raw_previews_seeds <output folder> [samples folder]
#include "MediaPreview/RawContainers.h"
#include "MediaPreview/tests/ContainerBuilder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace corvane::testing;

namespace {

// Each container is built at fixed offsets, and the sizes given to fakeJpeg match the lengths the
// directories declare, so the readers find previews that fit inside the bytes.
std::vector<std::string> synthesized() {
    std::vector<std::string> seeds;
    for (const bool big : {false, true}) {
        TiffFile raw(big);
        // Entry 330 points at offset 300, which u32 fills with 800 and 900, so two more
        // directories hang from this one; entries 513 and 514 name the 600-byte JPEG put at 2000.
        raw.ifd(8, {{274, tiffShort, 1, 6}, {330, tiffLong, 2, 300}, {34665, tiffLong, 1, 500}, {513, tiffLong, 1, 2000}, {514, tiffLong, 1, 600}}, 700);
        raw.u32(300, 800).u32(304, 900);
        raw.ifd(800, {{254, tiffLong, 1, 1}, {259, tiffShort, 1, 7}, {273, tiffLong, 1, 3000}, {279, tiffLong, 1, 900}});
        // This directory declares 100000 bytes at 4000, past every byte put, so the readers meet
        // image data running beyond the file.
        raw.ifd(900, {{254, tiffLong, 1, 0}, {259, tiffShort, 1, 7}, {273, tiffLong, 1, 4000}, {279, tiffLong, 1, 100000}});
        raw.ifd(700, {{259, tiffShort, 1, 6}, {273, tiffLong, 1, 2600}, {279, tiffLong, 1, 300}});
        raw.ifd(500, {{37500, tiffUndefined, 64, 1000}});
        raw.put(1000, std::string("OLYMPUS\0II\3\0", 12));
        raw.put(2000, fakeJpeg(600)).put(2600, fakeJpeg(300)).put(3000, fakeJpeg(900));
        seeds.push_back(raw.bytes());
    }
    TiffFile olympus(false, 0x4F52);
    olympus.ifd(8, {{34665, tiffLong, 1, 100}}).ifd(100, {{37500, tiffUndefined, 200, 200}});
    TiffFile note(false);
    // The directory starts at 12, just after the 12 bytes the header string overwrites below; the
    // result lands at 200, where entry 37500 of directory 100 points.
    note.ifd(12, {{0x2020, tiffLong, 1, 60}}).ifd(60, {{0x0101, tiffLong, 1, 200}, {0x0102, tiffLong, 1, 400}});
    std::string noteBytes = note.bytes();
    noteBytes.replace(0, 12, std::string("OLYMPUS\0II\3\0", 12));
    olympus.put(200, noteBytes).put(400, fakeJpeg(400));
    seeds.push_back(olympus.bytes());
    TiffFile panasonic(false, 0x55);
    panasonic.ifd(8, {{46, tiffUndefined, 500, 100}}).put(100, fakeJpeg(500));
    seeds.push_back(panasonic.bytes());

    Cr3Track track;
    track.firstTableEntry = 5000;
    track.stco = 3000;
    seeds.push_back(cr3File(cr3Moov(8, track) + cr3PreviewBox(fakeJpeg(800))));
    // The second CR3 reuses the track with co64 also set, behind a free box and ahead of a 64-byte
    // mdat of zeros.
    track.co64 = 4000;
    seeds.push_back(cr3File(box64("free", "x") + cr3Moov(3, track) + box("mdat", std::string(64, '\0'))));
    // The length 30 keeps the literal's embedded zero bytes; 30 plus the 370-byte JPEG gives the
    // 400 passed beside 200.
    seeds.push_back(rafFile(200, 400, std::string("\xFF\xD8\xFF\xE1\0\x16" "Exif\0\0" "II*\0\x08\0\0\0\x01\0\x12\x01\3\0\1\0\0\0\6\0", 30) + fakeJpeg(370)));
    seeds.push_back(rafFile(100, 100000, ""));
    return seeds;
}

void write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::filesystem::path output = argv[1];
    std::filesystem::create_directories(output);
    int n = 0;
    // Synthesized seeds and sample heads share the counter n, so every file name is distinct.
    for (const auto& seed : synthesized()) write(output / ("synthesized-" + std::to_string(n++)), seed);
    if (argc > 2) {
        std::error_code error;
        for (const char* kind : {"raw", "heic"}) {
            const std::filesystem::path folder = std::filesystem::path(argv[2]) / kind;
            // The error_code overloads keep a missing or unreadable samples folder from throwing
            // here; such a folder is skipped.
            if (!std::filesystem::is_directory(folder, error)) continue;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
                if (!entry.is_regular_file()) continue;
                std::ifstream in(entry.path(), std::ios::binary);
                // At most 64 KiB are read, and the string is cut to what was read, so a shorter
                // file gives a shorter seed.
                std::string head(64 * 1024, '\0');
                in.read(head.data(), static_cast<std::streamsize>(head.size()));
                head.resize(static_cast<std::size_t>(in.gcount()));
                write(output / ("head-" + std::to_string(n++)), head);
            }
        }
    }
    return 0;
}
