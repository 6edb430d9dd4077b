#pragma once

#include "platform/system/OperatingSystemVersion.h"
#include "tools/health/SecurityCheck.h"

#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace corvane {

class SystemLocations;

// The names of the recommended updates in the software-update list ("Safari 18.2"); none when
// the list cannot be read.
std::optional<QStringList> readRecommendedUpdateNames(const SystemLocations& locations);

// The names in a software-update list's dictionary: entries without a "Display Name" text are
// left out, and a "Display Version" the name does not already hold is added after a space.
QStringList recommendedUpdateNames(const QVariantMap& softwareUpdateList);

// "15.0", or "15.6.1" when there is a patch number.
QString shortSystemVersionText(const OperatingSystemVersion& version);

// Up to date without waiting updates; unreadable without a list.
SecurityCheck judgeMacOSUpdates(const std::optional<QStringList>& updateNames,
                                const OperatingSystemVersion& systemVersion);

} // namespace corvane
