// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/clocks/ClockProposalModel.h"

#include <gtest/gtest.h>

using namespace corvane;
using Origin = CameraBodies::ClockOrigin;

namespace {

// The key is the serial, or the model name when there is no serial, as the serial-less row keyed
// "Canon EOS R6" relies on.
ClockBody body(const char* serial, const char* model, int count = 3) {
    ClockBody b;
    b.key = serial ? serial : model;
    if (serial) b.details.cameraSerial = serial;
    if (model) b.details.model = model;
    b.count = count;
    return b;
}

// The defaults give a high-confidence, precise proposal with no spread, the case most tests want.
ClockProposal proposal(const char* bodyKey, const char* reference, double offset,
                       ClockConfidence confidence = ClockConfidence::high, bool precise = true, double spread = 0) {
    ClockProposal p;
    p.body = bodyKey;
    p.reference = reference;
    p.estimate.offset = offset;
    p.estimate.confidence = confidence;
    p.estimate.precise = precise;
    p.estimate.spread = spread;
    return p;
}

TEST(ClockRows, ReferenceFirstThenByNameWithProposedAddingTheReferencesStoredOffset) {
    CameraBodies table;
    table.tags["222"] = "Zeta";
    // The proposed offset adds this stored offset: for 222, 3'800 + 100 = 3'900.
    table.setClock("111", 100, std::nullopt);  // the reference body's own offset
    table.setClock("333", -20, Origin::manual);
    // The expected order is reference first, then by shown name: the tag "Zeta" replaces "Cam B"
    // and sorts after "Alpha".
    const auto rows = ClockProposalModel::rows({body("111", "Cam R"), body("222", "Cam B"), body("333", "Alpha")},
                                               {proposal("222", "111", 3'800), proposal("333", "111", 10)}, table);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].key, "111");
    EXPECT_TRUE(rows[0].isReference);
    EXPECT_EQ(rows[0].origin, ClockRow::Origin::velisto);
    EXPECT_EQ(rows[1].name, "Alpha");
    // 333 has a proposal too, but its stored manual offset is what the row shows as confirmed.
    EXPECT_EQ(rows[1].confirmed, -20);
    EXPECT_EQ(rows[1].origin, ClockRow::Origin::manual);
    EXPECT_EQ(rows[2].name, "Zeta");
    EXPECT_EQ(rows[2].proposed, 3'900);
    EXPECT_EQ(rows[2].referenceName, "Cam R");
    EXPECT_FALSE(rows[2].confirmed);
    EXPECT_EQ(rows[2].origin, ClockRow::Origin::none);
}

TEST(ClockRows, UnknownReferenceGivesNoProposedValueNoSentenceNoNotice) {
    // Z is not among the bodies, so B keeps its proposal but gets no proposed offset, no reference
    // name, no sentence, and nothing counts as open.
    const auto rows = ClockProposalModel::rows({body("A", "M"), body("B", "M")}, {proposal("B", "Z", 60)}, {});
    // The test does not rely on row order and picks B from either position.
    const ClockRow& b = rows[1].key == "B" ? rows[1] : rows[0];
    ASSERT_TRUE(b.proposal);
    EXPECT_FALSE(b.proposed);
    EXPECT_FALSE(b.referenceName);
    EXPECT_FALSE(ClockProposalModel::sentence(b));
    EXPECT_FALSE(ClockProposalModel::openProposal(rows, {}));
}

TEST(ClockRows, NoProposalsOrdersByNameAlone) {
    const auto rows = ClockProposalModel::rows({body("1", "beta"), body("2", "Alpha")}, {}, {});
    EXPECT_EQ(rows[0].name, "Alpha");
    // With no proposals no row is marked as reference.
    EXPECT_FALSE(rows[0].isReference || rows[1].isReference);
}

TEST(ClockRows, KeysDifferingInCaseAreTwoRowsAndTheFirstServesAsReference) {
    CameraBodies table;
    table.setClock("abc", 50, std::nullopt);
    ClockBody upper = body("ABC", "One");
    ClockBody lowerBody = body("abc", "Two");
    // The reference key "abc" resolves to the first of the two case variants ("One"), while the
    // offset stored under "abc" still adds: 10 + 50 = 60.
    const auto rows = ClockProposalModel::rows({upper, lowerBody, body("X", "Three")}, {proposal("X", "abc", 10)}, table);
    EXPECT_EQ(rows.size(), 3u);
    const auto x = std::find_if(rows.begin(), rows.end(), [](const ClockRow& r) { return r.key == "X"; });
    EXPECT_EQ(x->referenceName, "One");
    EXPECT_EQ(x->proposed, 60);
}

// Three bodies of one model read "Canon EOS R6" three times: each gets as much of the end of its
// serial as sets it apart, in the table and in the proposal's sentence alike.
TEST(ClockRows, BodiesThatWouldReadTheSameCarryTheEndOfTheirSerial) {
    CameraBodies table;
    table.tags["555"] = "Main";
    // Tags that differ only in case read as the same name, so both get their serial, here whole
    // because it is short.
    table.tags["556"] = "MAIN";  // the same tag on two bodies, in another case
    const auto rows = ClockProposalModel::rows(
        {body("032021007002002", "Canon EOS R6"), body("032021008002002", "Canon EOS R6"), body("R6X1234", "Canon EOS R6"),
         body("3001001", "NIKON D7100"), body("555", "Z 6"), body("556", "Z 7"), body(nullptr, "Canon EOS R6")},
        {proposal("032021008002002", "032021007002002", 60)}, table);
    std::map<std::string, std::string> names;
    for (const auto& row : rows) names[row.key] = row.name;
    // The two serials share the ending "002002" and first differ seven characters from the end (7
    // vs 8), so seven characters are shown. R6X1234 already differs within four.
    EXPECT_EQ(names["032021007002002"], "Canon EOS R6 (…7002002)") << "the last four are the same: more until they differ";
    EXPECT_EQ(names["032021008002002"], "Canon EOS R6 (…8002002)");
    EXPECT_EQ(names["R6X1234"], "Canon EOS R6 (…1234)");
    EXPECT_EQ(names["Canon EOS R6"], "Canon EOS R6") << "without a serial there is nothing to add";
    EXPECT_EQ(names["3001001"], "NIKON D7100") << "a name of its own stays as it is";
    EXPECT_EQ(names["555"], "Main (555)");
    EXPECT_EQ(names["556"], "MAIN (556)");
    const auto second = std::find_if(rows.begin(), rows.end(), [](const ClockRow& r) { return r.key == "032021008002002"; });
    EXPECT_EQ(second->referenceName, "Canon EOS R6 (…7002002)");
    // An offset of 60 s has no whole hour, so the sentence gives no time zone and the whole minute
    // to the clock.
    EXPECT_EQ(ClockProposalModel::sentence(*second)->toStdString(),
              "Canon EOS R6 (…8002002) seems 1 min 00 s behind Canon EOS R6 (…7002002): no time zone, 1 min 00 s the clock.");
}

TEST(ClockRows, OpenProposalSkipsStoredLowIgnoredAndReferenceRows) {
    CameraBodies table;
    // B already has an offset stored from a proposal, C is low confidence and A is the reference,
    // so D is the first open proposal. E follows once D is dismissed.
    table.setClock("B", 5, Origin::proposal);
    table.clockOrigins["E"] = Origin::manual;  // an origin without offset counts as nothing stored
    const std::vector<ClockBody> bodies = {body("A", "A"), body("B", "B"), body("C", "C"), body("D", "D"), body("E", "E")};
    const std::vector<ClockProposal> proposals = {proposal("B", "A", 10), proposal("C", "A", 10, ClockConfidence::low),
                                                  proposal("D", "A", 10), proposal("E", "A", 10)};
    const auto rows = ClockProposalModel::rows(bodies, proposals, table);
    EXPECT_EQ(std::find_if(rows.begin(), rows.end(), [](auto& r) { return r.key == "E"; })->origin, ClockRow::Origin::none);
    EXPECT_EQ(ClockProposalModel::openProposal(rows, {})->key, "D");
    EXPECT_EQ(ClockProposalModel::openProposal(rows, {"D"})->key, "E");
    EXPECT_FALSE(ClockProposalModel::openProposal(rows, {"D", "E"}));
}

TEST(ClockRows, Wording) {
    struct Case {
        double offset;
        bool precise;
        double spread;
        const char* expected;
    };
    // Traced: 3'800 = 1 h + 200 s (3 min 20 s). -7'200 is exactly 2 h ahead, so the clock is
    // right. 1'790 is 29 min 50 s, read as a 30 min zone with the clock 10 s off. An imprecise 42
    // with a 0.4 spread shows "± 1 s".
    const Case cases[] = {
        {3'800, true, 0, "Body A seems 1 h 03 min 20 s behind Body B: 1 h looks like the time zone, 3 min 20 s the clock."},
        {-7'200, true, 0, "Body A seems 2 h 00 min 00 s ahead of Body B: 2 h looks like the time zone, the clock is right."},
        {1'790, true, 0, "Body A seems 29 min 50 s behind Body B: 0 h 30 min looks like the time zone, 10 s the clock."},
        {0, true, 0, "Body A seems 0 s behind Body B: no time zone, 0 s the clock."},
        {42, false, 0.4, "Body A seems 42 s (± 1 s) behind Body B: no time zone, 42 s the clock."},
    };
    for (const auto& c : cases) {
        ClockRow row;
        row.name = "Body A";
        row.referenceName = "Body B";
        row.proposal = proposal("A", "B", c.offset, ClockConfidence::high, c.precise, c.spread);
        EXPECT_EQ(ClockProposalModel::sentence(row)->toStdString(), c.expected);
    }
}

}  // namespace
