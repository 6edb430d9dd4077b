/*
 * Ties each interface sound to its text name and volume, and decides which sound a phase change
 * plays. Naming, parsing and listing all read the one table kNames, while soundForPhaseChange
 * judges from its two phase strings alone and keeps no state.
 */
#include "ui/LFSound.h"

#include "platform/foundation/EnumText.h"

#include <array>

namespace corvane {
namespace {

constexpr auto kNames = enumTexts<LFSound>({
    {LFSound::scanStart, u"sound-scan-start"},
    {LFSound::scanFinish, u"sound-scan-finish"},
    {LFSound::cleanDone, u"sound-clean-done"},
    {LFSound::tick, u"sound-tick"},
    {LFSound::stopped, u"sound-stopped"},
});
constexpr auto kSounds = kNames.values();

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
    return kNames.text(sound);
}

std::optional<LFSound> soundFromString(const QString& text)
{
    return kNames.value(text);
}

double soundVolume(LFSound sound)
{
    return sound == LFSound::tick ? 0.5 : 0.7;
}

std::optional<LFSound> soundForPhaseChange(const QString& from, const QString& to)
{
    // A paused scan is still under way: resuming it starts nothing new.
    const bool wasBusy = isBusy(from) || from == QLatin1String("paused");
    // Moving between busy phases, such as "preparing" to "scanning", stays silent; "idle" to
    // "scanning" gives scanStart.
    if (isBusy(to))
        return wasBusy ? std::nullopt : std::optional(LFSound::scanStart);
    // Pausing falls through to no sound. A phase not named below counts as a finish, so a new way
    // of stopping must be added to that list.
    if (wasBusy && to != QLatin1String("paused")) {
        if (to == QLatin1String("idle") || to == QLatin1String("cancelled") || to == QLatin1String("failed"))
            return LFSound::stopped;
        return LFSound::scanFinish;
    }
    return std::nullopt;
}

} // namespace corvane
