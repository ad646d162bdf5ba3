// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/SidecarMarks.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// A sidecar with the given text inside its rdf:Description (attributes first, then elements).
std::string sidecar(const std::string& attributes, const std::string& elements = {}) {
    return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n <rdf:RDF>\n  <rdf:Description rdf:about=\"\"\n    " + attributes +
           ">\n" + elements + "\n  </rdf:Description>\n </rdf:RDF>\n</x:xmpmeta>\n";
}

}  // namespace

TEST(SidecarMarks, ReadsEveryFormCataloguesWrite) {
    struct Row {
        const char* name;
        std::string text;
        std::optional<Marks> marks;
    };
    const Row rows[] = {
        {"double-quoted rating", sidecar(R"(xmp:Rating="3")"), Marks(3, std::nullopt, Flag::none)},
        {"single-quoted, blanks around", sidecar("xmp:Rating = ' 4 '"), Marks(4, std::nullopt, Flag::none)},
        {"element above 5 clamps", sidecar("", "<xmp:Rating>7</xmp:Rating>"), Marks(5, std::nullopt, Flag::none)},
        {"decimal rating is no rating", sidecar(R"(xmp:Rating="3.0")"), std::nullopt},
        {"signed rating", sidecar(R"(xmp:Rating="+2")"), Marks(2, std::nullopt, Flag::none)},
        {"overflowing rating", sidecar(R"(xmp:Rating="99999999999999999999")"), std::nullopt},
        {"rating -1 rejects whatever the pick", sidecar(R"(xmp:Rating="-1" xmpDM:pick="1")"), Marks(0, std::nullopt, Flag::reject)},
        {"pick", sidecar(R"(xmpDM:pick="1")"), Marks(0, std::nullopt, Flag::pick)},
        {"pick -1 rejects", sidecar("", "<xmpDM:pick>-1</xmpDM:pick>"), Marks(0, std::nullopt, Flag::reject)},
        {"pick 0 is empty marks", sidecar(R"(xmpDM:pick="0")"), Marks()},
        {"pick 2 is no flag", sidecar(R"(xmpDM:pick="2" xmp:Rating="1")"), Marks(1, std::nullopt, Flag::none)},
        {"good alone says nothing", sidecar(R"(xmpDM:good="true")"), std::nullopt},
        {"colour word in capitals", sidecar(R"(photoshop:LabelColor="Green")"), Marks(0, LabelColor::green, Flag::none)},
        {"Italian colour word through the label",
         sidecar(R"(photoshop:LabelColor="Verde" xmp:Label="Verde")"), Marks(0, LabelColor::green, Flag::none)},
        {"colour word is not trimmed", sidecar(R"(photoshop:LabelColor=" green")"), Marks()},
        {"colour word wins over label", sidecar(R"(xmp:Label="Blu" photoshop:LabelColor="red")"), Marks(0, LabelColor::red, Flag::none)},
        {"label alone, Italian element", sidecar("", "   <xmp:Label>Rossa</xmp:Label>"), Marks(0, LabelColor::red, Flag::none)},
        {"label that names no colour", sidecar(R"(xmp:Label="Review")"), Marks()},
        {"nothing at all", sidecar(R"(dc:format="image/x-nikon-nef")"), std::nullopt},
        {"not UTF-8", sidecar("xmp:Rating=\"3\" dc:title=\"\xC3\""), std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(SidecarMarks::read(row.text), row.marks) << row.name;
}

TEST(SidecarMarks, PropertyFormsTakePrecedenceByKindNotPosition) {
    // Three descriptions: the element comes first in the text, the single-quoted attribute next, the
    // double-quoted last.
    const std::string element = "<rdf:Description rdf:about=\"\"><xmp:Rating>1</xmp:Rating></rdf:Description>";
    const std::string single = "<rdf:Description rdf:about=\"\" xmp:Rating='2'/>";
    const std::string text = element + single + "<rdf:Description rdf:about=\"\" xmp:Rating=\"3\"/>";
    EXPECT_EQ(SidecarMarks::property("xmp:Rating", text), "3");
    EXPECT_EQ(SidecarMarks::property("xmp:Rating", element + single), "2");
    EXPECT_EQ(SidecarMarks::property("xmp:Rating", element), "1");
    // An element holding markup has no plain value.
    EXPECT_EQ(SidecarMarks::property("xmp:Label", sidecar("", "<xmp:Label><rdf:Alt/></xmp:Label>")), std::nullopt);
    // A name is matched literally, dots and all.
    EXPECT_EQ(SidecarMarks::property("a.b", sidecar("aXb=\"1\"")), std::nullopt);
}

// Readers take a property from a description's start tag or from its content, nowhere else: the
// same words in an element's text, in another element's tag, in a nested resource or outside every
// description are no mark, and what the patch would never write there is never read there either.
TEST(SidecarMarks, PropertiesAreReadOnlyWhereReadersTakeThem) {
    const char* nested = "<mwg-rs:Regions><rdf:Bag><rdf:li><rdf:Description xmp:Rating=\"4\"><xmp:Label>Red</xmp:Label>"
                         "</rdf:Description></rdf:li></rdf:Bag></mwg-rs:Regions>";
    const struct {
        const char* name;
        std::string text;
    } rows[] = {
        {"words in an element's text", sidecar("", "<dc:description>xmp:Rating=\"2\" xmp:Label=\"Red\"</dc:description>")},
        {"an attribute of another element", sidecar("", "<dc:title xmp:Rating=\"2\" xmp:Label='Red'/>")},
        {"inside another attribute's value", sidecar("dc:note=\"x xmp:Rating='2'\"")},
        {"after a lost quote", sidecar("dc:note=\"x xmp:Rating=\"2\"")},
        {"a nested resource", sidecar("", nested)},
        {"before every description", "<x:xmpmeta x:note='xmp:Rating=\"2\"'>" + sidecar("")},
        {"in a comment", sidecar("", "<!-- <xmp:Rating>2</xmp:Rating> -->")},
    };
    for (const auto& row : rows) EXPECT_EQ(SidecarMarks::read(row.text), std::nullopt) << row.name;
    // A description among others, in its start tag or its content, is read.
    EXPECT_EQ(SidecarMarks::read(sidecar("", nested) + sidecar("xmp:Rating='2'")), Marks(2, std::nullopt, Flag::none));
    EXPECT_EQ(SidecarMarks::read(sidecar("", std::string(nested) + "<xmp:Label>Red</xmp:Label>")),
              Marks(0, LabelColor::red, Flag::none));
}

// Values are decoded as XML decodes them, numeric character references too (exiftool writes an
// apostrophe as "&#39;"), in one pass from the left.
TEST(SidecarMarks, LabelTextIsDecodedButNotTrimmed) {
    EXPECT_EQ(SidecarMarks::label(sidecar(R"(xmp:Label=" R&amp;D ")")), " R&D ");
    EXPECT_EQ(SidecarMarks::label(sidecar("", "<xmp:Label>&lt;a&gt; &quot;b&quot; &apos;c&apos; &#65;</xmp:Label>")),
              "<a> \"b\" 'c' A");
    EXPECT_EQ(SidecarMarks::label(sidecar("xmp:Label='Ann&#39;s &#x27;best&#x27; &amp;lt;'")), "Ann's 'best' &lt;");
    EXPECT_EQ(SidecarMarks::read(sidecar("xmp:Label=\"&#82;ed\" xmp:Rating=\"&#51;\"")), Marks(3, LabelColor::red, Flag::none));
    EXPECT_EQ(SidecarMarks::label(sidecar(R"(xmp:Rating="2")")), std::nullopt);
}
