// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>

#include <string>

namespace corvane {

// Which of the maker's applications is running: its name, its product word, its folder in the
// user's data folder, its update feed and its two colours. The kit's shared views and the problem
// reporter take it as a value instead of naming an application themselves.
struct AppIdentity {
    std::string name;           // display name: splash, brand mark, problem reports
    std::string wordmark;       // the lower-case product word after "corvane"
    std::string supportFolder;  // the application's folder in the user's data folder
    std::string feedURL;        // the software-update feed on the maker's web site
    QColor brandColor;          // the guide's accent
    QColor splashColor;         // the splash background and its product word

    static const AppIdentity& tessora();  // this application
    static const AppIdentity& velisto();  // the sibling renaming application

    // The maker's web site, the host of the feeds and the guide downloads.
    static constexpr const char* makerSite = "https://corvane.example";

    // <user data folder>/<supportFolder>/Beta: the problem reporter's diary and crash files. Nothing
    // is created here.
    std::string betaDirectory() const;

    bool operator==(const AppIdentity&) const = default;
};

}  // namespace corvane
