// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

namespace corvane {

// One row of the keyboard-shortcut list: the keys as shown (alternatives two spaces apart) and what
// they do, both in the interface language. `commands` names the menu commands whose keys the row
// shows, so the list is checked against the keys that work.
struct KeyGuideRow {
    QString keys;
    QString what;
    std::vector<std::string> commands;
    bool operator==(const KeyGuideRow&) const = default;
};

struct KeyGuideSection {
    QString title;
    std::vector<KeyGuideRow> rows;
    bool operator==(const KeyGuideSection&) const = default;

    // The application's one list of keyboard shortcuts, in four sections, built once on first use.
    // The keys of menu commands are read from the application's shortcut map, so the list always
    // shows the keys that work; every key a menu shows is in the list.
    static const std::vector<KeyGuideSection>& all();
    // The same list built now, in the current interface language (tests).
    static std::vector<KeyGuideSection> build();
};

// The "Keyboard Shortcuts" window's content: every section with its rows, in a scroll area.
class KeyGuideView : public QWidget {
    Q_OBJECT
public:
    explicit KeyGuideView(QWidget* parent = nullptr);
};

}  // namespace corvane
