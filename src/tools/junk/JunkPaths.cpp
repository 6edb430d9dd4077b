#include "tools/junk/JunkPaths.h"

#include <QDir>

namespace corvane::junk {

QString standardizedPath(const QString& path)
{
    return QDir::cleanPath(path);
}

QString appendingComponent(const QString& path, const QString& component)
{
    return path.endsWith(QLatin1Char('/')) ? path + component : path + QLatin1Char('/') + component;
}

std::optional<QStringList> relativeComponents(const QString& url, const QString& root)
{
    if (url.startsWith(QLatin1Char('/')) != root.startsWith(QLatin1Char('/')))
        return std::nullopt;
    const QStringList urlComponents = standardizedPath(url).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList rootComponents = standardizedPath(root).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (rootComponents.size() >= urlComponents.size())
        return std::nullopt;
    for (qsizetype index = 0; index < rootComponents.size(); ++index) {
        if (urlComponents.at(index) != rootComponents.at(index))
            return std::nullopt;
    }
    return urlComponents.mid(rootComponents.size());
}

QString pathExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString deletingPathExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

} // namespace corvane::junk

namespace corvane {

QString junkDisplayPath(const QString& path, const QString& homePath)
{
    const QString home = junk::standardizedPath(homePath);
    const QString standardized = junk::standardizedPath(path);
    if (standardized.size() > home.size() && standardized.startsWith(home) && standardized.at(home.size()) == QLatin1Char('/'))
        return QLatin1Char('~') + standardized.mid(home.size());
    return standardized;
}

QString junkDisplayPath(const QString& path)
{
    return junkDisplayPath(path, QDir::homePath());
}

} // namespace corvane
