// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneAppKit/AppIdentity.h"
#include "diagnostics/BetaReport.h"
#include "platform/Subscription.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace corvane {

class BetaReporter;

// The problem-report window: the user describes the problem, chooses whether the diagnostic
// details go with it, can look at the exact text that will be sent, and sends it by e-mail or
// saves it. It shows the crash variant while the reporter holds a crash of the previous run, the
// normal one otherwise, and follows the reporter live. Closing it, however it closes, clears the
// reporter's crash and context, so a crash is offered once.
class ReportProblemView : public QDialog {
    Q_OBJECT
public:
    // Asked afresh for every report; its answer becomes the report's details.
    using Details = std::function<std::optional<std::string>()>;
    // Asks where to save, proposing a file name; nothing when the user cancels.
    using SaveLocation = std::function<std::optional<QString>(QWidget* parent, const QString& proposedName)>;

    ReportProblemView(BetaReporter& reporter, AppIdentity identity, Details details, QWidget* parent = nullptr);
    ~ReportProblemView() override;

    // Replaces the save panel (tests).
    void setSaveLocation(SaveLocation chooser) { saveLocation_ = std::move(chooser); }

    bool showsCrash() const;
    // True from a click on Send until the mail application has taken the report or failed to:
    // the hand-off runs off the main thread, and Send stays disabled meanwhile.
    bool isSending() const { return sending_; }
    // The report as the buttons would build it now.
    BetaReport currentReport() const;
    // 520 across, and as tall as its content at that width, at least 560 (and the preview's room
    // while it is open). Placed over a window it takes what the window's room allows of that;
    // what does not fit scrolls above the buttons.
    QSize sizeHint() const override;

public slots:
    void sendReport();
    void saveReport();

private:
    void build();
    void revealPreview();
    void refresh();
    void refreshPreview();
    void sendEnded(int handOff);

    BetaReporter& reporter_;
    AppIdentity identity_;
    Details details_;
    SaveLocation saveLocation_;
    platform::Subscription observer_;
    bool sending_ = false;
    bool revealsPreview_ = false;  // the preview opened and is to be scrolled into view

    QScrollArea* scroll_ = nullptr;
    QBoxLayout* column_ = nullptr;   // everything above the buttons
    QBoxLayout* buttons_ = nullptr;
    QLabel* icon_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QLabel* heading_ = nullptr;
    QPlainTextEdit* comment_ = nullptr;
    QWidget* contextRow_ = nullptr;
    QLabel* contextIcon_ = nullptr;
    QLabel* contextLabel_ = nullptr;
    QCheckBox* includesDetails_ = nullptr;
    QToolButton* disclosure_ = nullptr;
    QPlainTextEdit* preview_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* send_ = nullptr;
};

}  // namespace corvane
