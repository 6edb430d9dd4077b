/*
 * Checks the weekly free-space log from its stored form up to the figures drawn from it. A
 * recording loads the log from a preferences file, stops if the day already has an entry, measures
 * the places away from the calling thread, looks again for an entry of the day and then writes the
 * log back whole. The comparison tests pass entries straight to the change calculation, with no
 * stored log. The sizing tests build real files in a temporary home and compare the results with
 * block counts read straight from the file system.
 */
#include "menubar/WeeklySpaceLog.h"

#include "access/HostFullDiskAccessChecker.h"

#include "platform/foundation/UserDefaults.h"
#include "support/FutureWait.h"
#include "support/Gate.h"
#include "support/HomeFixture.h"
#include "support/ScriptedDirectoryReader.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QUrl>

#include <gtest/gtest.h>

#include <atomic>

#include <cerrno>

#include <sys/stat.h>

using namespace corvane;

namespace {

using Places = WeeklySpaceLog::PlaceSizes;

// Must stay above today, which is built from it: objects at namespace scope in one file are
// initialised in the order they are written.
const QTimeZone utc = QTimeZone::utc();
// Today, in UTC, for the fixed now of the tests.
const QDateTime today = test::fixedNow.date().startOfDay(utc);

// A negative count gives a later day: daysAgo(-1) is tomorrow, which stands for an entry written
// before the clock was set back.
QDateTime daysAgo(int days)
{
    return today.addDays(-days);
}

WeeklySpaceEntry entry(int age, qint64 freeBytes, Places places = {})
{
    return {daysAgo(age), freeBytes, std::move(places)};
}

// Each test has its own preferences file inside its own temporary directory. The file object is
// declared after the directory and so is destroyed first.
class WeeklySpaceLogTest : public ::testing::Test {
protected:
    // Puts a log in place without recording it, so nothing is measured and no old entry is dropped
    // before the test begins.
    void store(const QList<WeeklySpaceEntry>& entries)
    {
        defaults.setValue(WeeklySpaceLog::defaultsKey(), WeeklySpaceLog::encode(entries));
    }

    // Records with a measurement that counts its calls and reads `measured`.
    QFuture<void> record(qint64 freeBytes, const QDateTime& now = test::fixedNow)
    {
        // The measurement holds a pointer to the fixture, so a test has to see the recording
        // through before it ends. The flag before it says that protected places may be read.
        return WeeklySpaceLog::record(freeBytes, now, defaults, utc, dir.path(), true, [this](const QString&, bool) {
            ++measurements;
            return measured;
        });
    }

    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    // Atomic because measurements run on another thread: a test below blocks inside one while its
    // own thread carries on.
    std::atomic<int> measurements{0};
    Places measured{{WeekPlace::downloads, 7}};
};

TEST_F(WeeklySpaceLogTest, WritesCompactJsonWithPlacesAsPairs)
{
    // Downloads is listed first here but comes second in the expected text, since places are
    // written in the order of the enumeration. Names and counts alternate in one flat array, and
    // the second day is 86,400 seconds less than the first.
    const QList<WeeklySpaceEntry> entries{
        {today, 5, {{WeekPlace::downloads, 7}, {WeekPlace::xcodeBuilds, 3}}},
        {daysAgo(1), -2, {}},
    };
    // 2025-06-01T00:00:00Z is 770,428,800 seconds after 2001-01-01.
    EXPECT_EQ(WeeklySpaceLog::encode(entries),
              R"([{"day":770428800,"freeBytes":5,"places":["xcodeBuilds",3,"downloads",7]},)"
              R"({"day":770342400,"freeBytes":-2,"places":[]}])");
    // The same entries must come back unchanged, including the negative free bytes and the empty
    // set of places.
    store(entries);
    EXPECT_EQ(WeeklySpaceLog::load(defaults), entries);
}

TEST_F(WeeklySpaceLogTest, ReadsFractionsAndMembersOfOtherWritersButWritesOnlyItsOwn)
{
    // The members stand in another order than the encoder's, one of them is unknown, and the day
    // has a fraction. None of this counts as damage.
    defaults.setValue(WeeklySpaceLog::defaultsKey(),
                      QByteArray(R"([{"places":["docker",9],"note":"kept elsewhere","freeBytes":4,)"
                                 R"("day":770342400.25}])"));
    const QList<WeeklySpaceEntry> loaded = WeeklySpaceLog::load(defaults);
    ASSERT_EQ(loaded.size(), 1);
    // The quarter of a second in 770342400.25 survives as 250 ms after midnight; the day is not
    // rounded.
    EXPECT_EQ(loaded.front().day, daysAgo(1).addMSecs(250));
    EXPECT_EQ(loaded.front().places, (Places{{WeekPlace::docker, 9}}));

    // Recording writes the whole log again from the loaded entries, so whatever loading did not
    // keep, such as the note, is gone afterwards.
    ASSERT_TRUE(test::finishesThroughEventLoop(record(6)));
    const QByteArray written = defaults.dataValue(WeeklySpaceLog::defaultsKey()).value_or(QByteArray());
    EXPECT_FALSE(written.contains("note"));
    EXPECT_EQ(WeeklySpaceLog::load(defaults), (QList<WeeklySpaceEntry>{loaded.front(), {today, 6, measured}}));
}

TEST_F(WeeklySpaceLogTest, AnyDamageMakesTheWholeLogEmptyAndTheNextRecordingReplacesIt)
{
    // A sound entry to place beside a damaged one: an empty result then shows that one bad entry
    // costs the good one too.
    const QByteArray good = R"({"day":770342400,"freeBytes":4,"places":[]})";
    const struct {
        const char* name;
        // A QVariant rather than a byte array, because the last case stores valid JSON as a
        // string, and the type alone must make it unreadable.
        QVariant stored;
    } cases[] = {
        {"a place that is not one of the eight",
         QByteArray("[" + good + R"(,{"day":1,"freeBytes":4,"places":["music",1]}])")},
        {"a place without its count", QByteArray(R"([{"day":1,"freeBytes":4,"places":["docker"]}])")},
        {"a place written as a key", QByteArray(R"([{"day":1,"freeBytes":4,"places":{"docker":1}}])")},
        {"a count that is a string", QByteArray(R"([{"day":1,"freeBytes":4,"places":["docker","1"]}])")},
        {"no free bytes", QByteArray(R"([{"day":1,"places":[]}])")},
        {"free bytes with a fraction", QByteArray(R"([{"day":1,"freeBytes":4.5,"places":[]}])")},
        {"a day written as text", QByteArray(R"([{"day":"2025-06-01","freeBytes":4,"places":[]}])")},
        {"an entry that is not an object", QByteArray("[" + good + ",3]")},
        {"not an array", QByteArray(good)},
        {"not JSON", QByteArray("[{")},
        {"text instead of data", QString::fromUtf8("[" + good + "]")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Overwrites the entry that the round before recorded, so each case starts from its own
        // damage.
        defaults.setValue(WeeklySpaceLog::defaultsKey(), c.stored);
        EXPECT_TRUE(WeeklySpaceLog::load(defaults).isEmpty());
        // An unreadable log holds no entry for today, so the recording goes ahead and leaves
        // exactly one entry.
        ASSERT_TRUE(test::finishesThroughEventLoop(record(6)));
        EXPECT_EQ(WeeklySpaceLog::load(defaults), (QList<WeeklySpaceEntry>{{today, 6, measured}}));
    }
}

TEST_F(WeeklySpaceLogTest, RecordingTodayDropsOnlyWhatIsOlderThanThirtyFiveDays)
{
    // Today is 2025-06-01, so the limit is midnight on 2025-04-27. This entry lies one second
    // before it and is dropped, while the next one lies exactly on it and stays.
    const WeeklySpaceEntry tooOld{daysAgo(35).addSecs(-1), 1, {}};
    const WeeklySpaceEntry oldestKept{daysAgo(35), 2, {}};
    store({entry(40, 0), tooOld, oldestKept, entry(20, 3), entry(1, 4)});
    ASSERT_TRUE(test::finishesThroughEventLoop(record(9)));
    EXPECT_EQ(WeeklySpaceLog::load(defaults),
              (QList<WeeklySpaceEntry>{oldestKept, entry(20, 3), entry(1, 4), {today, 9, measured}}));
    // The places are measured once for the recording, not once for each entry kept.
    EXPECT_EQ(measurements, 1);
}

TEST_F(WeeklySpaceLogTest, RecordsOnceADayWithoutMeasuringAgain)
{
    ASSERT_TRUE(test::finishesThroughEventLoop(record(9)));
    // Later the same day: nothing measured, nothing written.
    const QFuture<void> again = record(5, test::fixedNow.addSecs(3600));
    // Finished as soon as it is returned, without the event loop having run: the check for today's
    // entry comes before any work is handed over.
    EXPECT_TRUE(again.isFinished());
    EXPECT_EQ(measurements, 1);
    EXPECT_EQ(WeeklySpaceLog::load(defaults), (QList<WeeklySpaceEntry>{{today, 9, measured}}));

    // The next day adds its own entry.
    ASSERT_TRUE(test::finishesThroughEventLoop(record(8, test::fixedNow.addDays(1))));
    // The same log now holds two days, so a new day adds an entry and does not replace the one
    // before.
    EXPECT_EQ(WeeklySpaceLog::load(defaults).size(), 2);
}

TEST_F(WeeklySpaceLogTest, ARecordingThatFindsTodayWrittenAfterMeasuringWritesNothing)
{
    // Holds the first recording inside its measurement, after it has already found no entry for
    // today. Only a second look just before writing can then notice the entry of the other
    // recording.
    test::Gate measuring;
    const QFuture<void> slow =
        WeeklySpaceLog::record(1, test::fixedNow, defaults, utc, dir.path(), true, [&measuring](const QString&, bool) {
            measuring.wait();
            return Places{{WeekPlace::caches, 1}};
        });
    ASSERT_TRUE(test::finishesThroughEventLoop(record(2)));
    // Opened only once the other recording is complete. Any earlier, either of the two could write
    // first and the result would depend on timing.
    measuring.open();
    ASSERT_TRUE(test::finishesThroughEventLoop(slow));
    // The free bytes and the places both come from the second recording, so nothing of the first
    // was merged in.
    EXPECT_EQ(WeeklySpaceLog::load(defaults), (QList<WeeklySpaceEntry>{{today, 2, measured}}));
}

TEST_F(WeeklySpaceLogTest, TheCallerLettingGoStillGetsTheEntryWritten)
{
    QFuture<void> recording = record(3);
    recording.cancel();
    // Watches the stored log and not the future, which was cancelled and is no longer the measure
    // of whether the entry was written.
    ASSERT_TRUE(test::waitUntil([&] { return !WeeklySpaceLog::load(defaults).isEmpty(); }));
    EXPECT_EQ(WeeklySpaceLog::load(defaults), (QList<WeeklySpaceEntry>{{today, 3, measured}}));
}

TEST(WeeklySpaceLogChange, FindsTheBaselineTheDaysAndTheGrowers)
{
    using Change = std::optional<WeeklySpaceChange>;
    using Grower = WeeklySpaceChange::Grower;
    using Day = WeeklySpaceChange::Day;
    constexpr qint64 M = 1'000'000;
    // A place can only count as grown if the baseline measured it. These explicit zeros make the
    // six places comparable, which leaving them out would not.
    const Places allAtZero{{WeekPlace::xcodeBuilds, 0}, {WeekPlace::simulators, 0}, {WeekPlace::docker, 0},
                           {WeekPlace::downloads, 0},   {WeekPlace::caches, 0},     {WeekPlace::pictures, 0}};
    // The change is free space now minus free space at the baseline, while a day's figure is the
    // space used up, with the opposite sign. From 1000 over 800 to a live 850 the change is -150
    // and the days are 200 and -50.
    const struct {
        const char* name;
        QList<WeeklySpaceEntry> entries;
        // Free bytes at this moment. When present it closes the last step and is booked on today:
        // 1000, then 700 today, then 600 live gives today 300 + 100 = 400. When absent, the latest
        // entry counts as now.
        std::optional<qint64> live;
        // Empty when no entry is older than today, as there is then nothing to compare with, even
        // if a live figure is known.
        Change expected;
    } cases[] = {
        {"an empty log", {}, 5, std::nullopt},
        {"only today's entry", {entry(0, 5)}, 5, std::nullopt},
        {"one entry two days old, with a live figure",
         {entry(2, 1000)},
         900,
         WeeklySpaceChange{daysAgo(2), -100, {}, {Day{today, 100}}}},
        {"the last entry on or before a week ago is the baseline",
         {entry(9, 100), entry(8, 90), entry(7, 80), entry(3, 70)},
         std::nullopt,
         WeeklySpaceChange{daysAgo(7), -10, {}, {Day{daysAgo(3), 10}}}},
        {"two and one days old with a live figure; a place measured only later is no grower",
         {entry(2, 1000, {{WeekPlace::downloads, 0}}),
          entry(1, 800, {{WeekPlace::downloads, 500 * M}, {WeekPlace::docker, 900 * M}})},
         850,
         WeeklySpaceChange{
             daysAgo(2), -150, {Grower{WeekPlace::downloads, 500 * M}}, {Day{daysAgo(1), 200}, Day{today, -50}}}},
        {"today's entry is brought up to the live figure, never doubled",
         {entry(2, 1000), entry(0, 700)},
         600,
         WeeklySpaceChange{daysAgo(2), -400, {}, {Day{today, 400}}}},
        {"without a live figure the latest entry is now, and freeing counts negative",
         {entry(2, 1000), entry(1, 1500)},
         std::nullopt,
         WeeklySpaceChange{daysAgo(2), 500, {}, {Day{daysAgo(1), -500}}}},
        {"an entry dated after today (the clock went back) leaves the days alone",
         {entry(2, 1000), entry(-1, 900)},
         800,
         WeeklySpaceChange{daysAgo(2), -200, {}, {Day{daysAgo(-1), 100}}}},
        {"stored out of order",
         {entry(1, 700), entry(3, 1000)},
         std::nullopt,
         WeeklySpaceChange{daysAgo(3), -300, {}, {Day{daysAgo(1), 300}}}},
        {"exactly the threshold grows, one byte less does not",
         {entry(3, 0, allAtZero),
          entry(1, 0, {{WeekPlace::xcodeBuilds, 100 * M}, {WeekPlace::simulators, 100 * M - 1}})},
         std::nullopt,
         WeeklySpaceChange{daysAgo(3), 0, {Grower{WeekPlace::xcodeBuilds, 100 * M}}, {Day{daysAgo(1), 0}}}},
        {"the three largest of five, equal growths in place order",
         {entry(3, 0, allAtZero),
          entry(1, 0,
                {{WeekPlace::xcodeBuilds, 100 * M},
                 {WeekPlace::docker, 300 * M},
                 {WeekPlace::downloads, 300 * M},
                 {WeekPlace::caches, 200 * M},
                 {WeekPlace::pictures, 400 * M}})},
         std::nullopt,
         WeeklySpaceChange{daysAgo(3),
                           0,
                           {Grower{WeekPlace::pictures, 400 * M}, Grower{WeekPlace::docker, 300 * M},
                            Grower{WeekPlace::downloads, 300 * M}},
                           {Day{daysAgo(1), 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WeeklySpaceLog::change(c.entries, c.live, test::fixedNow, utc), c.expected);
    }
}

TEST(WeeklySpaceLogChange, DaysStartAtLocalMidnightOrTheFirstTimeAClockChangeLeaves)
{
    // Both moments are given in UTC so that the zone under test does all the work. In Santiago the
    // first local time of the day is 01:00 at UTC-3, which is 04:00 UTC.
    const struct {
        const char* zone;
        QDateTime now;
        QDateTime expected;
    } cases[] = {
        // Half past midnight in Berlin is still the day before in UTC.
        {"Europe/Berlin", QDateTime(QDate(2025, 6, 1), QTime(22, 30), Qt::UTC),
         QDateTime(QDate(2025, 6, 1), QTime(22, 0), Qt::UTC)},
        // Chile's clocks went from midnight straight to one o'clock on 8 September 2024.
        {"America/Santiago", QDateTime(QDate(2024, 9, 8), QTime(15, 0), Qt::UTC),
         QDateTime(QDate(2024, 9, 8), QTime(4, 0), Qt::UTC)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const QTimeZone zone(c.zone);
        // Skipping leaves the whole test, not just this row. The code after the loop can therefore
        // rely on the Santiago zone being valid.
        if (!zone.isValid())
            GTEST_SKIP() << "no time zone data for " << c.zone;
        EXPECT_EQ(WeeklySpaceLog::startOfDay(c.now, zone), c.expected);
    }

    // On that day an entry of the day before is earlier, and today's is not.
    const QTimeZone chile("America/Santiago");
    const QDateTime now(QDate(2024, 9, 8), QTime(15, 0), Qt::UTC);
    const QDateTime todayThere = WeeklySpaceLog::startOfDay(now, chile);
    const QDateTime dayBefore = QDate(2024, 9, 7).startOfDay(chile);
    // The two days begin at 04:00 UTC on the 7th and on the 8th. With no live figure, today's 4 is
    // the present value, so 10 - 4 = 6 bytes were used today.
    const auto change = WeeklySpaceLog::change({{dayBefore, 10, {}}, {todayThere, 4, {}}}, std::nullopt, now, chile);
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(change->since, dayBefore);
    EXPECT_EQ(change->days, QList<WeeklySpaceChange::Day>({{todayThere, 6}}));
}

// An independent count to hold the sizing against. It uses lstat, so a link would be counted as
// itself, and st_blocks, which is in units of 512 bytes whatever the block size of the volume.
// Failure gives -1.
qint64 allocatedBytes(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? qint64(info.st_blocks) * 512 : -1;
}

TEST(WeeklySpaceLogSizing, AddsEveryEntryBelowTheFolderOncePerLink)
{
    test::HomeFixture home;
    const QString a = home.addFile("Place/a", 40'000, test::HomeFixture::Allocation::Real);
    const QString b = home.addFile("Place/inner/b", 9'000, test::HomeFixture::Allocation::Real);
    const QString hidden = home.addFile("Place/.hidden", 5'000, test::HomeFixture::Allocation::Real);
    const QString packaged = home.addFile("Place/Tool.app/Contents/f", 3'000, test::HomeFixture::Allocation::Real);
    // A second name for the same blocks. Each name is counted, which is why the expected sum holds
    // this file twice.
    home.addHardLink("Place/inner/a-again", a);
    // Links inside are counted as links, never followed.
    home.addFile("Elsewhere/big", 200'000, test::HomeFixture::Allocation::Real);
    home.addSymlink("Place/to-elsewhere", home.path("Elsewhere"));
    home.addSymlink("Place/to-big", home.path("Elsewhere/big"));
    home.addDirectory("Empty");
    home.addSymlink("LinkedPlace", home.path("Place"));
    home.addSymlink("Broken", home.path("Nowhere"));

    const qint64 expected =
        2 * allocatedBytes(a) + allocatedBytes(b) + allocatedBytes(hidden) + allocatedBytes(packaged);
    // Failed lookups would add up to a negative sum, and a total of zero could not tell a measured
    // folder from an empty one.
    ASSERT_GT(expected, 0);
    const struct {
        const char* name;
        QString path;
        std::optional<qint64> expected;
    } cases[] = {
        {"a folder", home.path("Place"), expected},
        {"a link to the folder is followed", home.path("LinkedPlace"), expected},
        {"an empty folder", home.path("Empty"), 0},
        {"missing", home.path("Nowhere"), std::nullopt},
        {"a file", a, std::nullopt},
        {"a broken link", home.path("Broken"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Zero and no value mean different things: an empty folder was measured and holds nothing,
        // while a missing path, a file or a broken link was not measured at all.
        EXPECT_EQ(WeeklySpaceLog::allocatedSize(c.path), c.expected);
    }

    // A place that cannot be listed is not measured; a folder below it that cannot be adds nothing.
    auto reader = std::make_shared<test::ScriptedDirectoryReader>();
    // The scripted failures are matched by path, so the key has to be the resolved one; a
    // temporary directory may itself be reached through a link.
    const QByteArray place = QFile::encodeName(QFileInfo(home.path("Place")).canonicalFilePath());
    // The inner folder holds the second file and the extra hard link. With it unreadable, the sum
    // loses that file and one of the two counts of the linked one.
    reader->failures.insert(place + "/inner", EACCES);
    EXPECT_EQ(WeeklySpaceLog::allocatedSize(home.path("Place"), reader),
              allocatedBytes(a) + allocatedBytes(hidden) + allocatedBytes(packaged));
    reader->failures.insert(place, EACCES);
    EXPECT_EQ(WeeklySpaceLog::allocatedSize(home.path("Place"), reader), std::nullopt);
}

TEST(WeeklySpaceLogSizing, MeasuresOnlyPlacesThatExistAndTheDeveloperOnesWithoutAccess)
{
    test::HomeFixture home;
    const QString build =
        home.addFile("Library/Developer/Xcode/DerivedData/App/out", 8'000, test::HomeFixture::Allocation::Real);
    // Exists but is empty, so it must be reported as 0. Places that do not exist are left out of
    // the result instead.
    home.addDirectory("Library/Developer/CoreSimulator");
    const QString download = home.addFile("Downloads/setup.iso", 12'000, test::HomeFixture::Allocation::Real);
    // The fixture's home has empty Caches and Pictures; Docker, backups and Messages are missing.
    EXPECT_EQ(WeeklySpaceLog::measurePlaces(home.homePath(), false),
              (Places{{WeekPlace::xcodeBuilds, allocatedBytes(build)}, {WeekPlace::simulators, 0}}));
    // The same home as before: only the access flag differs, and it alone brings in the three
    // places outside the developer folders.
    EXPECT_EQ(WeeklySpaceLog::measurePlaces(home.homePath(), true),
              (Places{{WeekPlace::xcodeBuilds, allocatedBytes(build)},
                      {WeekPlace::simulators, 0},
                      {WeekPlace::downloads, allocatedBytes(download)},
                      {WeekPlace::caches, 0},
                      {WeekPlace::pictures, 0}}));
}

TEST(WeeklySpaceLogSizing, TheApplicationsRecordingAsksTheAccessCheckerOfTheHome)
{
    test::HomeFixture home;
    const QString build =
        home.addFile("Library/Developer/Xcode/DerivedData/App/out", 8'000, test::HomeFixture::Allocation::Real);
    home.addFile("Downloads/setup.iso", 12'000, test::HomeFixture::Allocation::Real);
    // One checker serves both recordings below, although the folder that changes its answer is
    // only created between them. The answer is thus found anew when a recording asks.
    const HostFullDiskAccessChecker access(QUrl::fromLocalFile(home.homePath()),
                                           QUrl::fromLocalFile(home.path("/Library")));
    test::TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath("defaults.plist"));

    // A home without the privacy database folder has no gate: every place is measured.
    ASSERT_TRUE(test::finishesThroughEventLoop(WeeklySpaceLog::record(1, test::fixedNow, defaults, utc, access)));
    ASSERT_EQ(WeeklySpaceLog::load(defaults).size(), 1);
    EXPECT_TRUE(WeeklySpaceLog::load(defaults).front().places.contains(WeekPlace::downloads));

    // With the folder there and nothing protected readable, only the developer folders.
    home.addDirectory("Library/Application Support/com.apple.TCC");
    // Recorded under the next day, because a second recording on the same day would write nothing
    // and leave the first result standing.
    ASSERT_TRUE(
        test::finishesThroughEventLoop(WeeklySpaceLog::record(2, test::fixedNow.addDays(1), defaults, utc, access)));
    const QList<WeeklySpaceEntry> entries = WeeklySpaceLog::load(defaults);
    ASSERT_EQ(entries.size(), 2);
    // The Downloads file is still there but is no longer measured. Simulators are absent because
    // this home never had that folder.
    EXPECT_EQ(entries.back().places, (Places{{WeekPlace::xcodeBuilds, allocatedBytes(build)}}));
}

TEST(WeekPlace, StoredValuesTitlesAndRoutes)
{
    const struct {
        WeekPlace place;
        const char* stored;
        const char* title;
        AppRoute route;
    } cases[] = {
        {WeekPlace::xcodeBuilds, "xcodeBuilds", "Xcode builds", AppRoute::developerCleanup},
        {WeekPlace::iPhoneBackups, "iPhoneBackups", "iPhone backups", AppRoute::developerCleanup},
        {WeekPlace::messages, "messages", "Messages", AppRoute::largeOldFiles},
        {WeekPlace::pictures, "pictures", "Pictures", AppRoute::similarPhotos},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(toString(c.place), c.stored);
        EXPECT_EQ(weekPlaceFromString(QString::fromLatin1(c.stored)), c.place);
        EXPECT_EQ(weekPlaceTitle(c.place), c.title);
        EXPECT_EQ(weekPlaceRoute(c.place), c.route);
    }
    // The stored names are case-sensitive, and a title is not accepted in their place.
    EXPECT_EQ(weekPlaceFromString(u"Pictures"), std::nullopt);
    // The table above samples four places; this count makes an added or removed place show up here
    // as well.
    EXPECT_EQ(allWeekPlaces().size(), 8u);
}

} // namespace
