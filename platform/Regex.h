// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::platform {

// Regular expressions on ICU (look-behind, lazy quantifiers, Unicode classes such as \s), run
// directly over UTF-8 text. Every position in and out is a byte offset into that text; ICU's own
// offsets would be UTF-16 units, which no caller here wants. A compiled expression is immutable and
// may be shared between threads.
class Regex {
public:
    struct Range {
        std::size_t begin = 0;
        std::size_t end = 0;

        std::size_t size() const { return end - begin; }
        bool operator==(const Range&) const = default;
    };

    struct Match {
        Range whole;
        std::vector<std::optional<Range>> groups;  // capture groups 1..n; none when a group took no part

        // The text of capture group `n` (1-based), empty when it took no part.
        std::string_view group(std::string_view text, std::size_t n) const;
    };

    struct Options {
        bool caseInsensitive = false;
    };

    // An invalid pattern gives an expression that matches nothing (`valid()` is false).
    explicit Regex(std::string_view pattern) : Regex(pattern, Options()) {}
    Regex(std::string_view pattern, Options options);

    bool valid() const { return pattern_ != nullptr; }

    // The compiled expression of a pattern, compiled once per process and kept: for patterns built
    // from a small fixed set of names, searched again and again. Thread-safe.
    static const Regex& cached(const std::string& pattern);

    // The leftmost match lying inside [from, to) of `text`. As in ICU: look-ahead and $ stop at `to`,
    // ^ and \b treat `from` as the start of the text, while look-behind still sees text before
    // `from`. Nothing on no match, on an invalid expression, or when the matcher gives up.
    std::optional<Match> search(std::string_view text, std::size_t from = 0,
                                std::size_t to = std::string_view::npos) const;
    // Every non-overlapping match inside [from, to), left to right.
    std::vector<Match> searchAll(std::string_view text, std::size_t from = 0,
                                 std::size_t to = std::string_view::npos) const;

    // Every match like `searchAll`, for patterns typed by users: the matcher gives up after a bounded
    // amount of work or backtracking stack (a pattern like "(a+)+$"), and then the answer is nothing,
    // never a partial list.
    std::optional<std::vector<Match>> searchAllBounded(std::string_view text) const;

    // `literal` with every character that has a meaning in a pattern quoted.
    static std::string escape(std::string_view literal);

private:
    struct Pattern;
    std::shared_ptr<const Pattern> pattern_;
};

}  // namespace corvane::platform
