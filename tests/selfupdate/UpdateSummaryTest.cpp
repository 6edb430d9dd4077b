/*
 * Checks how updateSummary turns a release description, possibly with markup, into one short line.
 * Tags are removed, the first line with text is taken, and the result is either cut with an
 * ellipsis or closed with a full stop.
 */
#include "selfupdate/UpdateSummary.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

TEST(UpdateSummary, FirstLineOfTheDescription)
{
    const QString twoHundred = QString(200, QLatin1Char('a'));
    const QString hundredTen = QString(110, QLatin1Char('b'));
    const QString hundredEleven = QString(111, QLatin1Char('c'));
    // Up to 110 characters are kept, and longer text is cut to 107 plus an ellipsis. The limit
    // applies before the full stop is added, so 110 letters give 111. Each pair of spaces becomes
    // one in a single pass, so runs of 2, 3 and 4 shrink to 1, 2 and 2.
    const struct {
        const char* name;
        std::optional<QString> description;
        QString summary;
    } cases[] = {
        {"no description", std::nullopt, "A few improvements and fixes."},
        {"list of two items", "<ul><li>Faster scans</li><li>Fixes</li></ul>", "Faster scans."},
        {"200 characters", twoHundred, twoHundred.left(107) + "…"},
        {"110 characters is not cut", hundredTen, hundredTen + "."},
        {"111 characters is cut", hundredEleven, hundredEleven.left(107) + "…"},
        {"ends with a full stop", "<p>Fixes a crash.</p>", "Fixes a crash."},
        {"ends with an ellipsis", "And more…", "And more…"},
        {"empty lines first", "\n\n   \t\n  <b>New</b> look  \nsecond", "New look."},
        {"tags become spaces", "<p>Scans<br/>faster</p>", "Scans faster."},
        {"pairs of spaces once", "a  b   c    d", "a b  c  d."},
        {"tabs trimmed", "\t\tTabbed\t", "Tabbed."},
        {"Windows line ends", "First line\r\nSecond line", "First line."},
        {"only markup", "<ul><li></li></ul>", "A few improvements and fixes."},
        {"empty", "", "A few improvements and fixes."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(updateSummary(c.description), c.summary);
    }
}

TEST(UpdateSummary, CutNeverSplitsACharacter)
{
    // 106 letters, then flags: each flag is two code points (four UTF-16 units) but one character.
    const QString flag = QString::fromUtf8("🇫🇷");
    // The line has 106 letters and 10 flags, 116 characters in all, so it is cut to 107: the
    // letters and one whole flag. Cutting after 107 code units would split that flag.
    QString line = QString(106, QLatin1Char('x'));
    for (int i = 0; i < 10; ++i)
        line += flag;
    EXPECT_EQ(updateSummary(line), QString(106, QLatin1Char('x')) + flag + QStringLiteral("…"));

    // 108 characters in 216 code units: not too long, so kept whole.
    QString accents;
    // Each accented letter is an "e" followed by a combining mark. Counting code units would give
    // 216 and cut a text that is within the limit.
    for (int i = 0; i < 108; ++i)
        accents += QString::fromUtf8("e\u0301");
    EXPECT_EQ(updateSummary(accents), accents + QLatin1Char('.'));
}

} // namespace
