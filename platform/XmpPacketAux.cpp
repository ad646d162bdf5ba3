// SPDX-License-Identifier: LicenseRef-Proprietary
// The aux properties of a photo's packet, read with expat: each thread parses with a parser of its
// own, so that many threads read at once with no lock.
#include "platform/XmpPacket.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>

namespace corvane::platform::XmpPacket {
namespace {

constexpr std::string_view rdfNs = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
constexpr std::string_view xmlNs = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view auxNs = "http://ns.adobe.com/exif/1.0/aux/";

struct Name {
    std::string_view ns, local;  // ns empty for a name in no namespace
};

bool isRdf(Name name, std::string_view local) { return name.ns == rdfNs && name.local == local; }

// What an open element is to the reader.
enum class Node {
    outside,       // not inside rdf:RDF
    rdf,           // rdf:RDF
    description,   // an rdf:Description directly in rdf:RDF: its aux properties are the photo's
    property,      // an aux property element of such a description, its value still open
    propertyNode,  // the node of a qualified aux property: the property with parseType "Resource",
                   // or the rdf:Description it holds
    value,         // that node's rdf:value
    ignored,       // anything else: a structure, an array, another property, what they hold
};

struct Open {
    Node node;
    std::size_t bindings;  // how many namespace bindings were in force before it
};

// expat reads the packet without namespace processing, which costs as much again on the many
// prefixed attributes of a raw converter's packet; the reader binds prefixes itself, but only down
// to the elements whose names it reads. A prefix it reads that nothing binds refuses the packet, as
// a namespace-aware parser refuses it.
struct Reader {
    XML_Parser parser = nullptr;
    std::vector<Open> open;
    std::vector<std::pair<std::string, std::string>> bindings;  // prefix ("" for the default), namespace
    std::vector<std::pair<std::string, std::string>> found;
    // The aux property element being read, open at depth `propertyDepth`.
    std::size_t propertyDepth = 0;
    std::string name, text, valueText;
    std::optional<std::string> value;  // rdf:resource, or the rdf:value of a qualified property
    bool holdsElements = false, hasFields = false, valueHoldsElements = false;

    void refuse() { XML_StopParser(parser, XML_FALSE); }

    // The namespace and local name of a qualified name; nothing when its prefix is not bound, or when
    // it is no qualified name ("aux:", ":Lens", "a:b:c"). An attribute without a prefix is in no
    // namespace, an element in the default one.
    std::optional<Name> resolve(std::string_view qualified, bool attribute) const {
        const auto colon = qualified.find(':');
        const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : qualified.substr(0, colon);
        const std::string_view local = colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
        if (local.empty() || local.find(':') != std::string_view::npos || colon == 0) return std::nullopt;
        if (prefix.empty() && attribute) return Name{{}, local};
        if (prefix == "xml") return Name{xmlNs, local};
        for (auto binding = bindings.rbegin(); binding != bindings.rend(); ++binding)
            if (binding->first == prefix) {
                if (binding->second.empty() && !prefix.empty()) return std::nullopt;
                return Name{binding->second, local};
            }
        if (prefix.empty()) return Name{{}, local};
        return std::nullopt;
    }
};

bool isDeclaration(std::string_view attribute) { return attribute == "xmlns" || attribute.starts_with("xmlns:"); }

// Takes the namespace declarations among an element's attributes; false when one declares no
// prefix a name could hold ("xmlns:", "xmlns:a:b").
bool declare(Reader& r, const XML_Char** attributes) {
    for (const XML_Char** a = attributes; *a; a += 2) {
        const std::string_view name(a[0]);
        if (!isDeclaration(name)) continue;
        const std::string_view prefix = name == "xmlns" ? std::string_view() : name.substr(6);
        if (name != "xmlns" && (prefix.empty() || prefix.find(':') != std::string_view::npos)) return false;
        r.bindings.emplace_back(std::string(prefix), a[1]);
    }
    return true;
}

// Calls `take(name, value)` for each attribute but the namespace declarations; false when one of
// their prefixes is not bound.
template <typename Take>
bool eachAttribute(const Reader& r, const XML_Char** attributes, const Take& take) {
    for (const XML_Char** a = attributes; *a; a += 2) {
        if (isDeclaration(a[0])) continue;
        const auto name = r.resolve(a[0], true);
        if (!name) return false;
        take(*name, a[1]);
    }
    return true;
}

Node startProperty(Reader& r, Name name, const XML_Char** attributes) {
    r.propertyDepth = r.open.size() - 1;
    r.name = name.local;
    r.text.clear();
    r.value.reset();
    r.holdsElements = r.hasFields = false;
    Node node = Node::property;
    const bool bound = eachAttribute(r, attributes, [&](Name attribute, const XML_Char* value) {
        if (isRdf(attribute, "resource") || isRdf(attribute, "value"))
            r.value = value;
        else if (isRdf(attribute, "parseType"))
            node = std::string_view(value) == "Resource" ? Node::propertyNode : Node::ignored;
        else if (!attribute.ns.empty() && attribute.ns != rdfNs && attribute.ns != xmlNs)
            r.hasFields = true;  // a structure's field, or a qualifier of a property with rdf:value
    });
    if (!bound) r.refuse();
    return node;
}

void XMLCALL start(void* data, const XML_Char* element, const XML_Char** attributes) {
    auto& r = *static_cast<Reader*>(data);
    const Node parent = r.open.empty() ? Node::outside : r.open.back().node;
    r.open.push_back({Node::ignored, r.bindings.size()});
    // Nothing inside these is read: their names need no namespaces.
    if (parent == Node::ignored) return;
    if (parent == Node::value) {
        r.valueHoldsElements = true;
        return;
    }
    const auto name = declare(r, attributes) ? r.resolve(element, false) : std::nullopt;
    if (!name) return r.refuse();
    Node& node = r.open.back().node;
    switch (parent) {
        case Node::outside:
            node = isRdf(*name, "RDF") ? Node::rdf : Node::outside;
            break;
        case Node::rdf:
            if (!isRdf(*name, "Description")) break;
            node = Node::description;
            if (!eachAttribute(r, attributes, [&](Name attribute, const XML_Char* value) {
                    if (attribute.ns == auxNs) r.found.emplace_back(std::string(attribute.local), value);
                }))
                r.refuse();
            break;
        case Node::description:
            if (name->ns == auxNs) node = startProperty(r, *name, attributes);
            break;
        case Node::property:
            r.holdsElements = true;
            if (!isRdf(*name, "Description")) break;
            node = Node::propertyNode;
            if (!eachAttribute(r, attributes, [&](Name attribute, const XML_Char* value) {
                    if (isRdf(attribute, "value")) r.value = value;
                }))
                r.refuse();
            break;
        case Node::propertyNode:
            if (!isRdf(*name, "value")) break;
            node = Node::value;
            r.valueText.clear();
            r.valueHoldsElements = false;
            break;
        case Node::value:
        case Node::ignored:
            break;
    }
}

void XMLCALL end(void* data, const XML_Char*) {
    auto& r = *static_cast<Reader*>(data);
    if (r.open.empty()) return;
    const Open closed = r.open.back();
    r.open.pop_back();
    r.bindings.resize(closed.bindings);
    const Node node = closed.node;
    if (node == Node::value && !r.valueHoldsElements && !r.value) r.value = r.valueText;
    if ((node != Node::property && node != Node::propertyNode) || r.open.size() != r.propertyDepth) return;
    if (r.value)
        r.found.emplace_back(std::move(r.name), std::move(*r.value));
    else if (node == Node::property && !r.holdsElements && !r.hasFields)
        r.found.emplace_back(std::move(r.name), std::move(r.text));
}

// Character data, CDATA sections included, with references decoded; comments and processing
// instructions never reach it.
void XMLCALL characters(void* data, const XML_Char* text, int length) {
    auto& r = *static_cast<Reader*>(data);
    if (r.open.empty()) return;
    const auto size = static_cast<std::size_t>(length);
    if (r.open.back().node == Node::property && r.open.size() == r.propertyDepth + 1)
        r.text.append(text, size);
    else if (r.open.back().node == Node::value)
        r.valueText.append(text, size);
}

// XMP allows no document type declaration, and the toolkit refuses one: without it there are no
// entities to expand but the five of XML.
void XMLCALL doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<Reader*>(data)->refuse();
}

struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};

}  // namespace

std::vector<std::pair<std::string, std::string>> auxProperties(std::string_view packet) {
    // What lies before the first tag is skipped (exiv2 does so for a TIFF's packet), and the NULs a
    // writer may leave after the packet, which the toolkit passes over too.
    const auto first = packet.find('<');
    if (first == std::string_view::npos) return {};
    packet.remove_prefix(first);
    while (!packet.empty() && packet.back() == '\0') packet.remove_suffix(1);
    // Most camera packets bind no aux namespace, and parsing a long one costs tens of microseconds.
    // Without a document type there are no entities of the packet's own, so a packet binds the
    // namespace only by naming it as written, or through a character reference; a packet of two-
    // byte characters holds NULs.
    if (packet.find(auxNs) == std::string_view::npos && packet.find("&#") == std::string_view::npos &&
        packet.find('\0') == std::string_view::npos)
        return {};

    // A parser for each thread, reset for each packet, keeps the tables it grew: a camera's packet
    // reads in two thirds of the time a new parser takes. An unusually long packet gets a parser of
    // its own, freed with it, so that no thread holds on to what it took.
    thread_local std::unique_ptr<XML_ParserStruct, ParserFree> kept;
    std::unique_ptr<XML_ParserStruct, ParserFree> own;
    XML_Parser parser = nullptr;
    if (packet.size() > (1u << 20)) {
        own.reset(XML_ParserCreate(nullptr));
        parser = own.get();
    } else {
        if (!kept || !XML_ParserReset(kept.get(), nullptr)) kept.reset(XML_ParserCreate(nullptr));
        parser = kept.get();
    }
    if (!parser) return {};
    Reader reader;
    reader.parser = parser;
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(parser, start, end);
    XML_SetCharacterDataHandler(parser, characters);
    XML_SetStartDoctypeDeclHandler(parser, doctype);
    bool refused = false;
    do {
        const auto size = static_cast<int>(std::min<std::size_t>(packet.size(), INT_MAX));
        const bool last = static_cast<std::size_t>(size) == packet.size();
        refused = XML_Parse(parser, packet.data(), size, last) != XML_STATUS_OK;
        packet.remove_prefix(static_cast<std::size_t>(size));
    } while (!refused && !packet.empty());
    if (refused) return {};
    return std::move(reader.found);
}

}  // namespace corvane::platform::XmpPacket
