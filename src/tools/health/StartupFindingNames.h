#pragma once

#include "tools/health/StartupFinding.h"

#include <QList>

namespace corvane {

// Gives findings that share a name names that tell them apart, since the audit and the
// popover list each by its name alone. A name made from the item's label ("agent" of
// "com.example.user.agent") takes as many of the label's last pieces as tell it from the
// others ("user.agent", "system.agent"); another name (an application's) keeps its text and
// adds those pieces in parentheses ("Acme (updater)"). Items whose labels are the same to the
// last piece keep their names.
void nameStartupFindingsApart(QList<StartupFinding>& findings);

} // namespace corvane
