// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/JsonLines.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace corvane::platform::JsonLines {

std::string encode(const Json::Value& object) {
    std::string line = Json::compact(object, true);
    line += '\n';
    return line;
}

std::vector<std::string_view> split(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        if (end > start) lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool forEachLine(const std::string& path, const std::function<void(std::string_view)>& line, std::size_t bufferSize) {
    return forEachLineIn(path, {0, std::numeric_limits<std::uint64_t>::max()}, line, bufferSize);
}

bool forEachLineIn(const std::string& path, ByteRange range, const std::function<void(std::string_view)>& line,
                   std::size_t bufferSize) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    std::string buffer(std::max<std::size_t>(bufferSize, 1), '\0');
    std::size_t held = 0;       // bytes of an unfinished line kept at the start of the buffer
    bool skipping = false;      // inside a line too long for the buffer: drop it up to its line feed
    bool failed = false;
    std::uint64_t offset = range.begin;
    // Plain reads from the range's start, so a pipe (which has no offsets) streams as well.
    if (offset > 0 && ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) {
        ::close(fd);
        return false;
    }
    while (offset < range.end) {
        const std::size_t room = static_cast<std::size_t>(
            std::min<std::uint64_t>(buffer.size() - held, range.end - offset));
        const ssize_t n = ::read(fd, buffer.data() + held, room);
        if (n < 0 && errno == EINTR) continue;
        failed = n < 0;
        if (n <= 0) break;
        offset += static_cast<std::uint64_t>(n);
        const std::string_view bytes(buffer.data(), held + static_cast<std::size_t>(n));
        std::size_t start = 0;
        for (std::size_t end; (end = bytes.find('\n', start)) != std::string_view::npos; start = end + 1) {
            if (skipping) skipping = false;
            else if (end > start) line(bytes.substr(start, end - start));
        }
        held = bytes.size() - start;
        if (skipping || held == buffer.size()) {
            skipping = true;
            held = 0;
        } else if (start > 0 && held > 0) {
            std::memmove(buffer.data(), buffer.data() + start, held);
        }
    }
    ::close(fd);
    if (held > 0 && !skipping && !failed) line(std::string_view(buffer.data(), held));  // a last line without its line feed
    return true;
}

std::vector<ByteRange> lineRanges(const std::string& path, std::size_t parts, std::uint64_t smallest) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return {};
    }
    if (!S_ISREG(info.st_mode)) {
        // A pipe has no size to cut: it is read whole, as it comes.
        ::close(fd);
        return {{0, std::numeric_limits<std::uint64_t>::max()}};
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    parts = static_cast<std::size_t>(std::clamp<std::uint64_t>(size / std::max<std::uint64_t>(smallest, 1), 1, std::max<std::size_t>(parts, 1)));
    std::vector<ByteRange> ranges;
    std::uint64_t begin = 0;
    char probe[4096];
    for (std::size_t k = 1; k < parts && begin < size; ++k) {
        // The next range begins just after the first line feed at or past its even share.
        std::uint64_t at = std::max(begin, size / parts * k);
        std::uint64_t next = size;
        while (at < size) {
            const ssize_t n = ::pread(fd, probe, sizeof probe, static_cast<off_t>(at));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            if (const void* feed = std::memchr(probe, '\n', static_cast<std::size_t>(n))) {
                next = at + static_cast<std::uint64_t>(static_cast<const char*>(feed) - probe) + 1;
                break;
            }
            at += static_cast<std::uint64_t>(n);
        }
        if (next >= size) break;
        ranges.push_back({begin, next});
        begin = next;
    }
    ranges.push_back({begin, size});
    ::close(fd);
    return ranges;
}

std::vector<Json::Value> read(const std::string& path) {
    std::vector<Json::Value> values;
    const auto bytes = Files::readAll(path);
    if (!bytes) return values;
    for (const auto line : split(*bytes)) {
        Json::Value value;
        if (Json::parse(line, value) && value.is_object()) values.push_back(std::move(value));
    }
    return values;
}

int openForAppending(const std::string& path) {
    (void)Files::createDirectories(Paths::parent(path));  // the open below fails in its place
    // O_APPEND puts every write at the end, whatever else writes to the file meanwhile: no block
    // can ever land over earlier lines.
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size > 0) {
        char last = 0;
        // A last line cut short (a crash mid-write) is ended here, so it stays a line of its own.
        if (::pread(fd, &last, 1, size - 1) != 1 || last != '\n') [[maybe_unused]] auto n = ::write(fd, "\n", 1);
    }
    return fd;
}

Status writeBlock(int fd, std::string_view block, const std::string& path) {
    while (!block.empty()) {
        const ssize_t n = ::write(fd, block.data(), block.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Status::fromErrno("write " + path);
        block.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::fsync(fd) != 0) return Status::fromErrno("sync " + path);
    return Status::success();
}

Status append(const std::string& path, std::string_view block) {
    const int fd = openForAppending(path);
    if (fd < 0) return Status::fromErrno("open " + path);
    Status status = writeBlock(fd, block, path);
    ::close(fd);
    return status;
}

}  // namespace corvane::platform::JsonLines
