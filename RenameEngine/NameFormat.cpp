// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/NameFormat.h"

#include <nlohmann/json.hpp>

namespace corvane {

std::size_t NameFormat::hash() const {
    return HashFeed().add(templateText).add(counter.hash()).add(longNight.hash()).add(hundredths).value();
}

namespace RenameJson {

Value encode(const NameFormat& format) {
    Value out = Value::object();
    out["template"] = format.templateText.str();
    out["counter"] = encode(format.counter);
    out["longNight"] = encode(format.longNight);
    out["hundredths"] = format.hundredths;
    return out;
}

NameFormat readNameFormat(const Value& value, const CodingPath& path) {
    const Value& object = requireObject(value, "NameFormat", path);
    NameFormat format;
    format.templateText = readString(requireMember(object, "template", path), appended(path, "template"));
    format.counter = readCounter(requireMember(object, "counter", path), appended(path, "counter"));
    // An optional member written as null counts as absent, as for a counter's "continues".
    const auto longNight = object.find("longNight");
    if (longNight != object.end() && !longNight->is_null())
        format.longNight = readLongNight(*longNight, appended(path, "longNight"));
    const auto hundredths = object.find("hundredths");
    format.hundredths = hundredths != object.end() && !hundredths->is_null() && readBool(*hundredths, appended(path, "hundredths"));
    return format;
}

}  // namespace RenameJson
}  // namespace corvane
