/*
 * Normalises paths as text alone, without asking the file system, and splits them into components.
 */
#include "cleanup/StandardizedPath.h"

#include <QDir>
#include <QUrl>

namespace corvane {

QString standardizedPath(const QString& path)
{
    QString cleaned = QDir::cleanPath(path);
    const QString upFromTop = QStringLiteral("/..");
    // Each turn drops one leading "/..": "/../../a" becomes "/../a", then "/a". A name such as
    // "/..a" does not match and stays.
    while (cleaned == upFromTop || cleaned.startsWith(QStringLiteral("/../")))
        cleaned = cleaned == upFromTop ? QStringLiteral("/") : cleaned.mid(upFromTop.size());
    return cleaned;
}

QString standardizedPath(const QUrl& fileUrl)
{
    return standardizedPath(fileUrl.toLocalFile());
}

QStringList pathComponents(const QString& standardizedAbsolutePath)
{
    QStringList components = standardizedAbsolutePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (standardizedAbsolutePath.startsWith(QLatin1Char('/')))
        components.prepend(QStringLiteral("/"));
    return components;
}

} // namespace corvane
