#pragma once

#include "tools/applications/ApplicationFootprint.h"
#include "tools/applications/ApplicationFootprintCalculator.h"
#include "tools/applications/ApplicationInspectionProgress.h"
#include "tools/applications/ApplicationUninstallAdvisoryCollector.h"
#include "tools/applications/InstalledApplicationInventoryService.h"
#include "tools/applications/InstalledApplicationOwnershipIndex.h"
#include "tools/applications/LocalApplicationFileInspector.h"

#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>

namespace corvane {

// Inspects one application: measures the bundle and each of its Library places that exists,
// reporting how far it has got, then makes the footprint with its advisories. One inspection
// at a time per service; runs on a worker thread.
class ApplicationInspectionService {
public:
    // Called before each place is measured and at the end; returns once the report is delivered.
    using Progress = std::function<void(const ApplicationInspectionProgress&)>;

    ApplicationInspectionService(QString homePath, ApplicationUninstallAdvisoryCollector advisoryCollector,
                                 LocalApplicationFileInspector inspector = {},
                                 ApplicationFootprintCalculator footprintCalculator = {});

    // Throws CancellationError when `stop` is asked, ApplicationUninstallPlanningError when the
    // bundle itself is a link, the inspector's error when a place cannot be measured.
    ApplicationFootprint inspect(const InstalledApplicationDescriptor& application, RelatedDataScope relatedData,
                                 const std::optional<InstalledApplicationOwnershipIndex>& ownershipIndex,
                                 const Progress& progress, const std::stop_token& stop = {}) const;

private:
    QString homePath_;
    ApplicationUninstallAdvisoryCollector advisoryCollector_;
    LocalApplicationFileInspector inspector_;
    ApplicationFootprintCalculator footprintCalculator_;
    mutable std::mutex serial_;
};

} // namespace corvane
