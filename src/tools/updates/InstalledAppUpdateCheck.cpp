/*
 * Runs one update scan and reduces its result to display names. The bound form keeps its own
 * sources and passes each call on to the plain function with that call's settings and stop token.
 */
#include "tools/updates/InstalledAppUpdateCheck.h"

#include "tools/updates/InstalledAppUpdateScanService.h"

namespace corvane {

std::optional<QStringList> checkInstalledAppUpdates(const InstalledAppUpdateSources& sources,
                                                    const InstalledAppUpdateCheckSettings& settings,
                                                    std::stop_token stop)
{
    try {
        const InstalledAppUpdateScanResult result =
            InstalledAppUpdateScanService::make(settings, sources).scan(std::move(stop));
        QStringList names;
        for (const InstalledAppUpdateCandidate& candidate : result.candidates)
            names.append(candidate.application.displayName);
        return names;
    } catch (...) {
        // Every exception ends here as none. An empty list means something else: the scan worked
        // and found nothing newer.
        return std::nullopt;
    }
}

InstalledAppUpdateCheck installedAppUpdateCheck(InstalledAppUpdateSources sources)
{
    // The sources are moved into the closure and only read by each call, so one check can be run
    // repeatedly.
    return [sources = std::move(sources)](const InstalledAppUpdateCheckSettings& settings, std::stop_token stop) {
        return checkInstalledAppUpdates(sources, settings, std::move(stop));
    };
}

} // namespace corvane
