#pragma once

#include "platform/foundation/UniqueDescriptor.h"

#include <QString>

#include <optional>

namespace corvane {

// The folder opened from "/" one component at a time without following a symbolic link (read
// only, close-on-exec); not open when a component is a link, is missing or is no folder.
UniqueDescriptor openFolderWithoutLinks(const QString& path);

// Why the maintenance helper turns down removing the item of `label` described by the file at
// `itemPath`, in words for the user; none when it takes it. A label it refuses, or a folder it
// can only reach through a symbolic link (a linked "~/.config/systemd/user" among them), since it
// deletes only through folders opened without following links. The helper decides this for every
// item of a request before it stops any job; a listing that shows such an item offers no removal.
std::optional<QString> backgroundItemRemovalRefusal(const QString& label, const QString& itemPath);

} // namespace corvane
