// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace corvane {

namespace platform { class Settings; }

// The Settings window's folders with a remembered answer to the rejected-photos question: one
// picker per folder that changes the answer or forgets it ("Ask Each Time"). The section keeps no
// state: it reads the remembered answers from its source on every redraw. Main thread only.
class DiscardFoldersSection final : public QWidget {
    Q_OBJECT
public:
    // The raw values of the answers, in the order the picker offers them.
    static constexpr const char* choices[] = {"subfolder", "trash", "leave"};

    // Where the remembered answers live: standardized folder path -> raw answer. The rejects model
    // provides it; `settingsSource` reads and writes the settings key that model keeps them under.
    struct Source {
        std::function<std::map<std::string, std::string>()> remembered;
        // Nothing forgets the folder's answer.
        std::function<void(const std::optional<std::string>& choice, const std::string& folder)> setRemembered;
        // Calls `changed` whenever the remembered answers change elsewhere (a "Remember for this
        // folder" answered while the window is open), for as long as `receiver` lives; optional.
        std::function<void(QObject* receiver, std::function<void()> changed)> subscribe;
    };
    static Source settingsSource(std::shared_ptr<platform::Settings> settings);
    static constexpr const char* rememberedKey = "discardRemembered";

    explicit DiscardFoldersSection(Source source, QWidget* parent = nullptr);

    // Reads the remembered answers again and rebuilds the pickers.
    void redraw();
    // "Move to _Scartate", "Move to Trash", "Leave Them" in the interface language.
    static QString title(const std::string& choice);

protected:
    void showEvent(QShowEvent* event) override;

private:
    Source source_;
    QWidget* content_ = nullptr;
};

}  // namespace corvane
