// SPDX-License-Identifier: LicenseRef-Proprietary
#include "photo-info/PhotoCriteria.h"
#include "photo-info/PhotoDetails.h"
#include "platform/TimeZone.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvane;

namespace {
// Every test time falls on one UTC day, so only the clock time varies.
platform::TimePoint at(int hour, int minute, int second = 0) { return platform::CivilTime{2024, 5, 4, hour, minute, second}.asUtc(); }

// A photo with make, model and lens, taken at 10:00 with ISO 800 at 50 mm, used as the baseline
// that each check alters.
PhotoDetails sony() {
    PhotoDetails d;
    d.make = "SONY";
    d.model = "ILCE-7M3";
    d.lens = "FE 24-70mm F2.8 GM";
    d.captureDate = at(10, 0);
    d.iso = 800;
    d.focalLength = 50;
    return d;
}
}  // namespace

TEST(PhotoCriteria, EmptyCriteriaMatchEverything) {
    PhotoCriteria criteria;
    // Spaces and tabs count as blank, so these criteria are empty and match even a photo without
    // details.
    criteria.camera = " \t ";
    criteria.lens = "  ";
    EXPECT_TRUE(criteria.isEmpty());
    EXPECT_TRUE(criteria.matches(nullptr));
    criteria.camera = " \n ";  // a line break is not a blank
    EXPECT_FALSE(criteria.isEmpty());
    // Once non-empty, criteria reject a null details pointer.
    EXPECT_FALSE(criteria.matches(nullptr));
}

TEST(PhotoCriteria, CameraAndLensTexts) {
    const PhotoDetails d = sony();
    struct Case {
        const char* camera;
        const char* lens;
        bool matches;
    } cases[] = {
        {"sony", "", true},         {"7m3", "", true},       {" Sony ILCE ", "", true}, {"ilce-7m3 sony", "", false},
        {"", "24-70", true},        {"", "85mm", false},     {"nikon", "", false},      {"SÓNY", "", true},
    };
    // The cases show case and accent folding ("SÓNY") and that order counts: " Sony ILCE "
    // matches, while "ilce-7m3 sony" does not.
    for (const auto& c : cases) {
        PhotoCriteria criteria;
        criteria.camera = c.camera;
        criteria.lens = c.lens;
        EXPECT_EQ(criteria.matches(&d), c.matches) << c.camera << "|" << c.lens;
    }
    PhotoDetails accented;
    accented.make = "Città";
    PhotoCriteria plain;
    plain.camera = "citta";
    EXPECT_TRUE(plain.matches(&accented));
    PhotoDetails noLens = sony();
    noLens.lens.reset();
    PhotoCriteria anyLens;
    anyLens.lens = "F";
    // A lens criterion fails when the lens is absent, and a camera criterion fails when make and
    // model are both absent.
    EXPECT_FALSE(anyLens.matches(&noLens));
    PhotoDetails noBody;
    PhotoCriteria anyCamera;
    anyCamera.camera = "a";
    EXPECT_FALSE(anyCamera.matches(&noBody));
}

TEST(PhotoCriteria, InclusiveBoundsAndMissingValues) {
    PhotoDetails d = sony();
    PhotoDetails bare;
    PhotoCriteria range;
    // Both bounds are inclusive: 10:00 and 11:00 match but 11:00:01 does not, and a photo without
    // a date never matches a date range.
    range.from = at(10, 0);
    range.to = at(11, 0);
    EXPECT_TRUE(range.matches(&d));
    EXPECT_FALSE(range.matches(&bare));
    d.captureDate = at(11, 0, 1);
    EXPECT_FALSE(range.matches(&d));
    PhotoCriteria onlyTo;
    onlyTo.to = at(11, 0);
    d.captureDate = at(9, 0);
    // With only an upper bound, any earlier date matches.
    EXPECT_TRUE(onlyTo.matches(&d));

    PhotoCriteria iso;
    iso.isoMin = 800;
    EXPECT_TRUE(iso.matches(&d));
    d.iso = 640;
    EXPECT_FALSE(iso.matches(&d));
    // A missing ISO fails a minimum, just as a lower value does.
    EXPECT_FALSE(iso.matches(&bare));
    PhotoCriteria isoMax;
    isoMax.isoMax = 100;
    d.iso = 100;
    EXPECT_TRUE(isoMax.matches(&d));

    PhotoCriteria focal;
    focal.focalMin = 24;
    focal.focalMax = 70;
    // NaN fails both bound comparisons, so it never matches; 70.5 lies above the inclusive 70.
    for (const auto& [length, passes] : std::vector<std::pair<double, bool>>{{24, true}, {70.0, true}, {70.5, false}, {50, true}, {NAN, false}}) {
        d.focalLength = length;
        EXPECT_EQ(focal.matches(&d), passes) << length;
    }
    d.focalLength = 20;
    d.focalLength35 = 30;  // the real focal length counts, not the equivalent
    EXPECT_FALSE(focal.matches(&d));
}
