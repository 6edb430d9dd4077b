#include "platform/apps/ApplicationLauncher.h"

#include "platform/apps/ApplicationBundle.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "platform/process/DetachedProcess.h"

#include <QByteArray>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

std::optional<QString> launchApplicationBundle(const QString& bundlePath)
{
    const std::optional<ApplicationBundle> bundle = ApplicationBundle::open(bundlePath);
    if (!bundle)
        return QStringLiteral("\"%1\" has no readable Info.plist.").arg(shownPathText(bundlePath));
    // The name comes from the bundle's own file: one that reaches outside Contents/MacOS is refused.
    const QString executable = bundle->mainExecutablePath();
    if (executable.isEmpty())
        return QStringLiteral("\"%1\" names no executable.").arg(shownPathText(bundlePath));
    // By its bytes: the bundle's name need not be UTF-8.
    const QByteArray bytes = pathBytes(executable);
    struct stat status {};
    if (::stat(bytes.constData(), &status) != 0 || !S_ISREG(status.st_mode) || ::access(bytes.constData(), X_OK) != 0)
        return QStringLiteral("\"%1\" is not an executable file.").arg(shownPathText(executable));
    try {
        startDetachedProcess(executable, {});
    } catch (const AppError& error) {
        return error.description();
    }
    return std::nullopt;
}

} // namespace corvane
