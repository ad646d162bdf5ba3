// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/TessoraSettings.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(TessoraSettings, FlagsAreOnUnlessTheyHoldTheBooleanFalse) {
    const auto settings = platform::Settings::inMemory();
    // read is built once and asked again after each write, so its getters must look at the
    // settings each time they are called rather than keep what they first saw.
    const TessoraSettings read{settings};
    EXPECT_TRUE(read.hardwareAccelerator());
    EXPECT_TRUE(read.showsGuideAtLaunch());
    // Each key gets the text "false" and then the integer 0, and the checks after the loop require
    // that neither turns the flag off.
    for (const char* key : {"acceleratoreHardware", "showsGuideAtLaunch"}) {
        settings->setString(key, "false");
        settings->setInteger(key, 0);
    }
    EXPECT_TRUE(read.hardwareAccelerator()) << "a number is not a Boolean";
    EXPECT_TRUE(read.showsGuideAtLaunch());
    // Only a stored Boolean false switches the flags off.
    settings->setBoolean("acceleratoreHardware", false);
    settings->setBoolean("showsGuideAtLaunch", false);
    EXPECT_FALSE(read.hardwareAccelerator());
    EXPECT_FALSE(read.showsGuideAtLaunch());
}

TEST(TessoraSettings, LabelNamesReadOnlyTheThreeTexts) {
    const auto settings = platform::Settings::inMemory();
    const TessoraSettings read{settings};
    EXPECT_EQ(read.xmpLabelNames(), XMPLabelChoice::automatic);
    settings->setString("xmpLabelNames", "lightroomEnglish");
    EXPECT_EQ(read.xmpLabelNames(), XMPLabelChoice::lightroomEnglish);
    // The match is case-sensitive: one capital letter is enough to fall back to automatic.
    settings->setString("xmpLabelNames", "LightroomEnglish");
    EXPECT_EQ(read.xmpLabelNames(), XMPLabelChoice::automatic);
    // A Boolean under the same key is not a text, so the choice reads as automatic.
    settings->setBoolean("xmpLabelNames", true);
    EXPECT_EQ(read.xmpLabelNames(), XMPLabelChoice::automatic);
}

}  // namespace
}  // namespace corvane
