#pragma once

#include "platform/foundation/SystemLocations.h"
#include "tools/tuneup/TuneUpSystem.h"

namespace corvane {

class Clock;

// The tune-up steps on this host: processes from /proc, applications through the running-
// application layer, commands through the command runner, the freedesktop thumbnail cache.
class HostTuneUpSystem : public TuneUpSystem {
public:
    struct Places {
        SystemLocations system = SystemLocations::production(); // the tools and Finder's bundle
        QString proc = QStringLiteral("/proc");
        QString desktopEntries; // $XDG_DATA_HOME/applications
        QString thumbnailCache; // $XDG_CACHE_HOME/thumbnails

        static Places fromEnvironment();
    };

    // `clock` gives the time the processes' ages are counted to; the system clock by default.
    explicit HostTuneUpSystem(Places places = Places::fromEnvironment(), const Clock* clock = nullptr);

    // A name of up to 15 bytes is the kernel's short name of the process ("comm"); a longer one,
    // which the kernel cuts to 15 bytes, must also be the base name of the executable.
    std::optional<TuneUpProcessSnapshot> processSnapshot(const QString& name) const override;
    bool quitApplications(const QString& bundleIdentifier) const override;
    void openApplication(const QString& bundlePath) const override;
    std::int32_t run(const QString& executable, const QStringList& arguments, double timeoutSeconds) const override;
    // Allocated bytes below the folder, links not followed.
    std::optional<qint64> quickLookCacheBytes() const override;
    // Through the folder opened without following a link: links are removed as links, nothing
    // on another mount is entered.
    void clearQuickLookCache() const override;
    std::optional<int> freeMemoryPercent() const override;
    // Anything at the path counts: what is not a folder is the rebuild's to refuse.
    std::optional<QString> desktopEntriesFolder() const override;

private:
    Places places_;
    const Clock* clock_;
};

} // namespace corvane
