// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/PhotoExtensions.h"

#include "platform/Paths.h"

namespace corvane::platform::PhotoExtensions {

// Each set is a function-local static, built once on first use with thread-safe initialization, so
// the returned reference stays valid for the rest of the program. This set holds the 16 RAW types,
// plus 7 JPEG, HEIF, TIFF and PNG types.
const std::set<std::string>& listedPhotos() {
    static const std::set<std::string> extensions = {"arw", "sr2", "cr2", "cr3", "crw", "nef",  "nrw",  "raf",
                                                     "orf", "rw2", "rwl", "pef", "dng", "3fr",  "fff",  "iiq",
                                                     "jpg", "jpeg", "heic", "heif", "tif", "tiff", "png"};
    return extensions;
}

// The listed RAW types without "dng".
const std::set<std::string>& sidecarOwners() {
    static const std::set<std::string> extensions = {"arw", "sr2", "cr2", "cr3", "crw", "nef", "nrw", "raf",
                                                     "orf", "rw2", "rwl", "pef", "3fr", "fff", "iiq"};
    return extensions;
}

// Everything in the listed RAW types, plus eight types that folders do not list (srf, srw, x3f,
// erf, mef, mos, kdc, dcr).
const std::set<std::string>& decodableRaws() {
    static const std::set<std::string> extensions = {"arw", "sr2", "srf", "cr2", "cr3", "crw", "nef", "nrw",
                                                     "raf", "orf", "rw2", "rwl", "pef", "dng", "3fr", "fff",
                                                     "iiq", "srw", "x3f", "erf", "mef", "mos", "kdc", "dcr"};
    return extensions;
}

// The decodable set plus "mrw" and "gpr", which the decoder does not take.
const std::set<std::string>& raws() {
    static const std::set<std::string> extensions = {"arw", "cr2", "cr3", "nef", "nrw", "dng", "raf", "orf", "rw2",
                                                     "pef", "srw", "x3f", "iiq", "3fr", "crw", "sr2", "srf", "rwl",
                                                     "fff", "mrw", "erf", "mos", "mef", "kdc", "dcr", "gpr"};
    return extensions;
}

// A path with no extension gives "", which none of the sets holds. "IMG.CR2" matches "cr2" because
// the extension is lowered first.
bool has(const std::set<std::string>& set, std::string_view path) {
    return set.count(Paths::lowercaseExtension(std::string(path))) > 0;
}

}  // namespace corvane::platform::PhotoExtensions
