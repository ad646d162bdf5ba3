// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The photos being decoded right now, kept pre-formatted as "Decoding: <path>\n" lines in a fixed
// buffer of the process, so that a crash handler can write them without doing any work. Decoders
// on any thread push a path when a decode begins and remove it when it ends.
namespace corvane::CrashContext {

inline constexpr std::size_t capacity = 4096;

void push(std::string_view path);
// Removes one occurrence of the path; a path that is not there changes nothing.
void remove(std::string_view path);

// The bytes a crash handler would write now: whole lines only, oldest decode first, at most
// `capacity` bytes (lines that do not fit are left out from the end).
std::string prepared();

// Writes the prepared lines to a file descriptor. Safe inside a signal handler: it takes no lock
// and allocates nothing, and never sees a half-formatted buffer.
void writeTo(int fd) noexcept;

}  // namespace corvane::CrashContext
