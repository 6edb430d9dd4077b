#pragma once

#include "disk/FileTimestamp.h"
#include "tools/junk/JunkCleanupCategory.h"
#include "tools/junk/JunkCleanupItemKind.h"

#include <QString>

#include <optional>

namespace corvane {

// One junk finding, from the scan to the clean. Paths are absolute and standardized.
struct JunkCleanupItem {
    QString id; // unique within one scan result; outcomes and selections refer to it
    QString url;
    JunkCleanupCategory category = JunkCleanupCategory::applicationCaches;
    QString displayName;
    QString displayPath;
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0;
    FileTimestamp modificationDate;
    std::optional<QString> volumeIdentifier; // identity as seen at scan time
    std::optional<QString> fileIdentifier;
    std::optional<QString> ownerBundleIdentifier;
    bool isDirectory = false;
    // Present: reported, never cleaned; the sentence tells the user why.
    std::optional<QString> cleanupBlockReason;
    bool isBlockedByRunningApplication = false;
    std::optional<qint64> privateBytes; // bytes no other file shares, when known
    std::optional<QString> groupIdentifier;
    std::optional<QString> groupDisplayName;
    std::optional<QString> groupSubtitle;
    std::optional<QString> iconBundleIdentifier;
    std::optional<qint64> installedFootprintBytes; // shown only; no total counts it
    JunkCleanupItemKind itemKind;
    bool isFolderGroup = false; // stands for a folder's worth of files
    qint64 fileCount = 1; // files the item stands for; every item count sums this

    // The one byte figure of every total and sort: the private bytes when known (even 0),
    // else the allocated size when there is one, else the logical size.
    qint64 reclaimableBytes() const;
    bool isCleanable() const { return !cleanupBlockReason.has_value(); }

    bool operator==(const JunkCleanupItem&) const = default;
};

} // namespace corvane

// Every member is an implicitly shared Qt value, a number or an optional of those, and none
// points into the item itself, so lists may move items as raw memory: a scan holds hundreds of
// thousands of them, and growing a list must not copy each one.
Q_DECLARE_TYPEINFO(corvane::JunkCleanupItem, Q_RELOCATABLE_TYPE);
