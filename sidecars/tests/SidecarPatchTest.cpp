// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/SidecarPatch.h"

#include "platform/XmpToolkit.h"
#include "sidecars/SidecarMarks.h"
#include "sidecars/WellFormedXml.h"
#include "sidecars/tests/SidecarTestSupport.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::mayFirst;
using corvane::testing::ScopedTimeZone;

namespace {

const std::string xmpDM = "http://ns.adobe.com/xmp/1.0/DynamicMedia/";

std::string patched(const Marks& marks, const std::optional<std::string>& text,
                    LabelProfile profile = LabelProfile::lightroomEnglish) {
    const auto result = SidecarPatch::apply(marks, profile, mayFirst(), text);
    EXPECT_TRUE(result);
    return result.value_or("");
}

// xmp:Rating, xmp:Label, photoshop:LabelColor and xmpDM:pick as the XMP toolkit reads them (an
// empty text for an absent one), or nothing when it refuses the text.
using ToolkitMarks = std::vector<std::string>;
std::optional<ToolkitMarks> readByToolkit(const std::string& text) {
    const auto values = platform::XmpToolkit::read(
        text, {{"http://ns.adobe.com/xap/1.0/", "Rating"}, {"http://ns.adobe.com/xap/1.0/", "Label"},
               {"http://ns.adobe.com/photoshop/1.0/", "LabelColor"}, {xmpDM, "pick"}});
    if (!values) return std::nullopt;
    ToolkitMarks marks;
    for (const auto& value : *values) marks.push_back(value.size() == 1 ? value.front() : "");
    return marks;
}

// A one-line start tag with the given attributes, and content lines after it.
std::string oneLine(const std::string& attributes, const std::string& content = {}) {
    return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"r\">\n<rdf:Description rdf:about=\"\" "
           "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:xmpDM=\"d\" xmlns:photoshop=\"p\"" +
           attributes + ">\n" + content + "</rdf:Description></rdf:RDF></x:xmpmeta>\n";
}

}  // namespace

TEST(SidecarPatch, TemplateIsTheFixedPacket) {
    EXPECT_EQ(SidecarPatch::packetTemplate.size(), 365u);
    EXPECT_TRUE(SidecarPatch::packetTemplate.starts_with("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"));
    EXPECT_NE(SidecarPatch::packetTemplate.find("x:xmptk=\"Corvane Tessora\""), std::string::npos);
    EXPECT_TRUE(SidecarPatch::packetTemplate.ends_with("/>\n </rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>\n"));
}

TEST(SidecarPatch, WorkedExampleOnTheTemplate) {
    ScopedTimeZone zone("XXX-2");
    const std::string result = patched(Marks(3, LabelColor::red, Flag::pick), std::nullopt, LabelProfile::lightroomItalian);
    const std::string_view packet = SidecarPatch::packetTemplate;
    const std::size_t line6 = packet.find("    xmlns:photoshop");
    const std::size_t line7 = packet.find(" </rdf:RDF>");
    const std::string expected = std::string(packet.substr(0, line6)) +
                                 "    xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\"\n"
                                 "    xmlns:xmpDM=\"" + xmpDM + "\"\n"
                                 "    xmp:MetadataDate=\"2024-05-01T10:00:00+02:00\"\n"
                                 "    xmpDM:good=\"true\"\n"
                                 "    xmpDM:pick=\"1\"\n"
                                 "    photoshop:LabelColor=\"red\"\n"
                                 "    xmp:Label=\"Rossa\"\n"
                                 "    xmp:Rating=\"3\"/>\n" +
                                 std::string(packet.substr(line7));
    EXPECT_EQ(result, expected);
}

TEST(SidecarPatch, UnmarkedColourAndFlagAddNothingButRatingAndDate) {
    ScopedTimeZone zone("UTC0");
    const std::string result = patched(Marks(2, std::nullopt, Flag::none), std::nullopt);
    EXPECT_NE(result.find("    xmp:MetadataDate=\"2024-05-01T08:00:00Z\"\n    xmp:Rating=\"2\"/>"), std::string::npos);
    for (const char* absent : {"xmpDM", "Label", "pick"}) EXPECT_EQ(result.find(absent), std::string::npos) << absent;
    // With no stars either, no rating is added at all.
    EXPECT_EQ(patched(Marks(), std::nullopt).find("xmp:Rating"), std::string::npos);
}

TEST(SidecarPatch, FailsOnlyWithoutAUsableDescription) {
    for (const char* text : {"<x:xmpmeta/>", "<rdf:Description rdf:about=\"\"", "<rdf:Description a=\">\"", ""})
        EXPECT_FALSE(SidecarPatch::apply(Marks(1, std::nullopt, Flag::none), LabelProfile::lightroomEnglish, mayFirst(),
                                         std::string(text)))
            << text;
    // A ">" inside a quoted value does not end the tag: the attribute goes in after the declarations.
    const std::string quoted = patched(Marks(1, std::nullopt, Flag::none), std::string("<rdf:Description a=\"x>y\"/>"));
    EXPECT_TRUE(quoted.starts_with("<rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:MetadataDate="));
    EXPECT_TRUE(quoted.ends_with(" xmp:Rating=\"1\" a=\"x>y\"/>"));
}

TEST(SidecarPatch, ExistingAttributesKeepTheirQuotesAndPlace) {
    const std::string text = oneLine(" xmp:Rating = '3' photoshop:LabelColor=\"blue\" xmp:Label='Blue'");
    const std::string result = patched(Marks(0, LabelColor::green, Flag::none), text);
    EXPECT_NE(result.find(" xmp:Rating='0' photoshop:LabelColor=\"green\" xmp:Label='Green'>"), std::string::npos);
}

TEST(SidecarPatch, RatingRules) {
    struct Row {
        const char* name;
        std::string before;
        Marks marks;
        std::optional<std::string> rating;  // after
    };
    const Row rows[] = {
        {"3 becomes 0", oneLine(" xmp:Rating=\"3\""), Marks(), "0"},
        {"no rating and 0 stars adds none", oneLine(""), Marks(), std::nullopt},
        {"-1 stays while rejected", oneLine(" xmp:Rating=\" -1 \""), Marks(0, std::nullopt, Flag::reject), " -1 "},
        {"-1 replaced once not rejected", oneLine(" xmp:Rating=\"-1\""), Marks(2, std::nullopt, Flag::pick), "2"},
        {"a reject is never written as -1", oneLine(""), Marks(4, std::nullopt, Flag::reject), "4"},
        {"element form", oneLine("", "<xmp:Rating>5</xmp:Rating>\n"), Marks(1, std::nullopt, Flag::none), "1"},
    };
    for (const Row& row : rows) {
        const std::string result = patched(row.marks, row.before);
        EXPECT_EQ(SidecarMarks::property("xmp:Rating", result), row.rating) << row.name;
    }
}

TEST(SidecarPatch, FlagRules) {
    // Unflagging a sidecar with a pick writes 0 and drops good; without a pick, good stays untouched.
    const std::string picked = oneLine("\n    xmpDM:pick=\"1\"\n    xmpDM:good=\"true\"");
    const std::string unflagged = patched(Marks(), picked);
    EXPECT_EQ(SidecarMarks::property("xmpDM:pick", unflagged), "0");
    EXPECT_EQ(unflagged.find("xmpDM:good"), std::string::npos);
    const std::string goodOnly = oneLine(" xmpDM:good=\"true\"");
    EXPECT_EQ(SidecarMarks::property("xmpDM:good", patched(Marks(), goodOnly)), "true");

    const std::string rejected = patched(Marks(0, std::nullopt, Flag::reject), goodOnly);
    EXPECT_EQ(SidecarMarks::property("xmpDM:pick", rejected), "-1");
    EXPECT_EQ(SidecarMarks::property("xmpDM:good", rejected), "false");
}

TEST(SidecarPatch, RemovalsLeaveNoEmptyLines) {
    const std::string text =
        "<rdf:Description rdf:about=\"\"\n"
        "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
        "    xmp:Label=\"Red\"\n"
        "    xmp:Rating=\"2\">\n"
        "   <photoshop:LabelColor>red</photoshop:LabelColor>\n"
        "   <dc:title>t</dc:title>\n"
        "</rdf:Description>\n";
    std::string result = text;
    SidecarPatch::setProperty("xmp:Label", std::nullopt, result);
    SidecarPatch::setProperty("photoshop:LabelColor", std::nullopt, result);
    EXPECT_EQ(result,
              "<rdf:Description rdf:about=\"\"\n"
              "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
              "    xmp:Rating=\"2\">\n"
              "   <dc:title>t</dc:title>\n"
              "</rdf:Description>\n");
    // Removing what is not there changes nothing.
    const std::string before = result;
    SidecarPatch::setProperty("xmpDM:pick", std::nullopt, result);
    EXPECT_EQ(result, before);
}

TEST(SidecarPatch, ElementsWithMarkupAreLeftAndValuesEscaped) {
    const std::string text = oneLine("", "<xmp:Label><rdf:Alt><rdf:li>x</rdf:li></rdf:Alt></xmp:Label>\n");
    std::string result = text;
    SidecarPatch::setProperty("xmp:Label", std::string("R&D \"1\" <'a'>"), result);
    EXPECT_NE(result.find("<xmp:Label><rdf:Alt><rdf:li>x</rdf:li></rdf:Alt></xmp:Label>"), std::string::npos);
    EXPECT_NE(result.find(" xmp:Label=\"R&amp;D &quot;1&quot; &lt;&apos;a&apos;&gt;\""), std::string::npos);
    EXPECT_EQ(SidecarMarks::property("xmp:Label", result), "R&D \"1\" <'a'>");
}

// Marks go where readers take properties from: a description's start tag or its content. Words
// that only look like an attribute (an element's text, another element's tag) are neither read nor
// edited, so the new value lands in the start tag and reads back there.
TEST(SidecarPatch, MarksGoWhereReadersTakeThem) {
    const std::string stray = "<dc:description>xmp:Rating=\"2\" xmpDM:pick=\"1\"</dc:description>\n"
                              "<dc:title xmp:Label=\"Blue\"/>\n";
    const std::string text = oneLine("", stray);
    const std::string once = patched(Marks(3, LabelColor::red, Flag::reject), text);
    EXPECT_NE(once.find(stray), std::string::npos);
    const std::string tag = once.substr(0, once.find('>', once.find("<rdf:Description")));
    for (const char* attribute : {"xmp:Rating=\"3\"", "xmp:Label=\"Red\"", "xmpDM:pick=\"-1\"", "xmpDM:good=\"false\""})
        EXPECT_NE(tag.find(attribute), std::string::npos) << attribute;
    EXPECT_EQ(SidecarMarks::read(once), Marks(3, LabelColor::red, Flag::reject));
    EXPECT_EQ(patched(Marks(3, LabelColor::red, Flag::reject), once), once);

    // A property met in more than one description holds the new value in each: a reader keeps one
    // of them, not always the first.
    const std::string twice = "<rdf:Description rdf:about=\"\" xmp:Rating='1'/>\n<rdf:Description rdf:about=\"\">"
                              "<xmp:Rating>4</xmp:Rating></rdf:Description>\n";
    const std::string both = patched(Marks(2, std::nullopt, Flag::none), twice);
    EXPECT_NE(both.find("xmp:Rating='2'/>"), std::string::npos);
    EXPECT_NE(both.find("<xmp:Rating>2</xmp:Rating>"), std::string::npos);
    EXPECT_EQ(both.find("xmp:Rating='1'"), std::string::npos);
}

// Tags are found however XML lets them be written: blanks (line breaks included) before ">" and
// "/>" of start and end tags, a property as an attribute in either quote or as an element, empty
// or self-closing. A property is changed where it stands, never given a second time: a packet with
// a property twice is one the XMP toolkit refuses whole, and every catalogue built on it with it.
TEST(SidecarPatch, TagsAreFoundHoweverXmlWritesThem) {
    ScopedTimeZone zone("UTC0");
    const std::string head = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                             "  <rdf:Description rdf:about=\"\"\n    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
                             "    xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\" xmlns:xmpDM=\"" + xmpDM + "\"";
    const std::string tail = " </rdf:RDF>\n</x:xmpmeta>\n";
    const struct {
        const char* name;
        std::string text;
        std::string edited;  // what the first mark property reads as once patched
    } rows[] = {
        {"an element in a description whose end tag has a blank",
         head + ">\n   <xmp:Rating>2</xmp:Rating>\n  </rdf:Description >\n" + tail, "<xmp:Rating>4</xmp:Rating>"},
        {"blanks and line breaks before the ends of the element's tags",
         head + "\n  >\n   <xmp:Rating\n   >2</xmp:Rating\t>\n  </rdf:Description\r\n  >\n" + tail, "<xmp:Rating\n   >4</xmp:Rating\t>"},
        {"empty elements", head + ">\n   <xmp:Rating/>\n   <xmp:Label />\n   <xmpDM:pick></xmpDM:pick >\n  </rdf:Description >\n" + tail,
         "<xmp:Rating>4</xmp:Rating>"},
        {"colour and flag as elements", head + ">\n   <xmp:Label >Blue</xmp:Label >\n   <photoshop:LabelColor>blue</photoshop:LabelColor\n>\n"
                                               "   <xmpDM:pick >0</xmpDM:pick>\n  </rdf:Description\t>\n" + tail,
         "<xmp:Label >Red</xmp:Label >"},
        {"single-quoted attributes and a blank before \"/>\"", head + "\n    xmp:Rating = '2' xmpDM:pick='0' />\n" + tail,
         "xmp:Rating='4'"},
    };
    const Marks marks(4, LabelColor::red, Flag::pick);
    for (const auto& row : rows) {
        ASSERT_TRUE(WellFormedXml::check(row.text)) << row.name;
        ASSERT_TRUE(readByToolkit(row.text)) << row.name;
        const std::string result = patched(marks, row.text);
        EXPECT_NE(result.find(row.edited), std::string::npos) << row.name << "\n" << result;
        EXPECT_EQ(SidecarMarks::read(result), marks) << row.name;
        EXPECT_EQ(readByToolkit(result), (ToolkitMarks{"4", "Red", "red", "1"})) << row.name << "\n" << result;
        EXPECT_EQ(patched(marks, result), result) << row.name;
    }
}

// Where a description holds a mark property in a form the patch can't edit, readers would still
// find that value: the patch names the property, and the writer leaves the sidecar unwritten.
TEST(SidecarPatch, APropertyThatCantBeEditedIsNamed) {
    const struct {
        const char* name;
        std::string text;
        Marks marks;
        const char* blocked;
    } rows[] = {
        {"label as a list", oneLine("", "<xmp:Label><rdf:Alt><rdf:li>Blue</rdf:li></rdf:Alt></xmp:Label>\n"),
         Marks(0, LabelColor::red, Flag::none), "xmp:Label"},
        {"rating with attributes", oneLine(" xmp:Rating=\"1\"", "<xmp:Rating rdf:datatype=\"int\">1</xmp:Rating>\n"),
         Marks(4, std::nullopt, Flag::none), "xmp:Rating"},
        {"pick written as a resource", oneLine(" xmpDM:pick=\"1\"", "<xmpDM:pick rdf:resource=\"p\"/>\n"), Marks(), "xmpDM:pick"},
        {"the old prefix", "<rdf:Description xmlns:xap=\"http://ns.adobe.com/xap/1.0/\"><xap:Rating><rdf:Seq/></xap:Rating>"
                           "</rdf:Description>", Marks(2, std::nullopt, Flag::none), "xap:Rating"},
        {"a start tag that stops reading as attributes, so the new one can't be seen",
         "<rdf:Description rdf:about=\"\" note\"x\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"/>",
         Marks(2, std::nullopt, Flag::none), "xmp:Rating"},
        {"a label of another program stays and blocks nothing",
         oneLine("", "<xmp:Label><rdf:Alt><rdf:li>Review</rdf:li></rdf:Alt></xmp:Label>\n"), Marks(2, std::nullopt, Flag::none), ""},
    };
    for (const auto& row : rows) {
        std::string blocked;
        ASSERT_TRUE(SidecarPatch::apply(row.marks, LabelProfile::lightroomEnglish, mayFirst(), row.text, &blocked)) << row.name;
        EXPECT_EQ(blocked, row.blocked) << row.name;
    }
}

TEST(SidecarPatch, NamespacesDeclaredOnceWhereverTheyAre) {
    // Declared on an enclosing element: no second declaration.
    std::string outer = "<x:xmpmeta xmlns:xmpDM=\"d\"><rdf:Description rdf:about=\"\"/></x:xmpmeta>";
    SidecarPatch::setProperty("xmpDM:pick", std::string("1"), outer);
    EXPECT_EQ(outer, "<x:xmpmeta xmlns:xmpDM=\"d\"><rdf:Description xmpDM:pick=\"1\" rdf:about=\"\"/></x:xmpmeta>");
    // A prefix that only starts like another is not declared by it.
    std::string similar = "<rdf:Description xmlns:xmpMM=\"m\"/>";
    SidecarPatch::addNamespace("xmp", "http://ns.adobe.com/xap/1.0/", similar);
    SidecarPatch::addNamespace("xmp", "http://ns.adobe.com/xap/1.0/", similar);
    EXPECT_EQ(similar, "<rdf:Description xmlns:xmpMM=\"m\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"/>");
    // An unknown prefix gets its property but no declaration.
    std::string unknown = "<rdf:Description/>";
    SidecarPatch::setProperty("zz:x", std::string("1"), unknown);
    EXPECT_EQ(unknown, "<rdf:Description zz:x=\"1\"/>");
}

TEST(SidecarPatch, LowLevelHelpers) {
    const std::string text = "a\n  <t x='>' y=\"/>\"/>\n  <u>\n<>";
    const std::size_t t = text.find("<t");
    EXPECT_EQ(SidecarPatch::startTagEnd(text, t), text.find("/>\n"));
    EXPECT_EQ(SidecarPatch::startTagEnd(text, text.find("<u")), text.find(">\n<>"));
    EXPECT_EQ(SidecarPatch::startTagEnd(text, text.rfind("<>")), text.size() - 1);
    EXPECT_EQ(SidecarPatch::startTagEnd(text, 0), std::nullopt);
    EXPECT_EQ(SidecarPatch::startTagEnd("<t a='>", 0), std::nullopt);

    const std::size_t u = text.find("<u>");
    EXPECT_EQ(SidecarPatch::wholeLines(text, {u, u + 3}), (SidecarPatch::Range{text.find("  <u>"), u + 4}));
    EXPECT_EQ(SidecarPatch::wholeLines(text, {u, u + 2}), (SidecarPatch::Range{u, u + 2}));
    EXPECT_EQ(SidecarPatch::wholeLines(text, {text.size() - 2, text.size()}),
              (SidecarPatch::Range{text.size() - 2, text.size()}));  // no line feed after it

    const std::string tag = "<rdf:Description\n xmlns:a='1'\n\txmlns:b = \"2\" c=\"3\"/>";
    EXPECT_EQ(SidecarPatch::namespaceInsertionPoint(tag, 0, tag.size() - 2), tag.find(" c="));
    EXPECT_EQ(SidecarPatch::namespaceInsertionPoint("<rdf:Description a=\"1\"/>", 0, 22), 16u);
    EXPECT_TRUE(SidecarPatch::declaresNamespace(tag, "b", tag.size()));
    EXPECT_FALSE(SidecarPatch::declaresNamespace(tag, "b", tag.find("xmlns:b")));
}

TEST(SidecarPatch, DateIsLocalWithOffset) {
    ScopedTimeZone zone("XXX+5:30");
    EXPECT_EQ(SidecarPatch::formatDate(mayFirst()), "2024-05-01T02:30:00-05:30");
}

TEST(SidecarPatch, StrayQuoteInADamagedSidecarSwallowsNothing) {
    // The label's closing apostrophe is lost; the next apostrophe is in a description lines later.
    const std::string damaged =
        "<rdf:Description rdf:about=\"\"\n"
        "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
        "    xmp:Label='Blue>\n"
        "   <dc:title>Keep me</dc:title>\n"
        "   <dc:description>Ann's photo</dc:description>\n"
        "</rdf:Description>\n";
    EXPECT_EQ(SidecarMarks::property("xmp:Label", damaged), std::nullopt);
    const std::string result = patched(Marks(0, LabelColor::red, Flag::none), damaged);
    for (const char* kept : {"xmp:Label='Blue>\n", "<dc:title>Keep me</dc:title>", "Ann's photo"})
        EXPECT_NE(result.find(kept), std::string::npos) << kept;
    EXPECT_EQ(SidecarMarks::read(result), Marks(0, LabelColor::red, Flag::none));
}

// Without a colour only our own colour names are cleared: a label another program set ("Review",
// "To Do", a German "Rot") is its workflow, not a colour of ours, and stays.
TEST(SidecarPatch, NoColourClearsOnlyColourNames) {
    const std::pair<const char*, bool> labels[] = {
        {"Review", true}, {"To Do", true},  {"Approved", true}, {"NoColor", true}, {"Rot", true},
        {"Red", false},   {" rossa ", false}, {"Giallo", false}, {"purple", false}, {"Blu", false},
    };
    for (const auto& [label, kept] : labels) {
        for (const char* property : {"xmp:Label", "photoshop:LabelColor"}) {
            const std::string text = oneLine(" " + std::string(property) + "=\"" + label + "\"");
            const std::string result = patched(Marks(2, std::nullopt, Flag::none), text);
            EXPECT_EQ(SidecarMarks::property(property, result), kept ? std::optional<std::string>(label) : std::nullopt)
                << property << " " << label;
        }
    }
    // Setting a colour still replaces whatever label was there.
    EXPECT_EQ(SidecarMarks::label(patched(Marks(0, LabelColor::blue, Flag::none), oneLine(" xmp:Label=\"Review\""))), "Blue");
}

// Comments are skipped by every search: a commented-out description, property or declaration is
// neither read nor patched, and stays byte for byte.
TEST(SidecarPatch, CommentsAreNeitherReadNorPatched) {
    const std::string outerComment = " <!-- <rdf:Description rdf:about=\"\" xmp:Rating=\"5\" xmp:Label=\"Red\"/> -->\n";
    const std::string innerComment = "   <!-- <xmpDM:pick>1</xmpDM:pick> xmlns:xmpDM=\"old\" -->\n";
    const std::string text = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n" + outerComment +
                             " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                             "  <rdf:Description rdf:about=\"\"\n"
                             "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
                             "    xmp:Rating=\"2\">\n" +
                             innerComment +
                             "  </rdf:Description>\n"
                             " </rdf:RDF>\n"
                             "</x:xmpmeta>\n";
    EXPECT_EQ(SidecarMarks::read(text), Marks(2, std::nullopt, Flag::none));
    EXPECT_EQ(SidecarMarks::label(text), std::nullopt);

    const std::string result = patched(Marks(3, LabelColor::green, Flag::pick), text);
    EXPECT_NE(result.find(outerComment), std::string::npos);
    EXPECT_NE(result.find(innerComment), std::string::npos);
    EXPECT_EQ(SidecarMarks::read(result), Marks(3, LabelColor::green, Flag::pick));
    // The real description got the properties, with a real declaration of the pick's namespace.
    const std::size_t description = result.find("  <rdf:Description");
    EXPECT_GT(result.find("xmp:Rating=\"3\""), description);
    EXPECT_GT(result.find("xmlns:xmpDM=\"" + xmpDM + "\""), description);
    // A comment that never closes hides the rest of the text.
    EXPECT_FALSE(SidecarPatch::apply(Marks(1, std::nullopt, Flag::none), LabelProfile::lightroomEnglish, mayFirst(),
                                     "<!-- <rdf:Description rdf:about=\"\"/>"));
}

// A packet that binds the XMP namespace to the old prefix "xap" is read and patched under that
// prefix: a second rating under "xmp" would be a duplicate property.
TEST(SidecarPatch, TheXmpNamespaceUnderItsOldPrefix) {
    ScopedTimeZone zone("UTC0");
    const std::string oneDescription =
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        " <rdf:Description rdf:about=\"\" xmlns:xap=\"http://ns.adobe.com/xap/1.0/\" xap:Rating=\"1\" xap:Label=\"Red\"/>\n"
        "</rdf:RDF>\n";
    EXPECT_EQ(SidecarMarks::read(oneDescription), Marks(1, LabelColor::red, Flag::none));
    const std::string result = patched(Marks(4, std::nullopt, Flag::none), oneDescription);
    EXPECT_EQ(result,
              "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
              " <rdf:Description rdf:about=\"\" xmlns:xap=\"http://ns.adobe.com/xap/1.0/\" "
              "xap:MetadataDate=\"2024-05-01T08:00:00Z\" xap:Rating=\"4\"/>\n"
              "</rdf:RDF>\n");
    EXPECT_EQ(SidecarMarks::read(result), Marks(4, std::nullopt, Flag::none));

    // One description per namespace, as older tools write: the element in the second description is
    // patched in place, and a new property on the first declares the prefix there.
    const std::string split =
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        " <rdf:Description rdf:about=\"\" xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\"/>\n"
        " <rdf:Description rdf:about=\"\" xmlns:xap=\"http://ns.adobe.com/xap/1.0/\">\n"
        "  <xap:Rating>2</xap:Rating>\n"
        " </rdf:Description>\n"
        "</rdf:RDF>\n";
    const std::string patchedSplit = patched(Marks(5, std::nullopt, Flag::none), split);
    EXPECT_EQ(patchedSplit,
              "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
              " <rdf:Description rdf:about=\"\" xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\" "
              "xmlns:xap=\"http://ns.adobe.com/xap/1.0/\" xap:MetadataDate=\"2024-05-01T08:00:00Z\"/>\n"
              " <rdf:Description rdf:about=\"\" xmlns:xap=\"http://ns.adobe.com/xap/1.0/\">\n"
              "  <xap:Rating>5</xap:Rating>\n"
              " </rdf:Description>\n"
              "</rdf:RDF>\n");
    // Where the file binds "xmp" itself, "xmp" is used, whatever else it binds.
    const std::string both = oneLine(" xmlns:xap=\"http://ns.adobe.com/xap/1.0/\" xmp:Rating=\"1\"");
    EXPECT_EQ(SidecarMarks::property("xmp:Rating", patched(Marks(3, std::nullopt, Flag::none), both)), "3");
}

// A CRLF sidecar keeps CRLF on every line it gains, and a removed property leaves no blank line.
TEST(SidecarPatch, CrlfSidecarsKeepTheirLineEnds) {
    const std::string text =
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\r\n"
        " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\r\n"
        "  <rdf:Description rdf:about=\"\"\r\n"
        "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\r\n"
        "    xmp:Label=\"Red\">\r\n"
        "   <photoshop:LabelColor>red</photoshop:LabelColor>\r\n"
        "   <dc:format>image/x-nikon-nef</dc:format>\r\n"
        "  </rdf:Description>\r\n"
        " </rdf:RDF>\r\n"
        "</x:xmpmeta>\r\n";
    const std::string result = patched(Marks(3, std::nullopt, Flag::pick), text);
    EXPECT_EQ(SidecarMarks::read(result), Marks(3, std::nullopt, Flag::pick));
    for (std::size_t at = result.find('\n'); at != std::string::npos; at = result.find('\n', at + 1))
        EXPECT_EQ(result[at - 1], '\r') << "a bare line feed at " << at << " in\n" << result;
    static const platform::Regex blankLine(R"((^|\n)[ \t]*\r?\n)");
    EXPECT_FALSE(blankLine.search(result)) << result;
    EXPECT_NE(result.find("\r\n   <dc:format>image/x-nikon-nef</dc:format>\r\n  </rdf:Description>\r\n"), std::string::npos);
}
