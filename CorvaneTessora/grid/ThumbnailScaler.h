// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Image.h"

#include <QImage>
#include <QSize>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

namespace corvane {

// Scales thumbnails to the size a cell draws them, with a smooth filter, on background workers: a
// smooth scale costs a tenth of a millisecond per cell, too much to pay for a whole row or page
// inside one frame. Results come back on the main thread; those for cells scrolled far out of view
// are skipped before they start, and destroying the scaler drops what is still on its way.
class ThumbnailScaler {
public:
    // Called on the main thread with the index asked for and the scaled image (null when skipped).
    using Done = std::function<void(std::int64_t index, std::uint64_t ticket, QImage scaled)>;

    explicit ThumbnailScaler(Done done);
    ~ThumbnailScaler();
    ThumbnailScaler(const ThumbnailScaler&) = delete;
    ThumbnailScaler& operator=(const ThumbnailScaler&) = delete;

    // Queues a scale of `source` to `pixels`; the ticket comes back with the result.
    std::uint64_t scale(std::int64_t index, platform::Image source, QSize pixels);
    // The indexes worth scaling from now on; jobs for others are skipped.
    void setWanted(std::int64_t lo, std::int64_t hi);

private:
    struct State {
        std::atomic<bool> alive{true};
        std::atomic<std::int64_t> lo{0};
        std::atomic<std::int64_t> hi{0};
    };
    std::shared_ptr<State> state_;
    std::shared_ptr<Done> done_;
    std::uint64_t nextTicket_ = 0;
};

}  // namespace corvane
