/*
 * Finds the installed applications that have a newer version, from the App Store or from their own
 * feeds. scan() sorts the inventory by update mechanism, asks the store once for all its
 * applications, then reads the feeds in parallel, and turns what is newer and fit for this system
 * into candidates. A failing source is counted rather than ending the scan, unless all of them
 * fail. compareVersions() decides both what is newer and what the system can run.
 */
#include "tools/updates/InstalledAppUpdateScanService.h"

#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/foundation/NumericTextCompare.h"
#include "platform/foundation/StandardCompare.h"
#include "tools/updates/AppStoreUpdateMetadataFetching.h"
#include "tools/updates/InstalledAppUpdateCheckSettings.h"
#include "tools/updates/InstalledAppUpdateSources.h"
#include "tools/updates/InstalledAppUpdaterError.h"
#include "tools/updates/URLSessionAppStoreUpdateMetadataService.h"
#include "tools/updates/URLSessionVivuvarUpdateMetadataService.h"
#include "tools/updates/VivuvarUpdateMetadataFetching.h"
#include "ui/LastUsedPhrase.h"

#include <QStringList>
#include <QThreadPool>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace corvane {

namespace {

// One application that declares an appcast, and what reading it gave.
struct VivuvarOutcome {
    // Points into the scan's list of summaries, which outlives the outcomes.
    const InstalledApplicationSummary* summary = nullptr;
    QList<VivuvarUpdateMetadata> metadata; // in feed order
    // When set, metadata is empty because the read threw.
    bool failed = false;
    bool unreadable = false; // it answered, but not with a feed
};

// A source that answered with what could not be read, not one that could not be reached.
bool answeredUnreadably(const InstalledAppUpdaterError& error)
{
    return error.errorCase() == InstalledAppUpdaterError::Case::invalidVivuvarFeed
        || error.errorCase() == InstalledAppUpdaterError::Case::invalidAppStoreResponse;
}

// The piece as a number, or none when it is empty, holds anything but ASCII digits or exceeds 64
// bits. "012" gives 12; "1b" and "-1" give none, which sends the comparison to text.
std::optional<qint64> versionPieceValue(QStringView piece)
{
    if (piece.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar unit : piece) {
        if (unit < u'0' || unit > u'9')
            return std::nullopt;
        const int digit = unit.unicode() - u'0';
        // Checks before multiplying, as signed overflow is undefined. For a last digit of 7 the
        // limit is 922337203685477580, so 9223372036854775807 still fits; for an 8 it is one less,
        // and 9223372036854775808 is refused.
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

bool isPresentText(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

} // namespace

// The only inputs are settings and sources; a loader that is not set is replaced by the service's
// default. The clock and the last-opened lookup are plain functions on the service, and scan()
// copes with either being empty.
InstalledAppUpdateScanService InstalledAppUpdateScanService::make(const InstalledAppUpdateCheckSettings& settings,
                                                                  const InstalledAppUpdateSources& sources)
{
    InstalledAppUpdateScanService service;
    service.inventoryService = InstalledApplicationInventoryService::make(sources.applicationRoots, sources.libraryRoot,
                                                                          RelatedDataScope::bundleOnly);
    service.appStoreMetadataService = std::make_shared<URLSessionAppStoreUpdateMetadataService>(
        settings.storefront, settings.fallbackStorefront,
        sources.appStoreLoader ? sources.appStoreLoader : &URLSessionAppStoreUpdateMetadataService::defaultDataLoader);
    service.vivuvarMetadataService = std::make_shared<URLSessionVivuvarUpdateMetadataService>(
        sources.feedLoader ? sources.feedLoader : &URLSessionVivuvarUpdateMetadataService::defaultDataLoader);
    service.operatingSystemVersion = settings.operatingSystemVersion;
    service.now = [] { return QDateTime::currentDateTimeUtc(); };
    service.lastOpenedDate = [](const QString& bundlePath) {
        return applicationLastOpenedDate(QUrl::fromLocalFile(bundlePath));
    };
    return service;
}

// Gives exactly -1, 0 or 1, which callers test for by value. Pieces are compared from the left and
// the first difference decides: "1.10" is above "1.9" because 10 is above 9.
int InstalledAppUpdateScanService::compareVersions(const QString& first, const QString& second)
{
    // Empty pieces are dropped, so "1..2" reads as "1.2" and an empty version compares like "0".
    const QStringList firstPieces = first.trimmed().split(u'.', Qt::SkipEmptyParts);
    const QStringList secondPieces = second.trimmed().split(u'.', Qt::SkipEmptyParts);
    const qsizetype count = std::max(firstPieces.size(), secondPieces.size());
    const QString zero = QStringLiteral("0");
    for (qsizetype index = 0; index < count; ++index) {
        // The shorter version is filled up with zeros, which makes "1.2" equal to "1.2.0".
        const QString& firstPiece = index < firstPieces.size() ? firstPieces[index] : zero;
        const QString& secondPiece = index < secondPieces.size() ? secondPieces[index] : zero;
        const std::optional<qint64> firstValue = versionPieceValue(firstPiece);
        const std::optional<qint64> secondValue = versionPieceValue(secondPiece);
        if (firstValue && secondValue) {
            if (*firstValue != *secondValue)
                return *firstValue < *secondValue ? -1 : 1;
            continue;
        }
        // Used when at least one piece is not a plain number, such as "2b1" against "2". The sign
        // is reduced to -1 or 1 to keep the promised range.
        if (const int byText = numericTextCompare(firstPiece, secondPiece); byText != 0)
            return byText < 0 ? -1 : 1;
    }
    return 0;
}

// Blocks until the store and the feeds have been dealt with. The stop token is only passed on to
// the two metadata services; scan() does not test it itself.
InstalledAppUpdateScanResult InstalledAppUpdateScanService::scan(const Progress& progress, std::stop_token stop) const
{
    const auto report = [&progress](int checked, int total) {
        if (progress)
            progress(InstalledAppUpdateScanProgress{checked, total});
    };
    // A system too old for a version rules it out; without a system version nothing does.
    const auto allowedHere = [this](const std::optional<QString>& minimumSystemVersion) {
        // On system "14.5.0" a minimum of "14.5" compares as equal and is allowed, while "14.6"
        // gives -1 and rules the version out.
        return !isPresentText(minimumSystemVersion) || operatingSystemVersion.isEmpty()
            || compareVersions(operatingSystemVersion, *minimumSystemVersion) != -1;
    };
    const auto lastOpened = [this](const InstalledApplicationDescriptor& application) -> std::optional<QDateTime> {
        return lastOpenedDate ? lastOpenedDate(application.bundleURL) : std::nullopt;
    };

    // The lists below and the feed outcomes keep pointers into this list, so it must stay
    // unchanged until the scan ends.
    const QList<InstalledApplicationSummary> summaries = inventoryService.installedApplications();
    QList<const InstalledApplicationSummary*> appStoreApps;
    QList<const InstalledApplicationSummary*> feedApps;
    for (const InstalledApplicationSummary& summary : summaries) {
        switch (summary.application.updateMechanism.mechanismCase) {
        case ApplicationUpdateMechanism::Case::appStore:
            appStoreApps.append(&summary);
            break;
        case ApplicationUpdateMechanism::Case::appcast:
            feedApps.append(&summary);
            break;
        // These are part of the inspected count but not of the total, as there is no source to ask
        // for them.
        case ApplicationUpdateMechanism::Case::externallyManaged:
        case ApplicationUpdateMechanism::Case::unsupported:
            break;
        }
    }
    const int appStoreCount = static_cast<int>(appStoreApps.size());
    const int total = appStoreCount + static_cast<int>(feedApps.size());
    // Sent even when the total is zero, so a listener learns the total before anything is loaded.
    report(0, total);

    QList<InstalledAppUpdateCandidate> candidates;
    int failed = 0;
    int unreadable = 0;
    if (!appStoreApps.isEmpty()) {
        QStringList identifiers;
        for (const InstalledApplicationSummary* app : std::as_const(appStoreApps))
            identifiers.append(app->application.bundleIdentifier);
        // None means that the request failed. An empty table means that the store answered but
        // knows none of the identifiers, which is not a failure.
        std::optional<QHash<QString, AppStoreUpdateMetadata>> table;
        try {
            table = appStoreMetadataService->metadata(identifiers, stop);
        } catch (const InstalledAppUpdaterError& error) {
            // Whatever went wrong, every App Store application counts as a failed source.
            failed = appStoreCount;
            if (answeredUnreadably(error))
                unreadable = appStoreCount;
        } catch (...) {
            failed = appStoreCount;
        }
        if (table) {
            for (const InstalledApplicationSummary* app : std::as_const(appStoreApps)) {
                const InstalledApplicationDescriptor& application = app->application;
                const auto found = table->constFind(application.bundleIdentifier);
                // An application the store does not know, or one without an installed version to
                // compare, is passed over and still counts as checked.
                if (found == table->cend() || !isPresentText(application.version))
                    continue;
                const AppStoreUpdateMetadata& offered = *found;
                if (compareVersions(offered.version, *application.version) != 1
                    || !allowedHere(offered.minimumSystemVersion))
                    continue;
                InstalledAppUpdateCandidate candidate;
                candidate.application = application;
                candidate.source = InstalledAppUpdateSource::appStore;
                candidate.availableVersion = offered.version;
                candidate.releaseDate = offered.releaseDate;
                candidate.lastOpenedDate = lastOpened(application);
                candidate.downloadSize = offered.downloadSize;
                candidate.releaseNotes = offered.releaseNotes.trimmed();
                candidate.detailURL = offered.trackViewURL;
                candidate.screenshotURLs = offered.screenshotURLs.mid(0, 6);
                candidates.append(std::move(candidate));
            }
        }
        // The store's applications advance together, after a failure as well. With three of them
        // and two feeds, progress runs 0, 3, 4, 5 of 5.
        report(appStoreCount, total);
    }

    QList<VivuvarOutcome> outcomes;
    if (!feedApps.isEmpty()) {
        // Every feed at once, each on a thread of its own; each lives on its own server.
        const int feedCount = static_cast<int>(feedApps.size());
        // The pool belongs to this scan and is declared before the group that uses it, so it is
        // destroyed after it. The check for an empty list keeps the thread count above zero.
        QThreadPool feedThreads;
        feedThreads.setMaxThreadCount(feedCount);
        const BoundedTaskGroup group(feedCount, &feedThreads, BoundedTaskGroup::PoolUse::reserved);
        group.forEachAsFinished(
            feedApps.size(),
            [this, &feedApps, &stop](std::size_t index, std::stop_token) {
                VivuvarOutcome outcome;
                outcome.summary = feedApps[static_cast<qsizetype>(index)];
                // Exceptions are caught inside the task, so each feed ends in an outcome and one
                // bad feed does not disturb the others.
                try {
                    outcome.metadata =
                        vivuvarMetadataService->metadata(outcome.summary->application.updateMechanism.feedURL, stop);
                } catch (const InstalledAppUpdaterError& error) {
                    outcome.failed = true;
                    outcome.unreadable = answeredUnreadably(error);
                } catch (...) {
                    outcome.failed = true;
                }
                return outcome;
            },
            [&](std::size_t, VivuvarOutcome outcome) {
                outcomes.append(std::move(outcome));
                report(appStoreCount + static_cast<int>(outcomes.size()), total);
            });
    }

    // The counts and candidates are updated only here, after the parallel part, and not by the
    // tasks.
    for (const VivuvarOutcome& outcome : std::as_const(outcomes)) {
        if (outcome.failed) {
            ++failed;
            unreadable += outcome.unreadable ? 1 : 0;
            continue;
        }
        const InstalledApplicationDescriptor& application = outcome.summary->application;
        if (!isPresentText(application.version))
            continue;
        // Builds decide when both sides have one, even against the version. With build 200 of 2.0
        // installed, build 210 of 2.0 is newer, but build 190 of 2.1 is not.
        const auto isNewer = [&](const VivuvarUpdateMetadata& item) {
            if (isPresentText(item.buildVersion) && isPresentText(application.buildVersion))
                return compareVersions(*item.buildVersion, *application.buildVersion) == 1;
            return compareVersions(item.version, *application.version) == 1;
        };
        const VivuvarUpdateMetadata* best = nullptr;
        for (const VivuvarUpdateMetadata& item : outcome.metadata) {
            // Unfit items are dropped before the best is chosen, so a release that needs a later
            // system does not hide an older one that would run here.
            if (!isNewer(item) || !allowedHere(item.minimumSystemVersion))
                continue;
            if (!best) {
                best = &item;
                continue;
            }
            // The choice between build and version is made anew for each pair, since items of one
            // feed may differ in whether they have a build.
            const bool byBuild = isPresentText(best->buildVersion) && isPresentText(item.buildVersion);
            const int order = byBuild ? compareVersions(*best->buildVersion, *item.buildVersion)
                                      : compareVersions(best->version, item.version);
            // Only a strictly higher item replaces the best, so of equal ones the first in the
            // feed stays. Builds 210, 230 and 220 end with 230.
            if (order == -1)
                best = &item;
        }
        if (!best)
            continue;
        InstalledAppUpdateCandidate candidate;
        candidate.application = application;
        candidate.source = InstalledAppUpdateSource::vivuvar;
        candidate.availableVersion = best->version;
        candidate.availableBuildVersion = best->buildVersion;
        candidate.releaseDate = best->releaseDate;
        candidate.lastOpenedDate = lastOpened(application);
        candidate.downloadSize = best->downloadSize;
        candidate.releaseNotes = best->releaseNotes.trimmed();
        candidates.append(std::move(candidate));
    }

    // One source that could be read is enough for a result, even an empty one. Having no sources
    // at all is no error either.
    if (total > 0 && failed == total && candidates.isEmpty())
        throw InstalledAppUpdaterError(InstalledAppUpdaterError::Case::metadataUnavailable);

    // The stable sort keeps App Store candidates ahead of feed candidates with an equal name,
    // because they were appended first.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& left, const auto& right) {
        return standardCompare(left.application.displayName, right.application.displayName) < 0;
    });
    InstalledAppUpdateScanResult result;
    result.candidates = std::move(candidates);
    // Counts the whole inventory, so it can exceed the number of checked sources.
    result.inspectedApplicationCount = static_cast<int>(summaries.size());
    result.checkedSourceCount = total;
    result.failedSourceCount = failed;
    result.unreadableSourceCount = unreadable;
    result.checkedAt = now ? now() : QDateTime::currentDateTimeUtc();
    return result;
}

} // namespace corvane
