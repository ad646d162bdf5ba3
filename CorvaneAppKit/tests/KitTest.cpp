// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/AppIdentity.h"
#include "CorvaneAppKit/KitBundle.h"
#include "CorvaneAppKit/Theme.h"
#include "testsupport/QtApplication.h"
#include "platform/AppFolders.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Tessora's splash colour equals its brand colour, while Velisto's differs from its own.
TEST(AppIdentity, TheTwoApplications) {
    const AppIdentity& tessora = AppIdentity::tessora();
    EXPECT_EQ(tessora.name, "Corvane Tessora");
    EXPECT_EQ(tessora.wordmark, "tessora");
    EXPECT_EQ(tessora.supportFolder, "Corvane Tessora");
    EXPECT_TRUE(tessora.feedURL.starts_with("https://"));
    EXPECT_TRUE(tessora.feedURL.ends_with("/download/tessora/appcast.xml"));
    EXPECT_EQ(tessora.brandColor, QColor(123, 18, 198));
    EXPECT_EQ(tessora.splashColor, tessora.brandColor);

    const AppIdentity& velisto = AppIdentity::velisto();
    EXPECT_EQ(velisto.name, "Corvane Velisto");
    EXPECT_TRUE(velisto.feedURL.ends_with(".example/download/appcast.xml"));
    EXPECT_EQ(velisto.brandColor, QColor(18, 198, 170));
    EXPECT_EQ(velisto.splashColor, QColor(14, 158, 138));
    EXPECT_NE(velisto, tessora);
}

// The beta folder is the data home, the support folder exactly as written, then "Beta". Spaces,
// including doubled and trailing ones, are kept with no trimming.
TEST(AppIdentity, BetaDirectoryLiesInTheApplicationsDataFolder) {
    EXPECT_EQ(AppIdentity::tessora().betaDirectory(), platform::AppFolders::dataHome() + "/Corvane Tessora/Beta");
    AppIdentity spaced = AppIdentity::velisto();
    spaced.supportFolder = "Corvane  Velisto Beta ";
    EXPECT_EQ(spaced.betaDirectory(), platform::AppFolders::dataHome() + "/Corvane  Velisto Beta /Beta");
}

// Every text of the kit's vocabulary, with its placeholders.
const char* const kitKeys[] = {
    "%1 closed unexpectedly",
    "Last time the app quit suddenly. Sending the report helps find the cause.",
    "Report a Problem",
    "%1 is in beta. Every report helps make it better.",
    "What were you doing when it closed?",
    "What happened?",
    "What you did, what you expected, what you saw instead. The camera and the file type help too.",
    "Include what the app was doing",
    "The app version, the system version, and the last actions in the app. File names may appear in error messages.",
    "What will be sent",
    "Nothing is sent by itself: the report opens in your mail app, and you decide whether to send it.",
    "Save Report…",
    "Not Now",
    "Cancel",
    "Send by Email…",
    "The details are in the attached file.",
    "Save Report",
    "The report could not be saved.",
    "Plain text",
    "Update Available",
    "%1 %2 is available; you have version %3.",
    "Its download page opens in your browser. Nothing is downloaded or installed by %1.",
    "Open Download Page",
    "Later",
    "You’re up to date",
    "%1 %2 is the newest version available.",
    "Close",
    "Update Check Failed",
    "No Update Feed Yet",
    "The update feed address is not an https address.",
    "The update feed could not be read.",
    "The update site could not be reached: %1",
    "The download page could not be opened. Copy its address into your browser: %1",
    "No update feed is published yet, so there is nothing to check for updates against. New versions are announced on the maker's web site.",
    "Copy",
    "No mail program could take the report.",
    "The report was saved in the file below. Send it to %1 from any mail program, or keep a copy elsewhere with Save Report…",
    "Use Save Report… to keep the report in a file, then send it to %1 from any mail program.",
    "The guide could not be saved as a PDF.",
    "The folder below may be full or read-only. The guide is still here to read in this window.",
    "No program could open the guide PDF.",
    "The guide was saved as the file below: open it with a PDF viewer.",
    "Guide as PDF",
    "Show at launch",
    "The same guide, to read or print.",
    "Opens this guide every time %1 starts. It's always in Help › %1 Guide (%2).",
    "Next: %1",
    "The %1 window with its parts numbered",
    "%1 Guide",
};

// A UK English locale still reports the "en_US" table. English returns each key unchanged; Italian
// must change every key.
TEST(KitBundle, HasEveryTextInEnglishAndItalian) {
    testing::application();
    const KitBundle english(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const KitBundle italian(QLocale(QLocale::Italian, QLocale::Italy));
    EXPECT_EQ(english.language(), "en_US");
    EXPECT_EQ(italian.language(), "it_IT");
    for (const char* key : kitKeys) {
        EXPECT_EQ(english.text(key), QString::fromUtf8(key));
        const QString translated = italian.text(key);
        EXPECT_NE(translated, QString::fromUtf8(key)) << key;
        // Only the presence of "%1" is compared, so a dropped "%2" or "%3" would pass.
        EXPECT_EQ(translated.contains("%1"), QString::fromUtf8(key).contains("%1")) << key;
    }
    EXPECT_EQ(italian.text("%1 closed unexpectedly").arg("Corvane Tessora"),
              QString::fromUtf8("Corvane Tessora si è chiusa in modo imprevisto"));

    // A language without a table shows the English keys; an unknown key shows itself.
    const KitBundle german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.text("Not Now"), "Not Now");
    EXPECT_EQ(italian.text("no such key"), "no such key");
}

TEST(KitBundle, TheSharedBundleIsCompiledIn) {
    testing::application();
    // `kitText` gives the same text as a bundle built for the default QLocale.
    EXPECT_EQ(kitText("What will be sent"), KitBundle(QLocale()).text("What will be sent"));
}

}  // namespace
}  // namespace corvane

// Both palettes have the same near-black text; only the window colour, 236 against 40, changes the
// result.
TEST(Theme, TheAppearanceFollowsThePalettesWindowColour) {
    QPalette light;
    light.setColor(QPalette::Window, QColor(236, 236, 236));
    light.setColor(QPalette::WindowText, QColor(20, 20, 20));
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    // Text colour alone does not decide it: a dark window with dark text is still dark.
    EXPECT_FALSE(corvane::Theme::isDark(light));
    EXPECT_TRUE(corvane::Theme::isDark(dark));
    EXPECT_EQ(corvane::Theme::ink(light), QColor(58, 58, 60));
    EXPECT_EQ(corvane::Theme::ink(dark), QColor(232, 231, 226));
    EXPECT_EQ(corvane::Theme::onInk(dark), QColor(28, 28, 27));
    EXPECT_EQ(corvane::Theme::fill(light), QColor(230, 230, 227));
    // The text forms move toward black in light and toward white in dark.
    EXPECT_LT(corvane::Theme::orangeText(light).lightness(), corvane::Theme::orange(light).lightness());
    EXPECT_GT(corvane::Theme::orangeText(dark).lightness(), corvane::Theme::orange(dark).lightness());
    // The dark red fill is drawn at 24 % opacity.
    EXPECT_NEAR(corvane::Theme::redFill(dark).alphaF(), 0.24, 0.01);
}
