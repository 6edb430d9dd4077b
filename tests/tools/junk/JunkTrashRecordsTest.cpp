// Emptying the desktop Trash: the month's cleared total and the Trash's records of its entries.

#include "JunkCleanFixture.h"

#include "platform/foundation/PathText.h"
#include "platform/fs/FreedesktopTrash.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/ResolvedItemHandle.h"
#include "platform/fs/SafeRemovalError.h"
#include "tools/junk/JunkCleanupReceipt.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTime>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace corvane {
namespace {

using D = JunkCleanupOutcomeDisposition;
using test::JunkCleanFixture;

// Mid-month, so the month is the same in every time zone.
const QDateTime now(QDate(2025, 3, 15), QTime(12, 0), Qt::UTC);

// Plants Trash entries in a temporary home in two ways, by a real removal and by hand, then reads
// them back as scan items. The tests clean those items through the service and compare the receipt
// with what is left under `files/` and `info/`.
class JunkTrashRecordsTest : public ::testing::Test {
public:
    JunkTrashRecordsTest()
    {
        // Pins the month against which the removal dates are judged, so the cases do not depend on
        // the day the tests run.
        fixture.configuration.currentDate = [] { return now; };
    }

    QString trash() const { return fixture.home.homePath() + QStringLiteral("/.local/share/Trash"); }
    // The record is named after the whole entry name, so `old.iso` has `info/old.iso.trashinfo`.
    // Entry names within one test must therefore differ.
    QString record(const QString& name) const { return trash() + QStringLiteral("/info/") + name + ".trashinfo"; }

    // Moves a file into the Trash as this app's removals do, on `date`.
    void movedByARemoval(const QString& name, const QDateTime& date)
    {
        const QString folder = fixture.home.homePath() + QStringLiteral("/Downloads");
        const QString path = fixture.oldFile(folder + QLatin1Char('/') + name, 80'000);
        ItemAttributes attributes;
        // A failing ASSERT leaves only this helper, not the calling test. The test then stops at
        // entry(), which throws if the entry never reached the Trash.
        ASSERT_EQ(readItemAttributes(pathBytes(path).constData(), &attributes), 0);
        SafeRemovalError error;
        // The handle is opened for the identity just read, so it stands for this very file and not
        // merely for its path.
        const std::optional<ResolvedItemHandle> handle = ResolvedItemHandle::open(
            pathBytes(folder).toStdString(), {pathBytes(name).toStdString()}, attributes.identity, &error);
        ASSERT_TRUE(handle);
        // Only the clock is replaced. The move itself uses the real system calls, so both the
        // entry and its record end up on disk.
        FreedesktopTrash::Calls calls = FreedesktopTrash::systemCalls();
        calls.now = [date] { return static_cast<std::time_t>(date.toSecsSinceEpoch()); };
        ASSERT_EQ(FreedesktopTrash(pathBytes(trash()).toStdString(), calls).moveToTrash(*handle, nullptr, nullptr),
                  std::nullopt);
    }

    // Trashed by the user in a file manager: its record carries no line of ours.
    void trashedByHand(const QString& name)
    {
        fixture.oldFile(trash() + QStringLiteral("/files/") + name, 80'000);
        // The deletion date lies in the same month as `now`, so a date alone must not make an
        // entry count as moved by this app.
        fixture.home.addFile(record(name),
                             "[Trash Info]\nPath=/home/user/" + name.toUtf8() + "\nDeletionDate=2025-03-14T10:00:00\n");
    }

    // The Trash entry as the scan reports it.
    JunkCleanupItem entry(const QString& name)
    {
        QSet<QString> seen;
        qint64 inspected = 0;
        for (const JunkCleanupItem& item :
             fixture.service().trashItems(trash() + QStringLiteral("/files"), seen, inspected)) {
            if (item.displayName == name)
                return item;
        }
        // Throws because gtest's fatal assertions cannot be used in a function that returns a
        // value.
        throw std::runtime_error("no Trash entry " + name.toStdString());
    }

    JunkCleanFixture fixture;
};

// All five entries go through one clean. Each is deleted, but only the first may report its bytes
// as already counted.
TEST_F(JunkTrashRecordsTest, LeavesOutOfTheMonthsTotalOnlyWhatThisAppMovedToTheTrashThisMonth)
{
    struct Case {
        const char* name;
        QString entry;
        std::function<void(JunkTrashRecordsTest&, const QString&)> plant;
        bool alreadyCounted;
    };
    // The date is captured by value because the returned function runs after movedOn() has ended.
    const auto movedOn = [](QDateTime date) {
        return [date](JunkTrashRecordsTest& test, const QString& name) { test.movedByARemoval(name, date); };
    };
    // With `now` at 15 March 2025 the moves fall on 12 March 2025, 15 February 2025 and 15 March
    // 2024. The last has the right month number but the wrong year, so comparing months alone
    // would fail here.
    const Case cases[] = {
        {"moved this month", QStringLiteral("café-big.iso"), movedOn(now.addDays(-3)), true},
        {"moved last month", QStringLiteral("old.iso"), movedOn(now.addMonths(-1)), false},
        {"moved in this month a year ago", QStringLiteral("older.iso"), movedOn(now.addYears(-1)), false},
        {"trashed by hand", QStringLiteral("hand.iso"),
         [](JunkTrashRecordsTest& test, const QString& name) { test.trashedByHand(name); }, false},
        {"without a record", QStringLiteral("bare.iso"),
         [](JunkTrashRecordsTest& test, const QString& name) {
             test.fixture.oldFile(test.trash() + QStringLiteral("/files/") + name, 80'000);
         },
         false},
    };
    // Filled in the order of `cases`, which lets the checks below use one index for case, item and
    // outcome.
    QList<JunkCleanupItem> items;
    for (const Case& c : cases) {
        c.plant(*this, c.entry);
        items.append(entry(c.entry));
    }

    const JunkCleanupReceipt receipt = fixture.service().clean(items, {});

    ASSERT_EQ(receipt.outcomes.size(), items.size());
    qint64 counted = 0;
    for (qsizetype index = 0; index < items.size(); ++index) {
        const JunkCleanupOutcome& outcome = receipt.outcomes.at(index);
        SCOPED_TRACE(cases[index].name);
        ASSERT_EQ(outcome.disposition, D::deleted);
        // Without this, an outcome of zero bytes would pass the next check whether or not it was
        // counted.
        EXPECT_GT(outcome.bytes, 0);
        EXPECT_EQ(outcome.alreadyCountedBytes, cases[index].alreadyCounted ? outcome.bytes : 0);
        if (cases[index].alreadyCounted)
            counted += outcome.bytes;
    }
    // The done page still tells all that was freed.
    EXPECT_EQ(receipt.alreadyCountedBytes(), counted);
    EXPECT_GT(receipt.deletedBytes(), counted);
    // Hidden files are listed too, so a leftover record of any name would show.
    EXPECT_EQ(QDir(trash() + QStringLiteral("/info")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

// Covers three fates of a record: removed with an entry that has vanished, kept for an entry that
// was skipped, and untouched for one that was not passed to the clean.
TEST_F(JunkTrashRecordsTest, AnEntryFoundGoneTakesItsRecordAndEveryEntryLeftKeepsItsOwn)
{
    movedByARemoval(QStringLiteral("file-00000.dat"), now);
    movedByARemoval(QStringLiteral("changed.dat"), now);
    movedByARemoval(QStringLiteral("unticked.dat"), now);
    trashedByHand(QStringLiteral("gone by hand.dat"));
    const JunkCleanupItem gone = entry(QStringLiteral("file-00000.dat"));
    const JunkCleanupItem goneByHand = entry(QStringLiteral("gone by hand.dat"));
    const JunkCleanupItem changed = entry(QStringLiteral("changed.dat"));
    // Deletes only the entry under `files/`, leaving its record behind without an entry.
    ASSERT_TRUE(QFile::remove(gone.url));
    ASSERT_TRUE(QFile::remove(goneByHand.url));
    // Rewritten after the scan, so the file no longer matches its item and must be skipped instead
    // of deleted.
    fixture.home.addFile(changed.url, QByteArray("another size"));

    const JunkCleanupReceipt receipt = fixture.service().clean({gone, goneByHand, changed}, {});

    ASSERT_EQ(receipt.outcomes.size(), 3);
    EXPECT_TRUE(receipt.outcomes.at(0).alreadyGone);
    EXPECT_TRUE(receipt.outcomes.at(1).alreadyGone);
    EXPECT_EQ(receipt.outcomes.at(2).disposition, D::skipped);
    EXPECT_FALSE(receipt.outcomes.at(2).alreadyGone);
    // `file-00000.dat` was moved by the app this month, yet this clean freed nothing for it, so
    // there is nothing to leave out of the total.
    EXPECT_EQ(receipt.alreadyCountedBytes(), 0);
    EXPECT_FALSE(JunkCleanFixture::exists(record(QStringLiteral("file-00000.dat"))));
    EXPECT_FALSE(JunkCleanFixture::exists(record(QStringLiteral("gone by hand.dat"))));
    EXPECT_TRUE(JunkCleanFixture::exists(record(QStringLiteral("changed.dat"))));
    EXPECT_TRUE(JunkCleanFixture::exists(record(QStringLiteral("unticked.dat"))));
    EXPECT_TRUE(JunkCleanFixture::exists(trash() + QStringLiteral("/files/unticked.dat")));
}

} // namespace
} // namespace corvane
