// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/ByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace corvane::platform {
namespace {

// Owns the descriptor and closes it when destroyed. The size is the one fstat gave at opening and
// does not follow later growth of the file.
class FileSource final : public ByteSource {
public:
    FileSource(int fd, std::int64_t size) : fd_(fd), size_(size) {}
    ~FileSource() override { ::close(fd_); }

    std::int64_t size() const override { return size_; }

    // pread leaves the file offset untouched, so no seek is needed between reads. The loop retries
    // EINTR and short reads until the length is met or pread returns 0 at end of file, so a short
    // result means the file ended.
    std::int64_t readInto(std::int64_t offset, std::int64_t length, void* out) override {
        if (offset < 0 || length < 0) return -1;
        std::int64_t done = 0;
        auto* bytes = static_cast<char*>(out);
        while (done < length) {
            const ssize_t n = ::pread(fd_, bytes + done, static_cast<std::size_t>(length - done), offset + done);
            if (n < 0) {
                if (errno == EINTR) continue;
                return -1;
            }
            if (n == 0) break;
            done += n;
        }
        return done;
    }

private:
    int fd_;
    std::int64_t size_;
};

// Reads bytes held in memory as a file is read: -1 for a negative offset or length, 0 past the end.
std::int64_t readFromBytes(std::string_view bytes, std::int64_t offset, std::int64_t length, void* out) {
    if (offset < 0 || length < 0) return -1;
    const auto size = static_cast<std::int64_t>(bytes.size());
    // Example: with 10 bytes, offset 8 and length 5 copy min(5, 2) = 2 bytes.
    if (offset >= size) return 0;
    const std::int64_t n = std::min(length, size - offset);
    std::memcpy(out, bytes.data() + offset, static_cast<std::size_t>(n));
    return n;
}

// Keeps its own copy of the bytes, so the caller's string may go away.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}

    std::int64_t size() const override { return static_cast<std::int64_t>(bytes_.size()); }

    std::int64_t readInto(std::int64_t offset, std::int64_t length, void* out) override {
        return readFromBytes(bytes_, offset, length, out);
    }

    std::optional<std::string_view> contiguous() const override { return std::string_view(bytes_); }

private:
    std::string bytes_;
};

// Holds only a view: the caller must keep the viewed bytes alive for as long as this source is
// used.
class ViewSource final : public ByteSource {
public:
    explicit ViewSource(std::string_view bytes) : bytes_(bytes) {}

    std::int64_t size() const override { return static_cast<std::int64_t>(bytes_.size()); }

    std::int64_t readInto(std::int64_t offset, std::int64_t length, void* out) override {
        return readFromBytes(bytes_, offset, length, out);
    }

    std::optional<std::string_view> contiguous() const override { return bytes_; }

private:
    std::string_view bytes_;
};

// Keeps a prefix of the inner source, up to limit_ bytes, so repeated reads near the start of a
// file are answered from memory.
class HeadCachedSource final : public ByteSource {
public:
    HeadCachedSource(std::shared_ptr<ByteSource> inner, std::int64_t limit) : inner_(std::move(inner)), limit_(limit) {}

    std::int64_t size() const override { return inner_->size(); }

    std::int64_t readInto(std::int64_t offset, std::int64_t length, void* out) override {
        if (offset < 0 || length < 0) return -1;
        const auto cached = static_cast<std::int64_t>(head_.size());
        auto* bytes = static_cast<char*>(out);
        if (offset + length <= cached) {
            std::memcpy(bytes, head_.data() + offset, static_cast<std::size_t>(length));
            return length;
        }
        // Part of the answer may lie in the head; the rest comes from the file.
        std::int64_t done = 0;
        // Example: with 4096 bytes cached, read(4000, 200) copies 96 bytes from the head and asks
        // the inner source for 104 starting at 4096.
        if (offset < cached) {
            done = cached - offset;
            std::memcpy(bytes, head_.data() + offset, static_cast<std::size_t>(done));
        }
        const std::int64_t more = inner_->readInto(offset + done, length - done, bytes + done);
        if (more < 0) return -1;
        // A read that extends the head from its end grows it, up to the limit.
        if (offset <= cached && more > 0 && cached < limit_) {
            const std::int64_t keep = std::min(more, limit_ - cached);
            head_.append(bytes + done, static_cast<std::size_t>(keep));
        }
        return done + more;
    }

    std::optional<std::string_view> contiguous() const override { return inner_->contiguous(); }

private:
    std::shared_ptr<ByteSource> inner_;
    std::int64_t limit_;
    std::string head_;
};

}  // namespace

// Asks for no more than size() minus offset, so an offset at or past the end gives an empty string
// rather than nothing. Nothing comes only for negative arguments or a failed read. Example: with
// size 100, read(90, 20) returns 10 bytes.
std::optional<std::string> ByteSource::read(std::int64_t offset, std::int64_t length) {
    if (offset < 0 || length < 0) return std::nullopt;
    const std::int64_t available = std::max<std::int64_t>(0, size() - offset);
    std::string bytes(static_cast<std::size_t>(std::min(length, available)), '\0');
    const std::int64_t n = bytes.empty() ? 0 : readInto(offset, static_cast<std::int64_t>(bytes.size()), bytes.data());
    if (n < 0) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(n));
    return bytes;
}

std::shared_ptr<ByteSource> ByteSource::view(std::string_view bytes) { return std::make_shared<ViewSource>(bytes); }

// Opening a directory read-only succeeds, so fstat is needed to refuse it.
std::shared_ptr<ByteSource> ByteSource::openFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_shared<FileSource>(fd, static_cast<std::int64_t>(st.st_size));
}

std::shared_ptr<ByteSource> ByteSource::fromBytes(std::string bytes) {
    return std::make_shared<MemorySource>(std::move(bytes));
}

// A null inner source gives a null result rather than a wrapper around nothing.
std::shared_ptr<ByteSource> ByteSource::headCached(std::shared_ptr<ByteSource> inner, std::int64_t limit) {
    if (!inner) return nullptr;
    return std::make_shared<HeadCachedSource>(std::move(inner), limit);
}

}  // namespace corvane::platform
