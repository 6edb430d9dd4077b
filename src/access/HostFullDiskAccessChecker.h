#pragma once

#include "access/FullDiskAccessChecker.h"

#include <QUrl>

namespace corvane {

// The application's one Full Disk Access checker. A home without the macOS privacy database
// folder has no such gate, so access is granted; where the folder (or anything else, a link
// included) lies at that name, the protected-place probes decide. Blocking file-system calls; a
// plain value usable from any thread; nothing cached.
class HostFullDiskAccessChecker final : public FullDiskAccessChecking {
public:
    HostFullDiskAccessChecker(QUrl homeURL, QUrl systemLibraryURL);
    // The current user's home and the system's "/Library".
    static HostFullDiskAccessChecker forCurrentUser();

    QUrl homeURL() const { return probes_.homeURL(); }
    QUrl systemLibraryURL() const { return probes_.systemLibraryURL(); }

    bool hasFullDiskAccess() const override;

private:
    MacFullDiskAccessChecker probes_;
};

} // namespace corvane
