#pragma once

#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/UniversalBinaryInspector.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <stop_token>

namespace corvane {

class VevirOduzDirectoryReading;

// What one look through the installed applications found.
struct UniversalBinaryScanResult {
    QList<JunkCleanupItem> items; // one per universal binary, in the order found
    qint64 inspectedFileCount = 0; // files that passed the name, size and date filters

    bool operator==(const UniversalBinaryScanResult&) const = default;
};

// Finds the executables and libraries of installed applications that carry code for other
// processors beside 64-bit Arm. Reads at most 4,096 bytes of each candidate and writes nothing;
// the findings are for information only and carry a block reason. Never follows a link or
// enters another mounted volume.
class UniversalBinaryScanner {
public:
    UniversalBinaryScanner(QStringList applicationDirectoryURLs,
                           std::shared_ptr<const VevirOduzDirectoryReading> directoryReader);

    const QStringList& applicationDirectoryURLs() const { return applicationDirectoryURLs_; }

    // Blocks. Throws CancellationError once stop is requested (checked before each application
    // and every 250 inspected files); every file-system problem only leaves an entry out.
    UniversalBinaryScanResult scan(std::stop_token stop = {}) const;

private:
    struct ApplicationIdentity;

    // The bundles below the application folders (not inside other bundles), Apple's left out,
    // in the order names are shown.
    QList<ApplicationIdentity> installedApplications() const;
    void scanApplication(const ApplicationIdentity& application, UniversalBinaryScanResult& result,
                         const std::stop_token& stop) const;

    QStringList applicationDirectoryURLs_;
    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader_;
    UniversalBinaryInspector inspector_;
};

} // namespace corvane
