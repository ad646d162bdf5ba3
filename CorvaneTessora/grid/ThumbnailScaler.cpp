// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/ThumbnailScaler.h"

#include "CorvaneTessora/grid/ThumbnailImage.h"
#include "platform/TaskPool.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace corvane {

ThumbnailScaler::ThumbnailScaler(Done done) : state_(std::make_shared<State>()), done_(std::make_shared<Done>(std::move(done))) {}

// Clearing `alive` makes jobs still queued skip both the scale and the `done` call; each job holds
// its own shared copy of the state and of `done`, so both outlive the scaler.
ThumbnailScaler::~ThumbnailScaler() { state_->alive = false; }

void ThumbnailScaler::setWanted(std::int64_t lo, std::int64_t hi) {
    state_->lo = lo;
    state_->hi = hi;
}

std::uint64_t ThumbnailScaler::scale(std::int64_t index, platform::Image source, QSize pixels) {
    // Tickets start at 1 and rise by one per call on the caller's thread, so the caller can match
    // a result to its latest request for that index.
    const std::uint64_t ticket = ++nextTicket_;
    platform::TaskPool::background().submit([state = state_, done = done_, index, ticket,
                                             source = std::move(source), pixels] {
        QImage scaled;
        // The wanted range is half-open: with lo 10 and hi 20, index 20 is not scaled and comes
        // back as a null image. Before any `setWanted` both are 0, so nothing is scaled.
        if (state->alive && index >= state->lo && index < state->hi)
            scaled = toQImage(source).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Checked again because the scaler may have been destroyed while the scale ran.
        if (!state->alive) return;
        // Handed to the main thread through the application object, which outlives every grid;
        // `alive` is read there, on the thread that destroys the scaler.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [state, done, index, ticket, scaled = std::move(scaled)] {
                if (state->alive) (*done)(index, ticket, scaled);
            },
            Qt::QueuedConnection);
    });
    return ticket;
}

}  // namespace corvane
