// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/FolderTab.h"

#include "platform/Paths.h"

#include <QString>
#include <QUrl>
#include <QUuid>

#include <nlohmann/json.hpp>

namespace corvane {

// Turns a tab's paths into file URLs and back, normalizes its id, and writes and reads a tab as a
// JSON object. `fromJson` rejects the whole tab when a required key is missing or of the wrong
// type, or when the id, folder, level, start file or subfolder flag does not parse, but falls back
// to the default order when the order alone is bad.
std::string fileURL(std::string_view path) {
    return QUrl::fromLocalFile(QString::fromUtf8(path.data(), qsizetype(path.size())))
        .toString(QUrl::FullyEncoded)
        .toStdString();
}

std::optional<std::string> pathOfFileURL(std::string_view text) {
    // An empty text is no path; one starting with a slash is taken as a plain path and
    // standardized without parsing it as a URL.
    if (text.empty()) return std::nullopt;
    if (text.front() == '/') return platform::Paths::standardize(text);
    // Strict parsing refuses malformed URLs, and only a local file URL is accepted.
    const QUrl url(QString::fromUtf8(text.data(), qsizetype(text.size())), QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile()) return std::nullopt;
    const QString path = url.toLocalFile();
    // Only an absolute local path is accepted; an empty one is refused.
    if (path.isEmpty() || !path.startsWith(u'/')) return std::nullopt;
    return platform::Paths::standardize(path.toStdString());
}

std::optional<std::string> parseUuid(std::string_view text) {
    // Only the 36-character form without braces is accepted, so a braced id of 38 characters is
    // refused.
    if (text.size() != 36) return std::nullopt;
    const QUuid uuid = QUuid::fromString(QString::fromLatin1(text.data(), 36));
    if (uuid.isNull()) return std::nullopt;
    // Written in upper case without braces, so ids compare equal whatever case they were stored
    // in.
    return uuid.toString(QUuid::WithoutBraces).toUpper().toStdString();
}

platform::Json::Value FolderTab::toJson() const {
    platform::Json::Value json{{"id", id},
                               {"folder", fileURL(folder)},
                               {"selected", selected},
                               {"level", std::string(toRaw(level))},
                               {"includeSubfolders", includeSubfolders},
                               {"order", order.toJson()}};
    // Written only when set; a missing key reads back as no start file.
    if (startFile) json["startFile"] = fileURL(*startFile);
    return json;
}

std::optional<FolderTab> FolderTab::fromJson(const platform::Json::Value& json) {
    if (!json.is_object()) return std::nullopt;
    FolderTab tab;
    const auto id = json.find("id");
    const auto folder = json.find("folder");
    const auto selected = json.find("selected");
    const auto level = json.find("level");
    // All four of id, folder, selected and level must be present with the right types.
    if (id == json.end() || !id->is_string() || folder == json.end() || !folder->is_string() ||
        selected == json.end() || !selected->is_number_integer() || level == json.end() || !level->is_string())
        return std::nullopt;
    const auto uuid = parseUuid(id->get<std::string>());
    const auto path = pathOfFileURL(folder->get<std::string>());
    const auto viewerLevel = fromRaw<ViewerLevel>(level->get<std::string>());
    if (!uuid || !path || !viewerLevel) return std::nullopt;
    tab.id = *uuid;
    tab.folder = *path;
    tab.selected = selected->get<std::int64_t>();
    tab.level = *viewerLevel;
    if (const auto start = json.find("startFile"); start != json.end()) {
        // A start file that is present but not a string, or not a usable file URL or path, refuses
        // the whole tab.
        if (!start->is_string()) return std::nullopt;
        auto startPath = pathOfFileURL(start->get<std::string>());
        if (!startPath) return std::nullopt;
        tab.startFile = std::move(startPath);
    }
    if (const auto sub = json.find("includeSubfolders"); sub != json.end()) {
        if (!sub->is_boolean()) return std::nullopt;
        tab.includeSubfolders = sub->get<bool>();
    }
    if (const auto order = json.find("order"); order != json.end())
        tab.order = PhotoOrder::fromJson(*order).value_or(PhotoOrder{});
    return tab;
}

}  // namespace corvane
