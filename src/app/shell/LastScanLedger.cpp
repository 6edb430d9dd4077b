/*
 * Ties each tag's stored date and figure to a record file, and lowers the figure when found paths
 * are removed. A settings change leads to record(), which writes a record for a new scan or
 * deletes that of a cleared tag; takeOff() strips removed paths from the records and hands the
 * lowered amount back to the settings. Settings and live tools are read on the GUI thread, while
 * file work runs on the pool.
 */
#include "app/shell/LastScanLedger.h"

#include "platform/concurrency/BackgroundThreadPriority.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/foundation/Logging.h"
#include "platform/foundation/OwnFiles.h"
#include "platform/foundation/UserDefaults.h"
#include "tools/lifecycle/LastScanFigure.h"
#include "tools/lifecycle/RemovedPaths.h"

#include <QDateTime>

#include <cstdlib>

namespace corvane {

namespace {

CORVANE_LOGGING_CATEGORY(lcLastScanLedger, "LastScanLedger")

// Far beyond any scan's record; a larger file is not one of ours.
constexpr qint64 largestRecord = 512LL * 1024 * 1024;

// The record belongs to the stored scan: its date, as the settings kept it.
bool sameScan(const QDateTime& recorded, const std::optional<QDateTime>& stored)
{
    // Less than a second either way is the same scan: 400 ms apart matches, 1000 ms does not.
    return stored && recorded.isValid() && std::llabs(recorded.msecsTo(*stored)) < 1000;
}

std::optional<LastScanRecord> readRecord(const QString& path)
{
    const OwnFileRead file = readOwnFile(path, largestRecord);
    if (file.outcome == OwnFileRead::Outcome::missing)
        return std::nullopt;
    std::optional<LastScanRecord> record;
    if (file.outcome == OwnFileRead::Outcome::read)
        record = LastScanRecord::decoded(file.contents);
    // A failed read and contents that do not decode both end here; a missing file has already
    // returned without a warning.
    if (!record) {
        qCWarning(lcLastScanLedger, "Dropped the unreadable record %s %s", qUtf8Printable(path),
                  qUtf8Printable(file.problem));
        removeOwnFile(path);
    }
    return record;
}

qsizetype entryCount(const LastScanRecord& record)
{
    qsizetype count = 0;
    for (const LastScanRecord::Group& group : record.groups)
        count += group.entries.size();
    return count;
}

void writeRecord(const QString& path, const LastScanRecord& record)
{
    if (const std::optional<QString> failure = writeOwnFile(path, record.encoded()))
        qCWarning(lcLastScanLedger, "%s", qUtf8Printable(*failure));
}

} // namespace

LastScanLedger::LastScanLedger(QString folder, UserDefaults* defaults, QList<Tag> tags, QObject* parent)
    : QObject(parent)
    , folder_(std::move(folder))
    , defaults_(defaults)
    , tags_(std::move(tags))
{
    // One thread runs the tasks in the order they were started, so takeOff() sees the record an
    // earlier record() wrote, and no two tasks rewrite a file at once.
    records_.setMaxThreadCount(1);
    if (folder_.isEmpty() || !defaults_)
        return;
    connect(defaults_, &UserDefaults::valueChanged, this, [this](const QString& key) {
        for (int tag = 0; tag < tags_.size(); ++tag) {
            if (key == tags_[tag].dateKey || key == tags_[tag].figureKey)
                record(tag);
        }
    });
}

LastScanLedger::~LastScanLedger()
{
    // Queued tasks use this object, so they have to finish before its members go.
    records_.waitForDone();
}

QString LastScanLedger::pathOf(const Tag& tag) const
{
    return folder_ + u'/' + tag.fileName;
}

void LastScanLedger::record(int index)
{
    const Tag& tag = tags_[index];
    const std::optional<QDateTime> scanned = defaults_->dateValue(tag.dateKey);
    const QString path = pathOf(tag);
    // A date without a figure counts as cleared too.
    if (!scanned || !defaults_->value(tag.figureKey).isValid()) {
        // A cleared tag has nothing left to lower.
        records_.start([path] {
            lowerCurrentThreadBelowGuiThread();
            removeOwnFile(path);
        });
        return;
    }
    // A stored figure without a new date is a lowering, which the record follows by itself.
    Found found = tag.found ? tag.found() : Found();
    // The tool holds nothing to describe, so the record on disk stays.
    if (!found)
        return;
    records_.start([path, scanned = *scanned, found = std::move(found)] {
        lowerCurrentThreadBelowGuiThread();
        // Storing a scan may signal once for the date and once for the figure; the later task then
        // finds the record already made. It also keeps a lowered figure from rebuilding the
        // record.
        if (const std::optional<LastScanRecord> kept = readRecord(path); kept && sameScan(kept->scannedAt, scanned))
            return;
        // The inner function runs here, off the GUI thread, on the copies tag.found() took.
        LastScanRecord made{scanned, found()};
        // A path no reader would take back (none, relative, with a NUL) names nothing to lower.
        for (LastScanRecord::Group& group : made.groups)
            group.entries.removeIf([](const LastScanRecord::Entry& entry) {
                return !entry.path.startsWith('/') || entry.path.contains('\0');
            });
        made.groups.removeIf([](const LastScanRecord::Group& group) { return group.entries.isEmpty(); });
        writeRecord(path, made);
    });
}

void LastScanLedger::takeOff(const RemovedPaths& removed)
{
    if (folder_.isEmpty() || !defaults_ || removed.isEmpty())
        return;
    for (const Tag& tag : std::as_const(tags_)) {
        // Asked now, on the GUI thread; the task keeps this answer even if the tool gains or loses
        // its result meanwhile.
        const bool held = tag.holdsResult && tag.holdsResult();
        if (held && tag.keptFigure) {
            if (const std::optional<qint64> left = tag.keptFigure())
                lowerLastScanFigure(defaults_, tag.dateKey, tag.figureKey, *left);
        }
        records_.start([this, path = pathOf(tag), removed, held, dateKey = tag.dateKey, figureKey = tag.figureKey] {
            lowerCurrentThreadBelowGuiThread();
            std::optional<LastScanRecord> record = readRecord(path);
            if (!record)
                return;
            const qsizetype entries = entryCount(*record);
            const qint64 lowered = record->takeOff(removed);
            // An entry may leave without lowering anything, such as one recorded with 0 bytes, so
            // the write is skipped only when both the entry count and the amount are unchanged.
            if (entryCount(*record) == entries && lowered <= 0)
                return;
            writeRecord(path, *record);
            // A held result has its figure lowered by the tool or through keptFigure above; doing
            // it here as well would count the removal twice.
            if (held || lowered <= 0)
                return;
            runOnGuiThread(this, [this, dateKey, figureKey, scanned = record->scannedAt, lowered] {
                // A scan stored since is not the one this record lowers.
                if (sameScan(scanned, defaults_->dateValue(dateKey)))
                    takeFromLastScanFigure(defaults_, dateKey, figureKey, lowered);
            });
        });
    }
}

void LastScanLedger::waitForRecords()
{
    records_.waitForDone();
}

} // namespace corvane
