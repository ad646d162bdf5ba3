// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "MediaPreview/DecoderSettings.h"
#include "MediaPreview/EmbeddedPreviews.h"
#include "MediaPreview/PreviewDecoding.h"
#include "platform/ByteSource.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace corvane {

// The application's decoder: a photo at a level becomes an upright DecodedPreview. It prefers the
// JPEG previews embedded in RAW containers, picking the stream that fits the level and reading only
// the container's head and that stream's bytes; files without a usable one (plain JPEG, HEIC, PNG,
// TIFF) are decoded whole through the image layer, and `developed` always renders the RAW itself.
// A value without state of its own: any number of decodes may run at once on background threads.
// Every decode is announced to the DecodeObserver before it starts and after it ends.
class PreviewDecoder final : public PreviewDecoding {
public:
    // How the decoder reaches a photo's bytes (tests count the reads); null means unreadable.
    using FileOpener = std::function<std::shared_ptr<platform::ByteSource>(const std::string& path)>;

    explicit PreviewDecoder(std::shared_ptr<DecoderSettings> settings, FileOpener opener = {});

    Outcome<DecodedPreview> decode(const std::string& url, PreviewLevel level) const override;

    const std::shared_ptr<DecoderSettings>& settings() const { return settings_; }

    // The extensions (lower case) whose files the whole-file decode treats as RAW files.
    static const std::set<std::string>& rawExtensions();
    // The subsample factor for a JPEG of long side `longSide` wanted at `side`: the largest of 2, 4
    // and 8 that keeps longSide / factor at least the side, else 1.
    static int subsampleFactor(int longSide, int side);

private:
    std::shared_ptr<DecoderSettings> settings_;
    FileOpener opener_;
};

}  // namespace corvane
