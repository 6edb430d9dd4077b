#pragma once

#include "tools/tuneup/TuneUpResult.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdint>
#include <optional>

namespace corvane {

// The operating-system steps the local tune-up fixes are made of. Each blocks its worker
// thread; never call one on the GUI thread.
class TuneUpSystem {
public:
    virtual ~TuneUpSystem() = default;

    // The running processes of that exact name; none when no such process could be read.
    virtual std::optional<TuneUpProcessSnapshot> processSnapshot(const QString& name) const = 0;
    // Asks every running application with that bundle identifier to quit the ordinary way;
    // true when at least one took the request.
    virtual bool quitApplications(const QString& bundleIdentifier) const = 0;
    // Opens the application of the bundle in the background; never fails.
    virtual void openApplication(const QString& bundlePath) const = 0;
    // Runs a system tool, by its absolute path, and returns its exit status whatever it is.
    // Throws as the command runner does: launch error, time limit, output cap.
    virtual std::int32_t run(const QString& executable, const QStringList& arguments, double timeoutSeconds) const = 0;
    // The disk space of the preview thumbnail cache; none when there is no cache folder.
    virtual std::optional<qint64> quickLookCacheBytes() const = 0;
    // Deletes every file and link in the thumbnail cache, keeping its folders; throws an
    // AppError with the reason when something could not be removed.
    virtual void clearQuickLookCache() const = 0;
    // MemAvailable as a whole percentage of the memory, 0–100; none when unreadable.
    virtual std::optional<int> freeMemoryPercent() const = 0;
    // The user's folder of application desktop entries, which the "Open With" rebuild reads;
    // none when nothing is there, as in a home where no application was ever installed for the
    // user alone.
    virtual std::optional<QString> desktopEntriesFolder() const = 0;
};

} // namespace corvane
