// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/KitBundle.h"

#include "CorvaneAppKit/AppLanguage.h"

#include <QDir>
#include <QTranslator>

namespace corvane {
namespace {

constexpr const char* context = "CorvaneKit";

}  // namespace

const KitBundle& KitBundle::shared() {
    // Kept for the whole run, past the end of main, so late readers never see it destroyed.
    static const KitBundle* bundle = [] {
        // The tables are compiled in; their absence is a broken build, not a state to live with.
        if (!QDir(resourceFolder).exists()) qFatal("unable to find bundle named CorvaneKit_CorvaneAppKit");
        // The interface language the program started in; without one (tests), the locale's.
        const std::optional<std::string> running = AppLanguages::chosenRunningLanguage();
        return new KitBundle(running ? QLocale(QString::fromStdString(*running)) : QLocale());
    }();
    return *bundle;
}

KitBundle::KitBundle(const QLocale& locale) : translator_(std::make_unique<QTranslator>()) {
    if (translator_->load(locale, "corvanekit", "_", resourceFolder)) language_ = translator_->language();
}

KitBundle::~KitBundle() = default;

QString KitBundle::text(const char* key) const {
    const QString translated = translator_->translate(context, key);
    return translated.isEmpty() ? QString::fromUtf8(key) : translated;
}

}  // namespace corvane
