// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/CullDiary.h"

#include "diagnostics/EventLog.h"
#include "platform/AppFolders.h"
#include "platform/JsonLines.h"
#include "platform/Paths.h"
#include "platform/Status.h"

#include <unistd.h>

namespace corvane {

CullDiary::CullDiary(std::string file, std::shared_ptr<EventLog> log)
    : file_(std::move(file)), log_(std::move(log)), queue_("corvane.tessora.diario") {}

CullDiary::~CullDiary() {
    queue_.drain();
    closeHandle();
}

std::shared_ptr<CullDiary> CullDiary::standard(std::shared_ptr<EventLog> log) {
    return std::make_shared<CullDiary>(platform::Paths::join(platform::AppFolders::applicationSupport(), "diario.jsonl"),
                                       std::move(log));
}

void CullDiary::append(std::vector<DiaryEntry> batch) {
    if (batch.empty()) return;
    queue_.async([this, batch = std::move(batch)] { write(batch); });
}

std::vector<DiaryEntry> CullDiary::load() {
    std::vector<DiaryEntry> entries;
    read([&](const DiaryEntry& entry) { entries.push_back(entry); });
    return entries;
}

void CullDiary::read(const std::function<void(const DiaryEntry&)>& each) {
    queue_.drain();
    DiaryEntry entry;
    // An absent or unreadable file has no lines; a line cut short or garbled is skipped.
    platform::JsonLines::forEachLine(file_, [&](std::string_view line) {
        if (DiaryEntry::decode(line, entry)) each(entry);
    });
}

bool CullDiary::open() {
    handle_ = platform::JsonLines::openForAppending(file_);
    return handle_ >= 0;
}

void CullDiary::closeHandle() {
    if (handle_ >= 0) ::close(handle_);
    handle_ = -1;
}

void CullDiary::write(const std::vector<DiaryEntry>& batch) {
    std::string block;
    std::size_t lines = 0;
    for (const auto& entry : batch) {
        block += entry.encode();
        block += '\n';
        ++lines;
    }
    if (block.empty()) return;
    if (handle_ < 0 && !open()) {
        reportFailure(platform::Status::fromErrno("open " + file_).message, lines);
        return;
    }
    // One write call for the whole block (looping only on a partial write), then one sync.
    const platform::Status written = platform::JsonLines::writeBlock(handle_, block, file_);
    if (!written.ok()) {
        closeHandle();
        reportFailure(written.message, lines);
    }
}

void CullDiary::reportFailure(const std::string& reason, std::size_t lines) {
    // The batch is lost: its marks will be missing at the next launch, so the maker must hear of it.
    if (log_)
        log_->log(EventLog::Kind::error, "diario non scritto",
                  {{"errore", reason}, {"percorso", file_}, {"righe", std::to_string(lines)}});
}

}  // namespace corvane
