// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// The one QApplication of a test process, shared with the other modules' widget tests.
#include "testsupport/QtApplication.h"
