/*
 * Rebuilds the cleaned path from the root and stops at the first bundle name:
 * "/opt/A.app/Contents/B.app/run" gives "/opt/A.app".
 */
#include "platform/apps/EnclosingApplication.h"

#include <QDir>
#include <QStringList>

namespace corvane {

std::optional<QString> enclosingApplicationPath(const QString& absolutePath)
{
    if (!absolutePath.startsWith(QLatin1Char('/')))
        return std::nullopt;
    // Cleaning comes first so that "/A.app/../bin/x" counts as "/bin/x" and matches no bundle.
    const QStringList components = QDir::cleanPath(absolutePath).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString bundle;
    for (const QString& component : components) {
        bundle += QLatin1Char('/') + component;
        if (component.endsWith(QLatin1String(".app"), Qt::CaseInsensitive))
            return bundle;
    }
    return std::nullopt;
}

} // namespace corvane
