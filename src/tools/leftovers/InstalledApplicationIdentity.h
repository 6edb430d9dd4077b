#pragma once

#include <QList>
#include <QSet>
#include <QString>

namespace corvane {

// One application bundle as the leftover scan knows it.
struct InstalledApplicationIdentity {
    QString bundleURL; // the bundle's standardized path, as the walk found it
    QString displayName;
    QSet<QString> identifiers; // its own bundle identifier and those of its embedded components
    QString executableName; // CFBundleExecutable; empty when it names none

    bool operator==(const InstalledApplicationIdentity&) const = default;
};

// The software present when the snapshot was taken.
struct InstalledApplicationIdentitySnapshot {
    QSet<QString> identifiers; // every listed application's and every running application's
    QList<InstalledApplicationIdentity> applications; // ascending by bundle path
    int inspectedRootCount = 0; // application roots that existed
    int deniedRootCount = 0; // distinct paths the walk could not read

    bool operator==(const InstalledApplicationIdentitySnapshot&) const = default;
};

} // namespace corvane
