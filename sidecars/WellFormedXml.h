// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Whether a text is a well-formed XML document, as the strict parsers of the catalogues take it:
// one root element, every element closed and properly nested, attributes written name="value"
// (once each, no "<" in a value), references that resolve, comments, processing instructions,
// CDATA sections and the XML declaration in their places, no characters XML forbids. A sidecar
// that is not (a program killed while writing it leaves one cut short) holds nothing a reader can
// rely on, and a patch made to it stays broken. Namespaces are not checked: an undeclared prefix
// alone does not stop readers. A document type declaration is skipped, not read; with one, entity
// names are taken as declared. Pure functions of the text, callable from any thread.
namespace corvane::WellFormedXml {

struct Fault {
    std::size_t offset = 0;  // the byte where the text stops being well-formed
    std::string what;        // what is wrong there, for the event log
    bool operator==(const Fault&) const = default;
};

// Nothing when the text is well-formed.
std::optional<Fault> fault(std::string_view text);

inline bool check(std::string_view text) { return !fault(text).has_value(); }

// "line 3: the file ends inside rdf:Description".
std::string describe(std::string_view text, const Fault& fault);

}  // namespace corvane::WellFormedXml
