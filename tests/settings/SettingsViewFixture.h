#pragma once

#include "OwnedStorageFixture.h"
#include "SettingsEnvironment.h"

#include "access/FullDiskAccessSettingsOpening.h"
#include "access/HostFullDiskAccessChecker.h"
#include "navigation/OptionalTools.h"
#include "platform/foundation/UserDefaults.h"
#include "ui/LFSound.h"
#include "ui/LFSoundOutput.h"
#include "ui/LFSoundPlayer.h"

#include <QCoreApplication>
#include <QList>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>

namespace corvane::test {

// Counts the requests to open the Full Disk Access settings.
class CountingAccessSettingsOpener final : public FullDiskAccessSettingsOpening {
public:
    bool openFullDiskAccessSettings() override
    {
        ++openings;
        return false;
    }
    bool canOpenSettings() const override { return canOpen; }
    int openings = 0;
    bool canOpen = true;
};

class RecordingSettingsSoundOutput final : public LFSoundOutput {
public:
    void preload(const QList<LFSound>&) override {}
    void play(LFSound sound) override { played.append(sound); }
    QList<LFSound> played;
};

// What a Settings view shares, over the test's own folders: the storage of OwnedStorageFolders,
// a home under the temporary folder (plain, so Full Disk Access is on until the test adds the
// privacy folder), the given stored settings, optional tools that found nothing, recorded sounds
// and storage work that runs only when the test says so.
class SettingsEnvironmentParts : public OwnedStorageFolders {
public:
    explicit SettingsEnvironmentParts(UserDefaults& storedSettings)
        : defaults(storedSettings)
    {
        directory.makeDirectory(QStringLiteral("home/Documents"));
    }

    QString home() const { return directory.filePath(QStringLiteral("home")); }
    QString privacyFolder() const
    {
        return directory.filePath(QStringLiteral("home/Library/Application Support/com.apple.TCC"));
    }

    SettingsEnvironment& environment()
    {
        if (!environment_) {
            SettingsEnvironment::Services services;
            services.defaults = &defaults;
            services.storage = &manager;
            services.cacheActivity = &activity;
            services.optionalTools = &optionalTools;
            services.soundPlayer = &soundPlayer;
            services.fullDiskAccess = std::make_shared<HostFullDiskAccessChecker>(
                QUrl::fromLocalFile(home() + QLatin1Char('/')),
                QUrl::fromLocalFile(directory.filePath(QStringLiteral("Library")) + QLatin1Char('/')));
            services.fullDiskAccessSettings = opener;
            services.relaunch = [this] { ++relaunches; };
            services.runStorageWork = [this](std::function<void()> work) { pendingWork.push_back(std::move(work)); };
            services.version = version;
            services.home = home();
            environment_ = std::make_unique<SettingsEnvironment>(std::move(services));
        }
        return *environment_;
    }

    // Runs the storage work asked for so far and shows its outcome.
    void finishStorageWork()
    {
        while (!pendingWork.empty()) {
            std::function<void()> work = std::move(pendingWork.front());
            pendingWork.pop_front();
            work();
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    QString version = QStringLiteral("2.4");
    UserDefaults& defaults;
    OptionalTools optionalTools{defaults, QSet<AppRoute>{}};
    RecordingSettingsSoundOutput sounds;
    qint64 soundClock = 0;
    LFSoundPlayer soundPlayer{defaults, sounds, [this] { return soundClock; }};
    std::shared_ptr<CountingAccessSettingsOpener> opener = std::make_shared<CountingAccessSettingsOpener>();
    int relaunches = 0;
    std::deque<std::function<void()>> pendingWork;

private:
    std::unique_ptr<SettingsEnvironment> environment_;
};

// A base of its own, so the settings exist before the parts that read them.
struct OwnStoredSettings {
    TemporaryDirectory settingsFolder;
    UserDefaults storedSettings{settingsFolder.filePath(QStringLiteral("defaults.plist"))};
};

class SettingsEnvironmentFixture : public ::testing::Test, private OwnStoredSettings, public SettingsEnvironmentParts {
protected:
    SettingsEnvironmentFixture()
        : SettingsEnvironmentParts(storedSettings)
    {
    }
};

} // namespace corvane::test
