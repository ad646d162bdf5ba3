// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An XMP packet as the XMP toolkit reads it: the parser under exiv2, on which many catalogues and
// photo tools are built. It takes a packet only when it is valid XMP, not merely well-formed XML
// (a property given twice, an undeclared prefix or RDF it can't map refuse the whole packet), so
// a reader of the text alone can't tell whether those tools see anything in it.
namespace corvane::platform::XmpToolkit {

// A property of the resource the packet describes, by namespace name: a packet may bind any prefix.
struct PropertyName {
    std::string namespaceUri;
    std::string name;  // the local name: "Rating"
    bool operator==(const PropertyName&) const = default;
};

// The values of the properties asked for, in the order asked, as the toolkit decodes them: a
// simple value as one text, an array of simple values as its items, and no text at all when the
// packet holds the property in neither form. Nothing when the toolkit refuses the packet. Callable
// from any thread; the toolkit parses one packet at a time for the whole process.
std::optional<std::vector<std::vector<std::string>>> read(std::string_view packet,
                                                          const std::vector<PropertyName>& names);

// The toolkit for the caller alone while the lock lives, for code that lets exiv2 decode a packet
// found in a photo: two packets decoded at once read wrong now and then. `read` waits for it.
[[nodiscard]] std::unique_lock<std::mutex> exclusive();

// Sets the toolkit up once for the whole process: with a lock, as it needs when several threads
// use it, and with exiv2's messages muted (they would go to the standard error). Every use of exiv2
// calls it first; `read` does.
void prepare();

}  // namespace corvane::platform::XmpToolkit
