// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// Why a photo's sidecar was not written, read back from the writer's message in terms a person can
// act on. The messages are the writer's own (the event log and the list of unwritten photos keep
// them; older ones hold the system's text for an error as it was then worded), so they are built
// and read here, side by side.
struct FailureReason {
    enum class Kind {
        folderNotWritable,   // permission denied, read-only file system, operation not permitted
        diskFull,            // no space left on the device, quota exceeded
        photoGone,           // the photo (or its folder) is no longer where it was
        damaged,             // the sidecar is not well-formed XML
        unreadable,          // the sidecar could not be read, or is not UTF-8 text
        notXMP,              // the sidecar has no description to write into
        marksInOtherForm,    // it holds a mark in a form the patch can't rewrite
        keywordListDamaged,  // its keyword lists can't be edited
        patchRefused,        // the written sidecar would not have been well-formed, or valid XMP
        other,
    };

    Kind kind = Kind::other;
    // The sidecar's file name when the message names one; for `other`, the message's text without
    // the writer's own words around it.
    std::string subject;

    bool operator==(const FailureReason&) const = default;

    static FailureReason of(std::string_view message);

    // The writer's messages that name a sidecar: "<start><sidecar>", or "<start>(<detail>): <sidecar>"
    // for those that say more for the event log.
    static constexpr std::string_view unreadableStart = "sidecar not readable: ";
    static constexpr std::string_view notXMPStart = "not an XMP sidecar: ";
    static constexpr std::string_view damagedStart = "sidecar damaged ";
    static constexpr std::string_view marksInOtherFormStart = "marks held in a form that can't be rewritten ";
    static constexpr std::string_view keywordListDamagedStart = "keyword list damaged ";
    static constexpr std::string_view patchRefusedStart = "patched sidecar not well-formed ";
    // The system's text for a failed rename follows this.
    static constexpr std::string_view renameStart = "rename failed: ";

    static std::string message(std::string_view start, std::string_view sidecar);
    static std::string message(std::string_view start, std::string_view detail, std::string_view sidecar);
    // The system's text for an error number, in English whatever the locale, so that it reads back.
    static std::string systemText(int code);
};

}  // namespace corvane
