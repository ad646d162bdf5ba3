// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <optional>
#include <string>
#include <string_view>

// File types from the freedesktop shared MIME database (shared-mime-info: $XDG_DATA_HOME/mime,
// then each folder of $XDG_DATA_DIRS + /mime), read once per process. Thread-safe.
namespace corvane::platform::MimeTypes {

// The type that the database's file-name patterns give `fileName` ("IMG_1.CR3" gives
// "image/x-canon-cr3"), the heaviest and longest pattern winning; nothing when no pattern matches.
std::optional<std::string> forFileName(std::string_view fileName);

// The canonical name of a type that may be an alias ("image/x-nikon-nef" stays, "image/pjpeg" gives "image/jpeg").
std::string canonical(std::string_view type);

// The type's human-readable name ("Nikon NEF raw image") in the user's language (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG; "it_IT.UTF-8" tries it_IT, then it), else the English name; nothing
// for a type the database does not describe.
std::optional<std::string> description(std::string_view type);
// The same in a given language ("it", "en_GB"; empty for English).
std::optional<std::string> description(std::string_view type, std::string_view language);

}  // namespace corvane::platform::MimeTypes
