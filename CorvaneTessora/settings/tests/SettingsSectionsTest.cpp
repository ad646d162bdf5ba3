// SPDX-License-Identifier: LicenseRef-Proprietary
// The camera-bodies and rejected-photos sections of the Settings window.
#include "CorvaneTessora/clocks/BodyClock.h"
#include "CorvaneTessora/settings/CameraBodiesSection.h"
#include "CorvaneTessora/settings/DiscardFoldersSection.h"
#include "platform/DistributedNotifications.h"
#include "platform/Settings.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Origin = CameraBodies::ClockOrigin;

// Each test gets a fresh temporary folder, a local notification hub installed as the distributed
// one, and a bodies file inside that folder. The copies built later with `false` play the sibling
// program writing the same file.
class CameraBodiesSectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application object must exist before any section widget is built.
        testing::application();
        platform::DistributedNotifications::install(notifications);
    }
    // Uninstalled so that no later test posts to this fixture's hub after it is gone.
    void TearDown() override { platform::DistributedNotifications::install(nullptr); }

    // A failed ASSERT here returns only from this helper, so callers keep running on a table that
    // was not stored.
    void store(const CameraBodies& table) { ASSERT_TRUE(file.save(table).ok()); }
    std::vector<std::string> keys(const CameraBodiesSection& section) const {
        std::vector<std::string> result;
        for (const auto& row : section.shownRows()) result.push_back(row.key);
        return result;
    }
    // Fails, naming the button, when no button has that object name. After the click, deferred
    // deletions are flushed so that rows the section scheduled for deletion are gone before the
    // next lookup.
    void click(CameraBodiesSection& section, const char* name) {
        QPushButton* button = section.findChild<QPushButton*>(name);
        ASSERT_TRUE(button) << name;
        button->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    testing::TempDir dir;
    // Kept by the fixture so tests can read post counts of what the section announces.
    std::shared_ptr<platform::LocalNotifications> notifications = std::make_shared<platform::LocalNotifications>();
    CameraBodiesFile file{dir.path() + "/Camera Bodies.json", true};
};

// Only bodies with a clock offset become rows, so X100V, which has only a tag, gives none. The tag
// " z9 " still reaches Z9: spaces and case are ignored when tags are matched. The order is natural
// and case-blind, and the label joins tag and key with " · ".
TEST_F(CameraBodiesSectionTest, RowsAreTheBodiesWithAnOffsetInTheFileManagersOrder) {
    CameraBodies table;
    table.clockOffsets = {{"Z10", 5}, {"Z9", -3725}, {"a7 IV", 42}, {"D850", 1}};
    table.tags = {{" z9 ", "Marco"}, {"X100V", "untimed"}};
    const auto rows = CameraBodiesSection::rows(table);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].key, "a7 IV");  // a lower-case key sorts among the upper-case ones
    EXPECT_EQ(rows[1].key, "D850");
    EXPECT_EQ(rows[2].key, "Z9");  // digit runs by value: 9 before 10
    EXPECT_EQ(rows[3].key, "Z10");
    EXPECT_EQ(rows[2].tag, "Marco");
    EXPECT_EQ(CameraBodiesSection::label(rows[2]), QString::fromUtf8("Marco · Z9"));
    EXPECT_EQ(CameraBodiesSection::label(rows[3]), "Z10");
}

// The shared table keys a body by its serial; the section names the camera too, as learnt from the
// photos read, and keeps the names for the next launch.
TEST_F(CameraBodiesSectionTest, EachBodyIsNamedByItsCameraAndItsSerial) {
    // Three stored bodies: two keyed by serial and one by model. Camera names are kept in the
    // in-memory settings shared with the second clock below.
    CameraBodies table;
    table.clockOffsets = {{"4012345", 3600}, {"0281", -60}, {"X100V", 5}};
    table.tags = {{"0281", "Marco"}};
    store(table);
    auto settings = platform::Settings::inMemory();
    BodyClock clock(file, notifications);
    clock.setCameraNames(settings);
    CameraBodiesSection section(clock);
    const auto labels = [&] {
        std::vector<std::string> out;
        for (const auto& row : section.shownRows()) out.push_back(CameraBodiesSection::label(row).toStdString());
        return out;
    };
    EXPECT_EQ(labels(), (std::vector<std::string>{"Marco · 0281", "4012345", "X100V"}));

    // The Nikon serial carries spaces and must still match the stored "0281". The Fuji has no
    // serial, so its model is its key.
    PhotoDetails sony, nikon, fuji;
    sony.cameraSerial = "4012345";
    sony.model = "ILCE-7M3";
    nikon.cameraSerial = " 0281 ";
    nikon.model = "NIKON Z 9";
    fuji.model = "X100V";  // a body known by its model says its camera already
    clock.noteCameras({sony, nikon, fuji});
    EXPECT_EQ(labels(), (std::vector<std::string>{"Marco · NIKON Z 9 · 0281", "ILCE-7M3 · 4012345", "X100V"}));
    // Shown on the rows as drawn too.
    bool found = false;
    for (QLabel* label : section.findChildren<QLabel*>()) found = found || label->text() == QString::fromUtf8("ILCE-7M3 · 4012345");
    EXPECT_TRUE(found);

    // A clock built afterwards over the same settings knows the learnt camera name. A body keyed
    // by its model has no name stored.
    BodyClock later(file, notifications);
    later.setCameraNames(settings);
    EXPECT_EQ(later.camera("4012345"), "ILCE-7M3");
    EXPECT_EQ(later.camera("X100V"), std::nullopt);
}

// A tag without an offset makes no row, and without rows there is no Reset All button.
TEST_F(CameraBodiesSectionTest, WithoutOffsetsOnlyTheNotesShow) {
    CameraBodies table;
    table.tags = {{"Z9", "Marco"}};
    store(table);
    BodyClock clock(file, notifications);
    CameraBodiesSection section(clock);
    EXPECT_TRUE(section.shownRows().empty());
    EXPECT_FALSE(section.findChild<QPushButton*>("resetAll"));
}

// Z9 has a tag and a proposal origin, and D850 has a manual one. The assertions check that a reset
// drops the offset and origin but not the tag, and that undo restores the origin as well.
TEST_F(CameraBodiesSectionTest, ResetsAreUndoableStepsWrittenToTheSharedFile) {
    CameraBodies table;
    table.clockOffsets = {{"Z9", -3725}, {"D850", 42}, {"Z10", 7}};
    table.clockOrigins = {{"Z9", Origin::proposal}, {"D850", Origin::manual}};
    table.tags = {{"Z9", "Marco"}};
    store(table);
    BodyClock clock(file, notifications);
    CameraBodiesSection section(clock);
    EXPECT_EQ(keys(section), (std::vector<std::string>{"D850", "Z9", "Z10"}));
    // Baseline taken before the first reset, so the check below needs only a rise.
    const int posted = notifications->postCount(CameraBodiesFile::changedNotification);

    click(section, "reset:Z9");
    const CameraBodies afterOne = *file.load();
    EXPECT_EQ(afterOne.clockOffsets, (std::map<std::string, double>{{"D850", 42}, {"Z10", 7}}));
    EXPECT_EQ(afterOne.clockOrigins, (std::map<std::string, Origin>{{"D850", Origin::manual}}));
    EXPECT_EQ(afterOne.tags, table.tags) << "the tag stays";
    EXPECT_GT(notifications->postCount(CameraBodiesFile::changedNotification), posted);
    EXPECT_EQ(keys(section), (std::vector<std::string>{"D850", "Z10"}));
    ASSERT_TRUE(clock.undoStep());
    EXPECT_EQ(keys(section), (std::vector<std::string>{"D850", "Z9", "Z10"})) << "undo brings the row back";
    EXPECT_EQ(file.load()->origin("Z9"), Origin::proposal);

    // The sibling removed D850's offset meanwhile: its reset reads the file and records nothing.
    ASSERT_TRUE((CameraBodiesFile{file.path, false}).update([](CameraBodies& t) {
        t.clockOffsets.erase("D850");
        t.clockOrigins.erase("D850");
    }).ok());
    // The reset of a body the file no longer holds must leave the undo stack the same size.
    const std::size_t steps = clock.undoStack().size();
    section.reset("D850");
    EXPECT_EQ(clock.undoStack().size(), steps);

    // Reset All over the bodies the file holds now is one step: one undo brings every offset back.
    click(section, "resetAll");
    EXPECT_TRUE(file.load()->clockOffsets.empty());
    EXPECT_TRUE(section.shownRows().empty());
    ASSERT_TRUE(clock.undoStep());
    EXPECT_EQ(file.load()->clockOffsets, (std::map<std::string, double>{{"Z9", -3725}, {"Z10", 7}}));
}

// The section starts empty. Saving alone is not enough: the rows appear once the change
// notification is posted.
TEST_F(CameraBodiesSectionTest, TheSiblingsChangeIsShownWhenAnnounced) {
    BodyClock clock(file, notifications);
    CameraBodiesSection section(clock);
    EXPECT_TRUE(section.shownRows().empty());
    CameraBodies table;
    table.clockOffsets = {{"Z9", 60}};
    ASSERT_TRUE((CameraBodiesFile{file.path, false}).save(table).ok());
    notifications->post(CameraBodiesFile::changedNotification);
    EXPECT_EQ(keys(section), std::vector<std::string>{"Z9"});
}

// Each test starts from empty in-memory settings.
class DiscardFoldersSectionTest : public ::testing::Test {
protected:
    void SetUp() override { testing::application(); }
    // Raw view of what is stored under "discardRemembered": an absent key gives an empty map, so
    // tests can compare the stored state with a plain map.
    std::map<std::string, std::string> stored() const {
        const auto json = settings->json("discardRemembered");
        if (!json) return {};
        return nlohmann::json::parse(*json).get<std::map<std::string, std::string>>();
    }

    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
};

// The value "burn" is dropped while the other two entries stay. A number among the values rejects
// the whole dictionary, and an array gives nothing.
TEST_F(DiscardFoldersSectionTest, TheStoredChoicesAreReadAsTheRejectsModelKeepsThem) {
    const auto source = DiscardFoldersSection::settingsSource(settings);
    EXPECT_TRUE(source.remembered().empty());
    ASSERT_TRUE(settings->setJson("discardRemembered", R"({"/b":"trash","/a":"leave","/c":"burn"})"));
    EXPECT_EQ(source.remembered(), (std::map<std::string, std::string>{{"/a", "leave"}, {"/b", "trash"}}));
    ASSERT_TRUE(settings->setJson("discardRemembered", R"({"/b":"trash","/a":3})"));
    EXPECT_TRUE(source.remembered().empty()) << "a dictionary holding a number is ignored whole";
    ASSERT_TRUE(settings->setJson("discardRemembered", R"(["trash"])"));
    EXPECT_TRUE(source.remembered().empty());
}

// The folders are sorted by character codes, so "/photos/B" comes before both lower-case names.
// Each picker offers four choices, carries its folder as its tooltip and has an object name made
// of "folder:" and the path.
TEST_F(DiscardFoldersSectionTest, PickersListFoldersInCharacterOrderAndChangeOrForgetTheChoice) {
    ASSERT_TRUE(settings->setJson("discardRemembered",
                                  R"({"/photos/b":"trash","/photos/B":"subfolder","/photos/a":"leave"})"));
    auto section = std::make_unique<DiscardFoldersSection>(DiscardFoldersSection::settingsSource(settings));
    const auto boxes = section->findChildren<QComboBox*>();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0]->objectName(), "folder:/photos/B") << "upper case before lower case";
    EXPECT_EQ(boxes[1]->objectName(), "folder:/photos/a");
    EXPECT_EQ(boxes[2]->objectName(), "folder:/photos/b");
    EXPECT_EQ(boxes[2]->currentText(), DiscardFoldersSection::title("trash"));
    EXPECT_EQ(boxes[0]->toolTip(), "/photos/B");
    EXPECT_EQ(boxes[0]->count(), 4);

    // Changing a choice stores it at once, and the flush of deferred deletions shows the picker
    // count stays at three.
    boxes[2]->setCurrentIndex(3);  // Leave Them
    EXPECT_EQ(stored().at("/photos/b"), "leave");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(section->findChildren<QComboBox*>().size(), 3u);

    // "Ask Each Time" removes the entry from the stored map and removes its picker as well.
    section->findChild<QComboBox*>("folder:/photos/a")->setCurrentIndex(0);  // Ask Each Time
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stored(), (std::map<std::string, std::string>{{"/photos/B", "subfolder"}, {"/photos/b", "leave"}}));
    EXPECT_EQ(section->findChildren<QComboBox*>().size(), 2u);

    // Once the last remembered folder is forgotten, the stored map is empty and no picker is left.
    for (const char* folder : {"folder:/photos/B", "folder:/photos/b"}) {
        section->findChild<QComboBox*>(folder)->setCurrentIndex(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(section->findChildren<QComboBox*>().empty()) << "the introductory note is back";
}

}  // namespace
}  // namespace corvane
