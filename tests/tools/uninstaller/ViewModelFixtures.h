#pragma once

#include "platform/concurrency/ManualClock.h"
#include "tools/uninstaller/AppUninstallerViewModel.h"
#include "tools/uninstaller/ApplicationSizeCache.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace corvane::test {

// Waits for a future while the GUI thread's events run.
template <typename T>
void waitFor(const QFuture<T>& future)
{
    QFutureWatcher<T> watcher;
    QSignalSpy finished(&watcher, &QFutureWatcherBase::finished);
    watcher.setFuture(future);
    if (!watcher.isFinished()) {
        ASSERT_TRUE(finished.wait(30000));
    }
    QCoreApplication::processEvents();
}

// A gate a worker waits at until the test opens it.
class Gate {
public:
    void open()
    {
        const std::lock_guard guard(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return open_; });
    }
    // Also ends when `stop` is asked; true when the gate was opened.
    bool wait(const std::stop_token& stop)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait(lock, stop, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable_any changed_;
    bool open_ = false;
};

inline InstalledApplicationSummary listedSummary(const QString& path, const QString& name)
{
    InstalledApplicationSummary summary;
    summary.application.bundleURL = path;
    summary.application.bundleIdentifier = QStringLiteral("com.example.") + name.toLower();
    summary.application.displayName = name;
    return summary;
}

inline InstalledApplicationSummary measuredSummary(const InstalledApplicationDescriptor& application, qint64 size)
{
    InstalledApplicationSummary summary;
    summary.application = application;
    summary.applicationSize = size;
    summary.sizesAreCalculated = true;
    return summary;
}

// Lets every worker of a test finish before its fixtures go: declare it after them.
struct PoolDrain {
    ~PoolDrain()
    {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
};

} // namespace corvane::test
