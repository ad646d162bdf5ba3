// SPDX-License-Identifier: LicenseRef-Proprietary
// Random shoots set aside, undone, redone and restored after a restart: no file is ever overwritten
// or lost, and every file is where the operations say.
#include "CorvaneTessora/rejects/DiscardMover.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <cstdio>
#include <random>

using namespace corvane;

namespace {

// Every file of the round, by a content that no other file has, with where it must be now.
struct Ledger {
    // Keyed by content rather than by path, because content stays with a file through every rename
    // and move while paths change; the serial number in each content makes every key unique.
    std::map<std::string, std::string> placeOf;  // content -> expected path
    // Kept apart from placeOf so the final check can compare where each file ended up with where
    // it started.
    std::map<std::string, std::string> original; // content -> path at the start

    void add(const std::string& path, const std::string& content) {
        placeOf[content] = path;
        original[content] = path;
    }
    // Updates the one entry expected at from; put never registers two files at one path, so the
    // first match is the only one. A reported move from a path no file was expected at fails the
    // round.
    void moved(const std::string& from, const std::string& to) {
        for (auto& [content, place] : placeOf)
            if (place == from) {
                place = to;
                return;
            }
        ADD_FAILURE() << "no file was at " << from;
    }
    // Reads every expected path; a file that was overwritten, lost or left elsewhere shows up here
    // as wrong or missing content, labelled with the step.
    void check(const std::string& step) const {
        for (const auto& [content, place] : placeOf)
            EXPECT_EQ(platform::Files::readAll(place), content) << step << ": " << place;
    }
};

// Errors are collected in the error_code instead of thrown, so a root that cannot be read counts
// as zero files.
std::size_t filesUnder(const std::string& root) {
    std::size_t count = 0;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file(error)) ++count;
    return count;
}

// A folder of random twins, sidecars, "._" files, names differing only by case or normalisation,
// and files already in "_Scartate" whose names the moves must not take.
std::vector<std::string> makeShoot(const std::string& folder, std::mt19937& random, Ledger& ledger, int& serial) {
    // The bases include names differing only by case (IMG_1, img_1), by Unicode normalisation
    // (precomposed versus combining grave), a space and an inner dot.
    const char* bases[] = {"IMG_1", "img_1", "IMG_2", "Caff\u00e8", "Caffe\u0300", "DSC 3", "A.B"};
    const char* extensions[] = {".CR3", ".JPG", ".jpg", ".NEF", ".xmp", ".CR3.xmp", ".HEIC"};
    std::vector<std::string> photos;
    (void)platform::Files::createDirectories(folder);
    // The exists check skips a name whose file is already there, including one the file system
    // treats as the same name, so the ledger never holds two contents for one file.
    auto put = [&](const std::string& name) {
        const std::string path = folder + "/" + name;
        if (platform::Files::exists(path)) return;
        const std::string content = "file " + std::to_string(++serial) + " " + name;
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_TRUE(f) << path;
        std::fputs(content.c_str(), f);
        std::fclose(f);
        ledger.add(path, content);
        // Sidecars and "._" files are never handed in as rejects themselves, only the photos.
        if (platform::Paths::lowercaseExtension(name) != "xmp" && name.substr(0, 2) != "._") photos.push_back(path);
    };
    // Between 3 and 10 draws; repeated names are skipped, so a shoot can have fewer files.
    const int count = 3 + static_cast<int>(random() % 8);
    for (int i = 0; i < count; ++i)
        put(std::string(bases[random() % std::size(bases)]) + extensions[random() % std::size(extensions)]);
    if (random() % 2) put("._IMG_1.CR3");
    if (random() % 3 == 0) {
        (void)platform::Files::createDirectories(folder + "/_Scartate");
        put("_Scartate/IMG_1.CR3");
        put("_Scartate/IMG_1 2.CR3");
    } else if (random() % 5 == 0) {
        put("_Scartate");  // a file where the folder should go: every group into it fails
    }
    return photos;
}

}  // namespace

TEST(DiscardProperty, NothingIsOverwrittenOrLost) {
    // A fixed seed makes every run draw the same shoots and choices.
    std::mt19937 random(20261214);
    int serial = 0;
    std::string shm;
    // /dev/shm serves as a second file system only when it is on a different device from /tmp and
    // writable; otherwise shm stays empty and every round stays on one file system.
    struct stat tmp {}, other {};
    if (::stat("/tmp", &tmp) == 0 && ::stat("/dev/shm", &other) == 0 && tmp.st_dev != other.st_dev &&
        ::access("/dev/shm", W_OK) == 0) {
        char pattern[] = "/dev/shm/corvane-property-XXXXXX";
        if (::mkdtemp(pattern)) shm = pattern;
    }
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        corvane::testing::TempDir dir;
        // Rounds 3, 7, 11 and so on, when /dev/shm is available.
        const bool elsewhere = !shm.empty() && round % 4 == 3;  // a second file system
        const std::string root = elsewhere ? shm + "/r" + std::to_string(round) : dir.path() + "/shoot";
        Ledger ledger;
        const std::vector<std::string> photos = makeShoot(root, random, ledger, serial);
        // Counted before any move, so the final count shows nothing was lost or duplicated.
        const std::size_t total = filesUnder(root);
        const std::string journalFile = dir.path() + "/spostamenti.jsonl";
        const DiscardDestination destination = round % 2 ? DiscardDestination::trash : DiscardDestination::subfolder;

        std::vector<std::string> rejected;
        for (const std::string& photo : photos)
            if (random() % 2) rejected.push_back(photo);
        {
            DiscardMover mover(std::make_shared<DiscardJournal>(journalFile), DiscardMover::desktopTrash());
            const auto groups = discardGroups(rejected, [](const std::string&) { return Marks::empty(); });
            auto result = mover.move(groups, destination, root);
            // The ledger follows only the moves the mover reports, so a file moved without being
            // reported fails check.
            for (const DiscardMove& m : result.batch.moves) ledger.moved(m.from, m.to);
            ledger.check("moved");
            if (random() % 2) {
                const auto undone = mover.restore(result.batch.moves, "U", root, true);
                EXPECT_TRUE(undone.failures.empty());
                for (const DiscardMove& m : undone.restored) ledger.moved(m.to, m.from);
                ledger.check("undone");
                // Redo gets only the moves the undo actually restored, not the whole original
                // batch.
                DiscardBatch again = result.batch;
                again.moves = undone.restored;
                const auto redone = mover.redo(again);
                for (const DiscardMove& m : redone.batch.moves) ledger.moved(m.from, m.to);
                ledger.check("redone");
            }
        }
        // A restart: a new mover finds the outstanding moves in the journal and brings them back.
        DiscardMover restarted(std::make_shared<DiscardJournal>(journalFile), DiscardMover::desktopTrash());
        const auto outstanding = restarted.outstanding(root);
        const auto restored = restarted.restore(outstanding, "R", root, true);
        EXPECT_TRUE(restored.failures.empty()) << (restored.failures.empty() ? "" : restored.failures[0].message);
        for (const DiscardMove& m : restored.restored) ledger.moved(m.to, m.from);
        ledger.check("restored after a restart");
        // After the restore every file must be back at its starting path, not just intact
        // somewhere.
        for (const auto& [content, place] : ledger.placeOf) EXPECT_EQ(place, ledger.original.at(content));
        EXPECT_TRUE(restarted.outstanding(root).empty());
        EXPECT_EQ(filesUnder(root), total);
        // The /dev/shm root lies outside dir, so it is removed here.
        if (elsewhere) std::filesystem::remove_all(root);
    }
    if (!shm.empty()) std::filesystem::remove_all(shm);
}
