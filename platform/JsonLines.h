// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Json.h"
#include "platform/Status.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The program's own JSON Lines files: one compact JSON object per line, sorted keys, escaped
// slashes, each line ending in a line feed.
namespace corvane::platform::JsonLines {

// One line: the compact JSON text of `object` followed by "\n".
std::string encode(const Json::Value& object);

// The non-empty pieces of `bytes` between line feeds (blank lines and a missing final line feed are harmless).
std::vector<std::string_view> split(std::string_view bytes);

// Calls `line` with every non-empty line of the file, in file order, without its line feed. The
// file is read through one buffer of `bufferSize` bytes, so memory does not grow with the file; a
// line longer than the buffer cannot be a line of ours and is skipped whole. The view is valid only
// during the call. False when the file cannot be opened (also when it does not exist); a read
// error ends the lines early.
bool forEachLine(const std::string& path, const std::function<void(std::string_view)>& line,
                 std::size_t bufferSize = 1 << 20);

// A stretch of a file's bytes, from `begin` up to `end` (not included).
struct ByteRange {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    bool operator==(const ByteRange&) const = default;
};

// The file cut into at most `parts` consecutive ranges of about equal size, each beginning where a
// line begins, so that reading every range with `forEachLineIn` gives each line once; none shorter
// than `smallest` bytes (a small file stays whole). Empty when the file cannot be opened.
std::vector<ByteRange> lineRanges(const std::string& path, std::size_t parts, std::uint64_t smallest = 1 << 22);

// `forEachLine` over the lines of one range of `lineRanges`, independent of every other range, so
// ranges can be read side by side.
bool forEachLineIn(const std::string& path, ByteRange range, const std::function<void(std::string_view)>& line,
                   std::size_t bufferSize = 1 << 20);

// Every line of the file that parses as a JSON object, in file order; lines that do not are skipped.
// An absent or unreadable file gives no lines.
std::vector<Json::Value> read(const std::string& path);

// Appends `block` (whole lines) to the file: creates its folder and the file when missing, first
// writes a line feed when the file does not end with one, writes the block with one call and syncs.
Status append(const std::string& path, std::string_view block);

// The two steps of `append`, for a writer that keeps its file open between blocks:
// opens the file for appending (creating its folder and the file when missing) and ends an
// unfinished last line, so the next block starts a line of its own; -1 (errno set) when it cannot.
int openForAppending(const std::string& path);
// Writes the whole block at the end of the file, then syncs it; `path` only names the file in errors.
Status writeBlock(int fd, std::string_view block, const std::string& path);

}  // namespace corvane::platform::JsonLines
