/*
 * Checks the list of events that follows from comparing two states of the tools: sounds, cheers,
 * activity syncs and cleanup reports. A case gives one edit for the state before and one for the
 * state after, and expectEvents compares the resulting list exactly, order included. Small helpers
 * build the edits, so a table row shows just the values that matter. The tests go from phase
 * changes and progress to finished cleanups and their figures.
 */
#include "app/shell/ToolEvents.h"

#include "app/ToolValuesFixture.h"
#include "ui/LFSound.h"

#include <gtest/gtest.h>

#include <ostream>

namespace corvane {

// Readable failures: the event list as text.
void PrintTo(const ToolEvent& event, std::ostream* out)
{
    // GoogleTest finds this function by argument-dependent lookup, so it has to stay in the
    // namespace of the event types. A missing byte figure prints as "none", which sets it apart
    // from 0.
    if (const LFSound* sound = std::get_if<LFSound>(&event))
        *out << toString(*sound).toStdString();
    else if (std::holds_alternative<CleanupCheer>(event))
        *out << "cheer";
    else if (std::holds_alternative<ActivitySync>(event))
        *out << "sync";
    else if (const CleanupReport* report = std::get_if<CleanupReport>(&event))
        *out << "report(" << report->title.toStdString() << ", " << report->itemCount << ", " << report->bytes << ", "
             << (report->permanentlyDeletedBytes ? std::to_string(*report->permanentlyDeletedBytes) : "none") << ", "
             << (report->recoveryVaultBytes ? std::to_string(*report->recoveryVaultBytes) : "none") << ")";
}

} // namespace corvane

using namespace corvane;
using namespace corvane::test;

namespace {

// Typed as ToolEvent, not as the single kinds, so that they can stand side by side in the expected
// lists.
const ToolEvent sync = ActivitySync{};
const ToolEvent cheer = CleanupCheer{};
const ToolEvent scanStart = LFSound::scanStart;
const ToolEvent scanFinish = LFSound::scanFinish;
const ToolEvent cleanDone = LFSound::cleanDone;
const ToolEvent stopped = LFSound::stopped;
const ToolEvent tick = LFSound::tick;

// Without the last two arguments the figures are absent, which is not the same as 0: absent means
// the tool does not say how the bytes were removed, 0 that none went that way.
ToolEvent report(const char* title, qint64 count, qint64 bytes, std::optional<qint64> permanent = std::nullopt,
                 std::optional<qint64> vault = std::nullopt)
{
    return CleanupReport{QString::fromUtf8(title), count, bytes, permanent, vault};
}

// The two edits are independent: the state after does not build on the state before, so it must
// set whatever should stay the same. An empty edit leaves the starting values.
struct Case {
    const char* name;
    ToolEdit before;
    ToolEdit after;
    std::vector<ToolEvent> expected;
};

void expectEvents(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        // Puts the case's name into the failure message, as the comparison below is the same line
        // for every row.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toolEvents(toolValues(c.before), toolValues(c.after)), c.expected);
    }
}

ToolEdit smartScan(const char* phase, std::optional<double> fraction = std::nullopt)
{
    // Captured by value because the edit runs after this function has returned. The phase is a
    // bare pointer, which is fine for the string literals passed here.
    return [=](ToolValues& t) {
        t.scan.state.phase = QString::fromLatin1(phase);
        t.scan.state.fraction = fraction;
    };
}

TEST(ToolEvents, SmartScanPhasesAndItsClean)
{
    // Starting and ending sounds come from entering and leaving the working phases. Paused counts
    // as working, so pausing and resuming are silent, and going from paused to idle sounds as
    // stopped. Any change of phase or fraction syncs, such as 0.2 to 0.3; equal states give
    // nothing.
    expectEvents({
        {"nothing changed", smartScan("scanning", 0.2), smartScan("scanning", 0.2), {}},
        {"idle to preparing", smartScan("idle"), smartScan("preparing"), {scanStart, sync}},
        {"preparing to a whole pass", smartScan("preparing"), smartScan("scanningAll"), {sync}},
        {"pass finished", smartScan("scanningAll"), smartScan("scanComplete"), {scanFinish, sync}},
        {"progress within a phase only syncs", smartScan("scanning", 0.2), smartScan("scanning", 0.3), {sync}},
        {"pausing", smartScan("scanning", 0.2), smartScan("paused", 0.2), {sync}},
        {"resuming", smartScan("paused", 0.2), smartScan("scanning", 0.2), {sync}},
        {"paused then stopped", smartScan("paused", 0.2), smartScan("idle"), {stopped, sync}},
        {"cancelled", smartScan("scanning", 0.2), smartScan("cancelled"), {stopped, sync}},
        // Neither is a working phase, so no phase sound: the clean has its own, and no report.
        {"clean finished", smartScan("verifying"), smartScan("optimizationComplete"), {sync, cleanDone, cheer}},
        // What it freed beside its verified cleanup, which reports itself, is tallied without a notice.
        {"clean finished having freed bytes",
         smartScan("verifying"),
         [](ToolValues& t) {
             t.scan.state.phase = QStringLiteral("optimizationComplete");
             // These 500 bytes make the report appear, with an item count of 0. The plain clean
             // above leaves them unset and gets none.
             t.scan.cleanFreedOutsideVerifiedBytes = 500;
         },
         {sync, cleanDone, cheer,
          CleanupReport{QStringLiteral("Smart Scan Cleanup"), 0, 500, std::nullopt, std::nullopt, false}}},
    });
}

TEST(ToolEvents, PhaseSoundsOfTheScanningTools)
{
    const auto junk = [](const char* phase) {
        return [=](ToolValues& t) { t.junk.state.phase = QString::fromLatin1(phase); };
    };
    // This tool ends a scan at idle whether or not it succeeded, so the phase alone cannot tell
    // the outcome and hasMap has to.
    const auto vevirOduz = [](const char* phase, bool hasMap) {
        return [=](ToolValues& t) {
            t.vevirOduz.phase = QString::fromLatin1(phase);
            t.vevirOduz.hasMap = hasMap;
        };
    };
    const auto aiClutter = [](const char* phase) {
        return [=](ToolValues& t) { t.aiClutter.state.phase = QString::fromLatin1(phase); };
    };
    // Leaving a scan for "ready", "loaded" or "completed" sounds as finished, for "failed" or
    // "cancelled" as stopped. Cleaning is no scan, so entering it makes no sound. The space map
    // and AI clutter rows expect no sync at all.
    expectEvents({
        {"junk scan starts", junk("ready"), junk("scanning"), {scanStart, sync}},
        {"junk scan finishes", junk("scanning"), junk("ready"), {scanFinish, sync}},
        {"junk clean starts: no sound", junk("ready"), junk("cleaning"), {sync}},
        {"duplicates scan starts",
         [](ToolValues& t) { t.duplicates.state.phase = QStringLiteral("idle"); },
         [](ToolValues& t) { t.duplicates.state.phase = QStringLiteral("scanning"); },
         {scanStart, sync}},
        {"photos scan fails",
         [](ToolValues& t) { t.similarPhotos.state.phase = QStringLiteral("scanning"); },
         [](ToolValues& t) { t.similarPhotos.state.phase = QStringLiteral("failed"); },
         {stopped, sync}},
        {"screenshots found",
         [](ToolValues& t) { t.screenshots.phase = QStringLiteral("scanning"); },
         [](ToolValues& t) { t.screenshots.phase = QStringLiteral("loaded"); },
         {scanFinish, sync}},
        {"space map back at idle with a map", vevirOduz("scanning", true), vevirOduz("idle", true), {scanFinish}},
        {"space map back at idle without a map", vevirOduz("scanning", false), vevirOduz("idle", false), {stopped}},
        {"space map cancelled with a map", vevirOduz("scanning", true), vevirOduz("cancelled", true), {stopped}},
        {"space map completed", vevirOduz("scanning", false), vevirOduz("completed", true), {scanFinish}},
        {"AI clutter scan starts", aiClutter("idle"), aiClutter("scanning"), {scanStart}},
    });
}

TEST(ToolEvents, LargeAndOldFiles)
{
    // The flag turning off says only that the scan ended; the message tells a finished scan from a
    // stopped one.
    const auto personal = [](bool scanning, bool message) {
        return [=](ToolValues& t) {
            t.largeOldFiles.isScanningPersonalFiles = scanning;
            t.largeOldFiles.hasPersonalScanMessage = message;
        };
    };
    // The serial marks a removal, not the figures: 1 to 2 with the same 3 files is a new one,
    // while a count falling to 0 under the unchanged serial 2 is none.
    const auto removal = [](quint64 serial, qint64 count, qint64 bytes) {
        return [=](ToolValues& t) { t.largeOldFiles.lastRemoval = {serial, count, bytes}; };
    };
    expectEvents({
        {"personal scan starts", personal(false, false), personal(true, false), {scanStart}},
        {"personal scan ends with a message", personal(true, false), personal(false, true), {scanFinish}},
        {"personal scan ends without one", personal(true, false), personal(false, false), {stopped}},
        {"first removal",
         removal(0, 0, 0),
         removal(1, 3, 3000),
         {cleanDone, cheer, report("Large & Old Files Cleanup", 3, 3000)}},
        // The same count again is a new removal all the same.
        {"second removal of as many files",
         removal(1, 3, 3000),
         removal(2, 3, 3000),
         {cleanDone, cheer, report("Large & Old Files Cleanup", 3, 3000)}},
        {"count back to zero", removal(2, 3, 3000), removal(2, 0, 0), {}},
    });
}

TEST(ToolEvents, TuneUpRunSoundsAndTicks)
{
    // The figures after the phase are the queue's length, the fixes finished and the fixes done.
    // Finished may grow while done stays, as in the second fix: finished goes from 1 to 2 and done
    // remains 1.
    const auto tuneUp = [](TuneUpPhase phase, qint64 queue, qint64 finished, qint64 done) {
        return [=](ToolValues& t) { t.tuneUp = {phase, queue, finished, done}; };
    };
    using P = TuneUpPhase;
    // A tick follows finished, except for the last one: with a queue of 3 it comes at 1 and 2 but
    // not at 3, as the end of the run has its own sound. That end cheers if at least one fix was
    // done and sounds as stopped if none was. Reaching done without having been running gives
    // nothing.
    expectEvents({
        {"run starts", tuneUp(P::start, 3, 0, 0), tuneUp(P::running, 3, 0, 0), {scanStart}},
        {"first fix ticks", tuneUp(P::running, 3, 0, 0), tuneUp(P::running, 3, 1, 1), {tick}},
        {"second fix ticks", tuneUp(P::running, 3, 1, 1), tuneUp(P::running, 3, 2, 1), {tick}},
        {"last fix gives no tick", tuneUp(P::running, 3, 2, 1), tuneUp(P::running, 3, 3, 1), {}},
        {"done with fixes cheers", tuneUp(P::running, 3, 3, 1), tuneUp(P::done, 3, 3, 1), {cleanDone, cheer}},
        {"done without fixes stops", tuneUp(P::running, 3, 3, 0), tuneUp(P::done, 3, 3, 0), {stopped}},
        {"done straight from start", tuneUp(P::start, 0, 0, 0), tuneUp(P::done, 0, 0, 0), {}},
        {"back to start", tuneUp(P::done, 3, 3, 1), tuneUp(P::start, 0, 0, 0), {}},
    });
}

TEST(ToolEvents, CleanupReports)
{
    // Junk counts as deleted for good, so 900 bytes are expected both as the total and as the
    // permanent figure, with 0 for the vault.
    const auto junkCompleted = [](qint64 deleted, qint64 bytes) {
        return [=](ToolValues& t) {
            t.junk.state.phase = QStringLiteral("completed");
            t.junk.state.deletedCount = deleted;
            t.junk.state.deletedBytes = bytes;
        };
    };
    const auto junkCleaning = [](ToolValues& t) { t.junk.state.phase = QStringLiteral("cleaning"); };
    // The flag moves no bytes in the total: 8000 is reported either way, and the permanent figure
    // is 8000 or 0.
    const auto aiCompleted = [](qint64 count, qint64 bytes, bool permanently) {
        return [=](ToolValues& t) {
            t.aiClutter.state.phase = QStringLiteral("completed");
            t.aiClutter.state.removedCount = count;
            t.aiClutter.state.removedBytes = bytes;
            t.aiClutter.state.deletedPermanently = permanently;
        };
    };
    const auto aiCleaning = [](ToolValues& t) { t.aiClutter.state.phase = QStringLiteral("cleaning"); };
    // Reported without the two detailed figures, so they stay absent here and do not become 0.
    const auto duplicatesCompleted = [](qint64 count, qint64 bytes) {
        return [=](ToolValues& t) {
            t.duplicates.state.phase = QStringLiteral("completed");
            t.duplicates.state.itemCount = count;
            t.duplicates.state.vaultedBytes = bytes;
        };
    };
    const auto duplicatesExecuting = [](ToolValues& t) { t.duplicates.state.phase = QStringLiteral("executing"); };
    // As with AI clutter, the flag decides whether the 500 bytes also appear as permanently
    // deleted.
    const auto installersCompleted = [](bool permanent) {
        return [=](ToolValues& t) {
            t.installers.state = {QStringLiteral("completed"), 2, 500};
            t.installers.lastRemovalWasPermanent = permanent;
        };
    };
    const auto installersCleaning = [](ToolValues& t) { t.installers.state.phase = QStringLiteral("cleaning"); };
    // The deletion is told by the receipt alone, with no phase. A receipt without a size still
    // reports one simulator, with 0 bytes.
    const auto receipt = [](std::optional<qint64> bytes) {
        return [=](ToolValues& t) {
            t.simulators.latestDeletionReceipt =
                SimulatorDeletionReceiptValue{QStringLiteral("iPhone 15"), QStringLiteral("iOS 18"), bytes,
                                              QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC)};
        };
    };
    // Within one tool the order is fixed: sync, sound, cheer, report. Some tools leave out the
    // sync, among them AI clutter, installers and leftovers. A clean that removed nothing is
    // normally silent, duplicates being the exception with their report of 0 items.
    expectEvents({
        {"junk cleaned nothing", junkCleaning, junkCompleted(0, 0), {sync}},
        {"junk cleaned",
         junkCleaning,
         junkCompleted(3, 900),
         {sync, cleanDone, cheer, report("Junk Cleanup", 3, 900, 900, 0)}},
        {"AI clutter moved to the Trash",
         aiCleaning,
         aiCompleted(4, 8000, false),
         {cleanDone, cheer, report("AI Clutter Cleanup", 4, 8000, 0, 0)}},
        {"AI clutter deleted for good",
         aiCleaning,
         aiCompleted(4, 8000, true),
         {cleanDone, cheer, report("AI Clutter Cleanup", 4, 8000, 8000, 0)}},
        {"AI clutter removed nothing", aiCleaning, aiCompleted(0, 0, true), {}},
        // The root view drops a report of nothing; the tool sends it all the same.
        {"duplicates removed nothing",
         duplicatesExecuting,
         duplicatesCompleted(0, 0),
         {sync, report("Duplicate Cleanup", 0, 0)}},
        {"duplicates removed",
         duplicatesExecuting,
         duplicatesCompleted(6, 1200),
         {sync, cleanDone, cheer, report("Duplicate Cleanup", 6, 1200)}},
        {"photos removed",
         [](ToolValues& t) { t.similarPhotos.state.phase = QStringLiteral("executing"); },
         [](ToolValues& t) {
             // The last two values are the item count and the bytes, 2 and 40 in the report.
             t.similarPhotos.state = {QStringLiteral("completed"), 0, {}, 2, 40};
         },
         {sync, cleanDone, cheer, report("Photo Cleanup", 2, 40)}},
        {"screenshots moved",
         [](ToolValues& t) { t.screenshots.phase = QStringLiteral("moving"); },
         [](ToolValues& t) {
             t.screenshots.phase = QStringLiteral("completed");
             t.screenshots.itemCount = 5;
             t.screenshots.vaultedBytes = 50;
         },
         {sync, cleanDone, cheer, report("Screenshot Cleanup", 5, 50)}},
        {"app removed",
         [](ToolValues& t) { t.appUninstaller.phase = QStringLiteral("executing"); },
         [](ToolValues& t) {
             // 7 items and 70'000 bytes, which the report takes over without saying how they were
             // removed.
             t.appUninstaller = {QStringLiteral("completed"), 7, 70'000};
         },
         {sync, cleanDone, cheer, report("App Cleanup", 7, 70'000)}},
        {"uninstaller starts moving",
         [](ToolValues& t) { t.appUninstaller.phase = QStringLiteral("ready"); },
         [](ToolValues& t) { t.appUninstaller.phase = QStringLiteral("executing"); },
         {sync}},
        {"leftovers removed: no activity sync",
         [](ToolValues& t) { t.appLeftovers.phase = QStringLiteral("cleaning"); },
         [](ToolValues& t) {
             t.appLeftovers = {QStringLiteral("completed"), 3, 30};
         },
         {cleanDone, cheer, report("Leftovers Cleanup", 3, 30)}},
        {"installers moved to the Trash",
         installersCleaning,
         installersCompleted(false),
         {cleanDone, cheer, report("Installers Cleanup", 2, 500, 0, 0)}},
        {"installers deleted for good",
         installersCleaning,
         installersCompleted(true),
         {cleanDone, cheer, report("Installers Cleanup", 2, 500, 500, 0)}},
        {"verified cleanup",
         [](ToolValues& t) {
             // The progress is there only before; the state after starts afresh and has none.
             t.cleanupExecution.phase = QStringLiteral("cleaning");
             t.cleanupExecution.hasProgress = true;
         },
         [](ToolValues& t) {
             t.cleanupExecution.phase = QStringLiteral("completed");
             t.cleanupExecution.processedItemCount = 2;
             // The verified bytes serve as the total and as the permanent figure, both 2048.
             t.cleanupExecution.verifiedReclaimedBytes = 2048;
         },
         {sync, cleanDone, cheer, report("Developer Cleanup", 2, 2048, 2048, 0)}},
        // The page cheers its own clean; the notice is the window's.
        {"developer cache folders deleted",
         [](ToolValues& t) {
             t.scan.developerFolderClean = {1, 2, 4'000};
         },
         [](ToolValues& t) {
             // The first number is a serial, here 1 to 2. The report holds the second clean's own
             // 3 places and 6'627'328 bytes, neither added to the first clean's figures nor
             // reduced by them.
             t.scan.developerFolderClean = {2, 3, 6'627'328};
         },
         {report("Developer Cleanup", 3, 6'627'328, 6'627'328, 0)}},
        {"developer clean that cleaned no place",
         {},
         [](ToolValues& t) {
             // The serial marks a clean, but with 0 places there is nothing to report.
             t.scan.developerFolderClean = {1, 0, 0};
         },
         {}},
        {"simulator deletion starts",
         {},
         [](ToolValues& t) { t.simulators.deletingIdentifiers = {QStringLiteral("A")}; },
         {sync}},
        {"simulator deleted without a figure",
         {},
         receipt(std::nullopt),
         {cleanDone, cheer, report("Simulator Deleted", 1, 0, 0, 0)}},
        {"simulator deleted", {}, receipt(4096), {cleanDone, cheer, report("Simulator Deleted", 1, 4096, 4096, 0)}},
        {"simulator receipt cleared", receipt(4096), {}, {}},
        // Handlers run in one order, whatever order the tools changed in.
        {"two tools finish together",
         [&](ToolValues& t) {
             // Edits can call other edits on the same values, which puts two tools into one state.
             junkCleaning(t);
             duplicatesExecuting(t);
         },
         [&](ToolValues& t) {
             // Junk is changed first, yet the duplicates' events are expected first. The tools'
             // events are not mixed: the duplicates' four come before junk's four, so the sync,
             // the sound and the cheer appear twice.
             junkCompleted(1, 10)(t);
             duplicatesCompleted(1, 20)(t);
         },
         {sync, cleanDone, cheer, report("Duplicate Cleanup", 1, 20), sync, cleanDone, cheer,
          report("Junk Cleanup", 1, 10, 10, 0)}},
    });
}

} // namespace
