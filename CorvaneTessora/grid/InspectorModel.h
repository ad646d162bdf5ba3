// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/grid/PhotoNotice.h"
#include "photo-info/Histogram.h"
#include "photo-info/PhotoDetails.h"
#include "platform/Image.h"
#include "platform/Subscription.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace corvane {

namespace platform { class Dispatcher; class Settings; }

// The state behind the inspector panel: the photo it describes (the active photo: the grid's
// selected one, or the one on screen in the viewer), that photo's details and histogram, and whether
// the panel is shown. The shell hands it the active photo and a function giving the best image of
// it at hand; a photo that stays active for the settle time has its metadata read off the main
// thread, then its histogram computed once from the first image available. Results that arrive for
// a photo no longer active are dropped.
//
// One instance for the run, made by the application delegate; main thread only.
class InspectorModel final : public QObject {
    Q_OBJECT
public:
    using Reader = std::function<std::optional<PhotoDetails>(const std::string& path)>;
    using ImageSource = std::function<std::optional<platform::Image>()>;
    // What can be shown of the active photo at this moment (main thread).
    using ConditionSource = std::function<PhotoCondition()>;
    // Runs a job off the main thread (the shared background pool unless a test says otherwise).
    using Background = std::function<void(std::function<void()> job)>;

    static constexpr const char* shownKey = "inspectorShown";
    static constexpr std::chrono::milliseconds defaultSettle{80};
    // The long side of the image the histogram is counted on.
    static constexpr int histogramSide = 256;

    // `read` is called from background threads. `isShown` starts from the settings (true unless
    // they hold false).
    InspectorModel(Reader read, std::chrono::milliseconds settle, platform::Dispatcher& main,
                   std::shared_ptr<platform::Settings> defaults, Background background = {}, QObject* parent = nullptr);
    ~InspectorModel() override;

    // Observed fields.
    const std::optional<std::string>& file() const { return file_; }
    const std::optional<PhotoDetails>& details() const { return details_; }
    // The photo `details` were read for: another photo's while the active one settles or is read,
    // none before the first read. A view shows `details` only while this is `file`.
    const std::optional<std::string>& detailsFile() const { return detailsFile_; }
    bool hasDetailsOfFile() const { return file_ && detailsFile_ == file_; }
    const std::optional<Histogram>& histogram() const { return histogram_; }
    bool isShown() const { return isShown_; }
    // What can be shown of the active photo (whole without one): a photo that can't be read, or is
    // shown only in part, says so in the panel rather than wait for a preview for ever.
    PhotoCondition condition() const { return condition_; }
    // Stores the flag (telling observers only of a change) and always writes it to the settings.
    void setShown(bool shown);

    const std::optional<std::string>& histogramFile() const { return histogramFile_; }
    const std::optional<std::string>& computing() const { return computing_; }
    bool isReading() const { return static_cast<bool>(task_); }

    // The active photo changed (or the window appeared). The same file again changes nothing, not
    // even the image source; another file cancels the running read and histogram, and a file is
    // read once it stayed active for the settle time. No file clears details and histogram at once.
    void show(const std::optional<std::string>& file, ImageSource image, ConditionSource condition = {});
    // A decode of the active photo ended (or the viewer's verdict on it changed): its condition is
    // asked again.
    void refreshCondition();
    // A new image of the active photo may be at hand (the viewer drew one, the grid received the
    // selected photo's thumbnail). True when its histogram is being computed after the call.
    bool requestHistogram();

signals:
    void fileChanged();
    void detailsChanged();
    void histogramChanged();
    void conditionChanged();
    void isShownChanged();

private:
    struct Token {
        bool cancelled = false;
    };
    void setFile(std::optional<std::string> file);
    void setDetails(std::optional<PhotoDetails> details, std::optional<std::string> of);
    void setHistogram(std::optional<Histogram> histogram);
    void setCondition(PhotoCondition condition);
    void settled(std::shared_ptr<Token> token, const std::string& file);
    void detailsRead(const std::shared_ptr<Token>& token, const std::string& file, std::optional<PhotoDetails> details);
    void histogramMade(const std::shared_ptr<Token>& token, const std::string& file, std::optional<Histogram> histogram);
    void cancelTasks();

    Reader read_;
    std::chrono::milliseconds settle_;
    platform::Dispatcher& main_;
    std::shared_ptr<platform::Settings> defaults_;
    Background background_;

    std::optional<std::string> file_;
    std::optional<PhotoDetails> details_;
    std::optional<std::string> detailsFile_;
    std::optional<Histogram> histogram_;
    bool isShown_ = true;
    ImageSource image_ = [] { return std::optional<platform::Image>(); };
    ConditionSource conditionSource_;
    PhotoCondition condition_ = PhotoCondition::whole;
    std::optional<std::string> histogramFile_;
    std::optional<std::string> computing_;

    // The running settle-and-read task and histogram task: cancelling sets the token, so a result
    // that comes back later is dropped; the settle wait itself is dropped with its handle.
    std::shared_ptr<Token> task_;
    platform::Subscription settleWait_;
    std::shared_ptr<Token> histogramTask_;
    // What background work holds instead of the model: emptied when the model goes.
    std::shared_ptr<InspectorModel*> self_;
};

}  // namespace corvane
