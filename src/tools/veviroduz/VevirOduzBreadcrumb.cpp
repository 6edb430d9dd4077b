/*
 * Extends one path from left to right: "a//b" gives steps with the paths "", "a" and "a/b". The
 * shown form of a name goes into titles, not paths.
 */
#include "tools/veviroduz/VevirOduzBreadcrumb.h"

#include "platform/foundation/PathText.h"

namespace corvane {

QList<VevirOduzBreadcrumb> breadcrumbTrail(const QString& volumeName, const QString& folderPath)
{
    QList<VevirOduzBreadcrumb> crumbs{{QString(), volumeName}};
    QString path;
    for (const QString& component : folderPath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path = path.isEmpty() ? component : path + QLatin1Char('/') + component;
        crumbs.append({path, shownPathText(component)});
    }
    return crumbs;
}

} // namespace corvane
