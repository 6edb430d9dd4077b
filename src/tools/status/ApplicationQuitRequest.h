#pragma once

#include <QString>
#include <QtGlobal>

namespace corvane {

// Asks the app a Status row stands for to quit the ordinary way (SIGTERM, never a forced end).
// The process identifier comes from a sample that may be seconds old, so it is checked again
// through a pidfd first: the process must still be the current user's and run the very bundle
// at `bundlePath`. False, with nothing sent, when it no longer is (it ended, or its number now
// names another program), and when the request could not be made.
bool askRunningApplicationToQuit(qint64 processIdentifier, const QString& bundlePath);

} // namespace corvane
