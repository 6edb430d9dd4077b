#pragma once

#include "tools/leftovers/ClassifiedGroup.h"

#include <QList>
#include <QString>

namespace corvane {

// Judges the remaining locations of one identifier without a present owner: the evidence, who
// owned it, whether it may be offered as app leftovers, and the name to show.
ClassifiedGroup assessLeftoverGroup(const QString& identifier, const QList<LibraryCandidate>& candidates);

// The identifier's last piece with words split at case changes and underscores ("MyCoolApp"
// reads "My Cool App").
QString displayNameFromIdentifier(const QString& identifier);

} // namespace corvane
