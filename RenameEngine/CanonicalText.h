// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// A text of the renaming library's values: kept exactly as given, compared by canonical
// equivalence with letter case (a precomposed letter equals the base letter with its combining
// mark), and hashed alike.
class CanonicalText {
public:
    CanonicalText() = default;
    CanonicalText(std::string text) : text_(std::move(text)) {}  // NOLINT: texts convert implicitly
    CanonicalText(std::string_view text) : text_(text) {}        // NOLINT
    CanonicalText(const char* text) : text_(text) {}             // NOLINT

    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }  // NOLINT
    bool empty() const { return text_.empty(); }

    bool operator==(const CanonicalText& other) const;
    std::size_t hash() const;

private:
    std::string text_;
};

// Feeds values into one hash in order, so that composite values hash as their equality compares.
class HashFeed {
public:
    HashFeed& add(std::size_t value) {
        state_ ^= value + 0x9e3779b97f4a7c15ULL + (state_ << 6) + (state_ >> 2);
        return *this;
    }
    HashFeed& add(const CanonicalText& text) { return add(text.hash()); }
    HashFeed& add(std::int64_t value) { return add(static_cast<std::size_t>(value)); }
    HashFeed& add(bool value) { return add(std::size_t{value ? 1u : 0u}); }
    std::size_t value() const { return state_; }

private:
    std::size_t state_ = 0xcbf29ce484222325ULL;
};

}  // namespace corvane

template <>
struct std::hash<corvane::CanonicalText> {
    std::size_t operator()(const corvane::CanonicalText& text) const noexcept { return text.hash(); }
};
