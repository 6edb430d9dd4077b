/*
 * Works on paths purely as text: cleaning, joining, splitting and cutting them without asking
 * whether anything exists there, so symbolic links are not resolved. Relative paths are found by
 * comparing cleaned components one by one, while the display functions compare whole strings and
 * so need both sides cleaned first.
 */
#include "tools/junk/JunkPaths.h"

#include "platform/foundation/PathText.h"

#include <QDir>

namespace corvane::junk {

QString standardizedPath(const QString& path)
{
    return QDir::cleanPath(path);
}

QString appendingComponent(const QString& path, const QString& component)
{
    // One allocation: walks build a path for every file they meet.
    const bool hasSlash = path.endsWith(QLatin1Char('/'));
    QString joined;
    joined.reserve(path.size() + component.size() + (hasSlash ? 0 : 1));
    joined.append(path);
    if (!hasSlash)
        joined.append(QLatin1Char('/'));
    joined.append(component);
    return joined;
}

std::optional<QStringList> relativeComponents(const QString& url, const QString& root)
{
    // An absolute and a relative path would look alike once split, because the leading slash is
    // dropped with the empty pieces.
    if (url.startsWith(QLatin1Char('/')) != root.startsWith(QLatin1Char('/')))
        return std::nullopt;
    const QStringList urlComponents = standardizedPath(url).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList rootComponents = standardizedPath(root).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Equal length is refused too, so "/a" under "/a" gives none while "/a/b" gives "b". Comparing
    // whole components keeps "/ab" from passing as below "/a".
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
    // "a.tar.gz" gives "gz"; a leading dot counts as well, so ".cache" gives "cache".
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
    return junkDisplayPathOfStandardized(junk::standardizedPath(path), junk::standardizedPath(homePath));
}

QString junkDisplayPathOfStandardized(const QString& path, const QString& homePath)
{
    // The length test comes first because at() needs a valid index. The slash test keeps
    // "/Users/meow" from matching a home of "/Users/me".
    if (path.size() > homePath.size() && path.at(homePath.size()) == QLatin1Char('/') && path.startsWith(homePath)) {
        QString shown;
        shown.reserve(path.size() - homePath.size() + 1);
        shown.append(QLatin1Char('~'));
        shown.append(QStringView(path).mid(homePath.size()));
        return shownPathText(shown);
    }
    return shownPathText(path);
}

QString junkDisplayPath(const QString& path)
{
    return junkDisplayPath(path, QDir::homePath());
}

} // namespace corvane
