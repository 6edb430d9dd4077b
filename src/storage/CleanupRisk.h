#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <utility>

namespace corvane {

// How risky removing a found item is. The texts are stored inside inventory records, so they
// never change.
enum class CleanupRisk { low, moderate, high, protected_, unknown };

namespace cleanup_risk_detail {
inline constexpr std::array<std::pair<CleanupRisk, const char16_t*>, 5> texts{{
    {CleanupRisk::low, u"low"},
    {CleanupRisk::moderate, u"moderate"},
    {CleanupRisk::high, u"high"},
    {CleanupRisk::protected_, u"protected"},
    {CleanupRisk::unknown, u"unknown"},
}};
} // namespace cleanup_risk_detail

inline QString toString(CleanupRisk risk)
{
    for (const auto& [value, text] : cleanup_risk_detail::texts) {
        if (value == risk)
            return QString::fromUtf16(text);
    }
    return {};
}

// Exact, case-sensitive match only.
inline std::optional<CleanupRisk> cleanupRiskFromString(QStringView text)
{
    for (const auto& [value, riskText] : cleanup_risk_detail::texts) {
        if (text == QStringView(riskText))
            return value;
    }
    return std::nullopt;
}

// Hashes the stored text, so a set of risks or a map keyed by risk hashes the names.
inline size_t qHash(CleanupRisk risk, size_t seed = 0) noexcept
{
    for (const auto& [value, text] : cleanup_risk_detail::texts) {
        if (value == risk)
            return ::qHash(QStringView(text), seed);
    }
    return ::qHash(QStringView(), seed);
}

} // namespace corvane
