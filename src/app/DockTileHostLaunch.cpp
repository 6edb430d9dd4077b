/*
 * Finds the dock tile host's executable relative to the application and starts it detached with
 * this process's id. An empty path from dockTileHostPath or a ProcessPosixError from the start
 * ends as a logged warning, not as an error for the caller.
 */
#include "app/DockTileHostLaunch.h"

#include "platform/foundation/Logging.h"
#include "platform/process/DetachedProcess.h"
#include "platform/process/ProcessPosixError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>

namespace corvane {
namespace {

CORVANE_LOGGING_CATEGORY(dockTileHostLaunchLog, "DockTile")

// Installed, the host lies where the build put its relative path; in the build tree, in the
// dock tile's build folder.
QString dockTileHostPath()
{
    const QString here = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    // The installed location is tried first, so it wins when both exist.
    for (const QString& relative :
         {QStringLiteral(CORVANE_APP_TO_DOCK_TILE_HOST), QStringLiteral(CORVANE_BUILD_APP_TO_DOCK_TILE_HOST)}) {
        const QFileInfo candidate(here + relative);
        // Directories usually carry the execute permission too, hence the separate isFile test.
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.filePath();
    }
    return {};
}

} // namespace

void startDockTileHost()
{
    const QString host = dockTileHostPath();
    if (host.isEmpty()) {
        qCWarning(dockTileHostLaunchLog)
            << "No dock tile host beside the application; the launcher icon stays as installed.";
        return;
    }
    try {
        // The id is passed as decimal text: process 4321 gives --watch-pid 4321.
        startDetachedProcess(host,
                             {QStringLiteral("--watch-pid"), QString::number(QCoreApplication::applicationPid())});
    } catch (const ProcessPosixError& error) {
        qCWarning(dockTileHostLaunchLog).noquote() << error.description();
    }
}

} // namespace corvane
