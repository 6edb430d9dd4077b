#pragma once

#include <QString>

#include <optional>

namespace corvane {

// How a removal is carried out; the remove dialog's answer, which each page maps to moving
// its items to the Trash or deleting them.
enum class LFRemovalMethod { moveToTrash, deletePermanently };

QString toString(LFRemovalMethod method);
std::optional<LFRemovalMethod> removalMethodFromString(const QString& text);

} // namespace corvane
