// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/QtCullKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace corvane::QtCullKeys {
namespace {

// The XKB Lock modifier: bit 1 of the core modifier mask on X11, and of the mask Qt's Wayland
// plugin reports (the standard keymaps keep the core modifiers' order).
constexpr quint32 xkbLockMask = 0x2;

PhysicalKey fromQtKey(int key, bool keypad) {
    if (key < Qt::Key_0 || key > Qt::Key_9) return PhysicalKey::other;
    const int first = static_cast<int>(keypad ? PhysicalKey::keypad0 : PhysicalKey::digit0);
    return static_cast<PhysicalKey>(first + (key - Qt::Key_0));
}

// The typed text, unless it is a control character (what Ctrl combinations type).
std::string printable(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return {};
    return text.toStdString();
}

}  // namespace

bool reportsXkbModifiers(std::string_view platformName) {
    return platformName == "xcb" || platformName == "wayland" || platformName == "wayland-egl";
}

KeyEvent keyEvent(const QKeyEvent& event, std::string_view platformName) {
    KeyEvent key;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    key.shift = modifiers.testFlag(Qt::ShiftModifier);
    key.control = modifiers.testFlag(Qt::ControlModifier);
    key.alt = modifiers.testFlag(Qt::AltModifier);
    key.meta = modifiers.testFlag(Qt::MetaModifier);
    key.isRepeat = event.isAutoRepeat();
    key.key = event.nativeScanCode() != 0 ? CullKeys::physicalKeyFromXkbKeycode(event.nativeScanCode())
                                          : fromQtKey(event.key(), modifiers.testFlag(Qt::KeypadModifier));
    key.capsLock = reportsXkbModifiers(platformName) && (event.nativeModifiers() & xkbLockMask) != 0;
    key.characters = printable(event.text());
    if (key.characters.empty() && event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        key.characters = std::string(1, static_cast<char>('a' + (event.key() - Qt::Key_A)));
    return key;
}

KeyEvent keyEvent(const QKeyEvent& event) {
    return keyEvent(event, QGuiApplication::platformName().toStdString());
}

}  // namespace corvane::QtCullKeys
