#pragma once

#include <QSet>
#include <QString>

namespace corvane {

struct DeveloperCacheCleanPlan;

// The places of a folder clean's breakdowns that nothing is at below `home` (the plan's kept ones
// left out), relative to it: after the clean, what it truly took off the disk, beside any that
// were gone already. Reads the disk.
QSet<QString> developerFolderPlacesGone(const QString& home, const DeveloperCacheCleanPlan& plan);
// Those that are a folder with nothing left in it: the clean moves a place's contents aside and
// leaves the folder, which then holds nothing to offer.
QSet<QString> developerFolderPlacesEmptied(const QString& home, const DeveloperCacheCleanPlan& plan);

} // namespace corvane
