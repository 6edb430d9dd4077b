#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace corvane {

// Where a background item starts from: the user's own agents, agents of every user, or the
// computer's daemons. The app's records and the helper's removal requests name the same three.
enum class BackgroundItemKind { userAgent, sharedAgent, systemDaemon };

// Every kind, in this order.
const std::array<BackgroundItemKind, 3>& allBackgroundItemKinds();

// "userAgent", "sharedAgent", "systemDaemon".
QString toString(BackgroundItemKind kind);
// Exact, case-sensitive; any other text gives none.
std::optional<BackgroundItemKind> backgroundItemKindFromString(QStringView text);

} // namespace corvane
