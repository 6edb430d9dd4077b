/*
 * Builds the sidebar's groups by copying the routes that are not hidden out of one fixed list,
 * which itself stays unchanged between calls.
 */
#include "navigation/NavigationSection.h"

namespace corvane {

namespace {

const QList<NavigationSection>& allSections()
{
    // Built on the first call and shared afterwards. A route missing from this list, such as
    // settings or performance, gets no sidebar entry.
    static const QList<NavigationSection> sections{
        {std::nullopt, {AppRoute::smartScan}},
        {QStringLiteral("Clean"), {AppRoute::junkCleanup, AppRoute::developerCleanup, AppRoute::aiClutter}},
        {QStringLiteral("Space"),
         {AppRoute::vevirOduz, AppRoute::largeOldFiles, AppRoute::duplicateFinder, AppRoute::similarPhotos,
          AppRoute::screenshotFinder}},
        {QStringLiteral("Apps"),
         {AppRoute::appUninstaller, AppRoute::appUpdater, AppRoute::loginItems, AppRoute::applicationPermissions}},
        {QStringLiteral("Your Mac"), {AppRoute::macHealth, AppRoute::tuneUp, AppRoute::status}},
    };
    return sections;
}

} // namespace

QString NavigationSection::identity() const
{
    // A titled section keeps its identity whichever routes are hidden, while the joined form
    // depends on the routes that are left.
    if (title)
        return *title;
    QString joined;
    for (const AppRoute route : routes)
        joined += toString(route);
    return joined;
}

QList<NavigationSection> NavigationSection::sections(const QSet<AppRoute>& hiding)
{
    QList<NavigationSection> visible;
    for (const NavigationSection& section : allSections()) {
        NavigationSection kept{section.title, {}};
        for (const AppRoute route : section.routes) {
            if (!hiding.contains(route))
                kept.routes.append(route);
        }
        if (!kept.routes.isEmpty())
            visible.append(kept);
    }
    return visible;
}

} // namespace corvane
