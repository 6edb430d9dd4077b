#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

enum class SymbolicLinkProbeOutcome { noLink, linkFound, unreadable };

// Walks down from the folder (which itself is not examined), reading each component
// without following it; stops at the first link or the first component that cannot be read.
SymbolicLinkProbeOutcome probeSymbolicLinks(const QString& folderPath, const QStringList& components);

} // namespace corvane
