// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/stacks/StackKeywordSync.h"

#include "CorvaneTessora/cull/SidecarSync.h"
#include "diagnostics/EventLog.h"
#include "platform/AppFolders.h"
#include "platform/Settings.h"
#include "sidecars/Sidecar.h"
#include "sidecars/SidecarKeywords.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <set>

namespace corvane {

StackKeywordSync::StackKeywordSync(SidecarSync& sidecars, std::optional<Store> store,
                                   std::shared_ptr<platform::Settings> defaults, EventLog* events, QObject* parent)
    : QObject(parent),
      sidecars_(sidecars),
      store_(std::move(store)),
      defaults_(std::move(defaults)),
      events_(events),
      enabled_(defaults_->boolean(settingsKey).value_or(false)) {
    connect(&sidecars_, &SidecarSync::keywordNotWritten, this,
            [this](const std::string& photo, const std::optional<std::string>& keyword) { keywordNotWritten(photo, keyword); });
}

StackKeywordSync::Store StackKeywordSync::standardStore() {
    return Store{platform::AppFolders::applicationSupport() + "/Stack Keywords"};
}

void StackKeywordSync::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    defaults_->setBoolean(settingsKey, enabled);
    emit enabledChanged(enabled);
    if (enabled) syncCurrent();
}

void StackKeywordSync::syncCurrent() {
    if (!enabled_ || !current) return;
    if (const auto shown = current()) sync(shown->folder, shown->stacks);
}

void StackKeywordSync::sync(const std::string& folder, const std::vector<PhotoStack>& stacks) {
    StackKeywordRecord old;
    if (store_) old = store_->load(folder).value_or(StackKeywordRecord{});
    const Plan planned = plan(stacks, old);
    // The writer takes the keywords in this order, one sidecar after the other.
    for (const auto& [file, keyword] : planned.changes) {
        sidecars_.setKeyword(file, keyword);
        sentFor_[file] = folder;
    }
    if (!store_ || planned.record == old) return;
    save(planned.record, folder);
}

void StackKeywordSync::keywordNotWritten(const std::string& photo, const std::optional<std::string>& keyword) {
    const auto sent = sentFor_.find(photo);
    if (!store_ || sent == sentFor_.end()) return;
    const std::string folder = sent->second;
    auto record = store_->load(folder);
    if (!record) return;
    const auto written = record->written.find(photo);
    if (keyword) {
        // Not listed, it is sent again by the next sync.
        if (written == record->written.end() || written->second != *keyword) return;
        record->written.erase(written);
    } else {
        // The sidecar still carries the keyword the removal was to take away (the plan kept it as
        // the photo's previous one): listed again, a later sync takes it away.
        const auto previous = record->previous.find(photo);
        if (written != record->written.end() || previous == record->previous.end()) return;
        record->written[photo] = previous->second;
        record->previous.erase(previous);
    }
    save(*record, folder);
}

void StackKeywordSync::save(const StackKeywordRecord& record, const std::string& folder) {
    const platform::Status saved = store_->save(record, folder);
    if (saved.ok()) {
        failureShown_ = false;
        return;
    }
    // The keywords are on their way to the sidecars, but the record that lets the program renumber
    // or take them back is not: the user should know before relying on the removal.
    if (events_)
        events_->log(EventLog::Kind::error, "parole chiave delle pile non registrate",
                     {{"cartella", folder}, {"file", store_->fileOf(folder)}, {"errore", saved.message}});
    if (failureShown_) return;
    failureShown_ = true;
    if (onFailure) onFailure(failureText(folder, saved.message));
}

StackKeywordSync::Plan StackKeywordSync::plan(const std::vector<PhotoStack>& stacks, const StackKeywordRecord& record) {
    Plan result;
    std::map<std::string, std::string>& written = result.record.written;
    result.record.next = record.next;
    std::set<std::string> given;

    // The highest number of each kind the record lists, taken back ones included: a new stack
    // starts above it.
    std::map<SequenceKind, std::int64_t> highest;
    std::set<std::string> inUse;
    for (const auto* listed : {&record.written, &record.previous})
        for (const auto& [file, old] : *listed)
            for (const SequenceKind kind : {SequenceKind::hdr, SequenceKind::panorama})
                if (const auto number = keywordNumber(old, kind)) highest[kind] = std::max(highest[kind], *number);
    for (const auto& [file, old] : record.written) inUse.insert(old);

    std::vector<const PhotoStack*> ordered;
    for (const PhotoStack& stack : stacks)
        if (!stack.frames.empty()) ordered.push_back(&stack);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const PhotoStack* a, const PhotoStack* b) { return a->frames.front() < b->frames.front(); });

    for (const PhotoStack* stack : ordered) {
        std::vector<std::string> files;
        for (const std::string& frame : stack->frames)
            if (Sidecar::supports(frame)) files.push_back(frame);
        if (files.empty()) continue;  // no sidecar to carry it: no keyword, no number used

        std::map<std::string, int> votes;
        for (const std::string& file : files) {
            const auto old = record.written.find(file);
            if (old != record.written.end() && keywordNumber(old->second, stack->kind)) ++votes[old->second];
        }
        for (const std::string& taken : given) votes.erase(taken);
        // No frame carries a keyword this stack may keep: a stack that comes back (a split or a
        // merge undone) takes back the keyword its frames carried before, unless another stack
        // still carries it.
        if (votes.empty()) {
            for (const std::string& file : files) {
                const auto old = record.previous.find(file);
                if (old != record.previous.end() && keywordNumber(old->second, stack->kind) && !inUse.contains(old->second))
                    ++votes[old->second];
            }
            for (const std::string& taken : given) votes.erase(taken);
        }

        std::string keyword;
        if (!votes.empty()) {
            // The most votes; on a tie the keyword that sorts first (the map's order).
            auto best = votes.begin();
            for (auto vote = votes.begin(); vote != votes.end(); ++vote)
                if (vote->second > best->second) best = vote;
            keyword = best->first;
        } else {
            const std::string kind(toRaw(stack->kind));
            const auto next = result.record.next.find(kind);
            const std::int64_t start = next == result.record.next.end() ? 1 : next->second;
            const std::int64_t number = std::max(start, highest[stack->kind] + 1);
            result.record.next[kind] = number + 1;
            keyword = stackKeyword(stack->kind, number);
        }
        given.insert(keyword);
        for (const std::string& file : files) written[file] = keyword;
    }

    for (const auto& [file, keyword] : written) {
        const auto old = record.written.find(file);
        if (old == record.written.end() || old->second != keyword) result.changes[file] = keyword;
    }
    for (const auto& [file, keyword] : record.written)
        if (!written.count(file)) result.changes[file] = std::nullopt;

    // What each changed file carried before; a file that got its earlier keyword back has none.
    result.record.previous = record.previous;
    for (const auto& [file, old] : record.written) {
        const auto now = written.find(file);
        if (now == written.end() || now->second != old) result.record.previous[file] = old;
    }
    for (const auto& [file, keyword] : written) {
        const auto earlier = result.record.previous.find(file);
        if (earlier != result.record.previous.end() && earlier->second == keyword) result.record.previous.erase(earlier);
    }
    return result;
}

std::string StackKeywordSync::keywordPrefix(SequenceKind kind) {
    return std::string(SidecarKeywords::root) + (kind == SequenceKind::panorama ? "|Pano|PANO-" : "|HDR|HDR-");
}

std::string StackKeywordSync::stackKeyword(SequenceKind kind, std::int64_t number) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%04lld", static_cast<long long>(number));
    return keywordPrefix(kind) + digits;
}

std::optional<std::int64_t> StackKeywordSync::keywordNumber(std::string_view keyword, SequenceKind kind) {
    const std::string prefix = keywordPrefix(kind);
    if (!keyword.starts_with(prefix)) return std::nullopt;
    const std::string_view rest = keyword.substr(prefix.size());
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    if (rest.empty() || error != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
    return number;
}

QString StackKeywordSync::failureText(const std::string& folder, const std::string& reason) {
    return tr("The stack keywords of “%1” were sent to the sidecars, but Corvane Tessora could not record which "
              "ones it wrote (%2). Until this works again it cannot renumber those keywords or remove them from this "
              "folder.")
        .arg(QString::fromStdString(folder), QString::fromStdString(reason));
}

}  // namespace corvane
