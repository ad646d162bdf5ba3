// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/WellFormedXml.h"

#include "platform/Files.h"
#include "sidecars/SidecarKeywords.h"
#include "sidecars/SidecarPatch.h"
#include "sidecars/tests/SidecarTestSupport.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

using namespace corvane;

namespace {

const std::string rdf = "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"";
const std::string description = "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:Rating=\"2\"";
// A whole packet around `inner` (the content of the description).
std::string packet(const std::string& inner, const std::string& attributes = {}) {
    return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF " + rdf + ">" + description + attributes + ">" + inner +
           "</rdf:Description></rdf:RDF></x:xmpmeta>\n";
}

}  // namespace

// What the strict parsers of the catalogues take is taken, whatever is in it: the declaration and
// the packet wrapper, comments, CDATA, references, either quote, CR LF, a prefix never declared.
TEST(WellFormedXml, TakesEveryFormReadersTake) {
    const std::string forms[] = {
        std::string(SidecarPatch::packetTemplate),
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n" + packet("") + "<?xpacket end=\"w\"?>\r\n",
        packet("\n <!-- a comment, - and < and & inside -->\n <dc:title>R&amp;D &lt;&#65;&#x42;&quot;&apos;&gt;</dc:title>\n"),
        packet("<dc:description><![CDATA[ <not a tag> & ]] ]]></dc:description>"),
        packet("", " xmp:Label='Rossa \"vera\"' photoshop:LabelColor = \"red\"\n\t"),
        // A prefix used and never declared: readers take such files, and so does the patch.
        "<x:xmpmeta><rdf:RDF><rdf:Description rdf:about=\"\" xmp:Rating=\"2\"/></rdf:RDF></x:xmpmeta>",
        "<!DOCTYPE x:xmpmeta [<!ENTITY r \"Rossa\"> <!-- ] > -->]>\n" + packet("<dc:title>&r;</dc:title>"),
        "<?xpacket begin=\"\"?><a/>\n<!-- after -->\n<?xpacket end=\"w\"?>",
    };
    for (const std::string& text : forms) {
        const auto fault = WellFormedXml::fault(text);
        EXPECT_FALSE(fault) << text << "\n" << WellFormedXml::describe(text, fault.value_or(WellFormedXml::Fault{}));
    }
}

// What is not well-formed is found, with where and what for the event log.
TEST(WellFormedXml, SaysWhereAndHowATextIsBroken) {
    const std::string head = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF " + rdf + ">\n" + description;
    const std::pair<std::string, std::string> broken[] = {
        // Cut short as a program killed while writing leaves it: the case met on a card.
        {head + ">", "line 2: the file ends inside rdf:Description"},
        {head + ">\n<dc:title>\n</rdf:Description></rdf:RDF></x:xmpmeta>", "line 4: an end tag of rdf:Description inside dc:title"},
        {head + "/></rdf:RDF></x:xmp>", "line 2: an end tag of x:xmp inside x:xmpmeta"},
        {head.substr(0, head.size() - 1), "line 2: the value of xmp:Rating never closed"},
        {head + " xmp:Label=\"Red\"", "line 2: the start tag of rdf:Description never closed"},
        {head + " xmp:Label=Red/>", "line 2: the value of xmp:Label not in quotes"},
        {head + "xmp:Label=\"Red\"/>", "line 2: a malformed start tag of rdf:Description"},
        {head + " xmp:Rating=\"3\"/>", "line 2: the attribute xmp:Rating twice in rdf:Description"},
        {packet("", " xmp:Label=\"a<b\""), "line 1: a \"<\" in the value of xmp:Label"},
        {packet("R&D"), "line 1: an \"&\" that begins no reference"},
        {packet("&nbsp;"), "line 1: the undeclared entity nbsp"},
        {packet("&#0;"), "line 1: a malformed character reference"},
        {packet("<!-- a -- b -->"), "line 1: \"--\" inside a comment"},
        {packet("<!-- open"), "line 1: a comment never closed"},
        {packet("<![CDATA[ open"), "line 1: a CDATA section never closed"},
        {packet("a ]]> b"), "line 1: \"]]>\" in text"},
        {packet("<? no target ?>"), "line 1: a processing instruction without a target"},
        {packet("< dc:title/>"), "line 1: a \"<\" that begins no tag"},
        {packet("\x01"), "line 1: a control character"},
        {packet("\xC3"), "line 1: not UTF-8 text"},
        {" x" + packet(""), "line 1: text before the root element"},
        {packet("") + "x", "line 2: text after the root element"},
        {packet("") + "<a/>", "line 2: a second root element"},
        {packet("") + "</x:xmpmeta>", "line 2: an end tag of x:xmpmeta that closes nothing"},
        {"<![CDATA[x]]>" + packet(""), "line 1: a CDATA section outside the root element"},
        {"\n<?xml version=\"1.0\"?>" + packet(""), "line 2: an XML declaration not at the start"},
        {"<?xml encoding=\"UTF-8\"?>" + packet(""), "line 1: a malformed XML declaration"},
        {"<!-- only a comment -->", "line 1: no element"},
        {"", "line 1: no element"},
    };
    for (const auto& [text, said] : broken) {
        const auto fault = WellFormedXml::fault(text);
        ASSERT_TRUE(fault) << text;
        EXPECT_EQ(WellFormedXml::describe(text, *fault), said) << text;
    }
    // Blank space around the root element is no text.
    EXPECT_TRUE(WellFormedXml::check("\n \t\r\n" + packet("") + "\n\n"));
}

// Every sidecar the catalogues wrote, every one exiftool writes from the camera files, and each of
// them once the marks and a keyword are patched in, is well-formed.
TEST(WellFormedXml, CataloguesAndExiftoolSidecarsAreWellFormedBeforeAndAfterThePatch) {
    CORVANE_REQUIRE_SAMPLES();
    std::vector<std::string> sidecars;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corvane::testing::sample("xmp")))
        if (entry.path().extension() == ".xmp") sidecars.push_back(entry.path().string());
    ASSERT_GE(sidecars.size(), 6u);
    // One exiftool run writes a sidecar from a camera file of each kind.
    const corvane::testing::TempDir dir;
    std::vector<std::string> arguments = {"exiftool", "-q", "-q", "-o", dir.path() + "/%f.%e.xmp"};
    for (const char* photo : {"raw/nikon-nef/NEF.exif", "raw/canon-cr3/Canon-R6-pruned.CR3", "raw/sony-arw/ARW.exif",
                              "raw/fujifilm-raf/FujiFilm.raf", "jpeg/_MG_0631.JPG", "heic/Sony.HIF"})
        arguments.push_back(corvane::testing::sample(photo));
    if (corvane::testing::runAndCapture(arguments)) {
        const std::size_t before = sidecars.size();
        for (const std::string& name : platform::Files::list(dir.path()).value_or(std::vector<std::string>{}))
            sidecars.push_back(dir.path() + "/" + name);
        EXPECT_EQ(sidecars.size(), before + 6);
    } else {
        std::cout << "exiftool is not installed (package libimage-exiftool-perl): only the catalogues' sidecars\n";
    }

    for (const std::string& path : sidecars) {
        const std::string text = platform::Files::readAll(path).value_or("");
        ASSERT_FALSE(text.empty()) << path;
        const auto fault = WellFormedXml::fault(text);
        EXPECT_FALSE(fault) << path << ": " << WellFormedXml::describe(text, fault.value_or(WellFormedXml::Fault{}));
        const auto marked = SidecarPatch::apply(Marks(4, LabelColor::purple, Flag::reject), LabelProfile::lightroomItalian,
                                                corvane::testing::mayFirst(), text);
        ASSERT_TRUE(marked) << path;
        EXPECT_TRUE(WellFormedXml::check(*marked)) << path;
        const auto keyworded = SidecarKeywords::apply("Corvane|HDR|HDR-0001", corvane::testing::mayFirst(), *marked);
        ASSERT_TRUE(keyworded) << path;
        EXPECT_TRUE(WellFormedXml::check(*keyworded)) << path;
        EXPECT_TRUE(WellFormedXml::check(SidecarKeywords::apply(std::nullopt, corvane::testing::mayFirst(), *keyworded).value_or("")))
            << path;
    }
}
