#pragma once

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QStringList>

#include <functional>

namespace corvane {

class Clock;

// The latest security checkup and startup audit for the whole application, and when they last
// ran. One per application, GUI thread; nothing is kept across launches.
class MacHealthModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY isCheckingChanged)
    Q_PROPERTY(QDateTime lastCheckedAt READ lastCheckedAt NOTIFY lastCheckedAtChanged)

public:
    // Runs the checkup and the audit off the GUI thread and publishes them; the future finishes
    // when both have ended.
    using FullCheck = std::function<QFuture<void>()>;

    // Until the checks themselves land, a full check finds nothing and only records its time.
    explicit MacHealthModel(QObject* parent = nullptr);
    // `clock` must outlive the model.
    MacHealthModel(FullCheck fullCheck, Clock& clock, QObject* parent = nullptr);
    ~MacHealthModel() override;

    bool isChecking() const { return isChecking_; }
    QDateTime lastCheckedAt() const { return lastCheckedAt_; }
    // One line per security check that needs a fix and per startup item that needs a look;
    // empty until the checks themselves land.
    QStringList attentionLines() const { return {}; }

    // Runs the full check unless the last one is younger than the age (one dated in the future
    // counts as young); finishes when the check does.
    QFuture<void> refreshIfStale(double maximumAgeSeconds);
    // A check already running is neither repeated nor waited for.
    QFuture<void> runFullCheck();

Q_SIGNALS:
    void isCheckingChanged();
    void lastCheckedAtChanged();

private:
    void setChecking(bool checking);

    FullCheck fullCheck_;
    Clock& clock_;
    bool isChecking_ = false;
    QDateTime lastCheckedAt_;
};

} // namespace corvane
