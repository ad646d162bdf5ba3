// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/settings/DiscardFoldersSection.h"

#include "CorvaneTessora/settings/SettingsNotes.h"
#include "CorvaneTessora/settings/WheelFocus.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace corvane {
namespace {

// Compares the raw text exactly against the three entries of `choices`, so "trash" counts and
// "Trash" or "" does not.
bool isChoice(const std::string& raw) {
    return std::any_of(std::begin(DiscardFoldersSection::choices), std::end(DiscardFoldersSection::choices),
                       [&](const char* choice) { return raw == choice; });
}

// The stored dictionary: one that holds anything but texts is ignored whole; an entry whose text
// names no answer is dropped alone.
std::map<std::string, std::string> readRemembered(const platform::Settings& settings) {
    // An absent key, text that is not JSON, or JSON that is not an object all give an empty
    // dictionary, which the section shows as the "no folders yet" note.
    std::map<std::string, std::string> remembered;
    const std::optional<std::string> json = settings.json(DiscardFoldersSection::rememberedKey);
    if (!json) return remembered;
    // With no callback and exceptions off, malformed text parses to a discarded value instead of
    // throwing; `is_object` then rejects it on the next line.
    const nlohmann::json value = nlohmann::json::parse(*json, nullptr, false);
    if (!value.is_object()) return remembered;
    // The first pass only validates: a single non-string value, such as {"/a": 3}, throws away
    // every entry, including the good ones.
    for (const auto& [path, choice] : value.items())
        if (!choice.is_string()) return {};
    // The second pass keeps only known answers, so {"/a": "trash", "/b": "move"} yields just /a.
    for (const auto& [path, choice] : value.items())
        if (isChoice(choice.get<std::string>())) remembered[path] = choice.get<std::string>();
    return remembered;
}

}  // namespace

// Both functions capture the shared settings, which keeps them alive as long as any copy of the
// Source does. `subscribe` stays empty, so this source refreshes only when the section is shown or
// after its own pickers change.
DiscardFoldersSection::Source DiscardFoldersSection::settingsSource(std::shared_ptr<platform::Settings> settings) {
    Source source;
    source.remembered = [settings] { return readRemembered(*settings); };
    source.setRemembered = [settings](const std::optional<std::string>& choice, const std::string& folder) {
        // Reads the stored dictionary again instead of using what was last drawn, so answers
        // written elsewhere since the last redraw survive this write.
        std::map<std::string, std::string> remembered = readRemembered(*settings);
        // The key goes through the same standardizing as the Source's keys, so one folder spelled
        // two ways updates a single entry.
        const std::string key = platform::Paths::standardize(folder);
        // Both nullopt ("Ask Each Time") and an unknown answer remove the folder instead of
        // storing it.
        if (choice && isChoice(*choice))
            remembered[key] = *choice;
        else
            remembered.erase(key);
        // The whole dictionary is written back as one JSON object, which is the shape
        // `readRemembered` expects.
        settings->setJson(rememberedKey, nlohmann::json(remembered).dump());
    };
    return source;
}

DiscardFoldersSection::DiscardFoldersSection(Source source, QWidget* parent) : QWidget(parent), source_(std::move(source)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The header is added before the first redraw, so every content widget that `redraw` appends
    // lands below it.
    layout->addWidget(SettingsNotes::header(tr("Rejected Photos When Closing"), this));
    // The section registers itself as the receiver, so the notifications end with its lifetime.
    if (source_.subscribe) source_.subscribe(this, [this] { redraw(); });
    redraw();
}

QString DiscardFoldersSection::title(const std::string& choice) {
    if (choice == "subfolder") return tr("Move to _Scartate");
    if (choice == "trash") return tr("Move to Trash");
    if (choice == "leave") return tr("Leave Them");
    // An unknown raw answer gets an empty title.
    return {};
}

void DiscardFoldersSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Rebuilds on every show, so answers remembered while the window was hidden appear without a
    // subscription.
    redraw();
}

void DiscardFoldersSection::redraw() {
    // The old pickers go later: a choice may be redrawing from inside one of their signals.
    if (content_) {
        // Hiding takes the old pickers off screen and out of the layout's space at once.
        // `deleteLater` waits for the event loop, so the combo box whose signal triggered this
        // redraw is not destroyed while its handler is still running.
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    layout()->addWidget(content_);
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    // Plain character order of the paths (std::map's), not the localized one.
    const std::map<std::string, std::string> remembered = source_.remembered();
    // With no folders there is only the explanatory note: no form and no closing note.
    if (remembered.empty()) {
        layout->addWidget(SettingsNotes::note(
            tr("When you close a folder with rejected photos, Corvane Tessora asks what to do with them. The folders "
               "where you chose “Remember for this folder” appear here."),
            content_));
        return;
    }
    auto* form = new QFormLayout;
    // The handlers check this pointer, because a queued signal could arrive after the section is
    // gone.
    QPointer<DiscardFoldersSection> self(this);
    for (const auto& [path, choice] : remembered) {
        auto* picker = new QComboBox(content_);
        picker->setObjectName(QString::fromStdString("folder:" + path));
        // "Ask Each Time" carries no data: its itemData converts to an empty string, which the
        // handler turns into nullopt.
        picker->addItem(tr("Ask Each Time"));
        for (const char* item : choices) picker->addItem(title(item), QString::fromUtf8(item));
        // Set before the connection below, so selecting the stored answer does not write it back.
        // An answer that is not one of `choices` gives index -1, leaving the picker empty.
        picker->setCurrentIndex(picker->findData(QString::fromStdString(choice)));
        // `folder` is copied out of the structured binding, because the map it refers to is gone
        // once this redraw returns.
        connect(picker, &QComboBox::currentIndexChanged, this, [self, picker, folder = path](int index) {
            if (!self) return;
            const QString data = picker->itemData(index).toString();
            self->source_.setRemembered(data.isEmpty() ? std::nullopt : std::optional(data.toStdString()), folder);
            // Redraws from inside the picker's own signal, which is why the old content is only
            // hidden and deleted later.
            self->redraw();
        });
        const QString name = QString::fromStdString(platform::Paths::fileName(path));
        // When the path yields an empty file name, the label falls back to the whole path; the
        // tooltips always show the whole path.
        auto* label = new QLabel(name.isEmpty() ? QString::fromStdString(path) : name, content_);
        label->setToolTip(QString::fromStdString(path));
        picker->setToolTip(QString::fromStdString(path));
        form->addRow(label, picker);
    }
    layout->addLayout(form);
    WheelFocus::guard(content_);
    layout->addWidget(SettingsNotes::note(tr("Photos are only ever moved to the _Scartate folder or to the Trash, never "
                                             "deleted. Ctrl+Z or Photo › Restore Moved Rejects brings them back."),
                                          content_));
}

}  // namespace corvane
