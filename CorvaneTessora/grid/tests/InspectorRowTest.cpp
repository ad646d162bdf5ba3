// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/InspectorRow.h"
#include "photo-info/PhotoFormat.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/TimeZone.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <filesystem>
#include <map>
#include <set>

using namespace corvane;

namespace {

platform::TimeZone utc() { return platform::TimeZone::utc(); }

// ICU puts narrow or no-break spaces in times; the comparisons read them as plain spaces.
std::string plain(std::string text) {
    // ICU's times can hold narrow no-break or no-break spaces; each kind is replaced until find
    // reports none, and the search restarts from the front each time, which still ends because a
    // space is never put back.
    for (const std::string space : {"\u202f", "\u00a0"})
        for (auto at = text.find(space); at != std::string::npos; at = text.find(space)) text.replace(at, space.size(), " ");
    return text;
}

// Returns the first row with exactly this label, with its spaces made plain, or nullopt so a test
// can check that a row was dropped; a second row with the same label would stay hidden behind the
// first.
std::optional<std::string> value(const std::vector<InspectorRow>& rows, const std::string& label) {
    for (const auto& row : rows)
        if (row.label == label) return plain(row.value);
    return std::nullopt;
}

// Only the labels, in their order, so a test can check which rows exist and in what sequence
// without their values.
std::vector<std::string> labels(const std::vector<InspectorRow>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row.label);
    return out;
}

// The parse result is dereferenced unchecked, so every literal passed here must be valid ISO 8601.
platform::TimePoint at(const char* iso) { return *platform::Iso8601::parse(iso); }

}  // namespace

// Program 0 and metering 255 leave no Program or Metering row, while flash 16 and white balance 0
// still give rows; the 35 mm focal length is not a row of its own but goes in parentheses after
// the focal length.
TEST(InspectorRow, ShootingRowsFollowTheCodeTablesAndDropWhatIsMissing) {
    corvane::testing::application();
    PhotoDetails d;
    d.captureDate = at("2024-02-18T08:55:27Z");
    d.subseconds = "91";
    d.exposureTime = 0.01;
    d.fNumber = 2.8;
    d.iso = 100;
    d.exposureBias = -0.67;
    d.focalLength = 35;
    d.focalLength35 = 52;
    d.exposureProgram = 0;  // not defined
    d.meteringMode = 255;   // other
    d.flash = 16;
    d.whiteBalance = 0;
    const auto rows = InspectorRow::shooting(d, "en_US", utc());
    EXPECT_EQ(labels(rows), (std::vector<std::string>{"Taken", "Shutter", "Aperture", "ISO", "Exposure compensation",
                                                       "Focal length", "Flash", "White balance"}));
    // The subseconds "91" follow the seconds as ".91", before AM, in the UTC zone passed in.
    EXPECT_EQ(value(rows, "Taken"), "Feb 18, 2024, 8:55:27.91 AM");
    // An exposure of 0.01 s is written as the fraction 1/100.
    EXPECT_EQ(value(rows, "Shutter"), "1/100 s");
    // −0.67 is rounded to one decimal, −0.7, and starts with a minus sign rather than an ASCII
    // hyphen.
    EXPECT_EQ(value(rows, "Exposure compensation"), "−0.7 EV");
    EXPECT_EQ(value(rows, "Focal length"), "35 mm (35 mm: 52 mm)");
    EXPECT_EQ(value(rows, "Flash"), "Did not fire");
    EXPECT_EQ(value(rows, "White balance"), "Auto");

    // Changing the same details switches rows on: program 3 and metering 5 now give Program and
    // Metering rows, and flash and white balance take other texts.
    d.flash = 25;
    d.whiteBalance = 1;
    d.exposureProgram = 3;
    d.meteringMode = 5;
    const auto more = InspectorRow::shooting(d, "en_US", utc());
    EXPECT_EQ(value(more, "Flash"), "Fired");
    EXPECT_EQ(value(more, "White balance"), "Manual");
    EXPECT_EQ(value(more, "Program"), "Aperture priority");
    EXPECT_EQ(value(more, "Metering"), "Multi-segment");
    // Default details have no field set, so every row is dropped and the list is empty.
    EXPECT_TRUE(InspectorRow::shooting(PhotoDetails{}, "en_US", utc()).empty());
}

TEST(InspectorRow, SubsecondsAreAddedOnlyWhenAllDigitsWithTheLocaleSeparator) {
    PhotoDetails d;
    const auto when = at("2024-02-18T18:05:07Z");
    // Each case is the subsecond text, then its English and Italian results; "4 " and "4a" hold a
    // non-digit and are left out like the empty and absent ones, while digits keep their leading
    // zero ("05") and follow the locale's decimal separator.
    for (const auto& [sub, english, italian] : std::vector<std::tuple<std::optional<std::string>, std::string, std::string>>{
             {"05", "Feb 18, 2024, 6:05:07.05 PM", "18 feb 2024, 18:05:07,05"},
             {"450", "Feb 18, 2024, 6:05:07.450 PM", "18 feb 2024, 18:05:07,450"},
             {"4 ", "Feb 18, 2024, 6:05:07 PM", "18 feb 2024, 18:05:07"},
             {"4a", "Feb 18, 2024, 6:05:07 PM", "18 feb 2024, 18:05:07"},
             {"", "Feb 18, 2024, 6:05:07 PM", "18 feb 2024, 18:05:07"},
             {std::nullopt, "Feb 18, 2024, 6:05:07 PM", "18 feb 2024, 18:05:07"}}) {
        d.subseconds = sub;
        // The streamed text names the failing case, "none" for the absent one.
        EXPECT_EQ(plain(InspectorRow::captureTimeText(when, "en_US", d, utc())), english) << sub.value_or("none");
        EXPECT_EQ(plain(InspectorRow::captureTimeText(when, "it_IT", d, utc())), italian) << sub.value_or("none");
    }
}

TEST(InspectorRow, ClockRowsOnlyForACorrectedBody) {
    const auto when = at("2024-02-18T08:55:27Z");
    // A zero offset means the camera's clock was not corrected, so there are no rows.
    EXPECT_TRUE(InspectorRow::clock(when, "en_US", 0, utc()).empty());
    // Without a capture time there is nothing to correct, whatever the offset.
    EXPECT_TRUE(InspectorRow::clock(std::nullopt, "en_US", 30, utc()).empty());
    // 3723 s is 1 h 02 min 03 s; 08:55:27 plus that is 09:57:30, the corrected time.
    const auto rows = InspectorRow::clock(when, "en_US", 3723, utc());
    EXPECT_EQ(value(rows, "Corrected time"), "Feb 18, 2024, 9:57:30 AM");
    EXPECT_EQ(value(rows, "Clock offset"), "+1 h 02 min 03 s compared to the camera's clock");
    // 0.3 s is a correction too, written as the duration text rounds it.
    const auto small = InspectorRow::clock(when, "en_US", 0.3, utc());
    EXPECT_EQ(value(small, "Clock offset"), "+0 s compared to the camera's clock");
    // −90 s is written as −1 min 30 s: the sign comes first and a zero hour is left out.
    EXPECT_EQ(value(InspectorRow::clock(when, "en_US", -90, utc()), "Clock offset"), "−1 min 30 s compared to the camera's clock");
}

TEST(InspectorRow, CameraFileLocationAndIptcRows) {
    // The make is dropped when the model already starts with it, whatever the case ("samsung"
    // before "SAMSUNG NX1" gives the model alone); otherwise make and model are joined with a
    // space.
    for (const auto& [make, model, expected] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"Canon", "Canon EOS R5", "Canon EOS R5"},
             {"SONY", "ILCE-7M4", "SONY ILCE-7M4"},
             {"NIKON CORPORATION", "NIKON Z 8", "NIKON CORPORATION NIKON Z 8"},
             {"samsung", "SAMSUNG NX1", "SAMSUNG NX1"}})
        EXPECT_EQ(InspectorRow::cameraName(make, model), expected);
    // Without a make the model stands alone; with neither there is no name at all.
    EXPECT_EQ(InspectorRow::cameraName(std::nullopt, "X100V"), "X100V");
    EXPECT_EQ(InspectorRow::cameraName(std::nullopt, std::nullopt), std::nullopt);

    PhotoDetails d;
    d.pixelWidth = 6000;
    // Orientation 9 gives no Orientation row.
    d.orientation = 9;
    d.fileSize = 24'300'000;
    d.modified = at("2024-02-18T08:55:27Z");
    auto file = InspectorRow::file(d, "/shoot/day one/IMG_1.CR3", "en_US", utc());
    EXPECT_EQ(labels(file), (std::vector<std::string>{"File size", "Modified", "Folder"})) << "no height, no dimensions";
    EXPECT_EQ(value(file, "Modified"), "Feb 18, 2024, 8:55 AM");
    // The folder is the path without its file name, spaces and all.
    EXPECT_EQ(value(file, "Folder"), "/shoot/day one");
    d.pixelHeight = 4000;
    d.orientation = 6;
    file = InspectorRow::file(d, "/shoot/IMG_1.CR3", "it_IT", utc());
    // 6000 × 4000 is 24,000,000 pixels, shown as 24 MP, and the Italian locale gives the same
    // text.
    EXPECT_EQ(value(file, "Dimensions"), "6000 × 4000 (24 MP)");
    EXPECT_EQ(value(file, "Orientation"), "Rotated 90° right");
    d.orientation = 5;
    EXPECT_EQ(value(InspectorRow::file(d, "/a.jpg", "en_US", utc()), "Orientation"), "Mirrored");

    PhotoDetails place;
    place.altitude = 1234.5;
    place.direction = 270.4;
    place.latitude = 45.46;
    // Location needs both latitude and longitude; with one missing, altitude and direction are
    // dropped too.
    EXPECT_TRUE(InspectorRow::location(place, "en_US").empty()) << "altitude without a longitude";
    place.longitude = 9.19;
    auto rows = InspectorRow::location(place, "en_US");
    EXPECT_EQ(value(rows, "Coordinates"), PhotoFormat::coordinates(45.46, 9.19));
    // 1234.5 is shown with no decimals and the locale's grouping, "1,234" here and "1.234" in
    // Italian; 270.4 is shown as 270°.
    EXPECT_EQ(value(rows, "Altitude"), "1,234 m");
    EXPECT_EQ(value(rows, "Direction"), "270°");
    EXPECT_EQ(value(InspectorRow::location(place, "it_IT"), "Altitude"), "1.234 m");
    // A latitude of 95 is out of range: the coordinates row goes, while altitude and direction
    // stay.
    place.latitude = 95;
    EXPECT_EQ(labels(InspectorRow::location(place, "en_US")), (std::vector<std::string>{"Altitude", "Direction"}));

    PhotoDetails iptc;
    EXPECT_TRUE(InspectorRow::iptc(iptc).empty());
    iptc.keywords = {"alpi"};
    // A caption of one space is kept as it is, not trimmed to nothing.
    iptc.caption = " ";
    EXPECT_EQ(value(InspectorRow::iptc(iptc), "Keywords"), "alpi");
    EXPECT_EQ(value(InspectorRow::iptc(iptc), "Caption"), " ") << "blanks are a value";
    // Several keywords are joined with ", " in their stored order.
    iptc.keywords = {"alpi", "neve", "Aosta"};
    EXPECT_EQ(value(InspectorRow::iptc(iptc), "Keywords"), "alpi, neve, Aosta");
}

// The rows of every sample photo with metadata agree with what exiftool reads from the same file.
namespace {

// A raw file from a system package's documentation, compared as well when it is installed.
const char* completeCanonRaw = "/usr/share/doc/rawtran/IMG_5952.CR2";

// The sample files, and the complete Canon raw installed with rawtran's documentation beside them;
// nothing without the samples, whose count the test checks.
std::vector<std::string> samplePhotos() {
    std::vector<std::string> files;
    const std::string root = corvane::testing::samplesDir();
    // Without a samples directory the list is empty, and the test skips.
    if (root.empty()) return files;
    std::error_code error;
    if (std::filesystem::is_directory(root, error))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
            if (!entry.is_regular_file()) continue;
            const std::string path = entry.path().string();
            const std::string ext = entry.path().extension().string();
            // XMP sidecars and Markdown notes are not photos to compare.
            if (path.find("/xmp/") != std::string::npos || ext == ".md") continue;
            files.push_back(path);
        }
    // Sorted for a stable order of comparison; the extra raw file is appended after the sort, at
    // the end.
    std::sort(files.begin(), files.end());
    if (platform::Files::exists(completeCanonRaw)) files.push_back(completeCanonRaw);
    return files;
}

// exiftool's reading of every file, by path, in one run.
std::map<std::string, QJsonObject> exiftool(const std::vector<std::string>& paths) {
    // -j asks for JSON output; a trailing # on a tag asks for its numeric value instead of the
    // printed text, so f-number, focal length and GPS positions arrive as JSON numbers for
    // numberOf; "--" ends the options so no path is read as one.
    QStringList arguments{QStringLiteral("-j"), QStringLiteral("-DateTimeOriginal"), QStringLiteral("-SubSecTimeOriginal"),
                          QStringLiteral("-OffsetTimeOriginal"), QStringLiteral("-ExposureTime"), QStringLiteral("-FNumber#"),
                          QStringLiteral("-ISO"), QStringLiteral("-FocalLength#"), QStringLiteral("-Make"), QStringLiteral("-Model"),
                          QStringLiteral("-SerialNumber"), QStringLiteral("-LensModel"), QStringLiteral("-GPSLatitude#"),
                          QStringLiteral("-GPSLongitude#"), QStringLiteral("-ImageSize"), QStringLiteral("--")};
    for (const auto& path : paths) arguments << QString::fromStdString(path);
    QProcess run;
    run.start(QStringLiteral("exiftool"), arguments);
    std::map<std::string, QJsonObject> out;
    // An empty map here makes each file's lookup fail the test below.
    if (!run.waitForFinished(-1)) return out;  // however long it takes; at once when exiftool cannot start
    for (const auto& entry : QJsonDocument::fromJson(run.readAllStandardOutput()).array()) {
        const QJsonObject tags = entry.toObject();
        // exiftool's SourceFile repeats each path as it was passed, which is the key the test
        // looks up.
        out[tags.value(QLatin1String("SourceFile")).toString().toStdString()] = tags;
    }
    return out;
}

// Where the two readers knowingly differ, by file name and row, and why.
const std::map<std::string, std::set<std::string>>& knownDifferences() {
    // Keyed by file name alone, so a file of the same name in another folder gets the same
    // exemptions.
    static const std::map<std::string, std::set<std::string>> table = {
        // exiv2 gives the sensor's size with its border pixels; exiftool the cropped image.
        {"sample.arw", {"Dimensions"}},
        {"Panasonic.rw2", {"Dimensions"}},
        // exiftool writes this Canon body's numeric serial with ten digits ("0123456789").
        {"CanonRaw.cr2", {"Serial number"}},
        // Nikon's maker-note serial keeps exiftool's "No= " label; the program drops it on purpose.
        {"Issue 247-1.nef", {"Serial number"}},
        // Serial and lens only in maker notes exiv2 does not decode (Phase One, HP).
        {"PhaseOne.iiq", {"Serial number", "Lens"}},
        {"HPIM0007.JPG", {"Serial number", "Lens"}},
    };
    return table;
}

// Strings are taken as they are and numbers through QVariant; after trimming, a blank value counts
// as absent, so only tags that hold text get compared.
std::optional<std::string> textOf(const QJsonObject& tags, const char* key) {
    const QJsonValue v = tags.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    QString text = v.isString() ? v.toString() : v.toVariant().toString();
    text = text.trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text.toStdString();
}

// Only JSON numbers count; a tag exiftool could not give as a number yields nullopt, and its check
// is skipped.
std::optional<double> numberOf(const QJsonObject& tags, const char* key) {
    const QJsonValue v = tags.value(QLatin1String(key));
    if (!v.isDouble()) return std::nullopt;
    return v.toDouble();
}

// "2024:02:18 08:55:27" as an English medium date and time: "Feb 18, 2024, 8:55:27 AM".
// The fraction of a second, when given, follows the seconds, before AM or PM.
std::optional<std::string> englishDate(const std::string& exif, const std::optional<std::string>& fraction) {
    int y, mo, d, h, mi, s;
    // All six fields must parse and the month must be 1 to 12, else nullopt and the caller skips
    // the Taken check; day and hour are not range-checked.
    if (std::sscanf(exif.c_str(), "%d:%d:%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6 || mo < 1 || mo > 12) return std::nullopt;
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char out[64];
    // The hour goes to 12-hour form, 0 as 12 AM, 12 as 12 PM and 18 as 6 PM; "2024:02:18 08:55:27"
    // with fraction "91" gives "Feb 18, 2024, 8:55:27.91 AM", and the temporary string behind
    // c_str lives until snprintf returns.
    std::snprintf(out, sizeof out, "%s %d, %d, %d:%02d:%02d%s %s", months[mo - 1], d, y, h % 12 == 0 ? 12 : h % 12, mi, s,
                  fraction ? ("." + *fraction).c_str() : "", h < 12 ? "AM" : "PM");
    return std::string(out);
}

int offsetSeconds(const std::string& text) {
    int h = 0, m = 0;
    // Anything shorter than "+hh:mm", or that does not parse after the sign, is zero; "-05:30"
    // gives −(5·3600 + 30·60) = −19800 seconds.
    if (text.size() < 6 || std::sscanf(text.c_str() + 1, "%d:%d", &h, &m) != 2) return 0;
    return (text[0] == '-' ? -1 : 1) * (h * 3600 + m * 60);
}

}  // namespace

TEST(InspectorRowSamples, RowsAgreeWithExiftool) {
    corvane::testing::application();
    CORVANE_REQUIRE_SAMPLES();
    const auto files = samplePhotos();
    if (files.empty()) GTEST_SKIP() << "no camera samples in " << corvane::testing::samplesDir();
    if (QProcess::execute(QStringLiteral("exiftool"), {QStringLiteral("-ver")}) != 0) GTEST_SKIP() << "exiftool is not installed";
    int compared = 0;
    // One exiftool run reads all the files, instead of one run per file.
    const auto read = exiftool(files);
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const auto found = read.find(path);
        // Every listed file must have come back from exiftool.
        ASSERT_NE(found, read.end());
        const QJsonObject& tags = found->second;
        // The rows this file is exempt from, or an empty set.
        const auto excused = knownDifferences().count(platform::Paths::fileName(path))
                                 ? knownDifferences().at(platform::Paths::fileName(path))
                                 : std::set<std::string>{};
        const auto check = [&](const std::string& row) { return excused.count(row) == 0; };
        // Such a file is skipped and not counted toward the minimum below.
        if (!textOf(tags, "Make") && !textOf(tags, "Model") && !textOf(tags, "DateTimeOriginal")) continue;  // no camera metadata
        // The computer stands in the camera's zone: the capture time reads as the camera's clock.
        const auto offset = textOf(tags, "OffsetTimeOriginal");
        // The zone is fixed at the camera's own offset, or at zero when the file has none, and the
        // rows are formatted in that zone.
        const platform::TimeZone zone = platform::TimeZone::fixed(offset ? offsetSeconds(*offset) : 0);
        const auto details = PhotoDetails::read(path, zone);
        ASSERT_TRUE(details);
        ++compared;
        const auto shooting = InspectorRow::shooting(*details, "en_US", zone);
        const auto camera = InspectorRow::camera(*details);
        const auto file = InspectorRow::file(*details, path, "en_US", zone);
        const auto place = InspectorRow::location(*details, "en_US");

        // Taken is compared only when exiftool's date parses; the expected text carries the
        // subseconds exactly as exiftool gives them.
        if (const auto taken = textOf(tags, "DateTimeOriginal"); taken && englishDate(*taken, std::nullopt))
            EXPECT_EQ(value(shooting, "Taken"), englishDate(*taken, textOf(tags, "SubSecTimeOriginal")));
        // exiftool writes short times as whole fractions ("1/65") and longer ones as decimals.
        if (const auto t = textOf(tags, "ExposureTime")) {
            // A fraction is compared as text with " s" added; a decimal goes through the same
            // formatter the program uses.
            if (t->rfind("1/", 0) == 0) EXPECT_EQ(value(shooting, "Shutter"), *t + " s");
            else EXPECT_EQ(value(shooting, "Shutter"), PhotoFormat::exposureTime(std::stod(*t), "en_US"));
        }
        // A missing or zero f-number is not checked; otherwise it is shown with at most one
        // decimal.
        if (const auto f = numberOf(tags, "FNumber"); f && *f > 0) EXPECT_EQ(value(shooting, "Aperture"), "f/" + PhotoFormat::number(*f, 1, "en_US"));
        // An ISO of "0" is taken as unknown and not checked.
        if (const auto iso = textOf(tags, "ISO"); iso && *iso != "0") EXPECT_EQ(value(shooting, "ISO"), "ISO " + *iso);
        if (const auto mm = numberOf(tags, "FocalLength"); mm && *mm > 0) {
            const auto row = value(shooting, "Focal length");
            ASSERT_TRUE(row);
            // Only the number before " mm" is compared, so the 35 mm equivalent in parentheses is
            // ignored.
            EXPECT_EQ(row->substr(0, row->find(" mm")), PhotoFormat::number(*mm, 1, "en_US"));
        }
        // The camera row has no exemption: both sides come from cameraName, and a file without
        // make or model must have no row.
        EXPECT_EQ(value(camera, "Camera"), InspectorRow::cameraName(textOf(tags, "Make"), textOf(tags, "Model")));
        if (const auto serial = textOf(tags, "SerialNumber"); serial && check("Serial number"))
            EXPECT_EQ(value(camera, "Serial number"), serial);
        if (const auto lens = textOf(tags, "LensModel"); lens && check("Lens")) EXPECT_EQ(value(camera, "Lens"), lens);
        // An ImageSize of "6000x4000" becomes "6000 × 4000" and is compared with the Dimensions
        // row up to " (", which leaves out the megapixels.
        if (const auto size = textOf(tags, "ImageSize"); size && check("Dimensions")) {
            const auto row = value(file, "Dimensions");
            ASSERT_TRUE(row);
            const auto x = size->find('x');
            EXPECT_EQ(row->substr(0, row->find(" (")), size->substr(0, x) + " × " + size->substr(x + 1));
        }
        const auto lat = numberOf(tags, "GPSLatitude"), lon = numberOf(tags, "GPSLongitude");
        // Without both numbers from exiftool, the program must not show coordinates either.
        if (lat && lon) EXPECT_EQ(value(place, "Coordinates"), PhotoFormat::coordinates(*lat, *lon));
        else EXPECT_FALSE(value(place, "Coordinates"));
    }
    // At least 30 files must have been compared, so a shrunken sample set or a reader that skips
    // most files fails.
    EXPECT_GE(compared, 30);
}
