/*
 * Examines one inventoried item against a cleanup rule and the disk as it is now, and gathers
 * results up to the first failure. The early checks compare only the rule, the record and the
 * system version; then the folder is resolved, the item's path is built inside it, and the file's
 * attributes are read into members that later checks use without testing them again. The order in
 * run() is therefore a precondition of the single checks, not just a matter of presentation. The
 * record, root and rule are held by reference and must outlive the object.
 */
#include "cleanup/preflight/PreflightCheckRun.h"

#include "cleanup/StandardizedPath.h"
#include "cleanup/preflight/SafeRelativePath.h"
#include "cleanup/preflight/SymbolicLinkProbe.h"
#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "cleanup/rules/MavenLocalRepository.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/UniformTypes.h"
#include "platform/fs/PathComponentPrefix.h"
#include "storage/FileInventoryRecord.h"

#include <cstdlib>

namespace corvane {

namespace {

using Kind = PreflightCheckKind;

// QDateTime counts whole milliseconds while the file attributes carry nanoseconds; this factor
// converts between them and is also the tolerance in checkModification.
constexpr qint64 nanosecondsPerMillisecond = 1'000'000;

// An empty pattern list matches nothing: a rule without root patterns allows no item, and one
// without disallowed patterns blocks none. The caller must lowercase the components first.
bool anyMatches(const QList<CleanupPathPattern>& patterns, const QStringList& lowercasedComponents)
{
    for (const CleanupPathPattern& pattern : patterns) {
        if (pattern.matchesLowercased(lowercasedComponents))
            return true;
    }
    return false;
}

QString lastComponent(const QString& path)
{
    // "/a/b.log" has its last slash at 2, so the text from 3 on, "b.log", is returned. Without a
    // slash lastIndexOf gives -1 and the whole string comes back.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

PreflightCheckRun::PreflightCheckRun(const FileInventoryRecord& record, const AuthorizedScanRoot& root,
                                     const CleanupRule& rule, QDateTime checkedAt, Sources sources)
    : record_(record)
    , root_(root)
    , rule_(rule)
    , checkedAt_(std::move(checkedAt))
    , sources_(std::move(sources))
{
}

QList<PreflightCheck> PreflightCheckRun::run()
{
    QList<PreflightCheck> checks;
    // Each check runs only when every earlier one passed.
    const auto append = [&checks](const PreflightCheck& check) {
        // Appended before the status is looked at, so a failing check is still reported, as the
        // last entry.
        checks.append(check);
        return check.status == PreflightCheckStatus::passed;
    };
    // Short-circuiting keeps a later check from even being called after a failure, and the later
    // ones depend on that. With checkBoundary ahead of checkAuthorization, an empty resolvedRoot_
    // would be dereferenced; with checkIdentity ahead of checkAvailability, the record would be
    // compared with attributes not yet read.
    append(checkRule()) && append(checkSupportedSystem()) && append(checkRisk()) && append(checkRecoverability())
        && append(checkAuthorization()) && append(checkBoundary()) && append(checkSymbolicLinks())
        && append(checkAllowedPath()) && append(checkAvailability()) && append(checkProcessConflict())
        && append(checkIdentity()) && append(checkSize()) && append(checkModification()) && append(checkContentType())
        && append(checkFileExtension()) && append(checkMinimumAge());
    return checks;
}

PreflightCheck PreflightCheckRun::checkRule() const
{
    // Cannot fail, since a run is only constructed with a rule in hand; it puts the rule's
    // identifier and version at the head of the report.
    return PreflightCheck::passed(Kind::rule,
                                  rule_.ruleIdentifier + QStringLiteral(", version ") + QString::number(rule_.version)
                                      + QStringLiteral(", is valid."));
}

PreflightCheck PreflightCheckRun::checkSupportedSystem() const
{
    if (rule_.supportedSystemVersions.supports(sources_.operatingSystemMajorVersion))
        return PreflightCheck::passed(Kind::supportedSystem, QStringLiteral("This macOS version is supported."));
    return PreflightCheck::failed(Kind::supportedSystem,
                                  QStringLiteral("This rule does not support this macOS version."));
}

PreflightCheck PreflightCheckRun::checkRisk() const
{
    // A rule of any other risk level fails even when the record agrees with it. The record holds
    // its risk as text, so the rule's value is converted before the two are compared.
    const bool removableRisk = rule_.risk == CleanupRisk::low || rule_.risk == CleanupRisk::moderate;
    if (removableRisk && record_.cleanupRisk == toString(rule_.risk))
        return PreflightCheck::passed(Kind::lowRisk,
                                      QStringLiteral("The rule and inventory both classify this item as ")
                                          + toString(rule_.risk) + QStringLiteral(" risk."));
    return PreflightCheck::failed(Kind::lowRisk,
                                  QStringLiteral("The rule and inventory risk classifications do not match."));
}

PreflightCheck PreflightCheckRun::checkRecoverability() const
{
    switch (rule_.recoverability) {
    case CleanupRecoverability::recoveryVault:
        return PreflightCheck::passed(Kind::recoverability, QStringLiteral("The rule requires the Recovery Vault."));
    case CleanupRecoverability::trash:
        return PreflightCheck::passed(Kind::recoverability, QStringLiteral("The rule requires the Trash."));
    // Leaves the switch for the failure below. With no default label, the compiler can warn when a
    // new recoverability is added without a case here.
    case CleanupRecoverability::permanent:
        break;
    }
    return PreflightCheck::failed(Kind::recoverability, QStringLiteral("Permanent removal is not enabled."));
}

PreflightCheck PreflightCheckRun::checkAuthorization()
{
    // Compared before resolving, so for an item of another folder resolveRoot is not called and
    // resolvedRoot_ stays empty.
    if (record_.authorizedRootIdentifier != root_.id)
        return PreflightCheck::failed(Kind::authorization,
                                      QStringLiteral("This item belongs to another authorized folder."));
    try {
        // Kept in a member for the path checks, and so that the caller can give the access back
        // through resolvedRoot() even when a later check fails. If resolveRoot throws, the member
        // stays unset; an AppError becomes a failed check, while other exceptions leave run().
        resolvedRoot_ = sources_.resolveRoot(root_);
    } catch (const AppError& error) {
        return PreflightCheck::failed(Kind::authorization, error.description());
    }
    return PreflightCheck::passed(Kind::authorization, QStringLiteral("The saved folder authorization is available."));
}

PreflightCheck PreflightCheckRun::checkBoundary()
{
    const std::optional<QStringList> components = safeRelativePathComponents(record_.relativePath);
    if (!components)
        return PreflightCheck::failed(Kind::boundary,
                                      QStringLiteral("The stored relative path is not safe to resolve."));
    relativeComponents_ = *components;
    // The dereference relies on checkAuthorization having passed and filled resolvedRoot_.
    const QString rootPath = resolvedRoot_->url.toLocalFile();
    itemPath_ = standardizedPath(rootPath + QLatin1Char('/') + relativeComponents_.join(QLatin1Char('/')));
    // Compared component by component, not as text: with the root /data/cache, the path
    // /data/cache-old/x starts with the same characters but lies outside, because "cache-old" is
    // not "cache". Both sides are standardised first so that they have the same form.
    if (pathComponentsHavePrefix(pathComponents(standardizedPath(rootPath)), pathComponents(itemPath_)))
        return PreflightCheck::passed(Kind::boundary, QStringLiteral("The item remains inside the authorized folder."));
    return PreflightCheck::failed(Kind::boundary, QStringLiteral("The item resolves outside the authorized folder."));
}

// The result can carry the kind fileAvailability instead of symlinkSafety. As that failure ends
// the run, checkAvailability never adds a second entry of the same kind.
PreflightCheck PreflightCheckRun::checkSymbolicLinks() const
{
    switch (probeSymbolicLinks(resolvedRoot_->url.toLocalFile(), relativeComponents_)) {
    case SymbolicLinkProbeOutcome::noLink:
        return PreflightCheck::passed(Kind::symlinkSafety,
                                      QStringLiteral("No symbolic link is used to reach the item."));
    case SymbolicLinkProbeOutcome::linkFound:
        return PreflightCheck::failed(Kind::symlinkSafety,
                                      QStringLiteral("A symbolic link appears in the item’s path."));
    case SymbolicLinkProbeOutcome::unreadable:
        break;
    }
    // A component that cannot be read says nothing about links; the item is simply not there.
    return PreflightCheck::failed(Kind::fileAvailability, QStringLiteral("The file is missing or unavailable."));
}

PreflightCheck PreflightCheckRun::checkAllowedPath() const
{
    const QStringList absolute = CleanupPathPattern::lowercased(pathComponents(itemPath_));
    // A disallowed match wins over an allowed one. Root and disallowed patterns are tried on the
    // absolute path, relative patterns only on the pieces below the authorized folder; an empty
    // list of relative patterns sets no limit.
    const bool allowed = anyMatches(rule_.allowedRootPatterns, absolute)
        && !anyMatches(rule_.disallowedPatterns, absolute)
        && (rule_.allowedRelativePatterns.isEmpty()
            || anyMatches(rule_.allowedRelativePatterns, CleanupPathPattern::lowercased(relativeComponents_)));
    if (!allowed)
        return PreflightCheck::failed(Kind::allowedPath,
                                      QStringLiteral("The item does not satisfy the rule’s path limits."));
    // Single files of a Maven repository would leave half a version behind.
    if (rule_.ruleIdentifier == ruleIdentifier(DeveloperCleanupCategory::packageDownloadCache)
        && isInsideMavenLocalRepository(itemPath_))
        return PreflightCheck::failed(
            Kind::allowedPath,
            QStringLiteral("Maven’s local repository is only cleaned a whole downloaded version folder at a time."));
    return PreflightCheck::passed(Kind::allowedPath, QStringLiteral("The item matches an allowed rule path."));
}

PreflightCheck PreflightCheckRun::checkAvailability()
{
    // Fills attributes_, which the identity, size and modification checks then compare with the
    // record, so all three judge the same reading of the file.
    if (readItemAttributes(pathBytes(itemPath_).constData(), &attributes_) != 0)
        return PreflightCheck::failed(Kind::fileAvailability, QStringLiteral("The file is missing or unavailable."));
    // Both sources must agree: a regular file on disk is still refused when the record marks it as
    // held in the cloud.
    if (attributes_.kind == ItemKind::regularFile && record_.cloudState != QLatin1String("cloud"))
        return PreflightCheck::passed(Kind::fileAvailability, QStringLiteral("The local regular file is available."));
    return PreflightCheck::failed(Kind::fileAvailability,
                                  QStringLiteral("The item is not an available local regular file."));
}

PreflightCheck PreflightCheckRun::checkProcessConflict() const
{
    const std::optional<QString>& owner = record_.ownerBundleIdentifier;
    // An item without a recorded owner skips this test. One with an owner must have it on the
    // rule's list, whether or not that application is running.
    if (owner && !rule_.ownerBundleIdentifiers.contains(*owner))
        return PreflightCheck::failed(Kind::processConflict,
                                      QStringLiteral("The recorded application owner is not allowed by this rule."));

    // No list and an empty list mean different things: an empty set finds no conflict and passes,
    // while a missing one passes only an item without an owner under a rule without conflict
    // identifiers.
    const std::optional<QSet<QString>> running = sources_.runningBundleIdentifiers();
    const QString conflictRunning = QStringLiteral("A related application is currently running.");
    if (!running) {
        // Without the list, an item whose applications might be running is left alone.
        if (!rule_.processConflictBundleIdentifiers.isEmpty() || owner)
            return PreflightCheck::failed(Kind::processConflict,
                                          QStringLiteral("The running applications could not be checked."));
    } else {
        for (const QString& conflict : rule_.processConflictBundleIdentifiers) {
            if (running->contains(conflict))
                return PreflightCheck::failed(Kind::processConflict, conflictRunning);
        }
        // Tested apart from the loop because the owner need not be among the rule's conflict
        // identifiers.
        if (owner && running->contains(*owner))
            return PreflightCheck::failed(Kind::processConflict, conflictRunning);
    }
    return PreflightCheck::passed(Kind::processConflict,
                                  QStringLiteral("No configured application conflict is running."));
}

// A record lacking either number fails, as there is nothing to compare. Both are needed, because
// an inode number is unique only within its device; together they expose a different file that now
// stands at the same path.
PreflightCheck PreflightCheckRun::checkIdentity() const
{
    // This host has one identity form: the device and inode numbers as decimal text.
    const bool matches = record_.volumeIdentifier && record_.fileResourceIdentifier
        && *record_.volumeIdentifier == QString::fromStdString(attributes_.identity.deviceText())
        && *record_.fileResourceIdentifier == QString::fromStdString(attributes_.identity.inodeText());
    if (matches)
        return PreflightCheck::passed(Kind::identity, QStringLiteral("The file identity matches the scan."));
    return PreflightCheck::failed(Kind::identity, QStringLiteral("The file identity changed after the scan."));
}

PreflightCheck PreflightCheckRun::checkSize() const
{
    // A negative reading counts as 0 here and for the allocated size, so it can match only a
    // record of 0.
    const qint64 logical = attributes_.size > 0 ? attributes_.size : 0;
    const qint64 allocated = attributes_.allocatedSize > 0 ? attributes_.allocatedSize : 0;
    if (logical == record_.logicalSize && allocated == record_.allocatedSize)
        return PreflightCheck::passed(Kind::size, QStringLiteral("Logical and allocated sizes still match the scan."));
    return PreflightCheck::failed(Kind::size, QStringLiteral("The file size changed after the scan."));
}

PreflightCheck PreflightCheckRun::checkModification() const
{
    // A record without a valid date fails, which is what lets checkMinimumAge dereference the date
    // untested.
    if (record_.modificationDate && record_.modificationDate->isValid()) {
        const qint64 onDisk = attributes_.modificationSeconds * 1'000'000'000 + attributes_.modificationNanoseconds;
        const qint64 recorded = record_.modificationDate->toMSecsSinceEpoch() * nanosecondsPerMillisecond;
        // The recorded date has no digits below a millisecond, so exact equality would refuse
        // unchanged files. With 123,456,789 ns on disk and 123 ms recorded in the same second, the
        // difference is 456,789 ns and passes; at 125,456,789 ns it is 2,456,789 ns and fails. A
        // difference of exactly 1,000,000 ns also fails.
        if (std::llabs(onDisk - recorded) < nanosecondsPerMillisecond)
            return PreflightCheck::passed(Kind::modification,
                                          QStringLiteral("The modification date still matches the scan."));
    }
    return PreflightCheck::failed(Kind::modification, QStringLiteral("The file changed after the scan."));
}

PreflightCheck PreflightCheckRun::checkContentType() const
{
    const QString passed = QStringLiteral("The content type satisfies the rule.");
    if (rule_.expectedContentTypes.isEmpty())
        return PreflightCheck::passed(Kind::contentType, passed);
    // The type is derived from the file's name alone; the contents are not opened.
    const QString type = contentTypeOfFileName(lastComponent(itemPath_));
    for (const QString& expected : rule_.expectedContentTypes) {
        // Expected types that are not known are skipped. If none of a non-empty list is known, the
        // check fails, unlike an empty list, which sets no limit.
        if (isKnownContentType(expected) && contentTypeConforms(type, expected))
            return PreflightCheck::passed(Kind::contentType, passed);
    }
    return PreflightCheck::failed(Kind::contentType, QStringLiteral("The file’s content type is not allowed."));
}

PreflightCheck PreflightCheckRun::checkFileExtension() const
{
    const QString passed = QStringLiteral("The file extension satisfies the rule.");
    // No list means no limit, whereas a list that is present but empty refuses every file.
    if (!rule_.allowedFileExtensions)
        return PreflightCheck::passed(Kind::fileExtension, passed);
    const QString name = lastComponent(itemPath_);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the part after the last dot counts, in lower case: "archive.tar.GZ" gives "gz" and
    // ".profile" gives "profile". A name without a dot, or ending in one, gives an empty
    // extension, which passes only if the rule lists it.
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    if (rule_.allowedFileExtensions->contains(extension))
        return PreflightCheck::passed(Kind::fileExtension, passed);
    return PreflightCheck::failed(Kind::fileExtension,
                                  QStringLiteral("The file extension is not allowed by this rule."));
}

PreflightCheck PreflightCheckRun::checkMinimumAge() const
{
    const QString passed = QStringLiteral("The rule’s age condition is satisfied.");
    if (!rule_.minimumAgeDays)
        return PreflightCheck::passed(Kind::minimumAge, passed);
    // The modification check has just confirmed that the record's date is the file's.
    const qint64 ageMilliseconds = record_.modificationDate->msecsTo(checkedAt_);
    // Both sides are in milliseconds: 7 days are 7 * 86,400 * 1000 = 604,800,000, and an age of
    // exactly that passes. A modification date later than checkedAt_ gives a negative age, which
    // fails any positive minimum.
    if (ageMilliseconds >= *rule_.minimumAgeDays * 86'400 * 1000)
        return PreflightCheck::passed(Kind::minimumAge, passed);
    return PreflightCheck::failed(Kind::minimumAge, QStringLiteral("The file is newer than the rule allows."));
}

} // namespace corvane
