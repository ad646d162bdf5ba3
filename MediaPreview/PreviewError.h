// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/RawValue.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

namespace corvane {

// Why a photo yields no preview from its container. The first three only steer the decoder to its
// whole-file fallback; `unreadable` is the one reason a decode fails towards its callers.
enum class PreviewError {
    notTIFF,     // the head is none of the recognised containers
    truncated,   // a preview or a directory lies beyond the file, or a JPEG could not be read whole
    noPreview,   // the container holds no usable JPEG preview
    unreadable,  // the file cannot be opened or read, or no image could be decoded from it
};

std::int64_t toRaw(PreviewError error);
template <>
std::optional<PreviewError> fromRaw<PreviewError>(std::int64_t raw);
const char* describe(PreviewError error);

// A value or the reason there is none.
template <typename T>
class Outcome {
public:
    Outcome(T value) : state_(std::move(value)) {}
    Outcome(PreviewError error) : state_(error) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<T>(state_); }
    T& value() { return std::get<T>(state_); }
    const T& operator*() const { return value(); }
    T& operator*() { return value(); }
    const T* operator->() const { return &value(); }
    // The error; only meaningful when there is no value.
    PreviewError error() const { return ok() ? PreviewError::unreadable : std::get<PreviewError>(state_); }

private:
    std::variant<T, PreviewError> state_;
};

}  // namespace corvane
