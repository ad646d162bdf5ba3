// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/Marks.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A sidecar as catalogues read it: through the XMP toolkit under exiv2, on which many of them are
// built. The patch edits text, and text that is well-formed XML can still be XMP the toolkit refuses
// whole (a property given twice), so a patched sidecar is read this way before it replaces one the
// toolkit read. Pure functions of the text, callable from any thread; each reading parses the
// whole packet.
namespace corvane::CatalogueReading {

struct Reading {
    std::optional<Marks> marks;            // by the rules of SidecarMarks::read
    std::vector<std::string> hierarchical;  // the items of lr:hierarchicalSubject
    std::vector<std::string> flat;          // the items of dc:subject
    bool operator==(const Reading&) const = default;
};

// Nothing when the toolkit refuses the text.
std::optional<Reading> read(std::string_view text);

// Why `patched` must not replace `original`, or nothing when it may. When the toolkit reads the
// original, it must read the patch too, with the marks written (when given) and the keyword
// (when given; holding nothing, no keyword of the application's may be left). A sidecar the toolkit
// refused already is held to nothing: other tools read it (exiftool takes an undeclared prefix),
// and the patch leaves it as readable to them as it was.
std::optional<std::string> refusal(std::string_view original, std::string_view patched, const std::optional<Marks>& marks,
                                   const std::optional<std::optional<std::string>>& keyword);

}  // namespace corvane::CatalogueReading
