#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace corvane {

// Tells when one process ends. It holds the process by a pidfd, so a process identifier that
// is reused after the end never keeps the watch alive.
class ProcessEndWatch : public QObject {
    Q_OBJECT

public:
    // None when there is no such process (it has ended already) or it cannot be watched.
    static std::unique_ptr<ProcessEndWatch> open(qint64 processIdentifier);
    ~ProcessEndWatch() override;

Q_SIGNALS:
    // Once, on the thread that opened the watch.
    void ended();

private:
    explicit ProcessEndWatch(int pidDescriptor);

    int pidDescriptor_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace corvane
