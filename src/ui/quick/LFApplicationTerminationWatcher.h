#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class ApplicationTerminationMonitor;

// Lets a page react when any application quits, for instance to refresh the apps that hold its
// findings:  LFApplicationTerminationWatcher { onApplicationTerminated: model.refreshHeldApps() }
// Paused (while its page is not on screen) it takes no looks; an application that quit
// meanwhile is reported when it resumes.
class LFApplicationTerminationWatcher : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool paused READ isPaused WRITE setPaused NOTIFY pausedChanged)

public:
    explicit LFApplicationTerminationWatcher(QObject* parent = nullptr);
    ~LFApplicationTerminationWatcher() override;

    bool isActive() const { return active_; }
    void setActive(bool active);
    bool isPaused() const { return paused_; }
    void setPaused(bool paused);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void activeChanged();
    void pausedChanged();
    void applicationTerminated();

private:
    void apply();

    ApplicationTerminationMonitor* monitor_;
    bool active_ = true;
    bool paused_ = false;
    bool complete_ = false;
};

} // namespace corvane
