// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/SidecarKeywords.h"

#include "platform/Regex.h"
#include "platform/XmpToolkit.h"
#include "sidecars/SidecarMarks.h"
#include "sidecars/tests/SidecarTestSupport.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::mayFirst;
using corvane::testing::ScopedTimeZone;
using Items = std::vector<std::string>;

namespace {

const std::string hdr = "Corvane|HDR|HDR-0001";
const std::string pano = "Corvane|Pano|PANO-0002";

// Runs apply with the date defaulting to mayFirst() and records a failure if apply returns
// nothing. An empty string is returned then, so the caller's comparison fails visibly instead of
// throwing on value().
std::string applied(const std::optional<std::string>& keyword, const std::optional<std::string>& text,
                    platform::TimePoint date = mayFirst()) {
    const auto result = SidecarKeywords::apply(keyword, date, text);
    EXPECT_TRUE(result);
    return result.value_or("");
}

// lr:hierarchicalSubject and dc:subject as the XMP toolkit reads them, or nothing when it refuses the text.
std::optional<std::vector<Items>> toolkitKeywords(const std::string& text) {
    // Each pair is a namespace URI and a property name. The result keeps the pairs' order, so the
    // hierarchical list comes first and the flat list second, as the expectation in
    // BagsAreFoundHoweverXmlWritesTheirTags assumes.
    return platform::XmpToolkit::read(
        text, {{"http://ns.adobe.com/lightroom/1.0/", "hierarchicalSubject"}, {"http://purl.org/dc/elements/1.1/", "subject"}});
}

// A description with other tools' keywords in both bags, laid out as Lightroom does.
std::string withKeywords(const Items& hierarchical, const Items& flat) {
    std::string text =
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "  <rdf:Description rdf:about=\"\"\n"
        "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
        "    xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
        "    xmlns:lr=\"http://ns.adobe.com/lightroom/1.0/\"\n"
        "    xmp:MetadataDate=\"2020-01-01T00:00:00Z\">\n";
    // An empty list writes no element at all. Items go in as given, without escaping, so callers
    // can pass text that is already encoded, such as "&#39;".
    auto bag = [&](const char* property, const Items& items) {
        if (items.empty()) return;
        text += std::string("   <") + property + ">\n    <rdf:Bag>\n";
        for (const std::string& item : items) text += "     <rdf:li>" + item + "</rdf:li>\n";
        text += std::string("    </rdf:Bag>\n   </") + property + ">\n";
    };
    // The flat bag is written before the hierarchical one, the reverse of what apply creates on
    // the template. Tests that find the bags in this order show that apply keeps the order it
    // finds.
    bag("dc:subject", flat);
    bag("lr:hierarchicalSubject", hierarchical);
    return text + "  </rdf:Description>\n </rdf:RDF>\n</x:xmpmeta>\n";
}

}  // namespace

TEST(SidecarKeywords, WorkedExampleOnTheTemplateAndBack) {
    // The expected MetadataDate carries a +02:00 offset, so the local zone is set two hours east
    // of UTC; POSIX TZ strings invert the sign.
    ScopedTimeZone zone("XXX-2");
    const std::string result = applied(hdr, std::nullopt);
    const std::string_view packet = SidecarPatch::packetTemplate;
    // The expected text is the template cut at its photoshop declaration line and at "
    // </rdf:RDF>". Everything between the two cuts is what apply must write: the declarations, the
    // date and both bags.
    const std::size_t line6 = packet.find("    xmlns:photoshop");
    const std::size_t line7 = packet.find(" </rdf:RDF>");
    const std::string expected = std::string(packet.substr(0, line6)) +
                                 "    xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\"\n"
                                 "    xmlns:lr=\"http://ns.adobe.com/lightroom/1.0/\"\n"
                                 "    xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
                                 "    xmp:MetadataDate=\"2024-05-01T10:00:00+02:00\">\n"
                                 "   <lr:hierarchicalSubject>\n"
                                 "    <rdf:Bag>\n"
                                 "     <rdf:li>Corvane|HDR|HDR-0001</rdf:li>\n"
                                 "    </rdf:Bag>\n"
                                 "   </lr:hierarchicalSubject>\n"
                                 "   <dc:subject>\n"
                                 "    <rdf:Bag>\n"
                                 "     <rdf:li>HDR-0001</rdf:li>\n"
                                 "    </rdf:Bag>\n"
                                 "   </dc:subject>\n"
                                 "  </rdf:Description>\n" +
                                 std::string(packet.substr(line7));
    EXPECT_EQ(result, expected);
    // current reads back the full hierarchical keyword, not its leaf.
    EXPECT_EQ(SidecarKeywords::current(result), hdr);

    // The same keyword again changes nothing, not even the date.
    EXPECT_EQ(applied(hdr, result, mayFirst() + std::chrono::hours(1)), result);

    // Removing it takes both bags away entirely, keeps the declarations and updates the date.
    const std::string removed = applied(std::nullopt, result, mayFirst() + std::chrono::hours(1));
    // The expected removal is built by cutting from the hierarchical bag's start tag up to the
    // description end tag. The hour is then moved from 10 to 11, because the removal runs one hour
    // later; "10:00:00+02:00" becomes "11:00:00+02:00".
    const std::size_t bags = expected.find("   <lr:hierarchicalSubject>");
    const std::size_t end = expected.find("  </rdf:Description>");
    std::string without = expected;
    without.erase(bags, end - bags);
    const std::size_t date = without.find("10:00:00");
    without.replace(date, 2, "11");
    EXPECT_EQ(removed, without);
}

TEST(SidecarKeywords, NoKeywordAndNoneOfOursChangesNothing) {
    const std::string text = withKeywords({"Places|Iceland"}, {"Iceland"});
    // With no keyword to write and none of ours present, the text comes back byte for byte, the
    // date included, both for another tool's bags and for the bare template.
    EXPECT_EQ(applied(std::nullopt, text), text);
    EXPECT_EQ(applied(std::nullopt, std::string(SidecarPatch::packetTemplate)), SidecarPatch::packetTemplate);
    // "<x/>" holds no description, so apply returns an empty optional rather than a text.
    EXPECT_FALSE(SidecarKeywords::apply(hdr, mayFirst(), std::string("<x/>")));
}

TEST(SidecarKeywords, ReplacesOursAndKeepsOtherKeywordsInPlace) {
    // The old keyword sits in the middle of both bags. It and its leaf HDR-0001 must go from
    // there, the other items must keep their order, and the new keyword and its leaf are appended
    // last.
    const std::string text = withKeywords({"Places|Iceland", hdr, "People|Ann"}, {"Iceland", "HDR-0001", "Ann"});
    const std::string result = applied(pano, text);
    EXPECT_EQ(SidecarKeywords::bagItems("lr:hierarchicalSubject", result), (Items{"Places|Iceland", "People|Ann", pano}));
    EXPECT_EQ(SidecarKeywords::bagItems("dc:subject", result), (Items{"Iceland", "Ann", "PANO-0002"}));
    // The new flat item is placed right after the last existing item, on a line with the same
    // indentation, before the bag's end tag.
    EXPECT_NE(result.find("     <rdf:li>Ann</rdf:li>\n     <rdf:li>PANO-0002</rdf:li>\n    </rdf:Bag>\n"), std::string::npos);
    // Any change rewrites MetadataDate with the date passed to apply.
    EXPECT_EQ(SidecarMarks::property("xmp:MetadataDate", result), SidecarPatch::formatDate(mayFirst()));
}

TEST(SidecarKeywords, LastFlatItemGoesAndComesBackAtTheEnd) {
    const std::string text = withKeywords({hdr}, {"HDR-0001"});
    // Removing the only flat item removes the whole dc:subject element, so the new one is built
    // fresh before the description's end. It therefore now follows the hierarchical bag, even
    // though withKeywords wrote it first.
    const std::string result = applied(pano, text);
    EXPECT_EQ(SidecarKeywords::bagItems("dc:subject", result), (Items{"PANO-0002"}));
    // dc:subject was removed and made again, after lr:hierarchicalSubject, before the end tag.
    EXPECT_LT(result.find("<lr:hierarchicalSubject>"), result.find("<dc:subject>"));
    EXPECT_NE(result.find("   </dc:subject>\n  </rdf:Description>"), std::string::npos);
}

TEST(SidecarKeywords, SharedLeafStaysInTheFlatBag) {
    const std::string text = withKeywords({hdr, "Other|HDR-0001"}, {"HDR-0001"});
    // Our keyword goes, but "Other|HDR-0001" has the same leaf, so HDR-0001 stays in the flat bag.
    const std::string result = applied(std::nullopt, text);
    EXPECT_EQ(SidecarKeywords::bagItems("lr:hierarchicalSubject", result), (Items{"Other|HDR-0001"}));
    EXPECT_EQ(SidecarKeywords::bagItems("dc:subject", result), (Items{"HDR-0001"}));
    // Our keyword present, but its leaf missing from the flat bag: only the leaf is added.
    const std::string missingLeaf = withKeywords({hdr}, {"Iceland"});
    EXPECT_EQ(SidecarKeywords::bagItems("dc:subject", applied(hdr, missingLeaf)), (Items{"Iceland", "HDR-0001"}));
}

TEST(SidecarKeywords, BagShapes) {
    struct Row {
        const char* name;
        std::string bag;       // the dc:subject element as found
        std::string expected;  // after adding HDR-0001 to it
    };
    const Row rows[] = {
        {"one line", "<dc:subject><rdf:Bag><rdf:li>a</rdf:li></rdf:Bag></dc:subject>",
         "<dc:subject><rdf:Bag><rdf:li>a</rdf:li><rdf:li>HDR-0001</rdf:li></rdf:Bag></dc:subject>"},
        {"self-closing bag", "<dc:subject><rdf:Bag /></dc:subject>",
         "<dc:subject><rdf:Bag><rdf:li>HDR-0001</rdf:li></rdf:Bag></dc:subject>"},
        {"ordered list is left alone", "<dc:subject><rdf:Seq><rdf:li>a</rdf:li></rdf:Seq></dc:subject>",
         "<dc:subject><rdf:Seq><rdf:li>a</rdf:li></rdf:Seq></dc:subject>"},
    };
    // Each row is wrapped in a bare description. A one-line bag gets the new item inline, with no
    // line breaks to copy. A self-closing bag is opened into a start and an end tag. An rdf:Seq is
    // not a bag, so the text stays exactly as it was and no second element is added.
    for (const Row& row : rows) {
        std::string text = "<rdf:Description xmlns:dc=\"d\">\n" + row.bag + "\n</rdf:Description>\n";
        SidecarKeywords::addItem("HDR-0001", "dc:subject", text);
        EXPECT_EQ(text, "<rdf:Description xmlns:dc=\"d\">\n" + row.expected + "\n</rdf:Description>\n") << row.name;
    }
    // A start tag with attributes is not the bag: a new element is added before the description ends.
    std::string attributed = "<rdf:Description xmlns:dc=\"d\">\n <dc:subject a=\"1\"><rdf:Bag/></dc:subject>\n</rdf:Description>\n";
    // The item is escaped on writing, so "k&1" becomes "k&amp;1". bagItems decodes it back, and it
    // reads the new element, not the attributed one.
    SidecarKeywords::addItem("k&1", "dc:subject", attributed);
    EXPECT_EQ(attributed,
              "<rdf:Description xmlns:dc=\"d\">\n <dc:subject a=\"1\"><rdf:Bag/></dc:subject>\n"
              " <dc:subject>\n  <rdf:Bag>\n   <rdf:li>k&amp;1</rdf:li>\n  </rdf:Bag>\n </dc:subject>\n"
              "</rdf:Description>\n");
    EXPECT_EQ(SidecarKeywords::bagItems("dc:subject", attributed), (Items{"k&1"}));
}

// The bags are found however XML lets their tags be written (blanks and line breaks before ">"),
// so the keyword goes into the list that is there: a second list is a property given twice, and
// the XMP toolkit, with every catalogue built on it, then refuses the whole sidecar.
TEST(SidecarKeywords, BagsAreFoundHoweverXmlWritesTheirTags) {
    // The head leaves the description open; each row supplies the lists and the description's end
    // tag in its own layout.
    const std::string head =
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "  <rdf:Description rdf:about=\"\"\n    xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
        "    xmlns:lr=\"http://ns.adobe.com/lightroom/1.0/\">\n";
    const std::string tail = " </rdf:RDF>\n</x:xmpmeta>\n";
    const struct {
        const char* name;
        std::string lists;
    } rows[] = {
        {"a blank in the list's start tag",
         "   <lr:hierarchicalSubject >\n    <rdf:Bag>\n     <rdf:li>Trip|Rome</rdf:li>\n    </rdf:Bag>\n   </lr:hierarchicalSubject>\n"
         "   <dc:subject>\n    <rdf:Bag>\n     <rdf:li>Rome</rdf:li>\n    </rdf:Bag>\n   </dc:subject>\n  </rdf:Description >\n"},
        {"blanks before every \">\"",
         "   <lr:hierarchicalSubject\n   ><rdf:Bag\t><rdf:li >Trip|Rome</rdf:li ></rdf:Bag ></lr:hierarchicalSubject >\n"
         "   <dc:subject ><rdf:Bag\r\n><rdf:li>Rome</rdf:li\n></rdf:Bag></dc:subject\t>\n  </rdf:Description\n  >\n"},
    };
    for (const auto& row : rows) {
        const std::string text = head + row.lists + tail;
        // The toolkit must accept each layout first, so any failure below lies in apply, not in
        // the input.
        ASSERT_TRUE(toolkitKeywords(text)) << row.name;
        EXPECT_EQ(SidecarKeywords::bagItems("lr:hierarchicalSubject", text), Items{"Trip|Rome"}) << row.name;
        const std::string result = applied(hdr, text);
        // After the add, the toolkit still sees exactly one list per property, with ours appended
        // to the catalogue's items.
        EXPECT_EQ(toolkitKeywords(result), (std::vector<Items>{{"Trip|Rome", hdr}, {"Rome", "HDR-0001"}})) << row.name << "\n" << result;
        EXPECT_EQ(applied(hdr, result), result) << row.name;
        // Taken out again, the lists are the catalogue's as they were.
        const std::string removed = applied(std::nullopt, result);
        // The comparison starts at the first "   <", which is the first list's line. The
        // description's start tag before it is left out, because it gains the date.
        EXPECT_EQ(removed.substr(removed.find("   <")), row.lists + tail) << row.name;
    }
    // Items are decoded as XML decodes them, numeric character references too.
    std::string quoted = withKeywords({"People|Ann&#39;s"}, {"Ann&#x27;s"});
    EXPECT_EQ(SidecarKeywords::bagItems("lr:hierarchicalSubject", quoted), Items{"People|Ann's"});
    SidecarKeywords::removeItem("Ann's", "dc:subject", quoted);
    EXPECT_EQ(SidecarKeywords::bagItems("dc:subject", quoted), Items{});
}

TEST(SidecarKeywords, NestedDescriptionsAreSkipped) {
    std::string text =
        "<rdf:Description rdf:about=\"\" xmlns:lr=\"l\"><mwg:Regions>\n"
        "  <rdf:Description a=\"1\"/>\n"
        "  <rdf:Description><x>1</x></rdf:Description>\n"
        "</mwg:Regions></rdf:Description><rdf:Description rdf:about=\"\"></rdf:Description>";
    const std::size_t outerEnd = text.find("</mwg:Regions>") + std::string_view("</mwg:Regions>").size();
    // The search starts at the first '>', the end of the outer start tag. The self-closing nested
    // description and the paired nested one must both be skipped, so the range found is the outer
    // end tag, which starts right after "</mwg:Regions>".
    const auto end = SidecarKeywords::descriptionEnd(text, text.find('>'));
    ASSERT_TRUE(end);
    EXPECT_EQ(end->begin, outerEnd);
    SidecarKeywords::addItem(hdr, "lr:hierarchicalSubject", text);
    // The new list goes before the outer description's end, not into a nested one or into the
    // second description.
    EXPECT_NE(text.find("</mwg:Regions>\n <lr:hierarchicalSubject>"), std::string::npos);
    // "<rdf:Description" is 16 characters long, so 16 is its '>'. Two start tags with no end tag
    // have no matching end, and the result is nullopt.
    EXPECT_EQ(SidecarKeywords::descriptionEnd("<rdf:Description><rdf:Description>", 16), std::nullopt);
}

TEST(SidecarKeywords, BagRangeFindsWhatTheShortestRunPatternsFind) {
    // The element and bag patterns, searched as the rules state them.
    auto byPattern = [](std::string_view property, std::string_view text) -> std::optional<SidecarKeywords::BagRange> {
        // The reference search has two parts. The element is a start tag with only blanks before
        // '>', running lazily to the first matching end tag. The bag content is the shortest run
        // after a bag start tag, which may hold up to nine blanks in the lookbehind, and before
        // the first bag end tag. It is searched only within the element's range.
        const std::string p = platform::Regex::escape(property);
        const auto element = platform::Regex("<" + p + R"([ \t\r\n]*>[\s\S]*?</)" + p + R"([ \t\r\n]*>)").search(text);
        if (!element) return std::nullopt;
        SidecarKeywords::BagRange range{element->whole, std::nullopt};
        const auto bag = platform::Regex(R"((?<=<rdf:Bag[ \t\r\n]{0,9}>)[\s\S]*?(?=</rdf:Bag[ \t\r\n]*>))")
                             .search(text, element->whole.begin, element->whole.end);
        if (bag) range.content = bag->whole;
        return range;
    };
    // The cases cover nesting, missing or reversed tags, an empty element, several bags, a
    // self-closing bag, attributes, blanks and line breaks, near-miss names such as dc:subjects
    // and rdf:Bags, and empty text.
    const char* texts[] = {
        "<dc:subject><rdf:Bag><rdf:li>a</rdf:li></rdf:Bag></dc:subject>",
        "<dc:subject><dc:subject><rdf:Bag>x</rdf:Bag></dc:subject></dc:subject>",
        "<dc:subject>no end tag",
        "</dc:subject><dc:subject>end tag first",
        "<dc:subject><dc:subject><dc:subject></dc:subject>",
        "<dc:subject></dc:subject>",
        "<rdf:Bag><dc:subject>x</rdf:Bag></dc:subject>",  // a bag opened just before the element
        "<dc:subject><rdf:Bag>x</dc:subject></rdf:Bag>",  // the bag ends after the element
        "<dc:subject><rdf:Bag></rdf:Bag><rdf:Bag>y</rdf:Bag></dc:subject>",
        "<dc:subject><rdf:Bag/><rdf:Bag>z</rdf:Bag></dc:subject>",
        "<dc:subject><rdf:Bag>a</rdf:Bag></dc:subject><dc:subject><rdf:Bag>b</rdf:Bag></dc:subject>",
        "<dc:subject\n><rdf:Bag \t><rdf:li>a</rdf:li></rdf:Bag\r\n></dc:subject >",
        "<dc:subject a=\"1\"><rdf:Bag>x</rdf:Bag></dc:subject><dc:subject ><rdf:Bag >y</rdf:Bag ></dc:subject >",
        "<rdf:Bag  ><dc:subject>x</rdf:Bag></dc:subject>",
        "<dc:subjects><rdf:Bag>x</rdf:Bag></dc:subjects><dc:subject><rdf:Bags>y</rdf:Bags></dc:subject>",
        "",
    };
    for (const char* text : texts) {
        const auto expected = byPattern("dc:subject", text);
        const auto actual = SidecarKeywords::bagRange("dc:subject", text);
        // bagRange must agree with the patterns on whether anything is found, on the element range
        // and on the content range, including a missing content.
        ASSERT_EQ(actual.has_value(), expected.has_value()) << text;
        if (!expected) continue;
        EXPECT_EQ(actual->element, expected->element) << text;
        EXPECT_EQ(actual->content, expected->content) << text;
    }
}

TEST(SidecarKeywords, RemoveItemTakesTheFirstEqualOnly) {
    std::string text = withKeywords({}, {"a", "B", "b", "b"});
    // Only the first item equal to "b" is removed. Matching is case-sensitive, so "B" stays and
    // one of the two trailing "b" items survives.
    SidecarKeywords::removeItem("b", "dc:subject", text);
    EXPECT_EQ(SidecarKeywords::bagItems("dc:subject", text), (Items{"a", "B", "b"}));
    // An item that is not in the bag leaves the bag unchanged.
    SidecarKeywords::removeItem("missing", "dc:subject", text);
    EXPECT_EQ(SidecarKeywords::bagItems("dc:subject", text), (Items{"a", "B", "b"}));
    // leaf is the text after the last '|'. It is the whole string when there is no '|', and empty
    // when the keyword ends with '|'.
    EXPECT_EQ(SidecarKeywords::leaf("Corvane|HDR|HDR-0001"), "HDR-0001");
    EXPECT_EQ(SidecarKeywords::leaf("plain"), "plain");
    EXPECT_EQ(SidecarKeywords::leaf("a|"), "");
}

// A keyword list with no bag in it (a damaged sidecar) takes no keyword, and then its last level is
// not added alone: the sidecar reads the same after one write as after two.
TEST(SidecarKeywords, AListWithoutABagTakesNeitherTheKeywordNorItsLastLevel) {
    std::string text = withKeywords({}, {"Rome"});
    // A hierarchical element holding plain text and no bag is put inside the description, before
    // the flat bag.
    text.insert(text.find("   <dc:subject>"), "   <lr:hierarchicalSubject>Trip</lr:hierarchicalSubject>\n");
    const std::string once = applied(hdr, text);
    EXPECT_EQ(SidecarKeywords::bagItems("dc:subject", once), (Items{"Rome"}));
    EXPECT_NE(once.find("<lr:hierarchicalSubject>Trip</lr:hierarchicalSubject>"), std::string::npos);
    EXPECT_EQ(applied(hdr, once), once);
    std::string unchanged = text;
    // addItem reports the refusal by returning false and leaves the text untouched.
    EXPECT_FALSE(SidecarKeywords::addItem(hdr, "lr:hierarchicalSubject", unchanged));
    EXPECT_EQ(unchanged, text);

    // A list that runs past the description's end is left alone, the sidecar as it was.
    std::string past = withKeywords({}, {"Rome"});
    // The hierarchical start tag stands inside the description, but its bag and end tag are placed
    // after the description's end tag.
    past.insert(past.find("   <dc:subject>"), "   <lr:hierarchicalSubject>\n");
    past.insert(past.find("</rdf:Description>") + std::string_view("</rdf:Description>").size(),
                "<rdf:Bag><rdf:li>Trip</rdf:li></rdf:Bag></lr:hierarchicalSubject>");
    // Nothing is written at all, the date included.
    EXPECT_EQ(applied(hdr, past), past);
}

// Catalogues and exiftool write one description per namespace: the keyword lists are written in
// whichever description holds them, in place, and taken out there again.
TEST(SidecarKeywords, ListsAreWrittenInTheDescriptionThatHoldsThem) {
    // The first description is self-closing and holds only a rating. The second holds both lists,
    // one laid out over several lines and one on a single line.
    const std::string first = "<rdf:RDF>\n <rdf:Description rdf:about=\"\" xmlns:xmp=\"x\"\n  xmp:Rating=\"2\"/>\n";
    const std::string second = " <rdf:Description rdf:about=\"\" xmlns:dc=\"d\" xmlns:lr=\"l\">\n"
                               "  <dc:subject>\n   <rdf:Bag>\n    <rdf:li>Venezia</rdf:li>\n   </rdf:Bag>\n  </dc:subject>\n"
                               "  <lr:hierarchicalSubject><rdf:Bag><rdf:li>Places|Venezia</rdf:li></rdf:Bag></lr:hierarchicalSubject>\n"
                               " </rdf:Description>\n</rdf:RDF>\n";
    const std::string text = first + second;
    std::string blocked;
    // blocked stays empty when every list can be written.
    const auto once = SidecarKeywords::apply(hdr, mayFirst(), text, &blocked);
    ASSERT_TRUE(once);
    EXPECT_EQ(blocked, "");
    EXPECT_EQ(SidecarKeywords::bagItems("dc:subject", *once), (Items{"Venezia", "HDR-0001"}));
    EXPECT_EQ(SidecarKeywords::bagItems("lr:hierarchicalSubject", *once), (Items{"Places|Venezia", hdr}));
    // In the multi-line bag the new item copies the existing item's indentation. In the one-line
    // bag it is appended inline.
    EXPECT_NE(once->find("    <rdf:li>HDR-0001</rdf:li>\n   </rdf:Bag>\n  </dc:subject>"), std::string::npos);
    EXPECT_NE(once->find("<rdf:li>" + hdr + "</rdf:li></rdf:Bag></lr:hierarchicalSubject>\n </rdf:Description>"),
              std::string::npos);
    EXPECT_EQ(applied(hdr, *once), *once);
    // Taken out again, the sidecar is the catalogue's but for the date.
    const std::string removed = applied(std::nullopt, *once);
    // Only the second description is compared, because the first gains the new date.
    EXPECT_EQ(removed.substr(removed.find(" <rdf:Description rdf:about=\"\" xmlns:dc")), second);
}

// A keyword list that can't be written where it stands leaves the whole sidecar as it was, and
// says which list: the writer then reports the sidecar, and nothing claims the keyword is there.
TEST(SidecarKeywords, AListThatCantBeWrittenWhereItStandsIsNamedAndLeftAlone) {
    const std::string open = "<rdf:RDF>\n <rdf:Description rdf:about=\"\" xmlns:xmp=\"x\" xmlns:dc=\"d\" xmlns:lr=\"l\">\n";
    const std::string close = " </rdf:Description>\n</rdf:RDF>\n";
    const std::string flat = "  <dc:subject><rdf:Bag><rdf:li>Rome</rdf:li></rdf:Bag></dc:subject>\n";
    const std::string ours = "<rdf:Bag><rdf:li>Trip</rdf:li><rdf:li>" + pano + "</rdf:li></rdf:Bag>";
    const struct {
        const char* name;
        std::string text;
        const char* blocked;
        bool removal;  // the list holds our keyword, so taking it away is refused as well
    } rows[] = {
        {"runs past its description's end", open + flat + "  <lr:hierarchicalSubject>\n" + close +
             ours + "</lr:hierarchicalSubject>\n", "lr:hierarchicalSubject", true},
        {"stands before every description",
         "<lr:hierarchicalSubject>" + ours + "</lr:hierarchicalSubject>\n" + open + flat + close,
         "lr:hierarchicalSubject", true},
        {"stands in a nested resource",
         open + "  <mwg:Region><rdf:Description><dc:subject><rdf:Bag><rdf:li>Face</rdf:li></rdf:Bag></dc:subject>"
                "</rdf:Description></mwg:Region>\n" + flat + close,
         "dc:subject", false},
        {"holds no bag", open + flat + "  <lr:hierarchicalSubject>Trip</lr:hierarchicalSubject>\n" + close,
         "lr:hierarchicalSubject", false},
        {"holds an ordered list", open + "  <dc:subject><rdf:Seq><rdf:li>Rome</rdf:li></rdf:Seq></dc:subject>\n" + close,
         "dc:subject", false},
    };
    for (const auto& row : rows) {
        std::string blocked;
        // Adding returns the input unchanged, and blocked names the list that stopped it.
        EXPECT_EQ(SidecarKeywords::apply(hdr, mayFirst(), row.text, &blocked), row.text) << row.name;
        EXPECT_EQ(blocked, row.blocked) << row.name;
        blocked.clear();
        // Removal is refused only where the list holds pano, that is in the first two rows.
        // Elsewhere there is nothing of ours to take away, so no list is named.
        EXPECT_EQ(SidecarKeywords::apply(std::nullopt, mayFirst(), row.text, &blocked), row.text) << row.name;
        EXPECT_EQ(blocked, row.removal ? row.blocked : "") << row.name;
    }
}

// Keyword bags inside comments are neither read nor edited; the comments stay byte for byte.
TEST(SidecarKeywords, CommentedBagsAreLeftAlone) {
    // The commented bags hold a keyword of ours, HDR-0009, so reading them would make current
    // return it.
    const std::string comment =
        "   <!-- <lr:hierarchicalSubject><rdf:Bag><rdf:li>Corvane|HDR|HDR-0009</rdf:li></rdf:Bag></lr:hierarchicalSubject>\n"
        "        <dc:subject><rdf:Bag><rdf:li>HDR-0009</rdf:li></rdf:Bag></dc:subject> -->\n";
    std::string text = withKeywords({"Trip|Rome"}, {"Rome"});
    text.insert(text.find("   <dc:subject>"), comment);
    EXPECT_EQ(SidecarKeywords::current(text), std::nullopt);
    EXPECT_EQ(SidecarKeywords::bagItems("dc:subject", text), (Items{"Rome"}));

    const std::string result = applied(hdr, text);
    // The comment survives the add byte for byte, and the new items go into the real bags only.
    EXPECT_NE(result.find(comment), std::string::npos);
    EXPECT_EQ(SidecarKeywords::bagItems("lr:hierarchicalSubject", result), (Items{"Trip|Rome", hdr}));
    EXPECT_EQ(SidecarKeywords::bagItems("dc:subject", result), (Items{"Rome", "HDR-0001"}));
    const std::string removed = applied(std::nullopt, result);
    EXPECT_NE(removed.find(comment), std::string::npos);
    EXPECT_EQ(SidecarKeywords::bagItems("dc:subject", removed), (Items{"Rome"}));
}

// Bags added to a CRLF sidecar take CRLF line ends; removing them leaves the text as it was.
TEST(SidecarKeywords, CrlfSidecarsKeepTheirLineEnds) {
    const auto crlf = [](std::string_view text) {
        std::string out;
        // Every '\n' becomes "\r\n", including the ones inside the template.
        for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    };
    const auto onlyCrlf = [](const std::string& text) {
        // A '\n' at position 0 has no preceding '\r'; the at == 0 test also keeps text[at - 1]
        // from reading before the start.
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
            if (at == 0 || text[at - 1] != '\r') return false;
        return true;
    };
    const std::string text = crlf(withKeywords({"Trip|Rome"}, {"Rome"}));
    const std::string added = applied(hdr, text);
    EXPECT_TRUE(onlyCrlf(added)) << added;
    EXPECT_EQ(SidecarKeywords::bagItems("dc:subject", added), (Items{"Rome", "HDR-0001"}));
    // The removal uses withKeywords' own date in a UTC zone. The expectation requires the
    // rewritten MetadataDate to equal the original one, so that the whole text compares equal to
    // the CRLF input.
    const platform::TimePoint date = *platform::Iso8601::parse("2020-01-01T00:00:00Z");
    ScopedTimeZone zone("UTC0");
    EXPECT_EQ(applied(std::nullopt, added, date), text);

    // A self-closing description opens up, and new bags are made, with CRLF too.
    const std::string bare = applied(hdr, crlf(SidecarPatch::packetTemplate));
    EXPECT_TRUE(onlyCrlf(bare)) << bare;
    // Removing from the opened template leaves no bag behind.
    EXPECT_EQ(applied(std::nullopt, bare).find("rdf:Bag"), std::string::npos);
}
