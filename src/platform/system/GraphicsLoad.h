#pragma once

#include <QString>

#include <optional>

namespace corvane {

// How busy the graphics processor is, in percent as the driver reports it: "gpu_busy_percent"
// of the first card in "<sysRoot>/class/drm" (card0, card1, ...) that has one. None when no
// driver reports it.
std::optional<double> readGraphicsBusyPercent(const QString& sysRoot = QStringLiteral("/sys"));

} // namespace corvane
