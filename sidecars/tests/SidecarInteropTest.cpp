// SPDX-License-Identifier: LicenseRef-Proprietary
// Sidecars written here must read back in a real peer, exiftool, exactly as written; sidecars that
// catalogues wrote must keep every other byte and every property exiftool read in them.
#include "sidecars/SidecarKeywords.h"
#include "sidecars/SidecarMarks.h"
#include "sidecars/SidecarWriter.h"

#include "platform/Files.h"
#include "platform/ManualDispatcher.h"
#include "sidecars/tests/SidecarTestSupport.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

using namespace corvane;
using corvane::testing::TempDir;
using Json = nlohmann::json;

namespace {

bool haveExiftool() {
    // The function-local static runs "exiftool -ver" only once per process and keeps the answer
    // for every later test.
    static const bool found = corvane::testing::runAndCapture({"exiftool", "-ver"}).has_value();
    return found;
}

// GTEST_SKIP returns from the enclosing test, so the macro must be used directly in a test body,
// not in a helper.
#define REQUIRE_EXIFTOOL() \
    if (!haveExiftool()) GTEST_SKIP() << "exiftool is not installed (package libimage-exiftool-perl)"

// Every tag exiftool reads in the file, by group and name, values as numbers where it can.
Json exiftool(const std::string& path) {
    // -j asks for JSON, -G1 prefixes each tag with its group (as in "XMP-xmp:Rating"), and -n
    // gives raw numbers instead of printed text.
    const auto output = corvane::testing::runAndCapture({"exiftool", "-j", "-G1", "-n", path});
    // A failed run, or output that does not parse, gives an empty object, so every later lookup
    // falls back to its default and fails the comparison rather than throwing.
    if (!output) return Json::object();
    const Json parsed = Json::parse(*output, nullptr, false);
    // exiftool answers with an array holding one object per file; here only one file was given.
    return parsed.is_array() && !parsed.empty() ? parsed[0] : Json::object();
}

// A one-item list is a plain value in exiftool's JSON.
std::vector<std::string> list(const Json& tags, const char* key) {
    // A missing tag reads as an empty list, which is how "no keyword" is checked.
    if (!tags.contains(key)) return {};
    const Json& value = tags[key];
    if (value.is_array()) return value.get<std::vector<std::string>>();
    // A non-string value is kept as its JSON text; for example, a number 5 becomes "5".
    return {value.is_string() ? value.get<std::string>() : value.dump()};
}

// exiftool writes XMP dates as "2024:05:01 10:00:00+02:00".
std::string exiftoolDate(std::string iso) {
    // In an ISO text shaped YYYY-MM-DDThh:mm:ss±hh:mm, positions 4 and 7 (the hyphens) become
    // colons and position 10 (the T) becomes a space. The offset is left as it is.
    iso[4] = ':';
    iso[7] = ':';
    iso[10] = ' ';
    return iso;
}

class Interop : public ::testing::Test {
protected:
    void SetUp() override {
        // A zero delay makes a flush write at once. The writer is declared after main, so it is
        // destroyed before main.
        writer = std::make_unique<SidecarWriter>(LabelProfile::lightroomEnglish, std::chrono::milliseconds(0), main);
    }

    void write(const std::string& photo, const std::optional<Marks>& marks,
               const std::optional<std::optional<std::string>>& keyword, LabelProfile profile) {
        // The profile is set before queueing, so this flush writes labels in the step's
        // vocabulary.
        writer->setProfile(profile);
        if (marks) writer->queueMarks(photo, *marks);
        // The inner value is passed as it is: an empty inner asks the writer to remove our
        // keyword, while an empty outer leaves keywords alone.
        if (keyword) writer->queueKeyword(photo, *keyword);
        bool done = false;
        writer->flush([&] { done = true; });
        // The flush callback runs only when main is pumped; runUntil pumps until it has run, and
        // the ASSERT fails if runUntil gives up. Since write returns void, an ASSERT here returns
        // only from write, and the test goes on.
        ASSERT_TRUE(main.runUntil([&] { return done; }));
        // Any failure stops this write's checks; the first failure's message is shown.
        ASSERT_TRUE(writer->failures().empty()) << writer->failures().front().message;
    }

    // What exiftool must read for marks written by the application (a rating only once there is one).
    static void expectMarks(const Json& tags, const Marks& marks, LabelProfile profile, bool hadRating,
                            const std::string& where) {
        // A rating is expected once stars are above 0 or the sidecar had held one; for example, 0
        // stars after 3 expects Rating 0. The default -9 fails whenever Rating is missing.
        if (marks.stars > 0 || hadRating) EXPECT_EQ(tags.value("XMP-xmp:Rating", -9), marks.stars) << where;
        else EXPECT_FALSE(tags.contains("XMP-xmp:Rating")) << where;
        if (marks.color) {
            // xmp:Label holds the profile's name, while photoshop:LabelColor holds the raw colour
            // name whatever the profile.
            EXPECT_EQ(tags.value("XMP-xmp:Label", ""), LabelProfiles::labelName(*marks.color, profile)) << where;
            EXPECT_EQ(tags.value("XMP-photoshop:LabelColor", ""), toRaw(*marks.color)) << where;
        } else {
            EXPECT_FALSE(tags.contains("XMP-xmp:Label")) << where;
            EXPECT_FALSE(tags.contains("XMP-photoshop:LabelColor")) << where;
        }
        // When flagged, Pick holds the flag's raw value and Good is true for a pick, false for a
        // reject. With no flag, Good must be absent; Pick is not checked then.
        if (marks.flag != Flag::none) {
            EXPECT_EQ(tags.value("XMP-xmpDM:Pick", -9), toRaw(marks.flag)) << where;
            EXPECT_EQ(tags.value("XMP-xmpDM:Good", Json()), Json(marks.flag == Flag::pick)) << where;
        } else {
            EXPECT_FALSE(tags.contains("XMP-xmpDM:Good")) << where;
        }
    }

    TempDir dir;
    platform::ManualDispatcher main;
    std::unique_ptr<SidecarWriter> writer;
};

}  // namespace

TEST_F(Interop, CreatedAndPatchedSidecarsReadBackInExiftool) {
    REQUIRE_EXIFTOOL();
    struct Step {
        Marks marks;
        LabelProfile profile;
        std::optional<std::string> keyword;
    };
    // Each row is one photo; its steps run in order on the same sidecar: created, then patched.
    const std::vector<std::vector<Step>> photos = {
        {{Marks(3, LabelColor::red, Flag::pick), LabelProfile::lightroomItalian, "Corvane|HDR|HDR-0001"},
         {Marks(0, LabelColor::purple, Flag::reject), LabelProfile::lightroomEnglish, "Corvane|Pano|PANO-0002"},
         {Marks(), LabelProfile::lightroomItalian, std::nullopt}},
        {{Marks(5, std::nullopt, Flag::none), LabelProfile::lightroomEnglish, std::nullopt},
         {Marks(1, LabelColor::yellow, Flag::none), LabelProfile::lightroomItalian, "Corvane|HDR|HDR-0003"},
         {Marks(2, LabelColor::green, Flag::pick), LabelProfile::lightroomEnglish, "Corvane|HDR|HDR-0003"}},
        {{Marks(0, LabelColor::blue, Flag::reject), LabelProfile::lightroomItalian, std::nullopt},
         {Marks(4, LabelColor::blue, Flag::none), LabelProfile::lightroomEnglish, std::nullopt}},
    };
    // Each photo gets its own raw file, IMG_p.CR2, with its sidecar IMG_p.xmp beside it.
    for (std::size_t p = 0; p < photos.size(); ++p) {
        const std::string name = "IMG_" + std::to_string(p);
        const std::string photo = dir.write(name + ".CR2", "raw");
        const std::string sidecar = dir.path() + "/" + name + ".xmp";
        // Tracks, across this photo's steps, whether any step has written stars, and so whether a
        // zero rating must now appear.
        bool hadRating = false;
        for (std::size_t s = 0; s < photos[p].size(); ++s) {
            const Step& step = photos[p][s];
            // A step's std::optional<std::string> becomes an engaged outer optional, so every step
            // asks for a keyword: its own, or none. The first step creates the sidecar and later
            // steps patch it.
            write(photo, step.marks, step.keyword, step.profile);
            const std::string where = name + " step " + std::to_string(s);
            const std::string text = platform::Files::readAll(sidecar).value_or("");
            const Json tags = exiftool(sidecar);
            // The ASSERT stops the test when exiftool read no toolkit name, as happens when it
            // could not read the file at all.
            ASSERT_EQ(tags.value("XMP-x:XMPToolkit", ""), "Corvane Tessora") << where;
            expectMarks(tags, step.marks, step.profile, hadRating, where);
            // hadRating is updated only after expectMarks, so each check sees the state left by
            // earlier steps.
            hadRating = hadRating || step.marks.stars > 0;
            // The date is taken from our own text and reshaped; a missing property gives "?",
            // which can never match.
            EXPECT_EQ(tags.value("XMP-xmp:MetadataDate", ""),
                      exiftoolDate(SidecarMarks::property("xmp:MetadataDate", text).value_or("?")))
                << where;
            const std::vector<std::string> flat = list(tags, "XMP-dc:Subject");
            const std::vector<std::string> hierarchical = list(tags, "XMP-lr:HierarchicalSubject");
            // Our keyword must be the only item: whole in the hierarchical list and as its leaf in
            // the flat list.
            if (step.keyword) {
                EXPECT_EQ(hierarchical, std::vector<std::string>{*step.keyword}) << where;
                EXPECT_EQ(flat, std::vector<std::string>{std::string(SidecarKeywords::leaf(*step.keyword))}) << where;
            } else {
                EXPECT_TRUE(hierarchical.empty() && flat.empty()) << where;
            }
            // What exiftool reads is what the reader reads.
            EXPECT_EQ(SidecarMarks::read(text), step.marks) << where;
        }
    }
}

// The sidecars that catalogues wrote, with the marks the reader must find in them.
struct CatalogueSidecar {
    // A path under the samples folder.
    const char* sample;
    // nullopt means the reader must find no marks at all, as opposed to Marks() with nothing set.
    std::optional<Marks> marks;
    // The raw xmp:Label text, including labels that name no colour.
    std::optional<std::string> label;
};

// Shared by the reading test and the patching test below.
const CatalogueSidecar catalogueSidecars[] = {
    {"xmp/bridge/bridge-2.xmp", Marks(4, std::nullopt, Flag::none), "Review"},  // elements, a label of no colour
    {"xmp/darktable/aurora.jpg.xmp", Marks(1, std::nullopt, Flag::none), std::nullopt},  // attributes
    {"xmp/digikam/aurora.jpg.xmp", Marks(), "NoColor"},
    {"xmp/digikam/digikam-example.xmp", std::nullopt, std::nullopt},
    {"xmp/lightroom/IMG_5910.xmp", Marks(3, std::nullopt, Flag::none), std::nullopt},  // one-line start tag
    {"xmp/lightroom/ladybug.xmp", Marks(1, std::nullopt, Flag::none), std::nullopt},  // single quotes, many descriptions
};

TEST(CatalogueSidecars, ReadTheMarksCataloguesWrote) {
    CORVANE_REQUIRE_SAMPLES();
    for (const CatalogueSidecar& entry : catalogueSidecars) {
        const auto bytes = platform::Files::readAll(corvane::testing::sample(entry.sample));
        ASSERT_TRUE(bytes) << entry.sample;
        EXPECT_EQ(SidecarMarks::read(*bytes), entry.marks) << entry.sample;
        // The raw label is checked separately, since a colourless label such as "Review" leaves no
        // trace in the marks.
        EXPECT_EQ(SidecarMarks::label(*bytes), entry.label) << entry.sample;
    }
}

TEST_F(Interop, PatchingCatalogueSidecarsChangesOnlyMarksAndKeywords) {
    CORVANE_REQUIRE_SAMPLES();
    REQUIRE_EXIFTOOL();
    // Tags the marks and keywords may change, and those of the file itself.
    const std::set<std::string> edited = {"XMP-xmp:Rating", "XMP-xmp:Label", "XMP-photoshop:LabelColor",
                                          "XMP-xmpDM:Pick", "XMP-xmpDM:Good", "XMP-xmp:MetadataDate",
                                          "XMP-dc:Subject", "XMP-lr:HierarchicalSubject", "SourceFile"};
    struct Step {
        Marks marks;
        LabelProfile profile;
        std::optional<std::optional<std::string>> keyword;
    };
    // The steps run in order on every copy. The first asks nothing of keywords, the middle two set
    // different keywords, and the last asks for none.
    const Step steps[] = {
        {Marks(5, LabelColor::purple, Flag::pick), LabelProfile::lightroomItalian, std::nullopt},
        {Marks(2, LabelColor::red, Flag::reject), LabelProfile::lightroomEnglish, std::optional<std::string>("Corvane|HDR|HDR-0001")},
        {Marks(0, std::nullopt, Flag::none), LabelProfile::lightroomEnglish, std::optional<std::string>("Corvane|Pano|PANO-0002")},
        {Marks(1, LabelColor::green, Flag::none), LabelProfile::lightroomItalian, std::optional<std::string>()},
    };

    struct Copy {
        const CatalogueSidecar* entry;
        std::string photo;
        std::string sidecar;
        std::string original;
        Json before;
        bool hadRating = false;
    };
    std::vector<Copy> copies;
    std::vector<std::string> arguments = {"exiftool", "-j", "-G1", "-n"};
    for (const CatalogueSidecar& entry : catalogueSidecars) {
        // Copies are named S0, S1 and so on, taking copies.size() before the push as the index.
        const std::string name = std::string(1, 'S').append(std::to_string(copies.size()));
        Copy copy{&entry, dir.write(name + ".NEF", "raw"), dir.file(name + ".xmp"), "", Json(), false};
        // value() throws when a sample cannot be read, ending the test.
        copy.original = platform::Files::readAll(corvane::testing::sample(entry.sample)).value();
        dir.write(name + ".xmp", copy.original);
        // Every sidecar is added in copy order, so the i-th answer of readAll belongs to
        // copies[i].
        arguments.push_back(copy.sidecar);
        copies.push_back(std::move(copy));
    }
    // One exiftool run reads every copy: its answers come in the order of the files given.
    auto readAll = [&] {
        const Json all = Json::parse(corvane::testing::runAndCapture(arguments).value_or("[]"), nullptr, false);
        EXPECT_TRUE(all.is_array() && all.size() == copies.size());
        // On a wrong answer, the failure is recorded and a list of empty objects comes back, so
        // indexing by copy still works and every check fails with its defaults.
        return all.is_array() && all.size() == copies.size() ? all : Json(std::vector<Json>(copies.size(), Json::object()));
    };
    const Json before = readAll();
    for (std::size_t i = 0; i < copies.size(); ++i) {
        copies[i].before = before[i];
        // The catalogue's own rating counts as an earlier one, so zero stars must then be written
        // as 0.
        copies[i].hadRating = before[i].contains("XMP-xmp:Rating");
    }

    for (std::size_t s = 0; s < std::size(steps); ++s) {
        const Step& step = steps[s];
        // Every copy is written before one exiftool run reads them all.
        for (const Copy& copy : copies) write(copy.photo, step.marks, step.keyword, step.profile);
        const Json after = readAll();
        for (std::size_t i = 0; i < copies.size(); ++i) {
            Copy& copy = copies[i];
            const std::string where = std::string(copy.entry->sample) + " step " + std::to_string(s);
            const std::string text = platform::Files::readAll(copy.sidecar).value();

            // Every other property reads as before.
            for (const auto& [key, value] : copy.before.items()) {
                // Groups outside the XMP, such as the file system's data and exiftool's own,
                // change with every write or run and are skipped.
                if (edited.contains(key) || key.starts_with("System:") || key.starts_with("File:") ||
                    key.starts_with("ExifTool:"))
                    continue;
                // A tag that vanished reads as null and fails against its old value.
                EXPECT_EQ(after[i].value(key, Json()), value) << where << " " << key;
            }
            expectMarks(after[i], step.marks, step.profile, copy.hadRating, where);
            copy.hadRating = copy.hadRating || step.marks.stars > 0;
            EXPECT_EQ(after[i].value("XMP-xmp:MetadataDate", ""),
                      exiftoolDate(SidecarMarks::property("xmp:MetadataDate", text).value_or("?")))
                << where;

            // Other keywords stay, in their order; ours is the only one added.
            std::vector<std::string> flat = list(copy.before, "XMP-dc:Subject");
            std::vector<std::string> hierarchical = list(copy.before, "XMP-lr:HierarchicalSubject");
            // The expected lists are the catalogue's items in their old order, plus our keyword
            // only when the text now holds one.
            if (const auto keyword = SidecarKeywords::current(text)) {
                hierarchical.push_back(*keyword);
                flat.push_back(std::string(SidecarKeywords::leaf(*keyword)));
            }
            EXPECT_EQ(list(after[i], "XMP-dc:Subject"), flat) << where;
            EXPECT_EQ(list(after[i], "XMP-lr:HierarchicalSubject"), hierarchical) << where;

            // Outside the mark properties every byte is the catalogue's, once our keyword is gone.
            std::string withoutKeyword = text;
            if (SidecarKeywords::current(text))
                withoutKeyword = SidecarKeywords::apply(std::nullopt, corvane::testing::mayFirst(), text).value();
            // Only the mark properties may differ from the catalogue's bytes.
            EXPECT_EQ(corvane::testing::withoutMarkProperties(withoutKeyword),
                      corvane::testing::withoutMarkProperties(copy.original))
                << where;
        }
    }
}

// A stack keyword goes into the keyword lists of every catalogue's sidecar, wherever its lists sit
// (exiftool writes one rdf:Description per namespace, Photoshop two), and goes away again: what
// exiftool reads is stored here, not taken from our own reader.
TEST_F(Interop, StackKeywordsReachEverySidecarAndLeaveItAsItWas) {
    CORVANE_REQUIRE_SAMPLES();
    REQUIRE_EXIFTOOL();
    using Items = std::vector<std::string>;
    struct Row {
        std::string name;
        std::string text;
        Items flat;          // what exiftool reads in dc:subject before
        Items hierarchical;  // and in lr:hierarchicalSubject
    };
    // A missing sample gives an empty text, which the ASSERT in the loop reports.
    const auto sampleText = [](const char* path) {
        return platform::Files::readAll(corvane::testing::sample(path)).value_or("");
    };
    // Properties as attributes in the first description, the keyword lists in the second.
    const std::string twoDescriptions =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" x:xmptk=\"Adobe XMP Core 5.6-c140\">\n"
        " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "  <rdf:Description rdf:about=\"\"\n"
        "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"\n"
        "   xmp:Rating=\"2\"/>\n"
        "  <rdf:Description rdf:about=\"\"\n"
        "    xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
        "    xmlns:lr=\"http://ns.adobe.com/lightroom/1.0/\">\n"
        "   <dc:subject>\n"
        "    <rdf:Bag>\n"
        "     <rdf:li>Venezia</rdf:li>\n"
        "    </rdf:Bag>\n"
        "   </dc:subject>\n"
        "   <lr:hierarchicalSubject>\n"
        "    <rdf:Bag>\n"
        "     <rdf:li>Places|Venezia</rdf:li>\n"
        "    </rdf:Bag>\n"
        "   </lr:hierarchicalSubject>\n"
        "  </rdf:Description>\n"
        " </rdf:RDF>\n"
        "</x:xmpmeta>\n"
        "<?xpacket end=\"w\"?>\n";
    // The lists are exactly what exiftool read in each original, in its order; an empty
    // hierarchical list means the sample has none.
    const Row rows[] = {
        {"bridge", sampleText("xmp/bridge/bridge-2.xmp"), {"keyworda", "keywordb", "keywordc"}, {}},
        {"darktable", sampleText("xmp/darktable/aurora.jpg.xmp"),
         {"Aurora", "Iceland", "Nature", "Places", "Reykjavik", "darktable", "exported", "format", "jpg"},
         {"Aurora", "Iceland", "Nature", "Places", "Reykjavik", "darktable|exported", "darktable|format|jpg"}},
        {"digikam", sampleText("xmp/digikam/aurora.jpg.xmp"), {"Nature", "Places", "Reykjavik", "Iceland", "Aurora"},
         {"Nature", "Places", "Reykjavik", "Iceland", "Aurora"}},
        {"digikam-example", sampleText("xmp/digikam/digikam-example.xmp"), {"test3", "test", "test2"},
         {"test3", "test", "test2"}},
        {"lightroom", sampleText("xmp/lightroom/IMG_5910.xmp"), {"Alvin the Squirrel", "Berkley", "USA"},
         {"Alvin the Squirrel", "Berkley", "USA"}},
        {"exiftool", sampleText("xmp/lightroom/ladybug.xmp"), {"Ladybug"}, {}},
        {"two descriptions", twoDescriptions, {"Venezia"}, {"Places|Venezia"}},
    };
    const std::string keyword = "Corvane|HDR|HDR-0007";
    for (const Row& row : rows) {
        // Adds the row's name to every failure inside this iteration.
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(row.text.empty());
        const std::string photo = dir.write(row.name + ".ARW", "raw");
        const std::string sidecar = dir.write(row.name + ".xmp", row.text);
        const Json before = exiftool(sidecar);
        // Confirms each stored list before writing, so a changed sample fails here rather than
        // below.
        ASSERT_EQ(list(before, "XMP-dc:Subject"), row.flat);
        ASSERT_EQ(list(before, "XMP-lr:HierarchicalSubject"), row.hierarchical);

        // No marks are queued, only the keyword, so the rating must stay as it was.
        write(photo, std::nullopt, std::optional<std::string>(keyword), LabelProfile::lightroomEnglish);
        Items flat = row.flat, hierarchical = row.hierarchical;
        // The flat list gains the keyword's leaf and the hierarchical list the whole keyword, both
        // at the end.
        flat.push_back("HDR-0007");
        hierarchical.push_back(keyword);
        const Json added = exiftool(sidecar);
        EXPECT_EQ(list(added, "XMP-dc:Subject"), flat);
        EXPECT_EQ(list(added, "XMP-lr:HierarchicalSubject"), hierarchical);
        EXPECT_EQ(added.value("XMP-xmp:Rating", Json()), before.value("XMP-xmp:Rating", Json()));
        const std::string once = platform::Files::readAll(sidecar).value_or("");
        // A second write finds the keyword there and leaves the file alone.
        write(photo, std::nullopt, std::optional<std::string>(keyword), LabelProfile::lightroomEnglish);
        // The second write must leave the file byte for byte the same.
        EXPECT_EQ(platform::Files::readAll(sidecar).value_or(""), once);

        // An engaged outer optional with an empty inner asks for our keyword's removal, which must
        // give back the original lists.
        write(photo, std::nullopt, std::optional<std::string>(), LabelProfile::lightroomEnglish);
        const Json removed = exiftool(sidecar);
        EXPECT_EQ(list(removed, "XMP-dc:Subject"), row.flat);
        EXPECT_EQ(list(removed, "XMP-lr:HierarchicalSubject"), row.hierarchical);
    }
}
