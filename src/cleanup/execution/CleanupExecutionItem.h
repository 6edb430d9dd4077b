#pragma once

#include "access/AuthorizedScanRoot.h"
#include "storage/FileInventoryRecord.h"

namespace corvane {

// One finding chosen for cleanup, with the folder grant to resolve before it is touched. Its
// record's id ties it to the stored vault item planned from it.
struct CleanupExecutionItem {
    FileInventoryRecord record;
    AuthorizedScanRoot authorizedRoot;

    bool operator==(const CleanupExecutionItem&) const = default;
};

} // namespace corvane
