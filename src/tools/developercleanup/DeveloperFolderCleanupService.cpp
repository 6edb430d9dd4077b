/*
 * Supplies the fixed sets of what a folder clean must leave alone, each built once on first use.
 */
#include "tools/developercleanup/DeveloperFolderCleanupService.h"

namespace corvane {

const QSet<QString>& DeveloperFolderCleanupService::alwaysKeptPrefixes()
{
    static const QSet<QString> prefixes{QStringLiteral(".m2/repository")};
    return prefixes;
}

// Entries must be lowercase: a child's name is lowercased before it is looked up.
const QSet<QString>& DeveloperFolderCleanupService::protectedChildNames()
{
    static const QSet<QString> names{QStringLiteral(".git"),     QStringLiteral("documents"), QStringLiteral("desktop"),
                                     QStringLiteral("pictures"), QStringLiteral("movies"),    QStringLiteral("music")};
    return names;
}

} // namespace corvane
