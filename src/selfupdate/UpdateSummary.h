#pragma once

#include <QString>

#include <optional>

namespace corvane {

// The one-line summary of an update's HTML description: its first line of text, at most 110
// characters, ending in "." or "…".
QString updateSummary(const std::optional<QString>& description);

// What a ready update says of itself when it has no words of its own.
QString defaultUpdateSummary();

} // namespace corvane
