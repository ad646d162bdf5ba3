// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QPalette>

// The application's one palette. Photos are judged against a dark surround, so every surface the
// application draws is dark; its text colours must come from the same palette, not from the
// desktop's, or a light desktop theme puts black text on those surfaces.
namespace corvane::AppPalette {

// The dark palette of every window: light text on dark surfaces, in every colour group.
QPalette dark();
// Makes `dark` the application's palette, with a style that draws with it, whatever the desktop's
// theme. Called once, before the first window.
void apply();

}  // namespace corvane::AppPalette
