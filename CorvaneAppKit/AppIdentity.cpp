// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/AppIdentity.h"

#include "platform/AppFolders.h"
#include "platform/Paths.h"

namespace corvane {

// Function-local static, so the identity is built on the first call only and the returned
// reference stays valid for the whole run. The braces fill the fields in declaration order: name,
// wordmark, supportFolder, feedURL, brandColor, splashColor. Here the accent and the splash colour
// are the same value.
const AppIdentity& AppIdentity::tessora() {
    static const AppIdentity identity{"Corvane Tessora",
                                      "tessora",
                                      "Corvane Tessora",
                                      std::string(makerSite) + "/download/tessora/appcast.xml",
                                      QColor::fromRgb(123, 18, 198),
                                      QColor::fromRgb(123, 18, 198)};
    return identity;
}

// Same shape as tessora(). The feed sits directly under "/download/" with no product folder, and
// the splash colour differs from the accent.
const AppIdentity& AppIdentity::velisto() {
    static const AppIdentity identity{"Corvane Velisto",
                                      "velisto",
                                      "Corvane Velisto",
                                      std::string(makerSite) + "/download/appcast.xml",
                                      QColor::fromRgb(18, 198, 170),
                                      QColor::fromRgb(14, 158, 138)};
    return identity;
}

// Only builds the path. For tessora the result is the application-support folder named "Corvane
// Tessora" with "Beta" joined onto it.
std::string AppIdentity::betaDirectory() const {
    return platform::Paths::join(platform::AppFolders::applicationSupport(supportFolder), "Beta");
}

}  // namespace corvane
