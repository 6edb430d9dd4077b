#pragma once

#include "status/ProcessUsage.h"
#include "status/SystemStatsReading.h"
#include "tools/status/StatusSort.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

// What the "Running now" card of the Status page says and draws, worked out from the model.

// "Running now (N)" with the reading's app count, "Running now" before a reading or with none.
QString statusAppListTitle(const std::optional<SystemStatsReading>& reading);
// In place of the rows when none are shown.
QString statusAppListPlaceholder(bool hasReading);
// The button under the rows, only when the reading has more than eight apps.
std::optional<QString> statusShowAllTitle(const std::optional<SystemStatsReading>& reading, bool showsAllApps);

// The largest memory of the shown apps, at least 1.
qint64 statusAppMemoryScale(const QList<ProcessUsage>& shown);
// A row's meter, 0…1: its share of `memoryScale` sorted by memory, its processor load otherwise.
double statusAppMeter(const ProcessUsage& app, StatusSort sort, qint64 memoryScale);

// How loaded an app's processor figure reads; its meter's colour follows it whatever the sort.
enum class StatusAppLoad { calm, busy, heavy }; // above 40 busy, above 80 heavy
StatusAppLoad statusAppLoad(double cpuPercent);
// "12.5", one decimal, no percent sign.
QString statusAppCpuText(double cpuPercent);

} // namespace corvane
