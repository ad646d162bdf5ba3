// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Regex.h"

#include <optional>
#include <string>

namespace corvane {

// A pattern built around a property name. The names the program asks for are few, so their
// patterns are compiled once and kept; a name spelled with a prefix taken from a file (see
// SidecarPatch::boundName) is compiled for this use only, so that no file can grow the kept set.
class PropertyPattern {
public:
    PropertyPattern(const std::string& pattern, bool keep) {
        if (keep) kept_ = &platform::Regex::cached(pattern);
        else own_.emplace(pattern);
    }
    PropertyPattern(const PropertyPattern&) = delete;
    PropertyPattern& operator=(const PropertyPattern&) = delete;

    const platform::Regex& operator*() const { return kept_ ? *kept_ : *own_; }
    const platform::Regex* operator->() const { return &**this; }

private:
    const platform::Regex* kept_ = nullptr;
    std::optional<platform::Regex> own_;
};

}  // namespace corvane
