// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/AdvancedSearchView.h"

#include "CorvaneAppKit/PlainTextEditor.h"
#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CorvaneTessora/cull/LabelColors.h"
#include "CullCore/CullAction.h"
#include "CullCore/NameList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>
#include <charconv>
#include <limits>

namespace corvane {

namespace {

// The mark menu's item data: 0 nothing, 1 to 5 stars, 10 + the colour's index, 20 a pick.
constexpr int pickCode = 20;
constexpr int colorBase = 10;

// Maps a mark to the item data the mark menu stores, so setMark can find it with findData: stars
// keep their count, and a colour whose index is 2 gives 12. markOf reverses this for every code
// the menu holds.
int codeOf(const AdvancedSearchView::Mark& mark) {
    switch (mark.kind) {
        case AdvancedSearchView::Mark::Kind::stars: return int(mark.stars);
        case AdvancedSearchView::Mark::Kind::color: return colorBase + int(mark.color);
        case AdvancedSearchView::Mark::Kind::pick: return pickCode;
        case AdvancedSearchView::Mark::Kind::none: break;
    }
    return 0;
}

// Any code outside 1 to 5, 10 to 14 and the pick code, 0 included, yields a value-initialised
// Mark. Stars and pick fill the colour field with red, and nameSearch reads that field only for
// the colour kind.
AdvancedSearchView::Mark markOf(int code) {
    using Kind = AdvancedSearchView::Mark::Kind;
    if (code >= 1 && code <= 5) return {Kind::stars, code, LabelColor::red};
    if (code >= colorBase && code < colorBase + 5) return {Kind::color, 0, LabelColor(code - colorBase)};
    if (code == pickCode) return {Kind::pick, 0, LabelColor::red};
    return {};
}

// Carries the time point at millisecond precision. duration_cast truncates any finer part toward
// zero.
QDateTime toDateTime(platform::TimePoint time) {
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count());
}

// The milliseconds convert implicitly to the time point's own duration, so this loses nothing
// going back.
platform::TimePoint toTimePoint(const QDateTime& time) {
    return platform::TimePoint(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
}

// The pickers show the date, hours and minutes only, so a bound means the whole minute it shows:
// whatever seconds a picker carries unseen (those of the moment the sheet opened, say) are dropped.
QDateTime startOfMinute(const QDateTime& time) {
    QDateTime start = time;
    // A QTime built from hour and minute alone has zero seconds and milliseconds, so 14:37:52.300
    // becomes 14:37:00.000 on the same date.
    start.setTime(QTime(time.time().hour(), time.time().minute()));
    return start;
}

// "From" starts at the first instant of its minute; "To" ends at the last one.
platform::TimePoint fromBound(const QDateTime& shown) { return toTimePoint(startOfMinute(shown)); }
// One tick of the time point's own duration below the next minute, so a shown 14:37 ends at
// 14:37:59.999… and the bound stays inclusive without reaching 14:38.
platform::TimePoint toBound(const QDateTime& shown) {
    return fromBound(shown) + std::chrono::minutes(1) - platform::TimePoint::duration(1);
}

// Builds the wrapped, placeholder-coloured hint text used under both pages, with its font scaled
// by the given factor. The parent owns the label.
QLabel* secondaryLabel(const QString& text, QWidget* parent, double scale) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    return label;
}

}  // namespace

// The order of steps matters here. buildNames and buildCriteria create pasted_, markMenu_ and
// camera_, and the connects and fillFromBrowse below use those pointers, so they must come after
// both pages are built.
AdvancedSearchView::AdvancedSearchView(BrowseModel& browse, LevelCoordinator& coordinator, QWidget* parent)
    : QDialog(parent), browse_(browse), coordinator_(coordinator) {
    setObjectName("advancedSearch");
    // A sheet of the main window wears its palette (a window does not inherit it by itself), a
    // step lighter than the window so the name editor stands out.
    if (parent) {
        // Uses the parent's palette with only the window colour lightened, so the text and
        // highlight colours stay those of the main window.
        QPalette sheet = parent->palette();
        sheet.setColor(QPalette::Window, sheet.color(QPalette::Window).lighter(150));
        setPalette(sheet);
    }
    setWindowTitle(tr("Advanced Search"));
    setFixedWidth(520);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);

    // The tab order sets the meaning of the indices: 0 is the name list and 1 the criteria.
    // part(), setPart and update's content_ index all assume this order, and so does the order of
    // the pages added below.
    segments_ = new QTabBar(this);
    segments_->setObjectName("parts");
    segments_->addTab(tr("Name List"));
    segments_->addTab(tr("Criteria"));
    segments_->setDrawBase(false);
    column->addWidget(segments_, 0, Qt::AlignLeft);

    content_ = new QStackedWidget(this);
    content_->addWidget(buildNames());
    content_->addWidget(buildCriteria());
    column->addWidget(content_);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    column->addWidget(divider);

    auto* buttons = new QHBoxLayout;
    clear_ = new QPushButton(tr("Clear Search"), this);
    cancel_ = new QPushButton(tr("Cancel"), this);
    showOnly_ = new QPushButton(tr("Show Only"), this);
    showAndAssign_ = new QPushButton(tr("Show and Assign"), this);
    show_ = new QPushButton(tr("Show"), this);
    // With auto-default off, Enter goes only to the button that update marks as default for the
    // current tab.
    for (QPushButton* button : {clear_, cancel_, showOnly_, showAndAssign_, show_}) button->setAutoDefault(false);
    buttons->addWidget(clear_);
    buttons->addStretch(1);
    for (QPushButton* button : {cancel_, showOnly_, showAndAssign_, show_}) buttons->addWidget(button);
    column->addLayout(buttons);

    // Clears both the criteria and the name list, so the browse model holds no search, and closes
    // the sheet as accepted.
    connect(clear_, &QPushButton::clicked, this, [this] {
        browse_.setCriteria(PhotoCriteria{});
        browse_.setNames({});
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(showOnly_, &QPushButton::clicked, this, [this] { nameSearch(false); });
    connect(showAndAssign_, &QPushButton::clicked, this, [this] { nameSearch(true); });
    connect(show_, &QPushButton::clicked, this, [this] { criteriaSearch(); });
    // Every change that can alter the found count or the buttons (tab, pasted text, chosen mark)
    // recomputes the whole sheet through update.
    connect(segments_, &QTabBar::currentChanged, this, [this] { update(); });
    connect(pasted_, &QPlainTextEdit::textChanged, this, [this] { update(); });
    connect(markMenu_, &QComboBox::currentIndexChanged, this, [this] { update(); });

    // fillFromBrowse may switch the tab, but setCurrentIndex emits nothing when the index stays
    // the same. The explicit update call therefore sets up the sheet either way.
    fillFromBrowse();
    update();
    // The first field of whichever page is showing gets the keyboard.
    if (part() == Part::names) pasted_->setFocus();
    else camera_->setFocus();
}

QWidget* AdvancedSearchView::buildNames() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(secondaryLabel(tr("Paste the names the client chose: from Pixieset, PhotoShelter, an email. "
                                        "Commas, spaces, quotes and extensions don't matter."),
                                     page, 0.92));
    pasted_ = new PlainTextEditor(page);
    pasted_->setObjectName("pasted");
    pasted_->setFont(Theme::monospacedCallout());
    pasted_->setFixedHeight(120);
    pasted_->setTabChangesFocus(true);
    pasted_->setFrameShape(QFrame::NoFrame);
    pasted_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(31, 31, 31); border-radius: 6px; "
                                          "padding: 6px; }") +
                           Theme::focusRingRule(QStringLiteral("QPlainTextEdit"), 6, 6));
    column->addWidget(pasted_);

    // Holds the found line, the missing names and the mark row. update hides it while the pasted
    // text yields no names.
    resultBlock_ = new QWidget(page);
    auto* result = new QVBoxLayout(resultBlock_);
    result->setContentsMargins(0, 0, 0, 0);
    result->setSpacing(10);
    found_ = new QLabel(resultBlock_);
    found_->setObjectName("foundLine");
    result->addWidget(found_);

    // Shown only when some pasted names match no file.
    missingBlock_ = new QWidget(resultBlock_);
    auto* missing = new QVBoxLayout(missingBlock_);
    missing->setContentsMargins(0, 0, 0, 0);
    missing->setSpacing(4);
    missingTitle_ = new QLabel(missingBlock_);
    QFont callout = missingTitle_->font();
    callout.setPointSizeF(callout.pointSizeF() * 0.92);
    missingTitle_->setFont(callout);
    missing->addWidget(missingTitle_);
    // Caps the missing list at 60 pixels high. A longer list scrolls vertically and wraps rather
    // than scrolling sideways.
    auto* scroll = new QScrollArea(missingBlock_);
    scroll->setMaximumHeight(60);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Tab stops here to scroll a long list with the arrows: the focus ring shows it.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { border: none; padding: 2px; }") +
                          Theme::focusRingRule(QStringLiteral("QScrollArea"), 2, 2));
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // setWidget below reparents the label into the scroll area's viewport.
    missingNames_ = new QLabel(scroll);
    missingNames_->setObjectName("missingNames");
    missingNames_->setFont(Theme::monospacedCallout());
    missingNames_->setForegroundRole(QPalette::PlaceholderText);
    missingNames_->setWordWrap(true);
    missingNames_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    missingNames_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Clicked to select and copy names, it has the keyboard: the ring shows it.
    missingNames_->setStyleSheet(QStringLiteral("QLabel { padding: 2px; }") + Theme::focusRingRule(QStringLiteral("QLabel"), 2, 2));
    scroll->setWidget(missingNames_);
    missing->addWidget(scroll);
    result->addWidget(missingBlock_);

    auto* markRow = new QHBoxLayout;
    markRow->addWidget(new QLabel(tr("Give the found photos"), resultBlock_));
    markMenu_ = new QComboBox(resultBlock_);
    markMenu_->setObjectName("mark");
    markMenu_->setMaximumWidth(360);
    // Each item's data is the code from the namespace above. The separators carry none, so
    // findData and markOf never land on them.
    markMenu_->addItem(tr("Nothing, just show them"), 0);
    markMenu_->insertSeparator(markMenu_->count());
    // Item n shows its character repeated n times and stores n as its data.
    for (int n = 1; n <= 5; ++n) markMenu_->addItem(QString(n, QChar(0x2605)), n);
    markMenu_->insertSeparator(markMenu_->count());
    // The colour items store colorBase plus the colour's index, the same code codeOf yields.
    for (LabelColor color : allLabelColors) markMenu_->addItem(labelColorName(color), colorBase + int(color));
    markMenu_->insertSeparator(markMenu_->count());
    markMenu_->addItem(tr("Pick"), pickCode);
    markRow->addWidget(markMenu_, 1);
    result->addLayout(markRow);
    column->addWidget(resultBlock_);
    column->addStretch(1);
    return page;
}

QWidget* AdvancedSearchView::buildCriteria() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each line edit is parented to the page, so the page owns it. The prompt appears only while
    // the field is empty.
    auto field = [page](const QString& prompt) {
        auto* edit = new QLineEdit(page);
        edit->setPlaceholderText(prompt);
        return edit;
    };
    camera_ = field(tr("e.g. RX100 or Sony"));
    lens_ = field(tr("e.g. 24-70"));
    form->addRow(tr("Camera"), camera_);
    form->addRow(tr("Lens"), lens_);
    // Each bound is a checkbox and a picker. The picker starts at the current minute and stays
    // disabled until the box is checked, so an unchecked box sends no bound.
    auto dateRow = [&](QCheckBox*& toggle, QDateTimeEdit*& picker, const QString& label) {
        toggle = new QCheckBox(label, page);
        picker = new QDateTimeEdit(startOfMinute(QDateTime::currentDateTime()), page);
        // The locale's short date plus a 24-hour time, with no seconds, which is why startOfMinute
        // is applied to the bounds.
        picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat) + QStringLiteral(" HH:mm"));
        picker->setCalendarPopup(true);
        picker->setEnabled(false);
        connect(toggle, &QCheckBox::toggled, picker, &QWidget::setEnabled);
        form->addRow(toggle, picker);
    };
    dateRow(useFrom_, from_, tr("From"));
    dateRow(useTo_, to_, tr("To"));
    // Two line edits side by side, low then high, under one form label. The text is parsed only in
    // criteriaSearch.
    auto range = [&](QLineEdit*& low, QLineEdit*& high, const QString& label) {
        auto* row = new QHBoxLayout;
        low = field(tr("min"));
        high = field(tr("max"));
        row->addWidget(low);
        row->addWidget(new QLabel(QString(QChar(0x2013)), page));
        row->addWidget(high);
        form->addRow(label, row);
    };
    range(isoMin_, isoMax_, tr("ISO"));
    range(focalMin_, focalMax_, tr("Focal length (mm)"));
    column->addLayout(form);
    column->addWidget(
        secondaryLabel(tr("A photo without that detail doesn't pass. The details are read once, in the background."),
                       page, 0.85));
    column->addStretch(1);
    return page;
}

// Loads the browse model's current search into the widgets, so reopening the sheet shows what is
// applied.
void AdvancedSearchView::fillFromBrowse() {
    const PhotoCriteria& c = browse_.criteria();
    camera_->setText(QString::fromStdString(c.camera));
    lens_->setText(QString::fromStdString(c.lens));
    // Only a stored bound checks its box, and the toggled connection then enables the picker.
    // Without a bound, the picker keeps the current minute and stays disabled.
    if (c.from) {
        useFrom_->setChecked(true);
        from_->setDateTime(toDateTime(*c.from));
    }
    if (c.to) {
        useTo_->setChecked(true);
        to_->setDateTime(toDateTime(*c.to));
    }
    auto integer = [](const std::optional<std::int64_t>& v) { return v ? QString::number(*v) : QString(); };
    isoMin_->setText(integer(c.isoMin));
    isoMax_->setText(integer(c.isoMax));
    // focalText writes the value in the locale's own decimal form, which decimalRule reads back
    // because it turns a comma into a point.
    focalMin_->setText(c.focalMin ? focalText(*c.focalMin) : QString());
    focalMax_->setText(c.focalMax ? focalText(*c.focalMax) : QString());
    // Stored names are joined with commas into the pasted text, so update and nameSearch parse
    // them again like pasted input.
    if (!browse_.names().empty()) {
        QStringList names;
        for (const std::string& name : browse_.names()) names << QString::fromStdString(name);
        pasted_->setPlainText(names.join(QStringLiteral(", ")));
    }
    // The criteria tab opens only when criteria are set and no names are. Every other case, both
    // empty included, opens the name list.
    setPart(!c.isEmpty() && browse_.names().empty() ? Part::criteria : Part::names);
}

AdvancedSearchView::Part AdvancedSearchView::part() const {
    // Any index other than 1, including -1 for a bar with no tabs, counts as the name list.
    return segments_->currentIndex() == 1 ? Part::criteria : Part::names;
}

void AdvancedSearchView::setPart(Part part) { segments_->setCurrentIndex(part == Part::criteria ? 1 : 0); }

void AdvancedSearchView::setMark(const Mark& mark) {
    // A code the menu lacks leaves the current choice as it is.
    const int index = markMenu_->findData(codeOf(mark));
    if (index >= 0) markMenu_->setCurrentIndex(index);
}

AdvancedSearchView::Mark AdvancedSearchView::mark() const { return markOf(markMenu_->currentData().toInt()); }

std::vector<std::string> AdvancedSearchView::shownFiles() const {
    // Returns a copy of the shown files, or an empty list when the coordinator shows nothing. That
    // makes every name unmatched.
    return coordinator_.shown() ? coordinator_.shown()->files : std::vector<std::string>{};
}

void AdvancedSearchView::update() {
    const bool names = part() == Part::names;
    content_->setCurrentIndex(names ? 0 : 1);
    // Parses and matches again on every keystroke, so the count and the missing list always follow
    // the text.
    const auto parsed = NameList::parse(pasted_->toPlainText().toStdString());
    const auto match = NameList::match(parsed, shownFiles());
    const QLocale locale;
    resultBlock_->setVisible(!parsed.empty());
    const bool complete = match.unmatched.empty();
    const QString symbol = complete ? QStringLiteral("<span style=\"color:#30d158\">\u2714</span>")
                                    : QStringLiteral("<span style=\"color:#ff9f0a\">\u26a0</span>");
    // Only the translated sentence is HTML-escaped. The coloured symbol in front stays markup.
    found_->setText(symbol + QStringLiteral("&nbsp;") +
                    // One and many photos through the tables' plural forms; one name has a text of its own.
                    (parsed.size() == 1 ? tr("Found %Ln photos for 1 name", nullptr, int(match.found.size()))
                                        : tr("Found %Ln photos for %1 names", nullptr, int(match.found.size()))
                                              .arg(locale.toString(qlonglong(parsed.size()))))
                        .toHtmlEscaped());
    missingBlock_->setVisible(!complete);
    missingTitle_->setText(tr("Not in this folder (%1):").arg(locale.toString(qlonglong(match.unmatched.size()))));
    QStringList missing;
    for (const std::string& name : match.unmatched) missing << QString::fromStdString(name);
    missingNames_->setText(missing.join(QStringLiteral(", ")));

    // Clear Search is enabled only when the model holds criteria or names.
    clear_->setEnabled(!browse_.criteria().isEmpty() || !browse_.names().empty());
    showOnly_->setVisible(names);
    showAndAssign_->setVisible(names);
    show_->setVisible(!names);
    showOnly_->setEnabled(!parsed.empty());
    // Assigning needs at least one parsed name, a chosen mark and at least one matched file. Show
    // Only needs just a parsed name.
    showAndAssign_->setEnabled(!parsed.empty() && mark().kind != Mark::Kind::none && !match.found.empty());
    showAndAssign_->setDefault(names);
    show_->setDefault(!names);
}

// Show Only passes false and so never changes marks. Either way, the name list replaces any
// criteria in the model.
void AdvancedSearchView::nameSearch(bool assign) {
    const auto names = NameList::parse(pasted_->toPlainText().toStdString());
    const Mark chosen = mark();
    if (assign && chosen.kind != Mark::Kind::none) {
        const auto found = NameList::match(names, shownFiles()).found;
        // Stays empty for the none kind, and then no marks are applied.
        std::optional<CullAction> action;
        switch (chosen.kind) {
            case Mark::Kind::stars: action = CullAction::setStars(chosen.stars); break;
            case Mark::Kind::color: action = CullAction::toggleColor(chosen.color); break;
            case Mark::Kind::pick: action = CullAction::setFlag(Flag::pick); break;
            case Mark::Kind::none: break;
        }
        // A colour toggles for a group that has it already: this button only ever gives it.
        bool skip = found.empty();
        // For a colour, skip holds only while every found file already has that colour. A single
        // file with another colour lets the action run.
        if (!skip && chosen.kind == Mark::Kind::color) {
            skip = true;
            for (const std::string& file : found)
                if (coordinator_.marks(file).color != chosen.color) skip = false;
        }
        if (action && !skip) coordinator_.applyMarks(*action, found);
    }
    // The two searches exclude each other: a name search empties the criteria, and criteriaSearch
    // empties the names.
    browse_.setCriteria(PhotoCriteria{});
    browse_.setNames(names);
    accept();
}

void AdvancedSearchView::criteriaSearch() {
    browse_.setNames({});
    PhotoCriteria criteria;
    // An empty camera or lens field passes an empty string.
    criteria.camera = camera_->text().toStdString();
    criteria.lens = lens_->text().toStdString();
    if (useFrom_->isChecked()) criteria.from = fromBound(from_->dateTime());
    if (useTo_->isChecked()) criteria.to = toBound(to_->dateTime());
    // An empty or unreadable field gives no value, so that side of the range stays open.
    criteria.isoMin = digitRule(isoMin_->text());
    criteria.isoMax = digitRule(isoMax_->text());
    criteria.focalMin = decimalRule(focalMin_->text());
    criteria.focalMax = decimalRule(focalMax_->text());
    browse_.setCriteria(criteria);
    accept();
}

// Keeps the ASCII digits and skips every character that is not a number. "1,600" and "ISO 400"
// give 1600 and 400, "-5" gives 5 and "3.2" gives 32.
std::optional<std::int64_t> AdvancedSearchView::digitRule(const QString& text) {
    const std::u32string characters = text.toStdU32String();
    std::string digits;
    for (char32_t c : characters) {
        if (!QChar::isNumber(c)) continue;
        if (c < U'0' || c > U'9') return std::nullopt;  // a fraction, a superscript, another script's digit
        digits += char(c);
    }
    // No digits at all, as in an empty field, gives no value.
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char d : digits) {
        // Refuses to multiply once value*10+d would pass the int64 maximum. The test compares
        // value with (max - d)/10 before the step, so nothing overflows.
        if (value > (std::numeric_limits<std::int64_t>::max() - (d - '0')) / 10) return std::nullopt;
        value = value * 10 + (d - '0');
    }
    return value;
}

std::optional<double> AdvancedSearchView::decimalRule(const QString& text) {
    // Trims only spaces and tabs at both ends.
    QString trimmed = text;
    while (!trimmed.isEmpty() && (trimmed.front() == u' ' || trimmed.front() == u'\t')) trimmed.remove(0, 1);
    while (!trimmed.isEmpty() && (trimmed.back() == u' ' || trimmed.back() == u'\t')) trimmed.chop(1);
    // "24,5" becomes "24.5". "1,000" becomes "1.000" and reads as 1.
    trimmed.replace(QLatin1Char(','), QLatin1Char('.'));
    // Accepts an optional sign, then digits with an optional point and fraction, or a point
    // followed by digits, then an optional exponent. "5." and ".5" pass, while "." and "1.2.3"
    // fail.
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    if (!number.match(trimmed).hasMatch()) return std::nullopt;
    // Read without the C locale, whose decimal point may be a comma.
    std::string ascii = trimmed.toStdString();
    // from_chars takes no leading '+', so the sign is removed here and put back at the end.
    const bool negative = ascii.front() == '-';
    if (ascii.front() == '+' || ascii.front() == '-') ascii.erase(0, 1);
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // An out-of-range exponent such as 1e999 fails through the error code or the finiteness test,
    // and trailing text fails the end check.
    if (error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

// Writes the shortest decimal form without grouping: 1200.5 gives "1200.5" rather than "1,200.5"
// in English, while keeping the locale's decimal separator.
QString AdvancedSearchView::focalText(double value, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', QLocale::FloatingPointShortest);
}

}  // namespace corvane
