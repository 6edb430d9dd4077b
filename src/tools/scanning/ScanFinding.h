#pragma once

#include "navigation/AppRoute.h"
#include "storage/CleanupRisk.h"
#include "tools/scanning/DeveloperCleanupBreakdown.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace corvane {

// One finding of a scan, one row of a cleanup report. Selections and plans refer to it by its
// `ruleIdentifier`; `id` only keys list rows and is fresh each time a finding is made, so two
// findings built from the same data are unequal.
struct ScanFinding {
    QUuid id = QUuid::createUuid();
    QString name;
    QString category; // the group title ("System Junk", "App Leftovers", ...)
    QString explanation;
    QString possibleEffect;
    qint64 bytes = 0;
    qint64 itemCount = 0;
    CleanupRisk risk = CleanupRisk::unknown;
    bool isRecoverable = false; // removal goes to the Trash or the recovery vault
    QString ruleIdentifier;
    // Its parts, each a place below the scan root: a developer finding's folders, or the largest
    // files of a Large Files kind; empty otherwise.
    QList<DeveloperCleanupBreakdown> breakdowns;
    std::optional<AppRoute> opens; // the tool that handles it instead of Smart Scan

    bool operator==(const ScanFinding&) const = default;
};

} // namespace corvane
