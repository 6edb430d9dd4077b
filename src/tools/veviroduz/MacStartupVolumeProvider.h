#pragma once

#include "tools/veviroduz/VevirOduzVolumeProviding.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace corvane {

// The startup volume, "/": its label, identifier and capacities, read afresh on every call.
class MacStartupVolumeProvider final : public VevirOduzVolumeProviding {
public:
    // What the file system tells of the volume holding a path; absent values were not given.
    struct ResourceValues {
        std::optional<QString> name;
        std::optional<QString> identifier;
        std::optional<qint64> totalCapacity;
        std::optional<qint64> availableCapacityForImportantUsage;
        std::optional<qint64> availableCapacity;
    };
    // Throws when the volume cannot be read at all.
    using ResourceReader = std::function<ResourceValues(const QString& path)>;
    // The device number of the path itself, a link not followed; none when it cannot be read.
    using DeviceReader = std::function<std::optional<quint64>(const QString& path)>;

    // Empty readers are the host's.
    explicit MacStartupVolumeProvider(ResourceReader readResourceValues = {}, DeviceReader readDevice = {});

    VevirOduzVolume currentVolume() const override;

    static ResourceValues hostResourceValues(const QString& path);
    static std::optional<quint64> hostDevice(const QString& path);

private:
    ResourceReader readResourceValues_;
    DeviceReader readDevice_;
};

} // namespace corvane
