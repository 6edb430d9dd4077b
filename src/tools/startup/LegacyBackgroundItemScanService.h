#pragma once

#include "tools/startup/BackgroundItemLocation.h"
#include "tools/startup/BackgroundItemScanning.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace corvane {

class SystemLocations;
class SystemdUnitStates;
struct BackgroundItemJob;

// Finds the launch agents, launch daemons and service units other software installed: reads
// each folder's property lists or units, leaves out Apple's and the product's own, marks the
// items whose label the maintenance helper would refuse as not removable, and works out each
// item's program, the application it belongs to, that application's identifier, the name to show
// and its status ("Disabled" in a property list turns it off). It only reads.
class LegacyBackgroundItemScanService final : public BackgroundItemScanning {
public:
    // The application registered for a bundle identifier; any thread.
    using RegisteredApplicationURL = std::function<std::optional<QUrl>(const QString& bundleIdentifier)>;
    // The status of the item described by a file; none when the file is no item of its own (a
    // unit's mask, or a unit file that one of its name read first hides); any thread.
    using StatusResolver = std::function<std::optional<BackgroundItemStatus>(const QUrl& fileURL)>;

    // Files larger than this are no background item's.
    static constexpr qint64 fileSizeLimit = 1 << 20;

    LegacyBackgroundItemScanService(QList<BackgroundItemLocation> locations,
                                    RegisteredApplicationURL registeredApplicationURL, StatusResolver statusResolver);

    // The current user's folders, the installed applications and the host's statuses.
    static LegacyBackgroundItemScanService standard();

    // The seven folders of the home and the system places, in reading order.
    static QList<BackgroundItemLocation> defaultLocations(const QString& home, const SystemLocations& system);

    // What this host can say: a unit's state as its service manager resolves it over all its
    // folders (SystemdUnitStates); nothing manages property lists here, so those are unavailable.
    static StatusResolver hostStatus(SystemdUnitStates units);

    const QList<BackgroundItemLocation>& locations() const { return locations_; }

    // Throws BackgroundItemScanError when no folder could be listed.
    QList<BackgroundItemRecord> scan(std::stop_token stop) const override;

private:
    std::optional<BackgroundItemRecord> readItem(const QString& folder, const QString& name,
                                                 const BackgroundItemLocation& location) const;
    std::optional<QUrl> owningApplication(const BackgroundItemJob& job) const;

    QList<BackgroundItemLocation> locations_;
    RegisteredApplicationURL registeredApplicationURL_;
    StatusResolver statusResolver_;
};

} // namespace corvane
