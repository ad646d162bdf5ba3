// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/RenameOperation.h"
#include "platform/Json.h"
#include "platform/RawValue.h"

#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace corvane {

// Why a JSON value could not be read as one of the renaming library's values.
struct DecodingError {
    enum class Kind { typeMismatch, keyNotFound, valueNotFound, dataCorrupted };
    Kind kind = Kind::dataCorrupted;
    std::string type;                     // the type being read
    std::vector<std::string> codingPath;  // member keys (and array indices) from the document's root
    std::string description;

    bool operator==(const DecodingError&) const = default;
};

// The renaming library's JSON forms. An enumeration whose cases carry values is an object with
// exactly one member named after its case, holding an object of the case's values ("_0", "_1" for
// unlabelled ones); every value is required and other members are ignored.
namespace RenameJson {

using Value = platform::Json::Value;
using CodingPath = std::vector<std::string>;

// The first failure while reading ends the whole document: readers throw it up to `decode`.
struct Failure : std::exception {
    DecodingError error;
    explicit Failure(DecodingError e) : error(std::move(e)) {}
    const char* what() const noexcept override { return error.description.c_str(); }
};

inline constexpr std::string_view caseCountDescription = "Invalid number of keys found, expected one.";

Value encode(Occurrence occurrence);
Value encode(CaseStyle style);
Value encode(const Anchor& anchor);
Value encode(const BlockRef& ref);
Value encode(const InsertPosition& position);
Value encode(const RenameOperation& operation);

// Readers that throw `Failure`; `path` leads from the document's root to `value`. Larger documents
// (rules, presets) read their members with these and the member helpers below.
Occurrence readOccurrence(const Value& value, const CodingPath& path);
CaseStyle readCaseStyle(const Value& value, const CodingPath& path);
Anchor readAnchor(const Value& value, const CodingPath& path);
BlockRef readBlockRef(const Value& value, const CodingPath& path);
InsertPosition readInsertPosition(const Value& value, const CodingPath& path);
RenameOperation readOperation(const Value& value, const CodingPath& path);

// Throws the failure for a value of `type` at `path`.
[[noreturn]] void fail(DecodingError::Kind kind, std::string_view type, const CodingPath& path, std::string description);
const Value& requireObject(const Value& value, std::string_view type, const CodingPath& path);
const Value& requireMember(const Value& object, std::string_view key, const CodingPath& path);
std::string readString(const Value& value, const CodingPath& path);
// A JSON number with no fractional part (1, 1.0 or 1e0 alike) that fits a signed 64-bit integer.
std::int64_t readInteger(const Value& value, const CodingPath& path);
bool readBool(const Value& value, const CodingPath& path);
CodingPath appended(const CodingPath& path, std::string_view key);

// A case of the enumeration `type`, stored as its raw string (read with `fromRaw`).
template <typename E>
E readRaw(const Value& value, std::string_view type, const CodingPath& path);

// The elements of a JSON array, each read by `read` at the path of its index ("Index 0", ...).
template <typename T, typename Read>
std::vector<T> readArray(const Value& value, const CodingPath& path, Read read);
// The size of an array (failing for any other value) and one of its elements.
std::size_t requireArray(const Value& value, const CodingPath& path);
const Value& element(const Value& array, std::size_t index);
std::string indexKey(std::size_t index);

// An enumeration whose cases carry values: `single` writes the one case member; `caseMember` finds
// the one member of an object whose key names a case (`names` lists them by case number), checks
// that its payload is an object and returns the case number with the payload; `payloadPath` leads
// to the payload.
Value single(std::string_view caseName, Value payload);
std::pair<std::size_t, const Value*> caseMember(const Value& value, std::string_view type,
                                                const std::vector<std::string_view>& names, const CodingPath& path,
                                                CodingPath& payloadPath);

template <typename T, typename Read>
std::vector<T> readArray(const Value& value, const CodingPath& path, Read read) {
    const std::size_t size = requireArray(value, path);
    std::vector<T> out;
    out.reserve(size);
    for (std::size_t i = 0; i < size; ++i) out.push_back(read(element(value, i), appended(path, indexKey(i))));
    return out;
}

template <typename E>
E readRaw(const Value& value, std::string_view type, const CodingPath& path) {
    const std::string raw = readString(value, path);
    if (const auto found = fromRaw<E>(raw)) return *found;
    fail(DecodingError::Kind::dataCorrupted, type, path,
         "Cannot initialize " + std::string(type) + " from invalid String value " + raw);
}

// Reads a whole document's value, or the first failure.
template <typename T, typename Read>
std::variant<T, DecodingError> decode(const Value& value, Read read) {
    try {
        return read(value, CodingPath{});
    } catch (const Failure& failure) {
        return failure.error;
    }
}

}  // namespace RenameJson
}  // namespace corvane
