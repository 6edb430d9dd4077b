/*
 * Joins fixed English words with routeTitle's name for the route; the entry title words
 * appUninstaller apart, while the chip says Remove for every route.
 */
#include "tools/veviroduz/view/SpaceMapHandOff.h"

namespace corvane {

QString spaceMapHandOffEntryTitle(AppRoute route)
{
    if (route == AppRoute::appUninstaller)
        return QStringLiteral("Show in ") + routeTitle(route);
    return QStringLiteral("Remove with ") + routeTitle(route) + QChar(0x2026);
}

QString spaceMapHandOffChipLabel(const QString& displayName, AppRoute route)
{
    return QStringLiteral("Remove ") + displayName + QStringLiteral(" with ") + routeTitle(route);
}

} // namespace corvane
