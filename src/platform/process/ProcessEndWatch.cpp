/*
 * Opens a pidfd for a process and lets a socket notifier on the event loop turn its becoming
 * readable into one ended() signal.
 */
#include "platform/process/ProcessEndWatch.h"

#include <QSocketNotifier>

#include <sys/syscall.h>
#include <unistd.h>

namespace corvane {

std::unique_ptr<ProcessEndWatch> ProcessEndWatch::open(qint64 processIdentifier)
{
    // Zero and negative numbers name no single process.
    if (processIdentifier <= 0)
        return nullptr;
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(processIdentifier), 0));
    if (descriptor < 0)
        return nullptr;
    return std::unique_ptr<ProcessEndWatch>(new ProcessEndWatch(descriptor));
}

ProcessEndWatch::ProcessEndWatch(int pidDescriptor)
    : pidDescriptor_(pidDescriptor)
    , notifier_(new QSocketNotifier(pidDescriptor, QSocketNotifier::Read, this))
{
    // A pidfd becomes readable when its process has ended, and stays so.
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        // The descriptor stays readable, so an enabled notifier would fire again and again.
        notifier_->setEnabled(false);
        Q_EMIT ended();
    });
}

ProcessEndWatch::~ProcessEndWatch()
{
    // The notifier goes first, so it never watches a closed or reused number.
    delete notifier_;
    ::close(pidDescriptor_);
}

} // namespace corvane
