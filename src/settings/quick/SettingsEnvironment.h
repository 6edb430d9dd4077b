#pragma once

#include "settings/LumenfoldStorageSettingsModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace corvane {

class FullDiskAccessChecking;
class FullDiskAccessSettingsOpening;
class LFSoundPlayer;
class LumenfoldStorageManager;
class OptionalTools;
class PerformanceCacheActivityCenter;
class UserDefaults;

// What every Settings view of the application shares: the stored settings, the storage
// accounting, the cache's activity, the optional tools, the sounds and the Full Disk Access
// probe and opener. The application makes one and hands it to each Settings view.
class SettingsEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes its one settings environment.")

    // The UserDefaults the rows read and write.
    Q_PROPERTY(QObject* defaults READ defaultsObject CONSTANT)
    // The home folder whose Dock icon files an icon pick rewrites; empty keeps none.
    Q_PROPERTY(QString home READ home CONSTANT)

public:
    struct Services {
        UserDefaults* defaults = nullptr;
        // Null (an application without folders of its own) measures and clears nothing.
        LumenfoldStorageManager* storage = nullptr;
        PerformanceCacheActivityCenter* cacheActivity = nullptr;
        OptionalTools* optionalTools = nullptr;
        // Null plays nothing.
        LFSoundPlayer* soundPlayer = nullptr;
        std::shared_ptr<const FullDiskAccessChecking> fullDiskAccess;
        std::shared_ptr<FullDiskAccessSettingsOpening> fullDiskAccessSettings;
        // Quits and starts the application again; does nothing when it cannot.
        std::function<void()> relaunch;
        // Where the storage work runs; the thread pool when empty.
        LumenfoldStorageSettingsModel::WorkRunner runStorageWork;
        QString version;
        QString home;
    };

    // Every pointer but the storage and the sound player must be set and outlive this.
    explicit SettingsEnvironment(Services services, QObject* parent = nullptr);

    const Services& services() const { return services_; }
    UserDefaults& defaults() const { return *services_.defaults; }
    QObject* defaultsObject() const;
    QString home() const { return services_.home; }

Q_SIGNALS:
    // The application became the active one again; the running application's own change of
    // state is passed on here.
    void applicationActivated();

private:
    Services services_;
};

} // namespace corvane
