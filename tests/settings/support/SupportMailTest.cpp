/*
 * Checks the support mail from the gathered details to the link and its opening. The details tests
 * cover the fallbacks for absent values, and the link tests read the encoded mailto URL back
 * through decodedItem to compare it with the plain text. The last test swaps the mail program and
 * clipboard for lambdas, so it touches neither on the host.
 */
#include "settings/support/SupportMail.h"
#include "platform/system/HostFacts.h"

#include <QStringList>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The invalid top-level domain is reserved, so no mail to this address can be delivered.
const QString testAddress = QStringLiteral("help@corvane.invalid");

SupportMail::Details sampleDetails(const QString& version = QStringLiteral("1.2"),
                                   const QString& build = QStringLiteral("45"))
{
    return SupportMail::Details::from(version, build, QStringLiteral("Debian GNU/Linux 12 (bookworm)"),
                                      QStringLiteral("unknown"));
}

// Splits the query while it is still encoded and decodes only the chosen value. Decoding first
// would turn %26 into a delimiter and cut "a&b" down to "a". An absent item also comes back as an
// empty string, so presence needs its own hasQueryItem check.
QString decodedItem(const QUrl& url, const QString& name)
{
    return QUrlQuery(url.query(QUrl::FullyEncoded)).queryItemValue(name, QUrl::FullyDecoded);
}

TEST(SupportMailDetails, MissingVersionAndBuildReadAsTheirFallbacks)
{
    const struct {
        QString version, build, expectedVersion, expectedBuild;
    } cases[] = {
        {"1.2", "45", "1.2", "45"},
        {"", "45", "Development", "45"},
        {"1.2", "", "1.2", "?"},
        {"", "", "Development", "?"},
    };
    for (const auto& c : cases) {
        const SupportMail::Details details = SupportMail::Details::from(
            c.version, c.build, QStringLiteral("Debian GNU/Linux 12 (bookworm)"), QStringLiteral("X"));
        EXPECT_EQ(details.appVersion, c.expectedVersion);
        EXPECT_EQ(details.build, c.expectedBuild);
        // The edition is not an argument of from, so it is expected to be the same in each row.
        EXPECT_EQ(details.edition, QStringLiteral("Website"));
        EXPECT_EQ(details.system, QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    }
}

// This host's own system, never the macOS version the rest of the application reasons with.
TEST(SupportMailDetails, CurrentNamesThisSystemAndAModel)
{
    const SupportMail::Details details = SupportMail::Details::current();
    EXPECT_EQ(details.system, hostSystemName());
    EXPECT_FALSE(details.system.startsWith(QStringLiteral("macOS")));
    // The model depends on the machine running the test, so only its presence can be checked.
    EXPECT_FALSE(details.model.isEmpty());
    EXPECT_FALSE(details.appVersion.isEmpty());
}

TEST(SupportMailModel, FirmwareNameThenDeviceTreeThenUnknown)
{
    // Explicit lengths keep the bytes from the NUL onwards, which a plain C string constructor
    // would drop. In the second row the firmware name trims to nothing, so the device tree is used
    // up to its NUL: 19 bytes give the 14 characters of "Raspberry Pi 4". In the fourth row the
    // NUL comes first, which leaves an empty name and so "unknown".
    const struct {
        std::optional<QByteArray> productName, deviceTree;
        QString expected;
    } cases[] = {
        {QByteArray(" ThinkPad X1 \n"), QByteArray("Board\0", 6), "ThinkPad X1"},
        {QByteArray(" \n"), QByteArray("Raspberry Pi 4\0rest", 19), "Raspberry Pi 4"},
        {std::nullopt, QByteArray("Board"), "Board"},
        {std::nullopt, QByteArray("\0tail", 5), "unknown"},
        {std::nullopt, std::nullopt, "unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SupportMail::machineModelFrom(c.productName, c.deviceTree), c.expected);
}

TEST(SupportMailLink, BugReportCarriesTheThirteenLineBody)
{
    const QUrl url = SupportMail::bugReportURL(sampleDetails(), testAddress);
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), testAddress);
    EXPECT_EQ(decodedItem(url, QStringLiteral("subject")), QStringLiteral("Corvane bug report (1.2)"));
    const QString body = decodedItem(url, QStringLiteral("body"));
    const QStringList lines = body.split(u'\n');
    // Nine lines of prompts and answer space plus four lines of details make 13. A trailing
    // newline would add an empty fourteenth entry to the split.
    ASSERT_EQ(lines.size(), 13);
    EXPECT_FALSE(body.endsWith(u'\n'));
    EXPECT_EQ(lines.mid(0, 9),
              (QStringList{"What happened:", "", "", "What you expected:", "", "", "How to get there:", "1.", ""}));
    EXPECT_EQ(lines.mid(9),
              (QStringList{QStringLiteral("\u2014"), "Corvane 1.2 (45), Website build",
                           "Debian GNU/Linux 12 (bookworm)", "Mac unknown"}));
}

TEST(SupportMailLink, MissingVersionAndBuildShowInSubjectAndBody)
{
    const QUrl url = SupportMail::bugReportURL(sampleDetails(QString(), QString()), testAddress);
    EXPECT_EQ(decodedItem(url, QStringLiteral("subject")), QStringLiteral("Corvane bug report (Development)"));
    // The leading newline ties the match to the start of a line, so the same words in the middle
    // of a line would not pass.
    EXPECT_TRUE(decodedItem(url, QStringLiteral("body")).contains(QStringLiteral("\nCorvane Development (?), ")));
}

TEST(SupportMailLink, QueryDelimitersInsideValuesAreEncoded)
{
    // A body of nullopt leaves the item out, while an engaged but null QString still writes
    // "&body=". Spaces must become %20 and a plus %2B, but a question mark may stay as it is
    // inside a query.
    const struct {
        QString subject;
        std::optional<QString> body;
        QByteArray expectedQuery;
    } cases[] = {
        {"a&b=c#d+e", std::nullopt, "subject=a%26b%3Dc%23d%2Be"},
        {"Corvane", std::nullopt, "subject=Corvane"},
        {"2.0+3", QString("x + y\nz"), "subject=2.0%2B3&body=x%20%2B%20y%0Az"},
        {"100% sure?", QString(), "subject=100%25%20sure?&body="},
    };
    for (const auto& c : cases) {
        const QUrl url = SupportMail::mailURL(c.subject, c.body, testAddress);
        EXPECT_EQ(url.query(QUrl::FullyEncoded).toLatin1(), c.expectedQuery) << c.subject.toStdString();
        EXPECT_EQ(decodedItem(url, QStringLiteral("subject")), c.subject);
        EXPECT_EQ(QUrlQuery(url).hasQueryItem(QStringLiteral("body")), c.body.has_value());
        // Form-style decoders read a bare plus as a space, so none may appear anywhere in the
        // link.
        EXPECT_FALSE(url.toEncoded().contains('+'));
    }
}

TEST(SupportMailLink, UserTextReadsBackUnchanged)
{
    // Mixes delimiters, quotes, a line break and a percent sign with characters that take several
    // bytes in UTF-8.
    const QString text = QStringLiteral("Line one & two = \"three\" #4 + five\n\u00e9t\u00e9 \u2014 50% / ?x=1");
    const QUrl url = SupportMail::mailURL(text, text, testAddress);
    EXPECT_EQ(decodedItem(url, QStringLiteral("subject")), text);
    EXPECT_EQ(decodedItem(url, QStringLiteral("body")), text);
    // Exactly two items shows that the ampersand and equals sign in the text did not split off
    // extra ones.
    EXPECT_EQ(QUrlQuery(url).queryItems().size(), 2);
}

TEST(SupportMailOpen, ClipboardFallbackOnlyWhenNoMailProgramTakesTheLink)
{
    const struct {
        bool mailProgramTakesIt;
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        QStringList opened;
        // Starts with known content, so a clipboard left alone can be told from one that was
        // overwritten or cleared.
        QStringList clipboard{QStringLiteral("earlier")};
        SupportMail::MailRoutes routes{
            [&](const QUrl& link) {
                opened.append(link.toString());
                return c.mailProgramTakesIt;
            },
            [&](const QString& text) { clipboard = QStringList{text}; },
            testAddress,
        };
        const QUrl link = SupportMail::mailURL(QStringLiteral("Corvane"), std::nullopt, testAddress);
        const std::optional<QString> note = SupportMail::open(link, routes);
        // The link is tried exactly once in both cases, even when the mail program refuses it.
        EXPECT_EQ(opened, QStringList{link.toString()});
        if (c.mailProgramTakesIt) {
            EXPECT_FALSE(note.has_value());
            EXPECT_EQ(clipboard, QStringList{QStringLiteral("earlier")});
        } else {
            // Must be an ASSERT, since the next lines dereference the optional.
            ASSERT_TRUE(note.has_value());
            EXPECT_EQ(*note,
                      QStringLiteral("No mail app is set up, so help@corvane.invalid is copied. Paste it into "
                                     "your email."));
            EXPECT_EQ(note->count(testAddress), 1);
            EXPECT_EQ(clipboard, QStringList{testAddress});
        }
    }
}

} // namespace
} // namespace corvane
