// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneAppKit/GuideModel.h"

namespace corvane {

// This application's guide: its 18 topics in the interface language, the PDF's file name, the
// "Show at launch" key and the brand accent. Built once on first use and kept for the run.
const GuideBook& tessoraGuideBook();
// The same book built now (tests).
GuideBook buildTessoraGuideBook();

}  // namespace corvane
