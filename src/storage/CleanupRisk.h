#pragma once

#include "platform/foundation/EnumText.h"

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <optional>

namespace corvane {

// How risky removing a found item is. The texts are stored inside inventory records, so they
// never change.
enum class CleanupRisk { low, moderate, high, protected_, unknown };

namespace cleanup_risk_detail {
inline constexpr auto texts = enumTexts<CleanupRisk>({
    {CleanupRisk::low, u"low"},
    {CleanupRisk::moderate, u"moderate"},
    {CleanupRisk::high, u"high"},
    {CleanupRisk::protected_, u"protected"},
    {CleanupRisk::unknown, u"unknown"},
});
} // namespace cleanup_risk_detail

inline QString toString(CleanupRisk risk)
{
    return cleanup_risk_detail::texts.text(risk);
}

// Exact, case-sensitive match only.
inline std::optional<CleanupRisk> cleanupRiskFromString(QStringView text)
{
    return cleanup_risk_detail::texts.value(text);
}

// Hashes the stored text, so a set of risks or a map keyed by risk hashes the names.
inline size_t qHash(CleanupRisk risk, size_t seed = 0) noexcept
{
    return ::qHash(toString(risk), seed);
}

} // namespace corvane
