#pragma once

#include "tools/developer/screens/DeveloperCleanRun.h"
#include "tools/scanning/DeveloperCleanupBreakdown.h"
#include "tools/scanning/ScanFinding.h"
#include "tools/smartscan/SmartScanProgress.h"

#include <QList>
#include <QString>

#include <optional>

// The words and figures of the Developer Files page's own views: the scanning hero, the notices
// shown while Smart Scan holds the scan, the clean's progress heroes, the runtime removal alert
// and the finding rows of a stopped or failed scan.
namespace corvane::DeveloperFilesPageTexts {

// The sum of the findings' sizes, capped.
qint64 foundBytes(const QList<ScanFinding>& findings);
// "found so far", or "found so far · 2 kinds of build data".
QString scanningDetail(qsizetype findingCount);

// How full the notice's bar stands while Smart Scan checks the developer files: full once the
// cleanup modules are complete or unavailable, empty while they wait, else their fraction
// (0.05 without one), between 0 and 1.
double unifiedNoticeBar(const SmartScanProgress& progress);
// What the cleanup modules are doing, or "Preparing your report…".
QString unifiedNoticeHeadline(const SmartScanProgress& progress);

// "Remove the watchOS 10.2 runtime?"; "simulator" stands in for a missing name.
QString runtimeRemovalTitle(const QString& name);
QString runtimeRemovalMessage(qint64 sizeBytes);

// Where the verified cleanup stands while it deletes.
struct DeletionFigures {
    qint64 completedItemCount = 0;
    qint64 totalItemCount = 0;
    QString currentItemName;
};

// What the hero of a running clean shows and what its stop button does.
struct CleanRunHero {
    enum class Stop { none, dismiss, stopAfterCurrentItem };

    std::optional<qint64> foundCount;
    QString detail;
    std::optional<double> fraction;
    QString currentLocation;
    QString statusTitle;
    QString stopTitle;
    Stop stop = Stop::none;

    bool operator==(const CleanRunHero&) const = default;
};

// For the three running cases of a clean (folders, checking, deleting); the plan's item count
// and checked count feed `checking`, the deletion figures (none before the first) `deleting`.
CleanRunHero cleanRunHero(const DeveloperCleanRun& run, qsizetype planItemCount, qint64 checkedItemCount,
                          const std::optional<DeletionFigures>& deletion);

// The finding rows.
inline constexpr int shownPartLimit = 12;
// "hammer" for Xcode, "shippingbox" for package managers, else "folder".
QString findingSymbol(const QString& category);
// "3 items · Xcode".
QString findingCountLine(const ScanFinding& finding);
QString recoverabilityText(bool isRecoverable);
// "Projects" for Xcode, else "Package tools".
QString partsHeader(const QString& category);
// "12 items · Last activity Jun 1, 2025 · <consequence>"; no date part without a date.
QString partLine(const DeveloperCleanupBreakdown& part);
// "1 additional areas are included in the detailed review." past the first 12 parts; empty up to 12.
QString partsOverflowLine(qsizetype partCount);

} // namespace corvane::DeveloperFilesPageTexts
