#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

// Starts a program that outlives the application: in its own session, standard streams on the null
// device, no descriptors of ours, and never left as our zombie. Returns once it has been executed.
// Throws ProcessLaunchError when it cannot be started.
void startDetachedProcess(const QString& executable, const QStringList& arguments);

} // namespace corvane
