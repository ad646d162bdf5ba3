// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "MediaPreview/DecodedPreview.h"
#include "MediaPreview/PreviewError.h"
#include "MediaPreview/PreviewLevel.h"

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

}  // namespace corvane
