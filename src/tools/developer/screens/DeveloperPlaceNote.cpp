/*
 * Compares the prefix with one fixed path and gives a fixed sentence for it, and no value
 * otherwise.
 */
#include "tools/developer/screens/DeveloperPlaceNote.h"

namespace corvane {

std::optional<QString> repositoryNote(const QString& relativePathPrefix)
{
    if (relativePathPrefix != QLatin1String(".m2/repository"))
        return std::nullopt;
    return QStringLiteral(
        "Only artifacts downloaded from a remote repository go. Artifacts installed on this Mac are kept.");
}

} // namespace corvane
