// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/ClockProposalStore.h"

#include "clock-sync/FolderFiles.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/Json.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace corvane {

namespace {

using Json = nlohmann::json;

// Thrown inside decoding only, for a missing key or a wrong type.
struct Damaged {};

const Json& field(const Json& object, const char* key) {
    if (!object.is_object()) throw Damaged{};
    const auto found = object.find(key);
    if (found == object.end()) throw Damaged{};
    return *found;
}

double number(const Json& value) {
    if (!value.is_number()) throw Damaged{};
    return value.get<double>();
}

std::int64_t integer(const Json& value) {
    if (!value.is_number_integer()) throw Damaged{};
    return value.get<std::int64_t>();
}

int shotId(const Json& value) {
    const std::int64_t id = integer(value);
    if (id < INT32_MIN || id > INT32_MAX) throw Damaged{};
    return static_cast<int>(id);
}

bool boolean(const Json& value) {
    if (!value.is_boolean()) throw Damaged{};
    return value.get<bool>();
}

std::string text(const Json& value) {
    if (!value.is_string()) throw Damaged{};
    return value.get<std::string>();
}

const Json& array(const Json& value) {
    if (!value.is_array()) throw Damaged{};
    return value;
}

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

ClockEstimate decodeEstimate(const Json& object) {
    ClockEstimate estimate;
    estimate.offset = number(field(object, "offset"));
    estimate.spread = number(field(object, "spread"));
    estimate.precise = boolean(field(object, "precise"));
    estimate.votes = shotId(field(object, "votes"));
    estimate.confirmed = shotId(field(object, "confirmed"));
    const auto confidence = fromRaw<ClockConfidence>(integer(field(object, "confidence")));
    if (!confidence) throw Damaged{};
    estimate.confidence = *confidence;
    for (const auto& value : array(field(object, "alternatives"))) estimate.alternatives.push_back(number(value));
    for (const auto& pair : array(field(object, "evidence"))) {
        estimate.evidence.push_back({shotId(field(pair, "reference")), shotId(field(pair, "other")), boolean(field(pair, "confirmed"))});
    }
    return estimate;
}

}  // namespace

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
    if (saved.files) object["files"] = *saved.files;
    return platform::Json::compact(object, true);
}

std::optional<ClockProposalStore::Saved> ClockProposalStore::decode(std::string_view bytes) {
    Json object;
    if (!platform::Json::parse(bytes, object) || !object.is_object()) return std::nullopt;
    try {
        Saved saved;
        if (const auto files = object.find("files"); files != object.end() && !files->is_null()) saved.files = text(*files);
        for (const auto& value : array(field(object, "proposals"))) {
            Entry entry;
            const Json& proposal = field(value, "proposal");
            entry.proposal.body = text(field(proposal, "body"));
            entry.proposal.reference = text(field(proposal, "reference"));
            entry.proposal.estimate = decodeEstimate(field(proposal, "estimate"));
            for (const auto& pair : array(field(value, "pairs"))) {
                std::vector<std::string> paths;
                for (const auto& path : array(pair)) paths.push_back(text(path));
                entry.pairs.push_back(std::move(paths));
            }
            saved.proposals.push_back(std::move(entry));
        }
        for (const auto& body : array(field(object, "dismissed"))) saved.dismissed.push_back(text(body));
        return saved;
    } catch (const Damaged&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

void ClockProposalStore::write(const Saved& saved, const std::string& folder) const {
    (void)platform::Files::createDirectories(directory);  // a failure shows in the write below
    if (const auto bytes = encode(saved)) (void)platform::AtomicFile::write(folderFileURL(directory, folder), *bytes);
}

ClockProposalStore::Saved ClockProposalStore::read(const std::string& folder) const {
    const auto bytes = platform::Files::readAll(folderFileURL(directory, folder));
    if (!bytes) return {};
    return decode(*bytes).value_or(Saved{});
}

}  // namespace corvane
