#pragma once

#include "tools/startup/StartupAppGroup.h"

#include <QList>

namespace corvane {

// Gathers the login items and background items under the application each belongs to: one
// group per app, named by its first contributor (its login item when it has one), sorted by
// name, then a last group "No app found" of the background items that belong to no app.
namespace StartupItemGrouping {

QList<StartupAppGroup> groups(const QList<LoginItemRecord>& loginItems,
                              const QList<BackgroundItemRecord>& backgroundItems);

} // namespace StartupItemGrouping

} // namespace corvane
