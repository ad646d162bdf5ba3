// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/XmpToolkit.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

#include <mutex>

namespace corvane::platform::XmpToolkit {
namespace {

// What exiv2 takes inside its own calls, around its namespace registration only.
std::mutex toolkitMutex;
void lockToolkit(void*, bool lock) {
    if (lock)
        toolkitMutex.lock();
    else
        toolkitMutex.unlock();
}

// One decode at a time for the whole process (ours held from the decode to the last lookup, and
// handed to photo readers by `exclusive`): a packet that binds a known namespace to another prefix
// rebinds exiv2's registry while it is decoded, and a decode or lookup beside it reads wrong. A
// lock of its own, since exiv2 takes `toolkitMutex`, which is not recursive, inside the calls made
// under this one.
std::mutex readMutex;

std::vector<std::string> values(const Exiv2::Xmpdatum& datum) {
    std::vector<std::string> found;
    const Exiv2::TypeId type = datum.typeId();
    if (type == Exiv2::xmpText) {
        // A structure, or an array of anything but simple values, comes as an empty text that only
        // says so.
        const auto* text = dynamic_cast<const Exiv2::XmpTextValue*>(&datum.value());
        if (text && text->xmpStruct() == Exiv2::XmpValue::xsNone && text->xmpArrayType() == Exiv2::XmpValue::xaNone)
            found.push_back(datum.toString());
    } else if (type == Exiv2::xmpBag || type == Exiv2::xmpSeq || type == Exiv2::xmpAlt) {
        for (long i = 0; i < datum.count(); ++i) found.push_back(datum.toString(i));
    }
    return found;
}

}  // namespace

void prepare() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize(lockToolkit, nullptr);
    });
}

std::optional<std::vector<std::vector<std::string>>> read(std::string_view packet,
                                                          const std::vector<PropertyName>& names) {
    prepare();
    if (packet.empty()) return std::nullopt;  // exiv2 takes an empty packet for an empty reading
    const std::lock_guard oneAtATime(readMutex);
    try {
        Exiv2::XmpData data;
        if (Exiv2::XmpParser::decode(data, std::string(packet)) != 0) return std::nullopt;
        std::vector<std::vector<std::string>> found(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Looked up by the key exiv2 gives the namespace, as the tools built on it do. The way
            // back, from a key's prefix to a namespace, is not to be trusted: exiv2 rebinds a known
            // prefix for the whole process when a packet binds it to another namespace.
            const std::string prefix = Exiv2::XmpProperties::prefix(names[i].namespaceUri);
            if (prefix.empty()) continue;
            const std::string key = "Xmp." + prefix + "." + names[i].name;
            for (const Exiv2::Xmpdatum& datum : data) {
                if (datum.key() != key) continue;
                found[i] = values(datum);
                break;
            }
        }
        return found;
    } catch (...) {
        // exiv2 throws for what it can't map (an alias, a node of a kind it does not know): the
        // tools built on it read nothing there either.
        return std::nullopt;
    }
}

std::unique_lock<std::mutex> exclusive() {
    prepare();
    return std::unique_lock(readMutex);
}

}  // namespace corvane::platform::XmpToolkit
