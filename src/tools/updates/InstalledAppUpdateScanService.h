#pragma once

#include "tools/applications/InstalledApplicationInventoryService.h"
#include "tools/updates/InstalledAppUpdateScanning.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace corvane {

class AppStoreUpdateMetadataFetching;
class VivuvarUpdateMetadataFetching;
struct InstalledAppUpdateCheckSettings;
struct InstalledAppUpdateSources;

// Which installed applications have a newer version, and what is known about it: lists the
// applications without sizes, asks the App Store once for every application it updates, then
// reads every appcast at once, one thread each, and compares versions. Holds only its
// configuration; nothing is cached between scans.
struct InstalledAppUpdateScanService final : public InstalledAppUpdateScanning {
    InstalledApplicationInventoryService inventoryService;
    std::shared_ptr<const AppStoreUpdateMetadataFetching> appStoreMetadataService;
    std::shared_ptr<const VivuvarUpdateMetadataFetching> vivuvarMetadataService;
    QString operatingSystemVersion; // empty switches the minimum-system check off
    std::function<QDateTime()> now; // stamps the result
    // When the application of a bundle was last opened; read only for candidates.
    std::function<std::optional<QDateTime>(const QString& bundlePath)> lastOpenedDate;

    // The production scan over the sources with the settings' store countries and system
    // version, the system clock and the applications' last-opened dates.
    static InstalledAppUpdateScanService make(const InstalledAppUpdateCheckSettings& settings,
                                              const InstalledAppUpdateSources& sources);

    using InstalledAppUpdateScanning::scan;
    // Progress is reported once at the start, once after the App Store part when there were
    // App Store applications, and after each feed as it finishes; `checked` never decreases.
    InstalledAppUpdateScanResult scan(const Progress& progress, std::stop_token stop) const override;

    // -1, 0 or 1 as `first` is lower than, equal to or higher than `second`. The texts are
    // trimmed and split at "."; empty pieces are dropped and a missing piece counts as "0".
    // Pieces of ASCII digits that fit 64 bits compare as integers, any other pair in the
    // numeric text order. So "1.10" > "1.9", "2.0" = "2", "3.1b2" < "3.1b10".
    static int compareVersions(const QString& first, const QString& second);
};

} // namespace corvane
