#include "platform/apps/ApplicationLauncher.h"

#include "platform/apps/ApplicationBundle.h"
#include "platform/foundation/AppError.h"
#include "platform/process/DetachedProcess.h"

#include <QFileInfo>

namespace corvane {

std::optional<QString> launchApplicationBundle(const QString& bundlePath)
{
    const std::optional<ApplicationBundle> bundle = ApplicationBundle::open(bundlePath);
    if (!bundle)
        return QStringLiteral("\"%1\" has no readable Info.plist.").arg(bundlePath);
    // The name comes from the bundle's own file: one that reaches outside Contents/MacOS is refused.
    const QString executable = bundle->mainExecutablePath();
    if (executable.isEmpty())
        return QStringLiteral("\"%1\" names no executable.").arg(bundlePath);
    const QFileInfo file(executable);
    if (!file.isFile() || !file.isExecutable())
        return QStringLiteral("\"%1\" is not an executable file.").arg(executable);
    try {
        startDetachedProcess(executable, {});
    } catch (const AppError& error) {
        return error.description();
    }
    return std::nullopt;
}

} // namespace corvane
