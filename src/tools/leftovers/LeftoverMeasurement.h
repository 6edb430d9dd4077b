#pragma once

#include "tools/applications/OwnedApplicationItem.h"
#include "tools/leftovers/AppLeftoverScanProgress.h"
#include "tools/leftovers/AppLeftoverScanResult.h"
#include "tools/leftovers/ClassifiedGroup.h"

#include <QList>
#include <QString>

#include <optional>
#include <stop_token>
#include <vector>

namespace corvane {

struct ApplicationLeftoverScanService;

// One measured location of a classified group.
struct MeasuredLocation {
    QString groupIdentifier;
    QString displayName;
    OwnedApplicationItem item;
    LeftoverFindingAssessment assessment; // the group's, unchanged
    bool isComplete = true; // its size was counted without gaps
    bool carriesOnlyTheName = false; // the candidate's

    bool operator==(const MeasuredLocation&) const = default;
};

// Measures every location of every group, at most the service's worker limit at once, and
// reports each finished location before its slot is refilled. The results come in the order
// the measurements finished. A location gone since it was listed is left out (caches and logs
// come and go all the time); anything else that cannot be read fails the whole stage.
std::vector<MeasuredLocation> measureClassifiedGroups(const QList<ClassifiedGroup>& groups,
                                                      const AppLeftoverScanProgressHandler& progress,
                                                      const ApplicationLeftoverScanService& service,
                                                      std::stop_token stop);

// One location, read without following a link; none when it no longer exists. Throws
// AppLeftoverScanError when it has become a symbolic link.
std::optional<MeasuredLocation> measureLocation(const LibraryCandidate& candidate, const ClassifiedGroup& group,
                                                const ApplicationLeftoverScanService& service, std::stop_token stop);

// The measured locations of one identifier as one finding, its items in path order. An
// incomplete measurement blocks its removal.
AppLeftoverFinding makeLeftoverFinding(const QString& identifier, const std::vector<MeasuredLocation>& locations);

// Selectable findings first, then the larger total, then the name in the standard order.
bool leftoverFindingPrecedes(const AppLeftoverFinding& a, const AppLeftoverFinding& b);
// By route text, then by identifier.
bool routedFindingPrecedes(const RoutedLeftoverFinding& a, const RoutedLeftoverFinding& b);

// Sets the measurement counts, reports `finishing` when there is a handler, and builds the
// ordered result.
AppLeftoverScanResult finishLeftoverScan(const std::vector<MeasuredLocation>& measured,
                                         QList<RoutedLeftoverFinding> routed, AppLeftoverScanCoverage coverage,
                                         const AppLeftoverScanProgressHandler& progress);

} // namespace corvane
