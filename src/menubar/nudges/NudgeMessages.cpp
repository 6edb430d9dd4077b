/*
 * Turns observed samples into candidate nudges with their finished texts, one function for each
 * kind. The storage and memory functions first keep the samples inside a window that ends at now,
 * then judge the latest of those; the Trash function needs only a size. Nothing is remembered
 * between calls, so a condition that must last is proved from the samples' own times. A sample
 * stamped after now has a negative age and stays in the window.
 */
#include "menubar/nudges/NudgeMessages.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/SaturatingSum.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr qint64 storageWindowMs = 86'400'000;
constexpr qint64 lowLastingMs = 300'000;
constexpr qint64 lowFreeBytes = 15'000'000'000;
constexpr double lowFreeShare = 0.1;
constexpr qint64 dropBytes = 10'000'000'000;
constexpr double dropFreeShare = 0.3;
constexpr qint64 largeSmartScanBytes = 500'000'000;

// The window is wider than the span its samples must cover, 165 s against 110 s, so they need not
// reach back to the window's very start.
constexpr qint64 loadWindowMs = 165'000;
constexpr qint64 loadSpanMs = 110'000;
constexpr qint64 heavyAppBytes = 1'500'000'000;

constexpr qint64 largeTrashBytes = 5'000'000'000;

// Milliseconds from one time to a later one; never wraps, whatever a stored date holds.
qint64 nudgeMessageElapsedMs(const QDateTime& from, const QDateTime& to)
{
    return saturatingSubtract(to.toMSecsSinceEpoch(), from.toMSecsSinceEpoch());
}

// The share of the disk that is free; only asked of a sample with a total of at least 1 byte.
double storageFreeShare(const StorageSample& sample)
{
    return static_cast<double>(sample.freeBytes) / static_cast<double>(sample.totalBytes);
}

// Either test is enough, so a large disk tends to be low by share and a small one by bytes: 90 GB
// free of 1 TB is 9 %, while 14 GB free of 100 GB is 14 % yet under 15 GB. A total of 0 skips the
// share and with it the division.
bool isLowStorageSample(const StorageSample& sample)
{
    return (sample.totalBytes >= 1 && storageFreeShare(sample) < lowFreeShare) || sample.freeBytes < lowFreeBytes;
}

QString fileStyleBytes(qint64 bytes)
{
    return formatByteCount(bytes, {ByteCountStyle::file});
}

// The message starts empty and gets one of two endings. A scan result is quoted only from 500 MB
// up, and its text then joins the emphasis, so each emphasised text occurs in the message letter
// for letter.
Nudge diskAlmostFullNudge(const QString& freeText, std::optional<qint64> smartScanBytes)
{
    Nudge nudge{NudgeKind::storage,
                QStringLiteral("storage.low"),
                QStringLiteral("Your disk is almost full"),
                {},
                {freeText},
                QStringLiteral("Run Smart Scan"),
                NudgeRunSmartScanAction{},
                std::nullopt};
    if (smartScanBytes && *smartScanBytes >= largeSmartScanBytes) {
        const QString scanText = fileStyleBytes(*smartScanBytes);
        nudge.message = QStringLiteral("Only ") + freeText + QStringLiteral(" left. Smart Scan found about ") + scanText
            + QStringLiteral(" you can clear.");
        nudge.emphasis.append(scanText);
    } else {
        nudge.message =
            QStringLiteral("Only ") + freeText + QStringLiteral(" left. Smart Scan finds what you can clear.");
    }
    return nudge;
}

Nudge freeSpaceDroppingNudge(const QString& dropText, const QString& freeText)
{
    return Nudge{NudgeKind::storage,
                 QStringLiteral("storage.drop"),
                 QStringLiteral("Free space is dropping fast"),
                 QStringLiteral("You’ve lost ") + dropText + QStringLiteral(" of free space today. ") + freeText
                     + QStringLiteral(" is left."),
                 {dropText, freeText},
                 QStringLiteral("See where it went"),
                 NudgeOpenAction{AppRoute::vevirOduz},
                 std::nullopt};
}

} // namespace

std::optional<Nudge> storageNudge(const QList<StorageSample>& samples, std::optional<qint64> smartScanBytes,
                                  const QDateTime& now)
{
    QList<StorageSample> kept;
    for (const StorageSample& sample : samples) {
        if (nudgeMessageElapsedMs(sample.at, now) <= storageWindowMs)
            kept.append(sample);
    }
    if (kept.isEmpty())
        return std::nullopt;
    // A stable sort, so among samples with the same time the one that came last in the list counts
    // as the latest.
    std::stable_sort(kept.begin(), kept.end(), [](const StorageSample& a, const StorageSample& b) {
        return a.at.toMSecsSinceEpoch() < b.at.toMSecsSinceEpoch();
    });
    const StorageSample& latest = kept.constLast();
    const QString freeText = fileStyleBytes(latest.freeBytes);

    // A disk that is low now but was not yet low 300 s earlier falls through to the drop test, so
    // a sudden large loss can still be reported.
    if (isLowStorageSample(latest)) {
        // One low sample at least 300 s before the latest settles it: low at 10:00 and again at
        // 10:05 is enough.
        const bool lowLasted = std::any_of(kept.cbegin(), kept.cend(), [&latest](const StorageSample& sample) {
            return isLowStorageSample(sample) && nudgeMessageElapsedMs(sample.at, latest.at) >= lowLastingMs;
        });
        if (lowLasted)
            return diskAlmostFullNudge(freeText, smartScanBytes);
    }

    // The drop is measured from the window's peak, not its first sample: 120, 130, then 118 GB
    // free gives 12 GB, and on a 500 GB disk 118 GB is 23.6 %, so the nudge holds. The latest
    // sample takes part in the search, so the drop is never negative.
    const auto most = std::max_element(kept.cbegin(), kept.cend(), [](const StorageSample& a, const StorageSample& b) {
        return a.freeBytes < b.freeBytes;
    });
    const qint64 drop = saturatingSubtract(most->freeBytes, latest.freeBytes);
    // The total is tested first because the share divides by it.
    if (latest.totalBytes >= 1 && drop >= dropBytes && storageFreeShare(latest) < dropFreeShare)
        return freeSpaceDroppingNudge(fileStyleBytes(drop), freeText);
    return std::nullopt;
}

std::optional<Nudge> memoryNudge(const QList<LoadSample>& samples, const QDateTime& now)
{
    QList<LoadSample> kept;
    for (const LoadSample& sample : samples) {
        if (nudgeMessageElapsedMs(sample.at, now) <= loadWindowMs)
            kept.append(sample);
    }
    if (kept.isEmpty())
        return std::nullopt;
    const LoadSample& last = kept.constLast();
    // The samples are not sorted here, so they must arrive oldest first for this span to mean
    // anything. A single sample spans 0 ms and is never enough.
    if (nudgeMessageElapsedMs(kept.constFirst().at, last.at) < loadSpanMs)
        return std::nullopt;
    // One normal reading anywhere in the window breaks the run; the levels above normal are not
    // told apart.
    const bool pressureHeld = std::none_of(kept.cbegin(), kept.cend(), [](const LoadSample& sample) {
        return sample.memoryPressure == MemoryPressureLevel::normal;
    });
    if (!pressureHeld)
        return std::nullopt;
    // Only the heaviest application of the latest sample is weighed. When it fails a test below,
    // no lighter one is tried in its place.
    const std::optional<ProcessUsage>& app = last.heaviestApp;
    if (!app || app->memoryBytes < heavyAppBytes || !app->quittablePID)
        return std::nullopt;
    // The application in front is the one the user is working in.
    if (last.frontmostAppPath == app->id)
        return std::nullopt;

    const QString memoryText = formatByteCount(app->memoryBytes, {ByteCountStyle::memory});
    // The key carries the application's id, so the ledger spaces and backs off each application
    // separately, while turning off the kind silences them all.
    return Nudge{NudgeKind::memory,
                 QStringLiteral("memory.") + app->id,
                 app->name + QStringLiteral(" is using ") + memoryText + QStringLiteral(" of memory"),
                 QStringLiteral("Memory is tight right now. Quitting ") + app->name
                     + QStringLiteral(" frees most of it."),
                 {},
                 QStringLiteral("Quit ") + app->name,
                 NudgeQuitAction{*app->quittablePID, app->name},
                 app->id};
}

std::optional<Nudge> trashNudge(qint64 trashBytes)
{
    if (trashBytes < largeTrashBytes)
        return std::nullopt;
    const QString sizeText = fileStyleBytes(trashBytes);
    // The key is fixed, so however much the Trash holds, its nudges share one spacing and one
    // back-off.
    return Nudge{NudgeKind::trash,
                 QStringLiteral("trash"),
                 QStringLiteral("Your Trash holds ") + sizeText,
                 QStringLiteral("Emptying it frees the space for good. Review it in System Junk."),
                 {sizeText},
                 QStringLiteral("Review"),
                 NudgeOpenAction{AppRoute::junkCleanup},
                 std::nullopt};
}

} // namespace corvane
