// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/clocks/AlignTime.h"

#include "CorvaneTessora/browsing/SignedDurationText.h"

#include <QCoreApplication>

#include <atomic>
#include <chrono>

namespace corvane {

// Returns false when either photo is missing, when either has no body key, when both keys name the
// same body, or when either has no capture time.
bool canAlign(const std::optional<PhotoDetails>& a, const std::optional<PhotoDetails>& b) {
    if (!a || !b) return false;
    const auto keyA = CameraBodies::bodyKey(a->cameraSerial, a->model);
    const auto keyB = CameraBodies::bodyKey(b->cameraSerial, b->model);
    if (!keyA || !keyB) return false;
    // The keys are compared ignoring letter case, so two keys that differ only in case count as
    // one body, and that body cannot be aligned with itself.
    if (QString::fromStdString(*keyA).toLower() == QString::fromStdString(*keyB).toLower()) return false;
    return a->captureDate && b->captureDate;
}

// With no capture time the result is 0; request and BodyClock::align only get here after canAlign
// has confirmed a capture time.
double alignSeconds(const PhotoDetails& details) {
    if (!details.captureDate) return 0;
    return std::chrono::duration<double>(details.captureDate->time_since_epoch()).count() +
           subsecondFraction(details.subseconds);
}

namespace AlignTime {

std::string problemText() {
    return QCoreApplication::translate(
               "corvane::AlignTime", "The two photos must come from two different cameras and both have a capture time.")
        .toStdString();
}

namespace {
// The name comes from the first of these that exists: the table's tag, the model, the trimmed
// serial; otherwise it is empty.
std::string nameOf(const PhotoDetails& details, const CameraBodies& table) {
    if (auto tag = table.tagForBody(details.cameraSerial, details.model)) return *tag;
    if (details.model) return *details.model;
    if (details.cameraSerial) return QString::fromStdString(*details.cameraSerial).trimmed().toStdString();
    return {};
}

// The atomic static counter gives each request in the process its own id, starting at 1, even when
// called from several threads.
std::int64_t nextRequestId() {
    static std::atomic<std::int64_t> next{1};
    return next++;
}
}  // namespace

std::variant<AlignRequest, std::string> request(const std::optional<PhotoDetails>& a, const std::optional<PhotoDetails>& b,
                                                const CameraBodies& table) {
    if (!canAlign(a, b)) return problemText();
    AlignRequest result;
    result.id = nextRequestId();
    result.photos.resize(2);
    // canAlign has already confirmed that both optionals hold values.
    const PhotoDetails* details[2] = {&*a, &*b};
    for (int i = 0; i < 2; ++i) {
        AlignRequest::Photo& photo = result.photos[i];
        photo.details = *details[i];
        photo.name = nameOf(photo.details, table);
        // The shown time is the camera's own time plus the offset that the table already holds for
        // that body.
        const double seconds = alignSeconds(photo.details) +
                               table.clockOffset(photo.details.cameraSerial, photo.details.model);
        photo.time = platform::fromSeconds(seconds);
    }
    // Two bodies can get the same name, for example two untagged bodies of one model; canAlign
    // made their keys differ, so appending the key tells them apart.
    if (QString::fromStdString(result.photos[0].name).toLower() == QString::fromStdString(result.photos[1].name).toLower()) {
        for (auto& photo : result.photos) {
            const auto key = CameraBodies::bodyKey(photo.details.cameraSerial, photo.details.model);
            photo.name += " (" + key.value_or(std::string()) + ")";
        }
    }
    return result;
}

}  // namespace AlignTime
}  // namespace corvane
