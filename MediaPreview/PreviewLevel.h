// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace corvane {

// The size grade of a preview. `thumbnail` and `screen` carry a side: the long side of the decoded
// image in pixels. In order: every thumbnail, then `small`, then every screen level, then `full`,
// then `developed`; two thumbnails, or two screen levels, compare by their sides.
class PreviewLevel {
public:
    // The cases in declaration order; the order is also the discriminator fed to hashing (0 to 4).
    enum class Case { thumbnail, small, screen, full, developed };

    static constexpr PreviewLevel thumbnail(int side) { return {Case::thumbnail, side}; }
    static constexpr PreviewLevel small() { return {Case::small, 0}; }
    static constexpr PreviewLevel screen(int side) { return {Case::screen, side}; }
    static constexpr PreviewLevel full() { return {Case::full, 0}; }
    static constexpr PreviewLevel developed() { return {Case::developed, 0}; }

    // `screen` with the smaller of the side and the cap (the side alone without a cap).
    static PreviewLevel cappedScreen(int side, std::optional<int> cap);

    constexpr Case kind() const { return case_; }
    // The side of `thumbnail` and `screen`; 0 for the other cases.
    constexpr int side() const { return side_; }
    constexpr int discriminator() const { return static_cast<int>(case_); }
    constexpr bool hasSide() const { return case_ == Case::thumbnail || case_ == Case::screen; }

    // "thumbnail(180)", "small", "screen(2880)", "full", "developed".
    std::string description() const;

    friend constexpr bool operator==(const PreviewLevel&, const PreviewLevel&) = default;
    friend constexpr bool operator<(const PreviewLevel& a, const PreviewLevel& b) {
        if (a.rank() != b.rank()) return a.rank() < b.rank();
        return a.hasSide() && a.side_ < b.side_;
    }
    friend constexpr bool operator>(const PreviewLevel& a, const PreviewLevel& b) { return b < a; }
    friend constexpr bool operator<=(const PreviewLevel& a, const PreviewLevel& b) { return !(b < a); }
    friend constexpr bool operator>=(const PreviewLevel& a, const PreviewLevel& b) { return !(a < b); }

private:
    constexpr PreviewLevel(Case c, int side) : case_(c), side_(c == Case::thumbnail || c == Case::screen ? side : 0) {}
    // thumbnail −1, small 0, screen 1, full 2, developed 3.
    constexpr int rank() const { return static_cast<int>(case_) - 1; }

    Case case_;
    int side_;
};

}  // namespace corvane

template <>
struct std::hash<corvane::PreviewLevel> {
    std::size_t operator()(const corvane::PreviewLevel& level) const noexcept {
        std::size_t h = static_cast<std::size_t>(level.discriminator());
        if (level.hasSide()) h = h * 1000003u ^ std::hash<int>()(level.side());
        return h;
    }
};
