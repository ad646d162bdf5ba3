// SPDX-License-Identifier: LicenseRef-Proprietary
// A culling session as a photographer has it, without a display: a shoot straight from the cards
// (make-shoot) with one photo already rated in a catalogue, whose sidecar lies beside it. Rating,
// colour and reject keys mark three photos, the reject is undone and redone, the sidecars are
// flushed. Then exiftool must read every final mark from the sidecars, the catalogue's sidecar must
// keep every byte outside the edited properties, and the diary must give the same marks back.
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/cull/SidecarSync.h"

#include "CorvaneTessora/cull/tests/CullFakes.h"
#include "CullCore/CullDiary.h"
#include "CullCore/CullStore.h"
#include "diagnostics/EventLog.h"
#include "platform/Files.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "sidecars/LabelProfile.h"
#include "sidecars/tests/SidecarTestSupport.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QKeyEvent>

#include <algorithm>
#include <filesystem>

using namespace corvane;
using corvane::testing::FakeGrid;
using corvane::testing::FakeViewer;
using corvane::testing::TempDir;
using Json = nlohmann::json;

namespace {

// The XKB key codes of the keys pressed, as X11 and Wayland report them.
constexpr quint32 code3 = 12, code6 = 15, codeX = 53, codeZ = 52;

QKeyEvent press(int qtKey, quint32 scanCode, const char* text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return QKeyEvent(QEvent::KeyPress, qtKey, modifiers, scanCode, 0, 0, QString::fromUtf8(text));
}

Json exiftool(const std::string& path) {
    const auto output = corvane::testing::runAndCapture({"exiftool", "-j", "-G1", "-n", path});
    if (!output) return Json();
    const Json parsed = Json::parse(*output, nullptr, false);
    return parsed.is_array() && !parsed.empty() ? parsed[0] : Json();
}

// The marks exiftool reads in a sidecar, by the rules photo catalogues follow: a rating of -1 or a
// pick of -1 is a reject, the colour is photoshop:LabelColor, else the label's colour name.
Marks marksRead(const Json& tags) {
    const std::int64_t rating = tags.value("XMP-xmp:Rating", 0);
    const std::int64_t pick = tags.value("XMP-xmpDM:Pick", 0);
    std::optional<LabelColor> color;
    if (tags.contains("XMP-photoshop:LabelColor"))
        color = fromRaw<LabelColor>(tags["XMP-photoshop:LabelColor"].get<std::string>());
    else if (tags.contains("XMP-xmp:Label"))
        color = LabelProfiles::labelColor(tags["XMP-xmp:Label"].get<std::string>());
    const Flag flag = rating == -1 || pick == -1 ? Flag::reject : pick == 1 ? Flag::pick : Flag::none;
    return Marks(std::max<std::int64_t>(rating, 0), color, flag);
}

}  // namespace

TEST(CullAcceptance, KeysUndoRedoAndFlushLeaveTheMarksInSidecarsAndDiary) {
    CORVANE_REQUIRE_SAMPLES();
    if (!corvane::testing::runAndCapture({"exiftool", "-ver"}))
        GTEST_SKIP() << "exiftool is not installed (package libimage-exiftool-perl)";
    const std::string catalogueSidecar = corvane::testing::sample("xmp/lightroom/ladybug.xmp");
    ASSERT_FALSE(catalogueSidecar.empty());
    corvane::testing::application();

    // The shoot, listed in name order, and the catalogue's sidecar beside its third photo.
    TempDir dir;
    const std::string shoot = dir.path() + "/shoot";
    ASSERT_TRUE(corvane::testing::runAndCapture({std::string(CORVANE_TOOLS_DIR) + "/make-shoot", shoot, "--count", "4"}))
        << "make-shoot failed";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(shoot)) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    ASSERT_EQ(files.size(), 4u);
    const std::string original = *platform::Files::readAll(catalogueSidecar);
    const std::string cataloguePath = files[2].substr(0, files[2].rfind('.')) + ".xmp";
    std::filesystem::copy_file(catalogueSidecar, cataloguePath);

    platform::ManualDispatcher main;
    const std::string diaryFile = dir.path() + "/diario.jsonl";
    const auto settings = platform::Settings::inMemory();
    settings->setString("xmpLabelNames", "lightroomEnglish");
    EventLog events(dir.path() + "/events.jsonl", "Corvane Tessora", "1.0", 1'000'000);
    std::map<std::string, Marks> marked;
    {
        CullStore store(std::make_shared<CullDiary>(diaryFile));
        FakeGrid grid;
        FakeViewer viewer;
        CullController controller(store, [] { return ViewerLevel::grid; }, grid, viewer, settings, main);
        SidecarSync sync(store, events, settings, main);
        controller.onMarksChanged = [&sync](const CullChange& change) { sync.marksChanged(change); };
        sync.onAdopted = [&controller](const std::unordered_set<std::string>&) { controller.refreshFiles(); };

        // The folder is shown: its sidecars are read, the catalogue's rating taken over.
        grid.show(files, {0});
        sync.readSidecars(files);
        ASSERT_TRUE(main.runUntil([&] { return store.marks(files[2]).stars == 1; }));

        // Shift+3 rates and moves on, Shift+6 labels red and moves on, x rejects.
        EXPECT_TRUE(grid.onCullKey(press(Qt::Key_NumberSign, code3, "#", Qt::ShiftModifier)));
        EXPECT_TRUE(grid.onCullKey(press(Qt::Key_AsciiCircum, code6, "^", Qt::ShiftModifier)));
        EXPECT_EQ(grid.selected(), 2);
        EXPECT_TRUE(grid.onCullKey(press(Qt::Key_X, codeX, "x")));
        EXPECT_EQ(store.marks(files[2]).flag, Flag::reject);

        // Ctrl+Z is the Edit menu's, which undoes through the controller; then Redo.
        EXPECT_FALSE(grid.onCullKey(press(Qt::Key_Z, codeZ, "\x1a", Qt::ControlModifier)));
        controller.undo();
        EXPECT_EQ(store.marks(files[2]).flag, Flag::none);
        controller.redo();

        bool flushed = false;
        sync.flush([&] { flushed = true; });
        ASSERT_TRUE(main.runUntil([&] { return flushed; }));
        EXPECT_EQ(sync.pending(), 0);
        EXPECT_EQ(sync.failed(), 0);
        for (const std::string& file : files) marked[file] = store.marks(file);
    }
    EXPECT_EQ(marked[files[0]], Marks(3, std::nullopt, Flag::none));
    EXPECT_EQ(marked[files[1]], Marks(0, LabelColor::red, Flag::none));
    EXPECT_EQ(marked[files[2]], Marks(1, std::nullopt, Flag::reject));
    EXPECT_EQ(marked[files[3]], Marks());

    // exiftool reads every final mark from the sidecars; the untouched photo got none.
    for (int i = 0; i < 3; ++i) {
        const std::string sidecar = files[static_cast<std::size_t>(i)].substr(0, files[static_cast<std::size_t>(i)].rfind('.')) + ".xmp";
        const Json tags = exiftool(sidecar);
        ASSERT_TRUE(tags.is_object()) << sidecar;
        EXPECT_EQ(marksRead(tags), marked[files[static_cast<std::size_t>(i)]]) << sidecar;
    }
    EXPECT_FALSE(std::filesystem::exists(files[3].substr(0, files[3].rfind('.')) + ".xmp"));
    EXPECT_EQ(exiftool(cataloguePath).value("XMP-dc:Subject", Json()), Json("Ladybug"));

    // The catalogue's sidecar: every byte outside the mark properties as the catalogue wrote it.
    const std::string written = *platform::Files::readAll(cataloguePath);
    EXPECT_NE(written, original);
    EXPECT_EQ(corvane::testing::withoutMarkProperties(written), corvane::testing::withoutMarkProperties(original));

    // A new store replaying the diary holds the same marks: a diary line holds a photo's whole
    // marks, so the rating taken from the catalogue is kept with the reject.
    CullStore replayed(std::make_shared<CullDiary>(diaryFile));
    bool loaded = false;
    replayed.loadDiary(main, [&] { loaded = true; });
    ASSERT_TRUE(main.runUntil([&] { return loaded; }));
    for (const std::string& file : files) EXPECT_EQ(replayed.marks(file), marked[file]) << file;
}
