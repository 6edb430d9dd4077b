#pragma once

#include "ViewModelFixtures.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/apps/ApplicationLastUseReading.h"
#include "platform/apps/RunningApplicationInstance.h"
#include "platform/fs/FreedesktopTrash.h"
#include "support/FakeCodeSignatures.h"
#include "support/HomeFixture.h"
#include "tools/applications/ApplicationTrashMover.h"

#include <QFile>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace corvane {

// An uninstaller view model over one installed application "Viewer" in a home of its own,
// with its preferences and caches, a running copy the test controls, and a Trash in the home.
// Every application was last opened on the given date, or never.
class FixedLastUse final : public ApplicationLastUseReading {
public:
    explicit FixedLastUse(std::optional<QDateTime> date = std::nullopt)
        : date_(std::move(date))
    {
    }
    std::optional<QDateTime> lastUse(const QString&) const override { return date_; }

private:
    std::optional<QDateTime> date_;
};

// A running copy of an application that quits once it has been checked for a given number of times.
class FakeInstance final : public RunningApplicationInstance {
public:
    explicit FakeInstance(QString identifier)
        : identifier_(std::move(identifier))
    {
    }
    qint64 processIdentifier() const override { return 4242; }
    std::optional<QString> bundlePath() const override { return std::nullopt; }
    std::optional<QString> bundleIdentifier() const override { return identifier_; }
    QString localizedName() const override { return identifier_; }
    ActivationPolicy activationPolicy() const override { return ActivationPolicy::regular; }
    bool isTerminated() const override { return false; }
    bool terminate() override
    {
        ++terminateRequests;
        return true;
    }

    std::atomic<int> terminateRequests = 0;

private:
    QString identifier_;
};

struct ReviewFixture {
    test::HomeFixture home;
    ManualClock clock;
    DiskWorkCoordinator coordinator;
    std::shared_ptr<FakeInstance> instance = std::make_shared<FakeInstance>(QStringLiteral("com.example.viewer"));
    // How many listings still show the instance; negative: always.
    std::atomic<int> listingsWhileRunning = -1;
    std::optional<QUrl> panelAnswer;
    std::optional<FolderPickerRequest> panelRequest;
    std::shared_ptr<test::FakeCodeSignatures> signatures = std::make_shared<test::FakeCodeSignatures>();
    QString bundle = home.addApplication(
        {.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
    // Runs on the removal's thread after each move.
    std::function<void()> afterMove;
    // Runs on the removal's thread before each move; may throw to refuse it.
    std::function<void(const ApplicationFileCandidate&)> beforeMove;
    ListReload reload = ListReload::afterRemoval;
    std::optional<QDateTime> lastOpened;
    QString ownBundleIdentifier; // the program's own when empty
    test::PoolDrain drain;

    ReviewFixture()
    {
        home.addFile(QStringLiteral("Library/Preferences/com.example.viewer.plist"), QByteArray(3000, 'p'));
        home.addFile(QStringLiteral("Library/Caches/com.example.viewer/data"), QByteArray(9000, 'c'));
    }

    std::unique_ptr<AppUninstallerViewModel> make()
    {
        AppUninstallerEnvironment environment;
        environment.clock = &clock;
        environment.lastUse = std::make_shared<FixedLastUse>(lastOpened);
        if (!ownBundleIdentifier.isEmpty())
            environment.ownBundleIdentifier = ownBundleIdentifier;
        environment.system = SystemLocations::underRoot(home.rootPath());
        environment.home = home.homePath();
        environment.coordinator = &coordinator;
        environment.runningApplications = [this] {
            const int left = listingsWhileRunning.load();
            if (left == 0)
                return RunningApplicationInstances{};
            if (left > 0)
                --listingsWhileRunning;
            return RunningApplicationInstances{instance};
        };
        environment.chooseApplicationPanel = [this](const FolderPickerRequest& request,
                                                    FolderPickerCompletion completion) {
            panelRequest = request;
            completion(panelAnswer);
        };
        environment.signatures = signatures;
        const SystemLocations system = SystemLocations::underRoot(home.rootPath());
        auto mover = std::make_shared<ApplicationTrashMover>(
            std::make_shared<FreedesktopTrash>(
                QFile::encodeName(home.path(QStringLiteral(".local/share/Trash"))).toStdString()),
            system);
        InstalledApplicationInventoryService inventory = InstalledApplicationInventoryService::make(
            {home.applicationsPath()}, home.libraryPath(), RelatedDataScope::withLibraryData);
        inventory.metadataResolver = InstalledApplicationMetadataResolver(signatures);
        return std::make_unique<AppUninstallerViewModel>(
            DistributionEdition::direct, inventory, nullptr,
            [this, mover](const ApplicationFileCandidate& candidate) {
                if (beforeMove)
                    beforeMove(candidate);
                auto moved = mover->moveItemToTrash(candidate);
                if (afterMove)
                    afterMove();
                return moved;
            },
            reload, std::move(environment));
    }
};

} // namespace corvane
