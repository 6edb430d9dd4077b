/*
 * Runs a duplicate scan without touching real files and gives tests a view model wired to it. The
 * scripted scan supplies the prepare, detect and stop-access functions. The harness puts them in
 * an environment together with its own disk coordinator, activity center, defaults and temporary
 * paths. A test fills in the script, starts a scan, can hold it at the gate while it looks at the
 * model, then opens the gate and waits for the result. The environment points into the harness, so
 * the harness has to outlive every model and background task that uses it.
 */
#pragma once

#include "tools/duplicates/DuplicateFinderViewModel.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"
#include "support/Gate.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/duplicates/DuplicateGroupListModel.h"
#include "tools/duplicates/DuplicateTestSupport.h"

#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>

// The Duplicates view model over a scan the test scripts, in a temporary home.
namespace corvane::test {

// The preparation and detection of a scan, as the test scripts them: the call numbered
// `waitingCall` waits at the gate after its first reports; every call then reports the rest and
// finds `groups`, or fails.
class ScriptedDuplicateScan {
public:
    // The plain fields from here to the report lists are read by the scan's thread without a lock,
    // so a test sets them before it starts the scan that reads them.
    std::vector<DuplicateGroup> groups;
    std::optional<std::string> detectionFailure;
    // Calls are numbered from 0, so -1 matches none and no scan waits.
    int waitingCall = -1;
    std::vector<std::pair<qint64, QString>> preparationReports;
    std::vector<std::pair<qint64, QString>> reportsAfterGate;
    std::vector<std::pair<double, QString>> detectionReports;
    test::Gate gate;
    // The counters and the flag are atomic because the test reads them while a scan may still be
    // running on another thread.
    std::atomic<int> preparations{0};
    std::atomic<int> detections{0};
    std::atomic<bool> waiting{false};

    // The functions capture this object by pointer, so it must stay in place until the last scan
    // using them has ended. Fields changed after this call still take effect, since they are read
    // when a function runs.
    DuplicateScanServices services()
    {
        DuplicateScanServices services;
        services.prepare = [this](const QList<AuthorizedScanRoot>& roots, qint64 minimum,
                                  const DuplicateCandidatePreparationService::ProgressHandler& progress,
                                  const std::stop_token&) {
            // The old value is the call's number: the first scan gets 0, the scan that replaces it
            // gets 1.
            const int call = preparations++;
            {
                // The lock ends before the reports and the gate. If it were held while waiting, a
                // test asking for `preparedRoots()` in the meantime would block for good.
                const std::lock_guard lock(mutex_);
                preparedRoots_ = roots;
                minimum_ = minimum;
            }
            for (const auto& [count, name] : preparationReports)
                progress(count, name);
            if (call == waitingCall) {
                // Set only once the first reports are sent and the arguments stored, so a test
                // that sees it can rely on both.
                waiting = true;
                gate.wait();
            }
            // Told apart by the call that sends them.
            for (const auto& [count, name] : reportsAfterGate)
                progress(count, name + QLatin1Char(' ') + QString::number(call));
            DuplicateScanServices::Preparation prepared;
            // One size group of two blank candidates gives the detection something to be called
            // for; the scripted detection ignores what is in it.
            prepared.sizeGroups = {{DuplicateCandidateFile{}, DuplicateCandidateFile{}}};
            // Exactly one root per preparation, which makes `stoppedAccess()` equal the number of
            // scans whose access was given back.
            prepared.resolvedRoots = {ResolvedScanRoot{QUrl::fromLocalFile(QStringLiteral("/r")), true, false,
                                                       QUrl::fromLocalFile(QStringLiteral("/r/"))}};
            return prepared;
        };
        services.detect = [this](const DuplicateCandidatePreparationService::SizeGroups&,
                                 const DuplicateDetectorService::ProgressHandler& progress, const std::stop_token&) {
            ++detections;
            for (const auto& [fraction, message] : detectionReports)
                progress(fraction, message);
            // Thrown after the detection reports, so a failing scan has shown progress first. The
            // exception's text is the sentence tests expect in the failed state.
            if (detectionFailure)
                throw std::runtime_error(*detectionFailure);
            return groups;
        };
        services.stopAccess = [this](const std::vector<ResolvedScanRoot>& roots) {
            const std::lock_guard lock(mutex_);
            // Adds up over all scans and counts roots, not calls.
            stoppedAccess_ += static_cast<int>(roots.size());
        };
        return services;
    }

    QList<AuthorizedScanRoot> preparedRoots() const
    {
        const std::lock_guard lock(mutex_);
        return preparedRoots_;
    }
    qint64 minimum() const
    {
        const std::lock_guard lock(mutex_);
        return minimum_;
    }
    int stoppedAccess() const
    {
        const std::lock_guard lock(mutex_);
        return stoppedAccess_;
    }

private:
    // Guards the three fields below, which the scan's functions write and the test reads. It is
    // mutable so that the const getters can lock it.
    mutable std::mutex mutex_;
    QList<AuthorizedScanRoot> preparedRoots_;
    qint64 minimum_ = 0;
    int stoppedAccess_ = 0;
};

// Four groups over a home folder: a pair of photos, three copies of a song, a pair of documents
// and two names of one clip (a file and its hard link).
inline std::vector<DuplicateGroup> scanFixture(const QString& home)
{
    // The clip and its link have different paths but the same volume and file identifiers, which
    // marks them as one file on disk. Only the second is flagged as the hard link, and both carry
    // a link count of 2.
    DuplicateFileItem clip = duplicateCopy(home + "/Movies/clip.mov", 2000);
    clip.volumeIdentifier = QStringLiteral("16777220");
    clip.fileResourceIdentifier = QStringLiteral("4711");
    clip.linkCount = 2;
    DuplicateFileItem hardLink = duplicateCopy(home + "/Movies/Old/clip.mov", 2000);
    hardLink.volumeIdentifier = clip.volumeIdentifier;
    hardLink.fileResourceIdentifier = clip.fileResourceIdentifier;
    hardLink.isHardLink = true;
    hardLink.linkCount = 2;
    // Tests pick groups and copies by position, as in `groups()[1].items[1]` for the song on the
    // desktop, so this order matters. It is deliberately not the order by size: the song frees
    // 6000 bytes but stands second.
    return {
        duplicateGroup(
            QStringLiteral("4096:photo"),
            {duplicateCopy(home + "/Pictures/IMG_2.jpg", 4096), duplicateCopy(home + "/Downloads/IMG_2.jpg", 4096)}),
        duplicateGroup(QStringLiteral("3000:song"),
                       {duplicateCopy(home + "/Music/song.mp3", 3000), duplicateCopy(home + "/Desktop/song.mp3", 3000),
                        duplicateCopy(home + "/Downloads/song.mp3", 3000)}),
        duplicateGroup(
            QStringLiteral("1000:report"),
            {duplicateCopy(home + "/Documents/report.pdf", 1000), duplicateCopy(home + "/Downloads/report.pdf", 1000)}),
        duplicateGroup(QStringLiteral("2000:clip"), {clip, hardLink}),
    };
}

// A view model over a scripted scan in a temporary home, for fixtures of any base.
class DuplicateFinderHarness {
protected:
    // Fixes the number format, so that 12345 reads "12,345" in progress lines on any machine.
    DuplicateFinderHarness() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~DuplicateFinderHarness()
    {
        // A scan a failed check left waiting ends before what it uses goes.
        scan.gate.open();
        // Background tasks may still be using the scan, the coordinator and the center. Members
        // are destroyed only after this body, so waiting here keeps them alive long enough. The
        // gate must be opened first, or a held scan would make this wait endless.
        corvane::backgroundPool().waitForDone();
        QLocale::setDefault(QLocale::system());
    }

    DuplicateFinderViewModel::Environment environment()
    {
        DuplicateFinderViewModel::Environment environment;
        environment.scan = scan.services();
        environment.diskWork = &diskWork;
        environment.activityCenter = &center;
        environment.defaults = &defaults;
        environment.paths = AppPaths(AppPaths::Locations{
            home, dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("caches")), QString(), dir.path()});
        // A fixed clock, so that anything the model dates comes out the same in every run.
        environment.now = [] { return test::fixedNow; };
        return environment;
    }

    // A view model whose last scan found `found`, loaded.
    std::unique_ptr<DuplicateFinderViewModel> loadedWith(std::vector<DuplicateGroup> found)
    {
        return loadedWith(std::move(found), environment());
    }
    // Takes an environment the caller may have altered. The groups are put in the script before
    // the scan starts, and replace those set earlier.
    std::unique_ptr<DuplicateFinderViewModel> loadedWith(std::vector<DuplicateGroup> found,
                                                         DuplicateFinderViewModel::Environment environment)
    {
        scan.groups = std::move(found);
        auto model = std::make_unique<DuplicateFinderViewModel>(std::move(environment));
        model->startScan({});
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void.
        // A scan that never loads is reported, but the model is returned all the same.
        EXPECT_TRUE(waitUntil([&] { return model->phase() == DuplicateFinderViewModel::Phase::loaded; }));
        // The sorted list arrives after the loaded phase, so its rows are awaited separately. With
        // no groups both counts are 0 and this passes at once.
        EXPECT_TRUE(waitUntil([&] { return model->filteredGroupsModel()->rowCount() == model->groupCount(); }));
        return model;
    }

    // Runs `change` of the rules and waits until the groups under them are shown.
    static bool shownUnderRules(DuplicateFinderViewModel& model, const std::function<void()>& change)
    {
        // `wait` counts only signals that arrive after it is called. This works because the groups
        // follow from the background; a change that emitted the signal directly inside `change()`
        // would run into the 20-second limit and return false.
        QSignalSpy shown(&model, &DuplicateFinderViewModel::groupsChanged);
        change();
        return shown.wait(20'000);
    }

    // Keeps the order of the groups, so comparing two key lists checks the order as well as the
    // content.
    static QStringList keysOf(const std::vector<DuplicateGroup>& groups)
    {
        QStringList keys;
        for (const DuplicateGroup& group : groups)
            keys.append(group.id);
        return keys;
    }

    // Members are built in the order they are declared. `dir` has to come first, since `home` and
    // `defaults` take their paths from it.
    test::TemporaryDirectory dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    PerformanceCacheActivityCenter center;
    DiskWorkCoordinator diskWork;
    ScriptedDuplicateScan scan;
};

// TEST_F derives each test from this class, so the protected harness members can be used in test
// bodies by their plain names.
class DuplicateFinderFixture : public ::testing::Test, protected DuplicateFinderHarness {};

} // namespace corvane::test
