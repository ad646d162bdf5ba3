// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <string>
#include <string_view>

// Path texts as the program keys photos by them: absolute, "." and ".." folded away, no trailing
// slash. Symbolic links are never resolved here.
namespace corvane::platform::Paths {

// The standardized form of an absolute path; a relative one is made absolute against the working folder.
std::string standardize(std::string_view path);

// True when `path` equals `folder` or lies below it ("folder/...").
bool isUnder(std::string_view path, std::string_view folder);

std::string parent(std::string_view path);     // "/a/b/c.jpg" -> "/a/b"; "/" for "/x"
std::string fileName(std::string_view path);   // "/a/b/c.jpg" -> "c.jpg"
std::string extension(std::string_view path);  // "c.JPG" -> "JPG"; "" when none; a leading dot is not one
std::string lowercaseExtension(std::string_view path);  // "c.JPG" -> "jpg" (extensions are compared in ASCII lower case)
std::string baseName(std::string_view path);   // "c.tar.gz" -> "c.tar"; ".hidden" -> ".hidden"
std::string join(std::string_view folder, std::string_view name);

}  // namespace corvane::platform::Paths
