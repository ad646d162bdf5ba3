// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/CatalogueReading.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// A packet whose description holds the given attributes and content, the namespaces declared.
std::string description(const std::string& attributes, const std::string& content = {}) {
    // The attributes string goes straight after the last namespace declaration, so callers begin
    // it with a space, and content becomes the description's children; for example, description("
    // xmp:Rating=\"2\"") gives a description with that one attribute and no children.
    return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
           "xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\" xmlns:xmpDM=\"http://ns.adobe.com/xmp/1.0/DynamicMedia/\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:lr=\"http://ns.adobe.com/lightroom/1.0/\"" +
           attributes + ">" + content + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

// Builds one-item keyword lists: the hierarchical item in lr:hierarchicalSubject and the flat item
// in dc:subject. Both texts are pasted in as given, so an entity such as &#39; reaches the reader
// still encoded.
std::string bags(const std::string& hierarchical, const std::string& flat) {
    return "<lr:hierarchicalSubject><rdf:Bag><rdf:li>" + hierarchical + "</rdf:li></rdf:Bag></lr:hierarchicalSubject>"
           "<dc:subject><rdf:Bag><rdf:li>" + flat + "</rdf:li></rdf:Bag></dc:subject>";
}

// Our keyword in hierarchical form; the rows pair it with "HDR-0001", its last segment, in the
// flat list.
const std::string ourKeyword = "Corvane|HDR|HDR-0001";

}  // namespace

// Marks by the reader's rules, from every form the toolkit takes; keyword lists as their items.
TEST(CatalogueReading, ReadsMarksAndKeywordListsAsTheToolkitDoes) {
    const auto reading = CatalogueReading::read(
        description(" xmp:Rating='-1' xmp:Label=\"Rossa\"", "<xmpDM:pick>1</xmpDM:pick>" + bags("A&#39;s|B", "B")));
    ASSERT_TRUE(reading);
    // The -1 rating reads as zero stars and a reject even though xmpDM:pick is 1. "Rossa" reads as
    // red, and the entity comes back as an apostrophe.
    EXPECT_EQ(*reading, (CatalogueReading::Reading{Marks(0, LabelColor::red, Flag::reject), {"A's|B"}, {"B"}}));
    // A description with no marks and no keywords still reads, as an empty Reading rather than as
    // nothing.
    EXPECT_EQ(CatalogueReading::read(description("")), (CatalogueReading::Reading{}));
    // The same property held both as an attribute and as an element makes the whole packet
    // unreadable, so the result is nullopt.
    EXPECT_EQ(CatalogueReading::read(description(" xmp:Rating=\"1\"", "<xmp:Rating>1</xmp:Rating>")), std::nullopt);
}

// A patch may replace a sidecar the toolkit reads only when the toolkit reads the patch too, with
// what was written; a sidecar the toolkit refused already is held to nothing.
TEST(CatalogueReading, APatchMustKeepWhatTheToolkitReads) {
    // The marks held in `written` below: 4 stars, the Red label and a pick.
    const Marks fourRed(4, LabelColor::red, Flag::pick);
    const std::string written = description(" xmp:Rating=\"4\" xmp:Label=\"Red\" xmpDM:pick=\"1\"", bags(ourKeyword, "HDR-0001"));
    const std::string readable = description(" xmp:Rating=\"2\"");
    const std::string refused = description(" xmp:Rating=\"2\"", "<xmp:Rating>2</xmp:Rating>");
    // An empty outer optional means this write asked nothing of the keyword. An engaged outer
    // holding an empty inner, as in std::optional<std::string>(), asks for no keyword of ours.
    const std::optional<std::optional<std::string>> noKeyword;
    // marks and keyword are what the write asked for, with nullopt meaning not asked. refusal is
    // the expected message, or nullopt when the patch may replace the original.
    const struct {
        const char* name;
        std::string original;
        std::string patched;
        std::optional<Marks> marks;
        std::optional<std::optional<std::string>> keyword;
        std::optional<std::string> refusal;
    } rows[] = {
        {"read with what was written", readable, written, fourRed, ourKeyword, std::nullopt},
        {"only what this write asked for is held", readable, description(" xmp:Rating=\"3\""), std::nullopt,
         std::optional<std::string>(), std::nullopt},
        {"a -1 rating stays while rejected", readable, description(" xmp:Rating=\"-1\""), Marks(3, std::nullopt, Flag::reject),
         noKeyword, std::nullopt},
        {"refused after the patch", readable, refused, Marks(2, std::nullopt, Flag::none), noKeyword,
         "the XMP toolkit refuses it"},
        {"read with other marks", readable, description(" xmp:Rating=\"3\""), Marks(4, std::nullopt, Flag::none), noKeyword,
         "the XMP toolkit reads other marks in it"},
        {"the keyword missing from the flat list", readable, description("", bags(ourKeyword, "HDR-0002")), std::nullopt, ourKeyword,
         "the XMP toolkit reads another keyword in it"},
        {"a keyword of ours left where none is asked for", readable, description("", bags(ourKeyword, "HDR-0001")), std::nullopt,
         std::optional<std::string>(), "the XMP toolkit reads another keyword in it"},
        {"refused before, so held to nothing", refused, description(" xmp:Rating=\"1\"", "<xmp:Rating>4</xmp:Rating>"),
         Marks(4, std::nullopt, Flag::none), noKeyword, std::nullopt},
    };
    // The row's name is printed with any failure, so a mismatch shows which case broke.
    for (const auto& row : rows)
        EXPECT_EQ(CatalogueReading::refusal(row.original, row.patched, row.marks, row.keyword), row.refusal) << row.name;
}
