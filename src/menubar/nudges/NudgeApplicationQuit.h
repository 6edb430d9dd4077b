#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvane {

// Asks the application a memory nudge is about to quit the ordinary way (SIGTERM to that
// process alone). A nudge can wait for hours and its process number be reused meanwhile, so
// the request goes out only while the process still runs the bundle at appPath (links
// resolved); false, with nothing sent, otherwise.
bool quitNudgeApplication(qint64 processIdentifier, const std::optional<QString>& appPath);

} // namespace corvane
