// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/WellFormedXml.h"

#include "platform/Unicode.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace corvane::WellFormedXml {
namespace {

// Only the four XML blanks count as space; any other character is text.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Names as XML writes them; characters past ASCII are all taken, as the catalogues' names are.
bool isNameStart(char c) {
    // Every byte from 0x80 up passes, so each byte of a multi-byte UTF-8 character is taken in
    // turn; characters() has already checked that the bytes form UTF-8.
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
}
// Digits, "-" and "." may only follow the first character: "rdf:li" is a name, while "1x" yields
// none.
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Whether a character reference names a character XML allows.
bool isXmlChar(std::uint32_t c) {
    // The ranges leave out the surrogate block, U+FFFE, U+FFFF and every control except tab, line
    // feed and carriage return.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// A letter, then letters, digits, ".", "_" and "-".
bool isEncodingName(std::string_view name) {
    // For example, "UTF-8" passes, while "8bit" and "" fail.
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return !name.empty() && letter(name.front()) && std::all_of(name.begin(), name.end(), [&](char c) {
        return letter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    });
}

// A single forward pass. i_ is the cursor, and each helper consumes one construct, moving i_ past
// it, or records a fault and returns false. open_ holds views into the text, so the text must
// outlive the scanner.
class Scanner {
public:
    explicit Scanner(std::string_view text) : t_(text) {}

    std::optional<Fault> run() {
        // The byte check covers the whole text before any markup is read, so a bad byte is
        // reported ahead of any structural fault.
        if (!characters()) return fault_;
        // Those three leading bytes are stepped over so the declaration test below starts after
        // them; otherwise i_ stays 0.
        if (t_.starts_with("\xEF\xBB\xBF")) i_ = 3;
        // The declaration is recognized only here, and only when "<?xml" is followed by a blank or
        // "?". This sends "<?xml-stylesheet" on to instruction(), which also rejects any later
        // "<?xml ".
        if (t_.substr(i_).starts_with("<?xml") && i_ + 5 < t_.size() && (isSpace(t_[i_ + 5]) || t_[i_ + 5] == '?') &&
            !declaration())
            return fault_;
        while (i_ < t_.size()) {
            if (!step()) return fault_;
        }
        // This is the text cut short, for example a file ending inside an open rdf:Description.
        if (!open_.empty()) return Fault{t_.size(), "the file ends inside " + std::string(open_.back())};
        // Empty text, or text holding only blanks, comments or instructions, has no root.
        if (!rootSeen_) return Fault{t_.size(), "no element"};
        return std::nullopt;
    }

private:
    // Returning false lets callers write `return fail(...)`.
    bool fail(std::size_t at, std::string what) {
        fault_ = Fault{at, std::move(what)};
        return false;
    }

    bool at(std::string_view literal) const { return t_.substr(i_).starts_with(literal); }

    void skipSpace() {
        while (i_ < t_.size() && isSpace(t_[i_])) ++i_;
    }

    // The result is empty, with i_ unmoved, when the current byte cannot start a name; callers
    // test for empty.
    std::string_view name() {
        const std::size_t start = i_;
        if (i_ < t_.size() && isNameStart(t_[i_]))
            while (i_ < t_.size() && isNameChar(t_[i_])) ++i_;
        return t_.substr(start, i_ - start);
    }

    // UTF-8 throughout, and none of the characters XML forbids (controls, U+FFFE, U+FFFF).
    bool characters() {
        if (!platform::Unicode::isValidUtf8(t_)) return fail(0, "not UTF-8 text");
        for (std::size_t k = 0; k < t_.size(); ++k) {
            const auto c = static_cast<unsigned char>(t_[k]);
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return fail(k, "a control character");
            // The test runs on every byte after the UTF-8 check, so a 0xEF byte here always leads
            // a three-byte character.
            if (c == 0xEF && k + 2 < t_.size() && t_[k + 1] == '\xBF' && (t_[k + 2] == '\xBE' || t_[k + 2] == '\xBF'))
                return fail(k, "a character XML does not allow");
        }
        return true;
    }

    // <?xml version="1.x" encoding="…" standalone="yes|no"?>, the pseudo-attributes in that order.
    bool declaration() {
        const std::size_t start = i_;
        i_ += 5;
        static constexpr std::string_view order[] = {"version", "encoding", "standalone"};
        std::size_t next = 0;
        for (;;) {
            // `blanks` records where the spaces began, so a key with no blank before it can be
            // caught below.
            const std::size_t blanks = i_;
            skipSpace();
            if (at("?>")) {
                i_ += 2;
                // next > 0 only once a version was read, so "<?xml?>" fails.
                return next > 0 || fail(start, "an XML declaration without a version");
            }
            if (i_ >= t_.size()) return fail(start, "an XML declaration never closed");
            const std::string_view key = name();
            // The search starts past the last key read. A key out of order or repeated is
            // therefore not found: "encoding" followed by "version" fails.
            const auto known = std::find(std::begin(order) + static_cast<std::ptrdiff_t>(next), std::end(order), key);
            // Here i_ == blanks means no blank precedes the key, as in
            // `version="1.0"encoding=...`. The first key must be version.
            if (i_ == blanks || key.empty() || known == std::end(order) || (next == 0 && key != "version"))
                return fail(start, "a malformed XML declaration");
            next = static_cast<std::size_t>(known - std::begin(order)) + 1;
            skipSpace();
            if (i_ >= t_.size() || t_[i_] != '=') return fail(start, "a malformed XML declaration");
            ++i_;
            skipSpace();
            if (i_ >= t_.size() || (t_[i_] != '"' && t_[i_] != '\'')) return fail(start, "a malformed XML declaration");
            // The value ends at the first quote matching the one that opened it.
            const std::size_t close = t_.find(t_[i_], i_ + 1);
            if (close == std::string_view::npos) return fail(start, "an XML declaration never closed");
            const std::string_view value = t_.substr(i_ + 1, close - i_ - 1);
            // The version must be "1." and then at least one digit: "1.0" and "1.1" pass, while
            // "1." and "2.0" fail.
            if ((key == "version" && !(value.starts_with("1.") && value.size() > 2 &&
                                       std::all_of(value.begin() + 2, value.end(), [](char c) { return c >= '0' && c <= '9'; }))) ||
                (key == "standalone" && value != "yes" && value != "no") || (key == "encoding" && !isEncodingName(value)))
                return fail(start, "a malformed XML declaration");
            i_ = close + 1;
        }
    }

    bool step() {
        // The "<!" forms are tested before the generic tags. Any other "<!" ends in the last fail,
        // because "!" cannot start a name.
        const char c = t_[i_];
        if (c != '<') return open_.empty() ? outside() : text();
        if (at("<!--")) return comment();
        if (at("<![CDATA[")) return open_.empty() ? fail(i_, "a CDATA section outside the root element") : cdata();
        if (at("<!DOCTYPE")) return doctype();
        if (at("<?")) return instruction();
        if (at("</")) return endTag();
        if (i_ + 1 < t_.size() && isNameStart(t_[i_ + 1])) return startTag();
        return fail(i_, "a \"<\" that begins no tag");
    }

    // Before and after the root element only blanks stand between the tags.
    bool outside() {
        // After the root has closed, open_ is empty again and rootSeen_ picks the message.
        if (!isSpace(t_[i_])) return fail(i_, rootSeen_ ? "text after the root element" : "text before the root element");
        ++i_;
        return true;
    }

    bool text() {
        while (i_ < t_.size() && t_[i_] != '<') {
            if (t_[i_] == '&') {
                if (!reference()) return false;
            } else if (at("]]>")) {
                return fail(i_, "\"]]>\" in text");
            } else {
                ++i_;
            }
        }
        return true;
    }

    // &name; of the five XML entities (any name after a document type declaration), &#digits; or
    // &#xhex; of a character XML allows.
    bool reference() {
        const std::size_t start = i_;
        ++i_;
        if (at("#")) {
            ++i_;
            const bool hex = at("x");
            if (hex) ++i_;
            std::uint32_t value = 0;
            std::size_t digits = 0;
            // The value is capped at 0x110000, so a long run of digits cannot overflow and still
            // fails isXmlChar. For example, "&#99999999999;" saturates and is rejected.
            for (; i_ < t_.size() && t_[i_] != ';'; ++i_, ++digits) {
                const char d = t_[i_];
                int v = -1;
                if (d >= '0' && d <= '9') v = d - '0';
                else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
                if (v < 0) return fail(start, "a malformed character reference");
                value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + static_cast<std::uint32_t>(v), 0x110000);
            }
            // This catches a reference with no ";" before the end, and "&#;" or "&#x;" with no
            // digits.
            if (i_ >= t_.size() || digits == 0 || !isXmlChar(value)) return fail(start, "a malformed character reference");
            ++i_;
            return true;
        }
        const std::string_view entity = name();
        if (entity.empty() || i_ >= t_.size() || t_[i_] != ';') return fail(start, "an \"&\" that begins no reference");
        ++i_;
        static constexpr std::string_view predefined[] = {"amp", "lt", "gt", "quot", "apos"};
        // Once a document type declaration has been seen, any entity name is accepted, since its
        // subset is not read.
        if (!doctypeSeen_ && std::find(std::begin(predefined), std::end(predefined), entity) == std::end(predefined))
            return fail(start, "the undeclared entity " + std::string(entity));
        return true;
    }

    bool comment() {
        const std::size_t start = i_;
        // The search starts after the opening "<!--". Because "--" cannot occur inside a comment,
        // the first "--" found must begin "-->": "<!-- a -- b -->" fails at the inner dashes.
        const std::size_t dashes = t_.find("--", i_ + 4);
        if (dashes == std::string_view::npos) return fail(start, "a comment never closed");
        if (dashes + 2 >= t_.size() || t_[dashes + 2] != '>') return fail(dashes, "\"--\" inside a comment");
        i_ = dashes + 3;
        return true;
    }

    bool cdata() {
        // The search starts after the nine bytes of "<![CDATA["; the content itself is not
        // checked.
        const std::size_t end = t_.find("]]>", i_ + 9);
        if (end == std::string_view::npos) return fail(i_, "a CDATA section never closed");
        i_ = end + 3;
        return true;
    }

    // Skipped whole: its quoted texts, its internal subset in brackets and the comments in that.
    bool doctype() {
        const std::size_t start = i_;
        // Only one declaration is allowed, and only before the root element.
        if (rootSeen_ || doctypeSeen_) return fail(start, "a misplaced document type declaration");
        doctypeSeen_ = true;
        // Depth counts the internal subset's brackets, so a ">" inside them does not close the
        // declaration. Quoted texts and comments are jumped whole, so brackets and ">" inside them
        // do not count.
        int depth = 0;
        for (i_ += 9; i_ < t_.size(); ++i_) {
            const char c = t_[i_];
            if (c == '"' || c == '\'') {
                const std::size_t close = t_.find(c, i_ + 1);
                if (close == std::string_view::npos) break;
                i_ = close;
            } else if (at("<!--")) {
                const std::size_t end = t_.find("-->", i_ + 4);
                if (end == std::string_view::npos) break;
                // i_ lands on the ">" of "-->", and the loop's increment moves past it.
                i_ = end + 2;
            } else if (c == '[') {
                ++depth;
            } else if (c == ']') {
                --depth;
            } else if (c == '>' && depth <= 0) {
                ++i_;
                return true;
            }
        }
        return fail(start, "a document type declaration never closed");
    }

    // <?target …?>, the target any name but xml (the declaration is only allowed at the start).
    bool instruction() {
        const std::size_t start = i_;
        i_ += 2;
        const std::string_view target = name();
        if (target.empty()) return fail(start, "a processing instruction without a target");
        // The lowercased compare also rejects "XML" or "Xml" as a target. A real declaration at
        // the start has already been consumed by declaration().
        if (platform::Unicode::lowercase(target) == "xml") return fail(start, "an XML declaration not at the start");
        // The target must be followed by a blank or by "?>": "<?pi?>" passes, while "<?pi@?>"
        // fails.
        if (!at("?>") && (i_ >= t_.size() || !isSpace(t_[i_]))) return fail(start, "a malformed processing instruction");
        // The body of the instruction is not checked.
        const std::size_t end = t_.find("?>", i_);
        if (end == std::string_view::npos) return fail(start, "a processing instruction never closed");
        i_ = end + 2;
        return true;
    }

    bool startTag() {
        const std::size_t start = i_;
        // Once the root has closed, open_ is empty and rootSeen_ is set, so any further start tag
        // is a second root.
        if (open_.empty() && rootSeen_) return fail(start, "a second root element");
        ++i_;
        const std::string_view element = name();
        const std::string tag = std::string(element);
        std::vector<std::string_view> names;
        for (;;) {
            const std::size_t blanks = i_;
            skipSpace();
            if (i_ >= t_.size()) return fail(start, "the start tag of " + tag + " never closed");
            if (t_[i_] == '>' || at("/>")) {
                // rootSeen_ is set as the first tag closes. "/>" closes the element at once, so
                // nothing is pushed for it.
                rootSeen_ = true;
                if (t_[i_] == '>') open_.push_back(element);
                i_ += t_[i_] == '>' ? 1 : 2;
                return true;
            }
            // Each attribute needs a blank before it: `<a b="1"c="2">` fails at c.
            if (i_ == blanks || !isNameStart(t_[i_])) return fail(i_, "a malformed start tag of " + tag);
            const std::string_view attribute = name();
            skipSpace();
            if (i_ >= t_.size()) return fail(start, "the start tag of " + tag + " never closed");
            if (t_[i_] != '=') return fail(i_, "the attribute " + std::string(attribute) + " without a value");
            ++i_;
            skipSpace();
            if (i_ >= t_.size()) return fail(start, "the start tag of " + tag + " never closed");
            const char quote = t_[i_];
            if (quote != '"' && quote != '\'') return fail(i_, "the value of " + std::string(attribute) + " not in quotes");
            const std::size_t close = t_.find(quote, i_ + 1);
            if (close == std::string_view::npos) return fail(i_, "the value of " + std::string(attribute) + " never closed");
            // The value is read byte by byte, and each reference in it is checked by reference().
            for (++i_; i_ < close;) {
                if (t_[i_] == '<') return fail(i_, "a \"<\" in the value of " + std::string(attribute));
                if (t_[i_] != '&') ++i_;
                else if (!reference()) return false;
                if (i_ > close) return fail(close, "a malformed reference in the value of " + std::string(attribute));
            }
            i_ = close + 1;
            // The duplicate is found only after its value is read, and the fault points at the
            // tag's start. Attribute names are compared byte for byte.
            if (std::find(names.begin(), names.end(), attribute) != names.end())
                return fail(start, "the attribute " + std::string(attribute) + " twice in " + tag);
            names.push_back(attribute);
        }
    }

    bool endTag() {
        const std::size_t start = i_;
        i_ += 2;
        const std::string_view element = name();
        // "</>" and "</ a>" have no name.
        if (element.empty()) return fail(start, "a malformed end tag");
        skipSpace();
        if (i_ >= t_.size()) return fail(start, "the end tag of " + std::string(element) + " never closed");
        if (t_[i_] != '>') return fail(start, "a malformed end tag of " + std::string(element));
        ++i_;
        if (open_.empty()) return fail(start, "an end tag of " + std::string(element) + " that closes nothing");
        // Names are compared byte for byte, so "<a></A>" fails.
        if (open_.back() != element)
            return fail(start, "an end tag of " + std::string(element) + " inside " + std::string(open_.back()));
        open_.pop_back();
        return true;
    }

    std::string_view t_;
    std::size_t i_ = 0;
    std::vector<std::string_view> open_;  // the elements not closed yet, outermost first
    bool rootSeen_ = false;
    bool doctypeSeen_ = false;
    std::optional<Fault> fault_;
};

}  // namespace

// A fresh Scanner per call, so calls share no state.
std::optional<Fault> fault(std::string_view text) { return Scanner(text).run(); }

std::string describe(std::string_view text, const Fault& fault) {
    const std::size_t end = std::min(fault.offset, text.size());
    const auto line = std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n') + 1;
    return "line " + std::to_string(line) + ": " + fault.what;
}

}  // namespace corvane::WellFormedXml
