// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QApplication>

namespace corvane::testing {

// The one application object of a widget test process (offscreen); made on first use and kept to
// the end of the process, so no widget ever outlives it.
inline QApplication& qtApplication() {
    static int argc = 1;
    static char name[] = "corvane-tests";
    static char* argv[] = {name, nullptr};
    static auto* application = new QApplication(argc, argv);
    return *application;
}

}  // namespace corvane::testing
