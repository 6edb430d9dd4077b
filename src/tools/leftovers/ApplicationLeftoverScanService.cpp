/*
 * Finds data in a user's Library that no present software claims, and rechecks such findings
 * before removal. A scan runs in a fixed order: snapshot the software, list the folders, derive
 * identifiers from entry names, group entries by identifier. Groups tied to active or registered
 * software drop out; in the rest, entries claimed by a known rule are routed aside and the others
 * go on to assessment and measurement. Name matches must join their groups before that split. A
 * stop request leaves by exception, so no partial result comes back. Revalidation repeats the
 * ownership tests later against a refreshed snapshot.
 */
#include "tools/leftovers/ApplicationLeftoverScanService.h"

#include "disk/EntryName.h"
#include "disk/FallbackDirectoryReader.h"
#include "disk/NativeTreeSizer.h"
#include "platform/apps/CodeSignatureReading.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/applications/ApplicationNamedPlaces.h"
#include "tools/applications/InstalledApplicationDescriptor.h"
#include "tools/leftovers/AppLeftoverSemanticValidationError.h"
#include "tools/leftovers/InstalledApplicationIdentityMemoryCache.h"
#include "tools/leftovers/KnownArtifactRules.h"
#include "tools/leftovers/LeftoverApplicationName.h"
#include "tools/leftovers/LeftoverIdentifierRules.h"
#include "tools/leftovers/LeftoverMeasurement.h"
#include "tools/leftovers/LeftoverOwnershipAssessment.h"
#include "tools/leftovers/RegisteredApplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <map>

namespace corvane {

namespace {

struct LibraryLocation {
    const char* folder;
    ApplicationDataCategory category;
};

// The order of the rows is the order of listing, and so the order of candidates within a group.
// The size is spelled out: with fewer rows than it says, the remaining ones would hold a null
// folder name.
constexpr std::array<LibraryLocation, 12> leftoverLibraryLocations{{
    {"Application Support", ApplicationDataCategory::applicationSupport},
    {"Caches", ApplicationDataCategory::cache},
    {"Containers", ApplicationDataCategory::container},
    {"Group Containers", ApplicationDataCategory::groupContainer},
    {"Preferences", ApplicationDataCategory::preferences},
    {"Saved Application State", ApplicationDataCategory::savedState},
    {"WebKit", ApplicationDataCategory::webKit},
    {"HTTPStorages", ApplicationDataCategory::httpStorage},
    {"Cookies", ApplicationDataCategory::cookies},
    {"Logs", ApplicationDataCategory::logs},
    {"Application Scripts", ApplicationDataCategory::applicationScripts},
    {"LaunchAgents", ApplicationDataCategory::launchAgent},
}};

// Dotted names whose last piece is one of these are file names, not identifiers.
bool isNonIdentifierExtension(const QString& piece)
{
    // Built once and kept in lower case, so callers must lower-case the piece first. Entries such
    // as "sqlite-shm" are whole pieces because names are split at dots only:
    // "com.acme.tool.sqlite-shm" ends in "sqlite-shm".
    static const QSet<QString> extensions{
        QStringLiteral("log"),     QStringLiteral("txt"),        QStringLiteral("json"),
        QStringLiteral("xml"),     QStringLiteral("plist"),      QStringLiteral("csv"),
        QStringLiteral("lock"),    QStringLiteral("pid"),        QStringLiteral("tmp"),
        QStringLiteral("bak"),     QStringLiteral("db"),         QStringLiteral("sqlite"),
        QStringLiteral("sqlite3"), QStringLiteral("sqlite-shm"), QStringLiteral("sqlite-wal"),
        QStringLiteral("store"),   QStringLiteral("store-shm"),  QStringLiteral("store-wal"),
        QStringLiteral("aapbz"),   QStringLiteral("zip"),        QStringLiteral("gz"),
        QStringLiteral("dmg"),     QStringLiteral("pkg"),
    };
    return extensions.contains(piece);
}

// The file name's extension as the platform splits it: after the last ".", when that dot is
// neither the first nor the last character.
QString pathExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A missing dot gives -1 and so falls under the first test too. "a.tar.gz" gives "gz", while
    // ".plist" and "name." give an empty extension.
    if (dot <= 0 || dot == name.size() - 1)
        return {};
    return name.mid(dot + 1);
}

QString withoutPathExtension(const QString& name)
{
    const QString extension = pathExtension(name);
    // The extra 1 takes the dot away as well: "com.acme.tool.plist" has 19 characters, less 5 for
    // the extension and 1 for the dot, which leaves the 13 of "com.acme.tool".
    return extension.isEmpty() ? name : name.left(name.size() - extension.size() - 1);
}

// The identifier an entry's name gives in its location, or none.
std::optional<QString> candidateIdentifier(QString name, ApplicationDataCategory category)
{
    switch (category) {
    case ApplicationDataCategory::preferences:
    case ApplicationDataCategory::launchAgent:
        // The extension is required here but matched in any letter case. A bare ".plist" has no
        // extension by the rule above, so it yields no identifier.
        if (pathExtension(name).toLower() != QLatin1String("plist"))
            return std::nullopt;
        name = withoutPathExtension(name);
        break;
    case ApplicationDataCategory::savedState:
        if (!name.endsWith(QLatin1String(".savedState")))
            return std::nullopt;
        // Length of ".savedState", dot included: "com.acme.tool.savedState" goes from 24
        // characters to 13. Keep the number in step with the suffix tested above.
        name.chop(11);
        break;
    case ApplicationDataCategory::httpStorage:
    case ApplicationDataCategory::cookies:
        // The suffix is optional in these two folders: an entry without it goes on to the checks
        // below under its full name.
        if (name.endsWith(QLatin1String(".binarycookies")))
            name.chop(14);
        break;
    default:
        break;
    }
    // Runs after the suffix is gone, so "Tool.plist" in Preferences has become "Tool" and fails
    // for want of a dot. Ruling out a leading dot here also guarantees that the split below has a
    // first piece.
    if (!name.contains(QLatin1Char('.')) || name.startsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char('.'))
        || name.contains(QLatin1Char('/')))
        return std::nullopt;
    // Names with a team prefix skip both piece tests. For others, "Com.acme.tool" fails on its
    // upper-case first piece and "com.acme.LOG" on its last, while upper case in the middle pieces
    // is allowed.
    if (!teamIdentifierPrefix(name)) {
        const QStringList pieces = name.split(QLatin1Char('.'), Qt::SkipEmptyParts);
        if (!isLowercaseIdentifierComponent(pieces.first()) || isNonIdentifierExtension(pieces.last().toLower()))
            return std::nullopt;
    }
    if (isProtectedIdentifier(name))
        return std::nullopt;
    return name;
}

// What the folder pass has gathered so far; one instance is filled across all the locations. A
// missing folder raises neither counter, so the two together may come to less than the number of
// locations.
struct Enumeration {
    QList<LibraryCandidate> candidates;
    int inspected = 0;
    int denied = 0;
};

void enumerateLocation(const QString& libraryRoot, const LibraryLocation& location,
                       const VevirOduzDirectoryReading& reader, Enumeration& enumeration, const std::stop_token& stop)
{
    throwIfStopped(stop);
    const QString folder = QDir::cleanPath(libraryRoot + QLatin1Char('/') + QLatin1String(location.folder));
    if (!isDirectoryNotSymbolicLink(folder)) {
        // Tested without following, so a dangling link here counts as denied too.
        ItemAttributes attributes;
        // Something is there but is not a plain directory, such as a file or a link. When the
        // attributes cannot be read, as for a folder that does not exist, nothing is counted.
        if (readItemAttributes(pathBytes(folder).constData(), &attributes) == 0)
            ++enumeration.denied;
        return;
    }
    std::vector<VevirOduzDirectoryEntry> entries;
    try {
        entries = reader.entries(pathBytes(folder));
    } catch (const std::exception&) {
        // One unreadable folder does not end the scan: it is counted and the remaining locations
        // are still listed.
        ++enumeration.denied;
        return;
    }
    // Counted only once the listing has succeeded, so an empty folder counts as inspected and a
    // failed one does not.
    ++enumeration.inspected;
    for (const VevirOduzDirectoryEntry& entry : entries) {
        throwIfStopped(stop);
        if (entry.name.startsWithDot())
            continue;
        const QString name = entry.name.toPathText();
        const std::optional<QString> identifier = candidateIdentifier(name, location.category);
        if (!identifier || entry.type == VevirOduzEntryType::symbolicLink)
            continue;
        // The last field is left at its default here; entries added later by application name set
        // it to true.
        enumeration.candidates.append(
            {QDir::cleanPath(folder + QLatin1Char('/') + name), *identifier, location.category});
    }
}

// Adds to each group named after its application ("zoom.us") the entries that carry that name
// the way the uninstaller finds them ("Logs/zoominstall.log"), unless another group holds them
// or they carry the name of an installed application too.
void addEntriesCarryingTheName(std::map<QString, QList<LibraryCandidate>>& groups, const QString& libraryRoot,
                               const QList<InstalledApplicationIdentity>& installed, const std::stop_token& stop)
{
    // Paths already held by some group, so that one entry cannot land in two. It covers all the
    // groups before any is extended, which keeps a name match from taking an entry listed under
    // its own identifier.
    QSet<QString> taken;
    for (const auto& [identifier, candidates] : groups) {
        for (const LibraryCandidate& candidate : candidates)
            taken.insert(candidate.url);
    }
    QList<InstalledApplicationDescriptor> installedNames;
    for (const InstalledApplicationIdentity& application : installed) {
        InstalledApplicationDescriptor named;
        named.bundleURL = application.bundleURL;
        named.displayName = application.displayName;
        installedNames.append(named);
    }
    const QString root = QDir::cleanPath(libraryRoot);
    for (auto& [identifier, candidates] : groups) {
        throwIfStopped(stop);
        const std::optional<QString> name = applicationNameOfIdentifier(identifier);
        if (!name)
            continue;
        // A descriptor made up for the search, since the application itself is not at hand. With
        // the name "acme" its bundle path is "/acme.app", used for its name and not as a real
        // place.
        InstalledApplicationDescriptor named;
        named.bundleURL = QLatin1Char('/') + *name + QStringLiteral(".app");
        named.displayName = *name;
        for (const QString& found : application_named_places::find(root, named)) {
            const QString path = QDir::cleanPath(found);
            const QFileInfo entry(path);
            const auto location = std::find_if(
                leftoverLibraryLocations.cbegin(), leftoverLibraryLocations.cend(), [&](const LibraryLocation& each) {
                    // The entry's parent must be exactly one of the listed folders. Matches found
                    // deeper or elsewhere get no location and are left out, because a candidate
                    // needs its category.
                    return entry.path() == root + QLatin1Char('/') + QLatin1String(each.folder);
                });
            ItemAttributes attributes;
            const bool isLink = readItemAttributes(pathBytes(path).constData(), &attributes) == 0
                && attributes.kind == ItemKind::symbolicLink;
            // The location test must stay ahead of the append below, which dereferences the
            // iterator.
            if (taken.contains(path) || isLink || location == leftoverLibraryLocations.cend())
                continue;
            const bool carriesAnInstalledName = std::any_of(
                installedNames.cbegin(), installedNames.cend(), [&](const InstalledApplicationDescriptor& application) {
                    return application_named_places::carriesApplicationName(entry.fileName(), application);
                });
            // A name shared with an installed application makes the owner doubtful, so the entry
            // is not added to this group.
            if (carriesAnInstalledName)
                continue;
            // Groups are visited in identifier order, so when two names match the same entry the
            // first identifier gets it. Groups of present software take part as well, and what
            // they claim is dropped along with them during classification.
            taken.insert(path);
            candidates.append({path, identifier, location->category, true});
        }
    }
}

void report(const AppLeftoverScanProgressHandler& progress, AppLeftoverScanStage stage)
{
    if (progress)
        progress({std::move(stage)});
}

// Belongs to the set either by exact match or by being related to one of its members.
bool isOwned(const QString& identifier, const QSet<QString>& identifiers)
{
    return identifiers.contains(identifier) || isRelatedIdentifier(identifier, identifiers);
}

} // namespace

bool isLowercaseIdentifierComponent(const QString& piece)
{
    // "com" and "my-app2" pass; "Com" and "my_app" fail, on the capital and on the underscore.
    return std::all_of(piece.cbegin(), piece.cend(), [](QChar character) {
        return (character >= QLatin1Char('a') && character <= QLatin1Char('z'))
            || (character >= QLatin1Char('0') && character <= QLatin1Char('9')) || character == QLatin1Char('-');
    });
}

ApplicationLeftoverScanService ApplicationLeftoverScanService::standard(const QString& homePath)
{
    ApplicationLeftoverScanService service;
    service.libraryRoot = QDir::cleanPath(homePath + QStringLiteral("/Library"));
    // Copies of the service share this one sizer through the pointer, which the field holds as
    // const.
    service.treeSizer = std::make_shared<NativeTreeSizer>(makeStandardDirectoryReader());
    service.workerLimit = 3;
    return service;
}

InstalledApplicationIdentitySnapshot ApplicationLeftoverScanService::defaultInstalledApplicationSnapshot(
    bool refresh, const ApplicationDiscoveryProgress& progress, std::stop_token stop)
{
    return InstalledApplicationIdentityMemoryCache::shared().snapshot(
        defaultApplicationRoots(), runningApplicationBundleIdentifiers, refresh, progress, std::move(stop));
}

std::optional<QString> ApplicationLeftoverScanService::defaultRegisteredApplicationURL(const QString& bundleIdentifier)
{
    // The qualification is needed: inside the struct the bare name finds the data member of the
    // same name, which a static method cannot use without an object.
    return corvane::registeredApplicationURL(bundleIdentifier);
}

QSet<QString> ApplicationLeftoverScanService::defaultApplicationGroups(const QString& bundlePath)
{
    const QStringList groups = productionCodeSignatureReader()->read(bundlePath).applicationGroups;
    return QSet<QString>(groups.cbegin(), groups.cend());
}

AppLeftoverScanResult ApplicationLeftoverScanService::scanLeftovers(std::stop_token stop) const
{
    // The empty handler means no reports are made; `report` tests for it before calling.
    return scanLeftovers({}, std::move(stop));
}

AppLeftoverScanResult ApplicationLeftoverScanService::scanLeftovers(const AppLeftoverScanProgressHandler& progress,
                                                                    std::stop_token stop) const
{
    // Sent before any work, so a listener shows the discovery stage while the totals are still
    // unknown.
    report(progress, AppLeftoverScanStage::discoveringSoftware(0, 0, std::nullopt));
    ApplicationDiscoveryProgress discovery;
    if (progress) {
        // Holds the caller's handler by reference, so it must not be called after this scan has
        // returned.
        discovery = [&progress](int completed, int total, const std::optional<QString>& name) {
            progress({AppLeftoverScanStage::discoveringSoftware(completed, total, name)});
        };
    }
    // A kept snapshot will do for a scan; the check before a removal asks for a refreshed one
    // instead.
    const InstalledApplicationIdentitySnapshot snapshot = installedApplicationSnapshot(false, discovery, stop);
    throwIfStopped(stop);

    const std::shared_ptr<const VevirOduzDirectoryReading> reader = makeStandardDirectoryReader();
    Enumeration enumeration;
    const int locationCount = static_cast<int>(leftoverLibraryLocations.size());
    for (int row = 0; row < locationCount; ++row) {
        enumerateLocation(libraryRoot, leftoverLibraryLocations[row], *reader, enumeration, stop);
        // Reported after the folder is done, hence row + 1: the first report is 1 of 12 and the
        // last 12 of 12. Denied and missing folders advance it too.
        report(progress, AppLeftoverScanStage::enumeratingLibraryRoots(row + 1, locationCount));
    }

    AppLeftoverScanCoverage coverage;
    coverage.inspectedApplicationRootCount = snapshot.inspectedRootCount;
    coverage.deniedApplicationRootCount = snapshot.deniedRootCount;
    coverage.inspectedLibraryRootCount = enumeration.inspected;
    coverage.deniedLibraryRootCount = enumeration.denied;
    // Counts what the folder pass listed; entries added later by application name are not in this
    // number.
    coverage.enumeratedCandidateCount = static_cast<int>(enumeration.candidates.size());

    const QSet<QString> active = activeIdentifiers(snapshot, enumeration.candidates, readApplicationGroups);
    // Plain, case-sensitive order of identifiers; candidates keep their enumeration order.
    std::map<QString, QList<LibraryCandidate>> groups;
    // Entries from different folders meet under one identifier: "Caches/com.acme.tool" and
    // "Preferences/com.acme.tool.plist" both join "com.acme.tool" and are judged together.
    for (const LibraryCandidate& candidate : enumeration.candidates)
        groups[candidate.identifier].append(candidate);
    addEntriesCarryingTheName(groups, libraryRoot, snapshot.applications, stop);

    QList<RoutedLeftoverFinding> routed;
    QList<ClassifiedGroup> classified;
    const int groupCount = static_cast<int>(groups.size());
    int position = 0;
    const QList<KnownArtifactRule>& rules = knownArtifactRules();
    for (const auto& [identifier, candidates] : groups) {
        throwIfStopped(stop);
        ++position;
        // The registration lookup runs only for identifiers the active set does not already own.
        // Either kind of owner drops the whole group, with nothing routed and nothing classified.
        if (!isOwned(identifier, active) && !registeredApplicationURL(identifier)) {
            QList<LibraryCandidate> staying;
            for (const LibraryCandidate& candidate : candidates) {
                // The first rule that claims a candidate wins, so the order of the rules matters.
                // The test is made per entry: one group may have some entries routed and the rest
                // classified.
                const auto rule = std::find_if(rules.cbegin(), rules.cend(), [&](const KnownArtifactRule& known) {
                    return ruleClaims(known, candidate);
                });
                if (rule == rules.cend())
                    staying.append(candidate);
                else
                    routed.append({identifier, candidate.url, candidate.category, knownArtifactAssessment(*rule)});
            }
            // A group whose entries were all routed leaves nothing to assess.
            if (!staying.isEmpty())
                classified.append(assessLeftoverGroup(identifier, staying));
        }
        // Outside the ownership test, so skipped groups count as well and the position still
        // reaches the total.
        report(progress, AppLeftoverScanStage::classifying(position, groupCount));
    }

    const std::vector<MeasuredLocation> measured = measureClassifiedGroups(classified, progress, *this, stop);
    return finishLeftoverScan(measured, std::move(routed), coverage, progress);
}

void ApplicationLeftoverScanService::revalidateFindings(const QList<AppLeftoverFinding>& findings,
                                                        std::stop_token stop) const
{
    // Asks for a refresh, so that software installed or started since the scan can be seen before
    // anything is removed.
    const InstalledApplicationIdentitySnapshot snapshot = installedApplicationSnapshot(true, {}, stop);
    using Error = AppLeftoverSemanticValidationError;
    for (const AppLeftoverFinding& finding : findings) {
        throwIfStopped(stop);
        if (!finding.assessment.isSelectable())
            throw Error(Error::Case::findingNoLongerSelectable, finding.bundleIdentifier);
        QList<LibraryCandidate> containers;
        for (const OwnedApplicationItem& item : finding.items) {
            // Only these two categories are gathered, for the container ownership test below; the
            // finding's other items are judged through its identifier alone.
            if (item.category == ApplicationDataCategory::container
                || item.category == ApplicationDataCategory::groupContainer)
                containers.append({item.candidate.url, finding.bundleIdentifier, item.category});
        }
        // One sign of an owner is enough to refuse. The name test covers an application installed
        // under another identifier but with the name this one stands for. The first refusal
        // throws, so findings after it go unchecked and the caller must treat the whole list as
        // refused.
        if (isOwned(finding.bundleIdentifier, snapshot.identifiers)
            || isInstalledApplicationName(finding.bundleIdentifier, snapshot.applications)
            || !containerOwnedIdentifiers(containers, snapshot.identifiers).isEmpty()
            || registeredApplicationURL(finding.bundleIdentifier))
            throw Error(Error::Case::ownerBecameActive, finding.bundleIdentifier);
    }
}

} // namespace corvane
