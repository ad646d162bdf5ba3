// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/ShortcutMap.h"

namespace corvane::shortcuts {

// Keys that the Linux desktops keep for themselves are avoided: Ctrl+Alt+T opens a terminal, so
// the camera clocks take Ctrl+Shift+T; tabs move with Ctrl+Page Down / Ctrl+Page Up as in other
// Linux programs, and the guide opens with F1, the desktop's help key.
const std::vector<Entry>& all() {
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> list = {
            {"openFolder", QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"closeTab", QKeySequence(Qt::CTRL | Qt::Key_W)},
            {"quit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
            {"undo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
            {"redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
            {"advancedSearch", QKeySequence(Qt::CTRL | Qt::Key_F)},
            {"quickSearch", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F)},
            {"preferences", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
            {"splitStack", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G)},
            {"groupIntoStack", QKeySequence(Qt::CTRL | Qt::Key_G)},
            {"cameraClocks", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)},
            {"nextTab", QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
            {"previousTab", QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
        };
        static const char* const tabs[] = {"tab1", "tab2", "tab3", "tab4", "tab5", "tab6", "tab7", "tab8"};
        for (int n = 1; n <= 8; ++n) list.push_back({tabs[n - 1], QKeySequence(Qt::CTRL | (Qt::Key_0 + n))});
        list.push_back({"lastTab", QKeySequence(Qt::CTRL | Qt::Key_9)});
        list.push_back({"toggleFilter", QKeySequence(Qt::CTRL | Qt::Key_L)});
        list.push_back({"toggleInspector", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I)});
        list.push_back({"largerThumbnails", QKeySequence(Qt::CTRL | Qt::Key_Equal)});
        list.push_back({"smallerThumbnails", QKeySequence(Qt::CTRL | Qt::Key_Minus)});
        list.push_back({"guide", QKeySequence(Qt::Key_F1)});
        list.push_back({"reportProblem", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)});
        return list;
    }();
    return entries;
}

QKeySequence forCommand(std::string_view command) {
    for (const Entry& entry : all())
        if (entry.command == command) return entry.keys;
    return {};
}

QString keyText(std::string_view command) { return forCommand(command).toString(QKeySequence::NativeText); }

}  // namespace corvane::shortcuts
