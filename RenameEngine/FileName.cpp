// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/FileName.h"

#include "RenameEngine/FileKind.h"
#include "RenameEngine/NameText.h"
#include "platform/Unicode.h"

#include <algorithm>

namespace corvane {
namespace {

bool canonicallyEqual(std::string_view a, std::string_view b) {
    // When both sides are ASCII they are compared bytewise, and composition is skipped.
    if (platform::Unicode::isAscii(a) && platform::Unicode::isAscii(b)) return a == b;
    return NameText::composed(a) == NameText::composed(b);
}

// The views point into the text given to cut, and they are valid only while that text lives.
struct Cut {
    std::string_view base;
    std::string_view ext;
    bool hasExtension = false;
};

// Cuts at the last dot that is a whole user-perceived character, unless it is the first or the last one.
Cut cut(std::string_view text) {
    // The search runs over user-perceived characters, so a dot that carries a combining mark is
    // not taken as a separator.
    const auto characters = platform::Unicode::characters(text);
    for (std::size_t i = characters.size(); i-- > 0;) {
        if (characters[i] != ".") continue;
        // A last dot that is first (".profile") or last ("name.") means no extension at all; no
        // earlier dot is tried.
        if (i == 0 || i + 1 == characters.size()) return {text, {}, false};
        // The character's view points into `text`, so its offset is the byte position of the dot.
        const auto begin = static_cast<std::size_t>(characters[i].data() - text.data());
        return {text.substr(0, begin), text.substr(begin + 1), true};
    }
    return {text, {}, false};
}

}  // namespace

FileName::FileName(std::string_view base, std::string_view ext)
    : base(NameText::composed(base)), ext(NameText::composed(ext)) {}

FileName FileName::fromFullName(std::string_view fullName) {
    const std::string composed = NameText::composed(fullName);
    // The views in `outer` point into `composed`, which lives until they are copied into `name`.
    const Cut outer = cut(composed);
    FileName name;
    name.base = std::string(outer.base);
    name.ext = std::string(outer.ext);
    // The pieces are joined only when the outer extension is a sidecar and the inner one is a
    // media extension, checked in lower case. The joined text keeps its own case: IMG.CR2.XMP
    // gives ext "CR2.XMP".
    if (outer.hasExtension && sidecarExtensions().count(platform::Unicode::lowercase(outer.ext))) {
        // A base such as ".CR2" has its dot first and stays whole, so ".CR2.xmp" gives (".CR2",
        // "xmp").
        const Cut inner = cut(outer.base);
        if (inner.hasExtension && mediaExtensions().count(platform::Unicode::lowercase(inner.ext))) {
            name.base = std::string(inner.base);
            name.ext = std::string(inner.ext) + "." + std::string(outer.ext);
        }
    }
    return name;
}

// An empty extension adds no trailing dot; an extension that holds a dot is written through as it
// is.
std::string FileName::fullName() const { return ext.empty() ? base : base + "." + ext; }

bool FileName::operator==(const FileName& other) const {
    return canonicallyEqual(base, other.base) && canonicallyEqual(ext, other.ext);
}

const std::set<std::string>& FileName::sidecarExtensions() {
    static const std::set<std::string> extensions = {"xmp"};
    return extensions;
}

const std::set<std::string>& FileName::mediaExtensions() {
    static const std::set<std::string> extensions = [] {
        std::set<std::string> set = extensionsOf(FileKind::raw);
        // Besides the raw extensions only these may carry a sidecar; for example "x.gif.xmp" stays
        // (x.gif, xmp).
        for (const char* ext : {"jpg", "jpeg", "heic", "heif", "hif", "tif", "tiff", "png", "mp4", "mov", "mxf"}) set.insert(ext);
        return set;
    }();
    return extensions;
}

}  // namespace corvane

std::size_t std::hash<corvane::FileName>::operator()(const corvane::FileName& name) const noexcept {
    const std::hash<std::string> hash;
    // Composed texts are hashed so that canonically equal names hash alike, as equality requires;
    // the mixing step has the same form as HashFeed::add.
    const std::size_t base = hash(corvane::NameText::composed(name.base));
    return base ^ (hash(corvane::NameText::composed(name.ext)) + 0x9e3779b97f4a7c15ULL + (base << 6) + (base >> 2));
}
