#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace corvane {

// Everything the relaunch touches, so that a test can run the real script against its own pieces.
struct RelaunchSettings {
    QString shellPath;
    qint64 processIdentifier = 0;
    // What is started again once the process above has gone.
    QString applicationPath;
    std::function<void()> requestQuit;

    // "/bin/sh", this process, its own executable and a quit request to the application object.
    static RelaunchSettings forThisApplication();
};

// The shell arguments: the script, then its name, the pid to wait for and the path to start, each its
// own argument so that no path is ever read as shell text.
QStringList relaunchArguments(qint64 processIdentifier, const QString& applicationPath);

// Starts a detached script that waits (up to about ten seconds) for this process to end and then
// starts the application again, and asks the application to quit. Main thread. When the script cannot
// be started this throws ProcessLaunchError and the application keeps running.
void relaunchApplication();
void relaunchApplication(const RelaunchSettings& settings);

} // namespace corvane
