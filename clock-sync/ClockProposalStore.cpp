// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/ClockProposalStore.h"

#include "clock-sync/ClockJson.h"
#include "clock-sync/FolderFiles.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/Json.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace corvane {

namespace {

using Json = nlohmann::json;

// Key names match decodeEstimate; confidence is stored as its raw integer.
Json encodeEstimate(const ClockEstimate& estimate) {
    Json evidence = Json::array();
    for (const auto& pair : estimate.evidence) {
        evidence.push_back({{"reference", pair.reference}, {"other", pair.other}, {"confirmed", pair.confirmed}});
    }
    return {{"offset", estimate.offset},
            {"spread", estimate.spread},
            {"precise", estimate.precise},
            {"votes", estimate.votes},
            {"confirmed", estimate.confirmed},
            {"confidence", toRaw(estimate.confidence)},
            {"alternatives", estimate.alternatives},
            {"evidence", std::move(evidence)}};
}

// Throws Damaged on any missing or wrong-typed key; the caller turns that into a failed decode.
ClockEstimate decodeEstimate(const Json& object) {
    ClockEstimate estimate;
    estimate.offset = ClockJson::number(ClockJson::field(object, "offset"));
    estimate.spread = ClockJson::number(ClockJson::field(object, "spread"));
    estimate.precise = ClockJson::boolean(ClockJson::field(object, "precise"));
    estimate.votes = ClockJson::smallInteger(ClockJson::field(object, "votes"));
    estimate.confirmed = ClockJson::smallInteger(ClockJson::field(object, "confirmed"));
    // Read as a plain integer, then mapped back; a value outside 0 to 2, such as 3, makes the
    // record damaged.
    const auto confidence = fromRaw<ClockConfidence>(ClockJson::integer(ClockJson::field(object, "confidence")));
    if (!confidence) throw ClockJson::Damaged{};
    estimate.confidence = *confidence;
    for (const auto& value : ClockJson::array(ClockJson::field(object, "alternatives")))
        estimate.alternatives.push_back(ClockJson::number(value));
    // Each evidence item must be an object with all three keys.
    for (const auto& pair : ClockJson::array(ClockJson::field(object, "evidence"))) {
        estimate.evidence.push_back({ClockJson::smallInteger(ClockJson::field(pair, "reference")),
                                     ClockJson::smallInteger(ClockJson::field(pair, "other")),
                                     ClockJson::boolean(ClockJson::field(pair, "confirmed"))});
    }
    return estimate;
}

}  // namespace

// One proposal with a non-finite offset, spread or alternative makes the whole record unencodable,
// not just that entry; the other numbers are integers, booleans or strings.
std::optional<std::string> ClockProposalStore::encode(const Saved& saved) {
    Json proposals = Json::array();
    for (const auto& entry : saved.proposals) {
        const auto& p = entry.proposal;
        // JSON has no infinity or not-a-number: such a record cannot be written faithfully.
        bool finite = std::isfinite(p.estimate.offset) && std::isfinite(p.estimate.spread);
        for (const double alternative : p.estimate.alternatives) finite = finite && std::isfinite(alternative);
        if (!finite) return std::nullopt;
        proposals.push_back({{"proposal", {{"body", p.body}, {"reference", p.reference}, {"estimate", encodeEstimate(p.estimate)}}},
                             {"pairs", entry.pairs}});
    }
    Json object = {{"proposals", std::move(proposals)}, {"dismissed", saved.dismissed}};
    // The key is left out when there is no fingerprint; decode treats an absent or null "files" as
    // none.
    if (saved.files) object["files"] = *saved.files;
    return platform::Json::compact(object, true);
}

std::optional<ClockProposalStore::Saved> ClockProposalStore::decode(std::string_view bytes) {
    Json object;
    if (!platform::Json::parse(bytes, object) || !object.is_object()) return std::nullopt;
    try {
        Saved saved;
        // Absent or null gives no fingerprint; any other non-string value is damage.
        if (const auto files = object.find("files"); files != object.end() && !files->is_null()) saved.files = ClockJson::text(*files);
        for (const auto& value : ClockJson::array(ClockJson::field(object, "proposals"))) {
            Entry entry;
            const Json& proposal = ClockJson::field(value, "proposal");
            entry.proposal.body = ClockJson::text(ClockJson::field(proposal, "body"));
            entry.proposal.reference = ClockJson::text(ClockJson::field(proposal, "reference"));
            entry.proposal.estimate = decodeEstimate(ClockJson::field(proposal, "estimate"));
            // Each pair must be an array of strings; its length is not checked.
            for (const auto& pair : ClockJson::array(ClockJson::field(value, "pairs"))) {
                std::vector<std::string> paths;
                for (const auto& path : ClockJson::array(pair)) paths.push_back(ClockJson::text(path));
                entry.pairs.push_back(std::move(paths));
            }
            saved.proposals.push_back(std::move(entry));
        }
        for (const auto& body : ClockJson::array(ClockJson::field(object, "dismissed")))
            saved.dismissed.push_back(ClockJson::text(body));
        // All or nothing: one damaged entry discards the whole record.
        return saved;
    } catch (const ClockJson::Damaged&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

void ClockProposalStore::write(const Saved& saved, const std::string& folder) const {
    (void)platform::Files::createDirectories(directory);  // a failure shows in the write below
    // When encode fails, nothing is written and any existing file stays as it was.
    if (const auto bytes = encode(saved)) (void)platform::AtomicFile::write(folderFileURL(directory, folder), *bytes);
}

ClockProposalStore::Saved ClockProposalStore::read(const std::string& folder) const {
    const auto bytes = platform::Files::readAll(folderFileURL(directory, folder));
    if (!bytes) return {};
    // A damaged file reads the same as a missing one: the empty record.
    return decode(*bytes).value_or(Saved{});
}

}  // namespace corvane
