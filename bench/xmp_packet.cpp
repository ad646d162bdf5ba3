// SPDX-License-Identifier: LicenseRef-Proprietary
// Reads the aux properties of one large photo packet, as a raw converter writes it into a DNG
// (about 50 KB: its develop settings, tone curves, a look and a long history), on one thread: what
// the metadata layer adds for each such photo it reads.
//   xmp_packet
#include "platform/XmpPacket.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

using namespace corvane;

namespace {

// Builds a packet of at least 50 KiB shaped like one a raw converter writes, so that the timed
// reader works on realistic size and nesting; the nine aux attributes in the description are what
// main checks for.
std::string rawConverterPacket() {
    std::string description =
        "<rdf:Description rdf:about=\"\"\n"
        "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
        "    xmlns:aux=\"http://ns.adobe.com/exif/1.0/aux/\"\n"
        "    xmlns:exif=\"http://ns.adobe.com/exif/1.0/\"\n"
        "    xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\"\n"
        "    xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
        "    xmlns:xmpMM=\"http://ns.adobe.com/xap/1.0/mm/\"\n"
        "    xmlns:stEvt=\"http://ns.adobe.com/xap/1.0/sType/ResourceEvent#\"\n"
        "    xmlns:crs=\"http://ns.adobe.com/camera-raw-settings/1.0/\"\n"
        "   xmp:ModifyDate=\"2024-05-04T09:12:31+02:00\"\n"
        "   xmp:CreateDate=\"2024-05-04T09:12:31.42+02:00\"\n"
        "   xmp:CreatorTool=\"Raw converter 16.1\"\n"
        "   xmp:Rating=\"3\"\n"
        "   aux:SerialNumber=\"082023000439\"\n"
        "   aux:LensInfo=\"35/1 35/1 9/5 9/5\"\n"
        "   aux:Lens=\"RF35mm F1.8 MACRO IS STM\"\n"
        "   aux:LensID=\"61182\"\n"
        "   aux:LensSerialNumber=\"0000000000\"\n"
        "   aux:ImageNumber=\"0\"\n"
        "   aux:ApproximateFocusDistance=\"39/100\"\n"
        "   aux:FlashCompensation=\"0/1\"\n"
        "   aux:Firmware=\"1.4.0\"\n";
    // Adds 160 develop-setting attributes to make the opening tag long, with values i * 7 % 100
    // kept under 100 (for i = 15, 105 % 100 gives 5).
    for (int i = 0; i < 160; ++i) description += "   crs:Setting" + std::to_string(i) + "=\"" + std::to_string(i * 7 % 100) + "\"\n";
    description += "   >\n";
    for (const char* curve : {"ToneCurvePV2012", "ToneCurvePV2012Red", "ToneCurvePV2012Green", "ToneCurvePV2012Blue"}) {
        description += std::string("   <crs:") + curve + ">\n    <rdf:Seq>\n";
        // Eight points per curve, 0 to 224 in steps of 32; the next step, 256, passes 255 and ends
        // the loop.
        for (int point = 0; point <= 255; point += 32) description += "     <rdf:li>" + std::to_string(point) + ", " + std::to_string(point) + "</rdf:li>\n";
        description += "    </rdf:Seq>\n   </crs:" + std::string(curve) + ">\n";
    }
    // Leaves the history sequence open, so that finish can insert the events and then close the
    // Seq, History, Description and outer elements in order.
    description += "   <crs:Look>\n    <rdf:Description crs:Name=\"Adobe Color\" crs:Amount=\"1\">\n     <crs:Parameters>\n"
                   "      <rdf:Description crs:Version=\"16.1\" crs:ProcessVersion=\"11.0\" crs:ConvertToGrayscale=\"False\"/>\n"
                   "     </crs:Parameters>\n    </rdf:Description>\n   </crs:Look>\n   <xmpMM:History>\n    <rdf:Seq>\n";
    std::string packet;
    // Wraps the description and a given history into a whole packet, with 2048 spaces of padding
    // before the end marker, as writers leave room to grow in place.
    const auto finish = [&](const std::string& history) {
        return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
               " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n  " +
               description + history + "    </rdf:Seq>\n   </xmpMM:History>\n  </rdf:Description>\n </rdf:RDF>\n</x:xmpmeta>\n" +
               std::string(2048, ' ') + "\n<?xpacket end=\"w\"?>";
    };
    std::string history;
    // Rebuilds the packet before each test and adds one history event at a time until the packet
    // reaches 51,200 bytes, so the returned packet is the first one that large. The minutes, 10 +
    // event % 50, stay between 10 and 59.
    for (int event = 0; (packet = finish(history)).size() < 50 * 1024; ++event)
        history += "     <rdf:li stEvt:action=\"saved\" stEvt:instanceID=\"xmp.iid:5c1f0a7e-" + std::to_string(1000 + event) +
                   "-4d3b-9f1e-2a6c8b0d4e11\" stEvt:when=\"2024-05-04T10:" + std::to_string(10 + event % 50) +
                   ":00+02:00\" stEvt:softwareAgent=\"Raw converter 16.1\" stEvt:changed=\"/metadata\"/>\n";
    return packet;
}

}  // namespace

int main() {
    const std::string packet = rawConverterPacket();
    const auto found = platform::XmpPacket::auxProperties(packet);
    // Times nothing unless the reader finds exactly the nine aux attributes written into the
    // packet; exit code 2 marks that failure.
    if (found.size() != 9) {
        std::fprintf(stderr, "xmp_packet: read %zu aux properties, not 9\n", found.size());
        return 2;
    }
    // The best of several runs of many reads: the least disturbed by the rest of the machine.
    constexpr int runs = 7, reads = 2000;
    // Starts above any real time, so the first run's figure always replaces it.
    double best = 1e300;
    // Adds up every read's property count and prints it, so the result of each read is used. A
    // correct reader gives 7 × 2000 × 9 = 126,000.
    std::size_t sink = 0;
    for (int run = 0; run < runs; ++run) {
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < reads; ++i) sink += platform::XmpPacket::auxProperties(packet).size();
        // A run's time divided by its 2000 reads gives seconds per read; only the lowest run of
        // the seven is kept.
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / reads);
    }
    std::printf("packet: %zu bytes, %zu aux properties (%zu read in all)\n", packet.size(), found.size(), sink);
    std::printf("aux properties of one packet, one thread: %.1f us\n", best * 1e6);
    std::printf("result xmp_packet_aux_read %.1f us\n", best * 1e6);
    return 0;
}
