// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/FileSystemIdentity.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace corvane::platform {

namespace {

// The kernel's generic UUID query, newer than the headers of some systems that run it.
struct KernelUuid {
    // Set to the room in `bytes` before the query; afterwards it holds how many bytes of UUID the
    // kernel wrote, which must lie from 1 to 16 to be used.
    std::uint8_t length;
    std::uint8_t bytes[16];
};
// The request number built by _IOR encodes the size of KernelUuid, so this struct's layout has to
// match the kernel's byte for byte or the query is not recognised.
constexpr unsigned long getFileSystemUuid = _IOR(0x15, 0, KernelUuid);

constexpr long fatMagic = 0x4d44;   // MSDOS_SUPER_MAGIC, vfat and msdos alike
constexpr long ext4Magic = 0xEF53;  // ext2, ext3 and ext4

// An open directory, closed when it goes.
class Directory {
public:
    // A failed open leaves fd_ negative; callers check fd() before using it, and the destructor
    // closes only a real descriptor.
    explicit Directory(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~Directory() {
        if (fd_ >= 0) ::close(fd_);
    }
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// Each byte becomes two lowercase digits, high half first: bytes 0x1a, 0x2b give "1a2b".
std::string hex(const std::uint8_t* bytes, std::size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0xf]);
    }
    return out;
}

std::optional<std::string> kernelUuid(int fd, const struct statfs&) {
    KernelUuid answer{};
    answer.length = sizeof answer.bytes;
    if (::ioctl(fd, getFileSystemUuid, &answer) != 0 || answer.length == 0 || answer.length > sizeof answer.bytes)
        return std::nullopt;
    // The dashes go in from the back (20, 16, 12, 8) so that no insertion shifts the places still
    // to come, turning 32 digits into groups of 8-4-4-4-12.
    std::string text = hex(answer.bytes, answer.length);
    // Sixteen bytes are spelled as blkid and udev spell them.
    if (answer.length == 16)
        for (const std::size_t at : {20u, 16u, 12u, 8u}) text.insert(at, 1, '-');
    return text;
}

std::optional<std::string> fatSerial(int fd, const struct statfs& info) {
    // The ioctl's number means something else to other file systems: asked of FAT alone.
    if (static_cast<long>(info.f_type) != fatMagic) return std::nullopt;
    std::uint32_t serial = 0;
    if (::ioctl(fd, FAT_IOCTL_GET_VOLUME_ID, &serial) != 0) return std::nullopt;
    char text[16];
    // The 32-bit serial is split into its high and low 16 bits: 0x1A2B3C4D gives 0x1A2B and
    // 0x3C4D, printed "1A2B-3C4D".
    std::snprintf(text, sizeof text, "%04X-%04X", static_cast<unsigned>(serial >> 16), static_cast<unsigned>(serial & 0xffff));
    return std::string(text);
}

// The mount point's st_dev is the number of the device the file system sits on, so this answers
// only where udev has made a by-uuid link to that device.
std::optional<std::string> byUuid(int fd, const struct statfs&) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return std::nullopt;
    return FileSystemIdentity::linkNameOfDevice("/dev/disk/by-uuid", status.st_dev);
}

std::optional<std::string> fsid(int, const struct statfs& info) {
    if (static_cast<long>(info.f_type) != ext4Magic) return std::nullopt;
    char text[24];
    // Two 32-bit words give 16 hex digits plus the terminator, well within the 24 bytes.
    std::snprintf(text, sizeof text, "%08x%08x", static_cast<unsigned>(info.f_fsid.__val[0]),
                  static_cast<unsigned>(info.f_fsid.__val[1]));
    return std::string(text);
}

// The ways, in the order they are tried.
struct Way {
    std::string_view name;
    std::optional<std::string> (*read)(int fd, const struct statfs& info);
};
// `read` returns the first way that answers, so this order decides which prefix an identity gets;
// each name is also what a `like` prefix is matched against.
constexpr std::array<Way, 4> ways = {{{"uuid", kernelUuid}, {"fat", fatSerial}, {"by-uuid", byUuid}, {"fsid", fsid}}};

}  // namespace

std::optional<std::string> FileSystemIdentity::read(const std::string& mountPoint, const std::optional<std::string>& like) {
    std::optional<std::string_view> only;
    if (like) {
        // The way is everything before the first colon; a `like` with no colon yields nothing
        // rather than trying every way, and a prefix naming no way skips them all.
        const std::size_t colon = like->find(':');
        if (colon == std::string::npos) return std::nullopt;
        only = std::string_view(*like).substr(0, colon);
    }
    const Directory directory(mountPoint);
    if (directory.fd() < 0) return std::nullopt;
    struct statfs info {};
    // One statfs serves every way: each reads f_type from it to decide whether it applies.
    if (::fstatfs(directory.fd(), &info) != 0) return std::nullopt;
    for (const Way& way : ways) {
        if (only && *only != way.name) continue;
        if (const auto value = way.read(directory.fd(), info)) return std::string(way.name) + ":" + *value;
    }
    return std::nullopt;
}

std::optional<std::string> FileSystemIdentity::linkNameOfDevice(const std::string& folder, dev_t device) {
    // A folder that cannot be listed counts as empty. stat follows each link, so the block device
    // it leads to is compared by st_rdev; the first match in listing order wins.
    for (const std::string& name : Files::list(folder).value_or(std::vector<std::string>{})) {
        struct stat status {};
        if (::stat(Paths::join(folder, name).c_str(), &status) == 0 && S_ISBLK(status.st_mode) && status.st_rdev == device)
            return name;
    }
    return std::nullopt;
}

}  // namespace corvane::platform
