/*
 * Searches the cleaned path for the neighbouring components ".m2" and "repository" at any depth.
 */
#include "cleanup/rules/MavenLocalRepository.h"

#include <QDir>
#include <QString>
#include <QStringList>

namespace corvane {

bool isInsideMavenLocalRepository(const QString& absolutePath)
{
    QStringList components = QDir::cleanPath(absolutePath).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (absolutePath.startsWith(QLatin1Char('/')))
        components.prepend(QStringLiteral("/"));
    if (components.size() <= 2)
        return false;
    // The bound demands a component after the pair: "/Users/x/.m2/repository" has five, with ".m2"
    // at 3, and 3 + 2 < 5 fails; adding "/org" makes it match.
    for (qsizetype index = 0; index + 2 < components.size(); ++index) {
        if (components.at(index).toLower() == QLatin1String(".m2")
            && components.at(index + 1).toLower() == QLatin1String("repository"))
            return true;
    }
    return false;
}

} // namespace corvane
