/*
 * Maps fixed absolute paths to where they lie under one stored root. The two factories set that
 * root, empty or a cleaned folder, and each named location goes through path(), which puts the
 * root in front by plain concatenation.
 */
#include "platform/foundation/SystemLocations.h"

#include <QDir>

namespace corvane {

SystemLocations::SystemLocations(QString root)
    : root_(std::move(root))
{
}

SystemLocations SystemLocations::production()
{
    return SystemLocations(QString());
}

SystemLocations SystemLocations::underRoot(const QString& root)
{
    QString cleaned = QDir::cleanPath(root);
    // cleanPath keeps the slash of "/" itself, so it is cleared here; otherwise "/Library" would
    // become "//Library".
    if (cleaned == QLatin1String("/"))
        cleaned.clear();
    return SystemLocations(cleaned);
}

QString SystemLocations::path(QStringView absolutePath) const
{
    // Nothing is put between the two parts, so absolutePath must begin with a slash: root
    // "/tmp/fixture" and "/Library" give "/tmp/fixture/Library".
    return root_ + absolutePath.toString();
}

QString SystemLocations::applications() const
{
    return path(u"/Applications");
}
QString SystemLocations::systemApplications() const
{
    return path(u"/System/Applications");
}
QString SystemLocations::system() const
{
    return path(u"/System");
}
QString SystemLocations::library() const
{
    return path(u"/Library");
}
QString SystemLocations::libraryApplicationSupport() const
{
    return path(u"/Library/Application Support");
}
QString SystemLocations::libraryCaches() const
{
    return path(u"/Library/Caches");
}
QString SystemLocations::libraryLogs() const
{
    return path(u"/Library/Logs");
}
QString SystemLocations::libraryPreferences() const
{
    return path(u"/Library/Preferences");
}
QString SystemLocations::launchDaemons() const
{
    return path(u"/Library/LaunchDaemons");
}
QString SystemLocations::launchAgents() const
{
    return path(u"/Library/LaunchAgents");
}
QString SystemLocations::usersShared() const
{
    return path(u"/Users/Shared");
}
QString SystemLocations::privateVar() const
{
    return path(u"/private/var");
}
QString SystemLocations::privateVarLog() const
{
    return path(u"/private/var/log");
}
QString SystemLocations::volumes() const
{
    return path(u"/Volumes");
}

} // namespace corvane
