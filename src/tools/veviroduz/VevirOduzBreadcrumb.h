#pragma once

#include <QString>

namespace corvane {

// One step of the path bar: the folder it opens and the text it shows.
struct VevirOduzBreadcrumb {
    QString relativePath;
    QString title;

    const QString& id() const { return relativePath; }

    bool operator==(const VevirOduzBreadcrumb&) const = default;
};

} // namespace corvane
