// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/XmpToolkit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace corvane::platform;

namespace {

const std::string xmpNs = "http://ns.adobe.com/xap/1.0/";
const std::string dcNs = "http://purl.org/dc/elements/1.1/";

std::string withDescription(const std::string& attributes, const std::string& content = {}) {
    return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description rdf:about=\"\" xmlns:dc=\"" + dcNs + "\"" + attributes + ">" + content +
           "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

using Values = std::vector<std::vector<std::string>>;

const std::vector<XmpToolkit::PropertyName> allNames = {{xmpNs, "Rating"}, {xmpNs, "Label"}, {dcNs, "subject"}, {dcNs, "title"}};

Values readAll(const std::string& text) {
    const auto found = XmpToolkit::read(text, allNames);
    EXPECT_TRUE(found) << text;
    return found.value_or(Values{});
}

}  // namespace

// Properties are named by namespace, whatever prefix the packet binds; values come decoded, lists
// as their items; what is no simple value or array of them reads as absent.
TEST(XmpToolkit, ReadsPropertiesByNamespaceInEveryForm) {
    const std::string subject = "<dc:subject><rdf:Bag><rdf:li>a &amp; b</rdf:li><rdf:li>c</rdf:li></rdf:Bag></dc:subject>";
    const std::string title = "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">T</rdf:li></rdf:Alt></dc:title>";
    EXPECT_EQ(readAll(withDescription(" xmlns:xap='" + xmpNs + "' xap:Rating='3'", "<xap:Label>R&#39;s</xap:Label>" + subject + title)),
              (Values{{"3"}, {"R's"}, {"a & b", "c"}, {}}));
    EXPECT_EQ(readAll(withDescription(" xmlns:xmp=\"" + xmpNs + "\"", "<xmp:Rating/>")), (Values{{""}, {}, {}, {}}));
    // exiv2 takes a packet that binds the prefix to another namespace as binding it for good; the
    // packets read after it are still read by the namespace they bind.
    (void)readAll(withDescription(" xmlns:xmp=\"http://example.com/other/\" xmp:Rating=\"1\""));
    EXPECT_EQ(readAll(withDescription(" xmlns:xmp=\"" + xmpNs + "\" xmp:Rating=\"4\"")), (Values{{"4"}, {}, {}, {}}));
}

// Well-formed XML that is no valid XMP is refused whole.
TEST(XmpToolkit, RefusesWhatIsNoValidXmp) {
    const std::pair<const char*, std::string> rows[] = {
        {"a property twice", withDescription(" xmlns:xmp=\"" + xmpNs + "\" xmp:Rating=\"4\"", "<xmp:Rating>2</xmp:Rating>")},
        {"an undeclared prefix", withDescription(" xmp:Rating=\"4\"")},
        {"cut short", withDescription(" xmlns:xmp=\"" + xmpNs + "\" xmp:Rating=\"4\"").substr(0, 150)},
        {"empty", ""},
    };
    for (const auto& [name, text] : rows)
        EXPECT_EQ(XmpToolkit::read(text, {{xmpNs, "Rating"}}), std::nullopt) << name;
}

// Several threads read as one does, also while one of the packets binds the XMP namespace to a
// second prefix, as older Adobe software wrote it: exiv2 rebinds its namespace registry while it
// decodes such a packet, and a decode beside it on another thread would read wrong now and then.
TEST(XmpToolkit, ThreadsReadEveryPacketAsOneThreadDoes) {
    const std::string packets[] = {
        withDescription(" xmlns:xmp=\"" + xmpNs + "\" xmp:Rating=\"3\" xmp:Label=\"Red\""),
        withDescription("", "<dc:subject><rdf:Bag><rdf:li>Rome</rdf:li><rdf:li>Trip</rdf:li></rdf:Bag></dc:subject>"),
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\""
        " xmlns:xmp=\"" + xmpNs + "\"><rdf:Description rdf:about=\"\" xmlns:xap=\"" + xmpNs +
            "\" xap:Rating=\"2\"/></rdf:RDF></x:xmpmeta>",
    };
    std::vector<Values> alone;
    for (const std::string& packet : packets) alone.push_back(readAll(packet));
    ASSERT_EQ(alone[2], (Values{{"2"}, {}, {}, {}}));

    constexpr int threads = 4, reads = 6000;
    std::atomic<int> differing = 0;
    std::atomic<bool> go = false;
    std::vector<std::string> firstDifference(threads);
    std::vector<std::thread> readers;
    for (int t = 0; t < threads; ++t)
        readers.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < reads; ++i) {
                const std::size_t which = static_cast<std::size_t>(i + t) % std::size(packets);
                const auto found = XmpToolkit::read(packets[which], allNames);
                if (found == alone[which]) continue;
                ++differing;
                if (std::string& first = firstDifference[static_cast<std::size_t>(t)]; first.empty())
                    first = "packet " + std::to_string(which) + (found ? " read otherwise" : " refused");
            }
        });
    go = true;
    for (std::thread& reader : readers) reader.join();
    std::string differences;
    for (const std::string& first : firstDifference) differences += first.empty() ? "" : first + "; ";
    EXPECT_EQ(differing, 0) << "of " << threads * reads << " reads: " << differences;
}
