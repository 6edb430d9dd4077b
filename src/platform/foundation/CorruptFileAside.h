#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// Moves an unreadable file of the application's own out of the way while keeping it beside
// where it was, as "<name>.corrupt-<UTC time>" ("-<n>" added when that is taken), so nothing
// the user had is lost and the next start does not trip over it again. Each companion
// "<name><suffix>" that exists (a database's "-wal" and "-shm") goes along as
// "<aside name><suffix>", so the kept files still belong together; companions whose file is
// gone are moved alone. A link is moved itself,
// never what it points at, and nothing is ever replaced. Returns the aside path of the file,
// or nothing when it could not be moved, with `problem` (when given) saying why.
std::optional<QString> moveCorruptFileAside(const QString& path, const QStringList& companionSuffixes = {},
                                            QString* problem = nullptr);

} // namespace corvane
