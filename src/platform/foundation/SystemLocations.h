#pragma once

#include <QString>
#include <QStringView>

namespace corvane {

// The system-wide places the tools look at, by their usual absolute paths. In production the
// paths are used as they are; tests build the object under a fixture folder, which then stands
// for "/".
class SystemLocations {
public:
    static SystemLocations production();
    static SystemLocations underRoot(const QString& root);

    // Empty in production; otherwise the fixture folder.
    QString root() const { return root_; }

    // Any absolute system path ("/usr/bin/du") as it is found under the root.
    QString path(QStringView absolutePath) const;

    QString applications() const; // "/Applications"
    QString systemApplications() const; // "/System/Applications"
    QString system() const; // "/System"
    QString library() const; // "/Library"
    QString libraryApplicationSupport() const; // "/Library/Application Support"
    QString libraryCaches() const; // "/Library/Caches"
    QString libraryLogs() const; // "/Library/Logs"
    QString libraryPreferences() const; // "/Library/Preferences"
    QString launchDaemons() const; // "/Library/LaunchDaemons"
    QString launchAgents() const; // "/Library/LaunchAgents"
    QString usersShared() const; // "/Users/Shared"
    QString privateVar() const; // "/private/var"
    QString privateVarLog() const; // "/private/var/log"
    QString volumes() const; // "/Volumes"

private:
    explicit SystemLocations(QString root);

    QString root_;
};

} // namespace corvane
