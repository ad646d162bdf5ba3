// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/browsing/SignedDurationText.h"
#include "CorvaneTessora/clocks/ClockProposalModel.h"
#include "clock-sync/ClockOffsetSplit.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <map>

namespace corvane {

namespace {
// The strings are translated under the model's class name, the context its own tr would use.
constexpr const char* context = "corvane::ClockProposalModel";

QString tr(const char* text) { return QCoreApplication::translate(context, text); }

// Lower-cases through QString, so non-ASCII letters are folded too.
std::string lower(const std::string& text) { return QString::fromStdString(text).toLower().toStdString(); }

// Prefers the user's tag for the body in the table, then the model name, then the raw key.
std::string displayName(const ClockBody& body, const CameraBodies& table) {
    const PhotoDetails& d = body.details;
    if (auto tag = table.tagForBody(d.cameraSerial, d.model)) return *tag;
    if (d.model) return *d.model;
    return body.key;
}

// The display names of the bodies, in `bodies` order. Bodies whose names read the same (ignoring
// letter case: two of one model, or two given the same tag) each get the end of their serial in
// brackets, as few of its last characters as set it apart from the others, at least four:
// "Canon EOS R6 (…2002)".
// A body without a serial keeps its plain name.
std::vector<std::string> displayNames(const std::vector<ClockBody>& bodies, const CameraBodies& table) {
    std::vector<std::string> names;
    std::map<std::string, std::vector<std::size_t>> byName;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        names.push_back(displayName(bodies[i], table));
        // Names that differ only in letter case fall into one group.
        byName[lower(names.back())].push_back(i);
    }
    for (const auto& [name, members] : byName) {
        if (members.size() < 2) continue;
        std::vector<QString> serials;
        for (const std::size_t i : members) {
            const auto& serial = bodies[i].details.cameraSerial;
            serials.push_back(serial ? QString::fromStdString(*serial).trimmed() : QString());
        }
        for (std::size_t m = 0; m < members.size(); ++m) {
            const QString& serial = serials[m];
            if (serial.isEmpty()) continue;
            // True when any other member's serial ends in the same `length` characters, ignoring
            // case.
            const auto sharedByAnother = [&](qsizetype length) {
                for (std::size_t o = 0; o < serials.size(); ++o)
                    if (o != m && serials[o].right(length).compare(serial.right(length), Qt::CaseInsensitive) == 0) return true;
                return false;
            };
            // Grows from four characters until the tail is unique or covers the whole serial. For
            // "AB1002" and "CD1002", "1002" is shared, so the tails become "B1002" and "D1002".
            qsizetype length = 4;
            while (length < serial.size() && sharedByAnother(length)) ++length;
            // When the tail is the whole serial, it is shown without the ellipsis. Two identical
            // serials both end up shown in full.
            const QString tail = serial.size() > length ? QStringLiteral("…") + serial.right(length) : serial;
            names[members[m]] += (QStringLiteral(" (") + tail + QLatin1Char(')')).toStdString();
        }
    }
    return names;
}

// The magnitude of a duration: the signed text without its sign character.
QString durationMagnitude(double seconds) {
    QString text = QString::fromStdString(signedDurationText(seconds));
    return text.mid(1);
}
}  // namespace

// The empty result covers values outside the enum; the same holds for the confidence title.
QString ClockRow::title(Origin origin) {
    switch (origin) {
        case Origin::none: return QStringLiteral("—");
        case Origin::manual: return tr("by hand");
        case Origin::proposal: return tr("proposed");
        case Origin::velisto: return tr("from Velisto");
    }
    return {};
}

QString ClockRow::title(ClockConfidence confidence) {
    switch (confidence) {
        case ClockConfidence::low: return tr("low");
        case ClockConfidence::medium: return tr("medium");
        case ClockConfidence::high: return tr("high");
    }
    return {};
}

// These texts are the stored form. fromRaw inverts it by trying each value and gives none for
// unknown text.
std::string_view toRaw(ClockRow::Origin origin) {
    switch (origin) {
        case ClockRow::Origin::none: return "none";
        case ClockRow::Origin::manual: return "manual";
        case ClockRow::Origin::proposal: return "proposal";
        case ClockRow::Origin::velisto: return "velisto";
    }
    return "none";
}

template <>
std::optional<ClockRow::Origin> fromRaw<ClockRow::Origin>(std::string_view raw) {
    for (const auto origin : {ClockRow::Origin::none, ClockRow::Origin::manual, ClockRow::Origin::proposal,
                              ClockRow::Origin::velisto})
        if (toRaw(origin) == raw) return origin;
    return std::nullopt;
}

std::vector<ClockRow> ClockProposalModel::rows(const std::vector<ClockBody>& bodies,
                                               const std::vector<ClockProposal>& proposals, const CameraBodies& table) {
    const std::vector<std::string> names = displayNames(bodies, table);
    std::map<std::string, std::size_t> byKey;
    for (std::size_t i = 0; i < bodies.size(); ++i) byKey.emplace(lower(bodies[i].key), i);  // the first of a lower-cased key stays
    // The reference is the one named by the first proposal, compared without letter case.
    const std::optional<std::string> referenceKey =
        proposals.empty() ? std::nullopt : std::optional<std::string>(lower(proposals.front().reference));

    std::vector<ClockRow> rows;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const ClockBody& body = bodies[i];
        ClockRow row;
        row.key = body.key;
        row.count = body.count;
        row.name = names[i];
        const std::string key = lower(body.key);
        row.isReference = referenceKey && key == *referenceKey;
        // Takes the first proposal whose body matches, ignoring case.
        for (const auto& proposal : proposals)
            if (lower(proposal.body) == key) {
                row.proposal = proposal;
                break;
            }
        // The proposal's offset is relative to the reference body. Adding the reference's own
        // stored offset makes it absolute. An estimate of 3600.4 against a reference stored at -30
        // gives 3570. When the reference is not among the bodies, proposed and referenceName stay
        // empty.
        if (row.proposal) {
            const auto reference = byKey.find(lower(row.proposal->reference));
            if (reference != byKey.end()) {
                const PhotoDetails& d = bodies[reference->second].details;
                row.proposed = std::round(row.proposal->estimate.offset + table.clockOffset(d.cameraSerial, d.model));
                row.referenceName = names[reference->second];
            }
        }
        const auto stored = table.clockKey(body.details.cameraSerial, body.details.model);
        if (stored) {
            row.confirmed = table.clockOffsets.at(*stored);
            const auto origin = table.origin(*stored);
            // A stored offset without an origin counts as Velisto's; manual stays manual; any
            // other origin counts as proposal.
            row.origin = !origin                                      ? ClockRow::Origin::velisto
                         : *origin == CameraBodies::ClockOrigin::manual ? ClockRow::Origin::manual
                                                                        : ClockRow::Origin::proposal;
        }
        rows.push_back(std::move(row));
    }
    // Stable, so rows whose names differ only in case keep the order of `bodies`. The reference
    // row goes first.
    std::stable_sort(rows.begin(), rows.end(), [](const ClockRow& a, const ClockRow& b) {
        if (a.isReference != b.isReference) return a.isReference;
        return lower(a.name) < lower(b.name);
    });
    return rows;
}

std::optional<ClockRow> ClockProposalModel::openProposal(const std::vector<ClockRow>& rows,
                                                         const std::set<std::string>& dismissed) {
    // Returns the first row, in the given order, that has a usable proposal at better than low
    // confidence, is not the reference, has no stored offset, and whose exact key is not
    // dismissed.
    for (const auto& row : rows)
        if (row.proposal && !row.isReference && row.origin == ClockRow::Origin::none && row.proposed &&
            row.proposal->estimate.confidence != ClockConfidence::low && !dismissed.count(row.key))
            return row;
    return std::nullopt;
}

std::optional<QString> ClockProposalModel::sentence(const ClockRow& row) {
    // Without a reference name there is nothing to compare against, so no sentence.
    if (!row.proposal || !row.referenceName) return std::nullopt;
    const ClockEstimate& e = row.proposal->estimate;
    const QString offset = durationMagnitude(std::fabs(e.offset));
    // The ± part is shown only for an imprecise estimate, and never below one second.
    const QString uncertainty =
        e.precise ? QString() : QStringLiteral(" (± %1)").arg(durationMagnitude(std::max(e.spread, 1.0)));
    // A positive or zero offset reads as "behind", a negative one as "ahead". An offset of -95
    // reads as ahead by the magnitude of 95 seconds.
    const QString text = e.offset >= 0 ? tr("%1 seems %2%3 behind %4: %5.") : tr("%1 seems %2%3 ahead of %4: %5.");
    return text.arg(QString::fromStdString(row.name), offset, uncertainty, QString::fromStdString(*row.referenceName),
                    describeOffset(e.offset));
}

// Rounds to whole seconds, then splits the offset into a time-zone part and a clock part with
// ClockOffsetSplit.
QString ClockProposalModel::describeOffset(double offset) {
    const double r = std::round(offset);
    const ClockOffsetSplit split(r);
    const QString clock = durationMagnitude(std::fabs(split.clock));
    const auto h = static_cast<long long>(std::llround(std::fabs(split.zone)));
    // The zone is spoken in hours. A zone of 19800 s leaves 1800 after whole hours and reads "5 h
    // 30 min".
    const QString zone = h % 3600 == 0 ? tr("%1 h").arg(h / 3600) : tr("%1 h 30 min").arg(h / 3600);
    if (split.zone != 0 && split.clock != 0) return tr("%1 looks like the time zone, %2 the clock").arg(zone, clock);
    if (split.zone != 0) return tr("%1 looks like the time zone, the clock is right").arg(zone);
    return tr("no time zone, %1 the clock").arg(clock);
}

}  // namespace corvane
