// SPDX-License-Identifier: LicenseRef-Proprietary
// The camera-bodies and rejected-photos sections of the Settings window.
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

class CameraBodiesSectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::application();
        platform::DistributedNotifications::install(notifications);
    }
    void TearDown() override { platform::DistributedNotifications::install(nullptr); }

    void store(const CameraBodies& table) { ASSERT_TRUE(file.save(table).ok()); }
    std::vector<std::string> keys(const CameraBodiesSection& section) const {
        std::vector<std::string> result;
        for (const auto& row : section.shownRows()) result.push_back(row.key);
        return result;
    }

    testing::TempDir dir;
    std::shared_ptr<platform::LocalNotifications> notifications = std::make_shared<platform::LocalNotifications>();
    CameraBodiesFile file{dir.path() + "/Camera Bodies.json", true};
};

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

TEST_F(CameraBodiesSectionTest, WithoutOffsetsOnlyTheNotesShow) {
    CameraBodies table;
    table.tags = {{"Z9", "Marco"}};
    store(table);
    CameraBodiesSection section(file);
    EXPECT_TRUE(section.shownRows().empty());
    EXPECT_FALSE(section.findChild<QPushButton*>("resetAll"));
}

TEST_F(CameraBodiesSectionTest, AResetRemovesOffsetAndOriginUnderTheLockAndTellsEveryProgram) {
    CameraBodies table;
    table.clockOffsets = {{"Z9", -3725}, {"D850", 42}, {"Z10", 7}};
    table.clockOrigins = {{"Z9", Origin::proposal}, {"D850", Origin::manual}};
    table.tags = {{"Z9", "Marco"}};
    store(table);
    CameraBodiesSection section(file);
    std::vector<std::vector<CameraBodiesSection::ResetItem>> steps;
    section.onReset = [&](const std::vector<CameraBodiesSection::ResetItem>& items) { steps.push_back(items); };
    EXPECT_EQ(keys(section), (std::vector<std::string>{"D850", "Z9", "Z10"}));
    const int posted = notifications->postCount(CameraBodiesFile::changedNotification);

    section.findChild<QPushButton*>("reset:Z9")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const CameraBodies afterOne = *file.load();
    EXPECT_EQ(afterOne.clockOffsets, (std::map<std::string, double>{{"D850", 42}, {"Z10", 7}}));
    EXPECT_EQ(afterOne.clockOrigins, (std::map<std::string, Origin>{{"D850", Origin::manual}}));
    EXPECT_EQ(afterOne.tags, table.tags) << "the tag stays";
    EXPECT_EQ(notifications->postCount(CameraBodiesFile::changedNotification), posted + 1);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0], (std::vector<CameraBodiesSection::ResetItem>{{"Z9", -3725.0, Origin::proposal}}));
    EXPECT_EQ(keys(section), (std::vector<std::string>{"D850", "Z10"}));

    // The sibling removed D850's offset meanwhile: its reset reads the file and records nothing.
    ASSERT_TRUE(file.update([](CameraBodies& t) { t.clockOffsets.erase("D850"); }).ok());
    section.reset("d850 ");
    EXPECT_EQ(steps.size(), 1u);

    // Reset All is one step over what the file holds now.
    ASSERT_TRUE(file.update([](CameraBodies& t) { t.clockOffsets["X-T5"] = 3; }).ok());
    section.resetAll();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].size(), 2u);
    EXPECT_TRUE(file.load()->clockOffsets.empty());
    EXPECT_TRUE(section.shownRows().empty());
}

TEST_F(CameraBodiesSectionTest, TheSiblingsChangeIsShownWhenAnnounced) {
    CameraBodiesSection section(file);
    EXPECT_TRUE(section.shownRows().empty());
    CameraBodies table;
    table.clockOffsets = {{"Z9", 60}};
    CameraBodiesFile sibling = file;  // another program writing the same file
    ASSERT_TRUE(sibling.save(table).ok());
    notifications->post(CameraBodiesFile::changedNotification);
    EXPECT_EQ(keys(section), std::vector<std::string>{"Z9"});
}

class DiscardFoldersSectionTest : public ::testing::Test {
protected:
    void SetUp() override { testing::application(); }
    std::map<std::string, std::string> stored() const {
        const auto json = settings->json("discardRemembered");
        if (!json) return {};
        return nlohmann::json::parse(*json).get<std::map<std::string, std::string>>();
    }

    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
};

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

    boxes[2]->setCurrentIndex(3);  // Leave Them
    EXPECT_EQ(stored().at("/photos/b"), "leave");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(section->findChildren<QComboBox*>().size(), 3u);

    section->findChild<QComboBox*>("folder:/photos/a")->setCurrentIndex(0);  // Ask Each Time
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stored(), (std::map<std::string, std::string>{{"/photos/B", "subfolder"}, {"/photos/b", "leave"}}));
    EXPECT_EQ(section->findChildren<QComboBox*>().size(), 2u);

    for (const char* folder : {"folder:/photos/B", "folder:/photos/b"}) {
        section->findChild<QComboBox*>(folder)->setCurrentIndex(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(section->findChildren<QComboBox*>().empty()) << "the introductory note is back";
}

}  // namespace
}  // namespace corvane
