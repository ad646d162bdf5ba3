// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/FailureReason.h"

#include "sidecars/SidecarWriter.h"

#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace corvane {
namespace {

// Whether the text is the system's text for one of the error numbers: in English, as the writer
// words it now, or in the language of the locale, as older messages may hold it.
bool says(std::string_view text, std::initializer_list<int> codes) {
    for (const int code : codes) {
        if (const char* english = ::strerrordesc_np(code); english && text == english) return true;
        if (text == std::strerror(code)) return true;
    }
    return false;
}

}  // namespace

FailureReason FailureReason::of(std::string_view message) {
    if (message == SidecarWriter::photoGone) return {Kind::photoGone, {}};
    struct Named {
        std::string_view start;
        Kind kind;
        bool detailed;
    };
    static constexpr Named named[] = {
        {unreadableStart, Kind::unreadable, false},
        {notXMPStart, Kind::notXMP, false},
        {damagedStart, Kind::damaged, true},
        {marksInOtherFormStart, Kind::marksInOtherForm, true},
        {keywordListDamagedStart, Kind::keywordListDamaged, true},
        {patchRefusedStart, Kind::patchRefused, true},
    };
    for (const Named& form : named) {
        if (!message.starts_with(form.start)) continue;
        const std::string_view rest = message.substr(form.start.size());
        if (!form.detailed) return {form.kind, std::string(rest)};
        // The detail is the writer's own wording, which never holds "): ".
        const std::size_t close = rest.find("): ");
        if (rest.starts_with("(") && close != std::string_view::npos) return {form.kind, std::string(rest.substr(close + 3))};
    }
    std::string_view system = message;
    if (system.starts_with(renameStart)) system.remove_prefix(renameStart.size());
    if (says(system, {EACCES, EPERM, EROFS})) return {Kind::folderNotWritable, {}};
    if (says(system, {ENOSPC, EDQUOT})) return {Kind::diskFull, {}};
    // The folder went while the sidecar was being written (a card pulled out, a folder moved).
    if (says(system, {ENOENT})) return {Kind::photoGone, {}};
    return {Kind::other, std::string(system)};
}

std::string FailureReason::message(std::string_view start, std::string_view sidecar) {
    return std::string(start).append(sidecar);
}

std::string FailureReason::message(std::string_view start, std::string_view detail, std::string_view sidecar) {
    return std::string(start).append("(").append(detail).append("): ").append(sidecar);
}

std::string FailureReason::systemText(int code) {
    if (const char* english = ::strerrordesc_np(code)) return english;
    return "error " + std::to_string(code);
}

}  // namespace corvane
