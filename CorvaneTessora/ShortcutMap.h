// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QKeySequence>
#include <QString>

#include <string_view>
#include <vector>

namespace corvane::shortcuts {

// One keyboard shortcut of the menu bar: the command's identifier (the object name of its menu
// action) and its key. The one table of the application's menu keys; the menus and the keyboard
// shortcuts list both read it.
struct Entry {
    std::string_view command;
    QKeySequence keys;
};

// Every menu shortcut, in menu order.
const std::vector<Entry>& all();
// The key of a command; an empty sequence when the command has none.
QKeySequence forCommand(std::string_view command);
// The key of a command as the desktop writes it ("Ctrl+Shift+T"); empty when the command has none.
QString keyText(std::string_view command);

}  // namespace corvane::shortcuts
