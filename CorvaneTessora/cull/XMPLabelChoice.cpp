// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/XMPLabelChoice.h"

#include "platform/Settings.h"

#include <QCoreApplication>

namespace corvane {

// read compares stored strings against these texts, so renaming one makes choices stored earlier
// fall back to automatic.
std::string_view toRaw(XMPLabelChoice choice) {
    switch (choice) {
        case XMPLabelChoice::automatic: return "automatic";
        case XMPLabelChoice::lightroomEnglish: return "lightroomEnglish";
        case XMPLabelChoice::lightroomItalian: return "lightroomItalian";
    }
    // Reached only by a value outside the three enumerators, which then gets the default's text.
    return "automatic";
}

template <>
std::optional<XMPLabelChoice> fromRaw<XMPLabelChoice>(std::string_view raw) {
    // Matches by running toRaw over every choice, so the two directions cannot drift apart; the
    // comparison is exact, so "Automatic" gives nullopt.
    for (const XMPLabelChoice choice : allXMPLabelChoices)
        if (toRaw(choice) == raw) return choice;
    return std::nullopt;
}

namespace XMPLabelChoices {

QString title(XMPLabelChoice choice) {
    switch (choice) {
        case XMPLabelChoice::automatic: return QCoreApplication::translate("corvane::XMPLabelChoice", "Automatic");
        case XMPLabelChoice::lightroomEnglish:
            return QCoreApplication::translate("corvane::XMPLabelChoice", "Lightroom in English");
        case XMPLabelChoice::lightroomItalian:
            return QCoreApplication::translate("corvane::XMPLabelChoice", "Lightroom in Italian");
    }
    // A value outside the three enumerators gets an empty title.
    return {};
}

XMPLabelChoice read(const platform::Settings& settings) {
    const std::optional<std::string> stored = settings.string(settingsKey);
    if (!stored) return XMPLabelChoice::automatic;
    // A stored text that matches none, such as "lightroomGerman", fails fromRaw and value_or
    // supplies automatic, the same as an absent key.
    return fromRaw<XMPLabelChoice>(*stored).value_or(XMPLabelChoice::automatic);
}

}  // namespace XMPLabelChoices
}  // namespace corvane
