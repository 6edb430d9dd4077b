#pragma once

#include "cleanup/execution/CleanupTransactionPreparationService.h"

#include <QDateTime>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace corvane {

class CleanupPreflightService;

// The preparation of this application. Calls are serialised. When its preflight service is the
// local one, the final check runs side by side on one new local preflight service per worker
// (active processors less one, at most 8, when that makes two or more).
class LocalCleanupTransactionPreparationService final : public CleanupTransactionPreparationService {
public:
    using CurrentDate = std::function<QDateTime()>;
    using MakeIdentifier = std::function<QUuid()>;
    // Builds one worker like the application's own preflight service, with empty caches.
    using MakeWorker = std::function<std::shared_ptr<CleanupPreflightService>()>;

    // An absent `recoveryLifetime` counts as 0 seconds. `activeProcessorCount` and `makeWorker`
    // default to the host's.
    explicit LocalCleanupTransactionPreparationService(std::shared_ptr<CleanupPreflightService> preflightService,
                                                       CurrentDate currentDate = &QDateTime::currentDateTimeUtc,
                                                       MakeIdentifier makeIdentifier = &QUuid::createUuid,
                                                       std::optional<double> recoveryLifetime = std::nullopt,
                                                       std::function<int()> activeProcessorCount = {},
                                                       MakeWorker makeWorker = {});
    ~LocalCleanupTransactionPreparationService() override;

    PreparedCleanupTransaction prepare(const std::vector<FileInventoryRecord>& records,
                                       const InventoryScanSession& session, const QList<AuthorizedScanRoot>& roots,
                                       const QString& applicationVersion, DistributionEdition edition,
                                       std::stop_token stop = {}) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace corvane
