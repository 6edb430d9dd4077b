/*
 * Builds candidate paths by joining the Library root, a folder, an identifier and a suffix, driven
 * by two tables: one for bundle identifiers and one for group identifiers. Identifiers are first
 * filtered to single file names and sorted, then each is run through its table in row order. A set
 * of paths already produced drops repeats, so the first table row to name a path decides its
 * category and kind.
 */
#include "tools/applications/ApplicationRelatedDataLocator.h"

#include "cleanup/StandardizedPath.h"
#include "tools/applications/InstalledApplicationDescriptor.h"

#include <QSet>

#include <algorithm>

namespace corvane {

namespace {

// `suffix` is appended directly to the identifier, with no separator: "com.example.app" with the
// Preferences row gives "Preferences/com.example.app.plist" under the Library.
struct PlaceForIdentifier {
    const char16_t* folder;
    const char16_t* suffix;
    bool isDirectory;
    ApplicationDataCategory category;
};

// In this order for every bundle identifier.
constexpr PlaceForIdentifier bundlePlaces[] = {
    {u"Application Support", u"", true, ApplicationDataCategory::applicationSupport},
    {u"Caches", u"", true, ApplicationDataCategory::cache},
    {u"Containers", u"", true, ApplicationDataCategory::container},
    {u"Preferences", u".plist", false, ApplicationDataCategory::preferences},
    {u"Saved Application State", u".savedState", true, ApplicationDataCategory::savedState},
    {u"WebKit", u"", true, ApplicationDataCategory::webKit},
    {u"HTTPStorages", u"", true, ApplicationDataCategory::httpStorage},
    {u"HTTPStorages", u".binarycookies", false, ApplicationDataCategory::httpStorage},
    {u"Cookies", u".binarycookies", false, ApplicationDataCategory::cookies},
    {u"Cookies", u"", true, ApplicationDataCategory::cookies},
    {u"Logs", u"", true, ApplicationDataCategory::logs},
    {u"Application Scripts", u"", true, ApplicationDataCategory::applicationScripts},
    {u"LaunchAgents", u".plist", false, ApplicationDataCategory::launchAgent},
};

// And these for every group identifier.
constexpr PlaceForIdentifier groupPlaces[] = {
    {u"Group Containers", u"", true, ApplicationDataCategory::groupContainer},
    {u"Application Scripts", u"", true, ApplicationDataCategory::applicationScripts},
};

// An empty identifier would turn a row such as Caches into the path of the whole Caches folder,
// and ".." would climb to its parent. A NUL is refused because a path passed to the system as a C
// string would end there.
bool isSingleName(const QString& identifier)
{
    return !identifier.isEmpty() && identifier != QLatin1String(".") && identifier != QLatin1String("..")
        && !identifier.contains(QLatin1Char('/')) && !identifier.contains(QChar(0));
}

// Plain text order (code units, no locale), so the list is the same on every machine.
QStringList sortedNames(const QSet<QString>& identifiers)
{
    QStringList names;
    for (const QString& identifier : identifiers) {
        if (isSingleName(identifier))
            names.append(identifier);
    }
    // A QSet has no stable iteration order, so without the sort the list could differ from one run
    // to the next.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

QList<ApplicationRelatedDataLocation>
ApplicationRelatedDataLocator::locations(const InstalledApplicationDescriptor& application) const
{
    QList<ApplicationRelatedDataLocation> places;
    QSet<QString> kept;
    const auto append = [&](const QString& identifier, const PlaceForIdentifier& place) {
        const QString url = standardizedPath(libraryRoot + QLatin1Char('/') + QString::fromUtf16(place.folder)
                                             + QLatin1Char('/') + identifier + QString::fromUtf16(place.suffix));
        // Repeats do occur: an identifier that is both a bundle and a group identifier names the
        // same "Application Scripts" folder through both tables, and the bundle row wins because
        // it runs first.
        if (kept.contains(url))
            return;
        kept.insert(url);
        places.append({url, place.category, place.isDirectory});
    };

    QSet<QString> bundleIdentifiers = application.relatedBundleIdentifiers;
    // The set absorbs the application's own identifier if the related ones already hold it. Two
    // bundle identifiers and one group identifier give at most 2 × 13 + 2 = 28 places.
    bundleIdentifiers.insert(application.bundleIdentifier);
    for (const QString& identifier : sortedNames(bundleIdentifiers)) {
        for (const PlaceForIdentifier& place : bundlePlaces)
            append(identifier, place);
    }
    for (const QString& group : sortedNames(application.applicationGroupIdentifiers)) {
        for (const PlaceForIdentifier& place : groupPlaces)
            append(group, place);
    }
    return places;
}

} // namespace corvane
