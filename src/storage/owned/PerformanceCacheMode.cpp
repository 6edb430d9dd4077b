#include "storage/owned/PerformanceCacheMode.h"

#include "platform/foundation/UserDefaults.h"

#include <array>

namespace corvane {

namespace {

constexpr qint64 MiB = 1024 * 1024;

struct ModeEntry {
    PerformanceCacheMode mode;
    const char* rawValue;
    qint64 fingerprintLimit;
    std::optional<qint64> budget;
};

const std::array<ModeEntry, 3> modes{ {
    { PerformanceCacheMode::minimal, "minimal", 0, std::nullopt },
    { PerformanceCacheMode::balanced, "balanced", 32 * MiB, 64 * MiB },
    { PerformanceCacheMode::faster, "faster", 160 * MiB, 256 * MiB },
} };

const ModeEntry& entryFor(PerformanceCacheMode mode)
{
    for (const ModeEntry& entry : modes) {
        if (entry.mode == mode)
            return entry;
    }
    return modes[1];
}

} // namespace

QString toString(PerformanceCacheMode mode)
{
    return QString::fromLatin1(entryFor(mode).rawValue);
}

std::optional<PerformanceCacheMode> performanceCacheModeFromString(const QString& rawValue)
{
    for (const ModeEntry& entry : modes) {
        if (rawValue == QLatin1String(entry.rawValue))
            return entry.mode;
    }
    return std::nullopt;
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
    const std::optional<QString> stored = defaults.stringValue(performanceCacheModeDefaultsKey());
    return stored ? performanceCacheModeFromString(*stored).value_or(PerformanceCacheMode::balanced)
                  : PerformanceCacheMode::balanced;
}

PerformanceCacheMode currentPerformanceCacheMode()
{
    return currentPerformanceCacheMode(UserDefaults::standard());
}

} // namespace corvane
