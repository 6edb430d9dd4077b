/*
 * Decides which junk category, if any, a path belongs to and which application owns it. The
 * classify overloads split the path below the target's root, build the facts of its parent folders
 * and pass both to classifyEntry, which branches on the target's kind; an empty result means no
 * category. Owners come from name lists or, for Application Support folders, also from tables of
 * the installed applications. Launch agents are the case in which the entry's own content is read.
 */
#include "tools/junk/JunkCleanupService.h"

#include "disk/VevirOduzDirectoryReading.h"
#include "platform/apps/ApplicationBundle.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/PropertyList.h"
#include "platform/fs/RegularFileReading.h"
#include "tools/junk/DirectoryFacts.h"
#include "tools/junk/JunkClassification.h"
#include "tools/junk/JunkNameLists.h"
#include "tools/junk/JunkPaths.h"
#include "tools/junk/ScanTarget.h"

#include <QVariant>

#include <cerrno>
#include <string>

#include <sys/stat.h>

namespace corvane {

using junk::Classification;
using junk::DirectoryFacts;
using junk::ScanTarget;
using junk::ScanTargetKind;

namespace {

// Launch agents are a few hundred bytes; anything this large is no launch agent.
constexpr std::size_t maximumLaunchAgentBytes = 1024 * 1024;

// Only a path that is certainly not there counts as gone: one that cannot be looked at (a
// folder on the way this user may not search) may well hold the program.
bool isMissing(const QString& path)
{
    struct stat info {};
    // stat follows symbolic links, so a link whose destination is gone counts as missing too.
    // ENOTDIR means that something on the way is not a folder, so nothing can exist below it.
    if (::stat(pathBytes(path).constData(), &info) == 0)
        return false;
    return errno == ENOENT || errno == ENOTDIR;
}

bool isAbsolute(const QString& path)
{
    return path.startsWith(QLatin1Char('/'));
}

std::optional<Classification> classifyLogEntry(const QString& name, const DirectoryFacts& facts,
                                               const ScanTarget& target)
{
    const QString lowercased = name.toLower();
    const QString extension = junk::pathExtension(lowercased);
    const bool isDiagnostic = facts.isDiagnostic || lowercased == QLatin1String("diagnosticreports")
        || lowercased == QLatin1String("crashreporter");
    const JunkCleanupCategory logCategory =
        target.isSystem ? JunkCleanupCategory::systemLogs : JunkCleanupCategory::oldLogs;
    // Crash report extensions are tried first, so inside a diagnostic folder of the user an
    // extension found in both lists gives crashReports, not oldLogs. Under a system target both
    // tests end in systemLogs.
    if (isDiagnostic && junk::crashReportExtensions().contains(extension))
        return Classification{target.isSystem ? JunkCleanupCategory::systemLogs : JunkCleanupCategory::crashReports,
                              std::nullopt, target.root};
    if (junk::logFileExtensions().contains(extension))
        return Classification{logCategory, std::nullopt, target.root};
    // A compressed rotated log such as "app.log.1.gz" ends in gz, so the name must also contain
    // ".log"; "backup.gz" gets no category.
    if (extension == QLatin1String("gz") && lowercased.contains(QLatin1String(".log")))
        return Classification{logCategory, std::nullopt, target.root};
    return std::nullopt;
}

} // namespace

// The path comes as a callable so that a caller can put off building it: it is called only in the
// brokenLoginItems case, and there only for a name ending in plist.
std::optional<Classification> JunkCleanupService::classifyEntry(const QString& name, const DirectoryFacts& facts,
                                                                const std::function<QString()>& url,
                                                                const ScanTarget& target) const
{
    // The top folder below the target root names the owner in cache folders.
    const QString& first = facts.components.isEmpty() ? name : facts.components.constFirst();
    // An entry directly below the root has no components, so its own name is tested instead:
    // root/clang and root/clang/x both give "clang".
    const QString firstLowercased = first.toLower();
    switch (target.kind) {
    case ScanTargetKind::applicationSupportCache:
        return Classification{JunkCleanupCategory::applicationCaches, target.ownerBundleIdentifier, target.root};
    case ScanTargetKind::containerCache:
        return facts.containerClassification;
    case ScanTargetKind::logs:
        return classifyLogEntry(name, facts, target);
    case ScanTargetKind::sharedCaches:
        // The order of the tests matters: a developer cache name wins even if it is also a
        // browser's or a protected one, and what none of the three tests catches falls to
        // applicationCaches.
        if (junk::developerCacheFolderNames().contains(firstLowercased))
            return Classification{JunkCleanupCategory::developerCaches, junk::cacheFolderOwner(first), target.root};
        // Before the protection test: Library/Caches/com.apple.Safari is Safari's cache.
        if (std::optional<QString> browser = junk::browserOwner(facts, name))
            return Classification{JunkCleanupCategory::browserCaches, std::move(browser), target.root};
        if (junk::isProtectedOwnerName(first))
            return std::nullopt;
        return Classification{JunkCleanupCategory::applicationCaches, junk::cacheFolderOwner(first), target.root};
    case ScanTargetKind::darwinUserCaches:
        if (firstLowercased == QLatin1String("clang"))
            return Classification{JunkCleanupCategory::developerCaches, QStringLiteral("org.llvm.clang"), target.root};
        if (junk::isProtectedOwnerName(first))
            return std::nullopt;
        return Classification{JunkCleanupCategory::applicationCaches, junk::cacheFolderOwner(first), target.root};
    case ScanTargetKind::systemCaches:
        if (junk::systemCacheFolderNames().contains(firstLowercased))
            return Classification{JunkCleanupCategory::systemCaches, std::nullopt, target.root};
        return std::nullopt;
    case ScanTargetKind::brokenLoginItems:
        // The name decides first, so nothing but a property list is ever read.
        if (junk::pathExtension(name).toLower() == QLatin1String("plist") && isBrokenLoginItem(url()))
            return Classification{JunkCleanupCategory::brokenLoginItems, std::nullopt, target.root};
        return std::nullopt;
    case ScanTargetKind::trash:
        return Classification{JunkCleanupCategory::trash, std::nullopt, target.root};
    }
    return std::nullopt;
}

std::optional<Classification> JunkCleanupService::classify(const QString& url, const ScanTarget& target) const
{
    std::optional<QStringList> components = junk::relativeComponents(url, target.root);
    if (!components || components->isEmpty())
        return std::nullopt;
    // The root itself was turned away above because takeLast needs a list that is not empty. It
    // also shortens the list, leaving the parent folders for makeDirectoryFacts: root/a/b.log
    // becomes the name "b.log" and the components [a].
    const QString name = components->takeLast();
    const DirectoryFacts facts = junk::makeDirectoryFacts(*components, target);
    return classifyEntry(
        name, facts, [&url] { return url; }, target);
}

std::optional<Classification> JunkCleanupService::classify(const QString& url) const
{
    const std::optional<ScanTarget> target = scanTargetContaining(url);
    if (!target)
        return std::nullopt;
    return classify(url, *target);
}

std::optional<QString> JunkCleanupService::applicationSupportOwner(const QStringList& components) const
{
    if (components.isEmpty())
        return std::nullopt;
    const QString& first = components.constFirst();
    // The fixed names win over the browsers, and both win over the installed applications, which
    // are consulted last.
    if (std::optional<QString> known = junk::knownApplicationSupportOwner(first))
        return known;
    if (std::optional<QString> browser = junk::browserOwner(components))
        return browser;
    const InstalledApplicationOwners& installed = installedApplicationOwners();
    // Both tables hold lowercased text, so the folder name must be lowered for either lookup. A
    // match by name returns the bundle's identifier; a match by identifier returns the folder's
    // own spelling, whose case may differ.
    const QString firstLowercased = first.toLower();
    const auto named = installed.byLowercasedName.constFind(firstLowercased);
    if (named != installed.byLowercasedName.constEnd())
        return *named;
    // A folder named by an installed application's bundle identifier.
    if (first.contains(QLatin1Char('.')) && installed.lowercasedIdentifiers.contains(firstLowercased))
        return first;
    return std::nullopt;
}

JunkCleanupService::InstalledApplicationOwners JunkCleanupService::readInstalledApplicationOwners() const
{
    // Earlier application directories take precedence, and each directory comes before its
    // Utilities folder, because a name already in the table is not replaced.
    InstalledApplicationOwners owners;
    for (const QString& applications : scanRoots_.applicationDirectoryURLs) {
        for (const QString& folder :
             {applications, junk::appendingComponent(applications, QStringLiteral("Utilities"))}) {
            std::vector<VevirOduzDirectoryEntry> entries;
            try {
                entries = directoryReader_->entries(pathBytes(folder));
            } catch (const std::exception&) {
                continue;
            }
            for (const VevirOduzDirectoryEntry& entry : entries) {
                if (entry.name.startsWithDot())
                    continue;
                const QString name = entry.name.toPathText();
                if (junk::pathExtension(name).toLower() != QLatin1String("app"))
                    continue;
                const std::optional<ApplicationBundle> bundle =
                    ApplicationBundle::open(junk::appendingComponent(folder, name));
                if (!bundle)
                    continue;
                const QString identifier = bundle->info.bundleIdentifier();
                // Bundles with a com.apple. identifier stay out of both tables, so no folder gets
                // such an owner through them.
                if (identifier.isEmpty() || identifier.toLower().startsWith(QLatin1String("com.apple.")))
                    continue;
                // The first application seen keeps a name.
                for (const QString& candidate :
                     {junk::deletingPathExtension(name), bundle->info.bundleName(), bundle->info.executable()}) {
                    if (candidate.isEmpty() || owners.byLowercasedName.contains(candidate.toLower()))
                        continue;
                    // Foo.app with the bundle name "Foo" and the executable "foo" adds the single
                    // key "foo"; the second and third candidates find it taken.
                    owners.byLowercasedName.insert(candidate.toLower(), identifier);
                    owners.lowercasedIdentifiers.insert(identifier.toLower());
                }
            }
        }
    }
    return owners;
}

// Answers true only when a program path is absolute and certainly missing. A file that cannot be
// read or parsed gives false, since true puts the launch agent among the junk.
bool JunkCleanupService::isBrokenLoginItem(const QString& url) const
{
    std::string bytes;
    // One byte more than the limit is asked for, so a file of exactly 1,048,576 bytes is accepted
    // while a longer one shows itself by the extra byte and is refused.
    if (readRegularFileStart(pathBytes(url).constData(), maximumLaunchAgentBytes + 1, &bytes) != 0
        || bytes.size() > maximumLaunchAgentBytes)
        return false;
    const std::optional<QVariant> root = parsePropertyList(QByteArray::fromStdString(bytes));
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap agent = root->toMap();

    // A Program that exists or is relative does not settle the matter: the arguments are still
    // examined below.
    const QVariant program = agent.value(QStringLiteral("Program"));
    if (program.typeId() == QMetaType::QString && isAbsolute(program.toString()) && isMissing(program.toString()))
        return true;

    const QVariant argumentsValue = agent.value(QStringLiteral("ProgramArguments"));
    if (argumentsValue.typeId() != QMetaType::QVariantList)
        return false;
    QStringList arguments;
    for (const QVariant& argument : argumentsValue.toList()) {
        if (argument.typeId() != QMetaType::QString)
            return false;
        arguments.append(argument.toString());
    }
    if (arguments.isEmpty())
        return false;
    if (isAbsolute(arguments.constFirst()) && isMissing(arguments.constFirst()))
        return true;
    // An opener's argument inside an application that is gone ("/usr/bin/open", "/Applications/Gone.app/…").
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        // The path is cut right after the four characters of ".app": in
        // "/Applications/Gone.app/Contents/x" the match is at 18, so left(22) tests
        // "/Applications/Gone.app". A file missing inside an application that still exists
        // therefore does not count.
        const qsizetype application = argument.indexOf(QLatin1String(".app"), 0, Qt::CaseInsensitive);
        if (isAbsolute(argument) && application >= 0 && isMissing(argument.left(application + 4)))
            return true;
    }
    return false;
}

} // namespace corvane
