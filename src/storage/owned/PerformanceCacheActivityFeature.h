#pragma once

#include <QString>

#include <array>
#include <optional>

namespace corvane {

// The tools whose caches make up the performance cache, and so the tools that hold activity
// tokens while they use it. Stored by raw value.
enum class PerformanceCacheFeature { duplicateFinder, similarPhotos, vevirOduz };

inline constexpr std::array<PerformanceCacheFeature, 3> allPerformanceCacheFeatures{
    PerformanceCacheFeature::duplicateFinder,
    PerformanceCacheFeature::similarPhotos,
    PerformanceCacheFeature::vevirOduz,
};

QString toString(PerformanceCacheFeature feature);
std::optional<PerformanceCacheFeature> performanceCacheFeatureFromString(const QString& rawValue);
// As people read it: "Duplicate Finder", "Similar Photos", "Vevir Oduz".
QString title(PerformanceCacheFeature feature);

} // namespace corvane
