#pragma once

#include <QString>

#include <memory>

namespace corvane {

class Trash;
struct RemovalTarget;

// The acts of this host. Both reach the item again from its folder through opened folders
// (never a link, never another mount) and act only if it is still the checked entry; they
// throw RemovalError otherwise.
void removeTargetPermanently(const RemovalTarget& target);
// Returns where the item now lies in the Trash.
QString moveTargetToTrash(const RemovalTarget& target, Trash& trash);

// The user's Trash in the desktop's data folder.
std::shared_ptr<Trash> makeHomeTrash();

} // namespace corvane
