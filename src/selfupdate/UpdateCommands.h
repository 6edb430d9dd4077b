#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace corvane {

class AppModel;
class AppUpdater;

// The "Check for Updates…" command of the application menu: it shows the Settings page (in the
// main window when one is open, else the Settings window) and starts a check. GUI thread.
class UpdateCommands : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)

public:
    // How the command reaches the windows; the scene supplies them.
    struct Windows {
        std::function<bool()> hasMainWindow; // a visible window that can become main
        std::function<void()> raiseMainWindow; // brings it to the front as the key window
        std::function<void()> openSettings; // opens the Settings window
        std::function<void()> activateApplication;
    };

    UpdateCommands(AppUpdater& updater, AppModel& appModel, Windows windows, QObject* parent = nullptr);

    QString title() const;
    bool enabled() const;

    // Does nothing while no check can start.
    Q_INVOKABLE void trigger();

Q_SIGNALS:
    void enabledChanged();

private:
    AppUpdater& updater_;
    AppModel& appModel_;
    Windows windows_;
};

} // namespace corvane
