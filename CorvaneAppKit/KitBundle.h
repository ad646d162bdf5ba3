// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QLocale>
#include <QString>

#include <memory>

class QTranslator;

namespace corvane {

// The kit's own string tables (English and Italian), compiled into the program as the resource
// folder "CorvaneKit_CorvaneAppKit.bundle", so the kit's views show their texts in the interface
// language whatever application embeds them, and the texts can never be missing at run time.
// Keys are the English texts; "%1" stands where a name is put in.
class KitBundle {
public:
    static constexpr const char* resourceFolder = ":/CorvaneKit_CorvaneAppKit.bundle";

    // The bundle in the current interface language, located once and kept for the run. A program
    // built without the kit's resources stops here at once.
    static const KitBundle& shared();

    // The bundle for a given language (tests and previews).
    explicit KitBundle(const QLocale& locale);
    ~KitBundle();
    KitBundle(const KitBundle&) = delete;
    KitBundle& operator=(const KitBundle&) = delete;

    // The text for a key in the bundle's language; the key itself when the language has no table.
    QString text(const char* key) const;
    // The language of the table in use ("it", "en"), empty when none matched.
    QString language() const { return language_; }

private:
    std::unique_ptr<QTranslator> translator_;
    QString language_;
};

// Shorthand for KitBundle::shared().text(key).
inline QString kitText(const char* key) { return KitBundle::shared().text(key); }

}  // namespace corvane
