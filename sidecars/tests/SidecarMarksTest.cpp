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
    // The element comes first in the text, the single-quoted attribute next, the double-quoted last.
    const std::string text = "<xmp:Rating>1</xmp:Rating> xmp:Rating='2' xmp:Rating=\"3\"";
    EXPECT_EQ(SidecarMarks::property("xmp:Rating", text), "3");
    EXPECT_EQ(SidecarMarks::property("xmp:Rating", text.substr(0, text.find(" xmp:Rating=\""))), "2");
    EXPECT_EQ(SidecarMarks::property("xmp:Rating", "<xmp:Rating>1</xmp:Rating>"), "1");
    // An element holding markup has no plain value.
    EXPECT_EQ(SidecarMarks::property("xmp:Label", "<xmp:Label><rdf:Alt/></xmp:Label>"), std::nullopt);
    // A name is matched literally, dots and all.
    EXPECT_EQ(SidecarMarks::property("a.b", "aXb=\"1\""), std::nullopt);
}

TEST(SidecarMarks, LabelTextIsDecodedButNotTrimmed) {
    EXPECT_EQ(SidecarMarks::label(sidecar(R"(xmp:Label=" R&amp;D ")")), " R&D ");
    EXPECT_EQ(SidecarMarks::label(sidecar("", "<xmp:Label>&lt;a&gt; &quot;b&quot; &apos;c&apos; &#65;</xmp:Label>")),
              "<a> \"b\" 'c' &#65;");
    EXPECT_EQ(SidecarMarks::decodeEntities("&amp;lt;"), "&lt;");
    EXPECT_EQ(SidecarMarks::label(sidecar(R"(xmp:Rating="2")")), std::nullopt);
}
