// SPDX-License-Identifier: LicenseRef-Proprietary
// The Italian string tables, read as written: texts added by different hands still read as one.
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

namespace {

// Every translated text of a Linguist table, as written in the file (entities not decoded).
QStringList translations(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression element(QStringLiteral("<(translation|numerusform)[^>]*>(.*?)</\\1>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QStringList found;
    for (auto match = element.globalMatch(text); match.hasNext();) found << match.next().captured(2);
    return found;
}

// One apostrophe (the typographic one, like the tables' curly quotes and ellipses) and one name for
// the Shift key: the one the menus and the shortcut list print, as Qt's own Italian table does.
TEST(ItalianTables, OneApostropheAndOneNameForShiftThroughout) {
    static const QRegularExpression maiusc(QStringLiteral("\\bMaiusc\\b"));
    for (const char* table : {"CorvaneTessora/i18n/tessora_it.ts", "CorvaneAppKit/i18n/corvanekit_it.ts"}) {
        SCOPED_TRACE(table);
        const QStringList texts = translations(QStringLiteral(CORVANE_SOURCE_DIR "/") + QLatin1String(table));
        ASSERT_GT(texts.size(), 40);
        int curly = 0;
        for (const QString& text : texts) {
            EXPECT_FALSE(text.contains(QLatin1Char('\'')) || text.contains(QLatin1String("&apos;"))) << text.toStdString();
            EXPECT_FALSE(text.contains(maiusc)) << text.toStdString();
            curly += text.count(QChar(0x2019));
        }
        EXPECT_GT(curly, 0);
    }
}

}  // namespace
