#pragma once

#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/ManualClock.h"
#include "support/Gate.h"
#include "tools/applications/ApplicationSizeCache.h"
#include "tools/uninstaller/AppUninstallerViewModel.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QSignalSpy>

#include <gtest/gtest.h>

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
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
    }
};

} // namespace corvane::test
