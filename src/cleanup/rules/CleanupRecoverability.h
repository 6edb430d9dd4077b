#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace corvane {

// How the items a rule removes can be got back. The texts are coded with the rule.
enum class CleanupRecoverability { recoveryVault, trash, permanent };

QString toString(CleanupRecoverability recoverability);
// Exact, case-sensitive.
std::optional<CleanupRecoverability> cleanupRecoverabilityFromString(QStringView text);

} // namespace corvane
