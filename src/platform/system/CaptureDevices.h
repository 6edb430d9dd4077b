#pragma once

#include <QString>

namespace corvane {

// Whether some process this user can see holds a camera ("<devRoot>/video*") open. Other
// users' processes do not show their open files, so their use goes unseen. False at once when
// the machine has no video device.
bool isCameraInUse(const QString& procRoot = QStringLiteral("/proc"), const QString& devRoot = QStringLiteral("/dev"));

// Whether some sound card's capture substream is running
// ("<procRoot>/asound/card*/pcm*c/sub*/status" says "state: RUNNING").
bool isMicrophoneInUse(const QString& procRoot = QStringLiteral("/proc"));

} // namespace corvane
