// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/ImageMetadata.h"

#include "platform/IccProfile.h"
#include "platform/MetadataNames.h"
#include "platform/MimeTypes.h"
#include "platform/Paths.h"
#include "platform/RafHeader.h"
#include "platform/Unicode.h"
#include "platform/XmpPacket.h"
#include "platform/XmpToolkit.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace corvane::platform::ImageMetadata {
namespace {

using MetadataNames::AuxGroup;
using MetadataNames::AuxKind;
using MetadataNames::AuxSource;
using MetadataNames::Tables;
using MetadataNames::tables;

// Metadata texts are UTF-8 by convention; older files carry Latin-1, which is what such bytes read as.
std::string utf8(std::string_view text) {
    if (Unicode::isValidUtf8(text)) return std::string(text);
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// An EXIF ASCII value ends at its first NUL.
std::string asciiText(const Exiv2::Value& value) {
    if (const auto* string = dynamic_cast<const Exiv2::StringValueBase*>(&value)) {
        const std::string& raw = string->value_;
        return utf8(std::string_view(raw).substr(0, raw.find('\0')));
    }
    return utf8(value.toString());
}

double numberAt(const Exiv2::Value& value, long i) {
    switch (value.typeId()) {
        case Exiv2::unsignedRational:
        case Exiv2::signedRational: {
            const Exiv2::Rational r = value.toRational(i);
            // An undefined rational (0/0, x/0) shows as 0, the way cameras mean "not known".
            return r.second == 0 ? 0.0 : static_cast<double>(r.first) / static_cast<double>(r.second);
        }
        case Exiv2::tiffDouble:
            if (const auto* doubles = dynamic_cast<const Exiv2::ValueType<double>*>(&value))
                return doubles->value_.at(static_cast<std::size_t>(i));
            return value.toFloat(i);
        case Exiv2::tiffFloat:
            return value.toFloat(i);
        default:
            return static_cast<double>(value.toLong(i));
    }
}

bool isNumeric(Exiv2::TypeId type) {
    switch (type) {
        case Exiv2::unsignedByte:
        case Exiv2::unsignedShort:
        case Exiv2::unsignedLong:
        case Exiv2::unsignedRational:
        case Exiv2::signedByte:
        case Exiv2::signedShort:
        case Exiv2::signedLong:
        case Exiv2::signedRational:
        case Exiv2::tiffFloat:
        case Exiv2::tiffDouble:
        case Exiv2::tiffIfd:
        case Exiv2::unsignedLongLong:
        case Exiv2::signedLongLong:
        case Exiv2::tiffIfd8:
            return true;
        default:
            return false;
    }
}

PropertyValue convert(const Exiv2::Value& value) {
    const Exiv2::TypeId type = value.typeId();
    if (type == Exiv2::asciiString || type == Exiv2::string) return asciiText(value);
    if (type == Exiv2::comment) {
        if (const auto* comment = dynamic_cast<const Exiv2::CommentValue*>(&value)) return utf8(comment->comment());
        return PropertyValue::other();
    }
    if (!isNumeric(type)) return PropertyValue::other();
    const long count = value.count();
    if (count == 1) return numberAt(value, 0);
    if (count <= 0) return PropertyValue::other();
    PropertyList list;
    list.reserve(static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i) list.emplace_back(numberAt(value, i));
    return list;
}

// Degrees, minutes and seconds as decimal degrees; not a number when a part is undefined (x/0).
double degrees(const Exiv2::Value& value) {
    if (value.count() < 1) return std::numeric_limits<double>::quiet_NaN();
    double total = 0, scale = 1;
    for (long i = 0; i < std::min(value.count(), 3L); ++i) {
        if (value.typeId() == Exiv2::unsignedRational || value.typeId() == Exiv2::signedRational) {
            const Exiv2::Rational r = value.toRational(i);
            if (r.second == 0) return std::numeric_limits<double>::quiet_NaN();
            total += static_cast<double>(r.first) / static_cast<double>(r.second) / scale;
        } else {
            total += numberAt(value, i) / scale;
        }
        scale *= 60;
    }
    return total;
}

std::string timeStamp(const Exiv2::Value& value) {
    if (value.count() < 3) return asciiText(value);
    char text[48];
    const double seconds = numberAt(value, 2);
    if (seconds == std::floor(seconds))
        std::snprintf(text, sizeof text, "%02.0f:%02.0f:%02.0f", numberAt(value, 0), numberAt(value, 1), seconds);
    else
        std::snprintf(text, sizeof text, "%02.0f:%02.0f:%05.2f", numberAt(value, 0), numberAt(value, 1), seconds);
    return text;
}

PropertyValue gpsValue(const std::string& name, const Exiv2::Value& value) {
    if (name == "Latitude" || name == "Longitude" || name == "DestLatitude" || name == "DestLongitude")
        return degrees(value);
    if (name == "TimeStamp") return timeStamp(value);
    return convert(value);
}

void addText(Properties& group, const std::string& key, std::string text) {
    if (!find(group, key)) group.push_back({key, std::move(text)});
}

// exiv2's printed value of a maker-note datum: a lens ID looked up in its lens tables, say. Prints
// of values exiv2 does not know ("(191)", "n/a", "Unknown") count as absent. exiv2 names Nikon's own
// lenses "Nikon AF-S ..."; the lens itself is called "AF-S ..." as everywhere else.
std::optional<std::string> printedText(const Exiv2::Exifdatum& datum, const Exiv2::ExifData& data) {
    std::string text;
    try {
        text = utf8(datum.print(&data));
    } catch (...) {
        return std::nullopt;
    }
    const std::string trimmed(Unicode::trimWhitespace(text));
    if (trimmed.empty() || trimmed.front() == '(' || trimmed == "n/a" || trimmed == "Unknown" || trimmed == "None")
        return std::nullopt;
    if (datum.groupName().rfind("NikonLd", 0) == 0 && trimmed.rfind("Nikon ", 0) == 0) return trimmed.substr(6);
    return trimmed;
}

// The number a printed value begins with ("200", "78.799"); nothing when it begins otherwise.
std::optional<double> printedNumber(const Exiv2::Exifdatum& datum, const Exiv2::ExifData& data) {
    const auto text = printedText(datum, data);
    if (!text || text->empty() || text->front() < '0' || text->front() > '9') return std::nullopt;
    char* end = nullptr;
    const double number = std::strtod(text->c_str(), &end);
    if (end == text->c_str() || !std::isfinite(number)) return std::nullopt;
    return number;
}

// Older Nikon bodies store their serial as "NO= 1005a431": the serial is what follows the label.
std::string nikonSerial(std::string_view text) {
    text = Unicode::trimWhitespace(text);
    if (text.size() >= 3 && (text.substr(0, 3) == "NO=" || text.substr(0, 3) == "No=")) text.remove_prefix(3);
    return std::string(Unicode::trimWhitespace(text));
}

struct Reading {
    Properties tiff, exif, exifAux, gps, iptc;
    std::vector<std::optional<PropertyValue>> aux;  // per Tables::aux entry
    std::optional<double> colorSpace, pixelX, pixelY, orientation;
    std::string interop;
};

void readExif(const Exiv2::ExifData& data, const Tables& t, Reading& r) {
    r.aux.resize(t.aux.size());
    for (const auto& datum : data) {
        const int ifd = datum.ifdId();
        const std::uint16_t tag = datum.tag();
        const Exiv2::Value& value = datum.value();
        if (ifd == t.ifd0) {
            if (tag == t.orientation.tag) r.orientation = value.count() > 0 ? std::optional<double>(numberAt(value, 0)) : std::nullopt;
            if (auto it = t.tiffNames.find(tag); it != t.tiffNames.end()) {
                if (!find(r.tiff, it->second)) r.tiff.push_back({it->second, convert(value)});
                continue;
            }
        } else if (ifd == t.exifIfd) {
            if (tag == t.photoColorSpace.tag && value.count() > 0) r.colorSpace = numberAt(value, 0);
            if (tag == t.pixelX.tag && value.count() > 0) r.pixelX = numberAt(value, 0);
            if (tag == t.pixelY.tag && value.count() > 0) r.pixelY = numberAt(value, 0);
            if (auto it = t.exifNames.find(tag); it != t.exifNames.end()) {
                PropertyValue converted = convert(value);
                if (converted.kind() != PropertyValue::Kind::other && !find(r.exif, it->second))
                    r.exif.push_back({it->second, std::move(converted)});
            }
            continue;
        } else if (ifd == t.gpsIfd) {
            if (auto it = t.gpsNames.find(tag); it != t.gpsNames.end()) {
                PropertyValue converted = gpsValue(it->second, value);
                if (converted.kind() != PropertyValue::Kind::other && !find(r.gps, it->second))
                    r.gps.push_back({it->second, std::move(converted)});
            }
            continue;
        } else if (ifd == t.iopIfd) {
            if (tag == t.interopIndex.tag) r.interop = asciiText(value);
            continue;
        }
        if (auto it = t.auxIndex.find({ifd, tag}); it != t.auxIndex.end() && !r.aux[it->second]) {
            const AuxSource& source = t.aux[it->second].second;
            switch (source.kind) {
                case AuxKind::text:
                    r.aux[it->second] = PropertyValue(asciiText(value));
                    break;
                case AuxKind::decimalText:
                    if (value.count() > 0) r.aux[it->second] = PropertyValue(std::to_string(value.toLong(0)));
                    break;
                case AuxKind::number:
                    r.aux[it->second] = convert(value);
                    break;
                case AuxKind::printed:
                    if (auto text = printedText(datum, data)) r.aux[it->second] = PropertyValue(std::move(*text));
                    break;
                case AuxKind::printedNumber:
                    if (auto number = printedNumber(datum, data)) r.aux[it->second] = PropertyValue(*number);
                    break;
            }
            if (source.kind == AuxKind::text && r.aux[it->second] && r.aux[it->second]->text() && datum.groupName() == "Nikon3" &&
                datum.tagName() == "SerialNO")
                r.aux[it->second] = PropertyValue(nikonSerial(*r.aux[it->second]->text()));
        }
    }
    for (std::size_t i = 0; i < t.aux.size(); ++i) {
        if (!r.aux[i]) continue;
        const AuxSource& source = t.aux[i].second;
        const std::string name = source.name;
        // A blank maker-note text, or a zero standing in for an unknown number, gives way to the
        // next source of the same property.
        if (const auto* text = r.aux[i]->text(); text && text->find_first_not_of(" \t\r\n") == std::string::npos) continue;
        Properties& group = source.group == AuxGroup::exif ? r.exif : r.exifAux;
        if (source.group == AuxGroup::exif) {
            const PropertyValue* first = r.aux[i]->list() && !r.aux[i]->list()->empty() ? &r.aux[i]->list()->front() : &*r.aux[i];
            if (!first->number() || *first->number() <= 0) continue;
        }
        if (!find(group, name)) group.push_back({name, std::move(*r.aux[i])});
    }
}

void readXmpAux(const Exiv2::XmpData& data, Reading& r) {
    static const std::pair<std::string_view, const char*> names[] = {
        {"Xmp.aux.SerialNumber", "SerialNumber"}, {"Xmp.aux.Lens", "LensModel"},
        {"Xmp.aux.LensSerialNumber", "LensSerialNumber"}, {"Xmp.aux.LensID", "LensID"},
        {"Xmp.aux.ImageNumber", "ImageNumber"}, {"Xmp.aux.OwnerName", "OwnerName"},
        {"Xmp.aux.Firmware", "Firmware"}, {"Xmp.aux.FlashCompensation", "FlashCompensation"},
    };
    for (const auto& datum : data) {
        if (datum.groupName() != "aux") continue;
        const std::string key = datum.key();
        for (const auto& [xmp, name] : names)
            if (key == xmp) addText(r.exifAux, name, utf8(datum.value().toString()));
    }
}

void readIptc(const Exiv2::IptcData& data, const Tables& t, Reading& r) {
    for (const auto& datum : data) {
        if (datum.record() != Exiv2::IptcDataSets::application2) continue;
        const auto it = t.iptcNames.find(datum.tag());
        if (it == t.iptcNames.end()) continue;
        const Exiv2::Value& value = datum.value();
        PropertyValue converted = value.typeId() == Exiv2::string ? PropertyValue(utf8(value.toString()))
                                  : isNumeric(value.typeId())     ? convert(value)
                                                                  : PropertyValue(utf8(value.toString()));
        const std::string& name = it->second;
        PropertyValue* existing = nullptr;
        for (auto& property : r.iptc)
            if (property.key == name) existing = &property.value;
        if (!existing) {
            if (t.iptcLists.count(name))
                r.iptc.push_back({name, PropertyList{std::move(converted)}});
            else
                r.iptc.push_back({name, std::move(converted)});
        } else {
            // A repeated dataset makes a list, in stored order.
            PropertyList list = existing->list() ? *existing->list() : PropertyList{*existing};
            list.push_back(std::move(converted));
            *existing = std::move(list);
        }
    }
}

std::optional<std::string> profileName(Exiv2::Image& image, const Reading& r) {
    if (const Exiv2::DataBuf* icc = image.iccProfile(); icc && icc->pData_ && icc->size_ > 0) {
        if (auto name = IccProfile::description(
                std::string_view(reinterpret_cast<const char*>(icc->pData_), static_cast<std::size_t>(icc->size_))))
            return name;
    }
    // Without an embedded profile, the EXIF colour space names the standard one.
    if (r.colorSpace == 1.0) return "sRGB IEC61966-2.1";
    if (r.colorSpace == 2.0 || (r.colorSpace == 65535.0 && r.interop == "R03")) return "Adobe RGB (1998)";
    return std::nullopt;
}

std::optional<std::pair<int, int>> rafPixelSize(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::pair<int, int>> size;
    struct stat st;
    if (::fstat(fd, &st) == 0) size = RafHeader::pixelSize(fd, static_cast<std::uint64_t>(st.st_size));
    ::close(fd);
    return size;
}

std::optional<std::pair<int, int>> pixelSize(const std::string& path, Exiv2::Image& image, const Reading& r) {
    // exiv2 reports the size of a RAF's embedded JPEG; the RAF's own header has the sensor image's.
    if (image.mimeType() == "image/x-fuji-raf") {
        if (auto size = rafPixelSize(path)) return size;
    }
    int width = 0, height = 0;
    try {
        width = image.pixelWidth();
        height = image.pixelHeight();
    } catch (...) {
    }
    if (width > 1 && height > 1) return std::make_pair(width, height);
    if (r.pixelX && r.pixelY && *r.pixelX > 1 && *r.pixelY > 1)
        return std::make_pair(static_cast<int>(*r.pixelX), static_cast<int>(*r.pixelY));
    return std::nullopt;
}

// A file whose XMP packets exiv2 must not see: the bytes that identify them read differently, so
// exiv2 takes a segment or box for an unknown one and a TIFF tag for another tag, and skips it.
// exiv2 reads containers through `read` and `getb`, and TIFF structures through `mmap`.
class XmpHidingFileIo final : public Exiv2::FileIo {
public:
    XmpHidingFileIo(const std::string& path, std::vector<std::uint64_t> hiddenBytes)
        : FileIo(path), hidden_(std::move(hiddenBytes)) {}

    long read(Exiv2::byte* buffer, long count) override {
        const long start = tell();
        const long got = FileIo::read(buffer, count);
        hide(buffer, start, got);
        return got;
    }
    Exiv2::DataBuf read(long count) override {
        const long start = tell();
        Exiv2::DataBuf buffer = FileIo::read(count);
        hide(buffer.pData_, start, buffer.size_);
        return buffer;
    }
    int getb() override {
        const long start = tell();
        int c = FileIo::getb();
        if (c != EOF) {
            auto byte = static_cast<Exiv2::byte>(c);
            hide(&byte, start, 1);
            c = byte;
        }
        return c;
    }

    // exiv2's own mapping of the file, each page that holds a hidden byte swapped for a private
    // copy: the file itself is never written, and the rest of it is never copied.
    Exiv2::byte* mmap(bool isWriteable) override {
        Exiv2::byte* area = FileIo::mmap(isWriteable);
        if (!area || isWriteable) return area;
        const auto length = static_cast<std::uint64_t>(size());
        const auto pageSize = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
        for (const std::uint64_t at : hidden_) {
            if (at >= length) break;
            Exiv2::byte* page = area + (at / pageSize) * pageSize;
            void* copy = ::mmap(nullptr, pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (copy == MAP_FAILED) throw Exiv2::Error(Exiv2::kerCallFailed, path(), "out of memory", "mmap");
            std::memcpy(copy, page, pageSize);
            static_cast<Exiv2::byte*>(copy)[at % pageSize] = hidden(page[at % pageSize]);
            if (::mremap(copy, pageSize, pageSize, MREMAP_MAYMOVE | MREMAP_FIXED, page) == MAP_FAILED) {
                ::munmap(copy, pageSize);
                throw Exiv2::Error(Exiv2::kerCallFailed, path(), "cannot hide a byte", "mremap");
            }
        }
        return area;
    }

private:
    static Exiv2::byte hidden(Exiv2::byte b) { return static_cast<Exiv2::byte>(b ^ 0x20); }
    void hide(Exiv2::byte* buffer, long start, long got) const {
        if (!buffer || start < 0 || got <= 0) return;
        const auto begin = static_cast<std::uint64_t>(start), end = begin + static_cast<std::uint64_t>(got);
        for (auto it = std::lower_bound(hidden_.begin(), hidden_.end(), begin); it != hidden_.end() && *it < end; ++it)
            buffer[*it - begin] = hidden(buffer[*it - begin]);
    }
    std::vector<std::uint64_t> hidden_;  // sorted
};

struct LocatedXmp {
    XmpPacket::Location location;
    std::string packet;
};

std::optional<LocatedXmp> locateXmp(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::optional<LocatedXmp> found;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        if (auto location = XmpPacket::locate(fd, static_cast<std::uint64_t>(st.st_size))) {
            found = LocatedXmp{*location, {}};
            // A packet past any real one's size is not read (and stays hidden all the same).
            if (location->packetLength > 0 && location->packetLength < (16u << 20)) {
                std::string packet(location->packetLength, '\0');
                const ssize_t got = ::pread(fd, packet.data(), packet.size(), static_cast<off_t>(location->packetOffset));
                if (got == static_cast<ssize_t>(packet.size())) found->packet = std::move(packet);
            }
        }
    }
    ::close(fd);
    return found;
}

// The formats whose packets `XmpPacket::locate` finds, so that exiv2 reads them without decoding
// one. exiv2 decodes the packets of the others itself (a PNG's text chunk, a WebP's chunk...),
// which must then wait for the XMP toolkit like any other decode; none is a camera's format.
bool packetsHidden(int imageType) {
    switch (imageType) {
        case Exiv2::ImageType::jpeg:
        case Exiv2::ImageType::tiff:
        case Exiv2::ImageType::cr2:
        case Exiv2::ImageType::crw:
        case Exiv2::ImageType::orf:
        case Exiv2::ImageType::raf:
        case Exiv2::ImageType::rw2:
        case Exiv2::ImageType::bmff:
            return true;
        default:
            return false;
    }
}

void readPacketAux(std::string_view packet, Reading& r) {
    static const std::pair<std::string_view, const char*> names[] = {
        {"SerialNumber", "SerialNumber"}, {"Lens", "LensModel"}, {"LensSerialNumber", "LensSerialNumber"},
        {"LensID", "LensID"}, {"ImageNumber", "ImageNumber"}, {"OwnerName", "OwnerName"},
        {"Firmware", "Firmware"}, {"FlashCompensation", "FlashCompensation"},
    };
    for (const auto& [name, value] : XmpPacket::auxProperties(packet))
        for (const auto& [aux, property] : names)
            if (name == aux) addText(r.exifAux, property, utf8(value));
}

// The file's type: what its first bytes say when they name one format alone (a JPEG saved under a
// RAW name is a JPEG); for TIFF-based content, which many RAW formats share, the file name's type.
std::string typeIdentifier(const std::string& path, const std::string& contentType) {
    static const std::unordered_set<std::string> selfEvident = {
        "image/jpeg", "image/png", "image/heif", "image/heic", "image/avif", "image/jxl", "image/webp", "image/gif",
        "image/jp2", "image/bmp", "image/x-canon-cr3", "image/x-fuji-raf", "image/x-canon-crw"};
    // HEIF, HEIC and AVIF files share one container: the name tells them apart better than exiv2.
    const auto family = [](const std::string& type) -> std::string {
        return type == "image/heic" || type == "image/avif" || type.rfind("image/heif", 0) == 0 || type.rfind("image/heic", 0) == 0
                   ? "heif"
                   : type;
    };
    const std::string content = MimeTypes::canonical(contentType);
    auto named = MimeTypes::forFileName(Paths::fileName(path));
    if (named && named->rfind("image/", 0) != 0) named.reset();
    if ((selfEvident.contains(contentType) || selfEvident.contains(content)) && (!named || family(*named) != family(content)))
        return content;
    return named ? *named : content;
}

}  // namespace

void prepareExiv2() {
    static std::once_flag once;
    std::call_once(once, [] {
        XmpToolkit::prepare();
        Exiv2::enableBMFF(true);
        (void)tables();
    });
}

std::optional<Image> read(const std::string& path) {
    prepareExiv2();
    // Only regular files: opening a FIFO that happens to carry a photo's name would block for good.
    if (struct stat st; ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    const Tables& t = tables();
    std::unique_ptr<Exiv2::Image> image;
    const std::optional<LocatedXmp> xmp = locateXmp(path);
    try {
        // A FileIo of our own: exiv2's path overload would treat "http://..." as an address to fetch.
        Exiv2::BasicIo::AutoPtr io(xmp ? new XmpHidingFileIo(path, xmp->location.hiddenBytes) : new Exiv2::FileIo(path));
        image.reset(Exiv2::ImageFactory::open(io).release());
    } catch (...) {
        return std::nullopt;
    }
    if (!image) return std::nullopt;

    Reading r;
    std::unique_lock<std::mutex> toolkit;
    if (!packetsHidden(image->imageType())) toolkit = XmpToolkit::exclusive();
    try {
        image->readMetadata();
    } catch (...) {
        // A damaged block: keep whatever exiv2 decoded before it stopped.
    }
    try {
        readExif(image->exifData(), t, r);
        if (xmp)
            readPacketAux(xmp->packet, r);
        else if (!image->xmpData().empty())
            readXmpAux(image->xmpData(), r);
        readIptc(image->iptcData(), t, r);
    } catch (...) {
    }
    if (toolkit) toolkit.unlock();

    Image result;
    result.typeIdentifier = typeIdentifier(path, image->mimeType());

    Properties& p = result.properties;
    if (auto size = pixelSize(path, *image, r)) {
        p.push_back({"PixelWidth", size->first});
        p.push_back({"PixelHeight", size->second});
    }
    if (r.orientation) p.push_back({"Orientation", *r.orientation});
    std::optional<std::string> profile;
    try {
        profile = profileName(*image, r);
    } catch (...) {
    }
    if (profile) p.push_back({"ProfileName", *profile});
    const std::pair<const char*, Properties*> groups[] = {
        {"{Exif}", &r.exif}, {"{ExifAux}", &r.exifAux}, {"{GPS}", &r.gps}, {"{IPTC}", &r.iptc}, {"{TIFF}", &r.tiff}};
    for (const auto& [name, group] : groups)
        if (!group->empty()) p.push_back({name, PropertyValue::dictionary(std::move(*group))});
    return result;
}

}  // namespace corvane::platform::ImageMetadata
