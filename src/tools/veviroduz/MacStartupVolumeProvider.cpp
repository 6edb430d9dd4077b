/*
 * Describes the volume mounted at "/" from two replaceable readers, one for label, identifier and
 * capacities, the other for the device number. currentVolume() asks both on every call, then fills
 * gaps with a default label and zero capacities. The host reader throws when the space cannot be
 * read, and that exception passes through currentVolume(); a missing identifier or device number
 * is left absent instead.
 */
#include "tools/veviroduz/MacStartupVolumeProvider.h"

#include "platform/foundation/PathText.h"
#include "platform/fs/VolumeIdentifier.h"
#include "platform/system/VolumeSpace.h"
#include "tools/veviroduz/StartupVolumeReadError.h"

#include <QStorageInfo>

#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace corvane {

namespace {

// Caps at the signed maximum: a plain cast of 2^63 would turn negative, whereas here it becomes
// 2^63 - 1.
qint64 startupVolumeBytes(quint64 bytes)
{
    return static_cast<qint64>(std::min<quint64>(bytes, std::numeric_limits<qint64>::max()));
}

// An absent or negative capacity becomes 0, so callers cannot tell an unknown size from an empty
// one.
qint64 startupVolumeCapacity(const std::optional<qint64>& value)
{
    return std::max<qint64>(value.value_or(0), 0);
}

} // namespace

MacStartupVolumeProvider::MacStartupVolumeProvider(ResourceReader readResourceValues, DeviceReader readDevice)
    : readResourceValues_(readResourceValues ? std::move(readResourceValues) : ResourceReader(hostResourceValues))
    , readDevice_(readDevice ? std::move(readDevice) : DeviceReader(hostDevice))
{
}

VevirOduzVolume MacStartupVolumeProvider::currentVolume() const
{
    const QString path = QStringLiteral("/");
    const ResourceValues values = readResourceValues_(path);
    const QUrl url = QUrl::fromLocalFile(path);

    VevirOduzVolume volume;
    volume.displayName = values.name && !values.name->isEmpty() ? *values.name : QStringLiteral("Macintosh HD");
    volume.mountURL = url;
    volume.scanURL = url;
    volume.identifier = values.identifier;
    volume.deviceIdentifier = readDevice_(path);
    volume.totalCapacity = startupVolumeCapacity(values.totalCapacity);
    // Tests whether the value is present, not whether it is large: an important-use figure of 0
    // still wins over the general one.
    volume.availableCapacity =
        startupVolumeCapacity(values.availableCapacityForImportantUsage ? values.availableCapacityForImportantUsage
                                                                        : values.availableCapacity);
    return volume;
}

MacStartupVolumeProvider::ResourceValues MacStartupVolumeProvider::hostResourceValues(const QString& path)
{
    const std::optional<VolumeSpace> space = readVolumeSpace(path);
    // Space is the one reading that must succeed; the label and identifier below may be missing.
    if (!space)
        throw StartupVolumeReadError(path);
    ResourceValues values;
    // This host keeps no purgeable space apart, so important use gets what any use gets.
    values.totalCapacity = startupVolumeBytes(space->totalBytes);
    values.availableCapacityForImportantUsage = startupVolumeBytes(space->availableBytes);
    values.availableCapacity = values.availableCapacityForImportantUsage;
    // The file system's label, where the system lists one.
    values.name = QStorageInfo(path).name();
    struct stat status {};
    // A failed status call or an empty identifier leaves the field absent, which differs from
    // holding an empty string.
    if (::stat(pathBytes(path).constData(), &status) == 0) {
        const std::string identifier = volumeIdentifier(pathBytes(path).constData(), status.st_dev);
        if (!identifier.empty())
            values.identifier = QString::fromStdString(identifier);
    }
    return values;
}

std::optional<quint64> MacStartupVolumeProvider::hostDevice(const QString& path)
{
    // Uses lstat, so a link reports the device it lies on itself, unlike the stat call in
    // hostResourceValues().
    struct stat status {};
    if (::lstat(pathBytes(path).constData(), &status) != 0)
        return std::nullopt;
    return static_cast<quint64>(status.st_dev);
}

} // namespace corvane
