#pragma once

#include "platform/apps/RunningApplicationInstance.h"

#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

namespace corvane {

class Clock;

// The reviewed application asked to quit: whether it is being asked now, and whether the last
// ask ran out of checks with something of it still running. GUI thread.
class ApplicationQuitRequest : public QObject {
    Q_OBJECT

public:
    using ListRunning = std::function<RunningApplicationInstances()>;

    ApplicationQuitRequest(ListRunning listRunning, Clock* clock, QObject* parent = nullptr);

    bool isQuitting() const { return isQuitting_; }
    bool didNotFinish() const { return didNotFinish_; }
    void setDidNotFinish(bool value);

    // Asks every running application with one of these bundle identifiers to quit, once, then
    // checks up to 40 times, 250 ms apart, that they went. `ended` hears whether any still runs,
    // on the GUI thread while this request lives, before the asking is over; the future finishes
    // after that, heard of or not.
    QFuture<void> ask(QSet<QString> identifiers, std::function<void(bool stillRunning)> ended);

Q_SIGNALS:
    void changed();

private:
    void setQuitting(bool value);

    ListRunning listRunning_;
    Clock* clock_;
    bool isQuitting_ = false;
    bool didNotFinish_ = false;
};

} // namespace corvane
