// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneAppKit/Background.h"
#include "CorvaneAppKit/GuideModel.h"

#include <QString>

class QWidget;

namespace corvane::platform { class ProcessLauncher; }

namespace corvane::GuidePdf {

// The book as one HTML document: every topic under its title, in book order, with its blocks.
QString html(const GuideBook& book);

// Writes the book as a PDF document (A4, every topic on a page of its own) to `path`, replacing
// what is there only once the whole document is written. False when it cannot be written.
bool write(const GuideBook& book, const QString& path);

// Where "Guide as PDF" writes the book: the user's cache folder, under the book's PDF name.
QString cachePath(const GuideBook& book);

// "Guide as PDF": writes the book to `cachePath` and hands it to the desktop's handler for PDF
// documents (`xdg-open`, started off the main thread, since it may wait seconds). When the file
// cannot be written or nothing opens it, a notice on `parent` says so and what to do instead,
// with the path. `submit` runs the hand-off (the shared pool when empty).
void open(QWidget* parent, const GuideBook& book, platform::ProcessLauncher& launcher,
          const Background::Submit& submit = {});

}  // namespace corvane::GuidePdf
