// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sidecars/UnwrittenSidecars.h"

#include "platform/Files.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::TempDir;

TEST(UnwrittenSidecars, PhotosAreListedByFolderOnceEachAndSurviveTheFile) {
    TempDir dir;
    const UnwrittenSidecarsFile file{dir.path() + "/data/Unwritten Sidecars.json"};
    // A file that does not exist yet loads as an empty record and is not marked damaged; only
    // unreadable content counts as damage.
    EXPECT_EQ(file.load().record, UnwrittenSidecars{});
    EXPECT_FALSE(file.load().damaged);

    UnwrittenSidecars record;
    // The "./" is dropped when the photo is stored, so the plain path below finds it.
    EXPECT_TRUE(record.add("/card/shoot/./B.NEF", "Read-only file system"));
    EXPECT_TRUE(record.add("/card/shoot/A.NEF", "Read-only file system"));
    // Adding a photo again with the same reason changes nothing and returns false; a new reason
    // for it returns true and replaces the old one, so the count stays at 3.
    EXPECT_FALSE(record.add("/card/shoot/A.NEF", "Read-only file system"));
    EXPECT_TRUE(record.add("/card/shoot/A.NEF", "the photo is no longer in its folder"));
    EXPECT_TRUE(record.add("/home/me/other/C.CR2", "rename failed: No space left on device"));
    EXPECT_EQ(record.count(), 3u);
    EXPECT_TRUE(record.contains("/card/shoot/B.NEF"));
    // The shown folder's photos first, in name order, then the others.
    EXPECT_EQ(record.entries("/home/me/other"),
              (std::vector<UnwrittenSidecars::Entry>{{"/home/me/other/C.CR2", "rename failed: No space left on device"},
                                                     {"/card/shoot/A.NEF", "the photo is no longer in its folder"},
                                                     {"/card/shoot/B.NEF", "Read-only file system"}}));

    // Saving and loading again gives back an equal record, folders and reasons included.
    ASSERT_TRUE(file.save(record).ok());
    EXPECT_EQ(file.load().record, record);
    // Removing reports whether the photo was there; the second call finds nothing.
    EXPECT_TRUE(record.remove("/home/me/other/C.CR2"));
    EXPECT_FALSE(record.remove("/home/me/other/C.CR2"));
    EXPECT_EQ(record.folders.count("/home/me/other"), 0u) << "a folder that owes nothing is not kept";
}

TEST(UnwrittenSidecars, AFileThatIsNotSuchAListReadsAsDamaged) {
    TempDir dir;
    // Each text, whether cut short, of the wrong shape or naming a folder or photo badly, must
    // load as damaged with an empty record.
    const char* texts[] = {
        "",
        "{\"folders\": [",
        "[]",
        "{}",
        "{\"folders\": {\"shoot\": {\"A.NEF\": \"x\"}}}",          // not an absolute folder
        "{\"folders\": {\"/shoot\": {\"../A.NEF\": \"x\"}}}",      // not a plain name
        "{\"folders\": {\"/shoot\": {\"A.NEF\": 3}}}",             // no reason
    };
    for (const char* text : texts) {
        const UnwrittenSidecarsFile file{dir.write("list.json", text)};
        const UnwrittenSidecarsFile::Loaded loaded = file.load();
        EXPECT_TRUE(loaded.damaged) << text;
        EXPECT_EQ(loaded.record, UnwrittenSidecars{}) << text;
    }
}
