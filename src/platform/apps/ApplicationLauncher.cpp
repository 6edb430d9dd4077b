#include "platform/apps/ApplicationLauncher.h"

#include "platform/apps/InfoPlist.h"
#include "platform/foundation/AppError.h"
#include "platform/process/DetachedProcess.h"

#include <QDir>
#include <QFileInfo>

namespace corvane {

std::optional<QString> launchApplicationBundle(const QString& bundlePath)
{
    const std::optional<InfoPlist> info = InfoPlist::readFromBundle(bundlePath);
    if (!info)
        return QStringLiteral("\"%1\" has no readable Info.plist.").arg(bundlePath);
    // The name comes from the bundle's own file: one that reaches outside Contents/MacOS is refused.
    const QString name = info->executable();
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QChar(0)) || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return QStringLiteral("\"%1\" names no executable.").arg(bundlePath);
    const QString executable = QDir(bundlePath).filePath(QStringLiteral("Contents/MacOS/") + name);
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
