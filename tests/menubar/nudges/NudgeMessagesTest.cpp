/*
 * Checks the functions that turn measurements into an optional nudge: disk samples, load samples,
 * or the size of the Trash. Samples are dated relative to `fixedNow`, which is also passed as the
 * current time, so window edges can be hit to the second. For storage and memory, tables compare
 * just the resulting key to settle when a nudge appears, and separate tests compare a complete
 * nudge to settle its texts and action. The closing test covers equality of actions, which
 * comparing complete nudges relies on.
 */
#include "menubar/nudges/NudgeMessages.h"

#include "support/TestConstants.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

using test::fixedNow;
using test::GB;

// A negative first argument dates the sample after `fixedNow`, which one case below uses.
StorageSample storageAt(qint64 secondsBeforeNow, qint64 freeBytes, qint64 totalBytes)
{
    return StorageSample{fixedNow.addSecs(-secondsBeforeNow), freeBytes, totalBytes};
}

// Reduces a nudge to its key and keeps "no nudge" as an empty optional, so the tables do not fail
// when only wording changes.
std::optional<QString> keyOf(const std::optional<Nudge>& nudge)
{
    return nudge ? std::optional<QString>(nudge->key) : std::nullopt;
}

// A disk is low when free space is under 15 GB or under a tenth of the total, and this must have
// lasted 300 s. Of 1 TB, 99,999,999,999 bytes is low and 100 GB is not. With a total of zero only
// the 15 GB limit remains. Samples count up to and including an age of 86,400 s.
TEST(StorageNudge, WhenTheDiskIsLowOrDroppingFast)
{
    constexpr qint64 TB = 1000 * GB;
    const std::optional<QString> low = QStringLiteral("storage.low");
    const std::optional<QString> drop = QStringLiteral("storage.drop");
    const std::optional<QString> none;
    // A drop compares the largest free value of the last day with the latest one. It needs a loss
    // of at least 10 GB, less than 30 % left, and a known total. With 31, 45 and then 30 GB free
    // of 200 GB, the loss is 45 - 30 = 15 GB and 15 % is left, so it counts; measured from the
    // first sample it would be just 1 GB. Going from 80 to 60 GB leaves exactly 30 % and does not.
    const struct {
        const char* name;
        QList<StorageSample> samples;
        std::optional<QString> key;
    } cases[] = {
        {"no samples", {}, none},
        {"a single very low sample", {storageAt(0, 1, TB)}, none},
        {"low for exactly 300 s", {storageAt(300, 5 * GB, TB), storageAt(0, 5 * GB, TB)}, low},
        {"low for 299 s", {storageAt(299, 5 * GB, TB), storageAt(0, 5 * GB, TB)}, none},
        {"low long ago but not now", {storageAt(900, 5 * GB, TB), storageAt(0, 100 * GB, TB)}, none},
        {"an unknown total is low below 15 GB", {storageAt(400, 1, 0), storageAt(0, 14'999'999'999, 0)}, low},
        {"exactly 15 GB and a tenth free is not low",
         {storageAt(400, 15 * GB, 150 * GB), storageAt(0, 15 * GB, 150 * GB)},
         none},
        {"under a tenth free is low however much that is",
         {storageAt(400, 90 * GB, TB), storageAt(0, 99'999'999'999, TB)},
         low},
        {"a low sample exactly a day old counts", {storageAt(86'400, 5 * GB, TB), storageAt(0, 5 * GB, TB)}, low},
        {"a low sample older than a day is ignored", {storageAt(86'401, 5 * GB, TB), storageAt(0, 5 * GB, TB)}, none},
        {"samples in any order",
         {storageAt(0, 5 * GB, TB), storageAt(400, 90 * GB, TB), storageAt(350, 8 * GB, TB)},
         low},
        {"a sample dated after now counts", {storageAt(-100, 5 * GB, TB), storageAt(300, 5 * GB, TB)}, low},
        {"a drop of exactly 10 GB", {storageAt(3600, 40 * GB, 200 * GB), storageAt(0, 30 * GB, 200 * GB)}, drop},
        {"a drop just under 10 GB", {storageAt(3600, 39'999'999'999, 200 * GB), storageAt(0, 30 * GB, 200 * GB)}, none},
        {"the largest free value counts, not the first",
         {storageAt(7200, 31 * GB, 200 * GB), storageAt(3600, 45 * GB, 200 * GB), storageAt(0, 30 * GB, 200 * GB)},
         drop},
        {"exactly 30 % left is no drop", {storageAt(3600, 80 * GB, 200 * GB), storageAt(0, 60 * GB, 200 * GB)}, none},
        {"more free space older than a day is ignored",
         {storageAt(86'401, 400 * GB, 500 * GB), storageAt(0, 100 * GB, 500 * GB)},
         none},
        {"more free space exactly a day old counts",
         {storageAt(86'400, 400 * GB, 500 * GB), storageAt(0, 100 * GB, 500 * GB)},
         drop},
        {"low for too short a time may still be dropping",
         {storageAt(100, 30 * GB, TB), storageAt(0, 14 * GB, TB)},
         drop},
        {"an unknown total never drops", {storageAt(100, 40 * GB, 0), storageAt(0, 14 * GB, 0)}, none},
        {"a damaged negative total is no capacity", {storageAt(400, 20 * GB, -1), storageAt(0, 20 * GB, -1)}, none},
        {"a damaged negative total never drops", {storageAt(3600, 40 * GB, -1), storageAt(0, 20 * GB, -1)}, none},
        {"an unknown total, low for 400 s, is low and never a drop",
         {storageAt(400, 40 * GB, 0), storageAt(399, 14 * GB, 0), storageAt(0, 14'999'999'999, 0)},
         low},
        {"a damaged sample cannot make the drop wrap",
         {storageAt(3600, std::numeric_limits<qint64>::max(), TB), storageAt(0, -5, TB)},
         drop},
    };
    // Where both conditions hold, low wins: the unordered samples fall from 90 to 5 GB and still
    // give the low key. In the last case, subtracting -5 from the largest integer would overflow,
    // and a wrapped negative loss would hide the drop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyOf(storageNudge(c.samples, std::nullopt, fixedNow)), c.key);
    }
}

TEST(StorageNudge, TextsNameTheLatestFreeSpaceAndTheSmartScanFind)
{
    // The newest sample comes first, and the last element holds 14.5 GB. The expected "14 GB"
    // therefore appears only if the latest sample is picked by date and not by position. All three
    // are under a tenth of the total, so the disk has been low for 600 s.
    const QList<StorageSample> lowForLong{storageAt(0, 14 * GB, 1000 * GB), storageAt(600, 16 * GB, 1000 * GB),
                                          storageAt(500, 14'500'000'000, 1000 * GB)};
    // A Smart Scan result is mentioned from 500 MB upwards. One byte less gives the same text as
    // having no result at all. The emphasis strings repeat pieces of the message exactly, so the
    // two must change together.
    const struct {
        const char* name;
        std::optional<qint64> smartScanBytes;
        QString message;
        QStringList emphasis;
    } cases[] = {
        {"no recent Smart Scan",
         std::nullopt,
         QStringLiteral("Only 14 GB left. Smart Scan finds what you can clear."),
         {QStringLiteral("14 GB")}},
        {"a small find",
         499'999'999,
         QStringLiteral("Only 14 GB left. Smart Scan finds what you can clear."),
         {QStringLiteral("14 GB")}},
        {"a find of exactly 500 MB",
         500'000'000,
         QStringLiteral("Only 14 GB left. Smart Scan found about 500 MB you can clear."),
         {QStringLiteral("14 GB"), QStringLiteral("500 MB")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Nudge expected{NudgeKind::storage,
                             QStringLiteral("storage.low"),
                             QStringLiteral("Your disk is almost full"),
                             c.message,
                             c.emphasis,
                             QStringLiteral("Run Smart Scan"),
                             NudgeRunSmartScanAction{},
                             std::nullopt};
        EXPECT_EQ(storageNudge(lowForLong, c.smartScanBytes, fixedNow), expected);
    }

    // The loss is 30.5 - 14 = 16.5 GB. Both samples are low, but they span just 200 s, too short
    // for the low nudge, so the drop is reported.
    const Nudge dropping{NudgeKind::storage,
                         QStringLiteral("storage.drop"),
                         QStringLiteral("Free space is dropping fast"),
                         QStringLiteral("You’ve lost 16.5 GB of free space today. 14 GB is left."),
                         {QStringLiteral("16.5 GB"), QStringLiteral("14 GB")},
                         QStringLiteral("See where it went"),
                         NudgeOpenAction{AppRoute::vevirOduz},
                         std::nullopt};
    // The 9 GB find passed in is far above the 500 MB limit, yet the drop text leaves it out; only
    // the low nudge mentions it.
    EXPECT_EQ(
        storageNudge({storageAt(200, 30'500'000'000, 1000 * GB), storageAt(0, 14 * GB, 1000 * GB)}, 9 * GB, fixedNow),
        dropping);
}

// The path is built from the name, and the memory nudge's key is built from that path. An empty
// `pid` stands for an application that cannot be asked to quit.
ProcessUsage appUsing(qint64 memoryBytes, std::optional<qint64> pid, const QString& name = QStringLiteral("Mail"))
{
    return ProcessUsage{
        QStringLiteral("/Applications/") + name + QStringLiteral(".app"), name, std::nullopt, 12.5, memoryBytes, pid};
}

// Without the optional arguments a sample carries pressure alone, which is enough for the earlier
// samples of a series because the application is taken from the latest.
LoadSample loadAt(qint64 secondsBeforeNow, MemoryPressureLevel pressure, std::optional<ProcessUsage> app = std::nullopt,
                  std::optional<QString> frontmost = std::nullopt)
{
    return LoadSample{fixedNow.addSecs(-secondsBeforeNow), pressure, std::move(app), std::move(frontmost)};
}

TEST(MemoryNudge, WhenPressureHoldsAndOneQuittableAppIsHeavy)
{
    using enum MemoryPressureLevel;
    // At 2 GB this is clearly above the 1.5 GB limit, so the cases using it turn on timing,
    // pressure or the application in front.
    const ProcessUsage mail = appUsing(2 * GB, 4242);
    const std::optional<QString> mailKey = QStringLiteral("memory./Applications/Mail.app");
    const std::optional<QString> none;
    // Samples up to 165 s old count, must cover at least 110 s, and may not include a normal one.
    // A sample at 166 s is dropped, which leaves 100 s and no nudge; a normal sample at 200 s is
    // dropped too and so does no harm. The application must be in the latest sample, use at least
    // 1,500,000,000 bytes, have a `pid`, and not be in front.
    const struct {
        const char* name;
        QList<LoadSample> samples;
        std::optional<QString> key;
    } cases[] = {
        {"no samples", {}, none},
        {"120 s of critical pressure",
         {loadAt(125, critical), loadAt(65, critical), loadAt(5, critical, mail)},
         mailKey},
        {"warning is raised pressure too", {loadAt(110, warning), loadAt(0, warning, mail)}, mailKey},
        {"only 100 s of pressure", {loadAt(100, critical), loadAt(0, critical, mail)}, none},
        {"exactly 110 s", {loadAt(110, critical), loadAt(0, critical, mail)}, mailKey},
        {"one normal sample", {loadAt(120, critical), loadAt(60, normal), loadAt(0, critical, mail)}, none},
        {"a normal sample older than the window is forgotten",
         {loadAt(200, normal), loadAt(165, critical), loadAt(0, critical, mail)},
         mailKey},
        {"a sample older than 165 s does not lengthen the span",
         {loadAt(166, critical), loadAt(100, critical), loadAt(0, critical, mail)},
         none},
        {"no heavy app in the latest sample", {loadAt(120, critical, mail), loadAt(0, critical)}, none},
        {"the app cannot be asked to quit", {loadAt(120, critical), loadAt(5, critical, appUsing(2 * GB, {}))}, none},
        {"exactly 1.5 GB", {loadAt(120, critical), loadAt(0, critical, appUsing(1'500'000'000, 7))}, mailKey},
        {"just under 1.5 GB", {loadAt(120, critical), loadAt(0, critical, appUsing(1'499'999'999, 7))}, none},
        {"the app is in front",
         {loadAt(120, critical), loadAt(0, critical, mail, QStringLiteral("/Applications/Mail.app"))},
         none},
        {"another app is in front",
         {loadAt(120, critical), loadAt(0, critical, mail, QStringLiteral("/Applications/Notes.app"))},
         mailKey},
        {"each app has its own key",
         {loadAt(120, critical), loadAt(0, critical, appUsing(2 * GB, 9, QStringLiteral("Notes")))},
         QStringLiteral("memory./Applications/Notes.app")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The key contains the application's path, so expecting it also checks which application
        // was chosen.
        EXPECT_EQ(keyOf(memoryNudge(c.samples, fixedNow)), c.key);
    }
}

TEST(MemoryNudge, OffersToQuitTheAppWithItsMemoryInMemoryUnits)
{
    // Memory is displayed in binary units: 2,000,000,000 / 1,073,741,824 is about 1.86. The limit
    // for showing the nudge is a decimal 1.5 GB, and disk sizes in the storage texts are decimal
    // as well.
    const QList<LoadSample> samples{loadAt(125, MemoryPressureLevel::critical),
                                    loadAt(5, MemoryPressureLevel::critical, appUsing(2'000'000'000, 4242))};
    // The process id and name go from the sample into the quit action. The last field repeats the
    // application's path, which storage and Trash nudges leave empty.
    const Nudge expected{NudgeKind::memory,
                         QStringLiteral("memory./Applications/Mail.app"),
                         QStringLiteral("Mail is using 1.86 GB of memory"),
                         QStringLiteral("Memory is tight right now. Quitting Mail frees most of it."),
                         {},
                         QStringLiteral("Quit Mail"),
                         NudgeQuitAction{4242, QStringLiteral("Mail")},
                         QStringLiteral("/Applications/Mail.app")};
    EXPECT_EQ(memoryNudge(samples, fixedNow), expected);
}

TEST(TrashNudge, FromFiveGigabytes)
{
    // The limit is inclusive: one byte under 5 GB gives nothing, while exactly 5 GB gives the
    // nudge below.
    EXPECT_EQ(trashNudge(4'999'999'999), std::nullopt);
    EXPECT_EQ(trashNudge(0), std::nullopt);
    // The size depends on a single number, with no history or time, so the key is constant and
    // repeated showings have to be held back elsewhere.
    const Nudge expected{NudgeKind::trash,
                         QStringLiteral("trash"),
                         QStringLiteral("Your Trash holds 5 GB"),
                         QStringLiteral("Emptying it frees the space for good. Review it in System Junk."),
                         {QStringLiteral("5 GB")},
                         QStringLiteral("Review"),
                         NudgeOpenAction{AppRoute::junkCleanup},
                         std::nullopt};
    EXPECT_EQ(trashNudge(5 * GB), expected);
}

TEST(NudgeAction, EqualOnlyForTheSameCaseAndPayload)
{
    // Comparing complete nudges can reveal a wrong process id or route only if actions compare
    // their contents. The first pair is built separately, so equality rests on values and not on
    // identity.
    EXPECT_EQ(NudgeAction(NudgeQuitAction{7, QStringLiteral("Mail")}),
              NudgeAction(NudgeQuitAction{7, QStringLiteral("Mail")}));
    EXPECT_NE(NudgeAction(NudgeQuitAction{7, QStringLiteral("Mail")}),
              NudgeAction(NudgeQuitAction{8, QStringLiteral("Mail")}));
    // Same process id but another name: both fields count.
    EXPECT_NE(NudgeAction(NudgeQuitAction{7, QStringLiteral("Mail")}),
              NudgeAction(NudgeQuitAction{7, QStringLiteral("Notes")}));
    EXPECT_NE(NudgeAction(NudgeOpenAction{AppRoute::junkCleanup}), NudgeAction(NudgeOpenAction{AppRoute::vevirOduz}));
    // Opening the Smart Scan screen and running a scan are different actions, even though both
    // concern the same feature.
    EXPECT_NE(NudgeAction(NudgeOpenAction{AppRoute::smartScan}), NudgeAction(NudgeRunSmartScanAction{}));
}

} // namespace
} // namespace corvane
