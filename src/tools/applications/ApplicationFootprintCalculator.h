#pragma once

#include <QList>

#include <memory>
#include <optional>

namespace corvane {

class ApplicationOwnershipResolving;
struct ApplicationFileCandidate;
struct ApplicationFootprint;
struct InstalledApplicationDescriptor;
struct InstalledApplicationOwnershipIndex;

// Turns the measured locations of one application into its footprint: the locations with
// evidence, each place once, judged for exclusivity, summed and ordered for display.
class ApplicationFootprintCalculator {
public:
    // The deterministic resolver.
    ApplicationFootprintCalculator();
    explicit ApplicationFootprintCalculator(std::shared_ptr<const ApplicationOwnershipResolving> ownershipResolver);

    // Leaves out a candidate without evidence, one that is or holds a link where its place
    // forbids it, and a place already taken (the same volume and file identifiers, or without
    // them the same path). Advisories are left empty for the caller to fill.
    ApplicationFootprint calculate(const InstalledApplicationDescriptor& application,
                                   const QList<ApplicationFileCandidate>& candidates,
                                   const std::optional<InstalledApplicationOwnershipIndex>& ownershipIndex) const;

private:
    std::shared_ptr<const ApplicationOwnershipResolving> ownershipResolver_;
};

} // namespace corvane
