#pragma once

#include <QString>

#include <cstdint>

namespace corvane::junk {

enum class ScanTargetKind : std::uint8_t {
    applicationSupportCache, // a cache folder inside an application's Application Support folder
    containerCache, // the Caches folder of an application container, or a test device's media-analysis cache
    logs,
    sharedCaches, // the user's Library/Caches
    darwinUserCaches, // the system's per-user cache folder
    systemCaches, // the machine-wide cache folder
    brokenLoginItems, // the user's LaunchAgents folder
    trash,
};

// One folder the junk scan walks; its root is the allowed root of everything found below it.
struct ScanTarget {
    QString root; // absolute, standardized
    QString displayName;
    ScanTargetKind kind = ScanTargetKind::sharedCaches;
    QString ownerBundleIdentifier; // of applicationSupportCache and containerCache targets only
    bool isSystem = false; // of logs targets only: a machine-wide log folder

    static ScanTarget applicationSupportCache(QString root, QString displayName, QString owner)
    {
        return {std::move(root), std::move(displayName), ScanTargetKind::applicationSupportCache, std::move(owner),
                false};
    }
    static ScanTarget containerCache(QString root, QString displayName, QString owner)
    {
        return {std::move(root), std::move(displayName), ScanTargetKind::containerCache, std::move(owner), false};
    }
    static ScanTarget logs(QString root, QString displayName, bool isSystem)
    {
        return {std::move(root), std::move(displayName), ScanTargetKind::logs, {}, isSystem};
    }
    static ScanTarget plain(QString root, QString displayName, ScanTargetKind kind)
    {
        return {std::move(root), std::move(displayName), kind, {}, false};
    }

    bool operator==(const ScanTarget&) const = default;
};

} // namespace corvane::junk
