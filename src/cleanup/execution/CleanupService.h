#pragma once

#include <QUuid>

#include <functional>
#include <vector>

namespace corvane {

struct CleanupExecutionItem;
struct CleanupExecutionProgress;
struct CleanupExecutionResult;

// Carries out a staged verified cleanup item by item. The transaction must already be stored
// with its receipt and one planned vault item per item. Each progress report is delivered before
// the run goes on. Throws CleanupExecutionError, the recovery store's errors and the file system's;
// after the transaction was stored as cleaning, an error first stores it as failed.
class CleanupService {
public:
    using ProgressHandler = std::function<void(const CleanupExecutionProgress&)>;

    virtual ~CleanupService() = default;
    virtual CleanupExecutionResult execute(const QUuid& transactionIdentifier,
                                           const std::vector<CleanupExecutionItem>& items,
                                           const ProgressHandler& progress) = 0;

protected:
    CleanupService() = default;
    CleanupService(const CleanupService&) = delete;
    CleanupService& operator=(const CleanupService&) = delete;
};

} // namespace corvane
