/*
 * Decides whether an item of the map may be ticked for removal, judging by its kind and the text
 * of its path. The path is split into components, compared with the home folder's and put through
 * a chain of checks. The first check that matches returns, so their order settles which sentence
 * and which handoff the user gets. An item that no check protects comes out as moderate. The name
 * tables behind the checks are built on first use and then shared by reference.
 */
#include "tools/veviroduz/VevirOduzItem.h"

#include "platform/foundation/AppPaths.h"

#include <QDir>

#include <algorithm>
#include <array>

namespace corvane {

namespace {

// The standardised path split into components, "/" first for an absolute path.
QStringList itemSafetyComponents(const QString& path)
{
    // Cleaning works on the text alone: "/Users/me/../other" becomes "/", "Users", "other", so
    // ".." cannot make a path look as if it lay below the wrong home. Links are not resolved, and
    // an empty path gives an empty list.
    const QString cleaned = QDir::cleanPath(path);
    QStringList components;
    if (cleaned.startsWith(QLatin1Char('/')))
        components.append(QStringLiteral("/"));
    components.append(cleaned.split(QLatin1Char('/'), Qt::SkipEmptyParts));
    return components;
}

// The text after the last "." of a name, lower-cased; none when the only dot leads the name.
QString itemSafetyExtension(const QString& name)
{
    // A name without a dot gives -1 and shares the branch for a leading dot: "Makefile" and ".app"
    // have no extension, while "Foo.APP" gives "app".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot <= 0 ? QString() : name.mid(dot + 1).toLower();
}

// Compares whole components, so "/Users/me" is no prefix of "/Users/media". The size test has to
// come first, because std::equal reads as many components as the prefix has.
bool itemSafetyBeginsWith(const QStringList& components, const QStringList& prefix)
{
    return prefix.size() <= components.size() && std::equal(prefix.cbegin(), prefix.cend(), components.cbegin());
}

VevirOduzItemSafety itemSafetyProtected(const QString& detail, std::optional<AppRoute> handoff = std::nullopt)
{
    return VevirOduzItemSafety{CleanupRisk::protected_, detail, handoff};
}

} // namespace

const QSet<QString>& VevirOduzItem::personalFolderNames()
{
    static const QSet<QString> names{
        QStringLiteral("Desktop"), QStringLiteral("Documents"), QStringLiteral("Downloads"),
        QStringLiteral("Movies"),  QStringLiteral("Music"),     QStringLiteral("Pictures"),
    };
    return names;
}

const QSet<QString>& VevirOduzItem::openFirstFolderNames()
{
    // Starts from a copy, so uniting the extra names leaves the set of personal folders as it was.
    static const QSet<QString> names = [] {
        QSet<QString> built = personalFolderNames();
        built.unite({QStringLiteral("Library"), QStringLiteral("Applications"), QStringLiteral("Public"),
                     QStringLiteral("Sites")});
        return built;
    }();
    return names;
}

const QSet<QString>& VevirOduzItem::packageExtensions()
{
    // Entries are lower case and without the dot, the form itemSafetyExtension() returns; an entry
    // in any other form would never match.
    static const QSet<QString> extensions{
        QStringLiteral("app"),          QStringLiteral("photoslibrary"),
        QStringLiteral("photolibrary"), QStringLiteral("migratedphotolibrary"),
        QStringLiteral("musiclibrary"), QStringLiteral("tvlibrary"),
        QStringLiteral("aplibrary"),    QStringLiteral("imovielibrary"),
        QStringLiteral("theater"),      QStringLiteral("fcpbundle"),
    };
    return extensions;
}

const std::vector<VevirOduzDedicatedToolLocation>& VevirOduzItem::dedicatedToolLocations()
{
    // Components are spelled exactly as on disk, since they are compared with case. No location is
    // the start of another, so the order of the entries does not affect which one matches.
    static const std::vector<VevirOduzDedicatedToolLocation> locations = [] {
        const QString developerFiles = QStringLiteral("Developer Files");
        const auto developer = [&developerFiles](QStringList components) {
            return VevirOduzDedicatedToolLocation{std::move(components), AppRoute::developerCleanup, developerFiles};
        };
        const QString library = QStringLiteral("Library");
        const QString xcode = QStringLiteral("Xcode");
        const QString developerFolder = QStringLiteral("Developer");
        return std::vector<VevirOduzDedicatedToolLocation>{
            {{library, QStringLiteral("Caches")}, AppRoute::junkCleanup, QStringLiteral("System Junk")},
            developer({library, developerFolder, xcode, QStringLiteral("DerivedData")}),
            developer({library, developerFolder, xcode, QStringLiteral("Archives")}),
            developer({library, developerFolder, xcode, QStringLiteral("iOS DeviceSupport")}),
            developer({library, developerFolder, QStringLiteral("CoreSimulator")}),
            developer({library, QStringLiteral("Containers"), QStringLiteral("com.docker.docker")}),
            developer({library, QStringLiteral("Application Support"), QStringLiteral("MobileSync"),
                       QStringLiteral("Backup")}),
        };
    }();
    return locations;
}

VevirOduzItemSafety VevirOduzItem::classifySafety(const QUrl& url, VevirOduzItemKind kind)
{
    return classifySafety(url, kind, AppPaths::fromEnvironment().home());
}

VevirOduzItemSafety VevirOduzItem::classifySafety(const QUrl& url, VevirOduzItemKind kind, const QString& homeFolder)
{
    // Comes before any look at the path, since the path of a link says nothing about where the
    // link leads.
    if (kind == VevirOduzItemKind::symbolicLink || kind == VevirOduzItemKind::other)
        return itemSafetyProtected(QStringLiteral("Links and special files are view-only."));

    const QStringList components = itemSafetyComponents(url.toLocalFile());
    const QSet<QString>& packages = packageExtensions();

    // Runs before the home check so that "/Applications/Foo.app" is handed to the uninstaller
    // instead of being refused as a system file. Only folders qualify; a plain file named
    // "Foo.app" goes on to the later checks.
    if (kind == VevirOduzItemKind::directory && !components.isEmpty()
        && itemSafetyExtension(components.last()) == QLatin1String("app")) {
        // The range stops before the last component, as the item's own "app" extension would
        // otherwise count as a package around it. For
        // "/Applications/Outer.app/Contents/Helper.app" the match is "Outer.app", so the helper is
        // not offered for uninstalling by itself.
        const bool insidePackage =
            std::any_of(components.cbegin(), components.cend() - 1,
                        [&packages](const QString& name) { return packages.contains(itemSafetyExtension(name)); });
        // Apps below "/System" get no handoff and fall through to the checks below.
        const bool underSystem = components.size() > 1 && components.at(0) == QLatin1String("/")
            && components.at(1) == QLatin1String("System");
        if (!insidePackage && !underSystem)
            return itemSafetyProtected(QStringLiteral("Removed with App Uninstaller, so its leftovers go too."),
                                       AppRoute::appUninstaller);
    }

    // A home that is not absolute, or is "/" itself, would claim the whole system as the user's.
    const QStringList home = itemSafetyComponents(homeFolder);
    // The size test catches both an empty home and "/", which have zero and one component. A home
    // of "/Users/me" has three, and "/Users/me/Documents" begins with them and passes.
    if (home.size() < 2 || home.first() != QLatin1String("/") || !itemSafetyBeginsWith(components, home))
        return itemSafetyProtected(QStringLiteral("System and other users’ files are view-only."));

    const QStringList relative = components.mid(home.size());
    if (relative.isEmpty())
        return itemSafetyProtected(QStringLiteral("Your home folder itself cannot be removed."));

    // Has to run before the general "Library" check below, which would protect these folders too
    // but without a handoff. "Library/Caches/foo" matches the first entry; "Library" alone is
    // shorter than every entry and matches none.
    for (const VevirOduzDedicatedToolLocation& location : dedicatedToolLocations()) {
        if (itemSafetyBeginsWith(relative, location.components))
            return itemSafetyProtected(QStringLiteral("Cleared safely by ") + location.toolName + QLatin1Char('.'),
                                       location.handoff);
    }

    // One hidden component anywhere below home is enough, so an ordinary file inside ".config" is
    // protected as well. Hidden folders above the home folder do not count.
    const bool hidden = std::any_of(relative.cbegin(), relative.cend(),
                                    [](const QString& name) { return name.startsWith(QLatin1Char('.')); });
    if (relative.first() == QLatin1String("Library") || hidden)
        return itemSafetyProtected(
            QStringLiteral("Hidden files and app support data are managed by their dedicated tools."));

    // Looks at the item and at each folder between it and home, so a photo deep inside
    // "Pictures/Photos.photoslibrary" is protected like the library itself.
    const bool inPackage = std::any_of(relative.cbegin(), relative.cend(), [&packages](const QString& name) {
        return packages.contains(itemSafetyExtension(name));
    });
    if (inPackage)
        return itemSafetyProtected(QStringLiteral("Apps and media libraries are managed by their own apps."));

    // Files leave here at any depth, so the folder rules below do not touch a file lying directly
    // in the home folder.
    if (kind == VevirOduzItemKind::file)
        return VevirOduzItemSafety{CleanupRisk::moderate,
                                   QStringLiteral("Review recommended · Personal file · Goes to the Trash"),
                                   std::nullopt};

    // Applies to direct children of home alone: "Documents" is to be opened first, while
    // "Documents/Old" can be ticked.
    if (relative.size() == 1) {
        const QString& name = relative.first();
        if (openFirstFolderNames().contains(name))
            return itemSafetyProtected(QStringLiteral("Open this folder to choose what to remove inside it."));
        static constexpr std::array<const char16_t*, 6> cloudDrivePrefixes{
            u"Dropbox", u"OneDrive", u"Google Drive", u"Box", u"iCloud Drive", u"Creative Cloud Files",
        };
        // Matching the start of the name also takes in folders with an account added, such as
        // "Dropbox (Work)". Case counts.
        const bool cloudDrive =
            std::any_of(cloudDrivePrefixes.cbegin(), cloudDrivePrefixes.cend(),
                        [&name](const char16_t* prefix) { return name.startsWith(QStringView(prefix)); });
        if (cloudDrive)
            return itemSafetyProtected(QStringLiteral("A cloud drive: open it to choose what to remove inside it."));
    }

    return VevirOduzItemSafety{
        CleanupRisk::moderate,
        QStringLiteral("Review recommended · Your folder · Goes to the Trash with everything inside"), std::nullopt};
}

} // namespace corvane
