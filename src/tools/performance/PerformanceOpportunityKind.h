#pragma once

#include "platform/foundation/EnumText.h"

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace corvane {

// What a finding is about, in the order findings are listed.
enum class PerformanceOpportunityKind : std::uint8_t {
    memoryPressure,
    sustainedCPU,
    thermalPressure,
    storageHeadroom,
    restartContext,
};

namespace performance_opportunity_kind_detail {
inline constexpr auto texts = enumTexts<PerformanceOpportunityKind>({
    {PerformanceOpportunityKind::memoryPressure, u"memoryPressure"},
    {PerformanceOpportunityKind::sustainedCPU, u"sustainedCPU"},
    {PerformanceOpportunityKind::thermalPressure, u"thermalPressure"},
    {PerformanceOpportunityKind::storageHeadroom, u"storageHeadroom"},
    {PerformanceOpportunityKind::restartContext, u"restartContext"},
});
} // namespace performance_opportunity_kind_detail

// Every kind, in the order above.
inline constexpr auto allPerformanceOpportunityKinds = performance_opportunity_kind_detail::texts.values();

// The case name, which is also the first part of a finding's identity.
inline QString toString(PerformanceOpportunityKind kind)
{
    return performance_opportunity_kind_detail::texts.text(kind);
}

// Exact, case-sensitive; any other text gives none.
inline std::optional<PerformanceOpportunityKind> performanceOpportunityKindFromString(QStringView text)
{
    return performance_opportunity_kind_detail::texts.value(text);
}

inline size_t qHash(PerformanceOpportunityKind kind, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(kind), seed);
}

} // namespace corvane
