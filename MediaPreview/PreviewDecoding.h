// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "MediaPreview/DecodedPreview.h"
#include "MediaPreview/FileStamp.h"
#include "MediaPreview/PreviewError.h"
#include "MediaPreview/PreviewLevel.h"

#include <optional>
#include <string>

namespace corvane {

// Turns a photo into an upright preview of a level. Called from background tasks, any number at
// once; blocks while it reads and decodes. The only error it answers is `PreviewError::unreadable`.
// The viewer, the prefetcher and the thumbnail loader hold a decoder through this interface, so
// that another implementation (a test's) can take its place.
class PreviewDecoding {
public:
    virtual ~PreviewDecoding() = default;
    // `url` is the photo's standardized path.
    virtual Outcome<DecodedPreview> decode(const std::string& url, PreviewLevel level) const = 0;
};

// A decode of the file as it is now. Its stamp is taken before the file is read and goes with the
// outcome (into the preview, and beside a failure), so that what is kept of the decode can later be
// told from a newer version of the file; a change during the read leaves the older stamp behind.
struct StampedDecode {
    std::optional<FileStamp> stamp;
    Outcome<DecodedPreview> outcome;
};
StampedDecode decodeStamped(const PreviewDecoding& decoder, const std::string& url, PreviewLevel level);

}  // namespace corvane
