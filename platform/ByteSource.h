// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::platform {

// Random-access reading of a photo's bytes, from a file or from memory. Every reader of photo
// containers and every decoder goes through it, so tests can see (and count) exactly which bytes
// of a photo were read. A source is used by one thread at a time.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // The number of bytes, fixed when the source was opened.
    virtual std::int64_t size() const = 0;
    // Copies up to `length` bytes from `offset` into `out`: the count copied (fewer at the end of
    // the data, 0 at or past it), or -1 when the read fails.
    virtual std::int64_t readInto(std::int64_t offset, std::int64_t length, void* out) = 0;
    // The whole content when it already lies in memory (no copy), else nothing.
    virtual std::optional<std::string_view> contiguous() const { return std::nullopt; }

    // Up to `length` bytes from `offset` (fewer at the end); nothing when the read fails.
    std::optional<std::string> read(std::int64_t offset, std::int64_t length);

    // The file at `path`, or null when it cannot be opened or sized.
    static std::shared_ptr<ByteSource> openFile(const std::string& path);
    static std::shared_ptr<ByteSource> fromBytes(std::string bytes);
    // The bytes at `bytes`, not copied: whoever makes the source keeps them alive and unchanged for
    // as long as it is used.
    static std::shared_ptr<ByteSource> view(std::string_view bytes);
    // Keeps the longest stretch ever read from offset 0 (up to `limit` bytes) and answers later reads
    // inside it from memory: a container's head, read once to find the previews, then serves the
    // metadata reads of the decoders without going back to the file.
    static std::shared_ptr<ByteSource> headCached(std::shared_ptr<ByteSource> inner, std::int64_t limit = 8 << 20);
};

}  // namespace corvane::platform
