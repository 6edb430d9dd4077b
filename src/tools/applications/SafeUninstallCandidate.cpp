/*
 * Decides whether one item may enter an uninstall plan through a chain of refusals: the first test
 * that fails answers false, and an item that passes them all is accepted. The item's own fields
 * are tested before its path is standardized and split.
 */
#include "tools/applications/SafeUninstallCandidate.h"

#include "cleanup/StandardizedPath.h"
#include "tools/applications/OwnedApplicationItem.h"

namespace corvane {

const QSet<QString>& protectedHomeFolderNames()
{
    static const QSet<QString> names{
        QStringLiteral("Desktop"), QStringLiteral("Documents"), QStringLiteral("Downloads"),
        QStringLiteral("Movies"),  QStringLiteral("Music"),     QStringLiteral("Pictures"),
    };
    return names;
}

bool isSafeUninstallCandidate(const OwnedApplicationItem& item, const QSet<QString>& protectedFolderNames)
{
    if (item.evidence.evidenceCase == ApplicationOwnershipEvidence::Case::none)
        return false;
    if (!isSelectable(item.reviewStatus()))
        return false;

    // The bundle and containers are moved whole, links inside them with them; anywhere else a
    // link could lead the removal out of the application's data.
    switch (item.category) {
    case ApplicationDataCategory::application:
    case ApplicationDataCategory::container:
    case ApplicationDataCategory::groupContainer:
        if (item.candidate.isSymbolicLink)
            return false;
        break;
    default:
        if (item.candidate.containsSymbolicLink)
            return false;
        break;
    }

    // Components are compared whole, case included and at any depth: with "Documents" protected,
    // /home/u/Documents/x is refused, while /home/u/MyDocuments/x passes this test.
    const QStringList components = pathComponents(standardizedPath(item.candidate.url));
    for (const QString& component : components) {
        if (protectedFolderNames.contains(component))
            return false;
    }
    return true;
}

} // namespace corvane
