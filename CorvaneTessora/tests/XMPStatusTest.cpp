// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/XMPStatus.h"
#include "CorvaneTessora/cull/SidecarSync.h"
#include "CullCore/CullStore.h"
#include "diagnostics/EventLog.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(XMPStatus, OrangeOnlyForFailuresWithNothingPendingAndHiddenInTheViewerWhenAllIsWritten) {
    corvane::testing::application();
    platform::ManualDispatcher main;
    CullStore store;
    SidecarSync sync(store, EventLog::discarding(), platform::Settings::inMemory(), main);
    XMPStatus status(sync);
    struct Row { std::int64_t pending, failed; const char* text; bool orange; } rows[] = {
        {0, 0, "XMP: all written", false},
        {0, 2, "XMP: 2 not written", true},
        {1, 2, "XMP: 1 being written…", false},  // a write in progress is not a warning
    };
    for (const Row& row : rows) {
        status.update(row.pending, row.failed);
        EXPECT_EQ(status.text(), QString::fromUtf8(row.text));
        EXPECT_EQ(status.styleSheet().contains("#ffff9500"), row.orange) << row.text;
        EXPECT_EQ(status.toolTip().startsWith("Some sidecars"), row.failed > 0);
    }
    status.setAlwaysShown(false);
    status.update(0, 0);
    EXPECT_TRUE(status.isHidden());
}
