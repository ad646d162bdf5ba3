// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/DiaryEntry.h"

#include "CullCore/DiaryLineParser.h"
#include "CullCore/MarksJson.h"
#include "platform/Json.h"

#include <nlohmann/json.hpp>

namespace corvane {

// Gives the word the diary stores under "kind" for each kind; the return after the switch is
// reached only for a value outside the three enumerators.
std::string_view toRaw(DiaryEntry::Kind kind) {
    switch (kind) {
        case DiaryEntry::Kind::marks: return "marks";
        case DiaryEntry::Kind::viewed: return "viewed";
        case DiaryEntry::Kind::forgotten: return "forgotten";
    }
    return "marks";
}

// An earlier reader skips a line of a kind it does not know, as any line it cannot decode: a
// forgotten path then keeps its last marks there, which is what that reader always did.
template <>
std::optional<DiaryEntry::Kind> fromRaw<DiaryEntry::Kind>(std::string_view raw) {
    // An unknown word gives nothing, so both the fast parser and decodeGeneral turn such a line
    // away as not decodable instead of guessing its kind.
    if (raw == "marks") return DiaryEntry::Kind::marks;
    if (raw == "viewed") return DiaryEntry::Kind::viewed;
    if (raw == "forgotten") return DiaryEntry::Kind::forgotten;
    return std::nullopt;
}

std::string DiaryEntry::encode() const {
    // The default nlohmann object is a sorted map, so keys come out in alphabetical order whatever
    // the insertion order; identity and marks are left out when absent, so a viewed or forgotten
    // line carries only kind, path and time.
    nlohmann::json object = nlohmann::json::object();
    if (identity) object["identity"] = MarksJson::encode(*identity);
    object["kind"] = std::string(toRaw(kind));
    if (marks) object["marks"] = MarksJson::encode(*marks);
    object["path"] = path;
    object["time"] = platform::Iso8601::format(time);
    return platform::Json::compact(object, true);
}

std::optional<DiaryEntry> DiaryEntry::decode(std::string_view line) {
    DiaryEntry fast;
    // The fast parser settles most lines alone: an entry is returned as it is and an invalid line
    // is dropped without the general reader; only an unsure verdict costs a full JSON parse.
    switch (DiaryLineParser::parse(line, fast)) {
        case DiaryLineParser::Verdict::entry: return fast;
        case DiaryLineParser::Verdict::invalid: return std::nullopt;
        case DiaryLineParser::Verdict::unsure: break;
    }
    return decodeGeneral(line);
}

bool DiaryEntry::decode(std::string_view line, DiaryEntry& out) {
    switch (DiaryLineParser::parse(line, out)) {
        case DiaryLineParser::Verdict::entry: return true;
        case DiaryLineParser::Verdict::invalid: return false;
        case DiaryLineParser::Verdict::unsure: break;
    }
    // On the fallback the general result replaces all of `out`, so fields the fast parser left
    // half-written do not leak into the result.
    auto general = decodeGeneral(line);
    if (general) out = std::move(*general);
    return general.has_value();
}

std::optional<DiaryEntry> DiaryEntry::decodeGeneral(std::string_view line) {
    nlohmann::json object;
    // Other keys in the object are ignored here; only kind, path and time are required, each as a
    // string.
    if (!platform::Json::parse(line, object) || !object.is_object()) return std::nullopt;
    const auto kind = object.find("kind");
    const auto path = object.find("path");
    const auto time = object.find("time");
    if (kind == object.end() || !kind->is_string() || path == object.end() || !path->is_string() ||
        time == object.end() || !time->is_string())
        return std::nullopt;
    DiaryEntry entry;
    const auto k = fromRaw<DiaryEntry::Kind>(kind->get_ref<const std::string&>());
    const auto t = platform::Iso8601::parse(time->get_ref<const std::string&>());
    if (!k || !t) return std::nullopt;
    entry.kind = *k;
    entry.time = *t;
    entry.path = path->get<std::string>();
    // A null marks or identity value counts as absent, but a present value that does not decode
    // rejects the whole line.
    if (const auto m = object.find("marks"); m != object.end() && !m->is_null()) {
        entry.marks = MarksJson::decodeMarks(*m);
        if (!entry.marks) return std::nullopt;
    }
    if (const auto i = object.find("identity"); i != object.end() && !i->is_null()) {
        entry.identity = MarksJson::decodeIdentity(*i);
        if (!entry.identity) return std::nullopt;
    }
    return entry;
}

}  // namespace corvane
