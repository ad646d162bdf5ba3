// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// Readers of the clock module's JSON records, private to the module: each throws `Damaged` for a
// missing key or a value of the wrong type, so that a record reads whole or not at all.
#include "platform/Json.h"

#include <cstdint>
#include <string>

namespace corvane::ClockJson {

using Json = platform::Json::Value;

struct Damaged {};

const Json& field(const Json& object, const char* key);  // the object's member under `key`
double number(const Json& value);                         // any JSON number
std::int64_t integer(const Json& value);                  // a JSON integer
int smallInteger(const Json& value);                      // a JSON integer that fits an int
bool boolean(const Json& value);
std::string text(const Json& value);
const Json& array(const Json& value);

}  // namespace corvane::ClockJson
