/*
 * Lengthens a path by one component at a time and reads the attributes at each step, so a link in
 * the middle is found before anything below it is read.
 */
#include "cleanup/preflight/SymbolicLinkProbe.h"

#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"

namespace corvane {

SymbolicLinkProbeOutcome probeSymbolicLinks(const QString& folderPath, const QStringList& components)
{
    QString walked = folderPath;
    for (const QString& component : components) {
        if (!walked.endsWith(QLatin1Char('/')))
            walked += QLatin1Char('/');
        walked += component;
        ItemAttributes attributes;
        if (readItemAttributes(pathBytes(walked).constData(), &attributes) != 0)
            return SymbolicLinkProbeOutcome::unreadable;
        if (attributes.kind == ItemKind::symbolicLink)
            return SymbolicLinkProbeOutcome::linkFound;
    }
    // Also the result for an empty component list, where nothing is examined.
    return SymbolicLinkProbeOutcome::noLink;
}

} // namespace corvane
