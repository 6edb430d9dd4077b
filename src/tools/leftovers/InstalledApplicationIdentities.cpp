/*
 * Builds the inventory of software present on the machine, and a cheap text that shows when it may
 * have changed. Collection first walks the roots to gather bundle paths, then removes duplicates
 * and sorts, and only then opens each bundle, so the total is known before the first progress
 * report. The same iterative walk serves the search for applications and the search for components
 * inside one bundle; the callbacks decide what is entered. The fingerprint functions don't use the
 * walk: they list each root once, without going deeper.
 */
#include "tools/leftovers/InstalledApplicationIdentities.h"

#include "disk/EntryName.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/apps/ApplicationBundle.h"
#include "platform/apps/RunningBundleIdentifiers.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/PathLookup.h"
#include "tools/applications/FolderChildren.h"
#include "tools/applications/LocalApplicationFileInspector.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <vector>

namespace corvane {

namespace {

// Seconds from the Unix epoch to 2001-01-01T00:00:00Z, where the fingerprint's dates count from.
constexpr std::int64_t referenceDateSeconds = 978307200;
constexpr int stopCheckInterval = 64;

// The comparison is case-sensitive, so callers must pass an extension that is already lower-cased.
bool isComponentExtension(const QString& extension)
{
    static const QSet<QString> components{
        QStringLiteral("app"),    QStringLiteral("appex"),       QStringLiteral("xpc"),
        QStringLiteral("bundle"), QStringLiteral("qlgenerator"), QStringLiteral("systemextension"),
    };
    return components.contains(extension);
}

struct WalkEntry {
    QString path;
    QString name;
    VevirOduzEntryType type;
};

// Lists `root` and the folders below it that `visit` asks for, without recursion. Hidden
// entries and entries the listing could not read are never visited. `onDenied` gets each
// folder that could not be listed; `onEntry` runs before every visit.
void walkDeeply(const QString& root, const VevirOduzDirectoryReading& reader,
                const std::function<bool(const WalkEntry&)>& visit, const std::function<void(const QString&)>& onDenied,
                const std::function<void()>& onEntry = {})
{
    // Folders still to be listed form a stack, so a deep tree costs heap memory and not call
    // stack.
    std::vector<QString> pending{root};
    while (!pending.empty()) {
        const QString folder = std::move(pending.back());
        pending.pop_back();
        std::vector<VevirOduzDirectoryEntry> entries;
        try {
            // Only the listing sits inside the try block. An exception from a callback, such as
            // the cancellation thrown by `onEntry`, therefore leaves the walk instead of being
            // taken for an unreadable folder.
            entries = reader.entries(pathBytes(folder));
        } catch (const std::exception&) {
            if (onDenied)
                onDenied(folder);
            continue;
        }
        std::vector<QString> below;
        for (const VevirOduzDirectoryEntry& entry : entries) {
            // Called before the filter below, so hidden and unreadable entries count towards the
            // stop check too.
            if (onEntry)
                onEntry();
            if (entry.name.startsWithDot() || entry.errorCode != 0)
                continue;
            const QString name = entry.name.toPathText();
            WalkEntry walked{folder + QLatin1Char('/') + name, name, entry.type};
            // The answer of `visit` matters only for directories; for other entries it is ignored.
            // The path may be moved away here because `visit` has already returned.
            if (visit(walked) && entry.type == VevirOduzEntryType::directory)
                below.push_back(std::move(walked.path));
        }
        // Listing order is kept: the first child is walked next.
        pending.insert(pending.end(), std::make_move_iterator(below.rbegin()), std::make_move_iterator(below.rend()));
    }
}

QString standardized(const QString& path)
{
    return QDir::cleanPath(path);
}

// Gives the date as seconds since 2001, or "missing" when the attributes cannot be read. For
// example, 978307201 s and 500000000 ns become "1.5".
QString modificationText(const QString& path)
{
    ItemAttributes attributes;
    if (readItemAttributes(pathBytes(path).constData(), &attributes) != 0)
        return QStringLiteral("missing");
    const double seconds = static_cast<double>(attributes.modificationSeconds - referenceDateSeconds)
        + static_cast<double>(attributes.modificationNanoseconds) / 1e9;
    char buffer[64];
    // Without a format argument to_chars writes the shortest text that reads back as the same
    // double, independent of the locale. It adds no terminator, hence the explicit length below;
    // 64 characters are ample for any double.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return QString::fromLatin1(buffer, written.ptr - buffer);
}

// Plain order by Unicode scalar values after canonical composition.
bool scalarLess(const QString& left, const QString& right)
{
    // Composition makes an accented letter equal to its base letter plus combining accent. UCS-4
    // matters above U+FFFF: U+1F600 starts with the UTF-16 unit D83D and would sort before U+FF5E,
    // while by scalar value it comes after.
    const QList<uint> a = left.normalized(QString::NormalizationForm_C).toUcs4();
    const QList<uint> b = right.normalized(QString::NormalizationForm_C).toUcs4();
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

// "com.example.App" passes; "Example", ".example" and "com/example.app" don't. Empty text fails
// for want of a dot, which lets callers pass a missing identifier straight in.
bool isPlausibleBundleIdentifier(const QString& text)
{
    return text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('/')) && !text.startsWith(QLatin1Char('.'))
        && !text.endsWith(QLatin1Char('.'));
}

QSet<QString> embeddedComponentIdentifiers(const QString& bundlePath, const VevirOduzDirectoryReading& reader)
{
    static const char* const folders[] = {"PlugIns", "XPCServices",     "Library/LoginItems", "Library/LaunchServices",
                                          "Helpers", "SystemExtensions"};
    QSet<QString> identifiers;
    for (const char* folder : folders) {
        const QString componentFolder = bundlePath + QStringLiteral("/Contents/") + QLatin1String(folder);
        if (!somethingExistsAt(pathBytes(componentFolder).constData()))
            continue;
        // No callback for denied folders is given, so an unreadable component folder just adds no
        // identifiers and does not enter the snapshot's denied count.
        walkDeeply(componentFolder, reader,
                   [&](const WalkEntry& entry) {
                       // Returning true for a plain folder continues the search below it, so
                       // components need not be direct children of the listed folders.
                       if (entry.type != VevirOduzEntryType::directory
                           || !isComponentExtension(lowerCasedExtension(entry.name)))
                           return true;
                       const std::optional<ApplicationBundle> component = ApplicationBundle::open(entry.path);
                       const QString identifier = component ? component->info.bundleIdentifier() : QString();
                       if (!isPlausibleBundleIdentifier(identifier))
                           return true;
                       // Returning false ends the descent at this component; its siblings are
                       // still visited.
                       identifiers.insert(identifier);
                       return false;
                   },
                   {});
    }
    return identifiers;
}

std::optional<InstalledApplicationIdentity> readApplicationIdentity(const QString& bundlePath,
                                                                    const VevirOduzDirectoryReading& reader)
{
    const std::optional<ApplicationBundle> bundle = ApplicationBundle::open(bundlePath);
    if (!bundle)
        return std::nullopt;
    const QString identifier = bundle->info.bundleIdentifier();
    if (!isPlausibleBundleIdentifier(identifier))
        return std::nullopt;

    InstalledApplicationIdentity identity;
    identity.bundleURL = bundlePath;
    // The embedded identifiers fill the set first and the bundle's own joins them, so ownership
    // can be matched on either.
    identity.identifiers = embeddedComponentIdentifiers(bundlePath, reader);
    identity.identifiers.insert(identifier);
    const QVariant displayName = bundle->info.values.value(QStringLiteral("CFBundleDisplayName"));
    const QVariant bundleName = bundle->info.values.value(QStringLiteral("CFBundleName"));
    // The type alone decides: a display name that is a string is used even when empty, and the
    // bundle name is tried only when it is not a string. The last resort turns "Example 2.1.app"
    // into "Example 2.1", as only the final extension is dropped.
    if (displayName.typeId() == QMetaType::QString)
        identity.displayName = displayName.toString();
    else if (bundleName.typeId() == QMetaType::QString)
        identity.displayName = bundleName.toString();
    else
        identity.displayName = QFileInfo(bundlePath).completeBaseName();
    identity.executableName = bundle->info.executable();
    return identity;
}

InstalledApplicationIdentitySnapshot collectInstalledApplicationIdentities(
    const QStringList& roots, const RunningBundleIdentifiers& runningBundleIdentifiers,
    const ApplicationDiscoveryProgress& progress, std::stop_token stop, const VevirOduzDirectoryReading& reader)
{
    InstalledApplicationIdentitySnapshot snapshot;
    // Starting from the running applications covers software launched from outside the roots. Such
    // software adds identifiers only, with no entry in `applications`.
    snapshot.identifiers = runningBundleIdentifiers ? runningBundleIdentifiers() : QSet<QString>();
    QSet<QString> deniedPaths;
    QStringList bundles;
    for (const QString& root : roots) {
        if (!somethingExistsAt(pathBytes(root).constData()))
            continue;
        throwIfStopped(stop);
        // Counted before the walk, so a root that exists but cannot be listed raises both this
        // count and the denied one.
        ++snapshot.inspectedRootCount;
        int entries = 0;
        walkDeeply(
            standardized(root), reader,
            [&](const WalkEntry& entry) {
                const QString extension = lowerCasedExtension(entry.name);
                if (extension == QLatin1String("app") && entry.type == VevirOduzEntryType::directory)
                    bundles.append(standardized(entry.path));
                // Applications nested in a package that is not entered get no entry of their own
                // here; readApplicationIdentity picks up the identifiers of those in the component
                // folders.
                return !LocalApplicationFileInspector::isPackageName(entry.name);
            },
            [&](const QString& path) { deniedPaths.insert(path); },
            [&] {
                // The counter starts anew for each root and checks at entries 64, 128 and so on,
                // which keeps the cost per entry low.
                if (++entries % stopCheckInterval == 0)
                    throwIfStopped(stop);
            });
    }

    // Overlapping roots can find one bundle twice. Duplicates must go before the total is taken,
    // or progress and the application list would count it double.
    bundles.removeDuplicates();
    std::sort(bundles.begin(), bundles.end(), StandardLess());
    const int total = static_cast<int>(bundles.size());
    if (progress)
        progress(0, total, std::nullopt);
    for (int index = 0; index < total; ++index) {
        throwIfStopped(stop);
        const QString& bundle = bundles.at(index);
        if (std::optional<InstalledApplicationIdentity> identity = readApplicationIdentity(bundle, reader)) {
            snapshot.identifiers.unite(identity->identifiers);
            snapshot.applications.append(std::move(*identity));
        }
        // Reported even for a bundle that gave no identity, so the count still reaches the total:
        // three bundles give 0, 1, 2 and 3 of 3.
        if (progress)
            progress(index + 1, total, shownPathText(QFileInfo(bundle).completeBaseName()));
    }
    snapshot.deniedRootCount = static_cast<int>(deniedPaths.size());
    return snapshot;
}

QString applicationRootFingerprint(const QString& root, const VevirOduzDirectoryReading& reader)
{
    QStringList names;
    try {
        for (const VevirOduzDirectoryEntry& entry : reader.entries(pathBytes(root))) {
            if (entry.name.startsWithDot())
                continue;
            const QString name = entry.name.toPathText();
            if (lowerCasedExtension(name) == QLatin1String("app"))
                names.append(name);
        }
    } catch (const std::exception&) {
        // A root that cannot be listed still gets a fingerprint, with an empty name part, so its
        // becoming readable later can change the text.
        names.clear();
    }
    // Sorting keeps the fingerprint independent of listing order. A root may yield
    // "/Applications|1.5|A.app,B.app".
    std::sort(names.begin(), names.end(), scalarLess);
    return root + QLatin1Char('|') + modificationText(root) + QLatin1Char('|') + names.join(QLatin1Char(','));
}

// The roots are joined in the order given, so the same roots in another order make a different
// fingerprint.
QString applicationInventoryFingerprint(const QStringList& roots, const VevirOduzDirectoryReading& reader)
{
    QStringList fingerprints;
    for (const QString& root : roots)
        fingerprints.append(applicationRootFingerprint(root, reader));
    return fingerprints.join(QLatin1Char('\n'));
}

QStringList defaultApplicationRoots(const SystemLocations& locations, const QString& homePath)
{
    return {standardized(locations.applications()), standardized(homePath + QStringLiteral("/Applications")),
            standardized(locations.systemApplications()),
            standardized(locations.path(u"/System/Library/CoreServices"))};
}

QStringList defaultApplicationRoots()
{
    return defaultApplicationRoots(SystemLocations::production(), QDir::homePath());
}

QSet<QString> runningApplicationBundleIdentifiers()
{
    // A failed reading becomes an empty set here, which callers cannot tell from nothing running.
    return readRunningBundleIdentifiers().value_or(QSet<QString>());
}

} // namespace corvane
