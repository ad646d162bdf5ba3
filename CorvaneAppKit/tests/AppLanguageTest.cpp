// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/AppLanguage.h"
#include "CorvaneAppKit/AppUpdater.h"
#include "CorvaneAppKit/UpdaterController.h"
#include "platform/Settings.h"
#include "testsupport/QtApplication.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Only the exact lowercase codes "it" and "en" are read as a choice. Every other value reads as
// the system choice: an unknown code, the word "system", an uppercase code and an empty string. So
// does an absent key, checked first on a fresh in-memory store.
TEST(AppLanguage, StoredChoiceReadsOnlyTheTwoCodes) {
    const auto settings = platform::Settings::inMemory();
    EXPECT_EQ(AppLanguages::stored(*settings), AppLanguage::system);
    const std::pair<const char*, AppLanguage> rows[] = {{"it", AppLanguage::italian}, {"en", AppLanguage::english},
                                                         {"fr", AppLanguage::system},  {"system", AppLanguage::system},
                                                         {"IT", AppLanguage::system},  {"", AppLanguage::system}};
    for (const auto& [text, language] : rows) {
        settings->setString("appLanguage", text);
        EXPECT_EQ(AppLanguages::stored(*settings), language) << text;
    }
    // A value of another type under the same key is also read as the system choice, not as an
    // error.
    settings->setBoolean("appLanguage", true);
    EXPECT_EQ(AppLanguages::stored(*settings), AppLanguage::system);
}

// The system choice is stored as the key's absence rather than as a value, so an absent key and a
// stored system choice are one state, matching what `stored` returns for a fresh store.
TEST(AppLanguage, ApplyStoresTheCodeOrRemovesTheKey) {
    const auto settings = platform::Settings::inMemory();
    AppLanguages::apply(AppLanguage::italian, *settings);
    EXPECT_EQ(settings->string("appLanguage"), "it");
    AppLanguages::apply(AppLanguage::english, *settings);
    EXPECT_EQ(settings->string("appLanguage"), "en");
    AppLanguages::apply(AppLanguage::system, *settings);
    EXPECT_FALSE(settings->contains("appLanguage"));
}

// `bestMatch` walks the preferred list in order and takes the first entry that one of the two
// languages covers, ignoring region and encoding suffixes such as "-CH" or "_IT.UTF-8". For
// swissItalian, "fr-CH" is skipped and "it-CH" gives "it". With no match, or an empty list, it
// falls back to "en".
TEST(AppLanguage, RelaunchIsNeededWhenTheResolvedCodeDiffersFromTheRunningOne) {
    using L = AppLanguage;
    const std::vector<std::string> german = {"de-DE", "de"}, italianFirst = {"it_IT.UTF-8", "en-US"},
                                   swissItalian = {"fr-CH", "it-CH", "en"};
    EXPECT_EQ(AppLanguages::bestMatch(german), "en");
    EXPECT_EQ(AppLanguages::bestMatch(italianFirst), "it");
    EXPECT_EQ(AppLanguages::bestMatch(swissItalian), "it");
    EXPECT_EQ(AppLanguages::bestMatch({}), "en");
    struct Row {
        L choice;
        const char* running;
        std::vector<std::string> system;
        bool needed;
    };
    // Each row resolves the choice to a code and compares it with the running one. System with
    // german resolves to "en": no relaunch while "en" runs, a relaunch while "it" runs. Italian
    // gives "it" whatever the system says.
    const Row rows[] = {{L::system, "en", german, false}, {L::system, "it", german, true},
                        {L::italian, "it", german, false}, {L::english, "it", german, true},
                        {L::system, "it", italianFirst, false}, {L::english, "en", italianFirst, false}};
    for (const Row& row : rows)
        EXPECT_EQ(AppLanguages::needsRelaunch(row.choice, row.running, row.system), row.needed)
            << toRaw(row.choice) << " running " << row.running;
}

// LANGUAGE is set to a colon-separated list before the read and removed right after, so no other
// test sees it. The stored Italian choice must not leak into the languages reported for the
// system.
TEST(AppLanguage, TheSystemsLanguagesIgnoreTheStoredChoice) {
    ::setenv("LANGUAGE", "de_DE:fr", 1);
    const auto settings = platform::Settings::inMemory();
    AppLanguages::apply(AppLanguage::italian, *settings);
    const std::vector<std::string> languages = AppLanguages::systemLanguages();
    ::unsetenv("LANGUAGE");
    for (const std::string& language : languages) EXPECT_FALSE(language.starts_with("it")) << language;
}

// An updater controller whose can-check state the test drives.
struct FakeController final : UpdaterController {
    // `can` and `automatic` are the state the controller reports; `background` and `now` count the
    // checks started.
    bool can = false, automatic = false;
    int background = 0, now = 0;
    bool canCheck() const override { return can; }
    bool automaticallyChecks() const override { return automatic; }
    void setAutomaticallyChecks(bool on) override { automatic = on; }
    void checkInBackground() override { ++background; }
    void checkNow() override { ++now; }
    // Tells the listener on every call, even with an unchanged value. Dropping repeats is left to
    // AppUpdater, which sets `canCheckChanged` as the controller's owner.
    void set(bool value) {
        can = value;
        canCheckChanged(value);
    }
};

// Runs once with automatic checks off and once with them on. The first moment a check can start
// marks the launch check as done either way, but starts a background check only when automatic
// checks were already on.
TEST(AppUpdater, OneBackgroundCheckPerRunAtTheFirstMomentACheckCanStart) {
    testing::application();
    for (const bool automatic : {false, true}) {
        auto owned = std::make_unique<FakeController>();
        FakeController& fake = *owned;
        fake.automatic = automatic;
        AppUpdater updater(std::move(owned));
        int told = 0;
        QObject::connect(&updater, &AppUpdater::canCheckChanged, [&](bool) { ++told; });
        EXPECT_FALSE(updater.canCheck());
        EXPECT_FALSE(updater.didCheckAtLaunch());
        fake.set(true);
        fake.set(true);  // the same value again tells nothing
        EXPECT_TRUE(updater.canCheck());
        EXPECT_TRUE(updater.didCheckAtLaunch());
        EXPECT_EQ(fake.background, automatic ? 1 : 0);
        fake.set(false);
        fake.set(true);
        EXPECT_EQ(fake.background, automatic ? 1 : 0);
        // Three changes reach the signal: false to true, true to false, false to true. The
        // repeated true is dropped.
        EXPECT_EQ(told, 3);
        // Turning automatic checks on later in the run starts none.
        updater.setAutomaticallyChecksForUpdates(true);
        EXPECT_EQ(fake.background, automatic ? 1 : 0);
        EXPECT_TRUE(fake.automatic);
    }
}

// `can` is set before AppUpdater is built, so the updater takes the initial state from the
// controller rather than waiting for a change.
TEST(AppUpdater, CheckNowOnlyWhileACheckCanStart) {
    testing::application();
    auto owned = std::make_unique<FakeController>();
    FakeController& fake = *owned;
    fake.can = true;
    AppUpdater updater(std::move(owned));
    EXPECT_TRUE(updater.canCheck());
    updater.checkForUpdates();
    fake.set(false);
    updater.checkForUpdates();
    // Only the first request reached the controller; the one made after checks stopped being
    // possible was ignored.
    EXPECT_EQ(fake.now, 1);
}

}  // namespace
}  // namespace corvane
