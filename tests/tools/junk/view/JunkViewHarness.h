/*
 * Builds a view model whose environment is made of closures over the harness, so a test steers
 * scans, cleans, running apps and the clock by setting members. A test fills the members, calls
 * scan(), and then works on viewModel, using groupIdOf() to turn a display name into a group
 * identifier. The closures can run on worker threads, so the data they share with the test is
 * guarded by one mutex, and teardown waits for the workers before the members go.
 */
#pragma once

#include "../JunkResultBuilders.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/UserDefaults.h"
#include "support/Gate.h"
#include "support/TemporaryDirectory.h"
#include "tools/junk/JunkCleanupOutcome.h"
#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/junk/JunkCleanupViewModel.h"
#include "ui/remove/FakeRunningApplication.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace corvane::test {

// One string serves as identifier and display name, so items given the same name land in one
// group. The view model's own group identifier is a separate matter: ask groupIdOf() for it.
inline JunkCleanupItem grouped(JunkCleanupItem item, const QString& group)
{
    item.groupIdentifier = group;
    item.groupDisplayName = group;
    return item;
}

// The flag is what sets this apart from an item blocked for another reason; the owner says which
// app has to quit.
inline JunkCleanupItem heldBy(JunkCleanupItem item, const QString& owner)
{
    item.ownerBundleIdentifier = owner;
    item.cleanupBlockReason = QStringLiteral("The app is open.");
    item.isBlockedByRunningApplication = true;
    return item;
}

// A System Junk view model whose scans find what the test gives and whose cleans delete
// nothing on disk but report every item deleted.
class JunkViewHarness {
protected:
    JunkViewHarness()
        : saved(QLocale())
    {
        // Tests compare whole texts such as "100 bytes", which would change with the machine's
        // locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // The order matters: a worker still waiting at a gate would keep waitForDone() from returning,
    // so the gates open first. Events the workers left behind are then handled while the harness
    // members still exist, and the locale is put back last.
    ~JunkViewHarness()
    {
        scanning.open();
        cleaning.open();
        viewModel.reset();
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
        QLocale::setDefault(saved);
    }

    std::unique_ptr<JunkCleanupViewModel> makeViewModel()
    {
        JunkCleanupViewModel::Environment environment;
        environment.defaults = &defaults;
        environment.diskWork = &diskWork;
        environment.scan = [this](const std::optional<QString>& owner, const JunkCleanupService::ScanProgressHandler&,
                                  std::stop_token stop) {
            // The wait comes before the lock, so a test can change the members while a scan is
            // held at the gate.
            if (Gate* gate = scanGate.load())
                gate->wait(stop);
            std::lock_guard lock(mutex);
            if (failure)
                throw std::runtime_error(failure->toStdString());
            // Only a scan without an owner finds the test's items; a scan for one owner comes back
            // empty.
            return owner ? JunkCleanupScanResult() : found;
        };
        environment.clean = [this](const QList<JunkCleanupItem>& items, const JunkCleanupService::CleanProgressHandler&,
                                   std::stop_token stop) {
            if (Gate* gate = cleanGate.load())
                gate->wait(stop);
            std::lock_guard lock(mutex);
            cleaned.append(items);
            JunkCleanupReceipt receipt;
            // An item listed in leftAlone gets the outcome stored there; any other is reported
            // deleted with its full reclaimable size.
            for (const JunkCleanupItem& item : items)
                receipt.outcomes.append(leftAlone.value(
                    item.id, {item.id, JunkCleanupOutcomeDisposition::deleted, item.reclaimableBytes(), QString()}));
            return receipt;
        };
        environment.runningApplications = [this] {
            std::lock_guard lock(mutex);
            RunningApplicationInstances list;
            for (const FakeApp& app : running)
                list.append(app);
            return list;
        };
        environment.reopenApplications = [](const QList<QUrl>&) {};
        // A fixed time in UTC, so results that depend on age do not vary with the day or time zone
        // of the run.
        environment.now = [] { return QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC); };
        environment.ownBundleIdentifier = QStringLiteral("app.corvane.Corvane");
        return std::make_unique<JunkCleanupViewModel>(std::move(environment));
    }

    // Runs the event loop while it waits, so results queued by workers can arrive. Gives false
    // after 10 seconds.
    [[nodiscard]] static bool becomes(const JunkCleanupViewModel& model, JunkCleanupViewModel::State state)
    {
        return QTest::qWaitFor([&] { return model.stateCase() == state; }, 10000);
    }

    // A view model that has scanned `items`.
    void scan(const QList<JunkCleanupItem>& items)
    {
        {
            // Released before the view model is made, as its closures take the same mutex.
            std::lock_guard lock(mutex);
            found = resultOf(items);
        }
        viewModel = makeViewModel();
        viewModel->startScan();
        ASSERT_TRUE(becomes(*viewModel, JunkCleanupViewModel::State::ready));
    }

    // Needs a finished scan, because result() is dereferenced unchecked. The first group of that
    // name in category order wins; an unknown name gives an empty string.
    QString groupIdOf(const QString& name) const
    {
        for (const JunkCleanupCategoryResult& category : viewModel->result()->categories) {
            for (const JunkCleanupGroup& group : category.groups) {
                if (group.displayName == name)
                    return group.id;
            }
        }
        return {};
    }

    // Where scans and cleans wait, when set; declared first, so they outlive the workers.
    Gate scanning;
    Gate cleaning;
    std::atomic<Gate*> scanGate = nullptr;
    std::atomic<Gate*> cleanGate = nullptr;
    QLocale saved;
    TemporaryDirectory scratch;
    // Its file lies in scratch, which must therefore stay declared before it.
    UserDefaults defaults{scratch.filePath(QStringLiteral("defaults.plist"))};
    DiskWorkCoordinator diskWork;
    // Guards found, failure, running, cleaned and leftAlone, which the closures use.
    std::mutex mutex;
    JunkCleanupScanResult found;
    std::optional<QString> failure; // the next scans fail with this
    QList<FakeApp> running;
    QList<QList<JunkCleanupItem>> cleaned;
    QHash<QString, JunkCleanupOutcome> leftAlone; // what cleans report of these items instead
    std::unique_ptr<JunkCleanupViewModel> viewModel;
};

} // namespace corvane::test
