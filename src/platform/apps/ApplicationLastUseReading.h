#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace corvane {

// When an application was last used, by its bundle path.
class ApplicationLastUseReading {
public:
    virtual ~ApplicationLastUseReading() = default;

    // None when there is no sign of use. Safe to call from any thread.
    virtual std::optional<QDateTime> lastUse(const QString& bundlePath) const = 0;
};

// The access time of the bundle's executable ("Contents/MacOS/" and CFBundleExecutable), read
// without following a link: running an app reads that file, while listings and size walks only
// look at it. No date when the file cannot be read or was not read after it was last written (never
// run since, or a volume that keeps no access times).
class ExecutableAccessTimeReader final : public ApplicationLastUseReading {
public:
    std::optional<QDateTime> lastUse(const QString& bundlePath) const override;
};

std::shared_ptr<const ApplicationLastUseReading> productionApplicationLastUseReader();

} // namespace corvane
