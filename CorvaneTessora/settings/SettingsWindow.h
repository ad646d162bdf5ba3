// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/settings/SettingsView.h"

#include <QWidget>

namespace corvane {

// The Preferences window: the settings form, scrolled when the screen is lower than the form.
class SettingsWindow final : public QWidget {
    Q_OBJECT
public:
    SettingsWindow(std::shared_ptr<platform::Settings> settings, SettingsView::Models models, QWidget* parent = nullptr);

    SettingsView& view() const { return *view_; }

private:
    SettingsView* view_ = nullptr;
};

}  // namespace corvane
