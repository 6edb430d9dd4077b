#include "storage/owned/PerformanceCacheActivityFeature.h"

namespace corvane {

namespace {

struct FeatureEntry {
    PerformanceCacheFeature feature;
    const char* rawValue;
    const char* title;
};

const std::array<FeatureEntry, 3> features{ {
    { PerformanceCacheFeature::duplicateFinder, "duplicateFinder", "Duplicate Finder" },
    { PerformanceCacheFeature::similarPhotos, "similarPhotos", "Similar Photos" },
    { PerformanceCacheFeature::vevirOduz, "vevirOduz", "Vevir Oduz" },
} };

const FeatureEntry& entryFor(PerformanceCacheFeature feature)
{
    for (const FeatureEntry& entry : features) {
        if (entry.feature == feature)
            return entry;
    }
    return features[0];
}

} // namespace

QString toString(PerformanceCacheFeature feature)
{
    return QString::fromLatin1(entryFor(feature).rawValue);
}

std::optional<PerformanceCacheFeature> performanceCacheFeatureFromString(const QString& rawValue)
{
    for (const FeatureEntry& entry : features) {
        if (rawValue == QLatin1String(entry.rawValue))
            return entry.feature;
    }
    return std::nullopt;
}

QString title(PerformanceCacheFeature feature)
{
    return QString::fromLatin1(entryFor(feature).title);
}

} // namespace corvane
