// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/NameDiff.h"

#include "RenameEngine/NameText.h"

#include <algorithm>
#include <string>

namespace corvane::NameDiff {
namespace {

using Kind = DiffPiece::Kind;

struct Step {
    Kind kind;
    std::string_view character;
};

// Characters are compared by their composed form, so a precomposed letter matches its decomposed
// spelling; most names are ASCII and skip the composition.
std::vector<std::string> comparisonForms(const NameText::Characters& characters) {
    std::vector<std::string> forms;
    forms.reserve(characters.size());
    for (const auto character : characters) {
        forms.push_back(NameText::composed(character));
    }
    return forms;
}

// The longest common subsequence of the two character lists as forward steps; inside each changed
// stretch the removed characters come before the added ones.
std::vector<Step> commonSubsequenceSteps(const NameText::Characters& o, const NameText::Characters& w) {
    const auto oForms = comparisonForms(o);
    const auto wForms = comparisonForms(w);
    const std::size_t n = o.size();
    const std::size_t m = w.size();
    std::vector<int> table((n + 1) * (m + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> int& { return table[i * (m + 1) + j]; };
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < m; ++j) {
            at(i + 1, j + 1) = oForms[i] == wForms[j] ? at(i, j) + 1 : std::max(at(i, j + 1), at(i + 1, j));
        }
    }

    std::vector<Step> steps;
    steps.reserve(n + m);
    std::size_t i = n;
    std::size_t j = m;
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0 && oForms[i - 1] == wForms[j - 1] && at(i, j) == at(i - 1, j - 1) + 1) {
            steps.push_back({Kind::same, o[i - 1]});
            --i;
            --j;
        } else if (i == 0 || (j > 0 && at(i, j - 1) >= at(i - 1, j))) {
            steps.push_back({Kind::added, w[j - 1]});
            --j;
        } else {
            steps.push_back({Kind::removed, o[i - 1]});
            --i;
        }
    }
    std::reverse(steps.begin(), steps.end());
    return steps;
}

void appendAsChange(std::vector<Step>& out, const std::vector<Step>& steps, std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) out.push_back({Kind::removed, steps[k].character});
    for (std::size_t k = begin; k < end; ++k) out.push_back({Kind::added, steps[k].character});
}

// Turns short kept runs inside a change into a removal and an addition of the same characters, so
// that "IMG_1" to "IMG_2" reads as one change and "a12" to "a22" does not show a lone kept "a".
std::vector<Step> cleanUp(const std::vector<Step>& steps) {
    std::vector<Step> out;
    out.reserve(steps.size() * 2);
    std::size_t index = 0;
    while (index < steps.size()) {
        if (steps[index].kind != Kind::same) {
            out.push_back(steps[index++]);
            continue;
        }
        const std::size_t begin = index;
        while (index < steps.size() && steps[index].kind == Kind::same) ++index;
        const std::size_t end = index;
        const std::size_t length = end - begin;

        // A closing run keeps its extension, but one or two characters before the dot belong to
        // the change before them.
        if (end == steps.size() && begin != 0) {
            std::size_t dot = std::string_view::npos;
            for (std::size_t k = length; k-- > 0;) {
                if (steps[begin + k].character == ".") {
                    dot = k;
                    break;
                }
            }
            if (dot == 1 || dot == 2) {
                appendAsChange(out, steps, begin, begin + dot);
                out.insert(out.end(), steps.begin() + static_cast<std::ptrdiff_t>(begin + dot), steps.end());
                continue;
            }
        }
        if (end < steps.size() && (length == 1 || length == 2)) {
            appendAsChange(out, steps, begin, end);
        } else {
            out.insert(out.end(), steps.begin() + static_cast<std::ptrdiff_t>(begin),
                       steps.begin() + static_cast<std::ptrdiff_t>(end));
        }
    }
    return out;
}

std::vector<DiffPiece> pieces(const std::vector<Step>& steps, Kind changeKind) {
    std::vector<DiffPiece> result;
    std::string text;
    Kind current = Kind::same;
    const auto flush = [&] {
        if (!text.empty()) result.push_back({current, std::move(text)});
        text.clear();
    };
    for (const auto& step : steps) {
        if (step.kind != Kind::same && step.kind != changeKind) continue;
        if (step.kind != current) {
            flush();
            current = step.kind;
        }
        text += step.character;
    }
    flush();
    return result;
}

// Texts far past any file name (255 bytes) would need a table larger than the display is worth,
// or more memory than there is: beyond this many cells they are shown as wholly changed. Characters
// never outnumber bytes, so the bound on bytes bounds the table.
constexpr std::size_t maximumTableCells = std::size_t{1} << 22;

std::pair<std::vector<DiffPiece>, std::vector<DiffPiece>> wholeChange(std::string_view oldText, std::string_view newText) {
    std::pair<std::vector<DiffPiece>, std::vector<DiffPiece>> sides;
    if (!oldText.empty()) sides.first.push_back({Kind::removed, std::string(oldText)});
    if (!newText.empty()) sides.second.push_back({Kind::added, std::string(newText)});
    return sides;
}

}  // namespace

std::pair<std::vector<DiffPiece>, std::vector<DiffPiece>> diff(std::string_view oldText, std::string_view newText) {
    if (oldText.size() + 1 > maximumTableCells / (newText.size() + 1)) return wholeChange(oldText, newText);
    const auto o = NameText::characters(oldText);
    const auto w = NameText::characters(newText);
    const auto steps = cleanUp(commonSubsequenceSteps(o, w));
    return {pieces(steps, Kind::removed), pieces(steps, Kind::added)};
}

}  // namespace corvane::NameDiff
