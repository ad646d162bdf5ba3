// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Regex.h"

#include <unicode/regex.h>
#include <unicode/utext.h>

#include <limits>
#include <mutex>
#include <unordered_map>

namespace corvane::platform {

struct Regex::Pattern {
    std::unique_ptr<icu::RegexPattern> compiled;
};

namespace {

// ICU walks UTF-8 text through a UText whose native indices are byte offsets, so matches come back
// as byte positions without converting the text to UTF-16 first.
class Utf8Text {
public:
    explicit Utf8Text(std::string_view text) {
        UErrorCode status = U_ZERO_ERROR;
        // A null pointer with length 0 is fine for ICU only when the pointer is valid; use a static one.
        static const char empty = 0;
        text_ = utext_openUTF8(nullptr, text.empty() ? &empty : text.data(), static_cast<int64_t>(text.size()),
                               &status);
        if (U_FAILURE(status)) text_ = nullptr;
    }
    ~Utf8Text() {
        if (text_) utext_close(text_);
    }
    Utf8Text(const Utf8Text&) = delete;
    Utf8Text& operator=(const Utf8Text&) = delete;
    UText* get() const { return text_; }

private:
    UText* text_ = nullptr;
};

// ICU's time limit counts steps of its match engine in units of about ten thousand: this bound lets
// any sensible pattern finish on a file name and stops catastrophic backtracking within milliseconds.
constexpr int32_t userPatternTimeLimit = 100;
constexpr int32_t userPatternStackLimit = 1 << 20;

// Visits every match; false when the matcher failed or gave up before the end.
template <typename Visit>
bool eachMatch(const icu::RegexPattern& pattern, std::string_view text, std::size_t from, std::size_t to,
               bool bounded, Visit&& visit) {
    if (to > text.size()) to = text.size();
    if (from > to) return true;
    // ICU indexes with int64; text larger than that cannot exist in memory anyway.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int64_t>::max())) return false;
    Utf8Text input(text);
    if (!input.get()) return false;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(status));
    if (U_FAILURE(status) || !matcher) return false;
    matcher->reset(input.get());
    matcher->region(static_cast<int64_t>(from), static_cast<int64_t>(to), status);
    if (bounded) {
        matcher->setTimeLimit(userPatternTimeLimit, status);
        matcher->setStackLimit(userPatternStackLimit, status);
    }
    if (U_FAILURE(status)) return false;
    const int32_t groups = matcher->groupCount();
    while (matcher->find(status) && U_SUCCESS(status)) {
        Regex::Match match;
        match.whole = {static_cast<std::size_t>(matcher->start64(status)),
                       static_cast<std::size_t>(matcher->end64(status))};
        match.groups.reserve(static_cast<std::size_t>(groups));
        for (int32_t g = 1; g <= groups; ++g) {
            const int64_t begin = matcher->start64(g, status);
            const int64_t end = matcher->end64(g, status);
            if (begin < 0 || end < 0) match.groups.emplace_back(std::nullopt);
            else match.groups.emplace_back(Regex::Range{static_cast<std::size_t>(begin), static_cast<std::size_t>(end)});
        }
        if (U_FAILURE(status)) return false;
        if (!visit(match)) return true;
    }
    return U_SUCCESS(status);
}

}  // namespace

std::string_view Regex::Match::group(std::string_view text, std::size_t n) const {
    if (n == 0) return text.substr(whole.begin, whole.size());
    if (n > groups.size() || !groups[n - 1]) return {};
    return text.substr(groups[n - 1]->begin, groups[n - 1]->size());
}

Regex::Regex(std::string_view pattern, Options options) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size())));
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(source, options.caseInsensitive ? UREGEX_CASE_INSENSITIVE : 0, where, status));
    if (U_FAILURE(status) || !compiled) return;
    auto shared = std::make_shared<Pattern>();
    shared->compiled = std::move(compiled);
    pattern_ = std::move(shared);
}

const Regex& Regex::cached(const std::string& pattern) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::unique_ptr<const Regex>> compiled;
    {
        std::lock_guard lock(mutex);
        if (const auto found = compiled.find(pattern); found != compiled.end()) return *found->second;
    }
    auto made = std::make_unique<const Regex>(pattern);  // compiled outside the lock
    std::lock_guard lock(mutex);
    // Another thread may have compiled it meanwhile; the first one stays (references to it live on).
    return *compiled.try_emplace(pattern, std::move(made)).first->second;
}

std::optional<Regex::Match> Regex::search(std::string_view text, std::size_t from, std::size_t to) const {
    if (!pattern_) return std::nullopt;
    std::optional<Match> found;
    eachMatch(*pattern_->compiled, text, from, to, false, [&](Match& match) {
        found = std::move(match);
        return false;
    });
    return found;
}

std::vector<Regex::Match> Regex::searchAll(std::string_view text, std::size_t from, std::size_t to) const {
    std::vector<Match> all;
    if (!pattern_) return all;
    eachMatch(*pattern_->compiled, text, from, to, false, [&](Match& match) {
        all.push_back(std::move(match));
        return true;
    });
    return all;
}

std::optional<std::vector<Regex::Match>> Regex::searchAllBounded(std::string_view text) const {
    std::vector<Match> all;
    if (!pattern_) return all;
    const bool finished = eachMatch(*pattern_->compiled, text, 0, text.size(), true, [&](Match& match) {
        all.push_back(std::move(match));
        return true;
    });
    if (!finished) return std::nullopt;
    return all;
}

std::string Regex::escape(std::string_view literal) {
    static constexpr std::string_view special = "\\^$.|?*+()[]{}/#-&~";
    std::string out;
    out.reserve(literal.size() * 2);
    for (const char c : literal) {
        if (special.find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

}  // namespace corvane::platform
