#pragma once

namespace corvane {

struct AuthorizedScanRoot;
struct CleanupPreflightReport;
struct FileInventoryRecord;

// Examines one found item again, against its cleanup rule and the folder grant the caller
// believes it was found under. Only reads. Blocking: run it off the GUI thread.
class CleanupPreflightService {
public:
    virtual ~CleanupPreflightService() = default;

    // Never throws: every problem, a failing rule source or grant included, is a failed check.
    virtual CleanupPreflightReport check(const FileInventoryRecord& record, const AuthorizedScanRoot& root) = 0;
};

} // namespace corvane
