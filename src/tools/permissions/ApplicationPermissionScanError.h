/*
 * Defines the exception a scan throws, whose case lets a catcher tell missing Full Disk Access
 * from a real failure.
 */
#pragma once

#include "platform/foundation/AppError.h"

namespace corvane {

// Why the privacy databases could not be read.
class ApplicationPermissionScanError final : public AppError {
public:
    enum class Case { fullDiskAccessRequired, invalidDatabase, queryFailed };

    explicit ApplicationPermissionScanError(Case errorCase)
        : case_(errorCase)
    {
    }

    Case errorCase() const { return case_; }
    QString description() const override;

    // The case is the whole value, so comparing it is enough.
    bool operator==(const ApplicationPermissionScanError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

} // namespace corvane
