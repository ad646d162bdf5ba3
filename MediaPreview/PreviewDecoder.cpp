// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/PreviewDecoder.h"

#include "MediaPreview/DecodeObserver.h"
#include "MediaPreview/RawContainers.h"
#include "platform/Files.h"
#include "platform/ImageMetadata.h"
#include "platform/ImageOps.h"
#include "platform/ImageSource.h"
#include "platform/Paths.h"
#include "platform/PhotoExtensions.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <mutex>
#include <unordered_map>

namespace corvane {
namespace {

using platform::ByteSource;
using platform::Image;
using platform::ImageSource;
using platform::ImageType;
using platform::ThumbnailOptions;
using platform::ThumbnailSource;

constexpr int smallSide = 1616;
constexpr int thumbnailSmallStreamSide = 160;      // at or below: start from the smallest stream
constexpr std::int64_t thumbnailStreamBytes = 50000;
constexpr int wholeFileMaxSide = 16384;

std::optional<std::int64_t> longSide(ImageSource& source) {
    const auto properties = source.properties();
    if (!properties || !properties->pixelWidth || !properties->pixelHeight) return std::nullopt;
    return std::max(*properties->pixelWidth, *properties->pixelHeight);
}

// One decode's view of its file: the bytes (the container's head stays cached after the previews
// were found), and the image source on the whole file, opened at most once.
class PhotoFile {
public:
    PhotoFile(std::string url, std::shared_ptr<ByteSource> bytes) : url_(std::move(url)), bytes_(std::move(bytes)) {}

    ByteSource& bytes() { return *bytes_; }

    ImageSource* whole() {
        if (!wholeOpened_) {
            wholeOpened_ = true;
            whole_ = ImageSource::open(bytes_, platform::Paths::fileName(url_));
        }
        return whole_ ? &*whole_ : nullptr;
    }

    // The long side of the photo's full-resolution image: the image layer's, else, for a RAW that
    // LibRaw cannot open (a file cut short, a body it does not know), the size its metadata records.
    std::optional<std::int64_t> fullLongSide() {
        if (ImageSource* source = whole()) return longSide(*source);
        if (!metadataRead_) {
            metadataRead_ = true;
            if (const auto metadata = platform::ImageMetadata::read(url_)) {
                const auto* width = platform::find(metadata->properties, "PixelWidth");
                const auto* height = platform::find(metadata->properties, "PixelHeight");
                if (width && height && width->number() && height->number())
                    metadataLongSide_ = static_cast<std::int64_t>(std::max(*width->number(), *height->number()));
            }
        }
        return metadataLongSide_;
    }

    // `fullLongSide`, remembered for the file while its size and date stay the same: a photo is
    // decoded at several levels (the viewer's screen and full previews, the prefetcher), and opening a
    // RAW for its size costs about a millisecond each time, a tenth of decoding a small preview.
    std::optional<std::int64_t> rememberedFullLongSide() {
        struct Remembered {
            std::int64_t size = 0;
            double modified = 0;
            std::optional<std::int64_t> side;
        };
        // Never destroyed: decodes may still run on pool threads while the process exits.
        struct Memory {
            std::mutex lock;
            std::unordered_map<std::string, Remembered> sides;
        };
        static Memory& memory = *new Memory;
        std::mutex& lock = memory.lock;
        auto& sides = memory.sides;
        constexpr std::size_t most = 1024;
        const auto attributes = platform::Files::attributesFollowingLinks(url_);
        if (!attributes) return fullLongSide();
        {
            const std::lock_guard<std::mutex> hold(lock);
            const auto it = sides.find(url_);
            if (it != sides.end() && it->second.size == attributes->size && it->second.modified == attributes->modified)
                return it->second.side;
        }
        const auto side = fullLongSide();
        const std::lock_guard<std::mutex> hold(lock);
        if (sides.size() >= most) sides.clear();
        sides[url_] = Remembered{attributes->size, attributes->modified, side};
        return side;
    }

    // A stream's bytes: `truncated` when they cannot be read whole or are not a JPEG. They go into a
    // buffer that each decoding thread keeps (see `streamBuffer`), valid until the next stream is read.
    Outcome<std::string_view> readJPEG(const EmbeddedJPEG& jpeg) {
        if (jpeg.offset < 0 || jpeg.length < 2) return PreviewError::truncated;
        std::string& buffer = streamBuffer();
        buffer.resize(static_cast<std::size_t>(jpeg.length));
        const std::int64_t n = bytes_->readInto(jpeg.offset, jpeg.length, buffer.data());
        if (n != jpeg.length || static_cast<std::uint8_t>(buffer[0]) != 0xFF || static_cast<std::uint8_t>(buffer[1]) != 0xD8)
            return PreviewError::truncated;
        return std::string_view(buffer);
    }

    // "Reading" a stream: its bytes opened as an image source, used before the next stream is read.
    std::optional<ImageSource> source(const EmbeddedJPEG& jpeg) {
        auto bytes = readJPEG(jpeg);
        if (!bytes) return std::nullopt;
        return ImageSource::open(ByteSource::view(*bytes));
    }

    // A buffer for stream bytes that each decoding thread keeps: reading a few megabytes into fresh
    // memory costs the clearing and faulting in of every page, as much as a tenth of a screen decode.
    // Kept only up to a size that previews commonly have, so that idle threads do not hold much.
    static std::string& streamBuffer() {
        thread_local std::string buffer;
        return buffer;
    }
    ~PhotoFile() {
        constexpr std::size_t kept = std::size_t{8} << 20;
        if (streamBuffer().capacity() > kept) std::string().swap(streamBuffer());
    }

private:
    std::string url_;
    std::shared_ptr<ByteSource> bytes_;
    bool wholeOpened_ = false;
    std::optional<ImageSource> whole_;
    bool metadataRead_ = false;
    std::optional<std::int64_t> metadataLongSide_;
};

struct EmbeddedResult {
    std::optional<Image> image;
    std::optional<std::int64_t> fullLongSide;
};

struct WholeResult {
    std::optional<Image> image;
    bool damaged = false;
};

class Decode {
public:
    Decode(PhotoFile& file, const DecoderSettings& settings) : file_(file), settings_(settings) {}

    EmbeddedResult embedded(const EmbeddedPreviews& previews, PreviewLevel level) {
        orientation_ = previews.orientation;
        switch (level.kind()) {
        case PreviewLevel::Case::thumbnail: return {thumbnail(previews, level.side()), std::nullopt};
        case PreviewLevel::Case::small: return {small(previews), std::nullopt};
        case PreviewLevel::Case::screen: return screen(previews, level.side());
        case PreviewLevel::Case::full: return full(previews);
        case PreviewLevel::Case::developed: break;
        }
        return {};
    }

    // The whole file through the image layer, which tells its kind by its content: a JPEG saved
    // under a RAW name is decoded as the JPEG it is. A file whose image does not decode while its
    // embedded thumbnail does is damaged; the thumbnail is shown rather than nothing.
    WholeResult whole(PreviewLevel level) {
        ImageSource* source = file_.whole();
        if (!source) return {};
        const bool raw = source->type() == ImageType::raw;
        int side = smallSide;
        if (level.hasSide()) side = level.side();
        if (level == PreviewLevel::full() || level == PreviewLevel::developed()) {
            if (raw) {
                side = wholeFileMaxSide;
            } else {
                const auto properties = source->properties();
                const int w = properties ? properties->pixelWidth.value_or(0) : 0;
                const int h = properties ? properties->pixelHeight.value_or(0) : 0;
                side = std::max(w, h) > 0 ? std::max(w, h) : wholeFileMaxSide;
            }
        }
        if (raw) return {source->thumbnail({side, true, ThumbnailSource::embeddedIfPresent})};
        if (auto image = source->thumbnail({side, true, ThumbnailSource::image})) return {std::move(image)};
        auto thumbnail = source->thumbnail({side, true, ThumbnailSource::embeddedIfPresent});
        const bool damaged = thumbnail.has_value();
        return {std::move(thumbnail), damaged};
    }

    std::optional<Image> develop() {
        ImageSource* source = file_.whole();
        if (!source) return std::nullopt;
        const auto side = longSide(*source).value_or(wholeFileMaxSide);
        return source->thumbnail({static_cast<int>(side), true, ThumbnailSource::image});
    }

private:
    // The stream reduced to fit the side and turned by the container's orientation, in one pass.
    std::optional<Image> scaled(ImageSource& source, int side) { return source.fitted(side, orientation_); }

    std::optional<Image> thumbnail(const EmbeddedPreviews& previews, int side) {
        const EmbeddedJPEG largest = *previews.largest();
        EmbeddedJPEG pick = previews.jpegs.front();
        if (side > thumbnailSmallStreamSide) pick = previews.firstOfAtLeast(thumbnailStreamBytes).value_or(largest);
        auto source = file_.source(pick);
        if (!source) return std::nullopt;
        const auto length = longSide(*source);
        const bool bigEnough = length ? *length >= side : side <= 0;
        if (!bigEnough && pick != largest) {
            source = file_.source(largest);
            if (!source) return std::nullopt;
        }
        return scaled(*source, side);
    }

    std::optional<Image> small(const EmbeddedPreviews& previews) {
        const EmbeddedJPEG pick = previews.firstOfAtLeast(thumbnailStreamBytes).value_or(*previews.largest());
        auto source = file_.source(pick);
        if (!source) return std::nullopt;
        const auto length = longSide(*source);
        if (!length || *length <= smallSide) return source->image(1, orientation_);  // small enough to show whole
        return scaled(*source, smallSide);
    }

    // The largest stream and the long side of the photo's full-resolution image: the JPEG's, or the
    // RAW's when the JPEG is below three quarters of it.
    std::optional<ImageSource> largestWithFullSide(const EmbeddedPreviews& previews, std::optional<std::int64_t>& fullLongSide) {
        auto source = file_.source(*previews.largest());
        if (!source) return std::nullopt;
        if (const auto jpegSide = longSide(*source)) {
            fullLongSide = jpegSide;
            if (const auto rawSide = file_.rememberedFullLongSide(); rawSide && static_cast<double>(*rawSide) * 0.75 > static_cast<double>(*jpegSide))
                fullLongSide = rawSide;
        }
        return source;
    }

    EmbeddedResult screen(const EmbeddedPreviews& previews, int side) {
        EmbeddedResult result;
        auto source = largestWithFullSide(previews, result.fullLongSide);
        if (!source) return result;
        if (settings_.hardwareAcceleration()) {
            if (const auto length = longSide(*source)) {
                result.image = source->image(PreviewDecoder::subsampleFactor(static_cast<int>(*length), side), orientation_);
                if (result.image) return result;
            }
        }
        result.image = scaled(*source, side);
        return result;
    }

    EmbeddedResult full(const EmbeddedPreviews& previews) {
        EmbeddedResult result;
        auto source = largestWithFullSide(previews, result.fullLongSide);
        if (source) result.image = source->image(1, orientation_);
        return result;
    }

    PhotoFile& file_;
    const DecoderSettings& settings_;
    int orientation_ = 1;
};

}  // namespace

PreviewDecoder::PreviewDecoder(std::shared_ptr<DecoderSettings> settings, FileOpener opener)
    : settings_(settings ? std::move(settings) : std::make_shared<DecoderSettings>(true)),
      opener_(opener ? std::move(opener) : FileOpener(&ByteSource::openFile)) {}

const std::set<std::string>& PreviewDecoder::rawExtensions() {
    return platform::PhotoExtensions::decodableRaws();
}

int PreviewDecoder::subsampleFactor(int longSide, int side) {
    if (longSide / 2 < side) return 1;
    if (longSide / 4 < side) return 2;
    if (longSide / 8 < side) return 4;
    return 8;
}

Outcome<DecodedPreview> PreviewDecoder::decode(const std::string& url, PreviewLevel level) const {
    DecodeObserver::decodeBegins(url);
    std::optional<Outcome<DecodedPreview>> outcome;
    try {
        auto run = [&]() -> Outcome<DecodedPreview> {
            auto bytes = opener_(url);
            if (!bytes) return PreviewError::unreadable;
            PhotoFile file(url, ByteSource::headCached(std::move(bytes)));
            const auto head = EmbeddedPreviews::readHead(file.bytes());
            if (!head) return PreviewError::unreadable;
            const std::int64_t fileSize = file.bytes().size();
            const auto previews = EmbeddedPreviews::parse(*head, fileSize);
            // Read with the previews, no development needed: a RAW cut short says so at every level.
            const bool cut = RawContainers::imageDataCut(*head, fileSize);

            Decode decode(file, *settings_);
            if (level == PreviewLevel::developed()) {
                auto image = decode.develop();
                if (!image) return PreviewError::unreadable;
                const std::int64_t side = image->longSide();
                return DecodedPreview(std::move(*image), level, side);
            }
            // Marks what the image is: a cut RAW's preview is damaged, and a thumbnail of a larger
            // photo given for a larger level stands in for it.
            auto described = [&](DecodedPreview preview) {
                if (cut) {
                    preview.damaged = true;
                    preview.rawDataCut = true;
                }
                const std::int64_t side = preview.image.longSide();
                if (level.kind() != PreviewLevel::Case::thumbnail && side <= DecodedPreview::thumbnailSide && !preview.standIn) {
                    const auto photoSide = file.rememberedFullLongSide();
                    preview.standIn = photoSide && *photoSide > side;
                }
                return preview;
            };
            if (previews) {
                auto embedded = decode.embedded(*previews, level);
                if (embedded.image) return described(DecodedPreview(std::move(*embedded.image), level, embedded.fullLongSide));
            }
            auto whole = decode.whole(level);
            if (whole.image) {
                std::optional<std::int64_t> fullLongSide;
                if (ImageSource* source = file.whole()) fullLongSide = longSide(*source);
                DecodedPreview preview(std::move(*whole.image), level, fullLongSide);
                preview.damaged = whole.damaged;
                preview.standIn = whole.damaged;
                return described(std::move(preview));
            }
            // Last resort: the thumbnails of a RAW whose larger JPEGs are cut off and that cannot be
            // decoded whole either; a small picture of the photo beats none.
            if (!previews && previews.error() == PreviewError::noPreview) {
                const auto thumbnails = EmbeddedPreviews::parse(*head, fileSize, EmbeddedPreviews::Thumbnails::kept);
                if (thumbnails) {
                    auto embedded = decode.embedded(*thumbnails, level);
                    if (embedded.image) return described(DecodedPreview(std::move(*embedded.image), level, embedded.fullLongSide));
                }
            }
            return PreviewError::unreadable;
        };
        outcome = run();
    } catch (const std::exception&) {
        // Out of memory for a huge image, most likely: the photo cannot be shown, the program goes on.
        outcome = PreviewError::unreadable;
    }
    DecodeObserver::decodeEnds(url);
    return *outcome;
}

}  // namespace corvane
