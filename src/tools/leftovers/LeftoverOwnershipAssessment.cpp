/*
 * Judges the Library locations that share one identifier and gives them a display name, a verdict
 * and the evidence for it. assessLeftoverGroup tries its cases from the most specific to the
 * least: a known identifier, a name from container metadata, several categories, saved state
 * alone, then a weak fallback. The first four share one base verdict that isSelectable accepts;
 * the fallback is one it refuses. The caller must already have ruled out active owners, since
 * nothing here looks for them although the explanations say none was found.
 */
#include "tools/leftovers/LeftoverOwnershipAssessment.h"

#include "platform/foundation/PathText.h"
#include "tools/leftovers/ContainerMetadata.h"
#include "tools/leftovers/LeftoverApplicationName.h"

#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace corvane {

namespace {

using Strength = LeftoverEvidenceStrength;

std::optional<QString> knownApplicationName(const QString& identifier)
{
    // The match is exact and case-sensitive, so a helper with a longer identifier is not taken for
    // the application.
    if (identifier == QLatin1String("net.metaquotes.wine.metatrader5"))
        return QStringLiteral("MetaTrader 5");
    if (identifier == QLatin1String("com.blackmagic-design.DaVinciResolveLite"))
        return QStringLiteral("DaVinci Resolve Lite");
    return std::nullopt;
}

std::optional<QString> metadataName(const QList<LibraryCandidate>& candidates)
{
    for (const LibraryCandidate& candidate : candidates) {
        // Only the first container is read. If its metadata is unreadable or holds no name, the
        // result is none and later containers are not tried.
        if (candidate.category != ApplicationDataCategory::container)
            continue;
        const std::optional<QVariant> metadata = readContainerMetadata(candidate.url);
        return metadata ? containerMetadataDisplayName(*metadata) : std::nullopt;
    }
    return std::nullopt;
}

// Cases A to D share everything but the third evidence, the exclusivity, the explanation and
// the name.
LeftoverFindingAssessment possiblyRemovedApplication(LeftoverOwnershipExclusivity exclusivity, QString explanation)
{
    // This state, strength, route and risk together meet isSelectable as long as the exclusivity
    // is not shared. The callers pass exclusive or unknown, so each of these verdicts can be
    // selected.
    LeftoverFindingAssessment assessment;
    assessment.ownerKind = LeftoverSoftwareOwnerKind::application;
    assessment.lifecycle = LeftoverOwnerLifecycleState::possiblyRemoved;
    assessment.evidenceStrength = Strength::moderate;
    assessment.exclusivity = exclusivity;
    assessment.route = LeftoverFindingRoute::appLeftovers;
    assessment.removalRisk = LeftoverRemovalRisk::medium;
    assessment.explanation = std::move(explanation);
    return assessment;
}

} // namespace

QString displayNameFromIdentifier(const QString& identifier)
{
    // "zoom.us" is the application's name, not a vendor and a product.
    if (const std::optional<QString> name = applicationNameOfIdentifier(identifier))
        return *name;
    const QStringList pieces = identifier.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    // An identifier that is empty or made only of dots has no pieces and is used as it stands.
    QString name = pieces.isEmpty() ? identifier : pieces.last();
    static const QRegularExpression caseChange(QStringLiteral("([a-z0-9])([A-Z])"));
    // A space goes between a lower-case letter or digit and the capital after it.
    // "com.acme.PhotoEditor_Pro" ends in "PhotoEditor_Pro", which becomes "Photo Editor_Pro" and,
    // after the next step, "Photo Editor Pro". A run of capitals stays together: "MyHTTPServer"
    // becomes "My HTTPServer".
    name.replace(caseChange, QStringLiteral("\\1 \\2"));
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    return shownPathText(name); // the identifier is a file name, whose bytes need not be UTF-8
}

ClassifiedGroup assessLeftoverGroup(const QString& identifier, const QList<LibraryCandidate>& candidates)
{
    // A set, so that several locations of one category count once: two caches are one category and
    // do not meet the test for two.
    QSet<ApplicationDataCategory> categories;
    for (const LibraryCandidate& candidate : candidates)
        categories.insert(candidate.category);
    const bool holdsGroupContainer = categories.contains(ApplicationDataCategory::groupContainer);
    const std::optional<QString> knownName = knownApplicationName(identifier);
    // A known identifier wins over metadata, so the container is not read from disk in that case.
    const std::optional<QString> containerName = knownName ? std::nullopt : metadataName(candidates);

    ClassifiedGroup group{identifier, displayNameFromIdentifier(identifier), candidates, {}};
    std::optional<LeftoverEvidence> third;
    // A reference into the group, so assigning to it fills the result that is returned.
    LeftoverFindingAssessment& assessment = group.assessment;
    if (knownName) {
        // A group container may serve several applications, so exclusive ownership is not claimed
        // for it. Unknown still leaves the verdict selectable.
        assessment = possiblyRemovedApplication(holdsGroupContainer ? LeftoverOwnershipExclusivity::unknown
                                                                    : LeftoverOwnershipExclusivity::exclusive,
                                                QStringLiteral("Known application data was found, but Corvane did "
                                                               "not observe the original uninstall."));
        third = {LeftoverEvidenceKind::knownApplicationIdentity, Strength::moderate,
                 QStringLiteral("The exact identifier is known to belong to ") + *knownName + QLatin1Char('.')};
        group.displayName = *knownName;
    } else if (containerName) {
        assessment = possiblyRemovedApplication(
            LeftoverOwnershipExclusivity::exclusive,
            QStringLiteral("A canonical application container remains, but no active owner was found."));
        third = {LeftoverEvidenceKind::containerMetadata, Strength::moderate,
                 QStringLiteral("macOS container metadata names the former owner as ") + *containerName
                     + QLatin1Char('.')};
        group.displayName = *containerName;
    } else if (categories.size() >= 2 && !holdsGroupContainer) {
        // A group container rules this case out: with caches beside it and no name found, the
        // group falls through to the fallback and is marked shared.
        assessment = possiblyRemovedApplication(
            LeftoverOwnershipExclusivity::exclusive,
            QStringLiteral("Multiple canonical application-data locations remain with no active owner."));
        third = {LeftoverEvidenceKind::multipleCanonicalLocations, Strength::moderate,
                 QStringLiteral("The same exact identifier appears in ") + QString::number(categories.size())
                     + QStringLiteral(" independent Library categories.")};
    } else if (categories == QSet<ApplicationDataCategory>{ApplicationDataCategory::savedState}) {
        // Saved state is a single category, so it misses the test for two and has its own case. It
        // adds no third evidence.
        assessment = possiblyRemovedApplication(
            LeftoverOwnershipExclusivity::exclusive,
            QStringLiteral("A canonical saved-state location remains, but the previous application was not observed."));
    } else {
        assessment.ownerKind = categories.contains(ApplicationDataCategory::launchAgent)
            ? LeftoverSoftwareOwnerKind::sharedService
            : LeftoverSoftwareOwnerKind::unknown;
        assessment.lifecycle = LeftoverOwnerLifecycleState::unknown;
        // The weak strength, the unknown state, the high risk and the route would each alone keep
        // this verdict from being selected.
        assessment.evidenceStrength = Strength::weak;
        assessment.exclusivity =
            holdsGroupContainer ? LeftoverOwnershipExclusivity::shared : LeftoverOwnershipExclusivity::unknown;
        assessment.route = LeftoverFindingRoute::unclassifiedLibraryData;
        assessment.removalRisk = LeftoverRemovalRisk::high;
        assessment.explanation = QStringLiteral(
            "Only the filename and location suggest an owner; this is not enough to call it an app leftover.");
    }

    // Set after the cases because possiblyRemovedApplication replaces the whole verdict, and
    // evidence added earlier would be lost. The list has two entries, or three when a case
    // supplied its own.
    assessment.evidence = {
        {LeftoverEvidenceKind::filenameInference, Strength::weak,
         QStringLiteral("The Library entry name resembles a reverse-DNS software identifier.")},
        {LeftoverEvidenceKind::canonicalLocation, Strength::weak,
         QStringLiteral("Found in a supported canonical user Library location.")},
    };
    if (third)
        assessment.evidence.append(*third);
    return group;
}

} // namespace corvane
