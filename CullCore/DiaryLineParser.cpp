// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/DiaryLineParser.h"

#include "platform/Unicode.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace corvane::DiaryLineParser {
namespace {

// A cursor over one line that never reads past its end; each method either consumes a whole token
// and returns true or returns false, and reports through `invalid` only text that cannot be JSON,
// so the caller can choose between the invalid and unsure verdicts.
class Reader {
public:
    explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool atEnd() const { return p_ == end_; }
    bool take(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    // Gives a NUL byte at the end, which no caller accepts as the start of a token.
    char peek() const { return p_ == end_ ? '\0' : *p_; }

    // A string without escapes (keys, kinds, colours, times). False when it has any.
    bool plainString(std::string_view& out) {
        // Returns a view into the line itself, so nothing is copied but the view lives only as
        // long as the line; an escape or a non-ASCII byte answers false without setting invalid,
        // which hands the line to the general decoder.
        if (!take('"')) return false;
        const char* start = p_;
        while (p_ != end_) {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out = std::string_view(start, static_cast<std::size_t>(p_ - start));
                ++p_;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) return false;
            ++p_;
        }
        return false;
    }

    // A full JSON string with escapes, checked as UTF-8. Sets `invalid` when the text cannot be JSON.
    bool string(std::string& out, bool& invalid) {
        // Copies the text in runs: plain bytes are appended in one piece when a quotation mark or
        // an escape ends the run, and multi-byte characters are only checked and stay in the run,
        // so they are copied unchanged. A line that ends inside the string, or a raw control byte,
        // is not JSON and sets invalid.
        if (!take('"')) return false;
        out.clear();
        const char* run = p_;
        while (p_ != end_) {
            skipPlain();
            if (p_ == end_) break;
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, static_cast<std::size_t>(p_ - run));
                ++p_;
                return true;
            }
            if (c < 0x20) return fail(invalid);
            if (c < 0x80) {
                if (c == '\\') {
                    out.append(run, static_cast<std::size_t>(p_ - run));
                    ++p_;
                    if (!escape(out, invalid)) return false;
                    run = p_;
                    continue;
                }
                ++p_;
                continue;
            }
            if (!utf8(invalid)) return false;
        }
        return fail(invalid);
    }

    // A JSON integer (no fraction or exponent, which are left to the general decoder).
    bool integer(std::int64_t& out, bool& invalid) {
        // At most 18 digits are read, and the largest such value, 999999999999999999, fits an
        // int64, so the accumulation cannot overflow; a 19th digit leaves the line to the general
        // decoder. A lone minus sign or a leading zero such as "012" is not JSON and sets invalid,
        // while "-0" reads as 0.
        const bool negative = take('-');
        if (p_ == end_ || *p_ < '0' || *p_ > '9') return negative ? fail(invalid) : false;  // white space, null, a text...
        if (*p_ == '0' && p_ + 1 != end_ && p_[1] >= '0' && p_[1] <= '9') return fail(invalid);
        std::uint64_t value = 0;
        int count = 0;
        while (p_ != end_ && *p_ >= '0' && *p_ <= '9') {
            if (++count > 18) return false;  // large values: the general decoder knows their limits
            value = value * 10 + static_cast<std::uint64_t>(*p_ - '0');
            ++p_;
        }
        // A fraction or an exponent after the digits is not read here; the line goes to the
        // general decoder.
        if (p_ != end_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) return false;
        out = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
        return true;
    }

private:
    // Moves over plain ASCII text, eight bytes at a time while none of them is a quotation mark, a
    // backslash, a control character or a byte of a multi-byte character: a replay reads a
    // million paths, and most of each path is such text.
    void skipPlain() {
        // Tests eight bytes per step: XOR with a repeated quotation mark or backslash turns a
        // match into a zero byte for the zero-byte test, `(w - 0x20 in each byte) & ~w` raises the
        // top bit of bytes below 0x20, and `| w` raises it for every byte of 0x80 or more. Any
        // raised top bit stops the skip, and the byte-wise loop in `string` then finds which byte
        // it was; a borrow between bytes can only flag too many, which merely ends the skip early.
        // Fewer than eight remaining bytes are also left to that loop.
        constexpr std::uint64_t ones = 0x0101010101010101, highs = 0x8080808080808080;
        const auto zeroByte = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
        while (end_ - p_ >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p_, 8);
            const std::uint64_t special =
                zeroByte(w ^ (ones * '"')) | zeroByte(w ^ (ones * '\\')) | ((w - ones * 0x20) & ~w) | w;
            if (special & highs) return;
            p_ += 8;
        }
    }

    // Marks the text as not JSON and returns false, so a call can end a token and report it in one
    // statement.
    static bool fail(bool& invalid) {
        invalid = true;
        return false;
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Needs four hex digits within the line; fewer bytes, or a character that is not a hex digit,
    // is not JSON.
    bool hex4(std::uint32_t& value, bool& invalid) {
        if (end_ - p_ < 4) return fail(invalid);
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = hex(p_[i]);
            if (h < 0) return fail(invalid);
            value = value << 4 | static_cast<std::uint32_t>(h);
        }
        p_ += 4;
        return true;
    }

    bool escape(std::string& out, bool& invalid) {
        if (p_ == end_) return fail(invalid);
        const char c = *p_++;
        switch (c) {
            case '"': out += '"'; return true;
            case '\\': out += '\\'; return true;
            case '/': out += '/'; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'n': out += '\n'; return true;
            case 'r': out += '\r'; return true;
            case 't': out += '\t'; return true;
            case 'u': break;
            default: return fail(invalid);
        }
        std::uint32_t cp;
        if (!hex4(cp, invalid)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return fail(invalid);  // a lone low surrogate
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low;
            if (!take('\\') || !take('u') || !hex4(low, invalid) || low < 0xDC00 || low > 0xDFFF) return fail(invalid);
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        platform::Unicode::appendUtf8(out, cp);
        return true;
    }

    // One well-formed UTF-8 sequence (no overlongs, no surrogates, at most U+10FFFF).
    bool utf8(bool& invalid) {
        // Called at a byte of 0x80 or more; the lead bytes 0xC0, 0xC1 and 0xF5 and above, and
        // continuation bytes in lead position, are invalid, and the minimum for each length
        // rejects overlong forms such as E0 80 80, which decodes to 0 below 0x800. It only checks
        // and advances; the bytes are copied by the caller's run.
        const auto* s = reinterpret_cast<const unsigned char*>(p_);
        const auto* e = reinterpret_cast<const unsigned char*>(end_);
        const unsigned char c = s[0];
        int length;
        std::uint32_t min;
        std::uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) { length = 2; min = 0x80; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { length = 3; min = 0x800; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { length = 4; min = 0x10000; cp = c & 0x07; }
        else return fail(invalid);
        if (e - s < length) return fail(invalid);
        for (int i = 1; i < length; ++i) {
            if ((s[i] & 0xC0) != 0x80) return fail(invalid);
            cp = cp << 6 | (s[i] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return fail(invalid);
        p_ += length;
        return true;
    }

    const char* p_;
    const char* end_;
};

// Inner objects of known keys: {"color"?,"flag","stars"} and {"modified","size"}.
Verdict marksObject(Reader& r, std::optional<Marks>& out) {
    // Accepts only what the written form produces: an empty object, an unknown or repeated key, a
    // null or unknown colour, or a missing flag or stars is unsure, while a malformed integer is
    // invalid.
    if (!r.take('{')) return Verdict::unsure;
    std::optional<LabelColor> color;
    std::optional<std::int64_t> flag, stars;
    bool seenColor = false;
    bool invalid = false;
    if (r.take('}')) return Verdict::unsure;
    for (;;) {
        std::string_view key;
        if (!r.plainString(key) || !r.take(':')) return Verdict::unsure;
        if (key == "color" && !seenColor) {
            seenColor = true;
            std::string_view raw;
            if (!r.plainString(raw)) return Verdict::unsure;
            color = fromRaw<LabelColor>(raw);
            if (!color) return Verdict::unsure;
        } else if ((key == "flag" && !flag) || (key == "stars" && !stars)) {
            std::int64_t value;
            if (!r.integer(value, invalid)) return invalid ? Verdict::invalid : Verdict::unsure;
            (key == "flag" ? flag : stars) = value;
        } else {
            return Verdict::unsure;
        }
        if (r.take('}')) break;
        if (!r.take(',')) return Verdict::unsure;
    }
    // Stars are taken as stored, without clamping, and a flag outside -1..1 is unsure, so the
    // general decoder has the last word on it.
    if (!flag || !stars) return Verdict::unsure;
    const auto f = fromRaw<Flag>(*flag);
    if (!f) return Verdict::unsure;
    out = Marks::unclamped(*stars, color, *f);
    return Verdict::entry;
}

// Follows the same pattern as marksObject for the identity's two integers; both must be present
// and neither may repeat.
Verdict identityObject(Reader& r, std::optional<FileIdentity>& out) {
    if (!r.take('{')) return Verdict::unsure;
    std::optional<std::int64_t> modified, size;
    bool invalid = false;
    if (r.take('}')) return Verdict::unsure;
    for (;;) {
        std::string_view key;
        if (!r.plainString(key) || !r.take(':')) return Verdict::unsure;
        if ((key == "modified" && !modified) || (key == "size" && !size)) {
            std::int64_t value;
            if (!r.integer(value, invalid)) return invalid ? Verdict::invalid : Verdict::unsure;
            (key == "modified" ? modified : size) = value;
        } else {
            return Verdict::unsure;
        }
        if (r.take('}')) break;
        if (!r.take(',')) return Verdict::unsure;
    }
    if (!modified || !size) return Verdict::unsure;
    // FileIdentity declares size before modified, so the aggregate order differs from the
    // alphabetical key order.
    out = FileIdentity{*size, *modified};
    return Verdict::entry;
}

}  // namespace

// Reads the top-level object in one pass, filling `out` in place so that a replay reuses its path
// storage; every verdict except entry leaves `out` partly written.
Verdict parse(std::string_view line, DiaryEntry& out) {
    Reader r(line);
    if (!r.take('{')) return Verdict::unsure;
    std::optional<DiaryEntry::Kind> kind;
    std::optional<platform::TimePoint> time;
    bool havePath = false, seenMarks = false, seenIdentity = false;
    bool invalid = false;
    // Cleared first because the entry is reused: a line without marks or identity must not keep
    // those of the previous line.
    out.marks.reset();
    out.identity.reset();
    if (r.take('}')) return Verdict::unsure;
    for (;;) {
        std::string_view key;
        if (!r.plainString(key) || !r.take(':')) return Verdict::unsure;
        if (key == "kind" && !kind) {
            std::string_view raw;
            if (!r.plainString(raw)) return Verdict::unsure;
            kind = fromRaw<DiaryEntry::Kind>(raw);
            if (!kind) return Verdict::unsure;
        } else if (key == "path" && !havePath) {
            if (!r.string(out.path, invalid)) return invalid ? Verdict::invalid : Verdict::unsure;
            havePath = true;
        } else if (key == "time" && !time) {
            std::string_view raw;
            if (!r.plainString(raw)) return Verdict::unsure;
            time = platform::Iso8601::parse(raw);
            if (!time) return Verdict::unsure;
        } else if (key == "marks" && !seenMarks) {
            seenMarks = true;
            const Verdict v = marksObject(r, out.marks);
            if (v != Verdict::entry) return v;
        } else if (key == "identity" && !seenIdentity) {
            seenIdentity = true;
            const Verdict v = identityObject(r, out.identity);
            if (v != Verdict::entry) return v;
        } else {
            return Verdict::unsure;
        }
        if (r.take('}')) break;
        if (!r.take(',')) return Verdict::unsure;
    }
    // Anything after the closing brace, white space included, leaves the line to the general
    // decoder.
    if (!r.atEnd()) return Verdict::unsure;
    // Marks are not required here, so a line without marks still passes as an entry, as it does in
    // decodeGeneral.
    if (!kind || !havePath || !time) return Verdict::unsure;
    out.kind = *kind;
    out.time = *time;
    return Verdict::entry;
}

}  // namespace corvane::DiaryLineParser
