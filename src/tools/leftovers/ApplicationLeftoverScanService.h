#pragma once

#include "cleanup/removal/RemovalMode.h"
#include "tools/leftovers/AppLeftoverScanResult.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class NativeTreeSizer;

// The scan of the user's Library for the data of apps that are gone. A plain value made for
// one scan or one removal.
struct ApplicationLeftoverScanService {
    // The bundle identifiers of the installed applications.
    using InstalledApplicationSnapshot = std::function<QStringList(std::stop_token stop)>;
    // The bundle an identifier is registered to, when one is.
    using RegisteredApplicationURL = std::function<std::optional<QString>(const QString& bundleIdentifier)>;

    QString libraryRoot; // standardized
    InstalledApplicationSnapshot installedApplicationSnapshot = noInstalledApplications;
    RegisteredApplicationURL registeredApplicationURL = installedBundlePath;
    std::shared_ptr<const NativeTreeSizer> treeSizer;
    int workerLimit = 3; // Library locations examined at once

    // Until the Library is examined, no app's data is found. Blocks; run it off the GUI thread.
    AppLeftoverScanResult scan(std::stop_token stop = {}) const;

    static QStringList noInstalledApplications(std::stop_token stop);
    // The installed bundle with the identifier, in the standard application folders.
    static std::optional<QString> installedBundlePath(const QString& bundleIdentifier);
};

// What a leftover removal took away.
struct AppLeftoverRemoval {
    QSet<QString> removedItemIdentifiers;
    qint64 removedBytes = 0;

    bool operator==(const AppLeftoverRemoval&) const = default;
};

// Removes the chosen items of the findings. Until the items can be checked against a fresh
// reading of the Library, nothing is removed. Blocks; run it off the GUI thread.
AppLeftoverRemoval removeAppLeftovers(const QList<OwnedApplicationItem>& items,
                                      const QList<AppLeftoverFinding>& findings, RemovalMode mode,
                                      const ApplicationLeftoverScanService& service, const QString& libraryRoot);

// How the Smart Scan view model is given the scan and the removal.
using AppLeftoverScan =
    std::function<AppLeftoverScanResult(const ApplicationLeftoverScanService& service, std::stop_token stop)>;
using AppLeftoverRemover = std::function<AppLeftoverRemoval(
    const QList<OwnedApplicationItem>& items, const QList<AppLeftoverFinding>& findings, RemovalMode mode,
    const ApplicationLeftoverScanService& service, const QString& libraryRoot)>;

} // namespace corvane
