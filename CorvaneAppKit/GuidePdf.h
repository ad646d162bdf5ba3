// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneAppKit/GuideModel.h"

#include <QString>

namespace corvane::GuidePdf {

// The book as one HTML document: every topic under its title, in book order, with its blocks.
QString html(const GuideBook& book);

// Writes the book as a PDF document (A4, every topic on a page of its own) to `path`, replacing
// what is there only once the whole document is written. False when it cannot be written.
bool write(const GuideBook& book, const QString& path);

// Writes the book to the user's cache folder under the book's PDF name and opens it with the
// desktop's handler for PDF documents. False when it could not be written or handed over.
bool open(const GuideBook& book);

}  // namespace corvane::GuidePdf
