// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/DistributedNotifications.h"

#include <gtest/gtest.h>

using namespace corvane::platform;

// A name splits at its last dot: the part before it becomes both the interface and, with dots
// turned to slashes, the object path, and the last part becomes the member. The rejected names
// cover fewer than three parts, an empty part, a trailing dot, a hyphen, a leading digit, a space
// and the empty string.
TEST(DistributedNotifications, NamesMapOntoDBusSignals) {
    EXPECT_EQ(DBusSignalAddress::of("com.quenwick.corvane.cameraBodiesChanged"),
              (DBusSignalAddress{"/com/quenwick/corvane", "com.quenwick.corvane", "cameraBodiesChanged"}));
    for (const char* bad : {"cameraBodiesChanged", "corvane.changed", "com..corvane.changed", "com.quenwick.corvane.",
                            "com.quenwick.corvane.bad-member", "com.9quenwick.corvane.x", "com.quen wick.corvane.x", ""})
        EXPECT_EQ(DBusSignalAddress::of(bad), std::nullopt) << bad;
}

TEST(DistributedNotifications, LocalDeliveryAndTheSilentDefault) {
    auto local = std::make_shared<LocalNotifications>();
    int a = 0, b = 0;
    auto subscription = local->observe("x.y.a", [&] { ++a; });
    const auto other = local->observe("x.y.b", [&] { ++b; });
    local->post("x.y.a");
    local->post("x.y.a");
    // After cancel the third post reaches no observer, but postCount still counts it: 3 posts, 2
    // deliveries.
    subscription.cancel();
    local->post("x.y.a");
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(local->postCount("x.y.a"), 3);

    DistributedNotifications::install(local);
    EXPECT_EQ(DistributedNotifications::shared(), local);
    // Installing nullptr makes shared() return a separate instance that delivers to no one.
    DistributedNotifications::install(nullptr);
    const auto silent = DistributedNotifications::shared();
    EXPECT_NE(silent, local);
    silent->post("x.y.b");  // goes nowhere
    EXPECT_EQ(b, 0);
}
