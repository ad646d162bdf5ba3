// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CullCore/Marks.h"
#include "photo-info/PhotoCriteria.h"

#include <QDialog>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QWidget;

namespace corvane {

class BrowseModel;
class LevelCoordinator;

// The advanced search sheet: narrows the shown photos by a pasted client list of file names (and
// can mark what the list finds in the same step) or by criteria on the photos' details. It only
// edits and stores into the browse state; the coordinator does the narrowing. Every opening fills
// the fields from the stored state; nothing is stored until a storing button is pressed.
class AdvancedSearchView final : public QDialog {
    Q_OBJECT
public:
    enum class Part { criteria, names };
    // The mark given to the found photos: none, one to five stars, a colour, or a pick.
    struct Mark {
        enum class Kind { stars, color, none, pick };
        Kind kind = Kind::none;
        std::int64_t stars = 0;
        LabelColor color = LabelColor::red;
        bool operator==(const Mark&) const = default;
    };

    AdvancedSearchView(BrowseModel& browse, LevelCoordinator& coordinator, QWidget* parent = nullptr);

    // An ISO field: its Unicode number characters read as an ASCII decimal integer; none when
    // empty, too large, or holding a number character that is not an ASCII digit.
    static std::optional<std::int64_t> digitRule(const QString& text);
    // A focal-length field: trimmed, "," read as ".", the whole text a real number; else none.
    static std::optional<double> decimalRule(const QString& text);
    // A stored focal bound as the field shows it: the locale's number without grouping.
    static QString focalText(double value, const QLocale& locale = QLocale());

    Part part() const;
    void setPart(Part part);
    void setMark(const Mark& mark);
    Mark mark() const;

    // The controls, for tests.
    QPlainTextEdit* pasted() const { return pasted_; }
    QLabel* foundLine() const { return found_; }
    QWidget* missingBlock() const { return missingBlock_; }
    QLabel* missingNames() const { return missingNames_; }
    QLineEdit* camera() const { return camera_; }
    QLineEdit* lens() const { return lens_; }
    QCheckBox* useFrom() const { return useFrom_; }
    QDateTimeEdit* from() const { return from_; }
    QCheckBox* useTo() const { return useTo_; }
    QDateTimeEdit* to() const { return to_; }
    QLineEdit* isoMin() const { return isoMin_; }
    QLineEdit* isoMax() const { return isoMax_; }
    QLineEdit* focalMin() const { return focalMin_; }
    QLineEdit* focalMax() const { return focalMax_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* showOnlyButton() const { return showOnly_; }
    QPushButton* showAndAssignButton() const { return showAndAssign_; }
    QPushButton* showButton() const { return show_; }

private:
    QWidget* buildNames();
    QWidget* buildCriteria();
    void fillFromBrowse();
    // Recomputes the parsed names, the match and what depends on them.
    void update();
    std::vector<std::string> shownFiles() const;
    void nameSearch(bool assign);
    void criteriaSearch();

    BrowseModel& browse_;
    LevelCoordinator& coordinator_;
    QTabBar* segments_ = nullptr;
    QStackedWidget* content_ = nullptr;
    QPlainTextEdit* pasted_ = nullptr;
    QWidget* resultBlock_ = nullptr;
    QLabel* found_ = nullptr;
    QWidget* missingBlock_ = nullptr;
    QLabel* missingTitle_ = nullptr;
    QLabel* missingNames_ = nullptr;
    QComboBox* markMenu_ = nullptr;
    QLineEdit* camera_ = nullptr;
    QLineEdit* lens_ = nullptr;
    QCheckBox* useFrom_ = nullptr;
    QDateTimeEdit* from_ = nullptr;
    QCheckBox* useTo_ = nullptr;
    QDateTimeEdit* to_ = nullptr;
    QLineEdit* isoMin_ = nullptr;
    QLineEdit* isoMax_ = nullptr;
    QLineEdit* focalMin_ = nullptr;
    QLineEdit* focalMax_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* showOnly_ = nullptr;
    QPushButton* showAndAssign_ = nullptr;
    QPushButton* show_ = nullptr;
};

}  // namespace corvane
