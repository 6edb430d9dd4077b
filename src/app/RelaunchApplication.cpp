/*
 * Starts a detached shell script that waits for this process to end and launches the application
 * again, then asks this process to quit.
 */
#include "app/RelaunchApplication.h"

#include "platform/process/DetachedProcess.h"

#include <QCoreApplication>

namespace corvane {

namespace {

// Checks 50 times, 0.2 s apart, whether the old process is gone, then replaces itself with the application.
const QString relaunchScript =
    QStringLiteral("for i in $(seq 1 50); do kill -0 \"$1\" 2>/dev/null || exec \"$2\"; sleep 0.2; done");

} // namespace

RelaunchSettings RelaunchSettings::forThisApplication()
{
    return RelaunchSettings{
        QStringLiteral("/bin/sh"),
        QCoreApplication::applicationPid(),
        QCoreApplication::applicationFilePath(),
        [] { QCoreApplication::quit(); },
    };
}

QStringList relaunchArguments(qint64 processIdentifier, const QString& applicationPath)
{
    // The shell takes the first argument after the script as $0, so "relaunch" fills that place
    // and the pid and path become $1 and $2.
    return {QStringLiteral("-c"), relaunchScript, QStringLiteral("relaunch"), QString::number(processIdentifier),
            applicationPath};
}

void relaunchApplication()
{
    relaunchApplication(RelaunchSettings::forThisApplication());
}

void relaunchApplication(const RelaunchSettings& settings)
{
    // The script is started before the quit is requested; if the start throws, the quit is never
    // reached.
    startDetachedProcess(settings.shellPath, relaunchArguments(settings.processIdentifier, settings.applicationPath));
    if (settings.requestQuit)
        settings.requestQuit();
}

} // namespace corvane
