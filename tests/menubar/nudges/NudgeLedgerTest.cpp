/*
 * Exercises the record that decides whether a nudge may appear, from the in-memory rules down to
 * the stored form. A caller asks `allows` first and calls `recordShown` once the nudge is up;
 * `notNow` lengthens the wait for that nudge's key. Times are passed in together with a zone, so
 * day boundaries are tested without a system clock. The later tests send the same state through
 * JSON and a defaults file, where unreadable data comes back as an empty ledger.
 */
#include "menubar/nudges/NudgeLedger.h"

#include "menubar/nudges/Nudge.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

// Counts at this value show that adding to or doubling a stored number stops at a limit and does
// not overflow.
constexpr qint64 largestCount = std::numeric_limits<qint64>::max();

// Ten hours east of UTC, so a local day differs from the UTC day for part of it.
const QTimeZone eastZone(10 * 3600);

// Reads the arguments as wall-clock time in `eastZone`. Midnight on 15 June here is 14:00 UTC on
// 14 June, so a day taken in the wrong zone gives a different key.
QDateTime localTime(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), eastZone);
}

// Varies only the kind and the key and fixes the rest, so differing ledger answers for two of
// these nudges come from those two values or from the time.
Nudge nudgeOf(NudgeKind kind, const QString& key)
{
    return Nudge{kind,
                 key,
                 QStringLiteral("title"),
                 QStringLiteral("message"),
                 {},
                 QStringLiteral("act"),
                 NudgeRunSmartScanAction{},
                 std::nullopt};
}

// Shares its kind with `storageDrop` but not its key, which lets the tests tell spacing per key
// apart from rules per kind.
Nudge storageLow()
{
    return nudgeOf(NudgeKind::storage, QStringLiteral("storage.low"));
}
Nudge storageDrop()
{
    return nudgeOf(NudgeKind::storage, QStringLiteral("storage.drop"));
}
// Puts the application into the key, so two applications give two separately spaced nudges of one
// kind.
Nudge memoryOf(const QString& app)
{
    return nudgeOf(NudgeKind::memory, QStringLiteral("memory.") + app);
}
Nudge trash()
{
    return nudgeOf(NudgeKind::trash, QStringLiteral("trash"));
}

TEST(NudgeKind, StoredTextsReadBackAndNothingElseDoes)
{
    // Walks the full list of kinds, so a kind added to that list is checked for a matching pair of
    // conversions.
    for (const NudgeKind kind : allNudgeKinds())
        EXPECT_EQ(nudgeKindFromString(toString(kind)), kind);
    // The round trip would still pass if both conversions changed together. These literals fix the
    // text itself, which ledgers already on disk contain.
    EXPECT_EQ(toString(NudgeKind::storage), QStringLiteral("storage"));
    EXPECT_EQ(toString(NudgeKind::memory), QStringLiteral("memory"));
    EXPECT_EQ(toString(NudgeKind::trash), QStringLiteral("trash"));
    // Matching is exact: a capital letter or a trailing space gives no kind.
    for (const char* other : {"Storage", "bogus", "", "trash "})
        EXPECT_EQ(nudgeKindFromString(QString::fromLatin1(other)), std::nullopt) << other;
}

TEST(NudgeLedger, AllowsByKindDailyLimitAndSpacing)
{
    const QDateTime t = localTime(2025, 6, 14, 12);
    // Builds the day keys with the same function and zone that are used for `allows`, so the count
    // is looked up under the day meant.
    const QString today = NudgeLedger::dayKey(t, eastZone);
    const QString yesterday = NudgeLedger::dayKey(t.addDays(-1), eastZone);
    // The ledger braces hold, in order, counts by day, last showing by key, wait multiplier by
    // key, and kinds turned off. Trash waits 259,200 s, which is three days; a multiplier of 2
    // makes it 518,400 s and 16 makes it 4,147,200 s, or 48 days. Reaching the wait exactly is
    // enough. The memory case one millisecond short would wrongly pass if the elapsed time were
    // rounded to whole seconds.
    const struct {
        const char* name;
        NudgeLedger ledger;
        Nudge nudge;
        QDateTime now;
        bool allowed;
    } cases[] = {
        {"an empty ledger allows", {}, trash(), t, true},
        {"a turned-off kind is refused though never shown", {{}, {}, {}, {NudgeKind::trash}}, trash(), t, false},
        {"another kind turned off does not matter", {{}, {}, {}, {NudgeKind::memory}}, trash(), t, true},
        {"one shown today still allows", {{{today, 1}}, {}, {}, {}}, trash(), t, true},
        {"two shown today refuse a never-shown key", {{{today, 2}}, {}, {}, {}}, trash(), t, false},
        {"many shown yesterday do not count today", {{{yesterday, 9}}, {}, {}, {}}, trash(), t, true},
        {"a second short of the spacing", {{}, {{"trash", t}}, {}, {}}, trash(), t.addSecs(259'199), false},
        {"exactly the spacing", {{}, {{"trash", t}}, {}, {}}, trash(), t.addSecs(259'200), true},
        {"one not-now doubles the spacing",
         {{}, {{"trash", t}}, {{"trash", 2}}, {}},
         trash(),
         t.addSecs(518'399),
         false},
        {"doubled spacing reached", {{}, {{"trash", t}}, {{"trash", 2}}, {}}, trash(), t.addSecs(518'400), true},
        {"sixteen times the spacing not yet",
         {{}, {{"trash", t}}, {{"trash", 16}}, {}},
         trash(),
         t.addSecs(4'147'199),
         false},
        {"sixteen times the spacing reached",
         {{}, {{"trash", t}}, {{"trash", 16}}, {}},
         trash(),
         t.addSecs(4'147'200),
         true},
        {"memory is spaced six hours", {{}, {{"memory.A", t}}, {}, {}}, memoryOf("A"), t.addSecs(21'600), true},
        {"memory a moment too soon", {{}, {{"memory.A", t}}, {}, {}}, memoryOf("A"), t.addMSecs(21'599'999), false},
        {"storage is spaced a day", {{}, {{"storage.low", t}}, {}, {}}, storageLow(), t.addSecs(86'399), false},
        {"another key's showing does not space this one",
         {{}, {{"storage.low", t}}, {}, {}},
         storageDrop(),
         t.addSecs(1),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ledger is const here, so asking cannot count as a showing; only `recordShown` does
        // that.
        EXPECT_EQ(c.ledger.allows(c.nudge, c.now, eastZone), c.allowed);
    }
}

// Two storage keys and two applications are spaced apart from one another, while the daily limit
// counts every showing, and the limit lifts at local midnight.
TEST(NudgeLedger, SpacingIsPerKeyWhileTheDailyLimitCountsAll)
{
    NudgeLedger ledger;
    const QDateTime morning = localTime(2025, 6, 14, 9);

    // Asserted rather than expected, because the counts further down make sense only if this
    // showing was permitted.
    ASSERT_TRUE(ledger.allows(storageLow(), morning, eastZone));
    ledger.recordShown(storageLow(), morning, eastZone);
    // One showing is still left today, so this refusal comes from the key's own one-day spacing.
    // The other storage key passes at the same moment and uses up the limit of two.
    EXPECT_FALSE(ledger.allows(storageLow(), morning.addSecs(60), eastZone));
    ASSERT_TRUE(ledger.allows(storageDrop(), morning.addSecs(60), eastZone));
    ledger.recordShown(storageDrop(), morning.addSecs(60), eastZone);

    // Neither key below has ever been shown, so only the daily limit can refuse them. In UTC both
    // morning showings fall on 13 June and this moment on 14 June, so counting by UTC day would
    // wrongly let them through.
    const QDateTime lastSecond = localTime(2025, 6, 14, 23, 59, 59);
    EXPECT_FALSE(ledger.allows(memoryOf("/Applications/A.app"), lastSecond, eastZone));
    EXPECT_FALSE(ledger.allows(trash(), lastSecond, eastZone));

    // The first instant of the new local day already starts a fresh count, although it is still 14
    // June in UTC.
    const QDateTime midnight = localTime(2025, 6, 15, 0);
    ASSERT_TRUE(ledger.allows(memoryOf("/Applications/A.app"), midnight, eastZone));
    ledger.recordShown(memoryOf("/Applications/A.app"), midnight, eastZone);
    EXPECT_FALSE(ledger.allows(memoryOf("/Applications/A.app"), midnight.addSecs(60), eastZone));
    ASSERT_TRUE(ledger.allows(memoryOf("/Applications/B.app"), midnight.addSecs(60), eastZone));
    ledger.recordShown(memoryOf("/Applications/B.app"), midnight.addSecs(60), eastZone);
    // Trash has no earlier showing to wait for; the two memory nudges since midnight have filled
    // the new day.
    EXPECT_FALSE(ledger.allows(trash(), midnight.addSecs(120), eastZone));

    EXPECT_EQ(ledger.shownByDay, (QMap<QString, qint64>{{"2025-06-14", 2}, {"2025-06-15", 2}}));
    EXPECT_EQ(ledger.lastShown.size(), 4);
}

TEST(NudgeLedger, NotNowDoublesUpToSixteen)
{
    NudgeLedger ledger;
    // A key with no entry counts as 1, so the first call stores 2. The fifth call finds 16 and
    // leaves it there.
    const QList<qint64> expected{2, 4, 8, 16, 16};
    for (const qint64 value : expected) {
        ledger.notNow(trash());
        EXPECT_EQ(ledger.backoff.value("trash"), value);
    }
    // Declining one nudge touches neither another key's multiplier nor the time of the last
    // showing.
    EXPECT_FALSE(ledger.backoff.contains("storage.low"));
    EXPECT_TRUE(ledger.lastShown.isEmpty());

    // The cap applies to the doubled value: 7 gives 14, while 9 would give 18 and becomes 16. A
    // stored zero stays zero, unlike a missing entry, which becomes 2. Both ends of the integer
    // range must come through without overflow: the largest value lands on the cap and the
    // smallest stays put.
    const struct {
        qint64 stored;
        qint64 expected;
    } cases[] = {
        {7, 14},
        {8, 16},
        {9, 16},
        {largestCount, 16},
        {0, 0},
        {-3, -6},
        {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        NudgeLedger stored{{}, {}, {{"trash", c.stored}}, {}};
        stored.notNow(trash());
        EXPECT_EQ(stored.backoff.value("trash"), c.expected);
    }
}

TEST(NudgeLedger, RecordingKeepsAWeekOfDaysAndLeavesTheRest)
{
    // Recorded on 14 June, this ledger has days on both sides of the cut-off: 7 June, seven days
    // back, is kept, and 6 June is dropped. Today's count is already at its maximum.
    NudgeLedger ledger{
        {{"2025-06-05", 1}, {"2025-06-06", 2}, {"2025-06-07", 1}, {"2025-06-10", 2}, {"2025-06-14", largestCount}},
        {{"old.key", localTime(2024, 1, 1, 8)}},
        {{"old.key", 8}},
        {NudgeKind::memory}};
    const QDateTime now = localTime(2025, 6, 14, 18);
    ledger.recordShown(trash(), now, eastZone);

    EXPECT_EQ(ledger.shownByDay,
              (QMap<QString, qint64>{{"2025-06-07", 1}, {"2025-06-10", 2}, {"2025-06-14", largestCount}}));
    EXPECT_EQ(ledger.lastShown.value("trash"), now);
    // Pruning applies to the day counts alone. A showing from the year before and its multiplier
    // stay, since longer waits still depend on them.
    EXPECT_EQ(ledger.lastShown.value("old.key"), localTime(2024, 1, 1, 8));
    EXPECT_EQ(ledger.backoff, (QMap<QString, qint64>{{"old.key", 8}}));
    EXPECT_EQ(ledger.disabled, QSet<NudgeKind>{NudgeKind::memory});

    // A second recording on the same day, under another key, must also leave the full count
    // unchanged.
    ledger.recordShown(storageLow(), now.addSecs(1), eastZone);
    EXPECT_EQ(ledger.shownByDay.value("2025-06-14"), largestCount);
}

TEST(NudgeLedger, DayKeyIsTheDayInTheGivenZone)
{
    // One second either side of this instant changes the local day, while in UTC both sides belong
    // to 14 June.
    const QDateTime midnight = localTime(2025, 6, 15, 0);
    // Years are padded to four digits, which keeps text order equal to date order in the sorted
    // map. An invalid date still yields a key, made of zeros, instead of an empty string or a
    // failure.
    const struct {
        const char* name;
        QDateTime date;
        QTimeZone zone;
        const char* expected;
    } cases[] = {
        {"plain date", QDateTime(QDate(2025, 3, 5), QTime(12, 0), Qt::UTC), QTimeZone::utc(), "2025-03-05"},
        {"a second before local midnight", midnight.addSecs(-1), eastZone, "2025-06-14"},
        {"a second after local midnight", midnight.addSecs(1), eastZone, "2025-06-15"},
        {"the same instant in UTC", midnight.addSecs(1), QTimeZone::utc(), "2025-06-14"},
        {"a short year is padded", QDateTime(QDate(987, 1, 2), QTime(12, 0), Qt::UTC), QTimeZone::utc(), "0987-01-02"},
        {"no date has no components", QDateTime(), eastZone, "0000-00-00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NudgeLedger::dayKey(c.date, c.zone), QString::fromLatin1(c.expected));
    }
}

TEST(NudgeLedger, JsonReadsOnlyAWholeLedger)
{
    // One bad part rejects the whole text: a missing member, a member of the wrong type, a
    // fractional count, an unknown kind next to a known one, an array at the top, or a missing
    // closing brace. Nothing is salvaged from the parts that would parse.
    const char* unreadable[] = {
        R"({"shownByDay":{},"lastShown":{},"backoff":{},"disabled":["storage","bogus"]})",
        R"({"shownByDay":{},"lastShown":{},"backoff":{"trash":"2"},"disabled":[]})",
        R"({"shownByDay":{},"lastShown":{},"backoff":{}})",
        R"({"lastShown":{},"backoff":{},"disabled":[]})",
        R"({"shownByDay":{},"backoff":{},"disabled":[]})",
        R"({"shownByDay":{},"lastShown":{},"disabled":[]})",
        R"({"shownByDay":{"2025-06-14":1.5},"lastShown":{},"backoff":{},"disabled":[]})",
        R"({"shownByDay":[],"lastShown":{},"backoff":{},"disabled":[]})",
        R"({"shownByDay":{},"lastShown":{"trash":"yesterday"},"backoff":{},"disabled":[]})",
        R"({"shownByDay":{},"lastShown":{},"backoff":{},"disabled":"storage"})",
        R"({"shownByDay":{},"lastShown":{},"backoff":{},"disabled":[1]})",
        R"({"shownByDay":{},"lastShown":{},"backoff":{},"disabled":null})",
        R"([{"shownByDay":{},"lastShown":{},"backoff":{},"disabled":[]}])",
        R"({"shownByDay":{},"lastShown":{},"backoff":{},"disabled":[])",
        "",
    };
    for (const char* json : unreadable) {
        SCOPED_TRACE(json);
        EXPECT_EQ(NudgeLedger::fromJson(QByteArray(json)), std::nullopt);

        // A new directory for each text keeps an earlier iteration's stored value from influencing
        // this one.
        test::TemporaryDirectory dir;
        UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
        defaults.setValue(nudgeLedgerKey(), QByteArray(json));
        // Parsing reports failure as no value, while loading turns the same failure into an empty
        // ledger, so its callers have no error to handle.
        EXPECT_EQ(loadNudgeLedger(defaults), NudgeLedger{});
    }

    // Member order means nothing, and members the ledger does not know are passed over.
    const auto read = NudgeLedger::fromJson(R"({"disabled":["trash","trash"],"future":7,"backoff":{"trash":4},
        "lastShown":{"trash":60.5},"shownByDay":{"2001-01-01":1}})");
    ASSERT_TRUE(read.has_value());
    // Times are stored as seconds since the start of 2001 in UTC, so 60.5 reads as 00:01:00.500.
    // The repeated kind collapses into one set entry.
    const NudgeLedger expected{{{"2001-01-01", 1}},
                               {{"trash", QDateTime(QDate(2001, 1, 1), QTime(0, 1, 0, 500), Qt::UTC)}},
                               {{"trash", 4}},
                               {NudgeKind::trash}};
    EXPECT_EQ(*read, expected);
}

TEST(NudgeLedger, WrittenLedgerReadsBackEqual)
{
    // The values are chosen to be hard to carry. The largest count cannot be held exactly in a
    // double, so it has to travel as an integer; the 1999 time lies before the 2001 epoch and
    // becomes negative; and 250 ms needs a fraction.
    const NudgeLedger ledger{{{"2025-06-13", 1}, {"2025-06-14", largestCount}},
                             {{"storage.low", QDateTime(QDate(2025, 6, 14), QTime(9, 30, 15, 250), eastZone)},
                              {"memory./Applications/Mail.app", QDateTime(QDate(1999, 12, 31), QTime(23, 0), Qt::UTC)}},
                             {{"storage.low", 16}, {"trash", 2}},
                             {NudgeKind::storage, NudgeKind::trash}};
    const auto json = ledger.toJson();
    ASSERT_TRUE(json.has_value());
    // Date-times compare by instant, so the entry made in `eastZone` matches although the stored
    // number carries no zone.
    EXPECT_EQ(NudgeLedger::fromJson(*json), ledger);

    // Fixes the exact bytes: compact, members in alphabetical order, and a whole number of seconds
    // written without a decimal point.
    EXPECT_EQ(NudgeLedger{}.toJson(), QByteArray(R"({"backoff":{},"disabled":[],"lastShown":{},"shownByDay":{}})"));
    const NudgeLedger oneMinuteIn{{}, {{"trash", QDateTime(QDate(2001, 1, 1), QTime(0, 1), Qt::UTC)}}, {}, {}};
    EXPECT_EQ(oneMinuteIn.toJson(),
              QByteArray(R"({"backoff":{},"disabled":[],"lastShown":{"trash":60},"shownByDay":{}})"));
}

TEST(NudgeLedger, StoreAndLoadThroughTheDefaults)
{
    // Declared before the defaults object so that it is destroyed after it, and the directory
    // outlives the object using its file.
    test::TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    EXPECT_EQ(loadNudgeLedger(defaults), NudgeLedger{});

    NudgeLedger ledger;
    ledger.recordShown(trash(), localTime(2025, 6, 14, 9), eastZone);
    ledger.notNow(trash());
    storeNudgeLedger(ledger, defaults);
    // Loads through a second object opened on the same path, so the ledger must be visible beyond
    // the object that stored it.
    EXPECT_EQ(loadNudgeLedger(UserDefaults(defaults.filePath())), ledger);

    // A time that cannot be written leaves the stored ledger as it was.
    NudgeLedger broken = ledger;
    // One invalid time among good entries is enough to make the whole ledger unwritable.
    broken.lastShown.insert(QStringLiteral("storage.low"), QDateTime());
    EXPECT_EQ(broken.toJson(), std::nullopt);
    storeNudgeLedger(broken, defaults);
    EXPECT_EQ(loadNudgeLedger(defaults), ledger);

    // The value now has the wrong type, a string where bytes are expected, and loading treats it
    // like unreadable bytes.
    defaults.setValue(nudgeLedgerKey(), QStringLiteral("not data"));
    EXPECT_EQ(loadNudgeLedger(defaults), NudgeLedger{});
}

} // namespace
} // namespace corvane
