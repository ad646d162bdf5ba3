// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/MimeTypes.h"

#include "platform/Files.h"
#include "platform/Unicode.h"
#include "platform/XmlText.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace corvane::platform::MimeTypes {
namespace {

// The folders in order of precedence: the user's own data folder ($XDG_DATA_HOME, else
// ~/.local/share) first, then each entry of the colon-separated $XDG_DATA_DIRS, or
// "/usr/local/share:/usr/share" when that is unset or empty; each gets "/mime" appended.
std::vector<std::string> mimeFolders() {
    std::vector<std::string> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) {
        folders.push_back(std::string(dataHome) + "/mime");
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folders.push_back(std::string(home) + "/.local/share/mime");
    }
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string_view dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    // Empty entries, as in "a::b" or a trailing colon, are skipped; the loop ends after the last
    // entry, which has no colon after it.
    while (!dirs.empty()) {
        const auto colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        if (!dir.empty()) folders.push_back(std::string(dir) + "/mime");
        if (colon == std::string_view::npos) break;
        dirs.remove_prefix(colon + 1);
    }
    return folders;
}

// The glob's weight from globs2 and the length of the whole glob ("*.jpg" is 5) rank competing
// patterns for one extension; type is the type the pattern names.
struct Pattern {
    int weight = 0;
    std::size_t length = 0;
    std::string type;
};

// Built once by database() and only read after that, apart from descriptions, which fills in as
// description() is called and so needs the mutex.
struct Database {
    std::vector<std::string> folders;
    // "*.ext" patterns by lower-case extension (case-insensitive ones), and case-sensitive ones apart.
    std::unordered_map<std::string, Pattern> extensions;
    std::unordered_map<std::string, Pattern> caseSensitiveExtensions;
    std::unordered_map<std::string, std::string> aliases;

    std::mutex mutex;  // guards the descriptions read so far
    // Keyed by canonical type and requested language; misses are stored as nullopt too, so a type
    // the database lacks is searched for on disk only once.
    std::map<std::pair<std::string, std::string>, std::optional<std::string>> descriptions;
};

// The new pattern replaces the stored one only when it is strictly heavier, or equally heavy and
// longer; an equal pattern leaves the stored one in place.
void keep(std::unordered_map<std::string, Pattern>& patterns, const std::string& key, Pattern pattern) {
    auto [it, inserted] = patterns.try_emplace(key, pattern);
    if (!inserted && (pattern.weight > it->second.weight ||
                      (pattern.weight == it->second.weight && pattern.length > it->second.length)))
        it->second = std::move(pattern);
}

// Only plain "*.ext" globs are kept: "50:image/jpeg:*.jpg" gives weight 50, length 5 and type
// "image/jpeg" under the key "jpg". Globs with wildcards after the dot, such as "*.[ch]", and
// lines with fewer than two colons are dropped.
void readGlobs(Database& db, const std::string& folder) {
    const auto text = Files::readAll(folder + "/globs2");
    if (!text) return;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // The last line need not end with a newline.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        // weight:type:glob[:flags[:...]]
        const auto first = line.find(':');
        const auto second = first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) continue;
        const auto third = line.find(':', second + 1);
        const std::string_view glob = line.substr(second + 1, third == std::string_view::npos ? third : third - second - 1);
        const std::string_view flags = third == std::string_view::npos ? std::string_view() : line.substr(third + 1);
        if (glob.size() < 3 || glob[0] != '*' || glob[1] != '.') continue;
        const std::string_view extension = glob.substr(2);
        if (extension.find_first_of("*?[") != std::string_view::npos) continue;
        // atoi yields 0 for a weight that is not a number.
        Pattern pattern{std::atoi(std::string(line.substr(0, first)).c_str()), glob.size(),
                        std::string(line.substr(first + 1, second - first - 1))};
        // The "cs" flag keeps the extension's case as written; every other extension is keyed in
        // lower case, so lookups lower-case too.
        if (flags.find("cs") != std::string_view::npos)
            keep(db.caseSensitiveExtensions, std::string(extension), std::move(pattern));
        else
            keep(db.extensions, Unicode::lowercase(extension), std::move(pattern));
    }
}

// Each line is "alias canonical", split at the first space; try_emplace keeps the first mapping
// read for an alias.
void readAliases(Database& db, const std::string& folder) {
    const auto text = Files::readAll(folder + "/aliases");
    if (!text) return;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const auto space = line.find(' ');
        if (space == std::string_view::npos) continue;
        db.aliases.try_emplace(std::string(line.substr(0, space)), std::string(line.substr(space + 1)));
    }
}

Database& database() {
    // The static initialiser runs once even with concurrent first callers; the Database is never
    // deleted, so references to it stay valid for the life of the process.
    static Database* db = [] {
        auto* created = new Database;
        created->folders = mimeFolders();
        // Later folders have lower precedence: read them first so that earlier ones win ties.
        for (auto it = created->folders.rbegin(); it != created->folders.rend(); ++it) {
            readGlobs(*created, *it);
            readAliases(*created, *it);
        }
        return created;
    }();
    return *db;
}

// The <comment> texts of one type file, by language ("" for the untranslated one).
std::map<std::string, std::string> comments(std::string_view xml) {
    std::map<std::string, std::string> out;
    std::size_t at = 0;
    while ((at = xml.find("<comment", at)) != std::string_view::npos) {
        const auto close = xml.find('>', at);
        if (close == std::string_view::npos) break;
        const std::string_view tag = xml.substr(at, close - at);
        std::string language;
        if (const auto lang = tag.find("xml:lang=\""); lang != std::string_view::npos) {
            const auto quote = tag.find('"', lang + 10);
            if (quote != std::string_view::npos) language = std::string(tag.substr(lang + 10, quote - lang - 10));
        }
        const auto end = xml.find("</comment>", close);
        if (end == std::string_view::npos) break;
        out.try_emplace(language, XmlText::decodeEntities(xml.substr(close + 1, end - close - 1)));
        at = end;
    }
    return out;
}

// The first of these variables that is set and not empty decides: "de:en" (LANGUAGE is a list)
// gives "de", "it_IT.UTF-8" gives "it_IT", "sr@latin" gives "sr"; "C", "POSIX" and "C.UTF-8" give
// the empty string, which asks for the untranslated text.
std::string userLanguage() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string language(value);
        language = language.substr(0, language.find(':'));
        language = language.substr(0, language.find('.'));
        language = language.substr(0, language.find('@'));
        if (language == "C" || language == "POSIX") return {};
        if (!language.empty()) return language;
    }
    return {};
}

}  // namespace

std::optional<std::string> forFileName(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    // "photo" and "photo." have no extension to look up.
    if (dot == std::string_view::npos || dot + 1 == fileName.size()) return std::nullopt;
    // Only the last extension is looked at: photo types have no double extensions.
    const std::string_view extension = fileName.substr(dot + 1);
    Database& db = database();
    // Case-sensitive patterns are tried first, with the extension as written; otherwise
    // "IMG_1.CR3" is looked up as "cr3".
    if (auto it = db.caseSensitiveExtensions.find(std::string(extension)); it != db.caseSensitiveExtensions.end())
        return it->second.type;
    if (auto it = db.extensions.find(Unicode::lowercase(extension)); it != db.extensions.end()) return it->second.type;
    return std::nullopt;
}

std::string canonical(std::string_view type) {
    Database& db = database();
    const auto it = db.aliases.find(std::string(type));
    return it == db.aliases.end() ? std::string(type) : it->second;
}

std::optional<std::string> description(std::string_view type) { return description(type, userLanguage()); }

std::optional<std::string> description(std::string_view type, std::string_view language) {
    const std::string name = canonical(type);
    // A type name is "media/subtype": anything else could step outside the database folders.
    if (name.find("..") != std::string::npos || std::count(name.begin(), name.end(), '/') != 1 || name.front() == '/')
        return std::nullopt;
    Database& db = database();
    const auto key = std::make_pair(name, std::string(language));
    {
        std::lock_guard lock(db.mutex);
        // The lock is dropped while files are read, so two threads may read the same type at once;
        // emplace then keeps whichever result was stored first, and each thread returns what it
        // found.
        if (auto it = db.descriptions.find(key); it != db.descriptions.end()) return it->second;
    }
    std::optional<std::string> found;
    // Folders are tried in precedence order and the first one whose file yields a text wins; a
    // file without a matching text lets later folders try.
    for (const auto& folder : db.folders) {
        const auto xml = Files::readAll(folder + "/" + name + ".xml");
        if (!xml) continue;
        const auto texts = comments(*xml);
        // For "it_IT" the order is "it_IT", "it", then the untranslated text; an empty language
        // asks only for the untranslated one. An empty text counts as absent.
        std::vector<std::string> wanted;
        if (!language.empty()) {
            wanted.emplace_back(language);
            if (const auto underscore = language.find('_'); underscore != std::string_view::npos)
                wanted.emplace_back(language.substr(0, underscore));
        }
        wanted.emplace_back();
        for (const auto& want : wanted) {
            if (auto it = texts.find(want); it != texts.end() && !it->second.empty()) {
                found = it->second;
                break;
            }
        }
        if (found) break;
    }
    std::lock_guard lock(db.mutex);
    db.descriptions.emplace(key, found);
    return found;
}

}  // namespace corvane::platform::MimeTypes
