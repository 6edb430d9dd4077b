#pragma once

#include "cleanup/execution/CleanupExecutionItem.h"
#include "cleanup/execution/PreparedCleanupTransaction.h"

#include <QList>

#include <vector>

namespace corvane {

// A draft paired with the records it was made from and their folder grants: what the
// confirmation shows and what the coordinator stages.
struct PreparedCleanupExecution {
    PreparedCleanupTransaction draft;
    std::vector<CleanupExecutionItem> items; // in the order the records were handed in

    bool operator==(const PreparedCleanupExecution&) const = default;

    // Pairs each record with its root after checking that the records are exactly the
    // draft's. Touches nothing outside its arguments. Throws PreparedCleanupExecutionError.
    static PreparedCleanupExecution checked(const PreparedCleanupTransaction& draft,
                                            const std::vector<FileInventoryRecord>& records,
                                            const QList<AuthorizedScanRoot>& roots);
};

} // namespace corvane
