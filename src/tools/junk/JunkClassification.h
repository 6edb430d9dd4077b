#pragma once

#include "tools/junk/Classification.h"
#include "tools/junk/GroupMetadata.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::junk {

struct DirectoryFacts;
struct ScanTarget;

// The stateless parts of the junk classification, callable from any thread.

// The verdict for everything below a container's Caches folder: none for a protected owner
// that is no browser; developer caches for CoreDevice, browser caches for a browser, else
// application caches. The owner is kept as given.
std::optional<Classification> classifyContainer(const QString& owner, const QString& allowedRoot);

// The browser whose marker occurs in the components joined by "/", lower-cased.
std::optional<QString> browserOwner(const QStringList& components);
// The same for an entry of a folder whose path was matched once: only markers that may span
// the folder path's end and the entry's name are searched here.
std::optional<QString> browserOwner(const DirectoryFacts& facts, const QString& leafName);

// The owner a first-level cache folder names: a known folder's owner, else the name itself
// when it reads like a bundle identifier (holds a ".").
std::optional<QString> cacheFolderOwner(const QString& folderName);

// Sync, account and system services whose caches are never offered, and this application.
bool isProtectedOwnerName(const QString& folderName);

// The known application file name of an exact bundle identifier, else the fallback.
QString applicationDisplayName(const std::optional<QString>& bundleIdentifier, const QString& fallback);

// The group texts of a kept finding; groupName is the first component below the target root.
GroupMetadata groupMetadata(const QString& groupName, const QString& itemURL, const ScanTarget& target,
                            const Classification& classification);

} // namespace corvane::junk
