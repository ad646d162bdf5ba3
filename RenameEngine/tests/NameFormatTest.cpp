// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/NameFormat.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unordered_set>

using namespace corvane;
using nlohmann::json;

namespace {

Counter counter(std::int64_t padding = 4) {
    Counter c;
    c.start = 1;
    c.step = 1;
    c.padding = padding;
    c.reset = CounterReset::perDay;
    c.position = InsertPosition::end();
    return c;
}

NameFormat format(CanonicalText text, Counter c = counter(), LongNight night = LongNight::off(), bool hundredths = false) {
    return NameFormat{std::move(text), std::move(c), night, hundredths};
}

std::variant<NameFormat, DecodingError> read(const char* text) {
    return RenameJson::decode<NameFormat>(json::parse(text), RenameJson::readNameFormat);
}

constexpr const char* counterJson = R"({"start":1,"step":1,"padding":4,"reset":"perDay","position":{"end":{}}})";

}  // namespace

TEST(NameFormat, ValuesCompareAndHashFieldByField) {
    Counter other = counter();
    other.position = InsertPosition::start();  // unused by a name format, yet part of its value
    const std::vector<NameFormat> distinct = {
        format("{date}_{counter}"),
        format("{date}-{counter}"),
        format("{date}_{counter}", other),
        format("{date}_{counter}", counter(3)),
        format("{date}_{counter}", counter(), LongNight::fixedHour(5)),
        format("{date}_{counter}", counter(), LongNight::sessions(5)),
        format("{date}_{counter}", counter(), LongNight::off(), true),
    };
    std::unordered_set<std::size_t> hashes;
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        for (std::size_t j = 0; j < distinct.size(); ++j) EXPECT_EQ(distinct[i] == distinct[j], i == j) << i << " " << j;
        hashes.insert(std::hash<NameFormat>()(distinct[i]));
    }
    EXPECT_EQ(hashes.size(), distinct.size());

    // The template compares by canonical equivalence: a precomposed "é" equals "e" with its accent.
    const NameFormat composed = format("caff\u00e9_{counter}");
    const NameFormat decomposed = format("caffe\u0301_{counter}");
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(std::hash<NameFormat>()(composed), std::hash<NameFormat>()(decomposed));
}

TEST(NameFormat, JsonForm) {
    const NameFormat full = format("{date:yyyyMMdd}_{counter}", counter(), LongNight::sessions(3), true);
    const json written = RenameJson::encode(full);
    EXPECT_EQ(written, json::parse(std::string(R"({"template":"{date:yyyyMMdd}_{counter}","counter":)") +
                                   R"({"start":1,"step":1,"padding":4,"reset":"perDay","position":{"end":{}},"continues":false},)" +
                                   R"("longNight":{"sessions":{"pauseHours":3}},"hundredths":true})"));
    const auto back = RenameJson::decode<NameFormat>(written, RenameJson::readNameFormat);
    ASSERT_TRUE(std::holds_alternative<NameFormat>(back));
    EXPECT_EQ(std::get<NameFormat>(back), full);

    // Without "longNight" and "hundredths" (or with them null) a format is `off` and false, and
    // writing it back holds both keys. Unknown keys are ignored.
    for (const std::string extra : {"", R"(,"longNight":null,"hundredths":null)", R"(,"note":"x")"}) {
        const std::string text = std::string(R"({"template":"{name}","counter":)") + counterJson + extra + "}";
        const auto decoded = read(text.c_str());
        ASSERT_TRUE(std::holds_alternative<NameFormat>(decoded)) << text;
        const auto& value = std::get<NameFormat>(decoded);
        EXPECT_EQ(value, format("{name}")) << text;
        const json rewritten = RenameJson::encode(value);
        EXPECT_EQ(rewritten.at("longNight"), json::parse(R"({"off":{}})"));
        EXPECT_EQ(rewritten.at("hundredths"), false);
    }
}

TEST(NameFormat, ReadingFailures) {
    struct Case {
        std::string text;
        DecodingError::Kind kind;
        std::vector<std::string> path;
    };
    const std::string c = counterJson;
    const std::vector<Case> cases = {
        {R"({"counter":)" + c + "}", DecodingError::Kind::keyNotFound, {}},
        {R"({"template":"{name}"})", DecodingError::Kind::keyNotFound, {}},
        {R"({"template":5,"counter":)" + c + "}", DecodingError::Kind::typeMismatch, {"template"}},
        {R"({"template":"x","counter":{"start":1,"step":1,"padding":4,"reset":"PerDay","position":{"end":{}}}})",
         DecodingError::Kind::dataCorrupted,
         {"counter", "reset"}},
        {R"({"template":"x","counter":)" + c + R"(,"longNight":{"off":{},"fixedHour":{"_0":5}}})",
         DecodingError::Kind::typeMismatch,
         {"longNight"}},
        {R"({"template":"x","counter":)" + c + R"(,"longNight":{"sessions":{}}})",
         DecodingError::Kind::keyNotFound,
         {"longNight", "sessions"}},
        {R"({"template":"x","counter":)" + c + R"(,"longNight":"off"})", DecodingError::Kind::typeMismatch, {"longNight"}},
        {R"({"template":"x","counter":)" + c + R"(,"hundredths":1})", DecodingError::Kind::typeMismatch, {"hundredths"}},
        {R"("x")", DecodingError::Kind::typeMismatch, {}},
    };
    for (const auto& k : cases) {
        const auto decoded = read(k.text.c_str());
        ASSERT_TRUE(std::holds_alternative<DecodingError>(decoded)) << k.text;
        EXPECT_EQ(std::get<DecodingError>(decoded).kind, k.kind) << k.text;
        EXPECT_EQ(std::get<DecodingError>(decoded).codingPath, k.path) << k.text;
    }
}
