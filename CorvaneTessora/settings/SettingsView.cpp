// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/settings/SettingsView.h"

#include "CorvaneAppKit/AppUpdater.h"
#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/cull/CullSettings.h"
#include "CorvaneTessora/cull/TessoraSettings.h"
#include "CorvaneTessora/grid/ViewerController.h"
#include "CorvaneTessora/grid/ViewerTypes.h"
#include "CorvaneTessora/settings/CameraBodiesSection.h"
#include "CorvaneTessora/settings/SettingsNotes.h"
#include "CorvaneTessora/stacks/StackKeywordSync.h"
#include "CorvaneTessora/stacks/StackModel.h"
#include "MediaPreview/DecoderSettings.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace corvane {
namespace {

// The slider moves in steps of 0.05 s: its integer positions are twentieths of a second, so the
// end stores exactly 2 and the default exactly 0.25.
constexpr int delaySteps = 20;

// One group of the form, drawn as a framed box.
QVBoxLayout* group(QVBoxLayout* form, QWidget* parent) {
    // Each group is a styled frame appended to the form. The caller fills the returned inner
    // layout, and the frame's margins pad the controls away from its border.
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    form->addWidget(frame);
    return layout;
}

}  // namespace

// The order of the add calls is the top-to-bottom order of the groups on screen.
SettingsView::SettingsView(std::shared_ptr<platform::Settings> settings, Models models, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)), models_(std::move(models)) {
    setObjectName(QStringLiteral("settingsView"));
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(16, 16, 16, 16);
    form->setSpacing(10);
    // A fixed width gives every word-wrapped note a fixed width to wrap to.
    setFixedWidth(520);
    addAccelerator(form);
    addStacks(form);
    addStackKeywords(form);
    addAutoAdvance(form);
    addZoomStart(form);
    addLabelNames(form);
    addLanguage(form);
    addUpdates(form);
    // `models_.clock` is dereferenced without a check, so it must be set.
    cameraBodies_ = new CameraBodiesSection(*models_.clock, this);
    group(form, this)->addWidget(cameraBodies_);
    // Without a `remembered` function the section falls back to the settings key. That source has
    // no `subscribe`, so it is refreshed only on show and after its own changes.
    if (!models_.discards.remembered) models_.discards = DiscardFoldersSection::settingsSource(settings_);
    discardFolders_ = new DiscardFoldersSection(models_.discards, this);
    group(form, this)->addWidget(discardFolders_);
}

SettingsView::~SettingsView() = default;

void SettingsView::addAccelerator(QVBoxLayout* form) {
    QVBoxLayout* box = group(form, this);
    auto* accelerator = new QCheckBox(tr("Hardware accelerator"), this);
    accelerator->setObjectName(QStringLiteral("hardwareAccelerator"));
    // Initialised from TessoraSettings. A toggle stores the value under the decoder's key and,
    // when there is a viewer, applies it at once.
    accelerator->setChecked(TessoraSettings{settings_}.hardwareAccelerator());
    connect(accelerator, &QCheckBox::toggled, this, [this](bool on) {
        settings_->setBoolean(DecoderSettings::settingsKey, on);
        if (models_.viewer) models_.viewer->setHardwareAcceleration(on);
    });
    box->addWidget(accelerator);
    box->addWidget(SettingsNotes::note(tr("Decodes the previews inside your photos at a reduced scale: faster and "
                                          "lighter on the system. Turn it off only if a photo looks strange."),
                                       this));
}

void SettingsView::addStacks(QVBoxLayout* form) {
    QVBoxLayout* box = group(form, this);
    auto* stacks = new QCheckBox(tr("Group bracketed shots into stacks"), this);
    stacks->setObjectName(QStringLiteral("stacksShown"));
    box->addWidget(stacks);
    box->addWidget(SettingsNotes::note(tr("Shots of an exposure bracket (HDR) become one stack, read from the camera "
                                          "data or deduced from the exposures. Off: every photo on its own."),
                                       this));
    auto* panoramas = new QCheckBox(tr("Propose panoramas"), this);
    panoramas->setObjectName(QStringLiteral("panoramasShown"));
    box->addWidget(panoramas);
    box->addWidget(SettingsNotes::note(
        tr("Shots with the same locked exposure, a few seconds apart, whose framing moves step by step in one "
           "direction become a panorama stack, always marked probable. Tessora looks at the embedded previews on this "
           "computer; nothing is sent anywhere."),
        this));
    StackModel* model = models_.stacks;
    // Without a stack model both boxes stay unchecked and disabled, and no connections are made.
    if (!model) {
        stacks->setEnabled(false);
        panoramas->setEnabled(false);
        return;
    }
    // The model stores and applies both switches; the boxes follow it, changes made elsewhere too.
    const auto follow = [model, stacks, panoramas] {
        stacks->setChecked(model->enabled());
        panoramas->setChecked(model->panoramas());
        panoramas->setEnabled(model->enabled());
    };
    follow();
    // The view is the context object, so this follow connection ends when the view is destroyed,
    // even though the model lives on.
    connect(model, &StackModel::changed, this, follow);
    // The boxes write straight to the model's slots. The model's `changed` signal then brings the
    // boxes back in line through `follow`.
    connect(stacks, &QCheckBox::toggled, model, &StackModel::setEnabled);
    connect(panoramas, &QCheckBox::toggled, model, &StackModel::setPanoramas);
}

void SettingsView::addStackKeywords(QVBoxLayout* form) {
    QVBoxLayout* box = group(form, this);
    // Lightroom is named as the catalogue whose stacks these keywords stand in for.
    auto* write = new QCheckBox(tr("Write stacks to XMP for Lightroom"), this);
    write->setObjectName(QStringLiteral("stackKeywordsInXMP"));
    box->addWidget(write);
    box->addWidget(SettingsNotes::note(
        tr("Lightroom does not read stacks from XMP files. With this on, every RAW of a stack gets a keyword such as "
           "Corvane › HDR › HDR-0007 in its sidecar: in Lightroom click the keyword, select the photos and press "
           "Ctrl+G. Your other keywords are not touched."),
        this));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    removeKeywords_ = new QPushButton(tr("Remove Corvane Keywords from This Folder"), this);
    removeKeywords_->setObjectName(QStringLiteral("removeStackKeywords"));
    row->addWidget(removeKeywords_);
    box->addLayout(row);
    StackKeywordSync* keywords = models_.keywords;
    // Without a keyword model both the switch and the removal button stay disabled for the life of
    // the view, and `openFolderChanged` leaves them so.
    if (!keywords) {
        write->setEnabled(false);
        removeKeywords_->setEnabled(false);
        return;
    }
    write->setChecked(keywords->enabled());
    // A two-way link: the box shows the model's state and writes its toggles to the model.
    connect(keywords, &StackKeywordSync::enabledChanged, write, &QCheckBox::setChecked);
    connect(write, &QCheckBox::toggled, keywords, &StackKeywordSync::setEnabled);
    // Whatever the switch says: a sync with no stacks takes the program's keywords out of the folder.
    connect(removeKeywords_, &QPushButton::clicked, this, [this, keywords] {
        // With no open tab nothing happens. The empty stack list passed with a folder is what
        // clears the keywords.
        if (const auto folder = models_.openFolder()) keywords->sync(*folder, {});
    });
    // Sets the button's initial enabled state from the current tab.
    openFolderChanged();
}

void SettingsView::openFolderChanged() {
    // Does nothing until the button exists and there is a keyword model, so calls made before
    // then, or without a model, change nothing.
    if (removeKeywords_ && models_.keywords) removeKeywords_->setEnabled(models_.openFolder().has_value());
}

void SettingsView::addAutoAdvance(QVBoxLayout* form) {
    QVBoxLayout* box = group(form, this);
    const CullSettings cull(settings_);
    auto* advance = new QCheckBox(tr("Advance automatically after rating"), this);
    advance->setObjectName(QStringLiteral("autoAdvance"));
    advance->setChecked(cull.autoAdvance());
    box->addWidget(advance);

    delayRow_ = new QWidget(this);
    auto* row = new QFormLayout(delayRow_);
    row->setContentsMargins(0, 0, 0, 0);
    auto* line = new QHBoxLayout;
    auto* slider = new QSlider(Qt::Horizontal, delayRow_);
    slider->setObjectName(QStringLiteral("autoAdvanceDelay"));
    // The slider's maximum is the longest delay in twentieths: a longest delay of 2 s gives 40.
    slider->setRange(0, int(CullSettings::longestDelay * delaySteps));
    slider->setSingleStep(1);
    slider->setPageStep(5);
    slider->setFixedWidth(180);
    const double delay = cull.autoAdvanceDelay();
    // Rounding, not truncation, maps the stored seconds to a step: 0.25 × 20 = 5. A value like
    // 0.249 also lands on 5 instead of 4.
    slider->setValue(int(std::lround(delay * delaySteps)));
    delayLabel_ = new QLabel(delayText(delay), delayRow_);
    delayLabel_->setObjectName(QStringLiteral("autoAdvanceDelayText"));
    delayLabel_->setFont(Theme::monospacedBody());
    delayLabel_->setMinimumWidth(56);
    delayLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(slider);
    line->addWidget(delayLabel_);
    line->addStretch(1);
    row->addRow(tr("Delay"), line);
    // The delay row is only usable while automatic advance is on; the toggle handler below keeps
    // it so.
    delayRow_->setEnabled(advance->isChecked());
    box->addWidget(delayRow_);

    connect(advance, &QCheckBox::toggled, this, [this](bool on) {
        settings_->setBoolean(CullSettings::autoAdvanceKey, on);
        delayRow_->setEnabled(on);
    });
    connect(slider, &QSlider::valueChanged, this, [this](int value) {
        // The position becomes seconds: 7 / 20 = 0.35 s. The clamp keeps the stored value within 0
        // to the longest delay.
        const double seconds = std::clamp(double(value) / delaySteps, 0.0, CullSettings::longestDelay);
        settings_->setNumber(CullSettings::autoAdvanceDelayKey, seconds);
        delayLabel_->setText(delayText(seconds));
    });
    // X11 tells the Caps Lock state with every key; Wayland gives programs no way to read it.
    const bool capsLockVisible = QGuiApplication::platformName() != QLatin1String("wayland");
    box->addWidget(SettingsNotes::note(
        capsLockVisible ? tr("Shift with a rating key always advances, Caps Lock too. Another key during the delay "
                             "cancels it.")
                        : tr("Shift with a rating key always advances (Caps Lock cannot be read under Wayland). "
                             "Another key during the delay cancels it."),
        this));
}

QString SettingsView::delayText(double seconds) {
    // Always two decimals, with the locale's separator: 0.35 shows as "0.35 s" or "0,35 s".
    return QLocale().toString(seconds, 'f', 2) + QStringLiteral(" s");
}

void SettingsView::addZoomStart(QVBoxLayout* form) {
    QVBoxLayout* box = group(form, this);
    auto* row = new QFormLayout;
    auto* zoom = new QComboBox(this);
    zoom->setObjectName(QStringLiteral("zoomStart"));
    for (const ZoomPercent percent : allZoomPercents)
        zoom->addItem(QString::number(toRaw(percent)) + QLatin1Char('%'), qlonglong(toRaw(percent)));
    // Selected before the handler is connected, so building the view writes nothing. A stored
    // percent not in the list gives index -1, leaving the menu empty.
    zoom->setCurrentIndex(zoom->findData(qlonglong(toRaw(zoomStartPercent(*settings_)))));
    connect(zoom, &QComboBox::currentIndexChanged, this, [this, zoom](int index) {
        settings_->setInteger(zoomStartPercentKey, zoom->itemData(index).toLongLong());
    });
    row->addRow(tr("Zoom start"), zoom);
    box->addLayout(row);
    box->addWidget(SettingsNotes::note(
        tr("The zoom menu starts here at every launch. It applies to Shift+Z and to holding Space; Z is always 100%."),
        this));
}

void SettingsView::addLabelNames(QVBoxLayout* form) {
    QVBoxLayout* box = group(form, this);
    auto* row = new QFormLayout;
    auto* labels = new QComboBox(this);
    labels->setObjectName(QStringLiteral("xmpLabelNames"));
    for (const XMPLabelChoice choice : allXMPLabelChoices)
        labels->addItem(XMPLabelChoices::title(choice), QString::fromUtf8(toRaw(choice).data(), toRaw(choice).size()));
    // The enum's integer value is used as the index, so `allXMPLabelChoices` must list the choices
    // in the enum's order.
    labels->setCurrentIndex(int(TessoraSettings{settings_}.xmpLabelNames()));
    connect(labels, &QComboBox::currentIndexChanged, this, [this, labels](int index) {
        settings_->setString(XMPLabelChoices::settingsKey, labels->itemData(index).toString().toStdString());
    });
    row->addRow(tr("Color label names in XMP"), labels);
    box->addLayout(row);
    box->addWidget(SettingsNotes::note(
        tr("Lightroom shows a color label only if its name matches the language of Lightroom. Automatic uses the names "
           "already in the folder's XMP files, otherwise the language of the system."),
        this));
}

void SettingsView::addLanguage(QVBoxLayout* form) {
    QVBoxLayout* box = group(form, this);
    auto* row = new QFormLayout;
    auto* language = new QComboBox(this);
    language->setObjectName(QStringLiteral("language"));
    // "Same as the system" carries the raw value "system", matching the fallback used when a raw
    // value is unknown.
    language->addItem(tr("Same as the system"), QStringLiteral("system"));
    // Each language named in itself, whatever the interface language.
    language->addItem(QStringLiteral("English"), QStringLiteral("en"));
    language->addItem(QStringLiteral("Italiano"), QStringLiteral("it"));
    // `language_` holds the chosen language, not the running one; `showsReopen` compares the two.
    language_ = AppLanguages::stored(*settings_);
    language->setCurrentIndex(language->findData(QString::fromUtf8(toRaw(language_).data(), toRaw(language_).size())));
    connect(language, &QComboBox::currentIndexChanged, this, [this, language](int index) {
        const std::string raw = language->itemData(index).toString().toStdString();
        // A raw value that does not parse falls back to `system`.
        languageChosen(fromRaw<AppLanguage>(raw).value_or(AppLanguage::system));
    });
    row->addRow(tr("Language"), language);
    box->addLayout(row);

    reopenRow_ = new QWidget(this);
    reopenRow_->setObjectName(QStringLiteral("reopenRow"));
    auto* reopen = new QHBoxLayout(reopenRow_);
    reopen->setContentsMargins(0, 0, 0, 0);
    reopen->setSpacing(12);
    reopen->addWidget(
        SettingsNotes::note(tr("Corvane Tessora reopens to change language. The open folder stays as it is."), reopenRow_),
        1);
    auto* button = new QPushButton(tr("Reopen Now"), reopenRow_);
    button->setObjectName(QStringLiteral("reopenNow"));
    connect(button, &QPushButton::clicked, this, [this] { models_.relaunch(); });
    reopen->addWidget(button);
    box->addWidget(reopenRow_);
    updateReopen();
}

void SettingsView::languageChosen(AppLanguage language) {
    // Choosing the language that is already chosen stores nothing and leaves the reopen row as it
    // is.
    if (language == language_) return;
    language_ = language;
    // Applies and stores the choice; the interface keeps the running language until a relaunch,
    // which the reopen row offers.
    AppLanguages::apply(language, *settings_);
    updateReopen();
}

bool SettingsView::showsReopen() const {
    // Whether the chosen language differs from the one running, given the system's languages;
    // "system" resolves through those.
    return AppLanguages::needsRelaunch(language_, models_.runningLanguage, models_.systemLanguages);
}

// Must run after `reopenRow_` is created in `addLanguage`; a call before that would dereference
// null.
void SettingsView::updateReopen() { reopenRow_->setVisible(showsReopen()); }

QString SettingsView::updatesNote(const QString& site) {
    return tr("Once a day Corvane Tessora looks on %1 for a new beta and offers to open its download page. Only the "
              "version number is read: nothing about you or your photos is sent.")
        .arg(site);
}

void SettingsView::addUpdates(QVBoxLayout* form) {
    QVBoxLayout* box = group(form, this);
    auto* line = new QHBoxLayout;
    auto* automatic = new QCheckBox(tr("Check for updates automatically"), this);
    automatic->setObjectName(QStringLiteral("automaticUpdates"));
    auto* now = new QPushButton(tr("Check Now"), this);
    now->setObjectName(QStringLiteral("checkNow"));
    line->addWidget(automatic);
    line->addStretch(1);
    line->addWidget(now);
    box->addLayout(line);
    box->addWidget(SettingsNotes::note(updatesNote(models_.updateSite), this));
    AppUpdater* updater = models_.updater;
    // Without an updater both controls are disabled and unchecked, and no connections are made.
    if (!updater) {
        automatic->setEnabled(false);
        now->setEnabled(false);
        return;
    }
    automatic->setChecked(updater->automaticallyChecksForUpdates());
    // "Check Now" follows the updater's `canCheck`, so it stays greyed out while a check cannot
    // start.
    now->setEnabled(updater->canCheck());
    connect(automatic, &QCheckBox::toggled, updater, &AppUpdater::setAutomaticallyChecksForUpdates);
    // Together with the line above, a two-way link: changes made by the updater itself show in the
    // box.
    connect(updater, &AppUpdater::automaticallyChecksForUpdatesChanged, automatic, &QCheckBox::setChecked);
    connect(updater, &AppUpdater::canCheckChanged, now, &QPushButton::setEnabled);
    connect(now, &QPushButton::clicked, updater, &AppUpdater::checkForUpdates);
}

}  // namespace corvane
