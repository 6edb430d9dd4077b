#pragma once

#include "cleanup/removal/RemovalError.h"
#include "platform/fs/ResolvedItemHandle.h"

#include <QString>

#include <memory>

namespace corvane {

class Trash;
struct RemovalTarget;

// The checked item reached again from its folder, one opened folder at a time, only if it is
// still the checked entry; throws RemovalError for `action` otherwise.
ResolvedItemHandle openRemovalTarget(const RemovalTarget& target, RemovalError::Action action);

// The acts of this host. Both reach the item again from its folder through opened folders
// (never a link, never another mount) and act only if it is still the checked entry; they
// throw RemovalError otherwise.
void removeTargetPermanently(const RemovalTarget& target);
// Returns where the item now lies in the Trash.
QString moveTargetToTrash(const RemovalTarget& target, Trash& trash);

// The user's Trash in the desktop's data folder.
std::shared_ptr<Trash> makeHomeTrash();

} // namespace corvane
