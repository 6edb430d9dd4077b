/*
 * Maps each cache feature to its stored raw value and its displayed title, both taken from one
 * table. Raw values convert both ways, while titles are only read.
 */
#include "storage/owned/PerformanceCacheActivityFeature.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

struct FeatureEntry {
    PerformanceCacheFeature feature;
    const char16_t* rawValue;
    const char* title;
};

// Raw values are what gets stored, so changing one orphans saved values; a title can change
// freely.
constexpr std::array<FeatureEntry, 3> features{{
    {PerformanceCacheFeature::duplicateFinder, u"duplicateFinder", "Duplicate Finder"},
    {PerformanceCacheFeature::similarPhotos, u"similarPhotos", "Similar Photos"},
    {PerformanceCacheFeature::vevirOduz, u"vevirOduz", "Vevir Oduz"},
}};

constexpr auto featureNames = enumTexts(features, &FeatureEntry::feature, &FeatureEntry::rawValue);

const FeatureEntry& entryFor(PerformanceCacheFeature feature)
{
    for (const FeatureEntry& entry : features) {
        if (entry.feature == feature)
            return entry;
    }
    // Reached only by an enum value without a table row, which then gets the title "Duplicate
    // Finder".
    return features[0];
}

} // namespace

QString toString(PerformanceCacheFeature feature)
{
    return featureNames.text(feature);
}

std::optional<PerformanceCacheFeature> performanceCacheFeatureFromString(const QString& rawValue)
{
    return featureNames.value(rawValue);
}

QString title(PerformanceCacheFeature feature)
{
    return QString::fromLatin1(entryFor(feature).title);
}

} // namespace corvane
