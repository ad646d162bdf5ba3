// SPDX-License-Identifier: LicenseRef-Proprietary
// Setting rejects aside with the sidecar sync wired in as the application wires it: however often a
// move is undone and redone, every file ends byte for byte where the last step put it, and no
// sidecar is written in its set-aside place.
#include "CorvaneTessora/cull/DiscardModel.h"
#include "CorvaneTessora/cull/SidecarSync.h"

#include "CullCore/CullAction.h"
#include "CullCore/CullStore.h"
#include "diagnostics/EventLog.h"
#include "platform/Files.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "platform/Sha256.h"
#include "sidecars/SidecarKeywords.h"
#include "sidecars/SidecarMarks.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace corvane;
using namespace std::chrono_literals;

namespace {

// A sidecar another program wrote, with a keyword for the client.
constexpr const char* clientSidecar =
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
    "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
    "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmp:Rating=\"2\">"
    "<dc:subject><rdf:Bag><rdf:li>Cliente Rossi</rdf:li></rdf:Bag></dc:subject>"
    "</rdf:Description></rdf:RDF></x:xmpmeta>\n";

// Path under the test folder -> SHA-256 of every file below it.
using TreeDigest = std::map<std::string, std::string>;

struct RoundTrip : ::testing::TestWithParam<DiscardChoice> {
    RoundTrip() { corvane::testing::application(); }

    corvane::testing::TempDir dir;
    std::string shoot = dir.path() + "/shoot";
    std::string trash = dir.path() + "/trash";
    platform::ManualDispatcher main;
    CullStore store;
    EventLog log{dir.path() + "/events.jsonl", "Corvane Tessora", "1.0", 1'000'000};
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    SidecarSync sync{store, log, settings, main, 0ms};
    platform::Subscription hearing = store.onChange([this](const CullChange& change) { sync.marksChanged(change); });
    std::unique_ptr<DiscardModel> model;
    std::vector<std::pair<QString, QString>> reports;

    void SetUp() override {
        DiscardMover::Trash toFolder;
        toFolder.move = [this](const std::string& file, std::string& place) {
            (void)platform::Files::createDirectories(trash);
            place = trash + "/" + file.substr(file.rfind('/') + 1);
            return platform::Files::rename(file, place);
        };
        model = std::make_unique<DiscardModel>(store, std::make_shared<DiscardJournal>(dir.path() + "/spostamenti.jsonl"),
                                               toFolder, settings, main);
        model->ask = [](const DiscardQuestion&) { return DiscardAnswer{}; };
        model->report = [this](const QString& title, const QString& message) { reports.emplace_back(title, message); };
        model->beforePlan = [this](std::function<void()> done) { sync.flush(std::move(done)); };
        model->beforeMove = [this](const std::vector<std::string>& files, std::function<void()> done) {
            sync.suspend(files, std::move(done));
        };
        model->afterMove = [this](const std::vector<std::string>& files, const std::vector<std::string>& home,
                                  std::function<void()> done) {
            sync.resume(files, home);
            done();
        };
        settle();
    }

    // Every job done and every sidecar write made.
    void settle() {
        bool idle = false;
        model->waitUntilIdle([&] { idle = true; });
        ASSERT_TRUE(main.runUntil([&] { return idle; }));
        bool flushed = false;
        sync.flush([&] { flushed = true; });
        ASSERT_TRUE(main.runUntil([&] { return flushed; }));
    }

    TreeDigest digest() const {
        TreeDigest files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
            const std::string path = entry.path().string();
            if (!entry.is_regular_file() || path.ends_with(".jsonl")) continue;  // the journal and the log only grow
            files[path.substr(dir.path().size() + 1)] = platform::Sha256::hex(platform::Sha256::of(*platform::Files::readAll(path)));
        }
        return files;
    }
};

}  // namespace

TEST_P(RoundTrip, UndoAndRedoLeaveEveryFileAsTheLastStepPutIt) {
    const std::string raw = dir.write("shoot/DSC_0001.NEF", "raw bytes of the rejected photo");
    dir.write("shoot/DSC_0001.JPG", "its JPEG twin");
    dir.write("shoot/DSC_0001.xmp", clientSidecar);
    dir.write("shoot/DSC_0002.NEF", "a photo that stays");
    ASSERT_TRUE(store.apply(CullAction::setFlag(Flag::reject), {raw}).has_value());
    settle();
    const auto sidecar = platform::Files::readAll(shoot + "/DSC_0001.xmp");
    ASSERT_EQ(SidecarMarks::read(*sidecar)->flag, Flag::reject);
    ASSERT_NE(sidecar->find("Cliente Rossi"), std::string::npos);
    const TreeDigest before = digest();

    bool moved = false;
    model->prepare({shoot, false}, [&](std::vector<DiscardGroup> groups, int) {
        model->move(GetParam(), std::move(groups), shoot, [&] { moved = true; });
    });
    ASSERT_TRUE(main.runUntil([&] { return moved; }));
    settle();
    const TreeDigest setAside = digest();
    ASSERT_FALSE(platform::Files::exists(raw));
    ASSERT_EQ(setAside.size(), before.size());  // moved, none written, none lost

    for (int round = 0; round < 2; ++round) {
        model->undo();
        settle();
        EXPECT_EQ(digest(), before) << "undo " << round + 1;
        model->redo();
        settle();
        EXPECT_EQ(digest(), setAside) << "redo " << round + 1;
    }
    model->undo();
    settle();
    EXPECT_EQ(digest(), before);
    EXPECT_TRUE(reports.empty()) << reports.front().second.toStdString();
    EXPECT_EQ(sync.failed(), 0);
    EXPECT_FALSE(platform::Files::exists(shoot + "/_Scartate"));
}

INSTANTIATE_TEST_SUITE_P(IntoScartateAndTheTrash, RoundTrip,
                         ::testing::Values(DiscardChoice::subfolder, DiscardChoice::trash),
                         [](const auto& info) { return std::string(toRaw(info.param)); });
