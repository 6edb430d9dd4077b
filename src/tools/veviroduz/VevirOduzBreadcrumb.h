#pragma once

#include <QList>
#include <QString>

namespace corvane {

// One step of the path bar: the folder it opens and the text it shows.
struct VevirOduzBreadcrumb {
    QString relativePath;
    QString title;

    const QString& id() const { return relativePath; }

    bool operator==(const VevirOduzBreadcrumb&) const = default;
};

// The path bar of a folder (a path text relative to the volume, empty for the volume): the
// volume, then one step per folder, each titled as its name is shown.
QList<VevirOduzBreadcrumb> breadcrumbTrail(const QString& volumeName, const QString& folderPath);

} // namespace corvane
