// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/DiaryEntry.h"
#include "CullCore/DiaryReplay.h"
#include "platform/SerialExecutor.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace corvane {

class EventLog;

// The marks diary: the append-only JSON Lines file ("diario.jsonl") that makes marks and the
// viewed set outlive restarts. Batches are written whole, in order, on the diary's own serial
// queue, with the file kept open between batches and synced after each. A process killed while
// writing loses at most the batch being written: the next opening ends an unfinished last line
// before appending, so every earlier line still reads back.
class CullDiary {
public:
    // `log` receives one "error" event for every batch that could not be written.
    explicit CullDiary(std::string file, std::shared_ptr<EventLog> log = nullptr);
    ~CullDiary();  // writes what is queued, then closes the file
    CullDiary(const CullDiary&) = delete;
    CullDiary& operator=(const CullDiary&) = delete;

    // The application's diary: "<application support>/Corvane Tessora/diario.jsonl". Touches no file.
    static std::shared_ptr<CullDiary> standard(std::shared_ptr<EventLog> log = nullptr);

    const std::string& file() const { return file_; }

    // Queues one batch and returns at once; an empty batch does nothing.
    void append(std::vector<DiaryEntry> batch);
    // Every decodable line of the file, in file order, after every batch appended before the call
    // was written. Blocks: call it from a background thread.
    std::vector<DiaryEntry> load();
    // The same lines handed to `each` one at a time, as they are read: the file streams through a
    // bounded buffer and one entry is reused for every line (valid only during the call), so a
    // diary of any length is read in little memory. Blocks: call it from a background thread.
    void read(const std::function<void(const DiaryEntry&)>& each);
    // Every decodable line folded as `read` would hand them to `DiaryReplay::add`, the file read in
    // up to `threads` pieces side by side (0: one per processor), none under `smallestPiece` bytes,
    // and the pieces folded in file order: the launch waits for this. Memory grows with the photos
    // named, not with the lines. Blocks: call it from a background thread.
    DiaryReplay replay(std::size_t threads = 0, std::uint64_t smallestPiece = 1 << 22);

private:
    void write(const std::vector<DiaryEntry>& batch);  // on the queue
    bool open();                                       // on the queue
    void closeHandle();
    void reportFailure(const std::string& reason, std::size_t lines);

    const std::string file_;
    const std::shared_ptr<EventLog> log_;
    int handle_ = -1;  // touched only on the queue
    platform::SerialExecutor queue_;  // last: destroyed first, so queued batches still find the fields
};

}  // namespace corvane
