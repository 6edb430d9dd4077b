/*
 * Turns the chosen cache mode into byte limits and reads that choice from the user defaults. One
 * table holds each mode's raw value, fingerprint cap and total budget, and the lookups go through
 * it.
 */
#include "storage/owned/PerformanceCacheMode.h"

#include "platform/foundation/EnumText.h"
#include "platform/foundation/UserDefaults.h"

#include <array>

namespace corvane {

namespace {

constexpr qint64 MiB = 1024 * 1024;

struct ModeEntry {
    PerformanceCacheMode mode;
    const char16_t* rawValue;
    qint64 fingerprintLimit;
    std::optional<qint64> budget;
};

// A budget of nullopt means there is none, which differs from a budget of 0. In balanced mode
// fingerprints may take 32 MiB of the 64 MiB shared with map snapshots.
constexpr std::array<ModeEntry, 3> modes{{
    {PerformanceCacheMode::minimal, u"minimal", 0, std::nullopt},
    {PerformanceCacheMode::balanced, u"balanced", 32 * MiB, 64 * MiB},
    {PerformanceCacheMode::faster, u"faster", 160 * MiB, 256 * MiB},
}};

constexpr auto modeNames = enumTexts(modes, &ModeEntry::mode, &ModeEntry::rawValue);

const ModeEntry& entryFor(PerformanceCacheMode mode)
{
    for (const ModeEntry& entry : modes) {
        if (entry.mode == mode)
            return entry;
    }
    // Index 1 is balanced, so reordering the rows would change this fallback.
    return modes[1];
}

} // namespace

QString toString(PerformanceCacheMode mode)
{
    return modeNames.text(mode);
}

std::optional<PerformanceCacheMode> performanceCacheModeFromString(const QString& rawValue)
{
    return modeNames.value(rawValue);
}

QString performanceCacheModeDefaultsKey()
{
    return QStringLiteral("settings.performanceCacheMode");
}

qint64 fingerprintCacheLimit(PerformanceCacheMode mode)
{
    return entryFor(mode).fingerprintLimit;
}

std::optional<qint64> performanceCacheBudget(PerformanceCacheMode mode)
{
    return entryFor(mode).budget;
}

PerformanceCacheMode currentPerformanceCacheMode(const UserDefaults& defaults)
{
    // Both a missing value and an unrecognised one end as balanced: a stored "Faster" does not
    // match "faster".
    const std::optional<QString> stored = defaults.stringValue(performanceCacheModeDefaultsKey());
    return stored ? performanceCacheModeFromString(*stored).value_or(PerformanceCacheMode::balanced)
                  : PerformanceCacheMode::balanced;
}

PerformanceCacheMode currentPerformanceCacheMode()
{
    return currentPerformanceCacheMode(UserDefaults::standard());
}

} // namespace corvane
