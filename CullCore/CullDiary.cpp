// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/CullDiary.h"

#include "diagnostics/EventLog.h"
#include "platform/AppFolders.h"
#include "platform/JsonLines.h"
#include "platform/Paths.h"
#include "platform/Status.h"
#include "platform/TaskPool.h"

#include <unistd.h>

#include <algorithm>
#include <latch>
#include <thread>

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

DiaryReplay CullDiary::replay(std::size_t threads, std::uint64_t smallestPiece) {
    queue_.drain();
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    // Decoding costs many times the reading, so a long diary is decoded in pieces side by side;
    // a piece of a few megabytes is not worth a thread.
    const std::vector<platform::JsonLines::ByteRange> ranges = platform::JsonLines::lineRanges(file_, threads, smallestPiece);
    std::vector<DiaryReplay> pieces(ranges.size());
    const auto foldPiece = [this, &ranges, &pieces](std::size_t k) {
        DiaryEntry entry;
        platform::JsonLines::forEachLineIn(file_, ranges[k], [&](std::string_view line) {
            if (DiaryEntry::decode(line, entry)) pieces[k].add(entry);
        });
        pieces[k].finish();
    };
    if (ranges.size() > 1) {
        platform::TaskPool helpers("corvane.tessora.diario.lettura", ranges.size() - 1);
        std::latch finished(static_cast<std::ptrdiff_t>(ranges.size() - 1));
        for (std::size_t k = 1; k < ranges.size(); ++k)
            helpers.submit([&, k] {
                foldPiece(k);
                finished.count_down();
            });
        foldPiece(0);
        finished.wait();
    } else if (!ranges.empty()) {
        foldPiece(0);
    }
    DiaryReplay folded;
    for (DiaryReplay& piece : pieces) folded.absorb(std::move(piece));
    return folded;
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
