// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/StackAnalysis.h"

#include "MediaPreview/DecoderSettings.h"
#include "MediaPreview/PreviewDecoder.h"
#include "clock-sync/TaskCancellation.h"
#include "clock-sync/VisionSceneComparer.h"
#include "platform/ByteSource.h"
#include "platform/Files.h"
#include "platform/TimeZone.h"
#include "sequences/MakerNoteBracket.h"
#include "sequences/TIFF.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Counts the scene questions and answers every neighbouring pair with a 40 % pan to the right.
class PanningScenes final : public SceneComparing {
public:
    std::atomic<int> shifts{0};
    std::atomic<int> distances{0};
    std::optional<float> distance(int, int) override {
        ++distances;
        return 0.3f;
    }
    std::optional<double> overlap(int, int) override { return std::nullopt; }
    std::optional<EdgeAlignment::Shift> shift(int, int) override {
        ++shifts;
        return EdgeAlignment::Shift{0.4, 0.0, 0.7, 0.2};
    }
};

PhotoDetails details(double seconds, double exposure, std::optional<std::string> subseconds = std::nullopt) {
    PhotoDetails d;
    d.captureDate = platform::fromSeconds(StackAnalysis::referenceDate + seconds);
    d.subseconds = std::move(subseconds);
    d.exposureTime = exposure;
    d.fNumber = 8;
    d.iso = 100;
    d.focalLength = 24;
    d.model = "Body";
    d.fileSize = 1000;
    d.modified = platform::fromSeconds(StackAnalysis::referenceDate + 5000);
    return d;
}

// A folder of raw files: three frames of a pan (2 s apart), then a pause, then one more photo.
std::vector<StackEntry> panFolder() {
    return {{"/shoot/A1.NEF", details(100, 0.004)},
            {"/shoot/A2.NEF", details(102, 0.004)},
            {"/shoot/A3.NEF", details(104, 0.004)},
            {"/shoot/A4.NEF", details(500, 0.004)}};
}

std::vector<std::string> filesOf(const std::vector<StackEntry>& entries) {
    std::vector<std::string> files;
    for (const auto& entry : entries) files.push_back(entry.file);
    return files;
}

// The analysis of real photos as the application runs it: details read from the files, pictures
// compared by the scene comparer on 384-pixel previews.
std::vector<PhotoStack> analyzeSamples(const std::vector<std::string>& files, const StackAnalysis::TagReader& readTag = {}) {
    std::vector<StackEntry> entries;
    for (const auto& file : files) entries.push_back({file, PhotoDetails::read(file, platform::TimeZone::utc())});
    auto decoder = std::make_shared<PreviewDecoder>(std::make_shared<DecoderSettings>(false));
    const StackAnalysis::SceneSource scenes = [decoder](const std::vector<std::string>& urls) -> std::shared_ptr<SceneComparing> {
        return std::make_shared<VisionSceneComparer>(scenePreviewLoader(urls, decoder), std::map<int, double>{});
    };
    return StackAnalysis::analyze(entries, {}, readTag, files, scenes, std::make_shared<StackMemo>());
}

std::vector<std::string> sampleFolder(const std::string& relative) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(samplesDir() + "/" + relative)) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

TEST(StackAnalysis, RealPanoramaIsOneStackInOrderAndUnrelatedViewsAreNone) {
    CORVANE_REQUIRE_SAMPLES();
    const auto arches = sampleFolder("scenes/panorama/arches-nikon-d7000");
    const auto stacks = analyzeSamples(arches);
    ASSERT_EQ(stacks.size(), 1u);
    EXPECT_EQ(stacks[0].kind, SequenceKind::panorama);
    EXPECT_EQ(stacks[0].origin, PhotoStack::Origin::probable);
    EXPECT_EQ(stacks[0].frames, arches);
    EXPECT_EQ(stacks[0].cover, arches[1]);

    EXPECT_TRUE(analyzeSamples(sampleFolder("scenes/panorama/no-overlap-canon-s5is")).empty());
}

// What the other real scene series give: a bracket shot without bracket tags is found from its
// exposures; a vertical pan whose exposure drifts and the two-frame pans are no panorama (a
// panorama needs three frames of identical settings); the same scene shot again (HDR on and off,
// two cameras, a walk) and views of one building from other places are no stack at all.
TEST(StackAnalysis, OtherRealSceneSeries) {
    CORVANE_REQUIRE_SAMPLES();
    const auto office = sampleFolder("scenes/brackets/office-fisheye-canon-5d2");
    const auto bracket = analyzeSamples(office);
    ASSERT_EQ(bracket.size(), 1u);
    EXPECT_EQ(bracket[0].kind, SequenceKind::hdr);
    EXPECT_EQ(bracket[0].origin, PhotoStack::Origin::probable);
    EXPECT_EQ(bracket[0].frames, office);
    for (const char* folder : {"scenes/panorama/petra-nikon-d7000", "scenes/panorama/river-canon-a70", "scenes/panorama/roofs-iphone4",
                               "scenes/same-scene/chart-session-hp-m417-nikon-d90", "scenes/same-scene/hdr-on-off-canon-sx60",
                               "scenes/same-scene/hdr-on-off-iphone6", "scenes/same-scene/tuscany-walk-nikon-p6000",
                               "scenes/viewpoint/berlin-cathedral-iphone4s", "scenes/viewpoint/building-pair"}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(analyzeSamples(sampleFolder(folder)).empty());
    }
}

// The Sony series stands here for its RAW files: the tags are read from each JPEG's Exif block, the
// same block a RAW file carries, while the details come from the JPEG itself.
TEST(StackAnalysis, RealSonyBracketSeriesGivesOneCertainBracketOfFive) {
    CORVANE_REQUIRE_SAMPLES();
    const auto jpegs = sampleFolder("brackets/sony-rx100m6");
    std::vector<StackEntry> entries;
    std::map<std::string, std::string> jpegOf;
    for (const auto& jpeg : jpegs) {
        const std::string raw = "/shoot/" + std::filesystem::path(jpeg).stem().string() + ".ARW";
        jpegOf[raw] = jpeg;
        entries.push_back({raw, PhotoDetails::read(jpeg, platform::TimeZone::utc())});
    }
    int read = 0;
    const StackAnalysis::TagReader readTag = [&](const std::string& raw) -> std::optional<BracketTag> {
        ++read;
        const auto bytes = platform::Files::readAll(jpegOf.at(raw));
        if (!bytes) return std::nullopt;
        const auto at = bytes->find(std::string("Exif\0\0", 6));
        if (at == std::string::npos) return std::nullopt;
        const auto view = TIFF::open(platform::ByteSource::fromBytes(*bytes), static_cast<std::int64_t>(at + 6));
        return view ? MakerNoteBracket::dispatch(*view) : std::nullopt;
    };
    const auto stacks = StackAnalysis::analyze(entries, {}, readTag, filesOf(entries), {}, std::make_shared<StackMemo>());
    // The two frames of the series the photographer broke off stay a (certain) bracket of their own.
    ASSERT_EQ(stacks.size(), 2u);
    EXPECT_EQ(stacks[0].frames, (std::vector<std::string>{"/shoot/DSC08194.ARW", "/shoot/DSC08195.ARW"}));
    EXPECT_EQ(stacks[1].kind, SequenceKind::hdr);
    EXPECT_EQ(stacks[1].origin, PhotoStack::Origin::certain);
    EXPECT_EQ(stacks[1].frames, (std::vector<std::string>{"/shoot/DSC08196.ARW", "/shoot/DSC08197.ARW", "/shoot/DSC08198.ARW",
                                                          "/shoot/DSC08199.ARW", "/shoot/DSC08200.ARW"}));
    EXPECT_EQ(read, 8);
}

TEST(StackAnalysis, ShotsTakeCorrectedTimesAndKeepTheirEntryPositions) {
    CameraBodies bodies;
    bodies.setClock("Body", 30, CameraBodies::ClockOrigin::manual);
    std::vector<StackEntry> entries = {{"/f/a.jpg", std::nullopt}, {"/f/b.jpg", details(100, 0.01, "07")}, {"/f/c.jpg", details(100, 0.01, "0a")}};
    entries[0].details = PhotoDetails{};  // details without a capture date
    StackMemo memo;
    EXPECT_EQ(StackAnalysis::shot(0, entries[0], "s0", bodies, {}, memo), std::nullopt);
    const auto b = StackAnalysis::shot(1, entries[1], "s1", bodies, {}, memo);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->id, 1);
    EXPECT_EQ(b->body, "Body");
    EXPECT_NEAR(*b->time, 130.07, 1e-6);
    const auto c = StackAnalysis::shot(2, entries[2], "s2", bodies, {}, memo);
    EXPECT_NEAR(*c->time, 130.0, 1e-6);
}

TEST(StackAnalysis, MakerNotesAndScenesAreAskedOncePerUnchangedFile) {
    auto entries = panFolder();
    std::map<std::string, int> reads;
    const StackAnalysis::TagReader readTag = [&](const std::string& file) -> std::optional<BracketTag> {
        ++reads[file];
        return std::nullopt;
    };
    auto scenes = std::make_shared<PanningScenes>();
    int comparersAsked = 0;
    const StackAnalysis::SceneSource source = [&](const std::vector<std::string>& urls) -> std::shared_ptr<SceneComparing> {
        ++comparersAsked;
        EXPECT_EQ(urls, filesOf(entries));
        return scenes;
    };
    const auto memo = std::make_shared<StackMemo>();
    const auto first = StackAnalysis::analyze(entries, {}, readTag, filesOf(entries), source, memo);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].frames, (std::vector<std::string>{"/shoot/A1.NEF", "/shoot/A2.NEF", "/shoot/A3.NEF"}));
    EXPECT_EQ(scenes->shifts, 2);

    const auto again = StackAnalysis::analyze(entries, {}, readTag, filesOf(entries), source, memo);
    EXPECT_EQ(again, first);
    EXPECT_EQ(scenes->shifts, 2);
    EXPECT_EQ(scenes->distances, 2);
    for (const auto& [file, count] : reads) EXPECT_EQ(count, 1) << file;

    // A file replaced by another of the same name is read and compared again.
    entries[1].details->fileSize = 2000;
    StackAnalysis::analyze(entries, {}, readTag, filesOf(entries), source, memo);
    EXPECT_EQ(reads["/shoot/A2.NEF"], 2);
    EXPECT_EQ(reads["/shoot/A1.NEF"], 1);
    EXPECT_EQ(scenes->shifts, 4);
    EXPECT_EQ(comparersAsked, 3);
}

TEST(StackAnalysis, JpegFilesAreNeverReadAndNoCandidatesMeansNoComparer) {
    std::vector<StackEntry> entries = {{"/f/1.JPG", details(100, 0.01)}, {"/f/2.jpeg", details(102, 0.01)}, {"/f/3.HEIC", details(300, 0.01)}};
    int reads = 0, comparers = 0;
    const StackAnalysis::TagReader readTag = [&](const std::string&) -> std::optional<BracketTag> {
        ++reads;
        return std::nullopt;
    };
    const StackAnalysis::SceneSource source = [&](const std::vector<std::string>&) -> std::shared_ptr<SceneComparing> {
        ++comparers;
        return std::make_shared<PanningScenes>();
    };
    EXPECT_TRUE(StackAnalysis::analyze(entries, {}, readTag, filesOf(entries), source, std::make_shared<StackMemo>()).empty());
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(comparers, 0);
}

TEST(StackAnalysis, StacksCarryTwinsAndBracketsAreNoPanoramaFrames) {
    // A manual bracket of three (one stop apart) shot just before a pan of three, every frame with a
    // JPEG twin.
    std::vector<StackEntry> entries = {{"/s/B1.CR2", details(10, 1.0 / 200)}, {"/s/B2.CR2", details(10.5, 1.0 / 100)},
                                       {"/s/B3.CR2", details(11, 1.0 / 50)}, {"/s/P1.CR2", details(20, 1.0 / 100)},
                                       {"/s/P2.CR2", details(22, 1.0 / 100)}, {"/s/P3.CR2", details(24, 1.0 / 100)}};
    for (std::size_t i = 0; i < 3; ++i) entries[i].details->exposureProgram = 1;
    std::vector<std::string> files;
    for (const auto& entry : entries) {
        files.push_back(entry.file);
        files.push_back(entry.file.substr(0, entry.file.size() - 3) + "JPG");
    }
    auto scenes = std::make_shared<PanningScenes>();
    const auto stacks = StackAnalysis::analyze(entries, {}, {}, files, [&](const auto&) { return scenes; }, std::make_shared<StackMemo>());
    ASSERT_EQ(stacks.size(), 2u);
    EXPECT_EQ(stacks[0].kind, SequenceKind::hdr);
    EXPECT_EQ(stacks[0].members, (std::vector<std::string>{"/s/B1.CR2", "/s/B1.JPG", "/s/B2.CR2", "/s/B2.JPG", "/s/B3.CR2", "/s/B3.JPG"}));
    EXPECT_EQ(stacks[1].kind, SequenceKind::panorama);
    EXPECT_EQ(stacks[1].frames, (std::vector<std::string>{"/s/P1.CR2", "/s/P2.CR2", "/s/P3.CR2"}));
    EXPECT_EQ(stacks[1].cover, "/s/P2.CR2");
}

TEST(StackAnalysis, ACancelledAnalysisGivesNothingAndRemembersNothing) {
    const auto entries = panFolder();
    auto scenes = std::make_shared<PanningScenes>();
    const auto memo = std::make_shared<StackMemo>();
    CancellationToken token;
    const StackAnalysis::SceneSource source = [&](const auto&) {
        token.cancel();  // the folder changes while the pictures are being compared
        return scenes;
    };
    {
        TaskCancellation::Scope scope(&token);
        EXPECT_TRUE(StackAnalysis::analyze(entries, {}, {}, filesOf(entries), source, memo).empty());
    }
    EXPECT_EQ(scenes->shifts, 0);
    // A remembered answer from a cancelled run would be taken for a real one later.
    RememberedScenes remembered(*scenes, memo, {"a", "b"});
    CancellationToken cancelled;
    cancelled.cancel();
    {
        TaskCancellation::Scope scope(&cancelled);
        EXPECT_TRUE(remembered.shift(0, 1));
    }
    EXPECT_FALSE(memo->shift("a\nb"));
    EXPECT_TRUE(remembered.shift(0, 1));
    EXPECT_TRUE(memo->shift("a\nb"));
}
