#pragma once

#include <QString>

#include <optional>
#include <span>

namespace corvane {

// The interface sounds; each raw value names its sound file.
enum class LFSound { scanStart, scanFinish, cleanDone, tick, stopped };

std::span<const LFSound> allSounds();
// "sound-scan-start" and so on.
QString toString(LFSound sound);
std::optional<LFSound> soundFromString(const QString& text);
double soundVolume(LFSound sound);

// The sound a tool page's phase change plays: the start of work, its end, or its stop.
// Phases are the view models' phase strings ("idle", "scanning", "paused", ...).
std::optional<LFSound> soundForPhaseChange(const QString& from, const QString& to);

} // namespace corvane
