// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QApplication>

namespace corvane::testing {

// The one QApplication of a test process (offscreen, as the test main sets QT_QPA_PLATFORM).
inline QApplication& application() {
    static int argc = 1;
    static char name[] = "corvane-tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

}  // namespace corvane::testing
