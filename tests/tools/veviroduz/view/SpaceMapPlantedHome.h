#pragma once

#include <QLatin1Char>
#include <QString>

namespace corvane::test {

// The home folder of the Space Map tests' planted disks, relative to the disk's root.
inline QString plantedHomeFolder()
{
    return QStringLiteral("Users/tester");
}

// A path below that home folder, relative to the disk's root.
inline QString inPlantedHome(const QString& relative)
{
    return plantedHomeFolder() + QLatin1Char('/') + relative;
}

} // namespace corvane::test
