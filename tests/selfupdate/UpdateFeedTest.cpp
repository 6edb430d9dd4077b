/*
 * Checks the two steps that lead from feed text to an offered release: parseUpdateFeed turns XML
 * into items, and newestUpdateAbove picks one of them for a running version. A document that is
 * not a well-formed feed gives an error, while an item that merely lacks a version is left out
 * without one. The second step is tested on hand-made items and so does not depend on the parser.
 */
#include "selfupdate/UpdateFeed.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Holds one full item, one sparse item and one with no usable version. The other prefix reuses the
// local name "version" in a different namespace, so a parser that matched names without their
// namespace would read 999 or 5.0 as versions.
const QByteArray feed = R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:corvane="https://corvane.app/xml/update-feed" xmlns:other="https://example.com/other">
  <channel>
    <title>Corvane</title>
    <item>
      <title>Corvane 1.3</title>
      <corvane:version>130</corvane:version>
      <corvane:displayVersion>1.3</corvane:displayVersion>
      <description><![CDATA[<ul><li>Faster scans</li><li>Fixes</li></ul>]]></description>
      <link>https://corvane.app/releases/1.3</link>
      <enclosure url="https://updates.corvane.app/Corvane-1.3.tar" length="1200" type="application/x-tar" corvane:signature=" c2ln "/>
    </item>
    <item>
      <corvane:version>1.2.5</corvane:version>
      <corvane:informationOnly/>
      <link>not a link</link>
      <other:version>999</other:version>
    </item>
    <item>
      <title>No version here</title>
      <other:version>5.0</other:version>
    </item>
  </channel>
</rss>
)";

// Items are compared as a whole, so a field not set on the expected item must have its default
// value in the parsed one.
TEST(UpdateFeed, ReadsItemsWithAVersion)
{
    const UpdateFeedParseResult result = parseUpdateFeed(feed);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.items.size(), 2);

    UpdateFeedItem first;
    first.version = QStringLiteral("130");
    first.displayVersion = QStringLiteral("1.3");
    first.description = QStringLiteral("<ul><li>Faster scans</li><li>Fixes</li></ul>");
    first.informationLink = QUrl(QStringLiteral("https://corvane.app/releases/1.3"));
    first.downloadUrl = QUrl(QStringLiteral("https://updates.corvane.app/Corvane-1.3.tar"));
    // The attribute in the feed is " c2ln ", so the parser must trim the spaces around it.
    first.signature = "c2ln";
    EXPECT_EQ(result.items[0], first);

    // With no display version given, the plain version takes its place. The text "not a link"
    // leaves informationLink at its default and does not make the item or the feed fail.
    UpdateFeedItem second;
    second.version = QStringLiteral("1.2.5");
    second.displayVersion = QStringLiteral("1.2.5");
    second.informationOnly = true;
    EXPECT_EQ(result.items[1], second);
}

TEST(UpdateFeed, DocumentsThatAreNoFeed)
{
    // In the unclosed item a complete version comes before the fault, and in the case with garbage
    // a valid root element does. Both must still end with an error and no items.
    const struct {
        const char* name;
        QByteArray xml;
    } cases[] = {
        {"empty", ""},
        {"not XML", "{\"version\": \"2.0\"}"},
        {"another root", "<feed><item/></feed>"},
        {"unclosed item",
         "<rss><channel><item><corvane:version "
         "xmlns:corvane=\"https://corvane.app/xml/update-feed\">2</corvane:version></channel></rss>"},
        {"garbage after the feed", "<rss><channel/></rss><rss/>"},
        {"undeclared prefix", "<rss><channel><item><x:version>2</x:version></item></channel></rss>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UpdateFeedParseResult result = parseUpdateFeed(c.xml);
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.items.isEmpty());
    }
}

TEST(UpdateFeed, EntityExpansionIsBounded)
{
    QByteArray bomb =
        "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a "
        "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
    // Each entity from b to j repeats the one before it ten times. That makes nine levels, so j
    // stands for 10^9 copies of the text of a, and the parser must give up with an error before
    // expanding it.
    QByteArray previous = "a";
    for (char name = 'b'; name <= 'j'; ++name) {
        bomb += "<!ENTITY " + QByteArray(1, name) + " \"";
        for (int i = 0; i < 10; ++i)
            bomb += "&" + previous + ";";
        bomb += "\">";
        previous = QByteArray(1, name);
    }
    bomb += "]><rss><channel><item><description>&j;</description></item></channel></rss>";
    const UpdateFeedParseResult result = parseUpdateFeed(bomb);
    EXPECT_FALSE(result.ok());
}

TEST(UpdateFeed, NewestReleaseAboveTheRunningVersion)
{
    const auto item = [](const char* version) {
        UpdateFeedItem i;
        i.version = QString::fromLatin1(version);
        i.displayVersion = i.version;
        return i;
    };
    // Versions compare part by part, and a beta comes before its final release. So 2.0b1 is
    // offered to 1.10 but not to 2.0, nor to 2.0b1 itself, because an equal version is not newer.
    const QList<UpdateFeedItem> items{item("1.2"), item("1.10"), item("1.9"), item("2.0b1")};
    const struct {
        const char* running;
        std::optional<QString> newest;
    } cases[] = {
        {"1.0", QStringLiteral("2.0b1")},
        {"1.10", QStringLiteral("2.0b1")},
        {"2.0b1", std::nullopt},
        {"2.0", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.running);
        const std::optional<UpdateFeedItem> newest = newestUpdateAbove(items, QString::fromLatin1(c.running));
        EXPECT_EQ(newest ? std::optional(newest->version) : std::nullopt, c.newest);
    }
    EXPECT_EQ(newestUpdateAbove({}, QStringLiteral("1.0")), std::nullopt);
}

} // namespace
