// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/Appcast.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>

namespace corvane {
namespace {

// The namespace URI that the version elements and the enclosure's version attributes must carry to
// be read.
constexpr const char* sparkle = "http://www.andymatuschak.org/xml-namespaces/sparkle";

// A number token uses only value, and a word token uses only text, which is stored lower-cased.
struct Token {
    bool number = false;
    unsigned long long value = 0;
    std::string text;
};

// Splits the text into runs of digits and runs of letters. Every other character only separates
// and is dropped. For example, "1.10b2" gives 1, 10, "b", 2, and "1-0" tokenizes like "1.0".
std::vector<Token> tokens(std::string_view version) {
    std::vector<Token> result;
    std::size_t i = 0;
    while (i < version.size()) {
        const unsigned char c = static_cast<unsigned char>(version[i]);
        if (std::isdigit(c)) {
            Token token{true, 0, {}};
            while (i < version.size() && std::isdigit(static_cast<unsigned char>(version[i]))) {
                // Absurdly long numbers saturate rather than wrap.
                const unsigned digit = unsigned(version[i] - '0');
                // If value > (max - digit) / 10, then value * 10 + digit would pass the largest
                // unsigned long long. So the value is pinned at that maximum instead.
                token.value = token.value > (~0ULL - digit) / 10 ? ~0ULL : token.value * 10 + digit;
                ++i;
            }
            result.push_back(token);
        } else if (std::isalpha(c)) {
            Token token;
            while (i < version.size() && std::isalpha(static_cast<unsigned char>(version[i])))
                token.text += char(std::tolower(static_cast<unsigned char>(version[i++])));
            result.push_back(token);
        } else {
            ++i;  // separators
        }
    }
    return result;
}

}  // namespace

// Compares token by token. Example: "1.9" against "1.10" compares 9 with 10 and gives -1. Leading
// zeros vanish, so "1.01" equals "1.1". Letters are lower-cased, so "1.0B1" equals "1.0b1". Words
// compare alphabetically, so "a" comes before "b" and "b" before "rc".
int Appcast::compareVersions(std::string_view a, std::string_view b) {
    const std::vector<Token> left = tokens(a), right = tokens(b);
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        const Token &x = left[i], &y = right[i];
        if (x.number && y.number) {
            if (x.value != y.value) return x.value < y.value ? -1 : 1;
        } else if (x.number != y.number) {
            return x.number ? 1 : -1;  // "1.0.1" after "1.0b1"
        } else if (x.text != y.text) {
            return x.text < y.text ? -1 : 1;
        }
    }
    // All shared tokens are equal here. Example: "1.0.1" against "1.0" finds the number 1 next on
    // the left and gives 1. "1.0b2" against "1.0" finds the word "b" and gives -1.
    if (left.size() == right.size()) return 0;
    // The longer one is newer when it goes on with a number, older when with a pre-release word.
    if (left.size() > right.size()) return left[common].number ? 1 : -1;
    return right[common].number ? -1 : 1;
}

// Streams the document once. An item's title, link and two version candidates are collected
// between its start and end tags. Element text is read with child elements skipped, so markup
// inside a title is ignored.
std::optional<Appcast> Appcast::parse(std::string_view xml) {
    QXmlStreamReader reader(QByteArray(xml.data(), qsizetype(xml.size())));
    Appcast feed;
    bool sawFeed = false;
    std::optional<Release> item;
    std::string shortVersion, version;
    // Fills only candidates still empty. A version element placed before the enclosure wins over
    // its attribute, but one placed after it overwrites the attribute. With several enclosures,
    // the first one's attributes count.
    auto attributes = [&](const QXmlStreamAttributes& list) {
        if (list.hasAttribute(QLatin1String(sparkle), QLatin1String("shortVersionString")) && shortVersion.empty())
            shortVersion = list.value(QLatin1String(sparkle), QLatin1String("shortVersionString")).toString().trimmed().toStdString();
        if (list.hasAttribute(QLatin1String(sparkle), QLatin1String("version")) && version.empty())
            version = list.value(QLatin1String(sparkle), QLatin1String("version")).toString().trimmed().toStdString();
    };
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QStringView name = reader.name();
            const bool own = reader.namespaceUri() == QLatin1String(sparkle);
            // An "rss" or "channel" element in any namespace, anywhere in the document, marks the
            // text as a feed.
            if (!sawFeed && (name == QLatin1String("rss") || name == QLatin1String("channel"))) sawFeed = true;
            if (!own && name == QLatin1String("item")) {
                item = Release{};
                shortVersion.clear();
                version.clear();
            } else if (item && !own && name == QLatin1String("title")) {
                item->title = reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed().toStdString();
            } else if (item && !own && name == QLatin1String("link")) {
                item->link = reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed().toStdString();
            } else if (item && own && name == QLatin1String("shortVersionString")) {
                shortVersion = reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed().toStdString();
            } else if (item && own && name == QLatin1String("version")) {
                version = reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed().toStdString();
            } else if (item && name == QLatin1String("enclosure")) {
                attributes(reader.attributes());
            }
        } else if (reader.isEndElement() && item && reader.name() == QLatin1String("item")) {
            // The short version wins. An item with neither version is dropped without notice, and
            // its title and link are lost with it.
            item->version = !shortVersion.empty() ? shortVersion : version;
            if (!item->version.empty()) feed.releases.push_back(*item);
            item.reset();
        }
    }
    // Any reader error, including text that ends early, rejects the whole feed even when items
    // were already read.
    if (reader.hasError() || !sawFeed || feed.releases.empty()) return std::nullopt;
    return feed;
}

// max_element keeps the first of equal maxima, so for equal versions the item earlier in the
// document is returned.
std::optional<Appcast::Release> Appcast::newest() const {
    if (releases.empty()) return std::nullopt;
    return *std::max_element(releases.begin(), releases.end(), [](const Release& a, const Release& b) {
        return compareVersions(a.version, b.version) < 0;
    });
}

}  // namespace corvane
