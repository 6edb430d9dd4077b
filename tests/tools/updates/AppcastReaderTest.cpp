/*
 * Feeds hand-written appcasts to the parser and checks which items come out, how dates and release
 * notes are read and which input is refused as a whole. A small wrapper supplies the channel
 * around the items, so most feeds spell out just the part under test. The last test puts the
 * metadata service in front of the parser, with a lambda as its loader, to check which addresses
 * are fetched and which errors come through.
 */
#include "support/TemporaryDirectory.h"
#include "tools/updates/InstalledAppUpdaterError.h"
#include "tools/updates/URLSessionVivuvarUpdateMetadataService.h"
#include "tools/updates/UpdateMetadataNetworkError.h"
#include "tools/updates/VivuvarAppcastParser.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Declares the vivuvar prefix and gives the channel a title and description of its own, which must
// not turn up in an item: an item without a description is expected to have empty notes.
QByteArray appcast(const QByteArray& items)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:vivuvar=\"http://www.example.com/xml-namespaces/vivuvar\">\n"
           "<channel><title>Viewer</title><description>All versions</description>\n"
        + items + "\n</channel></rss>\n";
}

QDateTime utc(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// False covers both a feed that parses and an updater error of another case; an exception of a
// different type passes through and fails the test.
bool throwsInvalidFeed(const QByteArray& data)
{
    try {
        VivuvarAppcastParser::parse(data);
    } catch (const InstalledAppUpdaterError& error) {
        return error.errorCase() == InstalledAppUpdaterError::Case::invalidVivuvarFeed;
    }
    return false;
}

TEST(VivuvarAppcastParser, ReadsCompleteDefaultChannelItemsInFeedOrder)
{
    // Six items go in and three come out. Dropped are the one with only a build number, the one on
    // the beta channel and the one whose short version sits inside a nested element. An empty
    // channel counts as the default one, and the enclosure ahead of the first item belongs to
    // none.
    const QList<VivuvarUpdateMetadata> items = VivuvarAppcastParser::parse(appcast(R"(
<enclosure url="https://example.com/stray.zip" length="1" vivuvar:shortVersionString="9.9"/>
<item>
  <title>Version 2.1</title>
  <PUBDATE>Tue, 05 Mar 2024 10:00:00 +0100</PUBDATE>
  <vivuvar:minimumSystemVersion> 13.0 </vivuvar:minimumSystemVersion>
  <description><![CDATA[<ul><li>Faster</li><li>Safer</li></ul><p>Tom &amp; Ann</p>]]></description>
  <enclosure url="https://example.com/full.zip" length="5000" vivuvar:version="210" vivuvar:shortVersionString="2.1"/>
  <enclosure url="https://example.com/delta.zip" length="300" vivuvar:version="211"/>
</item>
<item>
  <vivuvar:version>300</vivuvar:version>
  <enclosure url="https://example.com/b.zip" length="7"/>
</item>
<item>
  <vivuvar:channel>beta</vivuvar:channel>
  <vivuvar:shortVersionString>3.0b1</vivuvar:shortVersionString>
</item>
<item>
  <vivuvar:channel></vivuvar:channel>
  <pubDate>2024-03-05T10:00:00Z</pubDate>
  <vivuvar:shortVersionString>2.0</vivuvar:shortVersionString>
  <vivuvar:version>200</vivuvar:version>
  <enclosure url="https://example.com/c.zip" length="12 MB"/>
</item>
<item>
  <vivuvar:shortVersionString><b>1.2</b></vivuvar:shortVersionString>
</item>
<item>
  <pubDate>Tue, 5 Mar 2024 10:00:00 GMT</pubDate>
  <enclosure url="https://example.com/d.zip" shortVersionString="1.0" version="100"/>
</item>)"));

    ASSERT_EQ(items.size(), 3);
    // The time 10:00 at +0100 becomes 9:00 UTC, the element name in capitals is still recognised,
    // and the blanks around the system version are trimmed.
    EXPECT_EQ(items[0],
              (VivuvarUpdateMetadata{QStringLiteral("2.1"), QStringLiteral("211"), utc(2024, 3, 5, 9, 0),
                                     QStringLiteral("• Faster\n\n• Safer\n\nTom & Ann"), 300, QStringLiteral("13.0")}))
        << "the second enclosure's size and build win; the first's short version stays";
    EXPECT_EQ(items[1],
              (VivuvarUpdateMetadata{QStringLiteral("2.0"), QStringLiteral("200"), std::nullopt, QString(),
                                     std::nullopt, std::nullopt}))
        << "an unreadable date and size leave the item in";
    // The version attributes are accepted without the prefix as well, and a missing length leaves
    // the size unset.
    EXPECT_EQ(items[2],
              (VivuvarUpdateMetadata{QStringLiteral("1.0"), QStringLiteral("100"), utc(2024, 3, 5, 10, 0), QString(),
                                     std::nullopt, std::nullopt}));
}

TEST(VivuvarAppcastParser, DataThatIsNotWellFormedXmlIsAnInvalidFeed)
{
    const QByteArray complete = appcast("<item><vivuvar:shortVersionString>1.0</vivuvar:shortVersionString></item>");
    EXPECT_EQ(VivuvarAppcastParser::parse(complete).size(), 1);
    // Twenty bytes are the 18 of the closing channel and rss lines plus the last two of the
    // closing item tag, so the feed breaks off inside a tag.
    EXPECT_TRUE(throwsInvalidFeed(complete.left(complete.size() - 20)));
    EXPECT_TRUE(throwsInvalidFeed("<rss><channel><item></channel></rss>"));
    EXPECT_TRUE(throwsInvalidFeed("not xml at all"));
    EXPECT_TRUE(throwsInvalidFeed(""));
    // XML itself predefines just five entities; nbsp comes from HTML and is undeclared here, so
    // the document is not well formed.
    EXPECT_TRUE(throwsInvalidFeed(appcast("<item><description>&nbsp;</description></item>")));
}

TEST(VivuvarAppcastParser, NoEntityOutsideTheDocumentIsReadAndNoneExpandsWithoutBound)
{
    test::TemporaryDirectory folder;
    // The file really exists, so its absence from the notes cannot be put down to a failed read.
    const QString secret = folder.writeFile(QStringLiteral("secret.txt"), QByteArrayLiteral("SECRET-CONTENT"));
    // This feed does not declare the vivuvar prefix, yet its short version is expected to be read
    // all the same.
    const QByteArray feed = "<?xml version=\"1.0\"?>\n<!DOCTYPE rss [<!ENTITY outside SYSTEM \"file://"
        + secret.toUtf8()
        + "\">]>\n<rss><channel><item><vivuvar:shortVersionString>1.0</vivuvar:shortVersionString>"
          "<description>before &outside; after</description></item></channel></rss>";

    const QList<VivuvarUpdateMetadata> items = VivuvarAppcastParser::parse(feed);
    ASSERT_EQ(items.size(), 1);
    // Two blanks remain, one from either side of the reference.
    EXPECT_EQ(items[0].releaseNotes, QStringLiteral("before  after")) << "the reference is passed over";

    // Entities that expand a thousand million times over are refused, not expanded.
    QByteArray declarations = "<!ENTITY e0 \"laugh\">";
    // Each level names the one below ten times, so e1 stands for 10 copies of the word and e9 for
    // 1,000,000,000, about 5 GB of text from a feed of a few hundred bytes.
    for (int level = 1; level <= 9; ++level) {
        QByteArray value;
        for (int copy = 0; copy < 10; ++copy)
            value += "&e" + QByteArray::number(level - 1) + ';';
        declarations += "<!ENTITY e" + QByteArray::number(level) + " \"" + value + "\">";
    }
    EXPECT_TRUE(throwsInvalidFeed("<?xml version=\"1.0\"?>\n<!DOCTYPE rss [" + declarations
                                  + "]>\n<rss><channel><item><description>&e9;</description></item></channel></rss>"));
}

TEST(VivuvarAppcastParser, ReadsTheFourRssDateForms)
{
    const struct {
        const char* text;
        // Empty where the text must be refused.
        std::optional<QDateTime> date;
    } cases[] = {
        {"Tue, 05 Mar 2024 10:00:00 +0000", utc(2024, 3, 5, 10, 0)},
        {"Tue, 5 Mar 2024 10:00:00 GMT", utc(2024, 3, 5, 10, 0)},
        {"Tue, 5 Mar 2024 10:00:00 -0130", utc(2024, 3, 5, 11, 30)},
        {"Tue, 05 Mar 2024 10:00:00 PST", utc(2024, 3, 5, 18, 0)},
        {"tue, 05 mar 2024 10:00:00 utc", utc(2024, 3, 5, 10, 0)},
        {"Mon, 5 Mar 2024 10:00:00 GMT", utc(2024, 3, 5, 10, 0)}, // the day name is not checked against the date
        {"2024-03-05T10:00:00Z", std::nullopt},
        {"Tue, 5 Mar 2024 10:00:00", std::nullopt},
        {"Tue, 5 Mar 2024 10:00 GMT", std::nullopt},
        {"Tuesday, 5 Mar 2024 10:00:00 GMT", std::nullopt},
        {"Tue, 5 March 2024 10:00:00 GMT", std::nullopt},
        {"Tue, 30 Feb 2024 10:00:00 GMT", std::nullopt},
        {"Tue, 5 Mar 2024 24:00:00 GMT", std::nullopt},
        {"Tue, 5 Mar 2024 10:00:00 CET", std::nullopt},
        {"Tue, 5 Mar 2024 10:00:00 +2500", std::nullopt},
        {"Tue, 5 Mar 2024 10:00:00 GMT\n", std::nullopt},
        {"Tue, 5 Mar 2024 10:00:00 GMT trailing", std::nullopt},
    };
    // Results are compared in UTC: 10:00 at -0130 is 11:30, and 10:00 PST, eight hours behind, is
    // 18:00. Zone, day and month names may be in any case, but seconds and a zone are required,
    // and nothing may follow the zone, not even a line break.
    for (const auto& example : cases)
        EXPECT_EQ(VivuvarAppcastParser::feedDate(QString::fromLatin1(example.text)), example.date) << example.text;
}

TEST(VivuvarAppcastParser, FlattensReleaseNotesToPlainText)
{
    // Tags go before entities are decoded, so an escaped tag survives as visible text. The
    // ampersand is decoded ahead of the angle brackets, which turns the doubly escaped first case
    // into a plain tag as well. Unknown entities such as eacute stay as written, and longer runs
    // of line breaks shrink to two.
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"&amp;lt;b&amp;gt;x", "<b>x"},
        {"A<BR />B", "A\nB"},
        {"<li class=\"a\">One", "• One"},
        {"A\n\n\n\nB", "A\n\nB"},
        {"<p>First</p>\n<ul><li>One</li><li>Two</li></ul>", "First\n\n• One\n\n• Two"},
        {"<h2>New</h2>Fish &amp; chips &quot;hot&quot; &#39;now&#39; &eacute;",
         "New\nFish & chips \"hot\" 'now' &eacute;"},
        {"&lt;i&gt;kept&lt;/i&gt;", "<i>kept</i>"},
        {"  \n  ", ""},
    };
    for (const auto& example : cases)
        EXPECT_EQ(VivuvarAppcastParser::plainReleaseNotes(QString::fromUtf8(example.html)),
                  QString::fromUtf8(example.text))
            << example.html;
}

TEST(VivuvarUpdateMetadataService, FetchesOnlyHttpsFeedsAndPassesLoaderErrorsOn)
{
    QList<QUrl> asked;
    // The loader refers to this variable, so assigning a new body below changes what the same
    // service receives next.
    QByteArray body = appcast("<item><vivuvar:shortVersionString>1.0</vivuvar:shortVersionString></item>");
    const URLSessionVivuvarUpdateMetadataService service([&](const QUrl& url, std::stop_token) {
        asked.append(url);
        if (url.path() == u"/down")
            throw UpdateMetadataNetworkError(url, QStringLiteral("Host unreachable"));
        return body;
    });

    // The scheme is accepted in capitals, as QUrl lower-cases it when parsing.
    EXPECT_EQ(service.metadata(QUrl(QStringLiteral("HTTPS://example.com/feed.xml")), {}).size(), 1);
    EXPECT_THROW(service.metadata(QUrl(QStringLiteral("http://example.com/feed.xml")), {}), InstalledAppUpdaterError);
    // The scheme is right here but the host is missing, which is refused like plain http.
    EXPECT_THROW(service.metadata(QUrl(QStringLiteral("https:/feed.xml")), {}), InstalledAppUpdaterError);
    EXPECT_EQ(asked.size(), 1) << "refused addresses are never loaded";
    // The loader's own error type must arrive unchanged and not be turned into an updater error.
    EXPECT_THROW(service.metadata(QUrl(QStringLiteral("https://example.com/down")), {}), UpdateMetadataNetworkError);

    body = QByteArray(5'000'001, ' ');
    EXPECT_THROW(service.metadata(QUrl(QStringLiteral("https://example.com/big.xml")), {}), InstalledAppUpdaterError);
    // A well-formed feed without items is no error; it yields an empty list.
    body = appcast("");
    EXPECT_TRUE(service.metadata(QUrl(QStringLiteral("https://example.com/empty.xml")), {}).isEmpty());
}

} // namespace
} // namespace corvane
