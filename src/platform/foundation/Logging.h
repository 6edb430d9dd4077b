#pragma once

#include <QLoggingCategory>
#include <QString>

#include <functional>

// Every area logs under "app.corvane.Corvane.<Area>", so one rule such as
// QT_LOGGING_RULES="app.corvane.Corvane.*.debug=true" reaches all of them.
// Declare in a header with Q_DECLARE_LOGGING_CATEGORY(name) and define once in a source file:
//   CORVANE_LOGGING_CATEGORY(lcDisk, "Disk")
#define CORVANE_LOGGING_CATEGORY(name, area) Q_LOGGING_CATEGORY(name, "app.corvane.Corvane." area)

namespace corvane {

Q_DECLARE_LOGGING_CATEGORY(lcFoundation)

// Logs how long a named piece of work took: "<name> began" when created (debug) and
// "<name> ended after <ms> ms" once, at end() or at destruction (info).
class IntervalLogger {
public:
    // Monotonic nanoseconds; tests pass a fake to get a known duration.
    using Clock = std::function<qint64()>;

    IntervalLogger(const QLoggingCategory& category, QString name, Clock clock = {});
    ~IntervalLogger();

    IntervalLogger(const IntervalLogger&) = delete;
    IntervalLogger& operator=(const IntervalLogger&) = delete;

    // Ends the interval; later calls and the destructor log nothing more.
    void end();
    bool isEnded() const { return ended_; }
    qint64 elapsedNanoseconds() const;
    const QLoggingCategory& category() const { return category_; }
    const QString& name() const { return name_; }

private:
    const QLoggingCategory& category_;
    QString name_;
    Clock clock_;
    qint64 startNanoseconds_ = 0;
    bool ended_ = false;
};

// Ends the interval where the two ends of a scan or clean may both reach it. Ending it a
// second time is a fault in the caller, logged as "<name> ended: [Error] Interval already
// ended" while the category logs at the info level; nothing when it does not.
void endSignpostInterval(IntervalLogger& interval);

} // namespace corvane
