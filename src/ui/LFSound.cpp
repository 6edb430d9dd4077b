#include "ui/LFSound.h"

#include <array>

namespace corvane {
namespace {

constexpr std::array kSounds = {LFSound::scanStart, LFSound::scanFinish, LFSound::cleanDone, LFSound::tick,
                                LFSound::stopped};
constexpr std::array<const char*, 5> kNames = {"sound-scan-start", "sound-scan-finish", "sound-clean-done",
                                               "sound-tick", "sound-stopped"};

bool isBusy(const QString& phase)
{
    return phase == QLatin1String("preparing") || phase == QLatin1String("scanning")
        || phase == QLatin1String("scanningAll");
}

} // namespace

std::span<const LFSound> allSounds()
{
    return kSounds;
}

QString toString(LFSound sound)
{
    return QString::fromLatin1(kNames[size_t(sound)]);
}

std::optional<LFSound> soundFromString(const QString& text)
{
    for (LFSound sound : kSounds) {
        if (text == QLatin1String(kNames[size_t(sound)]))
            return sound;
    }
    return std::nullopt;
}

double soundVolume(LFSound sound)
{
    return sound == LFSound::tick ? 0.5 : 0.7;
}

std::optional<LFSound> soundForPhaseChange(const QString& from, const QString& to)
{
    // A paused scan is still under way: resuming it starts nothing new.
    const bool wasBusy = isBusy(from) || from == QLatin1String("paused");
    if (isBusy(to))
        return wasBusy ? std::nullopt : std::optional(LFSound::scanStart);
    if (wasBusy && to != QLatin1String("paused")) {
        if (to == QLatin1String("idle") || to == QLatin1String("cancelled") || to == QLatin1String("failed"))
            return LFSound::stopped;
        return LFSound::scanFinish;
    }
    return std::nullopt;
}

} // namespace corvane
