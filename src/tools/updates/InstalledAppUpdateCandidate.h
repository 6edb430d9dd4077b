#pragma once

#include "tools/applications/InstalledApplicationDescriptor.h"
#include "tools/updates/InstalledAppUpdateSource.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace corvane {

// One installed application with a newer version available. Its identity is the bundle's path,
// so two candidates for one bundle share it whatever their source.
struct InstalledAppUpdateCandidate {
    InstalledApplicationDescriptor application; // with the installed version and build
    InstalledAppUpdateSource source = InstalledAppUpdateSource::appStore;
    QString availableVersion; // as the source shows it
    std::optional<QString> availableBuildVersion; // feeds only
    std::optional<QDateTime> releaseDate;
    std::optional<QDateTime> lastOpenedDate; // the bundle's content access date
    std::optional<qint64> downloadSize; // bytes
    QString releaseNotes; // plain text, possibly empty
    std::optional<QUrl> detailURL; // the store page; App Store only
    QList<QUrl> screenshotURLs; // at most six; App Store only

    const QString& id() const { return application.bundleURL; }

    bool operator==(const InstalledAppUpdateCandidate&) const = default;
};

} // namespace corvane
