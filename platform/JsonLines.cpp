// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/JsonLines.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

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

Status append(const std::string& path, std::string_view block) {
    Files::createDirectories(Paths::parent(path));
    // O_APPEND puts every write at the end, whatever else writes to the file meanwhile.
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Status::fromErrno("open " + path);
    std::string bytes;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    char last = '\n';
    if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n') bytes += '\n';
    bytes.append(block);
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            Status status = Status::fromErrno("write " + path);
            ::close(fd);
            return status;
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::fsync(fd) != 0) {
        Status status = Status::fromErrno("sync " + path);
        ::close(fd);
        return status;
    }
    ::close(fd);
    return Status::success();
}

}  // namespace corvane::platform::JsonLines
