#pragma once

#include "menubar/nudges/LoadSample.h"
#include "menubar/nudges/Nudge.h"
#include "menubar/nudges/StorageSample.h"

#include <QDateTime>
#include <QList>
#include <QtGlobal>

#include <optional>

namespace corvane {

// The candidate nudges, pure functions of what the engine observed. Each returns a nudge when
// its situation holds and none otherwise; whether it is shown is the ledger's call.

// "storage.low" when the disk has been low for at least 300 s within the last day, else
// "storage.drop" when at least 10 GB of free space went in that day and less than 30 % is left.
// The samples may come in any order; smartScanBytes is what a recent Smart Scan found to clear.
std::optional<Nudge> storageNudge(const QList<StorageSample>& samples, std::optional<qint64> smartScanBytes,
                                  const QDateTime& now);

// "memory." and the application's bundle path, when memory pressure has stayed raised over the
// last 110 s or more of the samples (oldest first) and one application that may be asked to quit,
// other than the one in front, holds at least 1.5 GB.
std::optional<Nudge> memoryNudge(const QList<LoadSample>& samples, const QDateTime& now);

// "trash", when the Trash holds at least 5 GB.
std::optional<Nudge> trashNudge(qint64 trashBytes);

} // namespace corvane
