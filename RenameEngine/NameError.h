// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/CanonicalText.h"

#include <cstddef>
#include <cstdint>

namespace corvane {

// Why a planned new name is refused. `duplicateInBatch` and `existingFile` need the rest of the
// batch or the folder and are decided by the preview; the others are checked on the name alone
// (NameCheck).
struct NameError {
    enum class Kind {
        empty,              // the full name is empty
        startsWithDot,      // it would become a hidden file
        invalidCharacters,  // "/", ":" or a control character
        tooLong,            // past NameCheck::maxNameBytes in UTF-8; `bytes` holds its length
        duplicateInBatch,   // another file of the batch and folder gets the same key
        existingFile,       // a file outside the batch already has the key; `existingName` names it
        invalidEncoding,    // the name is no valid UTF-8: such a file keeps its name, byte for byte
    };
    Kind kind = Kind::empty;
    std::int64_t bytes = 0;      // tooLong only
    CanonicalText existingName;  // existingFile only, as the caller listed it

    static NameError empty() { return {Kind::empty, 0, {}}; }
    static NameError startsWithDot() { return {Kind::startsWithDot, 0, {}}; }
    static NameError invalidCharacters() { return {Kind::invalidCharacters, 0, {}}; }
    static NameError tooLong(std::int64_t bytes) { return {Kind::tooLong, bytes, {}}; }
    static NameError duplicateInBatch() { return {Kind::duplicateInBatch, 0, {}}; }
    static NameError existingFile(CanonicalText name) { return {Kind::existingFile, 0, std::move(name)}; }
    static NameError invalidEncoding() { return {Kind::invalidEncoding, 0, {}}; }

    // Built only through the factories, so the unused value fields stay at their defaults.
    bool operator==(const NameError&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::NameError> {
    std::size_t operator()(const corvane::NameError& error) const noexcept { return error.hash(); }
};
