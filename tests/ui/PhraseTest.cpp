/*
 * Pins the wording for how long ago a date was, and the dates behind it: an application's last
 * opening, read from its files, and the smallest date of a list. The phrase functions are given
 * now, zone and locale as arguments, so the results do not hang on the system clock or settings.
 * relativeDayPhrase counts minutes and names a month without its year; lastUsedPhrase starts at
 * whole days and adds the year when it is not the current one. The file test builds a small bundle
 * for each row and sets its times by hand.
 */
#include "support/HomeFixture.h"
#include "ui/EarliestDate.h"
#include "ui/LastUsedPhrase.h"
#include "ui/RelativeDayPhrase.h"

#include <QFile>
#include <QTimeZone>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace corvane;

namespace {

const QTimeZone kUtc = QTimeZone::utc();
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Rows that give no hour fall on noon, so 1 December to 10 January is exactly 40 whole days.
QDateTime at(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), kUtc);
}

} // namespace

TEST(RelativeDayPhrase, BoundariesOfEachPhrase)
{
    const QDateTime noon = at(2024, 5, 20, 12, 0);
    struct Case {
        const char* name;
        QDateTime date;
        QDateTime now;
        const char* expected;
    };
    // Minutes are cut, not rounded: 15 minutes and 30 seconds reads as 15. Yesterday goes by the
    // calendar, as 23:00 to 00:30 is a mere 90 minutes. "this month" means up to 30 days back, not
    // the same month: 30 days before 20 May is 20 April.
    const Case cases[] = {
        {"59 seconds back", noon.addSecs(-59), noon, "just now"},
        {"1 minute back", noon.addSecs(-60), noon, "1 minute ago"},
        {"15 minutes back", noon.addSecs(-15 * 60 - 30), noon, "15 minutes ago"},
        {"59 minutes back", noon.addSecs(-59 * 60), noon, "59 minutes ago"},
        {"61 minutes back, same day", noon.addSecs(-61 * 60), noon, "today"},
        {"one hour ahead", noon.addSecs(3600), noon, "just now"},
        {"a day ahead", noon.addDays(1), noon, "just now"},
        {"late yesterday, now just after midnight", at(2024, 5, 19, 23, 0), at(2024, 5, 20, 0, 30), "yesterday"},
        {"6 days", noon.addDays(-6), noon, "this week"},
        {"7 days", noon.addDays(-7), noon, "last week"},
        {"13 days", noon.addDays(-13), noon, "last week"},
        {"14 days", noon.addDays(-14), noon, "this month"},
        {"30 days", noon.addDays(-30), noon, "this month"},
        {"31 days", noon.addDays(-31), noon, "in April"},
        {"400 days: month without year", noon.addDays(-400), noon, "in April"},
        // 7 calendar days back but an hour short of 7 whole days.
        {"whole days count the time of day", at(2024, 5, 13, 13, 0), noon, "this week"},
        {"across New Year", at(2023, 11, 25), at(2024, 1, 3), "in November"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(relativeDayPhrase(c.date, c.now, kUtc, kEnglish), QString::fromLatin1(c.expected)) << c.name;
}

TEST(RelativeDayPhrase, DaysAreCountedInTheGivenZone)
{
    // 23:30 UTC on the 19th is already the 20th in a zone two hours ahead.
    const QTimeZone ahead(2 * 3600);
    // The two moments are nine and a half hours apart. Two hours ahead they read 01:30 and 11:00
    // on 20 May, which makes them the same day.
    const QDateTime date = at(2024, 5, 19, 23, 30);
    const QDateTime now = at(2024, 5, 20, 9, 0);
    EXPECT_EQ(relativeDayPhrase(date, now, kUtc, kEnglish), QStringLiteral("yesterday"));
    EXPECT_EQ(relativeDayPhrase(date, now, ahead, kEnglish), QStringLiteral("today"));
}

TEST(LastUsedPhrase, BoundariesOfEachPhrase)
{
    const QDateTime noon = at(2024, 5, 20, 12, 0);
    struct Case {
        const char* name;
        // No date gives no phrase, which is kept apart from an empty text by the optionals.
        std::optional<QDateTime> date;
        QDateTime now;
        std::optional<QString> phrase;
        std::optional<QString> inlinePhrase;
    };
    // Unlike relativeDayPhrase, five hours back is plainly today, and a date three days ahead
    // falls under this week instead of "just now". April 2024 seen from May 2024 goes without a
    // year; December 2023 seen from January 2024 carries it.
    const Case cases[] = {
        {"no date", std::nullopt, noon, std::nullopt, std::nullopt},
        {"same day", noon.addSecs(-5 * 3600), noon, "Used today", "used today"},
        {"yesterday", noon.addDays(-1), noon, "Used yesterday", "used yesterday"},
        {"6 days", noon.addDays(-6), noon, "Used this week", "used this week"},
        {"7 days", noon.addDays(-7), noon, "Used last week", "used last week"},
        {"13 days", noon.addDays(-13), noon, "Used last week", "used last week"},
        {"14 days", noon.addDays(-14), noon, "Used this month", "used this month"},
        {"30 days", noon.addDays(-30), noon, "Used this month", "used this month"},
        {"31 days", noon.addDays(-31), noon, "Last opened in April", "opened in Apr"},
        {"later than now, another day", noon.addDays(3), noon, "Used this week", "used this week"},
        {"40 days back across New Year", at(2023, 12, 1), at(2024, 1, 10), "Last opened in December 2023",
         "opened Dec 2023"},
        {"months back, same year", at(2024, 1, 15), noon, "Last opened in January", "opened in Jan"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lastUsedPhrase(c.date, c.now, kUtc, kEnglish), c.phrase) << c.name;
        EXPECT_EQ(inlineLastUsedPhrase(c.date, c.now, kUtc, kEnglish), c.inlinePhrase) << c.name;
    }
}

TEST(LastUsedPhrase, LastOpenedDateIsTheExecutablesAccessTimeWhenLaterThanItsChange)
{
    // Both dates lie years back, so a time the file system sets by itself while the test runs can
    // equal neither.
    const QDateTime installed = at(2019, 6, 1);
    const QDateTime used = at(2020, 1, 1);
    using Spoil = std::function<void(const test::HomeFixture&, const QString& bundle)>;
    struct Case {
        const char* name;
        QDateTime accessed;
        QDateTime modified;
        // Left empty where the bundle stays whole; calling an empty std::function throws, hence
        // the check before the call.
        Spoil spoil;
        std::optional<QDateTime> expected;
    };
    // The access time has to be later than the change: in the second row they are equal, which
    // counts as never opened.
    const Case cases[] = {
        {"opened after it was installed", used, installed, {}, used},
        {"never opened since it was written", installed, installed, {}, std::nullopt},
        {"read before its last change", installed, used, {}, std::nullopt},
        {"an executable name leaving the bundle", used, installed,
         [](const test::HomeFixture& home, const QString& bundle) {
             // Taken from Contents/MacOS, this name leads back to the real executable, so the
             // missing date comes from the "../" in the name and not from a missing file.
             home.addFile(
                 bundle + QStringLiteral("/Contents/Info.plist"),
                 test::plistXml({{QStringLiteral("CFBundleExecutable"), QStringLiteral("../MacOS/Sketchpad")}}));
         },
         std::nullopt},
        {"an executable that is not there", used, installed,
         [](const test::HomeFixture&, const QString& bundle) {
             QFile::remove(bundle + QStringLiteral("/Contents/MacOS/Sketchpad"));
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::HomeFixture home;
        const QString bundle = home.addApplication(
            {.name = QStringLiteral("Sketchpad"), .bundleIdentifier = QStringLiteral("com.example.sketchpad")});
        home.setTimes(bundle + QStringLiteral("/Contents/MacOS/Sketchpad"), c.accessed, c.modified);
        // Any listing moves the bundle folder's own time: it must not count.
        home.setTimes(bundle, at(2024, 5, 20), installed);
        // Runs after the times are set, because one row removes the very file they are set on.
        if (c.spoil)
            c.spoil(home, bundle);
        EXPECT_EQ(applicationLastOpenedDate(QUrl::fromLocalFile(bundle)), c.expected);
    }

    test::HomeFixture home;
    const QString folder = home.addDirectory(QStringLiteral("Plain.app"));
    EXPECT_FALSE(applicationLastOpenedDate(QUrl::fromLocalFile(folder)).has_value()) << "no Info.plist";
    // An empty URL, a path with nothing there and a web address give an empty optional, the same
    // answer as a folder without Info.plist.
    EXPECT_FALSE(applicationLastOpenedDate(QUrl()).has_value());
    EXPECT_FALSE(applicationLastOpenedDate(QUrl::fromLocalFile(home.path(QStringLiteral("Gone.app")))).has_value());
    EXPECT_FALSE(applicationLastOpenedDate(QUrl("https://example.com/App.app")).has_value());
}

TEST(EarliestDate, TheSmallestDateOrNoneForAnEmptyList)
{
    const QDateTime march = QDateTime(QDate(2021, 3, 2), QTime(9, 0), Qt::UTC);
    const QDateTime may = QDateTime(QDate(2024, 5, 1), QTime(9, 0), Qt::UTC);
    // The same moment written in another zone is the same date.
    const QDateTime earlyInTokyo = QDateTime(QDate(2021, 3, 2), QTime(17, 59), QTimeZone("Asia/Tokyo"));
    EXPECT_EQ(earliestDate({may, march, may}), march);
    // 17:59 in Tokyo is 08:59 UTC, a minute before march although its clock reading is later:
    // moments are compared, not the written times.
    EXPECT_EQ(earliestDate({may, earlyInTokyo, march}), earlyInTokyo);
    EXPECT_EQ(earliestDate({may}), may);
    EXPECT_FALSE(earliestDate({}).has_value());
    // An invalid QDateTime does not count as a date, so this list gives the same answer as an
    // empty one.
    EXPECT_FALSE(earliestDate({QDateTime()}).has_value());
}
