#pragma once

#include "access/FullDiskAccessChecking.h"

#include <QUrl>

namespace corvane {

// Decides by trying to open what only a process with Full Disk Access can open. Blocking file-system
// calls (at most two opens and three listings); a plain value usable from any thread; nothing cached.
class MacFullDiskAccessChecker final : public FullDiskAccessChecking {
public:
    MacFullDiskAccessChecker(QUrl homeURL, QUrl systemLibraryURL);
    // The current user's home and the system's "/Library".
    static MacFullDiskAccessChecker forCurrentUser();

    QUrl homeURL() const { return homeURL_; }
    QUrl systemLibraryURL() const { return systemLibraryURL_; }

    bool hasFullDiskAccess() const override;

private:
    QUrl homeURL_;
    QUrl systemLibraryURL_;
};

} // namespace corvane
