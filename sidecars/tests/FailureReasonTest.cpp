// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/FailureReason.h"

#include "sidecars/SidecarWriter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace corvane;
using Kind = FailureReason::Kind;

// The writer's messages, those it writes now and those older lists of unwritten photos hold (the
// system's text alone, or after "rename failed: "), read back as what a person can act on.
TEST(FailureReason, ReadsTheWritersMessagesOldAndNew) {
    const std::pair<std::string, FailureReason> rows[] = {
        {"Operation not permitted", {Kind::folderNotWritable, {}}},  // an immutable folder (chattr +i)
        {"Permission denied", {Kind::folderNotWritable, {}}},
        {"Read-only file system", {Kind::folderNotWritable, {}}},
        {"rename failed: Read-only file system", {Kind::folderNotWritable, {}}},
        {"No space left on device", {Kind::diskFull, {}}},
        {"rename failed: Disk quota exceeded", {Kind::diskFull, {}}},
        {SidecarWriter::photoGone, {Kind::photoGone, {}}},
        {"No such file or directory", {Kind::photoGone, {}}},
        {"sidecar not readable: A.xmp", {Kind::unreadable, "A.xmp"}},
        {"not an XMP sidecar: B: the (second).xmp", {Kind::notXMP, "B: the (second).xmp"}},
        {"sidecar damaged (line 1: the file ends inside rdf:Description): IMG_0008.xmp", {Kind::damaged, "IMG_0008.xmp"}},
        {"marks held in a form that can't be rewritten (xmp:Label): C (1): x.xmp", {Kind::marksInOtherForm, "C (1): x.xmp"}},
        {"keyword list damaged (lr:hierarchicalSubject): D.CR3.xmp", {Kind::keywordListDamaged, "D.CR3.xmp"}},
        {"patched sidecar not well-formed (line 3: a CDATA section never closed): E.xmp", {Kind::patchRefused, "E.xmp"}},
        {"rename failed: Input/output error", {Kind::other, "Input/output error"}},
        {"File name too long", {Kind::other, "File name too long"}},
        {"sidecar damaged without a detail: F.xmp", {Kind::other, "sidecar damaged without a detail: F.xmp"}},
    };
    for (const auto& [message, reason] : rows) EXPECT_EQ(FailureReason::of(message), reason) << message;

    // The writer's own wording for an error, whatever the locale's, and what it builds.
    EXPECT_EQ(FailureReason::systemText(EROFS), "Read-only file system");
    EXPECT_EQ(FailureReason::of(FailureReason::systemText(ENOSPC)).kind, Kind::diskFull);
    EXPECT_EQ(FailureReason::of(std::strerror(EACCES)).kind, Kind::folderNotWritable);
    EXPECT_EQ(FailureReason::message(FailureReason::damagedStart, "line 2: x", "A.xmp"), "sidecar damaged (line 2: x): A.xmp");
}
