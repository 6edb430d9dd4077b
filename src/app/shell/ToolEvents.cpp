/*
 * Compares two snapshots of the tools' values and lists the events their differences set off. The
 * comparisons run one after another and append to one local list, so their order in the code is
 * the order in which events are played and shown. Phase sounds come first, then the cleanups and
 * other changes tool by tool. Nothing is kept between calls, so a change that came and went
 * between two snapshots goes unseen.
 */
#include "app/shell/ToolEvents.h"

#include "app/shell/ToolValues.h"
#include "ui/LFSound.h"

namespace corvane {
namespace {

bool isCompleted(const QString& phase)
{
    return phase == QLatin1String("completed");
}

class EventList {
public:
    // A phase change without a sound arrives as an empty optional and adds nothing, so callers
    // need not check.
    void play(std::optional<LFSound> sound)
    {
        if (sound)
            events_.emplace_back(*sound);
    }
    void syncActivity() { events_.emplace_back(ActivitySync{}); }
    void cheer() { events_.emplace_back(CleanupCheer{}); }

    // The clean-done sound and the cheer when `cheers`, then the report.
    void reportCleanup(bool cheers, CleanupReport report)
    {
        // The report is added even when `cheers` is false: a run that completed with nothing
        // removed is still reported, only without sound and cheer.
        if (cheers) {
            play(LFSound::cleanDone);
            cheer();
        }
        events_.emplace_back(std::move(report));
    }
    // The bytes of a removal whose tool shows its own receipt: tallied, with no notice.
    void tally(const QString& title, qint64 count, qint64 bytes)
    {
        // The bytes decide, not the count: a count of 0 with 4096 bytes is tallied, while 3 items
        // with 0 bytes are dropped. The closing `false` is `showsNotice`.
        if (bytes >= 1)
            events_.emplace_back(CleanupReport{title, count, bytes, std::nullopt, std::nullopt, false});
    }

    // Moves the events out, so the list is spent afterwards; call it last.
    std::vector<ToolEvent> take() { return std::move(events_); }

private:
    std::vector<ToolEvent> events_;
};

template <typename Value, typename Handler>
void onChange(const Value& before, const Value& after, Handler&& handler)
{
    // The handler runs at once, inside the call, so its events land before those of the next
    // comparison.
    if (!(before == after))
        handler();
}

// A scan that ends back at idle with its map on screen has finished rather than stopped.
std::optional<LFSound> vevirOduzPhaseSound(const QString& from, const QString& to, bool hasMap)
{
    const std::optional<LFSound> sound = soundForPhaseChange(from, to);
    // For example, a change to idle that would sound as stopped becomes scanFinish when a map is
    // there, and stays stopped without one. An empty `sound` never equals stopped and is returned
    // as it is.
    if (sound == LFSound::stopped && to == idlePhase() && hasMap)
        return LFSound::scanFinish;
    return sound;
}

void groupFinderCleanup(EventList& events, const GroupFinderStateValue& before, const GroupFinderStateValue& after,
                        const QString& title)
{
    // The whole state is compared, not only the phase, so the activity line is synced on progress
    // too, and a completed state whose figures change is reported again with the new ones.
    onChange(before, after, [&] {
        events.syncActivity();
        if (isCompleted(after.phase))
            events.reportCleanup(after.itemCount >= 1,
                                 {title, after.itemCount, after.vaultedBytes, std::nullopt, std::nullopt});
    });
}

} // namespace

std::vector<ToolEvent> toolEvents(const ToolValues& before, const ToolValues& after)
{
    EventList events;

    // Phase sounds: only a change of phase counts, not progress within one.
    const auto phaseSound = [&](const QString& from, const QString& to) {
        onChange(from, to, [&] { events.play(soundForPhaseChange(from, to)); });
    };
    phaseSound(before.scan.state.phase, after.scan.state.phase);
    phaseSound(before.junk.state.phase, after.junk.state.phase);
    phaseSound(before.duplicates.state.phase, after.duplicates.state.phase);
    phaseSound(before.similarPhotos.state.phase, after.similarPhotos.state.phase);
    phaseSound(before.screenshots.phase, after.screenshots.phase);
    // `hasMap` is read from the newer snapshot, since what matters is whether a map is left once
    // the scan has ended.
    onChange(before.vevirOduz.phase, after.vevirOduz.phase, [&] {
        events.play(vevirOduzPhaseSound(before.vevirOduz.phase, after.vevirOduz.phase, after.vevirOduz.hasMap));
    });
    phaseSound(before.aiClutter.state.phase, after.aiClutter.state.phase);

    const LargeOldFilesToolValue& largeOldFiles = after.largeOldFiles;
    // The flag tells only that the scan ended; a message left behind marks it as finished, and its
    // absence as stopped.
    onChange(before.largeOldFiles.isScanningPersonalFiles, largeOldFiles.isScanningPersonalFiles, [&] {
        if (largeOldFiles.isScanningPersonalFiles)
            events.play(LFSound::scanStart);
        else
            events.play(largeOldFiles.hasPersonalScanMessage ? LFSound::scanFinish : LFSound::stopped);
    });
    // Every removal counts, even one of the same number of files as the last.
    onChange(before.largeOldFiles.lastRemoval, largeOldFiles.lastRemoval, [&] {
        const LargeOldFilesRemoval& removal = largeOldFiles.lastRemoval;
        // A removal value that changes to a count of 0 sets off nothing.
        if (removal.count >= 1)
            events.reportCleanup(true,
                                 {QStringLiteral("Large & Old Files Cleanup"), removal.count, removal.bytes,
                                  std::nullopt, std::nullopt});
    });

    const AIClutterStateValue& aiClutter = after.aiClutter.state;
    onChange(before.aiClutter.state, aiClutter, [&] {
        // Unlike the group finders, a completed run that removed nothing gives no report at all.
        // With 500 bytes removed, the report says 500 permanently deleted if they were deleted for
        // good and 0 otherwise; the vault figure is 0 in both cases.
        if (isCompleted(aiClutter.phase) && aiClutter.removedCount >= 1)
            events.reportCleanup(true,
                                 {QStringLiteral("AI Clutter Cleanup"), aiClutter.removedCount, aiClutter.removedBytes,
                                  aiClutter.deletedPermanently ? aiClutter.removedBytes : 0, 0});
    });

    const TuneUpToolValue& tuneUp = after.tuneUp;
    onChange(before.tuneUp.phase, tuneUp.phase, [&] {
        if (tuneUp.phase == TuneUpPhase::running) {
            // A run that starts sounds like a scan. Done counts only when it follows running, so
            // reaching it from another phase is silent. A tune-up frees no counted bytes here, so
            // it cheers without a report.
            events.play(LFSound::scanStart);
        } else if (tuneUp.phase == TuneUpPhase::done && before.tuneUp.phase == TuneUpPhase::running) {
            const bool fixedSomething = tuneUp.doneCount >= 1;
            events.play(fixedSomething ? LFSound::cleanDone : LFSound::stopped);
            if (fixedSomething)
                events.cheer();
        }
    });
    // The last fix gets the run's own sound instead of a tick.
    onChange(before.tuneUp.finishedCount, tuneUp.finishedCount, [&] {
        // With three fixes queued, the counts 1 and 2 tick and 3 does not. A count that falls back
        // for a new run does not tick, and one that jumps from 0 to 2 between snapshots ticks
        // once.
        if (tuneUp.phase == TuneUpPhase::running && tuneUp.finishedCount > before.tuneUp.finishedCount
            && tuneUp.finishedCount < tuneUp.queueCount)
            events.play(LFSound::tick);
    });

    groupFinderCleanup(events, before.duplicates.state, after.duplicates.state, QStringLiteral("Duplicate Cleanup"));
    groupFinderCleanup(events, before.similarPhotos.state, after.similarPhotos.state, QStringLiteral("Photo Cleanup"));

    const ScreenshotsToolValue& screenshots = after.screenshots;
    onChange(before.screenshots, screenshots, [&] {
        events.syncActivity();
        if (isCompleted(screenshots.phase))
            events.reportCleanup(screenshots.itemCount >= 1,
                                 {QStringLiteral("Screenshot Cleanup"), screenshots.itemCount, screenshots.vaultedBytes,
                                  std::nullopt, std::nullopt});
    });

    const AppUninstallerToolValue& uninstaller = after.appUninstaller;
    onChange(before.appUninstaller, uninstaller, [&] {
        events.syncActivity();
        if (isCompleted(uninstaller.phase))
            events.reportCleanup(uninstaller.receiptItemCount > 0,
                                 {QStringLiteral("App Cleanup"), uninstaller.receiptItemCount,
                                  uninstaller.receiptRemovedBytes, std::nullopt, std::nullopt});
    });

    const RemovalStateValue& leftovers = after.appLeftovers;
    onChange(before.appLeftovers, leftovers, [&] {
        if (isCompleted(leftovers.phase))
            events.reportCleanup(
                leftovers.count >= 1,
                {QStringLiteral("Leftovers Cleanup"), leftovers.count, leftovers.bytes, std::nullopt, std::nullopt});
    });

    const InstallersToolValue& installers = after.installers;
    // Only the state is compared; `lastRemovalWasPermanent` is read along with it but sets off
    // nothing when it changes alone.
    onChange(before.installers.state, installers.state, [&] {
        if (isCompleted(installers.state.phase))
            events.reportCleanup(installers.state.count >= 1,
                                 {QStringLiteral("Installers Cleanup"), installers.state.count, installers.state.bytes,
                                  installers.lastRemovalWasPermanent ? installers.state.bytes : 0, 0});
    });

    const JunkStateValue& junk = after.junk.state;
    onChange(before.junk.state, junk, [&] {
        events.syncActivity();
        // Bytes already counted elsewhere are left out of the total but not out of the permanent
        // figure: 900 deleted with 200 already counted reports 700 bytes, of which the permanent
        // figure says 900.
        if (isCompleted(junk.phase) && junk.deletedCount >= 1)
            events.reportCleanup(true,
                                 {QStringLiteral("Junk Cleanup"), junk.deletedCount,
                                  junk.deletedBytes - junk.alreadyCountedBytes, junk.deletedBytes, 0});
    });

    const CleanupExecutionToolValue& cleanup = after.cleanupExecution;
    onChange(before.cleanupExecution, cleanup, [&] {
        events.syncActivity();
        if (isCompleted(cleanup.phase))
            events.reportCleanup(cleanup.processedItemCount >= 1,
                                 {QStringLiteral("Developer Cleanup"), cleanup.processedItemCount,
                                  cleanup.verifiedReclaimedBytes, cleanup.verifiedReclaimedBytes, 0});
    });

    // A Smart Scan clean shows its own done page: the sound and the cheer, and its bytes tallied
    // without a notice.
    onChange(before.scan.state, after.scan.state, [&] {
        events.syncActivity();
        if (after.scan.state.phase == QLatin1String("optimizationComplete")) {
            events.play(LFSound::cleanDone);
            events.cheer();
            // The bytes are tallied only on entering the phase, so a later change of state within
            // it does not count them twice.
            if (before.scan.state.phase != after.scan.state.phase)
                events.tally(QStringLiteral("Smart Scan Cleanup"), 0, after.scan.cleanFreedOutsideVerifiedBytes);
        }
    });
    // The Developer Files page cheers its own clean; its cache folders, deleted for good, get the
    // notice every other tool's cleanup gets.
    onChange(before.scan.developerFolderClean, after.scan.developerFolderClean, [&] {
        const NumberedRemoval& clean = after.scan.developerFolderClean;
        // With a count of 0 there are no items to give notice of, but any bytes are still tallied.
        if (clean.count >= 1)
            events.reportCleanup(false,
                                 {QStringLiteral("Developer Cleanup"), clean.count, clean.bytes, clean.bytes, 0});
        else
            events.tally(QStringLiteral("Developer Cleanup"), clean.count, clean.bytes);
    });
    onChange(before.vevirOduz.lastRemoval, after.vevirOduz.lastRemoval, [&] {
        const NumberedRemoval& removal = after.vevirOduz.lastRemoval;
        events.tally(QStringLiteral("Space Map Cleanup"), removal.count, removal.bytes);
    });

    // Syncs both when a deletion begins and when its identifiers leave the set.
    onChange(before.simulators.deletingIdentifiers, after.simulators.deletingIdentifiers,
             [&] { events.syncActivity(); });
    const std::optional<SimulatorDeletionReceiptValue>& receipt = after.simulators.latestDeletionReceipt;
    onChange(before.simulators.latestDeletionReceipt, receipt, [&] {
        // A receipt that is cleared sets off nothing. One without a reclaimed size still cheers
        // and reports one item, with 0 bytes.
        if (receipt) {
            const qint64 reclaimed = receipt->reclaimedBytes.value_or(0);
            events.reportCleanup(true, {QStringLiteral("Simulator Deleted"), 1, reclaimed, reclaimed, 0});
        }
    });

    return events.take();
}

} // namespace corvane
