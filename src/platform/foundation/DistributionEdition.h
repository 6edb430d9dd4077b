#pragma once

#include <QString>

#include <optional>

namespace corvane {

// The channel the build is distributed through. The stored values are part of the recovery
// database's format (cleanup receipts keep them), so they never change.
enum class DistributionEdition { direct, appStore };

QString toString(DistributionEdition edition);
// Exact match of the stored value only; "appStore" or "direct" give none.
std::optional<DistributionEdition> distributionEditionFromString(const QString& storedValue);

} // namespace corvane
