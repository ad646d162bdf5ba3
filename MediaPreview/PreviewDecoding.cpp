// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/PreviewDecoding.h"

namespace corvane {

StampedDecode decodeStamped(const PreviewDecoding& decoder, const std::string& url, PreviewLevel level) {
    auto stamp = FileStamp::of(url);
    auto outcome = decoder.decode(url, level);
    // Only a decoded preview carries the stamp inside itself; a failed decode keeps the stamp
    // beside its outcome in the returned pair.
    if (outcome) (*outcome).stamp = stamp;
    return {std::move(stamp), std::move(outcome)};
}

}  // namespace corvane
