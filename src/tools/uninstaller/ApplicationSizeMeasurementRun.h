#pragma once

#include "tools/applications/InstalledApplicationInventoryService.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class ApplicationLastUseReading;
class ApplicationSizeCache;
class Clock;

// One measurement of the listed applications, on a worker: their last use first, then each
// application measured with its data (those without remembered sizes first, the others again
// afterwards), handed over in batches at most one publication window apart.
class ApplicationSizeMeasurementRun {
public:
    using Measure = std::function<std::optional<InstalledApplicationSummary>(
        const InstalledApplicationInventoryService&, const InstalledApplicationDescriptor&, const std::stop_token&)>;

    // What the run reads through, taken when the measurement starts.
    struct Host {
        InstalledApplicationInventoryService service;
        std::shared_ptr<ApplicationSizeCache> cache;
        std::shared_ptr<const ApplicationLastUseReading> lastUse;
        Clock* clock = nullptr;
        Measure measure;
    };

    // Called on the worker.
    struct Callbacks {
        std::function<void(const QHash<QString, QDateTime>& lastUsedDates)> lastUsed;
        std::function<void(QList<InstalledApplicationSummary> batch)> measured;
    };

    explicit ApplicationSizeMeasurementRun(Host host);

    // The measured summaries not handed over yet; none once stop has been asked.
    std::optional<QList<InstalledApplicationSummary>> run(const QList<InstalledApplicationSummary>& applications,
                                                          const Callbacks& callbacks,
                                                          const std::stop_token& stop) const;

private:
    Host host_;
};

} // namespace corvane
