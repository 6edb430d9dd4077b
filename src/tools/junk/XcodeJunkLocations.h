#pragma once

#include "tools/junk/JunkCleanupCategory.h"

#include <QString>
#include <QStringList>

namespace corvane::junk {

// Xcode owns every Xcode finding and shows its icon on them.
inline constexpr char16_t xcodeBundleIdentifier[] = u"com.apple.dt.Xcode";

// The folders below the user's Library that Xcode findings come from.
struct XcodeLocations {
    explicit XcodeLocations(const QString& libraryURL);

    QString archives; // Developer/Xcode/Archives, one dated folder deeper
    QString deviceSupport; // Developer/Xcode/iOS DeviceSupport
    QString derivedData; // Developer/Xcode/DerivedData
    QString xcodeCaches; // Caches/com.apple.dt.Xcode
    QString simulatorCaches; // Developer/CoreSimulator/Caches

    // Where an item of the category may lie, in the order they are tried; none for a
    // category that is not Xcode's.
    QStringList approved(JunkCleanupCategory category) const;
};

bool isXcodeCategory(JunkCleanupCategory category);
// The name ends in ".xcarchive", ignoring case.
bool hasXcarchiveExtension(const QString& name);
// The four caches Xcode keeps inside DerivedData, by lower-cased name.
bool isDerivedDataCacheName(const QString& name);
// The folder lies directly in `root`, or for an archive with the "xcarchive" extension one
// dated folder below it. Both paths standardized first.
bool xcodePlacementHolds(const QString& folderURL, const QString& rootURL, JunkCleanupCategory category);

} // namespace corvane::junk
