// SPDX-License-Identifier: LicenseRef-Proprietary
// The viewer's drawing pass: the current photo from whatever the cache holds (never a decode on
// the main thread), the overlay text, and the key-to-photo measure.
#include "CorvaneTessora/grid/ViewerController.h"

#include "diagnostics/EventLog.h"
#include "platform/Paths.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>

namespace corvane {

namespace {

std::uint64_t nowNs() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

void ViewerController::showCurrent() {
    const auto file = currentFile();
    if (!file) {
        view_.clear();
        view_.showMarks(Marks::empty(), std::nullopt);
        setCondition(PhotoCondition::whole);
        return;
    }

    // What to draw: in actual mode the best preview there is; in fit mode a screen-size one when
    // cached, else the best up to full size (never a developed RAW, which only a close look needs).
    const auto best = cache_->best(*file, PreviewLevel::developed());
    std::optional<DecodedPreview> preview;
    if (mode_ == ViewMode::actual) {
        preview = best;
    } else {
        preview = cache_->best(*file, PreviewLevel::screen(INT_MAX));
        if (!preview || preview->level.kind() != PreviewLevel::Case::screen) preview = cache_->best(*file, PreviewLevel::full());
    }
    // Actual mode with only a smaller preview draws it fitted while the full size loads; so is a
    // thumbnail standing in for the photo, which is no full-size image whatever level it was asked for.
    const ViewMode effective =
        mode_ == ViewMode::actual && preview && preview->level >= PreviewLevel::full() && !preview->standIn ? ViewMode::actual : ViewMode::fit;
    // Only once the prefetcher holds this list may its unreadable answer be believed.
    const bool unreadable = !preview && prefetcherOpened_ == opened_ && prefetcher_->isUnreadable(index_);

    const auto drawStart = nowNs();
    const QString text = infoText(preview, unreadable);
    if (view_.zoomScale() != zoomScale_) view_.setZoomScale(zoomScale_);
    if (!view_.shows(preview, effective)) {
        if (effective == ViewMode::fit) view_.resetOffset();
        view_.setPhoto(preview, effective);
    }
    view_.setLoupeSource(best ? best : preview);
    view_.updateLoupe();
    view_.setOverlay(text);
    view_.flush();
    const auto drawNs = nowNs() - drawStart;

    const bool otherImage = preview ? !shownImage_ || shownImage_->image.data() != preview->image.data() : shownImage_.has_value();
    shownImage_ = preview;
    if (otherImage && onShownImage) onShownImage();

    view_.showMarks(marks ? marks(*file) : Marks::empty(),
                    stackLabel ? [&]() -> std::optional<QString> {
                        const auto label = stackLabel(*file);
                        return label ? std::optional<QString>(QString::fromStdString(*label)) : std::nullopt;
                    }()
                               : std::nullopt);

    // A damaged file has nothing more to give: a RAW cut short has no whole sensor data to develop.
    if (best && best->isSmallerThanRaw() && !best->damaged && (mode_ == ViewMode::actual || view_.showsLoupe())) requestDevelop(*file);

    setUnreadableFile(unreadable ? std::optional<std::string>(platform::Paths::fileName(*file)) : std::nullopt);
    setCondition(conditionOf(preview, unreadable));
    if (unreadable && loggedFailures_.insert(*file).second) events_.log(EventLog::Kind::error, "Anteprima non disponibile", {{"file", *file}});

    if (!preview || !pressedAt_) return;
    // Key to photo: from the step to the end of the first pass that put the new photo on screen,
    // including the wait for its decode when nothing was cached.
    const double ms = static_cast<double>(nowNs() - *pressedAt_) / 1e6;
    view_.setLastLatency(ms);
    pressedAt_.reset();
    view_.setOverlay(infoText(preview, false));
    if (ms > slowStepMs) {
        std::string mode = effective == ViewMode::actual ? "zoom" : "adatta";
        if (view_.showsLoupe()) mode += "+lentino";
        events_.log(EventLog::Kind::slow, "tasto → foto lento",
                    {{"ms", formatted("%.0f", ms)},
                     {"disegno ms", formatted("%.0f", static_cast<double>(drawNs) / 1e6)},
                     {"file", platform::Paths::fileName(*file)},
                     {"livello", levelText(preview->level)},
                     {"modo", mode}});
    }
}

QString ViewerController::infoText(const std::optional<DecodedPreview>& preview, bool unreadable) const {
    const auto file = currentFile();
    if (!file) return {};
    QStringList lines;
    lines << QStringLiteral("%1/%2  %3").arg(index_ + 1).arg(files_.size()).arg(QString::fromStdString(platform::Paths::fileName(*file)));
    QString level;
    if (!preview) {
        level = unreadable ? tr("Preview not available") : tr("loading…");
    } else if (preview->standIn) {
        level = tr("thumbnail");  // the embedded thumbnail, whatever level was asked for
    } else {
        switch (preview->level.kind()) {
        case PreviewLevel::Case::thumbnail:
        case PreviewLevel::Case::small: level = tr("small"); break;
        case PreviewLevel::Case::screen: level = tr("screen"); break;
        case PreviewLevel::Case::full: level = tr("full"); break;
        case PreviewLevel::Case::developed: level = tr("developed RAW"); break;
        }
    }
    lines << tr("view: %1   level: %2").arg(zoomLabel(), level);
    if (const auto line = PhotoNotice::overlayLine(conditionOf(preview, unreadable))) lines << *line;
    if (const auto latency = view_.lastLatency()) lines << tr("key → photo: ") + QString::number(*latency, 'f', 1) + QStringLiteral(" ms");
    if (const auto full = view_.lastZoomLatency())
        lines << tr("full size from scratch: ") + QString::number(*full, 'f', 0) + QStringLiteral(" ms");
    lines << tr("cache: ") + QString::number(static_cast<double>(cache_->usedBytes()) / 1e6, 'f', 0) + QStringLiteral(" MB");
    return lines.join(QLatin1Char('\n'));
}

PhotoCondition ViewerController::conditionOf(const std::optional<DecodedPreview>& preview, bool unreadable) const {
    if (unreadable) return prefetcher_->isGone(index_) ? PhotoCondition::gone : PhotoCondition::unreadable;
    if (preview && preview->damaged) return PhotoNotice::of(*preview);
    if (const auto file = currentFile(); file && undevelopable_.count(*file)) return PhotoCondition::undevelopable;
    return PhotoCondition::whole;
}

QString ViewerController::zoomLabel() const {
    if (mode_ == ViewMode::fit) return tr("Fit");
    // Half away from zero: 12.5 % reads 13 %.
    return QString::number(static_cast<long long>(std::round(zoomScale_ * 100))) + QLatin1Char('%');
}

}  // namespace corvane
