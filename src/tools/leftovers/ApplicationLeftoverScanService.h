#pragma once

#include "cleanup/removal/RemovalMode.h"
#include "tools/leftovers/AppLeftoverScanProgress.h"
#include "tools/leftovers/AppLeftoverScanResult.h"
#include "tools/leftovers/InstalledApplicationIdentities.h"
#include "tools/leftovers/LibraryOwnerTests.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class NativeTreeSizer;

// The App leftovers engine as a value: lists twelve folders of the user's Library, keeps the
// entries named like software identifiers that no present software owns, judges and measures
// them. Copied freely; a scan blocks its thread and shares nothing but the identity cache.
struct ApplicationLeftoverScanService {
    // The installed and running software; `refresh` false may give the kept snapshot.
    using InstalledApplicationSnapshot = std::function<InstalledApplicationIdentitySnapshot(
        bool refresh, const ApplicationDiscoveryProgress& progress, std::stop_token stop)>;
    // Where an application with the identifier is registered, when one is.
    using RegisteredApplicationURL = std::function<std::optional<QString>(const QString& bundleIdentifier)>;

    QString libraryRoot; // standardized
    InstalledApplicationSnapshot installedApplicationSnapshot = defaultInstalledApplicationSnapshot;
    RegisteredApplicationURL registeredApplicationURL = defaultRegisteredApplicationURL;
    std::shared_ptr<const NativeTreeSizer> treeSizer;
    int workerLimit = 3; // locations measured at once, at least 1
    // The application groups a bundle's signature names; the code-signature stand-in by default.
    ApplicationGroupEntitlementReading readApplicationGroups = defaultApplicationGroups;

    // As the tool container and Smart Scan build it: "<home>/Library", the shared identity
    // cache over the default roots, the standard sizer, three measurements at once.
    static ApplicationLeftoverScanService standard(const QString& homePath);

    // The whole scan, each report handled before it goes on. Throws CancellationError once
    // `stop` is requested, AppLeftoverScanError, or the error of a location that could not be
    // measured; no partial result.
    AppLeftoverScanResult scanLeftovers(const AppLeftoverScanProgressHandler& progress, std::stop_token stop) const;
    AppLeftoverScanResult scanLeftovers(std::stop_token stop = {}) const;

    // Just before a removal: returns when every finding may still be removed on a fresh
    // snapshot, else throws AppLeftoverSemanticValidationError naming the first that may not.
    void revalidateFindings(const QList<AppLeftoverFinding>& findings, std::stop_token stop = {}) const;

    static InstalledApplicationIdentitySnapshot
    defaultInstalledApplicationSnapshot(bool refresh, const ApplicationDiscoveryProgress& progress,
                                        std::stop_token stop);
    static std::optional<QString> defaultRegisteredApplicationURL(const QString& bundleIdentifier);
    static QSet<QString> defaultApplicationGroups(const QString& bundlePath);
};

// Every character an ASCII lower-case letter, digit or "-" (true for an empty piece).
bool isLowercaseIdentifierComponent(const QString& piece);

// What a leftover removal took away.
struct AppLeftoverRemoval {
    QSet<QString> removedItemIdentifiers;
    qint64 removedBytes = 0;
    int itemsLeftInTrash = 0; // moved, but could not be deleted from the Trash afterwards
    QSet<QString> goneItemIdentifiers; // found already gone: neither removed nor failed

    bool operator==(const AppLeftoverRemoval&) const = default;
};

// Moves the chosen items of the reviewed findings to the Trash, and deletes them from it with
// `deletePermanently`, once a fresh check finds every finding still removable (see
// LeftoverRemoval.h). Blocks; run it off the GUI thread.
AppLeftoverRemoval removeAppLeftovers(const QList<OwnedApplicationItem>& items,
                                      const QList<AppLeftoverFinding>& findings, RemovalMode mode,
                                      const ApplicationLeftoverScanService& service, const QString& libraryRoot,
                                      std::stop_token stop = {});

// How the Smart Scan view model is given the scan and the removal.
using AppLeftoverScan =
    std::function<AppLeftoverScanResult(const ApplicationLeftoverScanService& service, std::stop_token stop)>;
using AppLeftoverRemover = std::function<AppLeftoverRemoval(
    const QList<OwnedApplicationItem>& items, const QList<AppLeftoverFinding>& findings, RemovalMode mode,
    const ApplicationLeftoverScanService& service, const QString& libraryRoot, std::stop_token stop)>;

} // namespace corvane
