#pragma once

#include <QObject>
#include <QString>

namespace corvane {

// The in-app request to run a network speed test, posted by the menu-bar popover once it has
// brought the main window to the Status page. Posted with no object and no details; every
// Status model listens for its life, so with no main window nothing happens. GUI thread.
class StartSpeedTestSignal : public QObject {
    Q_OBJECT

public:
    explicit StartSpeedTestSignal(QObject* parent = nullptr);

    static QString name() { return QStringLiteral("corvane.startSpeedTest"); }

    // The one the application posts on and the Status models listen to, made on first use.
    static StartSpeedTestSignal& shared();

    void post() { Q_EMIT startSpeedTest(); }

Q_SIGNALS:
    void startSpeedTest();
};

} // namespace corvane
