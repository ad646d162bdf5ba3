// SPDX-License-Identifier: LicenseRef-Proprietary
// Names, aliases and small values of template variables; the resolving itself is in
// TemplateVariableValue.cpp.
#include "RenameEngine/TemplateVariable.h"

#include "platform/DateFormat.h"
#include "platform/Unicode.h"

#include <mutex>

namespace corvane {
namespace {

// A name's position here is the enumerator value that toRaw and fromRaw cast to and from. Entries
// must therefore follow the enumeration's order, and the size must match.
constexpr std::array<std::string_view, 33> rawNames = {
    "name",     "original", "folder",  "ext",      "body",     "resolution", "frame",   "created", "modified",
    "date",     "make",     "model",   "lens",     "serial",   "iso",        "shutter", "aperture", "focal",
    "city",     "location", "author",  "title",    "headline", "duration",   "width",   "height",  "fps",
    "codec",    "artist",   "album",   "track",    "year",     "pages"};

// Composed and lower-cased (both skip the Unicode services for ASCII names, nearly all of them).
std::string key(std::string_view written) { return platform::Unicode::lowercase(platform::Unicode::nfc(written)); }

}  // namespace

std::string_view toRaw(TemplateVariable variable) { return rawNames[static_cast<std::size_t>(variable)]; }

// A linear, exact match over the 33 names. Callers must pass an already composed, lower-cased
// name, as named does.
template <>
std::optional<TemplateVariable> fromRaw<TemplateVariable>(std::string_view raw) {
    for (std::size_t i = 0; i < rawNames.size(); ++i)
        if (rawNames[i] == raw) return static_cast<TemplateVariable>(i);
    return std::nullopt;
}

// Two missing values are equal whatever their text, and hash leaves the text out in that case to
// stay consistent.
bool VariableValue::operator==(const VariableValue& other) const {
    return kind == other.kind && (kind == Kind::missing || text == other.text);
}

std::size_t VariableValue::hash() const {
    HashFeed feed;
    feed.add(static_cast<std::size_t>(kind));
    if (kind != Kind::missing) feed.add(text);
    return feed.value();
}

// Splits at the first "=", so the value may itself contain "=". For example, "yyyy?=none" gives
// format "yyyy", onlyIfMissing and value "none". "=x" gives no format, and text without "=" is no
// override.
std::optional<VariableOverride> VariableOverride::parse(std::string_view formatText) {
    const auto equals = formatText.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    VariableOverride out;
    out.value = std::string(formatText.substr(equals + 1));
    std::string_view before = formatText.substr(0, equals);
    if (before.ends_with('?')) {
        out.onlyIfMissing = true;
        before.remove_suffix(1);
    }
    if (!before.empty()) out.format = std::string(before);
    return out;
}

// Braces are stripped from the value. If nothing is left and onlyIfMissing is off, only the format
// survives, or nothing at all. For example, value "{x}" with format "f" gives "f=x", while value
// "{}" gives just "f".
std::optional<std::string> VariableOverride::formatText() const {
    std::string text;
    for (const char c : value.str())
        if (c != '{' && c != '}') text += c;
    if (text.empty() && !onlyIfMissing) {
        if (format) return format->str();
        return std::nullopt;
    }
    return (format ? format->str() : std::string()) + (onlyIfMissing ? "?=" : "=") + text;
}

std::size_t VariableOverride::hash() const {
    HashFeed feed;
    feed.add(format.has_value());
    if (format) feed.add(*format);
    return feed.add(value).add(onlyIfMissing).value();
}

namespace TemplateVariables {

// Keys are composed and lower-cased to match key(). City and location take both accented and plain
// spellings, and two aliases lead to frame.
const std::unordered_map<std::string, TemplateVariable>& aliases() {
    using V = TemplateVariable;
    static const std::unordered_map<std::string, TemplateVariable> table = {
        {"nome", V::name},          {"originale", V::original}, {"cartella", V::folder},      {"estensione", V::ext},
        {"corpo", V::body},         {"risoluzione", V::resolution}, {"creazione", V::created}, {"modifica", V::modified},
        {"data", V::date},          {"modello", V::model},      {"obiettivo", V::lens},        {"seriale", V::serial},
        {"tempo", V::shutter},      {"diaframma", V::aperture}, {"focale", V::focal},          {"citta", V::city},
        {"citt\u00e0", V::city},    {"localita", V::location},  {"localit\u00e0", V::location}, {"marca", V::make},
        {"autore", V::author},      {"titolo", V::title},       {"durata", V::duration},       {"artista", V::artist},
        {"traccia", V::track},      {"anno", V::year},          {"pagine", V::pages},          {"scatto", V::frame},
        {"numero", V::frame},
    };
    return table;
}

// Matching ignores letter case and composition. The raw names are tried before the aliases.
std::optional<TemplateVariable> named(std::string_view writtenName) {
    const std::string k = key(writtenName);
    if (const auto variable = fromRaw<TemplateVariable>(k)) return variable;
    const auto& table = aliases();
    if (const auto found = table.find(k); found != table.end()) return found->second;
    return std::nullopt;
}

// Format names are matched ignoring letter case and composition; any other text is no person
// format.
std::optional<PersonFormat> personFormat(std::string_view format) {
    const std::string k = key(format);
    if (k == "joined" || k == "unito") return PersonFormat::joined;
    if (k == "surname" || k == "cognome") return PersonFormat::surname;
    if (k == "initials" || k == "iniziali") return PersonFormat::initials;
    return std::nullopt;
}

std::shared_ptr<const platform::DateFormat::PatternFormatter> dateFormatter(std::string_view pattern,
                                                                           const platform::TimeZone& zone) {
    static std::mutex lock;
    static std::unordered_map<std::string, std::shared_ptr<const platform::DateFormat::PatternFormatter>> cache;
    // The calendar identifier and the zone are part of the key, so a formatter is reused only
    // under the same calendar and zone.
    const std::string cacheKey = std::string(pattern) + "|" + RenameCalendar::identifier() + "|" + zone.id();
    {
        const std::lock_guard guard(lock);
        if (const auto found = cache.find(cacheKey); found != cache.end()) return found->second;
    }
    // Made outside the lock: other threads keep formatting meanwhile. Two threads that miss together
    // each make one, and the later one is kept.
    auto made = std::make_shared<const platform::DateFormat::PatternFormatter>(pattern, zone);
    const std::lock_guard guard(lock);
    // Past 64 entries the whole cache is emptied. Formatters already handed out stay alive through
    // their shared_ptr.
    if (cache.size() > 64) cache.clear();
    // Overwrites any formatter that another thread stored for the same key meanwhile.
    cache[cacheKey] = made;
    return made;
}

}  // namespace TemplateVariables
}  // namespace corvane
