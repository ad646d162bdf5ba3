// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QApplication>

namespace corvane::testing {

// The one QApplication of a test process (offscreen, as the test main sets QT_QPA_PLATFORM): made
// on first use and kept to the end of the process, so no widget ever outlives it. Every widget
// test of any module gets it here; a second application object in one process is an error.
inline QApplication& application() {
    static int argc = 1;
    static char name[] = "corvane-tests";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace corvane::testing
